// Facet's face windows as real windows: the face view, the selection grid's geometry, hit
// test, hover, scrolling and painting, and the selection dialog run modally and picked from.
#include <windows.h>

#include <gtest/gtest.h>

#include <memory>

#include "avatars/FaceControl.h"
#include "avatars/FaceItemSelectWnd.h"
#include "avatars/FaceItemView.h"
#include "avatars/FaceSelectControl.h"
#include "tests/avatars/FacetTestSupport.h"
#include "tests/support/SkinManagers.h"

using namespace FacetTest;
using KivTest::CCapture;
using KivTest::PixelOf;

namespace {

// Each test starts with the host window and the two reference pictures; the grid or the face view
// is created only by the tests that use it. m_pControl is made before any window and reset after
// the last one is destroyed, so it outlives them all.
class FaceWindows : public KivTest::WindowTest
{
protected:
    void SetUp() override
    {
        // Skin() applies the neutral scheme again on each call, so a scheme set during an earlier
        // test does not colour this one.
        Skin();
        WindowTest::SetUp();
        m_pControl = std::make_unique<CFaceItemControl>();
        ASSERT_TRUE(m_Host.CreateHost(20, 20, 520, 420));
        ASSERT_TRUE(LoadFacetPicture(L"USER_FACE_IMAGE", m_Faces));
        ASSERT_TRUE(LoadFacetPicture(L"FACE_ITEM_FRAME", m_Frames));
    }
    void TearDown() override
    {
        // No test creates both windows, and a failed ASSERT in SetUp skips the test body but still
        // runs this, hence the handle checks. Children are destroyed before their host.
        if (m_Grid.GetSafeHwnd() != nullptr)
            m_Grid.DestroyWindow();
        if (m_View.GetSafeHwnd() != nullptr)
            m_View.DestroyWindow();
        m_Host.DestroyWindow();
        m_pControl.reset();
        WindowTest::TearDown();
    }
    // A grid whose client area is cx wide (the scroll bar shows only when the faces need it).
    void MakeGrid(int cx, int cy, bool bFull = true)
    {
        ASSERT_TRUE(m_Grid.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_VSCROLL, CRect(0, 0, cx, cy), &m_Host, 100));
        // The number of faces decides the content height and so whether a scroll bar takes part of
        // the width. It has to be set before the client area is measured below.
        if (bFull)
            m_Grid.SetAllowItemFull();
        // Widens the window by whatever the client area lacks. With a bar of 17 pixels and cx =
        // 304 the client is 287 wide, so the window becomes 304 + 304 - 287 = 321. A resize may
        // lay the window out anew, so the result is measured again, with at most three resizes.
        for (int i = 0; i < 3; ++i)
        {
            CRect rcClient, rcWindow;
            m_Grid.GetClientRect(&rcClient);
            m_Grid.GetWindowRect(&rcWindow);
            if (rcClient.Width() == cx)
                break;
            m_Grid.SetWindowPos(nullptr, 0, 0, rcWindow.Width() + cx - rcClient.Width(), rcWindow.Height(),
                                SWP_NOMOVE | SWP_NOZORDER);
        }
    }
    static int WidthFor(int nClient) { return nClient; }

    std::unique_ptr<CFaceItemControl> m_pControl;
    CPaintHost m_Host;
    CFaceItemSelectWnd m_Grid;
    CFaceItemView m_View;
    CImage m_Faces, m_Frames;
};

