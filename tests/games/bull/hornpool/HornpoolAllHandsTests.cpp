// Every five-card hand of the 54-card deck, each passed in a shuffled order, against the
// brute-force reference: the rank, and an arrangement that really is the hand split into
// a triple on a multiple of ten and a pair giving the points.
#include <windows.h>

#include "games/bull/hornpool/HornpoolLogic.h"
#include "tests/games/bull/hornpool/HandReference.h"
#include "tests/games/bull/reference/HandFaultLog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

namespace
{
TEST(HornpoolAllHands, EvaluateAndSortAgreeWithBruteForce)
{
    const CHornpoolLogic logic;
    std::mt19937 order(20261229);
    RefFaultLog faults;
    unsigned nHands = 0;

    const BYTE* deck = CHornpoolLogic::s_cbDeck;
    // Strictly rising indices visit each set of five cards once: 54 x 53 x 52 x 51 x 50 / 120 =
    // 3162510 hands, the count expected at the end.
    for (int a = 0; a < 54; ++a)
        for (int b = a + 1; b < 54; ++b)
            for (int c = b + 1; c < 54; ++c)
                for (int d = c + 1; d < 54; ++d)
                    for (int e = d + 1; e < 54; ++e)
                    {
                        Hand hand = {deck[a], deck[b], deck[c], deck[d], deck[e]};
                        std::shuffle(hand.begin(), hand.end(), order);
                        ++nHands;

                        const ReferenceReading reference = ReadHand(hand);
                        const Hand sorted = RefSorted(hand);

                        Hand arranged;
                        BYTE cbTop = 0xEE;
                        const BYTE cbRank = logic.EvaluateHand(hand.data(), 5, arranged.data(), &cbTop);
                        if (cbRank != reference.cbRank)
                            faults.Add("rank", hand,
                                std::to_string(cbRank) + " expected " + std::to_string(reference.cbRank));
                        // Sorting both sides ignores the arrangement, so only a lost, repeated or
                        // foreign card makes them differ.
                        if (RefSorted(arranged) != sorted)
                            faults.Add("not a permutation", hand, RefDescribe(arranged));

                        // The lowest rank with a bull is 1 x 20 + 1 = 21 and the highest without
                        // is 13 + 2 = 15. Tie-breaks stay below 20, so dividing by 20 gives the
                        // points back: 217 / 20 = 10.
                        if (cbRank > 20)
                        {
                            if (!IsValidSplit(arranged, static_cast<BYTE>(cbRank / 20), reference.bJokerAsTen))
                                faults.Add("split", hand, RefDescribe(arranged));
                            // Jokers sort first, so a joker at sorted[0] means the hand holds one.
                            // Such a hand may have a lower top card, because a joker filling the
                            // triple need not be picked, and the height check is left out for it.
                            if (std::find(hand.begin(), hand.end(), cbTop) == hand.end())
                                faults.Add("top card not in hand", hand, std::to_string(cbTop));
                            else if (!RefIsJoker(sorted[0]) && RefSortValue(cbTop) != RefSortValue(sorted[0]))
                                faults.Add("top card not the highest", hand, std::to_string(cbTop));
                        }
                        else
                        {
                            if (arranged != sorted)
                                faults.Add("no bull, not sorted", hand, RefDescribe(arranged));
                            if (cbTop != HORNPOOL_CARD_NONE)
                                faults.Add("no bull, top card", hand, std::to_string(cbTop));
                            // One joker can bring two other cards to a multiple of ten, so a hand
                            // with a joker must have a bull.
                            if (RefIsJoker(sorted[0]))
                                faults.Add("joker without bull", hand, "");
                        }

                        Hand own = hand;
                        logic.SortHand(own.data(), 5);
                        if (own != sorted)
                            faults.Add("sort", hand, RefDescribe(own));
                    }

    EXPECT_EQ(nHands, 3162510u);
    // Faults are gathered and asserted after the loops, so one bad hand does not end the run
    // early.
    EXPECT_EQ(faults.nFaults, 0u) << faults.text;
}
} // namespace
