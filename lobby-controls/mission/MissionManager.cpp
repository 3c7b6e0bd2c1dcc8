/*
 * Shares one socket among the inserted items by acting as its sink and relaying each event over a
 * copy of the list. Link and shut events go only to items that pass TakesEvent, which compares
 * activation stamps, while reads need only membership. The manager's own window serves as both the
 * timer's owner and the mark of a pending close, so activation, the timer and the destructor each
 * destroy it to end the wait.
 */
#include <winsock2.h>
#include <windows.h>

#include "lobby-controls/mission/MissionManager.h"

#include "platform-data/groundwork/ParameterGlobal.h"

// The active flag is cleared before any close, so a shut event raised meanwhile skips this
// half-destroyed item.
CMissionItem::~CMissionItem()
{
    if (m_pMissionManager != nullptr)
        m_pMissionManager->DeleteMissionItem(this);
}

CMissionManager::CMissionManager()
{
    m_MissionSocket.SetMissionSocketSink(this);
}

CMissionManager::~CMissionManager()
{
    if (m_hWnd != nullptr)
        DestroyWindow();
    m_MissionSocket.SetMissionSocketSink(nullptr);
    for (INT i = 0; i < m_MissionItemArray.GetCount(); ++i)
    {
        // Items may outlive the manager. With the back pointer cleared, their destructors do not
        // call into it.
        CMissionItem* item = m_MissionItemArray[i];
        item->m_bActiveStatus = false;
        item->m_pMissionManager = nullptr;
    }
    m_MissionItemArray.RemoveAll();
}

void CMissionManager::SetCustomServer(LPCWSTR pszCustomServer)
{
    m_MissionSocket.SetCustomServer(pszCustomServer);
}

LPCWSTR CMissionManager::GetCurrentServer() const
{
    return m_MissionSocket.GetCurrentServer();
}

// Compares pointers without following them, so it may be asked about an item that has already been
// deleted.
bool CMissionManager::Contains(const CMissionItem* pMissionItem) const
{
    for (INT i = 0; i < m_MissionItemArray.GetCount(); ++i)
    {
        if (m_MissionItemArray[i] == pMissionItem)
            return true;
    }
    return false;
}

// Copies the pointers only. One may dangle once a handler deletes its item, so callers test
// Contains before they use it.
std::vector<CMissionItem*> CMissionManager::Snapshot() const
{
    const CMissionItem* const* data = m_MissionItemArray.GetData();
    std::vector<CMissionItem*> items;
    items.reserve(size_t(m_MissionItemArray.GetCount()));
    for (INT i = 0; i < m_MissionItemArray.GetCount(); ++i)
        items.push_back(const_cast<CMissionItem*>(data[i]));
    return items;
}

bool CMissionManager::TakesEvent(const CMissionItem* pMissionItem, DWORD dwActivationLimit) const
{
    // Contains must come first, as the other two tests read the item. With a limit of 3, an item
    // activated again by a handler gets stamp 4 and is passed over.
    return Contains(pMissionItem) && pMissionItem->m_bActiveStatus &&
        pMissionItem->m_dwActivation <= dwActivationLimit;
}

bool CMissionManager::InsertMissionItem(CMissionItem* pMissionItem)
{
    if (pMissionItem == nullptr)
        return false;
    // A repeated insert changes nothing, so an active item stays active. It also keeps the list
    // free of duplicates, which lets DeleteMissionItem stop at the first match.
    if (Contains(pMissionItem))
        return true;
    // Left in another list it would be handed that manager's events and keep a
    // pointer there after it is gone.
    if (pMissionItem->m_pMissionManager != nullptr)
        pMissionItem->m_pMissionManager->DeleteMissionItem(pMissionItem);
    pMissionItem->m_bActiveStatus = false;
    pMissionItem->m_pMissionManager = this;
    m_MissionItemArray.Add(pMissionItem);
    return true;
}

bool CMissionManager::DeleteMissionItem(CMissionItem* pMissionItem)
{
    if (pMissionItem == nullptr || !Contains(pMissionItem))
        return false;
    if (pMissionItem->m_bActiveStatus)
        ConcludeMissionItem(pMissionItem, true);
    // The conclusion may have run handlers that changed the list.
    for (INT i = 0; i < m_MissionItemArray.GetCount(); ++i)
    {
        if (m_MissionItemArray[i] == pMissionItem)
        {
            m_MissionItemArray.RemoveAt(i);
            break;
        }
    }
    pMissionItem->m_bActiveStatus = false;
    pMissionItem->m_pMissionManager = nullptr;
    return true;
}

