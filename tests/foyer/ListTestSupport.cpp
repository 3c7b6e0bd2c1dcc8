#include <windows.h>

#include "tests/foyer/ListTestSupport.h"

#include <cwchar>

namespace {

template <size_t N> void CopyText(WCHAR (&out)[N], LPCWSTR pszText)
{
    wcsncpy(out, pszText, N - 1);
    out[N - 1] = L'\0';
}

} // namespace

namespace ListRecords {

tagGameCategory Category(WORD wTypeID, WORD wSortID, LPCWSTR pszName, WORD wJoinID)
{
    tagGameCategory record = {};
    record.wJoinID = wJoinID;
    record.wSortID = wSortID;
    record.wTypeID = wTypeID;
    CopyText(record.szTypeName, pszName);
    return record;
}

tagGameKind Kind(WORD wTypeID, WORD wKindID, WORD wSortID, LPCWSTR pszName, LPCWSTR pszProcess, WORD wGameID,
                 WORD wJoinID)
{
    tagGameKind record = {};
    record.wTypeID = wTypeID;
    record.wJoinID = wJoinID;
    record.wSortID = wSortID;
    record.wKindID = wKindID;
    record.wGameID = wGameID;
    CopyText(record.szKindName, pszName);
    CopyText(record.szProcessName, pszProcess);
    return record;
}

tagGameGroup Node(WORD wKindID, WORD wNodeID, WORD wSortID, LPCWSTR pszName, WORD wJoinID)
{
    tagGameGroup record = {};
    record.wKindID = wKindID;
    record.wJoinID = wJoinID;
    record.wSortID = wSortID;
    record.wNodeID = wNodeID;
    CopyText(record.szNodeName, pszName);
    return record;
}

tagGameListPage Page(WORD wPageID, WORD wKindID, WORD wNodeID, WORD wSortID, LPCWSTR pszName)
{
    tagGameListPage record = {};
    record.wPageID = wPageID;
    record.wKindID = wKindID;
    record.wNodeID = wNodeID;
    record.wSortID = wSortID;
    CopyText(record.szPageName, pszName);
    return record;
}

tagGameServer Server(WORD wKindID, WORD wNodeID, WORD wServerID, WORD wSortID, LPCWSTR pszName, DWORD dwOnLine,
                     DWORD dwFull, WORD wServerPort, LPCWSTR pszServerAddr)
{
    tagGameServer record = {};
    record.wKindID = wKindID;
    record.wNodeID = wNodeID;
    record.wSortID = wSortID;
    record.wServerID = wServerID;
    record.wServerPort = wServerPort;
    record.dwOnLineCount = dwOnLine;
    record.dwFullCount = dwFull;
    CopyText(record.szServerAddr, pszServerAddr);
    CopyText(record.szServerName, pszName);
    return record;
}

} // namespace ListRecords
