// A thread that runs one object's Run and signals a manual-reset event when it has ended.
#pragma once

#include <windows.h>

class CWorkerThread
{
public:
    CWorkerThread();
    virtual ~CWorkerThread();
    CWorkerThread(const CWorkerThread&) = delete;
    CWorkerThread& operator=(const CWorkerThread&) = delete;

    // Only while no thread is held. True when the thread runs.
    bool StartThread();
    // Waits for the run to end, then for the thread, and lets its handle go.
    void WaitThread();

protected:
    virtual void Run() = 0;

private:
    static DWORD WINAPI ThreadBody(LPVOID pParameter);

    DWORD m_dwThreadId = 0;
    HANDLE m_hThread = nullptr;
    HANDLE m_hDone = nullptr; // signalled whenever no run is in progress
};
