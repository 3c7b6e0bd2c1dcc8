/*
 * Gives each logon dialog test surroundings of its own: a registry key, a ServerInfo.INI and a
 * dialog whose outside effects are recorded instead of carried out. The base fixture wipes the
 * key, takes a mutex shared with other test programs, and moves the work folder's file into
 * memory; at the end it destroys the dialog, puts the file back and wipes the key again. In
 * between, a test seeds users, settings and servers through the write functions, drives the dialog
 * with window messages and reads what the recorders hold. The globals are built once per program,
 * in the order they are defined.
 */
#include <winsock2.h>
#include <windows.h>

#include "LogonDialogTestSupport.h"

#include <string>

#include "lobby/shell/LobbyUnits.h"
#include "platform-data/groundwork/GlobalUserInfo.h"
#include "platform-data/groundwork/ParameterGlobal.h"
#include "platform-data/groundwork/ProtectedText.h"
#include "platform/keel/KivEncrypt.h"
#include "platform/keel/KivRegKey.h"
#include "tests/support/Capture.h"
#include "tests/support/SkinManagers.h"

namespace {

// Before any singleton: the registry root of these tests.
struct CTestRegistryRoot
{
    // Globals of one source file are constructed in the order of their definition, so this has to
    // stay above the singletons for them to start with the test root.
    CTestRegistryRoot() { CKivRegKey::SetApplicationKey(LogonDialogTest::kApplicationKey); }
} g_RegistryRoot;

// The singletons in the order the lobby's application makes them.
CLobbyUnits g_LobbyUnits;
CGlobalUserInfo g_GlobalUserInfo;
CParameterGlobal g_ParameterGlobal;
KivTest::CSkinManagers g_SkinManagers;

// A full path is needed: the profile functions look for a bare file name in the Windows folder.
std::wstring ServerInfoPath()
{
    return KivTest::WorkDirectory() + L"\\ServerInfo.INI";
}

std::wstring Scrambled(LPCWSTR pszText)
{
    WCHAR szScrambled[512] = {};
    CKivEncrypt::XorEncrypt(pszText, szScrambled, ARRAYSIZE(szScrambled));
    return szScrambled;
}

// The work folder's own ServerInfo.INI while a test runs, put back at its end.
std::string g_SavedServerInfo;
// Tells a missing file from an empty one: g_SavedServerInfo is empty in both cases, but only the
// empty file is written back.
bool g_bServerInfoSaved = false;

bool ReadFileBytes(const std::wstring& path, std::string& bytes)
{
    HANDLE hFile = ::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (hFile == INVALID_HANDLE_VALUE)
        return false;
    const DWORD dwSize = ::GetFileSize(hFile, nullptr);
    bytes.assign(dwSize, '\0');
    DWORD dwRead = 0;
    // An empty file skips the read and succeeds, since dwRead and dwSize are both 0. A short read
    // counts as failure.
    const BOOL bRead = dwSize == 0 || ::ReadFile(hFile, bytes.data(), dwSize, &dwRead, nullptr);
    ::CloseHandle(hFile);
    return bRead && dwRead == dwSize;
}

void WriteFileBytes(const std::wstring& path, const std::string& bytes)
{
    HANDLE hFile = ::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (hFile == INVALID_HANDLE_VALUE)
        return;
    DWORD dwWritten = 0;
    ::WriteFile(hFile, bytes.data(), static_cast<DWORD>(bytes.size()), &dwWritten, nullptr);
    ::CloseHandle(hFile);
}

} // namespace

