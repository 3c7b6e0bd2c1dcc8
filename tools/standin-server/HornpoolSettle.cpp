#include <windows.h>

#include "tools/standin-server/HornpoolSettle.h"

#include <algorithm>
#include <cstring>

tagHornpoolHandValue HornpoolHandValue(const CHornpoolLogic& logic, const BYTE cards[HORNPOOL_HAND_CARDS])
{
    BYTE arranged[HORNPOOL_ARRANGED_BYTES] = {};
    tagHornpoolHandValue value;
    value.cbRank = logic.EvaluateHand(cards, HORNPOOL_HAND_CARDS, arranged, &value.cbTopCard);
    if (value.cbRank <= HORNPOOL_RANK_STEP)
    {
        BYTE sorted[HORNPOOL_HAND_CARDS];
        std::memcpy(sorted, cards, sizeof(sorted));
        logic.SortHand(sorted, HORNPOOL_HAND_CARDS);
        value.cbTopCard = sorted[0];
    }
    return value;
}

LONGLONG HornpoolMultiplier(BYTE rank)
{
    const BYTE points = rank / HORNPOOL_RANK_STEP;
    return points >= HORNPOOL_POINTS_BULL_BULL ? 3 : points >= 7 ? 2 : 1;
}

namespace
{
// True when chair a's hand beats chair b's (a < b).
bool Beats(const tagHornpoolHandValue& a, const tagHornpoolHandValue& b)
{
    if (a.cbRank != b.cbRank)
        return a.cbRank > b.cbRank;
    return a.cbTopCard >= b.cbTopCard;
}
} // namespace

tagHornpoolSettlement SettleHornpool(const CHornpoolLogic& logic, const tagHornpoolRound& round, LONGLONG base)
{
    tagHornpoolSettlement result;
    tagHornpoolHandValue values[HORNPOOL_CHAIRS];
    bool bestFound = false;
    for (WORD c = 0; c < HORNPOOL_CHAIRS; ++c)
    {
        if (round.cbPlaying[c] == 0 || round.cbLeft[c] != 0)
            continue;
        values[c] = HornpoolHandValue(logic, round.cbCards[c]);
        result.cbRank[c] = values[c].cbRank;
        if (!bestFound || !Beats(values[result.wBestChair], values[c]))
            result.wBestChair = c;
        bestFound = true;
    }
    for (WORD a = 0; a < HORNPOOL_CHAIRS; ++a)
    {
        for (WORD b = a + 1; b < HORNPOOL_CHAIRS; ++b)
        {
            if (round.cbPlaying[a] == 0 || round.cbPlaying[b] == 0 || (round.cbLeft[a] != 0 && round.cbLeft[b] != 0))
                continue;
            const bool aWins = round.cbLeft[b] != 0 || (round.cbLeft[a] == 0 && Beats(values[a], values[b]));
            const WORD winner = aWins ? a : b;
            const WORD loser = aWins ? b : a;
            const LONGLONG amount = base * HornpoolMultiplier(values[winner].cbRank);
            result.lScore[winner] += amount;
            result.lScore[loser] -= amount;
        }
    }
    return result;
}

void ShuffleHornpoolDeck(std::mt19937& random, BYTE deck[HORNPOOL_DECK_CARDS])
{
    std::memcpy(deck, CHornpoolLogic::s_cbDeck, HORNPOOL_DECK_CARDS);
    for (DWORD i = HORNPOOL_DECK_CARDS - 1; i > 0; --i)
        std::swap(deck[i], deck[random() % (i + 1)]);
}
