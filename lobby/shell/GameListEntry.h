// One entry of the server-list store per record: a game type, a kind (game), a node, a
// page or a server (room), plus the tree's own link rows. The store makes and deletes
// them; the tree keeps its row handles in them. Records are copied in with every text
// terminated inside its array, so a peer that fills a name to the brim cannot make a
// reader run past it.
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

class CGameListEntry
{
public:
    explicit CGameListEntry(enItemGenre genre) : m_cbItemGenre(genre) {}
    virtual ~CGameListEntry() = default;
    CGameListEntry(const CGameListEntry&) = delete;
    CGameListEntry& operator=(const CGameListEntry&) = delete;

    virtual WORD GetSortID() const = 0;

    enItemGenre GetItemGenre() const { return m_cbItemGenre; }
    CGameListEntry* GetParentEntry() const { return m_pParentEntry; }
    void SetParentEntry(CGameListEntry* pParentEntry) { m_pParentEntry = pParentEntry; }
    HTREEITEM GetTreeItem(int nIndex) const;
    void SetTreeItem(int nIndex, HTREEITEM hTreeItem);

    const enItemGenre m_cbItemGenre;
    CGameListEntry* m_pParentEntry = nullptr;
    // Owned by the tree.
    HTREEITEM m_hTreeItem[GAME_LIST_ROW_COUNT] = {};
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
    CGameKindEntry() : CGameListEntry(ItemGenre_Kind) {}
    WORD GetSortID() const override { return m_GameKind.wSortID; }
    const tagGameKind& GetGameKind() const { return m_GameKind; }
    void SetGameKind(const tagGameKind& record);
    // Reads the client program's version again: 0 when it is missing or its name is not
    // a bare ".exe" name of the work folder.
    DWORD ReadClientVersion();
    bool IsClientInstalled() const { return m_dwClientVersion != 0; }

    tagGameKind m_GameKind = {};
    BYTE m_bServersRequested = 0;
    DWORD m_dwRequestTime = 0;     // seconds since 1970 of the last room request
    HTREEITEM m_hPlaceholderItem[GAME_LIST_ROW_COUNT] = {};   // owned by the tree
    DWORD m_dwClientVersion = 0;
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
