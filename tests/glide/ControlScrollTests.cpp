// The tree and the rich edit with skinned bars: their own scroll code meets Glide's bars,
// and the mouse, the wheel and the keys scroll their content as the system's bars would.
#include <windows.h>
#include <commctrl.h>
#include <richedit.h>

#include <gtest/gtest.h>

#include <string>

#include "ControlsTestSupport.h"
#include "ScrollBarTestSupport.h"
#include "platform/glide/Glide.h"
#include "ui/skin/SkinRichEdit.h"
#include "ui/skin/SkinScrollBar.h"

using namespace GlideTest;
using Glide::Part;

namespace {

// The CSkinScrollBar is a temporary, gone by the end of its statement, so the check on the next
// line also shows that the skin doesn't depend on that object.
void Skin(HWND hWnd)
{
    CSkinScrollBar().InitScroolBar(CWnd::FromHandle(hWnd));
    ASSERT_TRUE(GlideIsSkinned(hWnd));
}

// The middle of the thumb by the layout, to compare with where it is drawn: a thumb starting at 40
// with size 30 gives 55.
int ExpectedGrip(HWND hWnd)
{
    const Glide::tagBarLayout layout = LayoutOf(hWnd, SB_VERT);
    return layout.nThumbStart + layout.nThumbSize / 2;
}

// The key messages are sent straight to the window, which leaves the thread's key state alone.
// Control is therefore set there by hand, over a copy of the present state so that the other keys
// keep theirs.
void Key(HWND hWnd, UINT vk, bool bControl = false)
{
    BYTE state[256] = {};
    if (bControl)
    {
        ::GetKeyboardState(state);
        state[VK_CONTROL] = 0x80;
        ::SetKeyboardState(state);
    }
    ::SendMessageW(hWnd, WM_KEYDOWN, vk, 1);
    ::SendMessageW(hWnd, WM_KEYUP, vk, 0xC0000001);
    // Control is let go again, or later keys in the same thread would still count as pressed with
    // it.
    if (bControl)
    {
        state[VK_CONTROL] = 0;
        ::SetKeyboardState(state);
    }
}

// A positive delta scrolls up, a negative one down. The message carries the mouse position in
// screen coordinates, hence the window rectangle and not the client one.
void Wheel(HWND hWnd, int nDelta)
{
    RECT rc;
    ::GetWindowRect(hWnd, &rc);
    ::SendMessageW(hWnd, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(nDelta)), MAKELPARAM(rc.left + 40, rc.top + 40));
}

// A tree of 80 root items that each carry their index, so the first item shown can be read as a
// number and compared with the bar's position.
class GlideTree : public ControlsTestBase
{
protected:
    void SetUp() override
    {
        ControlsTestBase::SetUp();
        m_hTree = ::CreateWindowExW(0, WC_TREEVIEWW, L"", WS_CHILD | WS_VISIBLE | WS_BORDER | TVS_SHOWSELALWAYS, 10,
                                    10, 240, 200, m_Host.GetSafeHwnd(), nullptr, nullptr, nullptr);
        ASSERT_NE(nullptr, m_hTree);
        for (int i = 0; i < kItems; ++i)
        {
            const std::wstring text = L"item " + std::to_wstring(i);
            TVINSERTSTRUCTW insert{};
            insert.hParent = TVI_ROOT;
            insert.hInsertAfter = TVI_LAST;
            insert.item.mask = TVIF_TEXT | TVIF_PARAM;
            // The insertion only reads the text, and the string outlives the sent message.
            insert.item.pszText = const_cast<LPWSTR>(text.c_str());
            insert.item.lParam = i;
            ::SendMessageW(m_hTree, TVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&insert));
        }
        // Skinned once the items are in, when the tree already has more rows than its 200 pixels
        // can show.
        Skin(m_hTree);
        ControlsTest::Pump(30);
    }
    void TearDown() override
    {
        ::DestroyWindow(m_hTree);
        ControlsTestBase::TearDown();
    }
    // The index of the first item shown.
    int First() const
    {
        TVITEMW item{};
        item.mask = TVIF_PARAM;
        item.hItem = reinterpret_cast<HTREEITEM>(::SendMessageW(m_hTree, TVM_GETNEXTITEM, TVGN_FIRSTVISIBLE, 0));
        ::SendMessageW(m_hTree, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item));
        return static_cast<int>(item.lParam);
    }

    static constexpr int kItems = 80;
    HWND m_hTree = nullptr;
};

