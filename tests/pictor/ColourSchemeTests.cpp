// The colour scheme: conversions, shifts and recolouring.
#include <windows.h>

#include <gtest/gtest.h>

#include "tests/pictor/PictorTestSupport.h"
#include "ui/images/Pictor.h"

using namespace PictorTest;

TEST(ColourScheme, RgbToHsbTable)
{
    struct Case
    {
        COLORREF cr;
        WORD wHue;
        double dS, dB;
    };
    // Hue comes out as a whole number from 0 to 360, both ends included. In the second row the
    // offset of -60 / 255 is truncated to 0 before it is taken from 360, so a near red gives 360
    // while pure red gives 0. The last row has saturation (200 - 100) / 200 = 0.5.
    const Case cases[] = {
        {RGB(255, 0, 0), 0, 1.0, 1.0},
        {RGB(255, 0, 1), 360, 1.0, 1.0},   // red with a trace of blue: 360 - trunc(0.23)
        {RGB(128, 128, 128), 0, 0.0, 128 / 255.0},
        {RGB(0, 0, 0), 0, 0.0, 0.0},
        {RGB(0, 255, 0), 120, 1.0, 1.0},
        {RGB(0, 0, 255), 240, 1.0, 1.0},
        {RGB(255, 255, 0), 60, 1.0, 1.0},
        {RGB(0, 255, 255), 180, 1.0, 1.0},
        {RGB(255, 0, 255), 300, 1.0, 1.0},
        {RGB(255, 128, 0), 30, 1.0, 1.0},   // trunc(30.117)
        {RGB(200, 100, 100), 0, 0.5, 200 / 255.0},
    };
    for (const Case& c : cases)
    {
        // A COLORREF keeps red in its lowest byte, so pure red is printed as ff and pure blue as
        // ff0000.
        SCOPED_TRACE(testing::Message() << std::hex << c.cr);
        const COLORHSB hsb = CSkinRenderManager::RGBToHSB(c.cr);
        EXPECT_EQ(hsb.wHue, c.wHue);
        // Saturation and brightness are doubles and get a tolerance for division error; the hue is
        // an integer and must match exactly.
        EXPECT_NEAR(hsb.dSaturation, c.dS, 1e-12);
        EXPECT_NEAR(hsb.dBrightness, c.dB, 1e-12);
    }
}

TEST(ColourScheme, HsbToRgbTable)
{
    struct Case
    {
        WORD wHue;
        double dS, dB;
        COLORREF expected;
    };
    // Channels are truncated, not rounded: 0.5 * 255 = 127.5 becomes 127. A trip there and back
    // can therefore lose a step: RGB(255,128,0) has hue 30, and hue 30 gives RGB(255,127,0).
    const Case cases[] = {
        {120, 1.0, 1.0, RGB(0, 255, 0)},
        {360, 1.0, 1.0, RGB(255, 0, 0)},
        {0, 1.0, 1.0, RGB(255, 0, 0)},
        {400, 1.0, 1.0, RGB(255, 0, 0)},       // hue above 360 becomes 360
        {77, 0.0, 0.5, RGB(127, 127, 127)},    // saturation 0: grey of trunc(v * 255)
        {200, -3.0, 0.5, RGB(127, 127, 127)},  // clamped to 0
        {240, 2.0, 7.0, RGB(0, 0, 255)},       // clamped to 1
        {60, 1.0, 1.0, RGB(255, 255, 0)},
        {180, 1.0, 0.5, RGB(0, 127, 127)},
        {300, 0.5, 1.0, RGB(255, 127, 255)},
        {30, 1.0, 1.0, RGB(255, 127, 0)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.wHue << " " << c.dS << " " << c.dB);
        const COLORRGB rgb = CSkinRenderManager::HSBToRGB(c.wHue, c.dS, c.dB);
        EXPECT_EQ(RGB(rgb.bRed, rgb.bGreen, rgb.bBlue), c.expected);
    }
}

