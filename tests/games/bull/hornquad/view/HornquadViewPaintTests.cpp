// What Hornquad's view draws, read back from its window: "WAIT_BET" on the banker's screen
// only, bull values only once all are revealed (the own one included), the ready, opened,
// call-wait and banker marks at their seats, the stake boxes' frames during the game and at
// the result, the seat scores in 64 bits, and a four-seat table mid-round and at the result.
#include <windows.h>

#include "tests/games/bull/hornquad/view/HornquadViewHost.h"

#include <gtest/gtest.h>

#include <climits>

using namespace HornquadViewTest;
using KivTest::CCapture;

namespace
{
// Ink of the WAIT_BET text. These colours are searched for with a tolerance in the captures, so
// they have to follow the pictures if those are redrawn.
constexpr COLORREF kWaitBetInk = RGB(0xFF, 0xE0, 0x80);
// Frame of a stake during play; red marks a positive result, grey a result of zero or less.
constexpr COLORREF kBoxGreen = RGB(0x1E, 0x8A, 0x3A);
constexpr COLORREF kBoxRed = RGB(0xC0, 0x28, 0x28);
constexpr COLORREF kBoxGrey = RGB(0x6A, 0x6A, 0x6A);

class HornquadViewPaint : public HornquadViewFixture
{
protected:
    // The base set-up comes first because it provides the window whose timer is stopped here.
    void SetUp() override
    {
        HornquadViewFixture::SetUp();
        // Still pictures: no redraw ticks between the captures.
        ::KillTimer(ViewWnd(), CBankerBullView::kTimerRedraw);
    }
    // The ground and the table as the view lays them, without anything on them.
    static void DrawTable(CDC* pDC)
    {
        // This repeats the view's own background steps, because the pixel comparisons below expect
        // zero differences from it. A change to how the view lays its ground or table has to be
        // made here as well.
        CBitImage ground, table;
        ground.LoadFromResource(HornquadRes::Instance(), 175);
        table.LoadFromResource(HornquadRes::Instance(), 174);
        // The ground goes first, since the table is laid over it.
        ground.DrawImageTile(pDC, 0, 0, kViewWidth, kViewHeight);
        // The centring uses integer halves; rounding that differed from the view's by one pixel
        // would shift the whole reference.
        table.BitBlt(pDC->GetSafeHdc(), (kViewWidth - table.GetWidth()) / 2, (kViewHeight - table.GetHeight()) / 2);
    }
    // A cell of a picture of the program over the bare table, at a view point.
    static CCapture OnTable(LPCWSTR pszPicture, CPoint pt, int nCellWidth, int nCell)
    {
        // The reference is a full-size view with the picture at its real place, so both images are
        // read at the same coordinates and see-through pixels mix with the same background.
        return Render(kViewWidth, kViewHeight, RGB(0, 0, 0), [&](CDC* pDC) {
            DrawTable(pDC);
            CPngImage picture;
            picture.LoadImageW(HornquadRes::Instance(), pszPicture);
            // A cell width of 0 takes the picture as one single cell. Otherwise cell n starts n
            // widths in: cell 7 of the 64-pixel numbers begins at x = 448.
            const int w = nCellWidth > 0 ? nCellWidth : picture.GetWidth();
            picture.DrawImage(pDC, pt.x, pt.y, w, picture.GetHeight(), nCell * w, 0);
        });
    }
    // The default size is one number cell, which the bull values, ready marks and opened marks
    // share.
    static CRect Cell(CPoint pt, int cx = kNumberWidth, int cy = kNumberHeight) { return CRect(pt, CSize(cx, cy)); }
    // The view's box at the point shows what the picture's cell shows there over the table.
    static void ExpectCell(const CCapture& shown, LPCWSTR pszPicture, CPoint pt, int nCellWidth, int nCell, int cx,
                           int cy, const char* pszWhat)
    {
        // Only cx by cy pixels at the point are compared, so marks elsewhere do not matter, but
        // anything else the view draws inside that area makes the check fail.
        const CCapture expected = OnTable(pszPicture, pt, nCellWidth, nCell);
        EXPECT_EQ(0, Differences(shown, Cell(pt, cx, cy), expected, pt.x, pt.y)) << pszWhat;
    }
    // Counts near-white pixels, which stand for the written amount.
    static int Light(const CCapture& shown, const CRect& rc) { return CountNear(shown, rc, RGB(250, 250, 250), 12); }
};

TEST_F(HornquadViewPaint, WaitBetShowsOnlyOnTheBankersOwnScreen)
{
    SeatAll(US_PLAYING);
    // A 240 x 40 area below the centre, (270, 410) to (510, 450), where the text is expected.
    const CRect rcWait(kX - 120, kY + 60, kX + 120, kY + 100);
    // The text needs both conditions: the own chair is banker and the wait is on. The last row
    // turns the wait off with the own chair as banker, so the text must also go away again.
    const struct
    {
        WORD wBanker;
        bool bWait;
        bool bShown;
    } cases[] = {
        {CHornquadView::kOwnChair, true, true},
        {0, true, false},
        {1, true, false},
        {3, true, false},
        {CBankerBullView::kNoChair, true, false},
        {CHornquadView::kOwnChair, false, false},
    };
    // No reset happens between the cases, so each one sets both the banker and the wait.
    for (const auto& c : cases)
    {
        m_View.ShowBanker(c.wBanker);
        m_View.ShowBetWait(c.bWait);
        const int nInk = CountNear(Shown(), rcWait, kWaitBetInk, 20);
        if (c.bShown)
            EXPECT_GT(nInk, 100) << "banker " << c.wBanker;
        else
            EXPECT_EQ(0, nInk) << "banker " << c.wBanker << (c.bWait ? ", waiting" : ", not waiting");
    }
}

TEST_F(HornquadViewPaint, BullValuesStayHiddenTheOwnIncludedUntilAllAreRevealed)
{
    const tagHornquadLayout& layout = m_View.GetLayout();
    // Taken before any value is set, this picture is what a hidden value must look like, down to
    // the pixel.
    const CCapture bare = Shown();
    // One value of each kind: 0 is no bull, 10 is bull-bull, 7 is an ordinary bull, and 104 lies
    // beyond the cells and must draw nothing.
    const BYTE cbValues[CHornquadView::kChairs] = {0, 10, 7, 104};
    for (WORD i = 0; i < CHornquadView::kChairs; ++i)
        m_View.ShowBullValue(i, cbValues[i]);
    const CCapture playing = Shown();
    for (WORD i = 0; i < CHornquadView::kChairs; ++i)
        EXPECT_EQ(0, Differences(playing, Cell(layout.ptBullValue[i]), bare, layout.ptBullValue[i].x,
                                 layout.ptBullValue[i].y))
            << "chair " << i << "'s value shows during play";

    // One switch uncovers all seats, and the values stored while hidden appear without being set
    // again.
    m_View.RevealAllValues(true);
    const CCapture revealed = Shown();
    ExpectCell(revealed, HornquadRes::kPngNumber, layout.ptBullValue[0], kNumberWidth, HornquadRes::kCellNoBull,
               kNumberWidth, kNumberHeight, "top: no bull");
    ExpectCell(revealed, HornquadRes::kPngNumber, layout.ptBullValue[1], kNumberWidth, HornquadRes::kCellBullBull,
               kNumberWidth, kNumberHeight, "right: bull-bull");
    // An ordinary value is its own cell number, so bull 7 is cell 7; no bull and bull-bull go
    // through named cells.
    ExpectCell(revealed, HornquadRes::kPngNumber, layout.ptBullValue[2], kNumberWidth, 7, kNumberWidth,
               kNumberHeight, "own: bull 7");
    EXPECT_EQ(0, Differences(revealed, Cell(layout.ptBullValue[3]), bare, layout.ptBullValue[3].x,
                             layout.ptBullValue[3].y))
        << "a value beyond bull-bull has no cell";

    // The reset has to undo the reveal: chair 2 showed its 7 a moment ago and must equal the bare
    // picture again.
    m_View.ResetGameView();
    const CCapture reset = Shown();
    EXPECT_EQ(0, Differences(reset, Cell(layout.ptBullValue[2]), bare, layout.ptBullValue[2].x,
                             layout.ptBullValue[2].y))
        << "a reset hides the values again";
}

TEST_F(HornquadViewPaint, SeatMarksSitAtTheirSeats)
{
    const tagHornquadLayout& layout = m_View.GetLayout();
    // The ready mark comes from the user's status, so seating everyone as ready is enough to show
    // it.
    SeatAll(US_READY);
    const CCapture ready = Shown();
    for (WORD i = 0; i < CHornquadView::kChairs; ++i)
        ExpectCell(ready, HornquadRes::kPngNumber, layout.ptReady[i], kNumberWidth, HornquadRes::kCellReady,
                   kNumberWidth, kNumberHeight, "ready");

    // Seating the same users again with another status replaces the first seating and takes the
    // ready marks away.
    SeatAll(US_PLAYING);
    for (WORD i = 0; i < CHornquadView::kChairs; ++i)
        m_View.ShowOpenMark(i, true);
    m_View.ShowBanker(3);
    const CCapture opened = Shown();
    for (WORD i = 0; i < CHornquadView::kChairs; ++i)
        ExpectCell(opened, HornquadRes::kPngNumber, layout.ptOpened[i], kNumberWidth, HornquadRes::kCellOpened,
                   kNumberWidth, kNumberHeight, "opened, the own seat too");
    ExpectCell(opened, HornquadRes::kPngBankerFlag, layout.ptBanker[3], 0, 0, 32, 32, "banker");
    // Chair 0 is used because chair 3 holds the banker's mark, which covers part of its ready area
    // and would make a difference by itself.
    EXPECT_LT(0, Differences(opened, Cell(layout.ptReady[0]), ready, layout.ptReady[0].x, layout.ptReady[0].y))
        << "a playing user has no ready mark";

    // The banker's mark needs a user in the chair.
    m_View.SetClientUserItem(3, nullptr);
    const CCapture empty = Shown();
    EXPECT_LT(0, Differences(empty, Cell(layout.ptBanker[3], 32, 32), opened, layout.ptBanker[3].x,
                             layout.ptBanker[3].y));
    // Chair 3 is filled again so the seats are as before, and the banker is cleared because its
    // mark at (56, 397) lies inside the area of chair 3's call wait, (25, 400) to (121, 428),
    // which is compared with the bare table below.
    m_View.SetClientUserItem(3, &m_Users[3]);
    m_View.ShowBanker(CBankerBullView::kNoChair);

    // The call wait: left of the ready point by 15 at the top and 35 at the sides.
    const CPoint ptCall[] = {layout.ptReady[0] + CPoint(-15, 0), layout.ptReady[1] + CPoint(-35, 0),
                             layout.ptReady[2], layout.ptReady[3] + CPoint(-35, 0)};
    // The opened marks are still on in this picture, so it is the reference for whole-view
    // comparisons from here on, not the bare table.
    const CCapture noCall = Shown();
    for (BYTE i = 0; i < CHornquadView::kChairs; ++i)
    {
        // One chair at a time waits. Chair 2 comes after chair 1, so the whole-view comparison for
        // the own seat also proves that chair 1's mark has gone.
        m_View.ShowCallWait(i);
        const CCapture shown = Shown();
        if (i == CHornquadView::kOwnChair)
            EXPECT_EQ(0, Differences(shown, CRect(0, 0, kViewWidth, kViewHeight), noCall, 0, 0))
                << "the own seat decides with its buttons";
        else
            ExpectCell(shown, HornquadRes::kPngCallBanker, ptCall[i], 0, 0, 96, 28, "call wait");
    }
    m_View.ShowCallWait(CBankerBullView::kNone);
    EXPECT_EQ(0, Differences(Shown(), CRect(0, 0, kViewWidth, kViewHeight), noCall, 0, 0));
}

TEST_F(HornquadViewPaint, StakeBoxesShowTheStakeGreenAndTheResultRedOrGrey)
{
    SeatAll(US_PLAYING);
    const tagHornquadLayout& layout = m_View.GetLayout();
    // Zero depends on the phase: during play it shows no box, at the result a grey one. The banker
    // is likewise left out only during play. 5000000000 is above 4294967295, the 32-bit limit.
    const struct
    {
        WORD wChair;
        WORD wBanker;
        LONGLONG lAmount;
        bool bResult;
        COLORREF crFrame; // CLR_INVALID: no box
    } cases[] = {
        {1, 0, 3000, false, kBoxGreen},
        {3, 0, 5000000000LL, false, kBoxGreen},
        {1, 1, 3000, false, CLR_INVALID}, // the banker's stake is not shown during the game
        {1, 0, 0, false, CLR_INVALID},
        {1, 0, 3000, true, kBoxRed},
        {1, 0, -3000, true, kBoxGrey},
        {1, 0, 0, true, kBoxGrey},
        {0, 0, 9000, true, kBoxRed}, // the banker's result shows
    };
    for (const auto& c : cases)
    {
        // Clears the banker, stake and result box of the case before, so a box left over cannot
        // satisfy or spoil this one.
        m_View.ResetGameView();
        m_View.ShowBanker(c.wBanker);
        // Without a flight the box stands at its place at once, so the capture need not wait for
        // the stake timer.
        m_View.ShowStake(c.wChair, c.lAmount, false);
        m_View.ShowStakeBox(c.wChair, c.bResult);
        const CCapture shown = Shown();
        const CPoint pt = layout.ptStakeBox[c.wChair];
        const CRect rcBox(pt, CSize(kBoxWidth, kBoxHeight));
        // The strip of the box that holds the amount, kept off the frame's upper and lower edges.
        const CRect rcText(pt.x, pt.y + 8, pt.x + 73, pt.y + 31);
        SCOPED_TRACE(testing::Message() << "chair " << c.wChair << ", banker " << c.wBanker << ", " << c.lAmount
                                        << (c.bResult ? ", result" : ", in play"));
        if (c.crFrame == CLR_INVALID)
        {
            EXPECT_EQ(0, CountNear(shown, rcBox, kBoxGreen, 12));
            EXPECT_EQ(0, Light(shown, rcText));
            continue;
        }
        // The outline of a 74 x 38 box is 220 pixels, so more than 300 cannot come from a frame
        // one pixel thick.
        EXPECT_GT(CountNear(shown, rcBox, c.crFrame, 12), 300);
        EXPECT_GT(Light(shown, rcText), 5) << "the amount is written in the box";
        EXPECT_EQ(0, CountNear(shown, rcBox, kMagenta, 40)) << "the box is drawn with its colour key";
    }
}

TEST(HornquadSeatScore, WrittenIn64BitsLessTheStakeWhilePlaying)
{
    // The stake is taken off only while playing: 100000 - 3000 gives 97000, otherwise the score
    // stays whole. The result may go below zero, as 1000 - 3000 does. At the ends of the 64-bit
    // range the difference stops at the limit: the lowest value less 1 stays the lowest, and the
    // highest less -1 stays the highest.
    const struct
    {
        LONGLONG lScore;
        LONGLONG lStake;
        bool bPlaying;
        const wchar_t* pszText;
    } cases[] = {
        {100000, 3000, true, L"[97000]"},
        {100000, 3000, false, L"[100000]"},
        {5000000000LL, 0, false, L"[5000000000]"},
        {8000000000LL, 3000000000LL, true, L"[5000000000]"},
        {-4294967296LL, 0, false, L"[-4294967296]"},
        {1000, 3000, true, L"[-2000]"},
        {LLONG_MIN, 1, true, L"[-9223372036854775808]"}, // no wrap to the top
        {LLONG_MAX, -1, true, L"[9223372036854775807]"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CString(c.pszText), CHornquadView::FormatSeatScore(c.lScore, c.lStake, c.bPlaying))
            << c.lScore << " - " << c.lStake;
    // Stake amounts use a different formatter, which adds no brackets.
    EXPECT_EQ(CString(L"5000000000"), CBankerBullView::FormatAmount(5000000000LL)) << "stake boxes too";
}

// ---- The whole table, saved for a look

const BYTE kHands[CHornquadView::kChairs][5] = {{0x01, 0x12, 0x23, 0x34, 0x05},
                                                {0x1A, 0x2B, 0x3C, 0x0D, 0x09},
                                                {0x03, 0x27, 0x0A, 0x1B, 0x3D},
                                                {0x06, 0x16, 0x26, 0x36, 0x0C}};

TEST_F(HornquadViewPaint, AFourSeatTableMidRound)
{
    SeatAll(US_PLAYING);
    const BYTE cbHidden[5] = {};
    for (WORD i = 0; i < CHornquadView::kChairs; ++i)
    {
        // Others' cards are unknown until the end: their bytes are 0.
        m_View.UpperCards(i).LoadCards(i == CHornquadView::kOwnChair ? kHands[i] : cbHidden, 5);
        // Faces are turned on for the own row only; the others would show backs anyway, since
        // their bytes are 0.
        m_View.UpperCards(i).ShowFaces(i == CHornquadView::kOwnChair);
    }
    m_View.UpperCards(CHornquadView::kOwnChair).EnableSelect(true);
    m_View.ShowBanker(0);
    m_View.ShowStake(1, 2000, false);
    m_View.ShowStake(2, 4000, false);
    m_View.ShowStake(3, 5000000000LL, false);
    m_View.ShowOpenMark(1, true);
    m_View.ShowOpenMark(3, true);
    // The value is stored but not revealed, as in a real round before the end.
    m_View.ShowBullValue(CHornquadView::kOwnChair, 7);
    m_View.SetUserClock(CHornquadView::kOwnChair, 18);
    m_View.m_btOpen.ShowWindow(SW_SHOW);
    m_View.m_btArrange.ShowWindow(SW_SHOW);
    const CCapture shown = Shown();
    shown.SavePng(KivTest::ScreenshotFolder() + L"\\hornquad-mid-round.png");

    const tagHornquadLayout& layout = m_View.GetLayout();
    EXPECT_GT(CountNear(shown, CRect(layout.ptStakeBox[3], CSize(kBoxWidth, kBoxHeight)), kBoxGreen, 12), 300);
    // The banker is chair 0 and was given no stake, so its box place must hold no green.
    EXPECT_EQ(0, CountNear(shown, CRect(layout.ptStakeBox[0], CSize(kBoxWidth, kBoxHeight)), kBoxGreen, 12))
        << "the banker stakes nothing";
    EXPECT_EQ(0, CountNear(shown, CRect(0, 0, kViewWidth, kViewHeight), kMagenta, 40)) << "no colour key shows";
    // The clock at the centre, whoever's it is.
    EXPECT_LT(0, CountNear(shown, CRect(layout.ptCentreClock + CPoint(-32, -32), CSize(64, 64)), RGB(0xFF, 0xF4, 0xD8),
                           6));
    // Zero bytes still count as cards: a row of five unknown cards reports five, not none.
    for (WORD i = 0; i < CHornquadView::kChairs; ++i)
        EXPECT_EQ(5, m_View.UpperCards(i).GetCardCount());
}

TEST_F(HornquadViewPaint, AFourSeatTableAtTheResult)
{
    SeatAll(US_PLAYING);
    // The four results add up to zero, with the banker in chair 0 among the losers.
    const LONGLONG lResults[CHornquadView::kChairs] = {-3000, 2000, 4000, -3000};
    const BYTE cbValues[CHornquadView::kChairs] = {5, 0, 10, 9};
    for (WORD i = 0; i < CHornquadView::kChairs; ++i)
    {
        // Split as the end of the game shows it: three that make ten above, the two below.
        m_View.UpperCards(i).LoadCards(kHands[i], 3);
        // Starts at the fourth byte, so the own seat's lower row gets 0x1B and 0x3D and no card is
        // shown twice.
        m_View.LowerCards(i).LoadCards(kHands[i] + 3, 2);
        m_View.UpperCards(i).ShowFaces(true);
        // The stake call also carries the result, now with a sign; the result flag in the next
        // call selects red or grey from it.
        m_View.ShowStake(i, lResults[i], false);
        m_View.ShowStakeBox(i, true);
        m_View.ShowBullValue(i, cbValues[i]);
    }
    m_View.ShowBanker(0);
    m_View.RevealAllValues(true);
    m_View.m_btStart.ShowWindow(SW_SHOW);
    const CCapture shown = Shown();
    shown.SavePng(KivTest::ScreenshotFolder() + L"\\hornquad-result.png");

    const tagHornquadLayout& layout = m_View.GetLayout();
    // Taken from the signs above: -3000 is grey, 2000 and 4000 are red. Chair 0 is included
    // because the banker's box does show at the result.
    const COLORREF crFrames[CHornquadView::kChairs] = {kBoxGrey, kBoxRed, kBoxRed, kBoxGrey};
    for (WORD i = 0; i < CHornquadView::kChairs; ++i)
        EXPECT_GT(CountNear(shown, CRect(layout.ptStakeBox[i], CSize(kBoxWidth, kBoxHeight)), crFrames[i], 12), 300)
            << "chair " << i;
    EXPECT_EQ(0, CountNear(shown, CRect(0, 0, kViewWidth, kViewHeight), kMagenta, 40)) << "no colour key shows";
}
} // namespace
