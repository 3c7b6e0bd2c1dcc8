// The channel between the lobby and a running game client: what travels behind the
// channel head (shared/IPCHead.h) in either direction. Packed, little-endian, texts UTF-16
// terminated inside their arrays, reserved bytes zero. The size rule of every message is in
// shared/ChannelMessageTable.cpp.
#pragma once

#include <windows.h>

#include <cstddef>

#include "platform-data/groundwork/CustomFaceInfo.h"
#include "platform-data/rosterly/LevelParser.h"
#include "platform-data/rosterly/UserRecords.h"
#include "shared/DescribeData.h"
#include "shared/IPCHead.h"
#include "shared/RoomRecords.h"

// Main commands.
constexpr WORD IPC_MAIN_SOCKET = 1;   // both: game traffic between the client and the room's server
constexpr WORD IPC_MAIN_CONTROL = 2;  // both: announcement and closing; close and activate requests
constexpr WORD IPC_MAIN_CONFIG = 3;   // lobby -> client: configuration
constexpr WORD IPC_MAIN_USER = 4;     // both: the users at the table; the client's user requests
constexpr WORD IPC_MAIN_PROPERTY = 5; // both: game items and trumpets
constexpr WORD IPC_MAIN_MATCH = 6;    // client -> lobby

// IPC_MAIN_SOCKET
constexpr WORD IPC_SUB_SOCKET_SEND = 1; // client -> lobby: for the room's server
constexpr WORD IPC_SUB_SOCKET_RECV = 2; // lobby -> client: from the room's server

// IPC_MAIN_CONTROL
constexpr WORD IPC_SUB_START_FINISH = 1;  // client -> lobby: the client announces itself
constexpr WORD IPC_SUB_CLOSE_FRAME = 2;   // client -> lobby: the client is closing
constexpr WORD IPC_SUB_CLOSE_REQUEST = 100; // lobby -> client
constexpr WORD IPC_SUB_ACTIVE_FRAME = 101;  // lobby -> client
constexpr WORD IPC_SUB_HIDE_FRAME = 200;    // lobby -> client
constexpr WORD IPC_SUB_SHOW_FRAME = 201;    // lobby -> client

// IPC_MAIN_CONFIG, lobby -> client
constexpr WORD IPC_SUB_LEVEL_INFO = 100;
constexpr WORD IPC_SUB_COLUMN_INFO = 101;
constexpr WORD IPC_SUB_SERVER_ATTRIBUTE = 102;
constexpr WORD IPC_SUB_PROPERTY_INFO = 103;
constexpr WORD IPC_SUB_CONFIG_FINISH = 104;
constexpr WORD IPC_SUB_USER_RIGHT = 107;

// IPC_MAIN_USER
constexpr WORD IPC_SUB_USER_ENTER = 100;    // lobby -> client
constexpr WORD IPC_SUB_USER_SCORE = 101;    // lobby -> client
constexpr WORD IPC_SUB_USER_STATUS = 102;   // lobby -> client
constexpr WORD IPC_SUB_USER_ATTRIB = 103;   // both
constexpr WORD IPC_SUB_CUSTOM_FACE = 104;   // lobby -> client
constexpr WORD IPC_SUB_KICK_USER = 105;     // client -> lobby
constexpr WORD IPC_SUB_SEARCH_TABLE = 106;  // client -> lobby

// IPC_MAIN_PROPERTY
constexpr WORD IPC_SUB_PROPERTY_REQUEST = 100; // client -> lobby: taken, nothing follows
constexpr WORD IPC_SUB_PROPERTY_USE = 101;     // lobby -> client
constexpr WORD IPC_SUB_PROPERTY_NOTICE = 102;  // lobby -> client
constexpr WORD IPC_SUB_PROPERTY_EFFECT = 103;  // lobby -> client: taken, nothing follows
constexpr WORD IPC_SUB_PROPERTY_MESSAGE = 104; // both: trumpet and typhon

// IPC_MAIN_MATCH
constexpr WORD IPC_SUB_MATCH_LEAVE = 100; // client -> lobby

// A server message crosses the channel only when its payload and the socket head fit one
// packet; a larger one is dropped by the lobby.
constexpr WORD IPC_SOCKET_PAYLOAD_MAX = IPC_DATA_MAX_SIZE - 4;

// Table records the configuration carries at most.
constexpr WORD IPC_MAX_LEVELS = 64;
constexpr WORD IPC_MAX_COLUMNS = 32;
constexpr WORD IPC_MAX_PROPERTIES = 128;

// Typed extras of the user record, after its fixed part.
constexpr WORD DTP_IPC_NICK_NAME = 10;
constexpr WORD DTP_IPC_GROUP_NAME = 11;
constexpr WORD DTP_IPC_UNDER_WRITE = 12;
constexpr WORD DTP_IPC_NOTE_TEXT = 20;
constexpr WORD DTP_IPC_CUSTOM_FACE = 21;

