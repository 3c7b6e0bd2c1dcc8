#include <winsock2.h>
#include <windows.h>

#include "tests/foyer/serverlist/ServerListTestSupport.h"

#include <cwchar>

namespace
{
template <size_t N> void Put(WCHAR (&out)[N], LPCWSTR text)
{
    wcsncpy(out, text, N - 1);
    out[N - 1] = L'\0';
}
} // namespace

tagGameCategory MakeCategory(WORD wTypeID, WORD wJoinID, LPCWSTR pszName, WORD wSortID)
{
    tagGameCategory record = {};
    record.wJoinID = wJoinID;
    record.wSortID = wSortID;
    record.wTypeID = wTypeID;
    Put(record.szTypeName, pszName);
    return record;
}

tagGameKind MakeKind(WORD wKindID, WORD wTypeID, WORD wJoinID, LPCWSTR pszName, LPCWSTR pszProcess)
{
    tagGameKind record = {};
    record.wTypeID = wTypeID;
    record.wJoinID = wJoinID;
    record.wSortID = 3;
    record.wKindID = wKindID;
    record.wGameID = 44;
    Put(record.szKindName, pszName);
    Put(record.szProcessName, pszProcess);
    return record;
}

tagGameGroup MakeGroup(WORD wNodeID, WORD wKindID, WORD wJoinID)
{
    tagGameGroup record = {};
    record.wKindID = wKindID;
    record.wJoinID = wJoinID;
    record.wNodeID = wNodeID;
    Put(record.szNodeName, L"新手区");
    return record;
}

tagGameListPage MakePage(WORD wPageID, WORD wKindID, WORD wNodeID)
{
    tagGameListPage record = {};
    record.wPageID = wPageID;
    record.wKindID = wKindID;
    record.wNodeID = wNodeID;
    Put(record.szPageName, L"规则");
    return record;
}

tagGameServer MakeServer(WORD wServerID, WORD wKindID, WORD wNodeID, LPCWSTR pszName, DWORD dwOnLine, DWORD dwFull)
{
    tagGameServer record = {};
    record.wKindID = wKindID;
    record.wNodeID = wNodeID;
    record.wServerID = wServerID;
    record.wServerPort = 8100;
    record.dwOnLineCount = dwOnLine;
    record.dwFullCount = dwFull;
    Put(record.szServerName, pszName);
    return record;
}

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
    std::vector<BYTE> bytes(sizeof(WORD) + items.size() * sizeof(tagOnLineCountItem));
    const WORD wCount = WORD(items.size());
    std::memcpy(bytes.data(), &wCount, sizeof(wCount));
    if (!items.empty())
        std::memcpy(bytes.data() + sizeof(WORD), items.data(), items.size() * sizeof(tagOnLineCountItem));
    return bytes;
}

std::vector<WORD> Words(const std::vector<BYTE>& bytes)
{
    std::vector<WORD> words(bytes.size() / sizeof(WORD));
    if (!words.empty())
        std::memcpy(words.data(), bytes.data(), words.size() * sizeof(WORD));
    return words;
}
