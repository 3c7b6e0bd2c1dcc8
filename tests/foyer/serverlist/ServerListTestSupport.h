// Shared pieces of the server-list tests: record builders, a sink that writes every event
// as a line ("insert kind 5 under category 1"), and the message bytes of main command 2.
#pragma once

#include <winsock2.h>
#include <windows.h>

#include "lobby/shell/GameListStore.h"
#include "shared/ServerListRecords.h"

#include <cstring>
#include <string>
#include <vector>

tagGameCategory MakeCategory(WORD wTypeID, WORD wJoinID = 0, LPCWSTR pszName = L"牌类游戏", WORD wSortID = 0);
tagGameKind MakeKind(WORD wKindID, WORD wTypeID, WORD wJoinID = 0, LPCWSTR pszName = L"斗牛",
                     LPCWSTR pszProcess = L"Missing.exe");
tagGameGroup MakeGroup(WORD wNodeID, WORD wKindID, WORD wJoinID = 0);
tagGameListPage MakePage(WORD wPageID, WORD wKindID, WORD wNodeID);
tagGameServer MakeServer(WORD wServerID, WORD wKindID, WORD wNodeID = 0, LPCWSTR pszName = L"普通房",
                         DWORD dwOnLine = 0, DWORD dwFull = 0);

// "category 1", "kind 5", "node 9", "page 3", "server 7", "link 2".
std::string Describe(const CGameListEntry* pEntry);

class CRecordingListSink : public IGameListSink
{
public:
    std::vector<std::string> Events;

    void OnGameItemFinish() override { Events.push_back("finish"); }
    void OnGameKindFinish(WORD wKindID) override { Events.push_back("kind finish " + std::to_string(wKindID)); }
    void OnGameItemUpdateFinish() override { Events.push_back("update finish"); }
    void OnGameItemInsert(CGameListEntry* pEntry) override;
    void OnGameItemUpdate(CGameListEntry* pEntry) override { Events.push_back("update " + Describe(pEntry)); }
    void OnGameItemDelete(CGameListEntry* pEntry) override { Events.push_back("delete " + Describe(pEntry)); }
    virtual ~CRecordingListSink() = default;
};

template <class RECORD> std::vector<BYTE> Bytes(const std::vector<RECORD>& records)
{
    std::vector<BYTE> bytes(records.size() * sizeof(RECORD));
    if (!records.empty())
        std::memcpy(bytes.data(), records.data(), bytes.size());
    return bytes;
}

// WORD n, then n {WORD id, DWORD count}.
std::vector<BYTE> CountBytes(const std::vector<tagOnLineCountItem>& items);
std::vector<WORD> Words(const std::vector<BYTE>& bytes);
