// Hornpool's view as the engine drives it: the deal queue and its timing, the drawn buttons
// and the auto-play switches, seat marks and amounts, the table state, the reset and the
// layout of seats, rows and buttons.
#include <windows.h>

#include "games/bull/hornpool/HornpoolResource.h"
#include "tests/games/bull/hornpool/view/HornpoolViewHost.h"
#include "tests/support/FakeUserItem.h"

#include <gtest/gtest.h>

#include <string>

using namespace HornpoolViewTest;

namespace
{
// The tests drive the view through its public calls and through simulated clicks, and check both
// its getters and the messages that reach the recording engine. Dealing, ready marks and blinking
// run on real window timers, so nothing of them happens until PumpUntil lets messages through;
// whatever is checked before the first pump shows the state right after the call. The deal tests
// also hook OnDealDone into the engine, because the order of placing the last card and reporting
// the end can only be seen at the moment the message arrives.
constexpr UINT kDealDone = CHornpoolView::kMsgDealDone;
constexpr BYTE kTypeNone = CHornpoolCardControl::kTypeNone;

class HornpoolView : public HornpoolViewFixture
{
protected:
    int Cards(WORD wSeat) { return m_View.GetHandRow(wSeat)->GetCardCount(); }
    int TotalCards()
    {
        int n = 0;
        for (WORD i = 0; i < CHornpoolView::kSeats; ++i)
            n += Cards(i);
        return n;
    }
    // Five cards for each of the six seats, seat by seat per position, as the engine deals.
    void QueueRound()
    {
        // Position is the outer loop, so the queue holds one card for every seat before any seat
        // gets its second. The low digit of the card is the position plus one and the high digit
        // the seat modulo 4: seat 5 at position 2 gets 0x13, and seats 4 and 5 repeat the cards of
        // seats 0 and 1.
        for (int nPosition = 0; nPosition < 5; ++nPosition)
            for (WORD wSeat = 0; wSeat < CHornpoolView::kSeats; ++wSeat)
                m_View.QueueDealCard(wSeat, static_cast<BYTE>(0x01 + nPosition + 0x10 * (wSeat % 4)));
    }
};

// What the engine saw of the deal when its end arrived.
struct DealWatch
{
    CHornpoolView* pView = nullptr;
    // -1 cannot be a count, so a test can tell a message that never came from one that found no
    // cards.
    int nCardsAtDone = -1;
    int nQueueAtDone = -1;
};

void OnDealDone(const EngineMessage& message, void* pContext)
{
    // A plain function with a context pointer, so the test's DealWatch is handed over through
    // m_pContext. It has no access to the fixture and therefore counts the cards through the view
    // itself.
    auto* pWatch = static_cast<DealWatch*>(pContext);
    if (message.uMessage != kDealDone)
        return;
    int n = 0;
    for (WORD i = 0; i < CHornpoolView::kSeats; ++i)
        n += pWatch->pView->GetHandRow(i)->GetCardCount();
    // Written again at a further end of deal, so the values are those of the latest one.
    pWatch->nCardsAtDone = n;
    pWatch->nQueueAtDone = pWatch->pView->GetDealQueueCount();
}
} // namespace

