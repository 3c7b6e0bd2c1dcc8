// What Hornduel's view keeps and sends: the layout's points and buttons, the commands the
// buttons send to the engine, the deal queue and its flight, the stakes' appearance, the
// automatic-opening picture and the reset.
#include <windows.h>

#include "games/bull/hornduel/HornduelResource.h"
#include "tests/games/bull/hornduel/view/HornduelViewHost.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

#include <gtest/gtest.h>

using namespace HornduelViewTest;

namespace
{
// The layout is written as offsets from the middle (390) and from the bottom edge (700): stake box
// 1 at (x - 56, cy - 285) is (334, 415).
constexpr int x = kViewWidth / 2;
constexpr int cy = kViewHeight;

// Drives the view through its public calls, timer ticks and commands, then reads back its stored
// state and the messages its engine window recorded; no picture is compared here.
class HornduelViewState : public HornduelViewFixture
{
protected:
    void SetUp() override
    {
        HornduelViewFixture::SetUp();
        // The redraw ticks are not what these tests watch.
        ::KillTimer(ViewWnd(), CBankerBullView::kTimerRedraw);
    }
    // SendMessage runs the view's timer handler before it returns, and does so whether or not that
    // timer is set, so a test can step through a flight without waiting.
    void Tick(UINT_PTR nTimer) { ::SendMessageW(ViewWnd(), WM_TIMER, nTimer, 0); }
    // Returns how many cards the upper row holds and writes them to the buffer, which needs room
    // for a full hand of five.
    int CardsOf(WORD wChair, BYTE cbCards[5]) { return m_View.UpperCards(wChair).GetCards(cbCards); }
    // The engine's queue is emptied first so that a message still waiting is counted. The list
    // covers everything recorded since it was last cleared, which is why a size of 1 also rules
    // out a second message.
    std::vector<EngineMessage> DealDone()
    {
        // An EXPECT, because gtest's ASSERT macros return without a value and cannot be used in a
        // function that returns one.
        EXPECT_TRUE(m_Engine.Drain());
        return m_Engine.Of(CBankerBullView::kMsgDealDone);
    }
};
} // namespace

