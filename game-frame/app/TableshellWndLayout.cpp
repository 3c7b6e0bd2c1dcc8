// The frame window's geometry in use: sizing, the layout of its children, its edges for
// resizing and dragging without a caption, the work area's changes, and its border and
// caption text.
#include <windows.h>

#include "game-frame/app/TableshellWnd.h"

#include "game-frame/view/TableshellView.h"
#include "game-frame/view/ViewOutline.h"
#include "ui/skin/SkinDraw.h"
#include "ui/skin/SkinResourceManager.h"

#include <algorithm>
#include <string>

namespace
{
constexpr int kCornerCut = 3;
// SWP_NOCOPYBITS throws away a child's old pixels, so a moved child is painted anew and not
// shifted as a picture.
constexpr UINT kDeferFlags = SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOCOPYBITS;
constexpr UINT kCaptionFormat = DT_END_ELLIPSIS | DT_SINGLELINE | DT_VCENTER;
// 0x8000 for the ellipsis, 0x20 for the single line and 0x4 for vertical centring. DT_VCENTER
// works only together with DT_SINGLELINE.
static_assert(kCaptionFormat == 0x8024);
constexpr COLORREF kCaptionOutline = RGB(100, 100, 100);
constexpr int kApplicationIcon = 128;

// DeferWindowPos may return a different handle, so the caller's is replaced on each call. After a
// failure it is null, and the later calls then do nothing. A child without a window is passed
// over.
void DeferMove(HDWP& hDwp, CWnd& wnd, const CRect& rc)
{
    if (hDwp != nullptr && wnd.m_hWnd != nullptr)
        hDwp = ::DeferWindowPos(hDwp, wnd.m_hWnd, nullptr, rc.left, rc.top, rc.Width(), rc.Height(), kDeferFlags);
}

// As DeferMove, but the child keeps its size: the zero width and height are ignored because of
// SWP_NOSIZE.
void DeferPlace(HDWP& hDwp, CWnd& wnd, CPoint point)
{
    if (hDwp != nullptr && wnd.m_hWnd != nullptr)
        hDwp = ::DeferWindowPos(hDwp, wnd.m_hWnd, nullptr, point.x, point.y, 0, 0, kDeferFlags | SWP_NOSIZE);
}
} // namespace

// The icon is painted into the corner bitmap itself. A missing bitmap or icon only leaves the
// corner without it, and the result is true in either case.
bool CFrameEncircle::PreDrawEncircleImage(tagEncircleBMP& images)
{
    if (images.ImageTL.IsNull())
        return true;
    HICON hIcon = ::LoadIconW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(kApplicationIcon));
    if (hIcon == nullptr)
        return true;
    // With a width and height of 0 and no DI_DEFAULTSIZE, the icon is drawn at its own size.
    // LoadIconW returns a shared icon, so it is not destroyed here.
    Veneer::CImageDC imageDC(images.ImageTL);
    ::DrawIconEx(imageDC.GetSafeHdc(), 10, 2, hIcon, 0, 0, 0, nullptr, DI_NORMAL);
    return true;
}

void CTableshellWnd::OnSize(UINT nType, int cx, int cy)
{
    CFrameWnd::OnSize(nType, cx, cy);
    // The layout works with sizes held to the least ones, while the region below follows the real
    // client size.
    m_nFrameWidth = std::max(cx, kLeastWidth);
    m_nFrameHeight = std::max(cy, kLeastHeight);
    // The two top corners cut off by three pixels.
    const POINT points[] = {{0, kCornerCut}, {kCornerCut, 0}, {cx - kCornerCut, 0}, {cx, kCornerCut}, {cx, cy}, {0, cy}};
    // Once SetWindowRgn succeeds the system owns the region, so it must not be deleted here. For
    // cx 1000 the right cut runs from (997, 0) to (1000, 3).
    if (HRGN hRegion = ::CreatePolygonRgn(points, ARRAYSIZE(points), WINDING))
        SetWindowRgn(hRegion, TRUE);
    RectifyControl(cx, cy);
}

