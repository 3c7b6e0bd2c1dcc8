// What the room dialog tests share: the skin and a registry key of the program's own, the
// dialogs with their boxes written down, and typing and pressing as a user would.
#pragma once

#include <winsock2.h>
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/foyer/account/card/ScriptedDialog.h"
#include "tests/support/WindowTest.h"

namespace RoomDialogTest {

struct tagBox
{
    std::wstring strText;
    UINT uType;
    UINT nElapse;
};

// The window's text (nID 0) or its control's.
std::wstring ItemText(HWND hWnd, int nID = 0);
// As the keyboard would: one WM_CHAR a character, so the edit's limit and style apply.
void TypeInto(HWND hDialog, int nID, LPCWSTR pszText, bool bClearFirst = true);
inline void Press(HWND hDialog, int nID) { KivTest::PressButton(hDialog, nID); }
inline bool Checked(HWND hDialog, int nID) { return KivTest::IsButtonChecked(hDialog, nID); }
// Into the screenshot folder, for a person to look at.
inline void SaveShot(HWND hWnd, LPCWSTR pszName) { KivTest::SaveWindowShot(hWnd, pszName); }

// Each dialog under test: its boxes written down and answered with OK.
template <class TDialog, class TSelf>
class CRecordingDialog : public CScriptedDialog<TDialog, TSelf>
{
public:
    using CScriptedDialog<TDialog, TSelf>::CScriptedDialog;
    std::vector<tagBox> m_Boxes;

protected:
    int ShowBox(LPCWSTR pszText, UINT uType, UINT nElapse) override
    {
        m_Boxes.push_back({pszText, uType, nElapse});
        return IDOK;
    }
};

using RoomDialog = KivTest::WindowTest;

} // namespace RoomDialogTest
