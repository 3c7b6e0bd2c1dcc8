// Bitmap draws through GDI, read back as pixels from a memory DC.
#include <windows.h>

#include <gtest/gtest.h>

#include "tests/pictor/PictorTestSupport.h"
#include "tests/pictor/PictorTestsResource.h"
#include "ui/images/Pictor.h"

using namespace PictorTest;

namespace {

// 6 x 4: a colour ramp with magenta at (1,1), (4,2) and the whole last column of row 3.
bool IsKeyPixel(int x, int y)
{
    return (x == 1 && y == 1) || (x == 4 && y == 2) || (x == 5 && y == 3);
}

// Each channel stays inside a byte without wrapping: red runs 30 to 230, green 200 down to 50,
// blue 90 to 195 (90 + 5 * 3 * 7). The coordinates are image coordinates, so a test that draws at
// an offset has to subtract it before calling this.
COLORREF Source(int x, int y)
{
    return IsKeyPixel(x, y) ? kMagenta : RGB(30 + x * 40, 200 - y * 50, 90 + x * y * 7);
}

// Scales in float and then truncates, and the tests compare for exact equality, so rounding here
// would break them. With alpha 128, image 90 and target 250 the sum is 45.18 + 124.51 = 169.69,
// which gives 169 and not 170.
BYTE Blend(BYTE image, BYTE target, BYTE alpha)
{
    const float a = static_cast<float>(alpha) / 255.0f;
    return static_cast<BYTE>(a * image + (1.0f - a) * target);
}

// Applies the byte overload to the three channels. Alpha 255 gives back the image and alpha 0 the
// target, so the keyed test can use one formula for its full, half and zero alpha.
COLORREF Blend(COLORREF image, COLORREF target, BYTE alpha)
{
    return RGB(Blend(GetRValue(image), GetRValue(target), alpha), Blend(GetGValue(image), GetGValue(target), alpha),
               Blend(GetBValue(image), GetBValue(target), alpha));
}

// Red is 10 here while the ramp's red starts at 30, so no ramp pixel can equal the background.
// That is what lets CountNot(kTarget) stand for the number of pixels drawn.
const COLORREF kTarget = RGB(10, 120, 250);

class BitmapDraw : public testing::Test
{
protected:
    // A fatal failure here keeps the test body from running. GoogleTest builds a new fixture for
    // each test, so a change to the image in one test does not reach the next.
    void SetUp() override { ASSERT_TRUE(MakeImage(m_Image, 6, 4, Source)); }
    CBitImage m_Image;
};

} // namespace

TEST_F(BitmapDraw, AlphaZeroKeepsTheTargetAndFullAlphaReproducesTheImage)
{
    for (BYTE alpha : {BYTE(0), BYTE(255), BYTE(128), BYTE(51)})
    {
        SCOPED_TRACE(testing::Message() << "alpha " << int(alpha));
        // A new surface for each alpha, because a blend mixes with what is already there and a
        // reused one would carry the previous result. The image at (2,3) covers columns 2 to 7 and
        // rows 3 to 6.
        CSurface surface(10, 8, kTarget);
        EXPECT_TRUE(m_Image.AlphaDrawImage(surface.DC(), 2, 3, alpha));
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 6; ++x)
            {
                const COLORREF got = surface.At(2 + x, 3 + y);
                if (alpha == 0)
                    ASSERT_EQ(got, kTarget);
                else if (alpha == 255)
                    ASSERT_EQ(got, Source(x, y));
                else
                    ASSERT_EQ(got, Blend(Source(x, y), kTarget, alpha));
            }
        // Columns 1 and 8 are the direct neighbours of the box, so an origin or width that is off
        // by one shows up here.
        EXPECT_EQ(surface.At(1, 3), kTarget) << "nothing outside the box";
        EXPECT_EQ(surface.At(8, 3), kTarget);
    }
}

TEST_F(BitmapDraw, KeyedBlendLeavesKeyPixelsAlone)
{
    for (BYTE alpha : {BYTE(255), BYTE(128), BYTE(0)})
    {
        SCOPED_TRACE(testing::Message() << "alpha " << int(alpha));
        CSurface surface(8, 6, kTarget);
        EXPECT_TRUE(m_Image.BlendDrawImage(surface.DC(), 1, 1, kMagenta, alpha));
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 6; ++x)
            {
                // The key is tested before the blend: a key pixel keeps the target even at alpha
                // 255, where its neighbours become plain image colours.
                const COLORREF expected = IsKeyPixel(x, y) ? kTarget : Blend(Source(x, y), kTarget, alpha);
                ASSERT_EQ(surface.At(1 + x, 1 + y), expected) << x << "," << y;
            }
    }
}

