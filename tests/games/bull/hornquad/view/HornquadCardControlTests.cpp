// Hornquad's card rows in the real view: the sheet is bitmap 178 and draws through its
// colour key (no magenta shows, the table shows through the empty corners), a card byte of
// 0 draws the back even with faces shown, the lower row keeps only its top, and a click on
// the own row reports the selection to the engine.
#include <windows.h>

#include "tests/games/bull/hornquad/view/HornquadViewHost.h"

#include <gtest/gtest.h>

using namespace HornquadViewTest;
using KivTest::CCapture;

namespace
{
constexpr int kSpacing = 18;
constexpr UINT kSelection = CBankerBullCardControl::kMsgSelection;

class HornquadCardControl : public HornquadViewFixture
{
protected:
    CBankerBullCardControl& Own() { return m_View.UpperCards(CHornquadView::kOwnChair); }
    // Card i's own strip (the part no later card covers) in the view's coordinates.
    CRect Strip(CBankerBullCardControl& row, int i, int nWidth = kSpacing)
    {
        const CRect rcRow = ChildRect(row.GetSafeHwnd());
        const CPoint origin = row.CardOrigin(i);
        return CRect(rcRow.left + origin.x, rcRow.top + origin.y, rcRow.left + origin.x + nWidth,
                     rcRow.top + origin.y + kCardHeight);
    }
    // What the sheet's cell for the card draws, alone at (0, 0) over black.
    static CCapture CardAlone(BYTE cbCard, bool bFace)
    {
        return Render(kCardWidth, kCardHeight, RGB(0, 0, 0), [&](CDC* pDC) {
            CHornquadCardControl::CardSheet().DrawCard(pDC, 0, 0, cbCard, bFace);
        });
    }
};

TEST_F(HornquadCardControl, TheSheetIsBitmap178InCellsOf70By95)
{
    CBitImage sheet;
    ASSERT_TRUE(sheet.LoadFromResource(HornquadRes::Instance(), HornquadRes::kBitmapCards));
    EXPECT_EQ(13 * kCardWidth, sheet.GetWidth());
    EXPECT_EQ(5 * kCardHeight, sheet.GetHeight());
    EXPECT_EQ(kCardWidth, Own().CardWidth());
    EXPECT_EQ(kCardHeight, Own().CardHeight());
    EXPECT_FALSE(CHornquadCardControl::CardSheet().IsNull());
}

TEST_F(HornquadCardControl, CardsDrawThroughTheColourKeyAndByteZeroIsTheBack)
{
    const BYTE cbCards[5] = {0x01, 0x00, 0x2D, 0x00, 0x3A};
    Own().LoadCards(cbCards, 5);
    Own().ShowFaces(true);
    const CCapture shown = Shown();
    shown.SavePng(KivTest::ScreenshotFolder() + L"\\hornquad-card-row.png");

    const CCapture back = CardAlone(0x00, false);
    const CCapture ace = CardAlone(0x01, true);
    const CCapture king = CardAlone(0x2D, true);
    const CCapture ten = CardAlone(0x3A, true);
    // Inside the rounded corners the strips are the sheet's cells.
    const auto inner = [&](int i) {
        CRect rc = Strip(Own(), i);
        rc.DeflateRect(0, 4);
        return rc;
    };
    EXPECT_EQ(0, Differences(shown, inner(0), ace, 0, 4)) << "the ace's face";
    EXPECT_EQ(0, Differences(shown, inner(1), back, 0, 4)) << "byte 0 shows the back with faces shown";
    EXPECT_EQ(0, Differences(shown, inner(2), king, 0, 4)) << "the king of hearts";
    EXPECT_EQ(0, Differences(shown, inner(3), back, 0, 4));
    CRect rcLast = Strip(Own(), 4, kCardWidth);
    rcLast.DeflateRect(4, 4);
    EXPECT_EQ(0, Differences(shown, rcLast, ten, 4, 4)) << "the last card shows whole";
    EXPECT_LT(200, Differences(back, CRect(0, 0, kCardWidth, kCardHeight), ace, 0, 0)) << "back and face differ";

    EXPECT_EQ(0, CountNear(shown, ChildRect(Own().GetSafeHwnd()), kMagenta, 40)) << "the key colour never shows";

    // Face down, every card is the back.
    Own().ShowFaces(false);
    const CCapture down = Shown();
    EXPECT_EQ(0, Differences(down, inner(0), back, 0, 4));
    EXPECT_EQ(0, Differences(down, inner(2), back, 0, 4));
}

TEST_F(HornquadCardControl, TheLowerRowShowsOnlyItsTop)
{
    CBankerBullCardControl& lower = m_View.LowerCards(CHornquadView::kOwnChair);
    const BYTE cbPair[2] = {0x1B, 0x3D};
    lower.LoadCards(cbPair, 2);
    const CRect rcRow = ChildRect(lower.GetSafeHwnd());
    ASSERT_EQ(CSize(kSpacing + kCardWidth, kCardHeight + 18), rcRow.Size());
    HRGN hRegion = ::CreateRectRgn(0, 0, 0, 0);
    ASSERT_NE(ERROR, ::GetWindowRgn(lower.GetSafeHwnd(), hRegion));
    CRect rcRegion;
    ::GetRgnBox(hRegion, &rcRegion);
    ::DeleteObject(hRegion);
    EXPECT_EQ(CBankerBullCardControl::kCutHeight, rcRegion.bottom) << "the cut rows leave the region";
    EXPECT_TRUE(lower.IsFacesShown());
}

TEST_F(HornquadCardControl, AClickOnTheOwnRowReportsTheSelection)
{
    // 3 + 7 + 10 = 20: raising J and K leaves a bull below.
    const BYTE cbHand[5] = {0x03, 0x27, 0x0A, 0x1B, 0x3D};
    Own().LoadCards(cbHand, 5);
    Own().ShowFaces(true);
    Own().EnableSelect(true);
    const HWND hRow = Own().GetSafeHwnd();
    const auto onCard = [&](int i) { return Own().CardOrigin(i) + CPoint(5, kCardHeight / 2); };
    BullViewTest::Click(hRow, onCard(3));
    BullViewTest::Click(hRow, onCard(4));
    ASSERT_TRUE(m_Engine.Drain());
    const std::vector<EngineMessage> selections = m_Engine.Of(kSelection);
    ASSERT_EQ(2u, selections.size());
    EXPECT_EQ(0u, selections[0].wParam) << "one raised card tests nothing";
    EXPECT_EQ(1u, selections[1].wParam) << "the three lowered make twenty";
    EXPECT_EQ(0, selections[1].lParam);
    EXPECT_EQ(2, Own().CountRaised());

    // Not selectable: a click changes nothing and tells nobody.
    Own().EnableSelect(false);
    BullViewTest::Click(hRow, onCard(0));
    ASSERT_TRUE(m_Engine.Drain());
    EXPECT_EQ(2u, m_Engine.Of(kSelection).size());
    EXPECT_EQ(2, Own().CountRaised());
}
} // namespace
