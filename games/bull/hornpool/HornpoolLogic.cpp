/*
 * Ranks a five-card hand as one byte by trying its splits into a triple that sums to a multiple of
 * ten and a pair that gives the points; it also deals cards and groups equal faces. EvaluateHand
 * checks and sorts the hand, then takes a path by its joker count. Except with two jokers, that
 * path runs through SearchPairs, which calls PickTopCard and then HandRank for each valid split
 * and keeps the best. GetHandKind and CompareHands work from EvaluateHand's results,
 * FaceHandFactor from AnalyseFaces. A higher rank byte must mean a better hand, since splits,
 * joker readings and whole hands are compared by it.
 */
#include <windows.h>

#include "games/bull/hornpool/HornpoolLogic.h"

#include "games/bull/common/BullRules.h"

#include <cstdlib>
#include <cstring>

const BYTE CHornpoolLogic::s_cbDeck[HORNPOOL_DECK_CARDS] = {
    0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0A, 0x0B, 0x0C, 0x0D,
    0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17, 0x18, 0x19, 0x1A, 0x1B, 0x1C, 0x1D,
    0x21, 0x22, 0x23, 0x24, 0x25, 0x26, 0x27, 0x28, 0x29, 0x2A, 0x2B, 0x2C, 0x2D,
    0x31, 0x32, 0x33, 0x34, 0x35, 0x36, 0x37, 0x38, 0x39, 0x3A, 0x3B, 0x3C, 0x3D,
    0x41, 0x42};

namespace
{
// EvaluateHand lowers this to ten before adding, since an eleven would spoil the multiple-of-ten
// test.
constexpr BYTE kJokerValue = 11;
constexpr BYTE kTenValue = 10;
constexpr BYTE kJokerSortLift = 13;
constexpr BYTE kJack = 11;

// The best split found so far by one search (several searches may share it).
struct tagSplit
{
    bool bFound = false;
    BYTE cbPoints = 0;
    BYTE cbRank = 0;
    BYTE cbTopCard = HORNPOOL_CARD_NONE;
    BYTE cbArranged[HORNPOOL_ARRANGED_BYTES] = {};
};

// How a search ranks its splits.
struct tagReadingRule
{
    // Set when the joker stands for less than ten: taking it out of the triple would then change
    // the sum.
    bool bSkipJokers;
    bool bJoker;
    bool bSubstituted;
    bool bBigJoker;
};

bool IsJoker(BYTE cbCard)
{
    return (cbCard >> 4) == HORNPOOL_SUIT_JOKER;
}

bool IsDeckCard(BYTE cbCard)
{
    return cbCard == HORNPOOL_CARD_SMALL_JOKER || cbCard == HORNPOOL_CARD_BIG_JOKER || CBullRules::IsDeckCard(cbCard);
}

// The face; the jokers above the king.
BYTE SortKey(BYTE cbCard)
{
    const BYTE cbFace = CBullRules::FaceValue(cbCard);
    return IsJoker(cbCard) ? static_cast<BYTE>(cbFace + kJokerSortLift) : cbFace;
}

} // namespace

BYTE CHornpoolLogic::FaceValue(BYTE cbCard) const
{
    return CBullRules::FaceValue(cbCard);
}

BYTE CHornpoolLogic::SuitValue(BYTE cbCard) const
{
    return (cbCard & HORNPOOL_MASK_SUIT) >> 4;
}

BYTE CHornpoolLogic::PointValue(BYTE cbCard) const
{
    return IsJoker(cbCard) ? kJokerValue : CBullRules::PointValue(cbCard);
}

BYTE CHornpoolLogic::SortValue(BYTE cbCard) const
{
    return SortKey(cbCard);
}

// Uses the same key as SortValue; EvaluateHand relies on this to find the jokers in front,
// AnalyseFaces to find equal faces side by side.
void CHornpoolLogic::SortHand(BYTE cbCards[], BYTE cbCount) const
{
    CBullRules::SortHand(cbCards, cbCount, &SortKey);
}

