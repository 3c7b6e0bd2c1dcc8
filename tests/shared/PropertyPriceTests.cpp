// What a purchase of game items costs: the member discount rounds down, and a product
// past 64 bits is refused rather than wrapped.
#include <windows.h>

#include "shared/PropertyPrice.h"

#include <gtest/gtest.h>

#include <climits>

namespace
{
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
        tagPropertyInfo info{};
        info.wIndex = 5;
        info.wDiscount = c.wDiscount;
        info.wIssueArea = 4;
        info.lPropertyGold = c.lPrice;
        EXPECT_EQ(c.bOk, PropertyPurchaseCost(info, c.bMember, c.dwCount, lCost))
            << c.lPrice << " x " << c.dwCount;
        EXPECT_EQ(c.lCost, lCost) << c.lPrice << " x " << c.dwCount;
    }
}
} // namespace
