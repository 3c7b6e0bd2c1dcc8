// The dialog as a window: its shape and size, the control layout, the advanced-settings
// fold, the WeChat page, cancel and Escape, register, caption drag and what it paints.
#include <winsock2.h>
#include <windows.h>

#include "LogonDialogTestSupport.h"

#include "platform/framework/Image.h"
#include "platform/framework/ModuleState.h"
#include "platform/keel/KivRegKey.h"
#include "ui/images/PngImage.h"

#include <utility>

using namespace LogonDialogTest;

namespace {

// Opens the dialog over an empty registry key and without ServerInfo.INI, so the tests meet it in
// its starting state.
class LogonDialogWindow : public LogonDialogTestBase
{
protected:
    void SetUp() override
    {
        LogonDialogTestBase::SetUp();
        ASSERT_TRUE(m_Dialog.Open());
    }

    CSize ClientSize() const
    {
        CRect rc;
        m_Dialog.GetClientRect(&rc);
        return rc.Size();
    }
    bool InRegion(int x, int y) const
    {
        HRGN hRegion = ::CreateRectRgn(0, 0, 0, 0);
        // GetWindowRgn copies into a region that must already exist, hence the empty one made
        // first. A window without a region gives ERROR and so false. The point counts from the
        // window's top left corner.
        const bool bIn = ::GetWindowRgn(m_Dialog.m_hWnd, hRegion) != ERROR && ::PtInRegion(hRegion, x, y);
        ::DeleteObject(hRegion);
        return bIn;
    }
    // Also false while the dialog itself is hidden, because IsWindowVisible takes the parents into
    // account.
    bool Visible(UINT uID) const { return ::IsWindowVisible(m_Dialog.Item(uID)) != FALSE; }
};

TEST_F(LogonDialogWindow, OpensAtTheBackgroundsSizeAndShape)
{
    EXPECT_EQ(ClientSize(), CSize(436, 312));
    EXPECT_EQ(m_Dialog.GetWindowText(), CString(L"Quenby游戏中心"));
    EXPECT_TRUE(m_Dialog.GetStyle() & WS_MINIMIZEBOX);
    EXPECT_TRUE(m_Dialog.GetStyle() & WS_MAXIMIZEBOX);
    // The rounded corners of the picture are magenta: cut out; the middle stays.
    EXPECT_FALSE(InRegion(0, 0));
    // The last pixel of the 436 x 312 picture, since the coordinates start at 0.
    EXPECT_FALSE(InRegion(435, 311));
    EXPECT_TRUE(InRegion(218, 156));
    EXPECT_TRUE(InRegion(8, 0)) << "the top edge past the corner";
    // Centred on the work area.
    CRect rcWindow, rcWork;
    m_Dialog.GetWindowRect(&rcWindow);
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &rcWork, 0);
    // Two pixels are allowed for the rounding when widths are halved.
    EXPECT_NEAR(rcWindow.CenterPoint().x, rcWork.CenterPoint().x, 2);
    // Hidden at start: the tab, the game-ID box, the second check box and the link.
    for (UINT uID : {IDC_LOGON_MODE_TAB, IDC_LOGON_GAME_ID, IDC_LOGON_AGREE_CHECK, IDC_LOGON_AGREE_LINK})
        EXPECT_FALSE(Visible(uID)) << uID;
    // The box is ticked although it cannot be seen.
    EXPECT_TRUE(::IsDlgButtonChecked(m_Dialog.m_hWnd, IDC_LOGON_AGREE_CHECK));
    EXPECT_EQ(m_Dialog.Tab().GetItemCount(), 2);
    EXPECT_EQ(m_Dialog.GetLogonMode(), CDlgAccountLogon::LOGON_BY_ACCOUNTS);
    EXPECT_FALSE(m_Dialog.IsAdvancedShown());
}

