#include <windows.h>

#include "shared/games/HornpoolRecords.h"

#include "shared/ChannelRecords.h"

namespace
{
constexpr WireReceiver kClient = WireReceiver::Client;
constexpr WireReceiver kServer = WireReceiver::Server;

// Sorted by (main, sub). Subs without a row (106 to 109, above 115) are refused, which
// closes the client.
constexpr tagWireMessageRule kRules[] = {
    WireExact<tagHornpoolAddScoreRequest>(MDM_GF_GAME, SUB_C_HORNPOOL_ADD_SCORE, kServer, "add score"),
    WireExact<tagHornpoolOpenRequest>(MDM_GF_GAME, SUB_C_HORNPOOL_OPEN_CARD, kServer, "open cards"),
    WireExact<tagHornpoolAdmin10>(MDM_GF_GAME, SUB_C_HORNPOOL_ADMIN_10, kServer, "control request 10"),
    WireExact<tagHornpoolAdmin12>(MDM_GF_GAME, SUB_C_HORNPOOL_ADMIN_12, kServer, "control request 12"),
    WireEmpty(MDM_GF_GAME, SUB_C_HORNPOOL_ADMIN_13, kServer, "control request 13"),
    WireExact<tagHornpoolAdmin14>(MDM_GF_GAME, SUB_C_HORNPOOL_ADMIN_14, kServer, "control request 14"),
    WireExact<tagHornpoolStart>(MDM_GF_GAME, SUB_S_HORNPOOL_START, kClient, "round start"),
    WireExact<tagHornpoolAddScore>(MDM_GF_GAME, SUB_S_HORNPOOL_ADD_SCORE, kClient, "added score"),
    WireExact<tagHornpoolPlayerLeft>(MDM_GF_GAME, SUB_S_HORNPOOL_PLAYER_LEFT, kClient, "player left"),
    WireExact<tagHornpoolSendCard>(MDM_GF_GAME, SUB_S_HORNPOOL_SEND_CARD, kClient, "deal"),
    WireExact<tagHornpoolGameEnd>(MDM_GF_GAME, SUB_S_HORNPOOL_GAME_END, kClient, "round end"),
    WireExact<tagHornpoolOpenCard>(MDM_GF_GAME, SUB_S_HORNPOOL_OPEN_CARD, kClient, "chair opened"),
    WireExact<tagHornpoolAdmin110>(MDM_GF_GAME, SUB_S_HORNPOOL_ADMIN_110, kClient, "control reply 110"),
    WireTail<tagWireNoHead>(MDM_GF_GAME, SUB_S_HORNPOOL_ADMIN_111, kClient, IPC_SOCKET_PAYLOAD_MAX,
                            "control reply 111"),
    WireExact<tagHornpoolAdmin112>(MDM_GF_GAME, SUB_S_HORNPOOL_ADMIN_112, kClient, "control reply 112"),
    WireExact<tagHornpoolAdmin113>(MDM_GF_GAME, SUB_S_HORNPOOL_ADMIN_113, kClient, "control reply 113"),
    WireExact<tagHornpoolAdmin114>(MDM_GF_GAME, SUB_S_HORNPOOL_ADMIN_114, kClient, "control reply 114"),
    WireExact<tagHornpoolAdmin115>(MDM_GF_GAME, SUB_S_HORNPOOL_ADMIN_115, kClient, "control reply 115"),
    WireExact<tagHornpoolSceneFree>(MDM_GAME_SCENE, HORNPOOL_STATUS_FREE, kClient, "free scene"),
    WireExact<tagHornpoolSceneStarted>(MDM_GAME_SCENE, HORNPOOL_STATUS_STARTED, kClient, "started scene"),
    WireExact<tagHornpoolSceneDealt>(MDM_GAME_SCENE, HORNPOOL_STATUS_DEALT, kClient, "dealt scene"),
};

constexpr CWireMessageTable kTable(kRules);
} // namespace

const CWireMessageTable& GetHornpoolMessageTable()
{
    return kTable;
}
