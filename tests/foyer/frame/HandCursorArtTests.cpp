// The frame's hand cursor (130) as the system draws it: a hand on transparency, pointing
// with its fingertip at the hot spot, over any ground.
#include <windows.h>

#include <gtest/gtest.h>

#include "tests/support/Capture.h"

#include <algorithm>

namespace
{
constexpr UINT kHandCursor = 130;
constexpr int kSize = 32;

// The cursor drawn over a solid ground, read back.
KivTest::CCapture DrawnOver(HCURSOR hCursor, COLORREF crGround)
{
    BITMAPINFO info = {};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), kSize, -kSize, 1, 32, BI_RGB};
    HDC hDC = ::CreateCompatibleDC(nullptr);
    void* pBits = nullptr;
    HBITMAP hBitmap = ::CreateDIBSection(hDC, &info, DIB_RGB_COLORS, &pBits, nullptr, 0);
    HGDIOBJ hOld = ::SelectObject(hDC, hBitmap);
    HBRUSH hGround = ::CreateSolidBrush(crGround);
    const RECT rc = {0, 0, kSize, kSize};
    ::FillRect(hDC, &rc, hGround);
    ::DeleteObject(hGround);
    ::DrawIconEx(hDC, 0, 0, hCursor, kSize, kSize, 0, nullptr, DI_NORMAL);
    KivTest::CCapture capture = KivTest::CaptureDC(hDC, kSize, kSize);
    ::SelectObject(hDC, hOld);
    ::DeleteObject(hBitmap);
    ::DeleteDC(hDC);
    return capture;
}

TEST(FrameHandCursor, IsAHandOnTransparencyWithItsTipAtTheHotSpot)
{
    HCURSOR hCursor = static_cast<HCURSOR>(
        ::LoadImageW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(kHandCursor), IMAGE_CURSOR, kSize, kSize, 0));
    ASSERT_NE(hCursor, nullptr);
    ICONINFO icon = {};
    ASSERT_TRUE(::GetIconInfo(hCursor, &icon));
    ::DeleteObject(icon.hbmColor);
    ::DeleteObject(icon.hbmMask);

    const COLORREF crWhite = RGB(255, 255, 255), crGreen = RGB(0, 96, 0);
    const KivTest::CCapture overWhite = DrawnOver(hCursor, crWhite);
    const KivTest::CCapture overGreen = DrawnOver(hCursor, crGreen);
    ASSERT_EQ(overWhite.m_nWidth, kSize);
    ASSERT_EQ(overGreen.m_nWidth, kSize);

    // Where the ground shows through on both, the cursor is transparent; where both agree
    // on another colour, it is the hand. Nothing of the key's pink is left anywhere.
    int nClear = 0, nInk = 0, nFill = 0, nPink = 0, nTop = kSize;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x)
        {
            const COLORREF crA = KivTest::PixelOf(overWhite, x, y);
            const COLORREF crB = KivTest::PixelOf(overGreen, x, y);
            for (COLORREF cr : {crA, crB})
                nPink += GetRValue(cr) > 160 && GetBValue(cr) > 160 && GetGValue(cr) < 140 ? 1 : 0;
            if (crA == crWhite && crB == crGreen)
            {
                ++nClear;
                continue;
            }
            EXPECT_EQ(crA, crB) << "half-transparent at " << x << "," << y;
            nInk += crA == RGB(0, 0, 0) ? 1 : 0;
            nFill += crA == crWhite ? 1 : 0;
            nTop = std::min(nTop, y);
        }
    EXPECT_EQ(nPink, 0);
    EXPECT_GT(nClear, kSize * kSize * 3 / 4);
    EXPECT_GT(nInk, 30);    // the outline
    EXPECT_GT(nFill, 50);   // the white hand inside it
    // The fingertip is the hand's top and the hot spot.
    EXPECT_EQ(static_cast<int>(icon.yHotspot), nTop);
    EXPECT_EQ(KivTest::PixelOf(overGreen, static_cast<int>(icon.xHotspot), static_cast<int>(icon.yHotspot)),
              RGB(0, 0, 0));
    ::DestroyCursor(hCursor);
}
} // namespace
