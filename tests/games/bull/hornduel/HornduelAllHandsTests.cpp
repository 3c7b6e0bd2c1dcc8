// Every five-card hand of the deck, each in a shuffled order, against the brute-force
// reference: the type, and a layout that really is three cards on a multiple of ten and
// the pair giving the value, taken at the first pair.
#include <windows.h>

#include "games/bull/hornduel/HornduelLogic.h"
#include "tests/games/bull/reference/BullHandReference.h"

#include <gtest/gtest.h>

namespace
{
TEST(HornduelAllHands, TypeAndLayoutAgreeWithBruteForce)
{
    const CHornduelLogic logic;
    RefFaultLog faults;
    const unsigned nHands = RefForEveryHand([&](const BullHand& hand) {
        const BYTE cbType = logic.GetHandType(hand.data(), 5);
        const BYTE cbExpected = RefDuelType(hand);
        if (cbType != cbExpected)
            faults.Add("type", hand, std::to_string(cbType) + " expected " + std::to_string(cbExpected));

        const BYTE cbValue = RefBullValue(hand);
        BullHand arranged = hand;
        const bool bBull = logic.ArrangeBull(arranged.data(), 5);
        if (bBull != (cbValue != 0))
            faults.Add("bull found", hand, std::to_string(bBull));
        if (arranged != RefFirstPairLayout(hand))
            faults.Add("layout", hand, RefDescribe(arranged));
        if (!RefSameCards(arranged, hand))
            faults.Add("not a permutation", hand, RefDescribe(arranged));
        if (bBull && (!RefIsSplit(arranged, cbValue) || !logic.IsTenMultiple(arranged.data(), 3)))
            faults.Add("split", hand, RefDescribe(arranged));
        if (bBull && logic.PairValue(arranged[3], arranged[4]) != cbValue)
            faults.Add("pair value", hand, RefDescribe(arranged));
        if (cbValue == 10 && !logic.IsTenMultiple(hand.data(), 5))
            faults.Add("ten test of a bull-bull", hand, "");

        BullHand sorted = hand;
        logic.SortHand(sorted.data(), 5);
        if (sorted != RefSorted(hand))
            faults.Add("sort", hand, RefDescribe(sorted));
    });
    EXPECT_EQ(nHands, 2598960u);
    EXPECT_EQ(faults.nFaults, 0u) << faults.text;
}
} // namespace
