// The logon's must-update path end to end: Foyer.exe, told by the stand-in logon server
// that it must update, opens the client download dialog, fetches its own installer from
// the local HTTP server and runs it (the lobby's installer, without the silent switch).
#include <windows.h>

#include <gtest/gtest.h>

#include "tests/download/DownloadTestSupport.h"
#include "tests/foyer/e2e/EndToEndSupport.h"
#include "tools/windriver/WinDriver.h"

#include <string>

namespace
{
using namespace WinDriver;

constexpr int IDC_ACCOUNT = 1057;
constexpr int IDC_PASSWORD = 1059;
constexpr int IDC_PASSWORD_EDIT = 200;
// Milliseconds. Each wait in the test gets this limit afresh, so a failing run can take several
// times as long.
constexpr DWORD kTimeout = 40000;
constexpr LPCWSTR kWebKey = L"Software\\VxGamePlatform\\Option\\Web";

// The test body relies on SetUp having both servers up and the download address in the registry
// before the lobby starts. Files the test looks for live in m_strFolder, below the program folder.
class LobbyUpdateEndToEnd : public ::testing::Test
{
protected:
    EndToEnd::CStandinLogonServer m_LogonServer;
    KivTest::CDownloadServer m_DownloadServer;
    CProcess m_Lobby;
    std::wstring m_strFolder = EndToEnd::ProgramFolder() + L"\\DownLoad";

    // An ASSERT that fails here skips the test body, but TearDown still runs, so it has to cope
    // with a setup that stopped halfway.
    void SetUp() override
    {
        ASSERT_TRUE(KivTest::TrustTestRoot());
        ASSERT_TRUE(m_LogonServer.Start(L"download")) << "the stand-in server did not start";
        ASSERT_TRUE(m_DownloadServer.Start()) << "the download server did not start";
        EndToEnd::ClearRememberedUsers();
        // Base() is read after Start succeeded, so the address stored is that of the running
        // server.
        const std::wstring strAddress = m_DownloadServer.Base();
        // The size is in bytes and counts the terminating null: an address of 21 characters is
        // stored as 44 bytes.
        ASSERT_EQ(::RegSetKeyValueW(HKEY_CURRENT_USER, kWebKey, L"DownloadAddress", REG_SZ, strAddress.c_str(),
                                    static_cast<DWORD>((strAddress.size() + 1) * sizeof(WCHAR))),
                  ERROR_SUCCESS);
        Clean();
    }
    void TearDown() override
    {
        // The lobby ends first, while both servers still run and before the files are deleted.
        if (m_Lobby.IsRunning())
            m_Lobby.Terminate();
        m_LogonServer.Stop();
        m_DownloadServer.Stop();
        ::RegDeleteKeyValueW(HKEY_CURRENT_USER, kWebKey, L"DownloadAddress");
        EndToEnd::ClearRememberedUsers();
        Clean();
    }
    void Clean()
    {
        // Results are ignored because the files may well not exist. Removing an old .ran file
        // before the test matters: the test takes its presence as the sign that the installer ran.
        for (LPCWSTR pszName : {L"Quenby.exe", L"Quenby.exe.ran", L"Quenby.exe.KIVD"})
            ::DeleteFileW((m_strFolder + L"\\" + pszName).c_str());
    }
    // Needs a started m_Lobby, since the process id keeps windows of other processes out of the
    // search.
    HWND WaitForLobbyWindow(const std::wstring& strTitle, const std::wstring& strClass)
    {
        WindowQuery query;
        query.strTitle = strTitle;
        query.strClass = strClass;
        query.dwProcessId = m_Lobby.GetProcessId();
        query.bVisibleOnly = true;
        return WaitForWindow(query, kTimeout);
    }
};

TEST_F(LobbyUpdateEndToEnd, AMustUpdateNoticeDownloadsAndRunsTheLobbysInstaller)
{
    ASSERT_TRUE(m_Lobby.Start(EndToEnd::ProgramFolder() + L"\\Foyer.exe"));
    WindowQuery logon;
    logon.strClass = L"#32770";
    logon.dwProcessId = m_Lobby.GetProcessId();
    logon.bVisibleOnly = true;
    HWND hDialog = nullptr;
    const DWORD dwStart = ::GetTickCount();
    // The unsigned subtraction stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10
    // gives 32 ms.
    while (hDialog == nullptr && ::GetTickCount() - dwStart < kTimeout)
    {
        // Class #32770 is shared by all standard dialogs, so the account control is what
        // identifies the logon dialog.
        for (HWND hWnd : FindTopWindows(logon))
            if (FindChildById(hWnd, IDC_ACCOUNT) != nullptr)
                hDialog = hWnd;
        if (hDialog == nullptr)
            ::Sleep(100);
    }
    ASSERT_NE(hDialog, nullptr) << "no logon dialog";

    // If the control itself does not take the text, its child 1001 is tried, the id of the edit
    // inside a combo box.
    ASSERT_TRUE(SetText(FindChildById(hDialog, IDC_ACCOUNT), L"mustupdate") ||
                SetText(FindChildById(FindChildById(hDialog, IDC_ACCOUNT), 1001), L"mustupdate"));
    HWND hPasswordEdit = FindChildById(FindChildById(hDialog, IDC_PASSWORD), IDC_PASSWORD_EDIT);
    ASSERT_NE(hPasswordEdit, nullptr);
    ASSERT_TRUE(TypeText(hPasswordEdit, L"demo123"));
    ASSERT_TRUE(ClickButton(FindChildById(hDialog, IDOK)));

    HWND hDownload = WaitForLobbyWindow(L"游戏下载：", L"#32770");
    ASSERT_NE(hDownload, nullptr) << "no client download dialog";
    const std::wstring strMarker = m_strFolder + L"\\Quenby.exe.ran";
    const DWORD dwWait = ::GetTickCount();
    while (::GetFileAttributesW(strMarker.c_str()) == INVALID_FILE_ATTRIBUTES && ::GetTickCount() - dwWait < kTimeout)
        ::Sleep(50);
    const std::vector<BYTE> marker = KivTest::ReadWholeFile(strMarker);
    const std::string strCommand(marker.begin(), marker.end());
    ASSERT_FALSE(strCommand.empty()) << "the installer did not run";
    // The marker holds the command line. The closing quote in the pattern requires the path to be
    // quoted.
    EXPECT_NE(strCommand.find("\\DownLoad\\Quenby.exe\""), std::string::npos) << strCommand;
    EXPECT_EQ(strCommand.find("/VERYSILENT"), std::string::npos) << strCommand;
    EXPECT_TRUE(WaitForWindowGone(hDownload, kTimeout)) << "the dialog stayed after the installer ended";
    EXPECT_TRUE(m_Lobby.IsRunning());
    const std::vector<std::string> asked = m_DownloadServer.Requests();
    EXPECT_NE(std::find(asked.begin(), asked.end(), "/Download/Quenby.exe"), asked.end());
}

} // namespace
