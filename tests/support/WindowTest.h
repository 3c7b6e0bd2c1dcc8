// What window tests share over the framework: a pump that also drops the temporary window
// wrappers, reading back what a window shows, colour comparisons, a visible host window and
// a fixture that finds windows left behind.
#pragma once

#include <windows.h>

#include <ostream>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "platform/framework/CString.h"
#include "platform/framework/Image.h"
#include "platform/framework/Wnd.h"
#include "tests/support/Capture.h"
#include "tests/support/Pump.h"

namespace KivTest {

// The window's text (its first 255 characters).
inline std::wstring WindowText(HWND hWnd)
{
    WCHAR szText[256] = {};
    ::GetWindowTextW(hWnd, szText, 256);
    return szText;
}

// Types the text into an edit one character at a time, as the keyboard would.
inline void TypeChars(HWND hEdit, const std::wstring& text)
{
    for (wchar_t ch : text)
        ::SendMessageW(hEdit, WM_CHAR, ch, 0);
}

// A button's click as the dialog gets it from the button.
inline void PressButton(HWND hDialog, int nID)
{
    ::SendMessageW(hDialog, WM_COMMAND, MAKEWPARAM(nID, BN_CLICKED), reinterpret_cast<LPARAM>(::GetDlgItem(hDialog, nID)));
}

inline bool IsButtonChecked(HWND hDialog, int nID)
{
    return ::IsDlgButtonChecked(hDialog, nID) == BST_CHECKED;
}

enum class PumpMode
{
    Dispatch,       // translate and dispatch every message
    PreTranslate,   // offer each one to the windows' PreTranslateMessage first, as the framework's loops do
};

// Runs the thread's messages for that long (one pass at least), then deletes the temporary
// CWnd objects FromHandle made meanwhile, as the framework's idle time would.
void Pump(DWORD dwMilliseconds, PumpMode eMode = PumpMode::Dispatch);

template <class Condition>
bool PumpUntil(Condition condition, DWORD dwTimeout = 3000, PumpMode eMode = PumpMode::Dispatch)
{
    const DWORD dwStart = ::GetTickCount();
    while (!condition())
    {
        if (::GetTickCount() - dwStart > dwTimeout)
            return false;
        Pump(10, eMode);
    }
    return true;
}

// What the window's client area (or its whole window rectangle) shows, read from its own
// surface after a repaint: test programs run side by side on one display, and another one's
// window may lie over ours on the screen.
CCapture CaptureClient(HWND hWnd);
CCapture CaptureWindow(HWND hWnd);

// 0xBBGGRR of a pixel of a 24- or 32-bit image (alpha dropped); CLR_INVALID outside it.
COLORREF PixelAt(const CImage& image, int x, int y);
// Channel-wise difference is at most the tolerance.
bool Near(COLORREF a, COLORREF b, int nTolerance = 8);
// Pixels of the box (x, y, cx, cy) of drawn that differ from the box at (xSrc, ySrc) of the
// source image by more than the tolerance.
int Mismatches(const CImage& drawn, int x, int y, int cx, int cy, const CImage& source, int xSrc, int ySrc,
               int nTolerance = 2);

std::string Utf8(std::wstring_view text);

// A visible top-level popup of ours, brought to the foreground, for the windows under test.
class CHostWnd : public CWnd
{
public:
    bool CreateHost(int x = 40, int y = 40, int cx = 520, int cy = 420);
};

// No window of the thread may be left behind by a test. Fixtures that make windows in
// SetUp call this SetUp first; those that destroy some in TearDown call this TearDown last.
class WindowTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

private:
    int m_nWindows = 0;
};

// The window, once it painted, as a PNG in the screenshot folder.
inline void SaveWindowShot(HWND hWnd, LPCWSTR pszName)
{
    Pump(50);
    EXPECT_TRUE(CaptureWindow(hWnd).SavePng(ScreenshotFolder() + L"\\" + pszName));
}

} // namespace KivTest

// GoogleTest prints these as values rather than as bytes.
inline void PrintTo(const CString& s, std::ostream* os)
{
    *os << '"' << s.ToAnsi(CP_UTF8) << '"';
}

inline void PrintTo(const CRect& rc, std::ostream* os)
{
    *os << "(" << rc.left << ", " << rc.top << ")-(" << rc.right << ", " << rc.bottom << ")";
}

inline void PrintTo(const CSize& size, std::ostream* os)
{
    *os << size.cx << " x " << size.cy;
}
