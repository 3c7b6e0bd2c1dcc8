// The logon server's user search (main 4): a member asks by game id or by nickname and
// gets back where the users found are playing, at most 16 of them.
#pragma once

#include <windows.h>

#include <cstddef>

constexpr WORD MDM_GP_USER_SEARCH = 4;
constexpr WORD SUB_GP_SEARCH_USER = 101;
constexpr WORD SUB_GP_SEARCH_RESULT = 201;
constexpr WORD MAX_SEARCH_RESULT_USERS = 16;

#pragma pack(push, 1)
// By game id (nickname empty) or by nickname (game id 0).
struct tagUserSearchRequest
{
    DWORD dwGameID;
    WCHAR szNickName[32];
};

struct tagUserSearchRecord
{
    DWORD dwUserID;
    DWORD dwGameID;
    WCHAR szNickName[32];
    BYTE cbGender;
    BYTE cbMemberOrder;
    BYTE cbMasterOrder;
    WORD wKindID;
    WORD wServerID;
    WCHAR szServerName[32];
};

// 4/201: the count, then the records.
struct tagUserSearchHead
{
    WORD wUserCount;
};
#pragma pack(pop)
static_assert(sizeof(tagUserSearchRequest) == 68);
static_assert(sizeof(tagUserSearchRecord) == 143);
static_assert(offsetof(tagUserSearchRecord, cbGender) == 72);
static_assert(offsetof(tagUserSearchRecord, wKindID) == 75);
static_assert(offsetof(tagUserSearchRecord, szServerName) == 79);
