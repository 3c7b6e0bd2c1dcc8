#include <winsock2.h>
#include <windows.h>

#include "lobby/shell/ListMission.h"

#include "lobby/shell/FoyerFrame.h"
#include "lobby/shell/GameListStore.h"
#include "shared/ServerListRecords.h"

#include <cstring>
#include <vector>

namespace
{
constexpr WORD kMatchCategoryID = 2;

WORD ReadWord(const BYTE* pData)
{
    WORD value;
    std::memcpy(&value, pData, sizeof(value));
    return value;
}

// Calls insert for each record of a message whose size is a whole multiple of the record;
// any other size is refused before one record is taken.
template <class RECORD, class INSERT> bool ForEachRecord(const BYTE* pData, WORD wDataSize, INSERT insert)
{
    if (wDataSize % sizeof(RECORD) != 0)
        return false;
    for (size_t offset = 0; offset < wDataSize; offset += sizeof(RECORD))
    {
        RECORD record;
        std::memcpy(&record, pData + offset, sizeof(record));
        insert(record);
    }
    return true;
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

bool CListMission::OnEventMissionRead(TCP_Command Command, VOID* pData, WORD wDataSize)
{
    if (Command.wMainCmdID != MDM_GP_SERVER_LIST)
        return true;
    const BYTE* pBytes = static_cast<const BYTE*>(pData);
    if (pBytes == nullptr && wDataSize != 0)
        return false;
    CGameListStore* pStore = CGameListStore::GetInstance();

    switch (Command.wSubCmdID)
    {
    case SUB_GP_LIST_TYPE:
        return OnListCategory(pBytes, wDataSize);
    case SUB_GP_LIST_KIND:
        return ForEachRecord<tagGameKind>(pBytes, wDataSize, [pStore](const tagGameKind& record) {
            if (pStore != nullptr)
                pStore->InsertKind(&record);
        });
    case SUB_GP_LIST_NODE:
        return ForEachRecord<tagGameGroup>(pBytes, wDataSize, [pStore](const tagGameGroup& record) {
            if (pStore != nullptr)
                pStore->InsertGroup(&record);
        });
    case SUB_GP_LIST_PAGE:
        return ForEachRecord<tagGameListPage>(pBytes, wDataSize, [pStore](const tagGameListPage& record) {
            if (pStore != nullptr)
                pStore->InsertPage(&record);
        });
    case SUB_GP_LIST_SERVER:
        return ForEachRecord<tagGameServer>(pBytes, wDataSize, [pStore](const tagGameServer& record) {
            if (pStore != nullptr)
                pStore->InsertServer(&record);
        });
    case SUB_GP_ROOM_ENTRY:
    {
        if (wDataSize != sizeof(tagRoomEntryValues))
            return false;
        tagRoomEntryValues values;
        std::memcpy(&values, pBytes, sizeof(values));
        m_wRoomEntryWord = values.wEntryWord;
        m_dwRoomEntryValue = values.dwEntryValue;
        if (CFoyerFrame* pFrame = CFoyerFrame::GetInstance())
            pFrame->SetRoomEntryValues(values.wEntryWord, values.dwEntryValue);
        return true;
    }
    case SUB_GP_LIST_FINISH:
        if (pStore != nullptr)
            pStore->OnEventListFinish();
        return true;
    case SUB_GP_SERVER_FINISH:
        return OnKindFinish(pBytes, wDataSize);
    case SUB_GP_KIND_ONLINE:
    case SUB_GP_SERVER_ONLINE:
        return OnOnlineCounts(Command.wSubCmdID, pBytes, wDataSize);
    default:
        return true;
    }
}

bool CListMission::OnListCategory(const BYTE* pData, WORD wDataSize)
{
    CGameListStore* pStore = CGameListStore::GetInstance();
    const bool bTaken = ForEachRecord<tagGameCategory>(pData, wDataSize, [pStore](const tagGameCategory& record) {
        if (pStore != nullptr)
            pStore->InsertCategory(&record);
    });
    if (!bTaken)
        return false;
    // Match kinds hang under type 2: a list without it gets one before any match server.
    if (pStore != nullptr && pStore->FindCategory(kMatchCategoryID) == nullptr)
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

bool CListMission::OnKindFinish(const BYTE* pData, WORD wDataSize)
{
    if (wDataSize % sizeof(WORD) != 0)
        return false;
    CGameListStore* pStore = CGameListStore::GetInstance();
    for (size_t offset = 0; offset < wDataSize; offset += sizeof(WORD))
    {
        const WORD wKindID = ReadWord(pData + offset);
        m_RequestedKinds.RemoveKey(wKindID);
        if (pStore != nullptr)
            pStore->OnEventKindFinish(wKindID);
    }
    ConcludeWhenDone();
    return true;
}

bool CListMission::OnOnlineCounts(WORD wSubCmdID, const BYTE* pData, WORD wDataSize)
{
    if (wDataSize < sizeof(WORD))
        return false;
    const WORD wCount = ReadWord(pData);
    if (size_t(wDataSize) != sizeof(WORD) + size_t(wCount) * sizeof(tagOnLineCountItem))
        return false;
    CGameListStore* pStore = CGameListStore::GetInstance();
    for (WORD i = 0; i < wCount && pStore != nullptr; ++i)
    {
        tagOnLineCountItem item;
        std::memcpy(&item, pData + sizeof(WORD) + size_t(i) * sizeof(item), sizeof(item));
        if (wSubCmdID == SUB_GP_KIND_ONLINE)
            pStore->UpdateKindOnline(item.wID, item.dwOnLineCount);
        else
            pStore->UpdateServerOnline(item.wID, item.dwOnLineCount);
    }
    if (wSubCmdID == SUB_GP_SERVER_ONLINE)
    {
        if (pStore != nullptr)
            pStore->OnEventUpdateFinish();
        m_bOnlineAwaited = false;
        ConcludeWhenDone();
    }
    return true;
}
