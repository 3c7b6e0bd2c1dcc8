// A worker thread that calls OnEventThreadRun again and again.
#pragma once

#include "platform/keel/KeelApi.h"

#include <atomic>

// A derived class must call ConcludeThread in its own destructor: by the time this
// base destructor runs, the derived part is gone and the thread must not touch it.
// (The base destructor concludes too, waiting without limit, only as a last guard.)
class KEEL_API CKivThread
{
public:
    CKivThread();
    virtual ~CKivThread();

    CKivThread(const CKivThread&) = delete;
    CKivThread& operator=(const CKivThread&) = delete;

    // False when the thread is already running or cannot be made.
    bool StartThread();
    // Asks the loop to stop and waits up to wait milliseconds (INFINITE: until it
    // has ended). False on time-out: the thread is not killed, it ends after the
    // current OnEventThreadRun returns. Called on the thread itself, it only asks.
    bool ConcludeThread(DWORD wait);
    bool IsRuning() const;

protected:
    // On the thread, before the loop; false skips the loop.
    virtual bool OnEventThreadStrat();
    // On the thread, after the loop (also when OnEventThreadStrat said false).
    virtual bool OnEventThreadConclude();
    // The loop body, called until the thread is concluded or it answers false.
    virtual bool OnEventThreadRun();

    bool IsConcludeRequested() const { return m_bConclude.load(); }

private:
    static unsigned __stdcall ThreadProc(void* parameter);

    HANDLE m_hThread;
    DWORD m_dwThreadID;
    std::atomic<bool> m_bConclude;
};
