// Server-list records for the store and tree tests: the fields a test names, the rest
// zero, every text cut to fit its array.
#pragma once

#include <windows.h>

#include "shared/ServerListRecords.h"

namespace ListRecords {

tagGameCategory Category(WORD wTypeID, WORD wSortID, LPCWSTR pszName, WORD wJoinID = 0);
tagGameKind Kind(WORD wTypeID, WORD wKindID, WORD wSortID, LPCWSTR pszName, LPCWSTR pszProcess = L"MissingClient.exe",
                 WORD wGameID = 0, WORD wJoinID = 0);
tagGameGroup Node(WORD wKindID, WORD wNodeID, WORD wSortID, LPCWSTR pszName, WORD wJoinID = 0);
tagGameListPage Page(WORD wPageID, WORD wKindID, WORD wNodeID, WORD wSortID, LPCWSTR pszName);
tagGameServer Server(WORD wKindID, WORD wNodeID, WORD wServerID, WORD wSortID, LPCWSTR pszName, DWORD dwOnLine = 0,
                     DWORD dwFull = 0, WORD wServerPort = 7700, LPCWSTR pszServerAddr = L"127.0.0.1");

} // namespace ListRecords