TEST_F(HornduelViewState, TheLayoutPlacesEverySeatsPoints)
{
    // Each row holds points already read from the view at 780 x 700, so the resize further down
    // does not affect the comparison. An empty card row has no width, and its deal target is then
    // its anchor.
    const struct
    {
        const char* pszPoint;
        CPoint ptShown;
        CPoint ptExpected;
    } points[] = {
        {"avatar 0", m_View.m_ptAvatar[0], {x - 36, 9}},
        {"avatar 1", m_View.m_ptAvatar[1], {x - 36, cy - 62}},
        {"nickname 0", m_View.m_ptNickName[0], {x + 32, 9}},
        {"nickname 1", m_View.m_ptNickName[1], {x + 32, cy - 62}},
        {"ready 0", m_View.m_ptReady[0], {x - 119, 9}},
        {"ready 1", m_View.m_ptReady[1], {x - 119, cy - 62}},
        {"clock 0", m_View.m_ptClock[0], {x - 20, 121}},
        {"clock 1", m_View.m_ptClock[1], {x - 20, cy - 259}},
        {"banker 0", m_View.GetBankerPoint(0), {x - 91, 17}},
        {"banker 1", m_View.GetBankerPoint(1), {x - 90, cy - 70}},
        {"stake box 0", m_View.GetStakeBoxPoint(0), {x - 56, 206}},
        {"stake box 1", m_View.GetStakeBoxPoint(1), {x - 56, cy - 285}},
        {"bull value 0", m_View.GetBullValuePoint(0), {x + 85, 129}},
        {"bull value 1", m_View.GetBullValuePoint(1), {x + 85, cy - 161}},
        {"upper cards 0", m_View.UpperCards(0).GetAnchor(), {x, 80}},
        {"upper cards 1", m_View.UpperCards(1).GetAnchor(), {x, cy - 68}},
        {"lower cards 0", m_View.LowerCards(0).GetAnchor(), {x, 46}},
        {"lower cards 1", m_View.LowerCards(1).GetAnchor(), {x, cy - 102}},
        {"deal origin", m_View.GetDealOrigin(), {x, cy / 2 - 30}},
        {"deal target 0 (empty row)", m_View.GetDealTarget(0), {x, 80}},
        {"deal target 1 (empty row)", m_View.GetDealTarget(1), {x, cy - 68}},
        {"start", ChildRect(m_View.m_btStart.GetSafeHwnd()).TopLeft(), {x - 44, cy - 246}},
        {"open", ChildRect(m_View.m_btOpen.GetSafeHwnd()).TopLeft(), {x + 15, cy - 237}},
        {"bull", ChildRect(m_View.m_btBull.GetSafeHwnd()).TopLeft(), {x - 118, cy - 237}},
        {"re-arrange", ChildRect(m_View.m_btArrange.GetSafeHwnd()).TopLeft(), {x - 102, cy - 237}},
        {"stake 117", ChildRect(m_View.m_btStake[0].GetSafeHwnd()).TopLeft(), {x - 230, cy - 186}},
        {"stake 114", ChildRect(m_View.m_btStake[1].GetSafeHwnd()).TopLeft(), {x - 100, cy - 186}},
        {"stake 115", ChildRect(m_View.m_btStake[2].GetSafeHwnd()).TopLeft(), {x + 30, cy - 186}},
        {"stake 116", ChildRect(m_View.m_btStake[3].GetSafeHwnd()).TopLeft(), {x + 160, cy - 186}},
        {"call", ChildRect(m_View.m_btCall.GetSafeHwnd()).TopLeft(), {x - 99, cy - 188}},
        {"pass", ChildRect(m_View.m_btPass.GetSafeHwnd()).TopLeft(), {x + 10, cy - 188}},
        {"voice", ChildRect(m_View.m_btVoice.GetSafeHwnd()).TopLeft(),
         {x, cy - ChildRect(m_View.m_btVoice.GetSafeHwnd()).Height() - 5}},
    };
    for (const auto& point : points)
        EXPECT_EQ(point.ptExpected, point.ptShown) << point.pszPoint;
    // The buttons take their pictures' cell size and start hidden; the voice button is
    // never shown.
    EXPECT_EQ(CSize(88, 36), ChildRect(m_View.m_btStart.GetSafeHwnd()).Size());
    // The administrator button is reached through an accessor, the others through members; all of
    // them have to start hidden, as the game shows each one only in its own phase.
    CWnd* const buttons[] = {&m_View.m_btStart, &m_View.m_btOpen,     &m_View.m_btBull,     &m_View.m_btArrange,
                             &m_View.m_btStake[0], &m_View.m_btStake[1], &m_View.m_btStake[2], &m_View.m_btStake[3],
                             &m_View.m_btCall,  &m_View.m_btPass,     &m_View.m_btVoice,    &m_View.GetAdminButton()};
    for (CWnd* pButton : buttons)
        EXPECT_FALSE(pButton->IsWindowVisible()) << pButton->GetDlgCtrlID();

    // A resize moves everything with the centre.
    m_View.SetWindowPos(nullptr, 0, 0, 700, 600, SWP_NOZORDER | SWP_NOMOVE);
    // At 700 x 600 the middle is 350, so the box is expected at (294, 315): the offsets are the
    // same and only the middle and the bottom edge have moved.
    EXPECT_EQ(CPoint(350 - 56, 600 - 285), m_View.GetStakeBoxPoint(1));
    EXPECT_EQ(CPoint(350 - 44, 600 - 246), ChildRect(m_View.m_btStart.GetSafeHwnd()).TopLeft());
}

