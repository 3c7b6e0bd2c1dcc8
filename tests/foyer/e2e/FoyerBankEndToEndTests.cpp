// The bank end to end: the lobby's frame in this process, logged on at the stand-in server
// (a real process on 127.0.0.1), opens the bank with its command, passes the safe logon on
// the bank's own mission link and moves ingots; in a room of the bank's kind the money
// goes through the room; the rebate is claimed and ingots offered at auction. The bank's
// boxes are written down by the room kit.
#include "tests/foyer/e2e/RoomEndToEndSupport.h"

#include "lobby-controls/bank/BankResource.h"
#include "lobby-controls/bank/DlgInsureFoyer.h"
#include "lobby/shell/FoyerFrame.h"
#include "platform-data/groundwork/GlobalUserInfo.h"
#include "tests/support/Capture.h"
#include "tests/support/WindowTest.h"
#include "tools/windriver/WinDriver.h"

#include <string>

namespace
{
using namespace EndToEnd;

using KivTest::TypeChars;
using KivTest::WindowText;

// The helpers build on each other: OpenBank brings up the logon dialog, SafeLogon fills it in, and
// Move and ExpectAmounts then work on the deposit pane. The fixtures derived from this one pick
// another account of the scenario by overriding LogonAccount.
class BankEndToEnd : public RoomLobbyTest
{
protected:
    LPCWSTR LogonAccount() const override { return L"banker"; }
    // The first account's 1250000 carried and 300000 in the safe are the figures that the amounts
    // in the tests below are reckoned from. The room's kind-id has to match the [game] section's
    // 255, and the tests enter it by its name.
    std::string ScenarioAddition() const override
    {
        return "[user]\naccount = banker\npassword = demo123\nuser-id = 10061\nnick = \"存钱的人\"\n"
               "score = 1250000\ninsure = 300000\nbank-password = safe123\n"
               "[user]\naccount = dropper\npassword = demo123\nuser-id = 10062\nscore = 0\ninsure = 1000\n"
               "bank-password = safe123\nbank-drop = 1\n"
               "[game]\nkind-id = 255\ntype-id = 4\nsort-id = 9\nname = 存取游戏\nprocess = TestGameClient.exe\n"
               "[room]\nserver-id = 70\nkind-id = 255\nsort-id = 1\nname = 存取房\ntables = 4\nserver-type = 1\n";
    }

    // Null until the bank command has created the bank, and null again after a logoff. Pane and
    // the other helpers dereference it unchecked, so OpenBank has to come first.
    CDlgInsureFoyer* Bank() const { return m_pFrame->GetFoyerBank().GetBank(); }
    HWND Pane(UINT nID) const { return ::GetDlgItem(Bank()->GetAccessPane().m_hWnd, nID); }
    const tagGlobalUserData& User() const { return *CGlobalUserInfo::GetInstance()->GetGlobalUserData(); }

