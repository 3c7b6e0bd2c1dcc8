// The user-service centre's requests and replies of the logon server (main 3): machine
// binding, login password, phone binding, point-card recharge and the personal details.
// Passwords travel only as their MD5 texts (33 characters with the terminator).
#pragma once

#include <windows.h>

#include "shared/UserServiceRecords.h"

#include <cstring>
#include <cwchar>
#include <vector>

constexpr WORD SUB_GP_MODIFY_MACHINE = 100;
constexpr WORD SUB_GP_MODIFY_LOGON_PASS = 101;
constexpr WORD SUB_GP_PHONE_BIND_CODE = 104;
constexpr WORD SUB_GP_PHONE_BIND_CODE_RESULT = 105;
constexpr WORD SUB_GP_PHONE_BIND = 106;
constexpr WORD SUB_GP_PHONE_BIND_RESULT = 107;
constexpr WORD SUB_GP_CARD_RECHARGE = 108;
constexpr WORD SUB_GP_CARD_RECHARGE_RESULT = 109;
constexpr WORD SUB_GP_USER_INDIVIDUAL = 301;
constexpr WORD SUB_GP_QUERY_INDIVIDUAL = 302;
constexpr WORD SUB_GP_MODIFY_INDIVIDUAL = 303;

constexpr WORD USER_CENTER_MD5_LEN = 33;
constexpr WORD USER_CENTER_MOBILE_LEN = 12;
constexpr WORD USER_CENTER_SMS_LEN = 8;
constexpr WORD USER_CENTER_CARD_LEN = 32;
// Typed extras behind a details record (tagModifyIndividualHead, tagUserIndividualHead).
constexpr WORD USER_INDIVIDUAL_MAX_EXTRAS = 16309;

// Typed-extra types of the personal details, each a terminated UTF-16 text.
constexpr WORD DTP_GP_UI_RESERVE_TEXT = 2; // read only
constexpr WORD DTP_GP_UI_IGNORED = 3;
constexpr WORD DTP_GP_UI_QQ = 4;
constexpr WORD DTP_GP_UI_EMAIL = 5;
constexpr WORD DTP_GP_UI_SEAT_PHONE = 6;
constexpr WORD DTP_GP_UI_MOBILE_PHONE = 7;
constexpr WORD DTP_GP_UI_RESERVE_SHORT = 8; // read only
constexpr WORD DTP_GP_UI_DWELLING = 9;
constexpr WORD DTP_GP_UI_POSTAL_CODE = 10;
constexpr WORD DTP_GP_UI_COUNTRY = 11;
constexpr WORD DTP_GP_UI_PROVINCE = 12;
constexpr WORD DTP_GP_UI_CITY = 13;
constexpr WORD DTP_GP_UI_EDUCATION = 14;
constexpr WORD DTP_GP_UI_HOME_PAGE = 15;
constexpr WORD DTP_GP_UI_MSN = 16;

#pragma pack(push, 1)
// 3/100: action 1 binds, 0 unbinds.
struct tagModifyMachine
{
    BYTE cbBind;
    DWORD dwUserID;
    DWORD dwClientAddr;
    WCHAR szPassword[USER_CENTER_MD5_LEN];
    WCHAR szMachineID[USER_CENTER_MD5_LEN];
};

// 3/101: the new password's MD5 text first.
struct tagModifyLogonPass
{
    DWORD dwUserID;
    DWORD dwClientAddr;
    WCHAR szNewPassword[USER_CENTER_MD5_LEN];
    WCHAR szOldPassword[USER_CENTER_MD5_LEN];
};

// 3/104
struct tagPhoneBindCode
{
    WCHAR szMobilePhone[USER_CENTER_MOBILE_LEN];
};

// 3/106
struct tagPhoneBind
{
    DWORD dwUserID;
    WCHAR szMobilePhone[USER_CENTER_MOBILE_LEN];
    WCHAR szVerifyCode[USER_CENTER_SMS_LEN];
};

// 3/108
struct tagCardRecharge
{
    DWORD dwUserID;
    WCHAR szCardAccount[USER_CENTER_CARD_LEN];
    WCHAR szCardPassword[USER_CENTER_MD5_LEN];
};

// 3/302
struct tagQueryIndividual
{
    DWORD dwUserID;
    DWORD dwClientAddr;
    WCHAR szPassToken[USER_CENTER_MD5_LEN];
};

// 3/303: then the typed extras of the non-empty fields.
struct tagModifyIndividualHead
{
    BYTE cbReserved;
    DWORD dwClientAddr;
    DWORD dwUserID;
    WCHAR szPassToken[USER_CENTER_MD5_LEN];
};

// 3/301: then the typed extras of the details.
struct tagUserIndividualHead
{
    DWORD dwUserID;
};
#pragma pack(pop)

static_assert(sizeof(tagModifyMachine) == 141);
static_assert(sizeof(tagModifyLogonPass) == 140);
static_assert(sizeof(tagPhoneBindCode) == 24);
static_assert(sizeof(tagPhoneBind) == 44);
static_assert(sizeof(tagCardRecharge) == 134);
static_assert(sizeof(tagQueryIndividual) == 74);
static_assert(sizeof(tagModifyIndividualHead) == 75);


// 3/103 as it goes: the head, then the signature's characters and its terminator only.
inline std::vector<BYTE> MakeUnderWriteRequest(const tagModifyUnderWriteHead& head, LPCWSTR pszUnderWrite)
{
    const size_t nChars = std::wcslen(pszUnderWrite) + 1;
    std::vector<BYTE> data(sizeof(head) + nChars * sizeof(WCHAR));
    std::memcpy(data.data(), &head, sizeof(head));
    std::memcpy(data.data() + sizeof(head), pszUnderWrite, nChars * sizeof(WCHAR));
    return data;
}
