#include <windows.h>

#include "lobby/shell/GameListStore.h"

#include "platform/framework/Controls.h"

#include <cstring>
#include <cwchar>
#include <new>

namespace
{
constexpr WORD kMatchCategoryID = 2;
LPCWSTR const kMatchMark = L"赛";
LPCWSTR const kMatchKindSuffix = L"比赛";

template <class ENTRY> ENTRY* Lookup(const CMap<WORD, WORD, ENTRY*, ENTRY*>& map, WORD wID)
{
    ENTRY* pEntry = nullptr;
    return map.Lookup(wID, pEntry) ? pEntry : nullptr;
}

template <class ENTRY> ENTRY* Next(const CMap<WORD, WORD, ENTRY*, ENTRY*>& map, POSITION& pos)
{
    if (pos == nullptr)
        pos = map.GetStartPosition();
    if (pos == nullptr)
        return nullptr;
    WORD wID = 0;
    ENTRY* pEntry = nullptr;
    map.GetNextAssoc(pos, wID, pEntry);
    return pEntry;
}

template <class ENTRY> void DeleteAll(CMap<WORD, WORD, ENTRY*, ENTRY*>& map)
{
    for (POSITION pos = map.GetStartPosition(); pos != nullptr;)
    {
        WORD wID = 0;
        ENTRY* pEntry = nullptr;
        map.GetNextAssoc(pos, wID, pEntry);
        delete pEntry;
    }
    map.RemoveAll();
}

// Puts a new entry into its map; false (entry not in the map) when memory ran out.
template <class ENTRY> bool Put(CMap<WORD, WORD, ENTRY*, ENTRY*>& map, WORD wID, ENTRY* pEntry)
{
    try
    {
        map.SetAt(wID, pEntry);
        return true;
    }
    catch (const std::bad_alloc&)
    {
        return false;
    }
}
} // namespace

CGameListStore* CGameListStore::m_pGameListStore = nullptr;

CGameListStore::CGameListStore()
{
    m_CategoryMap.InitHashTable(11);
    m_KindMap.InitHashTable(53);
    m_GroupMap.InitHashTable(101);
    m_PageMap.InitHashTable(53);
    m_ServerMap.InitHashTable(1009);
    if (m_pGameListStore == nullptr)
        m_pGameListStore = this;
}

CGameListStore::~CGameListStore()
{
    DeleteAll(m_CategoryMap);
    DeleteAll(m_KindMap);
    DeleteAll(m_GroupMap);
    DeleteAll(m_PageMap);
    DeleteAll(m_ServerMap);
    if (m_pGameListStore == this)
        m_pGameListStore = nullptr;
}

//////////////////////////////////////////////////////////////////////////////
// Inserts

void CGameListStore::NotifyInsertOrUpdate(CGameListEntry* pEntry, bool bNew)
{
    if (m_pGameListSink == nullptr)
        return;
    if (bNew)
        m_pGameListSink->OnGameItemInsert(pEntry);
    else
        m_pGameListSink->OnGameItemUpdate(pEntry);
}

bool CGameListStore::WouldLoop(const CGameListEntry* pEntry, const CGameListEntry* pParent)
{
    for (const CGameListEntry* p = pParent; p != nullptr; p = p->GetParentEntry())
    {
        if (p == pEntry)
            return true;
    }
    return false;
}

bool CGameListStore::InsertCategory(const tagGameCategory* pGameCategory)
{
    if (pGameCategory == nullptr)
        return false;
    const tagGameCategory& record = *pGameCategory;
    CGameCategoryEntry* pEntry = Lookup(m_CategoryMap, record.wTypeID);
    const bool bNew = pEntry == nullptr;

    CGameListEntry* pParent = pEntry != nullptr ? pEntry->GetParentEntry() : nullptr;
    bool bParentFound = true;
    if (record.wJoinID != 0)
    {
        pParent = Lookup(m_CategoryMap, record.wJoinID);
        bParentFound = pParent != nullptr && !WouldLoop(pEntry, pParent);
    }

    if (!bNew)
    {
        pEntry->SetGameCategory(record);
        if (!bParentFound)
            return true;
        pEntry->SetParentEntry(pParent);
        NotifyInsertOrUpdate(pEntry, false);
        return true;
    }
    if (!bParentFound)
    {
        HoldRecord(ItemGenre_Category, record.wTypeID, ItemGenre_Category, record.wJoinID, &record, sizeof(record));
        return true;
    }
    pEntry = new (std::nothrow) CGameCategoryEntry;
    if (pEntry == nullptr)
        return false;
    pEntry->SetGameCategory(record);
    pEntry->SetParentEntry(pParent);
    if (!Put(m_CategoryMap, record.wTypeID, pEntry))
    {
        delete pEntry;
        return false;
    }
    ForgetHeld(EntryKey(ItemGenre_Category, record.wTypeID));
    NotifyInsertOrUpdate(pEntry, true);
    ReleaseHeld(ItemGenre_Category, record.wTypeID);
    return true;
}

