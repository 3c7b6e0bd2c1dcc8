/*
 * Holds the server list as entries in one map per genre, linked into trees by parent, and tells
 * the sink of each insert, update and delete. An incoming record is matched to its parent by
 * LinkTo or KeepParent and then changes an entry, makes one, is refused, or is held until its
 * parent arrives. A new entry releases the records waiting for it, and these go through the same
 * inserts again. Servers marked as matches get a kind made from the real one. Player counts are
 * summed per kind id alongside, so each change of a server must pass through CountServer.
 */
#include <windows.h>

#include "lobby/shell/GameListStore.h"

#include "platform/framework/Controls.h"

#include <algorithm>
#include <cstring>
#include <cwchar>
#include <new>
#include <type_traits>
#include <unordered_set>

namespace
{
constexpr WORD kMatchCategoryID = 2;
// A server whose name contains this mark is listed under a match kind instead of its real kind.
LPCWSTR const kMatchMark = L"赛";
LPCWSTR const kMatchKindSuffix = L"比赛";

template <class ENTRY> ENTRY* Lookup(const CMap<WORD, WORD, ENTRY*, ENTRY*>& map, WORD wID)
{
    ENTRY* pEntry = nullptr;
    return map.Lookup(wID, pEntry) ? pEntry : nullptr;
}

// A null pos means start from the beginning, and pos is null again once the last entry was
// returned. Callers therefore loop with do/while until pos is null, since another call would begin
// anew. An empty map gives a null entry and leaves pos null.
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

// GetNextAssoc moves pos on before the entry is deleted. Entry destructors touch only their row
// nodes and not parents or siblings, so the maps can be emptied one after another in any order.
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

// One name for the five setters, so that MakeEntry and TakeRecord can be written once for all
// genres.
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
    // The first store made becomes the shared one; further stores leave the pointer alone, and the
    // destructor clears it only for the store it points to.
    if (m_pGameListStore == nullptr)
        m_pGameListStore = this;
}

// The sink hears nothing of these deletions. Rows that outlive the store have their entry pointers
// cleared by the entry destructors.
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

// Decides what may happen to a record whose parent was looked up: Missing when there is no such
// parent, Refused when the link would make a loop or go too deep, Found otherwise. Genre and id
// travel along so that a missing parent can later be used as the key to hold the record under.
CGameListStore::tagParentLink CGameListStore::LinkTo(const CGameListEntry* pEntry, CGameListEntry* pParent,
                                                   enItemGenre genre, WORD wID)
{
    if (pParent == nullptr)
        return {nullptr, enLink::Missing, genre, wID};
    if (pEntry == nullptr)
    {
        // A new entry has nothing below it: only its own depth counts.
        const bool bDeep = pParent->GetDepth() + 1 >= kMaxListDepth;
        return {pParent, bDeep ? enLink::Refused : enLink::Found, genre, wID};
    }
    // The present link was checked when it was made, so a mere update skips the walk in MayMove.
    if (pEntry->GetParentEntry() == pParent)
        return {pParent, enLink::Found, genre, wID};
    return {pParent, MayMove(pEntry, pParent) ? enLink::Found : enLink::Refused, genre, wID};
}

// For records that name no parent: an existing entry stays where it hangs and a new one goes to
// the top. The state is Found, so the genre and id given here are not looked at.
CGameListStore::tagParentLink CGameListStore::KeepParent(const CGameListEntry* pEntry)
{
    return {pEntry != nullptr ? pEntry->GetParentEntry() : nullptr, enLink::Found, ItemGenre_Category, 0};
}

