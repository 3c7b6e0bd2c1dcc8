// What Hornduel's view draws, read back from the screen: the stake boxes and their frames,
// a 64-bit amount's digits, the bull values and the opponent's open mark, the flying card,
// and two screenshots of a round (in play and at the result).
#include <windows.h>

#include "games/bull/hornduel/HornduelResource.h"
#include "tests/games/bull/hornduel/view/HornduelViewHost.h"
#include "tests/support/FakeUserItem.h"

#include <algorithm>

#include <gtest/gtest.h>

using namespace HornduelViewTest;
using KivTest::CCapture;

namespace
{
// The set's stake-box frames (190) and plates.
constexpr COLORREF kFrameRed = RGB(0xC8, 0x32, 0x28);
// The frame colours are searched with a tolerance of 6 per test call, so any two of them must stay
// well apart for a box to be told from another.
constexpr COLORREF kFrameGreen = RGB(0x2E, 0x9A, 0x48);
constexpr COLORREF kFrameGrey = RGB(0x8A, 0x8A, 0x8A);
constexpr COLORREF kCowPlate = RGB(0x8A, 0x3A, 0x10);
constexpr COLORREF kOpenPlate = RGB(0x20, 0x60, 0xA0);
// ExpectedMask writes its text in this colour and TextMask looks for it within 8 on the screen; if
// it no longer matched the view's amount colour, the drawn mask would come out empty.
constexpr COLORREF kAmountText = RGB(250, 250, 250);
// Box() and the pixel limits rest on this size: 111 x 40 = 4440 pixels, so a frame counts as drawn
// above 2220 of them.
constexpr int kBoxWidth = 111;
constexpr int kBoxHeight = 40;
// A plate covers 90 x 40 = 3600 pixels; the tests ask for a quarter (900) of it in the plate's
// colour, since the text on it takes its share.
constexpr int kPlateWidth = 90;
constexpr int kPlateHeight = 40;

// Seats a playing user in both chairs and gives the tests two ways to check a capture: counting
// pixels near a picture's colour inside a box or plate, and comparing the text pixels of a band
// with the same text rendered off screen.
class HornduelViewPaint : public HornduelViewFixture
{
protected:
    // The base class comes first because the view's window must exist before its redraw timer can
    // be killed. With that timer gone, the picture changes between two captures only through what
    // the test does.
    void SetUp() override
    {
        HornduelViewFixture::SetUp();
        ::KillTimer(ViewWnd(), CBankerBullView::kTimerRedraw);
        // Both users have to be playing, since the score line is drawn only in that state and the
        // clock's place depends on it too.
        m_Users[0].m_Data.cbUserStatus = US_PLAYING;
        m_Users[1].m_Data.cbUserStatus = US_PLAYING;
        m_Users[0].Score(80000);
        // More than 32 bits can hold, so that the score line can be checked for a cut amount.
        m_Users[1].Score(6000000000LL);
        // The view reads the user items when it paints: tests change a status in m_Users
        // afterwards and expect the next capture to follow without another call.
        m_View.SetClientUserItem(0, &m_Users[0]);
        m_View.SetClientUserItem(1, &m_Users[1]);
    }
    void TearDown() override
    {
        // The users are members of this fixture, so the view lets go of them before the base class
        // takes the view down.
        for (WORD i = 0; i < CHornduelView::kChairs; ++i)
            m_View.SetClientUserItem(i, nullptr);
        HornduelViewFixture::TearDown();
    }
    // The corner is asked from the view at each call, so the rectangle follows the layout; only
    // the size is fixed here.
    CRect Box(WORD wChair) const
    {
        return CRect(m_View.GetStakeBoxPoint(wChair), CSize(kBoxWidth, kBoxHeight));
    }
    CRect Plate(WORD wChair) const
    {
        return CRect(m_View.GetBullValuePoint(wChair), CSize(kPlateWidth, kPlateHeight));
    }
    // The light text pixels of a band as a mask: the text's own colour (nLight 0), or every
    // channel at least nLight (smoothed plain text).
    static std::vector<bool> TextMask(const CCapture& shown, const CRect& rc, int nLight = 0)
    {
        // Pixels are stored row by row from the top left, so index i stands for the same place in
        // two masks only when their rectangles have the same width and height.
        std::vector<bool> mask;
        for (int y = rc.top; y < rc.bottom; ++y)
            for (int x = rc.left; x < rc.right; ++x)
            {
                const COLORREF c = KivTest::PixelOf(shown, x, y);
                // An amount is matched by its exact colour within 8. Smoothed text has many shades
                // between text and ground, so there every pixel with all three channels at nLight
                // or above counts as ink.
                mask.push_back(nLight == 0 ? KivTest::Near(c, kAmountText, 8)
                                           : GetRValue(c) >= nLight && GetGValue(c) >= nLight && GetBValue(c) >= nLight);
            }
        return mask;
    }
    // The mask of the text as the view's font writes it: bold and centred in the band for
    // an amount, plain from the top-left for a score.
    std::vector<bool> ExpectedMask(LPCWSTR pszText, int cx, int cy, int nWeight = 700,
                                   UINT uFormat = DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOCLIP, int nLight = 0)
    {
        // Uses the view itself to create the font, with size 12 and the given weight; a different
        // face, size or weight from the view's own would shift the glyphs and spoil the
        // comparison.
        CDFontEx font;
        font.CreateFontW(&m_View, L"宋体", 12, nWeight);
        // Black ground and transparent text leave only the glyphs light, so the mask holds no
        // trace of a background.
        const CCapture drawn = Render(cx, cy, RGB(0, 0, 0), [&](CDC* pDC) {
            pDC->SetBkMode(TRANSPARENT);
            CRect rc(0, 0, cx, cy);
            font.DrawTextW(pDC, pszText, &rc, kAmountText, uFormat);
        });
        font.DeleteFont();
        return TextMask(drawn, CRect(0, 0, cx, cy), nLight);
    }
    // Counts the places where the masks differ, up to the end of the shorter one. A difference in
    // length is not counted, so callers render the expected text at the band's own width and
    // height.
    static int Mismatches(const std::vector<bool>& a, const std::vector<bool>& b)
    {
        int n = 0;
        for (size_t i = 0; i < a.size() && i < b.size(); ++i)
            n += a[i] != b[i] ? 1 : 0;
        return n;
    }

