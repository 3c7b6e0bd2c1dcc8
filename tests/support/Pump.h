// The calling thread's message pump for tests, without any window layer of ours: windows
// paint, timers fire, sockets of the thread are served while a test waits.
#pragma once

#include <windows.h>

#include <functional>

namespace KivTest {

// Answers true when it handled the message itself (it is then neither translated nor
// dispatched).
using MessageFilter = bool (*)(MSG*);

// Translates and dispatches every message queued for the thread now, then returns.
void DispatchPending(MessageFilter filter = nullptr);
// Runs the thread's messages for that long (one pass at least), waking for each new one,
// so windows paint and the X server catches up.
void PumpMessages(DWORD dwMilliseconds, MessageFilter filter = nullptr);
// Runs the thread's messages until done() holds or the time is up; answers done().
bool PumpMessagesUntil(const std::function<bool()>& done, DWORD dwTimeout, MessageFilter filter = nullptr);

} // namespace KivTest
