// The logon server's bank (main 3): the safe box of ingots, its safe logon and password.
// Requests carry their amounts as 64-bit values; MD5 texts and machine ids are 33 characters.
#pragma once

#include <windows.h>

#include "shared/UserServiceRecords.h"

constexpr WORD SUB_GP_INSURE_PASSWORD = 102;
constexpr WORD SUB_GP_INSURE_SAVE = 400;
constexpr WORD SUB_GP_INSURE_TAKE = 401;
constexpr WORD SUB_GP_INSURE_INFO = 403;
constexpr WORD SUB_GP_INSURE_QUERY = 404;
constexpr WORD SUB_GP_INSURE_DONE = 405;
constexpr WORD SUB_GP_INSURE_FAILURE = 406;
constexpr WORD SUB_GP_INSURE_LOGON = 412;
constexpr WORD SUB_GP_INSURE_LOGON_OK = 413;
constexpr WORD SUB_GP_INSURE_LOGON_FAIL = 414;
constexpr WORD SUB_GP_INSURE_GAME_QUERY = 415;
constexpr WORD SUB_GP_INSURE_GAME = 416;

// The kind a request names when no game's room is meant.
constexpr WORD INSURE_ANY_KIND = 255;

#pragma pack(push, 1)
// An auction row: ingots per parcel and the parcels.
struct tagPresellCommodityInfo
{
    LONGLONG lParcelAmount;
    DWORD dwParcelCount;
};

// 3/102: the new password's MD5 text first.
struct tagInsurePasswordRequest
{
    DWORD dwUserID;
    DWORD dwClientAddr;
    WCHAR szNewPassword[33];
    WCHAR szOldPassword[33];
};

// 3/400: the address comes before the kind here, after it in 3/401.
struct tagInsureSaveRequest
{
    DWORD dwUserID;
    DWORD dwClientAddr;
    WORD wKindID;
    LONGLONG lAmount;
    WCHAR szMachineID[33];
};

// 3/401
struct tagInsureTakeRequest
{
    DWORD dwUserID;
    WORD wKindID;
    DWORD dwClientAddr;
    LONGLONG lAmount;
    WCHAR szMachineID[33];
};

// 3/404: the address is 0 on a new link, set after a safe logon.
struct tagInsureQueryRequest
{
    DWORD dwUserID;
    DWORD dwClientAddr;
};

// 3/412
struct tagInsureLogonRequest
{
    DWORD dwUserID;
    DWORD dwClientAddr;
    WCHAR szPassword[33];
    WCHAR szMachineID[33];
};

// 3/415
struct tagInsureGameQueryRequest
{
    DWORD dwUserID;
    DWORD dwClientAddr;
    WORD wKindID;
};

// 3/403; a longer reply is read as far as this.
struct tagInsureInfoReply
{
    WORD wReserved[3];
    LONGLONG lCarried;
    LONGLONG lSafe;
    LONGLONG lMinTransfer;
    WCHAR szAuctionAccount[64];
    BYTE cbReserved[128];
    tagPresellCommodityInfo Rows[3];
};

// 3/405: then a text to show (may be empty).
struct tagInsureDoneReply
{
    DWORD dwReserved;
    LONGLONG lCarried;
    LONGLONG lSafe;
};

// 3/416
struct tagInsureGameReply
{
    LONGLONG lInGame;
    LONGLONG lSafe;
};
#pragma pack(pop)

static_assert(sizeof(tagPresellCommodityInfo) == 12);
static_assert(sizeof(tagInsurePasswordRequest) == 140);
static_assert(sizeof(tagInsureSaveRequest) == 84);
static_assert(sizeof(tagInsureTakeRequest) == 84);
static_assert(sizeof(tagInsureQueryRequest) == 8);
static_assert(sizeof(tagInsureLogonRequest) == 140);
static_assert(sizeof(tagInsureGameQueryRequest) == 10);
static_assert(sizeof(tagInsureInfoReply) == 322);
static_assert(sizeof(tagInsureDoneReply) == 20);
static_assert(sizeof(tagInsureGameReply) == 16);

#include <cstddef>

// Gifts: the target checked (3/407, answered 3/408), the gift itself (3/402, answered
// 3/417 with the receipt, or 3/405 / 3/406), and the gift log of a day or of the last seven
// days (3/409, answered by rows 3/410 and the end 3/411).
constexpr WORD SUB_GP_INSURE_TRANSFER = 402;
constexpr WORD SUB_GP_INSURE_TRANSFER_CHECK = 407;
constexpr WORD SUB_GP_INSURE_TRANSFER_TARGET = 408;
constexpr WORD SUB_GP_INSURE_RECORD_QUERY = 409;
constexpr WORD SUB_GP_INSURE_RECORD = 410;
constexpr WORD SUB_GP_INSURE_RECORD_END = 411;
constexpr WORD SUB_GP_INSURE_TRANSFER_RECEIPT = 417;

