// The banker bull host's stakes and settlement in process, over hands whose
// order the games' logic fixes: who wins against the banker, who left, and
// amounts past 32 bits.
#include <windows.h>

#include "tools/standin-server/BankerBullHost.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{
// Bull-bull (10 10 10 5 5), bull 7 (ace 3 6 king 7), and two hands without bull
// (2 4 6 8 9), the second's top card the nine of spades, the first's of clubs.
constexpr BYTE kBullBull[5] = {0x3A, 0x2A, 0x1A, 0x35, 0x25};
// The low digit of a card byte is its value and the high digit its suit. Here 3 + 6 + 0x0D (a
// king, worth 10) + 1 makes 20, and bull 7 would need three cards summing to a multiple of ten: 1
// + 3 + 6 = 10, leaving 10 + 7.
constexpr BYTE kBullSeven[5] = {0x01, 0x03, 0x16, 0x0D, 0x07};
constexpr BYTE kNoBull[5] = {0x02, 0x04, 0x06, 0x08, 0x19};
constexpr BYTE kNoBullSpade[5] = {0x22, 0x24, 0x26, 0x28, 0x39};

// Both lists fill from chair 0 upwards, so a hand list shorter than the table leaves its last
// chairs out of the round, and a gap between players cannot be written. The stakes have their own
// count; the banker's place in the list holds 0.
tagBankerBullRound Round(WORD chairs, WORD banker, std::initializer_list<const BYTE*> hands,
                         std::initializer_list<LONGLONG> stakes)
{
    tagBankerBullRound round;
    round.wChairs = chairs;
    round.wBanker = banker;
    round.bDealt = true;
    WORD c = 0;
    for (const BYTE* hand : hands)
    {
        round.cbPlaying[c] = 1;
        std::memcpy(round.cbCards[c++], hand, 5);
    }
    c = 0;
    for (LONGLONG stake : stakes)
        round.lStake[c++] = stake;
    return round;
}
} // namespace

TEST(BankerBullSettle, TheBankerMeetsEachPlayerAndALeaverLosesItsStake)
{
    struct tagCase
    {
        const char* name;
        tagBankerBullRound round;
        // Kept as LONGLONG so that it is written like the scores beside it, and narrowed to a byte
        // when copied into the round.
        std::array<LONGLONG, 4> left; // chairs that left (1)
        std::array<LONGLONG, 4> scores;
    };
    const LONGLONG big = 5000000000LL; // past 32 bits
    // Built apart from the table of cases because it needs bDealt cleared. Chair 3 then pays its
    // bare 300 to the banker on chair 2, and chair 0 keeps its 100.
    tagBankerBullRound early = Round(4, 2, {kNoBull, kBullBull, kBullSeven, kNoBullSpade}, {100, 0, 0, 300});
    early.bDealt = false;
    // In the first case the banker holds bull 7: chair 0 loses 100 x 2, chair 1 wins 10 x 5, and
    // the banker keeps 200 - 50 = 150. In the second, chair 1 left with bull-bull and still loses
    // 10 x 1, because a leaver's own cards do not count.
    const tagCase cases[] = {
        {"bull-bull pays 5, bull 7 takes 2 from no bull", Round(4, 2, {kNoBull, kBullBull, kBullSeven}, {100, 10, 0}),
         {}, {-200, 50, 150, 0}},
        {"the higher top card wins between hands without bull",
         Round(4, 0, {kNoBull, kBullBull, kBullSeven, kNoBullSpade}, {0, 10, 20, 30}), {0, 1, 0, 0}, {-60, -10, 40, 30}},
        {"a player who left loses its stake times the banker's multiple",
         Round(4, 1, {kNoBull, kBullBull, kBullSeven, kNoBullSpade}, {10, 0, 20, 30}), {0, 0, 1, 0},
         {-50, 300, -100, -150}},
        {"a banker who left loses every stake times the player's multiple",
         Round(4, 1, {kNoBull, kBullBull, kBullSeven, kNoBullSpade}, {10, 0, 20, 30}), {0, 1, 0, 0}, {10, -80, 40, 30}},
        {"a player and a banker who both left settle nothing",
         Round(4, 1, {kNoBull, kBullBull, kBullSeven, kNoBullSpade}, {10, 0, 20, 30}), {1, 1, 0, 0}, {0, -70, 40, 30}},
        {"before the deal a leaver loses its bare stake, the others keep theirs", early, {0, 0, 0, 1},
         {0, 0, 300, -300}},
        {"no banker, no settlement", Round(2, BANKER_BULL_NO_BANKER, {kNoBull, kBullBull}, {10, 10}), {}, {}},
        {"64-bit amounts", Round(2, 0, {kBullBull, kNoBull}, {0, big}), {}, {5 * big, -5 * big, 0, 0}},
    };
    for (const tagCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        tagBankerBullRound round = c.round;
        // Four chairs are written and compared even for a two-chair round, which also pins the
        // unused scores at zero.
        for (WORD chair = 0; chair < 4; ++chair)
            round.cbLeft[chair] = BYTE(c.left[chair]);
        const tagBankerBullSettlement settled = SettleBankerBull(HornduelGame().Rules, round);
        EXPECT_EQ(c.scores, (std::array<LONGLONG, 4>{settled.lScore[0], settled.lScore[1], settled.lScore[2],
                                                      settled.lScore[3]}));
    }
}

TEST(BankerBullSettle, TheMaxStakeKeepsEveryLossInsideTheScoresAndOffersFourStakesOfAtLeastOne)
{
    struct tagCase
    {
        LONGLONG base, times, score, banker;
        WORD others;
        LONGLONG most;
    };
    // The expected value is the smallest of the three limits, rounded down and raised to at least
    // 1. In the third case 2000 / (5 x 3) gives 133, below both 1000 and 10000 / 5.
    const tagCase cases[] = {
        {100, 10, 10000, 5000, 1, 1000},                                 // base x times
        {100, 10, 2000, 100000, 1, 400},                                 // own score / 5
        {100, 10, 10000, 2000, 3, 133},                                  // banker / (5 x others)
        {100, 10, 3, 3, 1, 1},                                           // at least 1
        {100, 10, -500, 1000, 1, 1},                                     // a score below nothing
        {1000000000000LL, 10, 100000000000000LL, 100000000000000LL, 3, 6666666666666LL}, // 64 bits
    };
    for (const tagCase& c : cases)
        EXPECT_EQ(c.most, BankerBullMaxStake(c.base, c.times, c.score, c.banker, c.others)) << c.most;

    LONGLONG offered[4];
    // The four stakes are the max and its half, third and quarter, rounded down: 7, 3, 2, 1. With
    // a max of 1 the divisions would give 0, so they are raised to 1.
    BankerBullOffered(7, offered);
    EXPECT_EQ((std::array<LONGLONG, 4>{7, 3, 2, 1}), (std::array<LONGLONG, 4>{offered[0], offered[1], offered[2], offered[3]}));
    BankerBullOffered(1, offered);
    EXPECT_EQ((std::array<LONGLONG, 4>{1, 1, 1, 1}), (std::array<LONGLONG, 4>{offered[0], offered[1], offered[2], offered[3]}));
    // A quarter of the max, rounded down, past 32 bits.
    EXPECT_TRUE(BankerBullIsOffered(6666666666666LL, 1666666666666LL));
    EXPECT_FALSE(BankerBullIsOffered(7, 4));
    // The raise to 1 must not apply to a max of zero, or a chair offered nothing could stake 1.
    EXPECT_FALSE(BankerBullIsOffered(0, 1)) << "no stake offered, none taken";
}
