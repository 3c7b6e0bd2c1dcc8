#include <windows.h>

#include "platform/framework/Wnd.h"
#include "ui/images/SkinRenderManager.h"
#include "ui/skin/SkinControlSupport.h"
#include "ui/skin/SkinResourceManager.h"
#include "ui/skin/VeneerModule.h"

namespace VeneerControls {

HFONT DefaultFont(HWND hWndFallback)
{
    if (CSkinResourceManager* pManager = CSkinResourceManager::GetInstance())
    {
        if (HFONT hFont = static_cast<HFONT>(pManager->GetDefaultFont().GetSafeHandle()))
            return hFont;
    }
    if (hWndFallback)
    {
        if (auto hFont = reinterpret_cast<HFONT>(::SendMessageW(hWndFallback, WM_GETFONT, 0, 0)))
            return hFont;
    }
    return static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
}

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
    if (pWnd && ::IsWindow(pWnd->GetSafeHwnd()))
        ::RedrawWindow(pWnd->GetSafeHwnd(), nullptr, nullptr,
                       RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ERASENOW);
}

void FrameSolid(HDC hDC, const RECT& rc, COLORREF crColor)
{
    HBRUSH hBrush = ::CreateSolidBrush(crColor);
    ::FrameRect(hDC, &rc, hBrush);
    ::DeleteObject(hBrush);
}

CBufferDC::CBufferDC(HDC hTarget, int cx, int cy) : m_cx(cx), m_cy(cy)
{
    if (cx <= 0 || cy <= 0)
        return;
    HDC hScreen = hTarget ? nullptr : ::GetDC(nullptr);
    HDC hModel = hTarget ? hTarget : hScreen;
    m_hDC = ::CreateCompatibleDC(hModel);
    m_hBitmap = m_hDC ? ::CreateCompatibleBitmap(hModel, cx, cy) : nullptr;
    if (hScreen)
        ::ReleaseDC(nullptr, hScreen);
    if (!m_hBitmap)
    {
        if (m_hDC)
            ::DeleteDC(m_hDC);
        m_hDC = nullptr;
        return;
    }
    m_hOldBitmap = ::SelectObject(m_hDC, m_hBitmap);
}

CBufferDC::~CBufferDC()
{
    if (!m_hDC)
        return;
    ::SelectObject(m_hDC, m_hOldBitmap);
    ::DeleteObject(m_hBitmap);
    ::DeleteDC(m_hDC);
}

void CBufferDC::CopyTo(HDC hTarget, int x, int y) const
{
    if (m_hDC)
        ::BitBlt(hTarget, x, y, m_cx, m_cy, m_hDC, 0, 0, SRCCOPY);
}

} // namespace VeneerControls
