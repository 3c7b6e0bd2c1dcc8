#include <windows.h>

#include "game-frame/view/PrizePool.h"

#include <cstring>

tagPrizePoolState& GetPrizePoolState()
{
    static tagPrizePoolState state;
    return state;
}

void AddPrizePoolWinner(const tagPrizePoolWinner& Winner)
{
    tagPrizePoolState& state = GetPrizePoolState();
    if (state.nWinnerCount == tagPrizePoolState::kMaxWinners)
    {
        std::memmove(&state.Winners[0], &state.Winners[1], sizeof(tagPrizePoolWinner) * (tagPrizePoolState::kMaxWinners - 1));
        --state.nWinnerCount;
    }
    state.Winners[state.nWinnerCount++] = Winner;
}
