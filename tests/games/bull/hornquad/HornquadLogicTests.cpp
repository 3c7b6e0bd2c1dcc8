// Hornquad's card logic on named hands: the sorted bull layout GetBullValue leaves, the
// unsorted one of ArrangeBull, the ten test; refused hands and counts in the same tables,
// with cards laid against an inaccessible page so a read past the count faults.
#include <windows.h>

#include "games/bull/hornquad/HornquadLogic.h"
#include "tests/games/bull/reference/BullHandReference.h"
#include "tests/games/bull/reference/PageEndCards.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace
{
BullHand Copy(const BYTE* pCards)
{
    BullHand hand;
    std::copy(pCards, pCards + 5, hand.begin());
    return hand;
}

PageEndCards Lay(const BullHand& hand)
{
    return PageEndCards({hand[0], hand[1], hand[2], hand[3], hand[4]});
}

struct NamedHand
{
    const char* pszName;
    BullHand cards;
    BYTE cbValue;
    BullHand valued;   // after GetBullValue: sorted, then split
    BullHand arranged; // after ArrangeBull on the hand as given
};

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
        PageEndCards valued = Lay(named.cards);
        EXPECT_EQ(logic.GetBullValue(valued.Data(), 5), named.cbValue);
        EXPECT_EQ(RefDescribe(Copy(valued.Data())), RefDescribe(named.valued));

        PageEndCards arranged = Lay(named.cards);
        EXPECT_EQ(logic.ArrangeBull(arranged.Data(), 5), named.cbValue != 0);
        EXPECT_EQ(RefDescribe(Copy(arranged.Data())), RefDescribe(named.arranged));
    }
}

TEST(HornquadLogic, CountsOtherThanFiveAreRefused)
{
    const CHornquadLogic logic;
    const std::vector<std::vector<BYTE>> hands = {
        {}, {0x0A}, {0x1A, 0x0A}, {0x0B, 0x1C, 0x2D}, {0x01, 0x12, 0x23, 0x34}};
    for (const std::vector<BYTE>& hand : hands)
    {
        SCOPED_TRACE(hand.size());
        PageEndCards cards(hand.data(), static_cast<BYTE>(hand.size()));
        EXPECT_EQ(logic.GetBullValue(cards.Data(), cards.Count()), 0);
        EXPECT_FALSE(logic.ArrangeBull(cards.Data(), cards.Count()));
        EXPECT_TRUE(std::equal(hand.begin(), hand.end(), cards.Data())) << "not sorted either";
    }
    const BullHand bullBull = {0x0A, 0x1A, 0x2A, 0x05, 0x15};
    for (BYTE cbCount : {BYTE{6}, BYTE{255}})
    {
        BullHand hand = bullBull;
        EXPECT_EQ(logic.GetBullValue(hand.data(), cbCount), 0);
        EXPECT_FALSE(logic.ArrangeBull(hand.data(), cbCount));
        EXPECT_EQ(hand, bullBull);
    }
    EXPECT_EQ(logic.GetBullValue(nullptr, 5), 0);
}

TEST(HornquadLogic, TenTestPointsAndSort)
{
    const CHornquadLogic logic;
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
    EXPECT_EQ(logic.PairValue(0x09, 0x18), 7);
    EXPECT_EQ(logic.PairValue(0x0D, 0x1C), 10);

    PageEndCards sorted({0x0A, 0x2B, 0x1B, 0x3D, 0x01});
    logic.SortHand(sorted.Data(), 5);
    EXPECT_EQ(Copy(sorted.Data()), (BullHand{0x3D, 0x2B, 0x1B, 0x0A, 0x01}));
    PageEndCards two({0x01, 0x32});
    logic.SortHand(two.Data(), 2);
    EXPECT_EQ(two.Data()[0], 0x32);
}
} // namespace
