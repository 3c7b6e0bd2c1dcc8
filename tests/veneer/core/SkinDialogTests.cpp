// The skinned dialog: caption buttons from the style, their rectangles and hit-test codes,
// press and release, the hover fade, each strip cut with its own cell size, the region cut
// from the magenta key, and what reaches the screen.
#include <windows.h>

#include "tests/support/Capture.h"
#include "VeneerCoreIds.h"
#include "VeneerTestSupport.h"
#include "ui/skin/SkinDialog.h"
#include "ui/skin/SkinDraw.h"

namespace {

using VeneerTest::CellMismatches;
using VeneerTest::Near;
using VeneerTest::PixelAt;
using VeneerTest::Pump;
using VeneerTest::TestModule;

class CProbeSkinDialog : public CSkinDialog
{
public:
    explicit CProbeSkinDialog(UINT nID, CWnd* pParent = nullptr) : CSkinDialog(nID, pParent) {}

    BYTE State(int i) const { return m_cbButtonState[i]; }
    BYTE Hover() const { return m_cbHoverIndex; }
    BYTE Down() const { return m_cbButtonDown; }
    WORD Step(int i) const { return m_wFadeStep[i]; }
    bool Fading() const { return m_bFadeTimer; }
    CRect ButtonRect(int i) const { return CRect(m_rcButton[i]); }
    CPoint Centre(int i) const { return ButtonRect(i).CenterPoint(); }

