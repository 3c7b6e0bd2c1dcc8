// Hornduel's view in the bull games' view-test host (tests/games/bull/common): the view
// without the frame, 780 x 700, its engine window recording what the view and its card rows
// send. The pictures are the program's (set hornduel in this test program).
#pragma once

#include <windows.h>

#include "games/bull/hornduel/HornduelView.h"
#include "tests/games/bull/common/BullViewTestHost.h"

namespace HornduelViewTest
{
constexpr int kViewWidth = 780;
constexpr int kViewHeight = 700;
// The sheet's cell (set hornduel) and the view's spacing.
constexpr int kCardWidth = 70;
constexpr int kCardHeight = 95;
constexpr int kSpacing = 18;

using namespace BullViewTest;

using HornduelViewFixture = CViewFixture<CHornduelView, kViewWidth, kViewHeight>;
} // namespace HornduelViewTest
