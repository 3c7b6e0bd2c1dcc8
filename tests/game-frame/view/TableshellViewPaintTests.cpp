// The GDI view in a real window: what reaches the screen is read back. Clocks, ready marks,
// faces and names where the game put them, the back buffer that only grows, the dirty
// rectangle, the banner and the match panels.
#include <windows.h>

#include "avatars/FaceItemControl.h"
#include "game-frame/app/GlobalUnits.h"
#include "tests/game-frame/view/ViewProbe.h"
#include "tests/support/FakeUserItem.h"
#include "tests/support/WindowTest.h"

#include <gtest/gtest.h>

using namespace ViewTest;
using KivTest::CaptureClient;
using KivTest::CCapture;

namespace
{
constexpr int kViewWidth = 640;
constexpr int kViewHeight = 480;
// The clock picture (USER_CLOCK_BACK) and the ten digits of USER_CLOCK_ITEM.
constexpr int kClockWidth = 48;
constexpr int kClockHeight = 50;
// Digit n is cut from the strip at x = n * 14, so 7 takes columns 98 to 111.
constexpr int kDigitWidth = 14;
constexpr int kDigitHeight = 20;

// One probe view inside a host window, with the face control registered as a global module so that
// seated users can be drawn with a face. Each test starts with a visible 640 x 480 view that has
// already painted once, and sets the probe's fields directly.
class TableshellViewPaint : public KivTest::WindowTest
{
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        ASSERT_TRUE(m_FaceControl.LoadComponent());
        m_pUnits = CGlobalUnits::GetInstance();
        ASSERT_NE(nullptr, m_pUnits);
        // Registered before the view exists, so the first paint can already find the face control.
        m_pUnits->RegisterGlobalModule(GLOBAL_MODULE_FACE_CONTROL, m_FaceControl.GetInterface());
        ASSERT_TRUE(m_Host.CreateHost(10, 10, 1230, 860));
        ASSERT_TRUE(m_View.CreateGameViewWnd(&m_Host, 201));
        Resize(kViewWidth, kViewHeight);
    }
    void TearDown() override
    {
        // Some tests destroy the fixture's view themselves to put another in its place, so the
        // handle may already be gone here.
        if (m_View.GetSafeHwnd() != nullptr)
            m_View.DestroyWindow();
        m_Host.DestroyWindow();
        // The registration goes before CloseComponent, so the global units do not keep an
        // interface of a closed component.
        m_pUnits->UnRegisterGlobalModule(GLOBAL_MODULE_FACE_CONTROL, m_FaceControl.GetInterface());
        m_FaceControl.CloseComponent();
        WindowTest::TearDown();
    }
    void Resize(int cx, int cy)
    {
        m_View.SetWindowPos(nullptr, 0, 0, cx, cy, SWP_NOZORDER);
        // UpdateWindow sends the paint at once instead of leaving it in the queue, so the view has
        // drawn at its new size before the test goes on.
        m_View.UpdateWindow();
    }
    // Draws what is dirty and answers what the view shows.
    CCapture Shown()
    {
        // Paints only if the window has an update region. A setter that changed its value without
        // invalidating would therefore leave the old picture, and the comparison after it would
        // fail.
        m_View.UpdateWindow();
        return CaptureClient(m_View.GetSafeHwnd());
    }

    CFrameFaceItemControlHelper m_FaceControl;
    CGlobalUnits* m_pUnits = nullptr;
    KivTest::CHostWnd m_Host;
    CProbeView m_View;
};