namespace LogonDialogTest {

void WriteUser(const tagStoredUser& user)
{
    CKivRegKey key;
    // Passing true creates the key when it is missing. A failed assertion leaves only this
    // function, so the test itself goes on.
    ASSERT_TRUE(key.OpenRegKey(L"UserInfo", user.pszKeyName, true));
    // A null pointer leaves the value out altogether, while an empty string writes an empty value.
    if (user.pszGameID)
        key.WriteString(L"GameID", user.pszGameID);
    if (user.pszAccounts)
        key.WriteString(L"UserAccount", user.pszAccounts);
    if (user.pszPassword)
    {
        WCHAR szStored[CProtectedText::MAX_STORED] = {};
        switch (user.eForm)
        {
        case tagStoredUser::Protected:
            ASSERT_TRUE(CProtectedText::Protect(user.pszPassword, szStored, ARRAYSIZE(szStored)));
            break;
        case tagStoredUser::Scrambled:
            ASSERT_TRUE(CKivEncrypt::XorEncrypt(user.pszPassword, szStored, ARRAYSIZE(szStored)));
            break;
        // Stored as given, for a value that neither encoding would have produced; lstrcpynW cuts
        // it to the buffer and ends it with a zero.
        case tagStoredUser::Raw:
            lstrcpynW(szStored, user.pszPassword, ARRAYSIZE(szStored));
            break;
        }
        key.WriteString(L"UserPassword", szStored);
    }
}

void WriteLastUserID(DWORD dwUserID)
{
    CKivRegKey key;
    // The value lies in UserInfo itself, beside the keys of the single users.
    ASSERT_TRUE(key.OpenRegKey(L"UserInfo", true));
    key.WriteValue(L"LastUserID", dwUserID);
}

bool UserKeyExists(LPCWSTR pszKeyName)
{
    CKivRegKey key;
    // Opened without creating, so that asking does not make the key exist.
    return key.OpenRegKey(L"UserInfo", pszKeyName, false);
}

void WriteServerList(const std::vector<std::wstring>& names, LPCWSTR pszLastServer)
{
    const std::wstring path = ServerInfoPath();
    ::WritePrivateProfileStringW(L"ServerInfo", L"ItemCount", std::to_wstring(names.size()).c_str(), path.c_str());
    for (size_t i = 0; i < names.size(); ++i)
    {
        // The keys count from 1: names[0] becomes ItemDescribe1. An empty name is written as an
        // empty value and is not scrambled.
        const std::wstring key = L"ItemDescribe" + std::to_wstring(i + 1);
        ::WritePrivateProfileStringW(L"ServerInfo", key.c_str(),
                                     names[i].empty() ? L"" : Scrambled(names[i].c_str()).c_str(), path.c_str());
    }
    if (pszLastServer)
        ::WritePrivateProfileStringW(L"GlobalInfo", L"LastServerName", Scrambled(pszLastServer).c_str(), path.c_str());
    ::WritePrivateProfileStringW(nullptr, nullptr, nullptr, path.c_str());
}

// The text begins with 0xFEFF, which lies in the file as FF FE and tells the profile functions
// that it is UTF-16. The calls with only nulls before and after the write flush their cache, so
// neither old contents nor an old view of the file survive it.
void WriteNumberedServers(unsigned count, LPCWSTR pszLastServer)
{
    // One write of the whole file: a profile write per key would take minutes.
    std::wstring text = L"\xFEFF[ServerInfo]\r\nItemCount=" + std::to_wstring(count) + L"\r\n";
    for (unsigned i = 1; i <= count; ++i)
        text += L"ItemDescribe" + std::to_wstring(i) + L"=" + Scrambled((L"服务器" + std::to_wstring(i)).c_str()) +
                L"\r\n";
    if (pszLastServer)
        text += L"[GlobalInfo]\r\nLastServerName=" + Scrambled(pszLastServer) + L"\r\n";
    const std::wstring path = ServerInfoPath();
    ::WritePrivateProfileStringW(nullptr, nullptr, nullptr, path.c_str());
    // The length is in bytes, two for each character, and no terminator goes into the file.
    WriteFileBytes(path, std::string(reinterpret_cast<const char*>(text.data()), text.size() * sizeof(WCHAR)));
    ::WritePrivateProfileStringW(nullptr, nullptr, nullptr, path.c_str());
}

void WriteSetting(LPCWSTR pszName, LPCWSTR pszValue)
{
    CKivRegKey key;
    ASSERT_TRUE(key.OpenRegKey(L"Option\\Logon", true));
    key.WriteString(pszName, pszValue);
}

bool CTestLogonDialog::Open()
{
    if (!Create(IDD_ACCOUNT_LOGON, nullptr))
        return false;
    ShowWindow(SW_SHOW);
    // Lets the messages posted during creation and showing be handled before the test looks at the
    // window.
    KivTest::Pump(30);
    return true;
}

// The window rectangle comes in screen coordinates and is mapped to the dialog's client area as
// two points, which makes it comparable with the layout.
CRect CTestLogonDialog::ItemRect(UINT uID) const
{
    CRect rc;
    ::GetWindowRect(Item(uID), &rc);
    ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<LPPOINT>(&rc), 2);
    return rc;
}

void CTestLogonDialog::Command(UINT uID, UINT uCode)
{
    // Sent, not posted, so the handler has finished when this returns; the control's handle goes
    // along as in a real click.
    SendMessage(WM_COMMAND, MAKEWPARAM(uID, uCode), reinterpret_cast<LPARAM>(Item(uID)));
}

void CTestLogonDialog::TypePassword(LPCWSTR pszPassword)
{
    // The text goes to the edit inside the password control, not through the control itself, which
    // therefore learns of the change as it does when someone types.
    HWND hEdit = ::GetDlgItem(m_PasswordControl.m_hWnd, CPasswordControl::IDC_PASSWORD_EDIT);
    ::SendMessageW(hEdit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(pszPassword));
}

void CTestLogonDialog::PickTab(int nTab)
{
    // Selecting a tab from code raises no TCN_SELCHANGE, so the notification is built and sent by
    // hand; without it the dialog would keep its mode.
    m_TabLogonMode.SetCurSel(nTab);
    NMHDR header = {m_TabLogonMode.m_hWnd, IDC_LOGON_MODE_TAB, static_cast<UINT>(TCN_SELCHANGE)};
    SendMessage(WM_NOTIFY, IDC_LOGON_MODE_TAB, reinterpret_cast<LPARAM>(&header));
}

