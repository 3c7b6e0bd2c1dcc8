// The main frame's geometry: restored and maximised rectangles, splitter limits, the
// navigation buttons and the sizing edges.
#include <windows.h>

#include <gtest/gtest.h>

#include "lobby/shell/FrameLayout.h"

namespace
{
struct NormalCase
{
    const char* name;
    int nWorkWidth;
    int nWorkHeight;
    FrameLayout::tagScreenSetting setting;
    CRect expected;
};

class NormalRectTest : public ::testing::TestWithParam<NormalCase>
{
};

TEST_P(NormalRectTest, CentredAndLimited)
{
    const NormalCase& c = GetParam();
    CRect rc = FrameLayout::NormalRect(c.nWorkWidth, c.nWorkHeight, c.setting);
    EXPECT_EQ(rc.left, c.expected.left);
    EXPECT_EQ(rc.top, c.expected.top);
    EXPECT_EQ(rc.Width(), c.expected.Width());
    EXPECT_EQ(rc.Height(), c.expected.Height());
}

INSTANTIATE_TEST_SUITE_P(
    Frame, NormalRectTest,
    ::testing::Values(
        // No settings key: the smallest size, centred.
        NormalCase{"NoKey1280", 1280, 1024, {false, -1, -1}, CRect(128, 142, 128 + 1024, 142 + 740)},
        // The key without values: two thirds and a half of the work area, at least 1024 x 740.
        NormalCase{"KeyDefaults1920", 1920, 1080, {true, -1, -1}, CRect(320, 170, 320 + 1280, 170 + 740)},
        // Stored values above the work area are cut to it.
        NormalCase{"Width3000", 1920, 1080, {true, 3000, 900}, CRect(0, 90, 1920, 990)},
        // Stored values below the minimum are raised.
        NormalCase{"TooSmall", 1600, 900, {true, 200, 100}, CRect(288, 80, 288 + 1024, 80 + 740)},
        // A work area smaller than the minimum wins over it.
        NormalCase{"SmallScreen", 800, 600, {false, -1, -1}, CRect(0, 0, 800, 600)}),
    [](const ::testing::TestParamInfo<NormalCase>& info) { return std::string(info.param.name); });

TEST(FrameLayout, MaximisedCoversTheWorkAreaWithTwoPixelsMore)
{
    CRect rc = FrameLayout::MaximisedRect(CRect(0, 0, 1280, 1024));
    EXPECT_EQ(rc.left, -2);
    EXPECT_EQ(rc.top, -2);
    EXPECT_EQ(rc.Width(), 1284);
    EXPECT_EQ(rc.Height(), 1028);
    // A task bar on the left moves the origin.
    rc = FrameLayout::MaximisedRect(CRect(60, 0, 1280, 1024));
    EXPECT_EQ(rc.left, 58);
    EXPECT_EQ(rc.Width(), 1224);
}

TEST(FrameLayout, SplitterLimits)
{
    struct
    {
        int cx;
        int nMin;
        int nMax;
    } const cases[] = {{1000, 280, 500}, {1200, 285, 600}, {1024, 285, 512}, {1017, 284, 508}, {0, 0, 0}};
    for (const auto& c : cases)
    {
        int nMin = -1;
        int nMax = -1;
        FrameLayout::SplitterLimits(c.cx, nMin, nMax);
        EXPECT_EQ(nMin, c.nMin) << c.cx;
        EXPECT_EQ(nMax, c.nMax) << c.cx;
    }
}

TEST(FrameLayout, NavigationButtonsStepWithTheWidth)
{
    // 80 pixels apart at 1280, right of x = w - 130 - 80 * 5.
    const int at1280[5] = {750, 830, 910, 990, 1070};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(FrameLayout::NavButtonX(1280, i), at1280[i]) << i;
    // The step is fractional below 1280: 1024 / 1280 * 80 = 64.
    EXPECT_EQ(FrameLayout::NavButtonX(1024, 0), 1024 - 130 - 320);
    // The whole expression is truncated: 1100 - 130 - 343.75 = 626.25.
    EXPECT_EQ(FrameLayout::NavButtonX(1100, 0), 626);
    EXPECT_EQ(FrameLayout::NavButtonX(1100, 4), 901);
}

TEST(FrameLayout, HitTestEdgesAndCorners)
{
    const int cx = 1024;
    const int cy = 740;
    struct
    {
        int x;
        int y;
        LRESULT expected;
    } const cases[] = {
        {0, 0, HTTOPLEFT},         {5, 79, HTTOPLEFT},       {5, 80, HTLEFT},
        {0, 734, HTLEFT},          {0, 735, HTBOTTOMLEFT},   {1019, 10, HTTOPRIGHT},
        {1023, 400, HTRIGHT},      {1020, 739, HTBOTTOMRIGHT}, {6, 5, HTTOP},
        {500, 0, HTTOP},           {500, 735, HTBOTTOM},     {500, 6, HTNOWHERE},
        {500, 400, HTNOWHERE},     {1018, 734, HTNOWHERE},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FrameLayout::HitTest(CPoint(c.x, c.y), cx, cy), c.expected) << c.x << "," << c.y;
}
} // namespace
