// The daily check-in on the logon server (main 103), on a connection of its own: the query
// of the series (1, answered 2), an SMS code for the seventh day on (3, answered 4) and the
// sign-in itself (5, answered 6). Packed, little-endian, texts UTF-16 terminated inside
// their arrays; replies carry a text to the end of the message.
#pragma once

#include <windows.h>

#include <cstddef>

constexpr WORD MDM_GP_SIGN_IN = 103;
constexpr WORD SUB_GP_SIGNIN_QUERY = 1;       // client -> server
constexpr WORD SUB_GP_SIGNIN_INFO = 2;        // server -> client
constexpr WORD SUB_GP_SIGNIN_CODE = 3;        // client -> server
constexpr WORD SUB_GP_SIGNIN_CODE_RESULT = 4; // server -> client
constexpr WORD SUB_GP_SIGNIN_SUBMIT = 5;      // client -> server
constexpr WORD SUB_GP_SIGNIN_RESULT = 6;      // server -> client

constexpr int SIGNIN_DAYS = 7;
constexpr int SIGNIN_MOBILE_LEN = 12;
constexpr int SIGNIN_CODE_LEN = 8;
// From this many days signed on, a sign-in asks for an SMS code.
constexpr WORD SIGNIN_CODE_FROM_DAYS = 7;

// The code a sign-in carries while no SMS code is asked for: six characters both ends
// agree on. A setting of the lobby and a [server] key of the stand-in, both with this
// built-in value.
constexpr WCHAR SIGNIN_PLACEHOLDER_DEFAULT[] = L"QD2016";
constexpr int SIGNIN_PLACEHOLDER_CHARS = 6;

#pragma pack(push, 1)
// Sub 1.
struct tagSignInQuery
{
    DWORD dwUserID;
};

// Sub 2, then the error text.
struct tagSignInInfoHead
{
    WORD wSignDays;
    BYTE cbTodaySigned;
    BYTE cbReserved;
    DWORD dwReward[SIGNIN_DAYS];
    DWORD dwReserved;
    LONG lErrorCode;
};

// Sub 3.
struct tagSignInCodeRequest
{
    WCHAR szMobilePhone[SIGNIN_MOBILE_LEN];
};

// Sub 5.
struct tagSignInSubmit
{
    DWORD dwUserID;
    WCHAR szMobilePhone[SIGNIN_MOBILE_LEN];
    WCHAR szVerifyCode[SIGNIN_CODE_LEN];
};

// Subs 4 and 6, then the text to show.
struct tagSignInResult
{
    LONG lResultCode;
};
#pragma pack(pop)

static_assert(sizeof(tagSignInQuery) == 4);
static_assert(sizeof(tagSignInInfoHead) == 40);
static_assert(offsetof(tagSignInInfoHead, dwReward) == 4);
static_assert(offsetof(tagSignInInfoHead, lErrorCode) == 36);
static_assert(sizeof(tagSignInCodeRequest) == 24);
static_assert(sizeof(tagSignInSubmit) == 44);
static_assert(offsetof(tagSignInSubmit, szVerifyCode) == 28);
static_assert(sizeof(tagSignInResult) == 4);
static_assert(sizeof(SIGNIN_PLACEHOLDER_DEFAULT) / sizeof(WCHAR) == SIGNIN_PLACEHOLDER_CHARS + 1);
