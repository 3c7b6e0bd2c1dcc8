#pragma once
// A brute-force reading of five cards of the 52-card deck, written apart from the logic:
// every choice of three cards out of five, the points summed anew each time.
#include <windows.h>

#include "tests/games/bull/reference/HandFaultLog.h"

// 0 no bull, else the points of the two cards left beside a triple on a multiple of ten
// (1-10; every such triple leaves the same).
BYTE RefBullValue(const BullHand& cards);
// Hornduel's type: 105 five face cards, 104 four face cards and a ten, else RefBullValue.
BYTE RefDuelType(const BullHand& cards);
// The hand as the game lays out a bull: the two cards of the lowest pair of positions
// (first position, then second) whose three others make a multiple of ten go last, the
// three keep their order. Without a bull the hand as it is.
BullHand RefFirstPairLayout(const BullHand& cards);
// The first three sum to a multiple of ten and the last two give cbValue.
bool RefIsSplit(const BullHand& arranged, BYTE cbValue);
// Highest face first, the higher card byte first between equal faces (by std::sort).
BullHand RefSorted(BullHand cards);
bool RefSameCards(const BullHand& first, const BullHand& next);

// Calls fnHand with every five-card hand of the 52-card deck (2,598,960), each in an order
// shuffled by a fixed seed, so that order-dependent layouts meet every position.
template <typename Fn>
unsigned RefForEveryHand(Fn fnHand);

#include "tests/games/bull/reference/BullHandReference.inl"
