// Hornpool's card rows in the real view: layout and region, the hit test, the clicks that
// turn and shoot cards and the selection message they post, and what a row paints.
#include <windows.h>

#include "tests/games/bull/hornpool/view/HornpoolViewHost.h"

#include <gtest/gtest.h>

using namespace HornpoolViewTest;
using KivTest::CCapture;

namespace
{
// The sheet's cell (set hornpool) and the engine's spacing.
constexpr int kCardWidth = 70;
constexpr int kCardHeight = 95;
constexpr int kSpacing = 20;
constexpr int kShoot = 18;
constexpr UINT kSelection = CHornpoolCardControl::kMsgSelection;

// 3 + 7 + 10 = 20, and J + Q + K = 30: both triples make a bull.
const BYTE kHand[5] = {0x03, 0x27, 0x0A, 0x1B, 0x3D};

class HornpoolCardControl
    : public BullViewTest::CCardRowFixture<HornpoolViewFixture, CHornpoolCardControl, kSelection>
{
protected:
    void SetUp() override
    {
        HornpoolViewFixture::SetUp();
        m_pRow = m_View.GetHandRow(CHornpoolView::kOwnSeat);
        ASSERT_NE(nullptr, m_pRow);
        m_pRow->SetSpacing(kSpacing, 18, kShoot);
        m_pRow->SetCardData(kHand, 5);
        m_pRow->ShowCardFaces(true);
        m_pRow->SetSelectable(true);
    }
};
} // namespace

TEST_F(HornpoolCardControl, TheRowIsSizedToItsCardsAndCentredOnItsAnchor)
{
    EXPECT_EQ(kCardWidth, m_pRow->CardWidth()) << "the sheet is 13 x 5 cells of 70 x 95";
    EXPECT_EQ(kCardHeight, m_pRow->CardHeight());
    m_pRow->SetAnchor(400, 300, CBullCardControl::kAlignCentre, CBullCardControl::kAlignCentre);
    const CRect rc = ChildRect(m_pRow->GetSafeHwnd());
    EXPECT_EQ(CSize(4 * kSpacing + kCardWidth, kCardHeight + kShoot), rc.Size());
    EXPECT_EQ(CPoint(400 - rc.Width() / 2, 300 - rc.Height() / 2), rc.TopLeft());

    // The other alignments put the anchor at the row's start or end.
    m_pRow->SetAnchor(400, 300, CBullCardControl::kAlignStart, CBullCardControl::kAlignEnd);
    EXPECT_EQ(CPoint(400, 300 - rc.Height()), ChildRect(m_pRow->GetSafeHwnd()).TopLeft());
    m_pRow->SetAnchor(400, 300, CBullCardControl::kAlignEnd, CBullCardControl::kAlignStart);
    EXPECT_EQ(CPoint(400 - rc.Width(), 300), ChildRect(m_pRow->GetSafeHwnd()).TopLeft());

    // Two cards make a narrower row; none an empty one.
    m_pRow->SetCardData(kHand, 2);
    EXPECT_EQ(CSize(kSpacing + kCardWidth, kCardHeight + kShoot), ChildRect(m_pRow->GetSafeHwnd()).Size());
    m_pRow->SetCardData(nullptr, 0);
    EXPECT_EQ(CSize(0, 0), ChildRect(m_pRow->GetSafeHwnd()).Size());

    // A vertical row stacks the cards by the vertical spacing.
    m_pRow->SetCardData(kHand, 5);
    m_pRow->SetHorizontal(false);
    EXPECT_EQ(CSize(kCardWidth, 4 * 18 + kCardHeight), ChildRect(m_pRow->GetSafeHwnd()).Size());
    EXPECT_EQ(CPoint(0, 3 * 18), m_pRow->CardOrigin(3));
    EXPECT_EQ(-1, m_pRow->HitTestCard(CPoint(5, 5))) << "a vertical row takes no clicks";
}