TEST(ColourScheme, ShiftsAndTheNeutralScheme)
{
    CSkinRenderManager manager;
    EXPECT_EQ(CSkinRenderManager::GetInstance(), &manager);
    // Hue 203 with both shifts at zero is the state of a new manager. All three values count: the
    // checks at the end of this test show that a shift of 0.01, or a different hue with zero
    // shifts, already changes colours.
    const tagSkinRenderInfo neutral = manager.GetSkinRenderInfo();
    EXPECT_EQ(neutral.wColorH, 203);
    EXPECT_EQ(neutral.dColorS, 0.0);
    EXPECT_EQ(neutral.dColorB, 0.0);

    for (COLORREF cr : {RGB(12, 34, 56), RGB(255, 0, 255), RGB(0, 0, 0), RGB(200, 200, 10)})
        EXPECT_EQ(manager.RenderColor(cr), cr) << "the neutral scheme is the identity";
    // The hue passed in is used here, not the scheme's 203, and with zero shifts the result equals
    // the direct conversion.
    const COLORRGB plain = manager.CompoundColor(100, 0.4, 0.6);
    const COLORRGB direct = CSkinRenderManager::HSBToRGB(100, 0.4, 0.6);
    EXPECT_EQ(RGB(plain.bRed, plain.bGreen, plain.bBlue), RGB(direct.bRed, direct.bGreen, direct.bBlue));

    struct Case
    {
        double dShiftS, dShiftB;
        double dS, dB;          // input saturation and brightness
        double dOutS, dOutB;    // after the shift
    };
    // A negative shift scales the value, v * (1 + S): 0.8 * 0.5 = 0.4. A positive one moves it
    // towards 1, v + S * (1 - v): 0.2 + 0.5 * 0.8 = 0.6, and for brightness 0.6 + 0.25 * 0.4 =
    // 0.7.
    const Case cases[] = {
        {-1.0, 0.0, 0.8, 0.6, 0.0, 0.6},     // S = -1: grey
        {0.0, 1.0, 0.8, 0.2, 0.8, 1.0},      // B = 1: brightness 1
        {-0.5, -0.5, 0.8, 0.6, 0.4, 0.3},    // scale towards 0
        {0.5, 0.25, 0.2, 0.6, 0.6, 0.7},     // towards 1: s + S(1 - s)
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "shift " << c.dShiftS << " " << c.dShiftB);
        manager.SetSkinRenderInfo({150, c.dShiftS, c.dShiftB});
        const COLORRGB got = manager.CompoundColor(150, c.dS, c.dB);
        const COLORRGB want = CSkinRenderManager::HSBToRGB(150, c.dOutS, c.dOutB);
        EXPECT_EQ(RGB(got.bRed, got.bGreen, got.bBlue), RGB(want.bRed, want.bGreen, want.bBlue));
        // This overload gets no hue and takes it from the scheme. The scheme was set to 150, the
        // hue given to CompoundColor above, so both calls must agree.
        EXPECT_EQ(manager.RenderColor(c.dS, c.dB), RGB(want.bRed, want.bGreen, want.bBlue));
    }

    manager.SetSkinRenderInfo({203, 0.01, 0.0});
    EXPECT_NE(manager.RenderColor(RGB(200, 100, 50)), RGB(200, 100, 50)) << "a shift of 0.01 already recolours";
    manager.SetSkinRenderInfo({0, 0.0, 0.0});
    // The scheme's hue replaces the pixel's own hue, it is not added to it: blue at full
    // saturation and brightness turns into hue 0, which is red.
    EXPECT_EQ(manager.RenderColor(RGB(0, 0, 255)), RGB(255, 0, 0)) << "another hue with no shift recolours too";
    manager.SetSkinRenderInfo({120, -1.0, 0.0});
    EXPECT_EQ(manager.RenderColor(RGB(255, 0, 0)), RGB(255, 255, 255)) << "S = -1 greys red out to white";
}

TEST(ColourScheme, OnlyTheFirstManagerIsTheInstance)
{
    // Created on the heap so that it can outlive the inner block and be deleted at a chosen
    // moment. The second manager neither takes over the instance when constructed nor clears it
    // when destroyed; deleting the first one resets it to null.
    auto* pFirst = new CSkinRenderManager;
    {
        CSkinRenderManager second;
        EXPECT_EQ(CSkinRenderManager::GetInstance(), pFirst);
    }
    EXPECT_EQ(CSkinRenderManager::GetInstance(), pFirst);
    delete pFirst;
    EXPECT_EQ(CSkinRenderManager::GetInstance(), nullptr);
}

