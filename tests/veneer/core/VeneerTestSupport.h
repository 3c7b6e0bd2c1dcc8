// Shared pieces of Veneer's core tests: the managers every program makes at start-up,
// message pumping and pixel comparisons.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include "platform/framework/Image.h"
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

// 0xRRGGBB of a pixel (alpha dropped), as COLORREF.
COLORREF PixelAt(const CImage& image, int x, int y);
// Pixels of the box (x, y, cx, cy) of the drawn image that differ from the strip's cell
// nCell (cells of cxCell side by side) by more than the tolerance in some channel.
int CellMismatches(const CImage& drawn, int x, int y, const CImage& strip, int nCell, int cxCell,
                   int cyCell, int nTolerance = 0);
// Channel-wise difference is at most the tolerance.
bool Near(COLORREF a, COLORREF b, int nTolerance);
// a * alpha / 255 + b * (255 - alpha) / 255, per channel.
COLORREF Blend(COLORREF crOver, COLORREF crUnder, int nAlpha);

// Live GDI objects of the process.
DWORD GdiObjects();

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
class VeneerWindowTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

private:
    VeneerTest::CScreenLock m_ScreenLock;
    int m_nWindows = 0;
};
