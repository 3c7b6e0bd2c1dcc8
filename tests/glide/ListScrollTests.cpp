// The skinned list's bars: drawn from the sheet, and the mouse, the wheel and the keyboard
// scroll the list as the system's bars would, with the bars following.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <string>

#include "ControlsTestSupport.h"
#include "ScrollBarTestSupport.h"
#include "platform/glide/Glide.h"
#include "ui/skin/SkinListCtrl.h"

using namespace GlideTest;
using Glide::Part;

namespace {

class GlideList : public ControlsTestBase
{
protected:
    void SetUp() override
    {
        ControlsTestBase::SetUp();
        ASSERT_TRUE(m_List.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | LVS_REPORT, CRect(10, 10, 330, 262), &m_Host, 400));
        m_List.InsertColumn(0, L"名字", LVCFMT_LEFT, 160);
        m_List.InsertColumn(1, L"分数", LVCFMT_LEFT, 260);   // wider than the list: a horizontal bar
        for (int i = 0; i < kRows; ++i)
        {
            const std::wstring text = L"row " + std::to_wstring(i);
            m_List.InsertItem(i, text.c_str());
        }
        ControlsTest::Pump(50);
        m_hList = m_List.GetSafeHwnd();
    }
    void TearDown() override
    {
        m_List.DestroyWindow();
        ControlsTestBase::TearDown();
    }
    int Top() const { return static_cast<int>(::SendMessageW(m_hList, LVM_GETTOPINDEX, 0, 0)); }
    int PerPage() const { return static_cast<int>(::SendMessageW(m_hList, LVM_GETCOUNTPERPAGE, 0, 0)); }
    int Pos(int nBar = SB_VERT) const { return InfoOf(m_hList, nBar).nPos; }
    // Where the grip should be drawn for the bar's state now.
    int ExpectedGrip(int nBar = SB_VERT) const
    {
        const Glide::tagBarLayout layout = LayoutOf(m_hList, nBar);
        return layout.nThumbStart + layout.nThumbSize / 2;
    }

    static constexpr int kRows = 100;
    CSkinListCtrl m_List;
    HWND m_hList = nullptr;
};

TEST_F(GlideList, BothBarsAreDrawnFromTheSheet)
{
    EXPECT_TRUE(GlideIsSkinned(m_hList));
    EXPECT_NE(nullptr, ::GetPropA(m_hList, "PROP_SkinSB"));
    const int nWidth = ::GetSystemMetrics(SM_CXVSCROLL);
    EXPECT_LE(ArrowMismatches(m_hList, SB_VERT), 2 * nWidth);
    EXPECT_LE(ArrowMismatches(m_hList, SB_HORZ), 2 * nWidth);
    EXPECT_NEAR(ExpectedGrip(SB_VERT), DrawnGrip(m_hList, SB_VERT), 2);
    EXPECT_NEAR(ExpectedGrip(SB_HORZ), DrawnGrip(m_hList, SB_HORZ), 2);
    Shot(m_hList, L"glide_list.png");
    // A second take-over changes nothing.
    EXPECT_FALSE(GlideSkinWindow(m_hList, nullptr));
    EXPECT_FALSE(GlideSkinWindow(nullptr, nullptr));
}

// Each press on the vertical bar scrolls the list as the system's bar would.
TEST_F(GlideList, ArrowsAndPagesScrollTheList)
{
    const int nPage = PerPage();
    ASSERT_GT(nPage, 3);
    const struct
    {
        const char* pszName;
        Part part;
        int nExpectedTop;   // from the previous row's
    } steps[] = {
        {"down arrow", Part::Arrow2, 1},
        {"down arrow again", Part::Arrow2, 2},
        {"page below the thumb", Part::Page2, 2 + nPage},
        {"up arrow", Part::Arrow1, 1 + nPage},
        {"page above the thumb", Part::Page1, 1},
        {"up arrow", Part::Arrow1, 0},
        {"up arrow at the top", Part::Arrow1, 0},
    };
    for (const auto& step : steps)
    {
        SCOPED_TRACE(step.pszName);
        Click(m_hList, SB_VERT, MiddleOf(m_hList, SB_VERT, step.part));
        EXPECT_EQ(step.nExpectedTop, Top());
        EXPECT_EQ(step.nExpectedTop, Pos());
        EXPECT_NEAR(ExpectedGrip(), DrawnGrip(m_hList, SB_VERT, true), 2) << "drawn as it stands, with no repaint";
    }
    EXPECT_EQ(nullptr, ::GetCapture());
}

// Held down, an arrow repeats until it is let go.
TEST_F(GlideList, AHeldArrowRepeatsUntilReleased)
{
    const POINT ptDown = MiddleOf(m_hList, SB_VERT, Part::Arrow2);
    Press(m_hList, SB_VERT, ptDown);
    EXPECT_EQ(1, Top());
    EXPECT_TRUE(ControlsTest::PumpUntil([&] { return Top() >= 4; }, 3000));
    Release(m_hList, ptDown);
    const int nAtRelease = Top();
    ControlsTest::Pump(400);
    EXPECT_EQ(nAtRelease, Top());
    // Moved off the arrow while held, it stops; back on, it goes on.
    Press(m_hList, SB_VERT, ptDown);
    const POINT ptAway{ptDown.x - 100, ptDown.y};
    MoveTo(m_hList, ptAway);
    const int nAway = Top();
    ControlsTest::Pump(400);
    EXPECT_EQ(nAway, Top());
    MoveTo(m_hList, ptDown);
    EXPECT_TRUE(ControlsTest::PumpUntil([&] { return Top() > nAway; }, 3000));
    Release(m_hList, ptDown);
}