bool CGameListStore::InsertKind(const tagGameKind* pGameKind)
{
    if (pGameKind == nullptr || pGameKind->wKindID >= MATCH_KIND_OFFSET)
        return false;
    return InsertKindRecord(*pGameKind);
}

bool CGameListStore::InsertKindRecord(const tagGameKind& record)
{
    CGameKindEntry* pEntry = Lookup(m_KindMap, record.wKindID);
    const bool bNew = pEntry == nullptr;

    CGameListEntry* pParent = nullptr;
    enItemGenre parentGenre = ItemGenre_Category;
    WORD wParentID = record.wTypeID;
    if (record.wJoinID != 0)
    {
        parentGenre = ItemGenre_Kind;
        wParentID = record.wJoinID;
        pParent = Lookup(m_KindMap, record.wJoinID);
    }
    else
    {
        pParent = Lookup(m_CategoryMap, record.wTypeID);
    }
    const bool bParentFound = pParent != nullptr && !WouldLoop(pEntry, pParent);

    if (!bNew)
    {
        pEntry->SetGameKind(record);
        if (!bParentFound)
            return true;
        pEntry->SetParentEntry(pParent);
        NotifyInsertOrUpdate(pEntry, false);
        return true;
    }
    if (!bParentFound)
    {
        HoldRecord(ItemGenre_Kind, record.wKindID, parentGenre, wParentID, &record, sizeof(record));
        return true;
    }
    pEntry = new (std::nothrow) CGameKindEntry;
    if (pEntry == nullptr)
        return false;
    pEntry->SetGameKind(record);
    pEntry->ReadClientVersion();
    pEntry->SetParentEntry(pParent);
    if (!Put(m_KindMap, record.wKindID, pEntry))
    {
        delete pEntry;
        return false;
    }
    ForgetHeld(EntryKey(ItemGenre_Kind, record.wKindID));
    NotifyInsertOrUpdate(pEntry, true);
    ReleaseHeld(ItemGenre_Kind, record.wKindID);
    return true;
}

bool CGameListStore::InsertGroup(const tagGameGroup* pGameGroup)
{
    if (pGameGroup == nullptr)
        return false;
    const tagGameGroup& record = *pGameGroup;
    CGameGroupEntry* pEntry = Lookup(m_GroupMap, record.wNodeID);
    const bool bNew = pEntry == nullptr;

    CGameListEntry* pParent = nullptr;
    enItemGenre parentGenre = ItemGenre_Kind;
    WORD wParentID = record.wKindID;
    if (record.wJoinID != 0)
    {
        parentGenre = ItemGenre_Node;
        wParentID = record.wJoinID;
        pParent = Lookup(m_GroupMap, record.wJoinID);
    }
    else
    {
        pParent = Lookup(m_KindMap, record.wKindID);
    }
    const bool bParentFound = pParent != nullptr && !WouldLoop(pEntry, pParent);

    if (!bNew)
    {
        pEntry->SetGameGroup(record);
        if (!bParentFound)
            return true;
        pEntry->SetParentEntry(pParent);
        NotifyInsertOrUpdate(pEntry, false);
        return true;
    }
    if (!bParentFound)
    {
        HoldRecord(ItemGenre_Node, record.wNodeID, parentGenre, wParentID, &record, sizeof(record));
        return true;
    }
    pEntry = new (std::nothrow) CGameGroupEntry;
    if (pEntry == nullptr)
        return false;
    pEntry->SetGameGroup(record);
    pEntry->SetParentEntry(pParent);
    if (!Put(m_GroupMap, record.wNodeID, pEntry))
    {
        delete pEntry;
        return false;
    }
    ForgetHeld(EntryKey(ItemGenre_Node, record.wNodeID));
    NotifyInsertOrUpdate(pEntry, true);
    ReleaseHeld(ItemGenre_Node, record.wNodeID);
    return true;
}

