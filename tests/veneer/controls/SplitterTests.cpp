// Splitters: drags inside the range, clamped at its edges, releases that change nothing,
// and a drag cancelled by losing the focus.
#include <windows.h>

#include <vector>

#include "ControlsTestSupport.h"
#include "ui/skin/SkinSplitter.h"

namespace {

// One reported event, stored just as the splitter passed it, for the tests to compare later.
struct SplitterEventRecord
{
    UINT uID;
    int x;
    int y;
};

// Stands in for the owner of a splitter. It keeps events in order of arrival, so a test can check
// how many came as well as what they said.
class CSink : public ISplitterEvent
{
public:
    std::vector<SplitterEventRecord> m_Events;
    void OnSplitterEvent(UINT uControlID, int nXPos, int nYPos) override
    {
        m_Events.push_back({uControlID, nXPos, nYPos});
    }
};

// A vertical bar 6 px wide at x = 100 of the host, allowed between centres 50 and 300.
class SplitterTest : public ControlsTestBase
{
protected:
    void SetUp() override
    {
        ControlsTestBase::SetUp();
        // The bar covers x 100 to 105, so its centre is at 103, where most drags begin. 700 is the
        // id expected back in the events.
        ASSERT_TRUE(m_Splitter.Create(L"STATIC", L"", WS_CHILD | WS_VISIBLE, CRect(100, 20, 106, 220), &m_Host, 700));
        m_Splitter.SetSplitterType(SplitterType_Vertical);
        m_Splitter.SetSplitterRange(50, 300);
        m_Splitter.SetSplitterEvent(&m_Sink);
    }
    // Host client coordinates to the splitter's, as a mouse message carries them.
    LPARAM At(int xHost, int yHost)
    {
        // Client coordinates depend on where the bar is at that moment, so the conversion is done
        // anew for each message. Host x 400 becomes 300 while the bar is at 100. A point to its
        // left is negative, such as 10 - 100 = -90, and travels as a signed 16-bit half of lParam.
        CPoint point(xHost, yHost);
        m_Host.MapWindowPoints(&m_Splitter, &point, 1);
        return MAKELPARAM(point.x, point.y);
    }
    void Press(int x, int y) { m_Splitter.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(x, y)); }
    void Move(int x, int y) { m_Splitter.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, At(x, y)); }
    // The key state is 0 because the button is already up when this message arrives.
    void Release(int x, int y) { m_Splitter.SendMessage(WM_LBUTTONUP, 0, At(x, y)); }
    // The window rectangle is in screen coordinates, so it is brought back to the host's before
    // its left edge is compared.
    int BarLeft()
    {
        CRect rc;
        m_Splitter.GetWindowRect(&rc);
        m_Host.ScreenToClient(&rc);
        return rc.left;
    }

    CSkinSplitter m_Splitter;
    CSink m_Sink;
};

// A static control without SS_NOTIFY lets the mouse through to its parent, and the bar could then
// not be dragged. The clip styles keep it from painting over its neighbours and children.
TEST_F(SplitterTest, TakingOverAddsTheNotifyAndClipStyles)
{
    const DWORD dwStyle = m_Splitter.GetStyle();
    EXPECT_TRUE(dwStyle & SS_NOTIFY);
    EXPECT_EQ(dwStyle & (WS_CLIPSIBLINGS | WS_CLIPCHILDREN), static_cast<DWORD>(WS_CLIPSIBLINGS | WS_CLIPCHILDREN));
}

// One drag that starts at the bar's centre. All x values are in host coordinates.
struct DragCase
{
    const char* pszName;
    int xRelease;
    int nBarLeft;   // after the release
    int xReported;  // -1: no event
};

void PrintTo(const DragCase& c, std::ostream* os)
{
    *os << c.pszName;
}

class SplitterDragTest : public SplitterTest, public ::testing::WithParamInterface<DragCase>
{
};

TEST_P(SplitterDragTest, MovesTheBarAndReportsTheClampedPoint)
{
    const DragCase& c = GetParam();
    Press(103, 60);
    EXPECT_TRUE(m_Splitter.IsDragging());
    // Capture keeps mouse messages coming to the bar when the pointer leaves its 6 pixels.
    EXPECT_EQ(::GetCapture(), m_Splitter.GetSafeHwnd());
    // A step halfway comes first, as in a real drag. For a release at 180 it is (103 + 180) / 2 =
    // 141.
    Move((103 + c.xRelease) / 2, 70);
    Move(c.xRelease, 80);
    Release(c.xRelease, 80);

    EXPECT_FALSE(m_Splitter.IsDragging());
    EXPECT_NE(::GetCapture(), m_Splitter.GetSafeHwnd());
    EXPECT_EQ(BarLeft(), c.nBarLeft);
    // A drag that ends where it began sends no event, so there is none to look at.
    if (c.xReported < 0)
    {
        EXPECT_TRUE(m_Sink.m_Events.empty());
        return;
    }
    ASSERT_EQ(m_Sink.m_Events.size(), 1u);
    EXPECT_EQ(m_Sink.m_Events[0].uID, 700u);
    EXPECT_EQ(m_Sink.m_Events[0].x, c.xReported);
    // A vertical bar limits x alone; y is passed on as it was at the release.
    EXPECT_EQ(m_Sink.m_Events[0].y, 80);
}

