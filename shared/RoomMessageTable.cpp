/*
 * Declares, as compile-time data, what size each room message may have, keyed by main command, sub
 * command and the side that receives it. A rule names a packed record, or none, and the form of
 * what may follow it, such as a counted list, a text or a bounded tail. The rules stand in three
 * constexpr arrays, each wrapped in a CWireMessageTable, and the getters hand those tables out by
 * const reference. Nothing here changes at run time. A rule takes its head size from the record
 * type, so resizing a record moves its limits too, and both ends of the connection must agree on
 * it.
 */
#include <windows.h>

#include "shared/RoomMessageTable.h"

#include "shared/ChannelRecords.h"
#include "shared/RoomRecords.h"
#include "shared/wire/Handshake.h"
#include "shared/wire/WireFrame.h"

namespace
{
// Every rule in kServerRules carries this receiver. The direction matters because a pair can mean
// two records: 3/305 is a 519-byte tagTrumpetRequest towards the server and a 586-byte
// tagTrumpetMessage towards the room.
constexpr WireReceiver kServer = WireReceiver::Server;
// Shared by kClientRules and kBankRules, since both describe messages that come from the server.
constexpr WireReceiver kClient = WireReceiver::Client;

// The largest count a frame can carry of one item size after its head.
template <class Head, class Item>
constexpr WORD MaxItems()
{
    // The head is taken off first and the division rounds down, so a list at the limit still fits
    // the frame. For tagTableInfoHead (2 bytes) and tagTableStatus (3 bytes) the result is
    // (WIRE_MAX_DATA - 2) / 3, with at most two bytes left over. The cast keeps only 16 bits, so
    // the quotient has to stay within 65535 for any new pair of types.
    return static_cast<WORD>((WIRE_MAX_DATA - sizeof(Head)) / sizeof(Item));
}

// Sorted by (main, sub).
constexpr tagWireMessageRule kServerRules[] = {
    WireExact<tagRoomLogonRequest>(MDM_GR_LOGON, SUB_GR_LOGON_USERID, kServer, "tagRoomLogonRequest"),
    // The table password travels as one typed extra: {WORD size, WORD type} and at most 33 characters.
    WireTail<tagUserRuleRequest>(MDM_GR_USER, SUB_GR_USER_RULE, kServer, 4 + 33 * sizeof(WCHAR),
                                 "tagUserRuleRequest + extras"),
    WireExact<tagUserLookonRequest>(MDM_GR_USER, SUB_GR_USER_LOOKON, kServer, "tagUserLookonRequest"),
    WireExact<tagUserSitDownRequest>(MDM_GR_USER, SUB_GR_USER_SITDOWN, kServer, "tagUserSitDownRequest"),
    WireExact<tagUserStandUpRequest>(MDM_GR_USER, SUB_GR_USER_STANDUP, kServer, "tagUserStandUpRequest"),
    WireExact<tagUserInviteRequest>(MDM_GR_USER, SUB_GR_USER_INVITE_REQ, kServer, "tagUserInviteRequest"),
    WireExact<tagUserRepulseSit>(MDM_GR_USER, SUB_GR_USER_REPULSE_SIT, kServer, "tagUserRepulseSit"),
    WireExact<tagRoomUserID>(MDM_GR_USER, SUB_GR_USER_KICK_USER, kServer, "user id"),
    WireExact<tagRoomUserID>(MDM_GR_USER, SUB_GR_USER_CALL, kServer, "user id"),
    WireCounted<tagRoomChatRequestHead, WCHAR>(MDM_GR_USER, SUB_GR_USER_CHAT, kServer, 0, ROOM_MAX_CHAT_BYTES,
                                               "tagRoomChatRequestHead + text"),
    WireExact<tagRoomExpressionRequest>(MDM_GR_USER, SUB_GR_USER_EXPRESSION, kServer, "tagRoomExpressionRequest"),
    WireCounted<tagRoomChatRequestHead, WCHAR>(MDM_GR_USER, SUB_GR_WISPER_CHAT, kServer, 0, ROOM_MAX_WISPER_CHARS,
                                               "tagRoomChatRequestHead + text"),
    WireExact<tagRoomExpressionRequest>(MDM_GR_USER, SUB_GR_WISPER_EXPRESSION, kServer, "tagRoomExpressionRequest"),
    WireCounted<tagWisperMultiHead, WCHAR>(MDM_GR_USER, SUB_GR_WISPER_MULTI, kServer, 0, ROOM_MAX_WISPER_CHARS,
                                           "tagWisperMultiHead + text"),
    // The item bar's purchase.
    WireExact<tagPropertyBuyRequest>(MDM_GR_USER, SUB_GR_PROPERTY_BUY, kServer, "tagPropertyBuyRequest"),
    WireExact<tagTrumpetRequest>(MDM_GR_USER, SUB_GR_PROPERTY_TRUMPET, kServer, "tagTrumpetRequest"),
    // A game's bank requests, relayed from its client: its query is completed by the lobby.
    WireExact<tagGameBankQuery>(MDM_GR_INSURE, SUB_GR_GAME_BANK_QUERY, kServer, "tagGameBankQuery"),
    // The room bank's deposit, withdrawal and transfer, from the lobby's bank or a game.
    WireExact<tagBankAmount>(MDM_GR_INSURE, SUB_GR_BANK_SAVE, kServer, "tagBankAmount"),
    WireExact<tagBankAmount>(MDM_GR_INSURE, SUB_GR_BANK_TAKE, kServer, "tagBankAmount"),
    WireExact<tagBankTransfer>(MDM_GR_INSURE, SUB_GR_BANK_TRANSFER, kServer, "tagBankTransfer"),
    WireExact<tagBankGameTake>(MDM_GR_INSURE, SUB_GR_BANK_GAME_TAKE, kServer, "tagBankGameTake"),
    WireTail<tagWireNoHead>(MDM_GR_INSURE, WIRE_ANY_SUB, kServer, ROOM_RELAY_MAX, "bank request"),
    WireCounted<tagSendMessageHead, WCHAR>(MDM_GR_MANAGE, SUB_GR_SEND_MESSAGE, kServer,
                                           offsetof(tagSendMessageHead, wLength), 128, "tagSendMessageHead + text"),
    WireExact<tagRoomUserID>(MDM_GR_MANAGE, SUB_GR_KILL_USER, kServer, "user id"),
    WireEmpty(MDM_GR_MANAGE, SUB_GR_OPTION_QUERY, kServer, "server options query"),
    WireExact<tagGameServerOptions>(MDM_GR_MANAGE, SUB_GR_OPTION_SAVE, kServer, "tagGameServerOptions"),
    WireExact<tagLimitUserChat>(MDM_GR_MANAGE, SUB_GR_LIMIT_USER_CHAT, kServer, "tagLimitUserChat"),
    WireText<tagWireNoHead>(MDM_GR_MANAGE, SUB_GR_KICK_ALL_USER, kServer, 128, "notice text"),
    WireExact<tagDismissGame>(MDM_GR_MANAGE, SUB_GR_DISMISS_GAME, kServer, "table id"),
    WireExact<tagMatchValue>(MDM_GR_MATCH, SUB_GR_MATCH_FEE, kServer, "fee"),
    WireEmpty(MDM_GR_MATCH, SUB_GR_MATCH_SIGNUP, kServer, "match sign-up"),
    WireEmpty(MDM_GR_MATCH, SUB_GR_MATCH_TICKET, kServer, "match ticket"),
    // The game client's messages, relayed on the room connection; its table chat as the
    // room's own chat request.
    WireCounted<tagRoomChatRequestHead, WCHAR>(MDM_GF_FRAME, SUB_GF_USER_CHAT, kServer, 0, ROOM_MAX_CHAT_BYTES * 2,
                                               "tagRoomChatRequestHead + text"),
    WireTail<tagWireNoHead>(MDM_GF_FRAME, WIRE_ANY_SUB, kServer, ROOM_RELAY_MAX, "frame message"),
    WireTail<tagWireNoHead>(MDM_GF_GAME, WIRE_ANY_SUB, kServer, ROOM_RELAY_MAX, "game message"),
};

// Same order as kServerRules, with a WIRE_ANY_SUB rule placed after the specific rules of its main
// command: 100/202 has its own 148-byte tagPrizePoolMessage rule ahead of the general frame rule.
// A new rule belongs at its sorted place. The 255 of the two byte-counted lists is the most a BYTE
// can count, not what the room keeps: 255 columns of 34 bytes and the count byte make 8671 bytes,
// although ROOM_MAX_COLUMNS is 32.
constexpr tagWireMessageRule kClientRules[] = {
    WireExact<tagRoomLogonSuccess>(MDM_GR_LOGON, SUB_GR_LOGON_SUCCESS, kClient, "tagRoomLogonSuccess"),
    WireText<tagRoomLogonFailure>(MDM_GR_LOGON, SUB_GR_LOGON_FAILURE, kClient, WIRE_TO_END,
                                  "tagRoomLogonFailure + text"),
    WireTail<tagWireNoHead>(MDM_GR_LOGON, SUB_GR_LOGON_FINISH, kClient, WIRE_TO_END, "logon finished"),
    WireExact<tagRoomUpdateNotify>(MDM_GR_LOGON, SUB_GR_UPDATE_NOTIFY, kClient, "tagRoomUpdateNotify"),

    WireCountedByte<tagRoomByteCount, tagColumnItem>(MDM_GR_CONFIG, SUB_GR_CONFIG_COLUMN, kClient, 0, 255,
                                                     "count + tagColumnItem[]"),
    WireTail<tagRoomServerConfig>(MDM_GR_CONFIG, SUB_GR_CONFIG_SERVER, kClient, WIRE_TO_END, "tagRoomServerConfig"),
    WireCountedByte<tagRoomByteCount, tagPropertyInfo>(MDM_GR_CONFIG, SUB_GR_CONFIG_PROPERTY, kClient, 0, 255,
                                                       "count + tagPropertyInfo[]"),
    WireTail<tagWireNoHead>(MDM_GR_CONFIG, SUB_GR_CONFIG_LEVEL, kClient, WIRE_TO_END, "level table"),
    WireTail<tagRoomUserRight>(MDM_GR_CONFIG, SUB_GR_CONFIG_USER_RIGHT, kClient, WIRE_TO_END, "tagRoomUserRight"),

    WireExact<tagUserInvite>(MDM_GR_USER, SUB_GR_USER_INVITE, kClient, "tagUserInvite"),
    WireTail<tagWireNoHead>(MDM_GR_USER, SUB_GR_USER_FRAME_RELAY, kClient, ROOM_RELAY_MAX, "frame relay"),
    WireExact<tagRoomUserID>(MDM_GR_USER, SUB_GR_USER_CALL, kClient, "calling user id"),
    WireTail<tagRoomUserHead>(MDM_GR_USER, SUB_GR_USER_ENTER, kClient, WIRE_TO_END, "tagRoomUserHead + extras"),
    WireTail<tagRoomUserScore>(MDM_GR_USER, SUB_GR_USER_SCORE, kClient, WIRE_TO_END, "tagRoomUserScore"),
    WireTail<tagRoomUserStatus>(MDM_GR_USER, SUB_GR_USER_STATUS, kClient, WIRE_TO_END, "tagRoomUserStatus"),
    WireText<tagRoomRequestFailure>(MDM_GR_USER, SUB_GR_REQUEST_FAILURE, kClient, WIRE_TO_END,
                                    "tagRoomRequestFailure + text"),
    WireCounted<tagRoomChatHead, WCHAR>(MDM_GR_USER, SUB_GR_USER_CHAT, kClient, 0, MaxItems<tagRoomChatHead, WCHAR>(),
                                        "tagRoomChatHead + text"),
    WireExact<tagRoomExpression>(MDM_GR_USER, SUB_GR_USER_EXPRESSION, kClient, "tagRoomExpression"),
    WireCounted<tagRoomChatHead, WCHAR>(MDM_GR_USER, SUB_GR_WISPER_CHAT, kClient, 0,
                                        MaxItems<tagRoomChatHead, WCHAR>(), "tagRoomChatHead + text"),
    WireExact<tagRoomExpression>(MDM_GR_USER, SUB_GR_WISPER_EXPRESSION, kClient, "tagRoomExpression"),
    WireExact<tagPropertyEffect>(MDM_GR_USER, SUB_GR_PROPERTY_EFFECT, kClient, "tagPropertyEffect"),
    WireText<tagPropertyMessageHead>(MDM_GR_USER, SUB_GR_PROPERTY_MESSAGE, kClient, 256, "tagPropertyMessageHead + text"),
    WireTail<tagWireNoHead>(MDM_GR_USER, SUB_GR_PROPERTY_IGNORED, kClient, WIRE_TO_END, "ignored"),
    WireExact<tagMemberOrderUpdate>(MDM_GR_USER, SUB_GR_MEMBER_ORDER, kClient, "tagMemberOrderUpdate"),
    WireExact<tagTrumpetMessage>(MDM_GR_USER, SUB_GR_PROPERTY_TRUMPET, kClient, "tagTrumpetMessage"),
    WireText<tagRoomRequestFailure>(MDM_GR_USER, SUB_GR_PROPERTY_NOTICE, kClient, WIRE_TO_END,
                                    "tagRoomRequestFailure + text"),

    WireCounted<tagTableInfoHead, tagTableStatus>(MDM_GR_STATUS, SUB_GR_TABLE_INFO, kClient, 0,
                                                  MaxItems<tagTableInfoHead, tagTableStatus>(),
                                                  "count + tagTableStatus[]"),
    WireExact<tagTableStatusUpdate>(MDM_GR_STATUS, SUB_GR_TABLE_STATUS, kClient, "tagTableStatusUpdate"),

    // Bank messages: their own table comes with the bank.
    WireTail<tagWireNoHead>(MDM_GR_INSURE, WIRE_ANY_SUB, kClient, WIRE_TO_END, "bank message"),

    WireExact<tagServerOptionNotice>(MDM_GR_MANAGE, SUB_GR_SERVER_OPTION, kClient, "tagServerOptionNotice"),

    WireExact<tagMatchValue>(MDM_GR_MATCH, SUB_GR_MATCH_FEE, kClient, "fee"),
    WireExact<tagMatchNumber>(MDM_GR_MATCH, SUB_GR_MATCH_NUMBER, kClient, "tagMatchNumber"),
    WireExact<tagMatchStatus>(MDM_GR_MATCH, SUB_GR_MATCH_STATUS, kClient, "tagMatchStatus"),
    WireExact<tagMatchDesc>(MDM_GR_MATCH, SUB_GR_MATCH_DESC, kClient, "tagMatchDesc"),
    WireExact<tagMatchAwards>(MDM_GR_MATCH, SUB_GR_MATCH_AWARDS, kClient, "tagMatchAwards"),
    WireExact<tagMatchValue>(MDM_GR_MATCH, SUB_GR_MATCH_VALUE, kClient, "value"),
    WireEmpty(MDM_GR_MATCH, SUB_GR_MATCH_TICKET, kClient, "ticket needed"),

    WireExact<tagPrizePoolMessage>(MDM_GF_FRAME, SUB_GF_PRIZE_POOL, kClient, "tagPrizePoolMessage"),
    WireTail<tagWireNoHead>(MDM_GF_FRAME, WIRE_ANY_SUB, kClient, ROOM_RELAY_MAX, "frame message"),
    WireTail<tagWireNoHead>(MDM_GF_GAME, WIRE_ANY_SUB, kClient, ROOM_RELAY_MAX, "game message"),

    WireTail<tagRoomUserID>(MDM_GR_ACCOUNT, SUB_GR_LOGON_ELSEWHERE, kClient, WIRE_TO_END, "logon elsewhere"),

    WireCounted<tagSystemMessageHead, WCHAR>(MDM_CM_SYSTEM, SUB_CM_SYSTEM_MESSAGE, kClient,
                                             offsetof(tagSystemMessageHead, wLength),
                                             MaxItems<tagSystemMessageHead, WCHAR>(), "tagSystemMessageHead + text"),
    // The text's length is checked against the tail by the handler: action records follow it.
    WireTail<tagActionMessageHead>(MDM_CM_SYSTEM, SUB_CM_ACTION_MESSAGE, kClient, WIRE_TO_END,
                                   "tagActionMessageHead + text + actions"),
};

// What the lobby's bank window takes of a room's bank messages (first byte 0): each is
// read as far as its record, so a shorter one is refused.
constexpr tagWireMessageRule kBankRules[] = {
    WireTail<tagBankInfo>(MDM_GR_INSURE, SUB_GR_BANK_INFO, kClient, WIRE_TO_END, "tagBankInfo"),
    WireText<tagBankDone>(MDM_GR_INSURE, SUB_GR_BANK_DONE, kClient, WIRE_TO_END, "tagBankDone + text"),
    WireText<tagBankFailure>(MDM_GR_INSURE, SUB_GR_BANK_FAILURE, kClient, WIRE_TO_END, "tagBankFailure + text"),
    WireTail<tagBankTarget>(MDM_GR_INSURE, SUB_GR_BANK_TARGET, kClient, WIRE_TO_END, "tagBankTarget"),
};

// Two limits of the server rules need working out. A chat request is counted in WCHAR items
// although wChatLength holds bytes, because the message carries twice that many bytes: five
// characters and the terminator give 12, so 24 bytes follow the 10-byte head, 34 in all. The user
// rule allows 4 + 66 = 70 bytes of extras behind its 13-byte head, 83 in all.
constexpr CWireMessageTable kServerTable(kServerRules);
// Here 3/201 is read with tagRoomChatHead, whose 14 bytes include the sender's id that the 10-byte
// request lacks, and whose length counts characters instead of bytes. A message checked against
// the table of the other direction would be measured by the wrong head.
constexpr CWireMessageTable kClientTable(kClientRules);
// Kept apart from kClientTable because both cover main command 5. There a single catch-all rule
// without a head takes every bank message; here subs 100 to 103 have heads of 31, 17, 5 and 69
// bytes, and other subs have no rule.
constexpr CWireMessageTable kBankTable(kBankRules);
} // namespace

// The table has static storage and is initialised at compile time, so a caller may keep the
// reference, must not free it, and can use it even while other globals are being constructed.
const CWireMessageTable& GetRoomServerTable()
{
    return kServerTable;
}

// For messages arriving from the room server. A bank message that passes here has not been
// measured against its record; that takes the table from GetRoomBankTable.
const CWireMessageTable& GetRoomClientTable()
{
    return kClientTable;
}

// The rules state sizes, not contents, so telling the lobby's messages from a game client's, whose
// cbGame is ROOM_BANK_GAME, is left to the caller.
const CWireMessageTable& GetRoomBankTable()
{
    return kBankTable;
}
