// Hornquad's card logic on named hands: the sorted bull layout GetBullValue leaves, the
// unsorted one of ArrangeBull, the ten test, the comparison over the bull value; refused hands and counts in the same tables,
// with cards laid against an inaccessible page so a read past the count faults.
#include <windows.h>

#include "games/bull/hornquad/HornquadLogic.h"
#include "tests/games/bull/reference/BullLogicCases.h"
#include "tests/games/bull/reference/BullHandReference.h"
#include "tests/games/bull/reference/PageEndCards.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace
{
// One row checks both methods, which find the same value but may choose different pairs, because
// one searches the sorted hand and the other the hand as given.
struct NamedHand
{
    const char* pszName;
    BullHand cards;
    // Runs from 0 to 10, where 10 is bull-bull. 0 stands both for a hand without a bull and for a
    // refused one, and ArrangeBull must return false for either.
    BYTE cbValue;
    BullHand valued;   // after GetBullValue: sorted, then split
    BullHand arranged; // after ArrangeBull on the hand as given
};

// A card holds its suit in the high four bits and its face in the low four. Take 9, 4, 7, 3, king:
// the points add up to 33, so the pair must end in 3. As given, the first such pair is 9 and 4
// (13), leaving 7, 3 and king (20) in front. Sorted, the hand is king, 9, 7, 4, 3, and the first
// such pair is king and 3 (13), leaving 9, 7 and 4 (20) in front.
const NamedHand kNamedHands[] = {
    {"five face cards are bull-bull", {0x0B, 0x1C, 0x2D, 0x3D, 0x0C}, 10, {0x1C, 0x0C, 0x0B, 0x3D, 0x2D},
        {0x2D, 0x3D, 0x0C, 0x0B, 0x1C}},
    {"four face cards and a ten are bull-bull", {0x0D, 0x1C, 0x2B, 0x3D, 0x0A}, 10, {0x1C, 0x2B, 0x0A, 0x3D, 0x0D},
        {0x2B, 0x3D, 0x0A, 0x0D, 0x1C}},
    {"four face cards and a five", {0x0D, 0x1C, 0x2B, 0x3D, 0x05}, 5, {0x0D, 0x1C, 0x2B, 0x3D, 0x05},
        {0x1C, 0x2B, 0x3D, 0x0D, 0x05}},
    {"2, 4, 6, 8, 9: no bull, left sorted", {0x02, 0x14, 0x26, 0x38, 0x09}, 0, {0x09, 0x38, 0x26, 0x14, 0x02},
        {0x02, 0x14, 0x26, 0x38, 0x09}},
    {"ace to five", {0x01, 0x12, 0x23, 0x34, 0x05}, 5, {0x05, 0x23, 0x12, 0x34, 0x01},
        {0x12, 0x23, 0x05, 0x01, 0x34}},
    {"10, 10, 10, 5, 5", {0x0A, 0x1A, 0x2A, 0x05, 0x15}, 10, {0x0A, 0x15, 0x05, 0x2A, 0x1A},
        {0x2A, 0x05, 0x15, 0x0A, 0x1A}},
    {"9, 4, 7, 3, king", {0x09, 0x14, 0x27, 0x33, 0x0D}, 3, {0x09, 0x27, 0x14, 0x0D, 0x33},
        {0x27, 0x33, 0x0D, 0x09, 0x14}},
    {"7, 3, king, 9, 4: the sorted layout does not depend on the order", {0x27, 0x33, 0x0D, 0x09, 0x14}, 3,
        {0x09, 0x27, 0x14, 0x0D, 0x33}, {0x27, 0x09, 0x14, 0x33, 0x0D}},
    // Bytes the deck does not hold: value 0 and the hand as it was, not even sorted.
    {"an empty slot", {0x01, 0x12, 0x00, 0x34, 0x05}, 0, {0x01, 0x12, 0x00, 0x34, 0x05},
        {0x01, 0x12, 0x00, 0x34, 0x05}},
    {"a card twice", {0x0A, 0x0A, 0x2A, 0x05, 0x15}, 0, {0x0A, 0x0A, 0x2A, 0x05, 0x15},
        {0x0A, 0x0A, 0x2A, 0x05, 0x15}},
    {"a suit above spades", {0x01, 0x12, 0x43, 0x34, 0x05}, 0, {0x01, 0x12, 0x43, 0x34, 0x05},
        {0x01, 0x12, 0x43, 0x34, 0x05}},
    {"face 0", {0x0A, 0x1A, 0x20, 0x05, 0x15}, 0, {0x0A, 0x1A, 0x20, 0x05, 0x15}, {0x0A, 0x1A, 0x20, 0x05, 0x15}},
    {"face 14", {0x0B, 0x1C, 0x2E, 0x3D, 0x0C}, 0, {0x0B, 0x1C, 0x2E, 0x3D, 0x0C}, {0x0B, 0x1C, 0x2E, 0x3D, 0x0C}},
};

TEST(HornquadLogic, NamedHandsValueAndLayouts)
{
    const CHornquadLogic logic;
    for (const NamedHand& named : kNamedHands)
    {
        SCOPED_TRACE(named.pszName);
        // Both methods rewrite the cards in place, so each gets its own freshly laid copy. With a
        // shared one, ArrangeBull would start from the sorted layout and choose another pair.
        PageEndCards valued = LayHand(named.cards);
        EXPECT_EQ(logic.GetBullValue(valued.Data(), 5), named.cbValue);
        EXPECT_EQ(RefDescribe(HandAt(valued.Data())), RefDescribe(named.valued));

        PageEndCards arranged = LayHand(named.cards);
        EXPECT_EQ(logic.ArrangeBull(arranged.Data(), 5), named.cbValue != 0);
        EXPECT_EQ(RefDescribe(HandAt(arranged.Data())), RefDescribe(named.arranged));
    }
}

TEST(HornquadLogic, CountsOtherThanFiveAreRefused)
{
    const CHornquadLogic logic;
    // The counts lie on both sides of five: zero to four cards, then 6 and 255. The answers must
    // be the ones a hand without a bull gets, 0 and false.
    ExpectCountsRefused({{}, {0x0A}, {0x1A, 0x0A}, {0x0B, 0x1C, 0x2D}, {0x01, 0x12, 0x23, 0x34}},
                        {BYTE{6}, BYTE{255}}, [&](BYTE* cards, BYTE cbCount) {
                            EXPECT_EQ(logic.GetBullValue(cards, cbCount), 0);
                            EXPECT_FALSE(logic.ArrangeBull(cards, cbCount));
                        });
    // The count is right here and the pointer is null, so the count check alone would not stop
    // this call.
    EXPECT_EQ(logic.GetBullValue(nullptr, 5), 0);
}

TEST(HornquadLogic, TenTestPointsAndSort)
{
    const CHornquadLogic logic;
    // The points of jack, queen and king add up to 30, and 7, 3 and king to 20, so both pass,
    // while 1, 2 and 6 make 9. An empty list is false although its sum of 0 divides by ten. The
    // last four rows hold a byte or a repeat the deck cannot have; 0x0B twice with 0x2D would make
    // 30 and is still refused.
    struct
    {
        std::vector<BYTE> cards;
        bool bTen;
    } const kTens[] = {{{0x0B, 0x1C, 0x2D}, true}, {{0x01, 0x12, 0x26}, false}, {{0x27, 0x33, 0x0D}, true},
        {{0x0D, 0x0A}, true}, {{0x09, 0x12}, false}, {{}, false}, {{0x0B, 0x00, 0x2D}, false},
        {{0x0B, 0x0B, 0x2D}, false}, {{0x4B, 0x1C, 0x2D}, false}, {{0x1F, 0x1C, 0x2D}, false}};
    for (const auto& ten : kTens)
    {
        PageEndCards cards(ten.cards.data(), static_cast<BYTE>(ten.cards.size()));
        EXPECT_EQ(logic.IsTenMultiple(cards.Data(), cards.Count()), ten.bTen) << ten.cards.size();
    }

    EXPECT_EQ(logic.PointValue(0x01), 1);
    EXPECT_EQ(logic.PointValue(0x2A), 10);
    EXPECT_EQ(logic.PointValue(0x3D), 10);
    // 9 and 8 make 17, which counts as 7. King and queen make 20, which counts as 10 and not 0,
    // because 0 is kept for no bull.
    EXPECT_EQ(logic.PairValue(0x09, 0x18), 7);
    EXPECT_EQ(logic.PairValue(0x0D, 0x1C), 10);

    // The order is by face and not by points: king, jack and ten are all worth 10 but sort in that
    // order. Equal faces go by suit, so 0x2B comes before 0x1B.
    PageEndCards sorted({0x0A, 0x2B, 0x1B, 0x3D, 0x01});
    logic.SortHand(sorted.Data(), 5);
    EXPECT_EQ(HandAt(sorted.Data()), (BullHand{0x3D, 0x2B, 0x1B, 0x0A, 0x01}));
    // Sorting takes counts other than five, unlike the bull value. The ace is the lowest face, so
    // the two goes in front of it.
    PageEndCards two({0x01, 0x32});
    logic.SortHand(two.Data(), 2);
    EXPECT_EQ(two.Data()[0], 0x32);
}

// The table compares Hornquad's hands by the shared rules over its bull value: five face
// cards are bull-bull here, level with any other, so the top card decides between them.
constexpr BullHand kTensFives = {0x0A, 0x1A, 0x2A, 0x05, 0x15}; // bull-bull, ten of hearts

// Each row gives the first hand, the next hand, their flags and whether the first wins. Different
// flags decide at once. Two flags of 1 compare the values and then the top card, while two flags
// of 0 go to the top card alone, so a bull of 3 can beat a bull of 5. A hand the deck cannot deal
// loses before the flags are looked at, as the last two rows show.
const BullCompareCase kCompares[] = {
    {"flags 1 and 0: first wins whatever the cards", kBull3, kFiveFaces, 1, 0, true},
    {"flags 0 and 1: next wins whatever the cards", kFiveFaces, kBull3, 0, 1, false},
    {"both flags 1: the higher value wins", kBull5, kBull3, 1, 1, true},
    {"both flags 1: the lower value loses", kBull3, kBull5, 1, 1, false},
    {"both flags 1, both bull-bull: five face cards win by the top card", kFiveFaces, kTensFives, 1, 1, true},
    {"both flags 1, both bull-bull: the lower top card loses", kTensFives, kFiveFaces, 1, 1, false},
    {"both flags 0: king of spades beats king of hearts", kSpadeKing, kHeartKing, 0, 0, true},
    {"both flags 0: the value does not count", kBull3, kBull5, 0, 0, true},
    {"a hand against itself does not win", kBull3, kBull3, 1, 1, false},
    {"a first hand the deck cannot deal never wins", {0x0A, 0x0A, 0x2A, 0x05, 0x15}, kBull5, 1, 0, false},
    {"a next hand the deck cannot deal always loses", kBull5, {0x3E, 0x1C, 0x2D, 0x3D, 0x0C}, 0, 1, true},
};

TEST(HornquadLogic, HandsCompareByTheirBullValue)
{
    const CHornquadLogic logic;
    // The hand is taken by value because GetBullValue reorders what it is given, while the
    // comparison must see the cards as they were laid.
    const auto value = [&](BullHand hand) { return logic.GetBullValue(hand.data(), 5); };
    ExpectComparisons(kCompares, [&](const BYTE* first, const BYTE* next, BYTE cbCount, BYTE cbFirstFlag,
                                     BYTE cbNextFlag) {
        // The shared comparison gets the values from outside, so Hornquad's rule that five face
        // cards are bull-bull enters through these two arguments.
        return CBullRules::CompareHands(first, next, cbCount, cbFirstFlag, cbNextFlag, value(HandAt(first)),
                                        value(HandAt(next)));
    });
}
} // namespace
