// The view tab bar: the index rules of inserting, selecting and deleting views, the view
// area, mouse handling by posted messages, the close command of a double click, and the
// cells it paints.
#include <windows.h>

#include "PanelsTestSupport.h"

#include "lobby/shell/ViewTabBar.h"
#include "lobby/shell/res/PanelsResource.h"

#include <ostream>
#include <string>

namespace {

using PanelsTest::CHostWnd;
using PanelsTest::CRecorderWnd;
using PanelsTest::Pump;

constexpr WORD kNone = CViewTabBar::INVALID_INDEX;

struct CSinkRecord : public IViewTabSink
{
    void OnViewTabSelect(WORD wIndex, CWnd* pViewWnd) override { m_Calls.push_back({wIndex, pViewWnd}); }
    std::vector<std::pair<WORD, CWnd*>> m_Calls;
};

class ViewTabBar : public PanelsWindowTest
{
protected:
    void SetUp() override
    {
        PanelsWindowTest::SetUp();
        ASSERT_TRUE(m_Host.CreateHost(20, 20, 700, 400));
        ASSERT_TRUE(m_Bar.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(10, 10, 10, 10), &m_Host, 310));
        for (CRecorderWnd& view : m_Views)
            ASSERT_TRUE(view.CreateRecorder(&m_Host, CRect(0, 0, 50, 50), 0));
        m_Bar.SetTabSink(&m_Sink);
        m_Bar.SetViewArea(10, 60, 600, 300);
    }
    void TearDown() override
    {
        for (CRecorderWnd& view : m_Views)
            view.DestroyWindow();
        m_Bar.DestroyWindow();
        m_Host.DestroyWindow();
        PanelsWindowTest::TearDown();
    }

    void InsertAll()
    {
        m_Bar.InsertViewItem(&m_Views[0], L"游戏大厅", 1);
        m_Bar.InsertViewItem(&m_Views[1], L"房间一", 7);
        m_Bar.InsertViewItem(&m_Views[2], L"房间二", 7);
    }

    CSize BarSize() const
    {
        CRect rc;
        m_Bar.GetWindowRect(&rc);
        return rc.Size();
    }

    CPoint TabCentre(int nIndex) const
    {
        const CSize tab = m_Bar.GetTabSize();
        return CPoint(nIndex * tab.cx + tab.cx / 2, tab.cy / 2);
    }

    void Post(UINT message, CPoint point, WPARAM wParam = 0)
    {
        m_Bar.PostMessage(message, wParam, MAKELPARAM(point.x, point.y));
        Pump(20);
    }

    CHostWnd m_Host;
    CViewTabBar m_Bar;
    CRecorderWnd m_Views[3];
    CSinkRecord m_Sink;
};

TEST_F(ViewTabBar, TabSizeIsAThirdAndAHalfOfTheGrid)
{
    CBitImage grid;
    ASSERT_TRUE(PanelsTest::LoadBitmap(grid, IDB_VIEW_TAB_ITEM));
    EXPECT_EQ(m_Bar.GetTabSize().cx, grid.GetWidth() / 3);
    EXPECT_EQ(m_Bar.GetTabSize().cy, grid.GetHeight() / 2);
}

TEST_F(ViewTabBar, InsertingSelectsTheNewViewAndGrowsTheBar)
{
    const CSize tab = m_Bar.GetTabSize();
    m_Bar.InsertViewItem(&m_Views[0], L"游戏大厅", 1);
    EXPECT_EQ(m_Bar.GetCurrentIndex(), 0);
    EXPECT_EQ(BarSize(), CSize(tab.cx, tab.cy));
    m_Bar.InsertViewItem(&m_Views[1], L"房间", 7);
    EXPECT_EQ(m_Bar.GetCurrentIndex(), 1);
    EXPECT_EQ(m_Bar.GetTabBarSize(), CSize(2 * tab.cx, tab.cy));
    EXPECT_EQ(BarSize(), CSize(2 * tab.cx, tab.cy));
    CRect rcBar;
    m_Bar.GetWindowRect(&rcBar);
    m_Host.ScreenToClient(&rcBar);
    EXPECT_EQ(rcBar.TopLeft(), CPoint(10, 10)) << "the position is kept";

    // The new view covers the view area; the old one is hidden.
    EXPECT_FALSE(m_Views[0].IsWindowVisible());
    EXPECT_TRUE(m_Views[1].IsWindowVisible());
    CRect rcView;
    m_Views[1].GetWindowRect(&rcView);
    m_Host.ScreenToClient(&rcView);
    EXPECT_EQ(rcView, CRect(10, 60, 610, 360));
    ASSERT_EQ(m_Sink.m_Calls.size(), 2u);
    EXPECT_EQ(m_Sink.m_Calls[1], std::make_pair(WORD(1), static_cast<CWnd*>(&m_Views[1])));
    ASSERT_NE(m_Bar.GetTabItem(1), nullptr);
    EXPECT_EQ(m_Bar.GetTabItem(1)->wImageIndex, 7);
}