TEST_F(FaceWindows, TheGridLaysOutItsColumnsAndMarginByTheClientWidth)
{
    struct WidthCase
    {
        int client, columns, margin;
    };
    // Cells are 76 wide and half of what is left over becomes the left margin: 160 = 2 * 76 + 8
    // gives 2 columns and margin 4, while 152 and 304 divide evenly. At 75 not even one column
    // fits, and the margin is then expected to be 0, not half of 75.
    for (const WidthCase& c : {WidthCase{75, 0, 0}, WidthCase{152, 2, 0}, WidthCase{160, 2, 4}, WidthCase{304, 4, 0}})
    {
        SCOPED_TRACE(c.client);
        MakeGrid(WidthFor(c.client), 300);
        CRect rc;
        m_Grid.GetClientRect(&rc);
        ASSERT_EQ(rc.Width(), c.client);
        EXPECT_EQ(m_Grid.GetColumns(), c.columns);
        EXPECT_EQ(m_Grid.GetLeftMargin(), c.margin);
        // Without columns every point has to miss. Otherwise ten faces fill rounded-up rows of 76,
        // plus 10 above and 10 below: 2 columns make 5 rows and 400, 4 columns make 3 rows and
        // 248.
        if (c.columns == 0)
            EXPECT_EQ(m_Grid.MouseHitTest(CPoint(10, 20)), CFaceItemSelectWnd::kNoFace);
        else
            EXPECT_EQ(m_Grid.GetMaxHeight(), ((10 + c.columns - 1) / c.columns) * 76 + 20);
        // The same m_Grid object is created again in the next round, so its window has to be gone
        // by then.
        m_Grid.DestroyWindow();
    }
}

TEST_F(FaceWindows, HitTestsFindTheFaceOfACellAndNothingBesideTheGrid)
{
    MakeGrid(WidthFor(304), 400);  // ten faces in four columns: rows of 4, 4 and 2
    struct HitCase
    {
        int x, y;
        WORD face;
    };
    // The points sit on both sides of each border. The first row covers y 10 to 85, and column 1
    // starts at x 76. Row 2 starts at 10 + 2 * 76 = 162 and holds only faces 8 and 9, so its third
    // cell at x 160 is empty. x 310 lies right of 4 * 76 = 304, and y 238 is the first line below
    // the last row.
    const HitCase cases[] = {
        {5, 9, 0xFFFF},   {5, 10, 0},      {75, 85, 0},        {76, 85, 1},       {300, 30, 3},
        {5, 162, 8},      {80, 162, 9},    {160, 162, 0xFFFF}, {310, 30, 0xFFFF}, {5, 238, 0xFFFF},
    };
    for (const HitCase& c : cases)
        EXPECT_EQ(m_Grid.MouseHitTest(CPoint(c.x, c.y)), c.face) << c.x << ", " << c.y;
    // A margin on the left hits nothing.
    m_Grid.DestroyWindow();
    MakeGrid(WidthFor(160), 400);
    EXPECT_EQ(m_Grid.MouseHitTest(CPoint(3, 50)), CFaceItemSelectWnd::kNoFace);
    EXPECT_EQ(m_Grid.MouseHitTest(CPoint(4, 50)), 0);
}

TEST_F(FaceWindows, TheCountIsCappedByTheFacesAndTheHoverFaceClamped)
{
    MakeGrid(WidthFor(304), 400, false);
    m_Grid.SetAllowItemCount(50);
    EXPECT_EQ(m_Grid.GetItemCount(), 10) << "no more than the control has";
    // The pointer over face 9 makes it the hover face.
    CPoint pt(80 + 10, 162 + 10);
    m_Grid.ClientToScreen(&pt);
    ::SetCursorPos(pt.x, pt.y);
    // WM_SETCURSOR carries no coordinates, so the real pointer is placed first and the message
    // only tells the grid to look. Point (90, 172) is column 1 of row 2: 2 * 4 + 1 = 9.
    m_Grid.SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(m_Grid.GetSafeHwnd()), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    EXPECT_EQ(m_Grid.GetSelectFace(), 9);
    // With five faces left the last index is 4, so the hover face 9 is pulled down to it; five
    // faces in four columns take two rows.
    m_Grid.SetAllowItemCount(5);
    EXPECT_EQ(m_Grid.GetSelectFace(), 4);
    EXPECT_EQ(m_Grid.GetRows(), 2);
    // With no faces there is no last index to clamp to, so the hover face becomes kNoFace.
    m_Grid.SetAllowItemCount(0);
    EXPECT_EQ(m_Grid.GetSelectFace(), CFaceItemSelectWnd::kNoFace);
    EXPECT_EQ(m_Grid.MouseHitTest(CPoint(5, 20)), CFaceItemSelectWnd::kNoFace);
}