TEST_F(HornpoolView, ThirtyCardsAtAHundredMillisecondsEndTheDealAfterThreeSeconds)
{
    DealWatch watch{&m_View};
    // The hook is in place before anything is queued. The watch is a local and has to outlive the
    // pumping that may call back into it.
    m_Engine.m_pOnMessage = &OnDealDone;
    m_Engine.m_pContext = &watch;
    m_View.SetDealInterval(100);
    const DWORD dwStart = ::GetTickCount();
    QueueRound();
    // No message has been pumped yet, so all thirty cards are still queued, whatever the interval.
    EXPECT_EQ(30, m_View.GetDealQueueCount());
    EXPECT_EQ(0, TotalCards()) << "queuing places nothing yet";

    // One card a tick, seat by seat.
    ASSERT_TRUE(KivTest::PumpUntil([&] { return TotalCards() >= 1; }, 2000));
    EXPECT_EQ(1, Cards(0));
    EXPECT_EQ(29, m_View.GetDealQueueCount());
    // Seven is one full pass over the six seats plus one card, which must be the second of seat 0.
    ASSERT_TRUE(KivTest::PumpUntil([&] { return TotalCards() >= 7; }, 3000));
    EXPECT_EQ(2, Cards(0)) << "the second round of positions starts again at seat 0";

    ASSERT_TRUE(KivTest::PumpUntil([&] { return !m_Engine.Of(kDealDone).empty(); }, 10000));
    // The tick was recorded when the message arrived, so the time the pump needs to notice it does
    // not count.
    const DWORD dwElapsed = m_Engine.Of(kDealDone).front().dwTick - dwStart;
    // Thirty cards at 100 ms make 3000 ms. The lower bound gives 100 ms of slack for the timer's
    // granularity, and the wide upper one allows for a busy machine.
    EXPECT_GE(dwElapsed, 2900u) << "thirty ticks of 100 ms";
    EXPECT_LT(dwElapsed, 6000u);
    EXPECT_EQ(30, watch.nCardsAtDone) << "the last card lies before the engine hears of it";
    EXPECT_EQ(0, watch.nQueueAtDone);
    for (WORD i = 0; i < CHornpoolView::kSeats; ++i)
    {
        BYTE cbCards[5] = {};
        ASSERT_EQ(5, m_View.GetHandRow(i)->GetCardData(cbCards, 5));
        for (int nPosition = 0; nPosition < 5; ++nPosition)
            EXPECT_EQ(0x01 + nPosition + 0x10 * (i % 4), cbCards[nPosition]) << "seat " << i;
    }
    EXPECT_TRUE(m_Engine.Drain());
    // Checked again after draining, since a second message could still follow the first one that
    // ended the pump.
    EXPECT_EQ(1u, m_Engine.Of(kDealDone).size());
}

TEST_F(HornpoolView, AFlushPlacesEveryQueuedCardAtOnceAndEndsTheDealOnce)
{
    DealWatch watch{&m_View};
    m_Engine.m_pOnMessage = &OnDealDone;
    m_Engine.m_pContext = &watch;
    m_View.SetDealInterval(200);
    QueueRound();
    // 6 is the first number past the last seat and 0xFFFF the largest a WORD holds. Neither may
    // enter the queue, so the count stays at 30.
    m_View.QueueDealCard(6, 0x01);
    m_View.QueueDealCard(0xFFFF, 0x01);
    EXPECT_EQ(30, m_View.GetDealQueueCount()) << "seats above 5 are ignored";

    m_View.FlushDealQueue();
    // Nothing is pumped between the flush and this check, so a posted message would not be seen
    // here.
    ASSERT_EQ(1u, m_Engine.Of(kDealDone).size()) << "sent, not posted: it is there at once";
    EXPECT_EQ(30, watch.nCardsAtDone);
    EXPECT_EQ(0, m_View.GetDealQueueCount());
    EXPECT_EQ(30, TotalCards());

    // A flush of nothing says nothing; the next deal ends on its own tick, once.
    m_View.FlushDealQueue();
    // Seat 2 is emptied first, so the single card dealt next can be counted on its own.
    m_View.GetHandRow(2)->SetCardData(nullptr, 0);
    m_View.QueueDealCard(2, 0x3D);
    // One message is already there from the first flush. Waiting for the second and then finding
    // exactly two shows that the flush of an empty queue sent none.
    ASSERT_TRUE(KivTest::PumpUntil([&] { return m_Engine.Of(kDealDone).size() >= 2; }, 3000));
    EXPECT_TRUE(m_Engine.Drain());
    EXPECT_EQ(2u, m_Engine.Of(kDealDone).size());
    EXPECT_EQ(1, Cards(2));
    // The other five seats keep their five cards each from the first deal.
    EXPECT_EQ(25, TotalCards() - Cards(2));
}