TEST(ColourScheme, RecolouringImagesOfEveryDepth)
{
    CSkinRenderManager manager;
    CImage untouched;
    ASSERT_TRUE(MakeImage(untouched, 3, 2, [](int x, int y) { return RGB(200, 40 * x, 30 * y); }));
    manager.RenderImage(untouched);
    EXPECT_EQ(untouched.GetPixel(1, 1), RGB(200, 40, 30)) << "neutral: untouched";
    CImage empty;
    manager.RenderImage(empty);   // no bitmap: nothing happens

    manager.SetSkinRenderInfo({120, 0.0, 0.0});
    // Works out the expected colour from the pixel before the change: with both shifts at zero,
    // saturation and brightness are kept and the hue becomes 120.
    auto expectHue = [&](COLORREF before) {
        const COLORHSB hsb = CSkinRenderManager::RGBToHSB(before);
        const COLORRGB rgb = CSkinRenderManager::HSBToRGB(120, hsb.dSaturation, hsb.dBrightness);
        return RGB(rgb.bRed, rgb.bGreen, rgb.bBlue);
    };

    // 24 and 32 bits: every pixel, the fourth byte of a 32-bit pixel left alone.
    CImage rgb24;
    ASSERT_TRUE(MakeImage(rgb24, 3, 2, [](int x, int y) { return RGB(200, 40 * x, 30 * y); }));
    manager.RenderImage(rgb24);
    EXPECT_EQ(rgb24.GetPixel(2, 1), expectHue(RGB(200, 80, 30)));
    CImage rgb32;
    ASSERT_TRUE(rgb32.Create(2, 1, 32));
    BYTE* p = static_cast<BYTE*>(rgb32.GetPixelAddress(1, 0));
    // The bytes of a 32-bit pixel lie in the order blue, green, red, so this is RGB(250,20,10),
    // with 77 as a marker in the fourth byte.
    p[0] = 10; p[1] = 20; p[2] = 250; p[3] = 77;
    manager.RenderImage(rgb32);
    p = static_cast<BYTE*>(rgb32.GetPixelAddress(1, 0));
    EXPECT_EQ(RGB(p[2], p[1], p[0]), expectHue(RGB(250, 20, 10)));
    EXPECT_EQ(p[3], 77);

    // 8 bits: the table changes, the pixel indices stay.
    CImage indexed;
    ASSERT_TRUE(indexed.Create(4, 1, 8));
    // RGBQUAD also starts with blue: {0, 0, 255, 0} is red, and the last entry is RGB(30,200,10).
    // The row below uses the indices in reverse, so that an index altered by the recolouring would
    // be noticed.
    RGBQUAD table[4] = {{0, 0, 255, 0}, {255, 0, 0, 0}, {128, 128, 128, 0}, {10, 200, 30, 0}};
    indexed.SetColorTable(0, 4, table);
    BYTE* pRow = static_cast<BYTE*>(indexed.GetPixelAddress(0, 0));
    pRow[0] = 3; pRow[1] = 2; pRow[2] = 1; pRow[3] = 0;
    manager.RenderImage(indexed);
    pRow = static_cast<BYTE*>(indexed.GetPixelAddress(0, 0));
    EXPECT_EQ(pRow[0], 3);
    EXPECT_EQ(pRow[1], 2);
    EXPECT_EQ(pRow[2], 1);
    EXPECT_EQ(pRow[3], 0);
    RGBQUAD after[4] = {};
    indexed.GetColorTable(0, 4, after);
    EXPECT_EQ(RGB(after[0].rgbRed, after[0].rgbGreen, after[0].rgbBlue), expectHue(RGB(255, 0, 0)));
    // Grey has saturation 0, so replacing the hue cannot change it.
    EXPECT_EQ(RGB(after[2].rgbRed, after[2].rgbGreen, after[2].rgbBlue), RGB(128, 128, 128)) << "grey stays grey";
    EXPECT_EQ(RGB(after[3].rgbRed, after[3].rgbGreen, after[3].rgbBlue), expectHue(RGB(30, 200, 10)));

    // 16 bits, 5-5-5: recoloured in the same layout, bit 15 kept.
    CImage rgb16;
    ASSERT_TRUE(rgb16.Create(1, 1, 16));
    WORD* pPixel = static_cast<WORD*>(rgb16.GetPixelAddress(0, 0));
    *pPixel = static_cast<WORD>(0x8000 | (31 << 10));   // pure red
    manager.RenderImage(rgb16);
    pPixel = static_cast<WORD*>(rgb16.GetPixelAddress(0, 0));
    // In 5-5-5 red sits in bits 10 to 14 and green in bits 5 to 9. The full red field moves to
    // green, so 0xFC00 becomes 0x83E0, with the top bit still set.
    EXPECT_EQ(*pPixel, static_cast<WORD>(0x8000 | (31 << 5))) << "pure green";

    // Recolouring twice shifts twice.
    manager.SetSkinRenderInfo({120, -0.5, 0.0});
    CImage twice;
    ASSERT_TRUE(MakeImage(twice, 1, 1, [](int, int) { return RGB(255, 0, 0); }));
    manager.RenderImage(twice);
    const COLORREF once = twice.GetPixel(0, 0);
    // The first pass halves red's saturation to about 0.5, the second halves that to about 0.25.
    // Recolouring is not idempotent, so a change of scheme has to start again from the
    // unrecoloured image.
    manager.RenderImage(twice);
    EXPECT_NE(twice.GetPixel(0, 0), once);
    // A null DC has to be accepted; there is no result to check, the call just has to return.
    manager.RenderImage(static_cast<CDC*>(nullptr));
}
