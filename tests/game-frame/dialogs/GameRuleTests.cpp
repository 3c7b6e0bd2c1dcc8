// The rule dialog: the page's address and title from the site, the game and its kind; a
// site that is no web address never reaches the browser; the browser, when the system has
// one, fills the face inside the skin's borders.
#include <windows.h>

#include <gtest/gtest.h>

#include "game-frame/dialogs/DlgGameRule.h"
#include "game-frame/dialogs/GameOptionItem.h"
#include "platform/framework/ModuleState.h"
#include "tests/foyer/account/card/ScriptedDialog.h"
#include "tests/game-frame/dialogs/DialogTestSupport.h"

using namespace FrameDialogTest;

namespace
{
// Checks the rule dialog twice over: SetGameRule on a dialog without a window, for its address and
// title as strings, and a modal run of the real window. In the modal run m_Script receives the
// open dialog, copies what it finds into locals of the test and must end by pressing Cancel, or
// DoModal would not return. The checks on those locals follow once the dialog is gone.
class CTestGameRule : public CScriptedDialog<CDlgGameRule, CTestGameRule>
{
};

using GameRule = FrameDialogFixture;

TEST_F(GameRule, TheRulePageComesFromTheSiteAndTheKindAndOnlyAWebSiteIsTaken)
{
    // The kind is a DWORD: 4000000000 has to come out unsigned, as a signed format would print
    // -294967296. A site ending in a slash gets no second one, and a web prefix does not save a
    // site with a line break in it.
    const struct
    {
        LPCWSTR pszSite;
        DWORD dwKind;
        bool bTaken;
        LPCWSTR pszAddress;
    } cases[] = {
        {L"http://www.example.test", 16, true, L"http://www.example.test/guize/16.html"},
        {L"https://games.example.test/", 4000000000u, true, L"https://games.example.test/guize/4000000000.html"},
        {L"javascript:alert(1)", 16, false, L""},
        {L"file:///C:/windows/win.ini", 16, false, L""},
        {L"http://evil.test\r\n/x", 16, false, L""},
        {L"", 16, false, L""},
        {nullptr, 16, false, L""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.pszSite != nullptr ? KivTest::Utf8(c.pszSite) : "(null)");
        CDlgGameRule dialog;
        EXPECT_EQ(c.bTaken, dialog.SetGameRule(c.pszSite, L"欢乐斗牛", c.dwKind));
        EXPECT_STREQ(c.pszAddress, dialog.GetRuleAddress().GetString());
        // The title is built even when the site is refused; the address alone stays empty then.
        EXPECT_STREQ(L"“欢乐斗牛”游戏规则说明", dialog.GetRuleTitle().GetString());
    }
}

TEST_F(GameRule, TheDialogShowsTheTitleAndItsBrowserFillsTheFaceInsideTheBorders)
{
    CTestGameRule dialog;
    ASSERT_TRUE(dialog.SetGameRule(L"http://127.0.0.1:9", L"欢乐斗牛", 16));
    CString strTitle;
    bool bBrowser = false;
    CRect rcBrowser, rcExpected;
    dialog.m_Script = [&](CTestGameRule& d) {
        d.GetWindowText(strTitle);
        bBrowser = d.HasBrowser();
        // With no browser child rcBrowser keeps its empty value, which the last check relies on.
        if (HWND hBrowser = ::GetDlgItem(d.m_hWnd, CDlgGameRule::kBrowserID))
        {
            ::GetWindowRect(hBrowser, &rcBrowser);
            ::MapWindowPoints(nullptr, d.m_hWnd, reinterpret_cast<POINT*>(&rcBrowser), 2);
        }
        CRect rcClient;
        d.GetClientRect(&rcClient);
        const tagEncircleInfo& frame = CSkinDialog::m_SkinAttribute.m_EncircleInfoFrame;
        // A client rectangle starts at 0,0, so its right and bottom are its width and height and
        // the borders come straight off them.
        rcExpected = CRect(frame.nLBorder, frame.nTBorder, rcClient.right - frame.nRBorder,
                           rcClient.bottom - frame.nBBorder);
        SaveShot(d.m_hWnd, L"game_rule.png");
        Press(d.m_hWnd, IDCANCEL);
    };
    {
        CResourceSwitch use(TableshellResourceModule());
        EXPECT_EQ(IDCANCEL, dialog.DoModal());
    }
    EXPECT_STREQ(L"“欢乐斗牛”游戏规则说明", strTitle.GetString());
    // Without a browser engine the dialog still opens, with an empty face.
    if (bBrowser)
        EXPECT_EQ(rcExpected, rcBrowser);
    else
        EXPECT_TRUE(rcBrowser.IsRectEmpty());
}
} // namespace
