// GDI drawing shared by CBitImage and CBitImageEx (inside Pictor only).
#pragma once

#include <windows.h>

#include "platform/framework/Gdi.h"
#include "platform/framework/Image.h"
#include "ui/images/BitImage.h"

namespace PictorDraw {

// The visible part of a destination box inside a clip rectangle.
void VisiblePart(int x, int y, int cx, int cy, int xSrc, int ySrc, const RECT& rcClip,
                 tagImageRender& render);
bool Intersects(const RECT& rc, int x, int y, int cx, int cy);

// 1:1 draws through the clip frame: false without a bitmap, true with nothing drawn when
// the box misses the DC's clip box, else only the visible part is drawn.
bool TransDraw(const CImage& image, HDC hDC, int x, int y, int cx, int cy, int xSrc, int ySrc,
               COLORREF crKey);
bool AlphaDraw(const CImage& image, HDC hDC, int x, int y, int cx, int cy, int xSrc, int ySrc,
               BYTE cbAlpha);
bool BlendDraw(const CImage& image, HDC hDC, int x, int y, int cx, int cy, int xSrc, int ySrc,
               COLORREF crKey, BYTE cbAlpha);

// Stretched forms: equal sizes take the 1:1 draw; otherwise the source part is stretched
// into a temporary 32-bit image of the destination size, drawn 1:1 from its origin.
bool TransDrawStretch(const CImage& image, HDC hDC, int x, int y, int cx, int cy, int xSrc,
                      int ySrc, int cxSrc, int cySrc, COLORREF crKey);
bool AlphaDrawStretch(const CImage& image, HDC hDC, int x, int y, int cx, int cy, int xSrc,
                      int ySrc, int cxSrc, int cySrc, BYTE cbAlpha);
bool BlendDrawStretch(const CImage& image, HDC hDC, int x, int y, int cx, int cy, int xSrc,
                      int ySrc, int cxSrc, int cySrc, COLORREF crKey, BYTE cbAlpha);

bool CreateRegion(const CImage& image, CRgn& rgn, int x, int y, int cx, int cy, COLORREF crKey);

// Tiles from (x, y) over cx by cy; each tile that meets the DC's clip box is handed to
// drawTile(x, y, cx, cy), which draws the top-left part of the image there.
template <class DrawTile>
bool Tile(const CImage& image, HDC hDC, int x, int y, int cx, int cy, DrawTile drawTile)
{
    if (image.IsNull())
        return false;
    if (cx <= 0)
        return true;
    RECT rcClip = {};
    ::GetClipBox(hDC, &rcClip);
    const int w = image.GetWidth();
    const int h = image.GetHeight();
    for (int xTile = x; xTile < x + cx; xTile += w)
    {
        const int cxTile = (x + cx - xTile) < w ? (x + cx - xTile) : w;
        for (int yTile = y; yTile < y + cy; yTile += h)
        {
            const int cyTile = (y + cy - yTile) < h ? (y + cy - yTile) : h;
            if (Intersects(rcClip, xTile, yTile, cxTile, cyTile))
                drawTile(xTile, yTile, cxTile, cyTile);
        }
    }
    return true;
}

} // namespace PictorDraw