// The rebate and the auction: the rebate state, its claim and its log (one line per
// gift the rebate came from), and the auction's parcels offered from the safe.
constexpr WORD SUB_GP_REBATE_QUERY = 399;
constexpr WORD SUB_GP_REBATE_STATE = 418;
constexpr WORD SUB_GP_REBATE_FAILURE = 419;
constexpr WORD SUB_GP_REBATE_LOG_QUERY = 420;
constexpr WORD SUB_GP_REBATE_LOG_END = 422;
constexpr WORD SUB_GP_REBATE_LOG_LINE = 423;
constexpr WORD SUB_GP_AUCTION_COMMIT = 424;
constexpr WORD SUB_GP_AUCTION_INFO = 425;
constexpr WORD SUB_GP_AUCTION_RESULT = 426;

// What a rebate query asks for (3/399).
enum : BYTE
{
    INSURE_REBATE_CLAIM = 1,
    INSURE_REBATE_REFRESH = 2,
    INSURE_REBATE_LOG = 3,
};

#pragma pack(push, 1)
// 3/402: by-name 1 when the target is a user name, 0 a game id in decimal.
struct tagInsureTransferRequest
{
    DWORD dwUserID;
    DWORD dwClientAddr;
    BYTE cbByName;
    LONGLONG lAmount;
    WCHAR szTarget[32];
    WCHAR szMachineID[33];
};

// 3/407
struct tagInsureTransferCheck
{
    BYTE cbByName;
    WCHAR szTarget[32];
};

// 3/408: the receiver as the server found it.
struct tagInsureTransferTarget
{
    DWORD dwGameID;
    WCHAR szNickName[32];
};

// 3/409 and 3/420: all-seven-days 1 for the last seven days up to the day, 0 for the day only.
struct tagInsureRecordQuery
{
    DWORD dwUserID;
    BYTE cbAllDays;
    SYSTEMTIME Day;
};
using tagRebateLogRequest = tagInsureRecordQuery;

// 3/410 and 3/423: one gift; the rebate log fills in the rebate it earned.
struct tagInsureRecord
{
    DWORD dwRecordID;
    DWORD dwSourceGameID;
    DWORD dwTargetGameID;
    WCHAR szSourceNickName[32];
    WCHAR szTargetNickName[32];
    LONGLONG lAmount;
    SYSTEMTIME Time;
    LONGLONG lRebate;
};

// 3/417: the new amounts, then a gift record up to its time (no rebate).
constexpr size_t INSURE_RECEIPT_RECORD_BYTES = offsetof(tagInsureRecord, lRebate);
struct tagInsureTransferReceipt
{
    LONGLONG lCarried;
    LONGLONG lSafe;
    BYTE cbRecord[INSURE_RECEIPT_RECORD_BYTES];
};

// 3/399
struct tagRebateQueryRequest
{
    DWORD dwUserID;
    DWORD dwClientAddr;
    BYTE cbAction;
    WCHAR szMachineID[33];
};

// 3/424: the account is cut to 64 characters; the reserved bytes are zero.
struct tagAuctionCommitRequest
{
    DWORD dwUserID;
    DWORD dwClientAddr;
    WCHAR szMachineID[33];
    WCHAR szAccount[64];
    BYTE cbReserved[128];
    tagPresellCommodityInfo Rows[3];
};

// 3/418: then a text to show (may be empty).
struct tagRebateStateReply
{
    DWORD dwReserved;
    LONGLONG lRebate;
    LONGLONG lRebateUnit;
};

// 3/425
struct tagAuctionInfoReply
{
    WCHAR szAccount[64];
    tagPresellCommodityInfo Rows[3];
};
#pragma pack(pop)

static_assert(sizeof(tagInsureTransferRequest) == 147);
static_assert(sizeof(tagInsureTransferCheck) == 65);
static_assert(sizeof(tagInsureTransferTarget) == 68);
static_assert(sizeof(tagInsureRecordQuery) == 21);
static_assert(sizeof(tagInsureRecord) == 172);
static_assert(sizeof(tagInsureTransferReceipt) == 180);
static_assert(sizeof(tagRebateQueryRequest) == 75);
static_assert(sizeof(tagAuctionCommitRequest) == 366);
static_assert(sizeof(tagRebateStateReply) == 20);
static_assert(sizeof(tagAuctionInfoReply) == 164);
