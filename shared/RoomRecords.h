// The room protocol: what a room view and a game server exchange over the room's own
// connection. Packed, little-endian, texts UTF-16 terminated inside their arrays. The
// size rule of every message is in shared/RoomMessageTable.cpp.
#pragma once

#include <windows.h>

#include <cstddef>

#include "platform-data/rosterly/UserRecords.h"

// Main commands.
constexpr WORD MDM_GR_LOGON = 1;
constexpr WORD MDM_GR_CONFIG = 2;
constexpr WORD MDM_GR_USER = 3;
constexpr WORD MDM_GR_STATUS = 4;
constexpr WORD MDM_GR_INSURE = 5;
constexpr WORD MDM_GR_MANAGE = 6;
constexpr WORD MDM_GR_MATCH = 7;
constexpr WORD MDM_GF_FRAME = 100; // relayed to the game client
constexpr WORD MDM_GF_GAME = 200;  // relayed to the game client
constexpr WORD MDM_GR_ACCOUNT = 300;
constexpr WORD MDM_CM_SYSTEM = 1000;

// Logon.
constexpr WORD SUB_GR_LOGON_USERID = 1;
constexpr WORD SUB_GR_LOGON_SUCCESS = 100;
constexpr WORD SUB_GR_LOGON_FAILURE = 101;
constexpr WORD SUB_GR_LOGON_FINISH = 102;
constexpr WORD SUB_GR_UPDATE_NOTIFY = 200;
// Logon failure code: the server is gone, the lobby drops it from its list.
constexpr DWORD ROOM_LOGON_SERVER_GONE = 200;

// Configuration.
constexpr WORD SUB_GR_CONFIG_COLUMN = 100;
constexpr WORD SUB_GR_CONFIG_SERVER = 101;
constexpr WORD SUB_GR_CONFIG_PROPERTY = 102;
constexpr WORD SUB_GR_CONFIG_LEVEL = 103;
constexpr WORD SUB_GR_CONFIG_USER_RIGHT = 104;

// Users and tables.
constexpr WORD SUB_GR_USER_RULE = 1;
constexpr WORD SUB_GR_USER_LOOKON = 2;
constexpr WORD SUB_GR_USER_SITDOWN = 3;
constexpr WORD SUB_GR_USER_STANDUP = 4;
constexpr WORD SUB_GR_USER_INVITE = 5;       // server -> room: an invitation
constexpr WORD SUB_GR_USER_INVITE_REQ = 6;   // room -> server
constexpr WORD SUB_GR_USER_REPULSE_SIT = 7;  // a detested user sat at the own table
constexpr WORD SUB_GR_USER_KICK_USER = 8;
constexpr WORD SUB_GR_USER_FRAME_RELAY = 12; // handed to the game client as frame 100/12
constexpr WORD SUB_GR_USER_CALL = 13;
constexpr WORD SUB_GR_USER_ENTER = 100;
constexpr WORD SUB_GR_USER_SCORE = 101;
constexpr WORD SUB_GR_USER_STATUS = 102;
constexpr WORD SUB_GR_REQUEST_FAILURE = 103;
constexpr WORD SUB_GR_USER_CHAT = 201;
constexpr WORD SUB_GR_USER_EXPRESSION = 202;
constexpr WORD SUB_GR_WISPER_CHAT = 203;
constexpr WORD SUB_GR_WISPER_EXPRESSION = 204;
constexpr WORD SUB_GR_PROPERTY_EFFECT = 301;
constexpr WORD SUB_GR_PROPERTY_MESSAGE = 302;
constexpr WORD SUB_GR_PROPERTY_IGNORED = 303;
constexpr WORD SUB_GR_MEMBER_ORDER = 304;
constexpr WORD SUB_GR_PROPERTY_TRUMPET = 305;
constexpr WORD SUB_GR_PROPERTY_NOTICE = 306;

// Table status.
constexpr WORD SUB_GR_TABLE_INFO = 100;
constexpr WORD SUB_GR_TABLE_STATUS = 101;

// Administration.
constexpr WORD SUB_GR_SEND_MESSAGE = 2;
constexpr WORD SUB_GR_KILL_USER = 4;
constexpr WORD SUB_GR_OPTION_QUERY = 7;    // room -> server, no data
constexpr WORD SUB_GR_OPTION_SAVE = 8;     // room -> server, tagGameServerOptions
constexpr WORD SUB_GR_SERVER_OPTION = 9;
constexpr WORD SUB_GR_LIMIT_USER_CHAT = 10;
constexpr WORD SUB_GR_KICK_ALL_USER = 11;  // the notice text, terminated
constexpr WORD SUB_GR_DISMISS_GAME = 12;   // a table id

