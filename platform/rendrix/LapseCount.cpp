#include "platform/rendrix/LapseCount.h"

#include <mmsystem.h>

#include <atomic>

namespace
{
// Set on the UI thread before each frame; read by the same thread's animations.
std::atomic<DWORD> g_dwFrameTick{0};
std::atomic<bool> g_bFrameMarked{false};
} // namespace

CLapseCount::CLapseCount()
    : m_dwLastTick(GetFrameTick())
{
}

VOID CLapseCount::PerformLapseCount()
{
    g_dwFrameTick = ::timeGetTime();
    g_bFrameMarked = true;
}

DWORD CLapseCount::GetFrameTick()
{
    return g_bFrameMarked ? g_dwFrameTick.load() : ::timeGetTime();
}

VOID CLapseCount::Initialization()
{
    m_dwLastTick = GetFrameTick();
}

DWORD CLapseCount::GetLapseCount(DWORD dwPassTime)
{
    if (dwPassTime == 0)
        return 0;
    // Unsigned differences stay right across the 49-day wrap of the tick count.
    const DWORD dwElapsed = GetFrameTick() - m_dwLastTick;
    const DWORD dwCount = dwElapsed / dwPassTime;
    m_dwLastTick += dwCount * dwPassTime;
    return dwCount;
}
