#include <windows.h>

#include "ui/skin/SkinControlSupport.h"
#include "ui/skin/SkinSplitter.h"

CSkinSplitter::CSkinSplitter()
    : m_bMouseDown(false), m_nMaxDragPos(0), m_nMinDragPos(0), m_SplitterType(SplitterType_Vertical),
      m_dSaturation(0.99), m_dBrightness(0.42), m_crSplitter(CLR_INVALID), m_pISplitterEvent(nullptr)
{
}

CSkinSplitter::~CSkinSplitter() = default;

void CSkinSplitter::SetSplitterRange(int nMinDragPos, int nMaxDragPos)
{
    m_nMinDragPos = nMinDragPos;
    m_nMaxDragPos = nMaxDragPos;
}

void CSkinSplitter::GetSplitterRange(int& nMinDragPos, int& nMaxDragPos) const
{
    nMinDragPos = m_nMinDragPos;
    nMaxDragPos = m_nMaxDragPos;
}

void CSkinSplitter::SetSplitterColor(double dSaturation, double dBrightness)
{
    m_crSplitter = CLR_INVALID;
    m_dSaturation = dSaturation;
    m_dBrightness = dBrightness;
    if (::IsWindow(m_hWnd))
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_FRAME | RDW_ERASENOW);
}

void CSkinSplitter::SetSplitterColor(DWORD crSplitter)
{
    m_crSplitter = crSplitter;
    m_dSaturation = 0.0;
    m_dBrightness = 0.0;
    if (::IsWindow(m_hWnd))
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_FRAME | RDW_ERASENOW);
}

void CSkinSplitter::PreSubclassWindow()
{
    CWnd::PreSubclassWindow();
    ModifyStyle(0, WS_CLIPSIBLINGS | WS_CLIPCHILDREN | SS_NOTIFY | SS_OWNERDRAW);
}

BOOL CSkinSplitter::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (CWnd* pParent = GetParent())
        pParent->SendMessage(WM_COMMAND, wParam, lParam);
    return TRUE;
}

void CSkinSplitter::OnPaint()
{
    CPaintDC dc(this);
    CRect rcClient;
    GetClientRect(&rcClient);
    const COLORREF crFill = m_crSplitter != CLR_INVALID ? VeneerControls::SchemeColor(m_crSplitter)
                                                        : VeneerControls::SchemeColor(m_dSaturation, m_dBrightness);
    dc.FillSolidRect(&rcClient, crFill);
}

BOOL CSkinSplitter::OnEraseBkgnd(CDC*)
{
    Invalidate(FALSE);
    UpdateWindow();
    return TRUE;
}

BOOL CSkinSplitter::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    if (pWnd == this && nHitTest == HTCLIENT)
    {
        ::SetCursor(::LoadCursorW(nullptr, m_SplitterType == SplitterType_Vertical ? IDC_SIZEWE : IDC_SIZENS));
        return TRUE;
    }
    return CWnd::OnSetCursor(pWnd, nHitTest, message);
}

int CSkinSplitter::HalfThickness() const
{
    CRect rcWindow;
    GetWindowRect(&rcWindow);
    return (m_SplitterType == SplitterType_Vertical ? rcWindow.Width() : rcWindow.Height()) / 2;
}

bool CSkinSplitter::ClampCoordinate(int& nCoordinate) const
{
    const int nHalf = HalfThickness();
    if (nCoordinate <= m_nMaxDragPos - nHalf && nCoordinate >= m_nMinDragPos + nHalf)
        return false;
    if (nCoordinate > m_nMaxDragPos - nHalf)
        nCoordinate = m_nMaxDragPos - nHalf;
    if (nCoordinate < m_nMinDragPos + nHalf)
        nCoordinate = m_nMinDragPos + nHalf;
    return true;
}

void CSkinSplitter::InvertTracker(const RECT& rcScreen)
{
    static const WORD kHalftone[8] = {0x5555, 0xAAAA, 0x5555, 0xAAAA, 0x5555, 0xAAAA, 0x5555, 0xAAAA};
    HBITMAP hPattern = ::CreateBitmap(8, 8, 1, 1, kHalftone);
    HBRUSH hBrush = hPattern ? ::CreatePatternBrush(hPattern) : nullptr;
    HDC hDC = ::GetDC(nullptr);
    if (hDC && hBrush)
    {
        CScopedSelect brush(hDC, hBrush);
        ::PatBlt(hDC, rcScreen.left, rcScreen.top, rcScreen.right - rcScreen.left,
                 rcScreen.bottom - rcScreen.top, PATINVERT);
    }
    if (hDC)
        ::ReleaseDC(nullptr, hDC);
    if (hBrush)
        ::DeleteObject(hBrush);
    if (hPattern)
        ::DeleteObject(hPattern);
}

