// Entry of every test program: programs are built with -municode, so the entry is wmain.
#include <windows.h>

#include <gtest/gtest.h>

int wmain(int argc, wchar_t** argv)
{
    // A crash must fail the test, not wait on a dialog nobody sees.
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX | SEM_NOOPENFILEERRORBOX);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