// Walks the subtree by its child, sibling and parent links, without recursion or extra memory.
bool CGameListStore::MayMove(const CGameListEntry* pEntry, const CGameListEntry* pParent)
{
    if (pParent == pEntry)
        return false;
    // The entries below pEntry, each visited once: pParent among them would make a loop;
    // the deepest of them must stay within the bound at its new depth.
    const int nNewDepth = pParent->GetDepth() + 1;
    int nDeepest = nNewDepth;
    const CGameListEntry* p = pEntry->m_pFirstChild;
    while (p != nullptr)
    {
        if (p == pParent)
            return false;
        // An entry below keeps its distance from pEntry. If pEntry moves from depth 1 to 4, a
        // descendant at depth 3 ends at 4 + 3 - 1 = 6.
        nDeepest = std::max(nDeepest, nNewDepth + p->GetDepth() - pEntry->GetDepth());
        if (p->m_pFirstChild != nullptr)
        {
            p = p->m_pFirstChild;
            continue;
        }
        // Climbs until an entry has a next sibling. Stopping at pEntry keeps the walk out of
        // pEntry's own siblings, which are not part of the move.
        while (p != pEntry && p->m_pNextSibling == nullptr)
            p = p->GetParentEntry();
        p = p == pEntry ? nullptr : p->m_pNextSibling;
    }
    return nDeepest < kMaxListDepth;
}

// Takes the entry out of its parent's child list; what hangs below it stays attached. Depth and
// owner kind keep their old values, so an entry that lives on needs SetParent to set them.
void CGameListStore::Unlink(CGameListEntry* pEntry)
{
    CGameListEntry* pParent = pEntry->m_pParentEntry;
    if (pEntry->m_pPrevSibling != nullptr)
        pEntry->m_pPrevSibling->m_pNextSibling = pEntry->m_pNextSibling;
    else if (pParent != nullptr && pParent->m_pFirstChild == pEntry)
        pParent->m_pFirstChild = pEntry->m_pNextSibling;
    if (pEntry->m_pNextSibling != nullptr)
        pEntry->m_pNextSibling->m_pPrevSibling = pEntry->m_pPrevSibling;
    pEntry->m_pPrevSibling = pEntry->m_pNextSibling = nullptr;
    pEntry->m_pParentEntry = nullptr;
}

// The caller must have ruled out loops through LinkTo, or the walk below would not end. A new top
// entry returns at once, as its defaults already fit: depth 0, and no owner kind unless it is a
// kind itself.
void CGameListStore::SetParent(CGameListEntry* pEntry, CGameListEntry* pParent)
{
    if (pEntry->m_pParentEntry == pParent)
        return;
    Unlink(pEntry);
    pEntry->m_pParentEntry = pParent;
    if (pParent != nullptr)
    {
        // New children go to the front, so a child list runs from the latest linked to the
        // earliest.
        pEntry->m_pNextSibling = pParent->m_pFirstChild;
        if (pParent->m_pFirstChild != nullptr)
            pParent->m_pFirstChild->m_pPrevSibling = pEntry;
        pParent->m_pFirstChild = pEntry;
    }
    // Depth and kind of the entry and all below it, each visited once.
    CGameListEntry* p = pEntry;
    while (p != nullptr)
    {
        // Parents are visited before their children, so the depth and kind read from above are
        // already the new ones. A kind is its own owner, which stops the kind above it from being
        // passed further down.
        CGameListEntry* pUp = p->m_pParentEntry;
        p->m_nDepth = pUp != nullptr ? pUp->m_nDepth + 1 : 0;
        p->m_pOwnerKind = p->m_cbItemGenre == ItemGenre_Kind ? static_cast<CGameKindEntry*>(p)
                          : pUp != nullptr                     ? pUp->m_pOwnerKind
                                                               : nullptr;
        if (p->m_pFirstChild != nullptr)
        {
            p = p->m_pFirstChild;
            continue;
        }
        while (p != pEntry && p->m_pNextSibling == nullptr)
            p = p->m_pParentEntry;
        p = p == pEntry ? nullptr : p->m_pNextSibling;
    }
}

