// Validation before a logon (the four input checks in their order, the proxy checks), what
// OK, the updater's verdict and a failed start leave, and the busy state.
#include <winsock2.h>
#include <windows.h>

#include "LogonDialogTestSupport.h"

#include "platform-data/groundwork/ParameterGlobal.h"

using namespace LogonDialogTest;

namespace {

// Drives an opened logon dialog through its boxes, tabs and commands, then reads back what it
// recorded: message boxes in m_Messages and logon starts in m_StartLogons. OK and the updater's go
// both run the input and proxy checks first, and a failing check leaves one message and no start.
// Both lists grow with each call, so tests that check repeatedly clear m_Messages in between. The
// proxy test also goes through the CParameterGlobal singleton, which outlives a single row.
bool HasFocus(HWND hWnd)
{
    HWND hFocus = ::GetFocus();
    return hWnd != nullptr && (hFocus == hWnd || ::IsChild(hWnd, hFocus));
}

class LogonDialogInput : public LogonDialogTestBase
{
protected:
    // The dialog opens after the base fixture is up. A fatal failure here makes the test framework
    // skip the test body, so the tests can count on an open dialog.
    void SetUp() override
    {
        LogonDialogTestBase::SetUp();
        ASSERT_TRUE(m_Dialog.Open());
    }

    // Sets both name boxes whichever tab is active, so a row can leave a bad value in the box its
    // mode should ignore.
    void Fill(LPCWSTR pszAccounts, LPCWSTR pszGameID, LPCWSTR pszPassword)
    {
        m_Dialog.Accounts().SetWindowText(pszAccounts);
        m_Dialog.GameIDs().SetWindowText(pszGameID);
        m_Dialog.TypePassword(pszPassword);
    }
};

TEST_F(LogonDialogInput, ChecksComeInOrderAndFocusTheFaultyBox)
{
    // In the first row every box is empty and the server message still wins, which shows that the
    // server is checked first. The later rows have one fault at most. "12a" must be refused as a
    // whole, not read as 12, and 0 counts as no ID.
    const struct
    {
        const char* pszCase;
        BYTE cbMode;
        bool bServer;
        LPCWSTR pszAccounts;
        LPCWSTR pszGameID;
        LPCWSTR pszPassword;
        LPCWSTR pszMessage;   // null: passes
        UINT uFocus;
    } cases[] = {
        {"no server first", 0, false, L"", L"", L"", L"请选择“登录服务器”后再登录，若有困难请点击“新手指南”获取帮助！",
         IDC_LOGON_SERVER},
        {"game id not a number", 1, true, L"acc", L"12a", L"pw",
         L"请您输入 ID 后再登录，若有困难请点击“新手指南”获取帮助！", IDC_LOGON_GAME_ID},
        {"game id 0", 1, true, L"acc", L"0", L"pw", L"请您输入 ID 后再登录，若有困难请点击“新手指南”获取帮助！",
         IDC_LOGON_GAME_ID},
        {"game id mode ignores the account", 1, true, L"", L"8800", L"pw", nullptr, 0},
        {"no account", 0, true, L"", L"8800", L"pw", L"请您输入帐号后再登录，若有困难请点击“新手指南”获取帮助！",
         IDC_LOGON_ACCOUNTS},
        {"account mode ignores the game id", 0, true, L"acc", L"", L"pw", nullptr, 0},
        {"no password", 0, true, L"acc", L"", L"", L"请您输入密码后再登录，若有困难请点击“新手指南”获取帮助！",
         IDC_LOGON_PASSWORD},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.pszCase);
        m_Dialog.m_Messages.clear();
        m_Dialog.PickTab(c.cbMode);
        // The dialog is shared by the rows, so the list emptied for the first row has to be
        // refilled for the next one. An entry is added and selected just when the list is empty.
        if (!c.bServer)
            m_Dialog.Servers().ResetContent();
        else if (m_Dialog.Servers().GetCount() == 0)
            m_Dialog.Servers().SetCurSel(m_Dialog.Servers().AddString(L"服务器"));
        Fill(c.pszAccounts, c.pszGameID, c.pszPassword);
        // Hidden on purpose: the dialog can then be visible after a failed check only if the check
        // showed it again.
        m_Dialog.ShowWindow(SW_HIDE);
        const bool bPassed = m_Dialog.CheckLogonInput();
        EXPECT_EQ(bPassed, c.pszMessage == nullptr);
        if (c.pszMessage)
        {
            // Fatal, because the lines below index the first message.
            ASSERT_EQ(m_Dialog.m_Messages.size(), 1u);
            EXPECT_EQ(m_Dialog.m_Messages[0].strText, c.pszMessage);
            EXPECT_EQ(m_Dialog.m_Messages[0].uType, static_cast<UINT>(MB_ICONERROR));
            EXPECT_EQ(m_Dialog.m_Messages[0].nElapse, 0u);
            EXPECT_TRUE(HasFocus(m_Dialog.Item(c.uFocus)));
            EXPECT_TRUE(m_Dialog.IsWindowVisible()) << "shown again after the message";
        }
        else
        {
            EXPECT_TRUE(m_Dialog.m_Messages.empty());
        }
        // Undoes the hiding above before the next row, whatever the check did.
        m_Dialog.ShowWindow(SW_SHOW);
    }
}