// Match.
constexpr WORD SUB_GR_MATCH_FEE = 400;
constexpr WORD SUB_GR_MATCH_NUMBER = 401;
constexpr WORD SUB_GR_MATCH_SIGNUP = 402;
constexpr WORD SUB_GR_MATCH_STATUS = 406;
constexpr WORD SUB_GR_MATCH_DESC = 408;
constexpr WORD SUB_GR_MATCH_AWARDS = 409;
constexpr WORD SUB_GR_MATCH_VALUE = 421;
constexpr WORD SUB_GR_MATCH_TICKET = 422;

// Frame messages the room reads on their way to the game client.
constexpr WORD SUB_GF_PRIZE_POOL = 202;

// Account.
constexpr WORD SUB_GR_LOGON_ELSEWHERE = 1;

// System messages.
constexpr WORD SUB_CM_SYSTEM_MESSAGE = 1;
constexpr WORD SUB_CM_ACTION_MESSAGE = 2;

// Frame and game messages relayed to the game client stay within this.
constexpr WORD ROOM_RELAY_MAX = 16376;

constexpr WORD ROOM_MAX_COLUMNS = 32;  // more in the column message are cut
constexpr WORD ROOM_MAX_PROPERTIES = 128;
constexpr WORD ROOM_MAX_CHAT_BYTES = 128; // chat request: length field, terminator included

// Versions the room logon announces.
constexpr DWORD ROOM_LOBBY_VERSION = 0x06060003;
constexpr DWORD ROOM_FRAME_VERSION = 0x06060003;

// Server rule bits the room itself tests.
constexpr DWORD SR_FORBID_ROOM_CHAT = 1u << 1;
constexpr DWORD SR_FORBID_ROOM_WISPER = 1u << 2;
constexpr DWORD SR_ALLOW_DYNAMIC_JOIN = 1u << 4;
constexpr DWORD SR_AVERT_CHEAT_MODE = 1u << 6;
constexpr DWORD SR_FORBID_USER_RULE = 1u << 20;
constexpr DWORD SR_FORBID_TABLE_LOCK = 1u << 21;
constexpr DWORD SR_APPOINTMENT = 1u << 24;
constexpr DWORD SR_PRIZE_POOL = 1u << 26;

// Server type bits. A match room is the type with bit 2 (the value 4).
constexpr WORD GAME_GENRE_GOLD = 0x0001;
constexpr WORD GAME_GENRE_MATCH = 0x0004;

// User right bits: a set bit takes the right away, except the last two.
constexpr DWORD UR_CANNOT_SITDOWN = 1u << 0;
constexpr DWORD UR_CANNOT_LOOKON = 1u << 1;
constexpr DWORD UR_CANNOT_WISPER = 1u << 2;
constexpr DWORD UR_CANNOT_ROOM_CHAT = 1u << 3;
constexpr DWORD UR_CAN_KICK_USER = 1u << 9;
constexpr DWORD UR_TAKE_FRIEND_MARK = 1u << 29;

// Master right bits.
constexpr DWORD MR_WISPER_BAN = 1u << 2;
constexpr DWORD MR_ROOM_CHAT_BAN = 1u << 3;
constexpr DWORD MR_GAME_CHAT_BAN = 1u << 4;
constexpr DWORD MR_KICK_USER = 1u << 8;
constexpr DWORD MR_SYSTEM_MESSAGE = 1u << 24;
constexpr DWORD MR_ROOM_MANAGE = 1u << 25;

// Typed extras of a user record.
constexpr WORD DTP_GR_NICK_NAME = 10;
constexpr WORD DTP_GR_GROUP_NAME = 11;
constexpr WORD DTP_GR_UNDER_WRITE = 12;
constexpr WORD DTP_GR_FRIEND_MARK = 30;
constexpr WORD DTP_GR_USER_TEXT_MAX = 64; // bytes of a nickname, group name or signature
// Typed extra of the user-rule request.
constexpr WORD DTP_GR_TABLE_PASSWORD = 1;

#pragma pack(push, 1)

