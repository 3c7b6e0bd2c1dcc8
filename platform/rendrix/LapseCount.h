// Rendrix.dll: time counting for animations. PerformLapseCount marks each frame; every
// counter measures against that mark, so all animations of one frame see the same time.
#pragma once

#include <windows.h>

#include "platform/rendrix/RendrixApi.h"

class RENDRIX_API CLapseCount
{
public:
    CLapseCount();

    // Marks the current frame (once before each one is drawn).
    static VOID PerformLapseCount();
    // The last frame's mark in milliseconds; the current time before the first mark.
    static DWORD GetFrameTick();

    // Counts from the current frame mark again.
    VOID Initialization();
    // Whole periods of dwPassTime milliseconds since the count last moved, up to the
    // current frame mark; the count moves on by those periods and keeps the rest. 0 for a
    // period of 0.
    DWORD GetLapseCount(DWORD dwPassTime);

private:
    DWORD m_dwLastTick;
};
