#pragma once
// The stand-in's built-in logon service: logon by account (1/2), game ID (1/1)
// and WeChat (1/12) against the [user] entries, the whole server list after a
// success, the rooms of kinds (2/2) and the online counts (2/3). A command with
// a rule of its own never reaches it (Scenario.h).
//
// A logon, found by account and the MD5 text of "password", by "game-id" and
// the password, or by "wechat-union" and "wechat-token", ends by its user's
// "outcome":
//   success        1/100 (the user), the list unasked: 2/100 types, 2/101 kinds,
//                  2/102 nodes, 2/103 pages, 2/104 rooms, 2/105, 2/200; then 1/102
//                  with close-delay and reserve-delay of [server]
//   fail           1/101 fail-code (default 1) and fail-text
//   unlock         1/101 code 255 and fail-text (default empty)
//   card           1/103 card-seed; a request with logon flags 0 on the same link
//                  then succeeds, after card-refuse such answers were refused
//                  (1/101 code 4) over the server's life
//   identity       1/106; a request with the ID-card flag (and id-card, when the
//                  user names one) then succeeds, another ID card fails
//   update-must    1/200 {1, 0}
//   update-advise  1/200 {0, 1} while the logon flags ask for the version check
//                  (flags 3); a logon that declined the update (flags 1) succeeds
// SMS steps, by account: a code request (1/5 reset, 1/6 unlock) is answered
// 1/7 or 1/8 {result, text}: 0 when the user exists and the mobile number is
// the user's "mobile" (any number when the user has none). A submission (1/9)
// is answered 1/10: 0 when the code is also the user's "sms-code" (default
// 123456); unlocking passes the user's unlock outcome for the server's life.
// Registration (1/3, the whole record): names are taken by any [user] account
// or nick, ignoring case; a free account and nickname with a 32-character
// password text log the new user on as a success does (next user id, game id
// above all others), else 1/101 with code 5 (account taken), 6 (nick taken)
// or 1 (bad record). Checks: 1/4 account answered 1/104 text, 1/11 nickname
// answered 1/105 {0 free | 1 taken or empty, text}.
// An unknown user or a wrong password gets 1/101 code 3. Every request is
// checked against the logon server's message table first: one of another size
// than its record is refused (logged "refused <main>/<sub> size <n> <why>"),
// answered as a bad request (1/101, or the check's or SMS step's own reply,
// with code 1; a list request gets nothing) and the link stays served. An
// empty 1/2, the lobby's answer to a WeChat logon's identity check, carries no
// identity form and gets the same. The WeChat request carries no logon flags:
// it counts as a first logon (flags 3).
//
// Entry keys (numbers decimal or 0x..; texts at most 31 characters):
//   [user]  account password game-id user-id nick face-id custom-id face-url
//           gender score insure insure-unset machine-bound mobile pass-token
//           underwrite member-order rebate-switch rebate-unit wechat-union
//           wechat-token outcome fail-code fail-text card-seed card-refuse
//           id-card sms-code
//           search-room (the server id the user search finds the user in)
//           bank-password bank-min-transfer bank-refuse bank-drop (the bank, below)
//           bank-gift-log (made-up gifts of the gift log, below)
//           insure-pass-refuse signin-days signin-today signin-reward signin-error
//           signin-error-text signin-refuse signin-placeholder (the bank password and
//           the check-in, below)
//           and, read by the room service (RoomPlay.h): user-right master-right
//           master-order
//   [type]  type-id join-id sort-id name
//   [game]  kind-id type-id join-id sort-id game-id name process online full
//           (online and full default to the sums over the kind's rooms)
//   [node]  node-id kind-id join-id sort-id name
//   [page]  page-id kind-id node-id sort-id name
//   [room]  server-id kind-id node-id sort-id port online full address name
//           in-list (0: only sent when its kind's rooms are asked for)
//           online-step (added to the count at every online query answered)
//           and the room service's keys (RoomScenario.h)
// User search (4/101), by game id or by a part of the nickname (any case): answered
// 4/201 with the users (at most 16) whose "search-room" names a [room], as playing there;
// logged "search game-id <id> nick "<text>" found <n>".
// Signature change (3/103) of a logged-on user with the user's pass token: answered
// 3/900 {0, text} and kept as the user's underwrite, else 3/901 {3, text}; logged
// "underwrite user <id> "<text>" ok|refused[ dropped]"; the centre's "center-*" keys (below) script
// it too.
// Bank (main 3) of a logged-on user, amounts 64-bit: a safe logon (3/412) with the MD5
// text of the user's "bank-password" is answered 3/413, else 3/414 {1, text}; the info
// query (3/404) 3/403 with the user's score, insure and "bank-min-transfer"; the in-game
// query (3/415) 3/416; a deposit (3/400) or withdrawal (3/401) moves the amount between
// score and insure and is answered 3/405 {0, carried, safe, text}, or 3/406 {code, text}
// for an amount of 0 or less, more than there is, or while "bank-refuse" (a text) is set;
// the password change (3/102) with the old MD5 text is answered 3/900 and kept, else
// 3/901. "bank-drop" = n: the next n money requests are carried out and the link is then
// closed before the answer. An unknown user gets 3/406 (3/414, 3/901) with code 3.
// Logged "bank user <id> logon ok|refused", "bank user <id> info carried <n> safe <n>",
// "bank user <id> game carried <n> safe <n>", "bank user <id> deposit|withdraw <amount>
// ok carried <n> safe <n>[ dropped]" (each line one request carried out), "... fail
// <why>", "bank user <id> password ok|refused"; no password is logged.
// Gifts (main 3, LogonBankGift.cpp) of a logged-on user: the receiver's check (3/407, by
// game id, or by name: the account, else the nickname) is answered 3/408 {game id, nick},
// or 3/406 {code, text} for no such user or the user self; the gift (3/402, same target
// forms) moves the amount from the sender's insure to the receiver's and is answered 3/417
// {carried, safe, record} with a new record, or 3/406 for an amount of 0 or less, below
// "bank-min-transfer", above the insure, while "bank-refuse" is set, or no receiver;
// "bank-drop" drops the link after a gift as after a deposit. The gift log (3/409) sends
// 3/410 for each gift of the user (given or taken) on the day, or on the seven days up to
// it, oldest first, then 3/411. "bank-gift-log = <days ago> <count>" (repeatable) adds
// count made-up gifts on that day, alternately given and taken (the first 3000000000
// ingots, then 1000 x n). Logged "bank gift check <target> found <game id>|fail <why>",
// "bank user <id> gift <amount> to <game id> ok safe <n> receiver safe <n>[ dropped]" or
// "... fail <why>", "bank user <id> gift log <yyyy-mm-dd> days <1|7> rows <n>".
// First bank password (3/430) of a logged-on user whose "insure-unset" is 1, carrying a
// 32-character MD5 text: answered 3/431 {0} and the user's bank password counts as set for
// the server's life; a user with "insure-pass-refuse = 1", another user or a password
// already set gets 3/431 {1}. Logged "insure-pass user <id> ok|refused" (never the text).
// Daily check-in (main 103), by user id: a query (103/1) is answered 103/2 with the user's
// "signin-days" (default 0) and "signin-today" (0 or 1), the rewards "signin-reward" x day
// (default 100) and error 0, or with "signin-error" (non-zero) and "signin-error-text" for
// that user, or error 3 for a user not logged on. An SMS code request (103/3) is answered
// 103/4 {0, text} when a logged-on user has that "mobile", else {2, text}. A sign-in
// (103/5) is answered 103/6 {0, text} when the mobile is the user's and the code is the
// user's "sms-code" from 7 days signed on, else the user's "signin-placeholder" (default
// the placeholder both ends share, SignInRecords.h); it then counts today as signed and one
// day more for the server's life. Refused: 1 today already signed, 2 wrong mobile, 3 wrong
// code, 4 a user with "signin-refuse = 1" (its "signin-error-text", when given). Logged
// "signin query user <id> days <n> today <0|1>", "signin code ok|refused" and
// "signin user <id> ok|refused <code>" (never the code).
// User-service centre (main 3, LogonUserCenter.cpp) of a logged-on user: machine binding
// (3/100) with the MD5 text of the user's password sets or clears "machine-bound"; the login
// password (3/101) with the old MD5 text becomes the new one (the next logon takes the new
// password; the pass token follows); both answered 3/900 {0, text}, else 3/901 {code,
// text}. Phone binding: a code request (3/104) for 11 digits no user is bound to is
// answered 3/105 {0, text}, else {1, text}; a binding (3/106) of a user with no "mobile"
// and the user's "sms-code" binds the number, 3/107 {0, text}, else {1 bound already | 3
// wrong code, text}. Point-card recharge (3/108) with the user's "card-account" and the
// MD5 text of "card-password" adds "card-amount" to the score once: 3/109 {0, text}; a used
// card {2, text}, a wrong card {1, text}. Details: a query (3/302) with the pass token is
// answered 3/301 with the user's details as typed extras (types 4 to 16 and 2, from the
// keys "detail-qq" "detail-email" "detail-seat-phone" "detail-mobile" "detail-address"
// "detail-postal" "detail-country" "detail-province" "detail-city" "detail-degree"
// "detail-home" "detail-msn" "detail-name"), else 3/901; a change (3/303) replaces them
// all by its extras, 3/900. Scripted per user: "center-refuse" (a text) refuses every such
// request with code 1 and that text; "center-silent = 1" takes them unanswered (the
// client's timeout); "center-drop" = n: the next n are carried out and the link is then
// closed before the answer. Logged "center user <id> <what> ok|refused <code>[ dropped]"
// or "... silent"; passwords, codes and card passwords are never logged.
// Rebate and auction (main 3) of a logged-on user, amounts 64-bit. [user] keys:
//   rebate-amount (the current rebate, default 0; "rebate-unit" is the unit it is claimed
//   in), rebate-rows (log lines, 0 to 100), rebate-refuse (a text: claims refused with it),
//   rebate-drop (n: the next n claims are carried out and the link is closed before the
//   answer), auction-account (text), auction-refuse (a text: commits refused with it),
//   auction-drop (as rebate-drop, for commits).
// A rebate query (3/399) to refresh (action 2) is answered 3/418 {0, rebate, unit}; a claim
// (action 1) moves the whole units of the rebate into the safe and is answered 3/418 with
// "元宝返还领取成功，已存入您的保险柜！", or 3/419 {1, text} when the rebate is below the unit
// (or the unit is 0 or less), the safe cannot hold it in 64 bits, or "rebate-refuse" is set;
// another action gets 3/419. The rebate log (3/420) sends 3/423 per line, then 3/422: line
// i (from 0) is record i + 1 from the user's game id and nick to game id 30001 + i, nick
// "玩家<i+1>", amount 10000 × (i + 1), rebate 100 × (i + 1), dated today minus (i mod 7)
// days at 12:<i mod 60>; a day query gets that day's lines, the seven-day query all.
// An auction commit (3/424) whose rows fit the safe (every product and sum in 64 bits, a
// row with parcels has ingots) and whose account is not empty is kept and answered 3/425
// (the account and rows) and 3/426 {0, "拍卖信息提交成功！"}; else 3/901 {1, text}. The info
// query (3/403) carries the kept account and rows (first 170000, 1800000 and 19000000
// ingots a parcel, no parcels).
// Logged "bank user <id> rebate refresh rebate <n> unit <n>", "bank user <id> rebate claim
// <n> ok rebate <n> safe <n>[ dropped]", "bank user <id> rebate claim fail <why>",
// "bank user <id> rebate log <m>-<d>|all lines <n>", "bank user <id> rebate action <n> fail
// action", "bank user <id> auction commit
// <ingots> ok[ dropped]", "bank user <id> auction commit fail <why>".
// A user is bound to the lobby's machine unless its "machine-bound" is 0.
// The id keys named first are required and unique within their section.
#include <windows.h>

