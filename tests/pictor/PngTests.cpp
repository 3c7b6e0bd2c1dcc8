// PNG images through GDI+ (no engine).
#include <windows.h>

#include <cstdlib>

#include <gtest/gtest.h>

#include "tests/pictor/PictorTestSupport.h"
#include "tests/pictor/PictorTestsResource.h"
#include "ui/images/Pictor.h"

using namespace PictorTest;

namespace {

// Null asks for the running executable itself, so the named pictures are looked up in the
// resources linked into the test program.
HINSTANCE Module()
{
    return ::GetModuleHandleW(nullptr);
}

// Channels within tol of each other.
bool Near(COLORREF a, COLORREF b, int tol = 2)
{
    // The channel macros yield BYTEs, which are promoted to int before the subtraction. The
    // difference can therefore be negative and abs sees its true size, with no wrap at 256.
    return std::abs(GetRValue(a) - GetRValue(b)) <= tol && std::abs(GetGValue(a) - GetGValue(b)) <= tol
        && std::abs(GetBValue(a) - GetBValue(b)) <= tol;
}

// The expected result of drawing image with opacity a (0 to 1) over target, channel by channel;
// the added 0.5 rounds to nearest. For a channel of 0 over 240 with a = 128 / 255, 240 * 127 / 255
// is 119.5, which becomes 120.
COLORREF Mix(COLORREF image, COLORREF target, double a)
{
    auto m = [a](int i, int t) { return static_cast<BYTE>(i * a + t * (1 - a) + 0.5); };
    return RGB(m(GetRValue(image), GetRValue(target)), m(GetGValue(image), GetGValue(target)),
               m(GetBValue(image), GetBValue(target)));
}

const COLORREF kBack = RGB(240, 30, 20);

} // namespace

TEST(Png, FromResourceByNameAndIdDrawsItsPixels)
{
    CPngImage png;
    EXPECT_TRUE(png.IsNull());
    ASSERT_TRUE(png.LoadImageW(Module(), L"PICTOR_OPAQUE"));
    EXPECT_FALSE(png.IsNull());
    EXPECT_NE(png.GetGDIImage(), nullptr);
    EXPECT_EQ(png.GetWidth(), 16);
    EXPECT_EQ(png.GetHeight(), 12);

    // The surface is larger than the 16 x 12 image on every side of (2,3), so a shifted or
    // oversized draw has background to spill onto.
    CSurface surface(20, 16, kBack);
    EXPECT_TRUE(png.DrawImage(surface.DC(), 2, 3));
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 16; ++x)
            ASSERT_EQ(surface.At(2 + x, 3 + y), Pattern(x, y)) << x << "," << y;
    // The loop above proves the pixels inside the box. This total proves that nothing outside it
    // changed.
    EXPECT_EQ(surface.CountNot(kBack), 16 * 12);

    CPngImage byId;
    ASSERT_TRUE(byId.LoadImageW(Module(), MAKEINTRESOURCEW(IDP_TEST_BY_ID)));
    EXPECT_EQ(byId.GetWidth(), 6);
    EXPECT_EQ(byId.GetHeight(), 5);
}

TEST(Png, PartAndStretchDrawsStayInTheirBox)
{
    CPngImage png;
    ASSERT_TRUE(png.LoadImageW(Module(), L"PICTOR_OPAQUE"));
    CSurface surface(30, 30, kBack);
    // Destination corner, size, then source corner. The last pixel of the 4 x 3 box, (4,3), must
    // show source pixel (5 + 3, 6 + 2) = (8,8).
    EXPECT_TRUE(png.DrawImage(surface.DC(), 1, 1, 4, 3, 5, 6));
    EXPECT_EQ(surface.At(1, 1), Pattern(5, 6));
    EXPECT_EQ(surface.At(4, 3), Pattern(8, 8));
    EXPECT_EQ(surface.CountNot(kBack), 4 * 3);

    surface.Fill(kBack);
    // A 10 x 12 part is doubled to 20 x 24. Only its extent is checked, as colours may be blended
    // by the scaling: 3 + 20 = 23 and 2 + 24 = 26 are the exclusive right and bottom edges.
    EXPECT_TRUE(png.DrawImage(surface.DC(), 3, 2, 20, 24, 0, 0, 10, 12));
    const RECT rc = surface.InkBox(kBack);
    EXPECT_EQ(rc.left, 3);
    EXPECT_EQ(rc.top, 2);
    EXPECT_EQ(rc.right, 23);
    EXPECT_EQ(rc.bottom, 26);
}

