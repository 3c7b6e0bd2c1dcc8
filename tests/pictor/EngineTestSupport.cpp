/*
 * Prepares the fake engine for the tests and reads back what it recorded. The mode variable is set
 * before the first test runs, then SetUp loads the engine, binds to the fake and clears its
 * record. Tests filter that record by slot, and the results are copies that outlast a later Reset.
 * RunChildTest lends its mode to a child process and restores the variable straight after the
 * start.
 */
#include <windows.h>

#include "tests/pictor/EngineTestSupport.h"

namespace PictorTest {

namespace {

// Must run before any test asks Pictor for the engine. A child process started by a test
// may have chosen another mode already.
class CFakeEngineEnvironment : public testing::Environment
{
public:
    void SetUp() override
    {
        // Without a buffer the call returns the size needed, so 0 means the variable is not set.
        if (::GetEnvironmentVariableW(L"KIV_FAKE_GLINT", nullptr, 0) == 0)
            ::SetEnvironmentVariableW(L"KIV_FAKE_GLINT", L"1");
    }
};

// The initialiser does the registering before main; googletest owns and deletes the object.
[[maybe_unused]] testing::Environment* const g_pFake = testing::AddGlobalTestEnvironment(new CFakeEngineEnvironment);

} // namespace

void EngineTest::SetUp()
{
    ASSERT_NE(CGlint::GetGlint(), nullptr) << "the fake engine did not load";
    ASSERT_TRUE(m_Fake.Bind());
    m_Fake.Reset();
}

std::vector<tagFakeGlintCall> EngineTest::Calls(int nSlot) const
{
    std::vector<tagFakeGlintCall> calls;
    for (int i = 0; i < m_Fake.CallCount(); ++i)
        if (m_Fake.GetCall(i)->nSlot == nSlot)
            calls.push_back(*m_Fake.GetCall(i));
    return calls;
}

std::vector<tagFakeGlintCall> EngineTest::Actions() const
{
    std::vector<tagFakeGlintCall> calls;
    for (int i = 0; i < m_Fake.CallCount(); ++i)
    {
        const int nSlot = m_Fake.GetCall(i)->nSlot;
        if (nSlot != SLOT_GET_IMAGE_WIDTH && nSlot != SLOT_GET_IMAGE_HEIGHT)
            calls.push_back(*m_Fake.GetCall(i));
    }
    return calls;
}

std::vector<int> ArgsOf(const tagFakeGlintCall& call)
{
    return std::vector<int>(call.nArgs, call.nArgs + call.nArgCount);
}

} // namespace PictorTest

namespace PictorTest {

DWORD RunChildTest(const wchar_t* pszFullName, const wchar_t* pszFakeMode)
{
    WCHAR szProgram[MAX_PATH] = {};
    ::GetModuleFileNameW(nullptr, szProgram, MAX_PATH);
    std::wstring command = std::wstring(L"\"") + szProgram + L"\" --gtest_also_run_disabled_tests --gtest_filter=" + pszFullName;
    WCHAR szMode[16] = {};
    ::GetEnvironmentVariableW(L"KIV_FAKE_GLINT", szMode, 16);
    ::SetEnvironmentVariableW(L"KIV_FAKE_GLINT", pszFakeMode);
    STARTUPINFOW si = {};
    si.cb = sizeof(si);
    PROCESS_INFORMATION pi = {};
    // CreateProcessW may write into the command line, hence the modifiable buffer.
    const BOOL bStarted = ::CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi);
    ::SetEnvironmentVariableW(L"KIV_FAKE_GLINT", szMode[0] != 0 ? szMode : nullptr);
    if (!bStarted)
        return static_cast<DWORD>(-1);
    // Stays -2 if the child runs past 60 seconds; -1 means it never started.
    DWORD dwExit = static_cast<DWORD>(-2);
    if (::WaitForSingleObject(pi.hProcess, 60000) == WAIT_OBJECT_0)
        ::GetExitCodeProcess(pi.hProcess, &dwExit);
    ::CloseHandle(pi.hThread);
    ::CloseHandle(pi.hProcess);
    return dwExit;
}

} // namespace PictorTest
