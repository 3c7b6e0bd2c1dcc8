/*
 * Helpers that let the options tests work the dialogs and look at what was stored. Registry reads
 * go below the program's root key, which the fixture empties before each test, so what is found
 * there was written by the test itself. Saved options are read back through a second options
 * object.
 */
#include "tests/foyer/options/OptionsTestSupport.h"

#include <commctrl.h>

#include "platform/keel/KivRegKey.h"

namespace OptionsTest {

// The messages are sent, not posted, so the bar has handled the press by the time this returns.
// Whether the page changed is for the caller to check, as a page may refuse to be left.
void ClickBar(CTestOptions& dialog, WORD wIndex)
{
    HWND hBar = dialog.SideBar().GetSafeHwnd();
    const CRect rc = dialog.SideBar().GetButtonRect(wIndex);
    // The button's centre: edges 0 and 150 give x = 75.
    const LPARAM at = MAKELPARAM((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
    ::SendMessageW(hBar, WM_MOUSEMOVE, 0, at);
    ::SendMessageW(hBar, WM_LBUTTONDOWN, MK_LBUTTON, at);
    ::SendMessageW(hBar, WM_LBUTTONUP, 0, at);
}

// Returns null if the page cannot be made, leaving the current one on show. The bar is not told of
// the change, so CurrentPage() still names the page hidden here.
HWND CTestOptions::ShowTablePage()
{
    COptionsPage* pCurrent = m_SideBar.GetCurrentPage();
    CRect rcPage;
    pCurrent->GetWindowRect(&rcPage);
    // A child window is placed in its parent's client coordinates, not the screen's.
    ScreenToClient(&rcPage);
    if (!m_TablePage.CreatePage(this, rcPage))
        return nullptr;
    m_TablePage.UpdateControl();
    m_TablePage.ShowWindow(SW_SHOW);
    // Focus moves before the old page is hidden, so it does not stay in a hidden window.
    m_TablePage.SetFocus();
    pCurrent->ShowWindow(SW_HIDE);
    return m_TablePage.m_hWnd;
}

namespace {
// Adds the key's own values, then goes down into each subkey.
void CollectValues(HKEY hKey, const std::wstring& path, std::vector<std::pair<std::wstring, std::vector<BYTE>>>& out)
{
    for (DWORD i = 0;; ++i)
    {
        WCHAR name[256];
        // Reset in each round, because the call replaces it with the length of the name it found.
        DWORD cchName = ARRAYSIZE(name);
        BYTE data[8192];
        DWORD cbData = sizeof(data);
        DWORD type = 0;
        if (::RegEnumValueW(hKey, i, name, &cchName, nullptr, &type, data, &cbData) != ERROR_SUCCESS)
            break;
        // Paths grow from an empty one, as in \Option\ProxyServer\Password.
        out.emplace_back(path + L"\\" + name, std::vector<BYTE>(data, data + cbData));
    }
    for (DWORD i = 0;; ++i)
    {
        WCHAR name[256];
        DWORD cchName = ARRAYSIZE(name);
        if (::RegEnumKeyExW(hKey, i, name, &cchName, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
            break;
        HKEY hSub = nullptr;
        if (::RegOpenKeyExW(hKey, name, 0, KEY_READ, &hSub) == ERROR_SUCCESS)
        {
            CollectValues(hSub, path + L"\\" + name, out);
            ::RegCloseKey(hSub);
        }
    }
}
} // namespace

// A root key that does not exist gives an empty list, the same as one without values.
std::vector<std::pair<std::wstring, std::vector<BYTE>>> RegistryValues()
{
    std::vector<std::pair<std::wstring, std::vector<BYTE>>> values;
    HKEY hRoot = nullptr;
    if (::RegOpenKeyExW(HKEY_CURRENT_USER, CKivRegKey::GetRootPath(), 0, KEY_READ, &hRoot) == ERROR_SUCCESS)
    {
        CollectValues(hRoot, L"", values);
        ::RegCloseKey(hRoot);
    }
    return values;
}

// The marker keeps a value that is absent apart from one stored as an empty string.
std::wstring StoredString(LPCWSTR pszKey, LPCWSTR pszName)
{
    CKivRegKey key;
    WCHAR text[4096] = {};
    if (!key.OpenRegKey(pszKey, false) || !key.GetString(pszName, text, ARRAYSIZE(text)))
        return L"<missing>";
    return text;
}

// Key in the low byte, HOTKEYF_ flags in the high byte; SetHotKeyOf takes the same word.
WORD HotKeyOf(HWND hDialog, int nID)
{
    return LOWORD(::SendDlgItemMessageW(hDialog, nID, HKM_GETHOTKEY, 0, 0));
}

void SetHotKeyOf(HWND hDialog, int nID, WORD wHotKey)
{
    ::SendDlgItemMessageW(hDialog, nID, HKM_SETHOTKEY, wHotKey, 0);
}

// The key is cleared before the test, so leftovers of an aborted run do no harm.
void OptionsFixture::SetUp()
{
    KivTest::WindowTest::SetUp();
    ::RegDeleteTreeW(HKEY_CURRENT_USER, CKivRegKey::GetRootPath());
    m_pParameter = std::make_unique<CParameterGlobal>();
    // Code that asks for the singleton has to meet the object the tests seed.
    ASSERT_EQ(m_pParameter.get(), CParameterGlobal::GetInstance());
}

void OptionsFixture::TearDown()
{
    m_pParameter.reset();
    KivTest::WindowTest::TearDown();
}

// Lives beside m_pParameter and belongs to the caller.
std::unique_ptr<CParameterGlobal> OptionsFixture::FreshLoad()
{
    auto pFresh = std::make_unique<CParameterGlobal>();
    pFresh->LoadParameter();
    return pFresh;
}

} // namespace OptionsTest