TEST_F(LogonDialogWindow, ControlsSitWhereTheLayoutPutsThem)
{
    // Positions are in client coordinates. The two buttons at y 464 lie below the 312 rows of the
    // client area, so they exist but do not show.
    const struct
    {
        UINT uID;
        int x, y, cx, cy;   // cx 0: the size is the control's own
    } places[] = {
        {IDC_LOGON_MODE_TAB, 60, 140, 100, 22},    {IDC_LOGON_ACCOUNTS, 131, 151, 170, 22},
        {IDC_LOGON_GAME_ID, 131, 174, 170, 22},     {IDC_LOGON_SERVER, 131, 215, 170, 22},
        {IDC_LOGON_PASSWORD, 131, 180, 170, 22},   {IDC_LOGON_ADVANCED, 62, 464, 78, 20},
        {IDC_LOGON_FORGET_USER, 322, 152, 78, 20}, {IDC_LOGON_FORGOT_PASS, 322, 181, 78, 20},
        {IDC_LOGON_REGISTER, 175, 267, 90, 30},    {IDC_LOGON_REMEMBER, 322, 220, 0, 0},
        {IDC_LOGON_AGREE_CHECK, 317, 234, 13, 13}, {IDC_LOGON_AGREE_LINK, 336, 234, 0, 0},
        {IDOK, 315, 267, 90, 30},                  {IDC_LOGON_EXIT, 300, 464, 0, 0},
        {IDCANCEL, 436 - 29, 2, 20, 20},           {IDC_LOGON_WECHAT, 10, 267, 90, 30},
        {IDC_PROXY_TYPE, 132, 369, 255, 22},        {IDC_PROXY_SERVER, 132, 397, 92, 22},
        {IDC_PROXY_PORT, 295, 397, 92, 22},        {IDC_PROXY_USER, 132, 426, 92, 22},
        {IDC_PROXY_PASSWORD, 295, 426, 92, 22},
    };
    for (const auto& place : places)
    {
        const CRect rc = m_Dialog.ItemRect(place.uID);
        EXPECT_EQ(rc.TopLeft(), CPoint(place.x, place.y)) << place.uID;
        if (place.cx != 0)
        {
            EXPECT_EQ(rc.Size(), CSize(place.cx, place.cy)) << place.uID;
        }
    }
    // The exit button is checked apart because a cx of 0 in the table skips the size check.
    EXPECT_EQ(m_Dialog.ItemRect(IDC_LOGON_EXIT).Size(), CSize(0, 0));
}

TEST_F(LogonDialogWindow, AdvancedSettingsFoldAndUnfold)
{
    m_Dialog.Command(IDC_LOGON_ADVANCED);
    EXPECT_TRUE(m_Dialog.IsAdvancedShown());
    // Unfolding changes the width too, from 436 to 359, so the tests of shape and close button
    // need numbers of their own here.
    EXPECT_EQ(ClientSize(), CSize(359, 465));
    EXPECT_EQ(::GetWindowTextLengthW(m_Dialog.Item(IDC_LOGON_ADVANCED)), 5);
    CString strText;
    m_Dialog.GetDlgItemText(IDC_LOGON_ADVANCED, strText);
    EXPECT_EQ(strText, CString(L"高级设置↑"));
    // The shape's notched corners: (0,0) and (358,0) out, the bottom corners in.
    EXPECT_FALSE(InRegion(0, 0));
    EXPECT_FALSE(InRegion(358, 0));
    // Row 464 is the last of 465: the bottom corners belong to the window, unlike those of the
    // opening picture.
    EXPECT_TRUE(InRegion(0, 464));
    EXPECT_TRUE(InRegion(358, 464));
    EXPECT_TRUE(InRegion(5, 0));

    m_Dialog.Command(IDC_LOGON_ADVANCED);
    EXPECT_FALSE(m_Dialog.IsAdvancedShown());
    // Folding does not bring back the opening size of 436 x 312; the folded form has its own.
    EXPECT_EQ(ClientSize(), CSize(359, 295));
    m_Dialog.GetDlgItemText(IDC_LOGON_ADVANCED, strText);
    EXPECT_EQ(strText, CString(L"高级设置↓"));
    // Row 300 was inside the unfolded window but lies below the 295 rows of the folded one, so a
    // region left over from before would be noticed.
    EXPECT_FALSE(InRegion(0, 300));
    // The close button follows the width.
    EXPECT_EQ(m_Dialog.ItemRect(IDCANCEL).left, 359 - 29);
}

