// Shared helpers of the skinned-control tests: the managers a program makes at start-up,
// a host window that records what its children tell it, pumping and screen pixels.
#pragma once

#include <windows.h>

#include <ostream>
#include <vector>

#include <gtest/gtest.h>

#include "platform/framework/CString.h"
#include "platform/framework/Wnd.h"
#include "tests/support/Capture.h"

namespace ControlsTest {

// Applies the neutral scheme once (every attribute record gets its values).
void ApplyNeutralScheme();

void Pump(DWORD dwMilliseconds);
template <class Condition>
bool PumpUntil(Condition condition, DWORD dwTimeout = 3000)
{
    const DWORD dwStart = ::GetTickCount();
    while (!condition())
    {
        if (::GetTickCount() - dwStart > dwTimeout)
            return false;
        Pump(10);
    }
    return true;
}

// What a window's client area (or the whole window) shows, after it has painted.
KivTest::CCapture CaptureClient(HWND hWnd);
KivTest::CCapture CaptureWindow(HWND hWnd);
// A visible top-level window of the calling thread with that class (menus: "#32768").
HWND FindThreadWindow(LPCWSTR pszClass);
COLORREF PixelOf(const KivTest::CCapture& capture, int x, int y);
bool Near(COLORREF a, COLORREF b, int nTolerance = 8);
// Live GDI objects of the process.
DWORD GdiObjects();

// A visible top-level window of ours that children report to.
class CHostWnd : public CWnd
{
public:
    struct Command
    {
        UINT uID;
        UINT uCode;
    };
    std::vector<Command> m_Commands;
    std::vector<UINT> m_Notifications;   // WM_NOTIFY codes

    bool CreateHost(int x = 40, int y = 40, int cx = 520, int cy = 420);

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
};

} // namespace ControlsTest

inline void PrintTo(const CString& s, std::ostream* os)
{
    *os << '"' << s.ToAnsi(CP_UTF8) << '"';
}

// Every test starts from the neutral scheme and leaves no window of the thread behind.
class ControlsTestBase : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    ControlsTest::CHostWnd m_Host;

private:
    int m_nWindows = 0;
};
