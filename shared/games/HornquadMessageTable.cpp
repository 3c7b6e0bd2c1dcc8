#include <windows.h>

#include "shared/games/HornquadRecords.h"

#include "shared/ChannelRecords.h"

namespace
{
constexpr WireReceiver kClient = WireReceiver::Client;
constexpr WireReceiver kServer = WireReceiver::Server;

// Sorted by (main, sub). Subs without a row (110, above 114) are refused, which closes
// the client.
constexpr tagWireMessageRule kRules[] = {
    WireExact<tagBankerBullCallRequest>(MDM_GF_GAME, SUB_C_BANKER_BULL_CALL, kServer, "call the banker"),
    WireExact<tagBankerBullStakeRequest>(MDM_GF_GAME, SUB_C_BANKER_BULL_STAKE, kServer, "stake"),
    WireExact<tagBankerBullOpenRequest>(MDM_GF_GAME, SUB_C_BANKER_BULL_OPEN, kServer, "open cards"),
    WireExact<tagHornquadControl5>(MDM_GF_GAME, SUB_C_HORNQUAD_CONTROL_5, kServer, "control request 5"),
    WireExact<tagHornquadControl6>(MDM_GF_GAME, SUB_C_HORNQUAD_CONTROL_6, kServer, "control request 6"),
    WireExact<tagHornquadControl7>(MDM_GF_GAME, SUB_C_HORNQUAD_CONTROL_7, kServer, "control request 7"),
    WireExact<tagHornquadControl12>(MDM_GF_GAME, SUB_C_BANKER_BULL_CONTROL_12, kServer, "control request 12"),
    WireEmpty(MDM_GF_GAME, SUB_C_BANKER_BULL_CONTROL_13, kServer, "control request 13"),
    WireExact<tagBankerBullStakeOpen>(MDM_GF_GAME, SUB_S_BANKER_BULL_STAKE_OPEN, kClient, "stakes open"),
    WireExact<tagBankerBullAddStake>(MDM_GF_GAME, SUB_S_BANKER_BULL_ADD_STAKE, kClient, "stake added"),
    WireExact<tagBankerBullPlayerLeft>(MDM_GF_GAME, SUB_S_BANKER_BULL_PLAYER_LEFT, kClient, "player left"),
    WireExact<tagHornquadDeal>(MDM_GF_GAME, SUB_S_BANKER_BULL_DEAL, kClient, "deal"),
    WireExact<tagHornquadGameEnd>(MDM_GF_GAME, SUB_S_BANKER_BULL_GAME_END, kClient, "game end"),
    WireExact<tagBankerBullOpenCard>(MDM_GF_GAME, SUB_S_BANKER_BULL_OPEN_CARD, kClient, "hand opened"),
    WireExact<tagBankerBullCallTurn>(MDM_GF_GAME, SUB_S_BANKER_BULL_CALL_TURN, kClient, "call turn"),
    WireTail<tagWireNoHead>(MDM_GF_GAME, SUB_S_BANKER_BULL_IGNORED, kClient, IPC_SOCKET_PAYLOAD_MAX, "ignored 107"),
    WireTail<tagWireNoHead>(MDM_GF_GAME, SUB_S_HORNQUAD_IGNORED_108, kClient, IPC_SOCKET_PAYLOAD_MAX, "ignored 108"),
    WireExact<tagHornquadAdmin109>(MDM_GF_GAME, SUB_S_HORNQUAD_ADMIN_109, kClient, "control reply 109"),
    WireExact<tagHornquadAdmin111>(MDM_GF_GAME, SUB_S_HORNQUAD_ADMIN_111, kClient, "control reply 111"),
    WireExact<tagHornquadAdmin112>(MDM_GF_GAME, SUB_S_HORNQUAD_ADMIN_112, kClient, "control reply 112"),
    WireExact<tagHornquadAdmin113>(MDM_GF_GAME, SUB_S_HORNQUAD_ADMIN_113, kClient, "control reply 113"),
    WireExact<tagHornquadAdmin114>(MDM_GF_GAME, SUB_S_HORNQUAD_ADMIN_114, kClient, "control reply 114"),
    WireExact<tagHornquadSceneFree>(MDM_GAME_SCENE, BANKER_BULL_STATUS_FREE, kClient, "free scene"),
    WireExact<tagHornquadSceneCall>(MDM_GAME_SCENE, BANKER_BULL_STATUS_CALL, kClient, "call scene"),
    WireExact<tagHornquadSceneStake>(MDM_GAME_SCENE, BANKER_BULL_STATUS_STAKE, kClient, "stake scene"),
    WireExact<tagHornquadSceneOpen>(MDM_GAME_SCENE, BANKER_BULL_STATUS_OPEN, kClient, "open scene"),
};

constexpr CWireMessageTable kTable(kRules);
} // namespace

const CWireMessageTable& GetHornquadMessageTable()
{
    return kTable;
}
