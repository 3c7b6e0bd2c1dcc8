// The game clocks' pulse thread.
#include <windows.h>

#include "game-frame/include/TimerPulseEngine.h"

#include "platform/keel/KivDataLocker.h"

// The event is auto-reset and starts unsignalled, so one SetEvent ends one wait of the thread.
CTimerPulseThread::CTimerPulseThread()
{
    m_hWakeEvent = CreateEventW(nullptr, FALSE, FALSE, nullptr);
}

CTimerPulseThread::~CTimerPulseThread()
{
    // The thread waits on the event, so it has to be over before the handle is closed.
    StopThread();
    ConcludeThread(INFINITE);
    if (m_hWakeEvent != nullptr)
        CloseHandle(m_hWakeEvent);
}

bool CTimerPulseThread::InitThread(CTimerPulseEngine* pTimerPulseEngine, DWORD dwTimerSpace)
{
    m_pTimerPulseEngine = pTimerPulseEngine;
    m_dwTimerSpace = dwTimerSpace;
    m_dwLastTickCount = 0;
    InterlockedExchange(&m_lStopping, 0);
    // StopThread leaves the event set when no thread was waiting; without this reset the first
    // wait of a new run would end at once.
    if (m_hWakeEvent != nullptr)
        ResetEvent(m_hWakeEvent);
    return true;
}

void CTimerPulseThread::StopThread()
{
    // The flag goes up before the event is set, so the woken thread finds it.
    InterlockedExchange(&m_lStopping, 1);
    if (m_hWakeEvent != nullptr)
        SetEvent(m_hWakeEvent);
}

bool CTimerPulseThread::OnEventThreadRun()
{
    // The next beat one interval after the last, however long the last one took.
    DWORD dwNow = GetTickCount();
    DWORD dwSleep = m_dwTimerSpace;
    if (m_dwLastTickCount != 0)
    {
        // Unsigned subtraction stays right when GetTickCount wraps to 0. With an interval of 30, a
        // beat whose work took 12 leaves 18 to wait and one that took 45 leaves 0; the time lost
        // is not caught up.
        DWORD dwPassed = dwNow - m_dwLastTickCount;
        dwSleep = dwPassed < m_dwTimerSpace ? m_dwTimerSpace - dwPassed : 0;
    }
    if (m_hWakeEvent != nullptr)
        WaitForSingleObject(m_hWakeEvent, dwSleep);
    else
        Sleep(dwSleep);
    // Tested after the wait, so a thread woken by StopThread does not beat once more.
    if (IsConcludeRequested() || InterlockedCompareExchange(&m_lStopping, 0, 0) != 0)
        return false;
    // Taken before the engine's work, so the time spent there counts towards the next interval.
    m_dwLastTickCount = GetTickCount();
    if (m_pTimerPulseEngine != nullptr)
        m_pTimerPulseEngine->OnTimerPulseThreadSink();
    return true;
}

CTimerPulseEngine::CTimerPulseEngine() = default;

CTimerPulseEngine::~CTimerPulseEngine()
{
    ConcludeService();
}

void CTimerPulseEngine::SetKernelWnd(HWND hWndKernel)
{
    CKivDataLocker locker(m_CriticalSection);
    m_hWndKernel = hWndKernel;
}

// Disarms the pulse before the thread starts, so StartTimerPulse has to come after this call. A
// second start while the service runs returns false, and the running mark is set only once the
// thread has started.
bool CTimerPulseEngine::StartService()
{
    {
        CKivDataLocker locker(m_CriticalSection);
        if (m_bServiceRunning)
            return false;
        m_dwTimePass = 0;
        m_dwTimeLeave = TIMER_PULSE_NONE;
    }
    m_TimerPulseThread.InitThread(this, m_dwTimerSpace);
    if (!m_TimerPulseThread.StartThread())
        return false;
    CKivDataLocker locker(m_CriticalSection);
    m_bServiceRunning = TRUE;
    return true;
}

bool CTimerPulseEngine::ConcludeService()
{
    {
        CKivDataLocker locker(m_CriticalSection);
        m_bServiceRunning = FALSE;
    }
    StopTimerPulse();
    // Outside the lock: the thread takes it for its last beat.
    m_TimerPulseThread.StopThread();
    m_TimerPulseThread.ConcludeThread(INFINITE);
    return true;
}

// All ids share one countdown, and starting any id sets it back to a full interval. An id already
// listed is not added again, so it gets one message per beat.
bool CTimerPulseEngine::StartTimerPulse(WORD wTimerID)
{
    CKivDataLocker locker(m_CriticalSection);
    bool bKnown = false;
    for (INT i = 0; i < m_TimerIDArray.GetCount(); ++i)
        bKnown = bKnown || m_TimerIDArray[i] == wTimerID;
    if (!bKnown)
        m_TimerIDArray.Add(wTimerID);
    m_dwTimePass = 0;
    m_dwTimeLeave = m_dwTimerSpace;
    return true;
}

bool CTimerPulseEngine::StopTimerPulse(WORD wTimerID)
{
    CKivDataLocker locker(m_CriticalSection);
    for (INT i = 0; i < m_TimerIDArray.GetCount(); ++i)
    {
        if (m_TimerIDArray[i] != wTimerID)
            continue;
        // StartTimerPulse keeps the ids unique, so the search can end at the first hit.
        m_TimerIDArray.RemoveAt(i);
        if (m_TimerIDArray.GetCount() == 0)
            ClearPulse();
        return true;
    }
    return false;
}

bool CTimerPulseEngine::StopTimerPulse()
{
    CKivDataLocker locker(m_CriticalSection);
    m_TimerIDArray.RemoveAll();
    ClearPulse();
    return true;
}

bool CTimerPulseEngine::IsServiceRunning() const
{
    CKivDataLocker locker(m_CriticalSection);
    return m_bServiceRunning != FALSE;
}

INT CTimerPulseEngine::GetTimerCount() const
{
    CKivDataLocker locker(m_CriticalSection);
    return m_TimerIDArray.GetCount();
}

bool CTimerPulseEngine::IsPulsePending() const
{
    CKivDataLocker locker(m_CriticalSection);
    return m_dwTimeLeave != TIMER_PULSE_NONE;
}

// Both StopTimerPulse versions call this with the lock held. TIMER_PULSE_NONE is the mark that
// makes OnTimerPulseThreadSink return without posting.
void CTimerPulseEngine::ClearPulse()
{
    m_dwTimePass = 0;
    m_dwTimeLeave = TIMER_PULSE_NONE;
}

void CTimerPulseEngine::OnTimerPulseThreadSink()
{
    CKivDataLocker locker(m_CriticalSection);
    if (m_dwTimeLeave == TIMER_PULSE_NONE)
        return;
    // Keeps the unsigned subtraction below from passing zero. With an interval of 30, a remainder
    // of 90 would go to 60 and then 30 without a message, and the third call would post.
    if (m_dwTimeLeave < m_dwTimerSpace)
        m_dwTimeLeave = m_dwTimerSpace;
    bool bBeat = m_dwTimeLeave == m_dwTimerSpace;
    m_dwTimePass += m_dwTimerSpace;
    m_dwTimeLeave -= m_dwTimerSpace;
    if (!bBeat)
        return;
    // Posted, never sent: the UI thread is not held by this lock.
    for (INT i = 0; i < m_TimerIDArray.GetCount(); ++i)
        PostMessageW(m_hWndKernel, WM_TIMER, m_TimerIDArray[i], 0);
    // Armed again for the next interval, so the ids get messages until they are stopped.
    m_dwTimePass = 0;
    m_dwTimeLeave = m_dwTimerSpace;
}
