// The end of the engine: released once, library freed, never loaded again. The bridge is
// gone for good afterwards, so this runs in a child process of its own.
#include <windows.h>

#include "tests/pictor/EngineTestSupport.h"
#include "tests/pictor/PictorTestSupport.h"

using namespace PictorTest;

TEST(EngineShutdownChild, DISABLED_DeleteReleasesTheEngineAndEveryPathFallsBackToGdi)
{
    ASSERT_NE(CGlint::GetGlint(), nullptr);
    CPngImage png;
    ASSERT_TRUE(png.LoadImageW(::GetModuleHandleW(nullptr), L"PICTOR_OPAQUE"));
    CWnd wnd;
    auto* pPass = new CDrawPass(&wnd);
    ASSERT_EQ(CGlint::GetCurrentWnd(), &wnd);
    CGlint::Delete();
    WCHAR szReleases[16] = {};
    ::GetEnvironmentVariableW(L"KIV_FAKE_GLINT_RELEASES", szReleases, 16);
    EXPECT_STREQ(szReleases, L"1") << "Release is called once, before the library is freed";
    EXPECT_EQ(::GetModuleHandleW(L"Glint.dll"), nullptr) << "the library is freed";
    EXPECT_EQ(CGlint::GetGlint(), nullptr) << "never loaded again";
    EXPECT_EQ(CGlint::GetCurrentWnd(), nullptr) << "the pass went with the bridge";
    EXPECT_FALSE(CGlint::BeginDraw(&wnd));
    delete pPass;
    CGlint::Delete();

    // The GDI+ copy still draws, and sizes come from GDI+ again.
    EXPECT_EQ(png.GetWidth(), 16);
    CSurface surface(16, 12, RGB(1, 1, 1));
    EXPECT_TRUE(png.DrawImage(surface.DC(), 0, 0));
    EXPECT_EQ(surface.At(3, 3), Pattern(3, 3));
    EXPECT_TRUE(png.DestroyImage());
}

TEST(EngineShutdown, DeleteReleasesTheEngineAndEveryPathFallsBackToGdi)
{
    EXPECT_EQ(RunChildTest(L"EngineShutdownChild.DISABLED_DeleteReleasesTheEngineAndEveryPathFallsBackToGdi", L"1"), 0u)
        << "the child's checks failed";
}
