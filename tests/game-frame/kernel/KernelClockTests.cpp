// The game clock: set, run to its end on the pulse, killed, and taken by a leaving player.
#include <windows.h>

#include <gtest/gtest.h>

#include "tests/game-frame/kernel/KernelTestSupport.h"

using namespace KernelTest;

namespace {

class KernelClockTest : public KernelTest::KernelTest
{
protected:
    void SetUp() override
    {
        KernelTest::KernelTest::SetUp();
        ConfigureStandardTable();
        m_Sink.events.clear();
    }
};

TEST_F(KernelClockTest, AClockCountsDownOnThePulseAndEnds)
{
    const DWORD dwUiThread = GetCurrentThreadId();
    Kernel()->SetGameClock(1, 5, 2);
    EXPECT_EQ(5u, Kernel()->GetClockID());
    EXPECT_EQ(1, Kernel()->GetClockChairID());
    ASSERT_TRUE(WaitFor([&] { return m_Sink.CountPrefix("clock-kill") == 1; }));
    EXPECT_EQ((std::vector<std::string>{"clock-info 1 2 5", "clock-info 1 1 5", "clock-info 1 0 5", "clock-kill 1"}),
              m_Sink.events);
    EXPECT_EQ(0u, Kernel()->GetClockID());
    EXPECT_EQ(INVALID_CHAIR, Kernel()->GetClockChairID());
    // Every report came on the UI thread, the pulses a second apart (not merely in a burst).
    for (DWORD dwThread : m_Sink.clockThreads)
        EXPECT_EQ(dwUiThread, dwThread);
    ASSERT_EQ(3u, m_Sink.clockTicks.size());
    EXPECT_GE(m_Sink.clockTicks[2] - m_Sink.clockTicks[1], 500u);
}

// Each case starts with clock 5 running at chair 0 (the player 2002, watched by 3003) for
// 30 seconds. The cases run in turn on one table; those where users leave come last.
TEST_F(KernelClockTest, ClockRecords)
{
    struct Case
    {
        const char* pszName;
        std::function<void()> act;
        std::vector<std::string> events;
        UINT nClockAfter;
    } const cases[] = {
        {"no seconds kills the clock and starts none", [&] { Kernel()->SetGameClock(0, 5, 0); }, {"clock-kill 0"}, 0},
        {"a new clock replaces the running one", [&] { Kernel()->SetGameClock(1, 8, 10); },
         {"clock-kill 0", "clock-info 1 10 8"}, 8},
        {"a chair beyond the table starts none", [&] { Kernel()->SetGameClock(kChairCount, 8, 10); },
         {"clock-kill 0"}, 0},
        {"clock id 0 starts none", [&] { Kernel()->SetGameClock(1, 0, 10); }, {"clock-kill 0"}, 0},
        {"killing another id changes nothing", [&] { Kernel()->KillGameClock(7); }, {}, 5},
        {"killing id 0 kills any", [&] { Kernel()->KillGameClock(0); }, {"clock-kill 0"}, 0},
        {"killing its id", [&] { Kernel()->KillGameClock(5); }, {"clock-kill 0"}, 0},
        {"a looker-on leaving the clock chair leaves it",
         [&] { LobbySend(IPC_MAIN_USER, IPC_SUB_USER_STATUS, UserStatus(3003, kOwnTable, 0, US_FREE)); }, {}, 5},
        {"a player leaving the clock chair takes it",
         [&] { LobbySend(IPC_MAIN_USER, IPC_SUB_USER_STATUS, UserStatus(2002, kOwnTable, 0, US_FREE)); },
         {"clock-kill 0"}, 0},
        {"the own user leaving resets everything once",
         [&] {
             LobbySend(IPC_MAIN_USER, IPC_SUB_USER_STATUS, UserStatus(kOwnUserID, kOwnTable, kOwnChair, US_NULL));
         },
         {"clock-kill 0", "reset"}, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        Kernel()->KillGameClock(0);
        Kernel()->SetGameClock(0, 5, 30);
        ASSERT_EQ(5u, Kernel()->GetClockID());
        m_Sink.events.clear();
        c.act();
        Settle();
        EXPECT_EQ(c.events, m_Sink.events);
        EXPECT_EQ(c.nClockAfter, Kernel()->GetClockID());
    }
    // The own user gone, the kernel is back before its configuration.
    EXPECT_EQ(nullptr, Kernel()->GetMeUserItem());
    EXPECT_FALSE(Kernel()->IsConfigReady());
    EXPECT_EQ(0, Kernel()->GetGameStatus());
    EXPECT_EQ(0u, Kernel()->GetUserAttribute()->dwUserID);
    EXPECT_EQ(nullptr, Kernel()->SearchTableUserItem(2002));
    EXPECT_EQ(L"Hornpool － Build 0.0.0.0", MainTitle());
}

} // namespace
