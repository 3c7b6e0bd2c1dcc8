// Skinned edits: the shared colours by state and the two rings of the border.
#include <windows.h>

#include "ControlsTestSupport.h"
#include "ui/skin/SkinEdit.h"

using ControlsTest::Near;
using ControlsTest::PixelOf;

namespace {

// One state of the edit with the colours expected at three points: the outer ring, the inner ring
// and the inside.
struct EditLookCase
{
    const char* pszName;
    bool bEnabled;
    bool bClientEdge;
    COLORREF crOuter;    // window pixel (0, 0)
    COLORREF crInner;    // window pixel (1, 1)
    COLORREF crInside;   // well inside the client area
};

void PrintTo(const EditLookCase& c, std::ostream* os)
{
    *os << c.pszName;
}

class EditLookTest : public ControlsTestBase, public ::testing::WithParamInterface<EditLookCase>
{
};

// Captures the whole window and not just the client area, because the rings of a client edge lie
// outside the client area.
KivTest::CCapture CaptureWindow(CWnd& wnd)
{
    return ControlsTest::CaptureWindow(wnd.GetSafeHwnd());
}

TEST_P(EditLookTest, DrawsTheColoursOfItsState)
{
    const EditLookCase& c = GetParam();
    CSkinEdit edit;
    ASSERT_TRUE(edit.CreateEx(c.bClientEdge ? WS_EX_CLIENTEDGE : 0, L"EDIT", L"",
                              WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, CRect(20, 20, 220, 46), &m_Host, 100));
    edit.EnableWindow(c.bEnabled);
    const KivTest::CCapture shot = CaptureWindow(edit);

    EXPECT_TRUE(Near(PixelOf(shot, 0, 0), c.crOuter)) << std::hex << PixelOf(shot, 0, 0);
    EXPECT_TRUE(Near(PixelOf(shot, 1, 1), c.crInner)) << std::hex << PixelOf(shot, 1, 1);
    // Eight pixels from the right edge at half height is clear of both rings; for this 200 x 26
    // edit that is (192, 13).
    EXPECT_TRUE(Near(PixelOf(shot, shot.m_nWidth - 8, shot.m_nHeight / 2), c.crInside))
        << std::hex << PixelOf(shot, shot.m_nWidth - 8, shot.m_nHeight / 2);
}

// Read from the system instead of written as a number, because the window colour is a user
// setting.
const COLORREF kWindow = ::GetSysColor(COLOR_WINDOW);

// With a client edge the two rings can differ. The flat cases have no border, so all three points
// show the background of the state.
INSTANTIATE_TEST_SUITE_P(
    States, EditLookTest,
    ::testing::Values(
        EditLookCase{"EnabledEdge", true, true, RGB(92, 100, 105), RGB(255, 255, 255), RGB(255, 255, 255)},
        EditLookCase{"DisabledEdge", false, true, kWindow, RGB(125, 125, 125), RGB(125, 125, 125)},
        EditLookCase{"EnabledFlat", true, false, RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255)},
        EditLookCase{"DisabledFlat", false, false, RGB(125, 125, 125), RGB(125, 125, 125), RGB(125, 125, 125)}),
    [](const ::testing::TestParamInfo<EditLookCase>& info) { return info.param.pszName; });

using EditExTest = ControlsTestBase;

// An edit made before any scheme keeps "the shared colour" for every role, not the
// shared record's empty values of that moment.
TEST_F(EditExTest, MadeBeforeTheSchemeFollowsTheSharedColours)
{
    // This record is shared by all edits, so the values changed here are saved first and put back
    // at the end.
    CSkinEditAttribute& shared = CSkinEdit::m_SkinAttribute;
    const COLORREF crSavedBack = shared.m_crEnableBack;
    const COLORREF crSavedBorder = shared.m_crEnableBorder;
    shared.m_crEnableBack = CLR_INVALID;
    shared.m_crEnableBorder = CLR_INVALID;
    // The order matters: the edit is constructed while the shared colours are still invalid, and
    // they get real values only afterwards. An edit that copied them in its constructor would draw
    // with CLR_INVALID.
    CSkinEditEx edit;   // as if constructed before the first scheme
    shared.m_crEnableBack = RGB(200, 220, 240);
    shared.m_crEnableBorder = RGB(200, 30, 30);
    // The brush is an object separate from the colour and does not follow it, so it is rebuilt;
    // the old one goes first because the wrapper holds one handle at a time.
    shared.m_brEnable.DeleteObject();
    shared.m_brEnable.CreateSolidBrush(shared.m_crEnableBack);

    ASSERT_TRUE(edit.CreateEx(WS_EX_CLIENTEDGE, L"EDIT", L"", WS_CHILD | WS_VISIBLE, CRect(20, 20, 220, 46), &m_Host, 101));
    const KivTest::CCapture shot = CaptureWindow(edit);
    EXPECT_TRUE(Near(PixelOf(shot, 0, 0), RGB(200, 30, 30))) << std::hex << PixelOf(shot, 0, 0);
    EXPECT_TRUE(Near(PixelOf(shot, shot.m_nWidth - 8, shot.m_nHeight / 2), RGB(200, 220, 240)));

    // The window goes before the shared brush it may paint with is replaced.
    edit.DestroyWindow();
    shared.m_crEnableBack = crSavedBack;
    shared.m_crEnableBorder = crSavedBorder;
    shared.m_brEnable.DeleteObject();
    shared.m_brEnable.CreateSolidBrush(crSavedBack);
}

TEST_F(EditExTest, OwnColoursReplaceTheSharedOnesAndMinusOneGivesThemBack)
{
    CSkinEditEx edit;
    ASSERT_TRUE(edit.CreateEx(WS_EX_CLIENTEDGE, L"EDIT", L"", WS_CHILD | WS_VISIBLE, CRect(20, 20, 220, 46), &m_Host, 102));

    // The second colour is expected inside and on the inner ring, the third on the outer ring.
    edit.SetEnableColor(RGB(0, 0, 0), RGB(10, 120, 10), RGB(240, 200, 0));
    KivTest::CCapture shot = CaptureWindow(edit);
    EXPECT_TRUE(Near(PixelOf(shot, 0, 0), RGB(240, 200, 0)));
    EXPECT_TRUE(Near(PixelOf(shot, 1, 1), RGB(10, 120, 10)));
    EXPECT_TRUE(Near(PixelOf(shot, shot.m_nWidth - 8, shot.m_nHeight / 2), RGB(10, 120, 10)));

    // CLR_INVALID is 0xFFFFFFFF, or -1, and stands for "use the shared colour", so the edit must
    // look like an ordinary one again.
    edit.SetEnableColor(CLR_INVALID, CLR_INVALID, CLR_INVALID);
    shot = CaptureWindow(edit);
    EXPECT_TRUE(Near(PixelOf(shot, 0, 0), CSkinEdit::m_SkinAttribute.m_crEnableBorder));
    EXPECT_TRUE(Near(PixelOf(shot, shot.m_nWidth - 8, shot.m_nHeight / 2), CSkinEdit::m_SkinAttribute.m_crEnableBack));
}

} // namespace
