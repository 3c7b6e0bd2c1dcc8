// The stand-in control module of Hornpool (not shipped): its requests and the records they
// carry, for the tests that drive it. StandinControl.cpp says what the window logs.
#pragma once

#include <windows.h>

#include "tools/game-control/StandinControl.h"

// WIN and LOSE send WM_USER+1002, QUERY_USER 1003, REFRESH 1004, SET_STOCK 1005.
constexpr UINT WM_CONTROL_USER_CONTROL = WM_USER + 1002;
constexpr UINT WM_CONTROL_USER_QUERY = WM_USER + 1003;
constexpr UINT WM_CONTROL_STOCK_QUERY = WM_USER + 1004;
constexpr UINT WM_CONTROL_STOCK_SET = WM_USER + 1005;

using tagHornpoolUserControl = tagStandinUserControl; // WM_USER+1002, 17 bytes
using tagHornpoolUserQuery = tagStandinUserQuery;     // WM_USER+1003, 73 bytes
