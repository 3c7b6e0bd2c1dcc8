// The user item element: the input validators as one table, experience levels and icons,
// password strength and the name card.
#include <windows.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "UserListFakes.h"
#include "UserListTestSupport.h"
#include "lobby-controls/userlist/UserItemElement.h"
#include "ui/skin/SkinMenu.h"
#include "ui/skin/SkinResourceManager.h"

using UserListTest::CFakeLevelParser;
using UserListTest::CFakeOrderParser;
using UserListTest::CFakeUser;

namespace {

using Validator = bool (*)(LPCWSTR, WCHAR*, WORD);

const LPCWSTR kAccounts = L"游戏帐号必须大于 6 位以上，请重新输入！";
const LPCWSTR kNickName = L"游戏昵称必须大于 6 位以上，请重新输入！";
const LPCWSTR kPassword = L"密码必须大于 6 位以上，请重新输入！";
const LPCWSTR kIdForm = L"身份证号码必须为 15 位或者 18 位数字，请重新输入！";
const LPCWSTR kIdWrong = L"您输入的身份证号码不正确，请重新输入正确的身份证号码！";
const LPCWSTR kName = L"真实姓名为必填项，请重新输入！";
const LPCWSTR kEmail = L"您输入的E-Mail不正确，请重新输入正确的E-Mail！";

struct ValidatorCase
{
    const char* pszName;
    Validator pfnValidator;
    LPCWSTR pszText;
    LPCWSTR pszMessage;   // null: valid
};

void PrintTo(const ValidatorCase& c, std::ostream* os)
{
    *os << c.pszName;
}

const ValidatorCase kValidatorCases[] = {
    // Accounts and nicknames: six places, a character above 127 taking two.
    {"AccountSixAscii", &CUserItemElement::EfficacyAccounts, L"abcdef", nullptr},
    {"AccountFiveAscii", &CUserItemElement::EfficacyAccounts, L"abcde", kAccounts},
    {"AccountThreeChinese", &CUserItemElement::EfficacyAccounts, L"张三丰", nullptr},
    {"AccountTwoChinese", &CUserItemElement::EfficacyAccounts, L"张三", kAccounts},
    {"AccountMixedFour", &CUserItemElement::EfficacyAccounts, L"张ab", kAccounts},
    {"AccountMixedSix", &CUserItemElement::EfficacyAccounts, L"张abcd", nullptr},
    {"AccountEmpty", &CUserItemElement::EfficacyAccounts, L"", kAccounts},
    {"AccountNull", &CUserItemElement::EfficacyAccounts, nullptr, kAccounts},
    {"NickNameChinese", &CUserItemElement::EfficacyNickName, L"玩家一号", nullptr},
    {"NickNameShort", &CUserItemElement::EfficacyNickName, L"ab张", kNickName},
    // Passwords count characters, wide or not.
    {"PasswordSix", &CUserItemElement::EfficacyPassword, L"123456", nullptr},
    {"PasswordFive", &CUserItemElement::EfficacyPassword, L"12345", kPassword},
    {"PasswordFiveChinese", &CUserItemElement::EfficacyPassword, L"密码密码密", kPassword},
    {"PasswordSixChinese", &CUserItemElement::EfficacyPassword, L"密码密码密码", nullptr},
    // Identity numbers: form first, then dates and the check character.
    {"IdCheckX", &CUserItemElement::EfficacyPassPortID, L"11010519491231002X", nullptr},
    {"IdCheckLowerX", &CUserItemElement::EfficacyPassPortID, L"11010519491231002x", nullptr},
    {"IdCheckDigit", &CUserItemElement::EfficacyPassPortID, L"320106200002290019", nullptr},
    {"IdCheckWrong", &CUserItemElement::EfficacyPassPortID, L"320106200002290018", kIdWrong},
    {"IdDigitWhereXExpected", &CUserItemElement::EfficacyPassPortID, L"110105194912310020", kIdWrong},
    {"IdXInsideCountsAsZero", &CUserItemElement::EfficacyPassPortID, L"1101051949123100x3", nullptr},
    {"IdYear1900", &CUserItemElement::EfficacyPassPortID, L"440304190012314562", nullptr},
    {"IdYear2100", &CUserItemElement::EfficacyPassPortID, L"110105210012310013", nullptr},
    {"IdYear1899", &CUserItemElement::EfficacyPassPortID, L"110105189912310015", kIdWrong},
    {"IdMonth13", &CUserItemElement::EfficacyPassPortID, L"110105194913310021", kIdWrong},
    {"IdDay32", &CUserItemElement::EfficacyPassPortID, L"110105194912320025", kIdWrong},
    {"IdDay00", &CUserItemElement::EfficacyPassPortID, L"110105194912000021", kIdWrong},
    {"IdXInYear", &CUserItemElement::EfficacyPassPortID, L"1101051x4912310020", kIdWrong},
    {"IdSeventeen", &CUserItemElement::EfficacyPassPortID, L"11010519491231002", kIdForm},
    {"IdSixteen", &CUserItemElement::EfficacyPassPortID, L"1101051949123100", kIdForm},
    {"IdLetter", &CUserItemElement::EfficacyPassPortID, L"11010519491231002Y", kIdForm},
    {"IdEmpty", &CUserItemElement::EfficacyPassPortID, L"", kIdForm},
    {"IdNull", &CUserItemElement::EfficacyPassPortID, nullptr, kIdForm},
    {"IdFifteen", &CUserItemElement::EfficacyPassPortID, L"110105491231002", nullptr},
    {"IdFifteenWithX", &CUserItemElement::EfficacyPassPortID, L"11010549123100X", nullptr},
    {"IdFifteenMonth13", &CUserItemElement::EfficacyPassPortID, L"110105491331002", kIdWrong},
    {"IdFifteenDay00", &CUserItemElement::EfficacyPassPortID, L"110105491200002", kIdWrong},
    // Full name: anything but empty.
    {"NameOne", &CUserItemElement::EfficacyCompellation, L"李", nullptr},
    {"NameEmpty", &CUserItemElement::EfficacyCompellation, L"", kName},
    {"NameNull", &CUserItemElement::EfficacyCompellation, nullptr, kName},
    // E-mail.
    {"MailEmpty", &CUserItemElement::EfficacyEmail, L"", nullptr},
    {"MailNull", &CUserItemElement::EfficacyEmail, nullptr, nullptr},
    {"MailPlain", &CUserItemElement::EfficacyEmail, L"ann@example.com", nullptr},
    {"MailAllSigns", &CUserItemElement::EfficacyEmail, L"_a-b.c@d-e.cn", nullptr},
    {"MailThreeDots", &CUserItemElement::EfficacyEmail, L"a@b.c.d.e", nullptr},
    {"MailFourDots", &CUserItemElement::EfficacyEmail, L"a@b.c.d.e.f", kEmail},
    {"MailNoDotAfterAt", &CUserItemElement::EfficacyEmail, L"a.b@example", kEmail},
    {"MailNoAt", &CUserItemElement::EfficacyEmail, L"ann.example.com", kEmail},
    {"MailTwoAts", &CUserItemElement::EfficacyEmail, L"a@b@c.com", kEmail},
    {"MailDotBeforeAt", &CUserItemElement::EfficacyEmail, L"a.@b.com", kEmail},
    {"MailDotAfterAt", &CUserItemElement::EfficacyEmail, L"a@.b.com", kEmail},
    {"MailEndsInDot", &CUserItemElement::EfficacyEmail, L"a@b.com.", kEmail},
    {"MailEndsInAt", &CUserItemElement::EfficacyEmail, L"a.b.com@", kEmail},
    {"MailStartsWithDot", &CUserItemElement::EfficacyEmail, L".a@b.com", kEmail},
    {"MailStartsWithDash", &CUserItemElement::EfficacyEmail, L"-a@b.com", kEmail},
    {"MailBlank", &CUserItemElement::EfficacyEmail, L"a b@c.com", kEmail},
    {"MailChinese", &CUserItemElement::EfficacyEmail, L"张@c.com", kEmail},
    // What the account dialogs take as it comes.
    {"QQAnything", &CUserItemElement::EfficacyQQ, L"", nullptr},
    {"MobileAnything", &CUserItemElement::EfficacyMobilePhone, L"not a number", nullptr},
    {"UnderWriteAnything", &CUserItemElement::EfficacyUnderWrite, nullptr, nullptr},
};

class ValidatorTest : public ::testing::TestWithParam<ValidatorCase>
{
};

TEST_P(ValidatorTest, AcceptsOrExplains)
{
    const ValidatorCase& c = GetParam();
    WCHAR szMessage[128] = L"untouched";
    const bool bValid = c.pfnValidator(c.pszText, szMessage, 128);
    EXPECT_EQ(bValid, c.pszMessage == nullptr);
    EXPECT_STREQ(szMessage, c.pszMessage ? c.pszMessage : L"untouched");
}

INSTANTIATE_TEST_SUITE_P(Element, ValidatorTest, ::testing::ValuesIn(kValidatorCases),
                         [](const auto& info) { return std::string(info.param.pszName); });

TEST(ValidatorMessageTest, StaysInsideTheCallersBuffer)
{
    WCHAR szMessage[8];
    ::wmemset(szMessage, L'#', 8);
    EXPECT_FALSE(CUserItemElement::EfficacyEmail(L"@", szMessage, 5));
    EXPECT_EQ(std::wstring(szMessage), std::wstring(kEmail, 4));
    EXPECT_EQ(szMessage[5], L'#');
    // Nowhere to write: the verdict still comes.
    EXPECT_FALSE(CUserItemElement::EfficacyAccounts(L"ab", nullptr, 64));
    szMessage[0] = L'#';
    EXPECT_FALSE(CUserItemElement::EfficacyPassPortID(L"1", szMessage, 0));
    EXPECT_EQ(szMessage[0], L'#');
}

TEST(ExperienceTest, LevelsFollowTheThresholds)
{
    const struct
    {
        DWORD dwExperience;
        WORD wLevel;
    } cases[] = {{0, 0},   {1, 1},   {29, 1},  {30, 2},     {119, 2},       {120, 3},      {299, 3},
                 {300, 4}, {599, 4}, {600, 5}, {1079699, 59}, {1079700, 60}, {0xFFFFFFFF, 60}};
    for (const auto& c : cases)
        EXPECT_EQ(CUserItemElement::GetExperienceLevel(c.dwExperience), c.wLevel) << c.dwExperience;
}

TEST(ExperienceTest, IconsAreTensThenFivesThenOnesCutAtTheLimit)
{
    const struct
    {
        WORD wLevel;
        WORD wMax;
        std::vector<BYTE> icons;
    } cases[] = {
        {27, 5, {2, 2, 1, 0, 0}}, {60, 5, {2, 2, 2, 2, 2}}, {7, 5, {1, 0, 0}}, {27, 3, {2, 2, 1}},
        {15, 8, {2, 1}},          {0, 5, {}},               {4, 0, {}},
    };
    for (const auto& c : cases)
    {
        BYTE cbIcons[8];
        ::memset(cbIcons, 0xEE, sizeof(cbIcons));
        const WORD wCount = CUserItemElement::GetExperienceIndex(c.wLevel, cbIcons, c.wMax);
        EXPECT_EQ(std::vector<BYTE>(cbIcons, cbIcons + wCount), c.icons) << c.wLevel << " max " << c.wMax;
        if (wCount < 8)
        {
            EXPECT_EQ(cbIcons[wCount], 0xEE) << "wrote past the count for " << c.wLevel;
        }
    }
}

TEST(PasswordLevelTest, CountsCharacterClasses)
{
    const struct
    {
        LPCWSTR pszPassword;
        BYTE cbLevel;
    } cases[] = {{L"aB1!x", 0}, {L"abcdef", 1},  {L"123456", 1},  {L"abcDEF", 2}, {L"abC12x", 3},
                 {L"aB1!xy", 3}, {L"密码密码密码", 1}, {L"密码ab12", 3}, {L"", 0},      {nullptr, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(CUserItemElement::GetPasswordLevel(c.pszPassword), c.cbLevel)
            << (c.pszPassword ? UserListTest::Utf8(c.pszPassword) : "null");
}

TEST(ElementInstanceTest, TheFirstOneIsTheProcesssUntilItGoes)
{
    ASSERT_EQ(CUserItemElement::GetInstance(), nullptr);
    CFakeOrderParser order;
    {
        CUserItemElement first;
        first.SetUserOrderParser(&order);
        CUserItemElement second(first);
        EXPECT_EQ(CUserItemElement::GetInstance(), &first);
        EXPECT_EQ(second.GetUserOrderParser(), &order);
    }
    EXPECT_EQ(CUserItemElement::GetInstance(), nullptr);
}

// The experience strip as Commonkit carries it, read back pixel by pixel.
class ExperienceDrawTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_Strip.LoadFromResource(::GetModuleHandleW(L"Commonkit.dll"), USER_EXPERIENCE_RESOURCE, L"PNG"));
        m_nCell = m_Strip.GetWidth() / 3;
        ASSERT_GT(m_nCell, 0);
        ASSERT_TRUE(m_Canvas.Create(300, 40, 32));
        Clear();
    }
    void Clear()
    {
        HDC hDC = m_Canvas.GetDC();
        CDC::FromHandle(hDC)->FillSolidRect(0, 0, 300, 40, kWhite);
        m_Canvas.ReleaseDC();
    }
    void Draw(DWORD dwExperience)
    {
        HDC hDC = m_Canvas.GetDC();
        m_Element.DrawExperience(CDC::FromHandle(hDC), kX, kY, dwExperience);
        m_Canvas.ReleaseDC();
    }
    // Whether the canvas at icon slot n shows cell nCell of the strip (alpha-blended on
    // white: compare against the strip drawn the same way).
    bool SlotShows(int nSlot, int nCell)
    {
        CImage reference;
        reference.Create(m_nCell, m_Strip.GetHeight(), 32);
        HDC hDC = reference.GetDC();
        CDC::FromHandle(hDC)->FillSolidRect(0, 0, m_nCell, m_Strip.GetHeight(), kWhite);
        m_Strip.Draw(hDC, 0, 0, m_nCell, m_Strip.GetHeight(), nCell * m_nCell, 0, m_nCell, m_Strip.GetHeight());
        reference.ReleaseDC();
        const int x0 = kX + nSlot * (m_nCell + 2);
        for (int y = 0; y < m_Strip.GetHeight(); ++y)
            for (int x = 0; x < m_nCell; ++x)
                if (!UserListTest::Near(m_Canvas.GetPixel(x0 + x, kY + y), reference.GetPixel(x, y), 24))
                    return false;
        return true;
    }
    bool Blank(int x0, int x1)
    {
        for (int y = 0; y < 40; ++y)
            for (int x = x0; x < x1; ++x)
                if (m_Canvas.GetPixel(x, y) != kWhite)
                    return false;
        return true;
    }

