#include <windows.h>

#include "updater/VersionOrder.h"

#include <cwctype>

namespace {

struct tagVersionPart
{
    unsigned long long value = 0;
    LPCWSTR rest = L"";   // after the digits, up to the next dot
    size_t restLength = 0;
};

// Reads one part at p and moves p past it (and past its dot).
tagVersionPart NextPart(LPCWSTR& p)
{
    tagVersionPart part;
    while (*p >= L'0' && *p <= L'9')
    {
        // Saturates: a longer number than this is no version anyone ships.
        if (part.value < 1000000000000000000ull)
            part.value = part.value * 10 + static_cast<unsigned>(*p - L'0');
        ++p;
    }
    part.rest = p;
    while (*p != 0 && *p != L'.')
        ++p;
    part.restLength = static_cast<size_t>(p - part.rest);
    if (*p == L'.')
        ++p;
    return part;
}

int CompareRests(const tagVersionPart& a, const tagVersionPart& b)
{
    for (size_t i = 0; i < a.restLength || i < b.restLength; ++i)
    {
        if (i == a.restLength)
            return -1;
        if (i == b.restLength)
            return 1;
        const wint_t ca = std::towlower(a.rest[i]), cb = std::towlower(b.rest[i]);
        if (ca != cb)
            return ca < cb ? -1 : 1;
    }
    return 0;
}

} // namespace

int CompareVersionTexts(LPCWSTR a, LPCWSTR b)
{
    while (*a != 0 || *b != 0)
    {
        const tagVersionPart pa = NextPart(a), pb = NextPart(b);
        if (pa.value != pb.value)
            return pa.value < pb.value ? -1 : 1;
        if (const int rest = CompareRests(pa, pb); rest != 0)
            return rest;
    }
    return 0;
}