// The item indexes of 5/104.
constexpr WORD IPC_PROPERTY_TRUMPET = 18;
constexpr WORD IPC_PROPERTY_TYPHON = 19;

// The room request a game's trumpet becomes: its area byte (the room's own trumpet sends 4).
constexpr BYTE TRUMPET_AREA_GAME_CLIENT = 2;

// The game's bank query (room main 5 sub 1), which the lobby completes on its way out.
constexpr WORD SUB_GR_GAME_BANK_QUERY = 1;

#pragma pack(push, 1)

// 1/1 and 1/2: the room message's command, then its data.
struct tagIPCSocketPacketHead
{
    WORD wMainCmdID;
    WORD wSubCmdID;
};

// 3/102
struct tagIPCServerAttribute
{
    WORD wTableID;  // the own table now, INVALID_TABLE for none
    WORD wChairID;
    DWORD dwUserID;
    DWORD dwUserRight;
    DWORD dwMasterRight;
    WORD wKindID;
    WORD wServerID;
    WORD wServerType;
    WORD wReserved1;
    DWORD dwServerRule;
    WCHAR szServerName[32];
    WORD wEntryWord;   // from the server list, passed on unchanged
    WORD wReserved2;
    DWORD dwEntryValue;
};

// 4/100: typed extras follow.
struct tagIPCUserInfoHead
{
    BYTE cbCompanion;
    tagRoomUserHead UserHead; // its custom-face address is sent as zero
};

// 4/101
struct tagIPCUserScore
{
    DWORD dwUserID;
    tagUserScore UserScore;
};

// 4/102
struct tagIPCUserStatus
{
    DWORD dwUserID;
    WORD wTableID;
    WORD wChairID;
    BYTE cbUserStatus;
    tagUserMatchSetting MatchSetting;
    WORD wReserved;
};

// 4/103, both ways
struct tagIPCUserAttrib
{
    DWORD dwUserID;
    BYTE cbCompanion;
    BYTE cbReserved[3];
};

// 4/104
struct tagIPCUserCustomFace
{
    DWORD dwUserID;
    DWORD dwCustomID;
    tagCustomFaceInfo CustomFaceInfo;
};

// 4/105: the user to kick.
struct tagIPCKickUser
{
    DWORD dwUserID;
};

// 5/100: the client's item request; the lobby takes it and does nothing with it.
struct tagIPCPropertyRequest
{
    BYTE cbData[68];
};

// 5/101
struct tagIPCPropertyUse
{
    WORD wSecondValue; // the room message's second WORD first
    WORD wFirstValue;
    DWORD dwSourceUserID;
    DWORD dwTargetUserID;
    WCHAR szSourceNickName[32];
};

// 5/102
struct tagIPCPropertyNotice
{
    DWORD dwValue; // passed on from the room message
    WCHAR szNotice[256];
};

// 5/104, both ways
struct tagIPCPropertyMessage
{
    WORD wPropertyIndex; // IPC_PROPERTY_TRUMPET or IPC_PROPERTY_TYPHON
    WORD wReserved;
    DWORD dwSendUserID;
    DWORD dwTrumpetColor;
    WCHAR szSendNickName[32];
    WCHAR szTrumpetContent[256];
};

// 3/100, 3/101, 3/103: a BYTE count, then that many records.
struct tagIPCTableCount
{
    BYTE cbCount;
};

// 3/107
struct tagIPCUserRight
{
    DWORD dwUserRight;
};

// Room main 5 sub 1 from the game: the lobby sets the first byte and the password token.
struct tagGameBankQuery
{
    BYTE cbActivity;
    WCHAR szPassToken[33];
};

#pragma pack(pop)

// The largest 4/100: the fixed part and every extra in one packet.
constexpr WORD IPC_USER_INFO_EXTRAS_MAX = IPC_DATA_MAX_SIZE - sizeof(tagIPCUserInfoHead);

static_assert(sizeof(tagIPCSocketPacketHead) == 4);
static_assert(IPC_SOCKET_PAYLOAD_MAX == 10228);

static_assert(sizeof(tagIPCServerAttribute) == 100);
static_assert(offsetof(tagIPCServerAttribute, wChairID) == 2);
static_assert(offsetof(tagIPCServerAttribute, dwUserID) == 4);
static_assert(offsetof(tagIPCServerAttribute, dwUserRight) == 8);
static_assert(offsetof(tagIPCServerAttribute, dwMasterRight) == 12);
static_assert(offsetof(tagIPCServerAttribute, wKindID) == 16);
static_assert(offsetof(tagIPCServerAttribute, wServerID) == 18);
static_assert(offsetof(tagIPCServerAttribute, wServerType) == 20);
static_assert(offsetof(tagIPCServerAttribute, dwServerRule) == 24);
static_assert(offsetof(tagIPCServerAttribute, szServerName) == 28);
static_assert(offsetof(tagIPCServerAttribute, wEntryWord) == 92);
static_assert(offsetof(tagIPCServerAttribute, dwEntryValue) == 96);