    static constexpr COLORREF kWhite = RGB(255, 255, 255);
    static constexpr int kX = 10;
    static constexpr int kY = 6;
    CUserItemElement m_Element;
    CImage m_Strip;
    CImage m_Canvas;
    int m_nCell = 0;
};

TEST_F(ExperienceDrawTest, NoExperienceDrawsNothing)
{
    Draw(0);
    EXPECT_TRUE(Blank(0, 300));
}

TEST_F(ExperienceDrawTest, LevelSevenIsAFiveAndTwoOnesTwoPixelsApart)
{
    Draw(2000);   // level 7
    EXPECT_TRUE(SlotShows(0, 1));
    EXPECT_TRUE(SlotShows(1, 0));
    EXPECT_TRUE(SlotShows(2, 0));
    EXPECT_FALSE(SlotShows(0, 0));
    EXPECT_TRUE(Blank(kX + m_nCell, kX + m_nCell + 2)) << "the gap between icons";
    EXPECT_TRUE(Blank(kX + 3 * (m_nCell + 2), 300)) << "a fourth icon";
}

TEST_F(ExperienceDrawTest, TopLevelShowsFiveTensAndNoMore)
{
    Draw(5000000);   // level 60: six tens, five shown
    for (int n = 0; n < 5; ++n)
        EXPECT_TRUE(SlotShows(n, 2)) << n;
    EXPECT_TRUE(Blank(kX + 5 * (m_nCell + 2), 300));
}

