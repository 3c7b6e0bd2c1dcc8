// Hornpool's card logic on named hands: exact arrangements, ranks and top cards, the
// selection check, the top-card pick, refused input and the deal.
#include <windows.h>

#include "games/bull/hornpool/HornpoolLogic.h"
#include "tests/games/bull/hornpool/HandReference.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <ostream>
#include <vector>

namespace
{
using Cards = std::vector<BYTE>;

// Both jokers carry suit 4, with faces 1 and 2. They share a face with the ace and the two, so
// code that looks at the low four bits alone would confuse them.
constexpr BYTE SJ = HORNPOOL_CARD_SMALL_JOKER;
constexpr BYTE BJ = HORNPOOL_CARD_BIG_JOKER;

// One row of the evaluation table. The arrangement holds five cards although the evaluator's
// buffer is longer; the test checks the byte after them separately.
struct NamedHand
{
    const char* pszName;
    Hand cards;    // in the order passed
    Hand arranged; // triple, then pair
    BYTE cbRank;
    // HORNPOOL_CARD_NONE when the hand has no bull.
    BYTE cbTop;
};

// Ranks are points x 20 plus a tie-break. In the bull 3 row the triple is 7 + 3 + 10 = 20 and the
// pair 9 + 4 = 13, so 3 points with a king on top give 60 + 13 + 2 = 75. In the row with the
// triple off ten, the small joker as 1 makes 1 + 10 + 9 = 20 and the big joker as 8 makes 8 + 2 =
// 10. Bull-bull with jokers below 10 and the big one present is 200 + 2 = 202.
const NamedHand kNamedHands[] = {
    {"bull-bull of faces keeps the first pair, king on top",
        {0x0D, 0x1C, 0x2B, 0x0A, 0x3A}, {0x2B, 0x0A, 0x3A, 0x0D, 0x1C}, 215, 0x0D},
    {"bull 3: the king in the triple is the top card without moving",
        {0x09, 0x14, 0x27, 0x33, 0x0D}, {0x27, 0x33, 0x0D, 0x09, 0x14}, 75, 0x0D},
    {"ace to five: pair turned to 4, ace; the 5 is top",
        {0x01, 0x02, 0x03, 0x04, 0x05}, {0x02, 0x03, 0x05, 0x04, 0x01}, 107, 0x05},
    {"two jokers, triple off ten: small joker fills the triple",
        {BJ, SJ, 0x0D, 0x19, 0x22}, {SJ, 0x0D, 0x19, BJ, 0x22}, 202, BJ},
    {"two jokers with 5, 3, 2: jokers as the pair",
        {0x13, BJ, 0x05, 0x22, SJ}, {0x05, 0x13, 0x22, BJ, SJ}, 217, BJ},
    {"two jokers with three faces: jokers as the pair",
        {BJ, SJ, 0x0D, 0x1C, 0x2B}, {0x0D, 0x1C, 0x2B, BJ, SJ}, 217, BJ},
    {"small joker as 10 pairs with the king",
        {SJ, 0x0D, 0x05, 0x25, 0x1C}, {0x1C, 0x25, 0x05, SJ, 0x0D}, 216, SJ},
    {"big joker as 10 pairs with the king",
        {BJ, 0x0D, 0x05, 0x25, 0x1C}, {0x1C, 0x25, 0x05, BJ, 0x0D}, 217, BJ},
    {"small joker as an ace beats bull 9 as 10",
        {SJ, 0x07, 0x13, 0x25, 0x34}, {SJ, 0x25, 0x34, 0x07, 0x13}, 201, 0x07},
    {"big joker as an ace beats bull 9 as 10",
        {BJ, 0x0D, 0x1D, 0x2D, 0x09}, {0x2D, 0x1D, 0x0D, BJ, 0x09}, 202, BJ},
    {"small joker as 7 where 10 gives no bull",
        {SJ, 0x09, 0x18, 0x27, 0x36}, {SJ, 0x27, 0x36, 0x09, 0x18}, 141, 0x09},
    // Equal ranks: a later pair replaces the first one when its top card byte is higher.
    {"a later pair brings the king of the higher suit on top",
        {0x23, 0x0D, 0x0C, 0x2D, 0x27}, {0x23, 0x0D, 0x27, 0x2D, 0x0C}, 215, 0x2D},
    {"a later pair of eights brings the higher eight on top",
        {0x21, 0x18, 0x14, 0x35, 0x28}, {0x21, 0x14, 0x35, 0x18, 0x28}, 130, 0x28},
    {"no bull: the sorted hand, no top card",
        {0x19, 0x05, 0x0D, 0x38, 0x2C}, {0x0D, 0x2C, 0x19, 0x38, 0x05}, 15, HORNPOOL_CARD_NONE},
};

// Googletest finds this overload by argument lookup and prints the row's name in a failure instead
// of its raw bytes. It has to stay in the same namespace as NamedHand.
void PrintTo(const NamedHand& named, std::ostream* pOut)
{
    *pOut << named.pszName;
}

class HornpoolNamedHands : public testing::TestWithParam<NamedHand>
{
};

TEST_P(HornpoolNamedHands, ArrangementRankAndTop)
{
    const NamedHand& named = GetParam();
    const CHornpoolLogic logic;
    std::array<BYTE, HORNPOOL_ARRANGED_BYTES> arranged;
    // The fill value lets the test tell a byte that was written from one left alone, both for the
    // sixth slot and for the top card.
    arranged.fill(0xEE);
    BYTE cbTop = 0xEE;
    EXPECT_EQ(logic.EvaluateHand(named.cards.data(), 5, arranged.data(), &cbTop), named.cbRank);
    // Compares the first five bytes only, since named.arranged sets the length.
    EXPECT_TRUE(std::equal(named.arranged.begin(), named.arranged.end(), arranged.begin()));
    EXPECT_EQ(arranged[5], 0xEE) << "the sixth byte stays as it was";
    EXPECT_EQ(cbTop, named.cbTop);
    // The reference agrees on the rank, and without outputs the rank is the same.
    EXPECT_EQ(ReadHand(named.cards).cbRank, named.cbRank);
    // Both outputs are optional: a caller that wants only the rank passes null for them.
    EXPECT_EQ(logic.EvaluateHand(named.cards.data(), 5, nullptr, nullptr), named.cbRank);
}

// Test names may hold only letters, digits and underscores, so the index is used and the
// descriptive text is left to PrintTo.
INSTANTIATE_TEST_SUITE_P(Named, HornpoolNamedHands, testing::ValuesIn(kNamedHands),
    [](const testing::TestParamInfo<NamedHand>& info) { return "Hand" + std::to_string(info.index); });

// Counts other than five and hands the deck cannot deal leave the outputs as they were.
TEST(HornpoolEvaluate, RefusedInputWritesNothing)
{
    const CHornpoolLogic logic;
    // Six different valid cards, so with counts 0, 4 and 6 the count alone is the reason for
    // refusal.
    const BYTE cbSix[] = {0x01, 0x02, 0x03, 0x04, 0x05, 0x06};
    // Each hand has the right count and four good cards, which leaves the last card as the one
    // cause of refusal.
    const Cards refusedHands[] = {
        {0x01, 0x02, 0x03, 0x04, 0x01}, // a card twice
        {0x01, 0x02, 0x03, 0x04, 0x00}, // an empty slot
        {0x01, 0x02, 0x03, 0x04, 0x0E}, // no such face
        {0x01, 0x02, 0x03, 0x04, 0x43}, // no such joker
        {0x01, 0x02, 0x03, 0x04, 0x51}, // no such suit
    };
    struct Call
    {
        const BYTE* pCards;
        BYTE cbCount;
    };
    std::vector<Call> calls = {{cbSix, 0}, {cbSix, 4}, {cbSix, 6}, {nullptr, 5}};
    // The calls keep bare pointers into refusedHands, so those vectors must outlive the loop below
    // and stay unchanged.
    for (const Cards& hand : refusedHands)
        calls.push_back({hand.data(), 5});

    for (const Call& call : calls)
    {
        BYTE cbArranged[HORNPOOL_ARRANGED_BYTES];
        // Refilled for every call, so that a write made by one refused call cannot be hidden by
        // the state left from another.
        std::memset(cbArranged, 0xEE, sizeof(cbArranged));
        BYTE cbTop = 0xEE;
        EXPECT_EQ(logic.EvaluateHand(call.pCards, call.cbCount, cbArranged, &cbTop), 0);
        EXPECT_TRUE(std::all_of(std::begin(cbArranged), std::end(cbArranged), [](BYTE cb) { return cb == 0xEE; }));
        EXPECT_EQ(cbTop, 0xEE);
        // The kind depends on the count first: a wrong count gives no kind, while five refused
        // cards, or a null pointer with count five, are still reported as ordinary.
        EXPECT_EQ(logic.GetHandKind(call.pCards, call.cbCount), call.cbCount == 5 ? HORNPOOL_KIND_ORDINARY : HORNPOOL_KIND_NONE);
    }
}

TEST(HornpoolValues, FaceSuitPointAndSortValues)
{
    const CHornpoolLogic logic;
    struct Row
    {
        BYTE cbCard, cbFace, cbSuit, cbPoint, cbSort;
    };
    // The high four bits are the suit and the low four the face, so 0x3B is face 11 of suit 3. It
    // is worth 10 points but sorts as 11, which keeps jack, queen and king apart. Jokers have a
    // point value of 11, distinct from every ordinary card, and sort 13 above their face.
    const Row rows[] = {
        {0x01, 1, 0, 1, 1},    {0x19, 9, 1, 9, 9},   {0x2A, 10, 2, 10, 10}, {0x3B, 11, 3, 10, 11},
        {0x0D, 13, 0, 10, 13}, {SJ, 1, 4, 11, 14},   {BJ, 2, 4, 11, 15},
    };
    for (const Row& row : rows)
    {
        // The cast makes a failure show the card as a number; a BYTE would be streamed as a
        // character.
        EXPECT_EQ(logic.FaceValue(row.cbCard), row.cbFace) << int(row.cbCard);
        EXPECT_EQ(logic.SuitValue(row.cbCard), row.cbSuit) << int(row.cbCard);
        EXPECT_EQ(logic.PointValue(row.cbCard), row.cbPoint) << int(row.cbCard);
        EXPECT_EQ(logic.SortValue(row.cbCard), row.cbSort) << int(row.cbCard);
    }
}

TEST(HornpoolValues, HandRankFormula)
{
    const CHornpoolLogic logic;
    // With no flag set the tie-break is the sort value plus 2: 3 x 20 + 13 + 2 = 75, and 0 + 1 + 2
    // = 3 for the lowest case.
    EXPECT_EQ(logic.HandRank(3, 13, false, false, false), 75);
    EXPECT_EQ(logic.HandRank(0, 1, false, false, false), 3);
    // Once the first flag is set the sort value no longer counts. The tie-break is then 16, or 1
    // if the second flag is set as well, and the third flag adds 1: 200 + 16 = 216, 140 + 1 = 141,
    // 200 + 1 + 1 = 202.
    EXPECT_EQ(logic.HandRank(10, 13, true, false, false), 216);
    EXPECT_EQ(logic.HandRank(10, 13, true, false, true), 217);
    EXPECT_EQ(logic.HandRank(7, 9, true, true, false), 141);
    EXPECT_EQ(logic.HandRank(10, 15, true, true, true), 202);
    // Beyond bull-bull the byte would wrap: refused.
    EXPECT_EQ(logic.HandRank(13, 13, false, false, false), 0);
}

TEST(HornpoolSort, HighestFirstJokersLeading)
{
    const CHornpoolLogic logic;
    // The two kings and the two fives test the tie rule: with equal sort values the higher card
    // byte, and so the higher suit, comes first.
    BYTE cbCards[] = {0x01, SJ, 0x3D, 0x0D, BJ, 0x25, 0x15};
    logic.SortHand(cbCards, 7);
    const BYTE cbExpected[] = {BJ, SJ, 0x3D, 0x0D, 0x25, 0x15, 0x01};
    EXPECT_TRUE(std::equal(std::begin(cbExpected), std::end(cbExpected), cbCards));

    // The third byte lies beyond the count and must keep both its place and its value.
    BYTE cbTail[] = {0x01, 0x02, 0x7F};
    logic.SortHand(cbTail, 2); // the count bounds the sort
    EXPECT_EQ(cbTail[0], 0x02);
    EXPECT_EQ(cbTail[2], 0x7F);
}

TEST(HornpoolSelection, IsTenMultiple)
{
    const CHornpoolLogic logic;
    struct Row
    {
        Cards cards;
        bool bExpected;
    };
    // A joker supplies whatever is lacking: 1 in 9 + 9 + 2 = 20 is not enough, but 2 is, so the
    // row with two nines passes. Without jokers the points must add up by themselves, as in 10 + 7
    // + 3 = 20, and faces count 10.
    const Row rows[] = {
        {{SJ, 0x01}, true},          {{0x09, BJ, 0x09}, true}, {{0x0D, 0x07, 0x13}, true},
        {{0x09, 0x14}, false},       {{}, true},               {{0x0B, 0x1C, 0x2D}, true},
        {{0x01, 0x02, 0x06}, false}, {{0x05, 0x15}, true},     {{0x05}, false},
    };
    for (const Row& row : rows)
        EXPECT_EQ(logic.IsTenMultiple(row.cards.data(), static_cast<BYTE>(row.cards.size())), row.bExpected);
    // The data pointer of an empty vector may be null, so count 0 is asked here with a real
    // pointer and with null. Null is refused only when the count says there are cards to read.
    const BYTE cbFive = 0x05;
    EXPECT_TRUE(logic.IsTenMultiple(&cbFive, 0)) << "an empty selection";
    EXPECT_TRUE(logic.IsTenMultiple(nullptr, 0));
    EXPECT_FALSE(logic.IsTenMultiple(nullptr, 3));
}

// The arrays hold the triple in slots 0 to 2, the pair in 3 and 4, and an unused sixth byte that
// must not change.
struct PickCase
{
    const char* pszName;
    std::array<BYTE, 6> before;
    // Passes over jokers in the triple only; one in the pair can still become the top card.
    bool bSkipJokers;
    std::array<BYTE, 6> after;
    BYTE cbTop;
    // The expected return value, which is the sort value of the card picked.
    BYTE cbSort;
};

// An ordinary card leaves the triple only for a pair card of equal points, so the triple's sum
// holds: 0x0D and 0x1B both count 10, and 0x37 and 0x07 both count 7. A king facing 9 and 4 cannot
// be exchanged that way, so it becomes top where it stands. Skipping jokers protects a triple that
// needs a low joker: BJ, 0x0D, 0x09 makes 20 with the joker as 1, but 0x2D in its place would make
// 29.
const PickCase kPickCases[] = {
    {"lower first pair card changes places", {0x02, 0x03, 0x05, 0x01, 0x04, 0}, false,
        {0x02, 0x03, 0x05, 0x04, 0x01, 0}, 0x05, 5},
    {"equal pair: the higher suit is top, no exchange", {0x05, 0x06, 0x09, 0x1D, 0x3D, 0}, false,
        {0x05, 0x06, 0x09, 0x1D, 0x3D, 0}, 0x3D, 13},
    {"ten-point card from the triple moves into the pair", {0x0D, 0x05, 0x25, 0x1B, 0x2A, 0}, false,
        {0x1B, 0x05, 0x25, 0x0D, 0x2A, 0}, 0x0D, 13},
    {"same face of a higher suit moves into the pair", {0x37, 0x01, 0x02, 0x07, 0x13, 0}, false,
        {0x07, 0x01, 0x02, 0x37, 0x13, 0}, 0x37, 7},
    {"below ten a higher triple card only becomes top", {0x27, 0x33, 0x0D, 0x09, 0x14, 0}, false,
        {0x27, 0x33, 0x0D, 0x09, 0x14, 0}, 0x0D, 13},
    {"a joker in the triple moves when not skipped", {BJ, 0x0D, 0x09, 0x2D, 0x1D, 0}, false,
        {0x2D, 0x0D, 0x09, BJ, 0x1D, 0}, BJ, 15},
    {"a skipped joker stays and is never top", {BJ, 0x0D, 0x09, 0x2D, 0x1D, 0}, true,
        {BJ, 0x0D, 0x09, 0x2D, 0x1D, 0}, 0x2D, 13},
    {"a joker in the pair is top even when skipped", {0x2D, 0x1D, 0x0D, 0x09, BJ, 0}, true,
        {0x2D, 0x1D, 0x0D, BJ, 0x09, 0}, BJ, 15},
};

void PrintTo(const PickCase& pick, std::ostream* pOut)
{
    *pOut << pick.pszName;
}

class HornpoolPickTop : public testing::TestWithParam<PickCase>
{
};

TEST_P(HornpoolPickTop, MovesAndPicks)
{
    const PickCase& pick = GetParam();
    const CHornpoolLogic logic;
    std::array<BYTE, 6> cards = pick.before;
    BYTE cbTop = 0xEE;
    // The pick works in place, so it gets a copy and the shared table row stays as it is for the
    // comparison.
    EXPECT_EQ(logic.PickTopCard(cards.data(), 6, cbTop, pick.bSkipJokers), pick.cbSort);
    EXPECT_EQ(cards, pick.after);
    EXPECT_EQ(cbTop, pick.cbTop);
}

INSTANTIATE_TEST_SUITE_P(Cases, HornpoolPickTop, testing::ValuesIn(kPickCases),
    [](const testing::TestParamInfo<PickCase>& info) { return "Pick" + std::to_string(info.index); });

TEST(HornpoolPickTopRefused, ShortArrangementUntouched)
{
    const CHornpoolLogic logic;
    BYTE cbCards[] = {0x02, 0x03, 0x05, 0x01, 0x04};
    BYTE cbTop = 0xEE;
    // With count 4 the pair is incomplete. The 0x01 before 0x04 would change places in a full
    // arrangement, so finding it still in slot 3 shows that nothing was moved.
    EXPECT_EQ(logic.PickTopCard(cbCards, 4, cbTop, false), 0);
    EXPECT_EQ(cbCards[3], 0x01);
    EXPECT_EQ(cbTop, 0xEE);
}

TEST(HornpoolDeal, DealsTheWholeDeckOnce)
{
    const CHornpoolLogic logic;
    BYTE cbDeal[HORNPOOL_DECK_CARDS];
    BYTE cbExtra[HORNPOOL_EXTRA_CARDS];
    // Prefilled with a value that is not the empty mark, so the last check passes only if the deal
    // wrote every extra slot.
    std::memset(cbExtra, 0xEE, sizeof(cbExtra));
    // A fixed seed repeats the same deal on each run, which keeps the comparison with the
    // unshuffled deck from failing by chance.
    std::srand(7);
    ASSERT_TRUE(logic.ShuffleDeal(cbDeal, HORNPOOL_DECK_CARDS, cbExtra));

    std::vector<BYTE> dealt(std::begin(cbDeal), std::end(cbDeal));
    std::vector<BYTE> deck(CHornpoolLogic::s_cbDeck, CHornpoolLogic::s_cbDeck + HORNPOOL_DECK_CARDS);
    EXPECT_NE(dealt, deck) << "the deal is shuffled";
    // Once both are sorted, equality means that each card was dealt exactly once.
    std::sort(dealt.begin(), dealt.end());
    std::sort(deck.begin(), deck.end());
    EXPECT_EQ(dealt, deck);
    // Nothing is left after the whole deck.
    EXPECT_TRUE(std::all_of(std::begin(cbExtra), std::end(cbExtra), [](BYTE cb) { return cb == HORNPOOL_CARD_NONE; }));
}

TEST(HornpoolDeal, ExtrasAreTheFirstFaceCardsAfterTheDeal)
{
    const CHornpoolLogic logic;
    BYTE cbWhole[HORNPOOL_DECK_CARDS];
    BYTE cbUnused[HORNPOOL_EXTRA_CARDS];
    std::srand(11);
    ASSERT_TRUE(logic.ShuffleDeal(cbWhole, HORNPOOL_DECK_CARDS, cbUnused));

    // The same seed shuffles the same way: the whole deal shows the deck's order.
    constexpr BYTE kDealt = 30;
    BYTE cbDeal[kDealt];
    BYTE cbExtra[HORNPOOL_EXTRA_CARDS];
    std::srand(11);
    ASSERT_TRUE(logic.ShuffleDeal(cbDeal, kDealt, cbExtra));
    EXPECT_TRUE(std::equal(cbDeal, cbDeal + kDealt, cbWhole));

    std::vector<BYTE> expected;
    // Walks the cards left after the deal in deck order. A suit below 4 rules out the jokers, and
    // a face above 10 keeps jack, queen and king.
    for (BYTE i = kDealt; i < HORNPOOL_DECK_CARDS && expected.size() < HORNPOOL_EXTRA_CARDS; ++i)
        if (cbWhole[i] >> 4 < 4 && (cbWhole[i] & 0x0F) > 10)
            expected.push_back(cbWhole[i]);
    // Has to stop the test on a mismatch: the comparison below takes its length from expected and
    // would otherwise cover too few extras.
    ASSERT_EQ(expected.size(), HORNPOOL_EXTRA_CARDS);
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), cbExtra));
}