static_assert(sizeof(tagIPCUserInfoHead) == 612);
static_assert(offsetof(tagIPCUserInfoHead, UserHead) + offsetof(tagRoomUserHead, dwGameID) == 1);
static_assert(offsetof(tagIPCUserInfoHead, UserHead) + offsetof(tagRoomUserHead, dwUserID) == 5);
static_assert(offsetof(tagIPCUserInfoHead, UserHead) + offsetof(tagRoomUserHead, dwGroupID) == 9);
static_assert(offsetof(tagIPCUserInfoHead, UserHead) + offsetof(tagRoomUserHead, wFaceID) == 13);
static_assert(offsetof(tagIPCUserInfoHead, UserHead) + offsetof(tagRoomUserHead, dwCustomID) == 15);
static_assert(offsetof(tagIPCUserInfoHead, UserHead) + offsetof(tagRoomUserHead, cbGender) == 19);
static_assert(offsetof(tagIPCUserInfoHead, UserHead) + offsetof(tagRoomUserHead, cbMemberOrder) == 20);
static_assert(offsetof(tagIPCUserInfoHead, UserHead) + offsetof(tagRoomUserHead, cbMasterOrder) == 21);
static_assert(offsetof(tagIPCUserInfoHead, UserHead) + offsetof(tagRoomUserHead, wTableID) == 22);
static_assert(offsetof(tagIPCUserInfoHead, UserHead) + offsetof(tagRoomUserHead, wChairID) == 24);
static_assert(offsetof(tagIPCUserInfoHead, UserHead) + offsetof(tagRoomUserHead, cbUserStatus) == 26);
static_assert(offsetof(tagIPCUserInfoHead, UserHead) + offsetof(tagRoomUserHead, UserScore) == 27);
static_assert(offsetof(tagIPCUserInfoHead, UserHead) + offsetof(tagRoomUserHead, szCustomFaceURL) == 79);
static_assert(offsetof(tagIPCUserInfoHead, UserHead) + offsetof(tagRoomUserHead, MatchSetting) == 591);
static_assert(IPC_USER_INFO_EXTRAS_MAX == 9620);

static_assert(sizeof(tagIPCUserScore) == 56);
static_assert(offsetof(tagIPCUserScore, UserScore) == 4);

static_assert(sizeof(tagIPCUserStatus) == 32);
static_assert(offsetof(tagIPCUserStatus, wTableID) == 4);
static_assert(offsetof(tagIPCUserStatus, wChairID) == 6);
static_assert(offsetof(tagIPCUserStatus, cbUserStatus) == 8);
static_assert(offsetof(tagIPCUserStatus, MatchSetting) == 9);
static_assert(offsetof(tagIPCUserStatus, wReserved) == 30);

static_assert(sizeof(tagIPCUserAttrib) == 8);
static_assert(offsetof(tagIPCUserAttrib, cbCompanion) == 4);

static_assert(sizeof(tagIPCUserCustomFace) == 4108);
static_assert(offsetof(tagIPCUserCustomFace, dwCustomID) == 4);
static_assert(offsetof(tagIPCUserCustomFace, CustomFaceInfo) == 8);

static_assert(sizeof(tagIPCKickUser) == 4);
static_assert(sizeof(tagIPCPropertyRequest) == 68);

static_assert(sizeof(tagIPCPropertyUse) == 76);
static_assert(offsetof(tagIPCPropertyUse, wFirstValue) == 2);
static_assert(offsetof(tagIPCPropertyUse, dwSourceUserID) == 4);
static_assert(offsetof(tagIPCPropertyUse, dwTargetUserID) == 8);
static_assert(offsetof(tagIPCPropertyUse, szSourceNickName) == 12);

static_assert(sizeof(tagIPCPropertyNotice) == 516);
static_assert(offsetof(tagIPCPropertyNotice, szNotice) == 4);

static_assert(sizeof(tagIPCPropertyMessage) == 588);
static_assert(offsetof(tagIPCPropertyMessage, wReserved) == 2);
static_assert(offsetof(tagIPCPropertyMessage, dwSendUserID) == 4);
static_assert(offsetof(tagIPCPropertyMessage, dwTrumpetColor) == 8);
static_assert(offsetof(tagIPCPropertyMessage, szSendNickName) == 12);
static_assert(offsetof(tagIPCPropertyMessage, szTrumpetContent) == 76);

