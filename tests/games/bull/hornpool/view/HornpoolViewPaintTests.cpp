// What Hornpool's view draws, read back from the screen: the seat plates with names and
// scores, the ready mark, the bottom text in its three states, the deal pile, the drawn
// buttons, the own clock and the blinking glitter.
#include <windows.h>

#include "games/bull/hornpool/HornpoolResource.h"
#include "tests/games/bull/hornpool/view/HornpoolViewHost.h"
#include "tests/support/FakeUserItem.h"

#include <gtest/gtest.h>

using namespace HornpoolViewTest;
using KivTest::CCapture;

namespace
{
// Each test puts the view into a state through its public calls, captures it with Shown and
// compares boxes of the capture with a picture composed from the program's resources or with an
// earlier capture. Where the expected pixels are known in full the difference must be zero; where
// text or a blended picture is drawn only a minimum count of changed or light pixels is asked for.
// Captures are snapshots, so an earlier one stays usable as a baseline after the view has moved
// on. The composed pictures have the view's full size, which lets one set of coordinates serve
// both sides of a comparison.
constexpr int kPlateWidth = 210;  // one cell of PNG_INFO_OTHER
constexpr int kPlateHeight = 64;
constexpr int kMeWidth = 210;     // PNG_INFO_ME
constexpr int kMeHeight = 150;

// Text pixels on the dark plates: every channel light.
int CountLight(const CCapture& shown, const RECT& rc)
{
    int nCount = 0;
    for (int y = rc.top; y < rc.bottom; ++y)
        for (int x = rc.left; x < rc.right; ++x)
        {
            const COLORREF c = KivTest::PixelOf(shown, x, y);
            // The condition covers the whole chain of three tests, so a pixel counts once, and a
            // saturated colour such as pure yellow does not count because its blue is below 170.
            nCount += GetRValue(c) >= 170 && GetGValue(c) >= 170 && GetBValue(c) >= 170 ? 1 : 0;
        }
    return nCount;
}
constexpr COLORREF kBottomText = RGB(250, 250, 250);

class HornpoolViewPaint : public HornpoolViewFixture
{
protected:
    void SetUp() override
    {
        // The base fixture comes first: ViewWnd and the blink timer exist only once the view has
        // its window.
        HornpoolViewFixture::SetUp();
        // The glitter blinks on its own timer; these tests read still pictures.
        ::KillTimer(ViewWnd(), CHornpoolView::kTimerBlink);
    }
    void TearDown() override
    {
        // The view keeps pointers to the users rather than copies, as a later change of a user
        // shows in the next capture. The users are locals of the test bodies, so the seats are
        // emptied before the base fixture takes the view down.
        for (WORD i = 0; i < CHornpoolView::kSeats; ++i)
            m_View.SetClientUserItem(i, nullptr);
        HornpoolViewFixture::TearDown();
    }
    CRect Plate(WORD wSeat)
    {
        const CPoint pt = m_View.GetSeatPoint(wSeat);
        const int w = wSeat == CHornpoolView::kOwnSeat ? kMeWidth : kPlateWidth;
        const int h = wSeat == CHornpoolView::kOwnSeat ? kMeHeight : kPlateHeight;
        // The seat point is the plate's centre. Seat 1 at (635, 285) gives (530, 253)-(740, 317),
        // and the own seat at (425, 622) gives (320, 547)-(530, 697).
        return CRect(pt.x - w / 2, pt.y - h / 2, pt.x - w / 2 + w, pt.y - h / 2 + h);
    }
    // The ground and the table as the view lays them, without anything on them.
    static void DrawTable(CDC* pDC)
    {
        CBitImage ground, table;
        ground.LoadFromResource(HornpoolRes::Instance(), HornpoolRes::kBitmapGround);
        table.LoadFromResource(HornpoolRes::Instance(), HornpoolRes::kBitmapTable);
        // The ground goes down first and the centred table over it. This has to match the view's
        // own order and position, or the zero-difference checks built on it fail wherever a
        // picture lets the table show through.
        ground.DrawImageTile(pDC, 0, 0, kViewWidth, kViewHeight);
        table.BitBlt(pDC->GetSafeHdc(), (kViewWidth - table.GetWidth()) / 2, (kViewHeight - table.GetHeight()) / 2);
    }
    CCapture Table()
    {
        return Render(kViewWidth, kViewHeight, RGB(0, 0, 0), [](CDC* pDC) { DrawTable(pDC); });
    }
    // A cell of a picture of the program over the table, at a view point.
    CCapture OnTable(LPCWSTR pszPicture, CPoint pt, int nCellWidth, int nCell)
    {
        return Render(kViewWidth, kViewHeight, RGB(0, 0, 0), [&](CDC* pDC) {
            // The table is drawn under the cell so that transparent pixels of the picture show the
            // same background as in the view.
            DrawTable(pDC);
            CPngImage picture;
            picture.LoadImageW(HornpoolRes::Instance(), pszPicture);
            // Cells lie side by side, so the source starts at nCell * nCellWidth: cell 4 of a
            // 90-wide button starts at x = 360.
            picture.DrawImage(pDC, pt.x, pt.y, nCellWidth, picture.GetHeight(), nCell * nCellWidth, 0);
        });
    }
    // The box of the BASE_GOLD cell and the text of the bottom line.
    CRect GoldBox()
    {
        const CPoint pt = m_View.GetOwnResultPoint();
        // With the result point at (354, 450) this is (362, 458)-(386, 482). It ends 4 pixels
        // before the text box begins at x = 390, so a change of text cannot count as a change of
        // the gold cell.
        return CRect(pt.x + 8, pt.y + 8, pt.x + 32, pt.y + 32);
    }
    CRect BottomTextBox()
    {
        const CPoint pt = m_View.GetOwnResultPoint();
        return CRect(pt.x + 36, pt.y, pt.x + 160, pt.y + 40);
    }
};
} // namespace

