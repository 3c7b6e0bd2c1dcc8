// HornpoolClientControl.dll: the stand-in control window with Hornpool's requests.
#include <windows.h>

#include "tools/game-control/HornpoolControl.h"

namespace
{
const tagStandinButton kButtons[] = {
    {IDC_CONTROL_WIN, L"赢", {180, 10, 220, 32}, WM_CONTROL_USER_CONTROL, StandinRecord::UserControl, 0,
     CONTROL_TYPE_WIN},
    {IDC_CONTROL_LOSE, L"输", {225, 10, 265, 32}, WM_CONTROL_USER_CONTROL, StandinRecord::UserControl, 0,
     CONTROL_TYPE_LOSE},
    {IDC_CONTROL_QUERY_USER, L"查询用户", {10, 40, 110, 62}, WM_CONTROL_USER_QUERY, StandinRecord::UserQuery, 0, 0},
    {IDC_CONTROL_SET_STOCK, L"设置库存", {120, 70, 200, 92}, WM_CONTROL_STOCK_SET, StandinRecord::Value, 0, 0},
    {IDC_CONTROL_REFRESH, L"刷新", {205, 70, 265, 92}, WM_CONTROL_STOCK_QUERY, StandinRecord::Empty, 0, 0},
};
const tagStandinGame kHornpool = {L"Hornpool control", kButtons, ARRAYSIZE(kButtons), WM_CONTROL_STOCK_QUERY};
} // namespace

KIV_CLIENT_CONTROL_FACTORY CClientControlWnd* CreateClientControl(CWnd* pParentWnd)
{
    return CreateStandinControl(kHornpool, pParentWnd);
}
