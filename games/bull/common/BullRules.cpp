/*
 * Judges bull hands from their card bytes alone. FindBullPair is the core: BullValue and
 * ArrangeBull both use the pair it picks, so a hand's value matches the two cards placed last.
 * IsDealtHand guards that search, the ten test and the comparison, so a byte that is no card, or a
 * repeated one, is refused before anything is summed or ranked. SortHand works in place, which is
 * why CompareHands gives it copies.
 */
#include <windows.h>

#include "games/bull/common/BullRules.h"

#include <cstring>

const BYTE CBullRules::s_cbDeck[BULL_DECK_CARDS] = {
    0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0A, 0x0B, 0x0C, 0x0D,
    0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17, 0x18, 0x19, 0x1A, 0x1B, 0x1C, 0x1D,
    0x21, 0x22, 0x23, 0x24, 0x25, 0x26, 0x27, 0x28, 0x29, 0x2A, 0x2B, 0x2C, 0x2D,
    0x31, 0x32, 0x33, 0x34, 0x35, 0x36, 0x37, 0x38, 0x39, 0x3A, 0x3B, 0x3C, 0x3D};

BYTE CBullRules::FaceValue(BYTE cbCard)
{
    return cbCard & BULL_MASK_FACE;
}

BYTE CBullRules::SuitBits(BYTE cbCard)
{
    return cbCard & BULL_MASK_SUIT;
}

BYTE CBullRules::PointValue(BYTE cbCard)
{
    const BYTE cbFace = FaceValue(cbCard);
    return cbFace > BULL_FACE_TEN ? BULL_FACE_TEN : cbFace;
}

bool CBullRules::IsDeckCard(BYTE cbCard)
{
    const BYTE cbFace = FaceValue(cbCard);
    return SuitBits(cbCard) <= BULL_SUIT_HIGHEST && cbFace >= BULL_FACE_ACE && cbFace <= BULL_FACE_KING;
}

bool CBullRules::IsDealtHand(const BYTE cbCards[], BYTE cbCount)
{
    return IsDealtHand(cbCards, cbCount, &CBullRules::IsDeckCard);
}

bool CBullRules::IsDealtHand(const BYTE cbCards[], BYTE cbCount, bool (*pfnIsDeckCard)(BYTE cbCard))
{
    // A null array passes only as an empty hand, so callers that go on with a non-zero count can
    // read the array.
    if (cbCards == nullptr)
        return cbCount == 0;
    for (BYTE i = 0; i < cbCount; ++i)
    {
        if (!pfnIsDeckCard(cbCards[i]))
            return false;
        // Each card is compared with those before it, so a repeat is caught at its second
        // position.
        for (BYTE j = 0; j < i; ++j)
            if (cbCards[j] == cbCards[i])
                return false;
    }
    return true;
}

bool CBullRules::IsTenMultiple(const BYTE cbCards[], BYTE cbCount)
{
    if (cbCount == 0 || cbCount > BULL_HAND_CARDS || !IsDealtHand(cbCards, cbCount))
        return false;
    // Five cards of at most 10 points sum to 50, so the byte cannot overflow once the count is
    // checked.
    BYTE cbSum = 0;
    for (BYTE i = 0; i < cbCount; ++i)
        cbSum = static_cast<BYTE>(cbSum + PointValue(cbCards[i]));
    return cbSum % 10 == 0;
}

void CBullRules::SortHand(BYTE cbCards[], BYTE cbCount)
{
    SortHand(cbCards, cbCount, &CBullRules::FaceValue);
}

void CBullRules::SortHand(BYTE cbCards[], BYTE cbCount, BullSortKey pfnKey)
{
    if (cbCards == nullptr || pfnKey == nullptr)
        return;
    // Each pass sinks the lowest remaining card to nLast. The index is a signed int, so a count of
    // 0 starts at -1 and the loop does not run.
    for (int nLast = cbCount - 1; nLast > 0; --nLast)
    {
        bool bExchanged = false;
        for (int i = 0; i < nLast; ++i)
        {
            const BYTE cbThis = pfnKey(cbCards[i]);
            const BYTE cbNext = pfnKey(cbCards[i + 1]);
            // The card byte breaks ties between equal keys: with the face as key, 0x2D goes before
            // 0x0D. Identical bytes are not exchanged, so a pass over sorted cards makes no swap
            // and ends the sort.
            if (cbThis < cbNext || (cbThis == cbNext && cbCards[i] < cbCards[i + 1]))
            {
                const BYTE cbSwap = cbCards[i];
                cbCards[i] = cbCards[i + 1];
                cbCards[i + 1] = cbSwap;
                bExchanged = true;
            }
        }
        if (!bExchanged)
            break;
    }
}

