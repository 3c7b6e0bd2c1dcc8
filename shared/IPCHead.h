#pragma once
// Head of every packet on the channel between the lobby and a game client.
#include <windows.h>

constexpr WORD IPC_VERSION = 1;
constexpr WORD IPC_PACKET_MAX_SIZE = 10240; // head included
constexpr WORD IPC_DATA_MAX_SIZE = 10232;   // behind the head

#pragma pack(push, 1)
struct tagIPCHead
{
    WORD wVersion;    // IPC_VERSION
    WORD wPacketSize; // head + data bytes, 8..IPC_PACKET_MAX_SIZE
    WORD wMainCmdID;
    WORD wSubCmdID;
};
#pragma pack(pop)

static_assert(sizeof(tagIPCHead) == 8);
static_assert(IPC_PACKET_MAX_SIZE == sizeof(tagIPCHead) + IPC_DATA_MAX_SIZE);
