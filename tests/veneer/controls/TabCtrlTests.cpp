// Skinned tabs: the seven colours land where they belong.
#include <windows.h>

#include "ControlsTestSupport.h"
#include "ui/skin/SkinTabCtrl.h"

using ControlsTest::Near;
using ControlsTest::PixelOf;

namespace {

// The five colours lie far apart, so a sampled pixel shows which of them was used even with some
// tolerance in the comparison.
constexpr COLORREF kBack = RGB(250, 240, 230);
constexpr COLORREF kPage = RGB(200, 230, 200);
constexpr COLORREF kBorder = RGB(120, 40, 40);
constexpr COLORREF kTabNormal = RGB(180, 180, 250);
constexpr COLORREF kTabSelect = RGB(255, 255, 160);

class TabCtrlTest : public ControlsTestBase
{
protected:
    void Make()
    {
        ASSERT_TRUE(m_Tab.Create(WS_CHILD | WS_VISIBLE, CRect(10, 10, 410, 210), &m_Host, 600));
        m_Tab.InsertItem(0, L"好友");
        m_Tab.InsertItem(1, L"群组");
        m_Tab.InsertItem(2, L"最近");
        // Selecting the middle tab leaves the first one unselected, so both looks can be sampled
        // in one picture.
        m_Tab.SetCurSel(1);
    }
    CSkinTabCtrl m_Tab;
};

TEST_F(TabCtrlTest, SevenColoursPaintBackgroundPageAndTabs)
{
    Make();
    // The flat look is set first, because the highlights of the other one would cover pixels next
    // to the borders.
    m_Tab.SetDraw3D(false);
    m_Tab.SetTabCtrlColor(kBack, kPage, kBorder, kTabNormal, kTabSelect, RGB(0, 0, 0), RGB(0, 0, 0));
    CRect rcNormal, rcSelected, rcClient;
    m_Tab.GetItemRect(0, &rcNormal);
    m_Tab.GetItemRect(1, &rcSelected);
    m_Tab.GetClientRect(&rcClient);
    // Captured after the colours are set and the item rectangles are read, so the sample points
    // match what was drawn.
    const KivTest::CCapture shot = ControlsTest::CaptureClient(m_Tab.GetSafeHwnd());

    EXPECT_TRUE(Near(PixelOf(shot, rcClient.right - 3, 3), kBack)) << "right of the tabs";
    // The control is 400 by 200 pixels, so this point is in the middle of the page, away from its
    // frame and the tabs.
    EXPECT_TRUE(Near(PixelOf(shot, 200, 120), kPage));
    EXPECT_TRUE(Near(PixelOf(shot, 0, 120), kBorder)) << "page frame";
    EXPECT_TRUE(Near(PixelOf(shot, rcClient.right - 1, 120), kBorder));
    EXPECT_TRUE(Near(PixelOf(shot, rcNormal.left + 3, rcNormal.top + 4), kTabNormal));
    EXPECT_TRUE(Near(PixelOf(shot, rcSelected.left + 3, rcSelected.top + 4), kTabSelect));
    EXPECT_TRUE(Near(PixelOf(shot, rcNormal.left, rcNormal.top + 6), kBorder)) << "tab outline";
    // The last row of a tab is where the two kinds differ: the border runs on under an unselected
    // tab, while the selected one keeps its fill there and joins the page.
    EXPECT_TRUE(Near(PixelOf(shot, rcNormal.left + 6, rcNormal.bottom - 1), kBorder)) << "line under an unselected tab";
    EXPECT_TRUE(Near(PixelOf(shot, rcSelected.left + 6, rcSelected.bottom - 1), kTabSelect)) << "the selected tab is open below";
}

TEST_F(TabCtrlTest, ThreeDimensionalLookAddsWhiteHighlights)
{
    Make();
    // With two colours the background also fills the page and the tabs, so white can come only
    // from the highlights.
    m_Tab.SetTabCtrlColor(kBack, kBorder);
    m_Tab.SetDraw3D(true);
    CRect rcSelected;
    m_Tab.GetItemRect(1, &rcSelected);
    const KivTest::CCapture shot = ControlsTest::CaptureClient(m_Tab.GetSafeHwnd());
    EXPECT_TRUE(Near(PixelOf(shot, rcSelected.left + 1, rcSelected.top + 6), RGB(255, 255, 255)));
    // The page's top edge is at y = 21, and the highlight is the row just below it.
    EXPECT_TRUE(Near(PixelOf(shot, 300, 21 + 1), RGB(255, 255, 255))) << "line under the page's top edge";
    // The two-colour form gives every fill the background.
    EXPECT_TRUE(Near(PixelOf(shot, 200, 120), kBack));
    EXPECT_TRUE(Near(PixelOf(shot, rcSelected.left + 4, rcSelected.top + 4), kBack));
}

} // namespace
