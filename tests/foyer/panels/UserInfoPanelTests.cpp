// The user panel: thousands groups, its buttons through log-on and log-off, what it paints
// with and without a user, the identity copied to the clipboard, and the user card.
#include <windows.h>

#include "PanelsTestSupport.h"

#include <climits>
#include <string>

#include "lobby/shell/LobbyEventHub.h"
#include "lobby/shell/UserInfoPanel.h"
#include "lobby/shell/res/PanelsResource.h"

namespace {

using PanelsTest::CHostWnd;
using PanelsTest::Pump;

TEST(UserPanelText, ThousandsGroupsCountDigitsOnly)
{
    struct
    {
        INT64 lValue;
        LPCWSTR pszText;
    } const cases[] = {
        {1234567, L"1,234,567"},
        {999, L"999"},
        {1000, L"1,000"},
        {-1234567, L"-1,234,567"},
        {-999, L"-999"},
        {0, L"0"},
        {LLONG_MAX, L"9,223,372,036,854,775,807"},
        {LLONG_MIN, L"-9,223,372,036,854,775,808"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(std::wstring(CUserInfoPanel::FormatThousands(c.lValue)), c.pszText) << c.lValue;
}

TEST(UserPanelText, TheIdentityTextNamesProductIdAndNickname)
{
    tagGlobalUserData user = {};
    user.dwGameID = 1234567;
    ::lstrcpynW(user.szNickName, L"测试玩家", 32);
    EXPECT_EQ(std::wstring(CUserInfoPanel::FormatIdentity(user)),
              L"我在Quenby游戏中心的用户ID为 1234567 昵称为 测试玩家 请核对！！");
    // A nickname that fills its field (no terminator) is read within it, and the text is cut.
    for (WCHAR& ch : user.szNickName)
        ch = L'名';
    const std::wstring text(CUserInfoPanel::FormatIdentity(user));
    EXPECT_EQ(text.size(), 63u);
    EXPECT_EQ(text.find(L'名'), std::wstring(L"我在Quenby游戏中心的用户ID为 1234567 昵称为 ").size());
}

class UserPanel : public PanelsWindowTest
{
protected:
    void SetUp() override
    {
        PanelsWindowTest::SetUp();
        PanelsTest::LogOff();
        ASSERT_TRUE(m_Host.CreateHost(30, 30, 400, 300));
        ASSERT_TRUE(m_Panel.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 280, 10), &m_Host, 311));
    }
    void TearDown() override
    {
        m_Panel.DestroyWindow();
        m_Host.DestroyWindow();
        PanelsTest::LogOff();
        PanelsWindowTest::TearDown();
    }

    CRect ButtonRect(UINT uID)
    {
        CRect rc;
        m_Panel.GetButton(uID)->GetWindowRect(&rc);
        m_Panel.ScreenToClient(&rc);
        return rc;
    }

    CHostWnd m_Host;
    CUserInfoPanel m_Panel;
};

TEST_F(UserPanel, CreationRegistersAndLaysOutDisabledButtons)
{
    EXPECT_TRUE(CLobbyEventHub::GetInstance()->IsEventWindow(m_Panel.m_hWnd));
    CBitImage middle;
    ASSERT_TRUE(PanelsTest::LoadBitmap(middle, IDB_USER_PANEL_M));
    CRect rcPanel;
    m_Panel.GetClientRect(&rcPanel);
    EXPECT_EQ(rcPanel.Size(), CSize(280, middle.GetHeight())) << "as high as bitmap 171, width kept";

    const int w = rcPanel.Width();
    const int h = rcPanel.Height();
    EXPECT_EQ(ButtonRect(CUserInfoPanel::IDC_BT_COPY).TopLeft(), CPoint(w - 155, 82));
    EXPECT_EQ(ButtonRect(CUserInfoPanel::IDC_BT_MODIFY).TopLeft(), CPoint(w - 107, 82));
    EXPECT_EQ(ButtonRect(CUserInfoPanel::IDC_BT_SETTING).TopLeft(), CPoint(w - 59, 82));
    const CRect rcSignIn = ButtonRect(CUserInfoPanel::IDC_BT_SIGN_IN);
    EXPECT_EQ(rcSignIn, CRect(w - 50, h - ButtonRect(CUserInfoPanel::IDC_BT_SETTING).Height() - 6, w - 5,
                              h - ButtonRect(CUserInfoPanel::IDC_BT_SETTING).Height() + 14));
    EXPECT_FALSE(m_Panel.GetButton(CUserInfoPanel::IDC_BT_SIGN_IN)->IsWindowVisible()) << "check-in is not offered";
    for (UINT uID : {100u, 101u, 102u, 103u})
        EXPECT_FALSE(m_Panel.GetButton(uID)->IsWindowEnabled()) << uID;

    // Handles are reused: a destroyed panel leaves the hub.
    const HWND hPanel = m_Panel.m_hWnd;
    m_Panel.DestroyWindow();
    EXPECT_FALSE(CLobbyEventHub::GetInstance()->IsEventWindow(hPanel));
}

TEST_F(UserPanel, LogOnEnablesTheButtonsAndLogOffDisablesThem)
{
    PanelsTest::LogOnFakeUser();
    CLobbyEventHub::GetInstance()->SendLobbyEvent(LOBBY_EVENT_LOGON, 0);
    for (UINT uID : {100u, 101u, 102u, 103u})
        EXPECT_TRUE(m_Panel.GetButton(uID)->IsWindowEnabled()) << uID;
    PanelsTest::LogOff();
    CLobbyEventHub::GetInstance()->SendLobbyEvent(LOBBY_EVENT_LOGOFF, 0);
    for (UINT uID : {100u, 101u, 102u, 103u})
        EXPECT_FALSE(m_Panel.GetButton(uID)->IsWindowEnabled()) << uID;
}

TEST_F(UserPanel, WithoutAUserOnlyTheBackgroundShows)
{
    CImage drawn;
    ASSERT_TRUE(PanelsTest::PrintClient(m_Panel, drawn));
    CBitImage left;
    CBitImage middle;
    CBitImage right;
    ASSERT_TRUE(PanelsTest::LoadBitmap(left, IDB_USER_PANEL_L));
    ASSERT_TRUE(PanelsTest::LoadBitmap(middle, IDB_USER_PANEL_M));
    ASSERT_TRUE(PanelsTest::LoadBitmap(right, IDB_USER_PANEL_R));
    const int h = drawn.GetHeight();
    EXPECT_EQ(PanelsTest::Mismatches(drawn, 0, 0, left.GetWidth(), h, left, 0, 0), 0);
    for (int x = left.GetWidth(); x + middle.GetWidth() <= drawn.GetWidth() - right.GetWidth(); x += middle.GetWidth())
        EXPECT_EQ(PanelsTest::Mismatches(drawn, x, 0, middle.GetWidth(), h, middle, 0, 0), 0) << x;
    EXPECT_EQ(PanelsTest::Mismatches(drawn, drawn.GetWidth() - right.GetWidth(), 0, right.GetWidth(), h, right, 0, 0), 0);
}

TEST_F(UserPanel, ALoggedOnUserIsWrittenRightOfTheFace)
{
    CImage before;
    ASSERT_TRUE(PanelsTest::PrintClient(m_Panel, before));
    PanelsTest::LogOnFakeUser();
    CImage after;
    ASSERT_TRUE(PanelsTest::PrintClient(m_Panel, after));
    // Nickname, game ID and amounts from x = 140; the face space stays as the background.
    EXPECT_GT(PanelsTest::Mismatches(after, 140, 0, 120, 88, before, 140, 0, 40), 50);
    EXPECT_EQ(PanelsTest::Mismatches(after, 17, 21, 60, 60, before, 17, 21), 0);
    // The phone-member badge at (155, 85).
    CBitImage badge;
    ASSERT_TRUE(PanelsTest::LoadBitmap(badge, IDB_PHONE_MEMBER));
    EXPECT_LT(PanelsTest::Mismatches(after, 155, 85, badge.GetWidth(), badge.GetHeight(), badge, 0, 0),
              badge.GetWidth() * badge.GetHeight() / 4);
}

TEST_F(UserPanel, TheCopyButtonPutsTheIdentityOnTheClipboard)
{
    PanelsTest::LogOnFakeUser();
    CLobbyEventHub::GetInstance()->SendLobbyEvent(LOBBY_EVENT_LOGON, 0);
    ASSERT_TRUE(::OpenClipboard(nullptr));
    ::EmptyClipboard();
    ::CloseClipboard();

    // The notice box is modal: close it once it shows, and note its text.
    bool bBoxSeen = false;
    PanelsTest::CModalDriver driver([&bBoxSeen] {
        const std::vector<HWND> boxes = PanelsTest::ThreadDialogs();
        if (boxes.empty())
            return false;
        bBoxSeen = true;
        ::PostMessageW(boxes[0], WM_COMMAND, IDOK, 0);
        return true;
    });
    m_Panel.GetButton(CUserInfoPanel::IDC_BT_COPY)->SendMessage(BM_CLICK);
    EXPECT_TRUE(bBoxSeen);

    ASSERT_TRUE(::OpenClipboard(nullptr));
    HANDLE hData = ::GetClipboardData(CF_UNICODETEXT);
    std::wstring text;
    if (hData)
    {
        text = static_cast<const WCHAR*>(::GlobalLock(hData));
        ::GlobalUnlock(hData);
    }
    ::CloseClipboard();
    EXPECT_EQ(text, std::wstring(CUserInfoPanel::FormatIdentity(*CGlobalUserInfo::GetInstance()->GetGlobalUserData())));
}

// A parser that names some orders and leaves others empty.
struct CFakeOrderParser : public IUserOrderParser
{
    VOID Release() override {}
    VOID* QueryInterface(REFGUID, DWORD) override { return nullptr; }
    BYTE GetMemberParserItemCount() override { return 1; }
    BYTE GetMasterParserItemCount() override { return 0; }
    void SetMemberParser(const tagMemberItem*, WORD) override {}
    void SetMasterParser(const tagMasterItem*, WORD) override {}
    LPCWSTR GetMemberDescribe(BYTE order) override { return order == 2 ? L"黄金会员" : L""; }
    LPCWSTR GetMasterDescribe(BYTE) override { return L""; }
    BYTE GetMemberParser(tagMemberItem*, WORD) override { return 0; }
    BYTE GetMasterParser(tagMasterItem*, WORD) override { return 0; }
};

TEST_F(UserPanel, TheCardOpensUnderThePanelAndHidesWhenDeactivated)
{
    PanelsTest::LogOnFakeUser();
    CLobbyEventHub::GetInstance()->SendLobbyEvent(LOBBY_EVENT_LOGON, 0);
    m_Panel.GetButton(CUserInfoPanel::IDC_BT_MODIFY)->SendMessage(BM_CLICK);
    Pump(30);
    CDlgUserInfoPopup* pCard = m_Panel.GetUserInfoPopup();
    ASSERT_NE(pCard, nullptr);
    ASSERT_NE(pCard->m_hWnd, nullptr);
    EXPECT_TRUE(pCard->IsWindowVisible());

    CRect rcPanel;
    m_Panel.GetWindowRect(&rcPanel);
    CRect rcCard;
    pCard->GetWindowRect(&rcCard);
    CBitImage back;
    ASSERT_TRUE(PanelsTest::LoadBitmap(back, IDB_USER_POPUP_BACK));
    EXPECT_EQ(rcCard.TopLeft(), CPoint(rcPanel.left + 8, rcPanel.bottom - 3));
    EXPECT_EQ(rcCard.Size(), CSize(back.GetWidth(), back.GetHeight()));

    CWnd* pModify = pCard->GetDlgItem(IDC_POPUP_MODIFY);
    CWnd* pScore = pCard->GetDlgItem(IDC_POPUP_SCORE);
    ASSERT_TRUE(pModify && pScore);
    CRect rcModify;
    CRect rcScore;
    pModify->GetWindowRect(&rcModify);
    pScore->GetWindowRect(&rcScore);
    pCard->ScreenToClient(&rcModify);
    pCard->ScreenToClient(&rcScore);
    EXPECT_EQ(rcModify, CRect(110, 135, 175, 155));
    EXPECT_EQ(rcScore, CRect(194, 135, 259, 155));
    EXPECT_TRUE(pModify->IsWindowEnabled());
    EXPECT_FALSE(pScore->IsWindowEnabled());

    PanelsTest::SaveScreenshot(m_Host, L"foyer_user_panel.png");

    // Focus elsewhere: the card goes away, and opens again at the same place.
    m_Host.SetActiveWindow();
    ::SetForegroundWindow(m_Host);
    pCard->SendMessage(WM_ACTIVATE, WA_INACTIVE, reinterpret_cast<LPARAM>(m_Host.m_hWnd));
    EXPECT_FALSE(pCard->IsWindowVisible());
    m_Panel.GetButton(CUserInfoPanel::IDC_BT_MODIFY)->SendMessage(BM_CLICK);
    EXPECT_EQ(m_Panel.GetUserInfoPopup(), pCard);
    EXPECT_TRUE(pCard->IsWindowVisible());
}

TEST_F(UserPanel, TheCardNamesTheMemberOrderOrAnOrdinaryPlayer)
{
    CDlgUserInfoPopup card;
    EXPECT_EQ(std::wstring(card.GetMemberDescribe(2)), L"普通玩家") << "no parser";
    CFakeOrderParser parser;
    card.SetUserOrderParser(&parser);
    EXPECT_EQ(std::wstring(card.GetMemberDescribe(2)), L"黄金会员");
    EXPECT_EQ(std::wstring(card.GetMemberDescribe(5)), L"普通玩家") << "an order without a name";
}

} // namespace
