#pragma once
// Hornduel's card logic: values, types and the three-plus-two split of five-card hands
// from the 52-card deck. No windows and no state; the engine and the card control each
// hold one. Bad input (a byte that is no card, a card twice, a count an operation does
// not take) gets the operation's empty result, and only cbCount bytes are ever read.
#include <windows.h>

#include "games/bull/common/BullRules.h"

#include <cstddef>

// Hand types of GetHandType: 0 no bull, 1-9 bull 1 to 9, 10 bull-bull, then the special
// hands, which are opened as they are and never split.
constexpr BYTE HORNDUEL_TYPE_NO_BULL = BULL_VALUE_NONE;
constexpr BYTE HORNDUEL_TYPE_BULL_BULL = BULL_VALUE_BULL_BULL;
constexpr BYTE HORNDUEL_TYPE_SPECIAL = 102;    // this type and above are special
constexpr BYTE HORNDUEL_TYPE_FOUR_FACES = 104; // four face cards and a ten
constexpr BYTE HORNDUEL_TYPE_FIVE_FACES = 105; // five face cards

class CHornduelLogic
{
public:
    CHornduelLogic() = default;
    virtual ~CHornduelLogic() = default;

    BYTE FaceValue(BYTE cbCard) const;
    // The suit nibble kept in place: 0x00, 0x10, 0x20, 0x30.
    BYTE SuitBits(BYTE cbCard) const;
    // The face, but 10 for jack, queen and king.
    BYTE PointValue(BYTE cbCard) const;
    // Bull value of the two cards that give it: point sum, minus 10 above 10.
    BYTE PairValue(BYTE cbFirst, BYTE cbSecond) const;

    // Five cards: 105 five face cards, 104 four face cards and a ten, else the bull value
    // (0-10). Any other count, or a hand the deck cannot deal, gives 0.
    BYTE GetHandType(const BYTE cbCards[], BYTE cbCount) const;
    // Five cards with a bull: the three that make a multiple of ten first, then the pair
    // that gives the value; true. Otherwise false and the hand as it was.
    bool ArrangeBull(BYTE cbCards[], BYTE cbCount) const;
    // The selection check of the card control: one to five dealt cards whose points sum to
    // a multiple of ten.
    bool IsTenMultiple(const BYTE cbCards[], BYTE cbCount) const;
    // Highest first: face, then card byte.
    void SortHand(BYTE cbCards[], BYTE cbCount) const;

    // True when cbFirst beats cbNext: the greater flag wins; with both flags 1 the higher
    // type; otherwise the higher top card (face, then suit). Any count but five gives
    // false; a hand the deck cannot deal never wins (it loses to a dealt one).
    bool CompareHands(const BYTE cbFirst[], const BYTE cbNext[], BYTE cbCount, BYTE cbFirstFlag, BYTE cbNextFlag) const;
    // Payout multiple of five cards: types 0-6 1, 7 2, 8 3, 9 4, 10 and the special hands
    // 5. Any other count, or a hand the deck cannot deal, gives 0.
    BYTE GetHandMultiple(const BYTE cbCards[], BYTE cbCount) const;
    // Draws cbCount cards (at most 52) from a fresh deck with rand(). False, and nothing
    // written, for more than 52 or a null array with cards to draw.
    bool ShuffleDeal(BYTE cbCards[], BYTE cbCount) const;
    // Appends each card's suit name and face label ("黑桃［K］.") to the text of cchText
    // characters in all (a byte without a suit or face gives no name or label). False,
    // and the text as it was, when the whole does not fit or the text is not terminated.
    bool AppendCardNames(const BYTE cbCards[], BYTE cbCount, WCHAR* pszText, size_t cchText) const;
};
