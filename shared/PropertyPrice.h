// What a game item costs, read from the server's 38-byte item record: the lobby's room
// checks a purchase with it before sending, the stand-in room charges with it.
#pragma once

#include <windows.h>

#include "shared/RoomRecords.h"

// The fields of a tagPropertyInfo that purchases use.
struct tagPropertyPrice
{
    WORD wPropertyIndex;
    WORD wMemberDiscount; // the percentage of the price a member pays
    WORD wIssueArea;      // areas that offer the item
    LONGLONG lPrice;      // ingots for one
};

tagPropertyPrice ReadPropertyPrice(const tagPropertyInfo& info);
// A record with these fields and the three further values zero.
tagPropertyInfo MakePropertyInfo(const tagPropertyPrice& price);

// The ingots dwCount items cost: the price, for a member the discounted price (rounded
// down; a discount of 0 gives none), times the count, all in 64 bits. False, lCost 0,
// when the price is negative or the product does not fit.
bool PropertyPurchaseCost(const tagPropertyPrice& price, bool bMember, DWORD dwCount, LONGLONG& lCost);
