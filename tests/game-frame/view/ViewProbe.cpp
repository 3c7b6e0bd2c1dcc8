/*
 * Compares window captures pixel by pixel for the view tests and builds the reference pictures
 * they are held against. One colour test, Close, stands behind counting differences, counting
 * foreign pixels and finding the bounds of what was drawn. References are drawn from the resources
 * of Tableshell.dll onto the ground colour and returned as captures, so they can be passed
 * straight to Differences.
 */
#include <windows.h>

#include "tests/game-frame/view/ViewProbe.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/framework/Image.h"
#include "ui/images/PngImage.h"

namespace ViewTest
{
namespace
{
// A capture pixel has red in its third byte, a COLORREF in its lowest: 0x00FF0000 matches RGB(255,
// 0, 0). The tolerance applies to each channel separately.
bool Close(DWORD a, COLORREF b, int nTolerance)
{
    const int r = (a >> 16) & 0xFF, g = (a >> 8) & 0xFF, bl = a & 0xFF;
    return std::abs(r - GetRValue(b)) <= nTolerance && std::abs(g - GetGValue(b)) <= nTolerance &&
           std::abs(bl - GetBValue(b)) <= nTolerance;
}
} // namespace

int Differences(const KivTest::CCapture& a, int x, int y, const KivTest::CCapture& b, int xb, int yb, int cx, int cy,
                int nTolerance)
{
    const auto Inside = [cx, cy](const KivTest::CCapture& c, int l, int t) {
        return l >= 0 && t >= 0 && l + cx <= c.m_nWidth && t + cy <= c.m_nHeight;
    };
    if (!Inside(a, x, y) || !Inside(b, xb, yb))
    {
        // The 0 returned next would read as a perfect match, so the failure is recorded here.
        ADD_FAILURE() << "compared box " << cx << "x" << cy << " lies outside a capture";
        return 0;
    }
    int nCount = 0;
    for (int j = 0; j < cy; ++j)
        for (int i = 0; i < cx; ++i)
        {
            const DWORD pa = a.At(x + i, y + j);
            const DWORD pb = b.At(xb + i, yb + j);
            const COLORREF cb = RGB((pb >> 16) & 0xFF, (pb >> 8) & 0xFF, pb & 0xFF);
            if (!Close(pa, cb, nTolerance))
                ++nCount;
        }
    return nCount;
}

int NotColour(const KivTest::CCapture& a, const RECT& rc, COLORREF crColour, int nTolerance)
{
    int nCount = 0;
    for (int y = rc.top; y < rc.bottom; ++y)
        for (int x = rc.left; x < rc.right; ++x)
            if (!Close(a.At(x, y), crColour, nTolerance))
                ++nCount;
    return nCount;
}

RECT InkBox(const KivTest::CCapture& a, const RECT& rc, COLORREF crColour, int nTolerance)
{
    // Starts inside out, so the first pixel found sets all four sides: one at (5, 6) gives 5, 6, 7
    // as left, top and bottom, and 6 as right.
    RECT box{rc.right, rc.bottom, rc.left, rc.top};
    for (int y = rc.top; y < rc.bottom; ++y)
        for (int x = rc.left; x < rc.right; ++x)
            if (!Close(a.At(x, y), crColour, nTolerance))
            {
                box.left = x < box.left ? x : box.left;
                box.top = y < box.top ? y : box.top;
                box.right = x + 1 > box.right ? x + 1 : box.right;
                box.bottom = y + 1 > box.bottom ? y + 1 : box.bottom;
            }
    // Still inside out means that nothing was found.
    if (box.left >= box.right)
        return RECT{};
    return box;
}

HINSTANCE TableshellModule()
{
    // Finds the DLL only if the process has already loaded it, and adds no reference to release.
    return ::GetModuleHandleW(L"Tableshell.dll");
}

KivTest::CCapture PictureOnGround(LPCWSTR pszResource, int nWidth, int nHeight)
{
    CImage image;
    image.Create(nWidth, nHeight, 32);
    HDC hDC = image.GetDC();
    CDC* pDC = CDC::FromHandle(hDC);
    pDC->FillSolidRect(0, 0, nWidth, nHeight, kGround);
    CPngImage picture;
    if (picture.LoadImageW(TableshellModule(), pszResource))
        picture.DrawImage(pDC, 0, 0);
    KivTest::CCapture capture = KivTest::CaptureDC(hDC, nWidth, nHeight);
    image.ReleaseDC();
    return capture;
}
} // namespace ViewTest