TEST_F(HornpoolViewPaint, AnEmptySeatShowsThePlatesLeftHalfAndASeatedOneTheRightWithItsLine)
{
    KivTest::CFakeUserItem user(31, L"北风吹");
    user.Score(1234567);
    m_View.SetClientUserItem(1, &user);
    const CCapture shown = Shown();

    const CRect rcEmpty = Plate(5);
    // Cell 0 of the picture is the empty plate, cell 1 the seated one.
    const CCapture emptyPlate = OnTable(HornpoolRes::kInfoOther, rcEmpty.TopLeft(), kPlateWidth, 0);
    EXPECT_EQ(0, Differences(shown, rcEmpty, emptyPlate, rcEmpty.left, rcEmpty.top)) << "seat 5, empty";

    // Above the seat line the seated plate is the right cell; on the line, white text.
    const CRect rcSeated = Plate(1);
    const CCapture seatedPlate = OnTable(HornpoolRes::kInfoOther, rcSeated.TopLeft(), kPlateWidth, 1);
    // The last 20 pixel rows carry the name, flag and score, so only the part above them can match
    // the bare plate exactly.
    const CRect rcAbove(rcSeated.left, rcSeated.top, rcSeated.right, rcSeated.bottom - 20);
    EXPECT_EQ(0, Differences(shown, rcAbove, seatedPlate, rcAbove.left, rcAbove.top)) << "seat 1, seated";
    // For seat 1 the line starts at (533, 297): the nickname takes x 533 to 623, the flag 623 to
    // 639 and the score 639 to 739, just inside the plate's right edge at 740.
    const int x = rcSeated.left + 3, y = rcSeated.bottom - 20;
    EXPECT_GT(CountLight(shown, CRect(x, y, x + 90, y + 18)), 15) << "the nickname";
    EXPECT_GT(CountLight(shown, CRect(x + 106, y, x + 206, y + 18)), 15) << "the score";
    // The flag has no colour of its own to look for, so it is found as a difference from the
    // seated plate without it.
    EXPECT_GT(Differences(shown, CRect(x + 90, y + 1, x + 106, y + 17), seatedPlate, x + 90, y + 1), 30)
        << "the money flag";

    // A longer score is a wider line; a lone zero a short one.
    user.Score(0);
    // Only the user object changed, with no call to the view in between, so this also proves that
    // the view reads the score when it paints.
    const CCapture zero = Shown();
    EXPECT_LT(CountLight(zero, CRect(x + 106, y, x + 206, y + 18)),
              CountLight(shown, CRect(x + 106, y, x + 206, y + 18)));
    // Guards the comparison above, which a score that is not drawn at all would pass too.
    EXPECT_GT(CountLight(zero, CRect(x + 106, y, x + 206, y + 18)), 0);

    // The own seat draws PNG_INFO_ME whole.
    const CRect rcOwn = Plate(CHornpoolView::kOwnSeat);
    const CCapture ownPlate = OnTable(HornpoolRes::kInfoMe, rcOwn.TopLeft(), kMeWidth, 0);
    // The switches 121 and 122 lie on its left part: compare the part right of them.
    const CRect rcOwnRight(rcOwn.left + 100, rcOwn.top, rcOwn.right, rcOwn.top + 100);
    EXPECT_EQ(0, Differences(shown, rcOwnRight, ownPlate, rcOwnRight.left, rcOwnRight.top));
    shown.SavePng(KivTest::ScreenshotFolder() + L"\\hornpool-seats.png");
}

