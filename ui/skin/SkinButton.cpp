#include <windows.h>

#include "ui/images/BitImage.h"
#include "ui/images/PngImage.h"
#include "ui/images/SkinRenderManager.h"
#include "ui/skin/SkinButton.h"
#include "ui/skin/SkinDraw.h"
#include "ui/skin/SkinResourceManager.h"
#include "ui/skin/VeneerModule.h"

namespace {

constexpr UINT kDefaultStrip = 2011;
constexpr UINT kRedrawNow = RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ERASENOW;

// Draws one cell (or the scratch image) into the client box: 1:1 when the sizes agree,
// stretched otherwise; colour-keyed when the button is transparent.
void DrawCell(CBitImage& strip, CDC* pDC, int cx, int cy, int nCell, bool bTransparent)
{
    const int cxCell = strip.GetWidth() / CSkinButton::CELL_COUNT;
    const int cyCell = strip.GetHeight();
    if (bTransparent)
    {
        strip.TransDrawImage(pDC, 0, 0, cx, cy, nCell * cxCell, 0, cxCell, cyCell, Veneer::kColorKey);
        return;
    }
    if (cx == cxCell && cy == cyCell)
        strip.BitBlt(pDC->GetSafeHdc(), 0, 0, cxCell, cyCell, nCell * cxCell, 0, SRCCOPY);
    else
        strip.StretchBlt(pDC->GetSafeHdc(), 0, 0, cx, cy, nCell * cxCell, 0, cxCell, cyCell, SRCCOPY);
}

} // namespace

CSkinButton::CSkinButton()
    : m_bHovering(false), m_bTransparent(false), m_bRenderImage(false), m_wFadeStep(0),
      m_crTextColor(0), m_pszPngResource(nullptr), m_pszResource(nullptr), m_hResInstance(nullptr)
{
}

CSkinButton::~CSkinButton() = default;

bool CSkinButton::SetButtonImage(UINT uBitmapID, HINSTANCE hInstance, bool bRenderImage, bool bTransparent)
{
    return SetButtonImage(MAKEINTRESOURCEW(uBitmapID), hInstance, bRenderImage, bTransparent);
}

bool CSkinButton::SetButtonImage(LPCWSTR pszResource, HINSTANCE hInstance, bool bRenderImage,
                                 bool bTransparent)
{
    m_bRenderImage = bRenderImage;
    m_bTransparent = bTransparent;
    m_hResInstance = hInstance;
    m_pszResource = pszResource;
    if (m_hResInstance && m_pszResource)
        RectifyControl();
    RedrawNow();
    return true;
}

bool CSkinButton::SetButtonImage(UINT uBitmapID, LPCWSTR pszPngResource, HINSTANCE hInstance,
                                 bool bRenderImage, bool bTransparent)
{
    return SetButtonImage(MAKEINTRESOURCEW(uBitmapID), pszPngResource, hInstance, bRenderImage,
                          bTransparent);
}

bool CSkinButton::SetButtonImage(LPCWSTR pszResource, LPCWSTR pszPngResource, HINSTANCE hInstance,
                                 bool bRenderImage, bool bTransparent)
{
    m_pszPngResource = pszPngResource;
    return SetButtonImage(pszResource, hInstance, bRenderImage, bTransparent);
}

void CSkinButton::SetButtonColor(DWORD crTextColor)
{
    m_crTextColor = crTextColor;
    if (m_hWnd)
        Invalidate(FALSE);
}

void CSkinButton::SetRenderImage(bool bRenderImage)
{
    m_bRenderImage = bRenderImage;
    RedrawNow();
}

void CSkinButton::RedrawNow()
{
    if (m_hWnd)
        RedrawWindow(nullptr, nullptr, kRedrawNow);
}

void CSkinButton::PreSubclassWindow()
{
    CButton::PreSubclassWindow();
    TakeOver();
}

int CSkinButton::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CButton::OnCreate(lpCreateStruct) == -1)
        return -1;
    TakeOver();
    return 0;
}

