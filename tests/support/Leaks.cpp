#include <windows.h>

#include "tests/support/Leaks.h"

namespace KivTest {

DWORD GdiObjectCount()
{
    if (DWORD n = ::GetGuiResources(::GetCurrentProcess(), GR_GDIOBJECTS))
        return n;
    // Wine answers 0 above. It keeps the process's GDI handle table where Windows does, at
    // PEB+0x94: 65536 entries of 24 bytes, the object type in byte 14 (0 for a free entry).
    const BYTE* pPeb = nullptr;
    asm("movl %%fs:0x30, %0" : "=r"(pPeb));
    const BYTE* pTable = *reinterpret_cast<const BYTE* const*>(pPeb + 0x94);
    if (!pTable)
        return 0;
    DWORD nCount = 0;
    for (size_t i = 0; i < 0x10000; ++i)
        nCount += pTable[i * 24 + 14] != 0;
    return nCount;
}

namespace {

BOOL CALLBACK CountWindow(HWND hWnd, LPARAM lParam)
{
    WCHAR szClass[32] = {};
    ::GetClassNameW(hWnd, szClass, 32);
    if (::lstrcmpiW(szClass, L"IME") != 0 && ::lstrcmpiW(szClass, L"MSCTFIME UI") != 0)
        ++*reinterpret_cast<int*>(lParam);
    return TRUE;
}

}

int ThreadWindowCount()
{
    int n = 0;
    ::EnumThreadWindows(::GetCurrentThreadId(), &CountWindow, reinterpret_cast<LPARAM>(&n));
    return n;
}

}
