// What a purchase of game items costs: the lobby's room checks a purchase with it before
// sending, the stand-in room charges with it.
#pragma once

#include <windows.h>

#include "shared/RoomRecords.h"

// The ingots dwCount items cost: the price, for a member the discounted price (rounded
// down; a discount of 0 gives none), times the count, all in 64 bits. False, lCost 0,
// when the price is negative or the product does not fit.
bool PropertyPurchaseCost(const tagPropertyInfo& info, bool bMember, DWORD dwCount, LONGLONG& lCost);