TEST_F(HornpoolViewPaint, AReadySeatedUserShowsTheReadyCellAboveItsTypePointWhileFree)
{
    KivTest::CFakeUserItem user(32, L"Ready");
    m_View.SetClientUserItem(2, &user);
    // The user is seated but not yet ready, which makes this the baseline both for the mark's
    // appearance and for its absence later.
    const CCapture sitting = Shown();
    user.m_Data.cbUserStatus = US_READY;
    const CCapture ready = Shown();

    const CPoint pt = m_View.GetHandRow(2)->GetTypePoint();
    // The mark is a 64 x 28 cell centred on the type point, its lower edge 9 pixels above it.
    const CRect rcMark(pt.x - 32, pt.y - 9 - 28, pt.x + 32, pt.y - 9);
    const CCapture expected = OnTable(HornpoolRes::kCardType, rcMark.TopLeft(), 64, CHornpoolCardControl::kTypeReady);
    // Inside the cell's rounded corners, where seat 1's plate shows through.
    CRect rcInner = rcMark;
    rcInner.DeflateRect(8, 3);
    EXPECT_EQ(0, Differences(ready, rcInner, expected, rcInner.left, rcInner.top));
    // The whole cell must differ from the seated picture, so the match above cannot come from a
    // mark that was there before the user became ready.
    EXPECT_GT(Differences(ready, rcMark, sitting, rcMark.left, rcMark.top), 100);

    m_View.SetTableState(CHornpoolView::kStatePlaying);
    // The user still has US_READY here. The table state alone removes the mark and brings back
    // exactly the earlier pixels.
    EXPECT_EQ(0, Differences(Shown(), rcMark, sitting, rcMark.left, rcMark.top)) << "not while playing";
}