void CSkinButton::TakeOver()
{
    SendMessage(BM_SETSTYLE, (GetStyle() & 0xF4) | BS_OWNERDRAW, TRUE);
    RectifyControl();
    if (CSkinResourceManager* pResource = CSkinResourceManager::GetInstance())
        if (HGDIOBJ hFont = pResource->GetDefaultFont().GetSafeHandle())
            SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(hFont), TRUE);
}

void CSkinButton::RectifyControl()
{
    if (!m_hWnd)
        return;
    const bool bOwnImage = m_hResInstance && m_pszResource;
    CBitImage strip;
    if (bOwnImage)
        strip.LoadFromResource(m_hResInstance, m_pszResource);
    else
        strip.LoadFromResource(Veneer::GetModule(), kDefaultStrip);
    if (strip.IsNull())
        return;
    const int cxCell = strip.GetWidth() / CELL_COUNT;
    const int cyCell = strip.GetHeight();
    SetWindowPos(nullptr, 0, 0, cxCell, cyCell, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    if (IsKeyed())
    {
        // The whole strip would do as well; the window clips it to cell 0 either way.
        CRgn region;
        if (strip.CreateImageRegion(region, 0, 0, cxCell, cyCell, Veneer::kColorKey))
            SetWindowRgn(static_cast<HRGN>(region.Detach()), TRUE);
    }
    else
    {
        // A strip that was shaped before must not keep its outline.
        SetWindowRgn(nullptr, TRUE);
    }
}

bool CSkinButton::IsKeyed() const
{
    // The skin's default strip has keyed corners, like the art the callers key themselves.
    return m_bTransparent || !(m_hResInstance && m_pszResource);
}

void CSkinButton::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    CDC* pDC = CDC::FromHandle(lpDrawItemStruct->hDC);
    if (!pDC)
        return;
    const UINT uState = lpDrawItemStruct->itemState;
    const bool bPressed = (uState & ODS_SELECTED) != 0;
    const bool bDisabled = (uState & ODS_DISABLED) != 0;
    CRect rcClient;
    GetClientRect(&rcClient);
    const int cx = rcClient.Width();
    const int cy = rcClient.Height();

    const CSkinRenderManager* pRender = CSkinRenderManager::GetInstance();
    CBitImage strip;
    if (m_hResInstance && m_pszResource)
    {
        if (strip.LoadFromResource(m_hResInstance, m_pszResource))
        {
            if (m_bRenderImage && pRender)
                pRender->RenderImage(strip);
            if (m_pszPngResource)
            {
                // Drawn after the recolouring, so the overlay keeps its own colours.
                CPngImage overlay;
                if (overlay.LoadImageW(m_hResInstance, m_pszPngResource))
                {
                    Veneer::CImageDC stripDC(strip);
                    overlay.DrawImage(&stripDC, 0, 0);
                }
            }
        }
    }
    else if (strip.LoadFromResource(Veneer::GetModule(), kDefaultStrip) && m_bRenderImage && pRender)
    {
        pRender->RenderImage(strip);
    }

    if (strip.IsNull())
    {
        UINT uFrame = DFCS_BUTTONPUSH;
        if (bDisabled)
            uFrame |= DFCS_INACTIVE;
        else if (bPressed)
            uFrame |= DFCS_PUSHED;
        pDC->DrawFrameControl(rcClient, DFC_BUTTON, uFrame);
        DrawButtonText(pDC, uState);
        return;
    }

    const bool bKeyed = IsKeyed();
    const int nCell = bDisabled ? CELL_DISABLED : bPressed ? CELL_PRESSED : m_bHovering ? CELL_HOVER : CELL_NORMAL;
    const bool bFading = (m_bHovering && m_wFadeStep < FADE_STEPS) || (!m_bHovering && m_wFadeStep > 0);
    if (!bFading || bDisabled || bPressed)
    {
        DrawCell(strip, pDC, cx, cy, nCell, bKeyed);
        DrawButtonText(pDC, uState);
        return;
    }

    CBitImage scratch;
    if (cx <= 0 || cy <= 0 || !scratch.Create(cx, cy, 32))
        return;
    {
        Veneer::CImageDC scratchDC(scratch);
        CScopedSelect font(&scratchDC, ::GetCurrentObject(pDC->GetSafeHdc(), OBJ_FONT));
        scratchDC.SetBkMode(TRANSPARENT);
        // Where neither cell covers the scratch (the shape's outside at full hover) it
        // must stay transparent, not black.
        if (bKeyed)
            scratchDC.FillSolidRect(0, 0, cx, cy, Veneer::kColorKey);
        if (m_wFadeStep < FADE_STEPS)
            DrawCell(strip, &scratchDC, cx, cy, CELL_NORMAL, bKeyed);
        if (m_wFadeStep > 0)
        {
            const int cxCell = strip.GetWidth() / CELL_COUNT;
            const int cyCell = strip.GetHeight();
            const BYTE cbAlpha = static_cast<BYTE>((m_wFadeStep * 255) / FADE_STEPS);
            if (bKeyed)
                strip.BlendDrawImage(&scratchDC, 0, 0, cx, cy, CELL_HOVER * cxCell, 0, cxCell, cyCell,
                                     Veneer::kColorKey, cbAlpha);
            else
                strip.AlphaDrawImage(&scratchDC, 0, 0, cx, cy, CELL_HOVER * cxCell, 0, cxCell, cyCell,
                                     cbAlpha);
        }
        DrawButtonText(&scratchDC, uState);
    }
    if (bKeyed)
        scratch.TransDrawImage(pDC, 0, 0, Veneer::kColorKey);
    else
        scratch.BitBlt(pDC->GetSafeHdc(), 0, 0);
}

