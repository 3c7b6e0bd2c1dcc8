// Shared pieces of Veneer's core tests: the managers every program makes at start-up,
// message pumping and pixel comparisons.
#pragma once

#include <windows.h>

#include "tests/support/WindowTest.h"
#include "ui/images/BitImage.h"
#include "ui/skin/SkinResourceManager.h"

namespace VeneerTest {

// The program's render and resource managers, constructed render manager first as the
// programs do. No scheme is applied until a test applies one.
CSkinRenderManager& Render();
CSkinResourceManager& Resource();

// The test program's own module: the fixture templates and pictures.
HINSTANCE TestModule();
HINSTANCE VeneerModule();

using KivTest::Near;
using KivTest::PixelAt;
using KivTest::Pump;
using KivTest::PumpUntil;
// Pixels of the box (x, y, cx, cy) of the drawn image that differ from the strip's cell
// nCell (cells of cxCell side by side) by more than the tolerance in some channel.
inline int CellMismatches(const CImage& drawn, int x, int y, const CImage& strip, int nCell, int cxCell,
                          int cyCell, int nTolerance = 0)
{
    return KivTest::Mismatches(drawn, x, y, cxCell, cyCell, strip, nCell * cxCell, 0, nTolerance);
}
// a * alpha / 255 + b * (255 - alpha) / 255, per channel.
COLORREF Blend(COLORREF crOver, COLORREF crUnder, int nAlpha);

// Held by every window test from set-up to tear-down (a process-wide named mutex).
class CScreenLock
{
public:
    CScreenLock();
    ~CScreenLock();
    CScreenLock(const CScreenLock&) = delete;
    CScreenLock& operator=(const CScreenLock&) = delete;

private:
    HANDLE m_hMutex;
};

// Above every window that is not topmost, without taking the activation.
void BringToTop(HWND hWnd);

} // namespace VeneerTest

// Tests with windows: one at a time on the display (CTest runs test processes side by
// side, and a maximised dialog of one covers the screen shots of another), and none left
// behind.
class VeneerWindowTest : public KivTest::WindowTest
{
private:
    VeneerTest::CScreenLock m_ScreenLock;
};