    // Command 502 (a real click on its navigation button, or the command itself); the
    // safe-logon dialog comes first.
    void OpenBank(bool bClick = false)
    {
        // SendMessage returns only when the command has been handled, so the bank can be checked
        // at once. A real click arrives through the input queue and needs the messages pumped
        // until the bank exists.
        if (bClick)
        {
            HWND hButton = ::GetDlgItem(m_pFrame->m_hWnd, IDM_NAV_BANK);
            ASSERT_TRUE(hButton != nullptr && ::IsWindowVisible(hButton));
            RECT rc{};
            ::GetWindowRect(hButton, &rc);
            ::SetForegroundWindow(m_pFrame->m_hWnd);
            // GetWindowRect gives the screen coordinates a real click needs, and the frame is
            // brought to the foreground first so that no other window covers the button.
            ASSERT_TRUE(WinDriver::ClickAt(rc, false));
            ASSERT_TRUE(PumpUntil([this] { return Bank() != nullptr; }, kBankTimeout)) << "the click opened nothing";
        }
        else
            m_pFrame->SendMessage(WM_COMMAND, IDM_NAV_BANK, 0);
        // Fatal assertions can stand only in functions that return void, hence the void helpers. A
        // failure here leaves this helper, not the test that called it.
        ASSERT_NE(nullptr, Bank());
        ASSERT_TRUE(Bank()->GetLogonDialog().IsWindowVisible()) << "the safe password comes first";
        ASSERT_FALSE(Bank()->IsWindowVisible());
    }
    // Returns before the server has answered, so the caller waits for either the refusal's box or
    // the bank window. The edit is a child of the password control, not of the dialog, and is
    // looked up there.
    void SafeLogon(LPCWSTR pszPassword)
    {
        CDlgInsureLogon& logon = Bank()->GetLogonDialog();
        HWND hEdit = ::GetDlgItem(logon.GetPasswordControl().m_hWnd, CPasswordControl::IDC_PASSWORD_EDIT);
        ASSERT_NE(nullptr, hEdit);
        TypeChars(hEdit, pszPassword);
        logon.SendMessage(WM_COMMAND, IDOK, 0);
    }
    void OpenAndLogOn()
    {
        OpenBank();
        SafeLogon(L"safe123");
        // Both conditions are needed: ExpectAmounts reads the pane's texts without waiting, so the
        // amounts must have arrived as well as the window.
        ASSERT_TRUE(PumpUntil([this] { return Bank()->IsWindowVisible() && Bank()->IsInfoReceived(); }, kBankTimeout))
            << "the bank did not open";
    }
    // Types the amount and presses the button of the deposit pane.
    void Move(const std::wstring& amount, UINT nButton)
    {
        // Nothing is awaited here. A request that goes to the server is followed by WaitBox; one
        // refused on the spot has shown its box by the time the click returns.
        TypeChars(Pane(IDC_INSURE_AMOUNT), amount);
        ::SendMessageW(Pane(nButton), BM_CLICK, 0, 0);
    }
    bool WaitBox(const std::wstring& text) const
    {
        // Pumps messages while it waits, since the server's answers are handled on this thread.
        return PumpUntil([&] { return m_Boxes.Shown(text); }, kBankTimeout);
    }
    // Call it only after the reply's box has been seen: the pane's two texts are compared at once,
    // and only the user's global data is given time to follow. Both pairs of arguments run carried
    // first, then safe.
    void ExpectAmounts(INT64 lCarried, INT64 lSafe, const std::wstring& carried, const std::wstring& safe)
    {
        EXPECT_EQ(safe, WindowText(Pane(IDC_INSURE_SAFE_TEXT)));
        EXPECT_EQ(carried, WindowText(Pane(IDC_INSURE_GAME_TEXT)));
        // In a room the room's own score message brings them, after the bank's reply.
        EXPECT_TRUE(PumpUntil([&] { return User().lUserScore == lCarried && User().lUserInsure == lSafe; }, 5000))
            << "the user panel's amounts: " << User().lUserScore << " and " << User().lUserInsure;
        // A deposit button that is enabled again shows that the pane is no longer held by the
        // finished request.
        EXPECT_TRUE(::IsWindowEnabled(Pane(IDC_INSURE_SAVE)));
    }
};

// Same scenario, other account: "dropper" carries bank-drop = 1 and starts with 0 carried and 1000
// in the safe.
class DroppingBankEndToEnd : public BankEndToEnd
{
protected:
    LPCWSTR LogonAccount() const override { return L"dropper"; }
};
} // namespace

