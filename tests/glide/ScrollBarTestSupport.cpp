/*
 * Finds a window's scroll bars, works them with mouse messages and reads back what was drawn on
 * them. Places come from the window's style, its client area and its scroll info, run through the
 * same layout code that the geometry tests check. BarInWindow and the captures count from the
 * window's corner, while OnBar and MiddleOf give screen points for Press, MoveTo and Release.
 * Those three send their messages directly, so the window has handled each one when the call
 * returns. A drag is a Press, some MoveTo calls and a Release, in that order.
 */
#include "ScrollBarTestSupport.h"

#include <gtest/gtest.h>

#include "platform/framework/Image.h"

namespace GlideTest {

namespace {
constexpr int kTile = 16;

// The window DC covers the borders and bars as well as the client area, so pixel 0, 0 of the
// capture is the window's corner, as in BarInWindow.
KivTest::CCapture CaptureAsIs(HWND hWnd)
{
    RECT rc{};
    ::GetWindowRect(hWnd, &rc);
    HDC hDC = ::GetWindowDC(hWnd);
    KivTest::CCapture capture = KivTest::CaptureDC(hDC, rc.right - rc.left, rc.bottom - rc.top);
    ::ReleaseDC(hWnd, hDC);
    return capture;
}

// Bars a scroll call changed are drawn once the thread's queue runs, as a user sees them:
// that drawing is delivered before the window is read.
void DeliverPendingPaints(HWND hWnd)
{
    // Registering the same string again gives the same message number, which is how the test gets
    // it without sharing a constant.
    const UINT uPaint = ::RegisterWindowMessageW(L"GlidePaintBars");
    MSG msg;
    // The filter asks for this one message, so posted mouse input stays queued and reading the bar
    // does not move it.
    while (::PeekMessageW(&msg, hWnd, uPaint, uPaint, PM_REMOVE))
        ::DispatchMessageW(&msg);
}

KivTest::CCapture Capture(HWND hWnd, bool bAsIs)
{
    DeliverPendingPaints(hWnd);
    return bAsIs ? CaptureAsIs(hWnd) : KivTest::CaptureWindow(hWnd);
}

const CImage& Sheet()
{
    // Loaded once, at first use. GetModuleHandleW does not load a module, so Veneer.dll must
    // already be in the process by then.
    static CImage s_Sheet = [] {
        CImage sheet;
        sheet.LoadFromResource(::GetModuleHandleW(L"Veneer.dll"), 2032u);
        return sheet;
    }();
    return s_Sheet;
}

// The grip's lines: the sheet's ink, far darker than any tile's ground.
bool IsInk(COLORREF cr)
{
    return GetRValue(cr) < 0x70 && GetGValue(cr) < 0x90 && GetBValue(cr) < 0xB0;
}
} // namespace

// Gives an empty rectangle when the style says the window has no such bar. Otherwise the bar is
// taken to touch the client area on its right or bottom side: a client area of 1, 1 to 303, 235
// and a 17-pixel bar give 303, 1 to 320, 235.
RECT BarInWindow(HWND hWnd, int nBar)
{
    const LONG_PTR style = ::GetWindowLongPtrW(hWnd, GWL_STYLE);
    if ((style & (nBar == SB_VERT ? WS_VSCROLL : WS_HSCROLL)) == 0)
        return RECT{};
    RECT rcWindow, rcClient;
    ::GetWindowRect(hWnd, &rcWindow);
    ::GetClientRect(hWnd, &rcClient);
    ::MapWindowPoints(hWnd, nullptr, reinterpret_cast<POINT*>(&rcClient), 2);
    ::OffsetRect(&rcClient, -rcWindow.left, -rcWindow.top);
    if (nBar == SB_VERT)
        return RECT{rcClient.right, rcClient.top, rcClient.right + ::GetSystemMetrics(SM_CXVSCROLL), rcClient.bottom};
    return RECT{rcClient.left, rcClient.bottom, rcClient.right, rcClient.bottom + ::GetSystemMetrics(SM_CYHSCROLL)};
}

SCROLLINFO InfoOf(HWND hWnd, int nBar)
{
    SCROLLINFO info{sizeof(info), SIF_ALL, 0, 0, 0, 0, 0};
    ::GetScrollInfo(hWnd, nBar, &info);
    return info;
}

// Uses the position in force now, so the result goes stale as soon as the list scrolls. Callers
// that compare against an earlier state must keep a copy.
Glide::tagBarLayout LayoutOf(HWND hWnd, int nBar)
{
    const SCROLLINFO info = InfoOf(hWnd, nBar);
    return Glide::LayoutBar(BarInWindow(hWnd, nBar), nBar == SB_VERT, info, info.nPos, false);
}

POINT OnBar(HWND hWnd, int nBar, int nAlong)
{
    const RECT rc = BarInWindow(hWnd, nBar);
    RECT rcWindow;
    ::GetWindowRect(hWnd, &rcWindow);
    if (nBar == SB_VERT)
        return POINT{rcWindow.left + (rc.left + rc.right) / 2, rcWindow.top + rc.top + nAlong};
    return POINT{rcWindow.left + rc.left + nAlong, rcWindow.top + (rc.top + rc.bottom) / 2};
}

POINT MiddleOf(HWND hWnd, int nBar, Glide::Part part)
{
    const RECT rc = Glide::PartRect(LayoutOf(hWnd, nBar), part);
    RECT rcWindow;
    ::GetWindowRect(hWnd, &rcWindow);
    return POINT{rcWindow.left + (rc.left + rc.right) / 2, rcWindow.top + (rc.top + rc.bottom) / 2};
}

// Asks for the hit test first and passes its answer on with the press, as the system does for a
// real one. Both messages take screen coordinates.
void Press(HWND hWnd, int nBar, POINT ptScreen)
{
    const LRESULT nHit = ::SendMessageW(hWnd, WM_NCHITTEST, 0, MAKELPARAM(ptScreen.x, ptScreen.y));
    EXPECT_EQ(nBar == SB_VERT ? HTVSCROLL : HTHSCROLL, nHit) << "the system places the bar where the test does";
    ::SendMessageW(hWnd, WM_NCLBUTTONDOWN, static_cast<WPARAM>(nHit), MAKELPARAM(ptScreen.x, ptScreen.y));
}

// Mouse moves carry client coordinates, unlike the press. Over a bar they lie outside the client
// area, as they do for a window that holds the capture.
void MoveTo(HWND hWnd, POINT ptScreen)
{
    POINT pt = ptScreen;
    ::ScreenToClient(hWnd, &pt);
    ::SendMessageW(hWnd, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
}

void Release(HWND hWnd, POINT ptScreen)
{
    POINT pt = ptScreen;
    ::ScreenToClient(hWnd, &pt);
    ::SendMessageW(hWnd, WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
}

// No messages are pumped between the two, so a click on an arrow gives a single step and no
// repeats.
void Click(HWND hWnd, int nBar, POINT ptScreen)
{
    Press(hWnd, nBar, ptScreen);
    Release(hWnd, ptScreen);
}

// Returns the middle of the inked stretch, counted from the bar's start like nThumbStart, or -1
// when no ink is found. Ink from 96 to 103 gives (96 + 103 + 1) / 2 = 100.
int DrawnGrip(HWND hWnd, int nBar, bool bAsIs)
{
    const KivTest::CCapture shot = Capture(hWnd, bAsIs);
    const RECT rc = BarInWindow(hWnd, nBar);
    const bool bVertical = nBar == SB_VERT;
    const int nLength = bVertical ? rc.bottom - rc.top : rc.right - rc.left;
    const int nWidth = bVertical ? rc.right - rc.left : rc.bottom - rc.top;
    int nFirst = -1, nLast = -1;
    // Between the arrows only, which carry ink of their own; across the bar, inside its edges.
    for (int nAlong = nWidth; nAlong < nLength - nWidth; ++nAlong)
        for (int nAcross = 2; nAcross < nWidth - 2; ++nAcross)
        {
            const int x = rc.left + (bVertical ? nAcross : nAlong);
            const int y = rc.top + (bVertical ? nAlong : nAcross);
            if (IsInk(KivTest::PixelOf(shot, x, y)))
            {
                if (nFirst < 0)
                    nFirst = nAlong;
                nLast = nAlong;
                // One inked pixel is enough to count this step along the bar.
                break;
            }
        }
    return nFirst < 0 ? -1 : (nFirst + nLast + 1) / 2;
}

// Compares only the first arrow, the square at the bar's top or left end, and returns how many of
// its pixels differ from the sheet.
int ArrowMismatches(HWND hWnd, int nBar, bool bAsIs)
{
    const KivTest::CCapture shot = Capture(hWnd, bAsIs);
    const RECT rc = BarInWindow(hWnd, nBar);
    const int nColumn = nBar == SB_VERT ? 0 : 2;   // up, left
    // The tile is stretched to the bar's width: each pixel against the tile pixel it came from.
    const int nSize = nBar == SB_VERT ? rc.right - rc.left : rc.bottom - rc.top;
    int nMismatches = 0;
    for (int y = 0; y < nSize; ++y)
        for (int x = 0; x < nSize; ++x)
        {
            // On a 17-pixel bar x = 16 reads tile pixel 16 * 16 / 17 = 15, so the division never
            // reaches into the next tile.
            const COLORREF crSheet = KivTest::PixelAt(Sheet(), nColumn * kTile + x * kTile / nSize, y * kTile / nSize);
            if (!KivTest::Near(KivTest::PixelOf(shot, rc.left + x, rc.top + y), crSheet, 2))
                ++nMismatches;
        }
    return nMismatches;
}

void Shot(HWND hWnd, LPCWSTR pszName)
{
    EXPECT_TRUE(KivTest::CaptureWindow(hWnd).SavePng(KivTest::ScreenshotFolder() + L"\\" + pszName));
}

} // namespace GlideTest
