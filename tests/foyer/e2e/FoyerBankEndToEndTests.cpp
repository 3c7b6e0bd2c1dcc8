// The bank end to end: the lobby's frame in this process, logged on at the stand-in server
// (a real process on 127.0.0.1), opens the bank with its command, passes the safe logon on
// the bank's own mission link and moves ingots; in a room of the bank's kind the money
// goes through the room. The bank's boxes are written down by the room kit.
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

constexpr DWORD kBankTimeout = 15000;

using KivTest::TypeChars;
using KivTest::WindowText;

size_t Count(const std::vector<std::string>& lines, const std::string& what)
{
    size_t n = 0;
    for (const std::string& line : lines)
        n += line.find(what) != std::string::npos ? 1 : 0;
    return n;
}

class BankEndToEnd : public RoomLobbyTest
{
protected:
    LPCWSTR LogonAccount() const override { return L"banker"; }
    std::string ScenarioAddition() const override
    {
        return "[user]\naccount = banker\npassword = demo123\nuser-id = 10061\nnick = \"存钱的人\"\n"
               "score = 1250000\ninsure = 300000\nbank-password = safe123\n"
               "[user]\naccount = dropper\npassword = demo123\nuser-id = 10062\nscore = 0\ninsure = 1000\n"
               "bank-password = safe123\nbank-drop = 1\n"
               "[game]\nkind-id = 255\ntype-id = 4\nsort-id = 9\nname = 存取游戏\nprocess = TestGameClient.exe\n"
               "[room]\nserver-id = 70\nkind-id = 255\nsort-id = 1\nname = 存取房\ntables = 4\nserver-type = 1\n";
    }

    CDlgInsureFoyer* Bank() const { return m_pFrame->GetFoyerBank().GetBank(); }
    HWND Pane(UINT nID) const { return ::GetDlgItem(Bank()->GetAccessPane().m_hWnd, nID); }
    const tagGlobalUserData& User() const { return *CGlobalUserInfo::GetInstance()->GetGlobalUserData(); }

    // Command 502 (a real click on its navigation button, or the command itself); the
    // safe-logon dialog comes first.
    void OpenBank(bool bClick = false)
    {
        if (bClick)
        {
            HWND hButton = ::GetDlgItem(m_pFrame->m_hWnd, IDM_NAV_BANK);
            ASSERT_TRUE(hButton != nullptr && ::IsWindowVisible(hButton));
            RECT rc{};
            ::GetWindowRect(hButton, &rc);
            ::SetForegroundWindow(m_pFrame->m_hWnd);
            ASSERT_TRUE(WinDriver::ClickAt(rc, false));
            ASSERT_TRUE(PumpUntil([this] { return Bank() != nullptr; }, kBankTimeout)) << "the click opened nothing";
        }
        else
            m_pFrame->SendMessage(WM_COMMAND, IDM_NAV_BANK, 0);
        ASSERT_NE(nullptr, Bank());
        ASSERT_TRUE(Bank()->GetLogonDialog().IsWindowVisible()) << "the safe password comes first";
        ASSERT_FALSE(Bank()->IsWindowVisible());
    }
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
        ASSERT_TRUE(PumpUntil([this] { return Bank()->IsWindowVisible() && Bank()->IsInfoReceived(); }, kBankTimeout))
            << "the bank did not open";
    }
    // Types the amount and presses the button of the deposit pane.
    void Move(const std::wstring& amount, UINT nButton)
    {
        TypeChars(Pane(IDC_INSURE_AMOUNT), amount);
        ::SendMessageW(Pane(nButton), BM_CLICK, 0, 0);
    }
    bool WaitBox(const std::wstring& text) const
    {
        return PumpUntil([&] { return m_Boxes.Shown(text); }, kBankTimeout);
    }
    void ExpectAmounts(INT64 lCarried, INT64 lSafe, const std::wstring& carried, const std::wstring& safe)
    {
        EXPECT_EQ(safe, WindowText(Pane(IDC_INSURE_SAFE_TEXT)));
        EXPECT_EQ(carried, WindowText(Pane(IDC_INSURE_GAME_TEXT)));
        // In a room the room's own score message brings them, after the bank's reply.
        EXPECT_TRUE(PumpUntil([&] { return User().lUserScore == lCarried && User().lUserInsure == lSafe; }, 5000))
            << "the user panel's amounts: " << User().lUserScore << " and " << User().lUserInsure;
        EXPECT_TRUE(::IsWindowEnabled(Pane(IDC_INSURE_SAVE)));
    }
};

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
    EXPECT_FALSE(Bank()->IsWindowVisible());
    EXPECT_TRUE(Bank()->GetLogonDialog().IsWindowVisible());
    EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(Bank()->GetLogonDialog().m_hWnd, IDOK)));

    SafeLogon(L"safe123");
    ASSERT_TRUE(PumpUntil([this] { return Bank()->IsWindowVisible() && Bank()->IsInfoReceived(); }, kBankTimeout));
    EXPECT_FALSE(Bank()->GetLogonDialog().IsWindowVisible());
    ExpectAmounts(1250000, 300000, L"1,250,000", L"300,000");
    EXPECT_EQ(1u, Count(m_Server.LogLines(), "bank user 10061 logon ok"));

    Move(L"250000", IDC_INSURE_SAVE);
    ASSERT_TRUE(WaitBox(L"元宝存入成功！"));
    ExpectAmounts(1000000, 550000, L"1,000,000", L"550,000");
    EXPECT_EQ(1u, Count(m_Server.LogLines(), "bank user 10061 deposit 250000 ok carried 1000000 safe 550000"));

    Move(L"50000", IDC_INSURE_TAKE);
    ASSERT_TRUE(WaitBox(L"元宝取出成功！"));
    ExpectAmounts(1050000, 500000, L"1,050,000", L"500,000");
    EXPECT_EQ(1u, Count(m_Server.LogLines(), "bank user 10061 withdraw 50000 ok carried 1050000 safe 500000"));

    // Beyond the balance: refused before anything is sent.
    Move(L"600000", IDC_INSURE_TAKE);
    EXPECT_TRUE(m_Boxes.Shown(L"您保险柜元宝的数目余额不足，请重新输入元宝数量！"));
    EXPECT_EQ(0u, Count(m_Server.LogLines(), "withdraw 600000"));

    ::SetWindowTextW(Pane(IDC_INSURE_AMOUNT), L"");
    TypeChars(Pane(IDC_INSURE_AMOUNT), L"123456");
    EXPECT_EQ(L"123,456", WindowText(Pane(IDC_INSURE_AMOUNT)));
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
    ASSERT_TRUE(WaitBox(L"与服务器的连接异常断开了，元宝取出失败！"));
    EXPECT_TRUE(::IsWindowEnabled(Pane(IDC_INSURE_TAKE))) << "the user may try again";
    // A later request on a new link: by its answer any repeat would have reached the server.
    ::SendMessageW(Pane(IDC_INSURE_REFRESH), BM_CLICK, 0, 0);
    ASSERT_TRUE(PumpUntil([this] { return WindowText(Pane(IDC_INSURE_SAFE_TEXT)) == L"700"; }, kBankTimeout));
    EXPECT_EQ(L"300", WindowText(Pane(IDC_INSURE_GAME_TEXT)));
    EXPECT_EQ(1u, Count(m_Server.LogLines(), " withdraw 300 ok"));
    EXPECT_EQ(1u, Count(m_Server.LogLines(), "bank user 10062 withdraw 300 ok carried 300 safe 700 dropped"));
}