TEST_F(LogonDialogWindow, TheWeChatPageHidesTheAccountPageAndCancelComesBack)
{
    // The stored host ends with a slash and the address below has just one before wxLogin.aspx, so
    // the join must not double it.
    WriteSetting(L"WeChatHost", L"http://127.0.0.1:18080/");
    EXPECT_EQ(CDlgAccountLogon::GetWeChatLogonAddress(), CString(L"http://127.0.0.1:18080/wxLogin.aspx"));
    // These controls are checked twice, hidden on the QR page and shown again after cancel, so one
    // that is forgotten on either way is found.
    const UINT uAccountPage[] = {IDOK, IDC_LOGON_REGISTER, IDC_LOGON_WECHAT, IDC_LOGON_FORGET_USER,
                                 IDC_LOGON_REMEMBER, IDC_LOGON_ACCOUNTS, IDC_LOGON_PASSWORD, IDC_LOGON_SERVER,
                                 IDC_LOGON_FORGOT_PASS};
    m_Dialog.Command(IDC_LOGON_WECHAT);
    EXPECT_TRUE(m_Dialog.IsWeChatPage());
    EXPECT_EQ(m_Dialog.GetLogonMode(), CDlgAccountLogon::LOGON_BY_WECHAT);
    for (UINT uID : uAccountPage)
        EXPECT_FALSE(Visible(uID)) << uID;
    // The browser control may not exist where there is no browser engine; its place is checked
    // only when it has a window.
    if (m_Dialog.Browser().GetSafeHwnd())
    {
        // Painting keeps the page where the picture leaves room for it.
        KivTest::CaptureClient(m_Dialog.m_hWnd);
        // A square of 170 x 170 in client coordinates.
        EXPECT_EQ(m_Dialog.ItemRect(IDC_LOGON_BROWSER), CRect(214, 49, 384, 219));
    }

    m_Dialog.Command(IDCANCEL);
    EXPECT_TRUE(::IsWindow(m_Dialog.m_hWnd)) << "cancel on the QR page only leaves it";
    EXPECT_EQ(m_Dialog.m_nMainCloses, 0);
    EXPECT_FALSE(m_Dialog.IsWeChatPage());
    EXPECT_EQ(m_Dialog.GetLogonMode(), CDlgAccountLogon::LOGON_BY_ACCOUNTS);
    for (UINT uID : uAccountPage)
        EXPECT_TRUE(Visible(uID)) << uID;
    if (m_Dialog.Browser().GetSafeHwnd())
    {
        // After cancel the browser window may live on, but it is shrunk to nothing so that it
        // covers no part of the account page.
        EXPECT_TRUE(m_Dialog.ItemRect(IDC_LOGON_BROWSER).IsRectEmpty());
    }
}

TEST_F(LogonDialogWindow, WeChatHostSetting)
{
    // An https host is kept and gets a slash and the page name. A file address and an empty value
    // both fall back to the local host.
    const struct
    {
        LPCWSTR pszStored;
        LPCWSTR pszExpected;
    } cases[] = {
        {L"https://wx.example.test", L"https://wx.example.test/wxLogin.aspx"},
        {L"file://c:/evil", L"http://127.0.0.1/wxLogin.aspx"},
        {L"", L"http://127.0.0.1/wxLogin.aspx"},
    };
    for (const auto& c : cases)
    {
        // The dialog stays open throughout, so each address has to come from the value just
        // written and not from one read earlier.
        WriteSetting(L"WeChatHost", c.pszStored);
        EXPECT_EQ(CDlgAccountLogon::GetWeChatLogonAddress(), CString(c.pszExpected)) << KivTest::Utf8(c.pszStored);
    }
}

TEST_F(LogonDialogWindow, TheLogonModeFollowsTheTab)
{
    // The account box and the game-ID box replace each other, so each step checks that one appears
    // and the other goes; the way back is tested as well.
    m_Dialog.PickTab(1);
    EXPECT_EQ(m_Dialog.GetLogonMode(), CDlgAccountLogon::LOGON_BY_GAME_ID);
    EXPECT_TRUE(Visible(IDC_LOGON_GAME_ID));
    EXPECT_FALSE(Visible(IDC_LOGON_ACCOUNTS));
    m_Dialog.PickTab(0);
    EXPECT_EQ(m_Dialog.GetLogonMode(), CDlgAccountLogon::LOGON_BY_ACCOUNTS);
    EXPECT_FALSE(Visible(IDC_LOGON_GAME_ID));
    EXPECT_TRUE(Visible(IDC_LOGON_ACCOUNTS));
}

TEST_F(LogonDialogWindow, EscapeIsSwallowed)
{
    ::SetFocus(m_Dialog.Item(IDC_LOGON_SERVER));
    ::PostMessageW(::GetFocus(), WM_KEYDOWN, VK_ESCAPE, 0);
    ::PostMessageW(::GetFocus(), WM_KEYUP, VK_ESCAPE, 0);
    // The keys were posted to the focused control, and this mode lets them pass through message
    // pre-translation, where dialog keys are handled. Escape normally becomes IDCANCEL there,
    // which on this page would close the lobby.
    KivTest::Pump(50, KivTest::PumpMode::PreTranslate);
    EXPECT_TRUE(::IsWindow(m_Dialog.m_hWnd));
    EXPECT_EQ(m_Dialog.m_nMainCloses, 0);
}

