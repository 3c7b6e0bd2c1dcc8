/*
 * Turns a user's data into what the lobby shows, and judges what a user types into account fields.
 * The level arithmetic, the choice of icons and the checks are static and need no object; drawing
 * needs an element, which keeps the loaded icon strip and the borrowed order parser. Experience
 * passes through three steps: points become a level, the level becomes a list of strip cells, and
 * the cells are drawn, alone or as part of the name card. The checks share one pattern, writing a
 * reason into the caller's buffer only when they answer false.
 */
#include <windows.h>

#include <cstdarg>
#include <cwchar>

#include "lobby-controls/CommonkitModule.h"
#include "lobby-controls/userlist/UserItemElement.h"
#include "ui/skin/SkinMenu.h"
#include "ui/skin/SkinResourceManager.h"

// Set by an element constructed while this is null and cleared when that same element dies;
// another element still alive is not put in its place.
CUserItemElement* CUserItemElement::m_pUserItemElement = nullptr;

namespace {

constexpr DWORD kMinimumLength = 6;

void WriteDescribe(WCHAR* pszDescribe, WORD wMaxCount, LPCWSTR pszFormat, ...)
{
    if (!pszDescribe || wMaxCount == 0)
        return;
    // _vsnwprintf writes no terminator when the text fills the buffer, so the last place is
    // overwritten with one afterwards. A text that is too long is cut, not refused.
    va_list args;
    va_start(args, pszFormat);
    ::_vsnwprintf(pszDescribe, wMaxCount, pszFormat, args);
    va_end(args);
    pszDescribe[wMaxCount - 1] = 0;
}

// Makes a null text read as empty, so the methods below can measure, index and format the result
// without a null check of their own.
LPCWSTR TextOrEmpty(LPCWSTR psz)
{
    return psz ? psz : L"";
}

// Characters outside ASCII take two places on the servers' side.
DWORD WideLength(LPCWSTR psz)
{
    // Three Chinese characters give 6 and so reach kMinimumLength, just as six Latin letters do;
    // five letters give 5 and do not.
    DWORD dwLength = 0;
    for (; *psz; ++psz)
        dwLength += *psz > 127 ? 2 : 1;
    return dwLength;
}

bool IsDigit(WCHAR c)
{
    return c >= L'0' && c <= L'9';
}

bool IsLetter(WCHAR c)
{
    return (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z');
}

// A date field read as a decimal number; an x there makes no number.
bool ReadNumber(LPCWSTR psz, int nCount, int& nValue)
{
    // nValue is written even when the answer is false, so callers have to test the result before
    // using it. The digits 1 and 2 give 1, then 1 * 10 + 2 = 12.
    nValue = 0;
    for (int i = 0; i < nCount; ++i)
    {
        if (!IsDigit(psz[i]))
            return false;
        nValue = nValue * 10 + (psz[i] - L'0');
    }
    return true;
}

} // namespace

CUserItemElement::CUserItemElement() : m_pIUserOrderParser(nullptr), m_pIFaceItemControl(nullptr)
{
    if (!m_pUserItemElement)
        m_pUserItemElement = this;
}

CUserItemElement::CUserItemElement(const CUserItemElement& other)
    : m_pIUserOrderParser(other.m_pIUserOrderParser), m_pIFaceItemControl(other.m_pIFaceItemControl)
{
    if (!m_pUserItemElement)
        m_pUserItemElement = this;
}

// Leaves m_pUserItemElement alone: assignment makes no new object, so the registered element stays
// the same.
CUserItemElement& CUserItemElement::operator=(const CUserItemElement& other)
{
    m_pIUserOrderParser = other.m_pIUserOrderParser;
    m_pIFaceItemControl = other.m_pIFaceItemControl;
    return *this;
}

CUserItemElement::~CUserItemElement()
{
    if (m_pUserItemElement == this)
        m_pUserItemElement = nullptr;
}

CUserItemElement* CUserItemElement::GetInstance()
{
    return m_pUserItemElement;
}

WORD CUserItemElement::GetExperienceLevel(DWORD dwExperience)
{
    if (dwExperience == 0)
        return 0;
    // Looks for the first level whose bound lies above the experience. Level 1 covers 1 to 29,
    // since its bound is 5 * 1 * 2 * 3 = 30; 30 itself gives level 2, which ends below 120. The
    // last bound tested, for level 59, is 1079700, so the product stays well inside a DWORD, and
    // from there on the answer is 60.
    for (DWORD dwLevel = 1; dwLevel < MAX_EXPERIENCE_LEVEL; ++dwLevel)
    {
        if (dwExperience < 5 * dwLevel * (dwLevel + 1) * (dwLevel + 2))
            return static_cast<WORD>(dwLevel);
    }
    return MAX_EXPERIENCE_LEVEL;
}

WORD CUserItemElement::GetExperienceIndex(WORD wUserLevel, BYTE cbIndex[], WORD wMaxCount)
{
    if (!cbIndex)
        return 0;
    WORD wCount = 0;
    WORD wRemain = wUserLevel;
    const struct
    {
        WORD wLevels;
        BYTE cbIcon;
    } steps[] = {{10, 2}, {5, 1}, {1, 0}};
    // Each step is taken as often as it fits, so the order from ten down to one matters. Level 17
    // gives 2, 1, 0, 0. Writing stops when the buffer is full, and what remains of the level then
    // gets no icon.
    for (const auto& step : steps)
    {
        while (wRemain >= step.wLevels && wCount < wMaxCount)
        {
            cbIndex[wCount++] = step.cbIcon;
            wRemain = static_cast<WORD>(wRemain - step.wLevels);
        }
    }
    return wCount;
}

void CUserItemElement::DrawExperience(CDC* pDC, int x, int y, DWORD dwExperience)
{
    if (!pDC || dwExperience == 0)
        return;
    // The first call that has something to draw loads the strip; if that fails, nothing is drawn.
    if (m_ImageExperience.IsNull() && !m_ImageExperience.LoadImageW(CommonkitModule(), USER_EXPERIENCE_RESOURCE))
        return;

    BYTE cbIndex[MAX_EXPERIENCE_ICON] = {};
    const WORD wCount = GetExperienceIndex(GetExperienceLevel(dwExperience), cbIndex, MAX_EXPERIENCE_ICON);
    // An icon number times the cell width is the left edge of its cell in the strip, so icon 2
    // starts two cells in.
    const int nCellWidth = m_ImageExperience.GetWidth() / 3;
    const int nCellHeight = m_ImageExperience.GetHeight();
    for (WORD i = 0; i < wCount; ++i)
    {
        m_ImageExperience.DrawImage(pDC, x + i * (nCellWidth + 2), y, nCellWidth, nCellHeight,
                                    cbIndex[i] * nCellWidth, 0);
    }
}

bool CUserItemElement::ConstructNameCard(IClientUserItem* pIClientUserItem, IGameLevelParser* pIGameLevelParser,
                                         CImage& ImageNameCard)
{
    // Emptied before anything can fail, so a false answer never leaves the previous user's card in
    // the caller's image.
    if (!ImageNameCard.IsNull())
        ImageNameCard.Destroy();
    if (!pIClientUserItem)
        return false;
    if (!ImageNameCard.Create(NAME_CARD_WIDTH, NAME_CARD_HEIGHT, 32))
        return false;

    // The device context is held from here until ReleaseDC near the end; a return added in between
    // would have to release it first.
    HDC hDC = ImageNameCard.GetDC();
    if (!hDC)
    {
        ImageNameCard.Destroy();
        return false;
    }
    CDC* pDC = CDC::FromHandle(hDC);
    const CSkinMenuAttribute& menu = CSkinMenuKernel::m_SkinAttribute;
    pDC->FillSolidRect(0, 0, NAME_CARD_WIDTH, NAME_CARD_HEIGHT, menu.m_crNormalBack);

    CScopedSelect font(pDC, CSkinResourceManager::GetSkinFont());
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(menu.m_crNormalText);

    // Nicknames and signatures are the users' own text: "&" is no mnemonic there.
    const UINT uFormat = DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX;
    WCHAR szText[128];

    // The master title wins, then the member title, then a fixed text for an ordinary player. An
    // empty title counts as none, and without a parser the fixed text is used at once.
    LPCWSTR pszOrder = L"";
    if (m_pIUserOrderParser)
    {
        pszOrder = TextOrEmpty(m_pIUserOrderParser->GetMasterDescribe(pIClientUserItem->GetMasterOrder()));
        if (!pszOrder[0])
            pszOrder = TextOrEmpty(m_pIUserOrderParser->GetMemberDescribe(pIClientUserItem->GetMemberOrder()));
    }
    if (!pszOrder[0])
        pszOrder = L"普通玩家";
    WriteDescribe(szText, 128, L"昵称：%s [ %s ]", TextOrEmpty(pIClientUserItem->GetNickName()), pszOrder);
    RECT rcNick{60, 5, 345, 17};
    pDC->DrawText(szText, -1, &rcNick, uFormat);

    LPCWSTR pszLevel = pIGameLevelParser ? TextOrEmpty(pIGameLevelParser->GetLevelDescribe(pIClientUserItem)) : L"";
    LPCWSTR pszKind = pIGameLevelParser ? TextOrEmpty(pIGameLevelParser->GetKindName()) : L"";
    WriteDescribe(szText, 128, L"级别：%s [ %s ]", pszLevel, pszKind);
    RECT rcLevel{60, 25, 345, 37};
    pDC->DrawText(szText, -1, &rcLevel, uFormat);

    const DWORD dwExperience = pIClientUserItem->GetUserExperience();
    WriteDescribe(szText, 128, L"经验：%d 级", static_cast<int>(GetExperienceLevel(dwExperience)));
    RECT rcExperience{60, 45, 345, 57};
    // DrawText returns the height of the text, and six times this stands in for the width of the
    // line: with a height of 12 the icons start at 60 + 72 + 15 = 147.
    const int nTextHeight = pDC->DrawText(szText, -1, &rcExperience, uFormat);
    if (dwExperience != 0)
        DrawExperience(pDC, 60 + 6 * nTextHeight + 15, 41, dwExperience);

    WriteDescribe(szText, 128, L"号码：%ld", pIClientUserItem->GetGameID());
    RECT rcGameID{60, 65, 345, 77};
    pDC->DrawText(szText, -1, &rcGameID, uFormat);

    WriteDescribe(szText, 128, L"个性签名：%s", TextOrEmpty(pIClientUserItem->GetUnderWrite()));
    RECT rcUnderWrite{60, 85, 345, 97};
    pDC->DrawText(szText, -1, &rcUnderWrite, uFormat);

    // The old font has to go back while the device context is still held; left to the destructor,
    // the restore would come after ReleaseDC.
    font.Restore();
    ImageNameCard.ReleaseDC();
    return true;
}

BYTE CUserItemElement::GetPasswordLevel(LPCWSTR pszPassword)
{
    pszPassword = TextOrEmpty(pszPassword);
    if (::wcslen(pszPassword) < kMinimumLength)
        return 0;
    bool bLower = false, bUpper = false, bDigit = false, bOther = false;
    for (LPCWSTR p = pszPassword; *p; ++p)
    {
        if (*p >= L'a' && *p <= L'z')
            bLower = true;
        else if (*p >= L'A' && *p <= L'Z')
            bUpper = true;
        else if (IsDigit(*p))
            bDigit = true;
        else
            bOther = true;
    }
    // Each flag adds 0 or 1. Lower case letters with digits give 2; all four kinds give 4, which
    // the next line cuts to 3.
    const BYTE cbKinds = static_cast<BYTE>(bLower + bUpper + bDigit + bOther);
    return cbKinds > 3 ? 3 : cbKinds;
}

bool CUserItemElement::EfficacyAccounts(LPCWSTR pszAccounts, WCHAR* pszDescribe, WORD wMaxCount)
{
    if (WideLength(TextOrEmpty(pszAccounts)) >= kMinimumLength)
        return true;
    WriteDescribe(pszDescribe, wMaxCount, L"游戏帐号必须大于 %ld 位以上，请重新输入！", static_cast<long>(kMinimumLength));
    return false;
}

bool CUserItemElement::EfficacyNickName(LPCWSTR pszNickName, WCHAR* pszDescribe, WORD wMaxCount)
{
    if (WideLength(TextOrEmpty(pszNickName)) >= kMinimumLength)
        return true;
    WriteDescribe(pszDescribe, wMaxCount, L"游戏昵称必须大于 %ld 位以上，请重新输入！", static_cast<long>(kMinimumLength));
    return false;
}

bool CUserItemElement::EfficacyPassword(LPCWSTR pszPassword, WCHAR* pszDescribe, WORD wMaxCount)
{
    // Counts characters, not places as for accounts and nicknames, so three Chinese characters are
    // too short here.
    if (::wcslen(TextOrEmpty(pszPassword)) >= kMinimumLength)
        return true;
    WriteDescribe(pszDescribe, wMaxCount, L"密码必须大于 %ld 位以上，请重新输入！", static_cast<long>(kMinimumLength));
    return false;
}

// Works in stages: length and character set come first and have their own message; the date and,
// for 18 characters, the check character share the second one.
bool CUserItemElement::EfficacyPassPortID(LPCWSTR pszPassPortID, WCHAR* pszDescribe, WORD wMaxCount)
{
    LPCWSTR psz = TextOrEmpty(pszPassPortID);
    const size_t nLength = ::wcslen(psz);
    bool bCharacters = nLength == 15 || nLength == 18;
    for (size_t i = 0; bCharacters && i < nLength; ++i)
        bCharacters = IsDigit(psz[i]) || psz[i] == L'x' || psz[i] == L'X';
    if (!bCharacters)
    {
        WriteDescribe(pszDescribe, wMaxCount, L"身份证号码必须为 15 位或者 18 位数字，请重新输入！");
        return false;
    }

    bool bValid = true;
    int nYear = 0, nMonth = 0, nDay = 0;
    if (nLength == 18)
    {
        // Places 6 to 9 hold the year, 10 and 11 the month, 12 and 13 the day, counted from 0.
        bValid = ReadNumber(psz + 6, 4, nYear) && nYear >= 1900 && nYear <= 2100 &&
                 ReadNumber(psz + 10, 2, nMonth) && ReadNumber(psz + 12, 2, nDay);
    }
    else
    {
        // The 15 character form has a year of two digits, so month and day lie two places earlier.
        // It carries no check character either.
        bValid = ReadNumber(psz + 8, 2, nMonth) && ReadNumber(psz + 10, 2, nDay);
    }
    bValid = bValid && nMonth >= 1 && nMonth <= 12 && nDay >= 1 && nDay <= 31;

    if (bValid && nLength == 18)
    {
        static const int kWeight[17] = {7, 9, 10, 5, 8, 4, 2, 1, 6, 3, 7, 9, 10, 5, 8, 4, 2};
        static const WCHAR kCheck[] = L"10X98765432";
        int nSum = 0;
        for (int i = 0; i < 17; ++i)
            nSum += (IsDigit(psz[i]) ? psz[i] - L'0' : 0) * kWeight[i];
        // kCheck has one character for each remainder from 0 to 10: a sum of 167 leaves 2 and so
        // expects X. The table holds only the capital, which is why a small x is raised before the
        // comparison.
        const WCHAR cExpected = kCheck[nSum % 11];
        const WCHAR cGiven = psz[17] == L'x' ? L'X' : psz[17];
        bValid = cGiven == cExpected;
    }
    if (bValid)
        return true;
    WriteDescribe(pszDescribe, wMaxCount, L"您输入的身份证号码不正确，请重新输入正确的身份证号码！");
    return false;
}

bool CUserItemElement::EfficacyQQ(LPCWSTR, WCHAR*, WORD)
{
    return true;
}

bool CUserItemElement::EfficacyMobilePhone(LPCWSTR, WCHAR*, WORD)
{
    return true;
}

bool CUserItemElement::EfficacyUnderWrite(LPCWSTR, WCHAR*, WORD)
{
    return true;
}

bool CUserItemElement::EfficacyCompellation(LPCWSTR pszCompellation, WCHAR* pszDescribe, WORD wMaxCount)
{
    if (TextOrEmpty(pszCompellation)[0])
        return true;
    WriteDescribe(pszDescribe, wMaxCount, L"真实姓名为必填项，请重新输入！");
    return false;
}

bool CUserItemElement::EfficacyEmail(LPCWSTR pszEmail, WCHAR* pszDescribe, WORD wMaxCount)
{
    LPCWSTR psz = TextOrEmpty(pszEmail);
    const size_t nLength = ::wcslen(psz);
    // An address is optional, so an empty text passes. Leaving here also keeps nLength - 1 below
    // from wrapping around.
    if (nLength == 0)
        return true;

    bool bValid = IsLetter(psz[0]) || IsDigit(psz[0]) || psz[0] == L'_';
    size_t nAtCount = 0, nAtIndex = 0, nDotsAfter = 0;
    for (size_t i = 0; bValid && i < nLength; ++i)
    {
        const WCHAR c = psz[i];
        if (c == L'@')
        {
            ++nAtCount;
            nAtIndex = i;
        }
        else if (c == L'.')
        {
            // Dots before the @ are allowed but not counted; only those after it enter the limit
            // of one to three.
            if (nAtCount > 0)
                ++nDotsAfter;
        }
        else if (!IsLetter(c) && !IsDigit(c) && c != L'_' && c != L'-')
        {
            bValid = false;
        }
    }
    const WCHAR cLast = psz[nLength - 1];
    // The order of these tests protects the two neighbour reads at the end. The first character is
    // no @, the last is none either and there is exactly one, so nAtIndex - 1 and nAtIndex + 1
    // both lie inside the text.
    bValid = bValid && cLast != L'.' && cLast != L'@' && nAtCount == 1 && nDotsAfter >= 1 && nDotsAfter <= 3 &&
             psz[nAtIndex - 1] != L'.' && psz[nAtIndex + 1] != L'.';
    if (bValid)
        return true;
    WriteDescribe(pszDescribe, wMaxCount, L"您输入的E-Mail不正确，请重新输入正确的E-Mail！");
    return false;
}