TEST_F(BankEndToEnd, TheFrameOpensTheBankBehindTheSafeLogonAndMovesIngotsOnTheServer)
{
    OpenBank(true);
    SafeLogon(L"wrong-one");
    ASSERT_TRUE(WaitBox(L"您的保险柜密码输入有误，请查证后再次尝试登录！")) << "the server's text";
    // After a wrong password the bank stays hidden and the dialog stays open with its OK button
    // enabled, so the next SafeLogon can use the same dialog without a new OpenBank.
    EXPECT_FALSE(Bank()->IsWindowVisible());
    EXPECT_TRUE(Bank()->GetLogonDialog().IsWindowVisible());
    EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(Bank()->GetLogonDialog().m_hWnd, IDOK)));

    SafeLogon(L"safe123");
    ASSERT_TRUE(PumpUntil([this] { return Bank()->IsWindowVisible() && Bank()->IsInfoReceived(); }, kBankTimeout));
    EXPECT_FALSE(Bank()->GetLogonDialog().IsWindowVisible());
    ExpectAmounts(1250000, 300000, L"1,250,000", L"300,000");
    // Exactly one successful logon: the attempt with the wrong password must not be logged as ok.
    EXPECT_EQ(1u, CountLines(m_Server.LogLines(), "bank user 10061 logon ok"));

    Move(L"250000", IDC_INSURE_SAVE);
    ASSERT_TRUE(WaitBox(L"元宝存入成功！"));
    // 1250000 - 250000 = 1000000 carried and 300000 + 250000 = 550000 in the safe. The next
    // withdrawal starts from these figures.
    ExpectAmounts(1000000, 550000, L"1,000,000", L"550,000");
    EXPECT_EQ(1u, CountLines(m_Server.LogLines(), "bank user 10061 deposit 250000 ok carried 1000000 safe 550000"));

    Move(L"50000", IDC_INSURE_TAKE);
    ASSERT_TRUE(WaitBox(L"元宝取出成功！"));
    ExpectAmounts(1050000, 500000, L"1,050,000", L"500,000");
    EXPECT_EQ(1u, CountLines(m_Server.LogLines(), "bank user 10061 withdraw 50000 ok carried 1050000 safe 500000"));

    // Beyond the balance: refused before anything is sent.
    Move(L"600000", IDC_INSURE_TAKE);
    // Checked without pumping, because the box must come up within the click itself: 600000 is
    // more than the 500000 left in the safe.
    EXPECT_TRUE(m_Boxes.Shown(L"您保险柜元宝的数目余额不足，请重新输入元宝数量！"));
    EXPECT_EQ(0u, CountLines(m_Server.LogLines(), "withdraw 600000"));

    ::SetWindowTextW(Pane(IDC_INSURE_AMOUNT), L"");
    TypeChars(Pane(IDC_INSURE_AMOUNT), L"123456");
    // The edit groups the digits by threes while they are typed.
    EXPECT_EQ(L"123,456", WindowText(Pane(IDC_INSURE_AMOUNT)));
    // Lets the pending paint messages run, so that the picture shows the finished window.
    PumpAsTheLobbyDoes(300);
    WinDriver::SaveScreenshot(KivTest::ScreenshotFolder() + L"\\bank.png", Bank()->m_hWnd);
    // No password reaches the server's log, in any form.
    for (const std::string& line : m_Server.LogLines())
        EXPECT_EQ(std::string::npos, line.find("safe123")) << line;
}

TEST_F(DroppingBankEndToEnd, ALinkDroppedDuringAWithdrawalShowsTheFailureAndTheServerCarriedItOutOnce)
{
    OpenAndLogOn();
    ExpectAmounts(0, 1000, L"0", L"1,000");
    Move(L"300", IDC_INSURE_TAKE);
    // The user is told of a failure although the server has already moved the 300; the refresh
    // below brings the true amounts.
    ASSERT_TRUE(WaitBox(L"与服务器的连接异常断开了，元宝取出失败！"));
    EXPECT_TRUE(::IsWindowEnabled(Pane(IDC_INSURE_TAKE))) << "the user may try again";
    // A later request on a new link: by its answer any repeat would have reached the server.
    ::SendMessageW(Pane(IDC_INSURE_REFRESH), BM_CLICK, 0, 0);
    // 1000 - 300 = 700: the withdrawal took effect once. A repeated request would have left 400.
    ASSERT_TRUE(PumpUntil([this] { return WindowText(Pane(IDC_INSURE_SAFE_TEXT)) == L"700"; }, kBankTimeout));
    EXPECT_EQ(L"300", WindowText(Pane(IDC_INSURE_GAME_TEXT)));
    // The text leaves out the user and the ending, so a repeat that was not dropped would be
    // counted too.
    EXPECT_EQ(1u, CountLines(m_Server.LogLines(), " withdraw 300 ok"));
    EXPECT_EQ(1u, CountLines(m_Server.LogLines(), "bank user 10062 withdraw 300 ok carried 300 safe 700 dropped"));
}

