// The server list on the logon connection (main command 2): the five record kinds the
// server sends, the requests the lobby makes, and the online-count messages.
// Packed, little-endian, texts UTF-16 terminated inside their arrays.
#pragma once

#include <windows.h>

constexpr WORD MDM_GP_SERVER_LIST = 2;

// Requests of the lobby.
constexpr WORD SUB_GP_GET_SERVER = 2;     // WORD kind ids, at most 256, no count
constexpr WORD SUB_GP_GET_ONLINE = 3;     // WORD n, then n WORD server ids, n at most 1024
// Replies of the server.
constexpr WORD SUB_GP_LIST_TYPE = 100;
constexpr WORD SUB_GP_LIST_KIND = 101;
constexpr WORD SUB_GP_LIST_NODE = 102;
constexpr WORD SUB_GP_LIST_PAGE = 103;
constexpr WORD SUB_GP_LIST_SERVER = 104;
constexpr WORD SUB_GP_ROOM_ENTRY = 105;   // exactly 6 bytes: a WORD and a DWORD
constexpr WORD SUB_GP_LIST_FINISH = 200;
constexpr WORD SUB_GP_SERVER_FINISH = 201;  // WORD kind ids whose rooms are complete
constexpr WORD SUB_GP_KIND_ONLINE = 300;
constexpr WORD SUB_GP_SERVER_ONLINE = 301;

constexpr WORD MAX_ONLINE_QUERY_SERVERS = 1024;
constexpr WORD MAX_SERVER_REQUEST_KINDS = 256;
// Kind ids stay below this; a kind's match area takes its id plus it.
constexpr WORD MATCH_KIND_OFFSET = 10000;

#pragma pack(push, 1)

struct tagGameCategory
{
    WORD wJoinID;          // parent category's type id, 0 for a top-level one
    WORD wSortID;
    WORD wTypeID;
    WCHAR szTypeName[32];
};

struct tagGameKind
{
    WORD wTypeID;
    WORD wJoinID;          // parent kind, 0 none
    WORD wSortID;
    WORD wKindID;
    WORD wGameID;          // number of the kind's rule page
    DWORD dwOnLineCount;
    DWORD dwFullCount;     // what the load words are measured against
    WCHAR szKindName[32];
    WCHAR szProcessName[32];   // the client program: a bare file name in the work folder
};

struct tagGameGroup
{
    WORD wKindID;
    WORD wJoinID;          // parent node, 0 none
    WORD wSortID;
    WORD wNodeID;
    WCHAR szNodeName[32];
};

struct tagGameListPage
{
    WORD wPageID;
    WORD wKindID;
    WORD wNodeID;
    WORD wSortID;
    WORD wReserved;        // not read by the lobby
    WCHAR szPageName[32];
};

struct tagGameServer
{
    WORD wKindID;
    WORD wNodeID;          // 0: under its kind
    WORD wSortID;
    WORD wServerID;
    WORD wServerPort;
    DWORD dwOnLineCount;
    DWORD dwFullCount;
    WCHAR szServerAddr[32];    // not read by the lobby
    WCHAR szServerName[32];
};

struct tagRoomEntryValues
{
    WORD wEntryWord;
    DWORD dwEntryValue;
};

// One entry of the online-count messages; each message is a WORD count followed by them.
struct tagOnLineCountItem
{
    WORD wID;              // kind id (sub 300) or server id (sub 301)
    DWORD dwOnLineCount;
};

#pragma pack(pop)

static_assert(sizeof(tagGameCategory) == 70);
static_assert(sizeof(tagGameKind) == 146);
static_assert(sizeof(tagGameGroup) == 72);
static_assert(sizeof(tagGameListPage) == 74);
static_assert(sizeof(tagGameServer) == 146);
static_assert(sizeof(tagRoomEntryValues) == 6);
static_assert(sizeof(tagOnLineCountItem) == 6);
