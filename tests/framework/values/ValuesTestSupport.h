// Shared pieces of the framework value tests.
#pragma once

#include <windows.h>

#include <ostream>

#include <gtest/gtest.h>

#include "tests/support/Leaks.h"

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
    static DWORD GdiObjectCount() { return KivTest::GdiObjectCount(); }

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