TEST_F(HornpoolView, DrawnButtonsSendTheirMessagesOnlyWhenShownAndEnabled)
{
    const struct
    {
        int nButton;
        UINT uMessage;
    } buttons[] = {
        {CHornpoolView::kButtonStart, CHornpoolView::kMsgStart},
        {CHornpoolView::kButtonTip, CHornpoolView::kMsgTip},
        {CHornpoolView::kButtonOpen, CHornpoolView::kMsgOpen},
    };
    for (const auto& b : buttons)
    {
        const CPoint ptCentre = m_View.GetDrawnButtonRect(b.nButton).CenterPoint();
        // The rectangle is available while the button is hidden, so the click lands exactly where
        // the button would be.
        Click(ViewWnd(), ptCentre);
        EXPECT_TRUE(m_Engine.Of(b.uMessage).empty()) << "hidden button " << b.nButton;

        m_View.ShowDrawnButton(b.nButton, true);
        // Shown but disabled separates the two conditions: either one alone has to stop the
        // message.
        m_View.EnableDrawnButton(b.nButton, false);
        Click(ViewWnd(), ptCentre);
        EXPECT_TRUE(m_Engine.Of(b.uMessage).empty()) << "disabled button " << b.nButton;

        m_View.EnableDrawnButton(b.nButton, true);
        // Press and release are sent apart, to show that the message goes out on the press.
        ButtonDown(ViewWnd(), ptCentre);
        EXPECT_EQ(1u, m_Engine.Of(b.uMessage).size()) << "button " << b.nButton;
        EXPECT_EQ(CHornpoolView::kButtonPressed, m_View.GetDrawnButtonState(b.nButton));
        ButtonUp(ViewWnd(), ptCentre);
        EXPECT_EQ(CHornpoolView::kButtonReleased, m_View.GetDrawnButtonState(b.nButton));
        EXPECT_EQ(1u, m_Engine.Of(b.uMessage).size()) << "the release sends nothing";
        // Start and open share one rectangle, so start has to be hidden again before open is tried
        // at the same point.
        m_View.ShowDrawnButton(b.nButton, false);
    }
}

TEST_F(HornpoolView, StartShowsTheOwnReadyMarkAndFreesTheTable)
{
    // Begins from playing so that the change to free is visible. It also clears the types, so the
    // ready mark found below comes from the click.
    m_View.SetTableState(CHornpoolView::kStatePlaying);
    m_View.ShowDrawnButton(CHornpoolView::kButtonStart, true);
    Click(ViewWnd(), m_View.GetDrawnButtonRect(CHornpoolView::kButtonStart).CenterPoint());
    EXPECT_EQ(1u, m_Engine.Of(CHornpoolView::kMsgStart).size());
    EXPECT_EQ(CHornpoolCardControl::kTypeReady, m_View.GetSeatType(CHornpoolView::kOwnSeat));
    // The mark is kept in two places, the view's seat type and the hand row that shows it, and a
    // start has to set both.
    EXPECT_EQ(CHornpoolCardControl::kTypeReady, m_View.GetHandRow(CHornpoolView::kOwnSeat)->GetCardType());
    EXPECT_EQ(CHornpoolView::kStateFree, m_View.GetTableState());
}

TEST_F(HornpoolView, TheAutoPlaySwitchesSendOffAndOnAndOffStartsDisabled)
{
    EXPECT_FALSE(m_View.GetAutoOffButton().IsWindowEnabled());
    EXPECT_TRUE(m_View.GetAutoOnButton().IsWindowEnabled());
    ::SendMessageW(m_View.GetAutoOnButton().GetSafeHwnd(), BM_CLICK, 0, 0);
    // The switch starts disabled, so the test enables it itself and does not depend on what the
    // click on the other switch did.
    m_View.GetAutoOffButton().EnableWindow(TRUE);
    ::SendMessageW(m_View.GetAutoOffButton().GetSafeHwnd(), BM_CLICK, 0, 0);
    const std::vector<EngineMessage> messages = m_Engine.Of(CHornpoolView::kMsgAutoPlay);
    ASSERT_EQ(2u, messages.size());
    // The order matters: auto-on was clicked first and carries 1, auto-off second and carries 0.
    EXPECT_EQ(1u, messages[0].wParam);
    EXPECT_EQ(0u, messages[1].wParam);

}

TEST_F(HornpoolView, TheAdministratorButtonTogglesTheControlModulesWindow)
{
    // Made hidden at (4, 4)-(11, 11).
    CButton& admin = m_View.GetAdminButton();
    ASSERT_NE(nullptr, admin.GetSafeHwnd());
    EXPECT_EQ(static_cast<int>(HornpoolRes::kIdAdmin), ::GetDlgCtrlID(admin.GetSafeHwnd()));
    EXPECT_FALSE(admin.IsWindowVisible());
    EXPECT_EQ(CRect(4, 4, 11, 11), ChildRect(admin.GetSafeHwnd()));

    // The stand-in module beside this program gives a hidden child window of the view.
    CClientControlWnd* pControl = m_View.GetClientControlWnd();
    ASSERT_NE(nullptr, pControl) << "HornpoolClientControl.dll beside the program";
    EXPECT_EQ(ViewWnd(), ::GetParent(pControl->GetSafeHwnd()));
    EXPECT_FALSE(pControl->IsWindowVisible());
    // The button is hidden, so its click is sent to the view as the WM_COMMAND a real one would
    // cause. SendMessage returns after it is handled, and the window can be checked at once.
    const auto Press = [&] {
        ::SendMessageW(ViewWnd(), WM_COMMAND, MAKEWPARAM(HornpoolRes::kIdAdmin, BN_CLICKED),
                       reinterpret_cast<LPARAM>(admin.GetSafeHwnd()));
    };
    Press();
    // IsWindowVisible also needs every parent to be visible, so this holds only while the view
    // itself is shown.
    EXPECT_TRUE(pControl->IsWindowVisible());
    Press();
    EXPECT_FALSE(pControl->IsWindowVisible());
    EXPECT_TRUE(m_Engine.Of(CHornpoolView::kMsgAutoPlay).empty()) << "no other message";
}