    int m_nCloses = 0;
    int m_nClientDraws = 0;

protected:
    void OnClose() override { ++m_nCloses; }
    void OnDrawClientArea(CDC*, int, int) override { ++m_nClientDraws; }
};

LPARAM At(CPoint pt)
{
    return MAKELPARAM(pt.x, pt.y);
}

class SkinDialogTest : public VeneerWindowTest
{
protected:
    void SetUp() override
    {
        VeneerWindowTest::SetUp();
        ASSERT_TRUE(m_Owner.CreateEx(0, nullptr, L"owner", WS_POPUP, CRect(0, 0, 50, 50), nullptr, 0));
    }
    void TearDown() override
    {
        delete m_pDialog;
        m_pDialog = nullptr;
        m_Owner.DestroyWindow();
        VeneerWindowTest::TearDown();
    }
    CProbeSkinDialog& Make(UINT uID, bool bWithParent = true)
    {
        m_pDialog = new CProbeSkinDialog(uID, bWithParent ? &m_Owner : nullptr);
        EXPECT_TRUE(m_pDialog->Create(uID, bWithParent ? &m_Owner : nullptr));
        m_pDialog->SetWindowPos(nullptr, 100, 100, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        m_pDialog->ShowWindow(SW_SHOWNOACTIVATE);
        return *m_pDialog;
    }
    CSize ClientSize() const
    {
        CRect rc;
        m_pDialog->GetClientRect(&rc);
        return rc.Size();
    }
    // The caption buttons as DrawSystemButton draws them, on a canvas of the client size.
    CImage DrawButtons()
    {
        const CSize size = ClientSize();
        CImage canvas;
        canvas.Create(size.cx, size.cy, 32);
        Veneer::CImageDC dc(canvas);
        m_pDialog->DrawSystemButton(&dc, size.cx, size.cy);
        return canvas;
    }
    void Tick(int n)
    {
        for (int i = 0; i < n; ++i)
            m_pDialog->SendMessage(WM_TIMER, CSkinDialog::FADE_TIMER);
    }

    CWnd m_Owner;
    CProbeSkinDialog* m_pDialog = nullptr;
};

TEST_F(SkinDialogTest, CaptionButtonsFollowTheStyle)
{
    struct Case
    {
        UINT uID;
        bool bWithParent;
        BYTE close, max, min;
        const char* pszWhat;
    };
    const Case cases[] = {
        {IDD_SKIN_MINMAX, true, 1, 1, 1, "both boxes"},
        {IDD_SKIN_MAXONLY, true, 1, 1, 5, "maximise box only: minimise shown disabled"},
        {IDD_SKIN_MINONLY, true, 1, 5, 1, "minimise box only: maximise shown disabled"},
        {IDD_SKIN_CLOSE, true, 1, 0, 0, "no box and a parent: close only"},
        {IDD_SKIN_CLOSE, false, 1, 5, 1, "no box, no parent: minimise enabled, maximise disabled"},
        {IDD_SKIN_NOSYS, true, 0, 0, 0, "no system menu: no button at all"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pszWhat);
        CProbeSkinDialog& dlg = Make(c.uID, c.bWithParent);
        EXPECT_EQ(dlg.State(0), c.close);
        EXPECT_EQ(dlg.State(1), c.max);
        EXPECT_EQ(dlg.State(2), c.min);
        EXPECT_EQ(dlg.GetStyle() & WS_CAPTION, 0u);
        EXPECT_EQ(dlg.Hover(), CSkinDialog::BUTTON_NONE);
        EXPECT_EQ(dlg.Down(), CSkinDialog::BUTTON_NONE);
        delete m_pDialog;
        m_pDialog = nullptr;
    }
}

TEST_F(SkinDialogTest, ButtonRectanglesAndHitTestCodes)
{
    CProbeSkinDialog& dlg = Make(IDD_SKIN_MINMAX);
    const int w = ClientSize().cx;
    // Veneer's strips all have 27 x 25 cells.
    EXPECT_EQ(dlg.ButtonRect(0), CRect(w - 27, 21, w, 46));
    EXPECT_EQ(dlg.ButtonRect(1), CRect(w - 56, 21, w - 29, 46));
    EXPECT_EQ(dlg.ButtonRect(2), CRect(w - 85, 21, w - 58, 46));

    struct Case
    {
        CPoint pt;
        UINT uHit;
    };
    const Case cases[] = {
        {dlg.Centre(0), HTCLOSE},
        {dlg.Centre(1), HTMAXBUTTON},
        {dlg.Centre(2), HTMINBUTTON},
        {CPoint(w - 28, 30), HTCAPTION},   // the gap between close and maximise
        {CPoint(w - 1, 45), HTCLOSE},
        {CPoint(w - 1, 46), HTCAPTION},    // bottom edge is outside
        {CPoint(10, 59), HTCAPTION},       // the caption ends at the top border
        {CPoint(10, 60), HTCLIENT},
    };
    for (const Case& c : cases)
        EXPECT_EQ(dlg.ControlHitTest(c.pt), c.uHit) << c.pt.x << "," << c.pt.y;

    // A hidden button is caption, not button.
    delete m_pDialog;
    m_pDialog = nullptr;
    CProbeSkinDialog& closeOnly = Make(IDD_SKIN_CLOSE);
    EXPECT_EQ(closeOnly.ControlHitTest(closeOnly.Centre(1)), static_cast<UINT>(HTCAPTION));
    EXPECT_EQ(closeOnly.ControlHitTest(closeOnly.Centre(0)), static_cast<UINT>(HTCLOSE));
}

TEST_F(SkinDialogTest, ReleaseOverThePressedButtonActsElsewhereNothing)
{
    CProbeSkinDialog& dlg = Make(IDD_SKIN_MINMAX);

    // Pressed on close, released over maximise: nothing.
    dlg.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(dlg.Centre(0)));
    EXPECT_EQ(dlg.Down(), CSkinDialog::BUTTON_CLOSE);
    EXPECT_EQ(::GetCapture(), dlg.m_hWnd);
    dlg.SendMessage(WM_LBUTTONUP, 0, At(dlg.Centre(1)));
    Pump(50);
    EXPECT_EQ(dlg.Down(), CSkinDialog::BUTTON_NONE);
    EXPECT_NE(::GetCapture(), dlg.m_hWnd);
    EXPECT_EQ(dlg.m_nCloses, 0);
    EXPECT_FALSE(dlg.IsZoomed());

    // Pressed and released on close: WM_CLOSE is posted.
    dlg.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(dlg.Centre(0)));
    dlg.SendMessage(WM_LBUTTONUP, 0, At(dlg.Centre(0)));
    EXPECT_EQ(dlg.m_nCloses, 0);
    Pump(50);
    EXPECT_EQ(dlg.m_nCloses, 1);

