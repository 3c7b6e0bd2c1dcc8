#pragma once
// How the stand-in's banker-calling bull host (BankerBullHost.h) offers stakes,
// deals and settles a round, for two chairs (Hornduel) or four (Hornquad).
//
// Stakes: a player's max stake M is the least of base-score x stake-times, its
// own score / 5 and the banker's score / (5 x the other players), at least 1 (5
// is the largest multiple: nobody loses more than the room holds of them); it
// may stake M/1, M/2, M/3 or M/4, each at least 1.
// Settlement: the banker against each other player on its own. The better hand
// (the game's comparison over the host's own bull flags) wins the player's stake
// times the multiple of the winning hand. A player who left loses its stake to
// the banker, a banker who left loses every player's stake to that player; the
// multiple is that of the winner's hand once dealt, else 1; two who both stayed
// in a round cut short before the deal settle nothing. The scores of a round sum
// to zero.
#include <windows.h>

#include "shared/games/BankerBullRecords.h"

#include <random>

constexpr WORD BANKER_BULL_MAX_CHAIRS = 4;
constexpr BYTE BANKER_BULL_DECK_CARDS = 52;
constexpr LONGLONG BANKER_BULL_TOP_MULTIPLE = 5;

// A game's card rules as the host needs them.
struct tagBankerBullRules
{
    // 0 no bull, 1 to 9, 10 bull-bull, 102 and more a special hand.
    BYTE (*HandType)(const BYTE cards[BANKER_BULL_HAND_CARDS]);
    // True when first beats next; the flags are the hands' bull flags.
    bool (*Beats)(const BYTE first[BANKER_BULL_HAND_CARDS], const BYTE next[BANKER_BULL_HAND_CARDS], BYTE firstFlag,
                  BYTE nextFlag);
    LONGLONG (*Multiple)(const BYTE cards[BANKER_BULL_HAND_CARDS]);
};

// The bull flag a hand really has.
BYTE BankerBullFlag(const tagBankerBullRules& rules, const BYTE cards[BANKER_BULL_HAND_CARDS]);

struct tagBankerBullRound
{
    WORD wChairs = 0;
    WORD wBanker = BANKER_BULL_NO_BANKER;
    bool bDealt = false;
    BYTE cbPlaying[BANKER_BULL_MAX_CHAIRS] = {};
    BYTE cbLeft[BANKER_BULL_MAX_CHAIRS] = {};
    LONGLONG lStake[BANKER_BULL_MAX_CHAIRS] = {};
    BYTE cbCards[BANKER_BULL_MAX_CHAIRS][BANKER_BULL_HAND_CARDS] = {};
};

// score: the player's room score; banker: the banker's; others: the players
// who stake against it.
LONGLONG BankerBullMaxStake(LONGLONG base, LONGLONG stakeTimes, LONGLONG score, LONGLONG banker, WORD others);
// The four stakes offered for M, the full stake first.
void BankerBullOffered(LONGLONG maxStake, LONGLONG offered[4]);
bool BankerBullIsOffered(LONGLONG maxStake, LONGLONG stake);

struct tagBankerBullSettlement
{
    LONGLONG lScore[BANKER_BULL_MAX_CHAIRS] = {};
};
tagBankerBullSettlement SettleBankerBull(const tagBankerBullRules& rules, const tagBankerBullRound& round);

// The 52 cards of the bull rules' deck in the generator's order (its raw
// numbers only, which the standard fixes, so a seed deals the same everywhere).
void ShuffleBankerBullDeck(std::mt19937& random, BYTE deck[BANKER_BULL_DECK_CARDS]);
