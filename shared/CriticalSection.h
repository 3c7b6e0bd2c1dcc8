// A CRITICAL_SECTION owned by an object; header-only so every module inlines it.
#pragma once

class CCriticalSection
{
public:
    CCriticalSection() { InitializeCriticalSection(&m_Section); }
    ~CCriticalSection() { DeleteCriticalSection(&m_Section); }

    CCriticalSection(const CCriticalSection&) = delete;
    CCriticalSection& operator=(const CCriticalSection&) = delete;

    void Lock() { EnterCriticalSection(&m_Section); }
    void Unlock() { LeaveCriticalSection(&m_Section); }
    bool TryLock() { return TryEnterCriticalSection(&m_Section) != FALSE; }

    operator CRITICAL_SECTION*() { return &m_Section; }

private:
    CRITICAL_SECTION m_Section;
};
