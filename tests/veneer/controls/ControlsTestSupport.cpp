/*
 * Gives each control test the neutral scheme and a fresh host window, and destroys that window
 * afterwards. The host records the commands and notification codes its children send, so that
 * tests can compare them.
 */
#include <windows.h>
#include <ole2.h>

#include "ControlsTestSupport.h"
#include "tests/support/SkinManagers.h"

namespace {

KivTest::CSkinManagers g_Skin;

// The rich edit's pictures are OLE objects: the programs start OLE before any window.
class COleEnvironment : public ::testing::Environment
{
public:
    void SetUp() override { ::OleInitialize(nullptr); }
    void TearDown() override { ::OleUninitialize(); }
};
const auto* g_pOle = ::testing::AddGlobalTestEnvironment(new COleEnvironment);

} // namespace

namespace ControlsTest {

void ApplyNeutralScheme()
{
    g_Skin.ApplyNeutralScheme();
}

BOOL CHostWnd::OnCommand(WPARAM wParam, LPARAM)
{
    m_Commands.push_back({LOWORD(wParam), HIWORD(wParam)});
    return TRUE;
}

BOOL CHostWnd::OnNotify(WPARAM, LPARAM lParam, LRESULT* pResult)
{
    if (auto* pHeader = reinterpret_cast<NMHDR*>(lParam))
        m_Notifications.push_back(pHeader->code);
    *pResult = 0;
    return FALSE;
}

} // namespace ControlsTest

void ControlsTestBase::SetUp()
{
    // The scheme comes before any window, so controls find their attribute records filled when
    // they are made.
    ControlsTest::ApplyNeutralScheme();
    KivTest::WindowTest::SetUp();
    ASSERT_TRUE(m_Host.CreateHost());
}

void ControlsTestBase::TearDown()
{
    // A test may have destroyed the host itself already.
    if (m_Host.GetSafeHwnd())
        m_Host.DestroyWindow();
    KivTest::WindowTest::TearDown();
}
