// What the banker-calling bull engine computes before it shows or sends anything: the
// four stakes from the server's maximum (and their captions, whole 64-bit numbers), the
// stake each choice and the stake timer send, the value of the two value cards, and the
// end-of-game summary line with its 64-bit signed score.
#include <windows.h>

#include "games/bull/common/BankerBullMath.h"
#include "games/bull/common/BankerBullView.h"
#include "games/bull/common/BullRules.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace
{
struct StakeCase
{
    LONGLONG lMax;
    LONGLONG lButtons[BANKER_BULL_STAKE_CHOICES]; // 117, 114, 115, 116: M/1 .. M/4
    const wchar_t* pszCaptions[BANKER_BULL_STAKE_CHOICES];
};

const StakeCase kStakeCases[] = {
    {7, {7, 3, 2, 1}, {L"7", L"3", L"2", L"1"}},
    {1, {1, 1, 1, 1}, {L"1", L"1", L"1", L"1"}},
    // Never offered (no buttons), but a quotient below 2 is still 1.
    {0, {1, 1, 1, 1}, {L"1", L"1", L"1", L"1"}},
    {5000000000LL,
     {5000000000LL, 2500000000LL, 1666666666LL, 1250000000LL},
     {L"5000000000", L"2500000000", L"1666666666", L"1250000000"}},
    {LLONG_MAX,
     {LLONG_MAX, LLONG_MAX / 2, LLONG_MAX / 3, LLONG_MAX / 4},
     {L"9223372036854775807", L"4611686018427387903", L"3074457345618258602", L"2305843009213693951"}},
    // A negative maximum from the server offers the smallest stake, never a negative one.
    {-9, {1, 1, 1, 1}, {L"1", L"1", L"1", L"1"}},
};

TEST(BankerBullStakes, FourButtonsShowTheQuotientsWithTheirWhole64BitCaptions)
{
    for (const StakeCase& c : kStakeCases)
    {
        LONGLONG lStakes[BANKER_BULL_STAKE_CHOICES] = {};
        BankerBullButtonStakes(c.lMax, lStakes);
        for (UINT i = 0; i < BANKER_BULL_STAKE_CHOICES; ++i)
        {
            EXPECT_EQ(lStakes[i], c.lButtons[i]) << "M " << c.lMax << " button " << i;
            EXPECT_EQ(std::wstring(CBankerBullView::FormatAmount(lStakes[i]).GetString()), c.pszCaptions[i])
                << "M " << c.lMax << " button " << i;
        }
    }
}

TEST(BankerBullStakes, EachChoiceSendsWhatItsButtonShowsAndTheTimerTheSmallest)
{
    // wParam 4, 3, 2, 1 come from buttons 117, 114, 115, 116 (M/1, M/2, M/3, M/4).
    for (const StakeCase& c : kStakeCases)
    {
        for (UINT nButton = 0; nButton < BANKER_BULL_STAKE_CHOICES; ++nButton)
            EXPECT_EQ(BankerBullStakeOfChoice(c.lMax, BANKER_BULL_STAKE_CHOICES - nButton), c.lButtons[nButton])
                << "M " << c.lMax << " button " << nButton;
        // The stake timer sends choice 1; a choice no button sends takes the smallest too.
        for (UINT nChoice : {0u, 5u, 110u})
            EXPECT_EQ(BankerBullStakeOfChoice(c.lMax, nChoice), c.lButtons[3]) << "M " << c.lMax << " choice " << nChoice;
    }
}

TEST(BankerBullPairValue, TwoValueCardsGiveTheirPointsLessTenAboveTen)
{
    struct
    {
        BYTE cbFirst, cbSecond, cbValue;
    } const kCases[] = {
        {0x01, 0x02, 3},  // ace counts 1
        {0x0D, 0x05, 5},  // king counts 10
        {0x05, 0x15, 10}, // exactly 10 stays: bull-bull
        {0x09, 0x08, 7},  // 17 -> 7
        {0x0B, 0x3C, 10}, // jack and queen: 20 -> 10
        {0x0A, 0x21, 1},  // ten and ace
        {0x39, 0x29, 8},  // 18 -> 8
    };
    for (const auto& c : kCases)
        EXPECT_EQ(CBullRules::PairValue(c.cbFirst, c.cbSecond), c.cbValue)
            << std::hex << int(c.cbFirst) << " " << int(c.cbSecond);
}

TEST(BankerBullScoreLine, NameAndSigned64BitScore)
{
    struct
    {
        const wchar_t* pszName;
        LONGLONG lScore;
        const wchar_t* pszLine;
    } const kCases[] = {
        {L"甲", 5000000000LL, L"甲：+5000000000"},
        {L"player", -3, L"player：-3"},
        {L"p", 12, L"p：+12"},
        {L"", -4294967296LL, L"：-4294967296"},
        {L"m", LLONG_MIN, L"m：-9223372036854775808"},
        {nullptr, 7, L"：+7"},
    };
    for (const auto& c : kCases)
    {
        WCHAR szLine[64];
        FormatBankerBullScoreLine(szLine, ARRAYSIZE(szLine), c.pszName, c.lScore);
        EXPECT_EQ(std::wstring(szLine), c.pszLine) << c.lScore;
    }
}

TEST(BankerBullScoreLine, ANarrowBufferIsCutAndTerminated)
{
    WCHAR szLine[6];
    for (WCHAR& ch : szLine)
        ch = L'x';
    FormatBankerBullScoreLine(szLine, ARRAYSIZE(szLine), L"abc", 123456);
    EXPECT_EQ(std::wstring(szLine), L"abc：+");
    WCHAR szOne[1] = {L'x'};
    FormatBankerBullScoreLine(szOne, 1, L"abc", 1);
    EXPECT_EQ(szOne[0], 0);
}
} // namespace