// The clock as placed by its layout: the back, the tens digit at (13, 27) of it and the
// units digit at (28, 27).
CCapture ClockOnGround(int nTens, int nUnits)
{
    CImage image;
    image.Create(kClockWidth, kClockHeight, 32);
    HDC hDC = image.GetDC();
    CDC* pDC = CDC::FromHandle(hDC);
    // The ground goes in first because transparent parts of the pictures let it through, and the
    // same colour is expected around them in the real view.
    pDC->FillSolidRect(0, 0, kClockWidth, kClockHeight, kGround);
    CPngImage back, digits;
    back.LoadImageW(TableshellModule(), L"USER_CLOCK_BACK");
    digits.LoadImageW(TableshellModule(), L"USER_CLOCK_ITEM");
    back.DrawImage(pDC, 0, 0);
    // The last two arguments pick the source cell: a tens digit of 0 reads from x = 0, a units
    // digit of 7 from x = 98.
    digits.DrawImage(pDC, 13, 27, kDigitWidth, kDigitHeight, nTens * kDigitWidth, 0);
    digits.DrawImage(pDC, 28, 27, kDigitWidth, kDigitHeight, nUnits * kDigitWidth, 0);
    // The pixels are copied while the DC is still held; after ReleaseDC the handle must not be
    // used.
    CCapture capture = KivTest::CaptureDC(hDC, kClockWidth, kClockHeight);
    image.ReleaseDC();
    return capture;
}

// Turns a corner and a size into edges, right and bottom exclusive: Box(40, 280, 60, 55) covers x
// 40 to 99 and y 280 to 334.
RECT Box(int x, int y, int cx, int cy)
{
    return RECT{x, y, x + cx, y + cy};
}
} // namespace

TEST_F(TableshellViewPaint, TheWindowIsAChildWithTheFramesIdAndASecondCreateIsRefused)
{
    EXPECT_EQ(201, ::GetDlgCtrlID(m_View.GetSafeHwnd()));
    EXPECT_EQ(m_Host.GetSafeHwnd(), ::GetParent(m_View.GetSafeHwnd()));
    // The style is masked to the four expected bits, so further bits do not fail the test.
    const LONG lStyle = ::GetWindowLongW(m_View.GetSafeHwnd(), GWL_STYLE);
    EXPECT_EQ(WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN,
              lStyle & (WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN));
    const HWND hBefore = m_View.GetSafeHwnd();
    // The second call asks for another id, so a window that was replaced or renumbered would show
    // in the checks that follow.
    EXPECT_FALSE(m_View.CreateGameViewWnd(&m_Host, 202));
    EXPECT_EQ(hBefore, m_View.GetSafeHwnd());
    EXPECT_EQ(201, ::GetDlgCtrlID(m_View.GetSafeHwnd()));
    EXPECT_EQ(m_View.GetGameViewHwnd(), hBefore);
    EXPECT_EQ(CSize(kViewWidth, kViewHeight), m_View.m_LastLayout) << "every resize lays the game out";
}

TEST_F(TableshellViewPaint, AClockShowsItsBackAndTwoDigitsAndZeroOrAHundredShowNothing)
{
    // The clocks stand 200 pixels apart, so the 60 pixel boxes checked around chairs 1 and 2
    // cannot touch the picture of chair 0.
    m_View.m_ptClock[0] = CPoint(100, 100);
    m_View.m_ptClock[1] = CPoint(300, 100);
    m_View.m_ptClock[2] = CPoint(500, 100);
    m_View.SetUserClock(0, 7);
    m_View.SetUserClock(1, 0);
    m_View.SetUserClock(2, 100);
    const CCapture shown = Shown();

    // The back centred on its point, the tens digit 0 at (13, 27) of it, the units 7 at (28, 27).
    const int nLeft = 100 - kClockWidth / 2;
    // For the point (100, 100) the 48 x 50 picture starts at (76, 75).
    const int nTop = 100 - kClockHeight / 2;
    const CCapture expected = ClockOnGround(0, 7);
    EXPECT_EQ(0, Differences(shown, nLeft, nTop, expected, 0, 0, kClockWidth, kClockHeight));
    EXPECT_GT(Differences(expected, 13, 27, expected, 28, 27, kDigitWidth, kDigitHeight), 10)
        << "the two cells differ, so a swapped or shifted digit shows";
    shown.SavePng(KivTest::ScreenshotFolder() + L"\\view-clock.png");

    EXPECT_EQ(0, NotColour(shown, Box(300 - 30, 100 - 30, 60, 60), kGround)) << "clock 0 draws nothing";
    EXPECT_EQ(0, NotColour(shown, Box(500 - 30, 100 - 30, 60, 60), kGround)) << "clock 100 draws nothing";

    // The next second changes the units digit only.
    m_View.SetUserClock(0, 8);
    const CCapture next = Shown();
    // A width of 28 ends just before the units cell, so it takes in the back's left part and the
    // whole tens digit at 13 to 26.
    EXPECT_EQ(0, Differences(next, nLeft, nTop, shown, nLeft, nTop, 28, kClockHeight)) << "tens and back stay";
    EXPECT_GT(Differences(next, nLeft + 28, nTop + 27, shown, nLeft + 28, nTop + 27, kDigitWidth, kDigitHeight), 0);
}