TEST_F(GlideTree, ArrowsThumbWheelAndKeysScrollTheTree)
{
    const int nWidth = ::GetSystemMetrics(SM_CXVSCROLL);
    EXPECT_LE(ArrowMismatches(m_hTree, SB_VERT), 2 * nWidth);
    Click(m_hTree, SB_VERT, MiddleOf(m_hTree, SB_VERT, Part::Arrow2));
    // The tree starts at item 0, so one click on the lower arrow must bring up item 1.
    EXPECT_EQ(1, First());
    Click(m_hTree, SB_VERT, MiddleOf(m_hTree, SB_VERT, Part::Page2));
    const int nAfterPage = First();
    EXPECT_GT(nAfterPage, 5);
    // The tree's bar counts in items, so its position is the index of the first item shown.
    EXPECT_EQ(nAfterPage, InfoOf(m_hTree, SB_VERT).nPos);

    // The thumb half way down the track.
    const Glide::tagBarLayout layout = LayoutOf(m_hTree, SB_VERT);
    const SCROLLINFO info = InfoOf(m_hTree, SB_VERT);
    const POINT ptGrab = MiddleOf(m_hTree, SB_VERT, Part::Thumb);
    // The way from the thumb's present start to the middle of its travel. nThumbStart includes the
    // arrow, so that is taken off: with travel 100, arrow 17 and the thumb at 27, it is 50 - 10 =
    // 40.
    const int nDelta = layout.nTravel / 2 - (layout.nThumbStart - layout.nArrow);
    Press(m_hTree, SB_VERT, ptGrab);
    MoveTo(m_hTree, POINT{ptGrab.x, ptGrab.y + nDelta});
    // Worked out from the layout and range read before the press, so the drag itself can't shift
    // the expected value.
    const int nExpected = Glide::ValueAtThumb(layout, info, layout.nThumbStart + nDelta);
    EXPECT_EQ(nExpected, First()) << "the tree follows the thumb";
    Release(m_hTree, POINT{ptGrab.x, ptGrab.y + nDelta});
    // Checked again after the release: letting go must not move the tree from where the drag left
    // it.
    EXPECT_EQ(nExpected, First());
    EXPECT_EQ(nExpected, InfoOf(m_hTree, SB_VERT).nPos);
    EXPECT_NEAR(ExpectedGrip(m_hTree), DrawnGrip(m_hTree, SB_VERT, true), 2);

    Wheel(m_hTree, -WHEEL_DELTA);
    EXPECT_GT(First(), nExpected);
    EXPECT_NEAR(ExpectedGrip(m_hTree), DrawnGrip(m_hTree, SB_VERT, true), 2);

    ::SetFocus(m_hTree);
    // End selects the last item, which must take the bar to its highest position, with tree and
    // bar still agreeing.
    Key(m_hTree, VK_END);
    EXPECT_EQ(Glide::MaxScrollPos(InfoOf(m_hTree, SB_VERT)), InfoOf(m_hTree, SB_VERT).nPos);
    EXPECT_EQ(InfoOf(m_hTree, SB_VERT).nPos, First());
    EXPECT_NEAR(ExpectedGrip(m_hTree), DrawnGrip(m_hTree, SB_VERT, true), 2);
    Shot(m_hTree, L"glide_tree.png");
}

