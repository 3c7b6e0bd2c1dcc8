// Shared pieces of the logon dialog tests: the registry and ServerInfo.INI of each test, and
// the dialog with the mission, the message boxes and the main window replaced by recorders.
#pragma once

#include <winsock2.h>
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lobby/shell/DlgAccountLogon.h"
#include "lobby/shell/res/LogonResource.h"
#include "tests/support/WindowTest.h"

namespace LogonDialogTest {

constexpr LPCWSTR kApplicationKey = L"KivFoyerLogonDialogTests";

// A remembered user as the logon mission writes one below "UserInfo".
struct tagStoredUser
{
    LPCWSTR pszKeyName;
    LPCWSTR pszGameID;      // null: value not written
    LPCWSTR pszAccounts;    // null: value not written
    LPCWSTR pszPassword;    // plain; null: value not written
    enum Form { Protected, Scrambled, Raw } eForm = Protected;
};

void WriteUser(const tagStoredUser& user);
void WriteLastUserID(DWORD dwUserID);
bool UserKeyExists(LPCWSTR pszKeyName);
// ServerInfo.INI in the work folder: the names in order (scrambled as the lobby keeps them)
// and the last server; null last name: none written.
void WriteServerList(const std::vector<std::wstring>& names, LPCWSTR pszLastServer);
// The same written as one file: names "服务器1" to "服务器<count>" and the last server.
void WriteNumberedServers(unsigned count, LPCWSTR pszLastServer);
void WriteSetting(LPCWSTR pszName, LPCWSTR pszValue);

struct tagMessage
{
    std::wstring strText;
    UINT uType;
    UINT nElapse;
};

class CTestLogonDialog : public CDlgAccountLogon
{
public:
    // What the stand-in mission answers.
    bool m_bMissionActive = false;
    bool m_bStartResult = true;
    bool m_bMissionGoesActive = true;   // a successful start makes the mission active
    bool m_bRealMessageBox = false;

    std::vector<BYTE> m_StartLogons;    // remember flags of every StartLogon
    int m_nRegisterWizards = 0;
    int m_nMainCloses = 0;
    std::vector<tagMessage> m_Messages;
    std::vector<LPARAM> m_CaptionPresses;   // WM_NCLBUTTONDOWN HTCAPTION posted to itself

    bool Open();
    HWND Item(UINT uID) const { return ::GetDlgItem(m_hWnd, static_cast<int>(uID)); }
    CRect ItemRect(UINT uID) const;

    // Test access to the dialog's steps.
    using CDlgAccountLogon::CheckLogonInput;
    using CDlgAccountLogon::CheckProxyInput;
    using CDlgAccountLogon::OnWeChatPageComplete;
    CLogonAccountCombo& Accounts() { return m_AccountsControl; }
    CLogonAccountCombo& GameIDs() { return m_GameIDControl; }
    CLogonChoiceCombo& Servers() { return m_ServerControl; }
    CLogonChoiceCombo& ProxyTypes() { return m_ProxyTypeControl; }
    CPasswordControl& Password() { return m_PasswordControl; }
    CSkinTabCtrl& Tab() { return m_TabLogonMode; }
    CWebBrowser& Browser() { return m_WeChatBrowser; }
    bool Remembered() const { return ::IsDlgButtonChecked(m_hWnd, IDC_LOGON_REMEMBER) == BST_CHECKED; }
    void Command(UINT uID, UINT uCode = BN_CLICKED);
    // Types the text into the password box as a user would (the box then holds a typed one).
    void TypePassword(LPCWSTR pszPassword);
    // Picks the logon mode through the (hidden) tab.
    void PickTab(int nTab);

protected:
    bool IsMissionActive() override { return m_bMissionActive; }
    bool MissionStartLogon(BYTE cbRemPassword) override;
    void MissionOpenRegisterWizard() override { ++m_nRegisterWizards; }
    int ShowMessage(LPCWSTR pszText, UINT uType, UINT nElapse) override;
    void PostCloseToMainWindow() override { ++m_nMainCloses; }
    BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
};

} // namespace LogonDialogTest

// Every test starts from an empty registry key and no ServerInfo.INI (the work folder's own
// file is put back afterwards), and leaves no window behind: the dialog under test is
// destroyed before the leak checks.
class LogonDialogTestBase : public KivTest::WindowTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    LogonDialogTest::CTestLogonDialog m_Dialog;

    // Dialogs of this thread other than the one under test (message boxes).
    static std::vector<HWND> OtherDialogs(HWND hExcept);

private:
    // Held while the test owns the work folder's ServerInfo.INI, which other test
    // programs' cases take the same way.
    HANDLE m_hServerInfoLock = nullptr;
};