TEST_F(LogonDialogInput, ValidationKeepsWhatWasRead)
{
    // The largest 32-bit value with spaces around it must still be read as a number, so
    // surrounding blanks are accepted.
    Fill(L"someone", L" 4294967295 ", L"secret");
    ::CheckDlgButton(m_Dialog.m_hWnd, IDC_LOGON_REMEMBER, BST_CHECKED);
    ASSERT_TRUE(m_Dialog.CheckLogonInput());
    EXPECT_STREQ(m_Dialog.GetAccounts(), L"someone");
    EXPECT_EQ(m_Dialog.GetGameID(), 4294967295u);
    EXPECT_STREQ(m_Dialog.GetPassword(), L"secret");
    // Nothing was picked here: this is the entry the server list opens with when no servers are
    // stored.
    EXPECT_STREQ(m_Dialog.GetLogonServer(), L"默认登录服务器");
    EXPECT_EQ(m_Dialog.GetRememberPassword(), 1);

    m_Dialog.GameIDs().SetWindowText(L"4294967296");   // past 32 bits: no number
    ::CheckDlgButton(m_Dialog.m_hWnd, IDC_LOGON_REMEMBER, BST_UNCHECKED);
    // Passes although the game ID is unusable, since the account is what gets checked here. The ID
    // is read all the same and must come out as 0, not keep the earlier 4294967295.
    ASSERT_TRUE(m_Dialog.CheckLogonInput());
    EXPECT_EQ(m_Dialog.GetGameID(), 0u);
    EXPECT_EQ(m_Dialog.GetRememberPassword(), 0);
}

