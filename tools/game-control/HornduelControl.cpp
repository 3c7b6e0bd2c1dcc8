// HornduelClientControl.dll: the stand-in control window with Hornduel's requests.
#include <windows.h>

#include "tools/game-control/BankerBullControl.h"

KIV_CLIENT_CONTROL_FACTORY CClientControlWnd* CreateClientControl(CWnd* pParentWnd)
{
    return CreateBankerBullControl(L"Hornduel control", kHornduelStockRecordSize, pParentWnd);
}