bool CGameListStore::InsertPage(const tagGameListPage* pGameListPage)
{
    if (pGameListPage == nullptr)
        return false;
    const tagGameListPage& record = *pGameListPage;
    CGameListPageEntry* pEntry = Lookup(m_PageMap, record.wPageID);
    const bool bNew = pEntry == nullptr;

    CGameListEntry* pParent = pEntry != nullptr ? pEntry->GetParentEntry() : nullptr;
    bool bParentFound = true;
    enItemGenre parentGenre = ItemGenre_Node;
    WORD wParentID = record.wNodeID;
    if (record.wNodeID != 0)
    {
        pParent = Lookup(m_GroupMap, record.wNodeID);
        bParentFound = pParent != nullptr;
    }
    else if (record.wKindID != 0)
    {
        parentGenre = ItemGenre_Kind;
        wParentID = record.wKindID;
        pParent = Lookup(m_KindMap, record.wKindID);
        bParentFound = pParent != nullptr;
    }

    if (!bNew)
    {
        pEntry->SetGameListPage(record);
        if (!bParentFound)
            return true;
        pEntry->SetParentEntry(pParent);
        NotifyInsertOrUpdate(pEntry, false);
        return true;
    }
    if (!bParentFound)
    {
        HoldRecord(ItemGenre_Page, record.wPageID, parentGenre, wParentID, &record, sizeof(record));
        return true;
    }
    pEntry = new (std::nothrow) CGameListPageEntry;
    if (pEntry == nullptr)
        return false;
    pEntry->SetGameListPage(record);
    pEntry->SetParentEntry(pParent);
    if (!Put(m_PageMap, record.wPageID, pEntry))
    {
        delete pEntry;
        return false;
    }
    ForgetHeld(EntryKey(ItemGenre_Page, record.wPageID));
    NotifyInsertOrUpdate(pEntry, true);
    ReleaseHeld(ItemGenre_Page, record.wPageID);
    return true;
}

bool CGameListStore::InsertServer(const tagGameServer* pGameServer)
{
    // A kind id from 10000 up would make a match kind id past the WORD range.
    if (pGameServer == nullptr || pGameServer->wKindID >= MATCH_KIND_OFFSET)
        return false;
    tagGameServer record = *pGameServer;
    record.szServerAddr[ARRAYSIZE(record.szServerAddr) - 1] = L'\0';
    record.szServerName[ARRAYSIZE(record.szServerName) - 1] = L'\0';

    CGameServerEntry* pEntry = Lookup(m_ServerMap, record.wServerID);
    const bool bNew = pEntry == nullptr;

    WORD wKindID = record.wKindID;
    if (wcsstr(record.szServerName, kMatchMark) != nullptr)
    {
        const CGameKindEntry* pRealKind = Lookup(m_KindMap, record.wKindID);
        const WORD wMatchKindID = WORD(record.wKindID + MATCH_KIND_OFFSET);
        if (Lookup(m_KindMap, wMatchKindID) == nullptr && pRealKind != nullptr &&
            m_HeldByOwn.count(EntryKey(ItemGenre_Kind, wMatchKindID)) == 0)
        {
            tagGameKind matchKind = pRealKind->GetGameKind();
            matchKind.wKindID = wMatchKindID;
            matchKind.wTypeID = kMatchCategoryID;
            const size_t length = wcsnlen(matchKind.szKindName, ARRAYSIZE(matchKind.szKindName) - 1);
            wcsncpy(matchKind.szKindName + length, kMatchKindSuffix, ARRAYSIZE(matchKind.szKindName) - 1 - length);
            matchKind.szKindName[ARRAYSIZE(matchKind.szKindName) - 1] = L'\0';
            InsertKindRecord(matchKind);
        }
        // Without the real kind there is no match kind yet: wait for the real one, which
        // makes it when the server is taken again.
        if (pRealKind != nullptr)
            wKindID = wMatchKindID;
    }

    CGameKindEntry* pKindEntry = Lookup(m_KindMap, wKindID);
    CGameListEntry* pParent = nullptr;
    if (record.wNodeID != 0)
        pParent = Lookup(m_GroupMap, record.wNodeID);
    else
        pParent = pKindEntry;

    if (pParent == nullptr)
    {
        if (bNew)
        {
            if (record.wNodeID != 0)
                HoldRecord(ItemGenre_Server, record.wServerID, ItemGenre_Node, record.wNodeID, &record,
                           sizeof(record));
            else
                HoldRecord(ItemGenre_Server, record.wServerID, ItemGenre_Kind, wKindID, &record, sizeof(record));
        }
        else
        {
            CountServer(pEntry->GetGameServer(), false);
            pEntry->SetGameServer(record);
            CountServer(pEntry->GetGameServer(), true);
        }
        return true;
    }

    if (!bNew)
    {
        CountServer(pEntry->GetGameServer(), false);
        pEntry->SetGameServer(record);
        CountServer(pEntry->GetGameServer(), true);
        pEntry->SetParentEntry(pParent);
        pEntry->m_pGameKindEntry = pKindEntry;
        NotifyInsertOrUpdate(pEntry, false);
        return true;
    }

    pEntry = new (std::nothrow) CGameServerEntry;
    if (pEntry == nullptr)
        return false;
    pEntry->SetGameServer(record);
    pEntry->SetParentEntry(pParent);
    pEntry->m_pGameKindEntry = pKindEntry;
    if (!Put(m_ServerMap, record.wServerID, pEntry))
    {
        delete pEntry;
        return false;
    }
    ForgetHeld(EntryKey(ItemGenre_Server, record.wServerID));
    CountServer(pEntry->GetGameServer(), true);
    if (pKindEntry != nullptr)
    {
        const tagKindCounts& counts = m_ServerCounts[record.wKindID];
        pKindEntry->m_GameKind.dwOnLineCount = Saturate(counts.ullOnLine);
        pKindEntry->m_GameKind.dwFullCount = Saturate(counts.ullFull);
        NotifyInsertOrUpdate(pKindEntry, false);
    }
    NotifyInsertOrUpdate(pEntry, true);
    return true;
}

