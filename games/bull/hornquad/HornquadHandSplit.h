// How Hornquad's engine splits the own five cards between the upper and the lower card row
// when the player declares or opens: two raised cards are the pair and go below; otherwise
// the first two cards left down go below. Every card stays on the table: the rest stays
// above. No windows, so the tests link it directly.
#pragma once

#include <windows.h>

#include "shared/games/BankerBullRecords.h"

struct tagHornquadHandSplit
{
    BYTE cbUpper[BANKER_BULL_HAND_CARDS];
    BYTE cbUpperCount;
    BYTE cbLower[BANKER_BULL_HAND_CARDS];
    BYTE cbLowerCount;
};

// pRaised / pLowered: the raised and the lowered cards of the upper row, each in hand order
// (at most five together; any more are not read). Above: the raised cards first, then the
// lowered ones that do not go below.
tagHornquadHandSplit HornquadSplitHand(const BYTE* pRaised, BYTE cbRaised, const BYTE* pLowered, BYTE cbLowered);
