// The room's chat and user-menu commands, and a menu as a list of items: the room builds
// its user menus as such a list first (what a test reads), then makes the skinned menu
// from it.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

// User menus and the chat area's commands.
constexpr UINT IDM_ROOM_COPY_NAME = 32779;
constexpr UINT IDM_ROOM_LOCATE_USER = 32780;
constexpr UINT IDM_ROOM_WHISPER = 32781;
constexpr UINT IDM_ROOM_SHOW_DETEST_OFF = 32791; // hide detested users' messages
constexpr UINT IDM_ROOM_SHOW_ALL = 32792;
constexpr UINT IDM_ROOM_SHOW_FRIENDS = 32793;
constexpr UINT IDM_ROOM_USER_INFO = 32803;       // information lines, no action
constexpr UINT IDM_ROOM_CANCEL_TARGET = 32819;
constexpr UINT IDM_ROOM_SET_TARGET = 32820;
constexpr UINT IDM_ROOM_SEARCH_USER = 32821;
constexpr UINT IDM_ROOM_INVITE_USER = 32822;
constexpr UINT IDM_ROOM_MANAGE_USERS = 32830;
constexpr UINT IDM_ROOM_LOOKON_USER = 32832;
constexpr UINT IDM_ROOM_PLAY_WITH_USER = 32834;
constexpr UINT IDM_ROOM_MORE_COLOR = 32840;
constexpr UINT IDM_ROOM_KICK_USER = 32874;
constexpr UINT IDM_ROOM_BAN_ROOM_CHAT = 32892;
constexpr UINT IDM_ROOM_ALLOW_ROOM_CHAT = 32894;
constexpr UINT IDM_ROOM_BAN_GAME_CHAT = 32896;
constexpr UINT IDM_ROOM_BAN_WISPER = 32899;
constexpr UINT IDM_ROOM_ALLOW_WISPER = 32901;
constexpr UINT IDM_ROOM_ALLOW_GAME_CHAT = 32902;
constexpr UINT IDM_ROOM_CALL_USER = 32903;
constexpr UINT IDM_ROOM_JOIN_TABLE = 33001;
// Nine preset chat colours, then eight that do nothing.
constexpr UINT IDM_ROOM_CHAT_COLOR_FIRST = 1224;
constexpr UINT IDM_ROOM_CHAT_COLOR_LAST = 1240;
// Phrase n of the phrase menu is IDM_ROOM_PHRASE_FIRST + n.
constexpr UINT IDM_ROOM_PHRASE_FIRST = 1324;
constexpr UINT IDM_ROOM_PHRASE_LAST = 1340;

struct tagRoomMenuItem
{
    UINT uCommand = 0;       // 0 for a separator
    std::wstring strText;    // empty for a separator
    bool bEnabled = true;
    bool bChecked = false;
    bool bDefault = false;

    bool IsSeparator() const { return uCommand == 0; }
};

using CRoomMenuItems = std::vector<tagRoomMenuItem>;