TEST_F(TableshellViewPaint, AReadyMarkIsCentredOnItsPointAndGoesWithTheReset)
{
    m_View.m_ptReady[3] = CPoint(320, 240);
    m_View.m_bReady[3] = true;
    // Writing the probe's fields invalidates nothing, so the whole view is marked dirty by hand;
    // without this Shown would return the old picture.
    m_View.InvalidGameView(0, 0, 0, 0);
    const CCapture shown = Shown();
    const RECT ink = InkBox(shown, Box(0, 0, kViewWidth, kViewHeight), kGround);
    // USER_READY is 64 x 28.
    EXPECT_EQ(320, (ink.left + ink.right) / 2);
    // The ink may be a little smaller than the picture if its rim is transparent, so the middle is
    // compared exactly and the width only within 56 to 64.
    EXPECT_EQ(240, (ink.top + ink.bottom) / 2);
    EXPECT_LE(ink.right - ink.left, 64);
    EXPECT_GE(ink.right - ink.left, 56);
    const CCapture ready = PictureOnGround(L"USER_READY", 64, 28);
    EXPECT_EQ(0, Differences(shown, 320 - 32, 240 - 14, ready, 0, 0, 64, 28));

    m_View.m_bReady[3] = false;
    // No InvalidGameView follows here: the switch itself has to make the view dirty, or the mark
    // would still be on the screen in the next capture.
    m_View.SwitchToReadyStatus();
    EXPECT_EQ(0, NotColour(Shown(), Box(0, 0, kViewWidth, kViewHeight), kGround));
}

TEST_F(TableshellViewPaint, SeatedUsersShowTheirFaceAndOutlinedNameAndALeaveClearsThem)
{
    KivTest::CFakeUserItem west(11, L"West");
    KivTest::CFakeUserItem east(12, L"East");
    east.m_Data.cbUserStatus = US_OFFLINE;
    // Both chairs share the same heights and lie 400 pixels apart, so the two faces can be
    // compared pixel by pixel at one offset.
    m_View.m_ptAvatar[0] = CPoint(60, 300);
    m_View.m_ptNickName[0] = CPoint(60, 340);
    m_View.m_ptAvatar[1] = CPoint(460, 300);
    m_View.m_ptNickName[1] = CPoint(460, 340);
    m_View.SetClientUserItem(0, &west);
    m_View.SetClientUserItem(1, &east);
    const CCapture shown = Shown();

    // The face control gets the box less 2 x 5: 30 x 27 of ink, nothing beside it.
    const RECT face = InkBox(shown, Box(40, 280, 60, 55), kGround);
    EXPECT_EQ(60, face.left);
    EXPECT_EQ(300, face.top);
    EXPECT_LE(face.right, 90);
    EXPECT_LE(face.bottom, 327);
    EXPECT_GT(Differences(shown, 60, 300, shown, 460, 300, 30, 27), 30) << "an offline user's face is grey";

    // The name in white over a red outline.
    int nText = 0, nFrame = 0;
    for (int y = 335; y < 365; ++y)
        for (int x = 55; x < 130; ++x)
        {
            const COLORREF c = KivTest::PixelOf(shown, x, y);
            // The result of Near is added as 0 or 1, so each sum is a count of pixels within 16 of
            // the wanted colour.
            nText += KivTest::Near(c, kNameText, 16);
            nFrame += KivTest::Near(c, kNameFrame, 16);
        }
    EXPECT_GT(nText, 10);
    EXPECT_GT(nFrame, nText) << "the outline surrounds the text";

    m_View.SetClientUserItem(0, nullptr);
    const CCapture left = Shown();
    EXPECT_EQ(0, NotColour(left, Box(40, 280, 120, 100), kGround)) << "an empty chair shows nothing";
    EXPECT_GT(NotColour(left, Box(440, 280, 120, 100), kGround), 0) << "the other user stays";
}

