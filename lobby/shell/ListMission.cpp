#include <winsock2.h>
#include <windows.h>

#include "lobby/shell/ListMission.h"

#include "lobby/shell/FoyerFrame.h"
#include "lobby/shell/GameListStore.h"
#include "shared/ServerListRecords.h"
#include "shared/ServerMessageTable.h"

#include <vector>

namespace
{
constexpr WORD kMatchCategoryID = 2;

// Hands each item of a checked array message to take, in order.
template <class RECORD, class TAKE>
void ForEachItem(const CWireMessage& message, TAKE take)
{
    for (size_t i = 0; i < message.ItemCount(); ++i)
        take(message.Item<RECORD>(i));
}
} // namespace

CListMission* CListMission::m_pListMission = nullptr;

CListMission::CListMission() : m_PendingKinds(10), m_RequestedKinds(10)
{
    if (m_pListMission == nullptr)
        m_pListMission = this;
}

CListMission::~CListMission()
{
    EndRetry();
    if (m_pListMission == this)
        m_pListMission = nullptr;
}

//////////////////////////////////////////////////////////////////////////////
// Requests

void CListMission::QueryOnline()
{
    if (m_cbOnlineQuery != 0)
        return;
    if (m_bOnlineAwaited && GetTickCount() - m_dwOnlineSentTick < LIST_MISSION_ONLINE_REPLY_MS)
        return;
    m_bOnlineAwaited = false;
    m_cbOnlineQuery = 1;
    EndRetry();
    Activate();
}

void CListMission::RequestKindServers(WORD wKindID)
{
    EndRetry();
    m_PendingKinds.SetAt(wKindID, wKindID);
    Activate();
}

void CListMission::Activate()
{
    CMissionManager* pManager = GetMissionManager();
    if (pManager == nullptr)
    {
        m_cbOnlineQuery = 0;
        return;
    }
    LPCWSTR pszServer = pManager->GetCurrentServer();
    if (pszServer != nullptr && pszServer[0] != L'\0')
        pManager->SetCustomServer(pszServer);
    if (!pManager->AvtiveMissionItem(this, false))
    {
        // The counts come back with the tree's next tick; kinds wait for the retry.
        m_cbOnlineQuery = 0;
        if (!m_PendingKinds.IsEmpty())
            StartRetry();
    }
}

void CListMission::StartRetry()
{
    if (m_hWnd == nullptr)
        Create(nullptr, L"", WS_CHILD, CRect(0, 0, 0, 0), CWnd::GetDesktopWindow(), LIST_MISSION_WINDOW_ID);
    if (m_hWnd != nullptr && SetTimer(LIST_MISSION_RETRY_TIMER, LIST_MISSION_RETRY_MS) == 0)
        DestroyWindow();
}

void CListMission::EndRetry()
{
    if (m_hWnd != nullptr)
        DestroyWindow();
}

void CListMission::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != LIST_MISSION_RETRY_TIMER)
    {
        CWnd::OnTimer(nIDEvent);
        return;
    }
    DestroyWindow();
    Activate();
}

bool CListMission::IsOutstanding() const
{
    return !m_RequestedKinds.IsEmpty() || m_cbOnlineQuery != 0 || m_bOnlineAwaited;
}

void CListMission::ConcludeWhenDone()
{
    CMissionManager* pManager = GetMissionManager();
    if (pManager != nullptr && GetActiveStatus() && !IsOutstanding())
        pManager->ConcludeMissionItem(this, false);
}

void CListMission::SendOnlineQuery()
{
    m_cbOnlineQuery = 0;
    std::vector<WORD> ids(1, 0);
    if (const CGameListStore* pStore = CGameListStore::GetInstance())
    {
        POSITION pos = nullptr;
        do
        {
            const CGameServerEntry* pServer = pStore->NextServer(pos);
            if (pServer == nullptr || ids.size() > MAX_ONLINE_QUERY_SERVERS)
                break;
            ids.push_back(pServer->GetGameServer().wServerID);
        } while (pos != nullptr);
    }
    ids[0] = WORD(ids.size() - 1);
    m_bOnlineAwaited = true;
    m_dwOnlineSentTick = GetTickCount();
    GetMissionManager()->SendData(MDM_GP_SERVER_LIST, SUB_GP_GET_ONLINE, ids.data(), WORD(ids.size() * sizeof(WORD)));
}

