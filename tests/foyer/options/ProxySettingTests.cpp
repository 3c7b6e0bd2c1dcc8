/*
 * Checks the proxy settings dialog on its own: what it shows on opening, which entries it refuses,
 * how typing is limited and what OK and Cancel leave behind. Each test seeds the options object,
 * lets a script work the open dialog and compares the noted values after DoModal has returned. The
 * refusal cases and Cancel look at both the object and the registry, since neither may change
 * without an accepted OK. The same dialog is opened again after a save to show that it reads back
 * what it wrote.
 */
#include <winsock2.h>
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "tests/foyer/options/OptionsTestSupport.h"

using namespace OptionsTest;

namespace {

using ProxySetting = OptionsFixture;

// The most characters a user can type into the field; text set by a message is not held to it.
LRESULT Limit(HWND hDialog, int nID)
{
    return ::SendDlgItemMessageW(hDialog, nID, EM_GETLIMITTEXT, 0, 0);
}

// Gives the type kept as the entry's item data, not its position in the list. 0xFF means that
// nothing is selected, which keeps that apart from type 0, no proxy.
BYTE SelectedType(HWND hDialog)
{
    HWND hType = ::GetDlgItem(hDialog, IDC_OPT_PROXY_TYPE);
    const LRESULT nSel = ::SendMessageW(hType, CB_GETCURSEL, 0, 0);
    return nSel == CB_ERR ? 0xFF : static_cast<BYTE>(::SendMessageW(hType, CB_GETITEMDATA, nSel, 0));
}

// Finds the entry by its item data, so the tests do not depend on the list's order. A type that is
// not in the list leaves the selection as it was, and no CBN_SELCHANGE is sent.
void SelectType(HWND hDialog, BYTE cbType)
{
    HWND hType = ::GetDlgItem(hDialog, IDC_OPT_PROXY_TYPE);
    for (LRESULT i = 0; i < ::SendMessageW(hType, CB_GETCOUNT, 0, 0); ++i)
        if (::SendMessageW(hType, CB_GETITEMDATA, i, 0) == cbType)
            ::SendMessageW(hType, CB_SETCURSEL, i, 0);
}

TEST_F(ProxySetting, OpensWithTheStoredSettingTheLimitsAndTheFourTypes)
{
    // Each field gets a value of its own, so that two fields swapped on the page would show.
    m_pParameter->cbProxyType = 3;
    m_pParameter->wProxyPort = 1080;
    lstrcpyW(m_pParameter->szProxyServer, L"proxy.local");
    lstrcpyW(m_pParameter->szProxyUser, L"bob");
    lstrcpyW(m_pParameter->szProxyPassword, L"pw");

    CTestProxySetting dialog;
    std::wstring caption, server, port, user, password;
    std::vector<std::pair<std::wstring, LRESULT>> types;
    LRESULT limits[4] = {};
    BYTE cbType = 0;
    // Reads texts, limits and list entries in one run, then leaves by Cancel.
    dialog.m_Script = [&](CTestProxySetting& d) {
        caption = ItemText(d.m_hWnd);
        server = ItemText(d.m_hWnd, IDC_OPT_PROXY_SERVER);
        port = ItemText(d.m_hWnd, IDC_OPT_PROXY_PORT);
        user = ItemText(d.m_hWnd, IDC_OPT_PROXY_USER);
        password = ItemText(d.m_hWnd, IDC_OPT_PROXY_PASSWORD);
        limits[0] = Limit(d.m_hWnd, IDC_OPT_PROXY_SERVER);
        limits[1] = Limit(d.m_hWnd, IDC_OPT_PROXY_PORT);
        limits[2] = Limit(d.m_hWnd, IDC_OPT_PROXY_USER);
        limits[3] = Limit(d.m_hWnd, IDC_OPT_PROXY_PASSWORD);
        HWND hType = ::GetDlgItem(d.m_hWnd, IDC_OPT_PROXY_TYPE);
        // Takes each entry's text together with its item data, as the number is what gets stored.
        for (LRESULT i = 0; i < ::SendMessageW(hType, CB_GETCOUNT, 0, 0); ++i)
        {
            WCHAR sz[64] = {};
            ::SendMessageW(hType, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(sz));
            types.emplace_back(sz, ::SendMessageW(hType, CB_GETITEMDATA, i, 0));
        }
        cbType = SelectedType(d.m_hWnd);
        SaveShot(d.m_hWnd, L"options_proxy_setting.png");
        Press(d.m_hWnd, IDCANCEL);
    };
    EXPECT_EQ(IDCANCEL, dialog.DoModal());
    EXPECT_EQ(L"代理服务器设置", caption);
    EXPECT_EQ(L"proxy.local", server);
    EXPECT_EQ(L"1080", port);
    EXPECT_EQ(L"bob", user);
    EXPECT_EQ(L"pw", password);
    EXPECT_EQ(31, limits[0]);
    // Five digits are enough for the highest port, 65535. They also let 70000 through, so the
    // range needs its own check on OK.
    EXPECT_EQ(5, limits[1]);
    EXPECT_EQ(31, limits[2]);
    EXPECT_EQ(31, limits[3]);
    const std::vector<std::pair<std::wstring, LRESULT>> expected = {
        {L"不使用代理", 0}, {L"HTTP 代理", 1}, {L"SOCKS 4", 2}, {L"SOCKS 5", 3}};
    // Compares texts, numbers and order at once; a missing or extra entry fails too.
    EXPECT_EQ(expected, types);
    EXPECT_EQ(3, cbType);
    EXPECT_TRUE(dialog.m_Boxes.empty());
}

TEST_F(ProxySetting, AnUnknownStoredTypeAndPortZeroShowNoneAndAnEmptyPort)
{
    // The list has the types 0 to 3, so 9 matches no entry.
    m_pParameter->cbProxyType = 9;
    m_pParameter->wProxyPort = 0;
    CTestProxySetting dialog;
    // Neither this value nor the question mark below is an expected result, so both have to be
    // replaced by the script.
    BYTE cbType = 0xEE;
    std::wstring port = L"?";
    dialog.m_Script = [&](CTestProxySetting& d) {
        cbType = SelectedType(d.m_hWnd);
        port = ItemText(d.m_hWnd, IDC_OPT_PROXY_PORT);
        Press(d.m_hWnd, IDCANCEL);
    };
    dialog.DoModal();
    // The entry for no proxy is really selected; an empty selection would have given 0xFF.
    EXPECT_EQ(0, cbType);
    // Port 0 stands for no port and shows as an empty field, not as the digit 0.
    EXPECT_EQ(L"", port);
}

// Each bad entry is refused with its box, focuses its field, keeps the dialog open and
// changes neither the options nor the registry.
TEST_F(ProxySetting, BadEntriesAreRefusedBeforeAnythingIsStored)
{
    const LPCWSTR kNoAddress = L"代理服务器地址不能为空，请重新输入！";
    const LPCWSTR kNoPort = L"请输入代理服务器端口号，例如：1080！";
    // The port rows include values that would turn into usable ports if cut to 16 bits: 70000
    // would become 4464, 99999 would become 34463 and -1 would become 65535. The row with both
    // fields bad fixes the order of the checks, address first. The last row shows that a bad port
    // is refused even when no proxy is chosen.
    struct Case
    {
        const char* name;
        BYTE cbType;
        LPCWSTR pszServer;
        LPCWSTR pszPort;      // set as text: a paste or a message passes the digits-only style
        LPCWSTR pszBox;
        int nFocus;
    } cases[] = {
        {"http without an address", 1, L"", L"8080", kNoAddress, IDC_OPT_PROXY_SERVER},
        {"the address is told before a bad port", 1, L"", L"9x", kNoAddress, IDC_OPT_PROXY_SERVER},
        {"socks5 without a port", 3, L"127.0.0.1", L"", kNoPort, IDC_OPT_PROXY_PORT},
        {"socks4 with port zero", 2, L"127.0.0.1", L"0", kNoPort, IDC_OPT_PROXY_PORT},
        {"port past 65535", 1, L"127.0.0.1", L"70000", kNoPort, IDC_OPT_PROXY_PORT},
        {"port with letters", 3, L"127.0.0.1", L"80a", kNoPort, IDC_OPT_PROXY_PORT},
        {"negative port", 3, L"127.0.0.1", L"-1", kNoPort, IDC_OPT_PROXY_PORT},
        {"no type but a port that is none", 0, L"", L"99999", kNoPort, IDC_OPT_PROXY_PORT},
    };
    for (const Case& c : cases)
    {
        // The rounds share one options object, so each starts again from the defaults.
        m_pParameter->DefaultParameter();
        // A marker that differs from every address entered by the rows, so an overwrite would
        // show.
        lstrcpyW(m_pParameter->szProxyServer, L"kept");
        CTestProxySetting dialog;
        bool bStillOpen = false;
        bool bFocused = false;
        dialog.m_Script = [&](CTestProxySetting& d) {
            // Type first, then the texts; the row's type decides whether an address is required.
            SelectType(d.m_hWnd, c.cbType);
            ::SetDlgItemTextW(d.m_hWnd, IDC_OPT_PROXY_SERVER, c.pszServer);
            ::SetDlgItemTextW(d.m_hWnd, IDC_OPT_PROXY_PORT, c.pszPort);
            Press(d.m_hWnd, IDOK);
            // Noted before the Cancel below, which is what ends the dialog after the refusal.
            bStillOpen = ::IsWindowVisible(d.m_hWnd) != FALSE;
            // GetFocus sees just the calling thread's focus, which works because the script runs
            // on the dialog's own thread.
            bFocused = ::GetFocus() == ::GetDlgItem(d.m_hWnd, c.nFocus);
            Press(d.m_hWnd, IDCANCEL);
        };
        EXPECT_EQ(IDCANCEL, dialog.DoModal()) << c.name;
        EXPECT_TRUE(bStillOpen) << c.name;
        EXPECT_TRUE(bFocused) << c.name;
        // Exactly one box, even where two fields are bad. The assertion also guards the access to
        // the first element below.
        ASSERT_EQ(1u, dialog.m_Boxes.size()) << c.name;
        EXPECT_EQ(c.pszBox, dialog.m_Boxes[0].strText) << c.name;
        // The whole type is compared, so the box has the error icon and the plain OK button, MB_OK
        // being 0.
        EXPECT_EQ(static_cast<UINT>(MB_ICONERROR), dialog.m_Boxes[0].uType) << c.name;
        EXPECT_EQ(30u, dialog.m_Boxes[0].nElapse) << c.name;
        EXPECT_EQ(0, m_pParameter->cbProxyType) << c.name;
        EXPECT_STREQ(L"kept", m_pParameter->szProxyServer) << c.name;
        // SetUp emptied the key, and a write by any earlier round would show here too.
        EXPECT_EQ(L"<missing>", StoredString(L"Option\\ProxyServer", L"ProxyServer")) << c.name;
    }
}

// Typed texts stop at their limits, the port box takes digits only; what is kept is what
// shows.
TEST_F(ProxySetting, TypedEntriesStopAtTheirLimits)
{
    CTestProxySetting dialog;
    // Nine characters past the limit of 31.
    const std::wstring longText(40, L'x');
    std::wstring server, user, password, port;
    dialog.m_Script = [&](CTestProxySetting& d) {
        SelectType(d.m_hWnd, 1);
        TypeInto(d.m_hWnd, IDC_OPT_PROXY_SERVER, longText.c_str());
        TypeInto(d.m_hWnd, IDC_OPT_PROXY_USER, longText.c_str());
        TypeInto(d.m_hWnd, IDC_OPT_PROXY_PASSWORD, longText.c_str());
        // The letters are dropped one by one, leaving 1, 0, 8, 0, 8, 9. The field is full after
        // five digits, so the 9 is lost and 10808 remains, a port below 65535 that OK accepts.
        TypeInto(d.m_hWnd, IDC_OPT_PROXY_PORT, L"1a0b8c0d89");
        server = ItemText(d.m_hWnd, IDC_OPT_PROXY_SERVER);
        user = ItemText(d.m_hWnd, IDC_OPT_PROXY_USER);
        password = ItemText(d.m_hWnd, IDC_OPT_PROXY_PASSWORD);
        port = ItemText(d.m_hWnd, IDC_OPT_PROXY_PORT);
        Press(d.m_hWnd, IDOK);
        // A refused OK would leave the dialog open and DoModal waiting. Cancel ends it, and the
        // test then fails on the result instead of hanging.
        if (!d.m_Boxes.empty())
            Press(d.m_hWnd, IDCANCEL);
    };
    EXPECT_EQ(IDOK, dialog.DoModal());
    EXPECT_EQ(std::wstring(31, L'x'), server);
    EXPECT_EQ(std::wstring(31, L'x'), user);
    EXPECT_EQ(std::wstring(31, L'x'), password);
    EXPECT_EQ(L"10808", port);
    // The shortened text is what was saved: the field and the option agree.
    EXPECT_EQ(std::wstring(31, L'x'), m_pParameter->szProxyServer);
    EXPECT_EQ(10808, m_pParameter->wProxyPort);
    EXPECT_TRUE(dialog.m_Boxes.empty());
}

// OK stores the setting: the options, the registry (the password only protected) and a
// restarted lobby's load all give it back, and the dialog opens with it again.
TEST_F(ProxySetting, SavedSettingIsReadBackAndThePasswordIsNeverStoredPlain)
{
    // No seeds here: everything checked below was entered through the dialog.
    CTestProxySetting dialog;
    dialog.m_Script = [&](CTestProxySetting& d) {
        SelectType(d.m_hWnd, 1);
        TypeInto(d.m_hWnd, IDC_OPT_PROXY_SERVER, L"127.0.0.1");
        TypeInto(d.m_hWnd, IDC_OPT_PROXY_PORT, L"3128");
        TypeInto(d.m_hWnd, IDC_OPT_PROXY_USER, kProxyUser);
        TypeInto(d.m_hWnd, IDC_OPT_PROXY_PASSWORD, kProxyPassword);
        Press(d.m_hWnd, IDOK);
    };
    // Without a save there would be nothing to read back, so the test stops here on failure.
    ASSERT_EQ(IDOK, dialog.DoModal());
    EXPECT_TRUE(dialog.m_Boxes.empty());
    EXPECT_EQ(1, m_pParameter->cbProxyType);
    EXPECT_EQ(3128, m_pParameter->wProxyPort);
    EXPECT_STREQ(L"127.0.0.1", m_pParameter->szProxyServer);
    EXPECT_STREQ(kProxyUser, m_pParameter->szProxyUser);
    EXPECT_STREQ(kProxyPassword, m_pParameter->szProxyPassword);

    // Loaded from the registry by a second object, so the values in memory cannot hide a failed
    // write.
    auto pFresh = FreshLoad();
    EXPECT_EQ(1, pFresh->cbProxyType);
    EXPECT_EQ(3128, pFresh->wProxyPort);
    EXPECT_STREQ(L"127.0.0.1", pFresh->szProxyServer);
    EXPECT_STREQ(kProxyUser, pFresh->szProxyUser);
    EXPECT_STREQ(kProxyPassword, pFresh->szProxyPassword);

    // Neither as UTF-16 nor as UTF-8 anywhere below the root, and the stored form is not empty.
    const std::wstring stored = StoredString(L"Option\\ProxyServer", L"Password");
    EXPECT_NE(L"<missing>", stored);
    // The password has 8 characters; a stored text of more than 20 cannot be that password as it
    // stands.
    EXPECT_GT(stored.size(), 20u);
    const std::wstring plain = kProxyPassword;
    // The last three bytes are the UTF-8 form of the password's final character.
    const std::string plainUtf8 = "s3cret \xE5\xAF\x86";
    for (const auto& value : RegistryValues())
    {
        const std::string bytes(value.second.begin(), value.second.end());
        // The 8 UTF-16 units as 16 raw bytes, the form a plain string value would have in the
        // registry.
        const std::string utf16(reinterpret_cast<const char*>(plain.data()), plain.size() * sizeof(WCHAR));
        EXPECT_EQ(std::string::npos, bytes.find(utf16)) << KivTest::Utf8(value.first);
        EXPECT_EQ(std::string::npos, bytes.find(plainUtf8)) << KivTest::Utf8(value.first);
        // The ASCII part alone, which also finds the password in code pages that encode the last
        // character differently.
        EXPECT_EQ(std::string::npos, bytes.find("s3cret")) << KivTest::Utf8(value.first);
    }

    // Opens on the options object that the first dialog filled; it has not been reloaded in
    // between.
    CTestProxySetting reopened;
    std::wstring server, port, user, password;
    BYTE cbType = 0;
    reopened.m_Script = [&](CTestProxySetting& d) {
        cbType = SelectedType(d.m_hWnd);
        server = ItemText(d.m_hWnd, IDC_OPT_PROXY_SERVER);
        port = ItemText(d.m_hWnd, IDC_OPT_PROXY_PORT);
        user = ItemText(d.m_hWnd, IDC_OPT_PROXY_USER);
        password = ItemText(d.m_hWnd, IDC_OPT_PROXY_PASSWORD);
        Press(d.m_hWnd, IDCANCEL);
    };
    reopened.DoModal();
    EXPECT_EQ(1, cbType);
    EXPECT_EQ(L"127.0.0.1", server);
    EXPECT_EQ(L"3128", port);
    EXPECT_EQ(kProxyUser, user);
    // The dialog shows the real password again, not its stored form.
    EXPECT_EQ(kProxyPassword, password);
}

TEST_F(ProxySetting, CancelKeepsTheSetting)
{
    // Seeded in memory only, so the registry holds no proxy value before the dialog opens.
    m_pParameter->cbProxyType = 2;
    m_pParameter->wProxyPort = 1080;
    lstrcpyW(m_pParameter->szProxyServer, L"old");
    CTestProxySetting dialog;
    dialog.m_Script = [&](CTestProxySetting& d) {
        // A new type and address that OK would accept, as the seeded port is valid; Cancel alone
        // keeps them out.
        SelectType(d.m_hWnd, 3);
        TypeInto(d.m_hWnd, IDC_OPT_PROXY_SERVER, L"new");
        Press(d.m_hWnd, IDCANCEL);
    };
    EXPECT_EQ(IDCANCEL, dialog.DoModal());
    EXPECT_EQ(2, m_pParameter->cbProxyType);
    EXPECT_STREQ(L"old", m_pParameter->szProxyServer);
    // Cancel does not write the old setting either: the value is still absent.
    EXPECT_EQ(L"<missing>", StoredString(L"Option\\ProxyServer", L"ProxyServer"));
}

} // namespace
