/*
 * Shows the system faces as a scrolling grid and reports the one clicked. RectifyControl turns the
 * client size and m_wItemCount into columns, rows, margins and scroll range, and painting, hit
 * testing and scrolling all work from those numbers and m_nCurrentPos. OnSetCursor keeps
 * m_wHoverFace under the pointer, and OnLButtonDown passes that face to the event sink. Faces and
 * their number come from the live CFaceItemControl; without one the count is 0 and the grid is
 * empty. A change of the count must go through ClampHover, which also renews the layout.
 */
#include <windows.h>

#include <algorithm>

#include "avatars/FaceControl.h"
#include "avatars/FaceItemSelectWnd.h"
#include "avatars/FacetModule.h"
#include "platform/framework/Gdi.h"

namespace {
// Pixels moved by one line step of the scroll bar or an arrow key.
constexpr int kLineStep = 10;
constexpr int kWheelDivisor = 5;   // a notch of 120 moves 24 pixels
constexpr UINT kSelectCursor = 1010;

WORD FaceCount()
{
    CFaceItemControl* pControl = CFaceItemControl::GetInstance();
    return pControl != nullptr ? pControl->GetFaceCount() : 0;
}
} // namespace

CFaceItemSelectWnd::CFaceItemSelectWnd() = default;
CFaceItemSelectWnd::~CFaceItemSelectWnd() = default;

void CFaceItemSelectWnd::SetAllowItemFull()
{
    m_wItemCount = FaceCount();
    ClampHover();
}

// The wish is capped at the number of faces there are: the control draws face 0 for numbers beyond
// it, so extra cells would show repeats.
void CFaceItemSelectWnd::SetAllowItemCount(WORD wCount)
{
    m_wItemCount = std::min(wCount, FaceCount());
    ClampHover();
}

void CFaceItemSelectWnd::ClampHover()
{
    // A hover beyond the new count moves to the last face: with hover 8 and a count of 5 it
    // becomes 4. With a count of 0 it becomes kNoFace, as there is no last face.
    if (m_wHoverFace != kNoFace && m_wHoverFace >= m_wItemCount)
        m_wHoverFace = m_wItemCount == 0 ? WORD{kNoFace} : static_cast<WORD>(m_wItemCount - 1);
    // The count may be set before the window is created; the layout is then left to OnSize.
    if (m_hWnd != nullptr)
    {
        CRect rc;
        GetClientRect(&rc);
        RectifyControl(rc.Width(), rc.Height());
        Invalidate(FALSE);
    }
}

// Maps a client point to a face number, or to kNoFace for the margins, the space right of the last
// column and the unused cells of the last row.
WORD CFaceItemSelectWnd::MouseHitTest(CPoint point) const
{
    const int y = point.y + m_nCurrentPos;
    // Points left of or above the grid must be turned away before the divisions, since integer
    // division rounds a small negative offset to 0 and would report the first column or row.
    if (m_nColumns <= 0 || y <= kTopMargin - 1 || point.x < m_nLeftMargin)
        return kNoFace;
    const int nColumn = (point.x - m_nLeftMargin) / kCellSize;
    const int nRow = (y - kTopMargin) / kCellSize;
    if (nColumn >= m_nColumns || nRow >= m_nRows)
        return kNoFace;
    const int nFace = nColumn + nRow * m_nColumns;
    return nFace < m_wItemCount ? static_cast<WORD>(nFace) : WORD{kNoFace};
}

void CFaceItemSelectWnd::RectifyControl(int nWidth, int nHeight)
{
    // A window narrower than one cell would give 0 columns and a division by zero below, so the
    // previous layout stays in force.
    if (nWidth <= 0 || nHeight <= 0 || nWidth < kCellSize)
        return;
    m_nColumns = nWidth / kCellSize;
    m_nLeftMargin = (nWidth % kCellSize) / 2;
    // Rounds up so that a part-filled last row counts: 10 faces in 4 columns give (10 + 3) / 4 = 3
    // rows.
    m_nRows = (m_wItemCount + m_nColumns - 1) / m_nColumns;
    m_nMaxHeight = m_nRows * kCellSize + 2 * kTopMargin;
    m_nPageHeight = nHeight;
    // After the window grows or the count shrinks, the old position may lie past the end. The
    // inner max keeps the upper limit at 0 when the content is shorter than the page.
    m_nCurrentPos = std::clamp(m_nCurrentPos, 0, std::max(0, m_nMaxHeight - m_nPageHeight));
    SCROLLINFO info = {sizeof(info), SIF_RANGE | SIF_PAGE | SIF_POS, 0, m_nMaxHeight,
                       static_cast<UINT>(nHeight), m_nCurrentPos, 0};
    ::SetScrollInfo(m_hWnd, SB_VERT, &info, TRUE);
}