BYTE CBullRules::PairValue(BYTE cbFirst, BYTE cbSecond)
{
    const BYTE cbSum = static_cast<BYTE>(PointValue(cbFirst) + PointValue(cbSecond));
    // Points 10 and 7 give 17 and so 7; 10 and 10 give 20 and so 10; 4 and 6 stay at 10.
    return cbSum > BULL_VALUE_BULL_BULL ? static_cast<BYTE>(cbSum - 10) : cbSum;
}

bool CBullRules::FindBullPair(const BYTE cbCards[], BYTE cbCount, BYTE& cbFirst, BYTE& cbSecond)
{
    if (cbCount != BULL_HAND_CARDS || !IsDealtHand(cbCards, cbCount))
        return false;
    BYTE cbTotal = 0;
    for (BYTE i = 0; i < cbCount; ++i)
        cbTotal = static_cast<BYTE>(cbTotal + PointValue(cbCards[i]));
    // Taking the pair from the total leaves the sum of the other three. Points 10, 3, 7, 5, 4
    // total 29; only removing 5 and 4 leaves 20, so the pair is positions 3 and 4, worth 9. When
    // several pairs qualify, their sums differ by multiples of ten and PairValue gives the same
    // result for each, so taking the first affects the arrangement but not the value.
    for (BYTE i = 0; i < cbCount; ++i)
        for (BYTE j = static_cast<BYTE>(i + 1); j < cbCount; ++j)
            if ((cbTotal - PointValue(cbCards[i]) - PointValue(cbCards[j])) % 10 == 0)
            {
                cbFirst = i;
                cbSecond = j;
                return true;
            }
    return false;
}

BYTE CBullRules::BullValue(const BYTE cbCards[], BYTE cbCount)
{
    BYTE i = 0, j = 0;
    if (!FindBullPair(cbCards, cbCount, i, j))
        return BULL_VALUE_NONE;
    return PairValue(cbCards[i], cbCards[j]);
}

bool CBullRules::ArrangeBull(BYTE cbCards[], BYTE cbCount)
{
    BYTE i = 0, j = 0;
    if (!FindBullPair(cbCards, cbCount, i, j))
        return false;
    // Built apart from the hand, because writing in place could overwrite a card before it is
    // read.
    BYTE cbArranged[BULL_HAND_CARDS];
    BYTE cbNext = 0;
    for (BYTE k = 0; k < BULL_HAND_CARDS; ++k)
        if (k != i && k != j)
            cbArranged[cbNext++] = cbCards[k];
    cbArranged[cbNext++] = cbCards[i];
    cbArranged[cbNext] = cbCards[j];
    for (BYTE k = 0; k < BULL_HAND_CARDS; ++k)
        cbCards[k] = cbArranged[k];
    return true;
}

bool CBullRules::CompareHands(const BYTE cbFirst[], const BYTE cbNext[], BYTE cbCount, BYTE cbFirstFlag,
                              BYTE cbNextFlag, BYTE cbFirstValue, BYTE cbNextValue)
{
    // The first hand is checked before the second, so it also fails to win when neither is a dealt
    // hand.
    if (cbCount != BULL_HAND_CARDS || !IsDealtHand(cbFirst, cbCount))
        return false;
    if (!IsDealtHand(cbNext, cbCount))
        return true;
    if (cbFirstFlag != cbNextFlag)
        return cbFirstFlag > cbNextFlag;
    // Values count only when both flags are 1. With both flags 0 they are ignored, even if they
    // differ, and the top card decides.
    if (cbFirstFlag == 1 && cbFirstValue != cbNextValue)
        return cbFirstValue > cbNextValue;
    BYTE cbFirstSorted[BULL_HAND_CARDS];
    BYTE cbNextSorted[BULL_HAND_CARDS];
    std::memcpy(cbFirstSorted, cbFirst, BULL_HAND_CARDS);
    std::memcpy(cbNextSorted, cbNext, BULL_HAND_CARDS);
    SortHand(cbFirstSorted, cbCount);
    SortHand(cbNextSorted, cbCount);
    // After the sort, index 0 holds the highest face in its highest suit. Only this card is
    // compared; the same top card in both hands gives false.
    const BYTE cbFirstFace = FaceValue(cbFirstSorted[0]);
    const BYTE cbNextFace = FaceValue(cbNextSorted[0]);
    if (cbFirstFace != cbNextFace)
        return cbFirstFace > cbNextFace;
    return SuitBits(cbFirstSorted[0]) > SuitBits(cbNextSorted[0]);
}
