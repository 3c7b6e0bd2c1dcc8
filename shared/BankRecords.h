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
