// The skinned button: which cell it draws in which state, the hover fade, the shape of a
// transparent strip and of the skin's default one, settings made before the window exists,
// the PNG overlay, the text and the fallbacks.
#include <windows.h>

#include "VeneerCoreIds.h"
#include "VeneerTestSupport.h"
#include "tests/support/Capture.h"
#include "tests/support/Leaks.h"
#include "ui/skin/SkinButton.h"
#include "ui/skin/SkinDraw.h"

namespace {

using VeneerTest::CellMismatches;
using VeneerTest::Near;
using VeneerTest::PixelAt;
using VeneerTest::Pump;
using VeneerTest::TestModule;

// Fills the canvas before each draw. A pixel that still holds it afterwards was not painted, which
// is how left-out key pixels are recognised.
constexpr COLORREF kSentinel = RGB(1, 2, 3);
// Two strips in the test module: this one is used as opaque, while kShaped has key pixels at its
// corners.
constexpr UINT kPlain = 3001;
constexpr UINT kShaped = 3002;
// Cells lie side by side, so cell n starts at x = n * 60; the hover cell, number 3, starts at 180.
constexpr int kCellW = 60;
constexpr int kCellH = 30;

// Pixels of the drawn box that differ from the strip's cell with its key left out: where
// the cell holds the key the sentinel under the draw must still show.
int KeyedCellMismatches(const CImage& drawn, const CImage& strip, int nCell, int cxCell, int cyCell)
{
    int n = 0;
    for (int y = 0; y < cyCell; ++y)
        for (int x = 0; x < cxCell; ++x)
        {
            // For the default strip's disabled cell, number 4 and 71 wide, box pixel x = 6 is
            // compared with strip pixel 4 * 71 + 6 = 290.
            const COLORREF crCell = PixelAt(strip, nCell * cxCell + x, y);
            n += PixelAt(drawn, x, y) != (crCell == Veneer::kColorKey ? kSentinel : crCell);
        }
    return n;
}

// Holds a visible parent, the button under test and separately loaded copies of both strips to
// compare with. A test creates the button with Make or subclasses a window, steps the fade with
// Hover, and reads the result of Draw pixel by pixel.
class SkinButtonTest : public VeneerWindowTest
{
protected:
    void SetUp() override
    {
        VeneerWindowTest::SetUp();
        // The render manager is shared by the whole process. A scheme left by another test would
        // recolour strips and break the exact comparisons with the art.
        VeneerTest::Render().SetSkinRenderInfo({CSkinRenderManager::kNeutralHue, 0.0, 0.0});
        ASSERT_TRUE(m_Parent.CreateEx(0, nullptr, L"parent", WS_POPUP | WS_VISIBLE, CRect(300, 300, 500, 400), nullptr, 0));
        ASSERT_TRUE(m_Plain.LoadFromResource(TestModule(), kPlain));
        ASSERT_TRUE(m_Shaped.LoadFromResource(TestModule(), kShaped));
    }
    void TearDown() override
    {
        m_Button.DestroyWindow();
        m_Parent.DestroyWindow();
        VeneerTest::Render().SetSkinRenderInfo({CSkinRenderManager::kNeutralHue, 0.0, 0.0});
        VeneerWindowTest::TearDown();
    }
    void Make(LPCWSTR pszText = L"")
    {
        // The window is made 100 by 40, unlike either strip's cell, so a later size of 60 by 30
        // shows that the button resized itself. A failed ASSERT here leaves only this helper, not
        // the test that called it.
        ASSERT_TRUE(m_Button.Create(pszText, WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(10, 10, 110, 50), &m_Parent, 42));
    }
    CSize WindowSize()
    {
        CRect rc;
        m_Button.GetWindowRect(&rc);
        return rc.Size();
    }
    // DrawItem onto a canvas of the button's size filled with the sentinel.
    CImage Draw(UINT uState)
    {
        // Measured at each call, so after SetButtonImage the canvas has the size of the cell and
        // not the size given at creation.
        const CSize size = WindowSize();
        CImage canvas;
        canvas.Create(size.cx, size.cy, 32);
        Veneer::CImageDC dc(canvas);
        dc.FillSolidRect(0, 0, size.cx, size.cy, kSentinel);
        ::SelectObject(dc.GetSafeHdc(), ::GetStockObject(DEFAULT_GUI_FONT));
        DRAWITEMSTRUCT dis = {};
        dis.CtlType = ODT_BUTTON;
        dis.CtlID = 42;
        dis.itemAction = ODA_DRAWENTIRE;
        // The pressed and disabled states come from the caller, so the window itself need not be
        // in them. Hover and fade are not passed: DrawItem takes those from the button, as left by
        // Hover.
        dis.itemState = uState;
        dis.hwndItem = m_Button.m_hWnd;
        dis.hDC = dc.GetSafeHdc();
        dis.rcItem = {0, 0, size.cx, size.cy};
        m_Button.DrawItem(&dis);
        return canvas;
    }
    // Sends the mouse message and then nTicks timer messages directly. As nothing is pumped in
    // between, the button's real timer cannot add steps, and from step 0 four ticks give exactly
    // step 4.
    void Hover(bool bIn, int nTicks)
    {
        if (bIn)
            m_Button.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
        else
            m_Button.SendMessage(WM_MOUSELEAVE);
        for (int i = 0; i < nTicks; ++i)
            m_Button.SendMessage(WM_TIMER, CSkinButton::FADE_TIMER);
    }

