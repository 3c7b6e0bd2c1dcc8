/*
 * Describes Hornquad to the engine tests in one constant: its chairs, the size of every listed
 * message and scene, the administrator's buttons and replies, and where the banker mark is drawn.
 * The tests pass this constant to each run and take from it the chairs and the records they
 * script. The sizes of game messages and scenes come from the shared record types, while those of
 * the administrator's replies and commands are written out as numbers, so a change to such a
 * record has to be made here by hand as well.
 */
#include <windows.h>

#include "tests/games/bull/hornquad/engine/HornquadGame.h"

#include "shared/games/HornquadRecords.h"
#include "tools/game-control/BankerBullControl.h"

using namespace BankerBullRun;

namespace
{
// Gives the mark's place for a view chair in an area of cx by cy. The points keep their distance
// from the middle or from an edge, so they move with the size. At 1000 by 800, chair 1 gets (872,
// 447) and chair 2 gets (360, 680).
POINT BankerMark(WORD wViewChair, int cx, int cy)
{
    const int x = cx / 2;
    const int y = cy / 2;
    const POINT points[HORNQUAD_CHAIRS] = {{x - 140, 92}, {cx - 128, y + 47}, {x - 140, cy - 120}, {56, y + 47}};
    // The remainder keeps the index inside the four points: a view chair of 5 would read point 1.
    return points[wViewChair % HORNQUAD_CHAIRS];
}
} // namespace

// The values are matched to the fields by position, so a new one must go exactly where the struct
// declares it. The records object is created at run time during start-up, so static initialisers
// in other source files must not count on it being ready.
const tagBankerBullGame kHornquad = {
    L"Hornquad",
    14,
    HORNQUAD_CHAIRS,
    1, // the own chair: its view chair is 2
    0, // the partner: chair 0, so a mark that names chair 0 shows
    2,
    30000,
    {
        {SUB_S_BANKER_BULL_STAKE_OPEN, sizeof(tagBankerBullStakeOpen)},
        {SUB_S_BANKER_BULL_ADD_STAKE, sizeof(tagBankerBullAddStake)},
        {SUB_S_BANKER_BULL_PLAYER_LEFT, sizeof(tagBankerBullPlayerLeft)},
        {SUB_S_BANKER_BULL_DEAL, sizeof(tagHornquadDeal)},
        {SUB_S_BANKER_BULL_GAME_END, sizeof(tagHornquadGameEnd)},
        {SUB_S_BANKER_BULL_OPEN_CARD, sizeof(tagBankerBullOpenCard)},
        {SUB_S_BANKER_BULL_CALL_TURN, sizeof(tagBankerBullCallTurn)},
        {SUB_S_HORNQUAD_ADMIN_109, sizeof(tagHornquadAdmin109)},
        {SUB_S_HORNQUAD_ADMIN_111, sizeof(tagHornquadAdmin111)},
        {SUB_S_HORNQUAD_ADMIN_112, sizeof(tagHornquadAdmin112)},
        {SUB_S_HORNQUAD_ADMIN_113, sizeof(tagHornquadAdmin113)},
        {SUB_S_HORNQUAD_ADMIN_114, sizeof(tagHornquadAdmin114)},
    },
    {
        {BANKER_BULL_STATUS_FREE, sizeof(tagHornquadSceneFree)},
        {BANKER_BULL_STATUS_CALL, sizeof(tagHornquadSceneCall)},
        {BANKER_BULL_STATUS_STAKE, sizeof(tagHornquadSceneStake)},
        {BANKER_BULL_STATUS_OPEN, sizeof(tagHornquadSceneOpen)},
    },
    {SUB_S_BANKER_BULL_IGNORED, SUB_S_HORNQUAD_IGNORED_108},
    {99, 110, 115, 116},
    {
        {SUB_S_HORNQUAD_ADMIN_109, 24, "stock-info"},
        {SUB_S_HORNQUAD_ADMIN_111, 73, "user-update"},
        {SUB_S_HORNQUAD_ADMIN_112, 73, "user-list"},
        {SUB_S_HORNQUAD_ADMIN_113, 4, "stock-value"},
        {SUB_S_HORNQUAD_ADMIN_114, 74, "user-info"},
    },
    {
        {IDC_CONTROL_STOCK_RECORD, WM_BANKER_BULL_STOCK_RECORD, SUB_C_HORNQUAD_CONTROL_5, 7},
        {IDC_CONTROL_WIN, WM_BANKER_BULL_USER_CONTROL, SUB_C_HORNQUAD_CONTROL_6, 17},
        {IDC_CONTROL_LOSE, WM_BANKER_BULL_USER_CONTROL, SUB_C_HORNQUAD_CONTROL_6, 17},
        {IDC_CONTROL_QUERY_USER, WM_BANKER_BULL_USER_QUERY, SUB_C_HORNQUAD_CONTROL_7, 73},
        {IDC_CONTROL_SET_STOCK, WM_BANKER_BULL_STOCK_SET, SUB_C_BANKER_BULL_CONTROL_12, 4},
        {IDC_CONTROL_REFRESH, WM_BANKER_BULL_STOCK_QUERY, SUB_C_BANKER_BULL_CONTROL_13, 0},
    },
    {
        // On the right alone, in the free scene only.
        {true, true, BANKER_BULL_STATUS_FREE, true},
        {true, false, BANKER_BULL_STATUS_FREE, true},
        {true, true, BANKER_BULL_STATUS_CALL, false},
        {false, true, BANKER_BULL_STATUS_FREE, false},
    },
    BankerMark,
    false,
    32,
    RGB(0xE0, 0xA0, 0x20),
    std::make_shared<CRecordsOf<HORNQUAD_CHAIRS, tagHornquadDeal>>(1, 0),
    22, // the rows of view chair 2
    26,
    true,
    true,
};
