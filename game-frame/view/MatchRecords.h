// The match records of the frame protocol (server main 100) that the view keeps and draws,
// and the bank replies (server main 5) it reads. Packed, little-endian, text UTF-16.
#pragma once

#include <windows.h>

#pragma pack(push, 1)

struct CMD_GR_Match_Info
{
    WCHAR szTitle[4][64];
    WORD wGameCount;
};
static_assert(sizeof(CMD_GR_Match_Info) == 514);

struct CMD_GR_Match_Wait_Tip
{
    DWORD lScore;
    BYTE cbReserved[4];
    WORD wRank;
    WORD wCurTableRank;
    WORD wUserCount;
    WORD wPlayingTable;
    WCHAR szMatchName[32];
};
static_assert(sizeof(CMD_GR_Match_Wait_Tip) == 80);

// Kept whole for the views that draw them.
struct CMD_GR_Rank_Tip
{
    BYTE cbData[450];
};
// A match's result as the game server sends it; the first 64 bytes are not the
// certificate's.
struct CMD_GR_MatchResult
{
    BYTE cbUnread[64];
    WCHAR szDescribe[256];
    DWORD dwIngot;
    DWORD dwMedal;
    DWORD dwExperience;
};
static_assert(sizeof(CMD_GR_MatchResult) == 588, "the match result is 588 bytes on the wire");

#pragma pack(pop)

// Bank replies and the least size of each.
constexpr WORD SUB_GR_INSURE_INFO = 100;
constexpr WORD SUB_GR_INSURE_SUCCESS = 101;
constexpr WORD SUB_GR_INSURE_FAILURE = 102;
constexpr WORD INSURE_INFO_LEAST = 31;
constexpr WORD INSURE_SUCCESS_LEAST = 17;
constexpr WORD INSURE_FAILURE_LEAST = 4;
