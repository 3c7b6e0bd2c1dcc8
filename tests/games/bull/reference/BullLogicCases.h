#pragma once
// The cases every banker game's logic tests run the same way: the comparison of two hands
// over a table of named cases, and counts other than five, on hands laid at the page end.
#include <windows.h>

#include "tests/games/bull/reference/PageEndCards.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <vector>

struct BullCompareCase
{
    const char* pszName;
    BullHand first;
    BullHand next;
    BYTE cbFirstFlag;
    BYTE cbNextFlag;
    bool bFirstWins;
};

// Hands both games' comparison cases name (the values are by each game's own reading).
constexpr BullHand kFiveFaces = {0x0B, 0x1C, 0x2D, 0x3D, 0x0C}; // five face cards, king of spades on top
constexpr BullHand kBull3 = {0x09, 0x14, 0x27, 0x33, 0x0D};     // bull 3, king of diamonds on top
constexpr BullHand kBull5 = {0x01, 0x12, 0x23, 0x34, 0x05};     // bull 5, a five on top
constexpr BullHand kSpadeKing = {0x02, 0x14, 0x26, 0x38, 0x3D}; // the king of spades on top
constexpr BullHand kHeartKing = {0x0A, 0x1A, 0x2A, 0x05, 0x2D}; // the king of hearts on top

// fnBeats(first, next, cbCount, cbFirstFlag, cbNextFlag) is true when first wins. The
// first case's hands never win with a count other than five.
template <size_t N, class Beats>
void ExpectComparisons(const BullCompareCase (&cases)[N], Beats fnBeats)
{
    for (const BullCompareCase& compare : cases)
    {
        SCOPED_TRACE(compare.pszName);
        PageEndCards first = LayHand(compare.first);
        PageEndCards next = LayHand(compare.next);
        EXPECT_EQ(fnBeats(first.Data(), next.Data(), BYTE{5}, compare.cbFirstFlag, compare.cbNextFlag),
                  compare.bFirstWins);
        EXPECT_EQ(HandAt(first.Data()), compare.first) << "the comparison sorts copies";
        EXPECT_EQ(HandAt(next.Data()), compare.next);
    }
    const BullCompareCase& sample = cases[0];
    for (BYTE cbCount : {BYTE{0}, BYTE{4}, BYTE{6}, BYTE{255}})
        EXPECT_FALSE(fnBeats(sample.first.data(), sample.next.data(), cbCount, 1, 0)) << int{cbCount};
}

// fnRefuse(cards, cbCount) checks what the logic gives for a count other than five: for
// each short hand laid at the page end with its own count (a read past it faults), and for
// each count above five with a five-card hand behind it. Every hand must stay as it was.
template <class Refuse>
void ExpectCountsRefused(const std::vector<std::vector<BYTE>>& shortHands, std::initializer_list<BYTE> longCounts,
                         Refuse fnRefuse)
{
    for (const std::vector<BYTE>& hand : shortHands)
    {
        SCOPED_TRACE(hand.size());
        PageEndCards cards(hand.data(), static_cast<BYTE>(hand.size()));
        fnRefuse(cards.Data(), cards.Count());
        EXPECT_TRUE(std::equal(hand.begin(), hand.end(), cards.Data())) << "the hand as it was, not sorted either";
    }
    const BullHand bullBull = {0x0A, 0x1A, 0x2A, 0x05, 0x15};
    for (BYTE cbCount : longCounts)
    {
        SCOPED_TRACE(int{cbCount});
        BullHand hand = bullBull;
        fnRefuse(hand.data(), cbCount);
        EXPECT_EQ(hand, bullBull);
    }
}
