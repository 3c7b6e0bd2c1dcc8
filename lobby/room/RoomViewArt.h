// The room view's pictures: bitmap ids of the lobby's resources, as the room's art set
// numbers them (the frame painters in top-left, top-middle, top-right, middle-left,
// middle-right, bottom-left, bottom-middle, bottom-right order).
#pragma once

#include <windows.h>

#include "platform/framework/ModuleState.h"

namespace RoomArt
{
inline constexpr UINT kEncircleChat[8] = {256, 257, 258, 254, 255, 251, 252, 253};
inline constexpr UINT kEncircleTable[8] = {227, 228, 229, 225, 226, 222, 223, 224};
inline constexpr UINT kEncircleUserList[8] = {248, 249, 250, 246, 247, 243, 244, 245};
inline constexpr UINT kEncircleAppointment[8] = {256, 257, 258, 246, 247, 243, 244, 245};

constexpr UINT IDB_ROOM_USER_LIST = 242;   // with the PNG overlay "BT_USER_LIST_HIDE" or "..._SHOW"
constexpr UINT IDB_ROOM_QUIT = 293;
constexpr UINT IDB_ROOM_SEARCH_TABLE = 294;
constexpr UINT IDB_ROOM_SETTING = 295;
constexpr UINT IDB_ROOM_MANAGE = 296;
constexpr UINT IDB_ROOM_TRUMPET = 305;
constexpr UINT IDB_ROOM_PHRASE = 306;
constexpr UINT IDB_ROOM_SEND_CHAT = 307;
constexpr UINT IDB_ROOM_APPOINTMENT = 462;
constexpr UINT IDB_ROOM_PRIZE_POOL = 464;

// The module that holds a bitmap: the resource chain's, else the program's.
inline HINSTANCE BitmapModule(UINT uBitmapID)
{
    HINSTANCE hInstance = AfxFindResourceHandle(MAKEINTRESOURCEW(uBitmapID), RT_BITMAP);
    return hInstance != nullptr ? hInstance : AfxGetInstanceHandle();
}
} // namespace RoomArt
