// Hornquad.exe under the scripted lobby: the banker-calling engine tests for its four chairs.
#include <windows.h>

#include <gtest/gtest.h>

#include "tests/games/bull/hornquad/engine/HornquadGame.h"

KIV_BANKER_BULL_ENGINE_TESTS(Hornquad, kHornquad);
