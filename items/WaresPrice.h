// The buy dialog's arithmetic, exact in 64 bits: what a count costs and how many the safe
// box affords. Internal to the library.
#pragma once

#include <windows.h>

namespace Wares {

// The most whole units that cost at most lInsure: a unit costs lPrice, or lPrice x
// wDiscount / 100 for a member. 0 when the price, the discounted price or the safe box is
// not positive (nothing can be bought at no price; nothing is made up by rounding).
LONGLONG AffordableCount(LONGLONG lPrice, WORD wDiscount, bool bMember, LONGLONG lInsure);

// Whether ullCount units cost at most the largest 64-bit signed amount.
bool CostFits(LONGLONG lPrice, WORD wDiscount, bool bMember, ULONGLONG ullCount);

} // namespace Wares