int CFaceItemSelectWnd::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    m_SkinScrollBar.InitScroolBar(this);
    return 0;
}

void CFaceItemSelectWnd::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    RectifyControl(cx, cy);
}

// Claims the background as erased without painting, which avoids flicker; OnPaint fills the ground
// itself.
BOOL CFaceItemSelectWnd::OnEraseBkgnd(CDC*)
{
    return TRUE;
}

// Composes one cell off screen and copies it in a single step, so a hover change doesn't flicker.
// It divides by m_nColumns, so callers must first check that it is above 0.
void CFaceItemSelectWnd::DrawFaceItem(CDC* pDC, WORD wFace, bool bHover)
{
    const int nColumn = wFace % m_nColumns, nRow = wFace / m_nColumns;
    const int x = m_nLeftMargin + nColumn * kCellSize;
    const int y = nRow * kCellSize - m_nCurrentPos + kTopMargin;
    CDC buffer;
    CBitmap bitmap;
    if (!buffer.CreateCompatibleDC(pDC) || !bitmap.CreateCompatibleBitmap(pDC, kCellSize, kCellSize))
        return;
    CGdiObject* pOld = buffer.SelectObject(&bitmap);
    buffer.FillSolidRect(0, 0, kCellSize, kCellSize, kGround);
    if (CFaceItemControl* pControl = CFaceItemControl::GetInstance())
    {
        // The frame is drawn from 5 pixels left of and above the face, so with the face at (6, 6)
        // it begins at (1, 1), inside the cell. Mark 0 in the next call means no member mark.
        pControl->DrawFaceItemFrame(&buffer, 6, 6, bHover ? FACE_FRAME_HOVER : FACE_FRAME_NORMAL);
        pControl->DrawFaceNormal(&buffer, 6, 6, 64, 64, wFace, WORD{0});
    }
    pDC->BitBlt(x, y, kCellSize, kCellSize, &buffer, 0, 0, SRCCOPY);
    // The bitmap has to be deselected before it is destroyed, because GDI doesn't delete a bitmap
    // that is still selected into a DC.
    buffer.SelectObject(pOld);
}

void CFaceItemSelectWnd::OnPaint()
{
    CPaintDC dc(this);
    CRect rcClip;
    dc.GetClipBox(&rcClip);
    dc.FillSolidRect(&rcClip, kGround);
    if (m_nColumns <= 0)
        return;
    // Painting starts at the first cell the clip box touches. A clip edge in the margin gives a
    // negative offset, which is raised to 0.
    const int nFirstColumn = std::max(0, static_cast<int>(rcClip.left - m_nLeftMargin) / kCellSize);
    const int nFirstRow = std::max(0, static_cast<int>(rcClip.top + m_nCurrentPos - kTopMargin) / kCellSize);
    for (int nColumn = nFirstColumn; nColumn < m_nColumns && m_nLeftMargin + nColumn * kCellSize < rcClip.right; ++nColumn)
    {
        for (int nRow = nFirstRow; nRow < m_nRows; ++nRow)
        {
            const int nFace = nColumn + nRow * m_nColumns;
            // Further down a column both the face number and y grow, so the first miss ends that
            // column, while the next one is still tried. With 10 faces in 4 columns, column 2
            // stops at row 2 (face 10).
            if (nFace >= m_wItemCount || nRow * kCellSize - m_nCurrentPos + kTopMargin >= rcClip.bottom)
                break;
            DrawFaceItem(&dc, static_cast<WORD>(nFace), nFace == m_wHoverFace);
        }
    }
}

void CFaceItemSelectWnd::RedrawFace(WORD wFace)
{
    if (wFace == kNoFace || wFace >= m_wItemCount || m_nColumns <= 0)
        return;
    CClientDC dc(this);
    DrawFaceItem(&dc, wFace, wFace == m_wHoverFace);
}