TEST_F(BankEndToEnd, InARoomOfTheBanksKindDepositsAndWithdrawalsGoThroughTheRoom)
{
    CRoomView* pRoom = EnterRoom(L"存取房");
    ASSERT_NE(nullptr, pRoom) << "the room did not open";
    OpenAndLogOn();
    Move(L"1000", IDC_INSURE_SAVE);
    ASSERT_TRUE(WaitBox(L"元宝存入成功！"));
    ExpectAmounts(1249000, 301000, L"1,249,000", L"301,000");
    Move(L"500", IDC_INSURE_TAKE);
    ASSERT_TRUE(WaitBox(L"元宝取出成功！"));
    ExpectAmounts(1249500, 300500, L"1,249,500", L"300,500");
    const std::vector<std::string> lines = m_Server.LogLines();
    EXPECT_EQ(1u, Count(lines, " deposit 1000 ok carried 1249000 safe 301000"));
    EXPECT_EQ(0u, Count(lines, "bank user 10061 deposit")) << "not over the bank's own link";
    EXPECT_EQ(1u, Count(lines, " withdraw 500 ok carried 1249500 safe 300500"));
}

TEST_F(BankEndToEnd, AnAccountLoggedOnElsewhereGetsNoBank)
{
    tagGlobalUserData& user = *CGlobalUserInfo::GetInstance()->GetGlobalUserData();
    user.cbLogonElsewhere = 1;
    m_pFrame->SendMessage(WM_COMMAND, IDM_NAV_BANK, 0);
    user.cbLogonElsewhere = 0;
    EXPECT_TRUE(m_Boxes.Shown(L"此帐号已经在其它地方登录,你不能登录保险柜！"));
    EXPECT_EQ(nullptr, Bank());
}

TEST_F(BankEndToEnd, LoggingOffDeletesTheBank)
{
    OpenAndLogOn();
    HWND hBank = Bank()->m_hWnd;
    m_Boxes.m_nYesNo = IDYES;
    if (CLobbyEventHub* pHub = CLobbyEventHub::GetInstance())
        pHub->SendLobbyEvent(LOBBY_EVENT_LOGOFF, 0);
    EXPECT_EQ(nullptr, Bank());
    EXPECT_FALSE(::IsWindow(hBank));
}
