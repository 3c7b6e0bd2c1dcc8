// The layered companion window: created only for an owner with a window, its content with
// per-pixel alpha, the hole and the owner's children cut out of its region, and close and
// focus handed to the owner.
#include <windows.h>

#include "VeneerTestSupport.h"
#include "tests/support/Capture.h"
#include "ui/skin/SkinDialog.h"

namespace {

using VeneerTest::Near;
using VeneerTest::Pump;
using VeneerTest::TestModule;

constexpr COLORREF kBeneath = RGB(200, 40, 40);

class COwner : public CWnd
{
public:
    int m_nCloses = 0;

protected:
    void OnClose() override { ++m_nCloses; }
    BOOL OnEraseBkgnd(CDC* pDC) override
    {
        CRect rc;
        GetClientRect(&rc);
        pDC->FillSolidRect(rc, kBeneath);
        return TRUE;
    }
};

class LayeredTest : public VeneerWindowTest
{
protected:
    void SetUp() override
    {
        VeneerWindowTest::SetUp();
        ASSERT_TRUE(m_Owner.CreateEx(0, nullptr, L"owner", WS_POPUP | WS_VISIBLE, CRect(200, 200, 328, 328), nullptr, 0));
        ASSERT_TRUE(m_Child.CreateEx(0, nullptr, L"child", WS_CHILD | WS_VISIBLE, CRect(4, 40, 14, 50), &m_Owner, 7));
        ASSERT_TRUE(m_Empty.CreateEx(0, nullptr, L"empty", WS_CHILD | WS_VISIBLE, CRect(40, 4, 40, 4), &m_Owner, 8));
        ASSERT_TRUE(m_Image.LoadImageW(TestModule(), L"CORE_LAYER"));
    }
    void TearDown() override
    {
        m_Layered.DestroyWindow();
        m_Child.DestroyWindow();
        m_Empty.DestroyWindow();
        m_Owner.DestroyWindow();
        VeneerWindowTest::TearDown();
    }