//////////////////////////////////////////////////////////////////////////////
// Records held for their parent

void CGameListStore::HoldRecord(enItemGenre genre, WORD wOwnID, enItemGenre parentGenre, WORD wParentID,
                                const void* pRecord, size_t cbRecord)
{
    const DWORD dwOwnKey = EntryKey(genre, wOwnID);
    ForgetHeld(dwOwnKey);
    tagHeldRecord held{};
    held.cbGenre = genre;
    held.dwOwnKey = dwOwnKey;
    std::memcpy(&held.Record, pRecord, cbRecord);
    const DWORD dwParentKey = EntryKey(parentGenre, wParentID);
    try
    {
        m_HeldByParent[dwParentKey].push_back(held);
        m_HeldByOwn[dwOwnKey] = dwParentKey;
    }
    catch (const std::bad_alloc&)
    {
        // Held records are a courtesy to a careless peer; without memory the record is
        // simply not taken, as when no entry can be made.
        ForgetHeld(dwOwnKey);
    }
}

void CGameListStore::ForgetHeld(DWORD dwOwnKey)
{
    const auto own = m_HeldByOwn.find(dwOwnKey);
    if (own == m_HeldByOwn.end())
        return;
    const auto parent = m_HeldByParent.find(own->second);
    if (parent != m_HeldByParent.end())
    {
        std::vector<tagHeldRecord>& list = parent->second;
        for (size_t i = 0; i < list.size(); ++i)
        {
            if (list[i].dwOwnKey == dwOwnKey)
            {
                list.erase(list.begin() + ptrdiff_t(i));
                break;
            }
        }
        if (list.empty())
            m_HeldByParent.erase(parent);
    }
    m_HeldByOwn.erase(own);
}

void CGameListStore::ReleaseHeld(enItemGenre genre, WORD wID)
{
    const auto found = m_HeldByParent.find(EntryKey(genre, wID));
    if (found == m_HeldByParent.end())
        return;
    std::vector<tagHeldRecord> list;
    list.swap(found->second);
    m_HeldByParent.erase(found);
    for (const tagHeldRecord& held : list)
        m_HeldByOwn.erase(held.dwOwnKey);
    for (const tagHeldRecord& held : list)
    {
        // Taking one may hold or take others meanwhile; a newer copy of the same record
        // may even have arrived through them, which wins.
        if (m_HeldByOwn.count(held.dwOwnKey) != 0)
            continue;
        switch (held.cbGenre)
        {
        case ItemGenre_Category:
            InsertCategory(&held.Record.Category);
            break;
        case ItemGenre_Kind:
            InsertKindRecord(held.Record.Kind);
            break;
        case ItemGenre_Node:
            InsertGroup(&held.Record.Group);
            break;
        case ItemGenre_Page:
            InsertPage(&held.Record.Page);
            break;
        case ItemGenre_Server:
            InsertServer(&held.Record.Server);
            break;
        default:
            break;
        }
    }
}