TEST(HornpoolDeal, MoreThanTheDeckRefused)
{
    const CHornpoolLogic logic;
    // One byte more than the deck, so the refused count still matches the buffer's real size.
    BYTE cbDeal[HORNPOOL_DECK_CARDS + 1];
    std::memset(cbDeal, 0xEE, sizeof(cbDeal));
    BYTE cbExtra[HORNPOOL_EXTRA_CARDS] = {0xEE, 0xEE, 0xEE, 0xEE, 0xEE};
    EXPECT_FALSE(logic.ShuffleDeal(cbDeal, HORNPOOL_DECK_CARDS + 1, cbExtra));
    EXPECT_TRUE(std::all_of(std::begin(cbDeal), std::end(cbDeal), [](BYTE cb) { return cb == 0xEE; }));
    EXPECT_EQ(cbExtra[0], 0xEE);
}

TEST(HornpoolCompare, RankThenTopCard)
{
    const CHornpoolLogic logic;
    const BYTE cbBullBull[] = {BJ, SJ, 0x0D, 0x1C, 0x2B};
    const BYTE cbBull3[] = {0x09, 0x14, 0x27, 0x33, 0x0D};
    // Triple 7 + 3 + 10 = 20 and pair 9 + 4 = 13 give rank 75, as for cbBull3. The top cards
    // decide: 0x3D is above 0x0D.
    const BYTE cbBull3Spade[] = {0x19, 0x24, 0x37, 0x03, 0x3D}; // same rank, higher king
    EXPECT_TRUE(logic.CompareHands(cbBullBull, cbBull3, 5));
    EXPECT_FALSE(logic.CompareHands(cbBull3, cbBullBull, 5));
    EXPECT_TRUE(logic.CompareHands(cbBull3Spade, cbBull3, 5));
    EXPECT_FALSE(logic.CompareHands(cbBull3, cbBull3Spade, 5));
    // The comparison is strict: a hand does not beat itself.
    EXPECT_FALSE(logic.CompareHands(cbBull3, cbBull3, 5));
    // A count other than five gives false even though the first hand is the better one.
    EXPECT_FALSE(logic.CompareHands(cbBullBull, cbBull3, 4));

    EXPECT_EQ(logic.GetHandKind(cbBullBull, 5), HORNPOOL_KIND_BULL_BULL);
    EXPECT_EQ(logic.GetHandKind(cbBull3, 5), HORNPOOL_KIND_ORDINARY);
}

