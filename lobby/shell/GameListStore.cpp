#include <windows.h>

#include "lobby/shell/GameListStore.h"

#include "platform/framework/Controls.h"

#include <cstring>
#include <cwchar>
#include <new>
#include <type_traits>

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

// The first entry in map order that pred accepts.
template <class ENTRY, class PRED> ENTRY* FindFirst(const CMap<WORD, WORD, ENTRY*, ENTRY*>& map, PRED pred)
{
    for (POSITION pos = map.GetStartPosition(); pos != nullptr;)
    {
        WORD wID = 0;
        ENTRY* pEntry = nullptr;
        map.GetNextAssoc(pos, wID, pEntry);
        if (pEntry != nullptr && pred(pEntry))
            return pEntry;
    }
    return nullptr;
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

void SetRecord(CGameCategoryEntry& entry, const tagGameCategory& record) { entry.SetGameCategory(record); }
void SetRecord(CGameKindEntry& entry, const tagGameKind& record) { entry.SetGameKind(record); }
void SetRecord(CGameGroupEntry& entry, const tagGameGroup& record) { entry.SetGameGroup(record); }
void SetRecord(CGameListPageEntry& entry, const tagGameListPage& record) { entry.SetGameListPage(record); }
void SetRecord(CGameServerEntry& entry, const tagGameServer& record) { entry.SetGameServer(record); }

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

CGameListStore::tagParentLink CGameListStore::LinkTo(const CGameListEntry* pEntry, CGameListEntry* pParent,
                                                   enItemGenre genre, WORD wID)
{
    return {pParent, pParent != nullptr && !WouldLoop(pEntry, pParent), genre, wID};
}

CGameListStore::tagParentLink CGameListStore::KeepParent(const CGameListEntry* pEntry)
{
    return {pEntry != nullptr ? pEntry->GetParentEntry() : nullptr, true, ItemGenre_Category, 0};
}

template <class ENTRY, class RECORD>
ENTRY* CGameListStore::MakeEntry(CMap<WORD, WORD, ENTRY*, ENTRY*>& map, enItemGenre genre, WORD wID,
                                 const RECORD& record, CGameListEntry* pParent)
{
    ENTRY* pEntry = new (std::nothrow) ENTRY;
    if (pEntry == nullptr)
        return nullptr;
    SetRecord(*pEntry, record);
    if constexpr (std::is_same_v<ENTRY, CGameKindEntry>)
        pEntry->ReadClientVersion();
    pEntry->SetParentEntry(pParent);
    if (!Put(map, wID, pEntry))
    {
        delete pEntry;
        return nullptr;
    }
    ForgetHeld(EntryKey(genre, wID));
    return pEntry;
}

template <class ENTRY, class RECORD>
bool CGameListStore::TakeRecord(CMap<WORD, WORD, ENTRY*, ENTRY*>& map, ENTRY* pEntry, enItemGenre genre, WORD wID,
                                const RECORD& record, const tagParentLink& link)
{
    if (pEntry != nullptr)
    {
        SetRecord(*pEntry, record);
        if (!link.bFound)
            return true;
        pEntry->SetParentEntry(link.pParent);
        NotifyInsertOrUpdate(pEntry, false);
        return true;
    }
    if (!link.bFound)
    {
        HoldRecord(genre, wID, link.genre, link.wID, &record, sizeof(record));
        return true;
    }
    pEntry = MakeEntry(map, genre, wID, record, link.pParent);
    if (pEntry == nullptr)
        return false;
    NotifyInsertOrUpdate(pEntry, true);
    ReleaseHeld(genre, wID);
    return true;
}

bool CGameListStore::InsertCategory(const tagGameCategory* pGameCategory)
{
    if (pGameCategory == nullptr)
        return false;
    const tagGameCategory& record = *pGameCategory;
    CGameCategoryEntry* pEntry = Lookup(m_CategoryMap, record.wTypeID);
    const tagParentLink link = record.wJoinID != 0
                                   ? LinkTo(pEntry, Lookup(m_CategoryMap, record.wJoinID), ItemGenre_Category,
                                            record.wJoinID)
                                   : KeepParent(pEntry);
    return TakeRecord(m_CategoryMap, pEntry, ItemGenre_Category, record.wTypeID, record, link);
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
    const tagParentLink link =
        record.wJoinID != 0 ? LinkTo(pEntry, Lookup(m_KindMap, record.wJoinID), ItemGenre_Kind, record.wJoinID)
                            : LinkTo(pEntry, Lookup(m_CategoryMap, record.wTypeID), ItemGenre_Category,
                                     record.wTypeID);
    return TakeRecord(m_KindMap, pEntry, ItemGenre_Kind, record.wKindID, record, link);
}

bool CGameListStore::InsertGroup(const tagGameGroup* pGameGroup)
{
    if (pGameGroup == nullptr)
        return false;
    const tagGameGroup& record = *pGameGroup;
    CGameGroupEntry* pEntry = Lookup(m_GroupMap, record.wNodeID);
    const tagParentLink link =
        record.wJoinID != 0 ? LinkTo(pEntry, Lookup(m_GroupMap, record.wJoinID), ItemGenre_Node, record.wJoinID)
                            : LinkTo(pEntry, Lookup(m_KindMap, record.wKindID), ItemGenre_Kind, record.wKindID);
    return TakeRecord(m_GroupMap, pEntry, ItemGenre_Node, record.wNodeID, record, link);
}

bool CGameListStore::InsertPage(const tagGameListPage* pGameListPage)
{
    if (pGameListPage == nullptr)
        return false;
    const tagGameListPage& record = *pGameListPage;
    CGameListPageEntry* pEntry = Lookup(m_PageMap, record.wPageID);
    // Nothing hangs below a page, so no parent can loop back to it.
    tagParentLink link = KeepParent(pEntry);
    if (record.wNodeID != 0)
        link = LinkTo(pEntry, Lookup(m_GroupMap, record.wNodeID), ItemGenre_Node, record.wNodeID);
    else if (record.wKindID != 0)
        link = LinkTo(pEntry, Lookup(m_KindMap, record.wKindID), ItemGenre_Kind, record.wKindID);
    return TakeRecord(m_PageMap, pEntry, ItemGenre_Page, record.wPageID, record, link);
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
    const tagParentLink link = record.wNodeID != 0
                                   ? LinkTo(pEntry, Lookup(m_GroupMap, record.wNodeID), ItemGenre_Node, record.wNodeID)
                                   : LinkTo(pEntry, pKindEntry, ItemGenre_Kind, wKindID);

    if (!bNew)
    {
        CountServer(pEntry->GetGameServer(), false);
        pEntry->SetGameServer(record);
        CountServer(pEntry->GetGameServer(), true);
        if (!link.bFound)
            return true;
        pEntry->SetParentEntry(link.pParent);
        pEntry->m_pGameKindEntry = pKindEntry;
        NotifyInsertOrUpdate(pEntry, false);
        return true;
    }
    if (!link.bFound)
    {
        HoldRecord(ItemGenre_Server, record.wServerID, link.genre, link.wID, &record, sizeof(record));
        return true;
    }

    pEntry = MakeEntry(m_ServerMap, ItemGenre_Server, record.wServerID, record, link.pParent);
    if (pEntry == nullptr)
        return false;
    pEntry->m_pGameKindEntry = pKindEntry;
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
    auto isChild = [pEntry](const CGameListEntry* pChild) { return pChild->GetParentEntry() == pEntry; };
    if (CGameListEntry* pChild = FindFirst(m_CategoryMap, isChild))
        return pChild;
    if (CGameListEntry* pChild = FindFirst(m_KindMap, isChild))
        return pChild;
    if (CGameListEntry* pChild = FindFirst(m_GroupMap, isChild))
        return pChild;
    if (CGameListEntry* pChild = FindFirst(m_PageMap, isChild))
        return pChild;
    return FindFirst(m_ServerMap, [&](const CGameServerEntry* pServer) {
        return isChild(pServer) || pServer->GetGameKindEntry() == pEntry;
    });
}

void CGameListStore::DeleteChildren(CGameListEntry* pEntry)
{
    // One at a time: deleting a child takes its own children with it.
    while (CGameListEntry* pChild = FindChild(pEntry))
        DeleteEntry(pChild);
}

void CGameListStore::DeleteEntry(CGameListEntry* pEntry)
{
    if (pEntry == nullptr)
        return;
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

void CGameListStore::DeleteCategory(WORD wTypeID) { DeleteEntry(Lookup(m_CategoryMap, wTypeID)); }
void CGameListStore::DeleteKind(WORD wKindID) { DeleteEntry(Lookup(m_KindMap, wKindID)); }
void CGameListStore::DeleteGroup(WORD wNodeID) { DeleteEntry(Lookup(m_GroupMap, wNodeID)); }
void CGameListStore::DeletePage(WORD wPageID) { DeleteEntry(Lookup(m_PageMap, wPageID)); }
void CGameListStore::DeleteServer(WORD wServerID) { DeleteEntry(Lookup(m_ServerMap, wServerID)); }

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
    if (CWnd::HandleOf(pComboBox) == nullptr)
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