// The name card: its lines are compared with the same text drawn the same way.
class NameCardTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        UserListTest::ApplyNeutralScheme();
        m_User.m_Data.dwGameID = 100007;
        m_User.Score(12345).Master(1).Member(2);
        m_User.m_Data.UserScore.dwExperience = 2000;   // level 7
        ::lstrcpyW(m_User.m_Data.szUnderWrite, L"今天手气好 & 开心");
        m_Order.m_Master[1] = L"管理员";
        m_Order.m_Member[2] = L"蓝钻会员";
        m_Element.SetUserOrderParser(&m_Order);
    }
    // The card's band y0..y1 against text drawn alone on the card's background.
    ::testing::AssertionResult LineReads(const CImage& card, int y0, int y1, LPCWSTR pszText, int* pnHeight = nullptr,
                                         int xEnd = 345)
    {
        CImage reference;
        reference.Create(NAME_CARD_WIDTH, NAME_CARD_HEIGHT, 32);
        HDC hDC = reference.GetDC();
        CDC* pDC = CDC::FromHandle(hDC);
        pDC->FillSolidRect(0, 0, NAME_CARD_WIDTH, NAME_CARD_HEIGHT, CSkinMenuKernel::m_SkinAttribute.m_crNormalBack);
        HGDIOBJ hFont = CSkinResourceManager::GetInstance()->GetDefaultFont().GetSafeHandle();
        HGDIOBJ hOld = pDC->SelectObject(hFont ? hFont : ::GetStockObject(DEFAULT_GUI_FONT));
        pDC->SetBkMode(TRANSPARENT);
        pDC->SetTextColor(CSkinMenuKernel::m_SkinAttribute.m_crNormalText);
        RECT rc{60, y0, 345, y1};
        const int nHeight =
            pDC->DrawText(pszText, -1, &rc, DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
        if (pnHeight)
            *pnHeight = nHeight;
        pDC->SelectObject(hOld);
        reference.ReleaseDC();
        int nInk = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = 60; x < xEnd; ++x)
            {
                const COLORREF cr = reference.GetPixel(x, y);
                nInk += cr != CSkinMenuKernel::m_SkinAttribute.m_crNormalBack;
                if (card.GetPixel(x, y) != cr)
                    return ::testing::AssertionFailure() << "differs at " << x << "," << y;
            }
        if (nInk == 0)
            return ::testing::AssertionFailure() << "the reference drew nothing";
        return ::testing::AssertionSuccess();
    }

    CUserItemElement m_Element;
    CFakeOrderParser m_Order;
    CFakeLevelParser m_Level;
    CFakeUser m_User{7, L"Ann"};
};

