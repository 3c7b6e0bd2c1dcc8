/*
 * Ties each Hornduel card row to one static sheet, loaded by Create before the base class creates
 * the window.
 */
#include <windows.h>

#include "games/bull/hornduel/HornduelCardControl.h"

#include "games/bull/hornduel/HornduelResource.h"

CHornduelCardControl::CHornduelCardControl() : CBankerBullCardControl(CardSheet())
{
}

CBullCardSheet& CHornduelCardControl::CardSheet()
{
    static CBullCardSheet sheet;
    return sheet;
}

BOOL CHornduelCardControl::Create(DWORD dwStyle, CWnd* pParentWnd, UINT nID)
{
    // A failed load does not stop the creation; the next Create tries again.
    if (CardSheet().IsNull())
        CardSheet().Load(HornduelRes::Instance(), HornduelRes::kCardSheet);
    return CBankerBullCardControl::Create(dwStyle, pParentWnd, nID);
}