TEST_F(HornpoolView, SeatMarksAmountsAndStatesAreKeptAsTheEngineSetsThem)
{
    m_View.SetSeatType(1, 7);
    m_View.SetSeatOpened(1, true);
    // The opened mark covers the type in the row without replacing it: the 7 set above is back
    // once the marks are cleared.
    EXPECT_EQ(CHornpoolCardControl::kTypeOpened, m_View.GetHandRow(1)->GetCardType()) << "others show opened";
    m_View.SetSeatType(CHornpoolView::kOwnSeat, 4);
    m_View.SetSeatOpened(CHornpoolView::kOwnSeat, true);
    EXPECT_EQ(4, m_View.GetHandRow(CHornpoolView::kOwnSeat)->GetCardType()) << "the own seat keeps its points";
    m_View.ClearOpenedMarks();
    EXPECT_FALSE(m_View.IsSeatOpened(1));
    EXPECT_EQ(7, m_View.GetHandRow(1)->GetCardType()) << "the type comes back";
    // Seat 9 does not exist. The set is ignored and the getter answers with no type, so neither
    // call needs a checked seat number.
    m_View.SetSeatType(9, 3);
    EXPECT_EQ(kTypeNone, m_View.GetSeatType(9));

    for (WORD i = 0; i < CHornpoolView::kSeats; ++i)
        m_View.SetSeatAmount(i, 100 + i);
    EXPECT_EQ(103, m_View.GetSeatAmount(3));
    // With kAllSeats the amount is not handed out: every seat reads 0 afterwards, not 55.
    m_View.SetSeatAmount(CHornpoolView::kAllSeats, 55);
    for (WORD i = 0; i < CHornpoolView::kSeats; ++i)
        EXPECT_EQ(0, m_View.GetSeatAmount(i));

    // Playing clears every type.
    m_View.SetSeatType(2, 10);
    m_View.SetTableState(CHornpoolView::kStatePlaying);
    for (WORD i = 0; i < CHornpoolView::kSeats; ++i)
        EXPECT_EQ(kTypeNone, m_View.GetSeatType(i)) << "seat " << i;
}

TEST_F(HornpoolView, WhileFreeAndWaitingOtherReadySeatsShowTheReadyMark)
{
    // Three cases at one table: another seat that is ready, another that is not, and the own seat,
    // which is ready but must stay unmarked.
    KivTest::CFakeUserItem ready(21, L"Ready"), idle(22, L"Idle"), own(23, L"Own");
    ready.m_Data.cbUserStatus = US_READY;
    own.m_Data.cbUserStatus = US_READY;
    m_View.SetClientUserItem(0, &ready);
    m_View.SetClientUserItem(4, &idle);
    m_View.SetClientUserItem(CHornpoolView::kOwnSeat, &own);
    m_View.SetTableState(CHornpoolView::kStateFree, true);
    EXPECT_TRUE(m_View.IsWaiting());
    // The mark is set by a timer and not by SetTableState, hence the wait.
    ASSERT_TRUE(KivTest::PumpUntil([&] { return m_View.GetSeatType(0) == CHornpoolCardControl::kTypeReady; }));
    // Checked after seat 0 has its mark, so a waiting tick is known to have run and passed this
    // seat over.
    EXPECT_EQ(kTypeNone, m_View.GetSeatType(4));
    EXPECT_EQ(kTypeNone, m_View.GetSeatType(CHornpoolView::kOwnSeat)) << "the own seat is marked by its start";

    // A user who stops being ready loses the mark on the next tick; playing stops the marks.
    ready.m_Data.cbUserStatus = US_SIT;
    ASSERT_TRUE(KivTest::PumpUntil([&] { return m_View.GetSeatType(0) == kTypeNone; }));
    m_View.SetTableState(CHornpoolView::kStatePlaying);
    ready.m_Data.cbUserStatus = US_READY;
    idle.m_Data.cbUserStatus = US_READY;
    // The user who was idle is now ready and sits at seat 5 as well. A waiting tick that still ran
    // would therefore mark seats 0 and 5.
    m_View.SetClientUserItem(5, &idle);
    // The blink timer ticks at the same period: two blinks prove a waiting tick would have come.
    const bool bBlink = m_View.GetBlink();
    ASSERT_TRUE(KivTest::PumpUntil([&] { return m_View.GetBlink() != bBlink; }));
    ASSERT_TRUE(KivTest::PumpUntil([&] { return m_View.GetBlink() == bBlink; }));
    EXPECT_EQ(kTypeNone, m_View.GetSeatType(0));
    EXPECT_EQ(kTypeNone, m_View.GetSeatType(5));
    // The users are locals of this test and this class has no TearDown that empties the seats, so
    // they are taken off before they go out of scope.
    for (WORD i = 0; i < CHornpoolView::kSeats; ++i)
        m_View.SetClientUserItem(i, nullptr);
}

