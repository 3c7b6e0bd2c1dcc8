// Where Hornquad's view puts its seats, card rows and buttons at two sizes, the frame's
// points it fills, the stake buttons' colour and font after every layout, rectangular
// buttons, and the messages the buttons send.
#include <windows.h>

#include "tests/games/bull/hornquad/view/HornquadViewHost.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace HornquadViewTest;
using KivTest::CCapture;

namespace
{
// Arbitrary non-zero card bytes for the rows. The layout tests depend only on how many are loaded:
// all five for an upper row, the first two for a lower one.
const BYTE kFive[5] = {0x01, 0x12, 0x23, 0x34, 0x05};

class HornquadViewLayout : public HornquadViewFixture
{
protected:
    // SetWindowPos delivers the size change before it returns, so the layout has run when the
    // caller reads positions. A call with the size the view already has changes nothing and so
    // runs no layout, which is why the tests below alternate sizes or add a few pixels.
    void Resize(int cx, int cy)
    {
        // SWP_NOMOVE makes the two zeros irrelevant: only the size changes.
        m_View.SetWindowPos(nullptr, 0, 0, cx, cy, SWP_NOZORDER | SWP_NOMOVE);
        m_View.UpdateWindow();
    }
    CRect RectOf(CWnd& wnd) { return ChildRect(wnd.GetSafeHwnd()); }
};

// One size's points, written from the table the players see.
struct SeatPoints
{
    // Two of these names are easily confused: ptOpened is checked against the frame's m_ptReady,
    // while ptReady is checked against the layout's own ready point.
    CPoint ptAvatar, ptNickName, ptOpened, ptClock, ptReady, ptBanker, ptStakeBox, ptChipStart, ptBullValue;
};

// Each seat is anchored to the edge it sits at and to the middle of the other axis. At 780 x 700
// the middle is (390, 350), so chair 1's stake box is at (490, 311) and its chips start at (675,
// 311). The halves are integer divisions.
SeatPoints Expected(WORD wChair, int cx, int cy)
{
    const int x = cx / 2, y = cy / 2;
    switch (wChair)
    {
    // The top seat's heights are constants, so only x moves with the view: its stake box goes from
    // (354, 226) at 780 x 700 to (464, 226) at 1000 x 720.
    case 0:
        return {{x - 16, 9}, {x - 46, 9}, {x - 25, 174}, {x, 121}, {x - 160, 100}, {x - 140, 92}, {x - 36, 226},
                {x - 36, 106}, {x + 85, 95}};
    case 1:
        return {{cx - 48, y - 11}, {cx - 148, y + 27}, {x + 120, y - 30}, {cx - 128, y + 6}, {cx - 140, y + 50},
                {cx - 128, y + 47}, {x + 100, y - 39}, {x + 285, y - 39}, {cx - 210, y - 130}};
    // The bottom seat measures its heights up from the lower edge, so at 780 x 700 its stake box
    // is at (354, 375).
    case 2:
        return {{x - 16, cy - 62}, {x - 66, cy - 32}, {x - 25, cy - 220}, {x, cy - 259}, {x - 160, cy - 130},
                {x - 140, cy - 120}, {x - 36, cy - 325}, {x - 36, cy - 215}, {x + 85, cy - 130}};
    // Chair 3, the left seat. Its chips start relative to the middle and not to the left edge: x -
    // 448 is -58 in a view 780 wide, outside the view, but 52 in one 1000 wide.
    default:
        return {{16, y - 11}, {6, y + 27}, {x - 165, y - 30}, {128, y + 6}, {60, y + 50}, {56, y + 47},
                {x - 188, y - 39}, {x - 448, y - 59}, {130, y - 130}};
    }
}

TEST_F(HornquadViewLayout, EverySeatsPointsFollowTheViewSize)
{
    const CSize sizes[] = {{kViewWidth, kViewHeight}, {1000, 720}};
    for (const CSize& size : sizes)
    {
        Resize(size.cx, size.cy);
        const tagHornquadLayout& layout = m_View.GetLayout();
        for (WORD i = 0; i < CHornquadView::kChairs; ++i)
        {
            const SeatPoints e = Expected(i, size.cx, size.cy);
            SCOPED_TRACE(testing::Message() << size.cx << " x " << size.cy << ", chair " << i);
            EXPECT_EQ(e.ptAvatar, m_View.m_ptAvatar[i]);
            EXPECT_EQ(e.ptNickName, m_View.m_ptNickName[i]);
            EXPECT_EQ(e.ptOpened, m_View.m_ptReady[i]) << "the frame's ready point is the opened mark";
            EXPECT_EQ(e.ptClock, m_View.m_ptClock[i]);
            EXPECT_EQ(e.ptReady, layout.ptReady[i]);
            EXPECT_EQ(e.ptBanker, m_View.GetBankerPoint(i));
            EXPECT_EQ(e.ptStakeBox, m_View.GetStakeBoxPoint(i));
            EXPECT_EQ(e.ptChipStart, layout.ptChipStart[i]);
            EXPECT_EQ(e.ptBullValue, m_View.GetBullValuePoint(i));
        }
        // The centre clock and the point the deal starts from are separate points, five pixels
        // apart: (390, 325) and (390, 320) at 780 x 700.
        EXPECT_EQ(CPoint(size.cx / 2, size.cy / 2 - 25), layout.ptCentreClock);
        EXPECT_EQ(CPoint(size.cx / 2, size.cy / 2 - 30), m_View.GetDealOrigin());
    }
}

TEST_F(HornquadViewLayout, CardRowsHangFromTheirAnchorsAsEachSeatAligns)
{
    for (WORD i = 0; i < CHornquadView::kChairs; ++i)
    {
        // The rows must be filled before the layout runs, because a row's width follows its card
        // count and its position is worked out from that width.
        m_View.UpperCards(i).LoadCards(kFive, 5);
        m_View.LowerCards(i).LoadCards(kFive, 2);
    }
    // The other size first: a layout runs on a change of size.
    const CSize sizes[] = {{1000, 720}, {kViewWidth, kViewHeight}};
    for (const CSize& size : sizes)
    {
        Resize(size.cx, size.cy);
        const int cx = size.cx, cy = size.cy, x = cx / 2, y = cy / 2;
        // Every card but the last shows an 18-pixel strip and the last shows whole, so five cards
        // take 4 * 18 + 70 = 142 pixels and two take 88. A row is 18 pixels higher than a card: 95
        // + 18 = 113.
        const int w5 = 4 * 18 + kCardWidth, w2 = 18 + kCardWidth, h = kCardHeight + 18;
        // Right and bottom are built from left and top plus the size, so the halving of the odd
        // height 113 to 56 cannot change the expected size. At 780 x 700 chair 1's upper row is
        // (613, 264) to (755, 377).
        const struct
        {
            WORD wChair;
            bool bUpper;
            CRect rc;
        } cases[] = {
            {0, true, {x - w5 / 2, 50, x - w5 / 2 + w5, 50 + h}},           // centred, top
            {1, true, {cx - 25 - w5, y - 30 - h / 2, cx - 25, y - 30 - h / 2 + h}}, // right, middle
            {2, true, {x - w5 / 2, cy - 48 - h, x - w5 / 2 + w5, cy - 48}}, // centred, bottom
            {3, true, {14, y - 30 - h / 2, 14 + w5, y - 30 - h / 2 + h}},   // left, middle
            {0, false, {x - w2 / 2, 16, x - w2 / 2 + w2, 16 + h}},
            {1, false, {cx - 35 - w2, y - 64 - h / 2, cx - 35, y - 64 - h / 2 + h}},
            {2, false, {x - w2 / 2, cy - 82 - h, x - w2 / 2 + w2, cy - 82}},
            {3, false, {24, y - 64 - h / 2, 24 + w2, y - 64 - h / 2 + h}},
        };
        for (const auto& c : cases)
        {
            CBankerBullCardControl& row = c.bUpper ? m_View.UpperCards(c.wChair) : m_View.LowerCards(c.wChair);
            EXPECT_EQ(c.rc, RectOf(row)) << cx << " x " << cy << ", chair " << c.wChair
                                         << (c.bUpper ? " upper" : " lower");
            // Control ids run by chair, upper rows from 20 and lower rows from 24, so chair 2 has
            // 22 and 26.
            EXPECT_EQ(static_cast<LONG>(c.wChair) + (c.bUpper ? 20 : 24), ::GetDlgCtrlID(row.GetSafeHwnd()));
            EXPECT_TRUE(::IsWindowVisible(row.GetSafeHwnd()));
        }
        // The deal lands on the top-left corner of the upper rows as they lie.
        for (WORD i = 0; i < CHornquadView::kChairs; ++i)
            EXPECT_EQ(RectOf(m_View.UpperCards(i)).TopLeft(), m_View.GetDealTarget(i)) << "chair " << i;
    }
    // Nothing in this test sets cutting or faces, so these four checks pin the state the view
    // gives its rows at the start: lower rows cut and face up, upper rows whole and face down.
    EXPECT_TRUE(m_View.LowerCards(2).IsCut()) << "the lower rows show only their tops";
    EXPECT_FALSE(m_View.UpperCards(2).IsCut());
    EXPECT_TRUE(m_View.LowerCards(0).IsFacesShown());
    EXPECT_FALSE(m_View.UpperCards(0).IsFacesShown());
}

TEST_F(HornquadViewLayout, ButtonsSitAtTheirCornersAndStayRectangular)
{
    const CSize sizes[] = {{kViewWidth, kViewHeight}, {1000, 720}};
    for (const CSize& size : sizes)
    {
        Resize(size.cx, size.cy);
        const int cx = size.cx, cy = size.cy, x = cx / 2;
        // Every button is anchored to the middle of the width and to the lower edge. Some share a
        // place: Bull and Arrange lie 16 pixels apart at the same height, so they would overlap if
        // both were wider than that and visible.
        const struct
        {
            CSkinButton* pButton;
            CPoint pt;
            int nId;
        } cases[] = {
            {&m_View.m_btStart, {x - 44, cy - 246}, 100},    {&m_View.m_btOpen, {x + 15, cy - 237}, 111},
            {&m_View.m_btBull, {x - 118, cy - 237}, 113},    {&m_View.m_btArrange, {x - 102, cy - 237}, 130},
            {&m_View.m_btStake[0], {x - 216, cy - 186}, 117}, {&m_View.m_btStake[1], {x - 97, cy - 186}, 114},
            {&m_View.m_btStake[2], {x + 26, cy - 186}, 115}, {&m_View.m_btStake[3], {x + 141, cy - 186}, 116},
            {&m_View.m_btCall, {x - 99, cy - 188}, 120},     {&m_View.m_btPass, {x + 10, cy - 188}, 119},
        };
        for (const auto& c : cases)
        {
            const HWND hButton = c.pButton->GetSafeHwnd();
            EXPECT_EQ(c.nId, ::GetDlgCtrlID(hButton));
            const CRect rc = ChildRect(hButton);
            EXPECT_EQ(c.pt, rc.TopLeft()) << "button " << c.nId << " at " << cx << " x " << cy;
            EXPECT_FALSE(rc.IsRectEmpty()) << "button " << c.nId << " takes its picture's size";
            EXPECT_FALSE(::IsWindowVisible(hButton)) << "button " << c.nId << " starts hidden";
            // GetWindowRgn copies into a region that already exists, so an empty one is made first
            // and deleted afterwards. It returns ERROR for a window that has no region set, which
            // is here the wanted answer: the button keeps its full rectangle.
            HRGN hRegion = ::CreateRectRgn(0, 0, 0, 0);
            EXPECT_EQ(ERROR, ::GetWindowRgn(hButton, hRegion)) << "button " << c.nId << " is not shaped";
            ::DeleteObject(hRegion);
        }
        // The voice button's top comes from its own height, which leaves its lower edge five
        // pixels above the view's bottom whatever the picture's size.
        const CRect rcVoice = ChildRect(m_View.m_btVoice.GetSafeHwnd());
        EXPECT_EQ(CPoint(x, cy - rcVoice.Height() - 5), rcVoice.TopLeft());
    }
}

TEST_F(HornquadViewLayout, StakeButtonsGetTheirFontBackAtEveryLayoutAndWriteInGold)
{
    CSkinButton& button = m_View.m_btStake[0];
    // WM_GETFONT lends the handle without passing ownership, so the test must not delete it.
    const HFONT hViewFont = reinterpret_cast<HFONT>(button.SendMessageW(WM_GETFONT, 0, 0));
    ASSERT_NE(nullptr, hViewFont);
    LOGFONTW font{};
    ASSERT_NE(0, ::GetObjectW(hViewFont, sizeof(font), &font));
    EXPECT_STREQ(L"宋体", font.lfFaceName);
    EXPECT_EQ(FW_BOLD, font.lfWeight);
    // A LOGFONT height is negative when it gives the character height and positive when it gives
    // the cell height; either sign is accepted.
    EXPECT_EQ(12, std::abs(font.lfHeight));

    // Something else sets another font; the next layout hands the view's back.
    ::SendMessageW(button.GetSafeHwnd(), WM_SETFONT, reinterpret_cast<WPARAM>(::GetStockObject(SYSTEM_FONT)), FALSE);
    // Two pixels more are enough to make it a change of size and so force a layout.
    Resize(kViewWidth + 2, kViewHeight);
    // The handles themselves are compared, so a new font with the same face and size would fail:
    // the view has to keep one font object across layouts.
    EXPECT_EQ(hViewFont, reinterpret_cast<HFONT>(button.SendMessageW(WM_GETFONT, 0, 0)));

    const LONGLONG lStakes[CBankerBullView::kStakeButtons] = {8000, 4000, 2666, 2000};
    // The buttons start hidden, so they are given their captions and then shown before the capture
    // can find any text on them.
    m_View.SetStakeCaptions(lStakes);
    for (CSkinButton& stake : m_View.m_btStake)
        stake.ShowWindow(SW_SHOW);
    m_View.m_btStart.ShowWindow(SW_SHOW);
    const CCapture shown = Shown();
    shown.SavePng(KivTest::ScreenshotFolder() + L"\\hornquad-stake-buttons.png");
    // A COLORREF keeps blue in the high byte, so 0x63EAFF is red 255, green 234, blue 99: gold.
    // Read as a web colour it would be a light blue.
    for (int i = 0; i < CBankerBullView::kStakeButtons; ++i)
        EXPECT_GT(CountNear(shown, ChildRect(m_View.m_btStake[i].GetSafeHwnd()), CHornquadView::kGoldText, 24), 8)
            << "stake button " << i << " writes its amount in 0x63EAFF";
}

TEST_F(HornquadViewLayout, ButtonsTellTheEngineAndRearrangeUndoesTheSplit)
{
    // The ids of the stake buttons do not follow their order: 117 is the first, then 114 to 116.
    // Their wParam falls from 4 to 1 while lParam counts the button from 1 to 4. Commands 130 and
    // 112 both undo the split, and 112 and 118 have no entry in the button positions tested above.
    const struct
    {
        int nId;
        UINT uMessage;
        WPARAM wParam;
        LPARAM lParam;
    } cases[] = {
        {130, CBankerBullView::kMsgUndoSplit, 0, 0}, {112, CBankerBullView::kMsgUndoSplit, 0, 0},
        {100, CBankerBullView::kMsgStart, 0, 0},     {111, CBankerBullView::kMsgOpen, 0, 0},
        {113, CBankerBullView::kMsgBull, 0, 0},      {117, CBankerBullView::kMsgStake, 4, 1},
        {114, CBankerBullView::kMsgStake, 3, 2},     {115, CBankerBullView::kMsgStake, 2, 3},
        {116, CBankerBullView::kMsgStake, 1, 4},     {120, CBankerBullView::kMsgCall, 1, 0},
        {119, CBankerBullView::kMsgCall, 0, 0},      {118, CBankerBullView::kMsgNothing, 0, 0},
    };
    for (const auto& c : cases)
    {
        // The log is emptied for each command, since the check below counts everything in it.
        m_Engine.m_Messages.clear();
        ::SendMessageW(ViewWnd(), WM_COMMAND, MAKEWPARAM(c.nId, BN_CLICKED), 0);
        // Nothing is drained here, so the message must already be logged when SendMessageW
        // returns. The assertion stops the test on an empty log, before element 0 is read.
        ASSERT_EQ(1u, m_Engine.m_Messages.size()) << "command " << c.nId;
        EXPECT_EQ(c.uMessage, m_Engine.m_Messages[0].uMessage) << "command " << c.nId;
        EXPECT_EQ(c.wParam, m_Engine.m_Messages[0].wParam) << "command " << c.nId;
        EXPECT_EQ(c.lParam, m_Engine.m_Messages[0].lParam) << "command " << c.nId;
    }
    EXPECT_TRUE(m_Engine.Of(CBankerBullView::kMsgArrange).empty()) << "this game has no automatic arrangement button";
}

} // namespace
