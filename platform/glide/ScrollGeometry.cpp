#include "platform/glide/ScrollGeometry.h"

#include <algorithm>

namespace Glide {

namespace {
int Length(const tagBarLayout& layout)
{
    return layout.bVertical ? layout.rcBar.bottom - layout.rcBar.top : layout.rcBar.right - layout.rcBar.left;
}

int Width(const tagBarLayout& layout)
{
    return layout.bVertical ? layout.rcBar.right - layout.rcBar.left : layout.rcBar.bottom - layout.rcBar.top;
}

// A span along the bar as a rectangle across its full width.
RECT Span(const tagBarLayout& layout, int nFrom, int nTo)
{
    RECT rc = layout.rcBar;
    if (layout.bVertical)
    {
        rc.top = layout.rcBar.top + nFrom;
        rc.bottom = layout.rcBar.top + nTo;
    }
    else
    {
        rc.left = layout.rcBar.left + nFrom;
        rc.right = layout.rcBar.left + nTo;
    }
    return rc;
}
} // namespace

int MaxScrollPos(const SCROLLINFO& info)
{
    return std::max(info.nMin, info.nMax - std::max(static_cast<int>(info.nPage) - 1, 0));
}

tagBarLayout LayoutBar(const RECT& rcBar, bool bVertical, const SCROLLINFO& info, int nValue, bool bDisabled)
{
    tagBarLayout layout;
    layout.bVertical = bVertical;
    layout.rcBar = rcBar;
    const int nLength = std::max(Length(layout), 0);
    const int nWidth = std::max(Width(layout), 0);
    layout.nArrow = nLength >= 2 * nWidth ? nWidth : nLength / 2;
    const int nTrack = nLength - 2 * layout.nArrow;
    const long long nRange = static_cast<long long>(info.nMax) - info.nMin + 1;
    if (bDisabled || nTrack <= 0 || nRange <= 0)
        return layout;
    int nThumb = nWidth;
    if (info.nPage > 0)
        nThumb = static_cast<int>(std::min<long long>(nTrack, nTrack * static_cast<long long>(info.nPage) / nRange));
    nThumb = std::max(nThumb, std::min(kMinThumb, nTrack));
    // A page that holds the whole range leaves nothing to scroll: no thumb, as the system shows it.
    if (info.nPage > 0 && static_cast<long long>(info.nPage) >= nRange)
        return layout;
    if (nThumb > nTrack)
        return layout;
    layout.nThumbSize = nThumb;
    layout.nTravel = nTrack - nThumb;
    const int nMaxPos = MaxScrollPos(info);
    const int nClamped = std::clamp(nValue, info.nMin, nMaxPos);
    // Rounded as ValueAtThumb rounds, so the two agree wherever a value has a pixel of its own.
    const long long nSpan = static_cast<long long>(nMaxPos) - info.nMin;
    const int nOffset =
        nSpan > 0 ? static_cast<int>((static_cast<long long>(layout.nTravel) * (nClamped - info.nMin) + nSpan / 2) / nSpan)
                  : 0;
    layout.nThumbStart = layout.nArrow + nOffset;
    return layout;
}

int AlongBar(const tagBarLayout& layout, POINT pt)
{
    return layout.bVertical ? pt.y - layout.rcBar.top : pt.x - layout.rcBar.left;
}

Part HitPart(const tagBarLayout& layout, POINT pt)
{
    if (!::PtInRect(&layout.rcBar, pt))
        return Part::None;
    const int nAt = AlongBar(layout, pt);
    const int nLength = Length(layout);
    if (nAt < layout.nArrow)
        return Part::Arrow1;
    if (nAt >= nLength - layout.nArrow)
        return Part::Arrow2;
    if (layout.nThumbSize == 0)
        return Part::None;
    if (nAt < layout.nThumbStart)
        return Part::Page1;
    if (nAt < layout.nThumbStart + layout.nThumbSize)
        return Part::Thumb;
    return Part::Page2;
}

RECT PartRect(const tagBarLayout& layout, Part part)
{
    const int nLength = Length(layout);
    const int nThumbEnd = layout.nThumbStart + layout.nThumbSize;
    switch (part)
    {
    case Part::Arrow1:
        return Span(layout, 0, layout.nArrow);
    case Part::Arrow2:
        return Span(layout, nLength - layout.nArrow, nLength);
    case Part::Page1:
        return layout.nThumbSize ? Span(layout, layout.nArrow, layout.nThumbStart) : RECT{};
    case Part::Thumb:
        return layout.nThumbSize ? Span(layout, layout.nThumbStart, nThumbEnd) : RECT{};
    case Part::Page2:
        return layout.nThumbSize ? Span(layout, nThumbEnd, nLength - layout.nArrow) : RECT{};
    case Part::None:
        break;
    }
    return RECT{};
}

int ValueAtThumb(const tagBarLayout& layout, const SCROLLINFO& info, int nThumbStart)
{
    const int nMaxPos = MaxScrollPos(info);
    if (layout.nTravel <= 0 || nMaxPos <= info.nMin)
        return info.nMin;
    const int nOffset = std::clamp(nThumbStart - layout.nArrow, 0, layout.nTravel);
    // Rounded to the nearest value, so a thumb put back where it was drawn gives that value.
    const long long nSpan = static_cast<long long>(nMaxPos) - info.nMin;
    return info.nMin + static_cast<int>((nSpan * nOffset + layout.nTravel / 2) / layout.nTravel);
}

} // namespace Glide