    // The index is the chair: 0 sits opposite, 1 is the own seat.
    KivTest::CFakeUserItem m_Users[2] = {{51, L"对家"}, {52, L"自己"}};
};
} // namespace

TEST_F(HornduelViewPaint, TheStakeBoxShowsTheStakeRedAndTheResultGreenOrGrey)
{
    // A stake in play is red; at the end the sign chooses the frame, 250 green and -250 grey. An
    // amount of 0 draws no box in either state.
    const struct
    {
        const char* pszCase;
        LONGLONG lStake;
        bool bResult;
        COLORREF crFrame; // CLR_INVALID: no box at all
    } cases[] = {
        {"a stake in play", 100, false, kFrameRed},
        {"a won amount", 250, true, kFrameGreen},
        {"a lost amount", -250, true, kFrameGrey},
        {"a stake of 0 in play", 0, false, CLR_INVALID},
        {"a stake of 0 at the end", 0, true, CLR_INVALID},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.pszCase);
        // The last argument false puts the amount in at once instead of on the stake timer's tick,
        // so the capture that follows already has it.
        m_View.ShowStake(1, c.lStake, false);
        m_View.ShowStakeBox(1, c.bResult);
        const CCapture shown = Shown();
        const CRect rc = Box(1);
        // All three colours are looked for in each case, so a box with the wrong frame fails
        // twice: its own colour is missing and another is present. Up to 39 stray pixels are
        // allowed for the table and the text edges.
        for (COLORREF crFrame : {kFrameRed, kFrameGreen, kFrameGrey})
        {
            const int nPixels = CountNear(shown, rc, crFrame, 6);
            if (crFrame == c.crFrame)
                EXPECT_GT(nPixels, kBoxWidth * kBoxHeight / 2);
            else
                EXPECT_LT(nPixels, 40) << std::hex << crFrame;
        }
        if (c.crFrame == CLR_INVALID)
        {
            // Without this, an amount written on the bare table would pass, as the frame counts do
            // not see text.
            EXPECT_EQ(0, CountNear(shown, rc, kAmountText, 8)) << "no box, no amount";
        }
    }
    // No user in the chair: no box whatever the stake.
    m_View.ShowStake(0, 100, false);
    // The stake of 100 stays set, so it is the missing user alone that takes the box away.
    m_View.SetClientUserItem(0, nullptr);
    EXPECT_LT(CountNear(Shown(), Box(0), kFrameRed, 6), 40);
}

