// The lobby end to end: Foyer.exe under Wine logs on through its logon dialog to the
// stand-in logon server on 127.0.0.1 (a real process speaking our framing), receives the
// server list, and shows the frame with the game tree; failures come back to the dialog.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include "tests/support/Capture.h"
#include "tests/foyer/e2e/EndToEndSupport.h"
#include "tools/windriver/WinDriver.h"

#include <string>

namespace
{
using namespace WinDriver;
using EndToEnd::ProgramFolder;

constexpr int IDC_ACCOUNT = 1057;
constexpr int IDC_PASSWORD = 1059;
constexpr int IDC_PASSWORD_EDIT = 200;   // the password box's own edit
constexpr int IDC_GAME_TREE = 300;
constexpr int IDC_REGISTER = 1013;
constexpr DWORD kLogonTimeout = 40000;

std::wstring ReadRegistryText(LPCWSTR pszKey, LPCWSTR pszName)
{
    WCHAR szValue[1024] = L"";
    DWORD cb = sizeof(szValue);
    if (::RegGetValueW(HKEY_CURRENT_USER, pszKey, pszName, RRF_RT_REG_SZ, nullptr, szValue, &cb) != ERROR_SUCCESS)
        return L"<missing>";
    return szValue;
}

DWORD ReadRegistryDword(LPCWSTR pszKey, LPCWSTR pszName)
{
    DWORD dwValue = 0;
    DWORD cb = sizeof(dwValue);
    ::RegGetValueW(HKEY_CURRENT_USER, pszKey, pszName, RRF_RT_REG_DWORD, nullptr, &dwValue, &cb);
    return dwValue;
}

// The stand-in server with the sample scenario on ports of the system's choice, and the
// lobby's gate settings pointing at it; the remembered users start empty.
class LobbyEndToEnd : public ::testing::Test
{
protected:
    EndToEnd::CStandinLogonServer m_Server;
    CProcess m_Lobby;

    void SetUp() override
    {
        ASSERT_TRUE(m_Server.Start(L"account")) << "the stand-in server did not start";
        EndToEnd::ClearRememberedUsers();
    }

    void TearDown() override
    {
        if (m_Lobby.IsRunning())
            m_Lobby.Terminate();
        m_Server.Stop();
        EndToEnd::ClearRememberedUsers();
    }

    HWND StartLobby()
    {
        if (!m_Lobby.Start(ProgramFolder() + L"\\Foyer.exe"))
            return nullptr;
        WindowQuery frame;
        frame.strClass = L"VxFoyer";
        frame.dwProcessId = m_Lobby.GetProcessId();
        return WaitForWindow(frame, kLogonTimeout);
    }

    // The first visible dialog of the lobby that passes the test, waited for.
    template <class Test>
    HWND WaitForLobbyDialog(Test test, DWORD dwTimeout)
    {
        const DWORD dwStart = ::GetTickCount();
        while (::GetTickCount() - dwStart < dwTimeout)
        {
            WindowQuery query;
            query.strClass = L"#32770";
            query.dwProcessId = m_Lobby.GetProcessId();
            query.bVisibleOnly = true;
            for (HWND hWnd : FindTopWindows(query))
                if (test(hWnd))
                    return hWnd;
            ::Sleep(100);
        }
        return nullptr;
    }

    // The dialog that holds the account box.
    HWND WaitForLogonDialog(DWORD dwTimeout = kLogonTimeout)
    {
        return WaitForLobbyDialog([](HWND hWnd) { return FindChildById(hWnd, IDC_ACCOUNT) != nullptr; }, dwTimeout);
    }

    // Any other dialog over the logon dialog: a message box.
    HWND WaitForMessageBox(HWND hLogon, DWORD dwTimeout)
    {
        return WaitForLobbyDialog([hLogon](HWND hWnd) { return hWnd != hLogon; }, dwTimeout);
    }