//////////////////////////////////////////////////////////////////////////////
// Online counts

void CGameListStore::CountServer(const tagGameServer& record, bool bAdd)
{
    tagKindCounts& counts = m_ServerCounts[record.wKindID];
    if (bAdd)
    {
        counts.ullOnLine += record.dwOnLineCount;
        counts.ullFull += record.dwFullCount;
    }
    else
    {
        counts.ullOnLine -= record.dwOnLineCount;
        counts.ullFull -= record.dwFullCount;
    }
}

void CGameListStore::UpdateKindOnline(WORD wKindID, DWORD dwOnLineCount)
{
    CGameKindEntry* pKindEntry = Lookup(m_KindMap, wKindID);
    if (pKindEntry == nullptr)
        return;
    pKindEntry->m_GameKind.dwOnLineCount = dwOnLineCount;
    NotifyInsertOrUpdate(pKindEntry, false);
}

void CGameListStore::UpdateServerOnline(WORD wServerID, DWORD dwOnLineCount)
{
    CGameServerEntry* pEntry = Lookup(m_ServerMap, wServerID);
    if (pEntry == nullptr)
        return;
    CountServer(pEntry->GetGameServer(), false);
    pEntry->m_GameServer.dwOnLineCount = dwOnLineCount;
    CountServer(pEntry->GetGameServer(), true);
    NotifyInsertOrUpdate(pEntry, false);

    const WORD wKindID = pEntry->GetGameServer().wKindID;
    CGameKindEntry* pKindEntry = Lookup(m_KindMap, wKindID);
    if (pKindEntry == nullptr)
        return;
    pKindEntry->m_GameKind.dwOnLineCount = Saturate(m_ServerCounts[wKindID].ullOnLine);
    NotifyInsertOrUpdate(pKindEntry, false);
}

DWORD CGameListStore::GetOnlineTotal() const
{
    ULONGLONG total = 0;
    POSITION pos = nullptr;
    do
    {
        const CGameKindEntry* pKindEntry = NextKind(pos);
        if (pKindEntry != nullptr)
            total += pKindEntry->GetGameKind().dwOnLineCount;
    } while (pos != nullptr);
    return Saturate(total);
}

//////////////////////////////////////////////////////////////////////////////
// Events, versions, deletes

void CGameListStore::OnEventListFinish()
{
    if (m_pGameListSink != nullptr)
        m_pGameListSink->OnGameItemFinish();
}

void CGameListStore::OnEventKindFinish(WORD wKindID)
{
    if (m_pGameListSink != nullptr)
        m_pGameListSink->OnGameKindFinish(wKindID);
}

void CGameListStore::OnEventUpdateFinish()
{
    if (m_pGameListSink != nullptr)
        m_pGameListSink->OnGameItemUpdateFinish();
}

void CGameListStore::RefreshKindVersion(WORD wKindID)
{
    CGameKindEntry* pKindEntry = Lookup(m_KindMap, wKindID);
    if (pKindEntry == nullptr)
        return;
    pKindEntry->ReadClientVersion();
    NotifyInsertOrUpdate(pKindEntry, false);
}

CGameListEntry* CGameListStore::FindChild(const CGameListEntry* pEntry) const
{
    POSITION pos = nullptr;
    auto isChild = [pEntry](const CGameListEntry* pChild) {
        return pChild != nullptr && pChild->GetParentEntry() == pEntry;
    };
    do
        if (CGameListEntry* pChild = NextCategory(pos); isChild(pChild))
            return pChild;
    while (pos != nullptr);
    do
        if (CGameListEntry* pChild = NextKind(pos); isChild(pChild))
            return pChild;
    while (pos != nullptr);
    do
        if (CGameListEntry* pChild = NextGroup(pos); isChild(pChild))
            return pChild;
    while (pos != nullptr);
    do
        if (CGameListEntry* pChild = NextPage(pos); isChild(pChild))
            return pChild;
    while (pos != nullptr);
    do
    {
        CGameServerEntry* pServer = NextServer(pos);
        if (pServer != nullptr && (isChild(pServer) || pServer->GetGameKindEntry() == pEntry))
            return pServer;
    } while (pos != nullptr);
    return nullptr;
}

void CGameListStore::DeleteChildren(CGameListEntry* pEntry)
{
    // One at a time: deleting a child takes its own children with it.
    while (CGameListEntry* pChild = FindChild(pEntry))
        DeleteEntry(pChild);
}