TEST(HornpoolFaces, GroupsOfEqualFaces)
{
    const CHornpoolLogic logic;
    const BYTE cbCards[] = {0x1C, 0x0D, 0x3D, 0x0C, 0x2D};
    tagHornpoolFaceGroups groups;
    // Filled with junk so that the zero counts checked below must have been written by the call.
    std::memset(&groups, 0xEE, sizeof(groups));
    logic.AnalyseFaces(cbCards, 5, groups);
    EXPECT_EQ(groups.cbFourCount, 0);
    EXPECT_EQ(groups.cbThreeCount, 1);
    EXPECT_EQ(groups.cbPairCount, 1);
    EXPECT_EQ(groups.cbSingleCount, 0);
    EXPECT_EQ(groups.cbThreeFaces[0], 13);
    EXPECT_EQ(groups.cbPairFaces[0], 12);
    // Inside a group the cards run from the highest suit down, whatever order they were passed in.
    const BYTE cbThree[] = {0x3D, 0x2D, 0x0D};
    const BYTE cbPair[] = {0x1C, 0x0C};
    EXPECT_TRUE(std::equal(std::begin(cbThree), std::end(cbThree), groups.cbThreeCards));
    EXPECT_TRUE(std::equal(std::begin(cbPair), std::end(cbPair), groups.cbPairCards));

    // A joker never joins the ace of its face; more than five cards give nothing.
    const BYTE cbAces[] = {SJ, 0x01, 0x11, BJ, 0x02};
    // Only the two real aces pair up. Both jokers and the two remain single, although the big
    // joker has the two's face.
    logic.AnalyseFaces(cbAces, 5, groups);
    EXPECT_EQ(groups.cbPairCount, 1);
    EXPECT_EQ(groups.cbPairFaces[0], 1);
    EXPECT_EQ(groups.cbSingleCount, 3);
    const BYTE cbSeven[] = {0x01, 0x11, 0x21, 0x31, 0x02, 0x12, 0x22};
    // The groups still hold the previous result, so the zero sum also shows that refused input
    // clears the counts.
    logic.AnalyseFaces(cbSeven, 7, groups);
    EXPECT_EQ(groups.cbFourCount + groups.cbThreeCount + groups.cbPairCount + groups.cbSingleCount, 0);
}