// Higher points always win because the tie-break stays below 20. Within equal points a substituted
// joker gives 1 or 2, a hand without jokers 3 to 15 by its top card, and a joker counted as ten 16
// or 17. Seven points with a king on top and no joker make 7 x 20 + 13 + 2 = 155. The highest
// rank, 217, still fits the byte.
BYTE CHornpoolLogic::HandRank(BYTE cbPoints, BYTE cbTopSort, bool bJoker, bool bSubstituted, bool bBigJoker) const
{
    if (cbPoints > HORNPOOL_POINTS_BULL_BULL)
        return 0;
    const int nBase = cbPoints * HORNPOOL_RANK_STEP;
    if (!bJoker)
        return static_cast<BYTE>(nBase + cbTopSort + 2);
    if (bSubstituted)
        return static_cast<BYTE>(nBase + (bBigJoker ? 2 : 1));
    return static_cast<BYTE>(nBase + (bBigJoker ? 17 : 16));
}

BYTE CHornpoolLogic::PickTopCard(BYTE cbArranged[], BYTE cbCount, BYTE& cbTopCard, bool bSkipJokers) const
{
    constexpr BYTE kFirst = 3;
    constexpr BYTE kSecond = 4;
    if (cbArranged == nullptr || cbCount < HORNPOOL_HAND_CARDS)
        return 0;

    BYTE cbTop = cbArranged[kFirst];
    const BYTE cbFirstSort = SortValue(cbArranged[kFirst]);
    const BYTE cbSecondSort = SortValue(cbArranged[kSecond]);
    if (cbFirstSort == cbSecondSort)
    {
        if (SuitValue(cbArranged[kSecond]) > SuitValue(cbArranged[kFirst]))
            cbTop = cbArranged[kSecond];
    }
    else if (cbSecondSort > cbFirstSort)
    {
        cbArranged[kFirst] = cbArranged[kSecond];
        cbArranged[kSecond] = cbTop;
        cbTop = cbArranged[kFirst];
    }

    // Moving a ten-point card, or a card of the same face, between triple and pair keeps
    // both the triple's sum and the pair's points.
    const bool bTenOrMore = SortValue(cbTop) >= kTenValue;
    for (BYTE i = 0; i < kFirst; ++i)
    {
        const BYTE cbCard = cbArranged[i];
        if (bSkipJokers && IsJoker(cbCard))
            continue;
        const BYTE cbSort = SortValue(cbCard);
        // With king, five, five as the triple and ten, three as the pair, the king changes places
        // with the ten: the triple still sums to 20 and the pair still gives 3.
        const bool bHigherTen = bTenOrMore && cbSort >= kTenValue && cbSort > SortValue(cbTop);
        const bool bHigherSuit = cbSort == SortValue(cbTop) && SuitValue(cbCard) > SuitValue(cbArranged[kFirst]);
        if (bHigherTen || bHigherSuit)
        {
            cbTop = cbCard;
            cbArranged[i] = cbArranged[kFirst];
            cbArranged[kFirst] = cbCard;
        }
    }

    // The top card may still lie in the triple. With king, queen and jack beside a pair of seven
    // and two, nothing can move, yet the king becomes the top card and 13 the result.
    for (BYTE i = 0; i < cbCount; ++i)
    {
        const BYTE cbCard = cbArranged[i];
        if (bSkipJokers && IsJoker(cbCard))
            continue;
        const BYTE cbSort = SortValue(cbCard);
        const BYTE cbTopSort = SortValue(cbTop);
        if (cbSort > cbTopSort || (cbSort == cbTopSort && SuitValue(cbCard) > SuitValue(cbArranged[kFirst])))
            cbTop = cbCard;
    }

    cbTopCard = cbTop;
    return SortValue(cbTop);
}

