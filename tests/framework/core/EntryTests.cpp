// The program entry of both link forms, run as real processes.
#include <windows.h>

#include <string>

#include <gtest/gtest.h>

namespace {

// Starts the two entry programs as child processes and compares their exit codes with the expected
// ones. The programs must lie in the directory of the running test, which is also their working
// directory. A failed start gives 0xFFFFFFFF and a run of over 30 seconds 0xFFFFFFFE; no row
// expects either, so both fail the comparison.
DWORD RunProgram(const std::wstring& strProgram, const std::wstring& strArguments)
{
    WCHAR szDir[MAX_PATH];
    ::GetModuleFileNameW(nullptr, szDir, MAX_PATH);
    *wcsrchr(szDir, L'\\') = L'\0';
    // The quotes keep a directory with spaces in one piece. The string is not const because
    // CreateProcessW may write into the command line.
    std::wstring strCommand = L"\"" + std::wstring(szDir) + L"\\" + strProgram + L"\" " + strArguments;
    STARTUPINFOW si{};
    si.cb = sizeof(si);
    PROCESS_INFORMATION pi{};
    if (!::CreateProcessW(nullptr, strCommand.data(), nullptr, nullptr, FALSE, 0, nullptr, szDir, &si, &pi))
        return 0xFFFFFFFF;
    DWORD dwWait = ::WaitForSingleObject(pi.hProcess, 30000);
    DWORD dwCode = 0xFFFFFFFE;
    if (dwWait == WAIT_OBJECT_0)
        ::GetExitCodeProcess(pi.hProcess, &dwCode);
    else
        ::TerminateProcess(pi.hProcess, 99);
    ::CloseHandle(pi.hThread);
    ::CloseHandle(pi.hProcess);
    return dwCode;
}

TEST(EntryTest, BothLinkFormsRunTheApplicationObject)
{
    struct Case
    {
        LPCWSTR program;
        LPCWSTR arguments;
        DWORD expected;
    };
    const Case cases[] = {
        {L"EntryAppStatic.exe", L"/exit 23", 23},
        {L"EntryAppDll.exe", L"/exit 31", 31},
        // A refused start: InitInstance answers FALSE and ExitInstance gives the code.
        {L"EntryAppStatic.exe", L"nonsense", 1},
        {L"EntryAppDll.exe", L"", 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RunProgram(c.program, c.arguments), c.expected) << std::string(c.program, c.program + wcslen(c.program));
}

} // namespace
