// The SMS verification messages on the logon connection (main command 1, sub ids in
// LogonRecords.h): code requests (5 reset password, 6 unlock machine), the code submission
// (9) and their replies (7, 8, 10). Packed, little-endian, texts UTF-16 terminated inside
// their arrays; requests start zero-filled.
#pragma once

#include <windows.h>

#include <cstddef>

// Text lengths, terminator included.
constexpr int PHONE_ACCOUNT_LEN = 32;
constexpr int PHONE_MOBILE_LEN = 12;
constexpr int PHONE_CODE_LEN = 8;

// What the mode byte of a submission means.
constexpr BYTE PHONE_MODE_RESET_PASSWORD = 0;
constexpr BYTE PHONE_MODE_UNLOCK_MACHINE = 1;

#pragma pack(push, 1)

// Sub 5 or 6.
struct tagPhoneCodeRequest
{
    WCHAR szAccounts[PHONE_ACCOUNT_LEN];
    WCHAR szMobilePhone[PHONE_MOBILE_LEN];
};

// Sub 9.
struct tagPhoneVerifyRequest
{
    BYTE cbMode;
    WCHAR szAccounts[PHONE_ACCOUNT_LEN];
    WCHAR szMobilePhone[PHONE_MOBILE_LEN];
    WCHAR szVerifyCode[PHONE_CODE_LEN];
};

// Subs 7, 8 and 10: the result code, then a terminated text of any length up to the end of
// the message (the server may leave the terminator out; read no further than the message).
struct tagPhoneResult
{
    LONG lResultCode;
};

#pragma pack(pop)

constexpr WORD PHONE_RESULT_TEXT_OFFSET = sizeof(tagPhoneResult);

static_assert(sizeof(tagPhoneCodeRequest) == 88);
static_assert(offsetof(tagPhoneCodeRequest, szMobilePhone) == 64);
static_assert(sizeof(tagPhoneVerifyRequest) == 105);
static_assert(offsetof(tagPhoneVerifyRequest, szAccounts) == 1);
static_assert(offsetof(tagPhoneVerifyRequest, szMobilePhone) == 65);
static_assert(offsetof(tagPhoneVerifyRequest, szVerifyCode) == 89);
static_assert(sizeof(tagPhoneResult) == 4);
