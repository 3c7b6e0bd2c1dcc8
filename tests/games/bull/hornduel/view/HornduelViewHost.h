// Hornduel's view in the shared bull-view host (tests/games/bull/common/BullViewHost.h):
// the pictures are the program's (set hornduel in this test program).
#pragma once

#include <windows.h>

#include "games/bull/hornduel/HornduelView.h"
#include "tests/games/bull/common/BullViewHost.h"

namespace HornduelViewTest
{
constexpr int kViewWidth = 780;
constexpr int kViewHeight = 700;
// The sheet's cell (set hornduel) and the view's spacing.
constexpr int kCardWidth = 70;
constexpr int kCardHeight = 95;
constexpr int kSpacing = 18;

using namespace BullViewTest;

using HornduelViewFixture = BullViewFixture<CHornduelView, kViewWidth, kViewHeight>;
} // namespace HornduelViewTest