TEST(Png, OwnAlphaIsKeptAndTheColourMatrixScalesIt)
{
    CPngImage png;
    ASSERT_TRUE(png.LoadImageW(Module(), L"PICTOR_ALPHA"));   // 8 x 8, quadrants 255 / 128 / 0 / 255
    CSurface surface(8, 8, kBack);
    EXPECT_TRUE(png.DrawImage(surface.DC(), 0, 0));
    EXPECT_EQ(surface.At(1, 1), Pattern(1, 1));
    EXPECT_EQ(surface.At(1, 6), kBack) << "transparent quadrant";
    // The top right quadrant carries alpha 128 in the picture itself, so a plain draw already lets
    // the background through.
    EXPECT_TRUE(Near(surface.At(6, 1), Mix(Pattern(6, 1), kBack, 128 / 255.0)));

    surface.Fill(kBack);
    EXPECT_TRUE(png.AlphaDrawImage(surface.DC(), 0, 0, 128));
    EXPECT_TRUE(Near(surface.At(1, 1), Mix(Pattern(1, 1), kBack, 128 / 255.0)));
    // The picture's alpha and the alpha argument multiply: 0.502 * 0.502 is about 0.252, so
    // roughly a quarter of the image colour remains. A draw that replaced one alpha by the other
    // would give half.
    EXPECT_TRUE(Near(surface.At(6, 1), Mix(Pattern(6, 1), kBack, (128 / 255.0) * (128 / 255.0))));
    EXPECT_EQ(surface.At(1, 6), kBack);
}

TEST(Png, AlphaFormsAgreeWithThePlainDraw)
{
    CPngImage png;
    ASSERT_TRUE(png.LoadImageW(Module(), L"PICTOR_OPAQUE"));
    CSurface plain(16, 12, kBack), full(16, 12, kBack), none(16, 12, kBack), stretched(16, 12, kBack);
    EXPECT_TRUE(png.DrawImage(plain.DC(), 0, 0));
    EXPECT_TRUE(png.AlphaDrawImage(full.DC(), 0, 0, 255));
    EXPECT_TRUE(png.AlphaDrawImage(none.DC(), 0, 0, 0));
    EXPECT_EQ(full.Pixels(), plain.Pixels()) << "alpha 255 looks like the plain draw";
    EXPECT_EQ(none.CountNot(kBack), 0) << "alpha 0 draws nothing visible";

    CSurface part(16, 12, kBack);
    EXPECT_TRUE(png.AlphaDrawImage(part.DC(), 2, 2, 5, 4, 3, 3, 90));
    // Same part, position and alpha as the call before, with the source size spelled out as 5 x 4.
    // Since it equals the destination size, no scaling may creep in and the surfaces must match
    // exactly.
    EXPECT_TRUE(png.AlphaDrawImage(stretched.DC(), 2, 2, 5, 4, 3, 3, 5, 4, 90));
    EXPECT_EQ(stretched.Pixels(), part.Pixels()) << "equal sizes take the 1:1 path";
    EXPECT_TRUE(Near(part.At(2, 2), Mix(Pattern(3, 3), kBack, 90 / 255.0)));
}

TEST(Png, FromFile)
{
    const std::wstring path = WriteTempFile(L"opaque.png", ResourceBytes(L"PICTOR_OPAQUE", L"PNG"));
    CPngImage png;
    ASSERT_TRUE(png.LoadImageW(path.c_str()));
    EXPECT_EQ(png.GetWidth(), 16);
    CSurface surface(16, 12, kBack);
    EXPECT_TRUE(png.DrawImage(surface.DC(), 0, 0));
    EXPECT_EQ(surface.At(9, 9), Pattern(9, 9));
    // GDI+ can hold a file open for as long as an image made from it lives, so the image is
    // released before the file is deleted.
    EXPECT_TRUE(png.DestroyImage());
    ::DeleteFileW(path.c_str());

    CPngImage missing;
    EXPECT_FALSE(missing.LoadImageW((path + L".missing").c_str()));
    EXPECT_TRUE(missing.IsNull());
}

TEST(Png, SecondLoadIsRefusedAndKeepsTheFirstImage)
{
    CPngImage png;
    ASSERT_TRUE(png.LoadImageW(Module(), L"PICTOR_OPAQUE"));
    // The raw pointer is kept for comparison: both refused loads, from a resource and from a file,
    // must leave this very object in place and not an equal replacement.
    Gdiplus::Image* pFirst = png.GetGDIImage();
    EXPECT_FALSE(png.LoadImageW(Module(), L"PICTOR_ALPHA"));
    const std::wstring path = WriteTempFile(L"second.png", ResourceBytes(L"PICTOR_ALPHA", L"PNG"));
    EXPECT_FALSE(png.LoadImageW(path.c_str()));
    ::DeleteFileW(path.c_str());
    EXPECT_EQ(png.GetGDIImage(), pFirst);
    EXPECT_EQ(png.GetWidth(), 16);

    EXPECT_TRUE(png.DestroyImage());
    EXPECT_EQ(png.GetGDIImage(), nullptr);
    EXPECT_TRUE(png.LoadImageW(Module(), L"PICTOR_ALPHA")) << "after DestroyImage a new load works";
    EXPECT_EQ(png.GetWidth(), 8);
}

TEST(Png, CopiesHoldTheirOwnImage)
{
    CPngImage png;
    ASSERT_TRUE(png.LoadImageW(Module(), L"PICTOR_OPAQUE"));
    CPngImage copy(png);
    ASSERT_NE(copy.GetGDIImage(), nullptr);
    EXPECT_NE(copy.GetGDIImage(), png.GetGDIImage());
    // The source goes first, so the copy's width can be read only if the copy does not lean on the
    // source's image.
    png.DestroyImage();
    EXPECT_EQ(copy.GetWidth(), 16);
    CPngImage assigned;
    // The target of the assignment is empty here, so this covers assignment into an image that
    // holds nothing yet.
    assigned = copy;
    EXPECT_EQ(assigned.GetHeight(), 12);
}
