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

// ---------------------------------------------------------------------------------------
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
// One line of a gift or rebate log.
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

// 3/399
struct tagRebateQueryRequest
{
    DWORD dwUserID;
    DWORD dwClientAddr;
    BYTE cbAction;
    WCHAR szMachineID[33];
};

// 3/420: one day, or the last seven days.
struct tagRebateLogRequest
{
    DWORD dwUserID;
    BYTE cbAllDays;
    SYSTEMTIME Day;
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

static_assert(sizeof(tagInsureRecord) == 172);
static_assert(sizeof(tagRebateQueryRequest) == 75);
static_assert(sizeof(tagRebateLogRequest) == 21);
static_assert(sizeof(tagAuctionCommitRequest) == 366);
static_assert(sizeof(tagRebateStateReply) == 20);
static_assert(sizeof(tagAuctionInfoReply) == 164);
