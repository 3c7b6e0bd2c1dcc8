// The prize pool of the table's server: one record for the process, filled by the frame
// service from the server's prize-pool messages and drawn by the GDI view's base
// DrawGameView (top-right corner) while the server has the pool.
#pragma once

#include <windows.h>

#include "game-frame/include/TableshellApi.h"

#pragma pack(push, 1)
struct tagPrizePoolWinner
{
    WCHAR szNickName[32];
    LONGLONG lAmount;
    WCHAR szText[32];
};
#pragma pack(pop)
static_assert(sizeof(tagPrizePoolWinner) == 136);

struct tagPrizePoolState
{
    static constexpr int kMaxWinners = 10;
    static constexpr DWORD kPayoutShowTime = 4000; // ms

    DWORD dwEnabled = 0;
    DWORD dwShowList = 1;
    LONGLONG lPoolAmount = 0;
    LONGLONG lOwnTotal = 0;
    LONGLONG lOwnLastPayout = 0;
    tagPrizePoolWinner Winners[kMaxWinners] = {}; // oldest first
    int nWinnerCount = 0;
    DWORD dwOwnPayoutTick = 0; // GetTickCount of the own last payout; 0 for none
};

TABLESHELL_API tagPrizePoolState& GetPrizePoolState();
// Appends a winner; the eleventh drops the oldest.
TABLESHELL_API void AddPrizePoolWinner(const tagPrizePoolWinner& Winner);