TEST_F(LogonDialogInput, ProxyChecks)
{
    // The type is the index in the proxy list. Type 0 passes with empty fields, while the others
    // need an address and a port other than 0.
    const struct
    {
        const char* pszCase;
        int nType;
        LPCWSTR pszServer;
        LPCWSTR pszPort;
        LPCWSTR pszMessage;
        UINT uFocus;
    } cases[] = {
        {"no proxy, empty fields", 0, L"", L"", nullptr, 0},
        {"no address", 1, L"", L"8080", L"代理服务器地址不能为空，请重新输入！", IDC_PROXY_SERVER},
        {"no port", 3, L"10.1.1.1", L"", L"请输入代理服务器端口号，例如：1080！", IDC_PROXY_PORT},
        {"port 0", 2, L"10.1.1.1", L"0", L"请输入代理服务器端口号，例如：1080！", IDC_PROXY_PORT},
        {"complete", 3, L"10.1.1.1", L"1080", nullptr, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.pszCase);
        CParameterGlobal* pParameter = CParameterGlobal::GetInstance();
        // Marker values that no row enters. After a failed check, a surviving 7 and "before" prove
        // that nothing was stored; after a passing one they must be gone, even in the no-proxy
        // row, where the port becomes 0 and the address empty.
        pParameter->cbProxyType = 7;
        pParameter->wProxyPort = 7;
        lstrcpyW(pParameter->szProxyServer, L"before");
        m_Dialog.m_Messages.clear();
        m_Dialog.ProxyTypes().SetCurSel(c.nType);
        m_Dialog.SetDlgItemText(IDC_PROXY_SERVER, c.pszServer);
        m_Dialog.SetDlgItemText(IDC_PROXY_PORT, c.pszPort);
        m_Dialog.SetDlgItemText(IDC_PROXY_USER, L"u");
        m_Dialog.SetDlgItemText(IDC_PROXY_PASSWORD, L"p");
        const bool bPassed = m_Dialog.CheckProxyInput();
        EXPECT_EQ(bPassed, c.pszMessage == nullptr);
        if (c.pszMessage)
        {
            ASSERT_EQ(m_Dialog.m_Messages.size(), 1u);
            EXPECT_EQ(m_Dialog.m_Messages[0].strText, c.pszMessage);
            // The proxy messages carry an elapse value of 30, unlike those of the logon input
            // check, which carry 0.
            EXPECT_EQ(m_Dialog.m_Messages[0].nElapse, 30u);
            EXPECT_EQ(m_Dialog.m_Messages[0].uType, static_cast<UINT>(MB_ICONERROR));
            EXPECT_TRUE(HasFocus(m_Dialog.Item(c.uFocus)));
            EXPECT_EQ(pParameter->cbProxyType, 7) << "nothing stored";
            EXPECT_STREQ(pParameter->szProxyServer, L"before");
        }
        else
        {
            EXPECT_EQ(pParameter->cbProxyType, c.nType);
            EXPECT_EQ(pParameter->wProxyPort, static_cast<WORD>(_wtoi(c.pszPort)));
            EXPECT_STREQ(pParameter->szProxyServer, c.pszServer);
            EXPECT_STREQ(pParameter->szProxyUser, L"u");
            EXPECT_STREQ(pParameter->szProxyPassword, L"p");
        }
    }
}

TEST_F(LogonDialogInput, OkStartsTheLogonAndMarksTheDialogBusy)
{
    Fill(L"someone", L"", L"secret");
    ::CheckDlgButton(m_Dialog.m_hWnd, IDC_LOGON_REMEMBER, BST_CHECKED);
    m_Dialog.Command(IDOK);
    // The recorded byte is the state of the remember box: 1 here because it was ticked.
    ASSERT_EQ(m_Dialog.m_StartLogons, std::vector<BYTE>{1});
    EXPECT_EQ(m_Dialog.GetWindowText(), CString(L"正在检查游戏版本.."));
    // The controls that must be locked while a logon is under way. The account box is checked
    // apart below because it stays enabled.
    const UINT uLocked[] = {IDC_LOGON_REMEMBER, IDC_LOGON_AGREE_CHECK, IDC_LOGON_FORGET_USER, IDC_LOGON_FORGOT_PASS,
                            IDOK, IDC_LOGON_REGISTER, IDC_LOGON_WECHAT};
    for (UINT uID : uLocked)
        EXPECT_FALSE(::IsWindowEnabled(m_Dialog.Item(uID))) << uID;
    EXPECT_TRUE(::IsWindowEnabled(m_Dialog.Item(IDC_LOGON_ACCOUNTS)));

    m_Dialog.PerformLogon(false);   // the updater said no
    EXPECT_EQ(m_Dialog.GetWindowText(), CString(L"Quenby游戏中心"));
    for (UINT uID : uLocked)
        EXPECT_TRUE(::IsWindowEnabled(m_Dialog.Item(uID))) << uID;
    // Still the one start from OK: a refusal restores the caption and the controls but must not
    // start another logon.
    EXPECT_EQ(m_Dialog.m_StartLogons.size(), 1u);
}