    // Maximise, then restore with the same button.
    dlg.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(dlg.Centre(1)));
    dlg.SendMessage(WM_LBUTTONUP, 0, At(dlg.Centre(1)));
    EXPECT_TRUE(dlg.IsZoomed());
    // The window grew: the buttons moved with its right edge.
    EXPECT_EQ(dlg.ButtonRect(0).right, ClientSize().cx);
    dlg.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(dlg.Centre(1)));
    dlg.SendMessage(WM_LBUTTONUP, 0, At(dlg.Centre(1)));
    EXPECT_FALSE(dlg.IsZoomed());

    dlg.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(dlg.Centre(2)));
    dlg.SendMessage(WM_LBUTTONUP, 0, At(dlg.Centre(2)));
    EXPECT_TRUE(dlg.IsIconic());
}

// Another window taking the mouse (a switch to another program while the button is held)
// ends the press: the button is drawn up again and a later release acts on nothing.
TEST_F(SkinDialogTest, LosingTheMouseMidPressReleasesTheButton)
{
    CProbeSkinDialog& dlg = Make(IDD_SKIN_MINMAX);
    dlg.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(dlg.Centre(0)));
    ASSERT_EQ(dlg.Down(), CSkinDialog::BUTTON_CLOSE);
    ::ReleaseCapture();
    EXPECT_EQ(dlg.Down(), CSkinDialog::BUTTON_NONE);
    dlg.SendMessage(WM_LBUTTONUP, 0, At(dlg.Centre(0)));
    Pump(50);
    EXPECT_EQ(dlg.m_nCloses, 0);
}

TEST_F(SkinDialogTest, DisabledButtonIsNeitherPressedNorHovered)
{
    CProbeSkinDialog& dlg = Make(IDD_SKIN_MAXONLY);
    ASSERT_EQ(dlg.State(2), CSkinDialog::STATE_SHOWN | CSkinDialog::STATE_DISABLED);
    dlg.SendMessage(WM_MOUSEMOVE, 0, At(dlg.Centre(2)));
    EXPECT_EQ(dlg.Hover(), CSkinDialog::BUTTON_NONE);
    dlg.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(dlg.Centre(2)));
    EXPECT_EQ(dlg.Down(), CSkinDialog::BUTTON_NONE);
    EXPECT_NE(::GetCapture(), dlg.m_hWnd);
    dlg.SendMessage(WM_LBUTTONUP, 0, At(dlg.Centre(2)));
    EXPECT_FALSE(dlg.IsIconic());

    // It is drawn from the disabled cell.
    CBitImage strip;
    ASSERT_TRUE(strip.LoadFromResource(VeneerTest::VeneerModule(), 2019u));
    const CImage canvas = DrawButtons();
    const CRect rc = dlg.ButtonRect(2);
    EXPECT_EQ(CellMismatches(canvas, rc.left, rc.top, strip, 4, 27, 25), 0);
}

TEST_F(SkinDialogTest, HoverFadesInAndOutInEightTicks)
{
    CProbeSkinDialog& dlg = Make(IDD_SKIN_MINMAX);
    dlg.SendMessage(WM_MOUSEMOVE, 0, At(dlg.Centre(0)));
    EXPECT_EQ(dlg.Hover(), CSkinDialog::BUTTON_CLOSE);
    EXPECT_TRUE(dlg.Fading());

    CBitImage strip;
    ASSERT_TRUE(strip.LoadFromResource(VeneerTest::VeneerModule(), 2031u));
    const CRect rc = dlg.ButtonRect(0);
    for (WORD step = 1; step <= 8; ++step)
    {
        Tick(1);
        EXPECT_EQ(dlg.Step(0), step);
        EXPECT_EQ(dlg.Fading(), step < 8) << step;
        if (step == 4)
        {
            // Half way: cell 2 over cell 0 with alpha 127 (in a 16-bit scratch image).
            const CImage canvas = DrawButtons();
            const CPoint pt(3, 12);
            const COLORREF crExpected =
                VeneerTest::Blend(PixelAt(strip, 2 * 27 + pt.x, pt.y), PixelAt(strip, pt.x, pt.y), 127);
            EXPECT_TRUE(Near(PixelAt(canvas, rc.left + pt.x, rc.top + pt.y), crExpected, 10));
        }
    }
    EXPECT_EQ(CellMismatches(DrawButtons(), rc.left, rc.top, strip, 2, 27, 25), 0);

    // A second move over the same button changes nothing.
    dlg.SendMessage(WM_MOUSEMOVE, 0, At(dlg.Centre(0) + CSize(1, 1)));
    EXPECT_FALSE(dlg.Fading());

    // Off the button: back down, then the timer stops.
    dlg.SendMessage(WM_MOUSEMOVE, 0, At(CPoint(10, 100)));
    EXPECT_EQ(dlg.Hover(), CSkinDialog::BUTTON_NONE);
    EXPECT_TRUE(dlg.Fading());
    Tick(3);
    EXPECT_EQ(dlg.Step(0), 5);
    // Onto another button mid-fade: one goes down while the other comes up.
    dlg.SendMessage(WM_MOUSEMOVE, 0, At(dlg.Centre(1)));
    Tick(2);
    EXPECT_EQ(dlg.Step(0), 3);
    EXPECT_EQ(dlg.Step(1), 2);
    dlg.SendMessage(WM_MOUSEMOVE, 0, At(CPoint(10, 100)));
    // The real timer finishes the fade on its own.
    EXPECT_TRUE(VeneerTest::PumpUntil([&] { return !dlg.Fading(); }));
    EXPECT_EQ(dlg.Step(0), 0);
    EXPECT_EQ(dlg.Step(1), 0);
    EXPECT_EQ(CellMismatches(DrawButtons(), rc.left, rc.top, strip, 0, 27, 25), 0);
}

