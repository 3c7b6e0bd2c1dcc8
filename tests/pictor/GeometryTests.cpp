// Geometry of the bitmap draws: the visible part, the intersection test, tiles and regions.
#include <windows.h>

#include <gtest/gtest.h>

#include "tests/pictor/PictorTestSupport.h"
#include "ui/images/Pictor.h"

using namespace PictorTest;

namespace {

// The expected values are listed as source position, screen position and visible size.
struct AreaCase
{
    const char* pszName;
    int x, y, cx, cy, xSrc, ySrc;
    RECT rcClip;
    tagImageRender expected;
};

// For the left and top cut, x = -5 moves the source from 2 to 7 and leaves 20 - 5 = 15 columns; y
// = -3 moves it from 1 to 4 and leaves 17 rows. A box beyond the clip gets no special treatment:
// 100 - 120 gives a width of -20.
const AreaCase kAreaCases[] = {
    {"inside", 10, 10, 20, 20, 0, 0, {0, 0, 100, 100}, {0, 0, 10, 10, 20, 20}},
    {"cut left and top", -5, -3, 20, 20, 2, 1, {0, 0, 100, 100}, {7, 4, 0, 0, 15, 17}},
    {"cut right and bottom", 90, 95, 20, 20, 0, 0, {0, 0, 100, 100}, {0, 0, 90, 95, 10, 5}},
    {"clip inside the box", 0, 0, 100, 100, 3, 4, {10, 20, 30, 40}, {13, 24, 10, 20, 20, 20}},
    {"touching the right edge", 100, 0, 10, 10, 0, 0, {0, 0, 100, 100}, {0, 0, 100, 0, 0, 10}},
    {"apart", 120, 0, 10, 10, 5, 5, {0, 0, 100, 100}, {5, 5, 120, 0, -20, 10}},
};

} // namespace

TEST(Geometry, DrawImageAreaTable)
{
    CBitImage image;
    for (const AreaCase& c : kAreaCases)
    {
        SCOPED_TRACE(c.pszName);
        CRect rcClip(c.rcClip);
        // The 99s make sure that each field is really written, even where the expected value is 0.
        tagImageRender r = {99, 99, 99, 99, 99, 99};
        // The answer is true even for a box that lies apart; only a size of zero or less tells
        // that nothing is visible.
        EXPECT_TRUE(image.GetDrawImageArea(c.x, c.y, c.cx, c.cy, c.xSrc, c.ySrc, rcClip, r));
        EXPECT_EQ(r.nXImage, c.expected.nXImage);
        EXPECT_EQ(r.nYImage, c.expected.nYImage);
        EXPECT_EQ(r.nXScreen, c.expected.nXScreen);
        EXPECT_EQ(r.nYScreen, c.expected.nYScreen);
        EXPECT_EQ(r.cxRender, c.expected.cxRender);
        EXPECT_EQ(r.cyRender, c.expected.cyRender);
    }
}

TEST(Geometry, RectIntersectTableCountsTouchingAsMeeting)
{
    struct Case
    {
        int x, y, cx, cy;
        bool bMeets;
    };
    const CRect rc(10, 10, 50, 50);
    // Edges count as part of both boxes. A box starting at 50 meets the right edge and one at 51
    // does not; 0 + 10 reaches the left edge and 0 + 9 does not. A box of size 0 inside the
    // rectangle still meets it.
    const Case cases[] = {
        {20, 20, 5, 5, true},    {50, 20, 5, 5, true},   {51, 20, 5, 5, false},
        {0, 0, 10, 10, true},    {0, 0, 9, 9, false},    {20, 51, 5, 5, false},
        {20, 0, 5, 9, false},    {20, 0, 5, 10, true},   {0, 0, 100, 100, true},
        {30, 30, 0, 0, true},    {20, 50, 5, 5, true},   {-20, 20, 29, 5, false},
    };
    CBitImage image;
    CBitImageEx imageEx;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " " << c.cx << "x" << c.cy);
        EXPECT_EQ(image.IsRectIntersect(rc, c.x, c.y, c.cx, c.cy), c.bMeets);
        EXPECT_EQ(imageEx.IsRectIntersect(rc, c.x, c.y, c.cx, c.cy), c.bMeets);
    }
}