// The whole 6 pixel bar has to stay between 50 and 300. Its left edge can reach 300 - 6 = 294,
// with 297 reported as the centre, so a release at 400 gives 294 and 297. At the other end a
// release at 10 gives 50 and 53. Inside the range, 180 puts the left edge at 180 - 3 = 177.
INSTANTIATE_TEST_SUITE_P(
    Releases, SplitterDragTest,
    ::testing::Values(DragCase{"InsideTheRange", 180, 177, 180},
                      DragCase{"BeyondTheMaximum", 400, 294, 297},
                      DragCase{"BelowTheMinimum", 10, 50, 53},
                      DragCase{"AtTheRangeEdge", 297, 294, 297},
                      DragCase{"BackAtTheStart", 103, 100, -1}),
    [](const ::testing::TestParamInfo<DragCase>& info) { return info.param.pszName; });

// Pressed off the bar's centre and released on the same spot: nothing moves.
TEST_F(SplitterTest, ClickWithoutMovingChangesNothing)
{
    // The press is 3 pixels left of the centre. A bar that simply centred itself on the pointer
    // would jump to 97 on this click.
    Press(100, 60);
    Release(100, 60);
    EXPECT_EQ(BarLeft(), 100);
    EXPECT_TRUE(m_Sink.m_Events.empty());
}

TEST_F(SplitterTest, BeyondTheRangeShowsTheNoCursor)
{
    Press(103, 60);
    Move(400, 60);
    // System cursors are shared, so loading one again gives the same handle and the two can be
    // compared directly.
    EXPECT_EQ(::GetCursor(), ::LoadCursorW(nullptr, IDC_NO));
    Move(200, 60);
    EXPECT_EQ(::GetCursor(), ::LoadCursorW(nullptr, IDC_SIZEWE));
    // Ends the drag, so that the capture is not still held when the test finishes.
    Release(200, 60);
}

TEST_F(SplitterTest, LosingTheFocusCancelsTheDrag)
{
    CWnd other;
    // A second window that can take the focus; a plain host gives the bar nothing to lose it to.
    ASSERT_TRUE(other.Create(L"EDIT", L"", WS_CHILD | WS_VISIBLE, CRect(300, 300, 400, 320), &m_Host, 701));
    Press(103, 60);
    Move(200, 60);
    // With another test program in front the system may not hand the focus over; the
    // message the bar would get is the same.
    if (::GetFocus() == m_Splitter.GetSafeHwnd())
        other.SetFocus();
    else
        m_Splitter.SendMessage(WM_KILLFOCUS, reinterpret_cast<WPARAM>(other.GetSafeHwnd()));
    EXPECT_FALSE(m_Splitter.IsDragging());
    EXPECT_NE(::GetCapture(), m_Splitter.GetSafeHwnd());
    // The button still comes up after the cancelled drag. This late release must neither move the
    // bar nor send an event.
    Release(200, 60);
    EXPECT_EQ(BarLeft(), 100);
    EXPECT_TRUE(m_Sink.m_Events.empty());
}

TEST_F(SplitterTest, HorizontalBarMovesUpAndDown)
{
    CSkinSplitter bar;
    ASSERT_TRUE(bar.Create(L"STATIC", L"", WS_CHILD | WS_VISIBLE, CRect(20, 150, 320, 154), &m_Host, 702));
    bar.SetSplitterType(SplitterType_Horizontal);
    bar.SetSplitterRange(100, 200);
    bar.SetSplitterEvent(&m_Sink);
    CPoint point(50, 152);
    m_Host.MapWindowPoints(&bar, &point, 1);
    bar.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(point.x, point.y));
    // Far beyond the maximum of 200, so the release has to be clamped. In the bar's own
    // coordinates it is 260 - 150 = 110.
    CPoint to(60, 260);
    m_Host.MapWindowPoints(&bar, &to, 1);
    bar.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(to.x, to.y));
    bar.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(to.x, to.y));
    CRect rc;
    bar.GetWindowRect(&rc);
    m_Host.ScreenToClient(&rc);
    // The bar is 4 pixels high, so its lowest top is 200 - 4 = 196 and the reported centre is 198.
    // The x of the release, 60, passes through unchanged.
    EXPECT_EQ(rc.top, 200 - 2 - 2);
    ASSERT_EQ(m_Sink.m_Events.size(), 1u);
    EXPECT_EQ(m_Sink.m_Events[0].x, 60);
    EXPECT_EQ(m_Sink.m_Events[0].y, 198);
}

// With a null receiver the bar must skip the report and still move: 150 - 3 = 147.
TEST_F(SplitterTest, WithoutASinkTheBarStillMoves)
{
    m_Splitter.SetSplitterEvent(nullptr);
    Press(103, 60);
    Move(150, 60);
    Release(150, 60);
    EXPECT_EQ(BarLeft(), 147);
}

} // namespace
