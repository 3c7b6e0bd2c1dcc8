// Hornduel's card logic on named hands: types, layouts, the ten test, the comparison, the
// payout multiple, the deal and the card names; refused hands and counts in the same
// tables, with cards laid against an inaccessible page so a read past the count faults.
#include <windows.h>

#include "games/bull/hornduel/HornduelLogic.h"
#include "tests/games/bull/reference/BullLogicCases.h"
#include "tests/games/bull/reference/BullHandReference.h"
#include "tests/games/bull/reference/PageEndCards.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cwchar>
#include <string>
#include <vector>

namespace
{
// One hand with every answer expected for it. The card order matters: the same five cards in
// another order keep their type but may be laid out differently.
struct NamedHand
{
    const char* pszName;
    BullHand cards;
    // 0 stands both for a valid hand without a bull and for a refused hand; cbMultiple tells them
    // apart, 1 for the first and 0 for the second.
    BYTE cbType;
    bool bArranged;
    BullHand layout; // after ArrangeBull (the hand itself when it has no bull)
    BYTE cbMultiple;
};

// The layout follows the first pair, in hand order, whose points end in the same digit as the
// whole hand; the other three cards move to the front in their old order. For 9, 4, 7, 3, king the
// total is 33, and 9 + 4 = 13 matches at once, giving 7, 3, king, 9, 4. Starting from 7, 3, king,
// 9, 4, the pairs with the 7 give 10, 17, 16 and 11, so 3 + king = 13 is the first match and 7, 9,
// 4 go in front.
const NamedHand kNamedHands[] = {
    {"jack, queen, king, king, queen: five face cards, not bull-bull", {0x0B, 0x1C, 0x2D, 0x3D, 0x0C}, 105, true,
        {0x2D, 0x3D, 0x0C, 0x0B, 0x1C}, 5},
    {"king, queen, jack, king and a ten", {0x0D, 0x1C, 0x2B, 0x3D, 0x0A}, 104, true, {0x2B, 0x3D, 0x0A, 0x0D, 0x1C}, 5},
    {"four face cards and a five: the first king and the five are the pair", {0x0D, 0x1C, 0x2B, 0x3D, 0x05}, 5, true,
        {0x1C, 0x2B, 0x3D, 0x0D, 0x05}, 1},
    {"four face cards and two tens are no special hand", {0x0D, 0x1C, 0x2B, 0x3A, 0x0A}, 10, true,
        {0x2B, 0x3A, 0x0A, 0x0D, 0x1C}, 5},
    {"2, 4, 6, 8, 9: 29 points, no pair gives 9 or 19", {0x02, 0x14, 0x26, 0x38, 0x09}, 0, false,
        {0x02, 0x14, 0x26, 0x38, 0x09}, 1},
    {"ace to five: the ace and the four are the pair", {0x01, 0x12, 0x23, 0x34, 0x05}, 5, true,
        {0x12, 0x23, 0x05, 0x01, 0x34}, 1},
    {"10, 10, 10, 5, 5: bull-bull", {0x0A, 0x1A, 0x2A, 0x05, 0x15}, 10, true, {0x2A, 0x05, 0x15, 0x0A, 0x1A}, 5},
    {"9, 4, 7, 3, king", {0x09, 0x14, 0x27, 0x33, 0x0D}, 3, true, {0x27, 0x33, 0x0D, 0x09, 0x14}, 1},
    {"7, 3, king, 9, 4: the same cards, another layout", {0x27, 0x33, 0x0D, 0x09, 0x14}, 3, true,
        {0x27, 0x09, 0x14, 0x33, 0x0D}, 1},
    {"bull 6 pays 1", {0x06, 0x1D, 0x2C, 0x3B, 0x3A}, 6, true, {0x2C, 0x3B, 0x3A, 0x06, 0x1D}, 1},
    {"bull 7 pays 2", {0x07, 0x1D, 0x2C, 0x3B, 0x0A}, 7, true, {0x2C, 0x3B, 0x0A, 0x07, 0x1D}, 2},
    {"bull 8 pays 3", {0x08, 0x1D, 0x2C, 0x3B, 0x1A}, 8, true, {0x2C, 0x3B, 0x1A, 0x08, 0x1D}, 3},
    {"bull 9 pays 4", {0x09, 0x1D, 0x2C, 0x3B, 0x2A}, 9, true, {0x2C, 0x3B, 0x2A, 0x09, 0x1D}, 4},
    // Bytes the deck does not hold: no type, no layout, no multiple.
    {"an empty slot", {0x01, 0x12, 0x00, 0x34, 0x05}, 0, false, {0x01, 0x12, 0x00, 0x34, 0x05}, 0},
    {"a card twice", {0x0A, 0x0A, 0x2A, 0x05, 0x15}, 0, false, {0x0A, 0x0A, 0x2A, 0x05, 0x15}, 0},
    {"five face cards, one twice", {0x0B, 0x1C, 0x2D, 0x2D, 0x0C}, 0, false, {0x0B, 0x1C, 0x2D, 0x2D, 0x0C}, 0},
    {"a suit above spades", {0x01, 0x12, 0x43, 0x34, 0x05}, 0, false, {0x01, 0x12, 0x43, 0x34, 0x05}, 0},
    {"face 0", {0x0A, 0x1A, 0x20, 0x05, 0x15}, 0, false, {0x0A, 0x1A, 0x20, 0x05, 0x15}, 0},
    {"face 14 among face cards", {0x0B, 0x1C, 0x2E, 0x3D, 0x0C}, 0, false, {0x0B, 0x1C, 0x2E, 0x3D, 0x0C}, 0},
    {"face 15 beside four face cards", {0x0D, 0x1C, 0x2B, 0x3D, 0x0F}, 0, false, {0x0D, 0x1C, 0x2B, 0x3D, 0x0F}, 0},
};

TEST(HornduelLogic, NamedHandsTypeLayoutAndMultiple)
{
    const CHornduelLogic logic;
    for (const NamedHand& named : kNamedHands)
    {
        SCOPED_TRACE(named.pszName);
        // A fresh copy for each row, since ArrangeBull rewrites the cards in place and kNamedHands
        // is const.
        PageEndCards cards = LayHand(named.cards);
        EXPECT_EQ(logic.GetHandType(cards.Data(), 5), named.cbType);
        EXPECT_EQ(logic.GetHandMultiple(cards.Data(), 5), named.cbMultiple);
        // This check has to stand before ArrangeBull: afterwards a changed order would be expected
        // and would no longer show that the two getters left the hand alone.
        EXPECT_EQ(HandAt(cards.Data()), named.cards) << "GetHandType and GetHandMultiple keep the hand";
        EXPECT_EQ(logic.ArrangeBull(cards.Data(), 5), named.bArranged);
        EXPECT_EQ(RefDescribe(HandAt(cards.Data())), RefDescribe(named.layout));
    }
}

// A count other than five: no type, no layout, no multiple, and nothing read past it.
TEST(HornduelLogic, CountsOtherThanFiveAreRefused)
{
    const CHornduelLogic logic;
    // The short hands are made of tens and face cards, so their points alone are on a multiple of
    // ten; the count has to be what refuses them.
    ExpectCountsRefused({{}, {0x0A}, {0x0A, 0x1A}, {0x0D, 0x1C, 0x2B}, {0x0B, 0x1C, 0x2D, 0x3D}},
                        {BYTE{6}, BYTE{52}, BYTE{255}}, [&](BYTE* cards, BYTE cbCount) {
                            EXPECT_EQ(logic.GetHandType(cards, cbCount), 0);
                            EXPECT_EQ(logic.GetHandMultiple(cards, cbCount), 0);
                            EXPECT_FALSE(logic.ArrangeBull(cards, cbCount));
                        });
    // The count is the valid five here, so the null pointer is the only ground for refusal.
    EXPECT_EQ(logic.GetHandType(nullptr, 5), 0);
    EXPECT_FALSE(logic.ArrangeBull(nullptr, 5));
}

// False has two causes in this table: the points miss a multiple of ten, or the selection is
// refused.
struct TenCase
{
    const char* pszName;
    std::vector<BYTE> cards;
    bool bTen;
};

// The refused rows would pass if points were merely added up, so they show that the cards are
// checked as well. A jack twice and a king make 30, and face 0 with a 3 and a 7 makes 10. Even the
// empty row has the sum 0, which is divisible by ten, yet expects false.
const TenCase kTenCases[] = {
    {"three face cards", {0x0B, 0x1C, 0x2D}, true},
    {"ace, 2 and 6", {0x01, 0x12, 0x26}, false},
    {"two cards on twenty", {0x0D, 0x0A}, true},
    {"two cards off ten", {0x09, 0x12}, false},
    {"7, 3 and king", {0x27, 0x33, 0x0D}, true},
    {"one ten", {0x2A}, true},
    {"five cards, bull-bull", {0x0A, 0x1A, 0x2A, 0x05, 0x15}, true},
    {"no cards", {}, false},
    {"a card back among face cards", {0x0B, 0x00, 0x2D}, false},
    {"a card twice", {0x0B, 0x0B, 0x2D}, false},
    {"a suit above spades", {0x4B, 0x1C, 0x2D}, false},
    {"face 14", {0x0E, 0x1C, 0x2D}, false},
    {"face 0 with cards on ten", {0x10, 0x13, 0x27}, false},
};

TEST(HornduelLogic, TenTestOfSelections)
{
    const CHornduelLogic logic;
    for (const TenCase& ten : kTenCases)
    {
        SCOPED_TRACE(ten.pszName);
        PageEndCards cards(ten.cards.data(), static_cast<BYTE>(ten.cards.size()));
        EXPECT_EQ(logic.IsTenMultiple(cards.Data(), cards.Count()), ten.bTen);
    }
    // Six different cards worth ten each make 60, so nothing but the count can turn this selection
    // down.
    const BYTE cbSix[] = {0x0A, 0x1A, 0x2A, 0x3A, 0x0B, 0x1B};
    EXPECT_FALSE(logic.IsTenMultiple(cbSix, 6)) << "a hand has five cards at most";
    EXPECT_FALSE(logic.IsTenMultiple(nullptr, 3));
}

TEST(HornduelLogic, CardValues)
{
    const CHornduelLogic logic;
    // The low four bits hold the face and the high four the suit, which SuitBits leaves in place:
    // 0x3D gives face 13 and suit 0x30, not 3. Points equal the face up to ten, and the jack,
    // queen and king count ten too.
    struct
    {
        BYTE cbCard, cbFace, cbSuit, cbPoints;
    } const kCards[] = {{0x01, 1, 0x00, 1}, {0x19, 9, 0x10, 9}, {0x2A, 10, 0x20, 10}, {0x3B, 11, 0x30, 10},
        {0x0C, 12, 0x00, 10}, {0x3D, 13, 0x30, 10}};
    for (const auto& card : kCards)
    {
        // The cast makes a failure print the card as a number; a BYTE would be streamed as a
        // character.
        EXPECT_EQ(logic.FaceValue(card.cbCard), card.cbFace) << int{card.cbCard};
        EXPECT_EQ(logic.SuitBits(card.cbCard), card.cbSuit) << int{card.cbCard};
        EXPECT_EQ(logic.PointValue(card.cbCard), card.cbPoints) << int{card.cbCard};
    }
    // A pair is worth the last digit of its points, with 10 in place of 0: king + 5 = 15 gives 5,
    // 9 + 8 = 17 gives 7, and king + queen = 20 gives 10. A result of 0 is therefore free to mean
    // no bull elsewhere.
    EXPECT_EQ(logic.PairValue(0x0D, 0x05), 5);
    EXPECT_EQ(logic.PairValue(0x0D, 0x1C), 10);
    EXPECT_EQ(logic.PairValue(0x09, 0x18), 7);
    EXPECT_EQ(logic.PairValue(0x05, 0x15), 10);
    EXPECT_EQ(logic.PairValue(0x03, 0x04), 7);
}

TEST(HornduelLogic, SortHighestFaceThenSuit)
{
    const CHornduelLogic logic;
    struct
    {
        // Suit matters only between equal faces. In the second row the king of the lowest suit
        // still comes before the four fives, which then run from suit 0x30 down to 0x00. The ace
        // has face 1 and sorts last.
        std::vector<BYTE> cards, sorted;
    } const kSorts[] = {
        {{0x0A, 0x2B, 0x1B, 0x3D, 0x01}, {0x3D, 0x2B, 0x1B, 0x0A, 0x01}}, // king > jack > ten by face
        {{0x05, 0x35, 0x15, 0x25, 0x0D}, {0x0D, 0x35, 0x25, 0x15, 0x05}},
        {{0x01, 0x02}, {0x02, 0x01}},
        {{0x07}, {0x07}},
        {{}, {}},
    };
    for (const auto& sort : kSorts)
    {
        PageEndCards cards(sort.cards.data(), static_cast<BYTE>(sort.cards.size()));
        logic.SortHand(cards.Data(), cards.Count());
        // The length comes from the expected list, so the empty row compares nothing; it only
        // shows that SortHand accepts a count of 0.
        EXPECT_TRUE(std::equal(sort.sorted.begin(), sort.sorted.end(), cards.Data()));
    }
}

// Five face cards are type 105 here, above four face cards and a ten (104).
constexpr BullHand kFourFacesTen = {0x0D, 0x1C, 0x2B, 0x1D, 0x0A}; // 104, king of clubs

// The rules apply in the order of validity, flags, cards. Both undealable hands hold the winning
// flag and still lose, so a hand is checked before its flag counts. Different flags then decide
// alone; with both 1 the type comes first and the top card breaks a tie; with both 0 only the top
// card counts, which is why a bull 3 can beat a bull 5. The result means strictly better, so equal
// hands give false.
const BullCompareCase kCompares[] = {
    {"flags 1 and 0: first wins whatever the cards", kBull5, kFiveFaces, 1, 0, true},
    {"flags 0 and 1: next wins whatever the cards", kFiveFaces, kBull5, 0, 1, false},
    {"both flags 1: the higher type wins", kBull5, kBull3, 1, 1, true},
    {"both flags 1: the lower type loses", kBull3, kBull5, 1, 1, false},
    {"both flags 1: five face cards beat four and a ten", kFiveFaces, kFourFacesTen, 1, 1, true},
    {"both flags 1, equal types: the top card", kFiveFaces, {0x0B, 0x1C, 0x2D, 0x1D, 0x0C}, 1, 1, true},
    {"both flags 0: king of spades beats king of hearts", kSpadeKing, kHeartKing, 0, 0, true},
    {"both flags 0: king of hearts loses to king of spades", kHeartKing, kSpadeKing, 0, 0, false},
    {"both flags 0: the type does not count", kBull3, kBull5, 0, 0, true},
    {"both flags 0: a lower top face loses", kBull5, kBull3, 0, 0, false},
    {"a hand against itself does not win", kBull3, kBull3, 0, 0, false},
    {"a first hand the deck cannot deal never wins", {0x0A, 0x0A, 0x2A, 0x05, 0x15}, kBull5, 1, 0, false},
    {"a next hand the deck cannot deal always loses", kBull5, {0x3E, 0x1C, 0x2D, 0x3D, 0x0C}, 0, 1, true},
};

TEST(HornduelLogic, CompareHands)
{
    const CHornduelLogic logic;
    ExpectComparisons(kCompares, [&](const BYTE* first, const BYTE* next, BYTE cbCount, BYTE cbFirstFlag,
                                     BYTE cbNextFlag) {
        return logic.CompareHands(first, next, cbCount, cbFirstFlag, cbNextFlag);
    });
}

TEST(HornduelLogic, ShuffleDealDrawsDistinctCardsOfTheDeck)
{
    const CHornduelLogic logic;
    // A fixed seed makes any draw taken from std::rand on this thread repeat from run to run.
    std::srand(7);
    for (BYTE cbCount : {BYTE{0}, BYTE{5}, BYTE{10}, BYTE{51}, BYTE{52}})
    {
        // One slot more than asked for serves as a guard. 0xEE is no card of the deck, so a write
        // there would show, and with count 0 the vector still has an element to point to.
        std::vector<BYTE> cards(cbCount + 1, 0xEE);
        ASSERT_TRUE(logic.ShuffleDeal(cards.data(), cbCount));
        EXPECT_EQ(cards[cbCount], 0xEE) << "nothing written past the count";
        std::vector<BYTE> drawn(cards.begin(), cards.begin() + cbCount);
        // Sorting the copy brings equal cards together, which adjacent_find needs to notice a
        // repeat.
        std::sort(drawn.begin(), drawn.end());
        EXPECT_EQ(std::adjacent_find(drawn.begin(), drawn.end()), drawn.end()) << "a card twice";
        for (BYTE cbCard : drawn)
            EXPECT_NE(std::find(CBullRules::s_cbDeck, CBullRules::s_cbDeck + 52, cbCard), CBullRules::s_cbDeck + 52);
    }
    // Two deals in a row differ (the deck is fresh each time, the draw is not).
    BYTE cbFirst[52], cbNext[52];
    // Two full deals hold the same 52 cards, so only their order can tell them apart.
    ASSERT_TRUE(logic.ShuffleDeal(cbFirst, 52));
    ASSERT_TRUE(logic.ShuffleDeal(cbNext, 52));
    EXPECT_FALSE(std::equal(cbFirst, cbFirst + 52, cbNext));
}

TEST(HornduelLogic, ShuffleDealRefusesMoreThanTheDeck)
{
    const CHornduelLogic logic;
    // 53 is the first count beyond the deck and 255 the largest a BYTE can hold. The buffer has
    // room for either, so a wrong write would land inside it and be counted below instead of
    // running past the end.
    for (BYTE cbCount : {BYTE{53}, BYTE{255}})
    {
        std::vector<BYTE> cards(255, 0xEE);
        EXPECT_FALSE(logic.ShuffleDeal(cards.data(), cbCount));
        EXPECT_EQ(std::count(cards.begin(), cards.end(), BYTE{0xEE}), 255) << "nothing written";
    }
    EXPECT_FALSE(logic.ShuffleDeal(nullptr, 5));
}

TEST(HornduelLogic, CardNamesAppendSuitAndFace)
{
    const CHornduelLogic logic;
    // Naming is more lenient than the hand functions: an unknown suit or face drops its part of
    // the text and the call still succeeds. The full stop belongs to the face label, so 0x0E and
    // 0x30 leave two bare suit names with nothing between them.
    struct
    {
        std::vector<BYTE> cards;
        const WCHAR* pszNames;
    } const kNames[] = {
        {{0x3D, 0x01}, L"黑桃［K］.方块［A］."},
        {{0x1A, 0x2B, 0x0C}, L"梅花［10］.红心［J］.方块［Q］."},
        {{0x27}, L"红心［7］."},
        {{0x4D}, L"［K］."},         // no suit name above spades
        {{0x0E, 0x30}, L"方块黑桃"}, // no label for faces 14 and 0
        {{}, L""},
    };
    for (const auto& names : kNames)
    {
        // The text already present must survive, which shows that names are appended and not
        // written from the start.
        WCHAR szText[64] = L"牌:";
        PageEndCards cards(names.cards.data(), static_cast<BYTE>(names.cards.size()));
        EXPECT_TRUE(logic.AppendCardNames(cards.Data(), cards.Count(), szText, 64));
        EXPECT_EQ(std::wstring(szText), std::wstring(L"牌:") + names.pszNames);
    }
}

TEST(HornduelLogic, CardNamesThatDoNotFitLeaveTheText)
{
    const CHornduelLogic logic;
    const BYTE cbCards[] = {0x3D, 0x01};
    // "牌:" and 黑桃［K］.方块［A］. are 2 + 12 characters, with the terminator 15.
    WCHAR szText[15] = L"牌:";
    EXPECT_TRUE(logic.AppendCardNames(cbCards, 2, szText, 15));
    EXPECT_EQ(std::wstring(szText), L"牌:黑桃［K］.方块［A］.");

    WCHAR szShort[14] = L"牌:";
    // One character short refuses the whole text. The first card alone would fit, 2 + 6 characters
    // and the terminator being 9, but no partial list is left behind.
    EXPECT_FALSE(logic.AppendCardNames(cbCards, 2, szShort, 14));
    EXPECT_EQ(std::wstring(szShort), L"牌:");

    // With no terminator inside the stated size there is no end to append to; the call must fail
    // without putting one over the last character.
    WCHAR szUnterminated[4] = {L'a', L'b', L'c', L'd'};
    EXPECT_FALSE(logic.AppendCardNames(cbCards, 2, szUnterminated, 4));
    EXPECT_EQ(szUnterminated[3], L'd');
    EXPECT_FALSE(logic.AppendCardNames(cbCards, 2, nullptr, 64));
}
} // namespace
