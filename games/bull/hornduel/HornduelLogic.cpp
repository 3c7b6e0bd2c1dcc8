/*
 * Types, compares, deals and names Hornduel hands, passing the plain card rules on to CBullRules.
 * GetHandType is the centre: it picks out two face-card hands before falling back to the bull
 * value, CompareHands ranks hands by its result, and GetHandMultiple turns that result into a
 * multiple. ShuffleDeal and AppendCardNames stand apart from it and check their arguments before
 * writing to the caller's buffer.
 */
#include <windows.h>

#include "games/bull/hornduel/HornduelLogic.h"

#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <initializer_list>

namespace
{
const WCHAR* const kSuitNames[] = {L"方块", L"梅花", L"红心", L"黑桃"};
const WCHAR* const kFaceLabels[] = {L"［A］.", L"［2］.", L"［3］.", L"［4］.", L"［5］.", L"［6］.", L"［7］.",
    L"［8］.", L"［9］.", L"［10］.", L"［J］.", L"［Q］.", L"［K］."};

const WCHAR* SuitName(BYTE cbCard)
{
    // The shift turns the suit bits into a table index, 0x20 into 2; nibbles above 3 have no entry
    // and take the fallback.
    const BYTE cbSuit = CBullRules::SuitBits(cbCard) >> 4;
    return cbSuit < sizeof(kSuitNames) / sizeof(kSuitNames[0]) ? kSuitNames[cbSuit] : L"";
}

const WCHAR* FaceLabel(BYTE cbCard)
{
    const BYTE cbFace = CBullRules::FaceValue(cbCard);
    return cbFace >= BULL_FACE_ACE && cbFace <= BULL_FACE_KING ? kFaceLabels[cbFace - BULL_FACE_ACE] : L"";
}
} // namespace

BYTE CHornduelLogic::FaceValue(BYTE cbCard) const
{
    return CBullRules::FaceValue(cbCard);
}

BYTE CHornduelLogic::SuitBits(BYTE cbCard) const
{
    return CBullRules::SuitBits(cbCard);
}

BYTE CHornduelLogic::PointValue(BYTE cbCard) const
{
    return CBullRules::PointValue(cbCard);
}

BYTE CHornduelLogic::PairValue(BYTE cbFirst, BYTE cbSecond) const
{
    return CBullRules::PairValue(cbFirst, cbSecond);
}

BYTE CHornduelLogic::GetHandType(const BYTE cbCards[], BYTE cbCount) const
{
    if (cbCount != BULL_HAND_CARDS || !CBullRules::IsDealtHand(cbCards, cbCount))
        return HORNDUEL_TYPE_NO_BULL;
    // The face-card hands are told before any bull search: five face cards would
    // otherwise read as bull-bull.
    BYTE cbFaceCards = 0;
    BYTE cbTens = 0;
    for (BYTE i = 0; i < cbCount; ++i)
    {
        const BYTE cbFace = FaceValue(cbCards[i]);
        cbFaceCards += cbFace > BULL_FACE_TEN ? 1 : 0;
        cbTens += cbFace == BULL_FACE_TEN ? 1 : 0;
    }
    if (cbFaceCards == BULL_HAND_CARDS)
        return HORNDUEL_TYPE_FIVE_FACES;
    // The fifth card must be a ten. Jack, queen, king, jack and ace miss this type and go to the
    // bull search, where a jack and the ace make 11 points and so bull 1.
    if (cbFaceCards == BULL_HAND_CARDS - 1 && cbTens == 1)
        return HORNDUEL_TYPE_FOUR_FACES;
    return CBullRules::BullValue(cbCards, cbCount);
}

bool CHornduelLogic::ArrangeBull(BYTE cbCards[], BYTE cbCount) const
{
    return CBullRules::ArrangeBull(cbCards, cbCount);
}

bool CHornduelLogic::IsTenMultiple(const BYTE cbCards[], BYTE cbCount) const
{
    return CBullRules::IsTenMultiple(cbCards, cbCount);
}

