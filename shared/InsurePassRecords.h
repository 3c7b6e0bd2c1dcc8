// The first bank (safe-box) password of a user who has none yet, on the logon server's
// user-service command (main 3, UserServiceRecords.h). Packed, little-endian.
#pragma once

#include <windows.h>

#include <cstddef>

#include "shared/UserServiceRecords.h"

constexpr WORD SUB_GP_SET_INSURE_PASS = 430;        // client -> server
constexpr WORD SUB_GP_SET_INSURE_PASS_RESULT = 431; // server -> client

#pragma pack(push, 1)
// Sub 430: the password only as its MD5 text, terminator included.
struct tagSetInsurePass
{
    DWORD dwUserID;
    DWORD dwClientAddr;
    WCHAR szInsurePass[33];
};

// Sub 431: the first byte is the result, 0 success; whatever follows is not read.
struct tagSetInsurePassResult
{
    BYTE cbResultCode;
};
#pragma pack(pop)

static_assert(sizeof(tagSetInsurePass) == 74);
static_assert(offsetof(tagSetInsurePass, szInsurePass) == 8);
static_assert(sizeof(tagSetInsurePassResult) == 1);