void CSkinSplitter::EndDrag()
{
    m_bMouseDown = false;
    m_rcDrawLine.SetRectEmpty();
}

void CSkinSplitter::OnLButtonDown(UINT nFlags, CPoint point)
{
    CWnd::OnLButtonDown(nFlags, point);
    SetFocus();
    SetCapture();
    GetWindowRect(&m_rcDrawLine);
    m_bMouseDown = true;
    m_ptDragStart = point;
    MapWindowPoints(GetParent(), &m_ptDragStart, 1);
    InvertTracker(m_rcDrawLine);
}

void CSkinSplitter::OnMouseMove(UINT nFlags, CPoint point)
{
    CWnd::OnMouseMove(nFlags, point);
    if (!m_bMouseDown)
        return;
    CWnd* pParent = GetParent();
    MapWindowPoints(pParent, &point, 1);
    const bool bVertical = m_SplitterType == SplitterType_Vertical;
    int nCoordinate = bVertical ? point.x : point.y;
    if (ClampCoordinate(nCoordinate))
        ::SetCursor(::LoadCursorW(nullptr, IDC_NO));
    else
        ::SetCursor(::LoadCursorW(nullptr, bVertical ? IDC_SIZEWE : IDC_SIZENS));

    // The bar's rectangle with its centre on the coordinate, on the screen.
    CRect rcLine;
    GetWindowRect(&rcLine);
    pParent->ScreenToClient(&rcLine);
    const int nHalf = HalfThickness();
    if (bVertical)
        rcLine.MoveToX(nCoordinate - nHalf);
    else
        rcLine.MoveToY(nCoordinate - nHalf);
    pParent->ClientToScreen(&rcLine);
    if (rcLine == m_rcDrawLine)
        return;
    InvertTracker(m_rcDrawLine);
    InvertTracker(rcLine);
    m_rcDrawLine = rcLine;
}

void CSkinSplitter::OnLButtonUp(UINT nFlags, CPoint point)
{
    CWnd::OnLButtonUp(nFlags, point);
    if (!m_bMouseDown)
        return;
    // Taken before the capture goes: losing it must not count as a cancel.
    const CRect rcOutline = m_rcDrawLine;
    EndDrag();
    ::ReleaseCapture();
    InvertTracker(rcOutline);

    CWnd* pParent = GetParent();
    CRect rcBar;
    GetWindowRect(&rcBar);
    pParent->ScreenToClient(&rcBar);
    MapWindowPoints(pParent, &point, 1);
    // A click without a move leaves the bar where it is, wherever on the bar it was.
    if (point == m_ptDragStart)
        return;

    const bool bVertical = m_SplitterType == SplitterType_Vertical;
    int nCoordinate = bVertical ? point.x : point.y;
    ClampCoordinate(nCoordinate);
    const int nPosition = nCoordinate - HalfThickness();
    if (nPosition == (bVertical ? rcBar.left : rcBar.top))
        return;
    if (bVertical)
    {
        point.x = nCoordinate;
        ::SetWindowPos(m_hWnd, nullptr, nPosition, rcBar.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOCOPYBITS);
    }
    else
    {
        point.y = nCoordinate;
        ::SetWindowPos(m_hWnd, nullptr, rcBar.left, nPosition, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOCOPYBITS);
    }
    if (m_pISplitterEvent)
        m_pISplitterEvent->OnSplitterEvent(static_cast<UINT>(GetDlgCtrlID()), point.x, point.y);
}

void CSkinSplitter::OnKillFocus(CWnd* pNewWnd)
{
    CWnd::OnKillFocus(pNewWnd);
    if (!m_bMouseDown)
        return;
    const CRect rcOutline = m_rcDrawLine;
    EndDrag();
    InvertTracker(rcOutline);
    ::ReleaseCapture();
}
