// What the stand-in control modules of the bull games (not shipped) share: the control ids,
// the records their requests carry, and the window that logs (StandinControl.cpp says what).
// Each game's module gives the table of its buttons and the request each one sends.
#pragma once

#include <windows.h>

#include <cstddef>

#include "game-frame/skeleton/ClientControlWnd.h"

// Children of the control window.
constexpr UINT IDC_CONTROL_GAME_ID = 1001;      // edit: the user's game id
constexpr UINT IDC_CONTROL_ROUNDS = 1002;       // edit: rounds
constexpr UINT IDC_CONTROL_STOCK = 1003;        // edit: the stock value
constexpr UINT IDC_CONTROL_WIN = 1011;          // sets win for the user
constexpr UINT IDC_CONTROL_LOSE = 1012;         // sets lose for the user
constexpr UINT IDC_CONTROL_QUERY_USER = 1013;   // asks for the user
constexpr UINT IDC_CONTROL_REFRESH = 1014;      // asks for the stock
constexpr UINT IDC_CONTROL_SET_STOCK = 1015;    // sets the stock (the value in wParam)
constexpr UINT IDC_CONTROL_STOCK_RECORD = 1016; // sends the stock record (the games that have one)
constexpr UINT IDC_CONTROL_REPLY = 1020;        // static: the last reply

constexpr BYTE CONTROL_TYPE_WIN = 1;
constexpr BYTE CONTROL_TYPE_LOSE = 2;

#pragma pack(push, 1)
struct tagStandinUserControl // 17 bytes
{
    DWORD dwGameID;
    BYTE cbControlType;
    DWORD dwRounds;
    BYTE cbReserved[8];
};

struct tagStandinUserQuery // 73 bytes
{
    DWORD dwGameID;
    BYTE cbAction;
    WCHAR szNickName[34];
};
#pragma pack(pop)

static_assert(sizeof(tagStandinUserControl) == 17);
static_assert(sizeof(tagStandinUserQuery) == 73);

// What a button's request carries.
enum class StandinRecord : BYTE
{
    UserControl, // tagStandinUserControl with the row's control type; wParam points at it
    UserQuery,   // tagStandinUserQuery; wParam points at it
    StockRecord, // the row's size: the game id, then the stock value, as far as it reaches
    Value,       // the stock value is wParam itself
    Empty,       // nothing
};

struct tagStandinButton
{
    UINT nID;
    LPCWSTR pszCaption;
    RECT rcButton;
    UINT uMessage; // WM_USER + n
    StandinRecord record;
    size_t nSize;        // StockRecord's size
    BYTE cbControlType;  // UserControl's type
};

struct tagStandinGame
{
    LPCWSTR pszTitle; // the window's caption, which the tests find it by
    const tagStandinButton* pButtons;
    size_t nButtons;
    UINT uRefreshMessage; // the stock query the refresh operation sends (Empty)
};

// The module's factory body: the window for the game, or null.
CClientControlWnd* CreateStandinControl(const tagStandinGame& game, CWnd* pParentWnd);
