#include <windows.h>

#include "platform/keel/KivDataLocker.h"
#include "platform/keel/KivThread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace
{
bool WaitFor(const std::atomic<int>& value, int atLeast)
{
    for (int i = 0; i < 500; ++i)
    {
        if (value >= atLeast) return true;
        Sleep(10);
    }
    return false;
}

class CountingThread : public CKivThread
{
public:
    ~CountingThread() override { ConcludeThread(INFINITE); }

    std::atomic<int> m_Runs{0}, m_Starts{0}, m_Concludes{0};
    std::atomic<DWORD> m_ThreadId{0};
    int m_StopAfter = -1;       // Run answers false after this many calls
    bool m_StartAnswer = true;
    bool m_SelfConclude = false;

protected:
    bool OnEventThreadStrat() override
    {
        m_ThreadId = GetCurrentThreadId();
        ++m_Starts;
        return m_StartAnswer;
    }
    bool OnEventThreadConclude() override
    {
        ++m_Concludes;
        return true;
    }
    bool OnEventThreadRun() override
    {
        int runs = ++m_Runs;
        if (m_SelfConclude) ConcludeThread(INFINITE);
        Sleep(1);
        return m_StopAfter < 0 || runs < m_StopAfter;
    }
};

TEST(Thread, StartsRunsAndConcludes)
{
    CountingThread thread;
    EXPECT_FALSE(thread.IsRuning());
    EXPECT_TRUE(thread.ConcludeThread(0)) << "nothing to conclude";
    ASSERT_TRUE(thread.StartThread());
    EXPECT_TRUE(thread.IsRuning());
    EXPECT_FALSE(thread.StartThread());
    ASSERT_TRUE(WaitFor(thread.m_Runs, 3));
    HANDLE hWorker = OpenThread(SYNCHRONIZE, FALSE, thread.m_ThreadId);
    ASSERT_NE(hWorker, nullptr);

    EXPECT_TRUE(thread.ConcludeThread(INFINITE));
    EXPECT_FALSE(thread.IsRuning());
    // The thread itself has ended, so no run can follow.
    EXPECT_EQ(WaitForSingleObject(hWorker, 0), WAIT_OBJECT_0);
    CloseHandle(hWorker);
    EXPECT_EQ(1, thread.m_Starts);
    EXPECT_EQ(1, thread.m_Concludes);
    EXPECT_NE(GetCurrentThreadId(), thread.m_ThreadId.load());
    int runs = thread.m_Runs;

    ASSERT_TRUE(thread.StartThread()) << "a concluded thread starts again";
    EXPECT_TRUE(WaitFor(thread.m_Runs, runs + 1));
    EXPECT_TRUE(thread.ConcludeThread(2000));
    EXPECT_EQ(2, thread.m_Concludes);
}

TEST(Thread, EndsWhenRunOrStartSaysFalse)
{
    CountingThread stops;
    stops.m_StopAfter = 5;
    ASSERT_TRUE(stops.StartThread());
    ASSERT_TRUE(WaitFor(stops.m_Concludes, 1));
    for (int i = 0; i < 100 && stops.IsRuning(); ++i) Sleep(10);
    EXPECT_FALSE(stops.IsRuning());
    EXPECT_EQ(5, stops.m_Runs);
    EXPECT_TRUE(stops.StartThread()) << "ended on its own: may start again";
    EXPECT_TRUE(stops.ConcludeThread(INFINITE));

    CountingThread refuses;
    refuses.m_StartAnswer = false;
    ASSERT_TRUE(refuses.StartThread());
    ASSERT_TRUE(WaitFor(refuses.m_Concludes, 1));
    EXPECT_TRUE(refuses.ConcludeThread(INFINITE));
    EXPECT_EQ(0, refuses.m_Runs);

    CountingThread self;
    self.m_SelfConclude = true;
    ASSERT_TRUE(self.StartThread());
    ASSERT_TRUE(WaitFor(self.m_Concludes, 1));
    EXPECT_TRUE(self.ConcludeThread(INFINITE));
    EXPECT_EQ(1, self.m_Runs);
}

class BlockedThread : public CKivThread
{
public:
    BlockedThread() : m_Release(CreateEventW(nullptr, TRUE, FALSE, nullptr)) {}
    ~BlockedThread() override
    {
        SetEvent(m_Release);
        ConcludeThread(INFINITE);
        CloseHandle(m_Release);
    }
    HANDLE m_Release;
    std::atomic<int> m_Entered{0};

protected:
    bool OnEventThreadRun() override
    {
        ++m_Entered;
        WaitForSingleObject(m_Release, INFINITE);
        return true;
    }
};

TEST(Thread, TimedOutConcludeLeavesTheThreadAlive)
{
    BlockedThread thread;
    ASSERT_TRUE(thread.StartThread());
    ASSERT_TRUE(WaitFor(thread.m_Entered, 1));
    DWORD before = GetTickCount();
    EXPECT_FALSE(thread.ConcludeThread(50));
    EXPECT_GE(GetTickCount() - before, 40u);
    EXPECT_TRUE(thread.IsRuning());
    EXPECT_FALSE(thread.StartThread());

    SetEvent(thread.m_Release);
    EXPECT_TRUE(thread.ConcludeThread(INFINITE));
    EXPECT_FALSE(thread.IsRuning());
    EXPECT_EQ(1, thread.m_Entered) << "the stop request survived the time-out";
}

bool OtherThreadCanEnter(CCriticalSection& section)
{
    bool entered = false;
    std::thread other([&] {
        entered = TryEnterCriticalSection(section) != FALSE;
        if (entered) LeaveCriticalSection(section);
    });
    other.join();
    return entered;
}

TEST(DataLocker, HoldsTheSectionForItsScope)
{
    CCriticalSection section;
    {
        CKivDataLocker locker(section);
        EXPECT_FALSE(OtherThreadCanEnter(section));
        locker.UnLock();
        EXPECT_TRUE(OtherThreadCanEnter(section));
        locker.UnLock(); // not held: must not leave someone else's hold
        locker.Lock();
        locker.Lock();
        EXPECT_FALSE(OtherThreadCanEnter(section));
    }
    EXPECT_TRUE(OtherThreadCanEnter(section)) << "the destructor leaves every entry";

    CKivDataLocker idle(section, false);
    EXPECT_TRUE(OtherThreadCanEnter(section));
    idle.Lock();
    EXPECT_FALSE(OtherThreadCanEnter(section));
}
} // namespace
