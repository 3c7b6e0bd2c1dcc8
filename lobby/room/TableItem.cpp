/*
 * Keeps the state of one table in the room's grid and asks the grid to redraw the cell when that
 * state really changes. InitTableItem has to run before seats are used: until then the chair count
 * is 0, so seat reads give null and seat writes are refused. The setters compare first and end in
 * RedrawTable, which passes on only the table id, so new values must be stored before it is
 * called.
 */
#include "lobby/room/TableItem.h"

CTableItem::CTableItem()
    : m_bMouseDown(false), m_wHoverChair(TABLE_INVALID_ID), m_bLocker(false), m_bPlaying(false),
      m_bFocusFrame(false), m_bAppointment(false), m_wTableID(0), m_wChairCount(0),
      m_pITableGridView(nullptr), m_pITableGridRedraw(nullptr)
{
    for (IClientUserItem*& pUser : m_pIUserItem)
        pUser = nullptr;
}

CTableItem::~CTableItem() = default;

void CTableItem::Release()
{
    // There is no reference count: one call ends the object, so it must come from new and must not
    // be touched afterwards.
    delete this;
}

void* CTableItem::QueryInterface(REFGUID guid, DWORD version)
{
    if (InterfaceMatches(guid, version, IID_ITableItem, VER_ITableItem) ||
        InterfaceMatches(guid, version, IID_IUnknownEx, VER_ITableItem))
        return static_cast<ITableItem*>(this);
    return nullptr;
}

WORD CTableItem::GetNullChairCount(WORD& wNullChairID)
{
    wNullChairID = TABLE_INVALID_ID;
    WORD wCount = 0;
    for (WORD i = 0; i < m_wChairCount; ++i)
    {
        if (m_pIUserItem[i] != nullptr)
            continue;
        // The post-increment makes this true only at the first free chair. With 4 chairs and 0 and
        // 2 taken, the id becomes 1 and the count 2.
        if (wCount++ == 0)
            wNullChairID = i;
    }
    return wCount;
}

bool CTableItem::InitTableItem(WORD wTableID, WORD wChairCount, IUnknownEx* pITableGridView)
{
    m_wTableID = wTableID;
    // The cap keeps every index below m_wChairCount inside the fixed seat array.
    m_wChairCount = wChairCount < TABLE_MAX_CHAIR ? wChairCount : TABLE_MAX_CHAIR;
    m_pITableGridView = nullptr;
    m_pITableGridRedraw = nullptr;
    if (pITableGridView == nullptr)
        return false;
    m_pITableGridView = static_cast<ITableGridView*>(
        pITableGridView->QueryInterface(IID_ITableGridView, VER_ITableGridView));
    m_pITableGridRedraw = static_cast<ITableGridRedraw*>(
        pITableGridView->QueryInterface(IID_ITableGridRedraw, VER_ITableGridView));
    // Only the view is required; without the redraw interface, RedrawTable falls back to
    // UpdateTableView.
    return m_pITableGridView != nullptr;
}

IClientUserItem* CTableItem::GetClientUserItem(WORD wChairID)
{
    return wChairID < m_wChairCount ? m_pIUserItem[wChairID] : nullptr;
}

bool CTableItem::SetClientUserItem(WORD wChairID, IClientUserItem* pIClientUserItem)
{
    if (wChairID >= m_wChairCount)
        return false;
    if (m_pIUserItem[wChairID] != pIClientUserItem)
    {
        // The pointer is borrowed, as the destructor releases nothing. Null empties the chair.
        m_pIUserItem[wChairID] = pIClientUserItem;
        RedrawTable();
    }
    return true;
}

void CTableItem::SetMouseDown(bool bMouseDown)
{
    if (m_bMouseDown == bMouseDown)
        return;
    m_bMouseDown = bMouseDown;
    RedrawTable();
}

void CTableItem::SetFocusFrame(bool bFocusFrame)
{
    if (m_bFocusFrame == bFocusFrame)
        return;
    m_bFocusFrame = bFocusFrame;
    RedrawTable();
}

void CTableItem::SetHoverStatus(WORD wHoverChair)
{
    if (m_wHoverChair == wHoverChair)
        return;
    m_wHoverChair = wHoverChair;
    RedrawTable();
}

void CTableItem::SetTableStatus(bool bPlaying, bool bLocker, bool bAppointment)
{
    // Comparing all three flags together gives one redraw for a change of several.
    if (m_bPlaying == bPlaying && m_bLocker == bLocker && m_bAppointment == bAppointment)
        return;
    m_bPlaying = bPlaying;
    m_bLocker = bLocker;
    m_bAppointment = bAppointment;
    RedrawTable();
}

void CTableItem::SetAppointmentFlag(bool bAppointment)
{
    if (m_bAppointment == bAppointment)
        return;
    m_bAppointment = bAppointment;
    RedrawTable();
}

void CTableItem::RedrawTable()
{
    // Many changes come in one burst (a table status list, a room full of users): the
    // cell is only marked, and painted once when the window next paints.
    if (m_pITableGridRedraw != nullptr)
        m_pITableGridRedraw->InvalidateTable(m_wTableID);
    else if (m_pITableGridView != nullptr)
        m_pITableGridView->UpdateTableView(m_wTableID);
}
