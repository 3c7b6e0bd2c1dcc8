// Hornpool's view in the shared bull-view host (tests/games/bull/common/BullViewHost.h):
// the pictures are the program's (set hornpool in this test program).
#pragma once

#include <windows.h>

#include "games/bull/hornpool/HornpoolView.h"
#include "tests/games/bull/common/BullViewHost.h"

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

using HornpoolViewFixture = BullViewTest::BullViewFixture<CHornpoolView, kViewWidth, kViewHeight>;
} // namespace HornpoolViewTest
