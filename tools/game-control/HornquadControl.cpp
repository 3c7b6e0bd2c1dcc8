// HornquadClientControl.dll: the stand-in control window with Hornquad's requests.
#include <windows.h>

#include "tools/game-control/BankerBullControl.h"

KIV_CLIENT_CONTROL_FACTORY CClientControlWnd* CreateClientControl(CWnd* pParentWnd)
{
    return CreateBankerBullControl(L"Hornquad control", kHornquadStockRecordSize, pParentWnd);
}
