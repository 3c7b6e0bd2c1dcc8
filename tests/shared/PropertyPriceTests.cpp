// What a purchase of game items costs, from the server's item record: the member
// discount rounds down, and a product past 64 bits is refused rather than wrapped.
#include <windows.h>

#include "shared/PropertyPrice.h"

#include <gtest/gtest.h>

#include <climits>

namespace
{
TEST(PropertyPrice, TheRecordsFieldsReadBackFromTheirOffsets)
{
    const tagPropertyInfo info = MakePropertyInfo(tagPropertyPrice{19, 85, 6, 0x0102030405060708LL});
    EXPECT_EQ(19, info.cbData[0]);
    EXPECT_EQ(85, info.cbData[2]);
    EXPECT_EQ(6, info.cbData[4]);
    EXPECT_EQ(0x08, info.cbData[6]);
    EXPECT_EQ(0x01, info.cbData[13]);
    for (size_t i = 14; i < sizeof(info.cbData); ++i)
        EXPECT_EQ(0, info.cbData[i]) << i;
    const tagPropertyPrice price = ReadPropertyPrice(info);
    EXPECT_EQ(19, price.wPropertyIndex);
    EXPECT_EQ(85, price.wMemberDiscount);
    EXPECT_EQ(6, price.wIssueArea);
    EXPECT_EQ(0x0102030405060708LL, price.lPrice);
}

TEST(PropertyPrice, CostsAreTheDiscountedPriceTimesTheCountOrRefused)
{
    const struct
    {
        LONGLONG lPrice;
        WORD wDiscount;
        bool bMember;
        DWORD dwCount;
        bool bOk;
        LONGLONG lCost;
    } cases[] = {
        {100, 80, false, 3, true, 300},          // no member: the price
        {100, 80, true, 3, true, 240},           // a member pays 80 %
        {155, 80, true, 1, true, 124},           // 1 x 80 + 55 x 80 / 100
        {199, 33, true, 1, true, 65},            // 65.67 rounds down
        {100, 0, true, 2, true, 200},            // a discount of 0 gives none
        {0, 100, false, 1000, true, 0},          // free
        {100, 80, true, 0, true, 0},             // nothing bought
        {LLONG_MAX, 100, true, 1, true, LLONG_MAX},
        {LLONG_MAX, 200, true, 1, false, 0},     // the discounted price does not fit
        {LLONG_MAX / 2 + 1, 100, false, 2, false, 0},
        {4611686018427387904LL, 50, true, 4, false, 0}, // 2^62 x 0.5 x 4 = 2^63
        {4611686018427387904LL, 50, true, 3, true, 6917529027641081856LL},
        {3074457345618258603LL, 100, false, 0xFFFFFFFF, false, 0},
        {-1, 100, false, 1, false, 0},           // a negative price is no price
    };
    for (const auto& c : cases)
    {
        LONGLONG lCost = -7;
        EXPECT_EQ(c.bOk, PropertyPurchaseCost(tagPropertyPrice{5, c.wDiscount, 4, c.lPrice}, c.bMember, c.dwCount, lCost))
            << c.lPrice << " x " << c.dwCount;
        EXPECT_EQ(c.lCost, lCost) << c.lPrice << " x " << c.dwCount;
    }
}
} // namespace