#include "shared/BankRecords.h"
#include "shared/LogonRecords.h"
#include "shared/ServerListRecords.h"
#include "shared/UserSearchRecords.h"
#include "shared/UserCenterRecords.h"
#include "shared/UserServiceRecords.h"
#include "shared/wire/WireDispatch.h"
#include "tools/standin-server/EntryReader.h"
#include "tools/standin-server/PlayKit.h"
#include "tools/standin-server/Scenario.h"

#include <set>
#include <string>
#include <vector>

// Records of one list message at most this large, cut at whole records.
constexpr size_t LOGON_PLAY_LIST_CHUNK = 16376;
// Failure codes of the service's own refusals.
constexpr DWORD LOGON_PLAY_BAD_REQUEST = 1;
constexpr DWORD LOGON_PLAY_BAD_IDCARD = 2;
constexpr DWORD LOGON_PLAY_NO_USER = 3;
constexpr DWORD LOGON_PLAY_BAD_CARD = 4;
constexpr DWORD LOGON_PLAY_ACCOUNT_TAKEN = 5;
constexpr DWORD LOGON_PLAY_NICK_TAKEN = 6;
// Results of the SMS replies.
constexpr LONG LOGON_PLAY_SMS_NO_USER = 1;
constexpr LONG LOGON_PLAY_SMS_BAD_MOBILE = 2;
constexpr LONG LOGON_PLAY_SMS_BAD_CODE = 3;