// One user-list column as the room server sends it and the channel passes it on.
struct tagColumnItem
{
    BYTE cbColumnWidth;      // pixels
    BYTE cbDataDescribe;     // data kind (UD_...)
    WCHAR szColumnName[16];
};

// 1/1, all bytes zero before filling.
struct tagRoomLogonRequest
{
    DWORD dwLobbyVersion;
    DWORD dwFrameVersion;
    DWORD dwClientVersion;    // the kind's client program's module version, 0 when unreadable
    DWORD dwUserID;
    WCHAR szPasswordToken[33];
    WCHAR szMachineID[33];
    WORD wKindID;
};

// 1/100
struct tagRoomLogonSuccess
{
    DWORD dwUserRight;
    DWORD dwMasterRight;
};

// 1/101: then the text.
struct tagRoomLogonFailure
{
    DWORD dwErrorCode;
};

// 1/200
struct tagRoomUpdateNotify
{
    BYTE cbMustUpdateLobby;
    BYTE cbMustUpdateClient;
    BYTE cbAdviseUpdateClient;
    BYTE cbReserved[12];
};

// 2/100 and 2/102: a BYTE count before the records.
struct tagRoomByteCount
{
    BYTE cbCount;
};

// 2/101: further bytes may follow.
struct tagRoomServerConfig
{
    WORD wTableCount;
    WORD wChairCount;
    WORD wServerType;
    DWORD dwServerRule;
};

// One game item on sale (2/102, and the channel's property table), handed to the item bar
// unchanged; Wares reads it.
struct tagPropertyInfo
{
    WORD wIndex;          // item index 1..26
    WORD wDiscount;       // percentage of the price a member pays
    WORD wIssueArea;      // mask of the areas that offer the item
    SCORE lPropertyGold;  // price in ingots
    SCORE lReserved[3];   // stored as received
};

// 2/104: further bytes may follow.
struct tagRoomUserRight
{
    DWORD dwUserRight;
};

// 3/1: then the typed extra of the table password.
struct tagUserRuleRequest
{
    BYTE cbRuleMask; // 1 same address, 2 win rate, 4 flee rate, 8 score range
    WORD wMinWinRate;
    WORD wMaxFleeRate;
    LONG lMaxScore;
    LONG lMinScore;
};

// 3/2
struct tagUserLookonRequest
{
    WORD wTableID;
    WORD wChairID;
};

// 3/3
struct tagUserSitDownRequest
{
    WORD wTableID;
    WORD wChairID;
    WCHAR szPassword[33];
    tagUserMatchSetting MatchSetting;
};

// 3/4
struct tagUserStandUpRequest
{
    WORD wTableID;
    WORD wChairID;
    BYTE cbForceLeave;
};

// 3/5, server -> room
struct tagUserInvite
{
    WORD wTableID;
    DWORD dwUserID;
};

// 3/6, room -> server
struct tagUserInviteRequest
{
    WORD wTableID;
    DWORD dwUserID;
};

// 3/7
struct tagUserRepulseSit
{
    WORD wTableID;
    WORD wChairID;
    DWORD dwUserID;
    DWORD dwRepulseUserID;
};

// 3/8, 3/13, 6/4, 300/1: a user id alone.
struct tagRoomUserID
{
    DWORD dwUserID;
};

// 3/100: then typed extras until type 0.
struct tagRoomUserHead
{
    DWORD dwGameID;
    DWORD dwUserID;
    DWORD dwGroupID;
    WORD wFaceID;
    DWORD dwCustomID;
    BYTE cbGender;
    BYTE cbMemberOrder;
    BYTE cbMasterOrder;
    WORD wTableID;
    WORD wChairID;
    BYTE cbUserStatus;
    tagUserScore UserScore;
    WCHAR szCustomFaceURL[256];
    tagUserMatchSetting MatchSetting;
};

// 3/101: further bytes may follow.
struct tagRoomUserScore
{
    DWORD dwUserID;
    tagUserScore UserScore;
};

// 3/102: further bytes may follow.
struct tagRoomUserStatus
{
    DWORD dwUserID;
    tagUserStatus UserStatus;
};

// 3/103 and 3/306: then the text.
struct tagRoomRequestFailure
{
    DWORD dwErrorCode;
};

// 3/201 and 3/203, server -> room: wChatLength characters follow.
struct tagRoomChatHead
{
    WORD wChatLength;
    DWORD dwChatColor;
    DWORD dwSendUserID;
    DWORD dwTargetUserID;
};

