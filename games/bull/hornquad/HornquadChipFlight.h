// The chip flights of Hornquad's table: a stake added at a chair flies from the chair's
// start point to its stake box, one step a tick, carrying its amount. One flight a chair;
// a new stake restarts that chair's flight.
#pragma once

#include <windows.h>

#include "platform/framework/Gdi.h"

class CHornquadChipFlight
{
public:
    static constexpr int kChairs = 4;
    static constexpr int kStepDistance = 60; // pixels a step, before the random extra steps

    // Steps for a flight: the larger of |dx| / 60 + nExtraX and |dy| / 60 + nExtraY, at least 1.
    static int StepCount(CPoint ptFrom, CPoint ptTo, int nExtraX, int nExtraY);

    // Out-of-range chairs are ignored.
    void Start(WORD wChair, CPoint ptFrom, CPoint ptTo, LONGLONG lAmount, int nSteps);
    // Every running flight one step on; a flight that reaches its end stops. True while any
    // flight still runs afterwards.
    bool Tick();
    void Clear();

    bool IsFlying(WORD wChair) const;
    bool IsAnyFlying() const;
    CPoint Current(WORD wChair) const;
    LONGLONG Amount(WORD wChair) const;
    int Step(WORD wChair) const;
    int Steps(WORD wChair) const;

private:
    struct Flight
    {
        CPoint ptFrom;
        CPoint ptTo;
        LONGLONG lAmount = 0;
        int nStep = 0;
        int nSteps = 0;
        bool bFlying = false;
    };
    Flight m_Flights[kChairs];
};