// What one link has been asked for, so the answer to a check is taken.
struct tagPlayLinkState
{
    int nCardUser = -1;     // the user shown the security card
    int nIdentityUser = -1; // the user asked for the ID card
    bool bDropLink = false; // close the link after this request, unanswered
};

class CLogonPlay
{
public:
    enum class Outcome
    {
        Success,
        Fail,
        Unlock,
        Card,
        Identity,
        UpdateMust,
        UpdateAdvise,
    };
    struct tagUser
    {
        std::wstring Account;
        std::wstring Password;
        std::wstring PassToken;
        std::wstring Nick;
        std::wstring FaceURL;
        std::wstring Mobile;
        std::wstring UnderWrite;
        std::wstring WeChatUnion;
        std::wstring WeChatToken;
        std::wstring FailText;
        std::wstring IdCard;
        std::wstring SmsCode = L"123456";
        std::wstring PasswordMd5; // what a logon request carries
        DWORD dwUserID = 0;
        DWORD dwGameID = 0;
        WORD wFaceID = 0;
        DWORD dwCustomID = 0;
        BYTE cbGender = 0;
        LONGLONG lScore = 0;
        LONGLONG lInsure = 0;
        DWORD dwInsureUnset = 0;
        BYTE cbMachineBound = 1; // the lobby shows its safety tip after logon for 0
        int nMemberOrder = -1; // -1: no member extra
        DWORD dwRebateSwitch = 0;
        LONGLONG lRebateUnit = 0;
        Outcome outcome = Outcome::Success;
        DWORD dwFailCode = 1;
        DWORD dwCardSeed = 1;
        DWORD dwCardRefuse = 0; // answers still to refuse
        DWORD dwUserRight = 0;   // what a room tells the user at its logon
        DWORD dwMasterRight = 0;
        BYTE cbMasterOrder = 0;
        WORD wSearchRoom = 0;    // where the user search finds the user, 0 nowhere
        std::wstring BankPasswordMd5; // of "bank-password"
        LONGLONG lBankMinTransfer = 0;
        std::wstring BankRefuse;  // every money request refused with it
        DWORD dwBankDrop = 0;     // money requests still to drop the link after
        std::vector<std::pair<WORD, WORD>> GiftLogDays; // "bank-gift-log": days ago, count
        // The bank password and the daily check-in (LogonSignIn.cpp).
        bool bInsurePassRefuse = false;
        WORD wSignInDays = 0;
        bool bSignedToday = false;
        DWORD dwSignInReward = 100;
        LONG lSignInError = 0;
        std::wstring SignInErrorText;
        bool bSignInRefuse = false;
        std::wstring SignInPlaceholder;
        // The user-service centre (LogonUserCenter.cpp).
        std::wstring Details[17]; // by typed-extra type
        std::wstring CenterRefuse;
        bool bCenterSilent = false;
        DWORD dwCenterDrop = 0;
        std::wstring CardAccount;
        std::wstring CardPasswordMd5;
        LONGLONG lCardAmount = 0;
        bool bCardUsed = false;
        std::wstring MachineID;
        // The rebate and the auction (LogonBankRebate.cpp).
        LONGLONG lRebate = 0;
        DWORD dwRebateRows = 0;
        std::wstring RebateRefuse;
        DWORD dwRebateDrop = 0;
        std::wstring AuctionAccount;
        tagPresellCommodityInfo AuctionRows[3] = {{170000, 0}, {1800000, 0}, {19000000, 0}};
        std::wstring AuctionRefuse;
        DWORD dwAuctionDrop = 0;
    };
    struct tagRoom
    {
        tagGameServer Record{};
        bool bInList = true;
        DWORD dwOnlineStep = 0;
    };

