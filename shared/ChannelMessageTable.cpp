#include <windows.h>

#include "shared/ChannelMessageTable.h"

#include "shared/ChannelRecords.h"

namespace
{
constexpr WireReceiver kClient = WireReceiver::Client;
constexpr WireReceiver kLobby = WireReceiver::Server;

// Sorted by (main, sub).
constexpr tagWireMessageRule kClientRules[] = {
    WireTail<tagIPCSocketPacketHead>(IPC_MAIN_SOCKET, IPC_SUB_SOCKET_RECV, kClient, IPC_SOCKET_PAYLOAD_MAX,
                                     "tagIPCSocketPacket"),
    WireEmpty(IPC_MAIN_CONTROL, IPC_SUB_CLOSE_REQUEST, kClient, "close request"),
    WireEmpty(IPC_MAIN_CONTROL, IPC_SUB_ACTIVE_FRAME, kClient, "activate"),
    WireEmpty(IPC_MAIN_CONTROL, IPC_SUB_HIDE_FRAME, kClient, "hide"),
    WireEmpty(IPC_MAIN_CONTROL, IPC_SUB_SHOW_FRAME, kClient, "show"),
    WireCountedByte<tagIPCTableCount, tagLevelItem>(IPC_MAIN_CONFIG, IPC_SUB_LEVEL_INFO, kClient, 0, IPC_MAX_LEVELS,
                                                    "count + tagLevelItem[]"),
    WireCountedByte<tagIPCTableCount, tagColumnItem>(IPC_MAIN_CONFIG, IPC_SUB_COLUMN_INFO, kClient, 0,
                                                     IPC_MAX_COLUMNS, "count + tagColumnItem[]"),
    WireExact<tagIPCServerAttribute>(IPC_MAIN_CONFIG, IPC_SUB_SERVER_ATTRIBUTE, kClient, "tagIPCServerAttribute"),
    WireCountedByte<tagIPCTableCount, tagPropertyInfo>(IPC_MAIN_CONFIG, IPC_SUB_PROPERTY_INFO, kClient, 0,
                                                       IPC_MAX_PROPERTIES, "count + tagPropertyInfo[]"),
    WireEmpty(IPC_MAIN_CONFIG, IPC_SUB_CONFIG_FINISH, kClient, "end of configuration"),
    WireExact<tagIPCUserRight>(IPC_MAIN_CONFIG, IPC_SUB_USER_RIGHT, kClient, "user right"),
    WireTail<tagIPCUserInfoHead>(IPC_MAIN_USER, IPC_SUB_USER_ENTER, kClient, IPC_USER_INFO_EXTRAS_MAX,
                                 "tagIPCUserInfoHead + extras"),
    WireExact<tagIPCUserScore>(IPC_MAIN_USER, IPC_SUB_USER_SCORE, kClient, "tagIPCUserScore"),
    WireExact<tagIPCUserStatus>(IPC_MAIN_USER, IPC_SUB_USER_STATUS, kClient, "tagIPCUserStatus"),
    WireExact<tagIPCUserAttrib>(IPC_MAIN_USER, IPC_SUB_USER_ATTRIB, kClient, "tagIPCUserAttrib"),
    WireExact<tagIPCUserCustomFace>(IPC_MAIN_USER, IPC_SUB_CUSTOM_FACE, kClient, "tagIPCUserCustomFace"),
    WireExact<tagIPCPropertyUse>(IPC_MAIN_PROPERTY, IPC_SUB_PROPERTY_USE, kClient, "tagIPCPropertyUse"),
    WireExact<tagIPCPropertyNotice>(IPC_MAIN_PROPERTY, IPC_SUB_PROPERTY_NOTICE, kClient, "tagIPCPropertyNotice"),
    WireTail<tagWireNoHead>(IPC_MAIN_PROPERTY, IPC_SUB_PROPERTY_EFFECT, kClient, IPC_DATA_MAX_SIZE, "item effect"),
    WireExact<tagIPCPropertyMessage>(IPC_MAIN_PROPERTY, IPC_SUB_PROPERTY_MESSAGE, kClient, "tagIPCPropertyMessage"),
};

constexpr tagWireMessageRule kLobbyRules[] = {
    WireTail<tagIPCSocketPacketHead>(IPC_MAIN_SOCKET, IPC_SUB_SOCKET_SEND, kLobby, IPC_SOCKET_PAYLOAD_MAX,
                                     "tagIPCSocketPacket"),
    // The launcher takes these whatever they carry.
    WireTail<tagWireNoHead>(IPC_MAIN_CONTROL, IPC_SUB_START_FINISH, kLobby, IPC_DATA_MAX_SIZE, "announcement"),
    WireTail<tagWireNoHead>(IPC_MAIN_CONTROL, IPC_SUB_CLOSE_FRAME, kLobby, IPC_DATA_MAX_SIZE, "closing"),
    WireExact<tagIPCUserAttrib>(IPC_MAIN_USER, IPC_SUB_USER_ATTRIB, kLobby, "tagIPCUserAttrib"),
    WireExact<tagIPCKickUser>(IPC_MAIN_USER, IPC_SUB_KICK_USER, kLobby, "user id"),
    WireEmpty(IPC_MAIN_USER, IPC_SUB_SEARCH_TABLE, kLobby, "table search"),
    WireExact<tagIPCPropertyRequest>(IPC_MAIN_PROPERTY, IPC_SUB_PROPERTY_REQUEST, kLobby, "item request"),
    WireExact<tagIPCPropertyMessage>(IPC_MAIN_PROPERTY, IPC_SUB_PROPERTY_MESSAGE, kLobby, "tagIPCPropertyMessage"),
    // Other item messages of a client are taken and ignored.
    WireTail<tagWireNoHead>(IPC_MAIN_PROPERTY, WIRE_ANY_SUB, kLobby, IPC_DATA_MAX_SIZE, "item message"),
    WireEmpty(IPC_MAIN_MATCH, IPC_SUB_MATCH_LEAVE, kLobby, "leave match"),
};

// The server command inside 1/2; a game client checks it here before anyone reads it.
template <class Head, class Item>
constexpr WORD SocketItems()
{
    return static_cast<WORD>((IPC_SOCKET_PAYLOAD_MAX - sizeof(Head)) / sizeof(Item));
}

constexpr tagWireMessageRule kFrameRules[] = {
    // The bank replies the game view reads as far as their records; other bank messages
    // are taken whole.
    WireTail<tagBankInfo>(MDM_GR_INSURE, SUB_GR_BANK_INFO, kClient, IPC_SOCKET_PAYLOAD_MAX - sizeof(tagBankInfo),
                          "tagBankInfo"),
    WireText<tagBankDone>(MDM_GR_INSURE, SUB_GR_BANK_DONE, kClient, SocketItems<tagBankDone, WCHAR>(),
                          "tagBankDone + text"),
    WireText<tagBankFailure>(MDM_GR_INSURE, SUB_GR_BANK_FAILURE, kClient, SocketItems<tagBankFailure, WCHAR>(),
                             "tagBankFailure + text"),
    WireTail<tagWireNoHead>(MDM_GR_INSURE, WIRE_ANY_SUB, kClient, IPC_SOCKET_PAYLOAD_MAX, "bank message"),
    WireTail<tagWireNoHead>(MDM_GF_FRAME, SUB_GF_USER_READY, kClient, IPC_SOCKET_PAYLOAD_MAX, "ready request"),
    WireCounted<tagIPCUserChat, WCHAR>(MDM_GF_FRAME, SUB_GF_USER_CHAT, kClient, offsetof(tagIPCUserChat, wChatLength),
                                       SocketItems<tagIPCUserChat, WCHAR>(), "tagIPCUserChat + text"),
    WireExact<tagIPCUserExpression>(MDM_GF_FRAME, SUB_GF_USER_EXPRESSION, kClient, "tagIPCUserExpression"),
    // The frame service's: this one, the prize pool and the match records below.
    WireTail<tagWireNoHead>(MDM_GF_FRAME, SUB_GF_WAIT_DISTRIBUTE, kClient, IPC_SOCKET_PAYLOAD_MAX,
                            "waiting for a table"),
    WireExact<tagIPCGameStatus>(MDM_GF_FRAME, SUB_GF_GAME_STATUS, kClient, "tagIPCGameStatus"),
    // The game's own scene record: its engine knows the size.
    WireTail<tagWireNoHead>(MDM_GF_FRAME, SUB_GF_GAME_SCENE, kClient, IPC_SOCKET_PAYLOAD_MAX, "scene"),
    WireExact<tagIPCLookonStatus>(MDM_GF_FRAME, SUB_GF_LOOKON_STATUS, kClient, "tagIPCLookonStatus"),
    WireCounted<tagSystemMessageHead, WCHAR>(MDM_GF_FRAME, SUB_GF_SYSTEM_MESSAGE, kClient,
                                             offsetof(tagSystemMessageHead, wLength),
                                             SocketItems<tagSystemMessageHead, WCHAR>(), "tagSystemMessageHead + text"),
    WireTail<tagActionMessageHead>(MDM_GF_FRAME, SUB_GF_ACTION_MESSAGE, kClient,
                                   IPC_SOCKET_PAYLOAD_MAX - sizeof(tagActionMessageHead),
                                   "tagActionMessageHead + text + actions"),
    WireExact<tagPrizePoolMessage>(MDM_GF_FRAME, SUB_GF_PRIZE_POOL, kClient, "tagPrizePoolMessage"),
    WireOneOf(MDM_GF_FRAME, SUB_GF_MATCH_INFO, kClient, {GF_MATCH_INFO_SIZE}, "CMD_GR_Match_Info"),
    WireOneOf(MDM_GF_FRAME, SUB_GF_MATCH_WAIT_TIP, kClient, {0, GF_MATCH_WAIT_TIP_SIZE}, "match wait tip"),
    WireOneOf(MDM_GF_FRAME, SUB_GF_MATCH_RESULT, kClient, {GF_MATCH_RESULT_SIZE}, "CMD_GR_MatchResult"),
    WireOneOf(MDM_GF_FRAME, SUB_GF_RANK_TIP, kClient, {GF_RANK_TIP_SIZE}, "CMD_GR_Rank_Tip"),
    // Other frame commands belong to the frame's parts, which read them whole.
    WireTail<tagWireNoHead>(MDM_GF_FRAME, WIRE_ANY_SUB, kClient, IPC_SOCKET_PAYLOAD_MAX, "frame command"),
    WireTail<tagWireNoHead>(MDM_GF_GAME, WIRE_ANY_SUB, kClient, IPC_SOCKET_PAYLOAD_MAX, "game command"),
};

constexpr CWireMessageTable kClientTable(kClientRules);
constexpr CWireMessageTable kLobbyTable(kLobbyRules);
constexpr CWireMessageTable kFrameTable(kFrameRules);
} // namespace

const CWireMessageTable& GetChannelClientTable()
{
    return kClientTable;
}

const CWireMessageTable& GetChannelLobbyTable()
{
    return kLobbyTable;
}

const CWireMessageTable& GetChannelFrameTable()
{
    return kFrameTable;
}