TEST_F(HornpoolView, TheResetEmptiesEverySeatTheQueueAndTheFlags)
{
    const BYTE cbCards[5] = {0x01, 0x02, 0x03, 0x04, 0x05};
    // Every value that the reset must clear is first moved off its default, otherwise the checks
    // afterwards would prove nothing.
    for (WORD i = 0; i < CHornpoolView::kSeats; ++i)
    {
        m_View.GetHandRow(i)->SetCardData(cbCards, 5);
        m_View.GetHandRow(i)->ShowCardFaces(true);
        m_View.GetPairRow(i)->SetCardData(cbCards, 2);
        m_View.SetSeatType(i, 5);
        m_View.SetSeatOpened(i, true);
        m_View.SetSeatAmount(i, 20);
    }
    m_View.SetDealInterval(50);
    // Queued but not dealt: no message is pumped before the reset, so the card is still waiting
    // when the queue is emptied.
    m_View.QueueDealCard(1, 0x11);
    m_View.SetLookonMode(true);
    m_View.SetTableState(CHornpoolView::kStateOpening, true);
    m_View.GetResultWnd().ShowWindow(SW_SHOWNOACTIVATE);

    m_View.ResetGameView();
    for (WORD i = 0; i < CHornpoolView::kSeats; ++i)
    {
        EXPECT_EQ(kTypeNone, m_View.GetSeatType(i));
        EXPECT_FALSE(m_View.IsSeatOpened(i));
        EXPECT_EQ(0, m_View.GetSeatAmount(i));
        EXPECT_EQ(0, m_View.GetHandRow(i)->GetCardCount());
        // The faces flag is kept apart from the cards, so an empty row is not enough. Left set, it
        // would show the next deal face up.
        EXPECT_FALSE(m_View.GetHandRow(i)->IsAllFacesShown());
        EXPECT_EQ(0, m_View.GetPairRow(i)->GetCardCount());
    }
    EXPECT_EQ(0, m_View.GetDealQueueCount());
    EXPECT_FALSE(m_View.IsLookon());
    EXPECT_FALSE(m_View.IsWaiting());
    EXPECT_EQ(CHornpoolView::kStateFree, m_View.GetTableState());
    EXPECT_FALSE(m_View.GetResultWnd().IsWindowVisible());

    // The queued card never lands: the deal timer went with the queue.
    m_View.QueueDealCard(2, 0x21);
    ASSERT_TRUE(KivTest::PumpUntil([&] { return !m_Engine.Of(kDealDone).empty(); }));
    EXPECT_EQ(0, m_View.GetHandRow(1)->GetCardCount());
    EXPECT_EQ(1, m_View.GetHandRow(2)->GetCardCount());
}