TEST_F(HornduelViewState, EveryCommandSendsItsMessageToTheEngine)
{
    // Several buttons share a message and differ in its parameters. The four stake buttons send
    // WM_USER + 110 with wParam running 4 to 1 while lParam runs 1 to 4, and WM_USER + 112 carries
    // 1 for a call and 0 for a pass.
    const struct
    {
        UINT uId;
        UINT uMessage;
        WPARAM wParam;
        LPARAM lParam;
    } commands[] = {
        {130, WM_USER + 99, 0, 0},  {100, WM_USER + 100, 0, 0}, {111, WM_USER + 101, 0, 0},
        {113, WM_USER + 102, 0, 0}, {117, WM_USER + 110, 4, 1}, {114, WM_USER + 110, 3, 2},
        {115, WM_USER + 110, 2, 3}, {116, WM_USER + 110, 1, 4}, {120, WM_USER + 112, 1, 0},
        {119, WM_USER + 112, 0, 0}, {112, WM_USER + 109, 0, 0}, {118, WM_USER + 111, 0, 0},
        {123, WM_USER + 209, 0, 0},
    };
    for (const auto& command : commands)
    {
        // Cleared for every command, so the count of one proves that this command sent its message
        // and nothing besides.
        m_Engine.m_Messages.clear();
        ::SendMessageW(ViewWnd(), WM_COMMAND, MAKEWPARAM(command.uId, BN_CLICKED), 0);
        // Stops here when nothing arrived, since the lines below read the first element.
        ASSERT_EQ(1u, m_Engine.m_Messages.size()) << command.uId;
        EXPECT_EQ(command.uMessage, m_Engine.m_Messages[0].uMessage) << command.uId;
        EXPECT_EQ(command.wParam, m_Engine.m_Messages[0].wParam) << command.uId;
        EXPECT_EQ(command.lParam, m_Engine.m_Messages[0].lParam) << command.uId;
    }
    // 122 redraws and sends nothing; the administrator button without a module neither.
    m_Engine.m_Messages.clear();
    ::SendMessageW(ViewWnd(), WM_COMMAND, MAKEWPARAM(122, BN_CLICKED), 0);
    ::SendMessageW(ViewWnd(), WM_COMMAND, MAKEWPARAM(124, BN_CLICKED), 0);
    EXPECT_TRUE(m_Engine.m_Messages.empty());

    // A real click on a shown button reaches the engine the same way.
    m_View.m_btCall.ShowWindow(SW_SHOW);
    // BM_CLICK makes the button notify its parent itself, so this also covers the link from the
    // control to the command, which the loop above skips by sending WM_COMMAND directly.
    m_View.m_btCall.SendMessageW(BM_CLICK, 0, 0);
    ASSERT_EQ(1u, m_Engine.Of(WM_USER + 112).size());
    EXPECT_EQ(1u, m_Engine.Of(WM_USER + 112)[0].wParam);
}

TEST_F(HornduelViewState, TheStakeButtonsShowTheStakesAs64BitNumbers)
{
    // The highest stake divided by 1, 2, 3 and 4, with the third rounded down. 5000000000 passes
    // 32 bits altogether, while 2500000000 fits an unsigned number but would turn negative in a
    // signed one.
    const LONGLONG lStakes[4] = {5000000000LL, 2500000000LL, 1666666666LL, 1250000000LL};
    m_View.SetStakeCaptions(lStakes);
    const wchar_t* const pszExpected[4] = {L"5000000000", L"2500000000", L"1666666666", L"1250000000"};
    for (int i = 0; i < 4; ++i)
    {
        CString strCaption;
        m_View.m_btStake[i].GetWindowTextW(strCaption);
        EXPECT_STREQ(pszExpected[i], static_cast<LPCWSTR>(strCaption));
    }
    // The lowest value has no positive counterpart in 64 bits, so a formatter that first drops the
    // sign by negating would go wrong here.
    EXPECT_STREQ(L"-9223372036854775808", static_cast<LPCWSTR>(CBankerBullView::FormatAmount(LLONG_MIN)));
    EXPECT_STREQ(L"9223372036854775807", static_cast<LPCWSTR>(CBankerBullView::FormatAmount(LLONG_MAX)));
}

