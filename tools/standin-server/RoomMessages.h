#pragma once
// The messages a room sends, built from the room's own records.
#include <windows.h>

#include "tools/standin-server/PlayKit.h"
#include "tools/standin-server/RoomScenario.h"

#include <string>
#include <vector>

// 3/100: the head and the nickname, group name and signature as typed extras.
tagPlayFrame RoomUserFrame(const tagRoomUser& user);
// 3/102 with the user's seat and status (0: the user left).
tagPlayFrame RoomStatusFrame(const tagRoomUser& user);
// 3/101
tagPlayFrame RoomScoreFrame(const tagRoomUser& user);
// 4/100 and 4/101
tagPlayFrame TableInfoFrame(const std::vector<tagTableStatus>& tables);
tagPlayFrame TableStatusFrame(WORD table, const tagTableStatus& status);
// 1/101 and 3/103: the code, then the text with its terminator.
tagPlayFrame RoomLogonFailureFrame(DWORD code, const std::wstring& text);
tagPlayFrame RoomRequestFailureFrame(DWORD code, const std::wstring& text);
// 2/100
tagPlayFrame ColumnsFrame(const std::vector<tagColumnItem>& columns);
// 2/102
tagPlayFrame ItemsFrame(const std::vector<tagPropertyInfo>& items);
