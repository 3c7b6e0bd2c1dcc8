// Logon and account messages on the logon connection (main command 1): the requests the
// lobby sends and the replies it takes. Packed, little-endian, texts UTF-16 terminated
// inside their arrays. Requests start from a zero-filled buffer, so bytes after a text's
// terminator and fields a case leaves unset are zero.
#pragma once

#include <windows.h>

#include <cstddef>

constexpr WORD MDM_GP_LOGON = 1;

// Requests.
constexpr WORD SUB_GP_LOGON_GAMEID = 1;
constexpr WORD SUB_GP_LOGON_ACCOUNTS = 2;
constexpr WORD SUB_GP_REGISTER_ACCOUNTS = 3;
constexpr WORD SUB_GP_CHECK_ACCOUNTS = 4;
constexpr WORD SUB_GP_RESET_CODE = 5;
constexpr WORD SUB_GP_UNLOCK_CODE = 6;
constexpr WORD SUB_GP_VERIFY_SUBMIT = 9;
constexpr WORD SUB_GP_CHECK_NICKNAME = 11;
constexpr WORD SUB_GP_LOGON_WECHAT = 12;
// Replies.
constexpr WORD SUB_GP_RESET_CODE_RESULT = 7;
constexpr WORD SUB_GP_UNLOCK_CODE_RESULT = 8;
constexpr WORD SUB_GP_VERIFY_RESULT = 10;
constexpr WORD SUB_GP_LOGON_SUCCESS = 100;
constexpr WORD SUB_GP_LOGON_FAILURE = 101;
constexpr WORD SUB_GP_LOGON_FINISH = 102;
constexpr WORD SUB_GP_SECURITY_CARD = 103;
constexpr WORD SUB_GP_CHECK_ACCOUNTS_RESULT = 104;
constexpr WORD SUB_GP_CHECK_NICKNAME_RESULT = 105;
constexpr WORD SUB_GP_IDENTITY_CHECK = 106;
constexpr WORD SUB_GP_UPDATE_NOTICE = 200;

// Logon flags of a request.
constexpr BYTE LOGON_FLAGS_FIRST = 3;           // first logon, registration
constexpr BYTE LOGON_FLAGS_UPDATE_DECLINED = 1; // the user declined an advised update
constexpr BYTE LOGON_FLAGS_AFTER_CARD = 0;      // sent again after the security card

// A logon failure of this code asks for the machine to be unlocked by SMS.
constexpr DWORD LOGON_RESULT_UNLOCK_MACHINE = 255;

// Every request is built in a buffer of this size.
constexpr WORD LOGON_REQUEST_BUFFER = 16376;

#pragma pack(push, 1)

struct tagLogonGameIdRequest
{
    DWORD dwPlazaVersion;
    WCHAR szMachineID[33];
    DWORD dwGameID;
    DWORD dwClientIP;
    WCHAR szPassword[33];      // MD5 text of the typed password
    BYTE cbLogonFlags;
    BYTE cbIdCardFlag;         // 1: the next field carries the ID-card number
    WCHAR szIdCard[19];
};

struct tagLogonAccountRequest
{
    DWORD dwPlazaVersion;
    WCHAR szMachineID[33];
    DWORD dwClientIP;
    WCHAR szPassword[33];
    WCHAR szAccounts[32];
    BYTE cbLogonFlags;
    BYTE cbIdCardFlag;
    WCHAR szIdCard[19];
};

struct tagLogonWeChatRequest
{
    DWORD dwPlazaVersion;
    DWORD dwClientIP;
    WCHAR szUnionID[64];
    WCHAR szToken[64];
    WCHAR szMachineID[33];
};

// The fixed part of the logon success reply; typed extras follow it.
struct tagLogonReplyInfo
{
    WORD wFaceID;
    DWORD dwUserID;
    DWORD dwGameID;
    DWORD dwReserved;          // not read
    DWORD dwCustomID;
    DWORD dwScoreExtra;
    DWORD dwReserve1;
    DWORD dwReserve2;
    INT64 lUserScore;
    INT64 lUserInsure;
    DWORD dwInsurePassUnset;
    BYTE cbGender;
    BYTE cbMachineBound;
    BYTE cbPhoneMember;
    WCHAR szMobilePhone[12];
    WCHAR szAccounts[32];
    WCHAR szPassToken[33];
    WCHAR szNickName[32];
    WCHAR szReserved[32];      // not read
    WCHAR szCustomFaceURL[256];
    BYTE cbShowLoadWords;
    DWORD dwRebateSwitch;
    INT64 lRebateUnit;
};

// Extras behind the success reply.
constexpr WORD DTP_GP_MEMBER_INFO = 2;     // exactly 17 bytes: order, then 16 bytes of data
constexpr WORD DTP_GP_UNDER_WRITE = 3;     // at most 64 bytes: the signature

// The failure reply: the result code, then a text to the end of the message.
struct tagLogonFailureHead
{
    DWORD dwResultCode;
};

struct tagLogonFinish
{
    WORD wMissionCloseDelay;   // seconds
    WORD wReserveDelay;
};

struct tagLogonUpdateNotice
{
    BYTE cbMustUpdate;
    BYTE cbAdviceUpdate;
    DWORD dwReserved;          // not read
};

#pragma pack(pop)

static_assert(sizeof(tagLogonGameIdRequest) == 184);
static_assert(offsetof(tagLogonGameIdRequest, dwGameID) == 70);
static_assert(offsetof(tagLogonGameIdRequest, szPassword) == 78);
static_assert(offsetof(tagLogonGameIdRequest, cbLogonFlags) == 144);
static_assert(sizeof(tagLogonAccountRequest) == 244);
static_assert(offsetof(tagLogonAccountRequest, szAccounts) == 140);
static_assert(offsetof(tagLogonAccountRequest, cbLogonFlags) == 204);
static_assert(sizeof(tagLogonWeChatRequest) == 330);
static_assert(offsetof(tagLogonWeChatRequest, szMachineID) == 264);
static_assert(sizeof(tagLogonReplyInfo) == 860);
static_assert(offsetof(tagLogonReplyInfo, lUserScore) == 30);
static_assert(offsetof(tagLogonReplyInfo, szMobilePhone) == 53);
static_assert(offsetof(tagLogonReplyInfo, szAccounts) == 77);
static_assert(offsetof(tagLogonReplyInfo, szPassToken) == 141);
static_assert(offsetof(tagLogonReplyInfo, szNickName) == 207);
static_assert(offsetof(tagLogonReplyInfo, szCustomFaceURL) == 335);
static_assert(offsetof(tagLogonReplyInfo, cbShowLoadWords) == 847);
static_assert(offsetof(tagLogonReplyInfo, lRebateUnit) == 852);
static_assert(sizeof(tagLogonFinish) == 4);
static_assert(sizeof(tagLogonUpdateNotice) == 6);
