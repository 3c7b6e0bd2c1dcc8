// Helpers shared by the skinned controls (internal to Veneer, not exported).
#pragma once

#include <windows.h>

#include "platform/framework/Gdi.h"

class CWnd;

namespace VeneerControls {

// The resource manager's default font; before the first scheme is applied (or without a
// resource manager) the window's own font, else the stock GUI font.
HFONT DefaultFont(HWND hWndFallback = nullptr);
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

// A memory DC with a compatible bitmap of the given size, for flicker-free painting.
class CBufferDC
{
public:
    CBufferDC(HDC hTarget, int cx, int cy);
    ~CBufferDC();
    CBufferDC(const CBufferDC&) = delete;
    CBufferDC& operator=(const CBufferDC&) = delete;

    bool IsValid() const { return m_hDC != nullptr; }
    HDC GetHdc() const { return m_hDC; }
    CDC* GetDC() const { return CDC::FromHandle(m_hDC); }
    // Copies the whole buffer to (x, y) of the target.
    void CopyTo(HDC hTarget, int x, int y) const;

private:
    HDC m_hDC = nullptr;
    HBITMAP m_hBitmap = nullptr;
    HGDIOBJ m_hOldBitmap = nullptr;
    int m_cx = 0;
    int m_cy = 0;
};

} // namespace VeneerControls