TEST_F(HornduelViewPaint, AStakeBeyond32BitsIsDrawnWithAllItsDigits)
{
    // The cut value is 5000000000 - 4294967296 = 705032704, which has nine digits instead of ten
    // and so is also centred differently.
    const LONGLONG lStake = 5000000000LL; // 705032704 when cut to 32 bits
    m_View.ShowStake(0, lStake, false);
    const CCapture shown = Shown();
    const CPoint pt = m_View.GetStakeBoxPoint(0);
    // The band is the box's full width but only 23 rows high, starting 8 below its top.
    // ExpectedMask centres its text in a band of the same size, which puts the glyphs at the same
    // pixels.
    const CRect rcBand(pt.x, pt.y + 8, pt.x + kBoxWidth, pt.y + 31);
    const std::vector<bool> drawn = TextMask(shown, rcBand);
    const std::vector<bool> full = ExpectedMask(L"5000000000", rcBand.Width(), rcBand.Height());
    const std::vector<bool> cut = ExpectedMask(L"705032704", rcBand.Width(), rcBand.Height());
    const int nInk = static_cast<int>(std::count(full.begin(), full.end(), true));
    // A font that drew nothing would give an empty mask, and an empty box would then match it;
    // this stops the test before such a comparison can pass.
    ASSERT_GT(nInk, 60) << "the font writes the digits";
    // At most a twentieth of the ink may differ from the full number, while more than a quarter
    // must differ from the cut one; the gap keeps the two results from both being true by chance.
    EXPECT_LE(Mismatches(drawn, full), nInk / 20) << "the box shows 5000000000";
    EXPECT_GT(Mismatches(drawn, cut), nInk / 4) << "and not the amount cut to 32 bits";
    shown.SavePng(KivTest::ScreenshotFolder() + L"\\hornduel-stake-64bit.png");
}

TEST_F(HornduelViewPaint, ASeatsScoreLessItsStakeShowsInFullWhilePlaying)
{
    // The seat shows 6000000000 - 1250000000 = 4750000000. Cut to 32 bits this would read
    // 4750000000 - 4294967296 = 455032704.
    m_View.ShowStake(1, 1250000000LL, false);
    // The score is measured from the nickname's point: 20 to the right, 30 down, in a band of 120
    // x 26.
    const CPoint pt = m_View.m_ptNickName[1];
    // The column is narrow; the score runs on past it rather than being cut.
    const CRect rcScore(pt.x + 20, pt.y + 30, pt.x + 20 + 120, pt.y + 56);
    // Left-aligned and unclipped, unlike the centred amounts, so that the expected glyphs also
    // start at the band's left edge.
    const UINT uFormat = DT_LEFT | DT_SINGLELINE | DT_NOCLIP;
    constexpr int kLight = 150;
    const std::vector<bool> full = ExpectedMask(L"4750000000", rcScore.Width(), rcScore.Height(), 400, uFormat, kLight);
    const std::vector<bool> cut = ExpectedMask(L"455032704", rcScore.Width(), rcScore.Height(), 400, uFormat, kLight);
    const int nInk = static_cast<int>(std::count(full.begin(), full.end(), true));
    ASSERT_GT(nInk, 40);
    const std::vector<bool> shown = TextMask(Shown(), rcScore, kLight);
    // Smoothed edges over the ground differ a little from those over black.
    EXPECT_LE(Mismatches(shown, full), nInk / 8) << "6000000000 - 1250000000";
    EXPECT_GT(Mismatches(shown, cut), nInk / 4) << "not the score cut to 32 bits";

    // Not playing: no score line.
    m_Users[1].m_Data.cbUserStatus = US_SIT;
    // The status is changed in the user item only, and the next paint picks it up. The band must
    // then hold no light pixel at all, which also shows that the table under it is darker than the
    // limit.
    const std::vector<bool> none = TextMask(Shown(), rcScore, kLight);
    EXPECT_EQ(0, std::count(none.begin(), none.end(), true));
}