TEST_F(BankEndToEnd, InARoomOfTheBanksKindDepositsAndWithdrawalsGoThroughTheRoom)
{
    // The room is entered before the bank is opened, so that it is already there when the first
    // deposit is made.
    CRoomView* pRoom = EnterRoom(L"存取房");
    ASSERT_NE(nullptr, pRoom) << "the room did not open";
    OpenAndLogOn();
    Move(L"1000", IDC_INSURE_SAVE);
    ASSERT_TRUE(WaitBox(L"元宝存入成功！"));
    // 1250000 - 1000 and 300000 + 1000; taking 500 back then gives 1249500 and 300500.
    ExpectAmounts(1249000, 301000, L"1,249,000", L"301,000");
    Move(L"500", IDC_INSURE_TAKE);
    ASSERT_TRUE(WaitBox(L"元宝取出成功！"));
    ExpectAmounts(1249500, 300500, L"1,249,500", L"300,500");
    const std::vector<std::string> lines = m_Server.LogLines();
    // The leading space leaves the start of the line open, so this matches the room's log line.
    // The next check rules out the form that the bank's own link writes.
    EXPECT_EQ(1u, CountLines(lines, " deposit 1000 ok carried 1249000 safe 301000"));
    EXPECT_EQ(0u, CountLines(lines, "bank user 10061 deposit")) << "not over the bank's own link";
    EXPECT_EQ(1u, CountLines(lines, " withdraw 500 ok carried 1249500 safe 300500"));
}

TEST_F(BankEndToEnd, AnAccountLoggedOnElsewhereGetsNoBank)
{
    tagGlobalUserData& user = *CGlobalUserInfo::GetInstance()->GetGlobalUserData();
    // The flag is set in this process only, without the server. It lives in the global user data,
    // so it is put back as soon as SendMessage returns, by which time the command has been
    // handled.
    user.cbLogonElsewhere = 1;
    m_pFrame->SendMessage(WM_COMMAND, IDM_NAV_BANK, 0);
    user.cbLogonElsewhere = 0;
    EXPECT_TRUE(m_Boxes.Shown(L"此帐号已经在其它地方登录,你不能登录保险柜！"));
    EXPECT_EQ(nullptr, Bank());
}

TEST_F(BankEndToEnd, LoggingOffDeletesTheBank)
{
    OpenAndLogOn();
    // Taken beforehand because Bank() is null afterwards. With the handle the test can tell a
    // destroyed window from one that was merely let go.
    HWND hBank = Bank()->m_hWnd;
    m_Boxes.m_nYesNo = IDYES;
    if (CLobbyEventHub* pHub = CLobbyEventHub::GetInstance())
        pHub->SendLobbyEvent(LOBBY_EVENT_LOGOFF, 0);
    EXPECT_EQ(nullptr, Bank());
    EXPECT_FALSE(::IsWindow(hBank));
}

// ---------------------------------------------------------------------------------------
// The rebate and the auction: claims and commits move ingots on the server once, and the
// panes show what the server tells.
namespace
{
constexpr wchar_t kClaimed[] = L"元宝返还领取成功，已存入您的保险柜！";
constexpr wchar_t kCommitted[] = L"拍卖信息提交成功！";

// Adds the rebate and auction accounts to the bank's scenario and the means to reach both panes.
// The fixtures derived from it change only the account and so share these numbers.
class RebateEndToEnd : public BankEndToEnd
{
protected:
    LPCWSTR LogonAccount() const override { return L"agent"; }
    std::string ScenarioAddition() const override
    {
        // The sections are joined as plain text, so the base scenario has to end with a line
        // break. With unit 10000, agent's 123456789 holds 12345 whole units; paused is refused
        // with its own text; cutoff loses the link on both a claim and a commit.
        return BankEndToEnd::ScenarioAddition() +
            "[user]\naccount = agent\npassword = demo123\nuser-id = 10071\ngame-id = 60071\nnick = \"代理人\"\n"
            "score = 0\ninsure = 1000000\nbank-password = safe123\nrebate-switch = 1\nrebate-unit = 10000\n"
            "rebate-amount = 123456789\nrebate-rows = 13\n"
            "[user]\naccount = paused\npassword = demo123\nuser-id = 10072\ninsure = 500\nbank-password = safe123\n"
            "rebate-switch = 1\nrebate-unit = 10\nrebate-amount = 25\nrebate-refuse = \"返还功能维护中！\"\n"
            "[user]\naccount = cutoff\npassword = demo123\nuser-id = 10073\ninsure = 5000000\n"
            "bank-password = safe123\nrebate-switch = 1\nrebate-unit = 100\nrebate-amount = 250\nrebate-drop = 1\n"
            "auction-drop = 1\n";
    }

