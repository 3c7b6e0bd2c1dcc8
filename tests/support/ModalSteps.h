// Acting inside a modal loop of the test's own thread (a dialog's, a menu's, a message
// box's): steps run from a thread timer, which whichever loop runs then dispatches, and the
// windows of the thread found by caption or class.
#pragma once

#include <windows.h>

#include <functional>
#include <vector>

namespace KivTest {

// Steps run one after the other from a thread timer (every uElapse ms) while a loop of this
// thread runs: each is tried until it answers true. A step that runs a loop of its own is not
// entered again meanwhile. Replaces steps not yet run.
void RunSteps(std::vector<std::function<bool()>> steps, UINT uElapse = 40);
// How many steps never finished.
size_t StepsLeft();
// Drops the steps not yet run and stops the timer (for a loop that never came).
void ForgetSteps();

// The visible window of this thread whose caption is the text; null when there is none.
HWND FindThreadWindow(LPCWSTR pszCaption);
// The visible window of this thread of that class (any case; menus are "#32768").
HWND FindThreadWindowOfClass(LPCWSTR pszClass);

} // namespace KivTest