TEST_F(HornpoolView, TheLayoutPlacesSeatsRowsButtonsAndThePopupFromThePlateSize)
{
    // PNG_INFO_OTHER is two cells of 210 x 64: W 210, H 64; the view is 780 x 700.
    const int c = kViewWidth / 2, d = kViewHeight / 2, W = 210, H = 64;
    const CPoint seats[CHornpoolView::kSeats] = {
        {c, H / 2 + 36},
        {kViewWidth - W / 2 - 40, d - H / 2 - 33},
        {kViewWidth - W / 2 - 40, d + H / 2 + 7},
        {c + 35, kViewHeight - H / 2 - 46},
        {W / 2 + 40, d + H / 2 + 7},
        {W / 2 + 40, d - H / 2 - 33},
    };
    const BYTE cbCards[5] = {0x01, 0x02, 0x03, 0x04, 0x05};
    for (WORD i = 0; i < CHornpoolView::kSeats; ++i)
    {
        EXPECT_EQ(seats[i], m_View.GetSeatPoint(i)) << "seat " << i;
        m_View.GetHandRow(i)->SetCardData(cbCards, 5);
        m_View.GetPairRow(i)->SetCardData(cbCards, 2);
        // The own seat point lies 35 pixels right of the view's centre but its rows do not: 425 -
        // 35 = 390. The other rows are centred on their seat.
        const int x = seats[i].x - (i == CHornpoolView::kOwnSeat ? 35 : 0);
        // Centres are compared, so the check does not depend on how wide the rows are with their
        // cards: 20 pixels above the seat point for the hand, 50 for the pair.
        EXPECT_EQ(CPoint(x, seats[i].y - 20), ChildRect(m_View.GetHandRow(i)->GetSafeHwnd()).CenterPoint());
        EXPECT_EQ(CPoint(x, seats[i].y - 50), ChildRect(m_View.GetPairRow(i)->GetSafeHwnd()).CenterPoint());
    }
    EXPECT_EQ(CPoint(c, d - 30), m_View.GetDealStart());
    EXPECT_EQ(CPoint(c - 36, kViewHeight - 250), m_View.GetOwnResultPoint());

    // Drawn buttons (90 x 36 cells) centred beside the own seat; start and open share a place.
    const CPoint own = seats[CHornpoolView::kOwnSeat];
    // In numbers (530, 554)-(620, 590), a 90 x 36 cell around (575, 572).
    EXPECT_EQ(CRect(own.x + 150 - 45, own.y - 50 - 18, own.x + 150 + 45, own.y - 50 + 18),
              m_View.GetDrawnButtonRect(CHornpoolView::kButtonStart));
    EXPECT_EQ(m_View.GetDrawnButtonRect(CHornpoolView::kButtonStart),
              m_View.GetDrawnButtonRect(CHornpoolView::kButtonOpen));
    EXPECT_EQ(CPoint(own.x + 150, own.y + 30), m_View.GetDrawnButtonRect(CHornpoolView::kButtonTip).CenterPoint());

    // The switches on the own plate (210 x 150, centred on the seat point).
    const CPoint plate(own.x - 105, own.y - 75);
    EXPECT_EQ(plate + CPoint(12, 10), ChildRect(m_View.GetAutoOffButton().GetSafeHwnd()).TopLeft());
    EXPECT_EQ(plate + CPoint(12, 98), ChildRect(m_View.GetAutoOnButton().GetSafeHwnd()).TopLeft());

    // The popup at (c - 185, d - 153) of the view, on the screen.
    CRect rcPopup;
    m_View.GetResultWnd().GetWindowRect(&rcPopup);
    // The popup is a top-level window and reports screen coordinates, so the expected view point
    // (205, 197) is converted before the two are compared. 185 is half the popup's width of 370.
    CPoint ptExpected(c - 185, d - 153);
    m_View.ClientToScreen(&ptExpected);
    EXPECT_EQ(ptExpected, rcPopup.TopLeft());

    EXPECT_EQ(CPoint(c - 219, kViewHeight - 130), m_View.m_ptAvatar[3]);
    EXPECT_EQ(CPoint(kViewWidth - 70, d - 150), m_View.m_ptAvatar[1]);
}

// A plain TEST without the fixture: FormatScore is static and needs no window.
TEST(HornpoolViewScore, ScoresAreGroupedByThousands)
{
    // The cases sit on the edges of the grouping. 999 and 100000 must not get a leading comma, and
    // in -1000 and -12345 the sign must not count as a digit. INT64_MIN has no positive
    // counterpart in 64 bits, so a formatter that simply negates its input would get it wrong.
    const struct
    {
        LONGLONG lScore;
        const wchar_t* pszText;
    } cases[] = {
        {0, L"0"},
        {7, L"7"},
        {999, L"999"},
        {1000, L"1,000"},
        {-1000, L"-1,000"},
        {1234567, L"1,234,567"},
        {-12345, L"-12,345"},
        {100000, L"100,000"},
        {INT64_MAX, L"9,223,372,036,854,775,807"},
        {INT64_MIN, L"-9,223,372,036,854,775,808"},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(c.pszText, CHornpoolView::FormatScore(c.lScore).GetString()) << c.lScore;
}
