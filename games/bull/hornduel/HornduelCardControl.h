// One card row of Hornduel: the banker-calling card row over the program's PNG card sheet.
#pragma once

#include <windows.h>

#include "games/bull/common/BankerBullCardControl.h"

class CHornduelCardControl : public CBankerBullCardControl
{
public:
    CHornduelCardControl();

    // Loads the program's card sheet on the first creation.
    BOOL Create(DWORD dwStyle, CWnd* pParentWnd, UINT nID);

    // The card sheet of the program, shared by every row and the view's flying card.
    static CBullCardSheet& CardSheet();
};
