// The system's own pointer on a skinned list: the hit test, the press, the capture, the
// release and the wheel come from the input queue as a person's hand would make them.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <string>

#include "ControlsTestSupport.h"
#include "ScrollBarTestSupport.h"
#include "ui/skin/SkinListCtrl.h"

using namespace GlideTest;
using Glide::Part;

namespace {

// SendInput only queues the event, so a test must run the message loop before it sees an effect.
// The wheel's turn is signed, and the cast keeps its bits in the unsigned mouseData.
void Mouse(DWORD dwFlags, int nData = 0)
{
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = dwFlags;
    input.mi.mouseData = static_cast<DWORD>(nData);
    ::SendInput(1, &input, sizeof(input));
}

class GlidePointer : public ControlsTestBase
{
protected:
    void SetUp() override
    {
        ControlsTestBase::SetUp();
        ASSERT_TRUE(m_List.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | LVS_REPORT, CRect(10, 10, 330, 262), &m_Host, 400));
        m_List.InsertColumn(0, L"名字", LVCFMT_LEFT, 200);
        for (int i = 0; i < 100; ++i)
            m_List.InsertItem(i, (L"row " + std::to_wstring(i)).c_str());
        m_hList = m_List.GetSafeHwnd();
        ::SetForegroundWindow(m_Host.GetSafeHwnd());
        ControlsTest::Pump(50);
    }
    void TearDown() override
    {
        // An ASSERT that fails in mid-press leaves the test with the injected button still down.
        // It is let go here, and the pump lets the list handle that before its window is
        // destroyed.
        if (::GetCapture() != nullptr)
            Mouse(MOUSEEVENTF_LEFTUP);
        ControlsTest::Pump(20);
        m_List.DestroyWindow();
        ControlsTestBase::TearDown();
    }
    // Takes screen coordinates. The pump lets the move be handled before the next button event is
    // queued.
    void PointAt(POINT pt)
    {
        ::SetCursorPos(pt.x, pt.y);
        ControlsTest::Pump(40);
    }
    int Top() const { return static_cast<int>(::SendMessageW(m_hList, LVM_GETTOPINDEX, 0, 0)); }

    CSkinListCtrl m_List;
    HWND m_hList = nullptr;
};

// The steps build on each other: the click leaves the list at row 1, the drag starts from there,
// and the wheel must go beyond the row where the drag ended.
TEST_F(GlidePointer, ThePointerClicksDragsAndWheelsTheBar)
{
    // A click on the down arrow.
    PointAt(MiddleOf(m_hList, SB_VERT, Part::Arrow2));
    Mouse(MOUSEEVENTF_LEFTDOWN);
    // Waits for the first step only, because a held arrow repeats. The button goes up straight
    // afterwards, and the row is checked again to show that no repeat got in.
    ASSERT_TRUE(ControlsTest::PumpUntil([&] { return Top() == 1; }, 2000)) << Top();
    EXPECT_EQ(m_hList, ::GetCapture());
    Mouse(MOUSEEVENTF_LEFTUP);
    EXPECT_TRUE(ControlsTest::PumpUntil([&] { return ::GetCapture() == nullptr; }, 2000));
    EXPECT_EQ(1, Top());

    // The thumb dragged down by a fifth of its travel, and let go.
    const Glide::tagBarLayout layout = LayoutOf(m_hList, SB_VERT);
    const SCROLLINFO info = InfoOf(m_hList, SB_VERT);
    const POINT ptGrab = MiddleOf(m_hList, SB_VERT, Part::Thumb);
    const int nDelta = layout.nTravel / 5;
    // Worked out before the press, from the thumb's place at row 1. The drag moves the thumb by
    // the same nDelta pixels, whatever point of it was grabbed.
    const int nExpected = Glide::ValueAtThumb(layout, info, layout.nThumbStart + nDelta);
    PointAt(ptGrab);
    Mouse(MOUSEEVENTF_LEFTDOWN);
    // The press has to be handled before the pointer moves, so that the drag starts at ptGrab.
    ControlsTest::Pump(40);
    PointAt(POINT{ptGrab.x, ptGrab.y + nDelta});
    EXPECT_TRUE(ControlsTest::PumpUntil([&] { return Top() == nExpected; }, 2000)) << Top() << " for " << nExpected;
    Mouse(MOUSEEVENTF_LEFTUP);
    EXPECT_TRUE(ControlsTest::PumpUntil([&] { return ::GetCapture() == nullptr; }, 2000));
    EXPECT_EQ(nExpected, Top());
    EXPECT_EQ(nExpected, InfoOf(m_hList, SB_VERT).nPos);

    // The wheel over the rows.
    RECT rc;
    ::GetWindowRect(m_hList, &rc);
    PointAt(POINT{rc.left + 60, rc.top + 80});
    // A negative turn scrolls down. How many rows one notch moves is a user setting, so the check
    // asks only for a higher row.
    Mouse(MOUSEEVENTF_WHEEL, -WHEEL_DELTA);
    EXPECT_TRUE(ControlsTest::PumpUntil([&] { return Top() > nExpected; }, 2000));
    const Glide::tagBarLayout after = LayoutOf(m_hList, SB_VERT);
    // The grip is read as it stands on screen, so the bar must have followed the wheel by itself.
    EXPECT_NEAR(after.nThumbStart + after.nThumbSize / 2, DrawnGrip(m_hList, SB_VERT, true), 2);
}

} // namespace
