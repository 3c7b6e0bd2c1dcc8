// The lobby page pane: its browser host with and without a browser control, the page's
// attempt to close the browser, the pane's interface and its release.
#include <windows.h>
#include <exdisp.h>

#include <gtest/gtest.h>

#include "lobby/shell/BrowserPane.h"
#include "lobby-controls/web/BrowserSite.h"
#include "lobby/shell/res/FoyerResource.h"
#include "platform/framework/OleControl.h"
#include "tests/support/Capture.h"

namespace
{
// A container that has no controls at all, as on a machine without the browser.
class CRefusingOccManager : public COccManager
{
public:
    COleControlSite* CreateSite(CWnd*) override { return nullptr; }
};

struct BrowserPaneTest : public ::testing::Test
{
    CWnd m_Parent;

    void SetUp() override
    {
        ASSERT_TRUE(m_Parent.CreateEx(0, nullptr, L"pane host", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN,
                                      CRect(0, 0, 640, 480), nullptr, 0));
    }
    void TearDown() override
    {
        m_Parent.DestroyWindow();
        AfxEnableControlContainer(nullptr);
        KivTest::PumpMessages(20);
    }
};

TEST(BrowserHost, APageCannotCloseTheLobbysBrowser)
{
    VARIANT_BOOL cancel = VARIANT_FALSE;
    CBrowserHost::OnWindowClosing(false, &cancel);
    EXPECT_EQ(cancel, VARIANT_TRUE);
    cancel = VARIANT_FALSE;
    CBrowserHost::OnWindowClosing(true, &cancel);   // a child window may close
    EXPECT_EQ(cancel, VARIANT_FALSE);
    CBrowserHost::OnWindowClosing(false, nullptr);  // no flag given: nothing to set
}

TEST_F(BrowserPaneTest, WithoutABrowserThePaneStaysUpAndNavigationIsDropped)
{
    CRefusingOccManager manager;
    AfxEnableControlContainer(&manager);
    CBrowserPane pane;
    ASSERT_TRUE(pane.Create(IDD_BROWSER_PANE, &m_Parent));
    EXPECT_TRUE(pane.IsInitialised());
    EXPECT_FALSE(pane.HasBrowser());
    EXPECT_EQ(::GetDlgItem(pane.m_hWnd, IDC_BROWSER_HOST), nullptr);   // the host gave its window up
    EXPECT_TRUE(pane.Navigate(L"http://127.0.0.1/Index.html"));
    pane.MoveWindow(0, 0, 600, 400);
    pane.ShowWindow(SW_SHOW);
    // The five buttons lie in a row at the top.
    CRect rcBack;
    CRect rcRefresh;
    ::GetWindowRect(::GetDlgItem(pane.m_hWnd, IDC_PANE_BACK), &rcBack);
    ::GetWindowRect(::GetDlgItem(pane.m_hWnd, IDC_PANE_REFRESH), &rcRefresh);
    pane.ScreenToClient(&rcBack);
    pane.ScreenToClient(&rcRefresh);
    EXPECT_EQ(rcBack.left, 9);
    EXPECT_EQ(rcBack.top, -1);
    EXPECT_EQ(rcRefresh.left, (rcBack.Width() + 8) * 4 + 9);
    // The home button without a browser does nothing harmful.
    pane.SendMessage(WM_COMMAND, IDC_PANE_HOME);
    pane.SendMessage(WM_COMMAND, IDC_PANE_BACK);
}

TEST_F(BrowserPaneTest, ThePaneAnswersItsInterfaceAndReleasingEndsOnlyItsWindow)
{
    CBrowserPane pane;
    EXPECT_EQ(CBrowserPane::GetInstance(), &pane);
    ASSERT_TRUE(pane.Create(IDD_BROWSER_PANE, &m_Parent));
    EXPECT_EQ(pane.QueryInterface(IID_IUnknownEx, 0x06010100), static_cast<IUnknownEx*>(&pane));
    EXPECT_EQ(pane.QueryInterface(IID_IUnknownEx, 0x06020100), nullptr);
    GUID other = IID_IUnknownEx;
    other.Data1 ^= 1;
    EXPECT_EQ(pane.QueryInterface(other, 0x06010100), nullptr);
    pane.Release();
    EXPECT_EQ(pane.m_hWnd, nullptr);   // the object lives on with the frame
}
} // namespace