TEST(HornpoolFaces, FaceHandFactor)
{
    const CHornpoolLogic logic;
    struct Row
    {
        Hand cards;
        float fFactor;
        const wchar_t* pszText;
    };
    // The letters follow the order passed, so the third row reads JKKKQ, and they are added after
    // the text already there. A ten or a joker rules the hand out: the factor is 0 and nothing is
    // added.
    const Row rows[] = {
        {{0x0D, 0x1D, 0x2D, 0x3D, 0x0B}, 0.1f, L"x:KKKKJ"},
        {{0x0D, 0x1D, 0x2D, 0x0C, 0x1C}, 0.02f, L"x:KKKQQ"},
        {{0x0B, 0x1D, 0x2D, 0x0D, 0x1C}, 0.01f, L"x:JKKKQ"},
        {{0x0D, 0x1D, 0x2C, 0x0C, 0x1B}, 0.005f, L"x:KKQQJ"},
        {{0x0D, 0x1D, 0x2C, 0x0C, 0x1A}, 0.0f, L"x:"},
        {{0x0D, 0x1D, 0x2C, 0x0C, SJ}, 0.0f, L"x:"},
    };
    for (const Row& row : rows)
    {
        WCHAR szText[16] = L"x:";
        EXPECT_FLOAT_EQ(logic.FaceHandFactor(row.cards.data(), szText, 16), row.fFactor);
        EXPECT_STREQ(szText, row.pszText);
    }
    // Too little room: the factor still, the text unchanged and terminated.
    WCHAR szShort[6] = L"x:";
    EXPECT_FLOAT_EQ(logic.FaceHandFactor(rows[0].cards.data(), szShort, 6), 0.1f);
    EXPECT_STREQ(szShort, L"x:");
}
} // namespace
