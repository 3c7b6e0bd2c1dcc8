#include <windows.h>

#include "shared/PropertyPrice.h"

#include <cstring>

namespace
{
constexpr size_t kIndexAt = 0;
constexpr size_t kDiscountAt = 2;
constexpr size_t kAreaAt = 4;
constexpr size_t kPriceAt = 6;

template <typename T>
T ReadAt(const tagPropertyInfo& info, size_t offset)
{
    T value{};
    std::memcpy(&value, info.cbData + offset, sizeof(T));
    return value;
}

template <typename T>
void WriteAt(tagPropertyInfo& info, size_t offset, T value)
{
    std::memcpy(info.cbData + offset, &value, sizeof(T));
}
} // namespace

tagPropertyPrice ReadPropertyPrice(const tagPropertyInfo& info)
{
    return tagPropertyPrice{ReadAt<WORD>(info, kIndexAt), ReadAt<WORD>(info, kDiscountAt), ReadAt<WORD>(info, kAreaAt),
                            ReadAt<LONGLONG>(info, kPriceAt)};
}

tagPropertyInfo MakePropertyInfo(const tagPropertyPrice& price)
{
    tagPropertyInfo info{};
    WriteAt(info, kIndexAt, price.wPropertyIndex);
    WriteAt(info, kDiscountAt, price.wMemberDiscount);
    WriteAt(info, kAreaAt, price.wIssueArea);
    WriteAt(info, kPriceAt, price.lPrice);
    return info;
}

bool PropertyPurchaseCost(const tagPropertyPrice& price, bool bMember, DWORD dwCount, LONGLONG& lCost)
{
    lCost = 0;
    if (price.lPrice < 0)
        return false;
    LONGLONG lUnit = price.lPrice;
    // price x discount / 100 without the product: whole hundreds first, then the rest.
    // A discount of 0 is a record that gives none.
    if (bMember && price.wMemberDiscount != 0)
    {
        const LONGLONG lHundreds = price.lPrice / 100;
        const LONGLONG lRest = price.lPrice % 100;
        LONGLONG lWhole = 0;
        if (__builtin_mul_overflow(lHundreds, static_cast<LONGLONG>(price.wMemberDiscount), &lWhole))
            return false;
        if (__builtin_add_overflow(lWhole, lRest * price.wMemberDiscount / 100, &lUnit))
            return false;
    }
    LONGLONG lTotal = 0;
    if (__builtin_mul_overflow(lUnit, static_cast<LONGLONG>(dwCount), &lTotal))
        return false;
    lCost = lTotal;
    return true;
}