TEST_F(FaceWindows, WheelKeysAndTheScrollBarMoveWithinTheContent)
{
    MakeGrid(WidthFor(152), 150);  // five rows: 400 high, 150 shown
    ASSERT_EQ(m_Grid.GetMaxHeight(), 400);
    struct ScrollCase
    {
        const char* name;
        UINT message;
        WPARAM wParam;
        int position;
    };
    const ScrollCase cases[] = {
        {"wheel down one notch", WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-120)), 24},
        {"line down", WM_KEYDOWN, VK_DOWN, 34},
        {"page down", WM_KEYDOWN, VK_NEXT, 184},
        {"space", WM_KEYDOWN, VK_SPACE, 250},
        {"past the end", WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-1200)), 250},
        {"line up", WM_KEYDOWN, VK_UP, 240},
        {"home", WM_KEYDOWN, VK_HOME, 0},
        {"wheel up at the top", WM_MOUSEWHEEL, MAKEWPARAM(0, 120), 0},
        {"end", WM_KEYDOWN, VK_END, 250},
        {"page up", WM_KEYDOWN, VK_PRIOR, 100},
        {"thumb", WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, 60), 60},
        {"top", WM_VSCROLL, SB_TOP, 0},
    };
    for (const ScrollCase& c : cases)
    {
        m_Grid.SendMessage(c.message, c.wParam, 0);
        EXPECT_EQ(m_Grid.GetScrollPos(), c.position) << c.name;
        // The grid's own position and the one held by the window's scroll bar are checked
        // separately, as either could move without the other.
        SCROLLINFO info = {sizeof(info), SIF_POS};
        ::GetScrollInfo(m_Grid.GetSafeHwnd(), SB_VERT, &info);
        EXPECT_EQ(info.nPos, c.position) << c.name;
    }
    // Scrolled by a row and a bit: the hit test follows.
    m_Grid.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, 86), 0);
    // Client y 0 is content y 86, which is the top margin of 10 plus one whole row of 76. That is
    // the first line of row 1, whose first face with two columns is 2.
    EXPECT_EQ(m_Grid.MouseHitTest(CPoint(5, 0)), 2);
}

TEST_F(FaceWindows, TheGridShowsEveryFaceInItsCellAndTheHoverFrame)
{
    // 380 is exactly five columns, and ten faces need 2 * 76 + 20 = 172 of the 240 in height, so
    // everything shows unscrolled.
    MakeGrid(WidthFor(380), 240);
    CPoint pt(76 * 2 + 30, 10 + 76 + 30);   // face 7 (five columns)
    m_Grid.ClientToScreen(&pt);
    ::SetCursorPos(pt.x, pt.y);
    m_Grid.SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(m_Grid.GetSafeHwnd()), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    ASSERT_EQ(m_Grid.GetSelectFace(), 7);
    // System cursors are shared, so LoadCursorW gives the same handle each time and comparing
    // handles is enough.
    EXPECT_NE(::GetCursor(), ::LoadCursorW(nullptr, IDC_ARROW)) << "Facet's pointer over a face";
    const CCapture shot = KivTest::CaptureClient(m_Grid.GetSafeHwnd());
    for (WORD face = 0; face < 10; ++face)
    {
        // The 64 x 64 picture starts 6 pixels inside its 76-pixel cell: face 7 is column 2, row 1,
        // so (158, 92). The frame corner is read 5 pixels up and left of that, one pixel inside
        // the cell.
        const int x = (face % 5) * 76 + 6, y = 10 + (face / 5) * 76 + 6;
        EXPECT_TRUE(IsGoodMatch(CompareStretched(shot, x, y, 64, 64, m_Faces, face * 64, 0, 64, 64, 3), 64, 64)) << face;
        // The frame's corner: the hover cell's colour on face 7, the plain one elsewhere.
        EXPECT_TRUE(KivTest::Near(PixelOf(shot, x - 5, y - 5), KivTest::PixelAt(m_Frames, (face == 7 ? 74 : 0), 0), 4))
            << face;
    }
    KivTest::SaveWindowShot(m_Host.GetSafeHwnd(), L"facet_select_grid.png");
}

