#pragma once
// Head of every server message; the command's packed record follows it.
#include <windows.h>

#pragma pack(push, 1)
struct TCP_Command
{
    WORD wMainCmdID;
    WORD wSubCmdID;
};
#pragma pack(pop)

static_assert(sizeof(TCP_Command) == 4);