TEST_F(ViewTabBar, InsertingAViewThatHasATabChangesNothing)
{
    InsertAll();
    m_Bar.SelectViewWindow(&m_Views[0]);
    m_Sink.m_Calls.clear();
    m_Bar.InsertViewItem(&m_Views[2], L"again", 3);
    m_Bar.InsertViewItem(nullptr, L"none", 3);
    EXPECT_EQ(m_Bar.GetTabCount(), 3);
    EXPECT_EQ(m_Bar.GetCurrentIndex(), 0) << "the existing tab is not selected again";
    EXPECT_TRUE(m_Sink.m_Calls.empty());
    ASSERT_NE(m_Bar.GetTabItem(2), nullptr);
    EXPECT_STREQ(m_Bar.GetTabItem(2)->szTitle, L"房间二");
}

TEST_F(ViewTabBar, TitlesAreCutTo31Characters)
{
    const std::wstring longTitle(40, L'长');
    m_Bar.InsertViewItem(&m_Views[0], longTitle.c_str(), 0);
    ASSERT_NE(m_Bar.GetTabItem(0), nullptr);
    EXPECT_EQ(std::wstring(m_Bar.GetTabItem(0)->szTitle), std::wstring(31, L'长'));
}

// Deleting tab i with tab c current, and what stays current.
struct tagDeleteCase
{
    int nCurrent;
    int nDeleted;
    WORD wCurrentAfter;
    int nCurrentViewAfter;   // -1: none
};

void PrintTo(const tagDeleteCase& c, std::ostream* os)
{
    *os << "current " << c.nCurrent << " deleted " << c.nDeleted;
}

class ViewTabBarDelete : public ViewTabBar, public ::testing::WithParamInterface<tagDeleteCase>
{
};

TEST_P(ViewTabBarDelete, KeepsTheCurrentIndexRight)
{
    const tagDeleteCase& c = GetParam();
    InsertAll();
    m_Bar.SelectViewWindow(&m_Views[c.nCurrent]);
    const bool bDeletedVisible = m_Views[c.nDeleted].IsWindowVisible() != FALSE;
    m_Bar.DeleteViewItem(&m_Views[c.nDeleted]);
    EXPECT_EQ(m_Bar.GetTabCount(), 2);
    EXPECT_EQ(m_Bar.GetCurrentIndex(), c.wCurrentAfter);
    EXPECT_EQ(m_Bar.FindViewIndex(&m_Views[c.nDeleted]), kNone);
    if (c.nCurrentViewAfter >= 0)
    {
        const tagViewTabItem* pCurrent = m_Bar.GetTabItem(m_Bar.GetCurrentIndex());
        ASSERT_NE(pCurrent, nullptr);
        EXPECT_EQ(pCurrent->pViewWnd, &m_Views[c.nCurrentViewAfter]);
    }
    EXPECT_EQ(m_Views[c.nDeleted].IsWindowVisible() != FALSE, bDeletedVisible) << "the view is not touched";
    EXPECT_EQ(BarSize().cx, 2 * m_Bar.GetTabSize().cx);
}

INSTANTIATE_TEST_SUITE_P(Cases, ViewTabBarDelete,
                         ::testing::Values(tagDeleteCase{1, 1, kNone, -1},   // the current tab
                                           tagDeleteCase{2, 0, 1, 2},        // one before it
                                           tagDeleteCase{1, 2, 1, 1},        // one after it
                                           tagDeleteCase{0, 0, kNone, -1}),
                         [](const ::testing::TestParamInfo<tagDeleteCase>& info) {
                             return "Current" + std::to_string(info.param.nCurrent) + "Deleted" +
                                    std::to_string(info.param.nDeleted);
                         });

TEST_F(ViewTabBar, AfterTheCurrentTabIsGoneSelectingShowsTheOtherView)
{
    InsertAll();
    m_Bar.DeleteViewItem(&m_Views[2]);
    m_Bar.DeleteViewItem(&m_Views[2]);   // unknown now: nothing
    EXPECT_EQ(m_Bar.GetTabCount(), 2);
    m_Bar.SelectViewWindow(&m_Views[0]);
    EXPECT_EQ(m_Bar.GetCurrentIndex(), 0);
    EXPECT_TRUE(m_Views[0].IsWindowVisible());
    EXPECT_TRUE(m_Views[2].IsWindowVisible()) << "a deleted view is no longer the bar's to hide";
}

