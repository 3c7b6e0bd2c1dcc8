/*
 * Builds list records with fixed filler values, converts between count items, WORDs and message
 * bytes, and turns store entries into short text. The builders delegate to ListRecords and leave
 * open the fields the server-list tests vary. The recording sink words its events through
 * Describe, which lets a test compare a whole sequence of store events as plain strings.
 */
#include <winsock2.h>
#include <windows.h>

#include "tests/foyer/serverlist/ServerListTestSupport.h"

#include "tests/foyer/ListTestSupport.h"

tagGameCategory MakeCategory(WORD wTypeID, WORD wJoinID, LPCWSTR pszName, WORD wSortID)
{
    return ListRecords::Category(wTypeID, wSortID, pszName, wJoinID);
}

tagGameKind MakeKind(WORD wKindID, WORD wTypeID, WORD wJoinID, LPCWSTR pszName, LPCWSTR pszProcess)
{
    // The parent's id goes first in ListRecords but second here. Both are WORDs, so a swap would
    // compile and merely file the record under the wrong parent.
    return ListRecords::Kind(wTypeID, wKindID, 3, pszName, pszProcess, 44, wJoinID);
}

tagGameGroup MakeGroup(WORD wNodeID, WORD wKindID, WORD wJoinID)
{
    return ListRecords::Node(wKindID, wNodeID, 0, L"新手区", wJoinID);
}

tagGameListPage MakePage(WORD wPageID, WORD wKindID, WORD wNodeID)
{
    return ListRecords::Page(wPageID, wKindID, wNodeID, 0, L"规则");
}

tagGameServer MakeServer(WORD wServerID, WORD wKindID, WORD wNodeID, LPCWSTR pszName, DWORD dwOnLine, DWORD dwFull)
{
    return ListRecords::Server(wKindID, wNodeID, wServerID, 0, pszName, dwOnLine, dwFull, 8100, L"");
}

// The casts rely on the genre matching the entry's real class. A null entry is allowed and gives
// "nothing".
std::string Describe(const CGameListEntry* pEntry)
{
    if (pEntry == nullptr)
        return "nothing";
    switch (pEntry->GetItemGenre())
    {
    case ItemGenre_Category:
        return "category " + std::to_string(static_cast<const CGameCategoryEntry*>(pEntry)->GetGameCategory().wTypeID);
    case ItemGenre_Kind:
        return "kind " + std::to_string(static_cast<const CGameKindEntry*>(pEntry)->GetGameKind().wKindID);
    case ItemGenre_Node:
        return "node " + std::to_string(static_cast<const CGameGroupEntry*>(pEntry)->GetGameGroup().wNodeID);
    case ItemGenre_Page:
        return "page " + std::to_string(static_cast<const CGameListPageEntry*>(pEntry)->GetGameListPage().wPageID);
    case ItemGenre_Server:
        return "server " + std::to_string(static_cast<const CGameServerEntry*>(pEntry)->GetGameServer().wServerID);
    case ItemGenre_Link:
        return "link " + std::to_string(static_cast<const CGameLinkEntry*>(pEntry)->GetLinkID());
    }
    return "?";
}

void CRecordingListSink::OnGameItemInsert(CGameListEntry* pEntry)
{
    std::string line = "insert " + Describe(pEntry);
    if (pEntry->GetParentEntry() != nullptr)
        line += " under " + Describe(pEntry->GetParentEntry());
    Events.push_back(line);
}

std::vector<BYTE> CountBytes(const std::vector<tagOnLineCountItem>& items)
{
    // Two items give 2 + 2 * 6 = 14 bytes. The count is a WORD, so more than 65535 items would not
    // fit it.
    std::vector<BYTE> bytes(sizeof(WORD) + items.size() * sizeof(tagOnLineCountItem));
    const WORD wCount = WORD(items.size());
    std::memcpy(bytes.data(), &wCount, sizeof(wCount));
    // An empty vector's data pointer may be null, which memcpy must not be given.
    if (!items.empty())
        std::memcpy(bytes.data() + sizeof(WORD), items.data(), items.size() * sizeof(tagOnLineCountItem));
    return bytes;
}

std::vector<WORD> Words(const std::vector<BYTE>& bytes)
{
    // The division drops an odd last byte: 5 bytes give 2 words.
    std::vector<WORD> words(bytes.size() / sizeof(WORD));
    if (!words.empty())
        std::memcpy(words.data(), bytes.data(), words.size() * sizeof(WORD));
    return words;
}