// Dragging the thumb scrolls the list with it: the list's own code asks for the track
// position, which only Glide knows, and the release keeps where it was let go.
TEST_F(GlideList, DraggingTheThumbScrollsTheListWithIt)
{
    const Glide::tagBarLayout before = LayoutOf(m_hList, SB_VERT);
    const SCROLLINFO info = InfoOf(m_hList, SB_VERT);
    const POINT ptGrab = MiddleOf(m_hList, SB_VERT, Part::Thumb);
    Press(m_hList, SB_VERT, ptGrab);
    const int nMaxPos = Glide::MaxScrollPos(info);
    const struct
    {
        int nDelta;
    } moves[] = {{40}, {100}, {before.nTravel + 50}, {-10}, {60}};
    int nTrackPos = -1;
    for (const auto& move : moves)
    {
        SCOPED_TRACE(move.nDelta);
        MoveTo(m_hList, POINT{ptGrab.x, ptGrab.y + move.nDelta});
        const int nExpected = Glide::ValueAtThumb(before, info, before.nThumbStart + move.nDelta);
        SCROLLINFO track{sizeof(track), SIF_TRACKPOS, 0, 0, 0, 0, 0};
        ASSERT_TRUE(::GetScrollInfo(m_hList, SB_VERT, &track));
        EXPECT_EQ(nExpected, track.nTrackPos);
        EXPECT_EQ(nExpected, Top()) << "the list follows the thumb";
        EXPECT_LE(Top(), nMaxPos);
        nTrackPos = nExpected;
    }
    Release(m_hList, POINT{ptGrab.x, ptGrab.y + 60});
    EXPECT_EQ(nTrackPos, Top());
    EXPECT_EQ(nTrackPos, Pos());
    EXPECT_EQ(nullptr, ::GetCapture());
    EXPECT_NEAR(ExpectedGrip(), DrawnGrip(m_hList, SB_VERT, true), 2);
    EXPECT_EQ(std::wstring(L"row ") + std::to_wstring(nTrackPos), m_List.GetItemText(Top(), 0).Str());
}

// The wheel and the keys are the list's own; the bar follows each of them.
TEST_F(GlideList, WheelAndKeysMoveTheBarWithTheList)
{
    m_List.SetFocus();
    const int nMaxPos = Glide::MaxScrollPos(InfoOf(m_hList, SB_VERT));
    const struct
    {
        const char* pszName;
        UINT uMessage;
        WPARAM wParam;
        int nExpectedTop;   // -1: below the previous one
    } steps[] = {
        {"wheel down", WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA)), -1},
        {"end", WM_KEYDOWN, VK_END, nMaxPos},
        {"wheel up at the end", WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), nMaxPos - 3},
        {"home", WM_KEYDOWN, VK_HOME, 0},
    };
    int nPrevious = Top();
    for (const auto& step : steps)
    {
        SCOPED_TRACE(step.pszName);
        RECT rc;
        ::GetWindowRect(m_hList, &rc);
        ::SendMessageW(m_hList, step.uMessage, step.wParam, step.uMessage == WM_MOUSEWHEEL ? MAKELPARAM(rc.left + 50, rc.top + 50) : 0);
        ControlsTest::Pump(30);
        if (step.nExpectedTop < 0)
            EXPECT_GT(Top(), nPrevious);
        else
            EXPECT_EQ(step.nExpectedTop, Top());
        EXPECT_EQ(Top(), Pos());
        EXPECT_NEAR(ExpectedGrip(), DrawnGrip(m_hList, SB_VERT, true), 2);
        nPrevious = Top();
    }
}

TEST_F(GlideList, TheHorizontalBarScrollsTheColumns)
{
    // How far the rows were moved left.
    auto Origin = [&] {
        RECT rc{LVIR_BOUNDS, 0, 0, 0};
        ::SendMessageW(m_hList, LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&rc));
        return -rc.left;
    };
    ASSERT_EQ(0, Origin());
    Click(m_hList, SB_HORZ, MiddleOf(m_hList, SB_HORZ, Part::Arrow2));
    EXPECT_GT(Pos(SB_HORZ), 0);
    EXPECT_EQ(Pos(SB_HORZ), Origin());
    const SCROLLINFO info = InfoOf(m_hList, SB_HORZ);
    const POINT ptGrab = MiddleOf(m_hList, SB_HORZ, Part::Thumb);
    Press(m_hList, SB_HORZ, ptGrab);
    MoveTo(m_hList, POINT{ptGrab.x + 400, ptGrab.y});
    Release(m_hList, POINT{ptGrab.x + 400, ptGrab.y});
    EXPECT_EQ(Glide::MaxScrollPos(info), Pos(SB_HORZ));
    EXPECT_EQ(Pos(SB_HORZ), Origin());
    EXPECT_NEAR(ExpectedGrip(SB_HORZ), DrawnGrip(m_hList, SB_HORZ, true), 2);
    Shot(m_hList, L"glide_list_scrolled.png");
}

} // namespace