TEST_F(BitmapDraw, ColourKeyDrawShowsTheTargetThroughKeyPixels)
{
    CSurface surface(8, 6, kTarget);
    EXPECT_TRUE(m_Image.TransDrawImage(surface.DC(), 1, 2, kMagenta));
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x)
            ASSERT_EQ(surface.At(1 + x, 2 + y), IsKeyPixel(x, y) ? kTarget : Source(x, y)) << x << "," << y;

    // A part taken from the source point, and the DC's colours left as they were.
    surface.Fill(kTarget);
    ::SetTextColor(surface.Hdc(), RGB(1, 2, 3));
    ::SetBkColor(surface.Hdc(), RGB(4, 5, 6));
    // Copies a 3 x 2 part starting at source (3,2) to the surface's origin. Destination (x,y)
    // therefore shows source (3 + x, 2 + y), which puts key pixel (4,2) at (1,0) and key pixel
    // (5,3) at (2,1).
    EXPECT_TRUE(m_Image.TransDrawImage(surface.DC(), 0, 0, 3, 2, 3, 2, kMagenta));
    EXPECT_EQ(surface.At(0, 0), Source(3, 2));
    EXPECT_EQ(surface.At(1, 0), kTarget) << "key pixel (4,2)";
    EXPECT_EQ(surface.At(2, 1), kTarget) << "key pixel (5,3)";
    EXPECT_EQ(surface.At(3, 0), kTarget) << "outside the part";
    // GDI uses the text and background colours when it converts between monochrome and colour
    // bitmaps, so a draw that works with a mask must put the caller's values back.
    EXPECT_EQ(::GetTextColor(surface.Hdc()), RGB(1, 2, 3));
    EXPECT_EQ(::GetBkColor(surface.Hdc()), RGB(4, 5, 6));
}

TEST_F(BitmapDraw, StretchAtEqualSizeEqualsTheOneToOneDraw)
{
    // Pairs two calls that must give the same picture: one without a source size, one with a
    // source size equal to the destination size. The lambdas capture nothing, which is why they
    // convert to plain function pointers.
    struct Draw
    {
        const char* pszName;
        bool (*oneToOne)(CBitImage&, CDC*);
        bool (*stretched)(CBitImage&, CDC*);
    };
    const Draw draws[] = {
        {"colour key", [](CBitImage& i, CDC* p) { return i.TransDrawImage(p, 1, 1, 5, 3, 1, 1, kMagenta); },
         [](CBitImage& i, CDC* p) { return i.TransDrawImage(p, 1, 1, 5, 3, 1, 1, 5, 3, kMagenta); }},
        {"alpha", [](CBitImage& i, CDC* p) { return i.AlphaDrawImage(p, 1, 1, 5, 3, 1, 1, 100); },
         [](CBitImage& i, CDC* p) { return i.AlphaDrawImage(p, 1, 1, 5, 3, 1, 1, 5, 3, 100); }},
        {"keyed blend", [](CBitImage& i, CDC* p) { return i.BlendDrawImage(p, 1, 1, 5, 3, 1, 1, kMagenta, 100); },
         [](CBitImage& i, CDC* p) { return i.BlendDrawImage(p, 1, 1, 5, 3, 1, 1, 5, 3, kMagenta, 100); }},
    };
    for (const Draw& d : draws)
    {
        SCOPED_TRACE(d.pszName);
        // Both surfaces start equal and get the same clip. The draw spans columns 1 to 5 but the
        // clip ends before column 4, so the comparison also covers a draw that is cut off on the
        // right.
        CSurface a(9, 7, kTarget);
        CSurface b(9, 7, kTarget);
        ::IntersectClipRect(a.Hdc(), 0, 0, 4, 7);
        ::IntersectClipRect(b.Hdc(), 0, 0, 4, 7);
        EXPECT_TRUE(d.oneToOne(m_Image, a.DC()));
        EXPECT_TRUE(d.stretched(m_Image, b.DC()));
        EXPECT_EQ(a.Pixels(), b.Pixels());
        // Two untouched surfaces would be equal as well, so this proves that something was drawn.
        EXPECT_NE(a.CountNot(kTarget), 0);
    }
}