void CListMission::SendKindRequest()
{
    // Kinds beyond the limit are dropped; they come back when the user opens them again.
    std::vector<WORD> ids;
    for (POSITION pos = m_PendingKinds.GetStartPosition(); pos != nullptr && ids.size() < MAX_SERVER_REQUEST_KINDS;)
    {
        WORD wKindID = 0;
        WORD wValue = 0;
        m_PendingKinds.GetNextAssoc(pos, wKindID, wValue);
        ids.push_back(wKindID);
    }
    m_PendingKinds.RemoveAll();
    for (WORD wKindID : ids)
        m_RequestedKinds.SetAt(wKindID, wKindID);
    GetMissionManager()->SendData(MDM_GP_SERVER_LIST, SUB_GP_GET_SERVER, ids.data(), WORD(ids.size() * sizeof(WORD)));
}

//////////////////////////////////////////////////////////////////////////////
// Mission events

bool CListMission::OnEventMissionLink(INT nErrorCode)
{
    if (nErrorCode != 0)
    {
        m_cbOnlineQuery = 0;
        if (m_PendingKinds.IsEmpty())
            return false;
        StartRetry();
        return true;
    }
    if (GetMissionManager() == nullptr)
        return true;
    if (m_cbOnlineQuery != 0)
        SendOnlineQuery();
    if (!m_PendingKinds.IsEmpty())
        SendKindRequest();
    // Woken with nothing to ask (a retry whose work was done meanwhile): free the link.
    ConcludeWhenDone();
    return true;
}

bool CListMission::OnEventMissionShut(BYTE)
{
    for (POSITION pos = m_RequestedKinds.GetStartPosition(); pos != nullptr;)
    {
        WORD wKindID = 0;
        WORD wValue = 0;
        m_RequestedKinds.GetNextAssoc(pos, wKindID, wValue);
        m_PendingKinds.SetAt(wKindID, wKindID);
    }
    m_RequestedKinds.RemoveAll();
    // A query lost with the link is asked again by the tree's next tick.
    m_cbOnlineQuery = 0;
    m_bOnlineAwaited = false;
    if (!m_PendingKinds.IsEmpty())
        StartRetry();
    return true;
}

const CWireDispatcher<CListMission>& CListMission::Replies()
{
    using Dispatcher = CWireDispatcher<CListMission>;
    static const Dispatcher::tagEntry kEntries[] = {
        {MDM_GP_SERVER_LIST, SUB_GP_LIST_TYPE, &CListMission::OnListCategory},
        {MDM_GP_SERVER_LIST, SUB_GP_LIST_KIND, &CListMission::OnListKind},
        {MDM_GP_SERVER_LIST, SUB_GP_LIST_NODE, &CListMission::OnListNode},
        {MDM_GP_SERVER_LIST, SUB_GP_LIST_PAGE, &CListMission::OnListPage},
        {MDM_GP_SERVER_LIST, SUB_GP_LIST_SERVER, &CListMission::OnListServer},
        {MDM_GP_SERVER_LIST, SUB_GP_ROOM_ENTRY, &CListMission::OnRoomEntry},
        {MDM_GP_SERVER_LIST, SUB_GP_LIST_FINISH, &CListMission::OnListFinish},
        {MDM_GP_SERVER_LIST, SUB_GP_SERVER_FINISH, &CListMission::OnKindFinish},
        {MDM_GP_SERVER_LIST, SUB_GP_KIND_ONLINE, &CListMission::OnKindOnline},
        {MDM_GP_SERVER_LIST, SUB_GP_SERVER_ONLINE, &CListMission::OnServerOnline},
    };
    static const Dispatcher dispatcher(GetServerMessageTable(), WireReceiver::Client, kEntries);
    return dispatcher;
}

