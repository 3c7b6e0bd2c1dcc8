// The grid's mouse and keys as the room sees them: clicks on chairs, the hover and the
// user tip, scrolling by keys, wheel and scroll bar.
#include <windows.h>

#include <gtest/gtest.h>

#include "GridTestSupport.h"

namespace {

using Call = GridTest::CSinkRecorder::tagCall;
using KivTest::CFakeUserItem;

class TableGridMouse : public GridTest::CGridWindowTest
{
protected:
    void SetUp() override
    {
        GridTest::CGridWindowTest::SetUp();
        ASSERT_NE(GridTest::FaceControl(), nullptr) << "Facet.dll of the build";
        m_Art.strIni = GridTest::TwoChairIni();
    }

    void Click(bool bLeft, CPoint ptDown, CPoint ptUp)
    {
        Mouse(bLeft ? WM_LBUTTONDOWN : WM_RBUTTONDOWN, ptDown, bLeft ? MK_LBUTTON : MK_RBUTTON);
        Mouse(bLeft ? WM_LBUTTONUP : WM_RBUTTONUP, ptUp);
    }

    void Key(WPARAM vk)
    {
        MSG msg{m_pGrid->m_hWnd, WM_KEYDOWN, vk, 0, 0, {}};
        EXPECT_TRUE(m_pGrid->PreTranslateMessage(&msg)) << "key " << vk;
    }

    CTableItem* Item(WORD wTable) { return static_cast<CTableItem*>(m_pGrid->GetTableItem(wTable)); }