TEST_F(BitmapDraw, StretchedColourKeyDrawDoublesPixelsAndKeepsTheKey)
{
    CSurface surface(14, 10, kTarget);
    // Every source pixel becomes a 2 x 2 block, and d walks through that block: d % 2 is the
    // column, d / 2 the row. Key pixel (4,2) leaves the target visible from (9,5) to (10,6). The
    // exact comparison leaves no room for interpolated colours.
    EXPECT_TRUE(m_Image.TransDrawImage(surface.DC(), 1, 1, 12, 8, 0, 0, 6, 4, kMagenta));
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x)
            for (int d = 0; d < 4; ++d)
                ASSERT_EQ(surface.At(1 + 2 * x + d % 2, 1 + 2 * y + d / 2), IsKeyPixel(x, y) ? kTarget : Source(x, y));
}

TEST_F(BitmapDraw, OnlyTheEightArgumentBitBltPassesItsRasterOperation)
{
    CSurface surface(20, 6, RGB(0, 0, 0));
    // This form and the two below are handed NOTSRCCOPY, yet the pixels checked afterwards are the
    // uninverted source: the argument has no effect on them.
    EXPECT_TRUE(m_Image.BitBlt(surface.Hdc(), 0, 0, NOTSRCCOPY));
    EXPECT_TRUE(m_Image.BitBlt(surface.Hdc(), POINT{7, 0}, NOTSRCCOPY));
    // The rectangle is 2 x 2 and the source starts at (2,1), so (15,1) shows source (3,2) and
    // column 16 stays black although the image has more columns to give.
    EXPECT_TRUE(m_Image.BitBlt(surface.Hdc(), RECT{14, 0, 16, 2}, POINT{2, 1}, NOTSRCCOPY));
    EXPECT_EQ(surface.At(2, 3), Source(2, 3));
    EXPECT_EQ(surface.At(7 + 5, 0), Source(5, 0));
    EXPECT_EQ(surface.At(14, 0), Source(2, 1));
    EXPECT_EQ(surface.At(15, 1), Source(3, 2));
    EXPECT_EQ(surface.At(16, 0), RGB(0, 0, 0)) << "the rectangle form copies only its size";

    surface.Fill(RGB(0, 0, 0));
    EXPECT_TRUE(m_Image.BitBlt(surface.Hdc(), 1, 1, 2, 2, 3, 0, NOTSRCCOPY));
    // Inversion flips the 24 colour bits and leaves the top byte of the COLORREF at zero. Source
    // (3,0) is RGB(150,200,90) and arrives as RGB(105,55,165).
    EXPECT_EQ(surface.At(1, 1), Source(3, 0) ^ 0xFFFFFF);
    EXPECT_EQ(surface.At(2, 2), Source(4, 1) ^ 0xFFFFFF);
}

TEST_F(BitmapDraw, ClipBoxDecidesWhatIsDrawn)
{
    CSurface surface(12, 10, kTarget);
    ::IntersectClipRect(surface.Hdc(), 4, 3, 8, 7);

    // Outside, or only touching: true and nothing drawn.
    EXPECT_TRUE(m_Image.TransDrawImage(surface.DC(), 9, 0, 6, 4, 0, 0, kMagenta));
    // The clip covers columns 4 to 7, as its right edge 8 is exclusive. A draw that starts at
    // column 8 touches the edge without sharing a pixel.
    EXPECT_TRUE(m_Image.AlphaDrawImage(surface.DC(), 8, 3, 6, 4, 0, 0, 255));
    EXPECT_TRUE(m_Image.BlendDrawImage(surface.DC(), 0, 0, 4, 3, 0, 0, kMagenta, 255));
    EXPECT_EQ(surface.CountNot(kTarget), 0);

    // Overlapping: only the visible part, with its source offset.
    EXPECT_TRUE(m_Image.AlphaDrawImage(surface.DC(), 2, 1, 6, 4, 0, 0, 255));
    // The draw covers columns 2 to 7 and rows 1 to 4, the clip columns 4 to 7 and rows 3 to 6.
    // They share 4 columns and 2 rows, and the first shared pixel (4,3) lies (2,2) into the image.
    EXPECT_EQ(surface.CountNot(kTarget), 4 * 2);
    EXPECT_EQ(surface.At(4, 3), Source(2, 2));
    EXPECT_EQ(surface.At(7, 4), Source(5, 3));
    EXPECT_EQ(surface.At(3, 3), kTarget);
}

