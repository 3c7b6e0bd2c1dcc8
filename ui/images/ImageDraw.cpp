#include <windows.h>

#include "ui/images/ImageDraw.h"

namespace PictorDraw {

namespace {

// Clip frame shared by the 1:1 draws. Returns false without a bitmap; sets bDraw when a
// visible part with a positive size remains.
bool ClipFrame(const CImage& image, HDC hDC, int x, int y, int cx, int cy, int xSrc, int ySrc,
               tagImageRender& render, bool& bDraw)
{
    bDraw = false;
    RECT rcClip = {};
    ::GetClipBox(hDC, &rcClip);
    if (image.IsNull())
        return false;
    if (!Intersects(rcClip, x, y, cx, cy))
        return true;
    VisiblePart(x, y, cx, cy, xSrc, ySrc, rcClip, render);
    bDraw = render.cxRender > 0 && render.cyRender > 0;
    return true;
}

BYTE* Row(CImage& image, int y)
{
    return static_cast<BYTE*>(image.GetBits()) + static_cast<ptrdiff_t>(y) * image.GetPitch();
}

// Blends the image part over the target's pixels; with bKeyed, key pixels keep the target.
void BlendPart(const CImage& image, HDC hDC, const tagImageRender& r, bool bKeyed, COLORREF crKey,
               BYTE cbAlpha)
{
    CImage part;
    CImage under;
    if (!part.Create(r.cxRender, r.cyRender, 32) || !under.Create(r.cxRender, r.cyRender, 32))
        return;
    HDC hImageDC = image.GetDC();
    HDC hPartDC = part.GetDC();
    ::BitBlt(hPartDC, 0, 0, r.cxRender, r.cyRender, hImageDC, r.nXImage, r.nYImage, SRCCOPY);
    part.ReleaseDC();
    image.ReleaseDC();
    HDC hUnderDC = under.GetDC();
    ::BitBlt(hUnderDC, 0, 0, r.cxRender, r.cyRender, hDC, r.nXScreen, r.nYScreen, SRCCOPY);
    under.ReleaseDC();

    const float a = static_cast<float>(cbAlpha) / 255.0f;
    const float b = 1.0f - a;
    const BYTE keyB = GetBValue(crKey), keyG = GetGValue(crKey), keyR = GetRValue(crKey);
    for (int y = 0; y < r.cyRender; ++y)
    {
        const BYTE* pSrc = Row(part, y);
        BYTE* pDst = Row(under, y);
        for (int x = 0; x < r.cxRender; ++x, pSrc += 4, pDst += 4)
        {
            if (bKeyed && pSrc[0] == keyB && pSrc[1] == keyG && pSrc[2] == keyR)
                continue;
            for (int c = 0; c < 3; ++c)
                pDst[c] = static_cast<BYTE>(a * pSrc[c] + b * pDst[c]);
            pDst[3] = 0;
        }
    }
    hUnderDC = under.GetDC();
    ::BitBlt(hDC, r.nXScreen, r.nYScreen, r.cxRender, r.cyRender, hUnderDC, 0, 0, SRCCOPY);
    under.ReleaseDC();
}

// Stretches the source part into a new 32-bit image of the destination size.
bool StretchPart(const CImage& image, int cx, int cy, int xSrc, int ySrc, int cxSrc, int cySrc,
                 CImage& stretched)
{
    if (cx <= 0 || cy <= 0 || !stretched.Create(cx, cy, 32))
        return false;
    HDC hImageDC = image.GetDC();
    HDC hDC = stretched.GetDC();
    ::StretchBlt(hDC, 0, 0, cx, cy, hImageDC, xSrc, ySrc, cxSrc, cySrc, SRCCOPY);
    stretched.ReleaseDC();
    image.ReleaseDC();
    return true;
}

} // namespace

bool Intersects(const RECT& rc, int x, int y, int cx, int cy)
{
    if (x > rc.right || y > rc.bottom || x + cx < rc.left || y + cy < rc.top)
        return false;
    return true;
}

void VisiblePart(int x, int y, int cx, int cy, int xSrc, int ySrc, const RECT& rcClip,
                 tagImageRender& render)
{
    const int left = x > rcClip.left ? x : rcClip.left;
    const int top = y > rcClip.top ? y : rcClip.top;
    const int right = (x + cx) < rcClip.right ? (x + cx) : rcClip.right;
    const int bottom = (y + cy) < rcClip.bottom ? (y + cy) : rcClip.bottom;
    render.nXScreen = left;
    render.nYScreen = top;
    render.nXImage = xSrc + left - x;
    render.nYImage = ySrc + top - y;
    render.cxRender = right - left;
    render.cyRender = bottom - top;
}

bool TransDraw(const CImage& image, HDC hDC, int x, int y, int cx, int cy, int xSrc, int ySrc,
               COLORREF crKey)
{
    tagImageRender r = {};
    bool bDraw = false;
    if (!ClipFrame(image, hDC, x, y, cx, cy, xSrc, ySrc, r, bDraw))
        return false;
    if (!bDraw)
        return true;

    const COLORREF crOldText = ::SetTextColor(hDC, RGB(0, 0, 0));
    const COLORREF crOldBack = ::SetBkColor(hDC, RGB(255, 255, 255));

    HDC hMaskDC = ::CreateCompatibleDC(hDC);
    HBITMAP hMask = ::CreateBitmap(r.cxRender, r.cyRender, 1, 1, nullptr);
    if (hMaskDC != nullptr && hMask != nullptr)
    {
        CScopedSelect mask(hMaskDC, hMask);
        ::PatBlt(hMaskDC, 0, 0, r.cxRender, r.cyRender, BLACKNESS);
        HDC hImageDC = image.GetDC();
        const COLORREF crOldImageBack = ::SetBkColor(hImageDC, crKey);
        ::BitBlt(hMaskDC, 0, 0, r.cxRender, r.cyRender, hImageDC, r.nXImage, r.nYImage, SRCINVERT);
        ::BitBlt(hDC, r.nXScreen, r.nYScreen, r.cxRender, r.cyRender, hImageDC, r.nXImage,
                 r.nYImage, SRCINVERT);
        ::BitBlt(hDC, r.nXScreen, r.nYScreen, r.cxRender, r.cyRender, hMaskDC, 0, 0, SRCAND);
        ::BitBlt(hDC, r.nXScreen, r.nYScreen, r.cxRender, r.cyRender, hImageDC, r.nXImage,
                 r.nYImage, SRCINVERT);
        ::SetBkColor(hImageDC, crOldImageBack);
        image.ReleaseDC();
    }
    if (hMask != nullptr)
        ::DeleteObject(hMask);
    if (hMaskDC != nullptr)
        ::DeleteDC(hMaskDC);

    ::SetTextColor(hDC, crOldText);
    ::SetBkColor(hDC, crOldBack);
    return true;
}

bool AlphaDraw(const CImage& image, HDC hDC, int x, int y, int cx, int cy, int xSrc, int ySrc,
               BYTE cbAlpha)
{
    tagImageRender r = {};
    bool bDraw = false;
    if (!ClipFrame(image, hDC, x, y, cx, cy, xSrc, ySrc, r, bDraw))
        return false;
    if (bDraw)
        BlendPart(image, hDC, r, false, 0, cbAlpha);
    return true;
}

bool BlendDraw(const CImage& image, HDC hDC, int x, int y, int cx, int cy, int xSrc, int ySrc,
               COLORREF crKey, BYTE cbAlpha)
{
    tagImageRender r = {};
    bool bDraw = false;
    if (!ClipFrame(image, hDC, x, y, cx, cy, xSrc, ySrc, r, bDraw))
        return false;
    if (bDraw)
        BlendPart(image, hDC, r, true, crKey, cbAlpha);
    return true;
}

bool TransDrawStretch(const CImage& image, HDC hDC, int x, int y, int cx, int cy, int xSrc,
                      int ySrc, int cxSrc, int cySrc, COLORREF crKey)
{
    if (cx == cxSrc && cy == cySrc)
        return TransDraw(image, hDC, x, y, cx, cy, xSrc, ySrc, crKey);
    if (image.IsNull())
        return false;
    CImage stretched;
    if (!StretchPart(image, cx, cy, xSrc, ySrc, cxSrc, cySrc, stretched))
        return true;
    return TransDraw(stretched, hDC, x, y, cx, cy, 0, 0, crKey);
}

bool AlphaDrawStretch(const CImage& image, HDC hDC, int x, int y, int cx, int cy, int xSrc,
                      int ySrc, int cxSrc, int cySrc, BYTE cbAlpha)
{
    if (cx == cxSrc && cy == cySrc)
        return AlphaDraw(image, hDC, x, y, cx, cy, xSrc, ySrc, cbAlpha);
    if (image.IsNull())
        return false;
    CImage stretched;
    if (!StretchPart(image, cx, cy, xSrc, ySrc, cxSrc, cySrc, stretched))
        return true;
    return AlphaDraw(stretched, hDC, x, y, cx, cy, 0, 0, cbAlpha);
}

bool BlendDrawStretch(const CImage& image, HDC hDC, int x, int y, int cx, int cy, int xSrc,
                      int ySrc, int cxSrc, int cySrc, COLORREF crKey, BYTE cbAlpha)
{
    if (cx == cxSrc && cy == cySrc)
        return BlendDraw(image, hDC, x, y, cx, cy, xSrc, ySrc, crKey, cbAlpha);
    if (image.IsNull())
        return false;
    CImage stretched;
    if (!StretchPart(image, cx, cy, xSrc, ySrc, cxSrc, cySrc, stretched))
        return true;
    return BlendDraw(stretched, hDC, x, y, cx, cy, 0, 0, crKey, cbAlpha);
}

bool CreateRegion(const CImage& image, CRgn& rgn, int x, int y, int cx, int cy, COLORREF crKey)
{
    if (image.IsNull())
        return false;
    if (x + cx > image.GetWidth())
        cx = image.GetWidth() - x;
    if (y + cy > image.GetHeight())
        cy = image.GetHeight() - y;
    if (!rgn.CreateRectRgn(0, 0, 0, 0))
        return false;
    if (cx <= 0 || cy <= 0)
        return true;

    CImage part;
    if (!part.Create(cx, cy, 32))
        return true;
    HDC hImageDC = image.GetDC();
    HDC hPartDC = part.GetDC();
    ::BitBlt(hPartDC, 0, 0, cx, cy, hImageDC, x, y, SRCCOPY);
    part.ReleaseDC();
    image.ReleaseDC();

    const BYTE keyB = GetBValue(crKey), keyG = GetGValue(crKey), keyR = GetRValue(crKey);
    HRGN hRow = ::CreateRectRgn(0, 0, 0, 0);
    for (int j = 0; j < cy; ++j)
    {
        const BYTE* p = Row(part, j);
        int l = 0;
        while (l < cx)
        {
            while (l < cx && p[l * 4] == keyB && p[l * 4 + 1] == keyG && p[l * 4 + 2] == keyR)
                ++l;
            if (l >= cx)
                break;
            int k = l;
            while (k < cx && !(p[k * 4] == keyB && p[k * 4 + 1] == keyG && p[k * 4 + 2] == keyR))
                ++k;
            ::SetRectRgn(hRow, l, j, k, j + 1);
            ::CombineRgn(static_cast<HRGN>(rgn.m_hObject), static_cast<HRGN>(rgn.m_hObject), hRow,
                         RGN_OR);
            l = k;
        }
    }
    ::DeleteObject(hRow);
    return true;
}

} // namespace PictorDraw