    CDlgInsureRebate& Rebate() const { return Bank()->GetRebatePane(); }
    CDlgInsureAuction& Auction() const { return Bank()->GetAuctionPane(); }
    HWND RebateItem(UINT nID) const { return ::GetDlgItem(Rebate().m_hWnd, nID); }
    HWND AuctionItem(UINT nID) const { return ::GetDlgItem(Auction().m_hWnd, nID); }
    // Counts the lines that contain the text. A short text such as "rebate claim" therefore
    // catches each outcome, whether ok, fail or dropped, which is what the "sent once" checks rely
    // on.
    size_t Logged(const std::string& what) const { return CountLines(m_Server.LogLines(), what); }

    // The tree's rebate item, selected as a click on it does.
    void OpenRebate()
    {
        OpenAndLogOn();
        CTreeCtrl& tree = Bank()->GetModeTree();
        HTREEITEM hRebate = nullptr;
        // Walks the top-level items only and finds the pane by the mode kept as item data, so the
        // test depends neither on the item's caption nor on its place.
        for (HTREEITEM hItem = tree.GetRootItem(); hItem != nullptr; hItem = tree.GetNextItem(hItem, TVGN_NEXT))
            if (tree.GetItemData(hItem) == INSURE_MODE_REBATE)
                hRebate = hItem;
        ASSERT_NE(nullptr, hRebate) << "the rebate switch offers the pane";
        // Selecting the caret item makes the tree notify its parent within the call, so the pane
        // must be visible right afterwards.
        tree.SendMessage(TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(hRebate));
        ASSERT_TRUE(Rebate().IsWindowVisible());
    }
    bool WaitRebate(const std::wstring& line) const
    {
        // The line alone is not enough: with the refresh button enabled as well, the pane is ready
        // for the next request.
        return PumpUntil([&] { return Rebate().GetRebateLine() == line && ::IsWindowEnabled(RebateItem(IDC_REBATE_REFRESH)); },
                         kBankTimeout);
    }
    // The log of the day combo's item, once it has ended.
    void QueryLog(int nItem)
    {
        ::SendMessageW(RebateItem(IDC_REBATE_DAY), CB_SETCURSEL, nItem, 0);
        ::SendMessageW(RebateItem(IDC_REBATE_QUERY), BM_CLICK, 0, 0);
        // After an earlier query the pages are complete already, so this wait counts on the click
        // to clear that state before it returns; otherwise the old log would pass for the new one.
        ASSERT_TRUE(PumpUntil([this] { return Rebate().GetPages().IsComplete(); }, kBankTimeout));
    }
    // Counts the rows shown on the current page by their links. The six control ids must be
    // consecutive, and IsWindowVisible also reports hidden while the pane or the bank is hidden.
    int VisibleLinks() const
    {
        int n = 0;
        for (UINT i = 0; i < 6; ++i)
            n += ::IsWindowVisible(RebateItem(IDC_REBATE_GIVE_LINK + i)) ? 1 : 0;
        return n;
    }
    void OpenAuction()
    {
        OpenAndLogOn();
        Bank()->SwitchInsureModeView(INSURE_MODE_AUCTION);
        ASSERT_TRUE(Auction().IsWindowVisible());
        // The first row's parcel size shows that the rows have come; the enabled commit button
        // shows that the pane accepts an offer.
        ASSERT_TRUE(PumpUntil([this] { return WindowText(AuctionItem(IDC_AUCTION_PARCEL)) == L"170000" &&
                                              ::IsWindowEnabled(AuctionItem(IDC_AUCTION_COMMIT)); },
                              kBankTimeout))
            << "the auction's rows come with the bank's information";
    }
    void Shot(LPCWSTR pszName)
    {
        PumpAsTheLobbyDoes(300);
        WinDriver::SaveScreenshot(KivTest::ScreenshotFolder() + L"\\" + pszName, Bank()->m_hWnd);
    }
};

class PausedRebateEndToEnd : public RebateEndToEnd
{
protected:
    LPCWSTR LogonAccount() const override { return L"paused"; }
};

class DroppingRebateEndToEnd : public RebateEndToEnd
{
protected:
    LPCWSTR LogonAccount() const override { return L"cutoff"; }
};
} // namespace

