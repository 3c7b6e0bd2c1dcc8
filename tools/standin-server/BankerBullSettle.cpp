/*
 * Holds the stateless arithmetic of a banker-calling round: stake limits, offered stakes,
 * settlement and the shuffle. The same division serves the offer and its check, so a stake counts
 * as offered exactly when the list built from the same maximum contains it.
 */
#include <windows.h>

#include "tools/standin-server/BankerBullSettle.h"

#include "games/bull/common/BullRules.h"

#include <algorithm>
#include <cstring>

BYTE BankerBullFlag(const tagBankerBullRules& rules, const BYTE cards[BANKER_BULL_HAND_CARDS])
{
    return rules.HandType(cards) != 0 ? 1 : 0;
}

// With base 100, stake-times 10, score 3000, banker 12000 and three others, the limits are 1000,
// 600 and 12000 / 15 = 800, so the result is 600.
LONGLONG BankerBullMaxStake(LONGLONG base, LONGLONG stakeTimes, LONGLONG score, LONGLONG banker, WORD others)
{
    // The scenario keeps base x stake-times inside 64 bits.
    LONGLONG most = base * stakeTimes;
    most = std::min(most, score / BANKER_BULL_TOP_MULTIPLE);
    // With no opponents the divisor would be zero.
    if (others > 0)
        most = std::min(most, banker / (BANKER_BULL_TOP_MULTIPLE * others));
    return std::max<LONGLONG>(most, 1);
}

void BankerBullOffered(LONGLONG maxStake, LONGLONG offered[4])
{
    // A maximum of 3 gives 3, 1, 1, 1: the last quotient is 0 and is raised to 1.
    for (LONGLONG k = 1; k <= 4; ++k)
        offered[k - 1] = std::max<LONGLONG>(maxStake / k, 1);
}

bool BankerBullIsOffered(LONGLONG maxStake, LONGLONG stake)
{
    // Needed because the offers are raised to 1: without it a chair with maximum 0, such as the
    // banker, could stake 1.
    if (maxStake <= 0)
        return false;
    LONGLONG offered[4];
    BankerBullOffered(maxStake, offered);
    return std::find(std::begin(offered), std::end(offered), stake) != std::end(offered);
}

tagBankerBullSettlement SettleBankerBull(const tagBankerBullRules& rules, const tagBankerBullRound& round)
{
    tagBankerBullSettlement result;
    const WORD banker = round.wBanker;
    if (banker >= round.wChairs)
        return result;
    for (WORD c = 0; c < round.wChairs; ++c)
    {
        if (c == banker || round.cbPlaying[c] == 0 || round.lStake[c] == 0 ||
            (round.cbLeft[c] != 0 && round.cbLeft[banker] != 0))
            continue;
        bool bankerWins;
        // Exactly one of the two may have left here, since the skip above took the pairs where
        // both did.
        if (round.cbLeft[c] != 0 || round.cbLeft[banker] != 0)
            bankerWins = round.cbLeft[c] != 0;
        else if (!round.bDealt)
            continue; // a round cut short before the deal: no hands to compare
        else
            bankerWins = rules.Beats(round.cbCards[banker], round.cbCards[c], BankerBullFlag(rules, round.cbCards[banker]),
                                     BankerBullFlag(rules, round.cbCards[c]));
        const WORD winner = bankerWins ? banker : c;
        const LONGLONG times = round.bDealt ? rules.Multiple(round.cbCards[winner]) : 1;
        // A stake of 200 at multiple 3 moves 600 from loser to winner; the banker's entry
        // accumulates over all its opponents.
        const LONGLONG amount = round.lStake[c] * times;
        result.lScore[winner] += amount;
        result.lScore[bankerWins ? c : banker] -= amount;
    }
    return result;
}

void ShuffleBankerBullDeck(std::mt19937& random, BYTE deck[BANKER_BULL_DECK_CARDS])
{
    std::memcpy(deck, CBullRules::s_cbDeck, BANKER_BULL_DECK_CARDS);
    // Each pass fixes position i by a swap with a position from 0 to i, so no card is lost or
    // doubled.
    for (DWORD i = BANKER_BULL_DECK_CARDS - 1; i > 0; --i)
        std::swap(deck[i], deck[random() % (i + 1)]);
}
