// The Direct3D view on a real window: the device is made on the first sizing, and what a
// frame draws (the game's scene, the frame's marks) is read back off the screen.
#include <windows.h>

#include "tests/game-frame/view-d3d/D3DViewProbe.h"

#include <gtest/gtest.h>

using namespace ViewD3DTest;

namespace
{
class D3DViewScreen : public D3DViewTest
{
};

TEST_F(D3DViewScreen, TheFirstSizingMakesTheDeviceAndAFrameShowsTheScene)
{
    ASSERT_TRUE(CreateView());
    EXPECT_FALSE(m_View.IsD3DReady()) << "no device before the view has a size";
    const int nLayouts = m_View.m_nLayouts;
    SizeView(kWidth, kHeight);
    ASSERT_TRUE(m_View.IsD3DReady());
    EXPECT_EQ(1, m_View.m_nInits);
    EXPECT_EQ(CSize(kWidth, kHeight), m_View.m_InitSize);
    EXPECT_TRUE(m_View.m_bFontsAtInit) << "the fonts exist before the game loads its own";
    EXPECT_TRUE(m_View.m_bMarksAtInit) << "the frame's marks are loaded before the game's";
    EXPECT_EQ(nLayouts + 1, m_View.m_nLayouts);
    EXPECT_EQ(CSize(kWidth, kHeight), m_View.m_LastLayout);
    EXPECT_EQ((kWidth - 500) / 2, m_View.MessageLeft());

    m_View.m_Draw = [](CD3DDevice* pDevice) { pDevice->FillRect(100, 100, 50, 40, 0xFFE03020); };
    const bool bShown = ScreenShows([](const KivTest::CCapture& c) {
        return KivTest::PixelOf(c, 10, 10) == kGroundRgb && KivTest::PixelOf(c, 120, 120) == RGB(0xE0, 0x30, 0x20);
    });
    m_Capture.SavePng(KivTest::ScreenshotFolder() + L"\\view-d3d-scene.png");
    ASSERT_TRUE(bShown) << "the screen never showed the scene";
    EXPECT_EQ(kGroundRgb, Screen(kWidth - 5, kHeight - 5));
    EXPECT_GT(m_View.m_nAdvances, 0);
    EXPECT_EQ(m_View.m_nAdvances, m_View.m_nRenders) << "one animation step before every frame";
}
} // namespace
