// Hornquad's settings on the shared banker-bull engine: its registration row and message
// table, the own seat, the clocks, the rules it plays differently, and where the control
// window's requests go and the server's replies come from. No windows, so the tests check
// it against the message table directly.
#pragma once

#include <windows.h>

#include "games/bull/common/BankerBullEngine.h"

constexpr WORD HORNQUAD_OWN_VIEW_CHAIR = 2;
constexpr UINT HORNQUAD_CLOCK_SECONDS = 30;
constexpr UINT HORNQUAD_TIMER_ELAPSE = 30000; // ms, the stake and the open timers

const tagBankerBullGame& HornquadGameSetup();
