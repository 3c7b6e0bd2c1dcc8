// Shared pieces of the framework value tests.
#pragma once

#include <windows.h>

#include <ostream>

#include <gtest/gtest.h>

#include "platform/framework/CString.h"
#include "platform/framework/Gdi.h"

// Failure messages show texts as UTF-8.
inline void PrintTo(const CString& s, std::ostream* os)
{
    *os << '"' << s.ToAnsi(CP_UTF8) << '"';
}

// Fails a test which leaves GDI objects behind.
class GdiLeakTest : public ::testing::Test
{
public:
    // Live GDI objects of the process.
    static DWORD GdiObjectCount()
    {
        if (DWORD n = ::GetGuiResources(::GetCurrentProcess(), GR_GDIOBJECTS))
            return n;
        // Wine answers 0 above. It keeps the process's GDI handle table where Windows
        // does, at PEB+0x94: 65536 entries of 24 bytes, the object type in byte 14
        // (0 for a free entry).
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

protected:
    void SetUp() override
    {
        // Wine makes a dozen objects for the display on the first screen DC, once.
        ::ReleaseDC(nullptr, ::GetDC(nullptr));
        Trellis::FreeTemporaryObjects();
        m_nBefore = GdiObjectCount();
    }
    void TearDown() override
    {
        // Temporary wrappers borrow and own nothing, so dropping them frees no handle:
        // whatever is left over was leaked by the code under test.
        Trellis::FreeTemporaryObjects();
        EXPECT_EQ(GdiObjectCount(), m_nBefore) << "GDI objects leaked by this test";
    }

private:
    DWORD m_nBefore = 0;
};
