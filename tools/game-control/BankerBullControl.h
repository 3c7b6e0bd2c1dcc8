// The stand-in control modules of Hornduel and Hornquad (not shipped): the same window and
// requests, but for the size of the stock record WM_USER+1000 carries.
#pragma once

#include <windows.h>

#include "tools/game-control/StandinControl.h"

// STOCK_RECORD sends 1000, WIN and LOSE 1001, QUERY_USER 1002, REFRESH 1003, SET_STOCK 1004.
constexpr UINT WM_BANKER_BULL_STOCK_RECORD = WM_USER + 1000;
constexpr UINT WM_BANKER_BULL_USER_CONTROL = WM_USER + 1001; // tagStandinUserControl
constexpr UINT WM_BANKER_BULL_USER_QUERY = WM_USER + 1002;   // tagStandinUserQuery
constexpr UINT WM_BANKER_BULL_STOCK_QUERY = WM_USER + 1003;  // empty
constexpr UINT WM_BANKER_BULL_STOCK_SET = WM_USER + 1004;    // the value in wParam

constexpr size_t kHornduelStockRecordSize = 21;
constexpr size_t kHornquadStockRecordSize = 7;

// The factory body of either module.
CClientControlWnd* CreateBankerBullControl(LPCWSTR pszTitle, size_t nStockRecordSize, CWnd* pParentWnd);