TEST_F(HornpoolViewPaint, TheBottomTextShowsTheBaseTheWaitOrTheOwnResult)
{
    // The amount is set before play starts, because the bottom line shows it in the playing state.
    m_View.SetSeatAmount(CHornpoolView::kOwnSeat, 500);
    m_View.SetTableState(CHornpoolView::kStatePlaying);
    const CCapture playing = Shown();
    m_View.SetTableState(CHornpoolView::kStateOpening);
    const CCapture opening = Shown();
    // The second argument is the waiting flag: free and waiting shows the wait text, while free
    // without waiting, as set further down, shows the own result.
    m_View.SetTableState(CHornpoolView::kStateFree, true);
    const CCapture waiting = Shown();
    m_View.SetTableState(CHornpoolView::kStateFree, false);
    m_View.SetOwnResult(300);
    const CCapture won = Shown();
    m_View.SetOwnResult(0);
    const CCapture even = Shown();
    m_View.SetOwnResult(-300);
    const CCapture lost = Shown();

    // The gold cell: the first third in play and while waiting, the second for a win, the last otherwise.
    const CRect rcGold = GoldBox();
    EXPECT_EQ(0, Differences(playing, rcGold, waiting, rcGold.left, rcGold.top));
    EXPECT_GT(Differences(won, rcGold, playing, rcGold.left, rcGold.top), 50);
    EXPECT_GT(Differences(lost, rcGold, won, rcGold.left, rcGold.top), 50);
    // Zero is the boundary: only a result above zero takes the winning cell, so 0 and -300 must
    // give identical pixels here.
    EXPECT_EQ(0, Differences(even, rcGold, lost, rcGold.left, rcGold.top)) << "zero counts as a loss";

    // The text: light with a black outline, the same in playing and opening; each state its own.
    const CRect rcText = BottomTextBox();
    EXPECT_GT(CountNear(playing, rcText, kBottomText, 3), 20);
    // This compares two counts in the same box, so it holds whatever the length of the text: an
    // outline on all sides covers more pixels than the strokes within.
    EXPECT_GT(CountNear(playing, rcText, RGB(0, 0, 0), 3), CountNear(playing, rcText, kBottomText, 3))
        << "the outline surrounds the text";
    EXPECT_EQ(0, Differences(playing, rcText, opening, rcText.left, rcText.top));
    EXPECT_GT(Differences(waiting, rcText, playing, rcText.left, rcText.top), 20);
    EXPECT_GT(Differences(won, rcText, waiting, rcText.left, rcText.top), 20);
    // The threshold is lower than for the other pairs because the two texts share most of their
    // characters.
    EXPECT_GT(Differences(lost, rcText, won, rcText.left, rcText.top), 5) << "本方:-300 against 本方:300";

    // In play the amount is the own seat's.
    m_View.SetTableState(CHornpoolView::kStatePlaying);
    m_View.SetSeatAmount(CHornpoolView::kOwnSeat, 5);
    // The earlier playing capture showed 500 and this one shows 5, so a difference proves that the
    // amount is read again and that the own result of -300 does not stay on screen.
    EXPECT_GT(Differences(Shown(), rcText, playing, rcText.left, rcText.top), 5);
    won.SavePng(KivTest::ScreenshotFolder() + L"\\hornpool-bottom-won.png");
}

TEST_F(HornpoolViewPaint, TheGlitterBlinksBetweenItsHalves)
{
    const CPoint pt = m_View.GetOwnResultPoint();
    // The glitter's right end, beyond the bottom text.
    const CRect rcGlitter(pt.x + 120, pt.y, pt.x + 160, pt.y + 40);
    // Taken while the timer is stopped, so it holds one known half.
    const CCapture first = Shown();
    ::SetTimer(ViewWnd(), CHornpoolView::kTimerBlink, CHornpoolView::kBlinkPeriod, nullptr);
    // Timer messages arrive only when messages are pumped, so the value read after SetTimer still
    // belongs to the first capture.
    const bool bBlink = m_View.GetBlink();
    ASSERT_TRUE(KivTest::PumpUntil([&] { return m_View.GetBlink() != bBlink; }));
    ::KillTimer(ViewWnd(), CHornpoolView::kTimerBlink);
    // The timer is stopped as soon as one flip is seen. Left running, it could flip back before
    // this capture and the two pictures would be equal.
    EXPECT_GT(Differences(Shown(), rcGlitter, first, rcGlitter.left, rcGlitter.top), 50);
}