TEST_F(LogonDialogInput, AFailedStartLeavesTheDialogUsable)
{
    // Makes the recorded start report failure. The attempt is still recorded, with 0 for the
    // unticked remember box.
    m_Dialog.m_bStartResult = false;
    Fill(L"someone", L"", L"secret");
    m_Dialog.Command(IDOK);
    EXPECT_EQ(m_Dialog.m_StartLogons, std::vector<BYTE>{0});
    // The connecting caption stays after the failure, but OK is enabled again, so the user can
    // retry.
    EXPECT_EQ(m_Dialog.GetWindowText(), CString(L"正在连接登录服务器..."));
    EXPECT_TRUE(::IsWindowEnabled(m_Dialog.Item(IDOK)));
}

TEST_F(LogonDialogInput, NothingStartsWhenACheckFails)
{
    m_Dialog.ProxyTypes().SetCurSel(1);   // HTTP without an address
    // Valid logon input, so the one message can come only from the proxy check.
    Fill(L"someone", L"", L"secret");
    m_Dialog.Command(IDOK);
    EXPECT_TRUE(m_Dialog.m_StartLogons.empty());
    ASSERT_EQ(m_Dialog.m_Messages.size(), 1u);

    m_Dialog.m_Messages.clear();
    m_Dialog.PerformLogon(true);   // the updater's go runs the same checks
    EXPECT_TRUE(m_Dialog.m_StartLogons.empty());
    EXPECT_EQ(m_Dialog.m_Messages.size(), 1u);

    // Type 0 needs no address, so the same call that just failed now goes through to a start.
    m_Dialog.ProxyTypes().SetCurSel(0);
    m_Dialog.PerformLogon(true);
    EXPECT_EQ(m_Dialog.m_StartLogons.size(), 1u);
    // A go from the updater ends on the connecting caption, whereas OK ended on the version check.
    EXPECT_EQ(m_Dialog.GetWindowText(), CString(L"正在连接登录服务器..."));
}

TEST_F(LogonDialogInput, TheRealMessageBoxShowsOverTheDialog)
{
    m_Dialog.m_bRealMessageBox = true;
    // The empty password is the one fault, so the check gets as far as the password message.
    Fill(L"someone", L"", L"");
    HWND hBox = nullptr;
    // The box is modal: it is found and closed from a timer of its own loop.
    struct tagState
    {
        HWND hDialog;
        HWND* phBox;
    } state{m_Dialog.m_hWnd, &hBox};
    // A local class cannot use the automatic variables of the function around it, and a timer
    // callback started this way takes no context pointer, so the state is reached through a
    // static.
    static tagState* s_pState = nullptr;
    s_pState = &state;
    struct CCloser
    {
        static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD)
        {
            for (HWND h : OtherDialogs(s_pState->hDialog))
            {
                *s_pState->phBox = h;
                ::PostMessageW(h, WM_COMMAND, IDOK, 0);
            }
        }
    };
    // Must be set before the check, which blocks until the box closes. A timer without a window
    // gets its ID from the system, hence the returned value is kept for the kill. The box's own
    // message loop dispatches the ticks on this thread, so hBox needs no locking.
    const UINT_PTR uCloser = ::SetTimer(nullptr, 0, 50, CCloser::Tick);
    const bool bPassed = m_Dialog.CheckLogonInput();
    ::KillTimer(nullptr, uCloser);
    EXPECT_FALSE(bPassed);
    ASSERT_NE(hBox, nullptr) << "a box was shown";
    // The handle was noted while the box was open; it must be dead by now, so the box really
    // closed before the check returned.
    EXPECT_FALSE(::IsWindow(hBox));
    EXPECT_TRUE(HasFocus(m_Dialog.Password().m_hWnd));
}

TEST_F(LogonDialogInput, ErrorMessagesStopTheStatusTimer)
{
    m_Dialog.ShowErrorMessage(L"服务器说不行");
    ASSERT_EQ(m_Dialog.m_Messages.size(), 1u);
    EXPECT_EQ(m_Dialog.m_Messages[0].strText, L"服务器说不行");
    EXPECT_EQ(m_Dialog.m_Messages[0].uType, static_cast<UINT>(MB_ICONERROR));
    // KillTimer returns FALSE when the window has no timer with that ID, which is how the test
    // sees that none is running.
    EXPECT_FALSE(m_Dialog.KillTimer(CDlgAccountLogon::IDT_LOGON_STATUS)) << "already stopped";
}

} // namespace