void CTableshellWnd::RectifyControl(int cx, int cy)
{
    // A minimised frame reports a size of 0 by 0; its children then stay where they are.
    if (cx == 0 || cy == 0 || m_nFrameWidth == 0 || m_nFrameHeight == 0)
        return;
    const TableshellFrame::Layout layout =
        TableshellFrame::ComputeLayout(m_nFrameWidth, m_nFrameHeight, GetBorder(), m_bShowControl != FALSE);
    HWND hView = m_pITableshellView != nullptr ? m_pITableshellView->GetGameViewHwnd() : nullptr;

    // The moves are collected and applied together, so the children do not jump one after another.
    // 16 is only the starting capacity; at most nine windows are added.
    HDWP hDwp = ::BeginDeferWindowPos(16);
    if (hView != nullptr && hDwp != nullptr)
    {
        hDwp = ::DeferWindowPos(hDwp, hView, nullptr, layout.rcView.left, layout.rcView.top, layout.rcView.Width(),
                                layout.rcView.Height(), kDeferFlags);
        // The prize-pool button lies over the view, so it is moved only when there is a view to
        // move.
        DeferPlace(hDwp, m_btPrizePool, layout.ptPrizePool);
    }
    DeferPlace(hDwp, m_btOption, layout.ptOption);
    DeferPlace(hDwp, m_btSound, layout.ptSound);
    DeferPlace(hDwp, m_btMin, layout.ptMin);
    DeferPlace(hDwp, m_btMax, layout.ptMax);
    DeferPlace(hDwp, m_btClose, layout.ptClose);
    DeferMove(hDwp, m_SkinSplitter, layout.rcSplitter);
    DeferMove(hDwp, m_TableshellControl, layout.rcControl);
    // A null handle means that a step failed. The batch is then given up and must not be ended.
    if (hDwp != nullptr)
        ::EndDeferWindowPos(hDwp);
    // Made hidden, it shows once it has its place.
    if (m_TableshellControl.m_hWnd != nullptr)
        m_TableshellControl.ShowWindow(m_bShowControl ? SW_SHOW : SW_HIDE);

    // The toggle is a child of the splitter, and windows in one deferred batch must share a
    // parent, so it is moved by itself. A splitter 10 wide and a button 6 wide give an x of 2.
    if (m_btControl.m_hWnd != nullptr)
    {
        CRect rcButton;
        m_btControl.GetWindowRect(&rcButton);
        const int x = (layout.rcSplitter.Width() - rcButton.Width()) / 2;
        const int y = (layout.rcSplitter.Height() - rcButton.Height()) / 2;
        m_btControl.SetWindowPos(nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }

    // The Flash position is worked out from screen coordinates. The view's real rectangle is read
    // after the batch has moved it; without a view, the planned client rectangle is converted
    // instead.
    CRect rcView = layout.rcView;
    if (hView != nullptr)
        ::GetWindowRect(hView, &rcView);
    else
        ClientToScreen(&rcView);
    const CPoint ptFlash = TableshellFrame::FlashPosition(rcView);
    m_FlashControl.SetPosition(ptFlash.x, ptFlash.y, TableshellFrame::kFlashSize, TableshellFrame::kFlashSize,
                               SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOSIZE);
}

void CTableshellWnd::OnGetMinMaxInfo(MINMAXINFO* lpMMI)
{
    CFrameWnd::OnGetMinMaxInfo(lpMMI);
    RECT rcWork{};
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &rcWork, 0);
    // Only the least track size is replaced; the other values stay as the base class left them.
    const CSize size = TableshellFrame::LeastTrackSize(rcWork);
    lpMMI->ptMinTrackSize.x = size.cx;
    lpMMI->ptMinTrackSize.y = size.cy;
}

LRESULT CTableshellWnd::OnNcHitTest(CPoint point)
{
    // A maximised frame offers no sizing edges. Otherwise the screen point is turned into a client
    // point for the edge test, and HTNOWHERE leaves the answer to the base class.
    if (!m_bMaxShow)
    {
        CPoint ptClient = point;
        ScreenToClient(&ptClient);
        CRect rcClient;
        GetClientRect(&rcClient);
        const LRESULT lEdge = TableshellFrame::EdgeHitTest(ptClient, rcClient.Width(), rcClient.Height());
        if (lEdge != HTNOWHERE)
            return lEdge;
    }
    return CFrameWnd::OnNcHitTest(point);
}

void CTableshellWnd::OnLButtonDown(UINT nFlags, CPoint point)
{
    CFrameWnd::OnLButtonDown(nFlags, point);
    // Only the top band drags the frame, and a zoomed window is not dragged at all.
    if (IsZoomed() || point.y > TableshellFrame::kCaptionBand)
        return;
    // The system drags a caption from a point on the screen.
    CPoint ptScreen = point;
    ClientToScreen(&ptScreen);
    // Posted and not sent, so this handler returns before the system starts its own move loop.
    // Each coordinate is packed into 16 bits, and a negative one on a monitor left of the primary
    // is read back as signed.
    PostMessage(WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(ptScreen.x, ptScreen.y));
}

