// The ingots an auction offer takes from the safe: three rows of parcels. Every product and
// sum is checked, so an offer too large for 64 bits is never taken for a small one.
#pragma once

#include <windows.h>

#include "shared/BankRecords.h"

#include <cstdint>

namespace AuctionOffer
{
constexpr DWORD kMaxCount = 0xFFFFFFFFu;

// a × b of non-negative a; false when it does not fit.
inline bool Multiply(INT64 a, DWORD b, INT64& product)
{
    if (a < 0)
        return false;
    if (b != 0 && a > INT64_MAX / static_cast<INT64>(b))
        return false;
    product = a * static_cast<INT64>(b);
    return true;
}

// Σ ingots × count; false when a row is negative or the total does not fit.
inline bool Total(const tagPresellCommodityInfo (&rows)[3], INT64& total)
{
    total = 0;
    for (const tagPresellCommodityInfo& row : rows)
    {
        INT64 product = 0;
        if (!Multiply(row.lParcelAmount, row.dwParcelCount, product) || product > INT64_MAX - total)
            return false;
        total += product;
    }
    return true;
}

// What a safe of lSafe ingots keeps free of the offer: 0 when the offer takes it all, has
// a negative row or does not fit in 64 bits.
inline INT64 Free(const tagPresellCommodityInfo (&rows)[3], INT64 lSafe)
{
    INT64 total = 0;
    if (!Total(rows, total) || total >= lSafe)
        return 0;
    return lSafe - total;
}

// The offer fits a safe of lSafe ingots.
inline bool Fits(const tagPresellCommodityInfo (&rows)[3], INT64 lSafe)
{
    INT64 total = 0;
    return Total(rows, total) && total <= lSafe;
}

// The parcels of lAmount ingots at lParcel each, at most kMaxCount.
inline DWORD Parcels(INT64 lAmount, INT64 lParcel)
{
    if (lParcel <= 0 || lAmount <= 0)
        return 0;
    const INT64 lCount = lAmount / lParcel;
    return lCount > static_cast<INT64>(kMaxCount) ? kMaxCount : static_cast<DWORD>(lCount);
}

// Cuts the counts, in row order, until the offer fits lSafe (the counts of an offer that
// fits stay as they are); gives what the safe keeps free, 0 when nothing.
inline INT64 Fit(tagPresellCommodityInfo (&rows)[3], INT64 lSafe)
{
    if (lSafe < 0)
        lSafe = 0;
    if (!Fits(rows, lSafe))
    {
        INT64 u = 0;
        if (!Multiply(rows[0].lParcelAmount, rows[0].dwParcelCount, u) || u > lSafe)
        {
            rows[1].dwParcelCount = rows[2].dwParcelCount = 0;
            rows[0].dwParcelCount = Parcels(lSafe, rows[0].lParcelAmount);
        }
        else
        {
            INT64 w = 0;
            if (!Multiply(rows[1].lParcelAmount, rows[1].dwParcelCount, w) || w > lSafe - u)
            {
                rows[1].dwParcelCount = Parcels(lSafe - u, rows[1].lParcelAmount);
                Multiply(rows[1].lParcelAmount, rows[1].dwParcelCount, w);
            }
            rows[2].dwParcelCount = Parcels(lSafe - u - w, rows[2].lParcelAmount);
        }
    }
    return Free(rows, lSafe);
}
} // namespace AuctionOffer