TEST_F(HornduelViewPaint, TheClockGoesToTheCentreTheOwnCornerOrTheSeatsPoint)
{
    // The clock is recognised by its ring alone, so the seconds shown inside it do not matter to
    // the count.
    constexpr COLORREF kClockRing = RGB(0x8A, 0x5A, 0x10);
    const CPoint ptCentre = m_View.GetClockCentre();
    // In the 780 x 700 view the own avatar is at (354, 638), which puts this corner at (255, 655).
    const CPoint ptCorner = m_View.m_ptAvatar[1] + CPoint(-99, 17);
    const CPoint ptSeat = m_View.m_ptClock[1];
    // A pending call takes the clock to the seat even though the user is playing; with 255, no
    // call pending, the user's status decides between centre and corner.
    const struct
    {
        const char* pszCase;
        BYTE cbStatus;
        BYTE cbCallWait;
        CPoint ptExpected;
    } cases[] = {
        {"playing, no call pending", US_PLAYING, 255, ptCentre},
        {"sitting, no call pending", US_SIT, 255, ptCorner},
        {"playing while a call is pending", US_PLAYING, 0, ptSeat},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.pszCase);
        m_Users[1].m_Data.cbUserStatus = c.cbStatus;
        m_View.ShowCallWait(c.cbCallWait);
        m_View.SetUserClock(1, 7);
        const CCapture shown = Shown();
        // Each of the three places is looked at in a 50 x 50 square, so a clock left behind at an
        // earlier case's point fails as well as one that is missing.
        for (const CPoint& pt : {ptCentre, ptCorner, ptSeat})
        {
            const CRect rc(pt.x - 25, pt.y - 25, pt.x + 25, pt.y + 25);
            const int nRing = CountNear(shown, rc, kClockRing, 6);
            if (pt == c.ptExpected)
                EXPECT_GT(nRing, 150) << pt.x << "," << pt.y;
            else
                EXPECT_LT(nRing, 20) << pt.x << "," << pt.y;
        }
    }
}

TEST_F(HornduelViewPaint, BullValuesShowForTheOwnSeatUntilAllAreRevealed)
{
    // Both chairs get the same value, so the only thing that can make their plates differ is whose
    // seat it is.
    m_View.ShowBullValue(0, 7);
    m_View.ShowBullValue(1, 7);
    CCapture shown = Shown();
    EXPECT_GT(CountNear(shown, Plate(1), kCowPlate, 6), kPlateWidth * kPlateHeight / 4);
    EXPECT_LT(CountNear(shown, Plate(0), kCowPlate, 6), 20) << "the opponent's stays hidden";

    // The opponent's value was already stored; revealing only lets it be drawn, with no need to
    // set it again.
    m_View.RevealAllValues(true);
    shown = Shown();
    EXPECT_GT(CountNear(shown, Plate(0), kCowPlate, 6), kPlateWidth * kPlateHeight / 4);

    // The open mark is drawn for the opponent only.
    m_View.ShowBullValue(0, CBankerBullView::kNone);
    // The value plates are taken off first because the open mark is measured in the same
    // rectangles.
    m_View.ShowBullValue(1, CBankerBullView::kNone);
    m_View.ShowOpenMark(0, true);
    m_View.ShowOpenMark(1, true);
    shown = Shown();
    EXPECT_GT(CountNear(shown, Plate(0), kOpenPlate, 6), kPlateWidth * kPlateHeight / 4);
    EXPECT_LT(CountNear(shown, Plate(1), kOpenPlate, 6), 20);
}

TEST_F(HornduelViewPaint, TheFlyingCardIsDrawnAtItsPointWhileTheQueueHoldsCards)
{
    // Taken before anything is queued, as the reference for both comparisons below.
    const CCapture before = Shown();
    m_View.QueueDealCard(0, 0x21);
    ::KillTimer(ViewWnd(), CBankerBullView::kTimerDeal);
    ::SendMessageW(ViewWnd(), WM_TIMER, CBankerBullView::kTimerDeal, 0);
    // One hand-sent tick moves the card a third of its way: from (390, 320) towards (390, 80)
    // there are 240 / 80 = 3 steps, so it now stands at (390, 240).
    const CPoint pt = m_View.GetDealPoint();
    // At the origin the card would not have moved, and the rectangle below would not test the
    // flight.
    ASSERT_NE(m_View.GetDealOrigin(), pt);
    const CCapture during = Shown();
    // The back, centred on the point, its top 10 below the point's centre line.
    const CRect rcCard(pt.x - kCardWidth / 2, pt.y - kCardHeight / 2 + 10, pt.x + kCardWidth / 2,
                       pt.y + kCardHeight / 2 + 10);
    CRect rcInside = rcCard;
    // Four pixels are left out on each side so that the card's edge and rounded-off halves (95 / 2
    // = 47) do not decide the result.
    rcInside.DeflateRect(4, 4);
    EXPECT_GT(Differences(during, rcInside, before, rcInside.left, rcInside.top), rcInside.Width() * rcInside.Height() / 2);
    // Puts the card in its row at once. The row lies clear of the compared rectangle, so the table
    // there must be back to exactly what it was.
    m_View.FinishDeal();
    EXPECT_EQ(0, Differences(Shown(), rcInside, before, rcInside.left, rcInside.top)) << "gone once dealt";
}

