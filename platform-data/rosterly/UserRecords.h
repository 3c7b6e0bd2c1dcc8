// The user record behind a user item, and the blocks that rooms and the
// channel send for it. All packed: the score block and the status travel on
// the wire as they are laid out here.
#pragma once
#include <windows.h>

#include <cstddef>

// Groundwork keeps the custom face record header-only for us.
#include "platform-data/groundwork/CustomFaceInfo.h"

typedef LONGLONG SCORE;

constexpr WORD INVALID_TABLE = 0xFFFF;
constexpr WORD INVALID_CHAIR = 0xFFFF;
constexpr WORD MAX_CHAIR = 100; // chairs 0..99

// User status values.
constexpr BYTE US_NULL = 0;
constexpr BYTE US_FREE = 1;
constexpr BYTE US_SIT = 2;
constexpr BYTE US_READY = 3;
constexpr BYTE US_LOOKON = 4;
constexpr BYTE US_PLAYING = 5;
constexpr BYTE US_OFFLINE = 6;

// Companion relations.
constexpr BYTE CP_NORMAL = 0;
constexpr BYTE CP_FRIEND = 1;
constexpr BYTE CP_DETEST = 2;
constexpr BYTE CP_BLOCK = 3;  // their messages are not shown

#pragma pack(push, 1)

struct tagUserScore
{
    SCORE lUserScore;   // shown as ingots; levels are computed from it
    SCORE lUserPoints;
    SCORE lUserInsure;  // safe-box amount
    DWORD dwWinCount;
    DWORD dwLostCount;
    DWORD dwDrawCount;
    DWORD dwFleeCount;
    DWORD dwScoreExtra;
    DWORD dwExperience;
    DWORD dwScoreMark;  // above 0: the user list writes the row in orange
};

struct tagUserMatchSetting
{
    BYTE cbMatchSwitch;    // non-zero: accepts challenges
    DWORD dwMinWinRate;    // percent
    SCORE lMinScore;
    SCORE lMaxScore;
};

struct tagUserStatus
{
    WORD wTableID;
    WORD wChairID;
    BYTE cbUserStatus;
    tagUserMatchSetting UserMatchSetting;
};

struct tagUserAttrib
{
    BYTE cbCompanion;
};

struct tagClientUserData
{
    DWORD dwUserID;
    DWORD dwGameID;
    DWORD dwGroupID;         // 0 for none
    WCHAR szNickName[32];
    WCHAR szGroupName[32];
    WCHAR szUnderWrite[32];  // personal signature
    WORD wFaceID;
    DWORD dwCustomID;        // 0 for none
    BYTE cbGender;           // 1 male, otherwise female
    BYTE cbMemberOrder;      // 0 none, 1-5
    BYTE cbMasterOrder;      // 0 none, 1-3
    WORD wTableID;           // INVALID_TABLE for none
    WORD wChairID;           // INVALID_CHAIR for none
    BYTE cbUserStatus;
    tagUserScore UserScore;
    tagUserMatchSetting UserMatchSetting;
    WCHAR szCustomFaceURL[256];
};

#pragma pack(pop)

static_assert(sizeof(tagUserScore) == 52);
static_assert(offsetof(tagUserScore, dwWinCount) == 24);
static_assert(offsetof(tagUserScore, dwScoreExtra) == 40);
static_assert(offsetof(tagUserScore, dwScoreMark) == 48);
static_assert(sizeof(tagUserMatchSetting) == 21);
static_assert(offsetof(tagUserMatchSetting, lMinScore) == 5);
static_assert(offsetof(tagUserMatchSetting, lMaxScore) == 13);
static_assert(sizeof(tagUserStatus) == 26);
static_assert(offsetof(tagUserStatus, UserMatchSetting) == 5);
static_assert(sizeof(tagUserAttrib) == 1);
static_assert(offsetof(tagClientUserData, szNickName) == 12);
static_assert(offsetof(tagClientUserData, wFaceID) == 204);
static_assert(offsetof(tagClientUserData, dwCustomID) == 206);
static_assert(offsetof(tagClientUserData, cbGender) == 210);
static_assert(offsetof(tagClientUserData, wTableID) == 213);
static_assert(offsetof(tagClientUserData, wChairID) == 215);
static_assert(offsetof(tagClientUserData, cbUserStatus) == 217);
static_assert(offsetof(tagClientUserData, UserScore) == 218);
static_assert(offsetof(tagClientUserData, UserMatchSetting) == 270);
static_assert(sizeof(tagClientUserData) == 803);
