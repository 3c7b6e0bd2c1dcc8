// The timer pulse: one beat a second for every registered id, posted to the kernel window.
#include <windows.h>

#include <gtest/gtest.h>

#include <vector>

#include "game-frame/include/TimerPulseEngine.h"
#include "tests/support/Pump.h"

namespace {

// One WM_TIMER as the window procedure received it. The tick and the thread are taken at dispatch,
// so they tell when and where the message was handled, not when it was posted.
struct Pulse
{
    WPARAM wId;
    DWORD dwTick;
    DWORD dwThread;
};
// Global because the window procedure gets no pointer to the fixture; SetUp empties it so that no
// test counts the pulses of another.
std::vector<Pulse> g_Pulses;

LRESULT CALLBACK PulseWndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    if (uMsg == WM_TIMER)
    {
        g_Pulses.push_back(Pulse{wParam, GetTickCount(), GetCurrentThreadId()});
        return 0;
    }
    return DefWindowProcW(hWnd, uMsg, wParam, lParam);
}

class TimerPulseTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        WNDCLASSW windowClass{};
        windowClass.lpfnWndProc = &PulseWndProc;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.lpszClassName = L"TimerPulseTestWnd";
        // The class stays registered after a test, so a later registration in the same process
        // fails; the result is ignored because CreateWindowExW finds the existing class.
        RegisterClassW(&windowClass);
        m_hWnd = CreateWindowExW(0, L"TimerPulseTestWnd", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                 GetModuleHandleW(nullptr), nullptr);
        ASSERT_NE(nullptr, m_hWnd);
        g_Pulses.clear();
    }
    void TearDown() override { DestroyWindow(m_hWnd); }

    HWND m_hWnd = nullptr;
};

TEST_F(TimerPulseTest, KeepsEachIdOnceAndNoPulseWithoutIds)
{
    CTimerPulseEngine engine;
    EXPECT_FALSE(engine.IsPulsePending());
    EXPECT_TRUE(engine.StartTimerPulse(5));
    // Starting an id that is already there succeeds but adds no second entry, so the count stays
    // 1.
    EXPECT_TRUE(engine.StartTimerPulse(5));
    EXPECT_EQ(1, engine.GetTimerCount());
    EXPECT_TRUE(engine.IsPulsePending());
    EXPECT_FALSE(engine.StopTimerPulse(6));
    EXPECT_TRUE(engine.StopTimerPulse(5));
    EXPECT_EQ(0, engine.GetTimerCount());
    EXPECT_FALSE(engine.IsPulsePending());
    EXPECT_FALSE(engine.StopTimerPulse(5));
    EXPECT_TRUE(engine.StartTimerPulse(1));
    EXPECT_TRUE(engine.StartTimerPulse(2));
    // Without an id it drops the whole list, here 1 and 2.
    EXPECT_TRUE(engine.StopTimerPulse());
    EXPECT_FALSE(engine.IsPulsePending());
}

TEST_F(TimerPulseTest, EveryIdPulsesOnTheSameBeatOnceASecondUntilStopped)
{
    const DWORD dwUiThread = GetCurrentThreadId();
    CTimerPulseEngine engine;
    engine.SetKernelWnd(m_hWnd);
    ASSERT_TRUE(engine.StartService());
    EXPECT_FALSE(engine.StartService());
    EXPECT_TRUE(engine.IsServiceRunning());
    engine.StartTimerPulse(7);
    engine.StartTimerPulse(3);
    // Six pulses are three beats of two ids.
    ASSERT_TRUE(KivTest::PumpMessagesUntil([] { return g_Pulses.size() >= 6; }, 10000));
    // In list order, both ids in each beat, the beats a second apart.
    for (size_t i = 0; i < 6; ++i)
    {
        EXPECT_EQ(i % 2 == 0 ? 7u : 3u, g_Pulses[i].wId) << i;
        EXPECT_EQ(dwUiThread, g_Pulses[i].dwThread);
    }
    // Pulses 2 and 4 open the second and third beats. The bound is half the nominal second because
    // a late dispatch of pulse 2 shortens the measured gap.
    EXPECT_GE(g_Pulses[4].dwTick - g_Pulses[2].dwTick, 500u);

    engine.StopTimerPulse(7);
    engine.StopTimerPulse(3);
    // Takes in pulses posted before the stops; one arriving after nPulses is read would fail the
    // check for id 9 below.
    KivTest::DispatchPending();
    const size_t nPulses = g_Pulses.size();
    // The thread's next beats find nothing pending; the marker id proves a beat passed.
    engine.StartTimerPulse(9);
    ASSERT_TRUE(KivTest::PumpMessagesUntil([] { return g_Pulses.back().wId == 9; }, 10000));
    for (size_t i = nPulses; i < g_Pulses.size(); ++i)
        EXPECT_EQ(9u, g_Pulses[i].wId);

    const DWORD dwStart = GetTickCount();
    ASSERT_TRUE(engine.ConcludeService());
    EXPECT_FALSE(engine.IsServiceRunning());
    // Id 9 was never stopped, so it is the conclusion that empties the list.
    EXPECT_EQ(0, engine.GetTimerCount());
    // The join does not wait out the thread's sleep.
    EXPECT_LT(GetTickCount() - dwStart, 900u);
}

} // namespace