TEST_F(SkinDialogTest, PressedButtonShowsItsCellAndIgnoresMoves)
{
    CProbeSkinDialog& dlg = Make(IDD_SKIN_MINMAX);
    CBitImage strip;
    ASSERT_TRUE(strip.LoadFromResource(VeneerTest::VeneerModule(), 2018u));
    dlg.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(dlg.Centre(1)));
    dlg.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, At(dlg.Centre(0)));
    EXPECT_EQ(dlg.Hover(), CSkinDialog::BUTTON_NONE);
    const CRect rc = dlg.ButtonRect(1);
    EXPECT_EQ(CellMismatches(DrawButtons(), rc.left, rc.top, strip, 1, 27, 25), 0);
    dlg.SendMessage(WM_LBUTTONUP, 0, At(CPoint(10, 100)));
}

// Each strip is cut with its own cell: with strips of 27 x 25, 23 x 23 and 20 x 20 cells,
// every button shows exactly its own cells and the buttons line up by their own widths.
TEST_F(SkinDialogTest, CaptionStripsUseTheirOwnCellSize)
{
    CProbeSkinDialog& dlg = Make(IDD_SKIN_MINMAX);
    dlg.SetCaptionImage(TestModule(), 3010, 3011, 3012, 3013);
    const int w = ClientSize().cx;
    EXPECT_EQ(dlg.ButtonRect(0), CRect(w - 27, 21, w, 46));
    EXPECT_EQ(dlg.ButtonRect(1), CRect(w - 52, 21, w - 29, 44));
    EXPECT_EQ(dlg.ButtonRect(2), CRect(w - 74, 21, w - 54, 41));

    CBitImage close, max, restore, min;
    ASSERT_TRUE(close.LoadFromResource(TestModule(), 3010u));
    ASSERT_TRUE(max.LoadFromResource(TestModule(), 3011u));
    ASSERT_TRUE(restore.LoadFromResource(TestModule(), 3012u));
    ASSERT_TRUE(min.LoadFromResource(TestModule(), 3013u));

    CImage canvas = DrawButtons();
    EXPECT_EQ(CellMismatches(canvas, w - 27, 21, close, 0, 27, 25), 0);
    EXPECT_EQ(CellMismatches(canvas, w - 52, 21, max, 0, 23, 23), 0);
    EXPECT_EQ(CellMismatches(canvas, w - 74, 21, min, 0, 20, 20), 0);

    // The hover cell of the smaller strip after a full fade.
    dlg.SendMessage(WM_MOUSEMOVE, 0, At(dlg.Centre(1)));
    Tick(8);
    canvas = DrawButtons();
    EXPECT_EQ(CellMismatches(canvas, w - 52, 21, max, 2, 23, 23), 0);
    // Half way through a fade of the 20-pixel strip the blend stays inside its own cells.
    dlg.SendMessage(WM_MOUSEMOVE, 0, At(dlg.Centre(2)));
    Tick(4);
    canvas = DrawButtons();
    EXPECT_EQ(CellMismatches(canvas, w - 74, 21, min, 0, 20, 20, 0) > 0, true);
    const COLORREF crExpected = VeneerTest::Blend(PixelAt(min, 2 * 20 + 1, 10), PixelAt(min, 1, 10), 127);
    EXPECT_TRUE(Near(PixelAt(canvas, w - 74 + 1, 21 + 10), crExpected, 10));

    // Maximised: the restore strip.
    dlg.ShowWindow(SW_MAXIMIZE);
    const int wMax = ClientSize().cx;
    EXPECT_EQ(dlg.ButtonRect(1), CRect(wMax - 52, 21, wMax - 29, 44));
    canvas = DrawButtons();
    EXPECT_EQ(CellMismatches(canvas, wMax - 52, 21, restore, 0, 23, 23), 0);
}

