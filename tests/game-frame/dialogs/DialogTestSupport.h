// What the frame dialog tests share: the skin and a registry key of the process's own, the
// frame window seen through the global modules, and pressing and shooting as a person would.
#pragma once

#include <windows.h>

#include <string>

#include "game-frame/app/GlobalUnits.h"
#include "game-frame/app/TableshellInterfaces.h"
#include "tests/support/WindowTest.h"

namespace FrameDialogTest {

// Module 10 as the dialogs find it: counts the option changes it is told of.
class CFrameWndProbe : public ITableshellWnd
{
public:
    void Release() override {}
    void* QueryInterface(REFGUID guid, DWORD version) override
    {
        if (InterfaceMatches(guid, version, IID_ITableshellWnd))
            return static_cast<ITableshellWnd*>(this);
        if (InterfaceMatches(guid, version, IID_IUnknownEx))
            return static_cast<IUnknownEx*>(this);
        return nullptr;
    }
    bool ShowGameRule() override { return false; }
    bool MaxSizeWindow() override { return true; }
    bool RestoreWindow() override { return true; }
    bool AllowGameSound(bool) override { return true; }
    bool AllowGameLookon(DWORD, bool) override { return true; }
    bool OnGameOptionChange() override
    {
        ++m_nOptionChanges;
        return true;
    }
    int m_nOptionChanges = 0;
};

inline void Press(HWND hDialog, int nID) { KivTest::PressButton(hDialog, nID); }
inline bool Checked(HWND hDialog, int nID) { return KivTest::IsButtonChecked(hDialog, nID); }
inline void SaveShot(HWND hWnd, LPCWSTR pszName) { KivTest::SaveWindowShot(hWnd, pszName); }
// The DWORD stored under "Tableshell\Option", or dwMissing.
DWORD StoredOption(LPCWSTR pszName, DWORD dwMissing);
bool OptionKeyExists();

// A clean option key, the frame's options on their defaults and the probe on module 10.
class FrameDialogFixture : public KivTest::WindowTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    CGlobalUnits& Units() { return *CGlobalUnits::GetInstance(); }
    CFrameWndProbe m_FrameWnd;
};

} // namespace FrameDialogTest