// 3/201, room -> server: the length counts bytes with the terminator, and the
// message carries twice that many bytes of text (zero after the text).
struct tagRoomChatRequestHead
{
    WORD wChatLength;
    DWORD dwChatColor;
    DWORD dwTargetUserID;
};

// 3/202 and 3/204, server -> room
struct tagRoomExpression
{
    WORD wItemIndex;
    DWORD dwSendUserID;
    DWORD dwTargetUserID;
};

// 3/202, room -> server
struct tagRoomExpressionRequest
{
    WORD wItemIndex;
    DWORD dwTargetUserID;
};

// 3/301
struct tagPropertyEffect
{
    BYTE cbKind;
    WORD wFirstValue;
    WORD wSecondValue;
    DWORD dwSourceUserID;
    DWORD dwTargetUserID;
};

// 3/302: then the text (256 characters at most).
struct tagPropertyMessageHead
{
    WORD wKind;
    DWORD dwValue;
};

// 3/304
struct tagMemberOrderUpdate
{
    DWORD dwUserID;
    BYTE cbMemberOrder;
};

// 3/305, server -> room
struct tagTrumpetMessage
{
    WORD wPropertyIndex; // 18 small horn, 19 big horn
    DWORD dwSendUserID;
    DWORD dwTrumpetColor;
    WCHAR szSendNickName[32];
    WCHAR szTrumpetContent[256];
};

// 3/305, room -> server
struct tagTrumpetRequest
{
    BYTE cbRequestArea; // 4
    WORD wPropertyIndex;
    DWORD dwTrumpetColor;
    WCHAR szTrumpetContent[256];
};

// One table of 4/100, and the status of 4/101.
struct tagTableStatus
{
    BYTE cbTableLock;   // has a password
    BYTE cbPlayStatus;
    BYTE cbAppointment;
};

// 4/100: wTableCount tagTableStatus follow, for tables 0 .. n-1.
struct tagTableInfoHead
{
    WORD wTableCount;
};

// 4/101
struct tagTableStatusUpdate
{
    WORD wTableID;
    tagTableStatus TableStatus;
};

// 6/2: wLength characters (terminator included, at most 128) follow.
struct tagSendMessageHead
{
    BYTE cbGame;
    BYTE cbRoom;
    BYTE cbAllRoom;
    BYTE cbLoop;
    DWORD dwTimeRate;
    DWORD dwEndTime[2];
    WORD wLength;
};

// 6/8, and 6/9 after its mask.
struct tagGameServerOptions
{
    WORD wTypeID;
    WORD wNodeID;
    WORD wSortID;
    WORD wRevenueRatio;
    SCORE lServiceScore;
    SCORE lRestrictScore;   // cap per game
    SCORE lMinTableScore;   // lowest score to sit down
    SCORE lMinEnterScore;
    SCORE lMaxEnterScore;   // 0: no upper limit
    BYTE cbMinEnterMember;
    BYTE cbMaxEnterMember;  // 0: no upper limit
    DWORD dwServerRule;
    WCHAR szServerName[32];
};

// 6/9
struct tagServerOptionNotice
{
    DWORD dwRuleMask; // the rule bits that may be changed
    tagGameServerOptions Options;
};

// 6/12
struct tagDismissGame
{
    WORD wTableID;
};

// 6/10
struct tagLimitUserChat
{
    DWORD dwUserID;
    BYTE cbLimitKind; // 1 hall chat, 2 game chat, 3 private chat
    BYTE cbLimit;     // 1 ban, 0 allow
};

// 7/400 (both ways) and 7/421: one DWORD.
struct tagMatchValue
{
    DWORD dwValue;
};

// 7/401
struct tagMatchNumber
{
    DWORD dwNumberA;
    DWORD dwNumberB;
};

// 7/406
struct tagMatchStatus
{
    BYTE cbMatchStatus;
};

// 7/408
struct tagMatchDesc
{
    BYTE cbPassword;
    WCHAR szTitle[4][16];
    WCHAR szDescribe[4][64];
    DWORD dwValueA;
    DWORD dwValueB;
};

// 7/409
struct tagMatchAwards
{
    DWORD dwCount;
    WCHAR szTitle[6][16];
    WCHAR szDescribe[6][64];
    DWORD dwValueA;
    DWORD dwValueB;
};