    // Reads the entries of the scenario; on failure error names the line and
    // the play is empty.
    bool Build(const CScenario& scenario, std::wstring& error);

    // The requests the service answers, each checked against the logon
    // server's message table before its handler runs.
    static const CWireDispatcher<CLogonPlay>& Dispatcher();
    // The service answers this command.
    bool Serves(WORD mainCmd, WORD subCmd) const;
    // The answer to a command it serves, in sending order; log gets the lines
    // (without the link id) saying what was done.
    void OnCommand(tagPlayLinkState& state, WORD mainCmd, WORD subCmd, const BYTE* data, size_t size,
                   std::vector<tagPlayFrame>& out, std::vector<std::wstring>& log);

    const std::vector<tagUser>& Users() const { return m_Users; }
    const std::vector<tagGameCategory>& Types() const { return m_Types; }
    const std::vector<tagGameKind>& Kinds() const { return m_Kinds; }
    const std::vector<tagGameGroup>& Nodes() const { return m_Nodes; }
    const std::vector<tagGameListPage>& Pages() const { return m_Pages; }
    const std::vector<tagRoom>& Rooms() const { return m_Rooms; }

    // The port a room really listens on, for the list from now on.
    void SetRoomPort(WORD serverID, WORD port);
    // The user of this id once a logon of it succeeded (or its registration),
    // else null: only such users may enter a room.
    const tagUser* LoggedOnUser(DWORD userID) const;

private:
    // The link and the answer of the request a handler serves.
    struct tagPlayCall
    {
        tagPlayLinkState& State;
        std::vector<tagPlayFrame>& Out;
        std::vector<std::wstring>& Log;
    };

