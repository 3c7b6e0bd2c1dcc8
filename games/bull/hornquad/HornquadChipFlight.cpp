/*
 * Moves each chair's stake along a straight line in whole ticks. StepCount turns the distance into
 * a number of steps, Start stores the flight, Tick advances all of them and Current works out the
 * point from the step count. Landing and Clear differ: a landed flight keeps its end points and
 * steps but loses its amount, so Amount must be read before the Tick that lands it.
 */
#include <windows.h>

#include "games/bull/hornquad/HornquadChipFlight.h"

#include <algorithm>
#include <cstdlib>

int CHornquadChipFlight::StepCount(CPoint ptFrom, CPoint ptTo, int nExtraX, int nExtraY)
{
    // From (0, 0) to (130, -250) with extras 5 and 1: 130 / 60 + 5 = 7 and 250 / 60 + 1 = 5, so 7
    // steps.
    const int nX = std::abs(ptTo.x - ptFrom.x) / kStepDistance + nExtraX;
    const int nY = std::abs(ptTo.y - ptFrom.y) / kStepDistance + nExtraY;
    return std::max({nX, nY, 1});
}

void CHornquadChipFlight::Start(WORD wChair, CPoint ptFrom, CPoint ptTo, LONGLONG lAmount, int nSteps)
{
    if (wChair >= kChairs)
        return;
    m_Flights[wChair] = Flight{ptFrom, ptTo, lAmount, 0, std::max(nSteps, 1), true};
}

bool CHornquadChipFlight::Tick()
{
    for (Flight& flight : m_Flights)
    {
        if (!flight.bFlying)
            continue;
        if (++flight.nStep >= flight.nSteps)
        {
            flight.nStep = flight.nSteps;
            flight.bFlying = false;
            flight.lAmount = 0;
        }
    }
    return IsAnyFlying();
}

void CHornquadChipFlight::Clear()
{
    std::fill(std::begin(m_Flights), std::end(m_Flights), Flight{});
}

bool CHornquadChipFlight::IsFlying(WORD wChair) const
{
    return wChair < kChairs && m_Flights[wChair].bFlying;
}

bool CHornquadChipFlight::IsAnyFlying() const
{
    return std::any_of(std::begin(m_Flights), std::end(m_Flights), [](const Flight& f) { return f.bFlying; });
}

CPoint CHornquadChipFlight::Current(WORD wChair) const
{
    if (wChair >= kChairs)
        return CPoint(0, 0);
    const Flight& f = m_Flights[wChair];
    // A chair never started, or cleared, has zero steps; this return keeps the division below from
    // dividing by zero.
    if (f.nSteps <= 0)
        return f.ptTo;
    // In 64 bits: a far point times many steps stays exact.
    const auto along = [&](LONG from, LONG to) {
        // From 100 to 220 at step 3 of 8: 100 + 120 * 3 / 8 = 145.
        return static_cast<LONG>(from + static_cast<LONGLONG>(to - from) * f.nStep / f.nSteps);
    };
    return CPoint(along(f.ptFrom.x, f.ptTo.x), along(f.ptFrom.y, f.ptTo.y));
}

LONGLONG CHornquadChipFlight::Amount(WORD wChair) const
{
    return wChair < kChairs ? m_Flights[wChair].lAmount : 0;
}

int CHornquadChipFlight::Step(WORD wChair) const
{
    return wChair < kChairs ? m_Flights[wChair].nStep : 0;
}

int CHornquadChipFlight::Steps(WORD wChair) const
{
    return wChair < kChairs ? m_Flights[wChair].nSteps : 0;
}