TEST_F(HornpoolViewPaint, TheDealPileShowsTheBackWhileCardsAreQueued)
{
    const CPoint pt = m_View.GetDealStart();
    // The card is centred on the deal start. Four pixels are cut from each side to keep its edge
    // out of the comparison: around (390, 320) this leaves (359, 277)-(421, 363).
    const CRect rcPile(pt.x - 35 + 4, pt.y - 47 + 4, pt.x + 35 - 4, pt.y + 47 - 4);
    const CCapture before = Shown();
    // A minute between cards keeps the queued one from being dealt while the pile is captured.
    m_View.SetDealInterval(60000);
    m_View.QueueDealCard(0, 0x01);
    const CCapture dealing = Shown();
    const CCapture back = Render(70, 95, RGB(0, 0, 0),
                                 [](CDC* pDC) { CHornpoolCardControl::CardSheet().DrawBack(pDC, 0, 0); });
    // The back was rendered at the origin, so the inset of 4 becomes the offset into that picture.
    EXPECT_EQ(0, Differences(dealing, rcPile, back, 4, 4));
    m_View.FlushDealQueue();
    EXPECT_EQ(0, Differences(Shown(), rcPile, before, rcPile.left, rcPile.top)) << "gone with the queue";
}

TEST_F(HornpoolViewPaint, VisibleDrawnButtonsShowTheirStatesCell)
{
    const CRect rcStart = m_View.GetDrawnButtonRect(CHornpoolView::kButtonStart);
    const CRect rcTip = m_View.GetDrawnButtonRect(CHornpoolView::kButtonTip);
    // Baseline with both buttons hidden. It shows below that a visible button changes its place
    // and that hiding it restores the table.
    const CCapture hidden = Shown();
    m_View.ShowDrawnButton(CHornpoolView::kButtonStart, true);
    m_View.ShowDrawnButton(CHornpoolView::kButtonTip, true);
    const CCapture shown = Shown();
    const CCapture start = OnTable(HornpoolRes::kButtonStart, rcStart.TopLeft(), 90, 0);
    EXPECT_EQ(0, Differences(shown, rcStart, start, rcStart.left, rcStart.top));
    EXPECT_GT(Differences(shown, rcTip, hidden, rcTip.left, rcTip.top), 100);

    // The button is held down over the capture, since its release would bring back the normal
    // cell.
    ButtonDown(ViewWnd(), rcStart.CenterPoint());
    const CCapture pressed = Shown();
    const CCapture startPressed = OnTable(HornpoolRes::kButtonStart, rcStart.TopLeft(), 90, 1);
    EXPECT_EQ(0, Differences(pressed, rcStart, startPressed, rcStart.left, rcStart.top));
    ButtonUp(ViewWnd(), rcStart.CenterPoint());

    m_View.EnableDrawnButton(CHornpoolView::kButtonTip, false);
    const CCapture disabled = Shown();
    // The cells used here are 0 for normal, 1 for pressed and 4 for disabled.
    const CCapture tipDisabled = OnTable(HornpoolRes::kButtonTip, rcTip.TopLeft(), 90, 4);
    EXPECT_EQ(0, Differences(disabled, rcTip, tipDisabled, rcTip.left, rcTip.top));

    m_View.ShowDrawnButton(CHornpoolView::kButtonStart, false);
    m_View.ShowDrawnButton(CHornpoolView::kButtonTip, false);
    EXPECT_EQ(0, Differences(Shown(), rcStart, hidden, rcStart.left, rcStart.top));
}

TEST_F(HornpoolViewPaint, TheOwnClockShowsItsSecondsAboveTheOwnSeat)
{
    // With the own seat at (425, 622) the clock's centre is (375, 344), and its box is (343,
    // 312)-(407, 376).
    const CPoint pt = m_View.GetSeatPoint(CHornpoolView::kOwnSeat) + CPoint(-50, -278);
    const CRect rcClock(pt.x - 32, pt.y - 32, pt.x + 32, pt.y + 32);
    const CCapture none = Shown();
    m_View.SetUserClock(CHornpoolView::kOwnSeat, 17);
    const CCapture seventeen = Shown();
    // 17 and 18 differ only in the second digit, which lets the halves be checked apart: the left
    // one must stay the same and the right one must change.
    m_View.SetUserClock(CHornpoolView::kOwnSeat, 18);
    const CCapture eighteen = Shown();
    EXPECT_GT(Differences(seventeen, rcClock, none, rcClock.left, rcClock.top), 500);
    // The tens digit left of the centre stays; the units digit right of it changes.
    const CRect rcTens(pt.x - 12, pt.y - 9, pt.x, pt.y + 9);
    const CRect rcUnits(pt.x, pt.y - 9, pt.x + 12, pt.y + 9);
    EXPECT_EQ(0, Differences(eighteen, rcTens, seventeen, rcTens.left, rcTens.top));
    EXPECT_GT(Differences(eighteen, rcUnits, seventeen, rcUnits.left, rcUnits.top), 5);
    // Another seat's clock draws nothing here.
    m_View.SetUserClock(CHornpoolView::kOwnSeat, 0);
    m_View.SetUserClock(0, 9);
    EXPECT_EQ(0, Differences(Shown(), rcClock, none, rcClock.left, rcClock.top));
}