    GridTest::tagGameArt m_Art;
};

// Inside chair 1's and chair 2's boxes, and a point of the cell on no chair.
const CPoint kChair1(30, 40), kChair2(170, 40), kNoChair(120, 110);

TEST_F(TableGridMouse, PressAndReleaseOnOneChairIsAClick)
{
    ASSERT_TRUE(MakeGrid(m_Art, 6, 2));
    Click(true, At(3, kChair2.x, kChair2.y), At(3, kChair2.x + 5, kChair2.y + 5));
    Click(true, At(0, 10, 20), At(0, 62, 72));   // the box's corners, edges included
    EXPECT_EQ(m_Sink.m_Calls, (std::vector<Call>{{'L', 3, 1}, {'L', 0, 0}}));
    m_Sink.m_Calls.clear();

    // Moving to another chair, another table, off the tables, or no chair at all: nothing.
    Click(true, At(0, kChair1.x, kChair1.y), At(0, kChair2.x, kChair2.y));
    Click(true, At(0, kChair1.x, kChair1.y), At(1, kChair1.x, kChair1.y));
    Click(true, At(0, kChair1.x, kChair1.y), CPoint(2, 2));
    Click(true, At(0, kNoChair.x, kNoChair.y), At(0, kNoChair.x, kNoChair.y));
    Click(false, At(2, kChair1.x, kChair1.y), At(2, kChair2.x, kChair2.y));
    EXPECT_TRUE(m_Sink.m_Calls.empty());
    EXPECT_EQ(::GetCapture(), nullptr);
}

TEST_F(TableGridMouse, APressMarksItsChairUntilRelease)
{
    ASSERT_TRUE(MakeGrid(m_Art, 6, 2));
    Mouse(WM_LBUTTONDOWN, At(4, kChair2.x, kChair2.y), MK_LBUTTON);
    EXPECT_EQ(::GetCapture(), m_pGrid->m_hWnd);
    EXPECT_TRUE(Item(4)->GetMouseDown());
    EXPECT_EQ(Item(4)->GetHoverChair(), 1);
    // A right press while the left is down changes nothing; its release gives nothing.
    Mouse(WM_RBUTTONDOWN, At(1, kChair1.x, kChair1.y), MK_RBUTTON | MK_LBUTTON);
    Mouse(WM_RBUTTONUP, At(1, kChair1.x, kChair1.y), MK_LBUTTON);
    EXPECT_EQ(Item(1)->GetHoverChair(), TABLE_INVALID_ID);
    EXPECT_TRUE(m_Sink.m_Calls.empty());
    Mouse(WM_LBUTTONUP, At(4, kChair2.x, kChair2.y));
    EXPECT_FALSE(Item(4)->GetMouseDown());
    EXPECT_EQ(Item(4)->GetHoverChair(), TABLE_INVALID_ID);
    EXPECT_EQ(m_Sink.m_Calls, (std::vector<Call>{{'L', 4, 1}}));
    EXPECT_EQ(m_pGrid->GetHoverTable(), TABLE_INVALID_ID);
    // A release without a press is nothing.
    Mouse(WM_LBUTTONUP, At(4, kChair2.x, kChair2.y));
    EXPECT_EQ(m_Sink.m_Calls.size(), 1u);
}

TEST_F(TableGridMouse, RightClickMirrorsLeftClickWithATopMargin)
{
    ASSERT_TRUE(MakeGrid(m_Art, 1, 2));
    ASSERT_GT(m_pGrid->GetGridLayout().nYOrigin, 0);
    for (const CPoint& chair : {kChair1, kChair2})
    {
        Click(true, At(0, chair.x, chair.y), At(0, chair.x, chair.y));
        Click(false, At(0, chair.x, chair.y), At(0, chair.x, chair.y));
    }
    EXPECT_EQ(m_Sink.m_Calls, (std::vector<Call>{{'L', 0, 0}, {'R', 0, 0}, {'L', 0, 1}, {'R', 0, 1}}));
    // Above the centred cell is no table.
    m_Sink.m_Calls.clear();
    Click(false, CPoint(At(0, kChair1.x, 0).x, 10), CPoint(At(0, kChair1.x, 0).x, 10));
    EXPECT_TRUE(m_Sink.m_Calls.empty());
}

TEST_F(TableGridMouse, EnterBoxIsChairOneHundred)
{
    m_Art.nEnterWidth = 500;
    m_Art.nEnterHeight = 40;
    m_Art.strIni = GridTest::TwoChairIni("ShowEnter=1\r\n");
    ASSERT_TRUE(MakeGrid(m_Art, 3, 2));
    Click(true, At(2, 95, 85), At(2, 95, 85));
    EXPECT_EQ(m_Sink.m_Calls, (std::vector<Call>{{'L', 2, TABLE_ENTER_CHAIR}}));
}

TEST_F(TableGridMouse, DoubleClickNamesTheTableUnderTheMouse)
{
    // Five tables in two columns: the last row's second cell has no table.
    ASSERT_TRUE(MakeGrid(m_Art, 5, 2));
    const CPoint pt = At(3, kNoChair.x, kNoChair.y);
    Mouse(WM_MOUSEMOVE, pt);
    Mouse(WM_LBUTTONDOWN, pt, MK_LBUTTON);
    Mouse(WM_LBUTTONUP, pt);
    Mouse(WM_LBUTTONDBLCLK, pt, MK_LBUTTON);
    Mouse(WM_LBUTTONUP, pt);
    Mouse(WM_LBUTTONDBLCLK, At(5, kNoChair.x, kNoChair.y), MK_LBUTTON);
    EXPECT_EQ(m_Sink.m_Calls, (std::vector<Call>{{'D', 3, 0}, {'D', TABLE_INVALID_ID, 0}}));
    EXPECT_EQ(::GetFocus(), m_pGrid->m_hWnd);
}

TEST_F(TableGridMouse, HoverOverASeatedUserShowsTheTip)
{
    ASSERT_TRUE(MakeGrid(m_Art, 4, 2));
    CFakeUserItem a(1, L"a"), b(2, L"b");
    m_pGrid->SetClientUserItem(1, 0, &a);
    m_pGrid->SetClientUserItem(2, 1, &b);
    GridTest::tagTipLog& log = m_pGrid->m_TipLog;

    // An empty chair is hovered, no tip.
    Mouse(WM_MOUSEMOVE, At(0, kChair1.x, kChair1.y));
    EXPECT_EQ(Item(0)->GetHoverChair(), 0);
    EXPECT_EQ(log.nCreated, 0);

    const CPoint ptA = At(1, kChair1.x, kChair1.y);
    Mouse(WM_MOUSEMOVE, ptA);
    EXPECT_EQ(Item(0)->GetHoverChair(), TABLE_INVALID_ID);
    EXPECT_EQ(Item(1)->GetHoverChair(), 0);
    ASSERT_EQ(log.nCreated, 1);
    EXPECT_EQ(log.pParent, m_pGrid.get());
    EXPECT_EQ(log.pParser, &m_Levels);
    EXPECT_EQ(log.nShown, 1);
    EXPECT_EQ(log.pLastUser, &a);
    CPoint ptScreen = ptA;
    m_pGrid->ClientToScreen(&ptScreen);
    EXPECT_EQ(CPoint(log.ptLast), ptScreen);

    // Moving inside the same chair does nothing more; another user gets the same tip.
    Mouse(WM_MOUSEMOVE, ptA + CPoint(3, 3));
    EXPECT_EQ(log.nShown, 1);
    Mouse(WM_MOUSEMOVE, At(2, kChair2.x, kChair2.y));
    EXPECT_EQ(log.nCreated, 1);
    EXPECT_EQ(log.nShown, 2);
    EXPECT_EQ(log.pLastUser, &b);
    EXPECT_GE(log.nHidden, 1);

    // Leaving the window clears the hover and hides the tip.
    const int nHidden = log.nHidden;
    m_pGrid->SendMessage(WM_MOUSELEAVE, 0, 0);
    EXPECT_EQ(Item(2)->GetHoverChair(), TABLE_INVALID_ID);
    EXPECT_EQ(m_pGrid->GetHoverTable(), TABLE_INVALID_ID);
    EXPECT_EQ(log.nHidden, nHidden + 1);
}

TEST_F(TableGridMouse, KeysScrollByLinesPagesAndEnds)
{
    // 40 tables: 20 rows of 200 in 400 pixels.
    ASSERT_TRUE(MakeGrid(m_Art, 40, 2));
    EXPECT_EQ(m_pGrid->GetGridLayout().nScrollMax, 4000);
    struct
    {
        WPARAM vk;
        int nPos;
    } steps[] = {{VK_UP, 0},        {VK_PRIOR, 0},  {VK_HOME, 0},      {VK_DOWN, 10},   {VK_DOWN, 20},
                 {VK_NEXT, 420},    {VK_SPACE, 820}, {VK_UP, 810},     {VK_END, 3600},  {VK_NEXT, 3600},
                 {VK_DOWN, 3600},   {VK_PRIOR, 3200}, {VK_HOME, 0},     {VK_PRIOR, 0}};
    for (const auto& step : steps)
    {
        Key(step.vk);
        EXPECT_EQ(m_pGrid->GetScrollPos(), step.nPos) << "after key " << step.vk;
        EXPECT_EQ(::GetScrollPos(m_pGrid->m_hWnd, SB_VERT), step.nPos) << "after key " << step.vk;
    }
    // Other keys go on.
    MSG msg{m_pGrid->m_hWnd, WM_KEYDOWN, 'A', 0, 0, {}};
    EXPECT_FALSE(m_pGrid->PreTranslateMessage(&msg));
}

TEST_F(TableGridMouse, WheelAndScrollBarStayInsideTheGrid)
{
    ASSERT_TRUE(MakeGrid(m_Art, 40, 2));
    m_pGrid->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, 120), MAKELPARAM(100, 100));
    EXPECT_EQ(m_pGrid->GetScrollPos(), 0);
    m_pGrid->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-240)), MAKELPARAM(100, 100));
    EXPECT_EQ(m_pGrid->GetScrollPos(), 120);
    m_pGrid->SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, 1000), 0);
    EXPECT_EQ(m_pGrid->GetScrollPos(), 1000);
    m_pGrid->SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 9000), 0);
    EXPECT_EQ(m_pGrid->GetScrollPos(), 3600);
    m_pGrid->SendMessage(WM_VSCROLL, MAKEWPARAM(SB_TOP, 0), 0);
    EXPECT_EQ(m_pGrid->GetScrollPos(), 0);
    m_pGrid->SendMessage(WM_VSCROLL, MAKEWPARAM(SB_BOTTOM, 0), 0);
    EXPECT_EQ(m_pGrid->GetScrollPos(), 3600);

    // Clicks after a scroll hit the tables shown there.
    m_pGrid->SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 450), 0);
    ASSERT_EQ(m_pGrid->GetScrollPos(), 450);
    Click(true, At(5, kChair1.x, kChair1.y), At(5, kChair1.x, kChair1.y));
    EXPECT_EQ(m_Sink.m_Calls, (std::vector<Call>{{'L', 5, 0}}));

    // A taller window keeps the position inside the new limit.
    m_pGrid->SendMessage(WM_VSCROLL, MAKEWPARAM(SB_BOTTOM, 0), 0);
    m_pGrid->MoveWindow(0, 0, 500, 1000);
    EXPECT_EQ(m_pGrid->GetScrollPos(), 4000 - 1000);
}

TEST_F(TableGridMouse, EnsureVisibleScrollsJustEnough)
{
    ASSERT_TRUE(MakeGrid(m_Art, 40, 2));
    EXPECT_TRUE(m_pGrid->EnsureVisibleTable(1));
    EXPECT_EQ(m_pGrid->GetScrollPos(), 0);
    EXPECT_TRUE(m_pGrid->EnsureVisibleTable(9));   // row 4: its bottom at 1000
    EXPECT_EQ(m_pGrid->GetScrollPos(), 600);
    EXPECT_TRUE(m_pGrid->EnsureVisibleTable(4));   // row 2 starts at 400, 200 above the window
    EXPECT_EQ(m_pGrid->GetScrollPos(), 400);
    EXPECT_TRUE(m_pGrid->EnsureVisibleTable(39));
    EXPECT_EQ(m_pGrid->GetScrollPos(), 3600);
    EXPECT_EQ(::GetScrollPos(m_pGrid->m_hWnd, SB_VERT), 3600);
}

} // namespace
