// Where a bar's parts lie, what a point hits and what a thumb position stands for.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "platform/glide/ScrollGeometry.h"

using Glide::HitPart;
using Glide::LayoutBar;
using Glide::Part;
using Glide::ValueAtThumb;

namespace {

SCROLLINFO Info(int nMin, int nMax, UINT nPage, int nPos)
{
    // The trailing 0 is nTrackPos. These tests pass the position to draw as an argument of its
    // own, so no case depends on a track position.
    return SCROLLINFO{sizeof(SCROLLINFO), SIF_ALL, nMin, nMax, nPage, nPos, 0};
}

// A point at kTall.top + n lies n pixels along the bar. With 16-pixel arrows at both ends, the
// track runs from 16 to 184 and is 168 long.
const RECT kTall{100, 20, 116, 220};   // 16 x 200, in window coordinates

// The thumb takes the page's share of the track: 168 * 10 / 100 gives 16, which leaves 152 to
// travel. The last position is 99 - 10 + 1 = 90, so position 90 puts the thumb at 16 + 152. With a
// page of 50 the thumb is 84, and position 25 of 50 lies half of the other 84 along, at 42. Where
// there is nothing to scroll, or the bar is disabled, the arrows keep their size and the thumb's
// size is 0.
TEST(GlideGeometry, PartsOfAVerticalBar)
{
    const struct
    {
        const char* pszName;
        RECT rcBar;
        SCROLLINFO info;
        bool bDisabled;
        int nArrow, nThumbStart, nThumbSize;
    } cases[] = {
        {"a tenth shown, at the top", kTall, Info(0, 99, 10, 0), false, 16, 16, 16},
        {"a tenth shown, at the end", kTall, Info(0, 99, 10, 90), false, 16, 16 + 152, 16},
        {"past the end is the end", kTall, Info(0, 99, 10, 500), false, 16, 16 + 152, 16},
        {"half shown, half way", kTall, Info(0, 99, 50, 25), false, 16, 16 + 42, 84},
        {"no page: a square thumb", kTall, Info(0, 99, 0, 99), false, 16, 16 + 152, 16},
        {"a tiny page keeps a thumb to hold", kTall, Info(0, 9999, 1, 0), false, 16, 16, Glide::kMinThumb},
        {"a range below zero", kTall, Info(-50, 49, 10, -50), false, 16, 16, 16},
        {"the page holds everything", kTall, Info(0, 9, 10, 0), false, 16, 0, 0},
        {"an empty range", kTall, Info(5, 4, 0, 5), false, 16, 0, 0},
        {"disabled", kTall, Info(0, 99, 10, 0), true, 16, 0, 0},
        {"no room between the arrows", {0, 0, 16, 20}, Info(0, 99, 10, 0), false, 10, 0, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        const Glide::tagBarLayout layout = LayoutBar(c.rcBar, true, c.info, c.info.nPos, c.bDisabled);
        EXPECT_EQ(c.nArrow, layout.nArrow);
        EXPECT_EQ(c.nThumbSize, layout.nThumbSize);
        // A size of 0 means there is no thumb, and its start is then left unchecked.
        if (c.nThumbSize != 0)
        {
            EXPECT_EQ(c.nThumbStart, layout.nThumbStart);
        }
    }
}

TEST(GlideGeometry, EveryPointHitsThePartItLiesOn)
{
    // Thumb from 16 + 42 = 58 to 142 along the bar.
    const Glide::tagBarLayout layout = LayoutBar(kTall, true, Info(0, 99, 50, 25), 25, false);
    // Each part owns its first pixel but not the one after its last: 141 is still thumb and 142 is
    // already the page below it. The second arrow starts at 200 - 16 = 184, and 200 itself is
    // outside the bar.
    const struct
    {
        int nAlong;
        Part part;
    } cases[] = {{0, Part::Arrow1}, {15, Part::Arrow1}, {16, Part::Page1}, {57, Part::Page1}, {58, Part::Thumb},
                 {141, Part::Thumb}, {142, Part::Page2}, {183, Part::Page2}, {184, Part::Arrow2}, {199, Part::Arrow2},
                 {200, Part::None}, {-1, Part::None}};
    for (const auto& c : cases)
        EXPECT_EQ(c.part, HitPart(layout, POINT{108, kTall.top + c.nAlong})) << c.nAlong;
    EXPECT_EQ(Part::None, HitPart(layout, POINT{99, 100})) << "left of the bar";
    // Without a thumb the track hits nothing and the arrows still do.
    const Glide::tagBarLayout full = LayoutBar(kTall, true, Info(0, 9, 10, 0), 0, false);
    // y 120 is 100 pixels along, in the middle of the track, and y 215 is 195 along, inside the
    // second arrow.
    EXPECT_EQ(Part::None, HitPart(full, POINT{108, 120}));
    EXPECT_EQ(Part::Arrow2, HitPart(full, POINT{108, 215}));
}

// A thumb put where a position draws it stands for that position again, across the whole
// range and with fewer values than pixels or more.
TEST(GlideGeometry, ThumbPositionsRoundTrip)
{
    // The first two ranges have 91 and 47 positions for 152 pixels of travel, so every value must
    // come back exactly. The third has 901, so several values share a pixel.
    for (const SCROLLINFO& info : {Info(0, 99, 10, 0), Info(-20, 30, 5, 0), Info(0, 999, 100, 0)})
    {
        // One layout, made for the lowest position, reads back every thumb start: turning a start
        // into a value must not depend on where the thumb was drawn.
        const Glide::tagBarLayout any = LayoutBar(kTall, true, info, info.nMin, false);
        const int nMaxPos = Glide::MaxScrollPos(info);
        for (int nValue = info.nMin; nValue <= nMaxPos; ++nValue)
        {
            const Glide::tagBarLayout layout = LayoutBar(kTall, true, info, nValue, false);
            const int nBack = ValueAtThumb(any, info, layout.nThumbStart);
            // More values than pixels: the nearest value a pixel stands for.
            const int nSlack = (nMaxPos - info.nMin) / std::max(layout.nTravel, 1) + 1;
            // For 0 to 999 with a page of 100 the slack is 900 / 152 + 1 = 6 values.
            ASSERT_LE(std::abs(nBack - nValue), nSlack) << nValue << " of " << nMaxPos;
            if (nMaxPos - info.nMin <= layout.nTravel)
            {
                ASSERT_EQ(nValue, nBack);
            }
        }
        EXPECT_EQ(info.nMin, ValueAtThumb(any, info, -500)) << "above the track";
        EXPECT_EQ(nMaxPos, ValueAtThumb(any, info, 5000)) << "below the track";
    }
}

TEST(GlideGeometry, AHorizontalBarRunsAlongX)
{
    // This bar has the length and width of kTall, so the same numbers must come out along x,
    // counted from its left edge at 10.
    const RECT rcBar{10, 300, 210, 316};
    const Glide::tagBarLayout layout = LayoutBar(rcBar, false, Info(0, 99, 10, 90), 90, false);
    EXPECT_EQ(16, layout.nArrow);
    EXPECT_EQ(16 + 152, layout.nThumbStart);
    // x is 180, two pixels inside a thumb that covers 178 to 193.
    EXPECT_EQ(Part::Thumb, HitPart(layout, POINT{10 + 16 + 152 + 2, 308}));
    EXPECT_EQ(Part::Page1, HitPart(layout, POINT{40, 308}));
    EXPECT_EQ(Part::Arrow2, HitPart(layout, POINT{205, 301}));
    const RECT rcThumb = Glide::PartRect(layout, Part::Thumb);
    EXPECT_EQ(rcBar.top, rcThumb.top);
    EXPECT_EQ(rcBar.bottom, rcThumb.bottom);
    EXPECT_EQ(10 + 168, rcThumb.left);
}

} // namespace
