/*
 * Describes Hornduel to the banker-calling engine tests it shares with other games: message
 * numbers, record sizes, control buttons, scenes and where the banker mark is drawn. The tests
 * receive kHornduel and take every difference of this game from it, calling BankerMark through the
 * table and building their packets through its records object.
 */
#include <windows.h>

#include "tests/games/bull/hornduel/engine/HornduelGame.h"

#include "games/bull/hornduel/HornduelResource.h"
#include "shared/games/HornduelRecords.h"
#include "tools/game-control/BankerBullControl.h"

using namespace BankerBullRun;

namespace
{
// Gives the mark's place in a view of cx by cy. It is measured from the middle across, from the
// top for view chair 0 and from the bottom for any other value: in an 800 x 600 view that is (309,
// 17) and (310, 530).
POINT BankerMark(WORD wViewChair, int cx, int cy)
{
    const int x = cx / 2;
    return wViewChair == 0 ? POINT{x - 91, 17} : POINT{x - 90, cy - 70};
}
} // namespace

// The values are matched to the members of tagBankerBullGame by position, so a member added or
// moved there must be added or moved here as well. Lengths written as sizeof follow the record
// structures, while the plain numbers in the later tables do not and need changing by hand when a
// record changes. Because make_shared runs at program start, static initialisers in other source
// files cannot rely on this object being ready.
const tagBankerBullGame kHornduel = {
    L"Hornduel",
    12,
    HORNDUEL_CHAIRS,
    0, // the own chair: its view chair is 1
    1,
    1,
    10000,
    {
        {SUB_S_BANKER_BULL_STAKE_OPEN, sizeof(tagBankerBullStakeOpen)},
        {SUB_S_BANKER_BULL_ADD_STAKE, sizeof(tagBankerBullAddStake)},
        {SUB_S_BANKER_BULL_PLAYER_LEFT, sizeof(tagBankerBullPlayerLeft)},
        {SUB_S_BANKER_BULL_DEAL, sizeof(tagHornduelDeal)},
        {SUB_S_BANKER_BULL_GAME_END, sizeof(tagHornduelGameEnd)},
        {SUB_S_BANKER_BULL_OPEN_CARD, sizeof(tagBankerBullOpenCard)},
        {SUB_S_BANKER_BULL_CALL_TURN, sizeof(tagBankerBullCallTurn)},
        {SUB_S_HORNDUEL_ADMIN_108, sizeof(tagHornduelAdmin108)},
        {SUB_S_HORNDUEL_ADMIN_112, sizeof(tagHornduelAdmin112)},
        {SUB_S_HORNDUEL_ADMIN_113, sizeof(tagHornduelAdmin113)},
        {SUB_S_HORNDUEL_ADMIN_114, sizeof(tagHornduelAdmin114)},
        {SUB_S_HORNDUEL_ADMIN_115, sizeof(tagHornduelAdmin115)},
        {SUB_S_HORNDUEL_ADMIN_116, sizeof(tagHornduelAdmin116)},
    },
    {
        {BANKER_BULL_STATUS_FREE, sizeof(tagHornduelSceneFree)},
        {BANKER_BULL_STATUS_CALL, sizeof(tagHornduelSceneCall)},
        {BANKER_BULL_STATUS_STAKE, sizeof(tagHornduelSceneStake)},
        {BANKER_BULL_STATUS_OPEN, sizeof(tagHornduelSceneOpen)},
    },
    {SUB_S_BANKER_BULL_IGNORED},
    {99, 109, 110, 117},
    {
        {SUB_S_HORNDUEL_ADMIN_108, 22, "result"},
        {SUB_S_HORNDUEL_ADMIN_111, 9, "result null"},
        {SUB_S_HORNDUEL_ADMIN_112, 73, "user-update"},
        {SUB_S_HORNDUEL_ADMIN_113, 73, "user-list"},
        {SUB_S_HORNDUEL_ADMIN_114, 4, "stock-value"},
        {SUB_S_HORNDUEL_ADMIN_115, 74, "user-info"},
        {SUB_S_HORNDUEL_ADMIN_116, 24, "stock-info"},
        {SUB_S_HORNDUEL_ADMIN_111, 0, "result null"},
    },
    {
        {IDC_CONTROL_STOCK_RECORD, WM_BANKER_BULL_STOCK_RECORD, SUB_C_HORNDUEL_CONTROL_5, 21},
        {IDC_CONTROL_WIN, WM_BANKER_BULL_USER_CONTROL, SUB_C_HORNDUEL_CONTROL_6, 17},
        {IDC_CONTROL_LOSE, WM_BANKER_BULL_USER_CONTROL, SUB_C_HORNDUEL_CONTROL_6, 17},
        {IDC_CONTROL_QUERY_USER, WM_BANKER_BULL_USER_QUERY, SUB_C_HORNDUEL_CONTROL_8, 73},
        {IDC_CONTROL_SET_STOCK, WM_BANKER_BULL_STOCK_SET, SUB_C_BANKER_BULL_CONTROL_12, 4},
        {IDC_CONTROL_REFRESH, WM_BANKER_BULL_STOCK_QUERY, SUB_C_BANKER_BULL_CONTROL_13, 0},
    },
    {
        // With the right and a control window, in every scene.
        {true, true, BANKER_BULL_STATUS_FREE, true},
        {true, true, BANKER_BULL_STATUS_CALL, true},
        {true, false, BANKER_BULL_STATUS_FREE, false},
        {false, true, BANKER_BULL_STATUS_FREE, false},
    },
    BankerMark,
    true,
    30,
    RGB(0xF0, 0xC0, 0x40),
    std::make_shared<CRecordsOf<HORNDUEL_CHAIRS, tagHornduelDeal>>(0, 1),
    HornduelRes::kIdUpperCards, // every chair's row has it
    HornduelRes::kIdLowerCards,
    false,
    false,
};