TEST_F(TableshellViewPaint, InvalidationMergesIntoTheDirtyRectangleAndAPaintDrawsTheWholeView)
{
    m_View.UpdateWindow();
    EXPECT_TRUE(m_View.GetDirtyRect().IsRectEmpty()) << "painting took the dirty rectangle";
    // The arguments are a corner and a size: 10 + 30 and 20 + 40 give the right edge 40 and the
    // bottom edge 60.
    m_View.InvalidGameView(10, 20, 30, 40);
    EXPECT_EQ(CRect(10, 20, 40, 60), m_View.GetDirtyRect());
    m_View.InvalidGameView(100, 5, 10, 10);
    // Left is min(10, 100), top min(20, 5), right max(40, 110) and bottom max(60, 15).
    EXPECT_EQ(CRect(10, 5, 110, 60), m_View.GetDirtyRect()) << "the bounding union";
    m_View.InvalidGameView(0, 0, 0, 0);
    EXPECT_EQ(CRect(0, 0, kViewWidth, kViewHeight), m_View.GetDirtyRect()) << "all zero is the whole view";

    const int nDraws = m_View.m_nDraws;
    m_View.UpdateWindow();
    EXPECT_EQ(nDraws + 1, m_View.m_nDraws);
    // A paint with nothing dirty copies the buffer without drawing.
    m_View.InvalidateRect(nullptr, FALSE);
    // InvalidateRect gives the window an update region but does not touch the view's own dirty
    // rectangle, so a paint arrives that has nothing to draw anew.
    m_View.UpdateWindow();
    EXPECT_EQ(nDraws + 1, m_View.m_nDraws);
}

TEST_F(TableshellViewPaint, TheBackBufferOnlyGrowsAndASmallerViewStillRedrawsCorrectly)
{
    Resize(1200, 800);
    m_View.UpdateWindow();
    EXPECT_EQ(CSize(1200, 800), m_View.GetBufferSize());
    Resize(1000, 700);
    EXPECT_EQ(CSize(1200, 800), m_View.GetBufferSize()) << "no reallocation for a smaller view";

    // This point lies outside the first 640 x 480 view, so the clock can only appear if drawing
    // and copying follow the larger size.
    m_View.m_ptClock[0] = CPoint(900, 600);
    m_View.SetUserClock(0, 42);
    const CCapture shown = Shown();
    // The capture has the width of the client area, 1000, and not the 1200 of the buffer behind
    // it.
    ASSERT_EQ(1000, shown.m_nWidth);
    const RECT ink = InkBox(shown, Box(0, 0, 1000, 700), kGround);
    EXPECT_EQ(900 - kClockWidth / 2, ink.left);
    EXPECT_EQ(600 - kClockHeight / 2, ink.top);
    EXPECT_EQ(CSize(1000, 700), m_View.m_LastLayout);

    Resize(1100, 900);
    m_View.UpdateWindow();
    // Width max(1200, 1100) = 1200 and height max(800, 900) = 900, although the view never had
    // that size itself.
    EXPECT_EQ(CSize(1200, 900), m_View.GetBufferSize()) << "each side the larger of old and new";
}

