/*
 * Gives the skinned controls shared cursor, colour, redraw and frame helpers that keep no state of
 * their own. The colour helpers ask the render manager on each call, so a changed scheme shows at
 * the caller's next paint.
 */
#include <windows.h>

#include "platform/framework/Wnd.h"
#include "ui/images/SkinRenderManager.h"
#include "ui/skin/SkinControlSupport.h"
#include "ui/skin/VeneerModule.h"

namespace VeneerControls {

HCURSOR HandCursor()
{
    if (HCURSOR hCursor = ::LoadCursorW(Veneer::GetModule(), MAKEINTRESOURCEW(2000)))
        return hCursor;
    return ::LoadCursorW(nullptr, IDC_HAND);
}

COLORREF SchemeColor(double dSaturation, double dBrightness)
{
    if (CSkinRenderManager* pRender = CSkinRenderManager::GetInstance())
        return pRender->RenderColor(dSaturation, dBrightness);
    COLORRGB rgb = CSkinRenderManager::HSBToRGB(CSkinRenderManager::kNeutralHue, dSaturation, dBrightness);
    return RGB(rgb.bRed, rgb.bGreen, rgb.bBlue);
}

COLORREF SchemeColor(COLORREF crColor)
{
    if (CSkinRenderManager* pRender = CSkinRenderManager::GetInstance())
        return pRender->RenderColor(crColor);
    return crColor;
}

void RedrawNow(CWnd* pWnd)
{
    // Painting happens before this returns, so a caller must set its new state first.
    if (HWND hWnd = CWnd::HandleOf(pWnd); ::IsWindow(hWnd))
        ::RedrawWindow(hWnd, nullptr, nullptr,
                       RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ERASENOW);
}

void FrameSolid(HDC hDC, const RECT& rc, COLORREF crColor)
{
    // The brush lives for this call only; FrameRect draws just inside the rectangle.
    HBRUSH hBrush = ::CreateSolidBrush(crColor);
    ::FrameRect(hDC, &rc, hBrush);
    ::DeleteObject(hBrush);
}

} // namespace VeneerControls