TEST_F(RebateEndToEnd, AClaimMovesTheWholeUnitsIntoTheSafeOnceAndTheWindowShowsIt)
{
    OpenRebate();
    // The pane groups by four digits, not three: 123456789 becomes 1,2345,6789, and the unit 10000
    // in the hint 1,0000.
    ASSERT_TRUE(WaitRebate(L"当前返还：1,2345,6789")) << "asked for at once";
    EXPECT_EQ(L"提示：只能领取 1,0000 不足整数不能领取", Rebate().GetHintLine());
    ASSERT_TRUE(::IsWindowEnabled(RebateItem(IDC_REBATE_CLAIM)));

    // A click, then a second one and a second request while the first waits (nothing is
    // pumped in between, so the first cannot have been answered yet).
    ::SendMessageW(RebateItem(IDC_REBATE_CLAIM), BM_CLICK, 0, 0);
    // Disabled within the click, before an answer can have come.
    EXPECT_FALSE(::IsWindowEnabled(RebateItem(IDC_REBATE_CLAIM)));
    ::SendMessageW(RebateItem(IDC_REBATE_CLAIM), BM_CLICK, 0, 0);
    // Goes past the disabled button straight to the bank, so the bank itself has to turn away a
    // second claim while one is waiting.
    Bank()->PerformQueryAgentScore(INSURE_REBATE_CLAIM);
    ASSERT_TRUE(WaitBox(kClaimed));
    // 12345 whole units of 10000 are claimed, 123450000 in all, and 6789 stays behind. That is
    // below one unit, so the button must stay disabled.
    ASSERT_TRUE(WaitRebate(L"当前返还：6789"));
    EXPECT_FALSE(::IsWindowEnabled(RebateItem(IDC_REBATE_CLAIM))) << "less than a unit is left";
    // The safe's new amount follows in the window and the user panel.
    ASSERT_TRUE(PumpUntil([this] { return User().lUserInsure == 124450000; }, kBankTimeout)) << User().lUserInsure;
    EXPECT_EQ(124450000, Bank()->GetUserInsureInfo().lUserInsure);
    EXPECT_EQ(1u, Logged("bank user 10071 rebate claim 123450000 ok rebate 6789 safe 124450000"));
    EXPECT_EQ(1u, Logged("rebate claim")) << "sent once";
    Shot(L"bank-rebate-claimed.png");
}

TEST_F(RebateEndToEnd, TheLogPagesItsLinesAndADayOfNoneShowsAnEmptyPage)
{
    OpenRebate();
    ASSERT_TRUE(WaitRebate(L"当前返还：1,2345,6789"));
    // A real click on the query button.
    RECT rc{};
    ::GetWindowRect(RebateItem(IDC_REBATE_QUERY), &rc);
    ::SetForegroundWindow(Bank()->m_hWnd);
    ASSERT_TRUE(WinDriver::ClickAt(rc, false));
    ASSERT_TRUE(PumpUntil([this] { return Rebate().GetPages().IsComplete(); }, kBankTimeout)) << "the click asked nothing";
    EXPECT_EQ(1u, Logged("bank user 10071 rebate log all lines 13"));
    EXPECT_EQ(13u, Rebate().GetPages().GetRecordCount());
    // Six rows to a page: 13 lines fill two pages and leave one line on the third.
    EXPECT_EQ(3, Rebate().GetPages().GetPageCount());
    EXPECT_EQ(6, VisibleLinks());
    EXPECT_EQ(std::wstring(L"玩家1"), Rebate().GetPages().RecordOfRow(0)->szTargetNickName);
    Shot(L"bank-rebate-log.png");
    ::SendMessageW(RebateItem(IDC_REBATE_NEXT), BM_CLICK, 0, 0);
    ::SendMessageW(RebateItem(IDC_REBATE_NEXT), BM_CLICK, 0, 0);
    // Pages count from 1, so two steps from the first page reach the third.
    EXPECT_EQ(3, Rebate().GetPages().GetCurrentPage());
    EXPECT_EQ(1, VisibleLinks());
    // Row 0 is counted within the current page; on page 3 it is the thirteenth line of the log.
    EXPECT_EQ(1300, Rebate().GetPages().RecordOfRow(0)->lRebate);
    ::SendMessageW(RebateItem(IDC_REBATE_NEXT), BM_CLICK, 0, 0);
    // A further step on the last page changes nothing; it neither wraps round nor runs past the
    // end.
    EXPECT_EQ(3, Rebate().GetPages().GetCurrentPage());

    // Today: lines 1 and 8 on one page.
    QueryLog(1);
    // The new query replaces the earlier log; had the lines been added to it, there would be 15.
    EXPECT_EQ(2u, Rebate().GetPages().GetRecordCount());
    EXPECT_EQ(1, Rebate().GetPages().GetPageCount());
    EXPECT_EQ(2, VisibleLinks());
}

