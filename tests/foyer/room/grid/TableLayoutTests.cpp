// The grid's arithmetic without a window: layout, hit tests, scroll limits, frames, name
// text placement and the match page's digits.
#include <windows.h>

#include <gtest/gtest.h>

#include "GridTestSupport.h"
#include "lobby/room/TableArtwork.h"
#include "lobby/room/TableGridLayout.h"

namespace {

using namespace TableGrid;

TEST(TableGridLayout, CellsFillTheWidthAndCentreTheColumns)
{
    // 7 tables of 100 x 80 in 350 x 200: 3 columns, 3 rows, 2 visible.
    const tagTableGridLayout layout = ComputeLayout(7, CSize(100, 80), 350, 200, false);
    EXPECT_EQ(layout.nColumnCount, 3);
    EXPECT_EQ(layout.nRowCount, 3);
    EXPECT_EQ(layout.nVisibleRows, 2);
    EXPECT_EQ(layout.nXOrigin, 25);
    EXPECT_EQ(layout.nYOrigin, 0);
    EXPECT_EQ(layout.nScrollMax, 240);

    // A window narrower and lower than one cell still has one column and one row.
    const tagTableGridLayout narrow = ComputeLayout(3, CSize(100, 80), 60, 40, false);
    EXPECT_EQ(narrow.nColumnCount, 1);
    EXPECT_EQ(narrow.nRowCount, 3);
    EXPECT_EQ(narrow.nVisibleRows, 1);
    EXPECT_EQ(narrow.nXOrigin, 0);

    // No tables or no cell size: nothing to lay out, nothing to hit.
    EXPECT_EQ(ComputeLayout(0, CSize(100, 80), 350, 200, false).nColumnCount, 0);
    EXPECT_EQ(ComputeLayout(5, CSize(0, 80), 350, 200, false).nColumnCount, 0);
    EXPECT_EQ(TableFromPoint(ComputeLayout(5, CSize(0, 80), 350, 200, false), 10, 10, 0), INVALID);
}

TEST(TableGridLayout, OneTableIsCentredAndVerticallyOnlyWhenItFits)
{
    const tagTableGridLayout fits = ComputeLayout(1, CSize(100, 80), 350, 200, false);
    EXPECT_EQ(fits.nXOrigin, 125);
    EXPECT_EQ(fits.nYOrigin, 60);
    const tagTableGridLayout tall = ComputeLayout(1, CSize(100, 80), 350, 50, false);
    EXPECT_EQ(tall.nXOrigin, 125);
    EXPECT_EQ(tall.nYOrigin, 0);

    // Anti-cheat rooms show one table in one row, centred, whatever the count.
    const tagTableGridLayout cheat = ComputeLayout(30, CSize(100, 80), 350, 200, true);
    EXPECT_EQ(cheat.nRowCount, 1);
    EXPECT_EQ(cheat.nVisibleRows, 1);
    EXPECT_EQ(cheat.nXOrigin, 125);
    EXPECT_EQ(cheat.nYOrigin, 60);
    EXPECT_EQ(TableFromPoint(cheat, 130, 70, 0), 0);
    // Only table 0 can be hit in an anti-cheat room.
    EXPECT_EQ(TableFromPoint(cheat, 230, 70, 0), INVALID);
}

TEST(TableGridLayout, TableHitsHonourMarginsScrollAndCount)
{
    const tagTableGridLayout layout = ComputeLayout(7, CSize(100, 80), 350, 200, false);
    struct
    {
        int x, y, nScroll;
        WORD wTable;
    } cases[] = {
        {25, 0, 0, 0},         {124, 79, 0, 0},    {125, 79, 0, 1},    {125, 80, 0, 4},      {24, 10, 0, INVALID},  // left margin
        {325, 10, 0, INVALID}, // right of the columns
        {30, 170, 0, 6},       {130, 170, 0, INVALID},  // beyond the count in the last row
        {30, 10, 80, 3},       {30, 10, 160, 6},  {30, -1, 0, INVALID},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TableFromPoint(layout, c.x, c.y, c.nScroll), c.wTable)
            << c.x << "," << c.y << " scrolled " << c.nScroll;
    EXPECT_EQ(CellOffset(layout, 130, 95, 0), CPoint(5, 15));
    EXPECT_EQ(CellOffset(layout, 130, 15, 80), CPoint(5, 15));
}

TEST(TableGridLayout, ChairBoxesIncludeTheirEdgesAndTheEnterBoxComesLast)
{
    CTableArtwork artwork;
    artwork.m_rcChair[0] = CRect(CPoint(10, 20), CSize(52, 52));
    artwork.m_rcChair[1] = CRect(CPoint(40, 20), CSize(52, 52));   // overlaps chair 0
    artwork.m_rcChair[2] = CRect(CPoint(150, 20), CSize(52, 52));
    artwork.m_ptEnter = CPoint(100, 100);
    artwork.m_SizeEnter = CSize(30, 20);

    EXPECT_EQ(ChairFromOffset(artwork, 3, CPoint(10, 20)), 0);
    EXPECT_EQ(ChairFromOffset(artwork, 3, CPoint(62, 72)), 0);     // bottom right edge included
    EXPECT_EQ(ChairFromOffset(artwork, 3, CPoint(63, 72)), 1);     // the first box that holds it
    EXPECT_EQ(ChairFromOffset(artwork, 3, CPoint(160, 30)), 2);
    EXPECT_EQ(ChairFromOffset(artwork, 2, CPoint(160, 30)), INVALID);   // not below the chair count
    EXPECT_EQ(ChairFromOffset(artwork, 3, CPoint(110, 110)), INVALID);  // enter box off

    artwork.m_bShowEnter = true;
    EXPECT_EQ(ChairFromOffset(artwork, 3, CPoint(130, 120)), ENTER_CHAIR);
    EXPECT_EQ(ChairFromOffset(artwork, 3, CPoint(131, 120)), INVALID);
    EXPECT_EQ(ChairFromOffset(artwork, 3, CPoint(10, 20)), 0);

    // Without users and chairs only the enter box counts.
    artwork.m_bShowUser = artwork.m_bShowChair = false;
    EXPECT_EQ(ChairFromOffset(artwork, 3, CPoint(10, 20)), INVALID);
    EXPECT_EQ(ChairFromOffset(artwork, 3, CPoint(100, 100)), ENTER_CHAIR);

    // A chair count above the artwork's 100 chairs reads no box past them.
    artwork.m_bShowUser = true;
    EXPECT_EQ(ChairFromOffset(artwork, 0xFFFF, CPoint(500, 500)), INVALID);
}

TEST(TableGridLayout, ScrollPositionsStayInsideTheGrid)
{
    // 7 tables, 3 rows of 80, 2 visible in 200: layout limit 80, command limit 40.
    const tagTableGridLayout layout = ComputeLayout(7, CSize(100, 80), 350, 200, false);
    EXPECT_EQ(ClampLayoutScroll(layout, -5), 0);
    EXPECT_EQ(ClampLayoutScroll(layout, 500), 80);
    EXPECT_EQ(ClampScroll(layout, -10, 200), 0);
    EXPECT_EQ(ClampScroll(layout, 500, 200), 40);
    EXPECT_EQ(ClampScroll(layout, 30, 200), 30);
    // A grid shorter than its window does not scroll.
    const tagTableGridLayout small = ComputeLayout(2, CSize(100, 80), 350, 200, false);
    EXPECT_EQ(ClampScroll(small, 50, 200), 0);
    EXPECT_EQ(ClampLayoutScroll(small, 50), 0);

    // Bringing a table into view: below scrolls until its bottom meets the window's bottom,
    // above scrolls up by its overhang, a visible one stays.
    EXPECT_EQ(EnsureVisibleScroll(layout, 6, 0, 200), 40);
    EXPECT_EQ(EnsureVisibleScroll(layout, 0, 40, 200), 0);
    EXPECT_EQ(EnsureVisibleScroll(layout, 3, 30, 200), 30);
}

TEST(TableGridLayout, PictureFrames)
{
    EXPECT_EQ(TableFrame(false, false), 0);
    EXPECT_EQ(TableFrame(true, false), 1);
    EXPECT_EQ(TableFrame(false, true), 2);
    EXPECT_EQ(TableFrame(true, true), 3);

    EXPECT_EQ(EnterFrame(true, true, true), 1);
    EXPECT_EQ(EnterFrame(false, true, true), 2);
    EXPECT_EQ(EnterFrame(false, true, false), 3);
    EXPECT_EQ(EnterFrame(false, false, true), 0);

    EXPECT_EQ(MatchButtonFrame(true, true), 1);
    EXPECT_EQ(MatchButtonFrame(false, true), 2);
    EXPECT_EQ(MatchButtonFrame(true, false), 0);
    EXPECT_EQ(MatchButtonFrame(false, false), 0);
}

TEST(TableGridLayout, NameTextStyles)
{
    const UINT uBase = DT_WORDBREAK | DT_EDITCONTROL | DT_END_ELLIPSIS;
    // A short line is single and centred, or right-aligned with bit 1.
    EXPECT_EQ(NameTextFormat(0, 12), (uBase & ~UINT(DT_WORDBREAK)) | DT_SINGLELINE | DT_CENTER);
    EXPECT_EQ(NameTextFormat(2, 12), (uBase & ~UINT(DT_WORDBREAK)) | DT_SINGLELINE | DT_RIGHT);
    // Bit 0 or a taller text keeps the wrapping base.
    EXPECT_EQ(NameTextFormat(1, 12), uBase);
    EXPECT_EQ(NameTextFormat(0, 13), uBase);

    const CRect rcName(0, 100, 80, 140);
    EXPECT_EQ(NameTextTop(0x20, 12, rcName), 128);
    EXPECT_EQ(NameTextTop(0x10, 12, rcName), 100);
    EXPECT_EQ(NameTextTop(0x30, 12, rcName), 128);   // bottom wins over top
    EXPECT_EQ(NameTextTop(0, 12, rcName), 114);
}

TEST(TableGridLayout, MatchButtonGivesItsValueByStatus)
{
    const CSize sizeFrame(80, 40);
    // Hit box from (x0 + 235, 125), one frame wide.
    const INT x0 = 50;
    EXPECT_EQ(MatchButtonFromPoint(CPoint(x0 + 235, 125), x0, sizeFrame, 0), 1);
    EXPECT_EQ(MatchButtonFromPoint(CPoint(x0 + 314, 164), x0, sizeFrame, 1), 2);
    EXPECT_EQ(MatchButtonFromPoint(CPoint(x0 + 315, 130), x0, sizeFrame, 0), 0);
    EXPECT_EQ(MatchButtonFromPoint(CPoint(x0 + 240, 124), x0, sizeFrame, 0), 0);
    EXPECT_EQ(MatchButtonFromPoint(CPoint(x0 + 240, 130), x0, sizeFrame, 2), 0);
    EXPECT_EQ(MatchButtonFromPoint(CPoint(x0 + 240, 130), x0, CSize(0, 0), 0), 0);
}

TEST(TableGridLayout, DigitsRunLeftFromTheLastOrRightFromTheFirst)
{
    // By the last digit: 345 with the last at 160, 16 wide.
    tagDigitRun run = PlaceDigits(345, 160, 16, false);
    ASSERT_EQ(run.nCount, 3);
    EXPECT_EQ(run.cbDigit[0], 3);
    EXPECT_EQ(run.nXDigit[0], 128);
    EXPECT_EQ(run.cbDigit[2], 5);
    EXPECT_EQ(run.nXDigit[2], 160);
    // By the first digit: the first stays at 200, the last moves right past the others.
    run = PlaceDigits(345, 200, 16, true);
    EXPECT_EQ(run.nXDigit[0], 200);
    EXPECT_EQ(run.nXDigit[2], 232);
    // Zero is one digit; the largest value has ten.
    run = PlaceDigits(0, 10, 16, false);
    ASSERT_EQ(run.nCount, 1);
    EXPECT_EQ(run.cbDigit[0], 0);
    EXPECT_EQ(PlaceDigits(0xFFFFFFFF, 0, 16, true).nCount, 10);
    // Two-digit fields have a leading zero.
    run = PlaceDigits(7, 52, 16, true, 2);
    ASSERT_EQ(run.nCount, 2);
    EXPECT_EQ(run.cbDigit[0], 0);
    EXPECT_EQ(run.cbDigit[1], 7);
    EXPECT_EQ(run.nXDigit[1], 68);
}

TEST(TableGridLayout, CountdownFields)
{
    struct
    {
        INT nSeconds, h, m, s;
    } cases[] = {{0, 0, 0, 0}, {59, 0, 0, 59}, {61, 0, 1, 1}, {3661, 1, 1, 1},
                 {99 * 3600 + 59 * 60 + 59, 99, 59, 59}, {100 * 3600, 0, 0, 0}, {-5, 0, 0, 0}};
    for (const auto& c : cases)
    {
        INT h = -1, m = -1, s = -1;
        SplitCountdown(c.nSeconds, h, m, s);
        EXPECT_EQ(h, c.h) << c.nSeconds;
        EXPECT_EQ(m, c.m) << c.nSeconds;
        EXPECT_EQ(s, c.s) << c.nSeconds;
    }
}

TEST(TableGridLayout, FlashFramesShrinkFourPixelsAStep)
{
    const CRect rcStart(0, 0, 400, 300);
    const CRect rcFirst = FlashFrame(rcStart, 0), rcLast = FlashFrame(rcStart, FLASH_FRAMES - 1);
    const CRect rcExpected(80, 80, 320, 220);
    EXPECT_TRUE(::EqualRect(&rcFirst, &rcStart));
    EXPECT_TRUE(::EqualRect(&rcLast, &rcExpected));
}

} // namespace
