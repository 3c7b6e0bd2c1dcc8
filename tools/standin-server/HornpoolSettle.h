#pragma once
// How the stand-in's Hornpool host deals and settles a round. Every pair of
// chairs in the round settles on its own: the better hand takes the base score
// times its multiplier from the other (bull-bull 3, bull 7 to 9 2, else 1); a
// chair that left loses to every hand and two that left settle nothing. Hands
// compare by rank, then by top card byte (the highest card of a hand without
// bull), then the lower chair. So the scores of a round sum to zero.
#include <windows.h>

#include "games/bull/hornpool/HornpoolLogic.h"

#include <random>

struct tagHornpoolHandValue
{
    BYTE cbRank = 0;
    BYTE cbTopCard = 0;
};

struct tagHornpoolRound
{
    BYTE cbPlaying[HORNPOOL_CHAIRS] = {};
    BYTE cbLeft[HORNPOOL_CHAIRS] = {};
    BYTE cbCards[HORNPOOL_CHAIRS][HORNPOOL_HAND_CARDS] = {};
};

tagHornpoolHandValue HornpoolHandValue(const CHornpoolLogic& logic, const BYTE cards[HORNPOOL_HAND_CARDS]);
LONGLONG HornpoolMultiplier(BYTE rank);

struct tagHornpoolSettlement
{
    LONGLONG lScore[HORNPOOL_CHAIRS] = {};
    BYTE cbRank[HORNPOOL_CHAIRS] = {};
    WORD wBestChair = 0; // the best hand of those who stayed
};
tagHornpoolSettlement SettleHornpool(const CHornpoolLogic& logic, const tagHornpoolRound& round, LONGLONG base);

// The whole deck in the generator's order (its raw numbers only, which the
// standard fixes, so a seed deals the same with every library).
void ShuffleHornpoolDeck(std::mt19937& random, BYTE deck[HORNPOOL_DECK_CARDS]);
