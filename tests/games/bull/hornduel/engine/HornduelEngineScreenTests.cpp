// Hornduel.exe's banker mark read back from the screen.
#include <windows.h>

#include <gtest/gtest.h>

#include "tests/games/bull/hornduel/engine/HornduelGame.h"

KIV_BANKER_BULL_ENGINE_SCREEN_TESTS(Hornduel, kHornduel);
