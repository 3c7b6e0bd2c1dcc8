// What the options tests share: the dialogs with their boxes written down, a fresh options
// object and registry key per test, the stored proxy values as the registry holds them, and
// the side bar pressed as a mouse would.
#pragma once

#include <winsock2.h>
#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "lobby/shell/DlgOptions.h"
#include "lobby/shell/DlgProxySetting.h"
#include "lobby/shell/res/OptionsResource.h"
#include "platform-data/groundwork/ParameterGlobal.h"
#include "tests/foyer/room/dialogs/RoomDialogTestSupport.h"

namespace OptionsTest {

using RoomDialogTest::CRecordingDialog;
using RoomDialogTest::ItemText;
using RoomDialogTest::Press;
using RoomDialogTest::SaveShot;
using RoomDialogTest::tagBox;
using RoomDialogTest::TypeInto;

// The user and password the test proxies take ("alice:s3cret 密").
constexpr LPCWSTR kProxyUser = L"alice";
constexpr LPCWSTR kProxyPassword = L"s3cret 密";

class CTestProxySetting : public CRecordingDialog<CDlgProxySetting, CTestProxySetting>
{
};

class CTestOptions : public CRecordingDialog<CDlgOptions, CTestOptions>
{
public:
    HWND m_hHotKeyWindow = nullptr;
    COptionsSideBar& SideBar() { return m_SideBar; }
    HWND Page(WORD wIndex) { return m_SideBar.GetPage(wIndex)->GetSafeHwnd(); }
    HWND CurrentPage() { return m_SideBar.GetCurrentPage()->GetSafeHwnd(); }
    COptionsTablePage& TablePage() { return m_TablePage; }
    // The table page is on no bar: made and shown where the page on show stands, as the
    // bar would show it.
    HWND ShowTablePage();

protected:
    HWND HotKeyWindow() const override { return m_hHotKeyWindow; }
};

// Bar order: chat, system, action, proxy.
enum : WORD { BAR_CHAT = 0, BAR_SYSTEM = 1, BAR_ACTION = 2, BAR_PROXY = 3 };

// A press and release in the middle of the bar's button, as the mouse gives them.
void ClickBar(CTestOptions& dialog, WORD wIndex);
// Every value below the program's registry root, as text, with the name that holds it.
std::vector<std::pair<std::wstring, std::vector<BYTE>>> RegistryValues();
std::wstring StoredString(LPCWSTR pszKey, LPCWSTR pszName);
WORD HotKeyOf(HWND hDialog, int nID);
void SetHotKeyOf(HWND hDialog, int nID, WORD wHotKey);

// A fresh key and a fresh options object, the lobby's singleton, for each test.
class OptionsFixture : public KivTest::WindowTest
{
protected:
    void SetUp() override;
    void TearDown() override;
    // What a restarted lobby would read.
    std::unique_ptr<CParameterGlobal> FreshLoad();

    std::unique_ptr<CParameterGlobal> m_pParameter;
};

} // namespace OptionsTest
