#include <windows.h>

#include "game-frame/app/PrizePoolUpdate.h"

#include <climits>
#include <cstring>
#include <cwchar>

namespace
{
// A text field of the message, terminated within its array whatever the server sent.
template <size_t N>
void CopyField(WCHAR (&target)[N], const WCHAR (&source)[N])
{
    std::memcpy(target, source, sizeof(target));
    target[N - 1] = L'\0';
}
} // namespace

void UpdatePrizePool(const tagPrizePoolMessage& Message, LPCWSTR pszOwnNickName, DWORD dwTickCount)
{
    tagPrizePoolState& state = GetPrizePoolState();
    state.lPoolAmount = Message.lPrizePool;
    if (Message.lChangeScore >= 0)
        return;
    // Held within range: the server's numbers are not trusted to negate or add.
    const LONGLONG lPayout = Message.lChangeScore == LLONG_MIN ? LLONG_MAX : -Message.lChangeScore;

    tagPrizePoolWinner winner{};
    CopyField(winner.szNickName, Message.szNickName);
    CopyField(winner.szText, Message.szText);
    winner.lAmount = lPayout;
    AddPrizePoolWinner(winner);

    // Case and all: another player's name that differs only in case is not ours.
    if (pszOwnNickName != nullptr && Message.dwFlag == 0 && std::wcscmp(winner.szNickName, pszOwnNickName) == 0)
    {
        state.lOwnLastPayout = lPayout;
        state.lOwnTotal = state.lOwnTotal > LLONG_MAX - lPayout ? LLONG_MAX : state.lOwnTotal + lPayout;
        state.dwOwnPayoutTick = dwTickCount;
    }
}
