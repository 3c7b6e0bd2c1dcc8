// The bank's amount routines: reading a box's text, comma groups and capital numerals.
#include <windows.h>

#include "lobby-controls/bank/InsureAmount.h"
#include "tests/support/WindowTest.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
std::wstring Capital(INT64 lAmount, WORD wSize = 64)
{
    WCHAR szText[64] = {};
    CInsureAmountFormat::FormatCapitalAmount(lAmount, szText, wSize);
    return szText;
}

std::wstring Grouped(INT64 lAmount, WORD wGroup, WORD wSize = 128)
{
    WCHAR szText[128] = {};
    CInsureAmountFormat::FormatGroupedAmount(lAmount, wGroup, szText, wSize);
    return szText;
}
} // namespace

TEST(InsureAmount, CapitalNumeralsWriteZerosOnceAndTheTenThousandsAndHundredMillions)
{
    const struct
    {
        INT64 lAmount;
        const wchar_t* pszText;
    } cases[] = {
        {0, L""},
        {7, L"柒"},
        {10, L"壹拾"},
        {1010, L"壹仟零壹拾"},
        {10001, L"壹万零壹"},
        {20300, L"贰万零叁佰"},
        {100000, L"壹拾万"},
        {105000, L"壹拾万伍仟"},
        {100000000, L"壹亿"},
        {1000000000, L"壹拾亿"},
        {100010000, L"壹亿零壹万"},
        {9999999999999LL, L"玖万玖仟玖佰玖拾玖亿玖仟玖佰玖拾玖万玖仟玖佰玖拾玖"},
        {10000000000000LL, L""}, // 14 digits: out of range
        {-5, L""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.pszText, Capital(c.lAmount)) << c.lAmount;
    EXPECT_EQ(L"壹拾", Capital(100000, 3)) << "cut to the buffer with its end";
}

TEST(InsureAmount, GroupsCountFromTheRightWithTheSignOutside)
{
    const struct
    {
        INT64 lAmount;
        WORD wGroup;
        const wchar_t* pszText;
    } cases[] = {
        {1234567, 3, L"1,234,567"},  {123456, 3, L"123,456"},     {999, 3, L"999"},
        {0, 3, L"0"},                {12345678, 4, L"1234,5678"}, {-123456, 3, L"-123,456"},
        {9223372036854775807LL, 3, L"9,223,372,036,854,775,807"},
        {-9223372036854775807LL - 1, 3, L"-9,223,372,036,854,775,808"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.pszText, Grouped(c.lAmount, c.wGroup)) << c.lAmount;
    EXPECT_EQ(L"1,23", Grouped(1234567, 3, 5));
}

TEST(InsureAmount, ReadsTheDigitsOfTheFirstThirtyOneCharactersWithoutWrapping)
{
    const struct
    {
        const wchar_t* pszText;
        INT64 lAmount;
    } cases[] = {
        {L"", 0},
        {L"abc", 0},
        {L"1,234", 1234},
        {L"\x2212" L"5", 5},
        {L"12a34", 1234},
        {L"9,223,372,036,854,775,807", 9223372036854775807LL},
        {L"99999999999999999999", 999999999999999999LL}, // digits past 64 bits are dropped
        {L"xxxxxxxxxxxxxxxxxxxxxxxxxxxxxx12", 1}, // the 32nd character is not read
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.lAmount, CInsureAmountFormat::ParseAmount(c.pszText)) << KivTest::Utf8(c.pszText);
}