    // Handlers of the dispatcher: the message has the size its rule allows.
    // False when the service cannot use what the table let through.
    bool OnLogon(const CWireMessage& message);
    bool OnRegister(const CWireMessage& message);
    bool OnNameCheck(const CWireMessage& message);
    bool OnPhone(const CWireMessage& message);
    bool OnKindRooms(const CWireMessage& message);
    bool OnOnlineQuery(const CWireMessage& message);
    bool OnUserSearch(const CWireMessage& message);
    bool OnUnderWrite(const CWireMessage& message);
    // The bank (LogonBank.cpp).
    bool OnInsureLogon(const CWireMessage& message);
    bool OnInsureQuery(const CWireMessage& message);
    bool OnInsureGame(const CWireMessage& message);
    bool OnInsureSave(const CWireMessage& message);
    bool OnInsureTake(const CWireMessage& message);
    bool OnInsurePassword(const CWireMessage& message);
    tagUser* BankUser(DWORD userID);
    void InsureFail(WORD subCmd, DWORD code, const std::wstring& text);
    bool MoveInsure(DWORD userID, LONGLONG amount, bool deposit);
    bool OnSetInsurePass(const CWireMessage& message);
    // Gifts (LogonBankGift.cpp).
    bool OnTransferCheck(const CWireMessage& message);
    bool OnTransfer(const CWireMessage& message);
    bool OnRecordQuery(const CWireMessage& message);
    tagUser* GiftReceiver(BYTE byName, const std::wstring& target);
    static bool ReadGiftKeys(CEntryReader& reader, tagUser& user);
    std::vector<tagInsureRecord> m_GiftRecords; // made by gifts, oldest first
    bool OnSignInQuery(const CWireMessage& message);
    bool OnSignInCode(const CWireMessage& message);
    bool OnSignInSubmit(const CWireMessage& message);
    // The [user] keys of the bank password and the check-in; false after the reader's error.
    static bool ReadSignInKeys(CEntryReader& reader, tagUser& user);
    static std::vector<LPCWSTR> SignInKeys();
    tagUser* FindLoggedOn(DWORD userID);
    // The user-service centre (LogonUserCenter.cpp).
    bool OnModifyMachine(const CWireMessage& message);
    bool OnModifyLogonPass(const CWireMessage& message);
    bool OnPhoneBindCode(const CWireMessage& message);
    bool OnPhoneBind(const CWireMessage& message);
    bool OnCardRecharge(const CWireMessage& message);
    bool OnQueryIndividual(const CWireMessage& message);
    bool OnModifyIndividual(const CWireMessage& message);
    // Null, after the refusal (or nothing, while silent), when the request is not carried out.
    tagUser* CenterUser(DWORD userID, WORD replySub, const std::wstring& what);
    void CenterReply(WORD replySub, DWORD code, const std::wstring& text, DWORD userID, const std::wstring& what);
    static bool ReadCenterKeys(CEntryReader& reader, tagUser& user);
    static std::vector<LPCWSTR> ServiceKeys();
    // The rebate and the auction (LogonBankRebate.cpp).
    bool OnRebateQuery(const CWireMessage& message);
    bool OnRebateLog(const CWireMessage& message);
    bool OnAuctionCommit(const CWireMessage& message);
    static bool ReadRebateKeys(CEntryReader& reader, tagUser& user);
    static std::vector<LPCWSTR> WithRebateKeys(std::vector<LPCWSTR> keys);
    static void FillAuction(const tagUser& user, tagInsureInfoReply& reply);

    bool NameTaken(const std::wstring& name, bool nick) const;
    int FindAccount(const std::wstring& account) const;
    void AddSuccess(const tagUser& user, std::vector<tagPlayFrame>& out, std::vector<std::wstring>& log);
    DWORD RoomOnline(const tagRoom& room) const;
    DWORD KindOnline(size_t kind) const;

    std::vector<tagUser> m_Users;
    std::vector<tagGameCategory> m_Types;
    std::vector<tagGameKind> m_Kinds;
    std::vector<bool> m_KindOnlineGiven; // else the sum over its rooms
    std::vector<bool> m_KindFullGiven;
    std::vector<tagGameGroup> m_Nodes;
    std::vector<tagGameListPage> m_Pages;
    std::vector<tagRoom> m_Rooms;
    WORD m_wCloseDelay = 0;
    WORD m_wReserveDelay = 0;
    bool m_bLoadWords = false;
    WORD m_wEntryWord = 0;
    DWORD m_dwEntryValue = 0;
    DWORD m_dwOnlineQueries = 0; // answered so far: steps the counts
    std::set<DWORD> m_LoggedOn;  // user ids
    tagPlayCall* m_pCall = nullptr; // while a handler runs
};
