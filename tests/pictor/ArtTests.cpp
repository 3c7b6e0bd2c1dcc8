// The generated placeholder art has the sizes and cell layouts its users measure.
#include <windows.h>

#include <gtest/gtest.h>

#include "tests/pictor/PictorTestSupport.h"
#include "ui/images/Pictor.h"

using namespace PictorTest;

namespace {

HINSTANCE Module()
{
    return ::GetModuleHandleW(nullptr);
}

struct Size
{
    int w, h;
};

} // namespace

TEST(Art, VeneerBitmapsHaveTheirSizes)
{
    struct Case
    {
        UINT uID;
        Size size;
    };
    const Case cases[] = {
        {2009, {10, 25}}, {2010, {30, 25}}, {2003, {10, 25}}, {2007, {2, 30}}, {2008, {2, 30}},
        {2004, {2, 2}},   {2005, {30, 2}},  {2006, {8, 37}},  {2011, {355, 29}}, {2031, {135, 25}},
        {2018, {135, 25}}, {2019, {135, 25}}, {2020, {135, 25}}, {2025, {80, 16}}, {2026, {40, 20}},
        {2027, {2, 25}},  {2028, {2, 25}},  {2029, {5, 25}},  {2032, {256, 48}},
    };
    for (const Case& c : cases)
    {
        CBitImage image;
        ASSERT_TRUE(image.LoadFromResource(Module(), c.uID)) << c.uID;
        EXPECT_EQ(image.GetWidth(), c.size.w) << c.uID;
        EXPECT_EQ(image.GetHeight(), c.size.h) << c.uID;
    }
}

TEST(Art, DialogFramePiecesGiveTheBorders)
{
    struct Case
    {
        const wchar_t* pszName;
        Size size;
    };
    const Case cases[] = {
        {L"SKIN_WND_TL", {60, 59}}, {L"SKIN_WND_TM", {20, 59}}, {L"SKIN_WND_TR", {60, 59}},
        {L"SKIN_WND_ML", {1, 20}},  {L"SKIN_WND_MR", {1, 20}},  {L"SKIN_WND_BL", {6, 2}},
        {L"SKIN_WND_BM", {20, 2}},  {L"SKIN_WND_BR", {6, 2}},
    };
    for (const Case& c : cases)
    {
        CPngImage png;
        ASSERT_TRUE(png.LoadImageW(Module(), c.pszName));
        EXPECT_EQ(png.GetWidth(), c.size.w);
        EXPECT_EQ(png.GetHeight(), c.size.h);
    }

    // Rounded top corners are magenta where the dialog's region scan looks for them.
    CSurface surface(60, 59, RGB(0, 0, 0));
    CPngImage tl, tr;
    ASSERT_TRUE(tl.LoadImageW(Module(), L"SKIN_WND_TL"));
    ASSERT_TRUE(tr.LoadImageW(Module(), L"SKIN_WND_TR"));
    tl.DrawImage(surface.DC(), 0, 0);
    EXPECT_EQ(surface.At(0, 0), kMagenta);
    EXPECT_EQ(surface.At(1, 0), kMagenta);
    EXPECT_NE(surface.At(5, 5), kMagenta);
    EXPECT_NE(surface.At(30, 40), kMagenta);
    surface.Fill(RGB(0, 0, 0));
    tr.DrawImage(surface.DC(), 0, 0);
    EXPECT_EQ(surface.At(59, 0), kMagenta);
    EXPECT_NE(surface.At(0, 0), kMagenta);
}

TEST(Art, FiveCellStripsShowEveryState)
{
    struct Case
    {
        UINT uID;
        bool bShaped;   // magenta corners in every cell
    };
    const Case cases[] = {{2011, true}, {2031, false}, {2018, false}, {2019, false}, {2020, false}, {2025, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.uID);
        CBitImage strip;
        ASSERT_TRUE(strip.LoadFromResource(Module(), c.uID));
        const int w = strip.GetWidth() / 5, h = strip.GetHeight();
        CSurface surface(strip.GetWidth(), h);
        strip.BitBlt(surface.Hdc(), 0, 0);
        auto cell = [&](int i) {
            std::vector<COLORREF> pixels;
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    pixels.push_back(surface.At(i * w + x, y));
            return pixels;
        };
        EXPECT_NE(cell(0), cell(1)) << "pressed";
        EXPECT_NE(cell(0), cell(3)) << "hover";
        EXPECT_NE(cell(0), cell(4)) << "disabled";
        EXPECT_EQ(cell(2), cell(3)) << "both hover cells alike, for either layout";
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(surface.At(i * w, 0) == kMagenta, c.bShaped) << "cell " << i;
    }

    // A shaped button's region is cell 0 without its corners.
    CBitImage button;
    ASSERT_TRUE(button.LoadFromResource(Module(), 2011));
    CRgn rgn;
    ASSERT_TRUE(button.CreateImageRegion(rgn, 0, 0, 71, 29, kMagenta));
    EXPECT_FALSE(rgn.PtInRegion(0, 0));
    EXPECT_FALSE(rgn.PtInRegion(70, 28));
    EXPECT_TRUE(rgn.PtInRegion(35, 14));
    EXPECT_TRUE(rgn.PtInRegion(0, 14));
}

TEST(Art, FramesOfAStripDiffer)
{
    CGIFImageEx strip;
    ASSERT_TRUE(strip.LoadFromResource(Module(), L"PICTOR_STRIP", 11));
    std::vector<COLORREF> previous;
    for (int i = 0; i < strip.GetFrameCount(); ++i)
    {
        CSurface surface(340, 11);
        strip.DrawImageFrame(surface.DC(), 0, 0, i);
        std::vector<COLORREF> pixels = surface.Pixels();
        EXPECT_NE(pixels, previous) << "frame " << i;
        previous = pixels;
    }
}

TEST(Art, LobbyPicturesHaveTheSizesTheLobbyMeasures)
{
    struct Case
    {
        const wchar_t* pszName;
        Size size;
    };
    const Case cases[] = {
        {L"DLG_LOGON_BACK", {436, 312}}, {L"DLG_WXLOGON_BACK", {436, 312}}, {L"SERVER_LIST_ARROW", {18, 9}},
        {L"SERVER_LIST_TYPEL", {875, 96}}, {L"SERVER_LIST_TYPEM", {115, 96}}, {L"SERVER_LIST_TYPER", {385, 96}},
    };
    for (const Case& c : cases)
    {
        CPngImage png;
        ASSERT_TRUE(png.LoadImageW(Module(), c.pszName));
        EXPECT_EQ(png.GetWidth(), c.size.w);
        EXPECT_EQ(png.GetHeight(), c.size.h);
    }
    CGIFImageEx logon, line;
    ASSERT_TRUE(logon.LoadFromResource(Module(), L"LOGON_STATUS", 16));
    EXPECT_EQ(logon.GetFrameCount(), 50);
    ASSERT_TRUE(line.LoadFromResource(Module(), L"STATUS_LINE", 11));
    EXPECT_EQ(line.GetFrameCount(), 25);
    EXPECT_EQ(line.GetFrameWidth(), 340);

    // The logon background's corners are magenta, its inside is not.
    CPngImage back;
    ASSERT_TRUE(back.LoadImageW(Module(), L"DLG_LOGON_BACK"));
    CSurface surface(436, 312);
    back.DrawImage(surface.DC(), 0, 0);
    EXPECT_EQ(surface.At(0, 0), kMagenta);
    EXPECT_EQ(surface.At(435, 311), kMagenta);
    EXPECT_NE(surface.At(200, 150), kMagenta);
}
