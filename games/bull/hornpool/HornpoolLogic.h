#pragma once
// Hornpool's card logic: values, sorting and ranking of five-card bull hands from the
// 54-card deck, whose two jokers are wild. No windows and no state, so the client, its
// card controls and the stand-in table host share one copy.
#include <windows.h>

#include "shared/games/HornpoolRecords.h"

#include <cstddef>

constexpr BYTE HORNPOOL_MASK_FACE = 0x0F;
constexpr BYTE HORNPOOL_MASK_SUIT = 0xF0;
constexpr BYTE HORNPOOL_SUIT_JOKER = 4;
constexpr BYTE HORNPOOL_CARD_SMALL_JOKER = 0x41;
constexpr BYTE HORNPOOL_CARD_BIG_JOKER = 0x42;
constexpr BYTE HORNPOOL_CARD_NONE = 0; // an empty slot
constexpr BYTE HORNPOOL_DECK_CARDS = 54;
// An arrangement: the triple at 0-2, the pair at 3-4 and an empty byte at 5.
constexpr BYTE HORNPOOL_ARRANGED_BYTES = 6;
// Cards dealt beside a hand by ShuffleDeal.
constexpr BYTE HORNPOOL_EXTRA_CARDS = 5;

// Rank byte: points x 20 + tie-break (1 to 17). Points 0 no bull, 1-9, 10 bull-bull.
constexpr BYTE HORNPOOL_RANK_STEP = 20;
constexpr BYTE HORNPOOL_POINTS_BULL_BULL = 10;
constexpr BYTE HORNPOOL_RANK_TWO_JOKERS_HIGH = 217;
constexpr BYTE HORNPOOL_RANK_TWO_JOKERS_LOW = 202;

// Kinds of GetHandKind.
constexpr BYTE HORNPOOL_KIND_NONE = 0;
constexpr BYTE HORNPOOL_KIND_ORDINARY = 1;
constexpr BYTE HORNPOOL_KIND_BULL_BULL = 2;

// AnalyseFaces' groups of equal faces within at most five cards: counts, faces, then the
// card bytes of each group in a hand-sized buffer (the arrangement's six bytes).
struct tagHornpoolFaceGroups
{
    BYTE cbFourCount;
    BYTE cbThreeCount;
    BYTE cbPairCount;
    BYTE cbSingleCount;
    BYTE cbFourFaces[1];
    BYTE cbThreeFaces[1];
    BYTE cbPairFaces[2];
    BYTE cbSingleFaces[5];
    BYTE cbFourCards[HORNPOOL_ARRANGED_BYTES];
    BYTE cbThreeCards[HORNPOOL_ARRANGED_BYTES];
    BYTE cbPairCards[HORNPOOL_ARRANGED_BYTES];
    BYTE cbSingleCards[HORNPOOL_ARRANGED_BYTES];
};
static_assert(sizeof(tagHornpoolFaceGroups) == 37);

class CHornpoolLogic
{
public:
    CHornpoolLogic() = default;
    virtual ~CHornpoolLogic() = default;

    BYTE FaceValue(BYTE cbCard) const;
    BYTE SuitValue(BYTE cbCard) const;
    // 11 for a joker, 10 for a face of 10 or more, otherwise the face.
    BYTE PointValue(BYTE cbCard) const;
    // The face; the jokers rank above the king (small 14, big 15).
    BYTE SortValue(BYTE cbCard) const;

    // Highest first by sort value, the higher suit first between equals.
    void SortHand(BYTE cbCards[], BYTE cbCount) const;

    // The best split of five cards into a triple summing to a multiple of ten and a pair
    // that gives the points. Returns the rank byte; pArranged (five bytes are written:
    // triple then pair; the sorted hand without a bull) and pTopCard (0 without a bull)
    // may be null. Any count but five, and a hand the deck cannot deal (a card twice, an
    // empty slot, no such card), return 0 and write nothing.
    BYTE EvaluateHand(const BYTE cbCards[], BYTE cbCount, BYTE* pArranged, BYTE* pTopCard) const;

    // cbArranged holds the triple at 0-2 and the pair at 3-4 (cbCount bytes, at least
    // five). Moves the top card into the first pair place where that keeps the points;
    // returns its sort value. A count below five returns 0 and changes nothing.
    BYTE PickTopCard(BYTE cbArranged[], BYTE cbCount, BYTE& cbTopCard, bool bSkipJokers) const;

    BYTE HandRank(BYTE cbPoints, BYTE cbTopSort, bool bJoker, bool bSubstituted, bool bBigJoker) const;

    // The card control's check of the player's selection: a joker passes at once.
    bool IsTenMultiple(const BYTE cbCards[], BYTE cbCount) const;

    BYTE GetHandKind(const BYTE cbCards[], BYTE cbCount) const;
    // True when the first hand ranks higher, or equal with a higher top card byte.
    bool CompareHands(const BYTE cbFirst[], const BYTE cbNext[], BYTE cbCount) const;
    // Shuffles a copy of the deck with rand(), deals cbCount cards and the first five face
    // cards (jack to king) after them (0 for those not found). False, and nothing
    // written, when cbCount exceeds the deck.
    bool ShuffleDeal(BYTE cbCards[], BYTE cbCount, BYTE cbExtra[HORNPOOL_EXTRA_CARDS]) const;
    // Groups equal faces of at most five cards; more cards leave the result cleared.
    void AnalyseFaces(const BYTE cbCards[], BYTE cbCount, tagHornpoolFaceGroups& Result) const;
    // Five jacks, queens and kings: appends their letters to pszText (cchText characters
    // in all; left as it was when they do not fit) and returns the hand's factor;
    // otherwise 0 and the text untouched.
    float FaceHandFactor(const BYTE cbCards[HORNPOOL_HAND_CARDS], WCHAR* pszText, size_t cchText) const;

    // The deck in its fixed order: 0x01-0x0D, 0x11-0x1D, 0x21-0x2D, 0x31-0x3D, 0x41, 0x42.
    static const BYTE s_cbDeck[HORNPOOL_DECK_CARDS];
};