    void LogOn(HWND hDialog, const std::wstring& account, const std::wstring& password)
    {
        ASSERT_TRUE(SetText(FindChildById(hDialog, IDC_ACCOUNT), account) ||
                    SetText(FindChildById(FindChildById(hDialog, IDC_ACCOUNT), 1001), account));
        HWND hPasswordBox = FindChildById(hDialog, IDC_PASSWORD);
        ASSERT_NE(hPasswordBox, nullptr);
        HWND hPasswordEdit = FindChildById(hPasswordBox, IDC_PASSWORD_EDIT);
        ASSERT_NE(hPasswordEdit, nullptr);
        // A dialog that comes back keeps what was typed before: it is cleared first.
        ASSERT_TRUE(SetText(hPasswordEdit, L""));
        ASSERT_TRUE(TypeText(hPasswordEdit, password));
        std::wstring reason;
        ASSERT_TRUE(ClickButton(FindChildById(hDialog, IDOK), ClickMode::ButtonClick, false, &reason))
            << std::string(reason.begin(), reason.end());
    }

    static bool WaitVisible(HWND hWnd, DWORD dwTimeout)
    {
        const DWORD dwStart = ::GetTickCount();
        while (::GetTickCount() - dwStart < dwTimeout)
        {
            if (::IsWindowVisible(hWnd))
                return true;
            ::Sleep(100);
        }
        return false;
    }