TEST_F(PausedRebateEndToEnd, ARefusedClaimShowsTheServersTextAndGivesThePaneBack)
{
    OpenRebate();
    // 25 with a unit of 10 leaves 20 to claim, so the refusal below is the server's and not the
    // pane's.
    ASSERT_TRUE(WaitRebate(L"当前返还：25"));
    ::SendMessageW(RebateItem(IDC_REBATE_CLAIM), BM_CLICK, 0, 0);
    ASSERT_TRUE(WaitBox(L"返还功能维护中！"));
    EXPECT_TRUE(PumpUntil([this] { return ::IsWindowEnabled(RebateItem(IDC_REBATE_CLAIM)) != FALSE; }, kBankTimeout));
    // A refused claim takes nothing off: the rebate stays at 25 and the safe at 500.
    EXPECT_EQ(L"当前返还：25", Rebate().GetRebateLine());
    EXPECT_EQ(1u, Logged("bank user 10072 rebate claim fail refused"));
    EXPECT_EQ(500, User().lUserInsure);

    QueryLog(0);
    EXPECT_EQ(0u, Rebate().GetPages().GetRecordCount());
    // An empty log still counts as one page, with no row shown.
    EXPECT_EQ(1, Rebate().GetPages().GetPageCount());
    EXPECT_EQ(0, VisibleLinks());
    Shot(L"bank-rebate-empty.png");
}

TEST_F(DroppingRebateEndToEnd, ALinkDroppedUnderAClaimOrACommitIsNeverAskedAgain)
{
    OpenRebate();
    ASSERT_TRUE(WaitRebate(L"当前返还：250"));
    ::SendMessageW(RebateItem(IDC_REBATE_CLAIM), BM_CLICK, 0, 0);
    ASSERT_TRUE(WaitBox(L"与服务器的连接异常断开了，记录查询失败！"));
    EXPECT_TRUE(::IsWindowEnabled(RebateItem(IDC_REBATE_REFRESH))) << "the user may ask again";
    // A later request on a new link: by its answer any repeat would have reached the server.
    ::SendMessageW(RebateItem(IDC_REBATE_REFRESH), BM_CLICK, 0, 0);
    // 250 with a unit of 100 gives a claim of 200 and leaves 50. The refreshed line proves that
    // the server carried out the claim reported as failed.
    ASSERT_TRUE(WaitRebate(L"当前返还：50"));
    EXPECT_EQ(1u, Logged("rebate claim"));
    EXPECT_EQ(1u, Logged("bank user 10073 rebate claim 200 ok rebate 50 safe 5000200 dropped"));

    Bank()->SwitchInsureModeView(INSURE_MODE_AUCTION);
    ASSERT_TRUE(PumpUntil([this] { return WindowText(AuctionItem(IDC_AUCTION_PARCEL)) == L"170000"; }, kBankTimeout));
    ::SetWindowTextW(AuctionItem(IDC_AUCTION_ACCOUNT), L"cut@pay");
    ::SetWindowTextW(AuctionItem(IDC_AUCTION_COUNT), L"3");
    ::SendMessageW(AuctionItem(IDC_AUCTION_COMMIT), BM_CLICK, 0, 0);
    // The commit offers 3 parcels of 170000, 510000 in all, which the safe's 5000200 covers. As
    // with the claim, the window reports a failure although the server has kept the offer.
    ASSERT_TRUE(WaitBox(L"与服务器的连接异常断开了，提交拍卖信息失败！"));
    EXPECT_TRUE(::IsWindowEnabled(AuctionItem(IDC_AUCTION_COMMIT)));
    ::SendMessageW(AuctionItem(IDC_AUCTION_REFRESH), BM_CLICK, 0, 0);
    ASSERT_TRUE(PumpUntil([this] { return Bank()->GetUserInsureInfo().Rows[0].dwParcelCount == 3; }, kBankTimeout))
        << "the server kept the commit it carried out";
    EXPECT_EQ(1u, Logged("auction commit"));
    EXPECT_EQ(1u, Logged("bank user 10073 auction commit 510000 ok dropped"));
}

