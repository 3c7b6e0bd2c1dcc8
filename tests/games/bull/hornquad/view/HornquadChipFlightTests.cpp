// The chip flights: their step counts, how a flight moves and lands, and a stake added by
// the right-hand player flying to its box in the real view under the real 50 ms timer,
// its box carrying the amount on the way.
#include <windows.h>

#include "tests/games/bull/hornquad/view/HornquadViewHost.h"

#include <gtest/gtest.h>

#include <vector>

using namespace HornquadViewTest;
using KivTest::CCapture;

namespace
{
struct StepCase
{
    CPoint ptFrom;
    CPoint ptTo;
    int nExtraX;
    int nExtraY;
    int nSteps;
};

TEST(HornquadChipFlightSteps, TheLongerAxisAndItsRandomExtraDecide)
{
    const StepCase cases[] = {
        {{675, 311}, {490, 311}, 0, 0, 3},  // the right seat: 185 across
        {{675, 311}, {490, 311}, 7, 0, 10}, // with the most extra steps across
        {{675, 311}, {490, 311}, 0, 5, 5},  // no distance down, but its extra is the larger
        {{354, 106}, {354, 226}, 2, 0, 2},  // the top seat: 120 down, 0 across + 2
        {{354, 106}, {354, 226}, 0, 1, 3},
        {{10, 10}, {69, 10}, 0, 0, 1},      // under one step's distance: at least one
        {{10, 10}, {10, 10}, 0, 0, 1},      // no distance at all
        {{-58, 291}, {202, 311}, 0, 7, 7},  // the left seat starts outside the view
    };
    for (const StepCase& c : cases)
        EXPECT_EQ(c.nSteps, CHornquadChipFlight::StepCount(c.ptFrom, c.ptTo, c.nExtraX, c.nExtraY))
            << "from (" << c.ptFrom.x << ", " << c.ptFrom.y << ") to (" << c.ptTo.x << ", " << c.ptTo.y << ") + "
            << c.nExtraX << ", " << c.nExtraY;
}

TEST(HornquadChipFlight, AFlightMovesBothCoordinatesAndLandsOnItsBox)
{
    CHornquadChipFlight flights;
    const CPoint ptFrom(-58, 291), ptTo(202, 311);
    flights.Start(3, ptFrom, ptTo, 4000, 4);
    EXPECT_TRUE(flights.IsFlying(3));
    EXPECT_EQ(ptFrom, flights.Current(3)) << "a flight shows at its start until the first tick";
    EXPECT_EQ(4000, flights.Amount(3));
    CPoint ptLast = ptFrom;
    for (int i = 1; i < 4; ++i)
    {
        EXPECT_TRUE(flights.Tick());
        const CPoint pt = flights.Current(3);
        EXPECT_GT(pt.x, ptLast.x) << "tick " << i;
        EXPECT_GE(pt.y, ptLast.y) << "tick " << i;
        EXPECT_LT(pt.x, ptTo.x) << "tick " << i << " lands early";
        EXPECT_EQ(4000, flights.Amount(3)) << "tick " << i;
        ptLast = pt;
    }
    EXPECT_FALSE(flights.Tick()) << "the last step ends the only flight";
    EXPECT_EQ(ptTo, flights.Current(3));
    EXPECT_FALSE(flights.IsFlying(3));
    EXPECT_EQ(0, flights.Amount(3)) << "a finished flight clears its pending amount";
    EXPECT_FALSE(flights.Tick());
    EXPECT_EQ(ptTo, flights.Current(3)) << "a landed flight stays on its box";
}

TEST(HornquadChipFlight, FlightsOfSeveralChairsRunApartAndBadChairsAreIgnored)
{
    CHornquadChipFlight flights;
    flights.Start(0, {354, 106}, {354, 226}, 100, 2);
    flights.Start(1, {675, 311}, {490, 311}, 200, 5);
    flights.Start(4, {0, 0}, {100, 100}, 300, 2);
    flights.Start(0xFFFF, {0, 0}, {100, 100}, 300, 2);
    EXPECT_FALSE(flights.IsFlying(4));
    EXPECT_EQ(0, flights.Amount(4));
    EXPECT_TRUE(flights.Tick());
    EXPECT_TRUE(flights.Tick()) << "chair 1 is still on its way";
    EXPECT_FALSE(flights.IsFlying(0));
    EXPECT_EQ(CPoint(354, 226), flights.Current(0));
    EXPECT_TRUE(flights.IsFlying(1));
    EXPECT_EQ(2, flights.Step(1));

    // A new stake restarts the chair's flight from its start.
    flights.Start(1, {675, 311}, {490, 311}, 900, 3);
    EXPECT_EQ(0, flights.Step(1));
    EXPECT_EQ(900, flights.Amount(1));
    EXPECT_EQ(CPoint(675, 311), flights.Current(1));

    // A non-positive step count still takes one step.
    flights.Start(2, {0, 0}, {50, 0}, 5, 0);
    EXPECT_EQ(1, flights.Steps(2));
    flights.Clear();
    EXPECT_FALSE(flights.IsAnyFlying());
}

// ---- In the view

class HornquadStakeFlight : public HornquadViewFixture
{
protected:
    // The box and its amount at the point: green frame pixels around, light text inside.
    static void ExpectBoxAt(const CCapture& shown, CPoint pt, const char* pszWhen)
    {
        const CRect rcBox(pt.x, pt.y, pt.x + kBoxWidth, pt.y + kBoxHeight);
        EXPECT_GT(CountNear(shown, rcBox, RGB(0x1E, 0x8A, 0x3A), 12), 300) << pszWhen << ": no green box";
        const CRect rcText(pt.x, pt.y + CHornquadView::kAmountTop, pt.x + CHornquadView::kAmountWidth,
                           pt.y + CHornquadView::kAmountBottom);
        EXPECT_GT(CountNear(shown, rcText, RGB(250, 250, 250), 12), 20) << pszWhen << ": no amount";
    }
};

TEST_F(HornquadStakeFlight, TheRightHandStakeFliesToItsBoxShowingTheAmountAllTheWay)
{
    SeatAll(US_PLAYING);
    const CPoint ptStart(kX + 285, kY - 39), ptBox(kX + 100, kY - 39);
    ASSERT_EQ(ptStart, m_View.GetLayout().ptChipStart[1]);
    ASSERT_EQ(ptBox, m_View.GetLayout().ptStakeBox[1]);

    // As the engine does for an added stake: at its place at once, then with the flight.
    m_View.ShowStake(1, 5000, false);
    m_View.ShowStake(1, 5000, true);
    const DWORD dwStart = ::GetTickCount();
    const CHornquadChipFlight& flight = m_View.GetChipFlight();
    ASSERT_TRUE(flight.IsFlying(1));
    EXPECT_GE(flight.Steps(1), 3) << "185 pixels across are three steps at least";
    EXPECT_EQ(ptStart, m_View.GetStakeBoxDrawPoint(1));

    // Reading the screen pumps the timer on; this test follows the flight's state and
    // the next one reads each step's picture.
    std::vector<CPoint> seen{ptStart};
    int nLastStep = 0;
    while (flight.IsFlying(1))
    {
        ASSERT_TRUE(KivTest::PumpUntil([&] { return flight.Step(1) != nLastStep || !flight.IsFlying(1); }))
            << "the flight stopped at step " << nLastStep;
        nLastStep = flight.Step(1);
        if (!flight.IsFlying(1))
            break;
        const CPoint pt = m_View.GetStakeBoxDrawPoint(1);
        EXPECT_EQ(5000, m_View.GetStake(1)) << "step " << nLastStep;
        EXPECT_EQ(ptStart.y, pt.y) << "the right seat flies straight across";
        EXPECT_LT(pt.x, seen.back().x) << "step " << nLastStep << " moves toward the box";
        EXPECT_GT(pt.x, ptBox.x) << "step " << nLastStep << " is short of the box";
        seen.push_back(pt);
    }
    const DWORD dwFlight = ::GetTickCount() - dwStart;
    EXPECT_GE(dwFlight, 40u) << "one 50 ms step at least";
    EXPECT_EQ(ptBox, m_View.GetStakeBoxDrawPoint(1));
    EXPECT_EQ(5000, m_View.GetStake(1)) << "the landed stake stays in its box";
    const CCapture landed = Shown();
    ExpectBoxAt(landed, ptBox, "landed");
    // Nothing is left where the box flew from.
    EXPECT_EQ(0, CountNear(landed, CRect(ptStart, CSize(kBoxWidth, kBoxHeight)), RGB(0x1E, 0x8A, 0x3A), 12));

    // The timer stopped with the last flight.
    KivTest::Pump(150);
    EXPECT_EQ(ptBox, m_View.GetStakeBoxDrawPoint(1));
    EXPECT_FALSE(flight.IsAnyFlying());
}

TEST_F(HornquadStakeFlight, EveryStepDrawsTheBoxWithItsAmountWhereTheFlightIs)
{
    SeatAll(US_PLAYING);
    const CPoint ptStart(kX + 285, kY - 39), ptBox(kX + 100, kY - 39);
    m_View.ShowStake(1, 5000, false);
    m_View.ShowStake(1, 5000, true);
    // The steps by hand, each read back before the next.
    ::KillTimer(ViewWnd(), CBankerBullView::kTimerStake);
    const CHornquadChipFlight& flight = m_View.GetChipFlight();
    ExpectBoxAt(Shown(), ptStart, "before the first tick");
    int nSteps = 0;
    while (flight.IsFlying(1) && nSteps < 20)
    {
        ::SendMessageW(ViewWnd(), WM_TIMER, CBankerBullView::kTimerStake, 0);
        ++nSteps;
        const CPoint pt = m_View.GetStakeBoxDrawPoint(1);
        const CCapture shown = Shown();
        ExpectBoxAt(shown, pt, flight.IsFlying(1) ? "on the way" : "landed");
        if (flight.IsFlying(1) && pt.x + kBoxWidth <= ptStart.x)
        {
            EXPECT_EQ(0, CountNear(shown, CRect(ptStart, CSize(kBoxWidth, kBoxHeight)), RGB(0x1E, 0x8A, 0x3A), 12))
                << "one box only, at step " << nSteps;
        }
    }
    EXPECT_FALSE(flight.IsFlying(1));
    EXPECT_GE(nSteps, 3);
    EXPECT_EQ(ptBox, m_View.GetStakeBoxDrawPoint(1));
}

TEST_F(HornquadStakeFlight, ClearingEveryStakeOrAResetStopsTheFlights)
{
    SeatAll(US_PLAYING);
    m_View.ShowStake(3, 800, true);
    m_View.ShowStake(0, 900, true);
    ASSERT_TRUE(m_View.GetChipFlight().IsAnyFlying());
    m_View.ShowStake(CHornquadView::kChairs, 0, false);
    EXPECT_FALSE(m_View.GetChipFlight().IsAnyFlying());
    for (WORD i = 0; i < CHornquadView::kChairs; ++i)
        EXPECT_EQ(0, m_View.GetStake(i)) << "chair " << i;
    KivTest::Pump(120);
    EXPECT_EQ(0, m_View.GetStake(3)) << "no tick after the clear brings a stake back";

    m_View.ShowStake(1, 700, true);
    ASSERT_TRUE(m_View.GetChipFlight().IsFlying(1));
    m_View.ResetGameView();
    EXPECT_FALSE(m_View.GetChipFlight().IsAnyFlying());
    EXPECT_EQ(0, m_View.GetStake(1));
    KivTest::Pump(120);
    EXPECT_EQ(0, m_View.GetStake(1));
}
} // namespace
