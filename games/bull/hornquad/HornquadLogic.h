#pragma once
// Hornquad's card logic: the bull value and three-plus-two split of five-card hands from
// the 52-card deck (no special hands: five face cards are bull-bull). No windows and no
// state. Bad input (a byte that is no card, a card twice, a count an operation does not
// take) gets the operation's empty result and leaves the hand as it was; only cbCount
// bytes are ever read.
#include <windows.h>

#include "games/bull/common/BullRules.h"

class CHornquadLogic
{
public:
    CHornquadLogic() = default;
    virtual ~CHornquadLogic() = default;

    // Highest first: face, then card byte.
    void SortHand(BYTE cbCards[], BYTE cbCount) const;
    // The face, but 10 for jack, queen and king.
    BYTE PointValue(BYTE cbCard) const;
    // Bull value of the two cards that give it: point sum, minus 10 above 10.
    BYTE PairValue(BYTE cbFirst, BYTE cbSecond) const;
    // Sorts the five cards, then with a bull rewrites them as the three that make a
    // multiple of ten and the pair that gives the value (positions 3 and 4) and returns
    // the value 1-10; without a bull the hand stays sorted and the result is 0. Any other
    // count, or a hand the deck cannot deal, gives 0 and the hand as it was.
    BYTE GetBullValue(BYTE cbCards[], BYTE cbCount) const;
    // As GetBullValue's split, on the hand in its own order (no sort); true with a bull.
    bool ArrangeBull(BYTE cbCards[], BYTE cbCount) const;
    // One to five dealt cards whose points sum to a multiple of ten.
    bool IsTenMultiple(const BYTE cbCards[], BYTE cbCount) const;
};
