// Where the parts of one scroll bar lie for a scroll state, which part a point hits, and
// the value a thumb position stands for. Pure arithmetic, in the window's coordinates.
#pragma once

#include <windows.h>

namespace Glide {

enum class Part
{
    None,
    Arrow1,   // up or left
    Page1,
    Thumb,
    Page2,
    Arrow2,   // down or right
};

struct tagBarLayout
{
    bool bVertical = true;
    RECT rcBar{};
    int nArrow = 0;        // length of each arrow button
    int nThumbStart = 0;   // from the bar's start; meaningless without a thumb
    int nThumbSize = 0;    // 0: no thumb (disabled, or no room)
    int nTravel = 0;       // pixels the thumb's start can move over
};

constexpr int kMinThumb = 8;

// nValue is the position the thumb shows (the track position while it is dragged).
tagBarLayout LayoutBar(const RECT& rcBar, bool bVertical, const SCROLLINFO& info, int nValue, bool bDisabled);
Part HitPart(const tagBarLayout& layout, POINT pt);
// The highest position a window can scroll to: the range less the page.
int MaxScrollPos(const SCROLLINFO& info);
// The value a thumb whose start lies at nThumbStart (from the bar's start) stands for.
int ValueAtThumb(const tagBarLayout& layout, const SCROLLINFO& info, int nThumbStart);
RECT PartRect(const tagBarLayout& layout, Part part);
// Along the bar's axis, from the bar's start.
int AlongBar(const tagBarLayout& layout, POINT pt);

} // namespace Glide
