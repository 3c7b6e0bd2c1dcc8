/*
 * Accepts or refuses a text as a web address by its prefix and characters alone, without looking
 * anything up.
 */
#include <windows.h>

#include <cwchar>

#include "lobby-controls/web/WebAddress.h"

bool IsWebAddress(LPCWSTR pszAddress)
{
    if (!pszAddress)
        return false;
    size_t nPrefix = 0;
    if (::_wcsnicmp(pszAddress, L"http://", 7) == 0)
        nPrefix = 7;
    else if (::_wcsnicmp(pszAddress, L"https://", 8) == 0)
        nPrefix = 8;
    else
        return false;
    const WCHAR* pHost = pszAddress + nPrefix;
    if (*pHost == L'\0' || *pHost == L'/')
        return false;
    for (const WCHAR* p = pHost; *p; ++p)
        if (*p <= L' ' || *p == 0x7F)
            return false;
    return true;
}
