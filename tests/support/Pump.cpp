/*
 * Drains the thread's queue, sleeps briefly or until new input, and repeats until the time is up
 * or a condition holds. Both timed pumps go through DispatchPending.
 */
#include <windows.h>

#include "tests/support/Pump.h"

namespace KivTest {

namespace {

// The longest sleep between two passes: a wake-up also comes with every new message.
constexpr DWORD kPassMs = 10;

} // namespace

void DispatchPending(MessageFilter filter)
{
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
    {
        if (filter && filter(&msg))
            continue;
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
}

void PumpMessages(DWORD dwMilliseconds, MessageFilter filter)
{
    const DWORD dwStart = ::GetTickCount();
    do
    {
        DispatchPending(filter);
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, kPassMs, QS_ALLINPUT);
    } while (::GetTickCount() - dwStart < dwMilliseconds);
}

bool PumpMessagesUntil(const std::function<bool()>& done, DWORD dwTimeout, MessageFilter filter)
{
    const DWORD dwStart = ::GetTickCount();
    while (!done())
    {
        // Unsigned subtraction survives the tick count's wrap: from 0xFFFFFFF0 to 0x10 gives 32.
        const DWORD dwElapsed = ::GetTickCount() - dwStart;
        if (dwElapsed >= dwTimeout)
            return false;
        DispatchPending(filter);
        if (done())
            break;
        // Sleeps no longer than what is left: at 95 of 100 ms the wait is 5, not 10.
        const DWORD dwLeft = dwTimeout - dwElapsed;
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, dwLeft < kPassMs ? dwLeft : kPassMs, QS_ALLINPUT);
    }
    return true;
}

} // namespace KivTest