TEST_F(HornduelViewState, ADealtCardFliesStepByStepToItsRowAndTheLastSendsDealDone)
{
    // Steps by hand: the timer is killed after the first card starts.
    m_View.QueueDealCard(0, 0x11);
    m_View.QueueDealCard(1, 0x22);
    m_View.QueueDealCard(5, 0x33); // no such chair
    ::KillTimer(ViewWnd(), CBankerBullView::kTimerDeal);
    // The card for chair 5 was refused when it was queued, so it neither flies nor delays the end
    // of the deal.
    ASSERT_EQ(2, m_View.GetDealQueueCount());
    EXPECT_EQ(m_View.GetDealOrigin(), m_View.GetDealPoint());

    for (WORD wChair = 0; wChair < 2; ++wChair)
    {
        SCOPED_TRACE(wChair);
        // Read afresh for each card, before its first step: the target belongs to the chair whose
        // turn it is, and a row's corner moves as it fills.
        const CPoint ptOrigin = m_View.GetDealOrigin();
        const CPoint ptTarget = m_View.GetDealTarget(wChair);
        // One step for each full 80 pixels of the longer side. Chair 0 is 240 away, giving 3
        // steps; chair 1 is 312 away, and 312 / 80 is cut to 3 as well.
        const int nSteps = std::max(std::abs(ptTarget.x - ptOrigin.x), std::abs(ptTarget.y - ptOrigin.y)) / 80;
        // A target nearer than 80 pixels would give 0 steps; the view takes at least one, which
        // also keeps the division below from dividing by zero.
        ASSERT_EQ(std::max(nSteps, 1), m_View.GetDealSteps());
        // Covers the steps before the last. For chair 0 the card passes y = 240 and 160, for chair
        // 1 y = 424 and 528; the tick after the loop lands it.
        for (int i = 1; i < m_View.GetDealSteps(); ++i)
        {
            Tick(CBankerBullView::kTimerDeal);
            const CPoint pt = m_View.GetDealPoint();
            EXPECT_EQ(ptOrigin.x + (ptTarget.x - ptOrigin.x) * i / nSteps, pt.x) << "step " << i;
            EXPECT_EQ(ptOrigin.y + (ptTarget.y - ptOrigin.y) * i / nSteps, pt.y) << "step " << i;
            BYTE cbCards[5];
            EXPECT_EQ(0, CardsOf(wChair, cbCards)) << "in flight, not yet in the row";
        }
        // The landing tick also brings the next queued card to its start, so the second round of
        // the loop begins with a fresh flight.
        Tick(CBankerBullView::kTimerDeal);
        BYTE cbCards[5];
        ASSERT_EQ(1, CardsOf(wChair, cbCards)) << "landed at its target";
        EXPECT_EQ(wChair == 0 ? 0x11 : 0x22, cbCards[0]);
    }
    EXPECT_EQ(0, m_View.GetDealQueueCount());
    // Two cards landed but only one message is sent: it marks the end of the whole queue, not of a
    // single card.
    EXPECT_EQ(1u, DealDone().size());
}

TEST_F(HornduelViewState, TheDealTimerDealsFiveCardsToEachSeatInOrder)
{
    // The hands share no card, so one that went to the wrong chair shows up in the comparison.
    const BYTE cbHands[2][5] = {{0x01, 0x02, 0x03, 0x04, 0x05}, {0x31, 0x32, 0x33, 0x34, 0x35}};
    for (int i = 0; i < 5; ++i)
        for (WORD wChair = 0; wChair < 2; ++wChair)
            m_View.QueueDealCard(wChair, cbHands[wChair][i]);
    // The second seat's row grows: each flight goes to the row's corner as it stands.
    ASSERT_TRUE(KivTest::PumpUntil([&] { return m_View.GetDealQueueCount() == 0; }, 10000));
    // The queue being empty is what ends the wait; the message is then collected by DealDone.
    ASSERT_EQ(1u, DealDone().size());
    for (WORD wChair = 0; wChair < 2; ++wChair)
    {
        BYTE cbCards[5] = {};
        ASSERT_EQ(5, CardsOf(wChair, cbCards));
        // Compares the order as well as the cards, since a row must keep them as they were queued
        // for its chair.
        EXPECT_TRUE(std::equal(cbCards, cbCards + 5, cbHands[wChair])) << wChair;
    }
}

TEST_F(HornduelViewState, FinishDealPutsEveryQueuedCardInAtOnce)
{
    // With an empty queue the call has to stay silent, or the engine would be told of a deal that
    // never took place.
    m_View.FinishDeal();
    EXPECT_TRUE(DealDone().empty()) << "nothing queued, nothing sent";

    // Chair 1 is queued on both sides of chair 0, to show that finishing follows the queue and
    // still keeps each chair's own order.
    m_View.QueueDealCard(1, 0x0A);
    m_View.QueueDealCard(0, 0x1B);
    m_View.QueueDealCard(1, 0x2C);
    m_View.FinishDeal();
    EXPECT_EQ(0, m_View.GetDealQueueCount());
    BYTE cbCards[5];
    ASSERT_EQ(2, CardsOf(1, cbCards));
    EXPECT_EQ(0x0A, cbCards[0]);
    EXPECT_EQ(0x2C, cbCards[1]);
    ASSERT_EQ(1, CardsOf(0, cbCards));
    EXPECT_EQ(1u, DealDone().size());
    // The timer is gone: nothing more lands and no second message comes.
    EXPECT_FALSE(::KillTimer(ViewWnd(), CBankerBullView::kTimerDeal));

    // A row holds five cards at most.
    for (int i = 0; i < 7; ++i)
        m_View.QueueDealCard(0, static_cast<BYTE>(0x31 + i));
    // Chair 0 already holds 0x1B, so eight cards are offered in all and the surplus is dropped.
    // The buffers passed to GetCards have five places, so the limit protects them too.
    m_View.FinishDeal();
    EXPECT_EQ(5, CardsOf(0, cbCards));
}