TEST_F(FaceWindows, TheFaceViewShowsOneFaceOnItsGround)
{
    ASSERT_TRUE(m_View.Create(L"", WS_CHILD | WS_VISIBLE, CRect(10, 10, 110, 110), &m_Host));
    m_View.SetControlColor(RGB(200, 220, 255));
    m_View.SetSystemFace(3);
    CCapture shot = KivTest::CaptureClient(m_View.GetSafeHwnd());
    EXPECT_TRUE(IsGoodMatch(CompareStretched(shot, 5, 5, 64, 64, m_Faces, 3 * 64, 0, 64, 64, 3), 64, 64));
    // (90, 90) lies inside the 100 x 100 view but beyond the face, which ends at 69, so the ground
    // colour shows there.
    EXPECT_EQ(PixelOf(shot, 90, 90), RGB(200, 220, 255));
    EXPECT_TRUE(KivTest::Near(PixelOf(shot, 0, 0), KivTest::PixelAt(m_Frames, 74, 0), 4)) << "the hover frame";

    DWORD red[KIV_CUSTOM_FACE_PIXELS], blue[KIV_CUSTOM_FACE_PIXELS];
    // These pixels are 0x00RRGGBB, whereas a COLORREF keeps red in the lowest byte: 0x00FF0000
    // here is read back as RGB(255, 0, 0).
    std::fill(std::begin(red), std::end(red), 0x00FF0000u);
    std::fill(std::begin(blue), std::end(blue), 0x000000FFu);
    m_View.SetCustomFace(21, red);
    // A custom face and a system face exclude each other: setting one clears the id of the other,
    // in both directions.
    EXPECT_EQ(m_View.GetSystemFace(), CFaceItemView::kNoSystemFace);
    shot = KivTest::CaptureClient(m_View.GetSafeHwnd());
    EXPECT_EQ(PixelOf(shot, 50, 50), RGB(255, 0, 0)) << "the 32 x 32 face centred";
    // The centred face begins at (100 - 32) / 2 = 34, so x 30 is still ground.
    EXPECT_EQ(PixelOf(shot, 30, 50), RGB(200, 220, 255));
    m_View.SetCustomFace(21, blue);   // the same id: the old picture stays
    shot = KivTest::CaptureClient(m_View.GetSafeHwnd());
    EXPECT_EQ(PixelOf(shot, 50, 50), RGB(255, 0, 0));
    m_View.SetSystemFace(3);
    EXPECT_EQ(m_View.GetCustomID(), CFaceItemView::kNoCustomFace);
    KivTest::SaveWindowShot(m_View.GetSafeHwnd(), L"facet_face_view.png");
}

TEST_F(FaceWindows, TheSelectionDialogAnswersTheClickedFaceAndNothingWhenClosed)
{
    auto* pSelect = static_cast<IFaceSelectControl*>(CreateFaceSelectControl(IID_IFaceSelectControl, VER_IFaceSelectControl));
    ASSERT_NE(pSelect, nullptr);
    EXPECT_EQ(CreateFaceSelectControl(IID_IFaceSelectControl, 0x06020100), nullptr);
    pSelect->SetAllowItemFull();
    // 0xABCD is no face index, so an untouched variable can be told from an answer.
    WORD face = 0xABCD;
    // The pick has to be arranged first: SelectFace returns only when the dialog has ended, and
    // the timer fires inside its message loop.
    PickFaceWhenShown(6);
    EXPECT_TRUE(pSelect->SelectFace(face));
    EXPECT_EQ(face, 6);
    // Each run makes its window again; closing it answers false and leaves the face.
    PickFaceWhenShown(CFaceItemSelectWnd::kNoFace);
    face = 0xABCD;
    EXPECT_FALSE(pSelect->SelectFace(face));
    EXPECT_EQ(face, 0xABCD);
    pSelect->SetAllowItemCount(3);
    // Face 2 is the last one of the three now allowed.
    PickFaceWhenShown(2);
    EXPECT_TRUE(pSelect->SelectFace(face));
    EXPECT_EQ(face, 2);
    pSelect->Release();
}

} // namespace