TEST_F(RebateEndToEnd, AnAuctionCommitIsCutToTheSafeSentOnceAndRefusedWithTheServersText)
{
    OpenAuction();
    EXPECT_EQ(1000000, Auction().GetAvailable());
    TypeChars(AuctionItem(IDC_AUCTION_COUNT), L"10");
    // Ten parcels of 170000 would be 1700000, more than the 1000000 in the safe. Five fit, 850000,
    // and leave 150000 available; a sixth would not.
    EXPECT_EQ(L"5", WindowText(AuctionItem(IDC_AUCTION_COUNT))) << "cut to what the safe holds";
    EXPECT_EQ(150000, Auction().GetAvailable());
    TypeChars(AuctionItem(IDC_AUCTION_ACCOUNT), L"buyer@pay");
    Shot(L"bank-auction.png");

    ::SendMessageW(AuctionItem(IDC_AUCTION_COMMIT), BM_CLICK, 0, 0);
    ::SendMessageW(AuctionItem(IDC_AUCTION_COMMIT), BM_CLICK, 0, 0);
    // The same offer as in the pane, handed straight to the bank, so the guard against a second
    // commit is tested without the button.
    const tagPresellCommodityInfo again[3] = {{170000, 5}, {1800000, 0}, {19000000, 0}};
    Bank()->PerformAuctionCommit(again, L"buyer@pay");
    ASSERT_TRUE(WaitBox(kCommitted));
    EXPECT_EQ(1u, Logged("auction commit")) << "sent once";
    EXPECT_EQ(1u, Logged("bank user 10071 auction commit 850000 ok"));
    EXPECT_EQ(5u, Bank()->GetUserInsureInfo().Rows[0].dwParcelCount);
    EXPECT_EQ(std::wstring(L"buyer@pay"), Bank()->GetUserInsureInfo().szAuctionAccount);
    EXPECT_TRUE(PumpUntil([this] { return ::IsWindowEnabled(AuctionItem(IDC_AUCTION_COMMIT)) != FALSE; }, kBankTimeout));

    // The ingots on sale are not free to withdraw.
    Bank()->SwitchInsureModeView(INSURE_MODE_ACCESS);
    // 200000 lies below the 1000000 in the safe but above the 150000 not on offer. The box is
    // therefore the one for the available balance, not the one for the whole balance.
    Move(L"200000", IDC_INSURE_TAKE);
    EXPECT_TRUE(m_Boxes.Shown(L"您保险柜元宝的可用余额不足，请重新输入元宝数量！"));
    EXPECT_EQ(0u, Logged("withdraw"));

    Bank()->SwitchInsureModeView(INSURE_MODE_AUCTION);
    ASSERT_TRUE(PumpUntil([this] { return ::IsWindowEnabled(AuctionItem(IDC_AUCTION_COMMIT)) != FALSE; }, kBankTimeout));
    ::SetWindowTextW(AuctionItem(IDC_AUCTION_ACCOUNT), L"");
    ::SendMessageW(AuctionItem(IDC_AUCTION_COMMIT), BM_CLICK, 0, 0);
    ASSERT_TRUE(WaitBox(L"请输入您的收款账户！"));
    // The empty account does reach the server, which refuses it and logs the failure; the pane
    // does not stop it beforehand.
    EXPECT_EQ(1u, Logged("bank user 10071 auction commit fail account"));
    EXPECT_EQ(std::wstring(L"buyer@pay"), Bank()->GetUserInsureInfo().szAuctionAccount) << "the kept offer stays";
}
