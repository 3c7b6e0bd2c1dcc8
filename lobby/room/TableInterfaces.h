// The room's table grid as the room and its dialogs see it: one table item per table,
// the grid that holds them, and the sink through which the grid reports clicks.
// These are binary contracts: callers reach the operations by their position, so the
// declaration order below is fixed. Do not reorder, insert or remove; a new operation
// goes at the end of its interface, with a newer sub version.
#pragma once
#include <windows.h>

#include "platform-data/rosterly/UserItem.h"
#include "shared/IUnknownEx.h"

class CWnd;

// {A12FF990-A860-4406-946B-4459BEA26F82}
inline constexpr GUID IID_ITableItem = {
    0xA12FF990, 0xA860, 0x4406, {0x94, 0x6B, 0x44, 0x59, 0xBE, 0xA2, 0x6F, 0x82}};
constexpr DWORD VER_ITableItem = 0x06010100;

// {E63E8758-96B0-4AB3-92FC-3A29821884F8}
inline constexpr GUID IID_ITableGridView = {
    0xE63E8758, 0x96B0, 0x4AB3, {0x92, 0xFC, 0x3A, 0x29, 0x82, 0x18, 0x84, 0xF8}};
constexpr DWORD VER_ITableGridView = 0x06010100;

// {B0B88935-C7FD-42FF-9062-2A2DA9355BC8}
inline constexpr GUID IID_ITableGridViewSink = {
    0xB0B88935, 0xC7FD, 0x42FF, {0x90, 0x62, 0x2A, 0x2D, 0xA9, 0x35, 0x5B, 0xC8}};
constexpr DWORD VER_ITableGridViewSink = 0x06010100;

// Most chairs a table can have; a 100-chair table draws no users.
constexpr WORD TABLE_MAX_CHAIR = 100;
// Table and chair "none"; chair 100 in a hover is the table's enter box.
constexpr WORD TABLE_INVALID_ID = 0xFFFF;
constexpr WORD TABLE_ENTER_CHAIR = 100;

// One table: who sits where and whether it is locked, playing or an appointment table.
// Every setter that changes a value asks the grid to redraw this table.
struct ITableItem : public IUnknownEx
{
    // Release destroys the item; QueryInterface answers ITableItem and IUnknownEx.
    // Empty chairs below the chair count; first gets the first of them (0xFFFF: none).
    virtual WORD GetNullChairCount(WORD& wNullChairID) = 0;
    // The grid is queried for ITableGridView; false when it does not answer.
    virtual bool InitTableItem(WORD wTableID, WORD wChairCount, IUnknownEx* pITableGridView) = 0;
    // Null for an empty chair or a chair not below the chair count.
    virtual IClientUserItem* GetClientUserItem(WORD wChairID) = 0;
    // Null empties the chair; false for a chair not below the chair count.
    virtual bool SetClientUserItem(WORD wChairID, IClientUserItem* pIClientUserItem) = 0;
    virtual void SetMouseDown(bool bMouseDown) = 0;
    virtual void SetFocusFrame(bool bFocusFrame) = 0;
    // 0xFFFF: no chair hovered; 100: the enter box.
    virtual void SetHoverStatus(WORD wHoverChair) = 0;
    virtual void SetTableStatus(bool bPlaying, bool bLocker, bool bAppointment) = 0;
    virtual void SetAppointmentFlag(bool bAppointment) = 0;
    virtual bool GetPlayFlag() = 0;
    virtual bool GetLockerFlag() = 0;
    virtual bool GetAppointmentFlag() = 0;

protected:
    virtual ~ITableItem() = default;
};

// The grid window of the room's tables. Unknown tables give false, null or 0, and
// setters on them change nothing.
struct ITableGridView : public IUnknownEx
{
    // Release does nothing (the room owns the grid); QueryInterface answers
    // ITableGridView and IUnknownEx.
    // Creates the child window; the sink is queried for ITableGridViewSink.
    virtual bool CreateTableGrid(CWnd* pParentWnd, UINT uWndID, IUnknownEx* pIUnknownEx) = 0;
    // Loads the game's table artwork from the game folder (a bare folder name below the
    // work directory); false when it cannot be loaded (the room offers repair).
    virtual bool ConfigTableGrid(WORD wTableCount, WORD wChairCount, DWORD dwServerRule,
                                 WORD wServerType, WORD wServerID, LPCWSTR pszGameFolder) = 0;
    virtual WORD GetTableCount() = 0;
    virtual WORD GetChairCount() = 0;
    virtual IClientUserItem* GetClientUserItem(WORD wTableID, WORD wChairID) = 0;
    virtual bool SetClientUserItem(WORD wTableID, WORD wChairID,
                                   IClientUserItem* pIClientUserItem) = 0;
    // The level parser's level number of the user, at most 10 (0 without a parser).
    virtual WORD GetUserLevel(IClientUserItem* pIClientUserItem) = 0;
    virtual bool GetPlayFlag(WORD wTableID) = 0;
    virtual bool GetLockerFlag(WORD wTableID) = 0;
    virtual void SetTableFocus(WORD wTableID, bool bFocusFrame) = 0;
    virtual void SetTableStatus(WORD wTableID, bool bPlaying, bool bLocker,
                                bool bAppointment) = 0;
    virtual void SetAppointmentFlag(WORD wTableID, bool bAppointment) = 0;
    // Scrolls the table's cell into view.
    virtual bool EnsureVisibleTable(WORD wTableID) = 0;
    // Shrinking frames around the table's cell or one chair (at most 420 ms on the caller).
    virtual bool FlashGameTable(WORD wTableID) = 0;
    virtual bool FlashGameChair(WORD wTableID, WORD wChairID) = 0;
    // Repaints the table's cell at once.
    virtual bool UpdateTableView(WORD wTableID) = 0;
    virtual ITableItem* GetTableItem(WORD wTableID) = 0;
    virtual WORD GetNullChairCount(WORD wTableID, WORD& wNullChairID) = 0;

protected:
    virtual ~ITableGridView() = default;
};

// Implemented by the room: what the user did on the grid.
struct ITableGridViewSink : public IUnknownEx
{
    // The table under the mouse, 0xFFFF when none.
    virtual void OnTableDoubleClick(WORD wTableID) = 0;
    // Press and release on the same chair (100: the enter box) of the same table.
    virtual void OnTableLeftClick(WORD wTableID, WORD wChairID) = 0;
    virtual void OnTableRightClick(WORD wTableID, WORD wChairID) = 0;
    // Match page sign-up button: value 1 in match status 0, 2 in status 1.
    virtual void OnTableButtonClick(BYTE cbButton) = 0;

protected:
    virtual ~ITableGridViewSink() = default;
};