    CWnd m_Parent;
    CSkinButton m_Button;
    CBitImage m_Plain;
    CBitImage m_Shaped;
};

TEST_F(SkinButtonTest, ChoosesTheCellOfTheState)
{
    Make();
    m_Button.SetButtonImage(kPlain, TestModule(), false, false);
    ASSERT_EQ(WindowSize(), CSize(kCellW, kCellH));
    // Make asks for BS_PUSHBUTTON; the button has to switch its type to owner-draw, or DrawItem
    // would not be called for it.
    EXPECT_EQ(m_Button.GetStyle() & BS_TYPEMASK, static_cast<DWORD>(BS_OWNERDRAW));

    struct Case
    {
        UINT uState;
        bool bHover;
        int nCell;
        const char* pszWhat;
    };
    const Case cases[] = {
        {0, false, CSkinButton::CELL_NORMAL, "normal"},
        {0, true, CSkinButton::CELL_HOVER, "hover, fade complete"},
        {ODS_SELECTED, false, CSkinButton::CELL_PRESSED, "pressed"},
        {ODS_SELECTED, true, CSkinButton::CELL_PRESSED, "pressed beats hover"},
        {ODS_DISABLED, true, CSkinButton::CELL_DISABLED, "disabled beats hover"},
        {ODS_DISABLED | ODS_SELECTED, false, CSkinButton::CELL_DISABLED, "disabled beats pressed"},
    };
    for (const Case& c : cases)
    {
        // Eight ticks are the whole fade in either direction. Rows follow one another on the same
        // button, so further ticks at an end must leave the step at 0 or 8.
        Hover(c.bHover, 8);
        ASSERT_EQ(m_Button.GetFadeStep(), c.bHover ? 8 : 0);
        // Exact equality holds only because the fade is complete; at a step in between the normal
        // look would be a blend of two cells.
        EXPECT_EQ(CellMismatches(Draw(c.uState), 0, 0, m_Plain, c.nCell, kCellW, kCellH), 0) << c.pszWhat;
    }
}

TEST_F(SkinButtonTest, FadesBetweenNormalAndHover)
{
    Make();
    m_Button.SetButtonImage(kPlain, TestModule(), false, false);
    Hover(true, 4);
    EXPECT_EQ(m_Button.GetFadeStep(), 4);
    CImage canvas = Draw(0);
    for (CPoint pt : {CPoint(2, 2), CPoint(30, 15), CPoint(50, 27)})
    {
        // Step 4 of 8 gives the hover cell a weight of 4 * 255 / 8 = 127 in whole numbers. For the
        // point (30, 15) that blends strip pixel x = 210 over x = 30.
        const COLORREF crExpected = VeneerTest::Blend(PixelAt(m_Plain, 3 * kCellW + pt.x, pt.y),
                                                      PixelAt(m_Plain, pt.x, pt.y), 127);
        EXPECT_TRUE(Near(PixelAt(canvas, pt.x, pt.y), crExpected, 2)) << pt.x << "," << pt.y;
    }
    // Pressing shows its cell at once, whatever the fade.
    EXPECT_EQ(CellMismatches(Draw(ODS_SELECTED), 0, 0, m_Plain, CSkinButton::CELL_PRESSED, kCellW, kCellH), 0);

    // Leaving mid-fade reverses from the current step.
    Hover(false, 1);
    EXPECT_EQ(m_Button.GetFadeStep(), 3);
    // The real timer takes it to 0 and stops.
    EXPECT_TRUE(VeneerTest::PumpUntil([&] { return m_Button.GetFadeStep() == 0; }));
    // Pumping on after the end shows that the step stays there and does not run past 0.
    Pump(100);
    EXPECT_EQ(m_Button.GetFadeStep(), 0);
    EXPECT_EQ(CellMismatches(Draw(0), 0, 0, m_Plain, CSkinButton::CELL_NORMAL, kCellW, kCellH), 0);

    // One mouse move is enough: from here the button's own timer has to carry the fade up to 8.
    m_Button.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
    EXPECT_TRUE(VeneerTest::PumpUntil([&] { return m_Button.GetFadeStep() == 8; }));
    Pump(100);
    EXPECT_EQ(m_Button.GetFadeStep(), 8);
}

TEST_F(SkinButtonTest, TransparentButtonTakesTheShapeOfCellZero)
{
    Make();
    m_Button.SetButtonImage(kShaped, TestModule(), false, true);
    // GetWindowRgn copies into a region that must already exist, hence the empty one. ERROR means
    // that the window has no region.
    CRgn region;
    region.CreateRectRgn(0, 0, 0, 0);
    ASSERT_NE(m_Button.GetWindowRgn(region), ERROR);
    int nOut = 0;
    for (int y = 0; y < kCellH; ++y)
        for (int x = 0; x < kCellW; ++x)
        {
            const bool bKey = PixelAt(m_Shaped, x, y) == Veneer::kColorKey;
            nOut += bKey;
            // The region must agree with cell 0 at every pixel: inside where the cell has a
            // picture, outside where it holds the key.
            ASSERT_EQ(region.PtInRegion(x, y) != FALSE, !bKey) << x << "," << y;
        }
    EXPECT_GE(nOut, 4);   // one pixel in each corner at the least

    // Key pixels are left out of the draw, in the plain and in the fading draw.
    CImage canvas = Draw(0);
    EXPECT_EQ(PixelAt(canvas, 0, 0), kSentinel);
    EXPECT_EQ(PixelAt(canvas, 30, 15), PixelAt(m_Shaped, 30, 15));
    Hover(true, 3);
    canvas = Draw(0);
    EXPECT_EQ(PixelAt(canvas, 0, 0), kSentinel);
    EXPECT_EQ(PixelAt(canvas, kCellW - 1, kCellH - 1), kSentinel);
    // Step 3 of 8 weighs the hover cell with 3 * 255 / 8 = 95, rounded down.
    const COLORREF crExpected = VeneerTest::Blend(PixelAt(m_Shaped, 3 * kCellW + 30, 15), PixelAt(m_Shaped, 30, 15), 95);
    EXPECT_TRUE(Near(PixelAt(canvas, 30, 15), crExpected, 2));
    // Adds to the three ticks above and completes the fade at 8. The leave message that follows
    // comes without a tick, so the direction turns while the step is still 8.
    Hover(true, 5);
    m_Button.SendMessage(WM_MOUSELEAVE);
    canvas = Draw(0);   // step 8, fading down: nothing of the outside turns black
    EXPECT_EQ(PixelAt(canvas, 0, 0), kSentinel);

    // An opaque strip afterwards drops the shape.
    m_Button.SetButtonImage(kPlain, TestModule(), false, false);
    CRgn none;
    none.CreateRectRgn(0, 0, 0, 0);
    EXPECT_EQ(m_Button.GetWindowRgn(none), ERROR);
}

TEST_F(SkinButtonTest, SettingsBeforeTheWindowApplyWhenItIsMade)
{
    // No window exists yet, so the strip, its shape and the text colour can only be remembered
    // here and applied by Make.
    m_Button.SetButtonImage(kShaped, TestModule(), false, true);
    m_Button.SetButtonColor(RGB(1, 200, 1));
    Make(L"OK");
    EXPECT_EQ(WindowSize(), CSize(kCellW, kCellH));
    CRgn region;
    region.CreateRectRgn(0, 0, 0, 0);
    ASSERT_NE(m_Button.GetWindowRgn(region), ERROR);
    // The corner is a key pixel of cell 0, so the remembered shape has been applied as well as the
    // size.
    EXPECT_FALSE(region.PtInRegion(0, 0));
    EXPECT_EQ(m_Button.GetStyle() & BS_TYPEMASK, static_cast<DWORD>(BS_OWNERDRAW));

    // After the window is gone the settings stay (with recolouring on) for the next one.
    m_Button.DestroyWindow();
    // Hover belongs to the window that is gone; carried over, it would start the next window in
    // the wrong look.
    EXPECT_FALSE(m_Button.IsHovering());
    Make(L"OK");
    EXPECT_EQ(WindowSize(), CSize(kCellW, kCellH));
}

TEST_F(SkinButtonTest, SubclassedButtonTakesTheDefaultStripAndItsSize)
{
    // A plain system button that no CSkinButton created, as a dialog template would give.
    // Subclassing must do the set-up that creation does elsewhere, with no strip ever chosen.
    HWND hWnd = ::CreateWindowExW(0, L"BUTTON", L"按钮", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 5, 5, 200,
                                  60, m_Parent.m_hWnd, reinterpret_cast<HMENU>(43), nullptr, nullptr);
    ASSERT_NE(hWnd, nullptr);
    ASSERT_TRUE(m_Button.SubclassWindow(hWnd));
    // From 200 by 60 down to one cell of the default strip.
    EXPECT_EQ(WindowSize(), CSize(71, 29));
    EXPECT_EQ(m_Button.GetStyle() & BS_TYPEMASK, static_cast<DWORD>(BS_OWNERDRAW));
    CBitImage strip;
    ASSERT_TRUE(strip.LoadFromResource(VeneerTest::VeneerModule(), 2011u));
    // Clears the caption so that the draw holds nothing but the cell; any text would count as
    // mismatches.
    m_Button.SetWindowText(L"");
    EXPECT_EQ(KeyedCellMismatches(Draw(ODS_DISABLED), strip, 4, 71, 29), 0);
}

TEST_F(SkinButtonTest, TheDefaultStripIsKeyedOnScreen)
{
    VeneerTest::BringToTop(m_Parent.m_hWnd);
    HWND hWnd = ::CreateWindowExW(0, L"BUTTON", L"关 闭", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 5, 5, 80,
                                  30, m_Parent.m_hWnd, reinterpret_cast<HMENU>(43), nullptr, nullptr);
    ASSERT_NE(hWnd, nullptr);
    ASSERT_TRUE(m_Button.SubclassWindow(hWnd));
    CBitImage strip;
    ASSERT_TRUE(strip.LoadFromResource(VeneerTest::VeneerModule(), 2011u));
    // A precondition: if the corner held no key, the region and screen checks below would prove
    // nothing about keying.
    ASSERT_EQ(PixelAt(strip, 0, 0), Veneer::kColorKey);   // the art has keyed corners

    // Shaped like cell 0.
    CRgn region;
    region.CreateRectRgn(0, 0, 0, 0);
    ASSERT_NE(m_Button.GetWindowRgn(region), ERROR);
    for (CPoint pt : {CPoint(0, 0), CPoint(70, 0), CPoint(0, 28), CPoint(70, 28), CPoint(35, 14)})
        EXPECT_EQ(region.PtInRegion(pt) != FALSE, PixelAt(strip, pt.x, pt.y) != Veneer::kColorKey) << pt.x << "," << pt.y;

    // Read back from the screen, in each look: no key pixel, the face where the cell is.
    CRect rc;
    // The bounding rectangle in screen coordinates. It includes the corners cut off by the region,
    // where the capture shows what lies behind the button.
    m_Button.GetWindowRect(&rc);
    for (bool bHover : {false, true})
    {
        SCOPED_TRACE(bHover ? "hover" : "normal");
        // Four ticks leave the hover pass in the middle of the fade. The pump below lets the real
        // timer go on, so the step in the capture is not fixed.
        Hover(bHover, bHover ? 4 : 0);
        m_Button.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        Pump(100);
        KivTest::CCapture shot = KivTest::CaptureScreen(rc);
        int nKey = 0;
        for (int y = 0; y < shot.m_nHeight; ++y)
            for (int x = 0; x < shot.m_nWidth; ++x)
                nKey += KivTest::PixelOf(shot, x, y) == Veneer::kColorKey;
        EXPECT_EQ(nKey, 0);
        // Only the normal look has a settled colour to compare; in the hover pass the step, and
        // with it the colour, depends on timing.
        if (!bHover)
        {
            EXPECT_TRUE(Near(KivTest::PixelOf(shot, 6, 14), PixelAt(strip, 6, 14), 2));
        }
    }
}

TEST_F(SkinButtonTest, NullModuleKeepsTheSizeAndDrawsTheDefaultStrip)
{
    Make();
    // Sized by hand to one default cell, 71 by 29, so the drawn box and the cell can be compared
    // pixel for pixel. A null module must leave this size alone.
    m_Button.SetWindowPos(nullptr, 0, 0, 71, 29, SWP_NOMOVE | SWP_NOZORDER);
    m_Button.SetButtonImage(kPlain, nullptr, false, false);
    EXPECT_EQ(WindowSize(), CSize(71, 29));
    CBitImage strip;
    ASSERT_TRUE(strip.LoadFromResource(VeneerTest::VeneerModule(), 2011u));
    // Cell 1 is the pressed one; Make gave no text, so the cell stands alone.
    EXPECT_EQ(KeyedCellMismatches(Draw(ODS_SELECTED), strip, 1, 71, 29), 0);
}

TEST_F(SkinButtonTest, MissingStripFallsBackToTheSystemLook)
{
    Make(L"x");
    const CSize before = WindowSize();
    m_Button.SetButtonImage(9999, TestModule(), false, false);
    EXPECT_EQ(WindowSize(), before);
    CImage canvas = Draw(0);
    // With the window still 100 by 40 this is pixel (50, 3): past the top edge and above the
    // centred text, so it shows the plain button face.
    EXPECT_TRUE(Near(PixelAt(canvas, before.cx / 2, 3), ::GetSysColor(COLOR_BTNFACE), 8));
}

TEST_F(SkinButtonTest, PngOverlayKeepsItsColoursWhileTheStripIsRecoloured)
{
    Make();
    m_Button.SetButtonImage(kPlain, L"CORE_FACE", TestModule(), true, false);
    // A warm scheme, so recolouring visibly changes the strip; an overlay recoloured along with it
    // would fail the first check below.
    VeneerTest::Render().SetSkinRenderInfo({30, 0.2, 0.0});
    CImage canvas = Draw(0);
    // The overlay's pattern is x * 16, y * 16, 128, so pixel (3, 2) gives (48, 32, 128).
    EXPECT_TRUE(Near(PixelAt(canvas, 3, 2), RGB(48, 32, 128), 2));   // overlay pattern
    EXPECT_FALSE(Near(PixelAt(canvas, 30, 20), PixelAt(m_Plain, 30, 20), 20));

    // The warm scheme stays in force. Only this button stops following it, so the strip's own
    // pixel must come back exactly.
    m_Button.SetRenderImage(false);
    canvas = Draw(0);
    EXPECT_EQ(PixelAt(canvas, 30, 20), PixelAt(m_Plain, 30, 20));
    // The forms without a PNG keep the overlay.
    m_Button.SetButtonImage(kPlain, TestModule(), false, false);
    EXPECT_TRUE(Near(PixelAt(Draw(0), 3, 2), RGB(48, 32, 128), 2));
}

// Where the text is: the pixels that differ from the same draw without text.
struct Ink
{
    int nPixels = 0;
    // Topmost row with a differing pixel, or -1 when the two draws are equal.
    int nTop = -1;
    int nNear = 0;   // of those, how many are near the colour asked about
};

// Works by difference, so both images need the same size, state and cell. Rows are scanned from
// the top, which makes the first hit the topmost ink row.
Ink InkOf(const CImage& withText, const CImage& without, COLORREF crInk, int nTolerance)
{
    Ink ink;
    for (int y = 0; y < withText.GetHeight(); ++y)
        for (int x = 0; x < withText.GetWidth(); ++x)
            if (PixelAt(withText, x, y) != PixelAt(without, x, y))
            {
                ++ink.nPixels;
                ink.nNear += Near(PixelAt(withText, x, y), crInk, nTolerance);
                if (ink.nTop < 0)
                    ink.nTop = y;
            }
    return ink;
}

TEST_F(SkinButtonTest, TextSinksWhenPressedAndGreysWhenDisabled)
{
    Make(L"确定OK");
    m_Button.SetButtonImage(kPlain, TestModule(), false, false);
    const COLORREF crText = RGB(250, 250, 0);
    m_Button.SetButtonColor(crText);
    const UINT states[3] = {0, ODS_SELECTED, ODS_DISABLED};
    CImage withText[3], without[3];
    // All draws with text come first; clearing the caption is then the only change before the
    // second round, so each pair differs by its text alone.
    for (int i = 0; i < 3; ++i)
        withText[i] = Draw(states[i]);
    m_Button.SetWindowText(L"");
    for (int i = 0; i < 3; ++i)
        without[i] = Draw(states[i]);

    // The tolerance is wide because glyph edges may be mixed with the face under them; only a few
    // pixels need to come near the pure colour.
    const Ink normal = InkOf(withText[0], without[0], crText, 60);
    const Ink pressed = InkOf(withText[1], without[1], crText, 60);
    const Ink disabled = InkOf(withText[2], without[2], crText, 60);
    ASSERT_GT(normal.nPixels, 20);
    EXPECT_GT(normal.nNear, 5);
    // The rectangle's top moves 2 px further; centred in what is left, the text sinks.
    EXPECT_GE(pressed.nTop, normal.nTop + 1);
    // Moving the top by 2 px with the bottom fixed shifts the centre by 1, and rounding may add
    // one more.
    EXPECT_LE(pressed.nTop, normal.nTop + 2);
    ASSERT_GT(disabled.nPixels, 20);
    // A disabled caption must drop the colour set by SetButtonColor altogether and use the
    // system's grey, which the next check looks for.
    EXPECT_EQ(disabled.nNear, 0);
    EXPECT_GT(InkOf(withText[2], without[2], ::GetSysColor(COLOR_GRAYTEXT), 40).nNear, 5);

    // Without text nothing but the cell.
    EXPECT_EQ(CellMismatches(without[0], 0, 0, m_Plain, 0, kCellW, kCellH), 0);
}

TEST_F(SkinButtonTest, PaintsOnScreenAndShowsTheHand)
{
    VeneerTest::BringToTop(m_Parent.m_hWnd);
    Make();
    m_Button.SetButtonImage(kPlain, TestModule(), false, false);
    // Here the paint takes the real way through the message loop instead of a direct DrawItem
    // call.
    Pump(200);
    CRect rc;
    m_Button.GetWindowRect(&rc);
    KivTest::CCapture shot = KivTest::CaptureScreen(rc);
    EXPECT_TRUE(Near(KivTest::PixelOf(shot, 30, 20), PixelAt(m_Plain, 30, 20), 2));

    EXPECT_TRUE(m_Button.SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(m_Button.m_hWnd), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)));
    // LoadCursorW returns the same shared handle for a system cursor each time, so comparing
    // handles is enough.
    EXPECT_EQ(::GetCursor(), ::LoadCursorW(nullptr, IDC_HAND));

    // Painting many times leaks nothing.
    const DWORD dwGdi = KivTest::GdiObjectCount();
    // The count was taken after the first paint, so objects made once and kept are already in it.
    for (int i = 0; i < 20; ++i)
    {
        // Even rounds enter and bring the step to 3, odd rounds leave and bring it back to 0, so
        // both the fading and the plain draw are repeated ten times.
        Hover(i % 2 == 0, 3);
        m_Button.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    }
    Pump(50);
    // Two objects of slack; a leak of a single object per paint would add 20.
    EXPECT_LE(KivTest::GdiObjectCount(), dwGdi + 2);
}

} // namespace
