#include <windows.h>

#include "lobby/shell/SkinColorPopup.h"

#include "lobby/shell/LobbyEventHub.h"
#include "lobby/shell/ViewTabBar.h"
#include "platform-data/groundwork/ParameterGlobal.h"
#include "platform/framework/ModuleState.h"
#include "ui/images/PngImage.h"
#include "ui/skin/SkinDialog.h"
#include "ui/skin/SkinEdit.h"
#include "ui/skin/SkinResourceManager.h"

namespace
{
constexpr LPCWSTR kSkinItem = L"SKIN_ITEM";
constexpr LPCWSTR kSkinColor = L"SKIN_COLOR";
constexpr LPCWSTR kSkinButton = L"SKIN_BUTTON";
// Posted on losing the focus; the popup goes only if the focus did not come back.
constexpr UINT WM_CLOSE_POPUP = WM_APP + 0x1C1;

const tagSkinRenderInfo kRecommendSchemes[CSkinColorPopup::SCHEME_COUNT] = {
    {203, 0.0, 0.0}, {207, 0.0, 0.0}, {279, 0.0, 0.0}, {101, 0.0, 0.0},
    {30, 0.0, 0.0},  {14, 0.0, 0.0},  {321, 0.0, 0.0}, {0, -1.0, -0.2},
};

bool LoadPng(CPngImage& image, LPCWSTR pszName)
{
    HINSTANCE hInstance = AfxFindResourceHandle(pszName, L"PNG");
    return hInstance != nullptr && image.LoadImageW(hInstance, pszName);
}

bool SameScheme(const tagSkinRenderInfo& a, const tagSkinRenderInfo& b)
{
    return a.wColorH == b.wColorH && a.dColorS == b.dColorS && a.dColorB == b.dColorB;
}
} // namespace

CSkinColorPopup::CSkinColorPopup()
    : CDialog(IDD_SKIN_COLOR_POPUP), m_wHoverCell(INVALID_INDEX), m_wHoverBar(INVALID_INDEX),
      m_wDragBar(INVALID_INDEX), m_CurrentScheme{CSkinRenderManager::kNeutralHue, 0.0, 0.0}
{
    CPngImage item;
    if (LoadPng(item, kSkinItem))
        m_CellSize.SetSize(item.GetWidth() / 8, item.GetHeight() / 2);
    CPngImage color;
    if (LoadPng(color, kSkinColor))
        m_BarSize.SetSize(color.GetWidth(), color.GetHeight() / 3);
}

CSkinColorPopup::~CSkinColorPopup() = default;

const tagSkinRenderInfo& CSkinColorPopup::GetRecommendScheme(WORD wIndex)
{
    return kRecommendSchemes[wIndex < SCHEME_COUNT ? wIndex : 0];
}

WORD CSkinColorPopup::HueOfPosition(int nPos, int nBarWidth)
{
    if (nBarWidth <= 0)
        return 0;
    return static_cast<WORD>(nPos * 360 / nBarWidth);
}

double CSkinColorPopup::SaturationOfPosition(int nPos, int nBarWidth)
{
    if (nBarWidth <= 0)
        return 0.0;
    return (nPos * 200 / nBarWidth - 100) / 100.0;
}

double CSkinColorPopup::BrightnessOfPosition(int nPos, int nBarWidth)
{
    if (nBarWidth <= 0)
        return 0.0;
    return (nPos * 40 / nBarWidth - 20) / 100.0;
}

int CSkinColorPopup::BarPosition(int x) const
{
    const int nPos = x > 8 ? x - 8 : 0;
    return nPos < m_BarSize.cx ? nPos : m_BarSize.cx;
}

CRect CSkinColorPopup::GetCellRect(WORD wIndex) const
{
    const int nColumn = wIndex % 4;
    const int nRow = wIndex / 4;
    const int x = nColumn * (m_CellSize.cx + 10) + 15;
    const int y = nRow * (m_CellSize.cy + 10) + 35;
    return CRect(x, y, x + m_CellSize.cx, y + m_CellSize.cy);
}

CRect CSkinColorPopup::GetBarRect(WORD wIndex) const
{
    const int y = wIndex * (m_BarSize.cy + 16) + 125;
    return CRect(8, y, 8 + m_BarSize.cx, y + m_BarSize.cy);
}

WORD CSkinColorPopup::CellHitTest(CPoint point) const
{
    if (m_CellSize.cx <= 0 || m_CellSize.cy <= 0)
        return INVALID_INDEX;
    for (WORD i = 0; i < SCHEME_COUNT; ++i)
    {
        const CRect rc = GetCellRect(i);
        if (point.x >= rc.left && point.x <= rc.right && point.y >= rc.top && point.y <= rc.bottom)
            return i;
    }
    return INVALID_INDEX;
}