namespace
{
// Every pair whose removal leaves the triple on a multiple of ten, ranked by Rule; a
// later split replaces Best when it ranks higher, or equally with a higher top card.
void SearchPairs(const CHornpoolLogic& Logic, const BYTE cbHand[HORNPOOL_HAND_CARDS], const BYTE cbValues[HORNPOOL_HAND_CARDS],
    const tagReadingRule& Rule, tagSplit& Best)
{
    int nTotal = 0;
    for (BYTE i = 0; i < HORNPOOL_HAND_CARDS; ++i)
        nTotal += cbValues[i];

    for (BYTE a = 0; a < HORNPOOL_HAND_CARDS; ++a)
    {
        for (BYTE b = a + 1; b < HORNPOOL_HAND_CARDS; ++b)
        {
            if ((nTotal - cbValues[a] - cbValues[b]) % 10 != 0)
                continue;
            // Values run from 1 to 10, so a pair sums to 2 to 20 and the points come to 1 to 10:
            // 13 becomes 3, while 10 and 20 both give 10.
            int nPoints = cbValues[a] + cbValues[b];
            if (nPoints > 10)
                nPoints -= 10;

            tagSplit Split;
            BYTE cbNext = 0;
            for (BYTE i = 0; i < HORNPOOL_HAND_CARDS; ++i)
                if (i != a && i != b)
                    Split.cbArranged[cbNext++] = cbHand[i];
            Split.cbArranged[3] = cbHand[a];
            Split.cbArranged[4] = cbHand[b];
            const BYTE cbTopSort = Logic.PickTopCard(Split.cbArranged, HORNPOOL_ARRANGED_BYTES, Split.cbTopCard, Rule.bSkipJokers);
            Split.bFound = true;
            Split.cbPoints = static_cast<BYTE>(nPoints);
            Split.cbRank = Logic.HandRank(Split.cbPoints, cbTopSort, Rule.bJoker, Rule.bSubstituted, Rule.bBigJoker);

            // The strict comparisons keep the first of two splits equal in rank and top card, so
            // the order of the cards passed in decides which arrangement comes back.
            if (!Best.bFound || Split.cbPoints > Best.cbPoints || Split.cbRank > Best.cbRank
                || (Split.cbRank == Best.cbRank && Split.cbTopCard > Best.cbTopCard))
                Best = Split;
        }
    }
}
} // namespace

BYTE CHornpoolLogic::EvaluateHand(const BYTE cbCards[], BYTE cbCount, BYTE* pArranged, BYTE* pTopCard) const
{
    // This test has to come first: the two-joker path relies on a hand without repeated cards, so
    // that its jokers are one big and one small.
    if (cbCards == nullptr || cbCount != HORNPOOL_HAND_CARDS ||
        !CBullRules::IsDealtHand(cbCards, cbCount, &IsDeckCard))
        return 0;

    BYTE cbSorted[HORNPOOL_HAND_CARDS];
    std::memcpy(cbSorted, cbCards, sizeof(cbSorted));
    SortHand(cbSorted, HORNPOOL_HAND_CARDS);
    BYTE cbJokers = 0;
    for (BYTE cbCard : cbSorted)
        cbJokers += IsJoker(cbCard) ? 1 : 0;

    tagSplit Result;
    if (cbJokers >= 2)
    {
        // Sorted: big joker, small joker, then x >= y >= z.
        const BYTE cbX = cbSorted[2], cbY = cbSorted[3], cbZ = cbSorted[4];
        const bool bAllTens = SortValue(cbX) >= kTenValue && SortValue(cbY) >= kTenValue && SortValue(cbZ) >= kTenValue;
        const bool bTenSum = (PointValue(cbX) + PointValue(cbY) + PointValue(cbZ)) % 10 == 0;
        // King, six and four sum to 20, so they form the triple and both jokers the pair, for 217.
        // King, six and five sum to 21: the small joker completes king and six, the big joker goes
        // with the five, for 202.
        const BYTE cbHigh[] = {cbX, cbY, cbZ, cbSorted[0], cbSorted[1]};
        const BYTE cbLow[] = {cbSorted[1], cbX, cbY, cbSorted[0], cbZ};
        const bool bHigh = bAllTens || bTenSum;
        std::memcpy(Result.cbArranged, bHigh ? cbHigh : cbLow, HORNPOOL_HAND_CARDS);
        Result.cbRank = bHigh ? HORNPOOL_RANK_TWO_JOKERS_HIGH : HORNPOOL_RANK_TWO_JOKERS_LOW;
        Result.cbTopCard = cbSorted[0];
    }
    else if (cbJokers == 1)
    {
        const bool bBig = cbSorted[0] == HORNPOOL_CARD_BIG_JOKER;
        BYTE cbValues[HORNPOOL_HAND_CARDS];
        for (BYTE i = 0; i < HORNPOOL_HAND_CARDS; ++i)
        {
            const BYTE cbValue = PointValue(cbSorted[i]);
            cbValues[i] = cbValue > kTenValue ? kTenValue : cbValue;
        }
        tagSplit AsTen;
        SearchPairs(*this, cbSorted, cbValues, {false, true, false, bBig}, AsTen);
        if (!AsTen.bFound)
        {
            std::memcpy(AsTen.cbArranged, cbSorted, HORNPOOL_HAND_CARDS);
            AsTen.cbRank = HandRank(0, 0, true, false, bBig);
        }

        tagSplit AsSmaller;
        // A joker worth 1 to 10 can complete any two cards to a multiple of ten, so a hand that
        // found nothing with the joker as ten finds a split here. Sorting has put the joker at
        // index 0, and all nine readings compete for one result.
        for (BYTE n = 1; n <= 9; ++n)
        {
            cbValues[0] = n;
            SearchPairs(*this, cbSorted, cbValues, {true, true, true, bBig}, AsSmaller);
        }
        // With equal points the ten wins, as 16 or 17 beats 1 or 2. Big joker, ten, five, five and
        // three give 3 points with the joker as ten (rank 77) but 10 points with it as seven (rank
        // 202), so the smaller reading is taken.
        Result = AsSmaller.bFound && AsSmaller.cbRank > AsTen.cbRank ? AsSmaller : AsTen;
    }
    else
    {
        BYTE cbValues[HORNPOOL_HAND_CARDS];
        for (BYTE i = 0; i < HORNPOOL_HAND_CARDS; ++i)
            cbValues[i] = PointValue(cbCards[i]);
        SearchPairs(*this, cbCards, cbValues, {false, false, false, false}, Result);
        if (!Result.bFound)
        {
            std::memcpy(Result.cbArranged, cbSorted, HORNPOOL_HAND_CARDS);
            // Without a bull the rank is 3 to 15, below the lowest bull at 21, and the top card
            // stays 0.
            Result.cbRank = HandRank(0, SortValue(cbSorted[0]), false, false, false);
        }
    }

    if (pArranged != nullptr)
        std::memcpy(pArranged, Result.cbArranged, HORNPOOL_HAND_CARDS);
    if (pTopCard != nullptr)
        *pTopCard = Result.cbTopCard;
    return Result.cbRank;
}