// Makes the entry complete before anyone can see it: record, map, then parent. On a failure it
// returns null with nothing left in the map or the tree, and telling the sink is left to the
// caller.
template <class ENTRY, class RECORD>
ENTRY* CGameListStore::MakeEntry(CMap<WORD, WORD, ENTRY*, ENTRY*>& map, enItemGenre genre, WORD wID,
                                 const RECORD& record, CGameListEntry* pParent)
{
    ENTRY* pEntry = nullptr;
    // A kind reads its client's version when first asked (the tree asks for its row).
    if constexpr (std::is_same_v<ENTRY, CGameKindEntry>)
        pEntry = new (std::nothrow) ENTRY(&m_VersionCache);
    else
        pEntry = new (std::nothrow) ENTRY;
    if (pEntry == nullptr)
        return nullptr;
    SetRecord(*pEntry, record);
    // Linking waits until the map has the entry, so an entry deleted here is in no child list.
    if (!Put(map, wID, pEntry))
    {
        delete pEntry;
        return nullptr;
    }
    SetParent(pEntry, pParent);
    // An older copy still held under this id would otherwise be taken later, when its parent
    // comes, and overwrite the newer record.
    ForgetHeld(EntryKey(genre, wID));
    return pEntry;
}

// The common end of the inserts for all genres but servers. False means only that no entry could
// be made for lack of memory; records that are refused or held count as handled.
template <class ENTRY, class RECORD>
bool CGameListStore::TakeRecord(CMap<WORD, WORD, ENTRY*, ENTRY*>& map, ENTRY* pEntry, enItemGenre genre, WORD wID,
                                const RECORD& record, const tagParentLink& link)
{
    if (pEntry != nullptr)
    {
        // A known entry takes the new contents whatever became of the link. If the parent is
        // missing or refused, it stays under its old one and the sink is not told.
        SetRecord(*pEntry, record);
        if (!link.Found())
            return true;
        SetParent(pEntry, link.pParent);
        NotifyInsertOrUpdate(pEntry, false);
        return true;
    }
    if (link.state == enLink::Refused)
        return true;
    if (link.state == enLink::Missing)
    {
        HoldRecord(genre, wID, link.genre, link.wID, &record, sizeof(record));
        return true;
    }
    pEntry = MakeEntry(map, genre, wID, record, link.pParent);
    if (pEntry == nullptr)
        return false;
    // The sink must learn of the parent before ReleaseHeld takes the children, whose own inserts
    // are reported from there.
    NotifyInsertOrUpdate(pEntry, true);
    ReleaseHeld(genre, wID);
    return true;
}

// A join id names another category as the parent. With 0 a new category goes to the top and a
// known one stays put.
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
    // Ids from the offset up belong to the match kinds that InsertServer makes, so a peer may not
    // send them.
    if (pGameKind == nullptr || pGameKind->wKindID >= MATCH_KIND_OFFSET)
        return false;
    return InsertKindRecord(*pGameKind);
}

