#pragma once
// The pulse of the game clocks: a worker thread that, once a second, posts WM_TIMER
// (wParam = id) to the kernel window for every registered id, all on the same beat. It
// only posts, so the UI thread is never held up by it; the clocks themselves run there.
#include <windows.h>

#include "game-frame/include/TableshellApi.h"
#include "platform/keel/KivThread.h"
#include "shared/CriticalSection.h"
#include "shared/KivArray.h"

constexpr DWORD TIMER_PULSE_INTERVAL = 1000;   // ms
constexpr DWORD TIMER_PULSE_NONE = 0xFFFFFFFF; // no pulse pending

class CTimerPulseEngine;

class TABLESHELL_API CTimerPulseThread : public CKivThread
{
public:
    CTimerPulseThread();
    ~CTimerPulseThread() override;

    bool InitThread(CTimerPulseEngine* pTimerPulseEngine, DWORD dwTimerSpace);
    // Ends the current sleep at once and the loop with it (before the thread is concluded).
    void StopThread();

protected:
    bool OnEventThreadRun() override;

private:
    DWORD m_dwLastTickCount = 0; // 0: no wake-up yet
    DWORD m_dwTimerSpace = TIMER_PULSE_INTERVAL;
    CTimerPulseEngine* m_pTimerPulseEngine = nullptr;
    HANDLE m_hWakeEvent = nullptr; // the sleep, so that a conclude need not wait it out
    volatile LONG m_lStopping = 0;
};

class TABLESHELL_API CTimerPulseEngine
{
    friend class CTimerPulseThread;

public:
    CTimerPulseEngine();
    virtual ~CTimerPulseEngine();
    CTimerPulseEngine(const CTimerPulseEngine&) = delete;
    CTimerPulseEngine& operator=(const CTimerPulseEngine&) = delete;

    // Where the pulses go.
    void SetKernelWnd(HWND hWndKernel);
    // False when running already or the thread does not start.
    bool StartService();
    // Stops every pulse and joins the thread.
    bool ConcludeService();

    // Registers an id (once) and starts a new beat; StopTimerPulse(id) is false for an id
    // not registered. The last id gone, no pulse is pending.
    bool StartTimerPulse(WORD wTimerID);
    bool StopTimerPulse(WORD wTimerID);
    bool StopTimerPulse();

    bool IsServiceRunning() const;
    INT GetTimerCount() const;
    bool IsPulsePending() const;

protected:
    // The thread's beat: posts the pulses when one interval has passed.
    void OnTimerPulseThreadSink();

private:
    void ClearPulse();

    BYTE m_bServiceRunning = FALSE;
    DWORD m_dwTimePass = 0;
    DWORD m_dwTimeLeave = TIMER_PULSE_NONE;
    HWND m_hWndKernel = nullptr;
    DWORD m_dwTimerSpace = TIMER_PULSE_INTERVAL;
    CKivArray<WORD> m_TimerIDArray;
    mutable CCriticalSection m_CriticalSection;
    CTimerPulseThread m_TimerPulseThread;
};
