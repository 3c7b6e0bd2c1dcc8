#include <windows.h>

#include "updater/WorkerThread.h"

CWorkerThread::CWorkerThread() : m_hDone(CreateEventW(nullptr, TRUE, TRUE, nullptr)) {}

CWorkerThread::~CWorkerThread()
{
    if (m_hDone != nullptr)
        CloseHandle(m_hDone);
}

bool CWorkerThread::StartThread()
{
    ResetEvent(m_hDone);
    m_hThread = CreateThread(nullptr, 0, &CWorkerThread::ThreadBody, this, 0, &m_dwThreadId);
    if (m_hThread == nullptr)
        SetEvent(m_hDone);
    return m_hThread != nullptr;
}

void CWorkerThread::WaitThread()
{
    WaitForSingleObject(m_hDone, INFINITE);
    if (HANDLE hThread = static_cast<HANDLE>(InterlockedExchangePointer(&m_hThread, nullptr)))
    {
        WaitForSingleObject(hThread, INFINITE);
        CloseHandle(hThread);
    }
}

DWORD WINAPI CWorkerThread::ThreadBody(LPVOID pParameter)
{
    auto* pThis = static_cast<CWorkerThread*>(pParameter);
    pThis->Run();
    SetEvent(pThis->m_hDone);
    return 0;
}
