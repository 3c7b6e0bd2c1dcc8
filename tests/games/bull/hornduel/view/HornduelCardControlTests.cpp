// Hornduel's card rows in the real view: size, region and the cut row, the raise and collect
// operations, and the clicks that raise cards and post the selection to the engine.
#include <windows.h>

#include "tests/games/bull/hornduel/view/HornduelViewHost.h"

#include <gtest/gtest.h>

using namespace HornduelViewTest;

namespace
{
constexpr int kRaise = 18;
constexpr UINT kSelection = CBankerBullView::kMsgSelection;

// 3 + 7 + 10 = 20 in the first three; J + K with either of them does not make ten.
const BYTE kHand[5] = {0x03, 0x27, 0x0A, 0x1B, 0x3D};

class HornduelCardControl : public CCardRowFixture<HornduelViewFixture, CBankerBullCardControl, kSelection>
{
protected:
    void SetUp() override
    {
        HornduelViewFixture::SetUp();
        m_pRow = &m_View.UpperCards(CHornduelView::kOwnSeat);
        m_pRow->LoadCards(kHand, 5);
        m_pRow->ShowFaces(true);
        m_pRow->EnableSelect(true);
    }
    static bool InRegion(HWND hWnd, int x, int y)
    {
        HRGN hRgn = ::CreateRectRgn(0, 0, 0, 0);
        const int nType = ::GetWindowRgn(hWnd, hRgn);
        const bool bIn = (nType == SIMPLEREGION || nType == COMPLEXREGION) && ::PtInRegion(hRgn, x, y) != FALSE;
        ::DeleteObject(hRgn);
        return bIn;
    }
};
} // namespace

TEST_F(HornduelCardControl, TheRowIsSizedByItsCardsAndShapedLikeThem)
{
    EXPECT_EQ(kCardWidth, m_pRow->CardWidth()) << "the sheet is 13 x 5 cells of 70 x 95";
    EXPECT_EQ(kCardHeight, m_pRow->CardHeight());
    const HWND hRow = m_pRow->GetSafeHwnd();
    const CRect rc = ChildRect(hRow);
    EXPECT_EQ(CSize(4 * kSpacing + kCardWidth, kCardHeight + kRaise), rc.Size());
    // Centred on its anchor, its foot on it (the own hand at the bottom).
    EXPECT_EQ(CPoint(kViewWidth / 2 - rc.Width() / 2, kViewHeight - 68 - rc.Height()), rc.TopLeft());

    // Lowered cards leave the band above them out of the window; a raised one fills it.
    const int xLast = rc.Width() - 5;
    EXPECT_FALSE(InRegion(hRow, xLast, 5));
    EXPECT_TRUE(InRegion(hRow, xLast, kRaise + 5));
    const BYTE cbLast = kHand[4];
    m_pRow->RaiseCards(&cbLast, 1);
    EXPECT_TRUE(InRegion(hRow, xLast, 5));
    EXPECT_TRUE(InRegion(hRow, 4 * kSpacing + kCardWidth - 1, 40)) << "the last card's right edge";
}

TEST_F(HornduelCardControl, AnEmptyRowHasNoWidthAndNoRegion)
{
    m_pRow->LoadCards(nullptr, 0);
    const CRect rc = ChildRect(m_pRow->GetSafeHwnd());
    EXPECT_EQ(0, rc.Width());
    EXPECT_EQ(0, rc.Height());
    EXPECT_EQ(0, m_pRow->GetCards(nullptr));
    HRGN hRgn = ::CreateRectRgn(0, 0, 0, 0);
    const int nType = ::GetWindowRgn(m_pRow->GetSafeHwnd(), hRgn);
    RECT rcBox{};
    ::GetRgnBox(hRgn, &rcBox);
    ::DeleteObject(hRgn);
    EXPECT_TRUE(nType == NULLREGION || nType == ERROR || ::IsRectEmpty(&rcBox)) << nType;
    // A click on nothing posts nothing.
    Click(m_pRow->GetSafeHwnd(), CPoint(0, 0));
    EXPECT_TRUE(Selections().empty());
}

TEST_F(HornduelCardControl, TheLowerRowsAreCutToTheirTopRowsAndShowFaces)
{
    for (WORD i = 0; i < CHornduelView::kChairs; ++i)
    {
        CBankerBullCardControl& lower = m_View.LowerCards(i);
        EXPECT_TRUE(lower.IsCut());
        EXPECT_TRUE(lower.IsFacesShown());
        EXPECT_FALSE(m_View.UpperCards(i).IsCut());
        lower.LoadCards(kHand + 3, 2);
        const HWND hRow = lower.GetSafeHwnd();
        EXPECT_EQ(kCardHeight + kRaise, ChildRect(hRow).Height()) << "the window keeps its size";
        EXPECT_TRUE(InRegion(hRow, 5, CBankerBullCardControl::kCutHeight - 1));
        EXPECT_FALSE(InRegion(hRow, 5, CBankerBullCardControl::kCutHeight)) << "only the top rows are kept";
    }
}