bool CHornpoolLogic::IsTenMultiple(const BYTE cbCards[], BYTE cbCount) const
{
    if (cbCards == nullptr)
        return cbCount == 0;
    BYTE cbSum = 0;
    for (BYTE i = 0; i < cbCount; ++i)
    {
        if (IsJoker(cbCards[i]))
            return true;
        cbSum = static_cast<BYTE>(cbSum + PointValue(cbCards[i]));
    }
    return cbSum % 10 == 0;
}

BYTE CHornpoolLogic::GetHandKind(const BYTE cbCards[], BYTE cbCount) const
{
    if (cbCount != HORNPOOL_HAND_CARDS)
        return HORNPOOL_KIND_NONE;
    // Ten points start at 201 and nine end at 197, so 200 divides them. A five-card hand that
    // EvaluateHand turns down ranks 0 and counts as ordinary.
    return EvaluateHand(cbCards, cbCount, nullptr, nullptr) > HORNPOOL_RANK_STEP * HORNPOOL_POINTS_BULL_BULL
        ? HORNPOOL_KIND_BULL_BULL
        : HORNPOOL_KIND_ORDINARY;
}

bool CHornpoolLogic::CompareHands(const BYTE cbFirst[], const BYTE cbNext[], BYTE cbCount) const
{
    BYTE cbFirstTop = HORNPOOL_CARD_NONE;
    BYTE cbNextTop = HORNPOOL_CARD_NONE;
    const BYTE cbFirstRank = EvaluateHand(cbFirst, cbCount, nullptr, &cbFirstTop);
    const BYTE cbNextRank = EvaluateHand(cbNext, cbCount, nullptr, &cbNextTop);
    if (cbFirstRank != cbNextRank)
        return cbFirstRank > cbNextRank;
    // False for a tie as well as for a lower hand; swapping the arguments tells the two apart.
    return cbFirstTop > cbNextTop;
}

bool CHornpoolLogic::ShuffleDeal(BYTE cbCards[], BYTE cbCount, BYTE cbExtra[HORNPOOL_EXTRA_CARDS]) const
{
    if (cbCards == nullptr || cbExtra == nullptr || cbCount > HORNPOOL_DECK_CARDS)
        return false;
    // A copy, so that tables dealing on several threads never share a deck.
    BYTE cbDeck[HORNPOOL_DECK_CARDS];
    std::memcpy(cbDeck, s_cbDeck, sizeof(cbDeck));
    for (BYTE i = 0; i < HORNPOOL_DECK_CARDS; ++i)
    {
        const int nOther = std::rand() % HORNPOOL_DECK_CARDS;
        const BYTE cbSwap = cbDeck[i];
        cbDeck[i] = cbDeck[nOther];
        cbDeck[nOther] = cbSwap;
    }
    std::memcpy(cbCards, cbDeck, cbCount);

    BYTE cbFound = 0;
    // The extras come from behind the dealt cards, so none of them repeats a card of the hand. A
    // deal of all 54 leaves nothing to search, and the extras become empty slots.
    for (BYTE i = cbCount; i < HORNPOOL_DECK_CARDS && cbFound < HORNPOOL_EXTRA_CARDS; ++i)
        if (!IsJoker(cbDeck[i]) && FaceValue(cbDeck[i]) >= kJack)
            cbExtra[cbFound++] = cbDeck[i];
    while (cbFound < HORNPOOL_EXTRA_CARDS)
        cbExtra[cbFound++] = HORNPOOL_CARD_NONE;
    return true;
}

