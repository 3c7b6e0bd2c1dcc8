// Shared pieces of the framework core tests: leak checks and message pumping.
#pragma once

#include <windows.h>

#include <ostream>

#include <gtest/gtest.h>

#include "platform/framework/CString.h"
#include "tests/support/Leaks.h"
#include "tests/support/Pump.h"

namespace CoreTest {

// Live GDI objects of the process.
using KivTest::GdiObjectCount;
// Top-level windows of the calling thread (the system's input-method window left out).
using KivTest::ThreadWindowCount;
// Runs the thread's messages for a while (painting, timers, posted messages); temporary
// wrappers stay until a test drops them.
inline void Pump(DWORD dwMilliseconds)
{
    KivTest::PumpMessages(dwMilliseconds);
}
// Runs messages until the condition holds or the time is up; answers the condition.
template <class Condition>
bool PumpUntil(Condition condition, DWORD dwTimeout = 3000)
{
    return KivTest::PumpMessagesUntil(condition, dwTimeout);
}
// The library with the second set of templates (loaded once, kept for the process).
HINSTANCE ResourceLibrary();

} // namespace CoreTest

// Every test leaves as many windows, window objects, menu objects and GDI objects as it
// found; temporary wrappers are dropped first (they own nothing).
class LeakCheckTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

private:
    DWORD m_nGdi = 0;
    int m_nWindows = 0;
    int m_nObjects = 0;
    int m_nMenus = 0;
};

inline void PrintTo(const CString& s, std::ostream* os)
{
    *os << '"' << s.ToAnsi(CP_UTF8) << '"';
}
