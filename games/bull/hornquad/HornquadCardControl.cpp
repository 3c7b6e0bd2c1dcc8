#include <windows.h>

#include "games/bull/hornquad/HornquadCardControl.h"

#include "games/bull/hornquad/HornquadResource.h"

CHornquadCardControl::CHornquadCardControl() : CBankerBullCardControl(CardSheet())
{
}

CBullCardSheet& CHornquadCardControl::CardSheet()
{
    static CBullCardSheet sheet;
    if (sheet.IsNull())
        sheet.Load(HornquadRes::Instance(), HornquadRes::kBitmapCards);
    return sheet;
}