void CHornpoolLogic::AnalyseFaces(const BYTE cbCards[], BYTE cbCount, tagHornpoolFaceGroups& Result) const
{
    Result = {};
    if (cbCards == nullptr || cbCount > HORNPOOL_HAND_CARDS)
        return;
    BYTE cbSorted[HORNPOOL_HAND_CARDS];
    std::memcpy(cbSorted, cbCards, cbCount);
    SortHand(cbSorted, cbCount);

    for (BYTE i = 0; i < cbCount;)
    {
        // Sorted by sort value, so equal faces are neighbours and a joker never meets
        // the ace or the two of its face.
        BYTE cbRun = 1;
        while (i + cbRun < cbCount && SortValue(cbSorted[i + cbRun]) == SortValue(cbSorted[i]))
            ++cbRun;
        const BYTE cbFace = FaceValue(cbSorted[i]);
        // A run of five (only from repeated cards) counts as singles.
        const BYTE cbGroup = cbRun > 4 ? 1 : cbRun;
        BYTE* const pCounts[] = {&Result.cbSingleCount, &Result.cbPairCount, &Result.cbThreeCount, &Result.cbFourCount};
        BYTE* const pFaces[] = {Result.cbSingleFaces, Result.cbPairFaces, Result.cbThreeFaces, Result.cbFourFaces};
        BYTE* const pCards[] = {Result.cbSingleCards, Result.cbPairCards, Result.cbThreeCards, Result.cbFourCards};
        BYTE& cbGroups = *pCounts[cbGroup - 1];
        for (BYTE n = 0; n < cbRun; n += cbGroup)
        {
            pFaces[cbGroup - 1][cbGroups] = cbFace;
            // Each group's cards follow those of the group before: a second pair starts at byte 2.
            // King, king, nine, nine and four give two pairs and one single.
            std::memcpy(pCards[cbGroup - 1] + cbGroups * cbGroup, cbSorted + i + n, cbGroup);
            ++cbGroups;
        }
        i = static_cast<BYTE>(i + cbRun);
    }
}

float CHornpoolLogic::FaceHandFactor(const BYTE cbCards[HORNPOOL_HAND_CARDS], WCHAR* pszText, size_t cchText) const
{
    if (cbCards == nullptr)
        return 0.0f;
    for (BYTE i = 0; i < HORNPOOL_HAND_CARDS; ++i)
        if (IsJoker(cbCards[i]) || FaceValue(cbCards[i]) < kJack || FaceValue(cbCards[i]) > 13)
            return 0.0f;

    if (pszText != nullptr)
    {
        // The letters need room for a terminator too: with three characters already there, cchText
        // must be at least 9. Text with no terminator inside cchText measures cchText long, fails
        // the test and is left alone.
        const size_t cchUsed = wcsnlen(pszText, cchText);
        if (cchUsed + HORNPOOL_HAND_CARDS < cchText)
        {
            static const WCHAR kLetters[] = L"JQK";
            for (BYTE i = 0; i < HORNPOOL_HAND_CARDS; ++i)
                pszText[cchUsed + i] = kLetters[FaceValue(cbCards[i]) - kJack];
            pszText[cchUsed + HORNPOOL_HAND_CARDS] = L'\0';
        }
    }

    tagHornpoolFaceGroups Groups;
    AnalyseFaces(cbCards, HORNPOOL_HAND_CARDS, Groups);
    // Five cards over three faces can only fall 4-1, 3-2, 3-1-1, 2-2-1 or all alike. The last
    // needs repeated cards, is grouped as five singles and gets the final factor.
    if (Groups.cbFourCount == 1)
        return 0.1f;
    if (Groups.cbThreeCount == 1)
        return Groups.cbPairCount == 1 ? 0.02f : 0.01f;
    if (Groups.cbPairCount == 2)
        return 0.005f;
    return 0.0005f;
}