TEST_F(HornduelViewState, AResetDuringTheDealDropsTheCardsNotYetFlown)
{
    m_View.QueueDealCard(0, 0x11);
    m_View.QueueDealCard(1, 0x12);
    m_View.QueueDealCard(0, 0x13);
    // Called before any message is pumped, so no card has landed and the first one, already on its
    // way, has to vanish with the rest.
    m_View.ResetGameView();
    EXPECT_EQ(0, m_View.GetDealQueueCount());
    BYTE cbCards[5];
    EXPECT_EQ(0, CardsOf(0, cbCards));
    EXPECT_EQ(0, CardsOf(1, cbCards));

    // The next deal lands alone: none of the dropped cards come after it.
    m_View.QueueDealCard(1, 0x3D);
    // Waits for the message instead of the empty queue, so a leftover card still flying ahead of
    // this one would have landed and would be found in the rows.
    ASSERT_TRUE(KivTest::PumpUntil([&] { return !m_Engine.Of(CBankerBullView::kMsgDealDone).empty(); }, 5000));
    EXPECT_EQ(0, CardsOf(0, cbCards));
    ASSERT_EQ(1, CardsOf(1, cbCards));
    EXPECT_EQ(0x3D, cbCards[0]);
    // The reset itself must not report a finished deal; the single message belongs to the card
    // queued after it.
    EXPECT_EQ(1u, DealDone().size());
}

TEST_F(HornduelViewState, AnAnimatedStakeShowsAtTheNextTickAndAChairAboveTheLastClearsAll)
{
    m_View.ShowStake(0, 300, false);
    EXPECT_EQ(300, m_View.GetStake(0));
    // With true the amount is only stored as pending, and the old stake of chair 0 stays until the
    // timer's tick.
    m_View.ShowStake(1, 5000000000LL, true);
    EXPECT_EQ(0, m_View.GetStake(1)) << "shown 50 ms later";
    ASSERT_TRUE(KivTest::PumpUntil([&] { return m_View.GetStake(1) == 5000000000LL; }));
    // The tick replaced every chair's stake: one without a pending amount shows none.
    EXPECT_EQ(0, m_View.GetStake(0));
    // KillTimer returns FALSE when the window has no timer with that id, which the tests use to
    // ask whether one is still running.
    EXPECT_FALSE(::KillTimer(ViewWnd(), CBankerBullView::kTimerStake)) << "the tick stopped its timer";

    m_View.ShowStake(0, 7, false);
    // The first chair number past the last clears the stakes of both chairs, whatever amount and
    // flag come with it.
    m_View.ShowStake(2, 0, false);
    EXPECT_EQ(0, m_View.GetStake(0));
    EXPECT_EQ(0, m_View.GetStake(1));
}

TEST_F(HornduelViewState, TheMarksAndWaitsAreKeptPerChair)
{
    m_View.ShowBanker(1);
    EXPECT_EQ(1, m_View.GetBanker());
    // kNoChair is accepted as a value of its own and takes the banker's flag away.
    m_View.ShowBanker(CBankerBullView::kNoChair);
    EXPECT_EQ(CBankerBullView::kNoChair, m_View.GetBanker());
    m_View.ShowBanker(2);
    EXPECT_EQ(CBankerBullView::kNoChair, m_View.GetBanker()) << "no such chair";
    m_View.ShowCallWait(0);
    EXPECT_EQ(0, m_View.GetCallWait());
    m_View.ShowCallWait(255);
    // 255 stands for no pending call, so chair 0 stays distinct from nobody.
    EXPECT_EQ(255, m_View.GetCallWait());
    m_View.ShowBullValue(1, 7);
    // There is no chair 2; the call must leave the values of the two real chairs untouched.
    m_View.ShowBullValue(2, 7);
    EXPECT_EQ(7, m_View.GetBullValue(1));
    EXPECT_EQ(255, m_View.GetBullValue(0));
    m_View.ShowOpenMark(0, true);
    m_View.ShowStakeBox(1, true);
    EXPECT_TRUE(m_View.IsOpenMark(0));
    EXPECT_TRUE(m_View.IsStakeBoxShown(1));
    // The view gives back this very address, so it keeps a pointer to the record and not a copy of
    // it.
    const tagBullScoreRecord record{5, 9};
    m_View.ShowHistory(0, &record);
    m_View.ShowHistory(2, &record);
    EXPECT_EQ(&record, m_View.GetHistory(0));
    EXPECT_EQ(nullptr, m_View.GetHistory(1));
    m_View.SetOpenWait(true);
    EXPECT_TRUE(m_View.IsOpenWait());
}

