// The match records of the frame protocol (server main 100) that the view keeps and draws.
// Packed, little-endian, text UTF-16; their sizes are the frame table's (GF_MATCH_*_SIZE).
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