// 100/202: a prize-pool change and the pool's amount.
struct tagPrizePoolMessage
{
    WCHAR szNickName[32];
    WCHAR szText[32];
    DWORD dwFlag;
    SCORE lChangeScore;
    SCORE lPrizePool;
};

// 1000/1: wLength characters follow.
struct tagSystemMessageHead
{
    WORD wType;
    WORD wLength;
};

// 1000/2: wLength characters, then the action records.
struct tagActionMessageHead
{
    WORD wType;
    WORD wLength;
    DWORD dwReserved;
};

#pragma pack(pop)

static_assert(sizeof(tagColumnItem) == 34);
static_assert(sizeof(tagRoomLogonRequest) == 150);
static_assert(offsetof(tagRoomLogonRequest, szPasswordToken) == 16);
static_assert(offsetof(tagRoomLogonRequest, szMachineID) == 82);
static_assert(offsetof(tagRoomLogonRequest, wKindID) == 148);
static_assert(sizeof(tagRoomUpdateNotify) == 15);
static_assert(sizeof(tagRoomServerConfig) == 10);
static_assert(sizeof(tagPropertyInfo) == 38);
static_assert(sizeof(tagUserRuleRequest) == 13);
static_assert(sizeof(tagUserSitDownRequest) == 91);
static_assert(offsetof(tagUserSitDownRequest, MatchSetting) == 70);
static_assert(sizeof(tagUserStandUpRequest) == 5);
static_assert(sizeof(tagUserInvite) == 6);
static_assert(sizeof(tagUserRepulseSit) == 12);
static_assert(sizeof(tagRoomUserHead) == 611);
static_assert(offsetof(tagRoomUserHead, wFaceID) == 12);
static_assert(offsetof(tagRoomUserHead, cbGender) == 18);
static_assert(offsetof(tagRoomUserHead, wTableID) == 21);
static_assert(offsetof(tagRoomUserHead, cbUserStatus) == 25);
static_assert(offsetof(tagRoomUserHead, UserScore) == 26);
static_assert(offsetof(tagRoomUserHead, szCustomFaceURL) == 78);
static_assert(offsetof(tagRoomUserHead, MatchSetting) == 590);
static_assert(sizeof(tagRoomUserScore) == 56);
static_assert(sizeof(tagRoomUserStatus) == 30);
static_assert(offsetof(tagRoomUserStatus, UserStatus) + offsetof(tagUserStatus, UserMatchSetting) == 9);
static_assert(sizeof(tagRoomChatHead) == 14);
static_assert(sizeof(tagRoomChatRequestHead) == 10);
static_assert(sizeof(tagRoomExpression) == 10);
static_assert(sizeof(tagRoomExpressionRequest) == 6);
static_assert(sizeof(tagPropertyEffect) == 13);
static_assert(sizeof(tagPropertyMessageHead) == 6);
static_assert(sizeof(tagMemberOrderUpdate) == 5);
static_assert(sizeof(tagTrumpetMessage) == 586);
static_assert(offsetof(tagTrumpetMessage, szTrumpetContent) == 74);
static_assert(sizeof(tagTrumpetRequest) == 519);
static_assert(sizeof(tagTableStatus) == 3);
static_assert(sizeof(tagTableStatusUpdate) == 5);
static_assert(sizeof(tagSendMessageHead) == 18);
static_assert(sizeof(tagGameServerOptions) == 118);
static_assert(offsetof(tagGameServerOptions, lServiceScore) == 8);
static_assert(offsetof(tagGameServerOptions, cbMinEnterMember) == 48);
static_assert(offsetof(tagGameServerOptions, dwServerRule) == 50);
static_assert(offsetof(tagGameServerOptions, szServerName) == 54);
static_assert(sizeof(tagServerOptionNotice) == 122);
static_assert(sizeof(tagLimitUserChat) == 6);
static_assert(sizeof(tagMatchDesc) == 649);
static_assert(offsetof(tagMatchDesc, szDescribe) == 129);
static_assert(offsetof(tagMatchDesc, dwValueA) == 641);
static_assert(sizeof(tagMatchAwards) == 972);
static_assert(offsetof(tagMatchAwards, szDescribe) == 196);
static_assert(sizeof(tagPrizePoolMessage) == 148);
static_assert(offsetof(tagPrizePoolMessage, lPrizePool) == 140);
static_assert(sizeof(tagSystemMessageHead) == 4);
static_assert(sizeof(tagActionMessageHead) == 8);

