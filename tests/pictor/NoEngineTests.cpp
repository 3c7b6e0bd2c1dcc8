// Without the engine (a player's folder): the fake beside the program refuses to load, so
// the bridge answers null and everything draws with GDI and GDI+.
#include <windows.h>

#include <gtest/gtest.h>

#include "platform/framework/Wnd.h"
#include "tests/pictor/PictorTestSupport.h"
#include "tests/pictor/PictorTestsResource.h"
#include "ui/images/Pictor.h"

using namespace PictorTest;

TEST(NoEngine, BridgeAnswersNullAndOpensNoPass)
{
    WCHAR szPath[MAX_PATH] = {};
    ASSERT_TRUE(CGlint::GetEnginePath(szPath, MAX_PATH));
    // A missing file would also give a null engine, so its presence is checked first to show that
    // the refusal to load is what is being tested.
    ASSERT_NE(::GetFileAttributesW(szPath), INVALID_FILE_ATTRIBUTES) << "the fake should sit beside the tests";

    EXPECT_EQ(CGlint::GetGlint(), nullptr);
    EXPECT_EQ(CGlint::GetGlint(), nullptr) << "creation is attempted once";
    // The refused load must not leave the module mapped in the process.
    EXPECT_EQ(::GetModuleHandleW(L"Glint.dll"), nullptr);

    CWnd wnd;
    // No pass is opened, so there is no current window and EndDraw has nothing to end.
    EXPECT_FALSE(CGlint::BeginDraw(&wnd));
    EXPECT_EQ(CGlint::GetCurrentWnd(), nullptr);
    EXPECT_FALSE(CGlint::EndDraw(&wnd));

    DWORD pixels[4] = {0xFF0000, 0x00FF00, 0x0000FF, 0};
    EXPECT_FALSE(CBitImage::D2DDrawCustomImage(&wnd, 0, 0, 2, 2, pixels, 2, 2, 255));
    EXPECT_FALSE(CBitImageEx::D2DDrawCustomImage(&wnd, 0, 0, 2, 2, pixels, 2, 2, 255));
    CGlint::Delete();
    EXPECT_EQ(CGlint::GetGlint(), nullptr) << "never again after Delete";
}

TEST(NoEngine, ExClassesLoadAndDrawThroughGdi)
{
    CWnd wnd;
    CBitImageEx bitmap;
    ASSERT_TRUE(bitmap.LoadFromResource(&wnd, ::GetModuleHandleW(nullptr), IDB_TEST_PATTERN));
    EXPECT_EQ(bitmap.GetBindWnd(), nullptr) << "bound only while the engine is present";

    CSurface surface(20, 14, RGB(1, 2, 3));
    // BLACKNESS is passed, yet the picture is expected and not black. Offset (2, 1) puts source
    // pixel (5, 6) at (7, 7), with the colour RGB(80, 96, 128).
    EXPECT_TRUE(bitmap.BitBlt(surface.Hdc(), 2, 1, BLACKNESS));
    EXPECT_EQ(surface.At(2 + 5, 1 + 6), Pattern(5, 6));

    CPngImageEx png;
    ASSERT_TRUE(png.LoadImageW(&wnd, ::GetModuleHandleW(nullptr), L"PICTOR_OPAQUE"));
    EXPECT_FALSE(png.IsNull());
    EXPECT_EQ(png.GetBindWnd(), nullptr);
    EXPECT_EQ(png.GetWidth(), 16);
    EXPECT_EQ(png.GetHeight(), 12);
    // A second load into a filled object is refused and must leave the first picture intact, since
    // the drawing below still uses it.
    EXPECT_FALSE(png.LoadImageW(&wnd, ::GetModuleHandleW(nullptr), L"PICTOR_OPAQUE")) << "loaded once";
    surface.Fill(RGB(0, 0, 0));
    EXPECT_TRUE(png.DrawImage(surface.DC(), 1, 1));
    EXPECT_EQ(surface.At(1 + 3, 1 + 4), Pattern(3, 4));
    EXPECT_TRUE(png.DestroyImage());
    EXPECT_TRUE(png.IsNull());
    // Once destroyed, the image reports failure when drawn.
    EXPECT_FALSE(png.DrawImage(surface.DC(), 0, 0));
}
