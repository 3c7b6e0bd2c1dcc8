/*
 * Draws the picture into a 32-bit image, starts from a region covering all of it, subtracts the
 * key-coloured runs row by row and hands what is left to the window.
 */
#include <windows.h>

#include "lobby/shell/WindowShape.h"

#include "platform/framework/Gdi.h"
#include "platform/framework/Image.h"
#include "platform/framework/Wnd.h"
#include "ui/images/PngImage.h"

#include <algorithm>

bool ShapeWindowFromPicture(CWnd& wnd, CPngImage& picture, COLORREF crKey, std::initializer_list<RECT> parts)
{
    if (picture.IsNull())
        return false;
    const int cx = picture.GetWidth();
    const int cy = picture.GetHeight();
    CImage image;
    if (cx <= 0 || cy <= 0 || !image.Create(cx, cy, 32))
        return false;
    HDC hDC = image.GetDC();
    picture.DrawImage(CDC::FromHandle(hDC), 0, 0);
    image.ReleaseDC();

    CRgn region;
    if (!region.CreateRectRgn(0, 0, cx, cy))
        return false;
    CRgn run;
    run.CreateRectRgn(0, 0, 0, 0);
    // Each horizontal run of key pixels is cut out as one rectangle.
    auto cutPart = [&](const RECT& part) {
        const int nLeft = std::max(0, int(part.left));
        const int nRight = std::min(cx, int(part.right));
        for (int y = std::max(0, int(part.top)); y < std::min(cy, int(part.bottom)); ++y)
        {
            const auto* pRow = static_cast<const BYTE*>(image.GetPixelAddress(0, y));
            // A 32-bit pixel is stored blue, green, red, so the bytes are read in reverse to make
            // a COLORREF. The comparison is exact: a shade one step off the key stays part of the
            // window.
            auto isKey = [pRow, crKey](int x) {
                const BYTE* p = pRow + x * 4;
                return RGB(p[2], p[1], p[0]) == crKey;
            };
            int x = nLeft;
            while (x < nRight)
            {
                if (!isKey(x))
                {
                    ++x;
                    continue;
                }
                const int nStart = x;
                while (x < nRight && isKey(x))
                    ++x;
                // Right and bottom edges are exclusive: key pixels 3 to 6 in row 2 give the
                // rectangle (3, 2, 7, 3).
                run.SetRectRgn(nStart, y, x, y + 1);
                region.CombineRgn(&region, &run, RGN_DIFF);
            }
        }
    };
    if (parts.size() == 0)
        cutPart(RECT{0, 0, cx, cy});
    for (const RECT& part : parts)
        cutPart(part);
    // The system owns the region once it is set, so Detach keeps the local object from deleting
    // it.
    wnd.SetWindowRgn(static_cast<HRGN>(region.Detach()), TRUE);
    return true;
}