void CSkinButton::DrawButtonText(CDC* pDC, UINT uItemState)
{
    const CString strText = GetWindowText();
    if (strText.IsEmpty())
        return;
    const bool bDisabled = (uItemState & ODS_DISABLED) != 0;
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(bDisabled ? ::GetSysColor(COLOR_GRAYTEXT) : m_crTextColor);
    CRect rc;
    GetClientRect(&rc);
    rc.top += (uItemState & ODS_SELECTED) ? 3 : 1;
    pDC->DrawText(strText, &rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
}

void CSkinButton::OnMouseMove(UINT nFlags, CPoint point)
{
    CButton::OnMouseMove(nFlags, point);
    if (m_bHovering)
        return;
    m_bHovering = true;
    Invalidate(FALSE);
    TRACKMOUSEEVENT track = {sizeof(track), TME_LEAVE, m_hWnd, HOVER_DEFAULT};
    ::TrackMouseEvent(&track);
    if (m_wFadeStep != FADE_STEPS)
        SetTimer(FADE_TIMER, FADE_ELAPSE);
}

void CSkinButton::OnMouseLeave()
{
    m_bHovering = false;
    if (m_wFadeStep != 0)
        SetTimer(FADE_TIMER, FADE_ELAPSE);
    Invalidate(FALSE);
}

void CSkinButton::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != FADE_TIMER)
        return CButton::OnTimer(nIDEvent);
    if (m_bHovering && m_wFadeStep < FADE_STEPS)
        ++m_wFadeStep;
    else if (!m_bHovering && m_wFadeStep > 0)
        --m_wFadeStep;
    if (m_wFadeStep == 0 || m_wFadeStep == FADE_STEPS)
        KillTimer(FADE_TIMER);
    Invalidate(FALSE);
}

BOOL CSkinButton::OnSetCursor(CWnd*, UINT, UINT)
{
    ::SetCursor(Veneer::LoadHandCursor());
    return TRUE;
}

void CSkinButton::OnNcDestroy()
{
    m_bHovering = false;
    m_bRenderImage = true;
    m_wFadeStep = 0;
    CButton::OnNcDestroy();
}

BOOL CSkinButton::OnEraseBkgnd(CDC*)
{
    return TRUE;
}
