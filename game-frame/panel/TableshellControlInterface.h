// The side panel's interface, registered as global module 14 (GLOBAL_MODULE_CONTROL): the
// frame service and the view reach the panel's user list and user menu through it.
// Slot order is binary contract: do not reorder.
#pragma once

#include <windows.h>

#include "platform-data/rosterly/UserItem.h"
#include "shared/GameTrumpetSink.h"
#include "shared/IUnknownEx.h"
#include "shared/RoomRecords.h" // tagColumnItem, tagPropertyInfo

// {F908A318-3729-4FBC-9709-C17B3C0466CC}
inline constexpr GUID IID_ITableshellControl = {
    0xF908A318, 0x3729, 0x4FBC, {0x97, 0x09, 0xC1, 0x7B, 0x3C, 0x04, 0x66, 0xCC}};

// The panel lives as long as the frame window that holds it: Release does nothing.
struct ITableshellControl : public IUnknownEx
{
    // The kernel reset the client: the own user, the menu's users, the chat target and the
    // list's rows are forgotten.
    virtual bool ResetControl() = 0;
    // The configuration is finished: the advert page is loaded (the ids are not used).
    virtual bool SetGameBillInfo(WORD wKindID, WORD wServerID) = 0;
    virtual bool SetUserViewInfo(IClientUserItem* pIClientUserItem) = 0;
    // The server's user-list columns.
    virtual bool SetColumnDescribe(const tagColumnItem* pColumnItem, BYTE cbColumnCount) = 0;
    virtual bool SetPropertyDescribe(const tagPropertyInfo* pPropertyInfo, BYTE cbPropertyCount) = 0;
    // Several users at once: no menu.
    virtual bool TrackUserItemMenu(IClientUserItem** pIClientUserItem, WORD wUserCount) = 0;
    // The user menu at the cursor; nothing for null.
    virtual bool TrackUserItemMenu(IClientUserItem* pIClientUserItem) = 0;

protected:
    ~ITableshellControl() = default;
};