TEST_F(HornduelViewState, TheAutomaticOpeningPictureClearsItselfOnItsTimer)
{
    m_View.ShowAutoOpen(true);
    EXPECT_TRUE(m_View.IsAutoOpen());
    // Sends the tick by hand instead of waiting for the timer, which ShowAutoOpen(true) has
    // started.
    Tick(CBankerBullView::kTimerAutoOpen);
    EXPECT_FALSE(m_View.IsAutoOpen());
    EXPECT_FALSE(::KillTimer(ViewWnd(), CBankerBullView::kTimerAutoOpen)) << "cleared, the timer went with it";
    m_View.ShowAutoOpen(true);
    // Hiding the picture early has to stop the timer too, or its tick would come later and cut
    // short a picture shown in the meantime.
    m_View.ShowAutoOpen(false);
    EXPECT_FALSE(::KillTimer(ViewWnd(), CBankerBullView::kTimerAutoOpen));
}

TEST_F(HornduelViewState, TheResetClearsTheStateHidesTheButtonsAndEmptiesTheRows)
{
    const BYTE cbHand[5] = {0x01, 0x12, 0x23, 0x34, 0x05};
    // Everything below is moved away from its starting value first, so that each check after the
    // reset can fail if the reset leaves that item out.
    m_View.ShowBanker(0);
    m_View.ShowCallWait(1);
    m_View.ShowBetWait(true);
    m_View.SetOpenWait(true);
    m_View.ShowAutoOpen(true);
    m_View.RevealAllValues(true);
    m_View.ShowBullValue(0, 10);
    m_View.ShowOpenMark(0, true);
    m_View.ShowStakeBox(1, true);
    // Shown at once, since an animated stake would still read 0 and the check after the reset
    // would prove nothing.
    m_View.ShowStake(1, 40, false);
    m_View.MarkLateJoin(true);
    m_View.m_btStart.ShowWindow(SW_SHOW);
    m_View.m_btStake[2].ShowWindow(SW_SHOW);
    // The voice button is never visible, so for this one the reset is checked by whether it is
    // enabled.
    m_View.m_btVoice.EnableWindow(TRUE);
    for (WORD i = 0; i < 2; ++i)
    {
        m_View.UpperCards(i).LoadCards(cbHand, 5);
        m_View.UpperCards(i).ShowFaces(true);
        m_View.LowerCards(i).LoadCards(cbHand, 2);
    }

    m_View.ResetGameView();
    // The starting values are not all zero: no banker is kNoChair, and no pending call or bull
    // value is 255, because 0 is a real chair and a real value.
    EXPECT_EQ(CBankerBullView::kNoChair, m_View.GetBanker());
    EXPECT_EQ(255, m_View.GetCallWait());
    EXPECT_FALSE(m_View.IsBetWait());
    EXPECT_FALSE(m_View.IsOpenWait());
    EXPECT_FALSE(m_View.IsAutoOpen());
    EXPECT_FALSE(m_View.IsAllRevealed());
    EXPECT_FALSE(m_View.IsLateJoin());
    EXPECT_EQ(255, m_View.GetBullValue(0));
    EXPECT_FALSE(m_View.IsOpenMark(0));
    EXPECT_FALSE(m_View.IsStakeBoxShown(1));
    EXPECT_EQ(0, m_View.GetStake(1));
    EXPECT_FALSE(m_View.m_btStart.IsWindowVisible());
    EXPECT_FALSE(m_View.m_btStake[2].IsWindowVisible());
    EXPECT_FALSE(m_View.m_btVoice.IsWindowEnabled());
    for (WORD i = 0; i < 2; ++i)
    {
        BYTE cbCards[5];
        EXPECT_EQ(0, m_View.UpperCards(i).GetCards(cbCards));
        // The two rows of a seat return to different states: the upper one was turned up above and
        // must be turned back, while the lower one keeps showing its faces.
        EXPECT_FALSE(m_View.UpperCards(i).IsFacesShown()) << "the hand comes face down";
        EXPECT_EQ(0, m_View.LowerCards(i).GetCards(cbCards));
        EXPECT_TRUE(m_View.LowerCards(i).IsFacesShown()) << "the split's pair stays face up";
    }
}
