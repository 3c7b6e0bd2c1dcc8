// The side panel's interface, registered as global module 14 (GLOBAL_MODULE_CONTROL): the
// frame service and the view reach the panel's user list and user menu through it.
// Slot order is binary contract: do not reorder.
#pragma once

#include <windows.h>

#include "platform-data/rosterly/UserItem.h"
#include "shared/IUnknownEx.h"
#include "shared/RoomRecords.h" // tagColumnItem, tagPropertyInfo

// {F908A318-3729-4FBC-9709-C17B3C0466CC}
inline constexpr GUID IID_ITableshellControl = {
    0xF908A318, 0x3729, 0x4FBC, {0x97, 0x09, 0xC1, 0x7B, 0x3C, 0x04, 0x66, 0xCC}};
// {B1DFDC0B-57DD-43F6-BA8B-6BAC0D4E1FFA}: the horn dialog's owner (the same identifier as
// the room's, so one horn dialog serves both).
inline constexpr GUID IID_IPanelTrumpetSink = {
    0xB1DFDC0B, 0x57DD, 0x43F6, {0xBA, 0x8B, 0x6B, 0xAC, 0x0D, 0x4E, 0x1F, 0xFA}};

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

// The horn dialog's call when the player sends a horn message.
struct IPanelTrumpetSink : public IUnknownEx
{
    virtual bool OnEventUseProperty(WORD wPropertyIndex) = 0;

protected:
    ~IPanelTrumpetSink() = default;
};
