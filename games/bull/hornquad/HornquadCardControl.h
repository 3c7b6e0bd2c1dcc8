// One card row of Hornquad: the shared banker-bull row drawn from the program's card sheet,
// bitmap 178 with magenta as its transparent colour. A card byte of 0 shows the back even
// while faces are shown (the cards of others before the end).
#pragma once

#include <windows.h>

#include "games/bull/common/BankerBullCardControl.h"

class CHornquadCardControl : public CBankerBullCardControl
{
public:
    // The sheet is loaded at the first construction and shared by every row.
    CHornquadCardControl();

    static CBullCardSheet& CardSheet();
};