namespace {

// Each of the 4 by 3 pixels gets its own colour, so a shifted tile cannot pass. Blue is 200
// throughout, which keeps them all apart from the black background.
COLORREF TileSource(int x, int y)
{
    return RGB(x * 40 + 10, y * 60 + 10, 200);
}

} // namespace

TEST(Geometry, TilesRepeatTheImageTopLeftFirst)
{
    struct Case
    {
        const char* pszName;
        int x, y, cx, cy;
        RECT rcClip;   // empty: no clip region
    };
    const Case cases[] = {
        {"partial tiles at the right and bottom", 1, 2, 10, 7, {}},
        {"narrower than the image", 3, 0, 3, 8, {}},
        {"exact multiple", 0, 0, 8, 6, {}},
        {"clipped by the DC", 2, 2, 12, 9, {4, 4, 9, 7}},
        {"no width", 5, 5, 0, 5, {}},
        {"no height", 5, 5, 5, 0, {}},
    };
    CBitImage image;
    ASSERT_TRUE(MakeImage(image, 4, 3, TileSource));
    const COLORREF kBack = RGB(0, 0, 0);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        CSurface surface(20, 16, kBack);
        // The rows with {} have a rectangle of zeros, which is taken as no clipping.
        const bool bClip = c.rcClip.right > c.rcClip.left;
        if (bClip)
            ::IntersectClipRect(surface.Hdc(), c.rcClip.left, c.rcClip.top, c.rcClip.right, c.rcClip.bottom);
        EXPECT_TRUE(image.DrawImageTile(surface.DC(), c.x, c.y, c.cx, c.cy));
        for (int py = 0; py < 16; ++py)
            for (int px = 0; px < 20; ++px)
            {
                bool bInside = px >= c.x && px < c.x + c.cx && py >= c.y && py < c.y + c.cy;
                if (bClip)
                    bInside = bInside && px >= c.rcClip.left && px < c.rcClip.right && py >= c.rcClip.top
                           && py < c.rcClip.bottom;
                // The pattern starts at the corner of the box, not of the surface. With x = 1,
                // pixel 9 shows column (9 - 1) % 4 = 0, the start of the third tile.
                const COLORREF expected = bInside ? TileSource((px - c.x) % 4, (py - c.y) % 3) : kBack;
                // ASSERT ends the test at the first wrong pixel, as otherwise one shift could
                // report up to 320 of them.
                ASSERT_EQ(surface.At(px, py), expected) << "pixel " << px << "," << py;
            }
    }
    CRect rc(1, 1, 9, 5);
    CSurface surface(20, 16, kBack);
    EXPECT_TRUE(image.DrawImageTile(surface.DC(), rc));
    // The rectangle starts at 1, 1, so pixel 5, 1 is column 4 % 4 = 0 of row 0, and pixel 8, 4 is
    // column 7 % 4 = 3 of row 3 % 3 = 0.
    EXPECT_EQ(surface.At(5, 1), TileSource(0, 0));
    EXPECT_EQ(surface.At(8, 4), TileSource(3, 0));
}