TEST_F(HornduelCardControl, RaiseCollectAndCountFollowTheCardsGiven)
{
    const BYTE cbRaise[3] = {0x1B, 0x3D, 0x55}; // the last is not in the hand
    m_pRow->RaiseCards(cbRaise, 3);
    EXPECT_EQ(2, m_pRow->CountRaised());
    BYTE cbCards[5] = {};
    ASSERT_EQ(2, m_pRow->CollectCards(cbCards, 1));
    EXPECT_EQ(0x1B, cbCards[0]);
    EXPECT_EQ(0x3D, cbCards[1]);
    ASSERT_EQ(3, m_pRow->CollectCards(cbCards, 0));
    EXPECT_EQ(0x03, cbCards[0]);
    EXPECT_EQ(0x0A, cbCards[2]);
    // Raising again lowers what was raised first.
    m_pRow->RaiseCards(kHand, 1);
    EXPECT_EQ(1, m_pRow->CountRaised());
    m_pRow->SetAllRaised(true);
    EXPECT_EQ(5, m_pRow->CountRaised());
    EXPECT_EQ(5, m_pRow->GetCards(cbCards));
    m_pRow->SetAllRaised(false);
    EXPECT_EQ(0, m_pRow->CountRaised());
    m_pRow->MarkDeclared(true);
    EXPECT_TRUE(m_pRow->IsDeclared());
}

TEST_F(HornduelCardControl, EachClickPostsWhetherTheThreeTestedCardsMakeAMultipleOfTen)
{
    // Cards clicked in turn and what each click posts: two raised test the three lowered,
    // three raised test themselves.
    struct Step
    {
        int nCard;
        WPARAM wParam;
        LPARAM lParam;
    };
    const struct
    {
        const char* pszCase;
        std::vector<Step> steps;
    } cases[] = {
        {"J and K up leave 3 + 7 + 10 = 20 down, a third breaks it",
         {{3, 0, 0}, {4, 1, 0}, {0, 0, 0}}},
        {"3 and 7 up leave 10 + J + K = 30; 3, 7 and 10 up make 20", {{0, 0, 0}, {1, 1, 0}, {2, 1, 1}}},
        {"a fourth card up is no split; lowering it again restores the three",
         {{0, 0, 0}, {1, 1, 0}, {2, 1, 1}, {3, 0, 0}, {3, 1, 1}}},
        {"one card up tests nothing", {{2, 0, 0}}},
        {"7 and K up leave 3 + 10 + J = 23", {{1, 0, 0}, {4, 0, 0}}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.pszCase);
        m_pRow->LoadCards(kHand, 5);
        m_Engine.m_Messages.clear();
        for (const Step& step : c.steps)
            ClickCard(step.nCard);
        const std::vector<EngineMessage> posted = Selections();
        ASSERT_EQ(c.steps.size(), posted.size());
        for (size_t i = 0; i < posted.size(); ++i)
        {
            EXPECT_EQ(c.steps[i].wParam, posted[i].wParam) << "click " << i;
            EXPECT_EQ(c.steps[i].lParam, posted[i].lParam) << "click " << i;
        }
    }
}

TEST_F(HornduelCardControl, AClickIsTakenOnlyWhereItStartedAndOnlyWhileSelectable)
{
    const HWND hRow = m_pRow->GetSafeHwnd();
    // Pressed on the first card, let go on the fourth: nothing changes.
    ButtonDown(hRow, OnCard(0));
    ButtonUp(hRow, OnCard(3));
    EXPECT_EQ(0, m_pRow->CountRaised());
    EXPECT_TRUE(Selections().empty());

    // The same card pressed and released toggles it.
    ClickCard(2);
    EXPECT_EQ(1, m_pRow->CountRaised());
    ClickCard(2);
    EXPECT_EQ(0, m_pRow->CountRaised());
    EXPECT_EQ(2u, Selections().size());

    // A raised card is hit in its raised band; the band it left takes the card before it.
    ClickCard(4);
    const CPoint origin = m_pRow->CardOrigin(4);
    EXPECT_EQ(0, origin.y);
    EXPECT_EQ(4, m_pRow->HitTestCard(CPoint(origin.x + 5, 3)));
    EXPECT_EQ(3, m_pRow->HitTestCard(CPoint(origin.x + 5, kCardHeight + kRaise - 3)));

    // Not selectable: clicks do nothing.
    EXPECT_EQ(3u, Selections().size());
    m_Engine.m_Messages.clear();
    m_pRow->EnableSelect(false);
    ClickCard(0);
    EXPECT_EQ(1, m_pRow->CountRaised());
    EXPECT_TRUE(Selections().empty());
}
