// The room view's pictures as it uses them: the frame painters' pieces in the painters'
// order (top-left, top-middle, top-right, middle-left, middle-right, bottom-left,
// bottom-middle, bottom-right), the module that holds a bitmap, and keyed button art.
#pragma once

#include <windows.h>

#include "lobby/room/res/RoomResource.h"
#include "platform/framework/ModuleState.h"
#include "ui/skin/SkinButton.h"

namespace RoomArt
{
inline constexpr UINT kEncircleChat[8] = {IDB_CHAT_AREA_TL, IDB_CHAT_AREA_TM, IDB_CHAT_AREA_TR,
                                          IDB_CHAT_AREA_ML, IDB_CHAT_AREA_MR, IDB_CHAT_AREA_BL,
                                          IDB_CHAT_AREA_BM, IDB_CHAT_AREA_BR};
inline constexpr UINT kEncircleTable[8] = {IDB_TABLE_AREA_TL, IDB_TABLE_AREA_TM, IDB_TABLE_AREA_TR,
                                           IDB_TABLE_AREA_ML, IDB_TABLE_AREA_MR, IDB_TABLE_AREA_BL,
                                           IDB_TABLE_AREA_BM, IDB_TABLE_AREA_BR};
inline constexpr UINT kEncircleUserList[8] = {IDB_USER_LIST_TL, IDB_USER_LIST_TM, IDB_USER_LIST_TR,
                                              IDB_USER_LIST_ML, IDB_USER_LIST_MR, IDB_USER_LIST_BL,
                                              IDB_USER_LIST_BM, IDB_USER_LIST_BR};
// The appointment list: the chat area's top, the user list's sides and foot.
inline constexpr UINT kEncircleAppointment[8] = {IDB_CHAT_AREA_TL, IDB_CHAT_AREA_TM, IDB_CHAT_AREA_TR,
                                                 IDB_USER_LIST_ML, IDB_USER_LIST_MR, IDB_USER_LIST_BL,
                                                 IDB_USER_LIST_BM, IDB_USER_LIST_BR};

// The module that holds a bitmap: the resource chain's, else the program's.
inline HINSTANCE BitmapModule(UINT uBitmapID)
{
    HINSTANCE hInstance = AfxFindResourceHandle(MAKEINTRESOURCEW(uBitmapID), RT_BITMAP);
    return hInstance != nullptr ? hInstance : AfxGetInstanceHandle();
}

// The room's and the private chat's button art is keyed: its corners are the colour key.
// The PNG, when given, is drawn over the strip.
inline void SetKeyedButtonImage(CSkinButton& button, UINT uBitmapID, LPCWSTR pszPng = nullptr)
{
    if (pszPng != nullptr)
        button.SetButtonImage(uBitmapID, pszPng, BitmapModule(uBitmapID), true, true);
    else
        button.SetButtonImage(uBitmapID, BitmapModule(uBitmapID), true, true);
}
} // namespace RoomArt