// Leaves out the id check, because match kinds made here, and those taken again after being held,
// have ids above the limit. The parent is the joined kind if one is named, else the category.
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
    // A joined node goes before the kind: the kind is looked up as parent only when the join id is
    // 0.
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
    // The name is searched below, before SetGameServer would end it, so the copy is terminated
    // here first. The same copy is what gets held if the parent is missing.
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
        // A match kind is made only once: not when it exists already, and not when it is itself
        // held waiting for its parent.
        if (Lookup(m_KindMap, wMatchKindID) == nullptr && pRealKind != nullptr &&
            m_HeldByOwn.count(EntryKey(ItemGenre_Kind, wMatchKindID)) == 0)
        {
            tagGameKind matchKind = pRealKind->GetGameKind();
            matchKind.wKindID = wMatchKindID;
            matchKind.wTypeID = kMatchCategoryID;
            // Leaves room for the terminator. In an array of 32 places a name of 3 characters
            // leaves 32 - 1 - 3 = 28 for the suffix; a full name leaves 0, and nothing is
            // appended.
            const size_t length = wcsnlen(matchKind.szKindName, ARRAYSIZE(matchKind.szKindName) - 1);
            wcsncpy(matchKind.szKindName + length, kMatchKindSuffix, ARRAYSIZE(matchKind.szKindName) - 1 - length);
            matchKind.szKindName[ARRAYSIZE(matchKind.szKindName) - 1] = L'\0';
            // Marks the frames already waiting. During a release the insert below only adds frames
            // on top, and draining down to this mark takes those without touching the outer ones.
            const size_t nBase = m_Releases.size();
            InsertKindRecord(matchKind);
            // What waited for the match kind is taken before this server, as it would
            // have been had the match kind come on its own.
            DrainReleases(nBase);
        }
        // Without the real kind there is no match kind yet: wait for the real one, which
        // makes it when the server is taken again.
        if (pRealKind != nullptr)
            wKindID = wMatchKindID;
    }

    // Looked up only now, so that a match kind made just above is found. It stays null when that
    // kind is itself held; a server without a node then waits for it.
    CGameKindEntry* pKindEntry = Lookup(m_KindMap, wKindID);
    const tagParentLink link = record.wNodeID != 0
                                   ? LinkTo(pEntry, Lookup(m_GroupMap, record.wNodeID), ItemGenre_Node, record.wNodeID)
                                   : LinkTo(pEntry, pKindEntry, ItemGenre_Kind, wKindID);

    if (!bNew)
    {
        // The old figures must leave the sums before the record is replaced, because the new one
        // may name another kind. With a sum of 100, a server going from 30 to 50 gives 70 and then
        // 120.
        CountServer(pEntry->GetGameServer(), false);
        pEntry->SetGameServer(record);
        CountServer(pEntry->GetGameServer(), true);
        if (!link.Found())
            return true;
        SetParent(pEntry, link.pParent);
        pEntry->m_pGameKindEntry = pKindEntry;
        NotifyInsertOrUpdate(pEntry, false);
        return true;
    }
    if (link.state == enLink::Refused)
        return true;
    if (link.state == enLink::Missing)
    {
        HoldRecord(ItemGenre_Server, record.wServerID, link.genre, link.wID, &record, sizeof(record));
        return true;
    }

    pEntry = MakeEntry(m_ServerMap, ItemGenre_Server, record.wServerID, record, link.pParent);
    if (pEntry == nullptr)
        return false;
    // Set before the sink hears of the server, so that the sink can already ask for its kind.
    pEntry->m_pGameKindEntry = pKindEntry;
    CountServer(pEntry->GetGameServer(), true);
    if (pKindEntry != nullptr)
    {
        // The sums are kept under the kind id in the record, not under the match kind id in
        // wKindID.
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
    // At most one record is held per own key: a newer copy replaces the older one, even if that
    // waited for another parent.
    ForgetHeld(dwOwnKey);
    tagHeldRecord held{};
    held.cbGenre = genre;
    held.dwOwnKey = dwOwnKey;
    // TakeHeld reads these bytes back through the member that cbGenre selects, so the genre and
    // the record type passed in must belong together.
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

// Two maps describe the held records: m_HeldByOwn gives the parent key for a record's own key, and
// m_HeldByParent the list waiting for that parent. Both are changed here so that they stay in
// step, and a list that becomes empty is dropped.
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
    // The whole list leaves both maps before any of its records is taken, because taking one may
    // hold or forget others and so change the maps.
    tagReleaseFrame frame;
    frame.Records.swap(found->second);
    m_HeldByParent.erase(found);
    for (const tagHeldRecord& held : frame.Records)
        m_HeldByOwn.erase(held.dwOwnKey);
    try
    {
        m_Releases.push_back(std::move(frame));
    }
    catch (const std::bad_alloc&)
    {
        // As when a held record could not be kept: these are not taken.
        return;
    }
    // Taking a record releases the records that waited for it in turn: they are taken
    // from this list of frames, not by calling back into here, so a chain of any length
    // takes no more stack than one link.
    if (!m_bReleasing)
        DrainReleases(m_Releases.size() - 1);
}

