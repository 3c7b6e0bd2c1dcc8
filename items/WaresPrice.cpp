#include <windows.h>

#include <climits>

#include "items/WaresPrice.h"

namespace Wares {
namespace {

// An unsigned 128-bit number: enough for a 64-bit amount times a percentage times a count.
struct tagWide
{
    ULONGLONG hi = 0;
    ULONGLONG lo = 0;
};

tagWide Multiply(ULONGLONG a, ULONGLONG b)
{
    const ULONGLONG a0 = a & 0xFFFFFFFFull, a1 = a >> 32;
    const ULONGLONG b0 = b & 0xFFFFFFFFull, b1 = b >> 32;
    const ULONGLONG p00 = a0 * b0, p01 = a0 * b1, p10 = a1 * b0, p11 = a1 * b1;
    const ULONGLONG middle = (p00 >> 32) + (p01 & 0xFFFFFFFFull) + (p10 & 0xFFFFFFFFull);
    tagWide r;
    r.lo = (middle << 32) | (p00 & 0xFFFFFFFFull);
    r.hi = p11 + (p01 >> 32) + (p10 >> 32) + (middle >> 32);
    return r;
}

bool Less(const tagWide& a, const tagWide& b)
{
    return a.hi != b.hi ? a.hi < b.hi : a.lo < b.lo;
}

// Both below 2^127, so the shifts never lose a bit.
ULONGLONG Divide(tagWide numerator, const tagWide& denominator)
{
    if (denominator.hi == 0 && denominator.lo == 0)
        return 0;
    tagWide remainder;
    ULONGLONG quotient = 0;
    for (int bit = 127; bit >= 0; --bit)
    {
        remainder.hi = (remainder.hi << 1) | (remainder.lo >> 63);
        remainder.lo = (remainder.lo << 1) | ((bit >= 64 ? numerator.hi >> (bit - 64) : numerator.lo >> bit) & 1);
        if (!Less(remainder, denominator))
        {
            const ULONGLONG borrow = remainder.lo < denominator.lo ? 1 : 0;
            remainder.lo -= denominator.lo;
            remainder.hi -= denominator.hi + borrow;
            if (bit < 64)
                quotient |= 1ull << bit;
            else
                return ULLONG_MAX; // a quotient beyond 64 bits: more than anyone can buy
        }
    }
    return quotient;
}

} // namespace

LONGLONG AffordableCount(LONGLONG lPrice, WORD wDiscount, bool bMember, LONGLONG lInsure)
{
    if (lPrice <= 0 || lInsure <= 0 || (bMember && wDiscount == 0))
        return 0;
    ULONGLONG ullCount = 0;
    if (!bMember)
        ullCount = static_cast<ULONGLONG>(lInsure) / static_cast<ULONGLONG>(lPrice);
    else
        ullCount = Divide(Multiply(static_cast<ULONGLONG>(lInsure), 100),
                          Multiply(static_cast<ULONGLONG>(lPrice), wDiscount));
    return ullCount > static_cast<ULONGLONG>(LLONG_MAX) ? LLONG_MAX : static_cast<LONGLONG>(ullCount);
}

bool CostFits(LONGLONG lPrice, WORD wDiscount, bool bMember, ULONGLONG ullCount)
{
    if (lPrice <= 0)
        return false;
    const tagWide limit = Multiply(static_cast<ULONGLONG>(LLONG_MAX), bMember ? 100 : 1);
    const tagWide unit = Multiply(static_cast<ULONGLONG>(lPrice), bMember ? wDiscount : 1);
    // unit x count in 128 bits: unit.hi is below 2^16, so hi x count stays below 2^80 and
    // only its low 64 bits can matter once it is non-zero.
    const tagWide low = Multiply(unit.lo, ullCount);
    const tagWide high = Multiply(unit.hi, ullCount);
    if (high.hi != 0)
        return false;
    tagWide total = low;
    total.hi += high.lo;
    if (total.hi < high.lo)
        return false;
    return !Less(limit, total);
}

} // namespace Wares
