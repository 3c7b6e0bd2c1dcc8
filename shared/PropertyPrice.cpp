/*
 * Computes the cost of a purchase in checked 64-bit arithmetic, so an overflow ends in false and
 * not in a wrapped price.
 */
#include <windows.h>

#include "shared/PropertyPrice.h"

bool PropertyPurchaseCost(const tagPropertyInfo& info, bool bMember, DWORD dwCount, LONGLONG& lCost)
{
    lCost = 0;
    const LONGLONG lPrice = info.lPropertyGold;
    const LONGLONG lDiscount = info.wDiscount;
    if (lPrice < 0)
        return false;
    LONGLONG lUnit = lPrice;
    // price x discount / 100 without that product: whole hundreds first, then the rest.
    if (bMember && lDiscount != 0)
    {
        LONGLONG lWhole = 0;
        // Price 250 at discount 85: 2 * 85 = 170, plus 50 * 85 / 100 = 42, gives 212, the same as
        // 21250 / 100 rounded down.
        if (__builtin_mul_overflow(lPrice / 100, lDiscount, &lWhole) ||
            __builtin_add_overflow(lWhole, lPrice % 100 * lDiscount / 100, &lUnit))
            return false;
    }
    LONGLONG lTotal = 0;
    if (__builtin_mul_overflow(lUnit, static_cast<LONGLONG>(dwCount), &lTotal))
        return false;
    lCost = lTotal;
    return true;
}
