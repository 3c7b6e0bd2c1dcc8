// The lobby's server-list data: one entry per record of the five kinds the logon server
// sends, in five hash maps by id, each linked to its parent; a synthetic match kind (id +
// 10000, under type 2) for the servers whose name marks a match; online counts kept up to
// date; one sink (the tree) told of every insert, update and delete. UI thread only.
//
// A record whose parent has not arrived yet is held back, not dropped: a peer that sends
// children first (or a server before its node) gets them shown once the parent comes.
// Deleting an entry deletes the entries below it first, so no entry outlives its parent.
//
// A record that would make its entry its own ancestor (a loop of parents) or put it more
// than kMaxListDepth levels deep is refused: nothing is shown for it. Every entry knows
// its children, its depth and the kind above it, so no work walks a chain of parents, and
// nothing here recurses however a peer chains its records.
#pragma once

#include <windows.h>

#include "lobby/shell/ClientVersionCache.h"
#include "lobby/shell/GameListEntry.h"
#include "platform/framework/Collections.h"

#include <map>
#include <unordered_map>
#include <vector>

class CComboBox;

// Told of every change of the store; the server-list tree implements it.
struct IGameListSink
{
    virtual void OnGameItemFinish() = 0;
    virtual void OnGameKindFinish(WORD wKindID) = 0;
    virtual void OnGameItemUpdateFinish() = 0;
    virtual void OnGameItemInsert(CGameListEntry* pEntry) = 0;
    virtual void OnGameItemUpdate(CGameListEntry* pEntry) = 0;
    virtual void OnGameItemDelete(CGameListEntry* pEntry) = 0;

protected:
    ~IGameListSink() = default;
};

class CGameListStore
{
public:
    // A real list nests a handful of levels (type, sub-type, game, node, sub-node, room);
    // a chain deeper than this comes from a careless or hostile server, and taking it would
    // hand the tree rows nobody can open.
    static constexpr int kMaxListDepth = 32;

    CGameListStore();
    virtual ~CGameListStore();
    CGameListStore(const CGameListStore&) = delete;
    CGameListStore& operator=(const CGameListStore&) = delete;

    static CGameListStore* GetInstance() { return m_pGameListStore; }

    void SetGameListSink(IGameListSink* pSink) { m_pGameListSink = pSink; }
    IGameListSink* GetGameListSink() const { return m_pGameListSink; }

    // False for a null record, an id out of range (kinds and servers of kinds from 10000
    // up) or when no entry can be made; true when the record was taken or held back.
    bool InsertCategory(const tagGameCategory* pGameCategory);
    bool InsertKind(const tagGameKind* pGameKind);
    bool InsertGroup(const tagGameGroup* pGameGroup);
    bool InsertPage(const tagGameListPage* pGameListPage);
    bool InsertServer(const tagGameServer* pGameServer);

    void UpdateKindOnline(WORD wKindID, DWORD dwOnLineCount);
    void UpdateServerOnline(WORD wServerID, DWORD dwOnLineCount);

    void OnEventListFinish();
    void OnEventKindFinish(WORD wKindID);
    void OnEventUpdateFinish();

    void RefreshKindVersion(WORD wKindID);

    void DeleteCategory(WORD wTypeID);
    void DeleteKind(WORD wKindID);
    void DeleteGroup(WORD wNodeID);
    void DeletePage(WORD wPageID);
    void DeleteServer(WORD wServerID);

    CGameCategoryEntry* FindCategory(WORD wTypeID) const;
    CGameKindEntry* FindKind(WORD wKindID) const;
    CGameGroupEntry* FindGroup(WORD wNodeID) const;
    CGameListPageEntry* FindPage(WORD wPageID) const;
    CGameServerEntry* FindServer(WORD wServerID) const;

    // Map order; a null position starts at the beginning and is null after the last.
    CGameCategoryEntry* NextCategory(POSITION& pos) const;
    CGameKindEntry* NextKind(POSITION& pos) const;
    CGameGroupEntry* NextGroup(POSITION& pos) const;
    CGameListPageEntry* NextPage(POSITION& pos) const;
    CGameServerEntry* NextServer(POSITION& pos) const;

    INT_PTR GetCategoryCount() const { return m_CategoryMap.GetCount(); }
    INT_PTR GetKindCount() const { return m_KindMap.GetCount(); }
    INT_PTR GetGroupCount() const { return m_GroupMap.GetCount(); }
    INT_PTR GetPageCount() const { return m_PageMap.GetCount(); }
    INT_PTR GetServerCount() const { return m_ServerMap.GetCount(); }
    // Records waiting for their parent.
    size_t GetHeldCount() const { return m_HeldByOwn.size(); }

