/*
 * Ties each Hornduel command, by its main and sub number, to the side that receives it, the record
 * it carries and a short label. Requests from the client come first, then the server's replies,
 * and last the scenes, whose sub is the game status. A sub may therefore occur under both mains:
 * 100 is the 10-byte stakes-open record as a game command, but the 101-byte call scene under
 * MDM_GAME_SCENE. The rows feed one constant table, which other code reaches only through the
 * getter at the end.
 */
#include <windows.h>

#include "shared/games/HornduelRecords.h"

#include "shared/ChannelRecords.h"

namespace
{
// Receiver of subs 100 to 116 and of the four scene rows: what the server sends.
constexpr WireReceiver kClient = WireReceiver::Client;
// Receiver of the requests, subs 1 to 13; the receiver in a row gives the direction its command
// may travel.
constexpr WireReceiver kServer = WireReceiver::Server;

// Sorted by (main, sub). Subs without a row (109, 110, above 116) are refused, which
// closes the client.
constexpr tagWireMessageRule kRules[] = {
    WireExact<tagBankerBullCallRequest>(MDM_GF_GAME, SUB_C_BANKER_BULL_CALL, kServer, "call the banker"),
    WireExact<tagBankerBullStakeRequest>(MDM_GF_GAME, SUB_C_BANKER_BULL_STAKE, kServer, "stake"),
    WireExact<tagBankerBullOpenRequest>(MDM_GF_GAME, SUB_C_BANKER_BULL_OPEN, kServer, "open cards"),
    WireExact<tagHornduelControl5>(MDM_GF_GAME, SUB_C_HORNDUEL_CONTROL_5, kServer, "control request 5"),
    WireExact<tagHornduelControl6>(MDM_GF_GAME, SUB_C_HORNDUEL_CONTROL_6, kServer, "control request 6"),
    WireExact<tagHornduelControl8>(MDM_GF_GAME, SUB_C_HORNDUEL_CONTROL_8, kServer, "control request 8"),
    WireExact<tagHornduelControl12>(MDM_GF_GAME, SUB_C_BANKER_BULL_CONTROL_12, kServer, "control request 12"),
    WireEmpty(MDM_GF_GAME, SUB_C_BANKER_BULL_CONTROL_13, kServer, "control request 13"),
    WireExact<tagBankerBullStakeOpen>(MDM_GF_GAME, SUB_S_BANKER_BULL_STAKE_OPEN, kClient, "stakes open"),
    WireExact<tagBankerBullAddStake>(MDM_GF_GAME, SUB_S_BANKER_BULL_ADD_STAKE, kClient, "stake added"),
    WireExact<tagBankerBullPlayerLeft>(MDM_GF_GAME, SUB_S_BANKER_BULL_PLAYER_LEFT, kClient, "player left"),
    WireExact<tagHornduelDeal>(MDM_GF_GAME, SUB_S_BANKER_BULL_DEAL, kClient, "deal"),
    WireExact<tagHornduelGameEnd>(MDM_GF_GAME, SUB_S_BANKER_BULL_GAME_END, kClient, "game end"),
    WireExact<tagBankerBullOpenCard>(MDM_GF_GAME, SUB_S_BANKER_BULL_OPEN_CARD, kClient, "hand opened"),
    WireExact<tagBankerBullCallTurn>(MDM_GF_GAME, SUB_S_BANKER_BULL_CALL_TURN, kClient, "call turn"),
    WireTail<tagWireNoHead>(MDM_GF_GAME, SUB_S_BANKER_BULL_IGNORED, kClient, IPC_SOCKET_PAYLOAD_MAX, "ignored 107"),
    WireExact<tagHornduelAdmin108>(MDM_GF_GAME, SUB_S_HORNDUEL_ADMIN_108, kClient, "control reply 108"),
    WireTail<tagWireNoHead>(MDM_GF_GAME, SUB_S_HORNDUEL_ADMIN_111, kClient, IPC_SOCKET_PAYLOAD_MAX, "control reply 111"),
    WireExact<tagHornduelAdmin112>(MDM_GF_GAME, SUB_S_HORNDUEL_ADMIN_112, kClient, "control reply 112"),
    WireExact<tagHornduelAdmin113>(MDM_GF_GAME, SUB_S_HORNDUEL_ADMIN_113, kClient, "control reply 113"),
    WireExact<tagHornduelAdmin114>(MDM_GF_GAME, SUB_S_HORNDUEL_ADMIN_114, kClient, "control reply 114"),
    WireExact<tagHornduelAdmin115>(MDM_GF_GAME, SUB_S_HORNDUEL_ADMIN_115, kClient, "control reply 115"),
    WireExact<tagHornduelAdmin116>(MDM_GF_GAME, SUB_S_HORNDUEL_ADMIN_116, kClient, "control reply 116"),
    WireExact<tagHornduelSceneFree>(MDM_GAME_SCENE, BANKER_BULL_STATUS_FREE, kClient, "free scene"),
    WireExact<tagHornduelSceneCall>(MDM_GAME_SCENE, BANKER_BULL_STATUS_CALL, kClient, "call scene"),
    WireExact<tagHornduelSceneStake>(MDM_GAME_SCENE, BANKER_BULL_STATUS_STAKE, kClient, "stake scene"),
    WireExact<tagHornduelSceneOpen>(MDM_GAME_SCENE, BANKER_BULL_STATUS_OPEN, kClient, "open scene"),
};

// Being constexpr, the table is complete before any dynamic initialisation runs, so a static
// object elsewhere may already ask for it in its constructor.
constexpr CWireMessageTable kTable(kRules);
} // namespace

// Every call yields the same read-only object, which lives as long as the module; callers may keep
// the reference and must not free it.
const CWireMessageTable& GetHornduelMessageTable()
{
    return kTable;
}
