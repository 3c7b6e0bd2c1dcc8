// Every five-card hand of the deck, each in a shuffled order, against the brute-force
// reference: the bull value (five face cards are bull-bull here), the sorted layout that
// GetBullValue leaves, and ArrangeBull on the hand's own order.
#include <windows.h>

#include "games/bull/hornquad/HornquadLogic.h"
#include "tests/games/bull/reference/BullHandReference.h"

#include <gtest/gtest.h>

namespace
{
TEST(HornquadAllHands, ValueAndLayoutAgreeWithBruteForce)
{
    const CHornquadLogic logic;
    RefFaultLog faults;
    const unsigned nHands = RefForEveryHand([&](const BullHand& hand) {
        const BYTE cbExpected = RefBullValue(hand);
        BullHand valued = hand;
        const BYTE cbValue = logic.GetBullValue(valued.data(), 5);
        if (cbValue != cbExpected)
            faults.Add("value", hand, std::to_string(cbValue) + " expected " + std::to_string(cbExpected));
        if (valued != RefFirstPairLayout(RefSorted(hand)))
            faults.Add("sorted layout", hand, RefDescribe(valued));
        if (cbExpected != 0 && !RefIsSplit(valued, cbExpected))
            faults.Add("sorted split", hand, RefDescribe(valued));

        BullHand arranged = hand;
        const bool bBull = logic.ArrangeBull(arranged.data(), 5);
        if (bBull != (cbExpected != 0) || arranged != RefFirstPairLayout(hand))
            faults.Add("layout", hand, RefDescribe(arranged));
        if (bBull && !RefIsSplit(arranged, cbExpected))
            faults.Add("split", hand, RefDescribe(arranged));
    });
    EXPECT_EQ(nHands, 2598960u);
    EXPECT_EQ(faults.nFaults, 0u) << faults.text;
}
} // namespace