void CTableshellWnd::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    CFrameWnd::OnLButtonDblClk(nFlags, point);
    if (point.y > TableshellFrame::kCaptionBand)
        return;
    if (m_bMaxShow)
        RestoreWindow();
    else
        MaxSizeWindow();
}

void CTableshellWnd::OnSettingChange(UINT uFlags, LPCWSTR lpszSection)
{
    CFrameWnd::OnSettingChange(uFlags, lpszSection);
    RECT rcWork{};
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &rcWork, 0);
    // The client area over the work area; the non-client margins lie outside it.
    CRect rcWindow;
    GetWindowRect(&rcWindow);
    CRect rcClient;
    GetClientRect(&rcClient);
    ClientToScreen(&rcClient);
    // With margins of 8 on each side and a work area of 1920 by 1040 at (0, 0), the window goes to
    // (-8, -8) with a size of 1936 by 1056.
    const int nLeft = rcClient.left - rcWindow.left;
    const int nTop = rcClient.top - rcWindow.top;
    const int nRight = rcWindow.right - rcClient.right;
    const int nBottom = rcWindow.bottom - rcClient.bottom;
    ::SetWindowPos(m_hWnd, nullptr, rcWork.left - nLeft, rcWork.top - nTop,
                   rcWork.right - rcWork.left + nLeft + nRight, rcWork.bottom - rcWork.top + nTop + nBottom,
                   SWP_NOZORDER | SWP_NOACTIVATE);
}

BOOL CTableshellWnd::OnEraseBkgnd(CDC* pDC)
{
    CRect rcClient;
    GetClientRect(&rcClient);
    // The border is drawn first because the caption text lies on top of it. Returning TRUE reports
    // the background as erased, so no default brush paints over it.
    m_FrameEncircle.DrawEncircleFrame(pDC, rcClient);
    DrawCaption(pDC, rcClient);
    return TRUE;
}

void CTableshellWnd::DrawCaption(CDC* pDC, const CRect& rcClient)
{
    const int nLength = ::GetWindowTextLengthW(m_hWnd);
    if (nLength <= 0)
        return;
    // One more character than the length, as GetWindowTextW counts the terminating null in the
    // size it is given.
    std::wstring strText(size_t(nLength) + 1, L'\0');
    ::GetWindowTextW(m_hWnd, strText.data(), nLength + 1);
    // For a client width of 1000 the text may run from 60 to 850; longer text ends in an ellipsis.
    const CRect rcCaption(60, 8, rcClient.Width() - 150, GetBorder().nTop - 8);

    const HDC hDC = pDC->GetSafeHdc();
    HGDIOBJ hOldFont = nullptr;
    // Without a default font the DC keeps its own, hOldFont stays null and nothing is put back at
    // the end.
    if (CSkinResourceManager* pResource = CSkinResourceManager::GetInstance())
        if (HGDIOBJ hFont = pResource->GetDefaultFont().GetSafeHandle())
            hOldFont = ::SelectObject(hDC, hFont);
    const int nOldMode = ::SetBkMode(hDC, TRANSPARENT);
    const COLORREF crOld = ::SetTextColor(hDC, kCaptionOutline);
    // The outline is the same text drawn once per offset in grey, and the white text must follow
    // it to stay on top. Each pass starts from a fresh copy of the rectangle, otherwise the
    // offsets would add up.
    for (const auto& offset : TableshellViewRes::kOutline)
    {
        CRect rcDraw = rcCaption;
        rcDraw.OffsetRect(offset[0], offset[1]);
        ::DrawTextW(hDC, strText.c_str(), nLength, &rcDraw, kCaptionFormat);
    }
    ::SetTextColor(hDC, RGB(255, 255, 255));
    CRect rcDraw = rcCaption;
    ::DrawTextW(hDC, strText.c_str(), nLength, &rcDraw, kCaptionFormat);
    ::SetTextColor(hDC, crOld);
    ::SetBkMode(hDC, nOldMode);
    if (hOldFont != nullptr)
        ::SelectObject(hDC, hOldFont);
}

BOOL CTableshellWnd::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    // DefWindowProc has to store the new text first, because DrawCaption reads it back from the
    // window. Invalidating with erase leads to OnEraseBkgnd, which does the drawing.
    if (message == WM_SETTEXT)
    {
        // The caption is the frame's own drawing: draw it again with the new text.
        *pResult = DefWindowProc(message, wParam, lParam);
        ::InvalidateRect(m_hWnd, nullptr, TRUE);
        return TRUE;
    }
    return CFrameWnd::OnMessage(message, wParam, lParam, pResult);
}
