// Where Hornquad's view puts things for a client size: one point per view chair (0 top,
// 1 right, 2 bottom = own, 3 left) for each mark, the card controls' anchors and the
// buttons' top-left corners. Kept apart from the window so that the table reads as one.
#pragma once

#include <windows.h>

#include "platform/framework/Gdi.h"

struct tagHornquadCardAnchor
{
    CPoint ptAnchor;
    BYTE cbHorizontal; // CBullCardControl::Align
    BYTE cbVertical;
};

struct tagHornquadLayout
{
    static constexpr int kChairs = 4;
    static constexpr int kStakeButtons = 4; // 117, 114, 115, 116

    CPoint ptAvatar[kChairs];
    CPoint ptNickName[kChairs];
    CPoint ptOpened[kChairs]; // the opened mark; the frame's ready point
    CPoint ptClock[kChairs];  // kept for the frame; the clock draws at ptCentreClock
    CPoint ptReady[kChairs];  // the ready mark and the base of the call-wait picture
    CPoint ptBanker[kChairs];
    CPoint ptStakeBox[kChairs];
    CPoint ptChipStart[kChairs]; // where a stake's chip flight starts
    CPoint ptBullValue[kChairs];
    tagHornquadCardAnchor Upper[kChairs];
    tagHornquadCardAnchor Lower[kChairs];

    CPoint ptCentreClock; // every chair's clock
    CPoint ptWaitBet;     // top centre of "WAIT_BET"
    CPoint ptAutoOpen;    // top centre of "AUTO_OPEN"
    CPoint ptDealOrigin;

    CPoint ptStart;
    CPoint ptOpen;
    CPoint ptBull;
    CPoint ptArrange;
    CPoint ptStake[kStakeButtons];
    CPoint ptCall;
    CPoint ptPass;
};

tagHornquadLayout HornquadLayout(int cx, int cy);

// Button 123: its left edge at the centre, its foot 5 above the view's.
CPoint HornquadVoiceButtonPoint(int cx, int cy, int nButtonHeight);