// Windows sends this message on mouse movement over the window, which makes it the place where the
// hover is tracked as well as the cursor set.
BOOL CFaceItemSelectWnd::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    POINT point;
    ::GetCursorPos(&point);
    ::ScreenToClient(m_hWnd, &point);
    const WORD wFace = MouseHitTest(CPoint(point.x, point.y));
    if (wFace != m_wHoverFace)
    {
        const WORD wOld = m_wHoverFace;
        // The new hover is stored before the two redraws, because RedrawFace compares against it:
        // the old cell loses its highlight and the new one gains it. RedrawFace ignores kNoFace,
        // so entering or leaving the grid needs no special case.
        m_wHoverFace = wFace;
        RedrawFace(wOld);
        RedrawFace(wFace);
    }
    if (m_wHoverFace != kNoFace)
    {
        HCURSOR hCursor = ::LoadCursorW(Facet::GetModule(), MAKEINTRESOURCEW(kSelectCursor));
        ::SetCursor(hCursor != nullptr ? hCursor : ::LoadCursorW(nullptr, IDC_HAND));
        return TRUE;
    }
    return CWnd::OnSetCursor(pWnd, nHitTest, message);
}

void CFaceItemSelectWnd::OnLButtonDown(UINT nFlags, CPoint point)
{
    CWnd::OnLButtonDown(nFlags, point);
    // No hit test is needed here: WM_SETCURSOR comes ahead of the button message, so the hover
    // already matches the pointer.
    if (m_wHoverFace != kNoFace && m_pIFaceItemSelectEvent != nullptr)
        m_pIFaceItemSelectEvent->OnEventFaceSelect(m_wHoverFace);
}

// The single way to move the view; it limits any target to the valid range, so callers may
// overshoot freely.
void CFaceItemSelectWnd::ScrollTo(int nPos)
{
    const int nNew = std::clamp(nPos, 0, std::max(0, m_nMaxHeight - m_nPageHeight));
    if (nNew == m_nCurrentPos)
        return;
    // Positive when moving towards the top. Going from 0 to 10 gives -10, which shifts the pixels
    // up. The position is stored before the window is updated, since OnPaint places the uncovered
    // cells by it.
    const int nDelta = m_nCurrentPos - nNew;
    m_nCurrentPos = nNew;
    SCROLLINFO info = {sizeof(info), SIF_POS, 0, 0, 0, m_nCurrentPos, 0};
    ::SetScrollInfo(m_hWnd, SB_VERT, &info, TRUE);
    ::ScrollWindowEx(m_hWnd, 0, nDelta, nullptr, nullptr, nullptr, nullptr, SW_INVALIDATE);
    ::UpdateWindow(m_hWnd);
}

void CFaceItemSelectWnd::OnVScroll(UINT nSBCode, UINT nPos, CWnd*)
{
    int nTarget = m_nCurrentPos;
    switch (nSBCode)
    {
    case SB_LINEUP: nTarget -= kLineStep; break;
    case SB_LINEDOWN: nTarget += kLineStep; break;
    case SB_PAGEUP: nTarget -= m_nPageHeight; break;
    case SB_PAGEDOWN: nTarget += m_nPageHeight; break;
    case SB_THUMBTRACK: nTarget = static_cast<int>(nPos); break;
    case SB_TOP: nTarget = 0; break;
    // Past the last valid position on purpose of simplicity; ScrollTo brings it back to the
    // maximum.
    case SB_BOTTOM: nTarget = m_nMaxHeight; break;
    default: return;
    }
    // Taking the focus lets the keyboard go on scrolling after the bar was used.
    SetFocus();
    ScrollTo(nTarget);
}

BOOL CFaceItemSelectWnd::OnMouseWheel(UINT, short zDelta, CPoint)
{
    // A positive delta means the wheel was turned away from the user and moves the view towards
    // the top, hence the subtraction.
    ScrollTo(m_nCurrentPos - zDelta / kWheelDivisor);
    return TRUE;
}

void CFaceItemSelectWnd::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    UINT nCode = 0xFFFF;
    switch (nChar)
    {
    case VK_SPACE:
    case VK_NEXT: nCode = SB_PAGEDOWN; break;
    case VK_PRIOR: nCode = SB_PAGEUP; break;
    case VK_END: nCode = SB_BOTTOM; break;
    case VK_HOME: nCode = SB_TOP; break;
    case VK_UP: nCode = SB_LINEUP; break;
    case VK_DOWN: nCode = SB_LINEDOWN; break;
    default: CWnd::OnKeyDown(nChar, nRepCnt, nFlags); return;
    }
    // Keys take the same path as the scroll bar, through OnVScroll. The position in the high word
    // matters to SB_THUMBTRACK alone, which no key produces.
    SendMessage(WM_VSCROLL, MAKEWPARAM(nCode, m_nCurrentPos), 0);
}

// Inside a dialog the arrow keys would otherwise move the focus between controls and never reach
// OnKeyDown.
UINT CFaceItemSelectWnd::OnGetDlgCode()
{
    return DLGC_WANTARROWS | DLGC_WANTCHARS;
}
