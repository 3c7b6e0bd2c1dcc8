// Hornduel as the banker-calling engine tests see it (tests/games/bull/banker-lobby).
#pragma once

#include "tests/games/bull/banker-lobby/BankerBullRun.h"

extern const BankerBullRun::tagBankerBullGame kHornduel;