TEST_F(NameCardTest, WritesTheFiveLinesAndLeavesTheFaceSpaceBlank)
{
    CImage card;
    ASSERT_TRUE(m_Element.ConstructNameCard(&m_User, &m_Level, card));
    ASSERT_EQ(card.GetWidth(), NAME_CARD_WIDTH);
    ASSERT_EQ(card.GetHeight(), NAME_CARD_HEIGHT);
    EXPECT_EQ(card.GetBPP(), 32);
    EXPECT_TRUE(LineReads(card, 5, 17, L"昵称：Ann [ 管理员 ]"));
    EXPECT_TRUE(LineReads(card, 25, 37, L"级别：L12 [ 斗牛 ]"));
    EXPECT_TRUE(LineReads(card, 65, 77, L"号码：100007"));
    EXPECT_TRUE(LineReads(card, 85, 97, L"个性签名：今天手气好 & 开心"));
    for (int y = 0; y < NAME_CARD_HEIGHT; ++y)
        for (int x = 0; x < 60; ++x)
            ASSERT_EQ(card.GetPixel(x, y), CSkinMenuKernel::m_SkinAttribute.m_crNormalBack) << x << "," << y;
}

TEST_F(NameCardTest, ExperienceIconsFollowTheLevelText)
{
    CImage card;
    ASSERT_TRUE(m_Element.ConstructNameCard(&m_User, &m_Level, card));
    // Where the icons begin depends on the text's height; the text is compared up to there.
    int nHeight = 0;
    LineReads(card, 45, 57, L"经验：7 级", &nHeight, 60);
    ASSERT_GT(nHeight, 0);
    ASSERT_TRUE(LineReads(card, 45, 57, L"经验：7 级", nullptr, 60 + 6 * nHeight + 15));
    // The icons stand right of the text, from y 41: level 7 is three of them.
    CImage strip;
    ASSERT_TRUE(strip.LoadFromResource(::GetModuleHandleW(L"Commonkit.dll"), USER_EXPERIENCE_RESOURCE, L"PNG"));
    const int nCell = strip.GetWidth() / 3;
    const int x0 = 60 + 6 * nHeight + 15;
    const COLORREF crBack = CSkinMenuKernel::m_SkinAttribute.m_crNormalBack;
    auto inkIn = [&](int xFrom, int xTo) {
        int n = 0;
        for (int y = 41; y < 41 + strip.GetHeight() && y < NAME_CARD_HEIGHT; ++y)
            for (int x = xFrom; x < xTo; ++x)
                n += card.GetPixel(x, y) != crBack;
        return n;
    };
    for (int n = 0; n < 3; ++n)
        EXPECT_GT(inkIn(x0 + n * (nCell + 2), x0 + n * (nCell + 2) + nCell), nCell * 4) << "icon " << n;
    EXPECT_EQ(inkIn(x0 + 3 * (nCell + 2), 345), 0);

    m_User.m_Data.UserScore.dwExperience = 0;
    ASSERT_TRUE(m_Element.ConstructNameCard(&m_User, &m_Level, card));
    EXPECT_TRUE(LineReads(card, 45, 57, L"经验：0 级", nullptr, x0));
    EXPECT_EQ(inkIn(x0, 345), 0);
}

