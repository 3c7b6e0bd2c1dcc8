// Hornpool's view in the bull games' view-test host: the view without the frame, 780 x 700,
// its engine window recording what the view and its card rows send. The pictures are the
// program's (set hornpool in this test program).
#pragma once

#include <windows.h>

#include "games/bull/hornpool/HornpoolView.h"
#include "tests/games/bull/common/BullViewTestHost.h"

namespace HornpoolViewTest
{
constexpr int kViewWidth = 780;
constexpr int kViewHeight = 700;

using BullViewTest::ChildRect;
using BullViewTest::CountNear;
using BullViewTest::CRecordingEngine;
using BullViewTest::Differences;
using BullViewTest::EngineMessage;
using BullViewTest::kMsgSentinel;
using BullViewTest::Render;

using HornpoolViewFixture = BullViewTest::CViewFixture<CHornpoolView, kViewWidth, kViewHeight>;
} // namespace HornpoolViewTest
