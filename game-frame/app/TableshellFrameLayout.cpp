#include <windows.h>

#include "game-frame/app/TableshellFrameLayout.h"

#include <algorithm>

namespace TableshellFrame
{
CRect InitialRect(const RECT& rcWork, bool bKeyOpened, DWORD dwWidth, DWORD dwHeight)
{
    const int nWorkWidth = rcWork.right - rcWork.left;
    const int nWorkHeight = rcWork.bottom - rcWork.top;
    int nWidth = kLeastWidth;
    int nHeight = kLeastHeight;
    if (bKeyOpened)
    {
        // A stored value beyond an int's range is as good as too large.
        nWidth = dwWidth > DWORD(INT_MAX) ? INT_MAX : std::max(int(dwWidth), kLeastWidth);
        nHeight = dwHeight > DWORD(INT_MAX) ? INT_MAX : std::max(int(dwHeight), kLeastHeight);
    }
    nWidth = std::min(nWidth, nWorkWidth);
    nHeight = std::min(nHeight, nWorkHeight);
    const int x = (nWorkWidth - nWidth) / 2;
    const int y = (nWorkHeight - nHeight) / 2;
    return CRect(x, y, x + nWidth, y + nHeight);
}

Layout ComputeLayout(int nFrameWidth, int nFrameHeight, const Border& border, bool bShowControl)
{
    const int W = nFrameWidth;
    const int H = nFrameHeight;
    Layout layout;
    const int S = bShowControl ? W * 75 / 100 : W - border.nRight - kSplitterWidth;
    const int nInnerHeight = H - border.nTop - border.nBottom;
    layout.nSplitter = S;
    layout.rcView = CRect(border.nLeft, border.nTop, S, border.nTop + nInnerHeight);
    layout.rcSplitter = CRect(S, border.nTop, S + kSplitterWidth, border.nTop + nInnerHeight);
    layout.rcControl = CRect(S + kSplitterWidth, border.nTop, W - border.nRight, border.nTop + nInnerHeight);
    layout.ptPrizePool = CPoint(S - 40, 150);
    layout.ptOption = CPoint(W - 245, 5);
    layout.ptSound = CPoint(W - 179, 5);
    layout.ptMin = CPoint(W - 100, 4);
    layout.ptMax = CPoint(W - 70, 4);
    layout.ptClose = CPoint(W - 40, 4);
    return layout;
}

LRESULT EdgeHitTest(CPoint point, int cx, int cy)
{
    const int x = point.x;
    const int y = point.y;
    if (x <= kEdge)
        return y <= kCaptionBand ? HTTOPLEFT : y < cy - kEdge ? HTLEFT : HTBOTTOMLEFT;
    if (x >= cx - kEdge)
        return y <= kCaptionBand ? HTTOPRIGHT : y < cy - kEdge ? HTRIGHT : HTBOTTOMRIGHT;
    if (y <= kEdge)
        return HTTOP;
    if (y >= cy - kEdge)
        return HTBOTTOM;
    return HTNOWHERE;
}

CPoint FlashPosition(const CRect& rcViewScreen)
{
    return CPoint(rcViewScreen.left + (rcViewScreen.Width() - kFlashSize) / 2,
                  rcViewScreen.top + (2 * rcViewScreen.Height() - 2 * kFlashSize) / 5);
}

CSize LeastTrackSize(const RECT& rcWork)
{
    return CSize(std::min<int>(kLeastWidth, rcWork.right - rcWork.left),
                 std::min<int>(kLeastHeight, rcWork.bottom - rcWork.top));
}
} // namespace TableshellFrame
