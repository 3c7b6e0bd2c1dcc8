// The banker's mark as the display shows it: the flag is drawn into the view, so it is read
// back from the screen (for the test programs that run alone on a display).
#pragma once

#include <windows.h>

#include "tests/games/bull/banker-lobby/BankerBullRun.h"

namespace BankerBullRun
{
// Pixels of the flag's colour in the box the mark of that chair is drawn in.
int FlagPixels(const CBankerBullRun& run, WORD wChair);
// Waits until the chair's place shows the mark (bShown) or shows none.
bool WaitForMark(const CBankerBullRun& run, WORD wChair, bool bShown);
} // namespace BankerBullRun
