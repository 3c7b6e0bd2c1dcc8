// Hyperlinks: the size follows the text, clicks reach the parent, colours by state.
#include <windows.h>

#include "ControlsTestSupport.h"
#include "ui/skin/SkinHyperLink.h"
#include "ui/skin/SkinResourceManager.h"


namespace {

// Measures the text independently of the control. A fresh DC holds the system font, so the skin's
// default font must be selected first or the expected size would be wrong.
CSize TextSize(LPCWSTR pszText)
{
    HDC hDC = ::GetDC(nullptr);
    HGDIOBJ hOld = ::SelectObject(hDC, CSkinResourceManager::GetInstance()->GetDefaultFont().GetSafeHandle());
    SIZE size{};
    ::GetTextExtentPoint32W(hDC, pszText, lstrlenW(pszText), &size);
    ::SelectObject(hDC, hOld);
    ::ReleaseDC(nullptr, hDC);
    return CSize(size);
}

CRect PlaceInParent(CWnd& wnd)
{
    CRect rc;
    wnd.GetWindowRect(&rc);
    // The window rectangle is in screen coordinates; the parent's client coordinates are those
    // given to Create.
    wnd.GetParent()->ScreenToClient(&rc);
    return rc;
}

class HyperLinkTest : public ControlsTestBase
{
protected:
    CSkinHyperLink m_Link;
};

TEST_F(HyperLinkTest, SizesItselfToItsTextAndFollowsChanges)
{
    ASSERT_TRUE(m_Link.Create(L"进入游戏", WS_CHILD | WS_VISIBLE, CRect(30, 40, 300, 90), &m_Host, 300));
    // The texts get longer and then shorter, down to none, so a link that could only grow would
    // fail.
    static const LPCWSTR kTexts[] = {L"进入游戏", L"a much longer link text than before", L"x", L""};
    for (LPCWSTR pszText : kTexts)
    {
        m_Link.SetWindowText(pszText);
        const CRect rc = PlaceInParent(m_Link);
        EXPECT_EQ(rc.TopLeft(), CPoint(30, 40)) << "the corner stays";
        // Failure messages are byte strings, hence the conversion to UTF-8.
        EXPECT_EQ(rc.Size(), TextSize(pszText)) << CString(pszText).ToAnsi(CP_UTF8);
    }
}

TEST_F(HyperLinkTest, WithoutAutoSizeKeepsItsSizeUntilTurnedOnAgain)
{
    ASSERT_TRUE(m_Link.Create(L"short", WS_CHILD | WS_VISIBLE, CRect(30, 40, 300, 90), &m_Host, 301));
    m_Link.SetAutoRectify(false);
    const CSize before = PlaceInParent(m_Link).Size();
    m_Link.SetWindowText(L"considerably longer text");
    EXPECT_EQ(PlaceInParent(m_Link).Size(), before);
    // Turning it on must resize at once, to the text set while it was off, without another text
    // change.
    m_Link.SetAutoRectify(true);
    EXPECT_EQ(PlaceInParent(m_Link).Size(), TextSize(L"considerably longer text"));
}

TEST_F(HyperLinkTest, ClickReachesTheParentAsTheStaticNotification)
{
    ASSERT_TRUE(m_Link.Create(L"注册帐号", WS_CHILD | WS_VISIBLE, CRect(30, 40, 300, 90), &m_Host, 302));
    // Create was not given this style, so the link must have added it. A static sends its click
    // notification only with it.
    EXPECT_TRUE(m_Link.GetStyle() & SS_NOTIFY);
    // Without the notify style a static lets the mouse through to its parent.
    EXPECT_EQ(m_Link.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(35, 45)), HTCLIENT);
    m_Link.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
    m_Link.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
    ASSERT_FALSE(m_Host.m_Commands.empty());
    // The notification arrives as WM_COMMAND, with the control's id in the low word and the code
    // in the high word.
    EXPECT_EQ(m_Host.m_Commands.front().uID, 302u);
    EXPECT_EQ(m_Host.m_Commands.front().uCode, static_cast<UINT>(STN_CLICKED));
}

TEST_F(HyperLinkTest, SubclassedStaticIsTakenOverToo)
{
    CStatic plain;
    ASSERT_TRUE(plain.Create(L"a link", WS_CHILD | WS_VISIBLE, CRect(30, 40, 300, 90), &m_Host, 303));
    // Detach gives up the handle, so the destructor of plain does not destroy the window that
    // m_Link takes over.
    HWND hWnd = plain.Detach();
    ASSERT_TRUE(m_Link.SubclassWindow(hWnd));
    EXPECT_TRUE(m_Link.GetStyle() & SS_NOTIFY);
    // Taking over an existing window must size it to its text too, although no text was set
    // through the link.
    EXPECT_EQ(PlaceInParent(m_Link).Size(), TextSize(L"a link"));
}

} // namespace