    COwner m_Owner;
    CWnd m_Child;
    CWnd m_Empty;
    CSkinLayered m_Layered;
    CPngImage m_Image;
};

TEST_F(LayeredTest, NeedsAnOwnerWithAWindow)
{
    CRect rc(0, 0, 64, 64);
    m_Layered.CreateLayered(nullptr, rc);
    EXPECT_EQ(m_Layered.m_hWnd, nullptr);
    CWnd none;
    m_Layered.CreateLayered(&none, rc);
    EXPECT_EQ(m_Layered.m_hWnd, nullptr);
    EXPECT_EQ(m_Layered.GetOwnerWnd(), nullptr);

    m_Layered.CreateLayered(&m_Owner, rc);
    ASSERT_NE(m_Layered.m_hWnd, nullptr);
    EXPECT_EQ(m_Layered.GetOwnerWnd(), &m_Owner);
    EXPECT_TRUE(m_Layered.GetExStyle() & WS_EX_LAYERED);
    EXPECT_EQ(::GetWindow(m_Layered.m_hWnd, GW_OWNER), m_Owner.m_hWnd);
    WCHAR szClass[32] = {};
    ::GetClassNameW(m_Layered.m_hWnd, szClass, 32);
    EXPECT_STREQ(szClass, L"Static");

    // An empty source changes nothing.
    CRect hole(0, 0, 0, 0);
    CPoint corner(0, 0);
    m_Layered.InitLayeredArea(static_cast<CDC*>(nullptr), 255, hole, corner, false);
    CPngImage empty;
    m_Layered.InitLayeredArea(empty, 255, hole, corner, false);
    CRgn region;
    region.CreateRectRgn(0, 0, 0, 0);
    EXPECT_EQ(m_Layered.GetWindowRgn(region), ERROR);
}

TEST_F(LayeredTest, ShowsThePictureWithItsAlpha)
{
    CRect rc(200, 200, 264, 264);
    VeneerTest::BringToTop(m_Owner.m_hWnd);
    Pump(100);
    // Without a compositing manager (Xvfb) a layered window blends with whatever the X
    // server holds there, which may be black or what was drawn before: read it first.
    const KivTest::CCapture under = KivTest::CaptureScreen(rc);
    m_Layered.CreateLayered(&m_Owner, rc);
    ASSERT_NE(m_Layered.m_hWnd, nullptr);
    CRect hole(0, 0, 0, 0);
    CPoint corner(0, 0);
    m_Layered.InitLayeredArea(m_Image, 255, hole, corner, false);
    VeneerTest::BringToTop(m_Layered.m_hWnd);

    // Under load the window may take a while to reach the screen.
    KivTest::CCapture shot;
    for (int tries = 0; tries < 30; ++tries) {
        Pump(100);
        shot = KivTest::CaptureScreen(rc);
        if (Near(KivTest::PixelOf(shot, 5, 6), RGB(80, 96, 128), 3))
            break;
    }
    auto at = [&](int x, int y) { return KivTest::PixelOf(shot, x, y); };
    auto beneathOk = [&](COLORREF seen, COLORREF front, BYTE alpha, int x, int y) {
        return Near(seen, VeneerTest::Blend(front, kBeneath, alpha), 6) ||
               Near(seen, VeneerTest::Blend(front, RGB(0, 0, 0), alpha), 6) ||
               Near(seen, VeneerTest::Blend(front, KivTest::PixelOf(under, x, y), alpha), 6);
    };
    // Opaque quadrants show the pattern; the half-transparent one shows it at half weight
    // over what lies beneath, the transparent one nothing of it.
    EXPECT_TRUE(Near(at(5, 6), RGB(80, 96, 128), 3)) << std::hex << at(5, 6);
    EXPECT_TRUE(Near(at(37, 38), RGB((37 * 16) % 256, (38 * 16) % 256, 128), 3)) << std::hex << at(37, 38);
    const COLORREF crHalf = RGB((37 * 16) % 256, 96, 128);
    const COLORREF crHalfSeen = at(37, 6);
    EXPECT_TRUE(beneathOk(crHalfSeen, crHalf, 128, 37, 6)) << std::hex << crHalfSeen;
    const COLORREF crClearSeen = at(5, 38);
    EXPECT_TRUE(beneathOk(crClearSeen, RGB(0, 0, 0), 0, 5, 38)) << std::hex << crClearSeen;

    // A lower constant alpha weighs every pixel down.
    m_Layered.InitLayeredArea(m_Image, 64, hole, corner, false);
    COLORREF crQuarter = 0;
    for (int tries = 0; tries < 30; ++tries) {
        Pump(100);
        shot = KivTest::CaptureScreen(rc);
        crQuarter = at(5, 6);
        if (beneathOk(crQuarter, RGB(80, 96, 128), 64, 5, 6))
            break;
    }
    EXPECT_TRUE(beneathOk(crQuarter, RGB(80, 96, 128), 64, 5, 6)) << std::hex << crQuarter;
}

TEST_F(LayeredTest, CutsTheHoleAndTheOwnersChildren)
{
    CRect rc(200, 200, 264, 264);
    m_Layered.CreateLayered(&m_Owner, rc);
    CRect hole(20, 20, 44, 44);
    CPoint corner(7, 7);
    m_Layered.InitLayeredArea(m_Image, 200, hole, corner, true);
    CRgn region;
    region.CreateRectRgn(0, 0, 0, 0);
    ASSERT_NE(m_Layered.GetWindowRgn(region), ERROR);
    EXPECT_TRUE(region.PtInRegion(2, 2));
    EXPECT_TRUE(region.PtInRegion(63, 63));
    EXPECT_FALSE(region.PtInRegion(32, 32));
    EXPECT_FALSE(region.PtInRegion(43, 32));
    EXPECT_TRUE(region.PtInRegion(46, 32));
    EXPECT_TRUE(region.PtInRegion(20, 20));    // its corner is rounded off
    EXPECT_FALSE(region.PtInRegion(5, 45));    // the child at (4, 40, 14, 50)
    EXPECT_TRUE(region.PtInRegion(15, 45));
    EXPECT_FALSE(region.PtInRegion(64, 10));   // nothing outside the picture

    // Without the flag the children stay.
    m_Layered.InitLayeredArea(m_Image, 200, hole, corner, false);
    CRgn again;
    again.CreateRectRgn(0, 0, 0, 0);
    m_Layered.GetWindowRgn(again);
    EXPECT_TRUE(again.PtInRegion(5, 45));
}

TEST_F(LayeredTest, HandsCloseAndFocusToTheOwner)
{
    CRect rc(200, 200, 264, 264);
    m_Layered.CreateLayered(&m_Owner, rc);
    m_Layered.SendMessage(WM_CLOSE);
    EXPECT_TRUE(::IsWindow(m_Layered.m_hWnd));
    Pump(50);
    EXPECT_EQ(m_Owner.m_nCloses, 1);
    m_Layered.ShowWindow(SW_SHOW);
    ::SetFocus(m_Layered.m_hWnd);
    EXPECT_EQ(::GetFocus(), m_Owner.m_hWnd);
}

} // namespace
