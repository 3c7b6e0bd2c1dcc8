// What the item bar and the buy dialog call on the bar's owner (the room): the purchase
// itself, the buying user and the owner's checks. Slot order is binary contract.
#pragma once

#include <windows.h>

#include "platform-data/rosterly/UserItem.h"
#include "shared/IUnknownEx.h"

// {F9DCC979-CE63-4FA5-ABA9-AD9E16A750A6}
inline constexpr GUID IID_IWaresSink = {
    0xF9DCC979, 0xCE63, 0x4FA5, {0xAB, 0xA9, 0xAD, 0x9E, 0x16, 0xA7, 0x50, 0xA6}};

struct IWaresSink : public IUnknownEx
{
    // Carries out the purchase; true closes the buy dialog.
    virtual bool PerformBuyProperty(LPCWSTR pszNickName, DWORD dwItemCount, WORD wItemIndex) = 0;
    // The buying user; null when there is none.
    virtual IClientUserItem* GetMeUserItem() = 0;
    // False refuses the purchase and leaves the reason (at most 127 characters) in szMessage.
    virtual bool CheckBuyProperty(LPCWSTR pszNickName, WORD wItemIndex, WCHAR szMessage[128]) = 0;

protected:
    ~IWaresSink() = default;
};
