// The web page: it opens as a child page with the browser view over all of it, and
// navigates to "<site>/<path>" only when that is an http(s) address: a site setting of
// another kind falls back to the default site, a path with a blank or a control character
// and an empty path navigate nothing.
#include <windows.h>

#include "PanelsTestSupport.h"

#include <string>

#include "lobby/shell/DlgWebPromo.h"
#include "platform/keel/KivRegKey.h"

namespace {

using PanelsTest::CHostWnd;

struct tagPromoCase
{
    const char* pszName;
    LPCWSTR pszSite;   // null: no setting
    LPCWSTR pszPath;
    LPCWSTR pszNavigated;
};

class WebPromo : public PanelsWindowTest, public ::testing::WithParamInterface<tagPromoCase>
{
protected:
    void SetUp() override
    {
        PanelsWindowTest::SetUp();
        ASSERT_TRUE(m_Host.CreateHost(60, 60, 420, 320));
        ClearSite();
    }
    void TearDown() override
    {
        ClearSite();
        m_Host.DestroyWindow();
        PanelsWindowTest::TearDown();
    }
    static void ClearSite()
    {
        CKivRegKey key;
        if (key.OpenRegKey(L"Option", false))
            key.RecurseDeleteKey(L"Web");
    }
    static void SetSite(LPCWSTR pszSite)
    {
        CKivRegKey key;
        ASSERT_TRUE(key.OpenRegKey(L"Option\\Web", true));
        ASSERT_TRUE(key.WriteString(L"SiteAddress", pszSite));
    }

    CHostWnd m_Host;
};

TEST_P(WebPromo, OpensAsAPageAndNavigatesOnlyToAWebAddress)
{
    const tagPromoCase& test = GetParam();
    if (test.pszSite != nullptr)
        SetSite(test.pszSite);
    CDlgWebPromo page;
    page.SetWebPage(3, L"活动公告", test.pszPath);
    ASSERT_TRUE(page.CreatePage(&m_Host, CRect(10, 10, 390, 270)));
    EXPECT_TRUE(::IsWindowVisible(page.m_hWnd));
    EXPECT_EQ(3, page.GetPageIndex());
    EXPECT_EQ(std::wstring(test.pszNavigated), static_cast<LPCWSTR>(page.GetNavigatedAddress()));

    // The view fills the page, at once and after a size change.
    CRect rcPage, rcView;
    page.GetClientRect(&rcPage);
    ASSERT_NE(nullptr, page.GetWebView().m_hWnd);
    EXPECT_EQ(CDlgWebPromo::IDC_WEB_VIEW, static_cast<UINT>(::GetDlgCtrlID(page.GetWebView().m_hWnd)));
    page.GetWebView().GetWindowRect(&rcView);
    EXPECT_EQ(rcPage.Size(), rcView.Size());
    page.SetWindowPos(nullptr, 0, 0, 300, 200, SWP_NOMOVE | SWP_NOZORDER);
    page.GetClientRect(&rcPage);
    page.GetWebView().GetWindowRect(&rcView);
    EXPECT_EQ(rcPage.Size(), rcView.Size());
    if (std::string(test.pszName) == "DefaultSite")
        PanelsTest::SaveScreenshot(m_Host.m_hWnd, L"web_promo.png");
    page.DestroyWindow();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WebPromo,
    ::testing::Values(
        tagPromoCase{"DefaultSite", nullptr, L"news/index.aspx", L"http://127.0.0.1/news/index.aspx"},
        tagPromoCase{"HttpsSiteWithSlash", L"https://games.example.com/", L"a.aspx", L"https://games.example.com/a.aspx"},
        tagPromoCase{"FileSiteFallsBack", L"file:///C:/windows/win.ini", L"a.aspx", L"http://127.0.0.1/a.aspx"},
        tagPromoCase{"ScriptSiteFallsBack", L"javascript:alert(1)", L"a.aspx", L"http://127.0.0.1/a.aspx"},
        tagPromoCase{"PathWithBlank", nullptr, L"a b.aspx", L""},
        tagPromoCase{"PathWithLineBreak", nullptr, L"a\r\nb", L""},
        tagPromoCase{"NoPath", nullptr, L"", L""}),
    [](const ::testing::TestParamInfo<tagPromoCase>& info) { return std::string(info.param.pszName); });

} // namespace