WORD CSkinColorPopup::BarHitTest(CPoint point) const
{
    if (m_BarSize.cx <= 0 || m_BarSize.cy <= 0)
        return INVALID_INDEX;
    for (WORD i = 0; i < BAR_COUNT; ++i)
    {
        const CRect rc = GetBarRect(i);
        if (point.x > 7 && point.x <= m_BarSize.cx + 8 && point.y >= rc.top && point.y <= rc.bottom)
            return i;
    }
    return INVALID_INDEX;
}

int CSkinColorPopup::MarkerX(WORD wBar, int nMarkerWidth) const
{
    const int nRange = m_BarSize.cx - 6;
    switch (wBar)
    {
    case BAR_HUE:
        return nRange * m_CurrentScheme.wColorH / 360 - nMarkerWidth / 2 + 11;
    case BAR_SATURATION:
        return static_cast<int>(nRange * (m_CurrentScheme.dColorS * 100 + 100) / 200) + 11 - nMarkerWidth / 2;
    default:
        return static_cast<int>(nRange * (m_CurrentScheme.dColorB * 100 + 20) / 40) + 11 - nMarkerWidth / 2;
    }
}

WORD CSkinColorPopup::GetMarkedCell() const
{
    for (WORD i = 0; i < SCHEME_COUNT; ++i)
        if (SameScheme(kRecommendSchemes[i], m_CurrentScheme))
            return i;
    return INVALID_INDEX;
}

BOOL CSkinColorPopup::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_wHoverCell = INVALID_INDEX;
    m_wHoverBar = INVALID_INDEX;
    m_wDragBar = INVALID_INDEX;
    if (CSkinRenderManager* pRender = CSkinRenderManager::GetInstance())
        m_CurrentScheme = pRender->GetSkinRenderInfo();
    SetWindowPos(nullptr, 0, 0, POPUP_WIDTH, POPUP_HEIGHT, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    return FALSE;
}

void CSkinColorPopup::OnOK()
{
}

void CSkinColorPopup::OnCancel()
{
    DestroyWindow();
}

void CSkinColorPopup::DrawPopup(CDC* pDC)
{
    CRect rcClient;
    GetClientRect(&rcClient);
    CBufferDC buffer(pDC, rcClient);
    if (!buffer.IsValid())
        return;
    CDC* pDraw = &buffer;

    pDraw->FillSolidRect(&rcClient, CSkinDialog::m_SkinAttribute.m_crBackGround);
    const COLORREF crBorder = CSkinEdit::m_SkinAttribute.m_crEnableBorder;
    pDraw->Draw3dRect(&rcClient, crBorder, crBorder);

    CPngImage item;
    if (LoadPng(item, kSkinItem))
    {
        for (WORD i = 0; i < SCHEME_COUNT; ++i)
        {
            const CRect rc = GetCellRect(i);
            const int nRow = i == m_wHoverCell ? 1 : 0;
            item.DrawImage(pDraw, rc.left, rc.top, m_CellSize.cx, m_CellSize.cy, i * m_CellSize.cx,
                           nRow * m_CellSize.cy);
        }
        const WORD wMarked = GetMarkedCell();
        if (wMarked != INVALID_INDEX)
        {
            const CRect rc = GetCellRect(wMarked);
            CRect rcMark(rc.left - 2, rc.top - 2, rc.left - 2 + m_CellSize.cx + 4, rc.top - 2 + m_CellSize.cy + 4);
            CBrush black(RGB(0, 0, 0));
            pDraw->FrameRect(&rcMark, &black);
        }
    }

    CPngImage color;
    CPngImage marker;
    const bool bMarker = LoadPng(marker, kSkinButton);
    if (LoadPng(color, kSkinColor))
    {
        for (WORD i = 0; i < BAR_COUNT; ++i)
        {
            const CRect rc = GetBarRect(i);
            color.DrawImage(pDraw, rc.left, rc.top, m_BarSize.cx, m_BarSize.cy, 0, i * m_BarSize.cy);
            if (bMarker)
                marker.DrawImage(pDraw, MarkerX(i, marker.GetWidth()), i * (m_BarSize.cy + 16) + 120);
        }
    }

    CScopedSelect font(pDraw, CSkinResourceManager::GetSkinFont());
    pDraw->SetBkMode(TRANSPARENT);
    pDraw->SetTextColor(RGB(0, 0, 0));
    pDraw->TextOut(10, 14, L"推荐配色：");
    pDraw->TextOut(10, 102, L"自我定制：");
}

