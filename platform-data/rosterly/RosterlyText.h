// Bounded text copies for Rosterly's fixed fields. Records arrive from rooms
// and files with texts that may fill their whole field; nothing here reads
// past a field or leaves one without its terminator.
#pragma once
#include <windows.h>

#include <cstddef>

namespace Rosterly
{
// Copies at most maxChars characters of source (null reads as empty) and a
// terminator into target, which holds at least maxChars + 1.
inline void CopyText(WCHAR* target, size_t maxChars, LPCWSTR source)
{
    size_t n = 0;
    if (source != nullptr)
    {
        for (; n < maxChars && source[n] != 0; ++n)
            target[n] = source[n];
    }
    target[n] = 0;
}

template <size_t N>
inline void CopyText(WCHAR (&target)[N], LPCWSTR source)
{
    CopyText(target, N - 1, source);
}

// The last slot of a field becomes the terminator.
template <size_t N>
inline void TerminateText(WCHAR (&field)[N])
{
    field[N - 1] = 0;
}

// Compares a terminated text with a field that may lack its terminator.
template <size_t N>
inline bool SameText(const WCHAR (&field)[N], LPCWSTR text)
{
    for (size_t i = 0; i < N; ++i)
    {
        if (field[i] != text[i])
            return false;
        if (field[i] == 0)
            return true;
    }
    return text[N] == 0;
}
} // namespace Rosterly
