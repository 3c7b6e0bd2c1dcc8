// Shared pieces of the password tests: the skin the programs set up, a message pump that
// offers keys to PreTranslateMessage as the framework's loops do, scripted draws for the
// keyboard's shuffle, and a host dialog with the box taken over.
#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "lobby-controls/password/PasswordControl.h"
#include "platform/framework/Dialog.h"
#include "tests/support/WindowTest.h"

namespace PasswordTest {

// The neutral scheme, once: every skin record gets its colours and the default font.
void ApplyNeutralScheme();

// Keys reach PreTranslateMessage first, as in the framework's loops.
inline void Pump(DWORD dwMilliseconds)
{
    KivTest::Pump(dwMilliseconds, KivTest::PumpMode::PreTranslate);
}
template <class Condition>
bool PumpUntil(Condition condition, DWORD dwTimeout = 3000)
{
    return KivTest::PumpUntil(condition, dwTimeout, KivTest::PumpMode::PreTranslate);
}

// Draws from a list, then zeros.
CPasswordKeyLayout::RandomSource Scripted(std::vector<int> draws);
// Draws that swap every key with itself: the rows keep their order; rotations as given.
std::vector<int> SelfSwapDraws(const int (&rotations)[4]);
// A seeded generator, so a failing layout can be made again.
CPasswordKeyLayout::RandomSource Seeded(unsigned uSeed);

std::wstring TextOf(HWND hWnd);
using KivTest::CaptureWindow;
using KivTest::Near;
using KivTest::PixelOf;

// Keeps the WM_COMMAND notifications that reach it.
class CHostDialog : public CDialog
{
public:
    struct Command
    {
        UINT uID;
        UINT uCode;
        HWND hControl;
    };
    std::vector<Command> m_Commands;

    CHostDialog();

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
};

} // namespace PasswordTest

// A visible host dialog at a fixed place with the box taken over; every test leaves no
// window behind and the Caps Lock toggle off.
class PasswordHostTest : public KivTest::WindowTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // The box of a test that wants its own draws; built again over the same child.
    void ReplaceBox(const CPasswordKeyLayout::RandomSource& random);

    HWND EditOf() const { return ::GetDlgItem(m_pBox->GetSafeHwnd(), CPasswordControl::IDC_PASSWORD_EDIT); }
    HWND ButtonOf() const { return ::GetDlgItem(m_pBox->GetSafeHwnd(), CPasswordControl::IDC_KEYBOARD_BUTTON); }
    CPasswordKeyboard& Keyboard() { return m_pBox->GetPasswordKeyboard(); }

    // Clicks the box's keyboard button as the mouse would; true when the keyboard opened.
    bool OpenKeyboard();
    // A press and release in the keyboard's client area, through its message queue.
    void ClickKeyboardAt(CPoint down, CPoint up);
    void ClickKey(WORD wRow, WORD wColumn);

    PasswordTest::CHostDialog m_Host;
    std::unique_ptr<CPasswordControl> m_pBox;
};
