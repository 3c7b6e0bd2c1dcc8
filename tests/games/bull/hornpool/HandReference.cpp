/*
 * Works out the best rank of a five-card hand by trying every split into three and two, as a
 * yardstick for the game's evaluator. ReadHand feeds joker values to BestPoints, chooses between
 * counting jokers as 10 and giving them other values, and packs points and tie-break into one
 * byte. IsValidSplit checks a single given arrangement instead, with the triple in slots 0 to 2
 * and the pair in 3 and 4. Nothing is kept between calls, and joker values go to the jokers in the
 * order they stand in the hand.
 */
#include <windows.h>

#include "tests/games/bull/hornpool/HandReference.h"

#include <algorithm>
#include <vector>

namespace
{
// Pair points from the pair's sum: 1 to 10.
BYTE PairPoints(int nSum)
{
    // A pair sum of 10 or 20 leaves no remainder and scores 10, while 7 + 8 = 15 scores 5. The
    // result is never 0 here, so 0 stays free for no bull.
    const int nRest = nSum % 10;
    return static_cast<BYTE>(nRest == 0 ? 10 : nRest);
}

int NaturalPoints(BYTE cbCard)
{
    const int nFace = cbCard & 0x0F;
    return nFace >= 10 ? 10 : nFace;
}

// Best points over every split, with the jokers' values given in order of appearance.
BYTE BestPoints(const Hand& cards, const std::vector<int>& jokerValues)
{
    int nValues[5];
    size_t nJoker = 0;
    for (int i = 0; i < 5; ++i)
        nValues[i] = RefIsJoker(cards[i]) ? jokerValues[nJoker++] : NaturalPoints(cards[i]);
    BYTE cbBest = 0;
    for (int a = 0; a < 5; ++a)
        for (int b = a + 1; b < 5; ++b)
        {
            int nTriple = 0;
            for (int i = 0; i < 5; ++i)
                if (i != a && i != b)
                    nTriple += nValues[i];
            if (nTriple % 10 == 0)
                cbBest = std::max(cbBest, PairPoints(nValues[a] + nValues[b]));
        }
    return cbBest;
}

int CountJokers(const Hand& cards)
{
    return static_cast<int>(std::count_if(cards.begin(), cards.end(), RefIsJoker));
}
} // namespace

bool RefIsJoker(BYTE cbCard)
{
    return (cbCard >> 4) == 4;
}

BYTE RefSortValue(BYTE cbCard)
{
    // Jokers land above the king's 13: 0x41 gives 14 and 0x42 gives 15.
    return static_cast<BYTE>((cbCard & 0x0F) + (RefIsJoker(cbCard) ? 13 : 0));
}

ReferenceReading ReadHand(const Hand& cards)
{
    const int nJokers = CountJokers(cards);
    const bool bBig = std::find(cards.begin(), cards.end(), BYTE{0x42}) != cards.end();
    if (nJokers == 0)
    {
        const BYTE cbPoints = BestPoints(cards, {});
        BYTE cbTop = 0;
        for (BYTE cbCard : cards)
            cbTop = std::max(cbTop, RefSortValue(cbCard));
        return {static_cast<BYTE>(cbPoints * 20 + cbTop + 2), cbPoints, false};
    }

    const BYTE cbAsTen = BestPoints(cards, std::vector<int>(nJokers, 10));
    BYTE cbSmaller = 0;
    if (nJokers == 1)
    {
        for (int n = 1; n <= 9; ++n)
            cbSmaller = std::max(cbSmaller, BestPoints(cards, {n}));
    }
    else
    {
        // Both ranges include 10, so one joker may count 10 while the other takes another value.
        for (int n = 1; n <= 10; ++n)
            for (int m = 1; m <= 10; ++m)
                cbSmaller = std::max(cbSmaller, BestPoints(cards, {n, m}));
    }
    // Two jokers rank as counted as 10 only when both do, and then only for bull-bull.
    const bool bAsTen = nJokers == 1 ? cbAsTen >= cbSmaller : cbAsTen == 10;
    const BYTE cbPoints = bAsTen ? cbAsTen : cbSmaller;
    // The king's tie-break is 13 + 2 = 15, so 16 or 17 beats it, and 1 or 2 loses even to the
    // ace's 3.
    const BYTE cbTie = static_cast<BYTE>((bAsTen ? 16 : 1) + (bBig ? 1 : 0));
    return {static_cast<BYTE>(cbPoints * 20 + cbTie), cbPoints, bAsTen};
}

bool IsValidSplit(const Hand& arranged, BYTE cbPoints, bool bJokerAsTen)
{
    const int nJokers = CountJokers(arranged);
    std::vector<std::vector<int>> choices;
    // Without jokers this adds one empty list, so the loop below still runs once.
    if (nJokers == 0 || bJokerAsTen)
        choices.push_back(std::vector<int>(nJokers, 10));
    else if (nJokers == 1)
        for (int n = 1; n <= 9; ++n)
            choices.push_back({n});
    else
        for (int n = 1; n <= 10; ++n)
            for (int m = 1; m <= 10; ++m)
                choices.push_back({n, m});

    for (const std::vector<int>& values : choices)
    {
        int nValues[5];
        size_t nJoker = 0;
        for (int i = 0; i < 5; ++i)
            nValues[i] = RefIsJoker(arranged[i]) ? values[nJoker++] : NaturalPoints(arranged[i]);
        if ((nValues[0] + nValues[1] + nValues[2]) % 10 == 0 && PairPoints(nValues[3] + nValues[4]) == cbPoints)
            return true;
    }
    return false;
}

Hand RefSorted(Hand cards)
{
    std::sort(cards.begin(), cards.end(), [](BYTE cbA, BYTE cbB) {
        if (RefSortValue(cbA) != RefSortValue(cbB))
            return RefSortValue(cbA) > RefSortValue(cbB);
        return cbA > cbB;
    });
    return cards;
}
