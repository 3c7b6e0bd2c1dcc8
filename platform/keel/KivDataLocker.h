// Holds a critical section for a scope.
#pragma once

#include "platform/keel/KeelApi.h"
#include "shared/CriticalSection.h"

class KEEL_API CKivDataLocker
{
public:
    // Enters the section when lock is true.
    explicit CKivDataLocker(CCriticalSection& section, bool lock = true);
    // Leaves the section as often as this locker entered it.
    ~CKivDataLocker();

    CKivDataLocker(const CKivDataLocker&) = delete;
    CKivDataLocker& operator=(const CKivDataLocker&) = delete;

    void Lock();
    // Leaves once; does nothing when this locker does not hold the section.
    void UnLock();

private:
    CCriticalSection& m_Section;
    LONG m_nLockCount;
};
