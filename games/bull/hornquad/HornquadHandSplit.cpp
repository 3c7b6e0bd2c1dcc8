/*
 * Sorts the raised and lowered cards into two rows in one pass, without looking at card values:
 * only the number of raised cards decides which go below. The counts are cut to five cards in
 * total first, so Append's own bound is a second guard.
 */
#include <windows.h>

#include "games/bull/hornquad/HornquadHandSplit.h"

namespace
{
constexpr BYTE kPairCards = 2;

void Append(BYTE* pRow, BYTE& cbCount, BYTE cbCard)
{
    if (cbCount < BANKER_BULL_HAND_CARDS)
        pRow[cbCount++] = cbCard;
}
} // namespace

tagHornquadHandSplit HornquadSplitHand(const BYTE* pRaised, BYTE cbRaised, const BYTE* pLowered, BYTE cbLowered)
{
    tagHornquadHandSplit split{};
    if (pRaised == nullptr)
        cbRaised = 0;
    if (pLowered == nullptr)
        cbLowered = 0;
    if (cbRaised > BANKER_BULL_HAND_CARDS)
        cbRaised = BANKER_BULL_HAND_CARDS;
    // cbRaised is already at most 5 here, so the difference cannot go negative.
    if (cbLowered > BANKER_BULL_HAND_CARDS - cbRaised)
        cbLowered = BYTE(BANKER_BULL_HAND_CARDS - cbRaised);

    if (cbRaised == kPairCards)
    {
        for (BYTE i = 0; i < cbRaised; ++i)
            Append(split.cbLower, split.cbLowerCount, pRaised[i]);
        for (BYTE i = 0; i < cbLowered; ++i)
            Append(split.cbUpper, split.cbUpperCount, pLowered[i]);
        return split;
    }
    for (BYTE i = 0; i < cbRaised; ++i)
        Append(split.cbUpper, split.cbUpperCount, pRaised[i]);
    // With A raised and B, C, D, E down, B and C go below and the upper row reads A, D, E.
    for (BYTE i = 0; i < cbLowered; ++i)
    {
        if (i < kPairCards)
            Append(split.cbLower, split.cbLowerCount, pLowered[i]);
        else
            Append(split.cbUpper, split.cbUpperCount, pLowered[i]);
    }
    return split;
}
