// The prize-pool state's change on the server's prize-pool message (frame command 100/202).
#pragma once

#include <windows.h>

#include "game-frame/include/TableshellApi.h"
#include "game-frame/view/PrizePool.h"
#include "shared/RoomRecords.h"

// The pool takes the message's amount; a negative change is a payout, listed as a winner
// and, when the winner is the own user (the same nickname exactly, flag 0), counted as the
// own payout at dwTickCount. pszOwnNickName is null when there is no own user.
TABLESHELL_API void UpdatePrizePool(const tagPrizePoolMessage& Message, LPCWSTR pszOwnNickName, DWORD dwTickCount);
