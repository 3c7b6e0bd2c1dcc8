/*
 * Finds a hand's bull by trying the triples of positions in ascending order, and builds the
 * layout, the split check and the sorts on the same card arithmetic. RefDuelType falls back on
 * RefBullValue once its two face-card hands are ruled out. RefFirstPairLayout searches the triples
 * again, because it needs positions and not a value. The functions share no state and leave the
 * caller's hand as it was.
 */
#include <windows.h>

#include "tests/games/bull/reference/BullHandReference.h"

#include <algorithm>

namespace
{
// The low four bits are the face, and faces above ten count ten: 0x27 gives 7, 0x1C gives 10.
int Points(BYTE cbCard)
{
    const int nFace = cbCard & 0x0F;
    return nFace < 10 ? nFace : 10;
}

int Face(BYTE cbCard)
{
    return cbCard & 0x0F;
}

// Positions of the two cards left out by the triple (a, b, c).
struct Rest
{
    int nFirst;
    int nSecond;
};

Rest RestOf(int a, int b, int c)
{
    // Room for two only: a, b and c must be distinct positions from 0 to 4.
    int nRest[2];
    int n = 0;
    for (int i = 0; i < 5; ++i)
        if (i != a && i != b && i != c)
            nRest[n++] = i;
    return {nRest[0], nRest[1]};
}
} // namespace

BYTE RefBullValue(const BullHand& cards)
{
    for (int a = 0; a < 5; ++a)
        for (int b = a + 1; b < 5; ++b)
            for (int c = b + 1; c < 5; ++c)
                if ((Points(cards[a]) + Points(cards[b]) + Points(cards[c])) % 10 == 0)
                {
                    // The first triple found is enough, as the pair's points equal the whole
                    // hand's modulo ten: 9, 4, 7, 3, 10 sum to 33, 9 + 4 + 7 is 20, and 3 + 10
                    // leaves 3.
                    const Rest rest = RestOf(a, b, c);
                    const int nPair = (Points(cards[rest.nFirst]) + Points(cards[rest.nSecond])) % 10;
                    return static_cast<BYTE>(nPair == 0 ? 10 : nPair);
                }
    return 0;
}

BYTE RefDuelType(const BullHand& cards)
{
    const auto nFaceCards = std::count_if(cards.begin(), cards.end(), [](BYTE c) { return Face(c) > 10; });
    const auto nTens = std::count_if(cards.begin(), cards.end(), [](BYTE c) { return Face(c) == 10; });
    if (nFaceCards == 5)
        return 105;
    if (nFaceCards == 4 && nTens == 1)
        return 104;
    return RefBullValue(cards);
}

BullHand RefFirstPairLayout(const BullHand& cards)
{
    int nBest = -1;
    Rest best = {};
    for (int a = 0; a < 5; ++a)
        for (int b = a + 1; b < 5; ++b)
            for (int c = b + 1; c < 5; ++c)
                if ((Points(cards[a]) + Points(cards[b]) + Points(cards[c])) % 10 == 0)
                {
                    const Rest rest = RestOf(a, b, c);
                    // Orders pairs by first position, then second: (0, 4) is 4, (1, 2) is 7. The
                    // search can't stop at its first hit, since triple (0, 1, 2) leaves (3, 4),
                    // the highest pair at 19.
                    const int nOrder = rest.nFirst * 5 + rest.nSecond;
                    if (nBest < 0 || nOrder < nBest)
                    {
                        nBest = nOrder;
                        best = rest;
                    }
                }
    if (nBest < 0)
        return cards;
    BullHand layout = {};
    int n = 0;
    for (int i = 0; i < 5; ++i)
        if (i != best.nFirst && i != best.nSecond)
            layout[n++] = cards[i];
    layout[3] = cards[best.nFirst];
    layout[4] = cards[best.nSecond];
    return layout;
}

bool RefIsSplit(const BullHand& arranged, BYTE cbValue)
{
    // A pair on a multiple of ten reads as 10, so a cbValue of 0 never matches.
    const int nPair = (Points(arranged[3]) + Points(arranged[4])) % 10;
    return (Points(arranged[0]) + Points(arranged[1]) + Points(arranged[2])) % 10 == 0
        && (nPair == 0 ? 10 : nPair) == cbValue;
}

BullHand RefSorted(BullHand cards)
{
    std::sort(cards.begin(), cards.end(), [](BYTE a, BYTE b) { return Face(a) != Face(b) ? Face(a) > Face(b) : a > b; });
    return cards;
}

bool RefSameCards(const BullHand& first, const BullHand& next)
{
    BullHand a = first;
    BullHand b = next;
    // Sorting both copies makes repeated cards count as often as they occur.
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    return a == b;
}
