/*
 * Keeps a visible host window up for each test and reads the view's pixels back off the screen.
 * SetUp makes the host only; a test calls CreateView and then SizeView, since sizing and
 * ScreenShows both work on the view's window handle.
 */
#include <windows.h>

#include "tests/game-frame/view-d3d/D3DViewProbe.h"

namespace ViewD3DTest
{
void D3DViewTest::SetUp()
{
    WindowTest::SetUp();
    ASSERT_TRUE(m_Host.CreateHost(60, 60, kWidth, kHeight));
    ::SetWindowPos(m_Host.GetSafeHwnd(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
}

void D3DViewTest::TearDown()
{
    // A test may never have made the view's window, or may have destroyed it itself, so both
    // handles are checked. The child goes before its host.
    if (m_View.GetSafeHwnd() != nullptr)
        m_View.DestroyWindow();
    if (m_Host.GetSafeHwnd() != nullptr)
        m_Host.DestroyWindow();
    WindowTest::TearDown();
}

bool D3DViewTest::CreateView()
{
    return m_View.CreateGameViewWnd(&m_Host, 201);
}

void D3DViewTest::SizeView(int cx, int cy)
{
    ::SetWindowPos(m_View.GetSafeHwnd(), nullptr, 0, 0, cx, cy, SWP_NOZORDER | SWP_NOACTIVATE);
}

bool D3DViewTest::ScreenShows(const std::function<bool(const KivTest::CCapture&)>& shows, DWORD dwTimeout)
{
    RECT rcClient{};
    ::GetClientRect(m_View.GetSafeHwnd(), &rcClient);
    POINT origin{0, 0};
    ::ClientToScreen(m_View.GetSafeHwnd(), &origin);
    const RECT rcScreen{origin.x, origin.y, origin.x + rcClient.right, origin.y + rcClient.bottom};
    // Presenting goes through the X server: render and look until it shows.
    return KivTest::PumpUntil(
        [&] {
            ::InvalidateRect(m_View.GetSafeHwnd(), nullptr, FALSE);
            ::UpdateWindow(m_View.GetSafeHwnd());
            // Overwritten on every try, so after a timeout it still holds the last picture that
            // failed.
            m_Capture = KivTest::CaptureScreen(rcScreen);
            return shows(m_Capture);
        },
        dwTimeout);
}
} // namespace ViewD3DTest
