// What the user-list tests share: the skin a program sets up at start, a host window
// that reflects its children's notifications, pumping and colour helpers.
#pragma once

#include <windows.h>

#include "tests/support/WindowTest.h"

namespace UserListTest {

// The render and resource managers with the neutral scheme, once per process.
void ApplyNeutralScheme();
using KivTest::CHostWnd;
using KivTest::Near;
using KivTest::Pump;
using KivTest::Utf8;

} // namespace UserListTest
