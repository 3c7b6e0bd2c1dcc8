/*
 * Passes each operation on to the stateless CBullRules; only GetBullValue adds an order of its
 * own, check, sort, value, then split. Callers get their array changed in place.
 */
#include <windows.h>

#include "games/bull/hornquad/HornquadLogic.h"

void CHornquadLogic::SortHand(BYTE cbCards[], BYTE cbCount) const
{
    CBullRules::SortHand(cbCards, cbCount);
}

BYTE CHornquadLogic::PointValue(BYTE cbCard) const
{
    return CBullRules::PointValue(cbCard);
}

BYTE CHornquadLogic::PairValue(BYTE cbFirst, BYTE cbSecond) const
{
    return CBullRules::PairValue(cbFirst, cbSecond);
}

BYTE CHornquadLogic::GetBullValue(BYTE cbCards[], BYTE cbCount) const
{
    // Checked before the sort, so a refused hand is not reordered either.
    if (cbCount != BULL_HAND_CARDS || !CBullRules::IsDealtHand(cbCards, cbCount))
        return BULL_VALUE_NONE;
    SortHand(cbCards, cbCount);
    // The value is taken from the sorted hand before the split rewrites it. The split's own result
    // is dropped, because a value of 0 already says there is no bull.
    const BYTE cbValue = CBullRules::BullValue(cbCards, cbCount);
    CBullRules::ArrangeBull(cbCards, cbCount);
    return cbValue;
}

bool CHornquadLogic::ArrangeBull(BYTE cbCards[], BYTE cbCount) const
{
    return CBullRules::ArrangeBull(cbCards, cbCount);
}

bool CHornquadLogic::IsTenMultiple(const BYTE cbCards[], BYTE cbCount) const
{
    return CBullRules::IsTenMultiple(cbCards, cbCount);
}