    static int TreeRowCount(HWND hFrame)
    {
        HWND hTree = FindChildById(hFrame, IDC_GAME_TREE);
        LRESULT nCount = 0;
        if (hTree == nullptr || !SendMsg(hTree, TVM_GETCOUNT, 0, 0, &nCount))
            return -1;
        return static_cast<int>(nCount);
    }
};

TEST_F(LobbyEndToEnd, AnAccountLogonShowsTheFrameWithTheGameListAndIsRememberedNextTime)
{
    HWND hFrame = StartLobby();
    ASSERT_NE(hFrame, nullptr);
    HWND hDialog = WaitForLogonDialog();
    ASSERT_NE(hDialog, nullptr) << "no logon dialog";
    EXPECT_FALSE(::IsWindowVisible(hFrame));
    LogOn(hDialog, L"demo", L"demo123");
    ASSERT_TRUE(WaitVisible(hFrame, kLogonTimeout)) << "the frame did not come up";
    EXPECT_TRUE(WaitForWindowGone(hDialog, 10000)) << "the logon dialog stayed";

    // The list came unasked with the logon: types, kinds, nodes, rooms.
    int nRows = 0;
    for (int i = 0; i < 50 && nRows < 6; ++i)
    {
        nRows = TreeRowCount(hFrame);
        ::Sleep(100);
    }
    EXPECT_GE(nRows, 6);
    KivTest::PumpMessages(500);
    SaveScreenshot(KivTest::ScreenshotFolder() + L"\\foyer_logged_on.png", hFrame);

    // The remembered user: the account in the clear, the password and pass token protected.
    const std::wstring key = L"Software\\VxGamePlatform\\UserInfo\\10001";
    EXPECT_EQ(ReadRegistryDword(L"Software\\VxGamePlatform\\UserInfo", L"LastUserID"), 10001u);
    EXPECT_EQ(ReadRegistryText(key.c_str(), L"UserAccount"), L"demo");
    EXPECT_EQ(ReadRegistryText(key.c_str(), L"GameID"), L"880001");
    const std::wstring password = ReadRegistryText(key.c_str(), L"UserPassword");
    EXPECT_EQ(password.find(L"demo123"), std::wstring::npos);
    const std::wstring token = ReadRegistryText(key.c_str(), L"UserPassToken");
    EXPECT_NE(token, L"<missing>");
    EXPECT_EQ(token.find(L"DEMO"), std::wstring::npos);

    // The next start offers the remembered account.
    ASSERT_TRUE(m_Lobby.Terminate());
    hFrame = StartLobby();
    ASSERT_NE(hFrame, nullptr);
    hDialog = WaitForLogonDialog();
    ASSERT_NE(hDialog, nullptr);
    std::wstring account;
    HWND hAccount = FindChildById(hDialog, IDC_ACCOUNT);
    for (int i = 0; i < 50 && account.empty(); ++i)
    {
        ReadText(hAccount, account);
        ::Sleep(50);
    }
    EXPECT_EQ(account, L"demo");
}

TEST_F(LobbyEndToEnd, ARefusedLogonShowsTheServersTextAndTheDialogComesBack)
{
    HWND hFrame = StartLobby();
    ASSERT_NE(hFrame, nullptr);
    HWND hDialog = WaitForLogonDialog();
    ASSERT_NE(hDialog, nullptr);
    LogOn(hDialog, L"frozen", L"demo123");

    HWND hBox = WaitForMessageBox(hDialog, kLogonTimeout);
    ASSERT_NE(hBox, nullptr) << "no message box";
    std::wstring caption;
    ReadText(hBox, caption);
    EXPECT_NE(caption.find(L"系统提示"), std::wstring::npos) << std::string(caption.begin(), caption.end());
    SaveScreenshot(KivTest::ScreenshotFolder() + L"\\foyer_logon_refused.png");
    HWND hOK = FindChildById(hBox, IDOK);
    ASSERT_NE(hOK, nullptr);
    ASSERT_TRUE(ClickButton(hOK));
    EXPECT_TRUE(WaitForWindowGone(hBox, 10000));
    // The dialog takes input again and the frame stays hidden.
    EXPECT_TRUE(WaitVisible(hDialog, 5000));
    EXPECT_TRUE(::IsWindowEnabled(FindChildById(hDialog, IDOK)));
    EXPECT_FALSE(::IsWindowVisible(hFrame));
}

TEST_F(LobbyEndToEnd, TheUnlockCodeOpensThePhoneUnlockAndAMustUpdateNoticeEndsTheLogon)
{
    HWND hFrame = StartLobby();
    ASSERT_NE(hFrame, nullptr);
    HWND hDialog = WaitForLogonDialog();
    ASSERT_NE(hDialog, nullptr);

    // Code 255 without a text: no box, the phone verification opens in unlock mode and the
    // logon dialog steps aside; going back from it brings the logon dialog again.
    LogOn(hDialog, L"locked", L"demo123");
    WindowQuery unlock;
    unlock.strTitle = L"解锁机器";
    unlock.dwProcessId = m_Lobby.GetProcessId();
    unlock.bVisibleOnly = true;
    HWND hVerify = WaitForWindow(unlock, kLogonTimeout);
    ASSERT_NE(hVerify, nullptr) << "no phone verification in unlock mode";
    EXPECT_EQ(::GetWindow(hVerify, GW_OWNER), nullptr) << "owned by the lobby's frame";
    EXPECT_TRUE(WaitForWindowGone(hDialog, 5000, true)) << "the logon dialog stayed up";
    EXPECT_FALSE(::IsWindowVisible(hFrame));
    ASSERT_TRUE(ClickButton(FindChildById(hVerify, 1112)));
    hDialog = WaitForLogonDialog(10000);
    ASSERT_NE(hDialog, nullptr);
    EXPECT_TRUE(::IsWindowEnabled(FindChildById(hDialog, IDOK)));

    // A must-update notice ends the logon: the lobby hangs up on it and the frame never shows.
    LogOn(hDialog, L"mustupdate", L"demo123");
    if (!m_Server.WaitForHangUp({"mustupdate", "update must"}, kLogonTimeout))
    {
        std::string log;
        for (const std::string& line : m_Server.LogLines())
            log += "\n  " + line;
        FAIL() << "the lobby did not end the logon on the notice; the server's log:" << log;
    }
    EXPECT_FALSE(::IsWindowVisible(hFrame));
}
TEST_F(LobbyEndToEnd, TheRegisterButtonOpensTheWizardOnItsOwnAndCancelComesBack)
{
    HWND hFrame = StartLobby();
    ASSERT_NE(hFrame, nullptr);
    HWND hDialog = WaitForLogonDialog();
    ASSERT_NE(hDialog, nullptr);
    ASSERT_TRUE(ClickButton(FindChildById(hDialog, IDC_REGISTER)));
    WindowQuery wizard;
    wizard.strTitle = L"账号注册向导";
    wizard.dwProcessId = m_Lobby.GetProcessId();
    wizard.bVisibleOnly = true;
    HWND hWizard = WaitForWindow(wizard, 10000);
    ASSERT_NE(hWizard, nullptr) << "no registration wizard";
    EXPECT_EQ(::GetWindow(hWizard, GW_OWNER), nullptr) << "owned by the lobby's frame";
    EXPECT_TRUE(WaitForWindowGone(hDialog, 5000, true)) << "the logon dialog stayed up";
    ASSERT_TRUE(ClickButton(FindChildById(hWizard, IDCANCEL)));
    EXPECT_NE(WaitForLogonDialog(10000), nullptr) << "the logon dialog did not come back";
    EXPECT_FALSE(::IsWindowVisible(hWizard));
}
} // namespace