bool CListMission::OnEventMissionRead(TCP_Command Command, VOID* pData, WORD wDataSize)
{
    if (Command.wMainCmdID != MDM_GP_SERVER_LIST)
        return true;
    if (pData == nullptr && wDataSize != 0)
        return false;
    bool bResult = true;
    switch (Replies().Dispatch(*this, Command, pData, wDataSize, bResult))
    {
    case WireDispatchOutcome::Handled:
        return bResult;
    case WireDispatchOutcome::Refused:
        return false;
    case WireDispatchOutcome::NotHandled:
        break;
    }
    return true;
}

bool CListMission::OnListCategory(const CWireMessage& message)
{
    CGameListStore* pStore = CGameListStore::GetInstance();
    if (pStore == nullptr)
        return true;
    ForEachItem<tagGameCategory>(message, [pStore](const tagGameCategory& record) { pStore->InsertCategory(&record); });
    // Match kinds hang under type 2: a list without it gets one before any match server.
    if (pStore->FindCategory(kMatchCategoryID) == nullptr)
    {
        tagGameCategory match = {};
        match.wJoinID = 0;
        match.wSortID = 1;
        match.wTypeID = kMatchCategoryID;
        wcscpy(match.szTypeName, L"比赛专区");
        pStore->InsertCategory(&match);
    }
    return true;
}

bool CListMission::OnListKind(const CWireMessage& message)
{
    if (CGameListStore* pStore = CGameListStore::GetInstance())
        ForEachItem<tagGameKind>(message, [pStore](const tagGameKind& record) { pStore->InsertKind(&record); });
    return true;
}

bool CListMission::OnListNode(const CWireMessage& message)
{
    if (CGameListStore* pStore = CGameListStore::GetInstance())
        ForEachItem<tagGameGroup>(message, [pStore](const tagGameGroup& record) { pStore->InsertGroup(&record); });
    return true;
}

bool CListMission::OnListPage(const CWireMessage& message)
{
    if (CGameListStore* pStore = CGameListStore::GetInstance())
        ForEachItem<tagGameListPage>(message, [pStore](const tagGameListPage& record) { pStore->InsertPage(&record); });
    return true;
}

bool CListMission::OnListServer(const CWireMessage& message)
{
    if (CGameListStore* pStore = CGameListStore::GetInstance())
        ForEachItem<tagGameServer>(message, [pStore](const tagGameServer& record) { pStore->InsertServer(&record); });
    return true;
}

bool CListMission::OnRoomEntry(const CWireMessage& message)
{
    const tagRoomEntryValues values = message.Head<tagRoomEntryValues>();
    m_wRoomEntryWord = values.wEntryWord;
    m_dwRoomEntryValue = values.dwEntryValue;
    if (CFoyerFrame* pFrame = CFoyerFrame::GetInstance())
        pFrame->SetRoomEntryValues(values.wEntryWord, values.dwEntryValue);
    return true;
}

bool CListMission::OnListFinish(const CWireMessage&)
{
    if (CGameListStore* pStore = CGameListStore::GetInstance())
        pStore->OnEventListFinish();
    return true;
}

bool CListMission::OnKindFinish(const CWireMessage& message)
{
    CGameListStore* pStore = CGameListStore::GetInstance();
    ForEachItem<WORD>(message, [&](WORD wKindID) {
        m_RequestedKinds.RemoveKey(wKindID);
        if (pStore != nullptr)
            pStore->OnEventKindFinish(wKindID);
    });
    ConcludeWhenDone();
    return true;
}

bool CListMission::OnKindOnline(const CWireMessage& message)
{
    if (CGameListStore* pStore = CGameListStore::GetInstance())
        ForEachItem<tagOnLineCountItem>(message, [pStore](const tagOnLineCountItem& item) {
            pStore->UpdateKindOnline(item.wID, item.dwOnLineCount);
        });
    return true;
}

bool CListMission::OnServerOnline(const CWireMessage& message)
{
    CGameListStore* pStore = CGameListStore::GetInstance();
    if (pStore != nullptr)
    {
        ForEachItem<tagOnLineCountItem>(message, [pStore](const tagOnLineCountItem& item) {
            pStore->UpdateServerOnline(item.wID, item.dwOnLineCount);
        });
        pStore->OnEventUpdateFinish();
    }
    m_bOnlineAwaited = false;
    ConcludeWhenDone();
    return true;
}