// The exit button has no size and the advanced-settings button lies outside the window: Tab
// must not land on either, where Space would close the lobby or fold the window unseen.
TEST_F(LogonDialogWindow, TabNeverReachesTheButtonsThatCannotBeSeen)
{
    // With no control given, the search returns the first tab stop; the walk then goes on until it
    // comes back to it.
    HWND hFirst = ::GetNextDlgTabItem(m_Dialog.m_hWnd, nullptr, FALSE);
    ASSERT_NE(hFirst, nullptr);
    HWND hItem = hFirst;
    // Counts the steps that land on a control other than the first: four stops give 3, the least
    // that passes the check at the end. The limit of 100 ends a walk that never returns to its
    // start.
    int nStops = 0;
    do
    {
        const int nID = ::GetDlgCtrlID(hItem);
        EXPECT_NE(nID, IDC_LOGON_EXIT);
        EXPECT_NE(nID, IDC_LOGON_ADVANCED);
        hItem = ::GetNextDlgTabItem(m_Dialog.m_hWnd, hItem, FALSE);
    } while (hItem != nullptr && hItem != hFirst && ++nStops < 100);
    EXPECT_GT(nStops, 2);   // the walk went round the dialog's own stops
}

TEST_F(LogonDialogWindow, ClosingTheDialogClosesTheLobby)
{
    const struct
    {
        const char* pszHow;
        UINT uID;
    } ways[] = {{"close button", IDCANCEL}, {"exit button", IDC_LOGON_EXIT}};
    for (const auto& way : ways)
    {
        SCOPED_TRACE(way.pszHow);
        // Each way needs a fresh dialog, because closing destroys the window.
        CTestLogonDialog dialog;
        ASSERT_TRUE(dialog.Open());
        dialog.Command(way.uID);
        EXPECT_EQ(dialog.m_hWnd, nullptr) << "window destroyed";
        // Exactly one close is asked for, so a second request during destruction would fail here.
        EXPECT_EQ(dialog.m_nMainCloses, 1);
    }
}

TEST_F(LogonDialogWindow, RegisterHidesTheDialogAndNamesTheServer)
{
    m_Dialog.Servers().ResetContent();
    // The blanks around the name must be gone when the register wizard asks for the server.
    m_Dialog.Servers().SetCurSel(m_Dialog.Servers().AddString(L"  电信一区 "));
    m_Dialog.Command(IDC_LOGON_REGISTER);
    EXPECT_FALSE(m_Dialog.IsWindowVisible());
    EXPECT_EQ(m_Dialog.m_nRegisterWizards, 1);
    EXPECT_STREQ(m_Dialog.GetLogonServer(), L"电信一区");

    m_Dialog.Servers().ResetContent();
    // The dialog is still hidden from the first press; the command is sent straight to it, so that
    // does not matter. With no server in the list the default name takes its place.
    m_Dialog.Command(IDC_LOGON_REGISTER);
    EXPECT_STREQ(m_Dialog.GetLogonServer(), L"默认登录服务器");
    EXPECT_EQ(m_Dialog.m_nRegisterWizards, 2);
}

TEST_F(LogonDialogWindow, PressesInTheTopBandMoveTheWindow)
{
    // The band ends between rows 155 and 156, and both sides of that border are tested.
    const struct
    {
        int y;
        bool bMoves;
    } cases[] = {{10, true}, {155, true}, {156, false}, {300, false}};
    for (const auto& c : cases)
    {
        m_Dialog.m_CaptionPresses.clear();
        m_Dialog.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(40, c.y));
        // The release follows the press so that the next case does not start with the button down.
        m_Dialog.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(40, c.y));
        // The caption press is posted, so it arrives only when messages are pumped.
        KivTest::Pump(20);
        // This has to be fatal: the first element is read below and must exist.
        ASSERT_EQ(m_Dialog.m_CaptionPresses.size(), c.bMoves ? 1u : 0u) << c.y;
        if (c.bMoves)
        {
            CPoint ptScreen(40, c.y);
            m_Dialog.ClientToScreen(&ptScreen);
            // The click was given in client coordinates, but a caption message carries screen
            // coordinates.
            EXPECT_EQ(m_Dialog.m_CaptionPresses[0], MAKELPARAM(ptScreen.x, ptScreen.y));
        }
    }
}