    // Players online in every kind, the synthetic match kinds included; saturates.
    DWORD GetOnlineTotal() const;
    void FillKindComboBox(CComboBox* pComboBox) const;

private:
    union tagAnyRecord
    {
        tagGameCategory Category;
        tagGameKind Kind;
        tagGameGroup Group;
        tagGameListPage Page;
        tagGameServer Server;
    };
    struct tagHeldRecord
    {
        enItemGenre cbGenre;
        DWORD dwOwnKey;
        tagAnyRecord Record;
    };
    struct tagKindCounts
    {
        ULONGLONG ullOnLine = 0;
        ULONGLONG ullFull = 0;
    };

    enum class enLink
    {
        Found,     // the parent is there (or the record names none)
        Missing,   // the record waits for its parent
        Refused,   // a loop of parents, or a chain too deep: never taken
    };
    // Where a record hangs: its parent when found (null at the top), else the parent it waits for.
    struct tagParentLink
    {
        CGameListEntry* pParent;
        enLink state;
        enItemGenre genre;
        WORD wID;
        bool Found() const { return state == enLink::Found; }
    };
    // Records released by a parent that came, being taken one by one.
    struct tagReleaseFrame
    {
        std::vector<tagHeldRecord> Records;
        size_t nNext = 0;
    };

    static DWORD EntryKey(enItemGenre genre, WORD wID) { return (DWORD(genre) << 16) | wID; }
    static DWORD Saturate(ULONGLONG value) { return value > 0xFFFFFFFFull ? 0xFFFFFFFFu : DWORD(value); }

    bool InsertKindRecord(const tagGameKind& record);
    // The parent (genre, id) of the entry, or where it waits when not (yet) fit to be one.
    static tagParentLink LinkTo(const CGameListEntry* pEntry, CGameListEntry* pParent, enItemGenre genre, WORD wID);
    // Whether an entry (with all below it) may move under pParent: not below itself, and
    // no deeper than kMaxListDepth. Looks at the entries below it only.
    static bool MayMove(const CGameListEntry* pEntry, const CGameListEntry* pParent);
    // Puts the entry under pParent (null: the top), keeping children, depths and kinds.
    static void SetParent(CGameListEntry* pEntry, CGameListEntry* pParent);
    static void Unlink(CGameListEntry* pEntry);
    // A record naming no parent leaves the entry where it is (a new one at the top).
    static tagParentLink KeepParent(const CGameListEntry* pEntry);
    // Updates the entry, holds the record for its parent, or makes a new entry.
    template <class ENTRY, class RECORD>
    bool TakeRecord(CMap<WORD, WORD, ENTRY*, ENTRY*>& map, ENTRY* pEntry, enItemGenre genre, WORD wID,
                    const RECORD& record, const tagParentLink& link);
    // Null when memory ran out.
    template <class ENTRY, class RECORD>
    ENTRY* MakeEntry(CMap<WORD, WORD, ENTRY*, ENTRY*>& map, enItemGenre genre, WORD wID, const RECORD& record,
                     CGameListEntry* pParent);
    // Keeps the record until the parent (genre, id) is taken.
    void HoldRecord(enItemGenre genre, WORD wOwnID, enItemGenre parentGenre, WORD wParentID, const void* pRecord,
                    size_t cbRecord);
    void ForgetHeld(DWORD dwOwnKey);
    // Takes the records that waited for this entry: at once, or, while records are being
    // released already, after the one being taken (as if each were taken when it came).
    void ReleaseHeld(enItemGenre genre, WORD wID);
    // Takes released records until only nBase frames are left.
    void DrainReleases(size_t nBase);
    void TakeHeld(const tagHeldRecord& held);
    void CountServer(const tagGameServer& record, bool bAdd);
    // Deletes the entry and all below it; null does nothing.
    void DeleteEntry(CGameListEntry* pEntry);
    void RemoveFromMap(CGameListEntry* pEntry);
    void NotifyInsertOrUpdate(CGameListEntry* pEntry, bool bNew);

    CMap<WORD, WORD, CGameCategoryEntry*, CGameCategoryEntry*> m_CategoryMap;
    CMap<WORD, WORD, CGameKindEntry*, CGameKindEntry*> m_KindMap;
    CMap<WORD, WORD, CGameGroupEntry*, CGameGroupEntry*> m_GroupMap;
    CMap<WORD, WORD, CGameListPageEntry*, CGameListPageEntry*> m_PageMap;
    CMap<WORD, WORD, CGameServerEntry*, CGameServerEntry*> m_ServerMap;

    // Online and full counts of the servers in the map, by their record's kind id.
    std::unordered_map<WORD, tagKindCounts> m_ServerCounts;
    // Held records by the parent they wait for, and which parent each waits for.
    std::map<DWORD, std::vector<tagHeldRecord>> m_HeldByParent;
    std::unordered_map<DWORD, DWORD> m_HeldByOwn;
    std::vector<tagReleaseFrame> m_Releases;
    bool m_bReleasing = false;
    // The installed client programs the kind entries look their versions up in.
    CClientVersionCache m_VersionCache;

    IGameListSink* m_pGameListSink = nullptr;
    static CGameListStore* m_pGameListStore;
};