TEST_F(SkinDialogTest, CaptionDragsUnlessMaximised)
{
    CProbeSkinDialog& dlg = Make(IDD_SKIN_NOSYS);
    auto postedDrag = [&dlg] {
        MSG msg;
        bool bFound = false;
        while (::PeekMessageW(&msg, dlg.m_hWnd, WM_NCLBUTTONDOWN, WM_NCLBUTTONDOWN, PM_REMOVE))
            bFound = bFound || msg.wParam == HTCAPTION;
        return bFound;
    };
    dlg.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(CPoint(60, 30)));
    EXPECT_TRUE(postedDrag());
    dlg.SendMessage(WM_LBUTTONUP, 0, At(CPoint(60, 30)));
    dlg.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(CPoint(60, 80)));
    EXPECT_FALSE(postedDrag());
    dlg.SendMessage(WM_LBUTTONUP, 0, At(CPoint(60, 80)));
    dlg.ShowWindow(SW_MAXIMIZE);
    dlg.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(CPoint(60, 30)));
    EXPECT_FALSE(postedDrag());
    dlg.SendMessage(WM_LBUTTONUP, 0, At(CPoint(60, 30)));
}

TEST_F(SkinDialogTest, RegionLeavesOutTheMagentaCorners)
{
    CProbeSkinDialog& dlg = Make(IDD_SKIN_CLOSE);
    const CSize size = ClientSize();
    CRgn region;
    region.CreateRectRgn(0, 0, 0, 0);
    ASSERT_NE(dlg.GetWindowRgn(region), ERROR);

    CImage view;
    view.Create(size.cx, size.cy, 32);
    {
        Veneer::CImageDC dc(view);
        dlg.DrawControlView(&dc, size.cx, size.cy);
    }
    int nCut = 0;
    for (int y = 0; y < size.cy; ++y)
        for (int x = 0; x < size.cx; ++x)
        {
            if (x > 16 && y > 35)
                continue;
            const bool bMagenta = PixelAt(view, x, y) == RGB(255, 0, 255);
            nCut += bMagenta;
            ASSERT_EQ(region.PtInRegion(x, y) != FALSE, !bMagenta) << x << "," << y;
        }
    EXPECT_GT(nCut, 4);
    EXPECT_FALSE(region.PtInRegion(0, 0));
    EXPECT_FALSE(region.PtInRegion(size.cx - 1, 0));
    EXPECT_TRUE(region.PtInRegion(size.cx / 2, size.cy / 2));
    EXPECT_TRUE(region.PtInRegion(0, size.cy - 1));

    // A resize cuts the region again for the new size.
    dlg.SetWindowPos(nullptr, 0, 0, 300, 200, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    CRgn resized;
    resized.CreateRectRgn(0, 0, 0, 0);
    dlg.GetWindowRgn(resized);
    CRect box;
    resized.GetRgnBox(&box);
    EXPECT_EQ(box, CRect(0, 0, 300, 200));
    EXPECT_FALSE(resized.PtInRegion(299, 0));
}

TEST_F(SkinDialogTest, ChildrenGetTheDialogFontExceptEmptyOnes)
{
    CProbeSkinDialog& dlg = Make(IDD_SKIN_CLOSE);
    const HFONT hDialogFont = CSkinDialog::m_SkinAttribute.m_DefaultFont;
    auto fontOf = [&dlg](UINT uID) {
        return reinterpret_cast<HFONT>(::SendDlgItemMessageW(dlg.m_hWnd, uID, WM_GETFONT, 0, 0));
    };
    EXPECT_EQ(fontOf(IDOK), hDialogFont);
    EXPECT_NE(fontOf(IDC_TINY), hDialogFont);

    CFont other;
    other.CreatePointFont(120, L"Tahoma");
    CSkinDialog::SetWndFont(&dlg, &other);
    EXPECT_EQ(fontOf(IDOK), static_cast<HFONT>(other));
    EXPECT_NE(fontOf(IDC_TINY), static_cast<HFONT>(other));
    CSkinDialog::SetWndFont(&dlg, nullptr);
    EXPECT_EQ(fontOf(IDOK), hDialogFont);
    CSkinDialog::SetWndFont(nullptr, &other);
    CWnd none;
    CSkinDialog::SetWndFont(&none, &other);
}

TEST_F(SkinDialogTest, DrawsFrameTitleAndButtonsOnScreen)
{
    VeneerTest::Resource().SetSkinResource({CSkinRenderManager::kNeutralHue, 0.0, 0.0});
    CProbeSkinDialog& dlg = Make(IDD_SKIN_MINMAX);
    dlg.SetWindowText(L"皮肤");
    VeneerTest::BringToTop(dlg.m_hWnd);
    Pump(300);
    // The style's thick frame is outside the region: look at the client area.
    CRect rc;
    dlg.GetClientRect(&rc);
    dlg.ClientToScreen(&rc);
    KivTest::CCapture shot = KivTest::CaptureScreen(rc);
    ASSERT_EQ(shot.m_nWidth, rc.Width());
    auto at = [&shot](int x, int y) { return KivTest::PixelOf(shot, x, y); };
    // Client background, frame edge, caption band.
    EXPECT_TRUE(Near(at(rc.Width() / 2, rc.Height() - 20), RGB(215, 241, 254), 2));
    EXPECT_TRUE(Near(at(0, rc.Height() / 2), RGB(0x2A, 0x64, 0xA0), 4));
    EXPECT_TRUE(Near(at(rc.Width() / 2, 2), RGB(0x4A, 0x9B, 0xE0), 12));
    EXPECT_GT(dlg.m_nClientDraws, 0);

    // White title text in the band, counted again after a text change.
    auto titleInk = [&] {
        KivTest::CCapture band = KivTest::CaptureScreen(CRect(rc.left, rc.top + 20, rc.left + rc.Width() / 2 + 60, rc.top + 59));
        int n = 0;
        for (DWORD p : band.m_Pixels)
            n += ((p >> 16) & 0xFF) > 235 && ((p >> 8) & 0xFF) > 235 && (p & 0xFF) > 235;
        return n;
    };
    const int nShort = titleInk();
    EXPECT_GT(nShort, 10);
    dlg.SetWindowText(L"皮肤对话框的新标题");
    Pump(100);
    EXPECT_GT(titleInk(), nShort + 10);

    // The caption buttons on screen are Veneer's close strip, normal cell.
    CBitImage strip;
    ASSERT_TRUE(strip.LoadFromResource(VeneerTest::VeneerModule(), 2031u));
    const CRect rcClose = dlg.ButtonRect(0);
    EXPECT_TRUE(Near(at(rcClose.left + 3, rcClose.top + 12), PixelAt(strip, 3, 12), 2));
    KivTest::CCapture whole = KivTest::CaptureScreen(rc);
    whole.SavePng(KivTest::ScreenshotFolder() + L"\\veneer-skin-dialog.png");
}

TEST_F(SkinDialogTest, ControlsTakeTheSkinBrushAndTextColour)
{
    VeneerTest::Resource().SetSkinResource({CSkinRenderManager::kNeutralHue, 0.0, 0.0});
    CProbeSkinDialog& dlg = Make(IDD_SKIN_CLOSE);
    HDC hDC = ::GetDC(dlg.m_hWnd);
    HWND hStatic = ::GetDlgItem(dlg.m_hWnd, IDC_TINY);
    const LRESULT lBrush = dlg.SendMessage(WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(hDC),
                                           reinterpret_cast<LPARAM>(hStatic));
    EXPECT_EQ(reinterpret_cast<HBRUSH>(lBrush), static_cast<HBRUSH>(CSkinDialog::m_SkinAttribute.m_brBackGround));
    EXPECT_EQ(::GetTextColor(hDC), RGB(10, 10, 10));
    EXPECT_EQ(::GetBkMode(hDC), TRANSPARENT);
    ::ReleaseDC(dlg.m_hWnd, hDC);
}

} // namespace
