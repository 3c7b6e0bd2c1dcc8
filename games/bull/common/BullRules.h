#pragma once
// The card rules every bull game of the 52-card deck shares: card byte (suit in the high
// nibble, face 1-13 in the low one), point value, the ten test, the hand sort and the
// search for the pair that leaves three cards on a multiple of ten. No windows and no
// state, so clients, card controls and the stand-in table host link one copy.
//
// A hand the deck cannot deal (a byte that is no card, a card twice) has no bull: the
// search and the ten test refuse it and nothing is rearranged. Every operation reads
// exactly cbCount bytes; those that need a full hand refuse any other count.
#include <windows.h>

constexpr BYTE BULL_MASK_FACE = 0x0F;
constexpr BYTE BULL_MASK_SUIT = 0xF0;
constexpr BYTE BULL_SUIT_HIGHEST = 0x30; // spades; diamonds 0x00, clubs 0x10, hearts 0x20
constexpr BYTE BULL_FACE_ACE = 1;
constexpr BYTE BULL_FACE_TEN = 10;
constexpr BYTE BULL_FACE_KING = 13;
constexpr BYTE BULL_CARD_NONE = 0; // no card, or one not shown (a card back)
constexpr BYTE BULL_DECK_CARDS = 52;
constexpr BYTE BULL_HAND_CARDS = 5;
constexpr BYTE BULL_VALUE_NONE = 0;      // no bull
constexpr BYTE BULL_VALUE_BULL_BULL = 10;

// The order key of a card for SortHand: higher keys first, the higher card byte first
// between equal keys.
using BullSortKey = BYTE (*)(BYTE cbCard);

class CBullRules
{
public:
    CBullRules() = delete;

    static BYTE FaceValue(BYTE cbCard);
    // The suit nibble kept in place: 0x00, 0x10, 0x20, 0x30.
    static BYTE SuitBits(BYTE cbCard);
    // The face, but 10 for jack, queen and king.
    static BYTE PointValue(BYTE cbCard);

    // A card of the 52-card deck: suit 0x00-0x30, face 1-13.
    static bool IsDeckCard(BYTE cbCard);
    // cbCount deck cards, none twice (a null array only with no cards).
    static bool IsDealtHand(const BYTE cbCards[], BYTE cbCount);
    // The same over the game's own deck (Hornpool adds its jokers).
    static bool IsDealtHand(const BYTE cbCards[], BYTE cbCount, bool (*pfnIsDeckCard)(BYTE cbCard));

    // The point values of one to five dealt cards sum to a multiple of ten. No cards, more
    // than five, or a byte that is no card (or a card twice) give false.
    static bool IsTenMultiple(const BYTE cbCards[], BYTE cbCount);

    // Bubble sort in place, highest first: by face (king > queen > jack > ten), then by
    // card byte. Any count; a null array is left alone.
    static void SortHand(BYTE cbCards[], BYTE cbCount);
    // The same sort with the game's own key (Hornpool lifts its jokers above the king).
    static void SortHand(BYTE cbCards[], BYTE cbCount, BullSortKey pfnKey);

    // Bull value of the pair that gives it: the point sum, minus 10 above 10 (1 to 10).
    static BYTE PairValue(BYTE cbFirst, BYTE cbSecond);

    // The first pair of positions (i < j, i then j ascending) whose removal leaves the
    // three others on a multiple of ten. False, and i and j untouched, for a count other
    // than five, a hand the deck cannot deal, or no such pair.
    static bool FindBullPair(const BYTE cbCards[], BYTE cbCount, BYTE& cbFirst, BYTE& cbSecond);
    // The bull value of a five-card hand by FindBullPair's pair: 1-10, or 0 without one.
    static BYTE BullValue(const BYTE cbCards[], BYTE cbCount);
    // Rewrites the hand as the three other cards in their order, then the pair (i, j) of
    // FindBullPair; true. Without a pair the hand stays as it was and the result is false.
    static bool ArrangeBull(BYTE cbCards[], BYTE cbCount);

    // True when cbFirst beats cbNext, each hand with its bull flag and its value by the
    // game's own reading (a type, or the bull value): the greater flag wins; with both
    // flags 1 the greater value; otherwise the higher top card (face, then suit). Any
    // count but five gives false; a hand the deck cannot deal never wins (it loses to a
    // dealt one). The hands are compared on sorted copies.
    static bool CompareHands(const BYTE cbFirst[], const BYTE cbNext[], BYTE cbCount, BYTE cbFirstFlag,
                             BYTE cbNextFlag, BYTE cbFirstValue, BYTE cbNextValue);

    // The deck in its fixed order: 0x01-0x0D, 0x11-0x1D, 0x21-0x2D, 0x31-0x3D.
    static const BYTE s_cbDeck[BULL_DECK_CARDS];
};
