#include <windows.h>

#include "lobby/shell/FrameLayout.h"

#include <algorithm>

namespace FrameLayout
{
CRect NormalRect(int nWorkWidth, int nWorkHeight, const tagScreenSetting& setting)
{
    int nWidth = kMinWidth;
    int nHeight = kMinHeight;
    if (setting.bKeyOpened)
    {
        nWidth = setting.nWidth >= 0 ? setting.nWidth : nWorkWidth * 2 / 3;
        nHeight = setting.nHeight >= 0 ? setting.nHeight : nWorkHeight / 2;
    }
    nWidth = std::min(std::max(nWidth, kMinWidth), nWorkWidth);
    nHeight = std::min(std::max(nHeight, kMinHeight), nWorkHeight);
    int nLeft = (nWorkWidth - nWidth) / 2;
    int nTop = (nWorkHeight - nHeight) / 2;
    return CRect(nLeft, nTop, nLeft + nWidth, nTop + nHeight);
}

CRect MaximisedRect(const CRect& rcWork)
{
    return CRect(rcWork.left - 2, rcWork.top - 2, rcWork.right + 2, rcWork.bottom + 2);
}

void SplitterLimits(int cx, int& nMinPos, int& nMaxPos)
{
    nMinPos = std::min(cx * 28 / 100, 285);
    nMaxPos = cx / 2;
}

int NavButtonX(int cx, int nIndex)
{
    // Floating point as the layout is meant: the step grows with wide screens.
    return static_cast<int>(cx - 130 - (cx / 1280.0) * 80 * (5 - nIndex));
}

LRESULT HitTest(const CPoint& point, int cx, int cy)
{
    if (point.x <= kEdge || point.x >= cx - kEdge)
    {
        bool bLeft = point.x <= kEdge;
        if (point.y < kCaptionHeight)
            return bLeft ? HTTOPLEFT : HTTOPRIGHT;
        if (point.y >= cy - kEdge)
            return bLeft ? HTBOTTOMLEFT : HTBOTTOMRIGHT;
        return bLeft ? HTLEFT : HTRIGHT;
    }
    if (point.y <= kEdge)
        return HTTOP;
    if (point.y >= cy - kEdge)
        return HTBOTTOM;
    return HTNOWHERE;
}
} // namespace FrameLayout
