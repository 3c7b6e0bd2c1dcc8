// The stand-in control module of Hornpool (not shipped): its control ids and the records
// its requests carry, for the tests that drive it. HornpoolControl.cpp says what it logs.
#pragma once

#include <windows.h>

#include "game-frame/skeleton/ClientControlWnd.h"

// Children of the control window.
constexpr UINT IDC_CONTROL_GAME_ID = 1001;    // edit: the user's game id
constexpr UINT IDC_CONTROL_ROUNDS = 1002;     // edit: rounds
constexpr UINT IDC_CONTROL_STOCK = 1003;      // edit: the stock value
constexpr UINT IDC_CONTROL_WIN = 1011;        // sets win for the user (WM_USER+1002)
constexpr UINT IDC_CONTROL_LOSE = 1012;       // sets lose for the user (WM_USER+1002)
constexpr UINT IDC_CONTROL_QUERY_USER = 1013; // asks for the user (WM_USER+1003)
constexpr UINT IDC_CONTROL_REFRESH = 1014;    // asks for the stock (WM_USER+1004)
constexpr UINT IDC_CONTROL_SET_STOCK = 1015;  // sets the stock (WM_USER+1005, the value in wParam)
constexpr UINT IDC_CONTROL_REPLY = 1020;      // static: the last reply

constexpr UINT WM_CONTROL_USER_CONTROL = WM_USER + 1002;
constexpr UINT WM_CONTROL_USER_QUERY = WM_USER + 1003;
constexpr UINT WM_CONTROL_STOCK_QUERY = WM_USER + 1004;
constexpr UINT WM_CONTROL_STOCK_SET = WM_USER + 1005;

constexpr BYTE CONTROL_TYPE_WIN = 1;
constexpr BYTE CONTROL_TYPE_LOSE = 2;

#pragma pack(push, 1)
struct tagHornpoolUserControl // WM_USER+1002, 17 bytes
{
    DWORD dwGameID;
    BYTE cbControlType;
    DWORD dwRounds;
    BYTE cbReserved[8];
};

struct tagHornpoolUserQuery // WM_USER+1003, 73 bytes
{
    DWORD dwGameID;
    BYTE cbAction;
    WCHAR szNickName[34];
};
#pragma pack(pop)

static_assert(sizeof(tagHornpoolUserControl) == 17);
static_assert(sizeof(tagHornpoolUserQuery) == 73);
