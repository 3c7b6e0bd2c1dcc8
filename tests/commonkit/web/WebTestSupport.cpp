/*
 * Puts one process-wide control-container manager in place and lets a test choose, through the
 * mode stored in it, whether a new control site refuses creation, pretends to succeed or works as
 * usual. The mode is read when a site is made, so it must be set before the hosting window is
 * created. The fixture therefore sets it first, then runs the base set-up and shows its popup
 * parent; the end takes the same steps backwards.
 */
#include <windows.h>

#include "WebTestSupport.h"
#include "platform/framework/WinApp.h"

namespace WebTest {
namespace {

class CMissingSite : public COleControlSite
{
public:
    using COleControlSite::COleControlSite;
    BOOL CreateControl(REFCLSID) override { return FALSE; }
};

class CStandInSite : public COleControlSite
{
public:
    using COleControlSite::COleControlSite;
    // Success without calling the base: the host carries on although no control stands behind the
    // site.
    BOOL CreateControl(REFCLSID) override { return TRUE; }
};

class CTestOccManager : public COccManager
{
public:
    ControlMode m_eMode = ControlMode::Real;
    COleControlSite* CreateSite(CWnd* pWndHost) override
    {
        switch (m_eMode)
        {
        case ControlMode::Missing:
            return new CMissingSite(pWndHost);
        case ControlMode::StandIn:
            return new CStandInSite(pWndHost);
        default:
            return COccManager::CreateSite(pWndHost);
        }
    }
};

CTestOccManager g_Manager;

BOOL CALLBACK CountVisible(HWND hWnd, LPARAM lParam)
{
    DWORD dwProcess = 0;
    ::GetWindowThreadProcessId(hWnd, &dwProcess);
    // EnumWindows also reports other programs' windows, so the process id decides.
    if (dwProcess == ::GetCurrentProcessId() && ::IsWindowVisible(hWnd))
        ++*reinterpret_cast<int*>(lParam);
    return TRUE;
}

} // namespace

void UseControls(ControlMode eMode)
{
    // The static runs AfxOleInit once; later calls reuse its answer.
    static const bool bOle = AfxOleInit() != FALSE;
    ASSERT_TRUE(bOle);
    g_Manager.m_eMode = eMode;
    AfxEnableControlContainer(&g_Manager);
}

HINSTANCE CommonkitModule()
{
    return ::GetModuleHandleW(L"Commonkit.dll");
}

int VisibleTopLevelWindows()
{
    int n = 0;
    ::EnumWindows(CountVisible, reinterpret_cast<LPARAM>(&n));
    return n;
}

} // namespace WebTest

void WebWindowTest::SetUp()
{
    WebTest::UseControls(WebTest::ControlMode::Missing);
    KivTest::WindowTest::SetUp();
    ASSERT_TRUE(m_Parent.CreateEx(WS_EX_TOPMOST, nullptr, L"web host test", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN,
                                  CRect(kLeft, kTop, kLeft + kWidth, kTop + kHeight), nullptr, 0));
    WebTest::Pump(50);
}

void WebWindowTest::TearDown()
{
    if (m_Parent.m_hWnd)
        m_Parent.DestroyWindow();
    WebTest::Pump(20);
    KivTest::WindowTest::TearDown();
}