TEST_F(ViewTabBar, SelectingTheCurrentOrAnUnknownViewDoesNothing)
{
    InsertAll();
    m_Sink.m_Calls.clear();
    m_Bar.SelectViewWindow(&m_Views[2]);
    CRecorderWnd stranger;
    ASSERT_TRUE(stranger.CreateRecorder(&m_Host, CRect(0, 0, 5, 5), WS_VISIBLE));
    m_Bar.SelectViewWindow(&stranger);
    stranger.DestroyWindow();
    EXPECT_TRUE(m_Sink.m_Calls.empty());
    EXPECT_EQ(m_Bar.GetCurrentIndex(), 2);
}

TEST_F(ViewTabBar, TheViewAreaMovesTheCurrentViewAtOnce)
{
    InsertAll();
    m_Bar.SetViewArea(5, 70, 300, 200);
    CRect rcView;
    m_Views[2].GetWindowRect(&rcView);
    m_Host.ScreenToClient(&rcView);
    EXPECT_EQ(rcView, CRect(5, 70, 305, 270));
    CRect rcHidden;
    m_Views[0].GetWindowRect(&rcHidden);
    m_Host.ScreenToClient(&rcHidden);
    EXPECT_NE(rcHidden, rcView) << "other views wait until they are selected";
}

TEST_F(ViewTabBar, AClickOnATabSelectsItsView)
{
    InsertAll();
    Post(WM_MOUSEMOVE, TabCentre(1));
    EXPECT_EQ(m_Bar.GetHoverIndex(), 1);
    Post(WM_LBUTTONDOWN, TabCentre(1), MK_LBUTTON);
    EXPECT_EQ(m_Bar.GetPressedIndex(), 1);
    EXPECT_EQ(::GetCapture(), m_Bar.m_hWnd);
    Post(WM_LBUTTONUP, TabCentre(1));
    EXPECT_EQ(m_Bar.GetCurrentIndex(), 1);
    EXPECT_EQ(m_Bar.GetPressedIndex(), kNone);
    EXPECT_NE(::GetCapture(), m_Bar.m_hWnd);
    EXPECT_TRUE(m_Views[1].IsWindowVisible());
    EXPECT_FALSE(m_Views[2].IsWindowVisible());
}

TEST_F(ViewTabBar, ReleasingOverAnotherTabOrOutsideSelectsNothing)
{
    InsertAll();
    Post(WM_MOUSEMOVE, TabCentre(0));
    Post(WM_LBUTTONDOWN, TabCentre(0), MK_LBUTTON);
    Post(WM_MOUSEMOVE, TabCentre(1), MK_LBUTTON);
    Post(WM_LBUTTONUP, TabCentre(1));
    EXPECT_EQ(m_Bar.GetCurrentIndex(), 2);

    // While captured, points left of the bar arrive with a small negative x.
    Post(WM_MOUSEMOVE, TabCentre(0));
    Post(WM_LBUTTONDOWN, TabCentre(0), MK_LBUTTON);
    Post(WM_MOUSEMOVE, CPoint(-5, 4), MK_LBUTTON);
    EXPECT_EQ(m_Bar.GetHoverIndex(), kNone);
    Post(WM_LBUTTONUP, CPoint(-5, 4));
    EXPECT_EQ(m_Bar.GetCurrentIndex(), 2);
    EXPECT_EQ(m_Bar.GetPressedIndex(), kNone);

    // Past the last tab nothing is hovered.
    const CSize tab = m_Bar.GetTabSize();
    Post(WM_MOUSEMOVE, CPoint(3 * tab.cx + 2, 4));
    EXPECT_EQ(m_Bar.GetHoverIndex(), kNone);
}

TEST_F(ViewTabBar, LeavingTheBarClearsTheHover)
{
    InsertAll();
    Post(WM_MOUSEMOVE, TabCentre(2));
    ASSERT_EQ(m_Bar.GetHoverIndex(), 2);
    m_Bar.PostMessage(WM_MOUSELEAVE);
    Pump(20);
    EXPECT_EQ(m_Bar.GetHoverIndex(), kNone);
}

TEST_F(ViewTabBar, ADoubleClickClosesARoomButNeverTheLobbyPage)
{
    InsertAll();
    Post(WM_MOUSEMOVE, TabCentre(0));
    Post(WM_LBUTTONDBLCLK, TabCentre(0), MK_LBUTTON);
    Post(WM_LBUTTONUP, TabCentre(0));
    EXPECT_TRUE(m_Views[0].m_OwnLog.empty());

    Post(WM_MOUSEMOVE, TabCentre(1));
    Post(WM_LBUTTONDBLCLK, TabCentre(1), MK_LBUTTON);
    Post(WM_LBUTTONUP, TabCentre(1));
    ASSERT_EQ(m_Views[1].m_OwnLog.size(), 1u);
    EXPECT_EQ(m_Views[1].m_OwnLog[0].uMessage, static_cast<UINT>(WM_COMMAND));
    EXPECT_EQ(m_Views[1].m_OwnLog[0].wParam, 32794u);
    EXPECT_TRUE(m_Views[2].m_OwnLog.empty());
}

