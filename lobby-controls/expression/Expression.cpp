#include <windows.h>

#include <cwchar>
#include <string>

#include "lobby-controls/expression/Expression.h"
#include "platform/keel/KivService.h"
#include "shared/ProfileSection.h"

namespace {

const WCHAR* const kTextKeys[EXPRESSION_TEXT_COUNT] = {L"CN", L"EN", L"PY"};

// Far more than any list holds, and the most of it ever read.
constexpr DWORD kMaxListChars = 1024 * 1024;

std::wstring WorkDirectory()
{
    WCHAR szDirectory[MAX_PATH] = {};
    CKivService::GetWorkDirectory(szDirectory, MAX_PATH);
    return szDirectory;
}

} // namespace

CExpressionManager* CExpressionManager::m_pExpressionManager = nullptr;

// ---- CExpression

CExpression::CExpression() : m_wIndex(0xFFFF), m_ExpressionInfo{} {}

CExpression::CExpression(const CExpression& other)
    : m_wIndex(other.m_wIndex), m_ExpressionItem(other.m_ExpressionItem), m_ExpressionInfo(other.m_ExpressionInfo),
      m_bPictureDue(other.m_bPictureDue)
{
}

CExpression& CExpression::operator=(const CExpression& other)
{
    if (this != &other)
    {
        m_wIndex = other.m_wIndex;
        m_ExpressionItem = other.m_ExpressionItem;
        m_ExpressionInfo = other.m_ExpressionInfo;
        m_bPictureDue = other.m_bPictureDue;
    }
    return *this;
}

CGIFImage& CExpression::GetExpressionImage()
{
    if (m_bPictureDue)
    {
        // Tried once: a missing or broken picture stays empty, the shortcut still works.
        m_bPictureDue = false;
        WCHAR szImagePath[MAX_PATH] = {};
        GetExpressionPath(szImagePath, MAX_PATH);
        m_ExpressionItem.LoadFromFile(szImagePath);
    }
    return m_ExpressionItem;
}

CExpression::~CExpression() = default;

bool CExpression::GetExpressionPath(WCHAR* pszImagePath, WORD wSize) const
{
    if (!pszImagePath || wSize == 0)
        return false;
    WCHAR szName[32] = {};
    ::swprintf(szName, 32, L"\\Expression\\%03d.GIF", static_cast<int>(m_wIndex));
    const std::wstring strPath = WorkDirectory() + szName;
    const size_t nCopy = strPath.size() < wSize ? strPath.size() : static_cast<size_t>(wSize - 1);
    ::wmemcpy(pszImagePath, strPath.c_str(), nCopy);
    pszImagePath[nCopy] = L'\0';
    return true;
}

void CExpression::BindExpression(WORD wIndex, const tagExpressionInfo& ExpressionInfo)
{
    m_wIndex = wIndex;
    m_ExpressionInfo = ExpressionInfo;
    m_bPictureDue = m_ExpressionItem.IsNull();
}

bool CExpression::SetExpressionInfo(WORD wIndex, const tagExpressionInfo& ExpressionInfo)
{
    if (m_bPictureDue || !m_ExpressionItem.IsNull())
        return false;
    m_wIndex = wIndex;
    m_ExpressionInfo = ExpressionInfo;
    WCHAR szImagePath[MAX_PATH] = {};
    GetExpressionPath(szImagePath, MAX_PATH);
    return m_ExpressionItem.LoadFromFile(szImagePath);
}

// ---- CExpressionManager

CExpressionManager::CExpressionManager()
{
    if (!m_pExpressionManager)
        m_pExpressionManager = this;
}

CExpressionManager::~CExpressionManager()
{
    for (INT i = 0; i < m_ExpressionArray.GetCount(); ++i)
        delete m_ExpressionArray[i];
    m_ExpressionArray.RemoveAll();
    if (m_pExpressionManager == this)
        m_pExpressionManager = nullptr;
}

bool CExpressionManager::LoadExpression()
{
    const std::wstring strFileName = WorkDirectory() + L"\\Expression\\Expression.INI";
    return LoadExpression(strFileName.c_str());
}

bool CExpressionManager::LoadExpression(LPCWSTR pszFileName)
{
    if (!pszFileName)
        return true;
    // One read of the whole list: a read per key would open and search the file three
    // times for every expression.
    CProfileSection list;
    list.Read(pszFileName, L"Expression", kMaxListChars);
    // The count is a WORD: a list longer than that would make indexes repeat.
    for (UINT nIndex = 0; m_ExpressionArray.GetCount() < 0xFFFF; ++nIndex)
    {
        tagExpressionInfo info{};
        bool bAnyText = false;
        for (int k = 0; k < EXPRESSION_TEXT_COUNT; ++k)
        {
            WCHAR szKey[16] = {};
            ::swprintf(szKey, 16, L"%ls%03u", kTextKeys[k], nIndex);
            if (const std::wstring* pText = list.Find(szKey))
                ::lstrcpynW(info.szExpression[k], pText->c_str(), EXPRESSION_TEXT_LENGTH);
            info.nLength[k] = static_cast<INT>(::wcslen(info.szExpression[k]));
            bAnyText = bAnyText || info.nLength[k] > 0;
        }
        // Indexes run without gaps from 000: the first empty one ends the list.
        if (!bAnyText)
            break;
        CExpression* pExpression = new CExpression;
        pExpression->BindExpression(static_cast<WORD>(nIndex), info);
        m_ExpressionArray.Add(pExpression);
    }
    return true;
}

bool CExpressionManager::TranslateString(LPCWSTR pszString, tagTranslateResult& TranslateResult) const
{
    if (!pszString || pszString[0] == L'\0')
        return false;
    const INT nLength = static_cast<INT>(::wcslen(pszString));
    for (INT i = 0; i + 1 < nLength; ++i)
    {
        if (pszString[i] != L'/')
            continue;
        for (INT e = 0; e < m_ExpressionArray.GetCount(); ++e)
        {
            CExpression* pExpression = m_ExpressionArray[e];
            const tagExpressionInfo& info = pExpression->m_ExpressionInfo;
            for (int k = 0; k < EXPRESSION_TEXT_COUNT; ++k)
            {
                // A length set by hand beyond its slot must not read past the text.
                const INT n = info.nLength[k];
                if (n < 1 || n >= EXPRESSION_TEXT_LENGTH || n > nLength - i - 1)
                    continue;
                if (::wcsncmp(pszString + i + 1, info.szExpression[k], static_cast<size_t>(n)) == 0)
                {
                    TranslateResult.nStartPos = i;
                    TranslateResult.nDescribeLen = n + 1;
                    TranslateResult.pExpressionItem = pExpression;
                    return true;
                }
            }
        }
    }
    TranslateResult = tagTranslateResult{};
    return false;
}

CExpression* CExpressionManager::GetExpressionItem(WORD wIndex) const
{
    if (wIndex >= GetExpressionCount())
        return nullptr;
    return m_ExpressionArray[wIndex];
}