TEST_F(HornpoolCardControl, TheRegionFollowsTheFannedCardsWithRoundedCorners)
{
    BYTE cbShot = kHand[1];
    m_pRow->SetShootCard(&cbShot, 1);
    CRgn rgn;
    rgn.CreateRectRgn(0, 0, 0, 0);
    ASSERT_NE(ERROR, m_pRow->GetWindowRgn(rgn));
    const struct
    {
        CPoint pt;
        bool bInside;
        const char* pszWhy;
    } cases[] = {
        {{5, 5}, false, "above the first card, which is down"},
        {{25, 5}, true, "the shot card's top"},
        {{25, kCardHeight + 5}, true, "the first card shows under the shot one"},
        {{kSpacing + kCardWidth - 2, kCardHeight + kShoot - 2}, true, "the third card, down, covers it"},
        {{4 * kSpacing + 30, 5}, false, "above the last card"},
        {{4 * kSpacing + kCardWidth - 1, kShoot + 30}, true, "the last card's right edge"},
        {{0, kShoot}, false, "the first card's top-left corner is rounded off"},
        {{4 * kSpacing + kCardWidth - 1, kShoot + kCardHeight - 1}, false, "so is the last card's bottom-right"},
        {{2, kShoot + 2}, true, "just inside the rounded corner"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.bInside, ::PtInRegion(rgn, c.pt.x, c.pt.y) != FALSE) << c.pszWhy;

    // The pair row's peek cuts the region to the top rows it paints.
    CHornpoolCardControl* pPair = m_View.GetPairRow(CHornpoolView::kOwnSeat);
    ASSERT_TRUE(pPair->IsPeek());
    pPair->SetCardData(kHand, 2);
    CRgn rgnPair;
    rgnPair.CreateRectRgn(0, 0, 0, 0);
    ASSERT_NE(ERROR, pPair->GetWindowRgn(rgnPair));
    CRect rcBox;
    ::GetRgnBox(rgnPair, &rcBox);
    EXPECT_EQ(CHornpoolCardControl::kPeekHeight, rcBox.bottom);
    EXPECT_EQ(kCardHeight + pPair->GetShootHeight(), ChildRect(pPair->GetSafeHwnd()).Height());
}

TEST_F(HornpoolCardControl, TheHitTestTakesTheCardWhoseBandHoldsThePointElseTheFirst)
{
    // Card 1 up, the others down: a shot card spans 0 to 95, a down one 18 to 113.
    BYTE cbShot = kHand[1];
    m_pRow->SetShootCard(&cbShot, 1);
    const struct
    {
        CPoint pt;
        int nCard;
        const char* pszWhy;
    } cases[] = {
        {{25, 5}, 1, "the shot card's own column"},
        {{25, 100}, 0, "below the shot card: the down card left of it"},
        {{45, 5}, 1, "above a down card: the shot card to its left"},
        {{65, 10}, 1, "two columns on, still the shot card"},
        {{200, 10}, 1, "past the last column counts as the last card"},
        {{45, 50}, 2, "a down card's own band"},
        {{5, 5}, 0, "no band holds it: the first card"},
        {{85, 112}, 4, "the last card's foot"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.nCard, m_pRow->HitTestCard(c.pt)) << c.pszWhy;

    m_pRow->SetAllShoot(false);
    EXPECT_EQ(0, m_pRow->HitTestCard(CPoint(65, 5))) << "above a row of down cards: the first";

    // The shared row of the other bull games takes no card where no band holds the point.
    CBullCardControl plain(CHornpoolCardControl::CardSheet());
    ASSERT_TRUE(plain.Create(WS_VISIBLE, &m_View, 40));
    plain.SetSpacing(kSpacing, 18, kShoot);
    plain.SetCardData(kHand, 5);
    plain.SetShootCard(&cbShot, 1);
    for (const auto& c : cases)
        EXPECT_EQ(c.nCard == 0 && c.pt.y < kShoot ? -1 : c.nCard, plain.HitTestCard(c.pt)) << c.pszWhy;
    plain.DestroyWindow();
}

TEST_F(HornpoolCardControl, AFaceDownCardIsTurnedUpWithoutShootingOrReporting)
{
    m_pRow->ShowCardFaces(false);
    ClickCard(2);
    EXPECT_TRUE(m_pRow->IsCardFaceShown(2));
    EXPECT_FALSE(m_pRow->IsCardFaceShown(1));
    EXPECT_EQ(0, m_pRow->GetShootCount());
    EXPECT_TRUE(Selections().empty());

    // The next click on it shoots it and reports.
    ClickCard(2);
    EXPECT_EQ(1, m_pRow->GetShootCount());
    EXPECT_EQ(1u, Selections().size());
}

TEST_F(HornpoolCardControl, EachShotReportsWhetherTheTripleMakesTenAndInWhichMode)
{
    const struct
    {
        int nCard;
        WPARAM wParam;
        LPARAM lParam;
        const char* pszWhy;
    } steps[] = {
        {3, 0, 0, "one card up"},
        {4, 1, 0, "J and K up: 3 + 7 + 10 below make 20"},
        {2, 1, 1, "10, J and K up make 30"},
        {0, 0, 0, "a fourth card up"},
        {0, 1, 1, "down again: the three are back"},
        {2, 1, 0, "10 down: 3 + 7 + 10 below again"},
        {1, 0, 0, "three up (7, J, K) that make 27"},
    };
    size_t nExpected = 0;
    for (const auto& step : steps)
    {
        ClickCard(step.nCard);
        const std::vector<EngineMessage> messages = Selections();
        ASSERT_EQ(++nExpected, messages.size()) << step.pszWhy;
        EXPECT_EQ(step.wParam, messages.back().wParam) << step.pszWhy;
        EXPECT_EQ(step.lParam, messages.back().lParam) << step.pszWhy;
    }
    BYTE cbUp[5] = {};
    ASSERT_EQ(3, m_pRow->GetShootCard(cbUp, 5, 1));
    EXPECT_EQ(kHand[1], cbUp[0]);
    EXPECT_EQ(kHand[3], cbUp[1]);
    EXPECT_EQ(kHand[4], cbUp[2]);
    BYTE cbDown[5] = {};
    ASSERT_EQ(2, m_pRow->GetShootCard(cbDown, 5, 0));
    EXPECT_EQ(kHand[0], cbDown[0]);
    EXPECT_EQ(kHand[2], cbDown[1]);
}

TEST_F(HornpoolCardControl, AClickCountsOnlyOnOneCardOfASelectableHorizontalRow)
{
    // Pressed on one card, released on another.
    ButtonDown(m_pRow->GetSafeHwnd(), OnCard(0));
    ButtonUp(m_pRow->GetSafeHwnd(), OnCard(3));
    EXPECT_EQ(0, m_pRow->GetShootCount());

    m_pRow->SetSelectable(false);
    ClickCard(1);
    EXPECT_EQ(0, m_pRow->GetShootCount());
    EXPECT_TRUE(Selections().empty());

    // A selectable row shows the program's hand cursor 151.
    m_pRow->SetSelectable(true);
    ::SendMessageW(m_pRow->GetSafeHwnd(), WM_SETCURSOR, reinterpret_cast<WPARAM>(m_pRow->GetSafeHwnd()),
                   MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    EXPECT_EQ(::LoadCursorW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(151)), ::GetCursor());
}

TEST_F(HornpoolCardControl, OperationsKeepTheFlagsTheyPromise)
{
    // Shooting by bytes brings earlier shots down first; a byte that is not there is skipped.
    const BYTE cbFirst[2] = {kHand[0], kHand[1]};
    m_pRow->SetShootCard(cbFirst, 2);
    const BYTE cbNext[2] = {kHand[4], 0x2C};
    m_pRow->SetShootCard(cbNext, 2);
    BYTE cbUp[5] = {};
    ASSERT_EQ(1, m_pRow->GetShootCard(cbUp, 5));
    EXPECT_EQ(kHand[4], cbUp[0]);

    m_pRow->SetAllShoot(true);
    EXPECT_EQ(5, m_pRow->GetShootCount());
    m_pRow->SetCardData(kHand, 5);
    EXPECT_EQ(0, m_pRow->GetShootCount()) << "new cards come in down";

    // Raw items keep their flags; more than five are cut to five.
    tagBullCardItem items[6] = {{1, 0x01}, {0, 0x02}, {1, 0x03}, {0, 0x04}, {0, 0x05}, {1, 0x06}};
    m_pRow->SetCardItem(items, 6);
    EXPECT_EQ(5, m_pRow->GetCardCount());
    EXPECT_EQ(2, m_pRow->GetShootCount());
    BYTE cbAll[6] = {};
    EXPECT_EQ(3, m_pRow->GetCardData(cbAll, 3)) << "the buffer's size bounds the copy";

    m_pRow->ShowCardFaces(false);
    for (int i = 0; i < CBullCardControl::kMaxCards; ++i)
        EXPECT_FALSE(m_pRow->IsCardFaceShown(i));
    EXPECT_FALSE(m_pRow->IsAllFacesShown());
}

TEST_F(HornpoolCardControl, TheRowPaintsFacesBacksAndItsTypeCaption)
{
    m_pRow->SetAnchor(390, 300, CBullCardControl::kAlignCentre, CBullCardControl::kAlignCentre);
    m_pRow->SetCardType(CHornpoolCardControl::kTypeNone);
    const CRect rc = ChildRect(m_pRow->GetSafeHwnd());
    const CCapture faces = Shown();

    // The last card lies whole: it matches the sheet's cell (suit 3, face 13), inside its corners.
    const CCapture sheetKing = Render(kCardWidth, kCardHeight, RGB(0, 0, 0), [](CDC* pDC) {
        CHornpoolCardControl::CardSheet().DrawCard(pDC, 0, 0, 0x3D, true);
    });
    const CPoint last = rc.TopLeft() + m_pRow->CardOrigin(4);
    EXPECT_EQ(0, Differences(faces, CRect(last.x + 4, last.y + 4, last.x + kCardWidth - 4, last.y + kCardHeight - 4),
                             sheetKing, 4, 4));

    // Face down, every card shows the back.
    m_pRow->ShowCardFaces(false);
    const CCapture backs = Shown();
    const CCapture sheetBack = Render(kCardWidth, kCardHeight, RGB(0, 0, 0),
                                      [](CDC* pDC) { CHornpoolCardControl::CardSheet().DrawBack(pDC, 0, 0); });
    EXPECT_EQ(0, Differences(backs, CRect(last.x + 4, last.y + 4, last.x + kCardWidth - 4, last.y + kCardHeight - 4),
                             sheetBack, 4, 4));
    EXPECT_GT(Differences(faces, rc, backs, rc.left, rc.top), 10);

    // A type caption: one cell of the strip, centred, its foot 20 above the row's bottom.
    m_pRow->ShowCardFaces(true);
    m_pRow->SetCardType(7);
    const CCapture typed = Shown();
    const CPoint ptType = m_pRow->GetTypePoint();
    EXPECT_EQ(CPoint(rc.left + rc.Width() / 2, rc.bottom - CHornpoolCardControl::kTypeLift), ptType);
    const CRect rcCaption(ptType.x - 32, ptType.y - 28, ptType.x + 32, ptType.y);
    EXPECT_GT(Differences(typed, rcCaption, faces, rcCaption.left, rcCaption.top), 200);
    CRect rcAbove(rc.left, rc.top, rc.right, rcCaption.top - 1);
    EXPECT_EQ(0, Differences(typed, rcAbove, faces, rcAbove.left, rcAbove.top)) << "nothing else changes";
    m_pRow->SetHideType(true);
    EXPECT_EQ(0, Differences(Shown(), rc, faces, rc.left, rc.top)) << "a hidden type shows nothing";
    typed.SavePng(KivTest::ScreenshotFolder() + L"\\hornpool-card-row.png");
}