static_assert(sizeof(tagIPCTableCount) == 1);
static_assert(sizeof(tagIPCUserRight) == 4);
static_assert(sizeof(tagGameBankQuery) == 67);
static_assert(offsetof(tagGameBankQuery, szPassToken) == 1);

// The configuration tables fit one packet each.
static_assert(1 + IPC_MAX_LEVELS * sizeof(tagLevelItem) == 2305);
static_assert(1 + IPC_MAX_COLUMNS * sizeof(tagColumnItem) == 1089);
static_assert(1 + IPC_MAX_PROPERTIES * sizeof(tagPropertyInfo) == 4865);

// ---------------------------------------------------------------------------------------
// The frame commands (room main MDM_GF_FRAME) inside 1/1 and 1/2, as a game client's kernel
// sends and takes them; their size rules are GetChannelFrameTable's.

// Client -> server.
constexpr WORD SUB_GF_GAME_OPTION = 1;     // tagIPCGameOption (game-frame/include/ClientKernel.h)
constexpr WORD SUB_GF_USER_READY = 2;      // also server -> client: the server asks for readiness
constexpr WORD SUB_GF_LOOKON_CONFIG = 3;   // tagIPCLookonConfig
constexpr WORD SUB_GF_USER_CHAT = 10;      // both ways
constexpr WORD SUB_GF_USER_EXPRESSION = 11; // both ways
// Server -> client.
constexpr WORD SUB_GF_GAME_STATUS = 100;
constexpr WORD SUB_GF_GAME_SCENE = 101;    // the game's own scene record
constexpr WORD SUB_GF_LOOKON_STATUS = 102;
constexpr WORD SUB_GF_SYSTEM_MESSAGE = 200;
constexpr WORD SUB_GF_ACTION_MESSAGE = 201;
constexpr WORD SUB_GF_MATCH_WAIT_TIP = 404; // none, or the 80-byte tip

constexpr WORD GF_MATCH_WAIT_TIP_SIZE = 80;

// Server -> client, read by the frame service (game-frame/app); the match records are
// game-frame/view/MatchRecords.h, the prize pool's tagPrizePoolMessage (SUB_GF_PRIZE_POOL).
constexpr WORD SUB_GF_WAIT_DISTRIBUTE = 12; // waiting for the server to seat the player
constexpr WORD SUB_GF_MATCH_INFO = 403;
constexpr WORD SUB_GF_MATCH_RESULT = 405;
constexpr WORD SUB_GF_RANK_TIP = 420;
constexpr WORD GF_MATCH_INFO_SIZE = 514;
constexpr WORD GF_MATCH_RESULT_SIZE = 588;
constexpr WORD GF_RANK_TIP_SIZE = 450;
// Type bit of a system message (100/200) whose text runs as the table's banner.
constexpr WORD SMT_TABLE_ROLL = 0x0010;

// Kinds of the action items of 100/201 and their flags.
constexpr BYTE GF_ACTION_BROWSE = 1;
constexpr BYTE GF_ACTION_DOWNLOAD = 2;
constexpr BYTE GF_ACTION_FLAG_OPEN = 0x01;
constexpr BYTE GF_ACTION_FLAG_OPEN_AGAIN = 0x02;

#pragma pack(push, 1)

// 100/10 server -> client and client -> server, 100/11 both: the room's own layouts.
using tagIPCUserChat = tagRoomChatHead;              // wChatLength characters follow
using tagIPCUserChatRequest = tagRoomChatRequestHead; // wChatLength characters follow
using tagIPCUserExpression = tagRoomExpression;
using tagIPCUserExpressionRequest = tagRoomExpressionRequest;

// 100/3
struct tagIPCLookonConfig
{
    BYTE cbAllowLookon;
    DWORD dwUserID;
};

// 100/100
struct tagIPCGameStatus
{
    BYTE cbGameStatus;
    BYTE cbAllowLookon;
};

// 100/102
struct tagIPCLookonStatus
{
    BYTE cbAllowLookon; // 1: allowed
};

// 100/201: after the head's text, action items to the end.
struct tagIPCActionItemHead
{
    DWORD dwButtonID;
    WORD wDataLength; // bytes after this head: a flags byte, then a terminated text
    BYTE cbActionKind;
};

#pragma pack(pop)

static_assert(sizeof(tagIPCUserChat) == 14);
static_assert(sizeof(tagIPCUserChatRequest) == 10);
static_assert(sizeof(tagIPCUserExpression) == 10);
static_assert(sizeof(tagIPCUserExpressionRequest) == 6);
static_assert(sizeof(tagIPCLookonConfig) == 5);
static_assert(sizeof(tagIPCGameStatus) == 2);
static_assert(sizeof(tagIPCLookonStatus) == 1);
static_assert(sizeof(tagIPCActionItemHead) == 7);
static_assert(sizeof(tagSystemMessageHead) == 4);
static_assert(sizeof(tagActionMessageHead) == 8);