TEST_F(HornpoolViewPaint, ARoundInPlayAsAPersonSeesIt)
{
    KivTest::CFakeUserItem users[6] = {{41, L"东风"}, {42, L"南风"}, {43, L"西风"},
                                       {44, L"自己"}, {45, L"北风"}, {46, L"发财"}};
    // The first three cards of a hand go to the hand row and the last two to the pair row. Seat 0
    // shows 0x01, 0x12, 0x23 in front and 0x34, 0x05 behind.
    const BYTE cbHands[6][5] = {{0x01, 0x12, 0x23, 0x34, 0x05}, {0x1A, 0x2B, 0x3C, 0x0D, 0x41},
                                {0x07, 0x17, 0x27, 0x37, 0x09}, {0x03, 0x27, 0x0A, 0x1B, 0x3D},
                                {0x42, 0x02, 0x13, 0x24, 0x35}, {0x06, 0x16, 0x26, 0x36, 0x0C}};
    for (WORD i = 0; i < CHornpoolView::kSeats; ++i)
    {
        users[i].Score(10000 * (i + 1));
        m_View.SetClientUserItem(i, &users[i]);
        m_View.GetHandRow(i)->SetSpacing(20, 18, 18);
        m_View.GetPairRow(i)->SetSpacing(20, 18, 18);
        m_View.GetHandRow(i)->SetCardData(cbHands[i], 3);
        m_View.GetPairRow(i)->SetCardData(cbHands[i] + 3, 2);
        m_View.GetHandRow(i)->ShowCardFaces(true);
        m_View.GetPairRow(i)->ShowCardFaces(true);
        // Seats 0 to 5 get types 0, 2, 4, 6, 8 and 10, so the picture shows a spread of type
        // marks.
        m_View.SetSeatType(i, static_cast<BYTE>(i * 2));
    }
    m_View.SetOwnResult(2500);
    m_View.SetUserClock(CHornpoolView::kOwnSeat, 8);
    m_View.ShowDrawnButton(CHornpoolView::kButtonStart, true);
    const CCapture shown = Shown();
    shown.SavePng(KivTest::ScreenshotFolder() + L"\\hornpool-view.png");
    // Each pair row peeks out above its hand row, which lies over it.
    for (WORD i = 0; i < CHornpoolView::kSeats; ++i)
    {
        const HWND hHand = m_View.GetHandRow(i)->GetSafeHwnd();
        const HWND hPair = m_View.GetPairRow(i)->GetSafeHwnd();
        EXPECT_EQ(30, ChildRect(hHand).top - ChildRect(hPair).top) << "seat " << i;
        bool bHandFirst = false;
        // GW_CHILD gives the topmost child and GW_HWNDNEXT steps downwards. The walk stops at the
        // pair row, so the flag is set only when the hand row was met before it, which means that
        // it lies above.
        for (HWND h = ::GetWindow(ViewWnd(), GW_CHILD); h != nullptr; h = ::GetWindow(h, GW_HWNDNEXT))
        {
            if (h == hHand)
                bHandFirst = true;
            if (h == hPair)
                break;
        }
        EXPECT_TRUE(bHandFirst) << "seat " << i << ": the hand row is above in the z-order";
    }
}