TEST_F(NameCardTest, OrderNameFallsBackFromAdministratorToMemberToPlainPlayer)
{
    const struct
    {
        const char* pszName;
        BYTE cbMaster;
        BYTE cbMember;
        bool bParser;
        LPCWSTR pszLine;
    } cases[] = {
        {"administrator", 1, 2, true, L"昵称：Ann [ 管理员 ]"},
        {"unnamed administrator order", 3, 2, true, L"昵称：Ann [ 蓝钻会员 ]"},
        {"member", 0, 2, true, L"昵称：Ann [ 蓝钻会员 ]"},
        {"unnamed member order", 0, 4, true, L"昵称：Ann [ 普通玩家 ]"},
        {"no parser", 1, 2, false, L"昵称：Ann [ 普通玩家 ]"},
    };
    for (const auto& c : cases)
    {
        m_User.Master(c.cbMaster).Member(c.cbMember);
        m_Element.SetUserOrderParser(c.bParser ? &m_Order : nullptr);
        CImage card;
        ASSERT_TRUE(m_Element.ConstructNameCard(&m_User, nullptr, card)) << c.pszName;
        EXPECT_TRUE(LineReads(card, 5, 17, c.pszLine)) << c.pszName;
        EXPECT_TRUE(LineReads(card, 25, 37, L"级别： [  ]")) << "without a level parser";
    }
}

TEST_F(NameCardTest, NoUserLeavesTheImageEmpty)
{
    CImage card;
    ASSERT_TRUE(card.Create(10, 10, 24));
    EXPECT_FALSE(m_Element.ConstructNameCard(nullptr, &m_Level, card));
    EXPECT_TRUE(card.IsNull());
}

} // namespace