bool CMissionManager::AvtiveMissionItem(CMissionItem* pMissionItem, bool bContinue)
{
    if (pMissionItem == nullptr || pMissionItem->m_pMissionManager != this)
        return false;
    if (m_hWnd != nullptr)
        DestroyWindow();
    // Flag and stamp are set before the link is requested, so an event raised during the connect
    // already finds the item active.
    pMissionItem->m_bActiveStatus = true;
    pMissionItem->m_dwActivation = ++m_dwActivationCount;
    switch (m_MissionSocket.GetSocketStatus())
    {
    case SOCKET_STATUS_CONNECT:
        // Only this item is told, since the link came up earlier and no new link event will follow
        // for it.
        pMissionItem->OnEventMissionLink(0);
        break;
    case SOCKET_STATUS_IDLE:
        if (!m_MissionSocket.PerformConnect(bContinue))
        {
            pMissionItem->m_bActiveStatus = false;
            return false;
        }
        break;
    default:
        break;
    }
    return true;
}

bool CMissionManager::ConcludeMissionItem(CMissionItem* pMissionItem, bool bDelayed)
{
    if (pMissionItem == nullptr || pMissionItem->m_pMissionManager != this || !pMissionItem->m_bActiveStatus)
        return false;
    pMissionItem->m_bActiveStatus = false;
    for (INT i = 0; i < m_MissionItemArray.GetCount(); ++i)
    {
        // Another job still needs the link.
        if (m_MissionItemArray[i]->m_bActiveStatus)
            return false;
    }
    if (m_MissionSocket.GetSocketStatus() == SOCKET_STATUS_IDLE)
        return false;

    const CParameterGlobal* parameter = CParameterGlobal::GetInstance();
    // Without a parameter object the delay is 0 and the close is immediate.
    const WORD delay = parameter != nullptr ? parameter->wMissionCloseDelay : 0;
    if (bDelayed && delay > 0)
    {
        // An invisible, empty child of the desktop, there only to receive the timer message.
        if (m_hWnd == nullptr)
            Create(nullptr, L"", WS_CHILD, CRect(0, 0, 0, 0), CWnd::GetDesktopWindow(), MISSION_WINDOW_ID);
        // Seconds become milliseconds: 5 gives 5000, and the largest WORD, 65535, gives
        // 65,535,000, which still fits a UINT.
        if (m_hWnd != nullptr && SetTimer(MISSION_CLOSE_TIMER, UINT(delay) * 1000u) != 0)
            return false;
        // Without a window or timer the close cannot wait: it happens now.
        if (m_hWnd != nullptr)
            DestroyWindow();
    }
    m_MissionSocket.PerformClose();
    return false;
}

bool CMissionManager::SendData(WORD wMainCmdID, WORD wSubCmdID)
{
    return m_MissionSocket.PerformSendData(wMainCmdID, wSubCmdID);
}

bool CMissionManager::SendData(WORD wMainCmdID, WORD wSubCmdID, VOID* pData, WORD wDataSize)
{
    return m_MissionSocket.PerformSendData(wMainCmdID, wSubCmdID, pData, wDataSize);
}

void CMissionManager::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != MISSION_CLOSE_TIMER)
    {
        CWnd::OnTimer(nIDEvent);
        return;
    }
    // The window goes first, which also ends the timer, so handlers run by the close no longer see
    // a close pending.
    DestroyWindow();
    m_MissionSocket.PerformClose();
}

bool CMissionManager::OnEventMissionLink(INT nErrorCode)
{
    const DWORD limit = m_dwActivationCount;
    for (CMissionItem* item : Snapshot())
    {
        if (!TakesEvent(item, limit))
            continue;
        // Cleared before the handler runs, so that a handler may activate its item again to retry
        // without losing the new state.
        if (nErrorCode != 0)
            item->m_bActiveStatus = false;
        item->OnEventMissionLink(nErrorCode);
    }
    return true;
}

bool CMissionManager::OnEventMissionShut(BYTE cbShutReason)
{
    const DWORD limit = m_dwActivationCount;
    for (CMissionItem* item : Snapshot())
    {
        if (!TakesEvent(item, limit))
            continue;
        item->m_bActiveStatus = false;
        item->OnEventMissionShut(cbShutReason);
    }
    return true;
}

bool CMissionManager::OnEventMissionRead(TCP_Command Command, VOID* pData, WORD wDataSize)
{
    // A handler that closes or reconnects the link lets the socket reuse its
    // buffer while later items still read: they get a copy.
    std::vector<BYTE> copy;
    if (wDataSize > 0 && pData != nullptr)
    {
        const BYTE* bytes = static_cast<const BYTE*>(pData);
        copy.assign(bytes, bytes + wDataSize);
    }
    for (CMissionItem* item : Snapshot())
    {
        // Activation is not checked here, but an item removed by an earlier handler is skipped.
        // Empty data is passed on as it came.
        if (Contains(item))
            item->OnEventMissionRead(Command, copy.empty() ? pData : copy.data(), wDataSize);
    }
    return true;
}
