#include <windows.h>
#include <process.h>

#include "platform/keel/KivThread.h"

CKivThread::CKivThread() : m_hThread(nullptr), m_dwThreadID(0), m_bConclude(false) {}

CKivThread::~CKivThread()
{
    ConcludeThread(INFINITE);
}

bool CKivThread::StartThread()
{
    if (m_hThread != nullptr)
    {
        if (WaitForSingleObject(m_hThread, 0) == WAIT_TIMEOUT) return false;
        // Ended on its own, or after a conclude that timed out.
        CloseHandle(m_hThread);
        m_hThread = nullptr;
        m_dwThreadID = 0;
    }
    m_bConclude = false;
    unsigned threadID = 0;
    // Suspended until the handle and id are stored, so that the thread may
    // conclude itself from its very first callback.
    uintptr_t handle = _beginthreadex(nullptr, 0, &CKivThread::ThreadProc, this, CREATE_SUSPENDED, &threadID);
    if (handle == 0) return false;
    m_hThread = reinterpret_cast<HANDLE>(handle);
    m_dwThreadID = threadID;
    ResumeThread(m_hThread);
    return true;
}

bool CKivThread::ConcludeThread(DWORD wait)
{
    if (m_hThread == nullptr) return true;
    m_bConclude = true;
    if (GetCurrentThreadId() == m_dwThreadID) return true; // cannot wait for ourselves
    if (WaitForSingleObject(m_hThread, wait) != WAIT_OBJECT_0) return false;
    CloseHandle(m_hThread);
    m_hThread = nullptr;
    m_dwThreadID = 0;
    return true;
}

bool CKivThread::IsRuning() const
{
    return m_hThread != nullptr && WaitForSingleObject(m_hThread, 0) == WAIT_TIMEOUT;
}

bool CKivThread::OnEventThreadStrat() { return true; }

bool CKivThread::OnEventThreadConclude() { return true; }

bool CKivThread::OnEventThreadRun() { return false; }

unsigned __stdcall CKivThread::ThreadProc(void* parameter)
{
    CKivThread* thread = static_cast<CKivThread*>(parameter);
    if (thread->OnEventThreadStrat())
    {
        while (!thread->m_bConclude && thread->OnEventThreadRun())
        {
        }
    }
    thread->OnEventThreadConclude();
    return 0;
}