// Whispers: the requests a room server takes.
constexpr WORD SUB_GR_WISPER_MULTI = 205;    // room -> server: a conversation of several users
constexpr WORD ROOM_MAX_WISPER_CHARS = 256;  // whisper request: length field (bytes with the terminator)

#pragma pack(push, 1)
// 3/205: ROOM_MAX_WISPER_CHARS characters at most follow, counted as in 3/201.
struct tagWisperMultiHead
{
    WORD wChatLength;
    DWORD dwChatColor;
    DWORD dwSendUserID;
    DWORD dwConversationID;
    DWORD dwMemberID[16];
};
#pragma pack(pop)

static_assert(sizeof(tagWisperMultiHead) == 78);

// The room bank, administration and the prize pool: the requests a room server
// takes and the records it answers with.
constexpr WORD SUB_GR_BANK_SAVE = 2;
constexpr WORD SUB_GR_BANK_TAKE = 3;
constexpr WORD SUB_GR_BANK_TRANSFER = 4;
constexpr WORD SUB_GR_BANK_GAME_TAKE = 6;
constexpr WORD SUB_GR_BANK_INFO = 100;
constexpr WORD SUB_GR_BANK_DONE = 101;
constexpr WORD SUB_GR_BANK_FAILURE = 102;
constexpr WORD SUB_GR_BANK_TARGET = 103;
constexpr BYTE ROOM_BANK_GAME = 1; // first byte of a game client's bank message
constexpr DWORD MR_DISMISS_GAME = 1u << 10;
// Flags of a system message (1000/1).
constexpr WORD SMT_CHAT = 0x0001;
constexpr WORD SMT_BOX = 0x0002;
constexpr WORD SMT_CLOSE_ROOM = 0x0100;
constexpr WORD SMT_STOP_GAME = 0x0200;
constexpr WORD SMT_CLOSE_LINK = 0x0400;

#pragma pack(push, 1)
// 5/2 and 5/3
struct tagBankAmount
{
    BYTE cbGame;
    LONGLONG lAmount;
};
// 5/4
struct tagBankTransfer
{
    BYTE cbGame;
    BYTE cbByName;
    LONGLONG lAmount;
    WCHAR szTarget[32];
};
// 5/6
struct tagBankGameTake
{
    BYTE cbGame;
    LONGLONG lAmount;
    WCHAR szPassword[33];
};
// 5/100
struct tagBankInfo
{
    BYTE cbGame;
    WORD wReserved[3];
    LONGLONG lCarried;
    LONGLONG lSafe;
    LONGLONG lMinTransfer;
};
// 5/101: then the text.
struct tagBankDone
{
    BYTE cbGame;
    LONGLONG lCarried;
    LONGLONG lSafe;
};
// 5/102: then the text.
struct tagBankFailure
{
    BYTE cbGame;
    DWORD dwErrorCode;
};
// 5/103
struct tagBankTarget
{
    BYTE cbGame;
    DWORD dwGameID;
    WCHAR szNickName[32];
};
#pragma pack(pop)

static_assert(sizeof(tagBankAmount) == 9);
static_assert(sizeof(tagBankTransfer) == 74);
static_assert(sizeof(tagBankGameTake) == 75);
static_assert(sizeof(tagBankInfo) == 31);
static_assert(sizeof(tagBankDone) == 17);
static_assert(sizeof(tagBankFailure) == 5);
static_assert(sizeof(tagBankTarget) == 69);

// Game items: the purchase the room's item bar asks for. The server answers the buyer
// with 3/306 (its text), the room with 3/101 (the buyer's safe amount less the cost) and
// a receiver who is not the buyer with 3/302.
constexpr WORD SUB_GR_PROPERTY_BUY = 300; // room -> server
constexpr WORD ROOM_PROPERTY_ISSUE_AREA = 4; // the items a room's bar offers

#pragma pack(push, 1)
// 3/300
struct tagPropertyBuyRequest
{
    WORD wPropertyIndex;
    DWORD dwItemCount;
    WCHAR szTargetNickName[32];
};
#pragma pack(pop)

static_assert(sizeof(tagPropertyBuyRequest) == 70);
static_assert(offsetof(tagPropertyBuyRequest, szTargetNickName) == 6);