void CGameListStore::DeleteEntry(CGameListEntry* pEntry)
{
    if (pEntry->GetItemGenre() != ItemGenre_Server)
        DeleteChildren(pEntry);
    if (m_pGameListSink != nullptr)
        m_pGameListSink->OnGameItemDelete(pEntry);
    switch (pEntry->GetItemGenre())
    {
    case ItemGenre_Category:
        m_CategoryMap.RemoveKey(static_cast<CGameCategoryEntry*>(pEntry)->GetGameCategory().wTypeID);
        break;
    case ItemGenre_Kind:
        m_KindMap.RemoveKey(static_cast<CGameKindEntry*>(pEntry)->GetGameKind().wKindID);
        break;
    case ItemGenre_Node:
        m_GroupMap.RemoveKey(static_cast<CGameGroupEntry*>(pEntry)->GetGameGroup().wNodeID);
        break;
    case ItemGenre_Page:
        m_PageMap.RemoveKey(static_cast<CGameListPageEntry*>(pEntry)->GetGameListPage().wPageID);
        break;
    case ItemGenre_Server:
    {
        const tagGameServer& record = static_cast<CGameServerEntry*>(pEntry)->GetGameServer();
        CountServer(record, false);
        m_ServerMap.RemoveKey(record.wServerID);
        break;
    }
    default:
        break;
    }
    delete pEntry;
}

void CGameListStore::DeleteCategory(WORD wTypeID)
{
    if (CGameCategoryEntry* pEntry = Lookup(m_CategoryMap, wTypeID))
        DeleteEntry(pEntry);
}

void CGameListStore::DeleteKind(WORD wKindID)
{
    if (CGameKindEntry* pEntry = Lookup(m_KindMap, wKindID))
        DeleteEntry(pEntry);
}

void CGameListStore::DeleteGroup(WORD wNodeID)
{
    if (CGameGroupEntry* pEntry = Lookup(m_GroupMap, wNodeID))
        DeleteEntry(pEntry);
}

void CGameListStore::DeletePage(WORD wPageID)
{
    if (CGameListPageEntry* pEntry = Lookup(m_PageMap, wPageID))
        DeleteEntry(pEntry);
}

void CGameListStore::DeleteServer(WORD wServerID)
{
    if (CGameServerEntry* pEntry = Lookup(m_ServerMap, wServerID))
        DeleteEntry(pEntry);
}

//////////////////////////////////////////////////////////////////////////////
// Lookups

CGameCategoryEntry* CGameListStore::FindCategory(WORD wTypeID) const { return Lookup(m_CategoryMap, wTypeID); }
CGameKindEntry* CGameListStore::FindKind(WORD wKindID) const { return Lookup(m_KindMap, wKindID); }
CGameGroupEntry* CGameListStore::FindGroup(WORD wNodeID) const { return Lookup(m_GroupMap, wNodeID); }
CGameListPageEntry* CGameListStore::FindPage(WORD wPageID) const { return Lookup(m_PageMap, wPageID); }
CGameServerEntry* CGameListStore::FindServer(WORD wServerID) const { return Lookup(m_ServerMap, wServerID); }

CGameCategoryEntry* CGameListStore::NextCategory(POSITION& pos) const { return Next(m_CategoryMap, pos); }
CGameKindEntry* CGameListStore::NextKind(POSITION& pos) const { return Next(m_KindMap, pos); }
CGameGroupEntry* CGameListStore::NextGroup(POSITION& pos) const { return Next(m_GroupMap, pos); }
CGameListPageEntry* CGameListStore::NextPage(POSITION& pos) const { return Next(m_PageMap, pos); }
CGameServerEntry* CGameListStore::NextServer(POSITION& pos) const { return Next(m_ServerMap, pos); }

void CGameListStore::FillKindComboBox(CComboBox* pComboBox) const
{
    if (pComboBox == nullptr || pComboBox->GetSafeHwnd() == nullptr)
        return;
    POSITION pos = nullptr;
    do
    {
        const CGameKindEntry* pKindEntry = NextKind(pos);
        if (pKindEntry == nullptr)
            break;
        const int nIndex = pComboBox->AddString(pKindEntry->GetGameKind().szKindName);
        if (nIndex >= 0)
            pComboBox->SetItemData(nIndex, pKindEntry->GetGameKind().wKindID);
    } while (pos != nullptr);
}