TEST_F(TableshellViewPaint, DigitStripsAlignFromTheFirstOrTheLastDigit)
{
    // Replaces the probe's drawing altogether, so the three digit strings are the only ink on the
    // ground.
    struct CNumberView : public CProbeView
    {
        void DrawGameView(CDC* pDC, int cx, int cy) override
        {
            pDC->FillSolidRect(0, 0, cx, cy, kGround);
            CPngImage digits;
            digits.LoadImageW(TableshellModule(), L"NUMBER_ORANGE"); // 12 x 16 cells
            // With 2 the cells run right from x: 100, 112, 124 and 136, ending at 148. With 0 the
            // last cell stands at 400 and the first at 400 - 36 = 364.
            DrawNumberString(pDC, digits, 1234, 100, 100, 2);
            DrawNumberString(pDC, digits, 1234, 400, 100, 0);
            DrawNumberString(pDC, digits, 5, 100, 200, 2);
        }
    };
    // The fixture's view makes room first; otherwise two siblings would share one place in the
    // host and one could cover the other.
    m_View.DestroyWindow();
    CNumberView view;
    ASSERT_TRUE(view.CreateGameViewWnd(&m_Host, 203));
    view.SetWindowPos(nullptr, 0, 0, kViewWidth, kViewHeight, SWP_NOZORDER);
    view.UpdateWindow();
    const CCapture shown = CaptureClient(view.GetSafeHwnd());

    const RECT fromLeft = InkBox(shown, Box(50, 80, 200, 40), kGround);
    EXPECT_GE(fromLeft.left, 100) << "align 2: the first digit's cell starts at x";
    EXPECT_LT(fromLeft.left, 100 + 12);
    // The fourth cell starts at 100 + 36, so ink beyond that edge proves that the last digit was
    // drawn.
    EXPECT_GT(fromLeft.right, 100 + 36) << "four cells";
    EXPECT_LE(fromLeft.right, 100 + 48);
    EXPECT_GE(fromLeft.top, 100 - 8) << "centred on y";
    EXPECT_LE(fromLeft.bottom, 100 + 8);

    const RECT fromRight = InkBox(shown, Box(300, 80, 200, 40), kGround);
    EXPECT_LE(fromRight.right, 400 + 12) << "otherwise the last digit's cell starts at x";
    EXPECT_GE(fromRight.left, 400 - 36);
    // The strip is 16 high and centred on y = 100, hence the top of 92; 48 is four cells of 12.
    EXPECT_EQ(0, Differences(shown, 100, 92, shown, 400 - 36, 92, 48, 16)) << "the same digits either way";

    const RECT single = InkBox(shown, Box(50, 180, 200, 40), kGround);
    EXPECT_LE(single.right, 112) << "one digit, one cell";
    view.DestroyWindow();
}

TEST_F(TableshellViewPaint, AViewThatAsksForGlintPaintsThroughGdiWhileGlintIsNotLoaded)
{
    struct CGlintView : public CProbeView
    {
        // Only asks for the other way of painting; the test shows that the request alone does not
        // change the picture.
        bool RealizeWIN7() override { return true; }
    };
    m_View.m_ptClock[0] = CPoint(200, 150);
    m_View.SetUserClock(0, 35);
    // The reference has to be captured before its window is destroyed. Size, clock point and value
    // are then repeated for the second view, because the whole client area is compared.
    const CCapture gdi = Shown();
    m_View.DestroyWindow();

    CGlintView view;
    ASSERT_TRUE(view.CreateGameViewWnd(&m_Host, 204));
    view.SetWindowPos(nullptr, 0, 0, kViewWidth, kViewHeight, SWP_NOZORDER);
    view.m_ptClock[0] = CPoint(200, 150);
    view.SetUserClock(0, 35);
    view.UpdateWindow();
    const CCapture shown = CaptureClient(view.GetSafeHwnd());
    EXPECT_EQ(0, Differences(shown, 0, 0, gdi, 0, 0, kViewWidth, kViewHeight));
    // Two empty views would also be equal, so the clock's own box, 48 x 50 around (200, 150), must
    // hold ink.
    EXPECT_GT(NotColour(shown, Box(176, 125, 48, 50), kGround), 100) << "the clock is there";
    view.DestroyWindow();
}
