// What the dialog shows when it opens: the remembered users of "UserInfo" (in both boxes,
// the last one picked, passwords in either stored form), the servers of ServerInfo.INI with
// the last one, the proxy options; and what picking, editing and forgetting a user do.
#include <winsock2.h>
#include <windows.h>

#include "LogonDialogTestSupport.h"

#include <string>
#include <vector>

#include "platform-data/groundwork/ParameterGlobal.h"
#include "platform/keel/KivRegKey.h"

using namespace LogonDialogTest;

namespace {

// Writes remembered users, server lists and proxy settings first, then opens the dialog and
// compares its boxes with what was stored. The order matters because the dialog loads its contents
// in Open, so the tests here open it themselves, not in the fixture. Entries of the account and
// game ID boxes carry a pointer to a remembered-user record as their item data, and that shared
// record is what ties the two boxes, the password and the remember tick together. The helpers turn
// the state of the controls into plain strings for comparison.
std::vector<std::wstring> Items(CComboBox& combo)
{
    std::vector<std::wstring> items;
    for (int i = 0; i < combo.GetCount(); ++i)
    {
        CString strItem;
        combo.GetLBText(i, strItem);
        items.emplace_back(strItem.GetString());
    }
    return items;
}

std::wstring Selected(CComboBox& combo)
{
    const int nItem = combo.GetCurSel();
    if (nItem == CB_ERR)
        return L"<none>";
    CString strItem;
    combo.GetLBText(nItem, strItem);
    return strItem.GetString();
}

// The buffer has the control's own maximum length and starts zeroed, so an empty password compares
// equal to an empty string.
std::wstring PasswordOf(CPasswordControl& control)
{
    WCHAR szPassword[CPasswordControl::LEN_PASSWORD] = {};
    control.GetUserPassword(szPassword);
    return szPassword;
}

// An editable combo box hands the focus to its inner edit, so the focus window may be a child of
// the control asked about.
bool HasFocus(HWND hWnd)
{
    HWND hFocus = ::GetFocus();
    return hFocus == hWnd || ::IsChild(hWnd, hFocus);
}

using LogonDialogLoad = LogonDialogTestBase;

TEST_F(LogonDialogLoad, NoRememberedUsersLeavesBothBoxesEmptyAndFocusesTheAccount)
{
    ASSERT_TRUE(m_Dialog.Open());
    EXPECT_EQ(m_Dialog.Accounts().GetCount(), 0);
    EXPECT_EQ(m_Dialog.GameIDs().GetCount(), 0);
    EXPECT_EQ(m_Dialog.GetRememberedUsers().GetCount(), 0);
    EXPECT_TRUE(HasFocus(m_Dialog.Accounts().m_hWnd));
    EXPECT_EQ(PasswordOf(m_Dialog.Password()), L"");
    EXPECT_FALSE(m_Dialog.Remembered());
}

// A user without a game ID or an account is left out of that box but keeps a record: two entries
// in each box, three records. Indexes therefore differ between the boxes; 103 is second among the
// game IDs though it is the third user written.
TEST_F(LogonDialogLoad, UsersAreListedInTheBoxesTheyHaveTextFor)
{
    WriteUser({L"101", L"5001", L"alice", L"pw-alice"});
    WriteUser({L"102", L"", L"bob", nullptr});        // no game ID
    WriteUser({L"103", L"5003", L"", L"pw-carol"});   // no account
    WriteLastUserID(101);
    ASSERT_TRUE(m_Dialog.Open());

    EXPECT_EQ(Items(m_Dialog.Accounts()), (std::vector<std::wstring>{L"alice", L"bob"}));
    EXPECT_EQ(Items(m_Dialog.GameIDs()), (std::vector<std::wstring>{L"5001", L"5003"}));
    ASSERT_EQ(m_Dialog.GetRememberedUsers().GetCount(), 3);
    for (int i = 0; i < m_Dialog.Accounts().GetCount(); ++i)
    {
        // The item data must lead to the record whose account the entry shows, not to the record
        // at the same index.
        auto* pUser = reinterpret_cast<tagRememberedUser*>(m_Dialog.Accounts().GetItemData(i));
        ASSERT_NE(pUser, nullptr);
        EXPECT_EQ(std::wstring(pUser->szAccounts), Items(m_Dialog.Accounts())[static_cast<size_t>(i)]);
    }
    // The last user is picked in both boxes, with the password remembered and the focus on it.
    EXPECT_EQ(Selected(m_Dialog.Accounts()), L"alice");
    EXPECT_EQ(Selected(m_Dialog.GameIDs()), L"5001");
    EXPECT_EQ(PasswordOf(m_Dialog.Password()), L"pw-alice");
    // Marks the password as one filled in from storage and not typed, which decides later whether
    // editing the account drops it.
    EXPECT_TRUE(m_Dialog.Password().IsFalsityPassword());
    EXPECT_TRUE(m_Dialog.Remembered());
    EXPECT_TRUE(HasFocus(m_Dialog.Password().m_hWnd));
}

TEST_F(LogonDialogLoad, ALastUserWithoutKeyLeavesTheFirstUserPicked)
{
    WriteUser({L"201", L"6001", L"dave", nullptr});
    WriteUser({L"202", L"6002", L"erin", L"pw"});
    // No user 999 is stored, so the dialog must fall back to the first entry in both boxes.
    WriteLastUserID(999);
    ASSERT_TRUE(m_Dialog.Open());
    EXPECT_EQ(m_Dialog.Accounts().GetCurSel(), 0);
    EXPECT_EQ(m_Dialog.GameIDs().GetCurSel(), 0);
    EXPECT_EQ(Selected(m_Dialog.Accounts()), L"dave");
    EXPECT_EQ(PasswordOf(m_Dialog.Password()), L"") << "dave has no remembered password";
    EXPECT_FALSE(m_Dialog.Remembered());
}

// Each row stores one password in a given form and expects its plain text in the record. Text that
// is in neither stored form, or empty, gives an empty password but must not cost the user its
// entry, which is why the record count has to equal the number of rows.
TEST_F(LogonDialogLoad, StoredPasswordsInEveryForm)
{
    const struct
    {
        LPCWSTR pszKey;
        LPCWSTR pszStored;
        tagStoredUser::Form eForm;
        LPCWSTR pszExpected;
    } cases[] = {
        {L"301", L"protected-secret", tagStoredUser::Protected, L"protected-secret"},
        {L"302", L"older-secret", tagStoredUser::Scrambled, L"older-secret"},
        {L"303", L"not a stored form at all", tagStoredUser::Raw, L""},
        {L"304", L"", tagStoredUser::Raw, L""},
        {L"305", L"12345678901234567890123456789012", tagStoredUser::Protected, L"12345678901234567890123456789012"},
        {L"306", L"双倍快乐密码", tagStoredUser::Protected, L"双倍快乐密码"},
    };
    // The key name doubles as the account, so a record can be traced back to its row without
    // relying on the order in which the users were loaded.
    for (const auto& c : cases)
        WriteUser({c.pszKey, nullptr, c.pszKey, c.pszStored, c.eForm});
    ASSERT_TRUE(m_Dialog.Open());
    const auto& users = m_Dialog.GetRememberedUsers();
    ASSERT_EQ(users.GetCount(), static_cast<INT>(ARRAYSIZE(cases)));
    for (const auto& c : cases)
    {
        const tagRememberedUser* pFound = nullptr;
        for (INT i = 0; i < users.GetCount(); ++i)
            if (std::wstring(users[i]->szAccounts) == c.pszKey)
                pFound = users[i];
        ASSERT_NE(pFound, nullptr) << KivTest::Utf8(c.pszKey);
        EXPECT_EQ(std::wstring(pFound->szPassword), c.pszExpected) << KivTest::Utf8(c.pszKey);
        EXPECT_EQ(pFound->dwUserID, std::wcstoul(c.pszKey, nullptr, 10));
    }
}

// Covers key names that are not plain user IDs. Three users are written and two are listed: the
// 17-digit name is one character past the limit, while the name that is no number is still
// accepted.
TEST_F(LogonDialogLoad, OddKeyNamesAreReadAsTheMissionWritesThem)
{
    WriteUser({L"-1", L"7001", L"big", nullptr});          // "%ld" of 0xFFFFFFFF
    WriteUser({L"guest", L"7002", L"guest", nullptr});     // not a number: user id 0
    WriteUser({L"12345678901234567", L"7003", L"long", nullptr});   // longer than 16: not opened
    // The same 32 bits as the key "-1", so the last user is found only if the signed text is read
    // back as 0xFFFFFFFF.
    WriteLastUserID(0xFFFFFFFF);
    ASSERT_TRUE(m_Dialog.Open());
    EXPECT_EQ(Items(m_Dialog.Accounts()).size(), 2u);
    EXPECT_EQ(Selected(m_Dialog.Accounts()), L"big");
    auto* pUser = reinterpret_cast<tagRememberedUser*>(m_Dialog.Accounts().GetItemData(m_Dialog.Accounts().GetCurSel()));
    ASSERT_NE(pUser, nullptr);
    EXPECT_EQ(pUser->dwUserID, 0xFFFFFFFFu);
}

TEST_F(LogonDialogLoad, PickingAUserInOneBoxPicksItInTheOther)
{
    WriteUser({L"401", L"8001", L"fay", L"pw-fay"});
    WriteUser({L"402", L"8002", L"gus", nullptr});
    WriteUser({L"403", nullptr, L"hal", L"pw-hal"});   // account box only
    ASSERT_TRUE(m_Dialog.Open());

    // Setting the selection from code sends no notification, so the change message a user's pick
    // would cause is sent by hand after it.
    m_Dialog.Accounts().SetCurSel(1);   // gus
    m_Dialog.Command(IDC_LOGON_ACCOUNTS, CBN_SELCHANGE);
    EXPECT_EQ(Selected(m_Dialog.GameIDs()), L"8002");
    EXPECT_EQ(PasswordOf(m_Dialog.Password()), L"");
    // The remember tick follows the picked user: gus has no stored password, so it is cleared
    // together with the password box.
    EXPECT_FALSE(m_Dialog.Remembered());

    m_Dialog.GameIDs().SetCurSel(0);    // fay, through the other box
    m_Dialog.Command(IDC_LOGON_GAME_ID, CBN_SELCHANGE);
    EXPECT_EQ(Selected(m_Dialog.Accounts()), L"fay");
    EXPECT_EQ(PasswordOf(m_Dialog.Password()), L"pw-fay");
    EXPECT_TRUE(m_Dialog.Remembered());

    // The other box must drop its old selection here, or it would go on showing fay's game ID
    // beside hal's account.
    m_Dialog.Accounts().SetCurSel(2);   // hal has no game ID: the other box picks nothing
    m_Dialog.Command(IDC_LOGON_ACCOUNTS, CBN_SELCHANGE);
    EXPECT_EQ(Selected(m_Dialog.GameIDs()), L"<none>");
    EXPECT_EQ(PasswordOf(m_Dialog.Password()), L"pw-hal");

    // An empty selection has no record behind it, so the password and the tick must both be
    // cleared.
    m_Dialog.Accounts().SetCurSel(-1);
    m_Dialog.Command(IDC_LOGON_ACCOUNTS, CBN_SELCHANGE);
    EXPECT_EQ(PasswordOf(m_Dialog.Password()), L"");
    EXPECT_FALSE(m_Dialog.Remembered());
}

TEST_F(LogonDialogLoad, TypingAnAccountDropsTheRememberedPasswordButNotATypedOne)
{
    WriteUser({L"501", L"9001", L"ivy", L"pw-ivy"});
    ASSERT_TRUE(m_Dialog.Open());
    ASSERT_TRUE(m_Dialog.Password().IsFalsityPassword());

    // A real key press in the box's edit: the combo tells the dialog of the change.
    COMBOBOXINFO info{};
    // The characters have to go to the combo's inner edit, whose handle is in this info. A change
    // made there makes the combo notify its parent, the path a real key press takes.
    ASSERT_TRUE(m_Dialog.Accounts().GetComboBoxInfo(&info));
    ::SendMessageW(info.hwndItem, WM_CHAR, L'x', 0);
    KivTest::Pump(20);
    EXPECT_FALSE(m_Dialog.Remembered());
    EXPECT_EQ(PasswordOf(m_Dialog.Password()), L"");

    // Replaces the stored password with a typed one. The next key press in the account box must
    // leave it alone, since the user may correct the name after typing the password.
    m_Dialog.TypePassword(L"typed");
    ::SendMessageW(info.hwndItem, WM_CHAR, L'y', 0);
    KivTest::Pump(20);
    EXPECT_EQ(PasswordOf(m_Dialog.Password()), L"typed");
}

TEST_F(LogonDialogLoad, ForgettingAUserRemovesItsKeyAndBothEntries)
{
    WriteUser({L"601", L"1601", L"jo", L"pw-jo"});
    WriteUser({L"602", L"1602", L"kim", L"pw-kim"});
    {
        CKivRegKey child;   // the mission's values may grow keys of their own
        ASSERT_TRUE(child.OpenRegKey(L"UserInfo\\601", L"Extra", true));
    }
    WriteLastUserID(601);
    ASSERT_TRUE(m_Dialog.Open());
    ASSERT_EQ(Selected(m_Dialog.Accounts()), L"jo");

    m_Dialog.Command(IDC_LOGON_FORGET_USER);
    EXPECT_FALSE(UserKeyExists(L"601"));
    EXPECT_TRUE(UserKeyExists(L"602"));
    EXPECT_EQ(Items(m_Dialog.Accounts()), std::vector<std::wstring>{L"kim"});
    EXPECT_EQ(Items(m_Dialog.GameIDs()), std::vector<std::wstring>{L"1602"});
    // The next user takes over the selection, and the password and the remember tick must change
    // with it, not stay those of the deleted user.
    EXPECT_EQ(Selected(m_Dialog.Accounts()), L"kim");
    EXPECT_EQ(PasswordOf(m_Dialog.Password()), L"pw-kim");
    EXPECT_TRUE(m_Dialog.Remembered());
    EXPECT_TRUE(HasFocus(m_Dialog.Accounts().m_hWnd));
    EXPECT_EQ(m_Dialog.GetRememberedUsers().GetCount(), 2) << "records stay until the dialog goes";

    m_Dialog.Command(IDC_LOGON_FORGET_USER);
    EXPECT_EQ(m_Dialog.Accounts().GetCount(), 0);
    // With the last entry gone, the edit text must go too, or the forgotten name would still stand
    // in the box.
    EXPECT_EQ(m_Dialog.Accounts().GetWindowTextLength(), 0);
    EXPECT_EQ(PasswordOf(m_Dialog.Password()), L"");
    EXPECT_FALSE(m_Dialog.Remembered());

    m_Dialog.Command(IDC_LOGON_FORGET_USER);   // nothing picked: nothing happens
    EXPECT_EQ(m_Dialog.GetRememberedUsers().GetCount(), 2);
}

TEST_F(LogonDialogLoad, ForgettingOnTheGameIdTabUsesThatBox)
{
    WriteUser({L"701", L"1701", L"lee", nullptr});
    WriteUser({L"702", L"1702", L"max", nullptr});
    ASSERT_TRUE(m_Dialog.Open());
    // Both boxes hold the same two users, but the game ID box is the active one now. Its second
    // entry, 1702, belongs to key 702, so that user must go from the account box as well.
    m_Dialog.PickTab(1);
    m_Dialog.GameIDs().SetCurSel(1);
    m_Dialog.Command(IDC_LOGON_FORGET_USER);
    EXPECT_FALSE(UserKeyExists(L"702"));
    EXPECT_EQ(Items(m_Dialog.Accounts()), std::vector<std::wstring>{L"lee"});
    EXPECT_TRUE(HasFocus(m_Dialog.GameIDs().m_hWnd));
}

TEST_F(LogonDialogLoad, ServerList)
{
    // A last server missing from the file is added after the listed ones and picked. Names are
    // compared with case: "Alpha" in the file and "alpha" as the last server give two entries. The
    // default name appears just when neither the file nor a last server supplies one.
    const struct
    {
        const char* pszCase;
        std::vector<std::wstring> file;
        LPCWSTR pszLast;
        std::vector<std::wstring> items;
        LPCWSTR pszSelected;
    } cases[] = {
        {"no file", {}, nullptr, {L"默认登录服务器"}, L"默认登录服务器"},
        {"no last", {L"电信一区", L"网通二区"}, nullptr, {L"电信一区", L"网通二区"}, L"电信一区"},
        {"last in the list", {L"电信一区", L"网通二区"}, L"网通二区", {L"电信一区", L"网通二区"}, L"网通二区"},
        {"last not in the list", {L"电信一区"}, L"旧服务器", {L"电信一区", L"旧服务器"}, L"旧服务器"},
        {"case counts", {L"Alpha"}, L"alpha", {L"Alpha", L"alpha"}, L"alpha"},
        {"empty names skipped", {L"", L"Beta", L""}, nullptr, {L"Beta"}, L"Beta"},
        {"last only", {}, L"Gamma", {L"Gamma"}, L"Gamma"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.pszCase);
        // Gives each row a fresh environment, so the list written for one row cannot leak into the
        // next. The framework's own teardown then pairs with the last setup made here.
        LogonDialogTestBase::TearDown();
        LogonDialogTestBase::SetUp();
        // The first row must run with no list written, not with an empty one.
        if (!c.file.empty() || c.pszLast)
            WriteServerList(c.file, c.pszLast);
        // A dialog of the row's own, destroyed at its end, because the list is read when the
        // dialog opens.
        CTestLogonDialog dialog;
        ASSERT_TRUE(dialog.Open());
        EXPECT_EQ(Items(dialog.Servers()), c.items);
        EXPECT_EQ(Selected(dialog.Servers()), c.pszSelected);
        dialog.DestroyWindow();
    }
}

// 65,535 remembered servers, each well formed: the box offers the first 256 and the last
// server used, and the dialog opens at once (a read per name once took a quarter of an hour).
TEST_F(LogonDialogLoad, AFullServerListOffersItsFirstNamesAndTheLastServer)
{
    // The list is cut at 256 names. Server 12 lies within them, so the count stays 256; server
    // 60000 lies beyond, so it is added as entry 257.
    const struct
    {
        const char* pszCase;
        LPCWSTR pszLast;
        size_t nItems;
        LPCWSTR pszSelected;
    } cases[] = {
        {"last among the first", L"服务器12", 256, L"服务器12"},
        {"last far down the list", L"服务器60000", 257, L"服务器60000"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.pszCase);
        LogonDialogTestBase::TearDown();
        LogonDialogTestBase::SetUp();
        WriteNumberedServers(65535, c.pszLast);
        CTestLogonDialog dialog;
        ASSERT_TRUE(dialog.Open());
        const std::vector<std::wstring> items = Items(dialog.Servers());
        ASSERT_EQ(items.size(), c.nItems);
        EXPECT_EQ(items.front(), L"服务器1");
        // Index 255 is the 256th entry: the cut list keeps the file's order, and an added last
        // server comes after it.
        EXPECT_EQ(items[255], L"服务器256");
        EXPECT_EQ(Selected(dialog.Servers()), c.pszSelected);
        dialog.DestroyWindow();
    }
}

TEST_F(LogonDialogLoad, TheDefaultServerIsASetting)
{
    // With no server list stored, the setting supplies the one entry, and the blanks around it
    // must be trimmed.
    WriteSetting(L"DefaultServer", L"  本地测试服  ");
    ASSERT_TRUE(m_Dialog.Open());
    EXPECT_EQ(Items(m_Dialog.Servers()), std::vector<std::wstring>{L"本地测试服"});
}

TEST_F(LogonDialogLoad, ProxySettingsFillTheProxyArea)
{
    // The dialog copies these values into its controls when it opens, so they have to be set
    // before Open.
    CParameterGlobal* pParameter = CParameterGlobal::GetInstance();
    pParameter->cbProxyType = 2;
    pParameter->wProxyPort = 1080;
    lstrcpyW(pParameter->szProxyUser, L"puser");
    lstrcpyW(pParameter->szProxyPassword, L"ppass");
    lstrcpyW(pParameter->szProxyServer, L"10.0.0.8");
    ASSERT_TRUE(m_Dialog.Open());
    EXPECT_EQ(Items(m_Dialog.ProxyTypes()),
              (std::vector<std::wstring>{L"不使用代理", L"HTTP 代理", L"SOCKS 4", L"SOCKS 5"}));
    // The item data of each entry equals its index and is the proxy type, so type 2 selects the
    // third entry, SOCKS 4.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(m_Dialog.ProxyTypes().GetItemData(i), static_cast<DWORD_PTR>(i));
    EXPECT_EQ(Selected(m_Dialog.ProxyTypes()), L"SOCKS 4");
    CString strText;
    m_Dialog.GetDlgItemText(IDC_PROXY_PORT, strText);
    EXPECT_EQ(strText, CString(L"1080"));
    m_Dialog.GetDlgItemText(IDC_PROXY_USER, strText);
    EXPECT_EQ(strText, CString(L"puser"));
    m_Dialog.GetDlgItemText(IDC_PROXY_PASSWORD, strText);
    EXPECT_EQ(strText, CString(L"ppass"));
    m_Dialog.GetDlgItemText(IDC_PROXY_SERVER, strText);
    EXPECT_EQ(strText, CString(L"10.0.0.8"));
}

TEST_F(LogonDialogLoad, AnUnknownProxyTypeAndPortZeroShowTheDefaults)
{
    // The list knows types 0 to 3, so 9 must fall back to the first entry, no proxy. Port 0 means
    // no port is set and leaves the box blank instead of showing "0".
    CParameterGlobal::GetInstance()->cbProxyType = 9;
    CParameterGlobal::GetInstance()->wProxyPort = 0;
    ASSERT_TRUE(m_Dialog.Open());
    EXPECT_EQ(m_Dialog.ProxyTypes().GetCurSel(), 0);
    EXPECT_EQ(::GetWindowTextLengthW(m_Dialog.Item(IDC_PROXY_PORT)), 0);
}

} // namespace