TEST_F(HornduelViewPaint, ARoundInPlayAndItsResultAsAPersonSeesThem)
{
    const BYTE cbOpponent[5] = {0x01, 0x12, 0x23, 0x34, 0x05};
    // 3 + 7 + 10 = 20 makes the split, leaving J and K, which are the two cards raised below and
    // the pair of the lower row at the end.
    const BYTE cbOwn[5] = {0x03, 0x27, 0x0A, 0x1B, 0x3D};
    // In play: the opponent's hand face down, the own face up with two cards raised, the
    // banker's flag, both stakes and the bull button; the own clock in the centre.
    m_View.ShowBanker(0);
    m_View.UpperCards(0).LoadCards(cbOpponent, 5);
    m_View.UpperCards(1).LoadCards(cbOwn, 5);
    m_View.UpperCards(1).ShowFaces(true);
    m_View.UpperCards(1).RaiseCards(cbOwn + 3, 2);
    m_View.ShowStake(0, 5000000000LL, false);
    m_View.ShowStake(1, 1250000000LL, false);
    m_View.SetOpenWait(true);
    m_View.ShowOpenMark(0, true);
    m_View.SetUserClock(1, 12);
    m_View.m_btBull.ShowWindow(SW_SHOW);
    m_View.m_btOpen.ShowWindow(SW_SHOW);
    const CCapture playing = Shown();
    // Each picture is saved ahead of its checks, so it is there to look at when one of them fails.
    playing.SavePng(KivTest::ScreenshotFolder() + L"\\hornduel-in-play.png");
    EXPECT_GT(CountNear(playing, Box(0), kFrameRed, 6), kBoxWidth * kBoxHeight / 2);
    EXPECT_TRUE(m_View.m_btBull.IsWindowVisible());

    // The result: both hands split and face up, the values revealed, the boxes green and
    // grey with the amounts won and lost.
    m_View.SetOpenWait(false);
    m_View.ShowOpenMark(0, false);
    m_View.SetUserClock(1, 0);
    m_View.m_btBull.ShowWindow(SW_HIDE);
    m_View.m_btOpen.ShowWindow(SW_HIDE);
    // Loading replaces the five cards with the first three; the other two go to the lower row, so
    // no card is shown twice.
    m_View.UpperCards(0).LoadCards(cbOpponent, 3);
    m_View.LowerCards(0).LoadCards(cbOpponent + 3, 2);
    // Only the opponent's upper row needs turning: the own one was turned up during play, and the
    // lower rows show their faces from the start.
    m_View.UpperCards(0).ShowFaces(true);
    m_View.UpperCards(1).LoadCards(cbOwn, 3);
    m_View.LowerCards(1).LoadCards(cbOwn + 3, 2);
    m_View.ShowBullValue(0, 0);
    m_View.ShowBullValue(1, 10);
    m_View.RevealAllValues(true);
    // The two stakes added, 5000000000 + 1250000000, with opposite signs, so one box has to turn
    // grey and the other green.
    m_View.ShowStake(0, -6250000000LL, false);
    m_View.ShowStake(1, 6250000000LL, false);
    m_View.ShowStakeBox(0, true);
    m_View.ShowStakeBox(1, true);
    m_View.m_btStart.ShowWindow(SW_SHOW);
    const CCapture result = Shown();
    result.SavePng(KivTest::ScreenshotFolder() + L"\\hornduel-result.png");
    EXPECT_GT(CountNear(result, Box(0), kFrameGrey, 6), kBoxWidth * kBoxHeight / 2);
    EXPECT_GT(CountNear(result, Box(1), kFrameGreen, 6), kBoxWidth * kBoxHeight / 2);
    // In play this plate held the open mark and now it holds the value, so at least a third of its
    // pixels must have changed.
    EXPECT_GT(Differences(result, Plate(0), playing, Plate(0).left, Plate(0).top), kPlateWidth * kPlateHeight / 3);
}