TEST(Geometry, RegionHoldsExactlyTheNonKeyPixels)
{
    struct Case
    {
        const char* pszName;
        int w, h;
        // A plain function pointer is enough because none of the lambdas in the table captures
        // anything.
        bool (*isKey)(int x, int y);
        int x, y, cx, cy;      // the part
        RECT rcBox;            // expected bounding box, relative to the part
    };
    // In the striped case row 2 is all key, so the box ends at 2. The part at 2, 1 asks for 100 by
    // 100 but is cut to 6 - 2 = 4 by 4 - 1 = 3.
    const Case cases[] = {
        {"all key", 5, 4, [](int, int) { return true; }, 0, 0, 5, 4, {0, 0, 0, 0}},
        {"no key", 6, 3, [](int, int) { return false; }, 0, 0, 6, 3, {0, 0, 6, 3}},
        {"key-free row, striped row, key row", 6, 3,
         [](int x, int y) { return y == 2 || (y == 1 && x % 2 == 0); }, 0, 0, 6, 3, {0, 0, 6, 2}},
        {"part past the image is cut", 6, 4, [](int x, int y) { return x == 3 && y == 2; }, 2, 1, 100, 100,
         {0, 0, 4, 3}},
        {"hole in the middle", 5, 5, [](int x, int y) { return x >= 1 && x <= 3 && y >= 1 && y <= 3; }, 0, 0, 5, 5,
         {0, 0, 5, 5}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        CBitImage image;
        ASSERT_TRUE(MakeImage(image, c.w, c.h, [&](int x, int y) { return c.isKey(x, y) ? kMagenta : RGB(x, y, 9); }));
        CRgn rgn;
        ASSERT_TRUE(image.CreateImageRegion(rgn, c.x, c.y, c.cx, c.cy, kMagenta));
        RECT rcBox = {};
        rgn.GetRgnBox(&rcBox);
        EXPECT_EQ(rcBox.left, c.rcBox.left);
        EXPECT_EQ(rcBox.top, c.rcBox.top);
        EXPECT_EQ(rcBox.right, c.rcBox.right);
        EXPECT_EQ(rcBox.bottom, c.rcBox.bottom);
        // Repeats the cut at the image's edge, so that no pixel outside the image is asked for.
        const int cx = c.x + c.cx > c.w ? c.w - c.x : c.cx;
        const int cy = c.y + c.cy > c.h ? c.h - c.y : c.cy;
        // The bounding box cannot show holes or stripes, so every pixel is tested. Region
        // coordinates start at the part's corner, hence the offset on the image side only.
        for (int j = 0; j < cy; ++j)
            for (int i = 0; i < cx; ++i)
                EXPECT_EQ(rgn.PtInRegion(i, j) != FALSE, !c.isKey(c.x + i, c.y + j)) << i << "," << j;
    }
}

TEST(Geometry, RegionNeedsABitmapAndAnEmptyRegionObject)
{
    CBitImage empty;
    CRgn rgn;
    EXPECT_FALSE(empty.CreateImageRegion(rgn, 0, 0, 4, 4, kMagenta));
    EXPECT_EQ(rgn.GetSafeHandle(), nullptr);

    CBitImage image;
    ASSERT_TRUE(MakeImage(image, 4, 4, [](int, int) { return RGB(1, 1, 1); }));
    // The region object now owns a handle, and CreateImageRegion must refuse it instead of
    // replacing or leaking that handle.
    ASSERT_TRUE(rgn.CreateRectRgn(0, 0, 1, 1));
    HGDIOBJ hBefore = rgn.GetSafeHandle();
    EXPECT_FALSE(image.CreateImageRegion(rgn, 0, 0, 4, 4, kMagenta));
    EXPECT_EQ(rgn.GetSafeHandle(), hBefore) << "the region already held is left as it was";
    RECT rcBox = {};
    rgn.GetRgnBox(&rcBox);
    EXPECT_EQ(rcBox.right, 1);

    CRgn whole;
    // The short form covers the whole image. No pixel has the key colour, so the box is the full 4
    // by 4.
    EXPECT_TRUE(image.CreateImageRegion(whole, kMagenta));
    whole.GetRgnBox(&rcBox);
    EXPECT_EQ(rcBox.right, 4);
    EXPECT_EQ(rcBox.bottom, 4);
}
