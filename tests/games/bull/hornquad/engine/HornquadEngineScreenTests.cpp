// Hornquad.exe's banker mark read back from the screen.
#include <windows.h>

#include <gtest/gtest.h>

#include "tests/games/bull/hornquad/engine/HornquadGame.h"

KIV_BANKER_BULL_ENGINE_SCREEN_TESTS(Hornquad, kHornquad);
