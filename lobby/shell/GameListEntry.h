// One entry of the server-list store per record: a game type, a kind (game), a node, a
// page or a server (room), plus the tree's own link rows. The store makes and deletes
// them and links them to their parents; the tree keeps its row handles in them. Records
// are copied in with every text terminated inside its array, so a peer that fills a name
// to the brim cannot make a reader run past it.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include "shared/ServerListRecords.h"

enum enItemGenre : BYTE
{
    ItemGenre_Category = 0,
    ItemGenre_Kind = 1,
    ItemGenre_Node = 2,
    ItemGenre_Page = 3,
    ItemGenre_Server = 4,
    ItemGenre_Link = 5,
};

// Rows of an entry: up to two under its parent's rows, and one under the tree's recently
// played row.
constexpr int GAME_LIST_ROW_COUNT = 3;

class CClientVersionCache;
class CGameKindEntry;
class CGameListRowNode;
class CGameListStore;

class CGameListEntry
{
public:
    explicit CGameListEntry(enItemGenre genre) : m_cbItemGenre(genre) {}
    virtual ~CGameListEntry();
    CGameListEntry(const CGameListEntry&) = delete;
    CGameListEntry& operator=(const CGameListEntry&) = delete;

    virtual WORD GetSortID() const = 0;

    enItemGenre GetItemGenre() const { return m_cbItemGenre; }
    CGameListEntry* GetParentEntry() const { return m_pParentEntry; }
    // Entries above this one (0 at the top), and the nearest kind at or above it: kept by
    // the store as it links entries, so nobody walks up a chain of parents.
    int GetDepth() const { return m_nDepth; }
    CGameKindEntry* GetOwnerKind() const { return m_pOwnerKind; }
    HTREEITEM GetTreeItem(int nIndex) const;
    void SetTreeItem(int nIndex, HTREEITEM hTreeItem);

    const enItemGenre m_cbItemGenre;
    // Set by the store only, which keeps children, depths and kinds with it.
    CGameListEntry* m_pParentEntry = nullptr;
    // Owned by the tree.
    HTREEITEM m_hTreeItem[GAME_LIST_ROW_COUNT] = {};
    // The tree's records of those rows; an entry that goes tells them it is gone, and
    // one whose sort id changes gives them the new one.
    CGameListRowNode* m_pRowNode[GAME_LIST_ROW_COUNT] = {};

protected:
    // After the record was copied in.
    void SortIDMayHaveChanged();

    int m_nDepth = 0;
    CGameKindEntry* m_pOwnerKind = nullptr;

private:
    friend class CGameListStore;
    // Links of the store: the entries whose parent this is.
    CGameListEntry* m_pFirstChild = nullptr;
    CGameListEntry* m_pNextSibling = nullptr;
    CGameListEntry* m_pPrevSibling = nullptr;
};

class CGameCategoryEntry : public CGameListEntry
{
public:
    CGameCategoryEntry() : CGameListEntry(ItemGenre_Category) {}
    WORD GetSortID() const override { return m_GameCategory.wSortID; }
    const tagGameCategory& GetGameCategory() const { return m_GameCategory; }
    void SetGameCategory(const tagGameCategory& record);

    tagGameCategory m_GameCategory = {};
};

class CGameKindEntry : public CGameListEntry
{
public:
    // Versions are looked up in the cache (the store's); without one every look reads the file.
    explicit CGameKindEntry(CClientVersionCache* pVersionCache = nullptr)
        : CGameListEntry(ItemGenre_Kind), m_pVersionCache(pVersionCache)
    {
        m_pOwnerKind = this;
    }
    WORD GetSortID() const override { return m_GameKind.wSortID; }
    const tagGameKind& GetGameKind() const { return m_GameKind; }
    void SetGameKind(const tagGameKind& record);
    // The installed client's version: 0 when the program is missing or its name is not a
    // bare ".exe" name of the work folder. Looked up the first time it is asked for.
    DWORD GetClientVersion() const;
    // Reads the client program's version again.
    DWORD ReadClientVersion();
    bool IsClientInstalled() const { return GetClientVersion() != 0; }

    tagGameKind m_GameKind = {};
    BYTE m_bServersRequested = 0;
    DWORD m_dwRequestTime = 0;     // seconds since 1970 of the last room request
    HTREEITEM m_hPlaceholderItem[GAME_LIST_ROW_COUNT] = {};   // owned by the tree

private:
    CClientVersionCache* m_pVersionCache;
    mutable bool m_bVersionKnown = false;
    mutable DWORD m_dwClientVersion = 0;
};

class CGameGroupEntry : public CGameListEntry
{
public:
    CGameGroupEntry() : CGameListEntry(ItemGenre_Node) {}
    WORD GetSortID() const override { return m_GameGroup.wSortID; }
    const tagGameGroup& GetGameGroup() const { return m_GameGroup; }
    void SetGameGroup(const tagGameGroup& record);

    tagGameGroup m_GameGroup = {};
};

class CGameListPageEntry : public CGameListEntry
{
public:
    CGameListPageEntry() : CGameListEntry(ItemGenre_Page) {}
    WORD GetSortID() const override { return m_GameListPage.wSortID; }
    const tagGameListPage& GetGameListPage() const { return m_GameListPage; }
    void SetGameListPage(const tagGameListPage& record);

    tagGameListPage m_GameListPage = {};
};

class CGameServerEntry : public CGameListEntry
{
public:
    CGameServerEntry() : CGameListEntry(ItemGenre_Server) {}
    WORD GetSortID() const override { return m_GameServer.wSortID; }
    const tagGameServer& GetGameServer() const { return m_GameServer; }
    void SetGameServer(const tagGameServer& record);
    // For a match server the synthetic match kind.
    CGameKindEntry* GetGameKindEntry() const { return m_pGameKindEntry; }

    tagGameServer m_GameServer = {};
    DWORD m_dwRowImage = 0;
    CGameKindEntry* m_pGameKindEntry = nullptr;
};

// A link row of the tree; it carries the link's number instead of a record.
class CGameLinkEntry : public CGameListEntry
{
public:
    explicit CGameLinkEntry(DWORD dwLinkID = 0) : CGameListEntry(ItemGenre_Link), m_dwLinkID(dwLinkID) {}
    WORD GetSortID() const override { return 0; }
    DWORD GetLinkID() const { return m_dwLinkID; }

    DWORD m_dwLinkID;
};

// A client program name from the server is used only when it is a bare file name ending
// in ".exe" (no path separator, no "..", no drive), terminated within its array.
bool IsBareClientProgramName(const WCHAR* pszName, size_t nChars);
