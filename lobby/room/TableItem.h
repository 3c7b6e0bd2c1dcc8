// CTableItem: one table of the grid: who sits in which chair, and whether the table is
// locked, playing or an appointment table.
#pragma once

#include <windows.h>

#include "lobby/room/TableInterfaces.h"

// How a table item has its cell redrawn without painting at once. Internal to this
// module (the grid answers it beside ITableGridView); not part of the room's contract.
// {5C3A9E41-7B2D-4F08-9E6A-1D4B8C2F7A30}
inline constexpr GUID IID_ITableGridRedraw = {
    0x5C3A9E41, 0x7B2D, 0x4F08, {0x9E, 0x6A, 0x1D, 0x4B, 0x8C, 0x2F, 0x7A, 0x30}};

struct ITableGridRedraw
{
    virtual void InvalidateTable(WORD wTableID) = 0;

protected:
    ~ITableGridRedraw() = default;
};

class CTableItem : public ITableItem
{
public:
    CTableItem();
    ~CTableItem() override;
    CTableItem(const CTableItem&) = delete;
    CTableItem& operator=(const CTableItem&) = delete;

    // IUnknownEx
    void Release() override;
    void* QueryInterface(REFGUID guid, DWORD version) override;

    // ITableItem (slot order in TableInterfaces.h)
    WORD GetNullChairCount(WORD& wNullChairID) override;
    bool InitTableItem(WORD wTableID, WORD wChairCount, IUnknownEx* pITableGridView) override;
    IClientUserItem* GetClientUserItem(WORD wChairID) override;
    bool SetClientUserItem(WORD wChairID, IClientUserItem* pIClientUserItem) override;
    void SetMouseDown(bool bMouseDown) override;
    void SetFocusFrame(bool bFocusFrame) override;
    void SetHoverStatus(WORD wHoverChair) override;
    void SetTableStatus(bool bPlaying, bool bLocker, bool bAppointment) override;
    void SetAppointmentFlag(bool bAppointment) override;
    bool GetPlayFlag() override { return m_bPlaying; }
    bool GetLockerFlag() override { return m_bLocker; }
    bool GetAppointmentFlag() override { return m_bAppointment; }

    // For the grid's drawing.
    WORD GetTableID() const { return m_wTableID; }
    WORD GetChairCount() const { return m_wChairCount; }
    WORD GetHoverChair() const { return m_wHoverChair; }
    bool GetMouseDown() const { return m_bMouseDown; }
    bool GetFocusFrame() const { return m_bFocusFrame; }

protected:
    void RedrawTable();

    bool m_bMouseDown;
    WORD m_wHoverChair;
    bool m_bLocker;
    bool m_bPlaying;
    bool m_bFocusFrame;
    bool m_bAppointment;
    WORD m_wTableID;
    WORD m_wChairCount;
    IClientUserItem* m_pIUserItem[TABLE_MAX_CHAIR];
    ITableGridView* m_pITableGridView;
    ITableGridRedraw* m_pITableGridRedraw;
};