void CHornduelLogic::SortHand(BYTE cbCards[], BYTE cbCount) const
{
    CBullRules::SortHand(cbCards, cbCount);
}

bool CHornduelLogic::CompareHands(
    const BYTE cbFirst[], const BYTE cbNext[], BYTE cbCount, BYTE cbFirstFlag, BYTE cbNextFlag) const
{
    // The types are worked out first, but they matter only when both flags are 1. GetHandType
    // accepts a wrong count or a hand that cannot be dealt, so CompareHands can still do its own
    // refusing.
    return CBullRules::CompareHands(cbFirst, cbNext, cbCount, cbFirstFlag, cbNextFlag, GetHandType(cbFirst, cbCount),
                                    GetHandType(cbNext, cbCount));
}

BYTE CHornduelLogic::GetHandMultiple(const BYTE cbCards[], BYTE cbCount) const
{
    // Checked here as well because GetHandType returns the no-bull type both for a refused hand
    // and for a real one without a bull; the first must give 0, the second 1.
    if (cbCount != BULL_HAND_CARDS || !CBullRules::IsDealtHand(cbCards, cbCount))
        return 0;
    const BYTE cbType = GetHandType(cbCards, cbCount);
    if (cbType <= 6)
        return 1;
    // Types 7, 8 and 9 give 2, 3 and 4; 10 and anything higher gives 5.
    if (cbType <= 9)
        return static_cast<BYTE>(cbType - 5);
    return 5;
}

bool CHornduelLogic::ShuffleDeal(BYTE cbCards[], BYTE cbCount) const
{
    if (cbCount > BULL_DECK_CARDS || (cbCards == nullptr && cbCount != 0))
        return false;
    // A copy, so that tables dealing on several threads never share a deck.
    BYTE cbDeck[BULL_DECK_CARDS];
    std::memcpy(cbDeck, CBullRules::s_cbDeck, sizeof(cbDeck));
    for (BYTE i = 0; i < cbCount; ++i)
    {
        // The undrawn cards fill the first nLeft slots. If the first draw has k = 3, it deals 0x04
        // and moves 0x3D from the end into slot 3, and the next draw picks among 51. Without that
        // move a card could be dealt twice. The count limit keeps nLeft at 1 or more, so the
        // remainder is defined.
        const int nLeft = BULL_DECK_CARDS - i;
        const int k = std::rand() % nLeft;
        cbCards[i] = cbDeck[k];
        cbDeck[k] = cbDeck[nLeft - 1];
    }
    return true;
}

bool CHornduelLogic::AppendCardNames(const BYTE cbCards[], BYTE cbCount, WCHAR* pszText, size_t cchText) const
{
    if (pszText == nullptr || (cbCards == nullptr && cbCount != 0))
        return false;
    // A result equal to cchText means no terminator within the buffer, so there is no end to
    // append to; a size of 0 is refused the same way.
    const size_t cchUsed = wcsnlen(pszText, cchText);
    if (cchUsed == cchText)
        return false;
    // The whole length is measured before anything is written, so a refusal leaves the text as it
    // was.
    size_t cchAdded = 0;
    for (BYTE i = 0; i < cbCount; ++i)
        cchAdded += wcslen(SuitName(cbCards[i])) + wcslen(FaceLabel(cbCards[i]));
    // Equality is refused to keep room for the terminator: with 10 characters of space and 4 used,
    // 5 more fit but 6 do not.
    if (cchAdded >= cchText - cchUsed)
        return false;
    WCHAR* pszEnd = pszText + cchUsed;
    for (BYTE i = 0; i < cbCount; ++i)
        for (const WCHAR* pszPart : {SuitName(cbCards[i]), FaceLabel(cbCards[i])})
        {
            const size_t cchPart = wcslen(pszPart);
            std::wmemcpy(pszEnd, pszPart, cchPart);
            pszEnd += cchPart;
        }
    *pszEnd = L'\0';
    return true;
}