// Takes records from the newest frame until only nBase frames are left. What waited for a record
// just taken is on top, so it goes before that record's remaining siblings. With nBase 2 and a
// third frame added, the loop ends once two frames remain.
void CGameListStore::DrainReleases(size_t nBase)
{
    // Calls can nest through InsertServer, so the former value is put back at the end; plainly
    // clearing the flag would let an outer drain's next record start a drain of its own.
    const bool bWasReleasing = m_bReleasing;
    m_bReleasing = true;
    while (m_Releases.size() > nBase)
    {
        tagReleaseFrame& frame = m_Releases.back();
        if (frame.nNext >= frame.Records.size())
        {
            m_Releases.pop_back();
            continue;
        }
        // A copy: taking it may add frames.
        const tagHeldRecord held = frame.Records[frame.nNext++];
        // Taking one may hold or take others meanwhile; a newer copy of the same record
        // may even have arrived through them, which wins.
        if (m_HeldByOwn.count(held.dwOwnKey) != 0)
            continue;
        TakeHeld(held);
    }
    m_bReleasing = bWasReleasing;
}

// Goes through the inserts again, which look the parent up afresh; a record may thus be held once
// more for another one. Kinds skip InsertKind, which would turn away a held match kind.
void CGameListStore::TakeHeld(const tagHeldRecord& held)
{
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

//////////////////////////////////////////////////////////////////////////////
// Online counts

void CGameListStore::CountServer(const tagGameServer& record, bool bAdd)
{
    // The subtraction must use the same figures and kind id that were added earlier, so callers
    // call this once before changing a record and once after.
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

// Replaces the kind's figure without touching the server sums, so the next server insert or online
// update that finds this kind writes the sum over it.
void CGameListStore::UpdateKindOnline(WORD wKindID, DWORD dwOnLineCount)
{
    CGameKindEntry* pKindEntry = Lookup(m_KindMap, wKindID);
    if (pKindEntry == nullptr)
        return;
    pKindEntry->m_GameKind.dwOnLineCount = dwOnLineCount;
    NotifyInsertOrUpdate(pKindEntry, false);
}

// Moves the server's share of the sum from the old figure to the new one, tells the sink, and then
// gives the kind its new total. The full count stays as the last record had it.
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
    // Summed in 64 bits: at most 65536 kinds of 32 bits each fit easily, and the result is
    // narrowed only at the end.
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
    // Without a sink the event is simply dropped, as in the two handlers below.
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
    // Read before the sink is told, so a sink that asks for the version during the update gets the
    // new one.
    pKindEntry->ReadClientVersion();
    NotifyInsertOrUpdate(pKindEntry, false);
}

// The key comes from the entry's own record, so this must run before the entry is deleted. A
// server also gives back its share of the counts.
void CGameListStore::RemoveFromMap(CGameListEntry* pEntry)
{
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
}

void CGameListStore::DeleteEntry(CGameListEntry* pEntry)
{
    if (pEntry == nullptr)
        return;
    // The order of deletion: every entry after all below it, its children by genre
    // (categories, kinds, nodes, pages, servers); a kind also takes the servers that name
    // it as their kind wherever they hang. Worked out first, with a stack of our own.
    std::unordered_map<const CGameListEntry*, std::vector<CGameListEntry*>> serversOfKind;
    // The servers are walked at most once per deletion, and only if a kind is met; further kinds
    // below use the same table.
    bool bServersOfKindRead = false;
    // Holds what is already scheduled, so an entry reached by two ways is deleted once.
    std::unordered_set<const CGameListEntry*> doomed;
    std::vector<CGameListEntry*> order;
    struct tagFrame
    {
        CGameListEntry* pEntry;
        std::vector<CGameListEntry*> Below;
        size_t nNext;
    };
    auto below = [&](CGameListEntry* pParent) {
        std::vector<CGameListEntry*> entries;
        for (CGameListEntry* pChild = pParent->m_pFirstChild; pChild != nullptr; pChild = pChild->m_pNextSibling)
            entries.push_back(pChild);
        // Stable, so entries of one genre keep the order of the child list.
        std::stable_sort(entries.begin(), entries.end(), [](const CGameListEntry* a, const CGameListEntry* b) {
            return a->GetItemGenre() < b->GetItemGenre();
        });
        if (pParent->GetItemGenre() == ItemGenre_Kind)
        {
            if (!bServersOfKindRead)
            {
                bServersOfKindRead = true;
                POSITION pos = nullptr;
                do
                {
                    CGameServerEntry* pServer = NextServer(pos);
                    if (pServer != nullptr && pServer->GetGameKindEntry() != nullptr)
                        serversOfKind[pServer->GetGameKindEntry()].push_back(pServer);
                } while (pos != nullptr);
            }
            const auto found = serversOfKind.find(pParent);
            if (found != serversOfKind.end())
                entries.insert(entries.end(), found->second.begin(), found->second.end());
        }
        return entries;
    };
    std::vector<tagFrame> stack;
    stack.push_back({pEntry, below(pEntry), 0});
    doomed.insert(pEntry);
    while (!stack.empty())
    {
        tagFrame& frame = stack.back();
        if (frame.nNext < frame.Below.size())
        {
            CGameListEntry* pNext = frame.Below[frame.nNext++];
            // A server under a node of the kind is found twice: under its node, and as
            // one that names the kind.
            if (doomed.insert(pNext).second)
            {
                // The reference frame may dangle after the push, as the stack can move its
                // elements; nothing uses it from there until the loop fetches it again.
                std::vector<CGameListEntry*> entries = below(pNext);
                stack.push_back({pNext, std::move(entries), 0});
            }
            continue;
        }
        // An entry is noted only when all below it is done. For a kind with a node that holds a
        // server the order is server, node, kind.
        order.push_back(frame.pEntry);
        stack.pop_back();
    }

    for (CGameListEntry* pDoomed : order)
    {
        // The sink is told while the entry is still in its map and linked to its parent, so it can
        // read both. All below it is gone by then.
        if (m_pGameListSink != nullptr)
            m_pGameListSink->OnGameItemDelete(pDoomed);
        RemoveFromMap(pDoomed);
        Unlink(pDoomed);
        delete pDoomed;
    }
}

// An unknown id looks up as null, which DeleteEntry ignores; this holds for all five deletes.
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

// Start with a null pos and stop when it comes back null. An entry must not be inserted or deleted
// in the same map between two calls.
CGameCategoryEntry* CGameListStore::NextCategory(POSITION& pos) const { return Next(m_CategoryMap, pos); }
CGameKindEntry* CGameListStore::NextKind(POSITION& pos) const { return Next(m_KindMap, pos); }
CGameGroupEntry* CGameListStore::NextGroup(POSITION& pos) const { return Next(m_GroupMap, pos); }
CGameListPageEntry* CGameListStore::NextPage(POSITION& pos) const { return Next(m_PageMap, pos); }
CGameServerEntry* CGameListStore::NextServer(POSITION& pos) const { return Next(m_ServerMap, pos); }

// Adds to whatever the box already holds and does nothing without a window. The order of adding is
// that of the hash map, not that of the sort ids.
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
        // The item data goes to the index that AddString returned, since a sorting box may place
        // the text anywhere. A negative result is an error, and that kind is left out.
        const int nIndex = pComboBox->AddString(pKindEntry->GetGameKind().szKindName);
        if (nIndex >= 0)
            pComboBox->SetItemData(nIndex, pKindEntry->GetGameKind().wKindID);
    } while (pos != nullptr);
}
