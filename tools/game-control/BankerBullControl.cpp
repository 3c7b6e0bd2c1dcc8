#include <windows.h>

#include "tools/game-control/BankerBullControl.h"

CClientControlWnd* CreateBankerBullControl(LPCWSTR pszTitle, size_t nStockRecordSize, CWnd* pParentWnd)
{
    const tagStandinButton buttons[] = {
        {IDC_CONTROL_WIN, L"赢", {180, 10, 220, 32}, WM_BANKER_BULL_USER_CONTROL, StandinRecord::UserControl, 0,
         CONTROL_TYPE_WIN},
        {IDC_CONTROL_LOSE, L"输", {225, 10, 265, 32}, WM_BANKER_BULL_USER_CONTROL, StandinRecord::UserControl, 0,
         CONTROL_TYPE_LOSE},
        {IDC_CONTROL_QUERY_USER, L"查询用户", {10, 40, 110, 62}, WM_BANKER_BULL_USER_QUERY, StandinRecord::UserQuery, 0,
         0},
        {IDC_CONTROL_STOCK_RECORD, L"库存记录", {120, 40, 200, 62}, WM_BANKER_BULL_STOCK_RECORD,
         StandinRecord::StockRecord, nStockRecordSize, 0},
        {IDC_CONTROL_SET_STOCK, L"设置库存", {120, 70, 200, 92}, WM_BANKER_BULL_STOCK_SET, StandinRecord::Value, 0, 0},
        {IDC_CONTROL_REFRESH, L"刷新", {205, 70, 265, 92}, WM_BANKER_BULL_STOCK_QUERY, StandinRecord::Empty, 0, 0},
    };
    const tagStandinGame game = {pszTitle, buttons, ARRAYSIZE(buttons), WM_BANKER_BULL_STOCK_QUERY};
    return CreateStandinControl(game, pParentWnd);
}