TEST_F(BitmapDraw, EveryGdiDrawOfAnEmptyImageFails)
{
    CBitImage empty;
    CSurface surface(8, 8, kTarget);
    CDC* pDC = surface.DC();
    EXPECT_FALSE(empty.BitBlt(surface.Hdc(), 0, 0, 4, 4, 0, 0));
    EXPECT_FALSE(empty.TransDrawImage(pDC, 0, 0, 4, 4, 0, 0, kMagenta));
    EXPECT_FALSE(empty.TransDrawImage(pDC, 0, 0, 4, 4, 0, 0, 8, 8, kMagenta));
    EXPECT_FALSE(empty.AlphaDrawImage(pDC, 0, 0, 4, 4, 0, 0, 9));
    EXPECT_FALSE(empty.AlphaDrawImage(pDC, 0, 0, 4, 4, 0, 0, 8, 8, 9));
    EXPECT_FALSE(empty.BlendDrawImage(pDC, 0, 0, 4, 4, 0, 0, kMagenta, 9));
    EXPECT_FALSE(empty.BlendDrawImage(pDC, 0, 0, 4, 4, 0, 0, 8, 8, kMagenta, 9));
    EXPECT_FALSE(empty.DrawImageTile(pDC, 0, 0, 4, 4));
    // The whole-image forms report true, as they always do.
    EXPECT_TRUE(empty.TransDrawImage(pDC, 0, 0, kMagenta));
    EXPECT_TRUE(empty.AlphaDrawImage(pDC, 0, 0, 9));
    EXPECT_EQ(surface.CountNot(kTarget), 0);
}

TEST(BitmapLoad, ResourcesByIdAndNameAsDibSections)
{
    HINSTANCE hModule = ::GetModuleHandleW(nullptr);
    CBitImage byId;
    ASSERT_TRUE(byId.LoadFromResource(hModule, IDB_TEST_PATTERN));
    EXPECT_TRUE(byId.IsDIBSection());
    EXPECT_EQ(byId.GetWidth(), 16);
    EXPECT_EQ(byId.GetHeight(), 12);
    CSurface surface(16, 12);
    EXPECT_TRUE(byId.BitBlt(surface.Hdc(), 0, 0));
    EXPECT_EQ(surface.At(5, 6), Pattern(5, 6));
    EXPECT_EQ(surface.At(3, 2), kMagenta);
    EXPECT_EQ(surface.At(0, 11), kMagenta);

    CBitImage byName;
    ASSERT_TRUE(byName.LoadFromResource(hModule, L"PICTOR_PATTERN"));
    EXPECT_EQ(byName.GetWidth(), 9);
    EXPECT_EQ(byName.GetHeight(), 7);

    // A second load into a filled image is refused and leaves the first bitmap in place: the width
    // stays 9 and does not become 16.
    EXPECT_FALSE(byName.LoadFromResource(hModule, IDB_TEST_PATTERN)) << "loaded once";
    EXPECT_EQ(byName.GetWidth(), 9);

    CBitImage missing;
    EXPECT_FALSE(missing.LoadFromResource(hModule, IDB_TEST_MISSING));
    EXPECT_FALSE(missing.LoadFromResource(hModule, L"NO_SUCH_BITMAP"));
    EXPECT_TRUE(missing.IsNull());

    CBitImageEx ex;
    ASSERT_TRUE(ex.LoadFromResource(nullptr, hModule, IDB_TEST_PATTERN));
    CBitmap* pBitmap = ex;
    ASSERT_NE(pBitmap, nullptr);
    // The CBitmap pointer and the HBITMAP conversion refer to the same GDI object, so the pointer
    // is a view of the image's bitmap and not a copy.
    EXPECT_EQ(pBitmap->GetSafeHandle(), static_cast<HBITMAP>(ex));
}

TEST(BitmapLoad, CopiesOwnTheirBitmaps)
{
    CBitImage original;
    ASSERT_TRUE(MakeImage(original, 3, 2, [](int x, int y) { return RGB(x, y, 7); }));
    CBitImage copy(original);
    CBitImage assigned;
    assigned = original;
    EXPECT_NE(static_cast<HBITMAP>(copy), static_cast<HBITMAP>(original));
    EXPECT_NE(static_cast<HBITMAP>(assigned), static_cast<HBITMAP>(original));
    // Destroying the original before the copy is drawn shows that the copy does not depend on the
    // first handle. A shared bitmap would be gone by now.
    original.Destroy();
    CSurface surface(3, 2);
    EXPECT_TRUE(copy.BitBlt(surface.Hdc(), 0, 0));
    EXPECT_EQ(surface.At(2, 1), RGB(2, 1, 7));
}