void CSkinColorPopup::OnPaint()
{
    CPaintDC dc(this);
    DrawPopup(&dc);
}

BOOL CSkinColorPopup::OnEraseBkgnd(CDC*)
{
    // Everything is drawn in one go by the paint.
    return TRUE;
}

BOOL CSkinColorPopup::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    CPoint point;
    ::GetCursorPos(&point);
    ScreenToClient(&point);
    const WORD wHoverCell = CellHitTest(point);
    m_wHoverBar = BarHitTest(point);
    if (wHoverCell != m_wHoverCell)
    {
        m_wHoverCell = wHoverCell;
        Invalidate(FALSE);
    }
    if (m_wHoverCell != INVALID_INDEX || m_wHoverBar != INVALID_INDEX)
    {
        ::SetCursor(CViewTabBar::GetHandCursor());
        return TRUE;
    }
    return CDialog::OnSetCursor(pWnd, nHitTest, message);
}

void CSkinColorPopup::OnLButtonDown(UINT nFlags, CPoint point)
{
    CDialog::OnLButtonDown(nFlags, point);
    const WORD wBar = BarHitTest(point);
    if (wBar != INVALID_INDEX)
    {
        SetCapture();
        m_wDragBar = wBar;
        SetBarValue(wBar, point.x);
        ApplyScheme();
        return;
    }
    const WORD wCell = CellHitTest(point);
    if (wCell != INVALID_INDEX)
    {
        m_CurrentScheme = kRecommendSchemes[wCell];
        ApplyScheme();
    }
}

void CSkinColorPopup::OnMouseMove(UINT nFlags, CPoint point)
{
    CDialog::OnMouseMove(nFlags, point);
    if (m_wDragBar != INVALID_INDEX)
    {
        SetBarValue(m_wDragBar, point.x);
        ApplyScheme();
    }
}

void CSkinColorPopup::OnLButtonUp(UINT nFlags, CPoint point)
{
    CDialog::OnLButtonUp(nFlags, point);
    if (m_wDragBar != INVALID_INDEX)
    {
        m_wDragBar = INVALID_INDEX;
        if (::GetCapture() == m_hWnd)
            ::ReleaseCapture();
    }
}

void CSkinColorPopup::OnKillFocus(CWnd* pNewWnd)
{
    CDialog::OnKillFocus(pNewWnd);
    PostMessage(WM_CLOSE_POPUP);
}

BOOL CSkinColorPopup::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    switch (message)
    {
    case WM_CLOSE_POPUP:
    {
        // Destroying inside WM_KILLFOCUS would run again when the destruction itself
        // moves the focus; by now the focus has settled.
        HWND hFocus = ::GetFocus();
        if (hFocus != m_hWnd && !::IsChild(m_hWnd, hFocus))
            DestroyWindow();
        *pResult = 0;
        return TRUE;
    }
    case WM_CAPTURECHANGED:
        if (reinterpret_cast<HWND>(lParam) != m_hWnd)
            m_wDragBar = INVALID_INDEX;
        return FALSE;
    case WM_PRINTCLIENT:
        DrawPopup(CDC::FromHandle(reinterpret_cast<HDC>(wParam)));
        *pResult = 0;
        return TRUE;
    default:
        return CDialog::OnMessage(message, wParam, lParam, pResult);
    }
}

void CSkinColorPopup::SetBarValue(WORD wBar, int x)
{
    const int nPos = BarPosition(x);
    switch (wBar)
    {
    case BAR_HUE:
        m_CurrentScheme.wColorH = HueOfPosition(nPos, m_BarSize.cx);
        break;
    case BAR_SATURATION:
        m_CurrentScheme.dColorS = SaturationOfPosition(nPos, m_BarSize.cx);
        break;
    case BAR_BRIGHTNESS:
        m_CurrentScheme.dColorB = BrightnessOfPosition(nPos, m_BarSize.cx);
        break;
    default:
        break;
    }
}

void CSkinColorPopup::ApplyScheme()
{
    if (CParameterGlobal* pParameter = CParameterGlobal::GetInstance())
    {
        pParameter->wRenderColorH = m_CurrentScheme.wColorH;
        pParameter->dRenderColorS = m_CurrentScheme.dColorS;
        pParameter->dRenderColorB = m_CurrentScheme.dColorB;
    }
    if (CSkinResourceManager* pResource = CSkinResourceManager::GetInstance())
        pResource->SetSkinResource(m_CurrentScheme);
    if (CLobbyEventHub* pHub = CLobbyEventHub::GetInstance())
        pHub->PostLobbyEvent(LOBBY_EVENT_SKIN_CHANGED, 0);
    if (m_hWnd)
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_ERASE | RDW_UPDATENOW);
}
