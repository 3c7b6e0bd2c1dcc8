#include <windows.h>

#include "platform/keel/KivDataLocker.h"

CKivDataLocker::CKivDataLocker(CCriticalSection& section, bool lock) : m_Section(section), m_nLockCount(0)
{
    if (lock) Lock();
}

CKivDataLocker::~CKivDataLocker()
{
    while (m_nLockCount > 0) UnLock();
}

void CKivDataLocker::Lock()
{
    m_Section.Lock();
    ++m_nLockCount;
}

void CKivDataLocker::UnLock()
{
    if (m_nLockCount <= 0) return;
    --m_nLockCount;
    m_Section.Unlock();
}
