/*
 * Builds one compile-time table of message rules for the logon server's connections and hands it
 * out through a single accessor. Each rule joins a main and sub command to the side that receives
 * the message, a size rule drawn from the shared record types, and a label. The rules cover logon,
 * the server list, user services, user search and the daily check-in. Data flows one way: record
 * sizes and limits feed the rule list, the list feeds the table object, and callers get a const
 * reference to that object. Nothing here changes at run time, so no set-up call is needed first.
 */
#include <windows.h>

#include "shared/ServerMessageTable.h"

#include "shared/BankRecords.h"
#include "shared/LogonRecords.h"
#include "shared/PhoneRecords.h"
#include "shared/RegisterRecords.h"
#include "shared/ServerListRecords.h"
#include "shared/InsurePassRecords.h"
#include "shared/SignInRecords.h"
#include "shared/UserCenterRecords.h"
#include "shared/UserSearchRecords.h"
#include "shared/UserServiceRecords.h"
#include "shared/wire/WireFrame.h"

namespace
{
// Names the side that receives a message, not the one that sends it, so the lobby's requests carry
// this value. Every row with it has a bounded size: an exact record, a choice of sizes, or a list,
// text or tail with a stated maximum. SUB_GP_GET_SERVER, for instance, stops at 256 kind ids,
// which is 512 bytes. A new request with a variable part needs such a maximum too if this pattern
// is to hold.
constexpr WireReceiver kServer = WireReceiver::Server;
// Marks the server's replies and notices. The open-ended limit WIRE_TO_END occurs in these rows
// only, on replies whose trailing text or extras have no maximum of their own in the table.
// Swapping the two constants in a row would turn that message's direction round while its size
// rule stayed the same, and the compiler would not object, since both have the same type.
constexpr WireReceiver kClient = WireReceiver::Client;

// Gives the upper record count for list replies that have no protocol limit of their own, by
// dividing WIRE_MAX_DATA by the packed size of one record. The bound therefore follows the struct:
// widening a record lowers its maximum at the next build, with no number to update here. Lists
// whose limit belongs to the protocol, such as the 1024 server ids of an online query, use their
// named constant instead. Being constexpr, the result can stand inside the constant rule list.
template <class Record>
constexpr WORD MaxRecords()
{
    // Integer division drops the remainder, so a partial record at the end never counts. If the
    // limit were 1000 bytes, tagGameKind at 146 bytes would give 6 records, filling 876 bytes. The
    // quotient has to fit in 16 bits, because the explicit cast would cut off higher bits without
    // a warning; the smallest element used, a WORD, gives the largest quotient. Only the records
    // are measured, so the two bytes of a count head in front of them are not deducted.
    return static_cast<WORD>(WIRE_MAX_DATA / sizeof(Record));
}

#pragma pack(push, 1)
// Head of the messages that state their own number of entries: the online query and the two
// online-count replies. The other server lists go out with tagWireNoHead, so their number of
// entries can come only from the length: two tagGameServer records are simply 292 bytes. Packing
// makes no difference to a lone WORD, but it would keep padding out if a wider field were added,
// and any such change alters the wire layout on both sides.
struct tagCountHead
{
    // Number of entries that follow, not a number of bytes. A query for three server ids holds 3
    // here and is 2 + 3 * 2 = 8 bytes long; a reply with three tagOnLineCountItem entries also
    // holds 3 but is 2 + 3 * 6 = 20 bytes. The rules using this head set the minimum to 0, so a
    // message with a zero count consists of these two bytes alone.
    WORD wCount;
};
#pragma pack(pop)

// Sorted by (main, sub).
constexpr tagWireMessageRule kRules[] = {
    // Logon: requests.
    WireExact<tagLogonGameIdRequest>(MDM_GP_LOGON, SUB_GP_LOGON_GAMEID, kServer, "tagLogonGameIdRequest"),
    // The answer to an identity check after a WeChat logon goes out empty.
    WireOneOf(MDM_GP_LOGON, SUB_GP_LOGON_ACCOUNTS, kServer, {0, sizeof(tagLogonAccountRequest)},
              "tagLogonAccountRequest"),
    WireExact<tagAccountRegister>(MDM_GP_LOGON, SUB_GP_REGISTER_ACCOUNTS, kServer, "tagAccountRegister"),
    WireExact<tagCheckRegisterName>(MDM_GP_LOGON, SUB_GP_CHECK_ACCOUNTS, kServer, "tagCheckRegisterName"),
    WireExact<tagPhoneCodeRequest>(MDM_GP_LOGON, SUB_GP_RESET_CODE, kServer, "tagPhoneCodeRequest"),
    WireExact<tagPhoneCodeRequest>(MDM_GP_LOGON, SUB_GP_UNLOCK_CODE, kServer, "tagPhoneCodeRequest"),
    // Logon: phone replies.
    WireText<tagPhoneResult>(MDM_GP_LOGON, SUB_GP_RESET_CODE_RESULT, kClient, WIRE_TO_END, "tagPhoneResult + text"),
    WireText<tagPhoneResult>(MDM_GP_LOGON, SUB_GP_UNLOCK_CODE_RESULT, kClient, WIRE_TO_END, "tagPhoneResult + text"),
    WireExact<tagPhoneVerifyRequest>(MDM_GP_LOGON, SUB_GP_VERIFY_SUBMIT, kServer, "tagPhoneVerifyRequest"),
    WireText<tagPhoneResult>(MDM_GP_LOGON, SUB_GP_VERIFY_RESULT, kClient, WIRE_TO_END, "tagPhoneResult + text"),
    WireExact<tagCheckRegisterName>(MDM_GP_LOGON, SUB_GP_CHECK_NICKNAME, kServer, "tagCheckRegisterName"),
    WireExact<tagLogonWeChatRequest>(MDM_GP_LOGON, SUB_GP_LOGON_WECHAT, kServer, "tagLogonWeChatRequest"),
    // Logon: replies.
    WireTail<tagLogonReplyInfo>(MDM_GP_LOGON, SUB_GP_LOGON_SUCCESS, kClient, WIRE_TO_END, "tagLogonReplyInfo + extras"),
    WireText<tagLogonFailureHead>(MDM_GP_LOGON, SUB_GP_LOGON_FAILURE, kClient, WIRE_TO_END,
                                  "tagLogonFailureHead + text"),
    WireExact<tagLogonFinish>(MDM_GP_LOGON, SUB_GP_LOGON_FINISH, kClient, "tagLogonFinish"),
    WireExact<DWORD>(MDM_GP_LOGON, SUB_GP_SECURITY_CARD, kClient, "card seed"),
    WireText<tagWireNoHead>(MDM_GP_LOGON, SUB_GP_CHECK_ACCOUNTS_RESULT, kClient, WIRE_TO_END, "text"),
    WireText<tagCheckNickNameResult>(MDM_GP_LOGON, SUB_GP_CHECK_NICKNAME_RESULT, kClient, WIRE_TO_END,
                                     "tagCheckNickNameResult + text"),
    WireEmpty(MDM_GP_LOGON, SUB_GP_IDENTITY_CHECK, kClient, "identity check"),
    WireExact<tagLogonUpdateNotice>(MDM_GP_LOGON, SUB_GP_UPDATE_NOTICE, kClient, "tagLogonUpdateNotice"),

    // Server list: requests.
    WireArray<tagWireNoHead, WORD>(MDM_GP_SERVER_LIST, SUB_GP_GET_SERVER, kServer, MAX_SERVER_REQUEST_KINDS,
                                   "kind ids"),
    WireCounted<tagCountHead, WORD>(MDM_GP_SERVER_LIST, SUB_GP_GET_ONLINE, kServer, 0, MAX_ONLINE_QUERY_SERVERS,
                                    "count + server ids"),
    // Server list: replies.
    WireArray<tagWireNoHead, tagGameCategory>(MDM_GP_SERVER_LIST, SUB_GP_LIST_TYPE, kClient,
                                              MaxRecords<tagGameCategory>(), "tagGameCategory[]"),
    WireArray<tagWireNoHead, tagGameKind>(MDM_GP_SERVER_LIST, SUB_GP_LIST_KIND, kClient, MaxRecords<tagGameKind>(),
                                          "tagGameKind[]"),
    WireArray<tagWireNoHead, tagGameGroup>(MDM_GP_SERVER_LIST, SUB_GP_LIST_NODE, kClient, MaxRecords<tagGameGroup>(),
                                           "tagGameGroup[]"),
    WireArray<tagWireNoHead, tagGameListPage>(MDM_GP_SERVER_LIST, SUB_GP_LIST_PAGE, kClient,
                                              MaxRecords<tagGameListPage>(), "tagGameListPage[]"),
    WireArray<tagWireNoHead, tagGameServer>(MDM_GP_SERVER_LIST, SUB_GP_LIST_SERVER, kClient,
                                            MaxRecords<tagGameServer>(), "tagGameServer[]"),
    WireExact<tagRoomEntryValues>(MDM_GP_SERVER_LIST, SUB_GP_ROOM_ENTRY, kClient, "tagRoomEntryValues"),
    WireEmpty(MDM_GP_SERVER_LIST, SUB_GP_LIST_FINISH, kClient, "list finish"),
    WireArray<tagWireNoHead, WORD>(MDM_GP_SERVER_LIST, SUB_GP_SERVER_FINISH, kClient, MaxRecords<WORD>(), "kind ids"),
    WireCounted<tagCountHead, tagOnLineCountItem>(MDM_GP_SERVER_LIST, SUB_GP_KIND_ONLINE, kClient, 0,
                                                  MaxRecords<tagOnLineCountItem>(), "count + tagOnLineCountItem[]"),
    WireCounted<tagCountHead, tagOnLineCountItem>(MDM_GP_SERVER_LIST, SUB_GP_SERVER_ONLINE, kClient, 0,
                                                  MaxRecords<tagOnLineCountItem>(), "count + tagOnLineCountItem[]"),

    // User-service centre: machine binding and login password.
    WireExact<tagModifyMachine>(MDM_GP_USER_SERVICE, SUB_GP_MODIFY_MACHINE, kServer, "tagModifyMachine"),
    WireExact<tagModifyLogonPass>(MDM_GP_USER_SERVICE, SUB_GP_MODIFY_LOGON_PASS, kServer, "tagModifyLogonPass"),
    // User services: the signature's change and the two answers; the bank's password
    // change and its requests and replies.
    WireExact<tagInsurePasswordRequest>(MDM_GP_USER_SERVICE, SUB_GP_INSURE_PASSWORD, kServer,
                                        "tagInsurePasswordRequest"),
    WireText<tagModifyUnderWriteHead>(MDM_GP_USER_SERVICE, SUB_GP_MODIFY_UNDERWRITE, kServer, MAX_UNDERWRITE_CHARS,
                                      "tagModifyUnderWriteHead + signature"),
    // User-service centre: phone binding, point-card recharge and the personal details.
    WireExact<tagPhoneBindCode>(MDM_GP_USER_SERVICE, SUB_GP_PHONE_BIND_CODE, kServer, "tagPhoneBindCode"),
    WireText<tagOperateResultHead>(MDM_GP_USER_SERVICE, SUB_GP_PHONE_BIND_CODE_RESULT, kClient, WIRE_TO_END,
                                   "tagOperateResultHead + text"),
    WireExact<tagPhoneBind>(MDM_GP_USER_SERVICE, SUB_GP_PHONE_BIND, kServer, "tagPhoneBind"),
    WireText<tagOperateResultHead>(MDM_GP_USER_SERVICE, SUB_GP_PHONE_BIND_RESULT, kClient, WIRE_TO_END,
                                   "tagOperateResultHead + text"),
    WireExact<tagCardRecharge>(MDM_GP_USER_SERVICE, SUB_GP_CARD_RECHARGE, kServer, "tagCardRecharge"),
    WireText<tagOperateResultHead>(MDM_GP_USER_SERVICE, SUB_GP_CARD_RECHARGE_RESULT, kClient, WIRE_TO_END,
                                   "tagOperateResultHead + text"),
    WireTail<tagUserIndividualHead>(MDM_GP_USER_SERVICE, SUB_GP_USER_INDIVIDUAL, kClient, WIRE_TO_END,
                                    "tagUserIndividualHead + extras"),
    WireExact<tagQueryIndividual>(MDM_GP_USER_SERVICE, SUB_GP_QUERY_INDIVIDUAL, kServer, "tagQueryIndividual"),
    WireTail<tagModifyIndividualHead>(MDM_GP_USER_SERVICE, SUB_GP_MODIFY_INDIVIDUAL, kServer,
                                      USER_INDIVIDUAL_MAX_EXTRAS, "tagModifyIndividualHead + extras"),
    // The rebate query (claim, refresh).
    WireExact<tagRebateQueryRequest>(MDM_GP_USER_SERVICE, SUB_GP_REBATE_QUERY, kServer, "tagRebateQueryRequest"),
    WireExact<tagInsureSaveRequest>(MDM_GP_USER_SERVICE, SUB_GP_INSURE_SAVE, kServer, "tagInsureSaveRequest"),
    WireExact<tagInsureTakeRequest>(MDM_GP_USER_SERVICE, SUB_GP_INSURE_TAKE, kServer, "tagInsureTakeRequest"),
    WireExact<tagInsureTransferRequest>(MDM_GP_USER_SERVICE, SUB_GP_INSURE_TRANSFER, kServer,
                                        "tagInsureTransferRequest"),
    WireTail<tagInsureInfoReply>(MDM_GP_USER_SERVICE, SUB_GP_INSURE_INFO, kClient, WIRE_TO_END, "tagInsureInfoReply"),
    WireExact<tagInsureQueryRequest>(MDM_GP_USER_SERVICE, SUB_GP_INSURE_QUERY, kServer, "tagInsureQueryRequest"),
    WireText<tagInsureDoneReply>(MDM_GP_USER_SERVICE, SUB_GP_INSURE_DONE, kClient, WIRE_TO_END,
                                 "tagInsureDoneReply + text"),
    WireText<tagOperateResultHead>(MDM_GP_USER_SERVICE, SUB_GP_INSURE_FAILURE, kClient, WIRE_TO_END,
                                   "tagOperateResultHead + text"),
    // Gifts: the target's check and answer, the gift log's query, rows and end.
    WireExact<tagInsureTransferCheck>(MDM_GP_USER_SERVICE, SUB_GP_INSURE_TRANSFER_CHECK, kServer,
                                      "tagInsureTransferCheck"),
    WireTail<tagInsureTransferTarget>(MDM_GP_USER_SERVICE, SUB_GP_INSURE_TRANSFER_TARGET, kClient, WIRE_TO_END,
                                      "tagInsureTransferTarget"),
    WireExact<tagInsureRecordQuery>(MDM_GP_USER_SERVICE, SUB_GP_INSURE_RECORD_QUERY, kServer, "tagInsureRecordQuery"),
    WireExact<tagInsureRecord>(MDM_GP_USER_SERVICE, SUB_GP_INSURE_RECORD, kClient, "tagInsureRecord"),
    WireTail<tagWireNoHead>(MDM_GP_USER_SERVICE, SUB_GP_INSURE_RECORD_END, kClient, WIRE_TO_END, "gift log end"),
    WireExact<tagInsureLogonRequest>(MDM_GP_USER_SERVICE, SUB_GP_INSURE_LOGON, kServer, "tagInsureLogonRequest"),
    WireTail<tagWireNoHead>(MDM_GP_USER_SERVICE, SUB_GP_INSURE_LOGON_OK, kClient, WIRE_TO_END, "safe logon accepted"),
    WireText<tagOperateResultHead>(MDM_GP_USER_SERVICE, SUB_GP_INSURE_LOGON_FAIL, kClient, WIRE_TO_END,
                                   "tagOperateResultHead + text"),
    WireExact<tagInsureGameQueryRequest>(MDM_GP_USER_SERVICE, SUB_GP_INSURE_GAME_QUERY, kServer,
                                         "tagInsureGameQueryRequest"),
    WireTail<tagInsureGameReply>(MDM_GP_USER_SERVICE, SUB_GP_INSURE_GAME, kClient, WIRE_TO_END, "tagInsureGameReply"),
    WireExact<tagInsureTransferReceipt>(MDM_GP_USER_SERVICE, SUB_GP_INSURE_TRANSFER_RECEIPT, kClient,
                                        "tagInsureTransferReceipt"),
    // The rebate's state, failure and log; the auction's commit, rows and result (code and
    // text, both optional).
    WireText<tagRebateStateReply>(MDM_GP_USER_SERVICE, SUB_GP_REBATE_STATE, kClient, WIRE_TO_END,
                                  "tagRebateStateReply + text"),
    WireText<tagOperateResultHead>(MDM_GP_USER_SERVICE, SUB_GP_REBATE_FAILURE, kClient, WIRE_TO_END,
                                   "tagOperateResultHead + text"),
    WireExact<tagRebateLogRequest>(MDM_GP_USER_SERVICE, SUB_GP_REBATE_LOG_QUERY, kServer, "tagRebateLogRequest"),
    WireEmpty(MDM_GP_USER_SERVICE, SUB_GP_REBATE_LOG_END, kClient, "rebate log end"),
    WireExact<tagInsureRecord>(MDM_GP_USER_SERVICE, SUB_GP_REBATE_LOG_LINE, kClient, "tagInsureRecord"),
    WireExact<tagAuctionCommitRequest>(MDM_GP_USER_SERVICE, SUB_GP_AUCTION_COMMIT, kServer, "tagAuctionCommitRequest"),
    WireExact<tagAuctionInfoReply>(MDM_GP_USER_SERVICE, SUB_GP_AUCTION_INFO, kClient, "tagAuctionInfoReply"),
    WireTail<tagWireNoHead>(MDM_GP_USER_SERVICE, SUB_GP_AUCTION_RESULT, kClient, WIRE_TO_END, "code + text"),
    // User services: the first bank password and its answer (read: the first byte).
    WireExact<tagSetInsurePass>(MDM_GP_USER_SERVICE, SUB_GP_SET_INSURE_PASS, kServer, "tagSetInsurePass"),
    WireTail<tagSetInsurePassResult>(MDM_GP_USER_SERVICE, SUB_GP_SET_INSURE_PASS_RESULT, kClient, WIRE_TO_END,
                                     "tagSetInsurePassResult + ignored"),
    WireText<tagOperateResultHead>(MDM_GP_USER_SERVICE, SUB_GP_OPERATE_SUCCESS, kClient, WIRE_TO_END,
                                   "tagOperateResultHead + text"),
    WireText<tagOperateResultHead>(MDM_GP_USER_SERVICE, SUB_GP_OPERATE_FAILURE, kClient, WIRE_TO_END,
                                   "tagOperateResultHead + text"),

    // User search: the request and its answer of at most 16 users.
    WireExact<tagUserSearchRequest>(MDM_GP_USER_SEARCH, SUB_GP_SEARCH_USER, kServer, "tagUserSearchRequest"),
    WireCounted<tagUserSearchHead, tagUserSearchRecord>(MDM_GP_USER_SEARCH, SUB_GP_SEARCH_RESULT, kClient, 0,
                                                        MAX_SEARCH_RESULT_USERS, "count + tagUserSearchRecord[]"),

    // Daily check-in: the query, the SMS code and the sign-in, each with its answer.
    WireExact<tagSignInQuery>(MDM_GP_SIGN_IN, SUB_GP_SIGNIN_QUERY, kServer, "tagSignInQuery"),
    WireText<tagSignInInfoHead>(MDM_GP_SIGN_IN, SUB_GP_SIGNIN_INFO, kClient, WIRE_TO_END, "tagSignInInfoHead + text"),
    WireExact<tagSignInCodeRequest>(MDM_GP_SIGN_IN, SUB_GP_SIGNIN_CODE, kServer, "tagSignInCodeRequest"),
    WireText<tagSignInResult>(MDM_GP_SIGN_IN, SUB_GP_SIGNIN_CODE_RESULT, kClient, WIRE_TO_END, "tagSignInResult + text"),
    WireExact<tagSignInSubmit>(MDM_GP_SIGN_IN, SUB_GP_SIGNIN_SUBMIT, kServer, "tagSignInSubmit"),
    WireText<tagSignInResult>(MDM_GP_SIGN_IN, SUB_GP_SIGNIN_RESULT, kClient, WIRE_TO_END, "tagSignInResult + text"),
};

// Constructed during compilation, so the table exists before any dynamic initialiser runs and can
// be used from the constructors of other global objects. This also means that every rule must be a
// constant expression: a row that calls a non-constexpr helper or reads a run-time value stops the
// build. The unnamed namespace keeps the object private to this source, which leaves the accessor
// below as the way in.
constexpr CWireMessageTable kTable(kRules);
} // namespace

// Gives every caller the same table, for both directions; a program picks out its own side by the
// receiver stored in each rule. The table reaches beyond the logon and server-list commands to
// user services, user search and the check-in, so a change to one of those records also changes
// what is accepted here.
const CWireMessageTable& GetServerMessageTable()
{
    // Returns a reference to an object with static storage duration, so it stays valid until the
    // program ends and the caller must not delete it. No lazy construction takes place, so the
    // first call costs no more than later ones.
    return kTable;
}
