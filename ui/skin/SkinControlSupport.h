// Helpers shared by the skinned controls (internal to Veneer, not exported).
#pragma once

#include <windows.h>

#include "platform/framework/Gdi.h"

class CWnd;

namespace VeneerControls {

// Cursor 2000 of Veneer.dll; the system hand when the library has none.
HCURSOR HandCursor();
// A scheme colour from saturation and brightness; a fixed grey without a render manager.
COLORREF SchemeColor(double dSaturation, double dBrightness);
// The colour recoloured by the scheme; unchanged without a render manager.
COLORREF SchemeColor(COLORREF crColor);
// A colour member of -1 stands for the shared colour of the same role; a shared colour
// that is still -1 (no scheme applied yet) falls back to the given default.
inline COLORREF Resolve(COLORREF crOwn, COLORREF crShared, COLORREF crDefault)
{
    if (crOwn != CLR_INVALID)
        return crOwn;
    return crShared != CLR_INVALID ? crShared : crDefault;
}
// RedrawWindow with invalidate, erase, update now and erase now, when the window exists.
void RedrawNow(CWnd* pWnd);
// A one-pixel frame of one colour.
void FrameSolid(HDC hDC, const RECT& rc, COLORREF crColor);

} // namespace VeneerControls