TEST_F(ViewTabBar, PaintsEachTabFromTheCellOfItsState)
{
    m_Bar.InsertViewItem(&m_Views[0], L"", 1);
    m_Bar.InsertViewItem(&m_Views[1], L"", 7);
    m_Bar.InsertViewItem(&m_Views[2], L"", 7);
    m_Bar.SelectViewWindow(&m_Views[0]);
    Post(WM_MOUSEMOVE, TabCentre(1));
    Post(WM_LBUTTONDOWN, TabCentre(1), MK_LBUTTON);
    Post(WM_MOUSEMOVE, TabCentre(2), MK_LBUTTON);   // tab 1 pressed, tab 2 hovered

    CBitImage grid;
    ASSERT_TRUE(PanelsTest::LoadBitmap(grid, IDB_VIEW_TAB_ITEM));
    CImage drawn;
    ASSERT_TRUE(PanelsTest::PrintClient(m_Bar, drawn));
    const CSize tab = m_Bar.GetTabSize();
    // tab: (column, row) of the grid
    const int cells[3][2] = {{0, 1}, {1, 0}, {2, 0}};
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(PanelsTest::Mismatches(drawn, i * tab.cx, 0, tab.cx, tab.cy, grid, cells[i][0] * tab.cx,
                                         cells[i][1] * tab.cy),
                  0)
            << "tab " << i;
    Post(WM_LBUTTONUP, TabCentre(2));
}

// Pixels of the box (x, y, cx, cy) of the shot that differ from the box at (xSrc, ySrc) of
// the source by more than the tolerance.
int ShotMismatches(const KivTest::CCapture& shot, int x, int y, int cx, int cy, const CImage& source, int xSrc,
                   int ySrc, int nTolerance = 8)
{
    int n = 0;
    for (int j = 0; j < cy; ++j)
        for (int i = 0; i < cx; ++i)
            n += !PanelsTest::Near(KivTest::PixelOf(shot, x + i, y + j), PanelsTest::PixelAt(source, xSrc + i, ySrc + j),
                                   nTolerance);
    return n;
}

// What reaches the screen: every tab's cell with its title inked over it, the current tab
// from the selected row of the grid, so it looks unlike the others.
TEST_F(ViewTabBar, Screenshot)
{
    InsertAll();
    m_Bar.SelectViewWindow(&m_Views[1]);
    ::SetWindowPos(m_Host, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    m_Bar.Invalidate(FALSE);

    CImage drawn;
    ASSERT_TRUE(PanelsTest::PrintClient(m_Bar, drawn));
    CRect rcBar;
    m_Bar.GetClientRect(&rcBar);
    m_Bar.ClientToScreen(&rcBar);
    KivTest::CCapture shot;
    ASSERT_TRUE(PanelsTest::PumpUntil([&] {
        shot = KivTest::CaptureScreen(rcBar);
        return ShotMismatches(shot, 0, 0, rcBar.Width(), rcBar.Height(), drawn, 0, 0) == 0;
    })) << "the screen does not show the bar as it draws itself";
    EXPECT_TRUE(shot.SavePng(KivTest::ScreenshotFolder() + L"\\foyer_view_tab_bar.png"));

    CBitImage grid;
    ASSERT_TRUE(PanelsTest::LoadBitmap(grid, IDB_VIEW_TAB_ITEM));
    const CSize tab = m_Bar.GetTabSize();
    constexpr int kTitleTop = 5;   // the title's box: (x, 5) to (x + cx, cy - 3)
    for (int i = 0; i < 3; ++i)
    {
        const int nRow = i == 1 ? 1 : 0;
        // Above the title the cell of the tab's state shows unchanged ...
        EXPECT_EQ(ShotMismatches(shot, i * tab.cx, 0, tab.cx, kTitleTop, grid, 0, nRow * tab.cy), 0) << "tab " << i;
        // ... and the title covers part of its box.
        EXPECT_GT(ShotMismatches(shot, i * tab.cx, kTitleTop, tab.cx, tab.cy - 3 - kTitleTop, grid, 0,
                                 nRow * tab.cy + kTitleTop, 48),
                  20)
            << "tab " << i << " shows no title";
    }
    // The selected row is another picture, and the current tab shows it.
    ASSERT_GT(KivTest::Mismatches(grid, 0, 0, tab.cx, kTitleTop, grid, 0, tab.cy), 0);
    EXPECT_GT(ShotMismatches(shot, tab.cx, 0, tab.cx, kTitleTop, grid, 0, 0), 0) << "the current tab looks like the others";
}

} // namespace
