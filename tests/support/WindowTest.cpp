/*
 * Builds the window tests' helpers on PumpMessages. Captures force a repaint and pump before they
 * read the window's own surface, Mismatches compares pixel by pixel through PixelAt and Near, and
 * the fixture checks the window count of SetUp again in TearDown.
 */
#include <windows.h>

#include <cstdlib>

#include "tests/support/Leaks.h"
#include "tests/support/WindowTest.h"

namespace KivTest {

namespace {

bool PreTranslate(MSG* pMsg)
{
    return CWnd::WalkPreTranslateTree(nullptr, pMsg) != FALSE;
}

CCapture CaptureOwnSurface(HWND hWnd, bool bWholeWindow)
{
    ::RedrawWindow(hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_UPDATENOW | RDW_ALLCHILDREN);
    Pump(60);
    RECT rc{};
    // A window DC starts at the window's corner, so the screen rectangle moves to the origin: (40,
    // 40)-(560, 460) becomes (0, 0)-(520, 420), and right and bottom serve as width and height.
    if (bWholeWindow)
    {
        ::GetWindowRect(hWnd, &rc);
        ::OffsetRect(&rc, -rc.left, -rc.top);
    }
    else
        ::GetClientRect(hWnd, &rc);
    HDC hDC = bWholeWindow ? ::GetWindowDC(hWnd) : ::GetDC(hWnd);
    CCapture capture = CaptureDC(hDC, rc.right, rc.bottom);
    ::ReleaseDC(hWnd, hDC);
    return capture;
}

} // namespace

void Pump(DWORD dwMilliseconds, PumpMode eMode)
{
    PumpMessages(dwMilliseconds, eMode == PumpMode::PreTranslate ? &PreTranslate : nullptr);
    // Temporary wrappers obtained before a Pump must not be used after it.
    CWnd::DeleteTempMap();
}

CCapture CaptureClient(HWND hWnd)
{
    return CaptureOwnSurface(hWnd, false);
}

CCapture CaptureWindow(HWND hWnd)
{
    return CaptureOwnSurface(hWnd, true);
}

COLORREF PixelAt(const CImage& image, int x, int y)
{
    if (image.GetBPP() == 32 || image.GetBPP() == 24)
    {
        const auto* p = static_cast<const BYTE*>(image.GetPixelAddress(x, y));
        if (!p)
            return CLR_INVALID;
        // Memory holds blue, green, red: bytes 10 20 30 (hex) give 0x102030.
        return RGB(p[2], p[1], p[0]);
    }
    return image.GetPixel(x, y);
}

bool Near(COLORREF a, COLORREF b, int nTolerance)
{
    return std::abs(GetRValue(a) - GetRValue(b)) <= nTolerance && std::abs(GetGValue(a) - GetGValue(b)) <= nTolerance &&
           std::abs(GetBValue(a) - GetBValue(b)) <= nTolerance;
}

int Mismatches(const CImage& drawn, int x, int y, int cx, int cy, const CImage& source, int xSrc, int ySrc,
               int nTolerance)
{
    int n = 0;
    for (int j = 0; j < cy; ++j)
        for (int i = 0; i < cx; ++i)
            if (!Near(PixelAt(drawn, x + i, y + j), PixelAt(source, xSrc + i, ySrc + j), nTolerance))
                ++n;
    return n;
}

std::string Utf8(std::wstring_view text)
{
    if (text.empty())
        return {};
    const int nLength = static_cast<int>(text.size());
    // With an explicit length the count includes no terminating null.
    const int n = ::WideCharToMultiByte(CP_UTF8, 0, text.data(), nLength, nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<size_t>(n), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, text.data(), nLength, out.data(), n, nullptr, nullptr);
    return out;
}

bool CHostWnd::CreateHost(int x, int y, int cx, int cy)
{
    if (!CreateEx(0, nullptr, L"test host", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, x, y, cx, cy, nullptr, nullptr))
        return false;
    SetForegroundWindow();
    Pump(30);
    return true;
}

void WindowTest::SetUp()
{
    m_nWindows = ThreadWindowCount();
}

void WindowTest::TearDown()
{
    // Messages still queued may destroy windows, so they are served before the count.
    Pump(10);
    EXPECT_EQ(ThreadWindowCount(), m_nWindows) << "a window was left behind";
}

} // namespace KivTest
