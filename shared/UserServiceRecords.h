// The logon server's user services (main 3): the personal signature's change and the
// two answers every user service gets.
#pragma once

#include <windows.h>

#include <cstddef>

constexpr WORD MDM_GP_USER_SERVICE = 3;
constexpr WORD SUB_GP_MODIFY_UNDERWRITE = 103;
constexpr WORD SUB_GP_OPERATE_SUCCESS = 900;
constexpr WORD SUB_GP_OPERATE_FAILURE = 901;
// The signature's characters with the terminator.
constexpr WORD MAX_UNDERWRITE_CHARS = 32;

#pragma pack(push, 1)
// Then the new signature, its characters and terminator only.
struct tagModifyUnderWriteHead
{
    DWORD dwUserID;
    DWORD dwClientAddr;
    WCHAR szPassToken[33];
};

// Then a text to show (may be empty).
struct tagOperateResultHead
{
    DWORD dwResultCode;
};
#pragma pack(pop)
static_assert(sizeof(tagModifyUnderWriteHead) == 74);