// A rich edit of 60 short lines. Its bar counts in pixels and not in lines, so the test asks the
// control itself which lines it shows.
class GlideRichEdit : public ControlsTestBase
{
protected:
    void SetUp() override
    {
        ControlsTestBase::SetUp();
        ASSERT_TRUE(m_Edit.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_BORDER | ES_MULTILINE | ES_AUTOVSCROLL,
                                  CRect(10, 10, 330, 190), &m_Host, 800));
        std::wstring text;
        for (int i = 0; i < kLines; ++i)
            text += L"line " + std::to_wstring(i) + (i + 1 < kLines ? L"\r\n" : L"");
        ::SetWindowTextW(m_Edit.GetSafeHwnd(), text.c_str());
        m_hEdit = m_Edit.GetSafeHwnd();
        Skin(m_hEdit);
        ::SendMessageW(m_hEdit, EM_SETSEL, 0, 0);
        ::SendMessageW(m_hEdit, EM_SCROLLCARET, 0, 0);
        ControlsTest::Pump(30);
    }
    void TearDown() override
    {
        // The window is destroyed here, ahead of the base's own clean-up; the m_Edit object lives
        // on until the fixture goes.
        m_Edit.DestroyWindow();
        ControlsTestBase::TearDown();
    }
    int FirstLine() const { return static_cast<int>(::SendMessageW(m_hEdit, EM_GETFIRSTVISIBLELINE, 0, 0)); }
    // The last line whose top is inside the client area.
    int LastShownLine() const
    {
        RECT rc;
        ::GetClientRect(m_hEdit, &rc);
        // Two pixels inside the bottom left corner. The rich edit takes the point by address and
        // returns a character index, which the next message turns into a line.
        POINTL pt{2, rc.bottom - 2};
        const LRESULT nChar = ::SendMessageW(m_hEdit, EM_CHARFROMPOS, 0, reinterpret_cast<LPARAM>(&pt));
        return static_cast<int>(::SendMessageW(m_hEdit, EM_EXLINEFROMCHAR, 0, nChar));
    }

    static constexpr int kLines = 60;
    CSkinRichEdit m_Edit;
    HWND m_hEdit = nullptr;
};

TEST_F(GlideRichEdit, ArrowsThumbWheelAndKeysScrollTheText)
{
    ASSERT_EQ(0, FirstLine());
    const int nWidth = ::GetSystemMetrics(SM_CXVSCROLL);
    EXPECT_LE(ArrowMismatches(m_hEdit, SB_VERT), 2 * nWidth);
    Click(m_hEdit, SB_VERT, MiddleOf(m_hEdit, SB_VERT, Part::Arrow2));
    // Polled for up to two seconds, so a scroll that settles over several messages passes too.
    EXPECT_TRUE(ControlsTest::PumpUntil([&] { return FirstLine() == 1; }, 2000)) << FirstLine();
    EXPECT_NEAR(ExpectedGrip(m_hEdit), DrawnGrip(m_hEdit, SB_VERT, true), 2);

    // The thumb to the end of the track shows the last line.
    const POINT ptGrab = MiddleOf(m_hEdit, SB_VERT, Part::Thumb);
    Press(m_hEdit, SB_VERT, ptGrab);
    // 1000 pixels is far more than the control's height of 180, so the thumb is pulled past the
    // end of its track whatever its size.
    MoveTo(m_hEdit, POINT{ptGrab.x, ptGrab.y + 1000});
    Release(m_hEdit, POINT{ptGrab.x, ptGrab.y + 1000});
    EXPECT_TRUE(ControlsTest::PumpUntil([&] { return LastShownLine() == kLines - 1; }, 2000)) << LastShownLine();
    // The rich edit stops a pixel short of the range less the page.
    EXPECT_NEAR(Glide::MaxScrollPos(InfoOf(m_hEdit, SB_VERT)), InfoOf(m_hEdit, SB_VERT).nPos, 1);
    EXPECT_NEAR(ExpectedGrip(m_hEdit), DrawnGrip(m_hEdit, SB_VERT, true), 2);

    Wheel(m_hEdit, WHEEL_DELTA);
    // One notch up from the end must take the last line out of view.
    EXPECT_TRUE(ControlsTest::PumpUntil([&] { return LastShownLine() < kLines - 1; }, 2000));
    EXPECT_NEAR(ExpectedGrip(m_hEdit), DrawnGrip(m_hEdit, SB_VERT, true), 2);

    ::SetFocus(m_hEdit);
    // Control is needed here: Home alone only goes to the start of the caret's line, Control with
    // Home to the start of the text.
    Key(m_hEdit, VK_HOME, true);
    EXPECT_TRUE(ControlsTest::PumpUntil([&] { return FirstLine() == 0; }, 2000));
    EXPECT_EQ(0, InfoOf(m_hEdit, SB_VERT).nPos);
    EXPECT_NEAR(ExpectedGrip(m_hEdit), DrawnGrip(m_hEdit, SB_VERT, true), 2);
    Shot(m_hEdit, L"glide_richedit.png");
}

} // namespace