bool CTestLogonDialog::MissionStartLogon(BYTE cbRemPassword)
{
    // Recorded before the answer is chosen, so a refused start is counted too.
    m_StartLogons.push_back(cbRemPassword);
    if (m_bStartResult && m_bMissionGoesActive)
        m_bMissionActive = true;
    return m_bStartResult;
}

int CTestLogonDialog::ShowMessage(LPCWSTR pszText, UINT uType, UINT nElapse)
{
    if (m_bRealMessageBox)
        return CDlgAccountLogon::ShowMessage(pszText, uType, nElapse);
    // Answers IDOK at once, so no modal box holds up the test. A null text is kept as an empty one
    // because a wstring cannot be made from null.
    m_Messages.push_back({pszText ? pszText : L"", uType, nElapse});
    return IDOK;
}

BOOL CTestLogonDialog::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    // Recorded and eaten: a real move loop would wait for a mouse that never comes up.
    if (message == WM_NCLBUTTONDOWN && wParam == HTCAPTION)
    {
        m_CaptionPresses.push_back(lParam);
        *pResult = 0;
        return TRUE;
    }
    return CDlgAccountLogon::OnMessage(message, wParam, lParam, pResult);
}

} // namespace LogonDialogTest

void LogonDialogTestBase::SetUp()
{
    g_SkinManagers.ApplyNeutralScheme();
    KivTest::WindowTest::SetUp();
    std::wstring root = L"Software\\";
    // Wiped here as well as in TearDown, since a run that was broken off never got to its own
    // cleanup.
    root += LogonDialogTest::kApplicationKey;
    ::RegDeleteTreeW(HKEY_CURRENT_USER, root.c_str());
    g_ParameterGlobal.DefaultParameter();
    m_hServerInfoLock = ::CreateMutexW(nullptr, FALSE, L"GroundworkTests.ServerInfoFile");
    ASSERT_NE(m_hServerInfoLock, nullptr);
    const DWORD dwWait = ::WaitForSingleObject(m_hServerInfoLock, 60000);
    // An abandoned mutex still passes to this thread: its last owner merely ended without
    // releasing it.
    ASSERT_TRUE(dwWait == WAIT_OBJECT_0 || dwWait == WAIT_ABANDONED);
    // Read only once the mutex is held; before that, the file could be one that another program's
    // test had written.
    g_bServerInfoSaved = ReadFileBytes(ServerInfoPath(), g_SavedServerInfo);
    ::DeleteFileW(ServerInfoPath().c_str());
}

void LogonDialogTestBase::TearDown()
{
    // The handle is null when the test closed the dialog itself or never opened it.
    if (m_Dialog.m_hWnd != nullptr)
        m_Dialog.DestroyWindow();
    ::DeleteFileW(ServerInfoPath().c_str());
    // The file goes back before the mutex is released, so the next owner saves the folder's own
    // file and not this test's.
    if (g_bServerInfoSaved)
        WriteFileBytes(ServerInfoPath(), g_SavedServerInfo);
    // TearDown also runs after a failed SetUp, when there may be no handle.
    if (m_hServerInfoLock != nullptr)
    {
        ::ReleaseMutex(m_hServerInfoLock);
        ::CloseHandle(m_hServerInfoLock);
        m_hServerInfoLock = nullptr;
    }
    std::wstring root = L"Software\\";
    root += LogonDialogTest::kApplicationKey;
    ::RegDeleteTreeW(HKEY_CURRENT_USER, root.c_str());
    KivTest::WindowTest::TearDown();
}

namespace {
struct tagDialogSearch
{
    HWND hExcept;
    std::vector<HWND> found;
};

BOOL CALLBACK CollectDialog(HWND hWnd, LPARAM lParam)
{
    auto* pSearch = reinterpret_cast<tagDialogSearch*>(lParam);
    WCHAR szClass[16] = {};
    ::GetClassNameW(hWnd, szClass, ARRAYSIZE(szClass));
    // #32770 is the window class of system dialogs, message boxes included. A longer class name is
    // cut to 15 characters and still cannot match.
    if (hWnd != pSearch->hExcept && ::IsWindowVisible(hWnd) && lstrcmpW(szClass, L"#32770") == 0)
        pSearch->found.push_back(hWnd);
    return TRUE;
}
} // namespace

std::vector<HWND> LogonDialogTestBase::OtherDialogs(HWND hExcept)
{
    // Only top-level windows of the calling thread are listed, so dialogs of other programs never
    // appear here.
    tagDialogSearch search{hExcept, {}};
    ::EnumThreadWindows(::GetCurrentThreadId(), CollectDialog, reinterpret_cast<LPARAM>(&search));
    return search.found;
}