TEST_F(LogonDialogWindow, PaintsTheBackgroundOfEachPage)
{
    CPngImage back, weChatBack;
    ASSERT_TRUE(back.LoadImageW(AfxFindResourceHandle(L"DLG_LOGON_BACK", L"PNG"), L"DLG_LOGON_BACK"));
    ASSERT_TRUE(weChatBack.LoadImageW(AfxFindResourceHandle(L"DLG_WXLOGON_BACK", L"PNG"), L"DLG_WXLOGON_BACK"));
    CImage backImage, weChatImage;
    // Each picture is drawn into a 32-bit image of the window's size, which gives reference pixels
    // to compare the captures with.
    for (auto [pPng, pImage] : {std::pair{&back, &backImage}, std::pair{&weChatBack, &weChatImage}})
    {
        ASSERT_TRUE(pImage->Create(436, 312, 32));
        HDC hDC = pImage->GetDC();
        pPng->DrawImage(CDC::FromHandle(hDC), 0, 0);
        pImage->ReleaseDC();
    }
    // Counts the pixels of a rectangle that differ from the picture by more than 4, so slight
    // rounding in drawing does not count.
    auto mismatches = [](const KivTest::CCapture& capture, const CImage& image, int x, int y, int cx, int cy) {
        int nBad = 0;
        for (int j = y; j < y + cy; ++j)
            for (int i = x; i < x + cx; ++i)
            {
                // The magenta corners are cut out of the window: nothing shows there.
                const COLORREF crSource = KivTest::PixelAt(image, i, j);
                if (crSource != RGB(255, 0, 255) && !KivTest::Near(KivTest::PixelOf(capture, i, j), crSource, 4))
                    ++nBad;
            }
        return nBad;
    };

    // A band free of controls: the title label of the picture.
    KivTest::CCapture page = KivTest::CaptureClient(m_Dialog.m_hWnd);
    ASSERT_EQ(page.m_nWidth, 436);
    EXPECT_EQ(mismatches(page, backImage, 20, 20, 380, 100), 0);
    // "记住密码" is written right of the check box.
    int nInk = 0;
    // An area of 52 x 16 = 832 pixels. The text itself is not read: more than 20 pixels clearly
    // unlike the picture are taken as proof that something is written there.
    for (int j = 220; j < 236; ++j)
        for (int i = 340; i < 392; ++i)
            if (!KivTest::Near(KivTest::PixelOf(page, i, j), KivTest::PixelAt(backImage, i, j), 40))
                ++nInk;
    EXPECT_GT(nInk, 20) << "the remember text";

    // On the QR page only the close button (top right) is left over the picture.
    m_Dialog.Command(IDC_LOGON_WECHAT);
    KivTest::CCapture weChat = KivTest::CaptureClient(m_Dialog.m_hWnd);
    // The two rectangles together cover everything but a corner of 36 x 30 pixels at the top
    // right, which holds the close button at x 407 to 426 and y 2 to 21.
    EXPECT_EQ(mismatches(weChat, weChatImage, 0, 0, 400, 312), 0);
    EXPECT_EQ(mismatches(weChat, weChatImage, 0, 30, 436, 282), 0);
    // Shows that the two pictures really differ; otherwise the checks above would also pass with
    // the account page still painted.
    EXPECT_GT(mismatches(weChat, backImage, 0, 0, 400, 312), 100) << "a picture of its own";
    page.SavePng(KivTest::ScreenshotFolder() + L"\\logon_dialog.png");
}

} // namespace

namespace {

TEST_F(LogonDialogWindow, TheStatusStripRunsOnlyWhileBusy)
{
    // Counts the pixels in the strip's area of 90 x 12 = 1080 that stand out from the background.
    // The background colour is taken beside the strip in the same capture, so no fixed colour is
    // assumed.
    auto statusInk = [this]() {
        const KivTest::CCapture capture = KivTest::CaptureClient(m_Dialog.m_hWnd);
        const COLORREF crBack = KivTest::PixelOf(capture, 125, 250);   // left of the strip
        int nInk = 0;
        for (int y = 246; y < 258; ++y)
            for (int x = 135; x < 225; ++x)
                if (!KivTest::Near(KivTest::PixelOf(capture, x, y), crBack, 24))
                    ++nInk;
        return nInk;
    };
    EXPECT_LT(statusInk(), 20) << "idle: only the picture";
    m_Dialog.SetBusyStatus(true);
    EXPECT_GT(statusInk(), 200);
    // Switching off must also wipe what was painted, not just stop the movement, so the count has
    // to fall below the idle limit again.
    m_Dialog.SetBusyStatus(false);
    EXPECT_LT(statusInk(), 20);
}

} // namespace
