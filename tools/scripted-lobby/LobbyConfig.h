// The packets the scripted lobby sends for its room, made by the room's own record
// builders (lobby/room/RoomViewChannelRecords.h) in the order the room sends them.
#pragma once

#include <windows.h>

#include <vector>

#include "tools/scripted-lobby/LobbyScript.h"

namespace ScriptedLobby
{
struct tagPacket
{
    WORD wMain;
    WORD wSub;
    std::vector<BYTE> Data;
};

// 3/100, 3/101, 3/103 (not again), 3/102, the own table's players then those looking
// on as 4/100, 3/104.
std::vector<tagPacket> Configuration(const tagRoom& room, bool bAgain);
// 4/100 of one user.
tagPacket UserEnter(const tagRoomUser& user);
tagPacket UserStatus(DWORD dwUserID, WORD wTableID, WORD wChairID, BYTE cbStatus);
tagPacket UserScore(const tagRoom& room, DWORD dwUserID, SCORE lScore);
} // namespace ScriptedLobby
