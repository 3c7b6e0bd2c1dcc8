// Engine tests: the fake Glint.dll is asked to load before Pictor first looks for it.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/framework/Wnd.h"
#include "tests/fake-glint/FakeGlint.h"
#include "ui/images/Pictor.h"

namespace PictorTest {

class EngineTest : public testing::Test
{
protected:
    void SetUp() override;

    // Calls of one slot since SetUp (or the last Reset).
    std::vector<tagFakeGlintCall> Calls(int nSlot) const;
    // Every draw, load, pass and font call, leaving out the size queries.
    std::vector<tagFakeGlintCall> Actions() const;
    int Count(int nSlot) const { return static_cast<int>(Calls(nSlot).size()); }
    void Reset() { m_Fake.Reset(); }

    FakeGlintApi m_Fake;
    CWnd m_Wnd;     // stands for the window being drawn; the engine only sees the pointer
    CWnd m_Other;
};

// A drawing pass for the life of the object.
class CDrawPass
{
public:
    explicit CDrawPass(CWnd* pWnd) : m_pWnd(pWnd) { m_bOpen = CGlint::BeginDraw(pWnd); }
    ~CDrawPass() { CGlint::EndDraw(m_pWnd); }
    bool IsOpen() const { return m_bOpen; }

private:
    CWnd* m_pWnd;
    bool m_bOpen;
};

// Integer arguments of a call, for comparison with a list.
std::vector<int> ArgsOf(const tagFakeGlintCall& call);

} // namespace PictorTest

namespace PictorTest {

// Runs one test of this program in a child process, with the fake's mode set for it, and
// answers its exit code (0 = the child's checks passed).
DWORD RunChildTest(const wchar_t* pszFullName, const wchar_t* pszFakeMode);

} // namespace PictorTest
