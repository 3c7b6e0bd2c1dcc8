// Tests that move the system's one mouse pointer: hovering over a combo box's drop button
// and over a link. They run alone (no other test program shares the display meanwhile).
#include <windows.h>

#include "ControlsTestSupport.h"
#include "ui/skin/SkinComboBox.h"
#include "ui/skin/SkinHyperLink.h"

using ControlsTest::Near;
using ControlsTest::PixelOf;

namespace {

// Opens up the button rectangle and the hover flag, so the tests can aim at the button and read
// the state without judging pixels.
class CProbeComboBox : public CSkinComboBox
{
public:
    const CRect& DropButton() const { return m_rcDropButton; }
    bool IsHovering() const { return m_bHovering; }
};

class ComboBoxTest : public ControlsTestBase
{
protected:
    void Make(DWORD dwType)
    {
        ASSERT_TRUE(m_Combo.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | dwType, CRect(20, 20, 220, 200), &m_Host, 200));
        ControlsTest::Pump(20);
    }
    CProbeComboBox m_Combo;
};

TEST_F(ComboBoxTest, LeavingTheButtonEndsTheHoverOnTheNextTick)
{
    Make(CBS_DROPDOWNLIST);
    CPoint ptButton = m_Combo.DropButton().CenterPoint();
    // ClientToScreen converts in place, so a copy is needed: the cursor is placed in screen
    // coordinates, while the mouse message takes client coordinates.
    CPoint ptScreen = ptButton;
    m_Combo.ClientToScreen(&ptScreen);
    ::SetCursorPos(ptScreen.x, ptScreen.y);
    // The message starts the hover, and the real cursor has to be over the button too for it to
    // last through the following ticks.
    m_Combo.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(ptButton.x, ptButton.y));
    ASSERT_TRUE(m_Combo.IsHovering());
    ControlsTest::Pump(40);
    EXPECT_TRUE(m_Combo.IsHovering()) << "the cursor is still over the button";

    ::SetCursorPos(ptScreen.x, ptScreen.y + 200);
    // Only the cursor has moved, and the test sends no message for it, so the control has to
    // notice by itself that the pointer is gone. Polling ends the wait as soon as it does.
    EXPECT_TRUE(ControlsTest::PumpUntil([&] { return !m_Combo.IsHovering(); }, 200));
}

class HyperLinkTest : public ControlsTestBase
{
protected:
    CSkinHyperLink m_Link;
};

struct LinkColourCase
{
    const char* pszName;
    bool bHover;
    bool bVisited;
    COLORREF crOwnHover;   // -1: the shared colour
    COLORREF crExpected;
};

void PrintTo(const LinkColourCase& c, std::ostream* os)
{
    *os << c.pszName;
}

class HyperLinkColourTest : public HyperLinkTest, public ::testing::WithParamInterface<LinkColourCase>
{
};

// Text pixels: whatever in the capture is neither the background nor anti-aliasing.
bool HasTextIn(const KivTest::CCapture& shot, COLORREF crText)
{
    // One pixel near the colour is enough. The wide tolerance of 40 still keeps the expected
    // colours apart, since they differ by more than that in at least one channel.
    for (int y = 0; y < shot.m_nHeight; ++y)
        for (int x = 0; x < shot.m_nWidth; ++x)
            if (Near(PixelOf(shot, x, y), crText, 40))
                return true;
    return false;
}

TEST_P(HyperLinkColourTest, TextColourFollowsHoverThenVisited)
{
    const LinkColourCase& c = GetParam();
    ASSERT_TRUE(m_Link.Create(L"WWWWWW", WS_CHILD | WS_VISIBLE, CRect(30, 40, 300, 90), &m_Host, 304));
    m_Link.SetBackGroundColor(RGB(255, 255, 255));
    // CLR_INVALID leaves a colour at the shared value, so only the hover colour is ever replaced
    // here.
    m_Link.SetHyperLinkTextColor(c.crOwnHover, CLR_INVALID, CLR_INVALID);
    m_Link.SetVisited(c.bVisited);
    if (c.bHover)
    {
        // The cursor must be over the link, or the system reports it left at once.
        CPoint point(2, 2);
        m_Link.ClientToScreen(&point);
        ::SetCursorPos(point.x, point.y);
        // Sent directly, so the hover state is set before the capture is taken.
        m_Link.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(2, 2));
    }
    else
    {
        ::SetCursorPos(5, 1000);
    }
    const KivTest::CCapture shot = ControlsTest::CaptureClient(m_Link.GetSafeHwnd());
    // The corner has to show the background, otherwise the text search could match something that
    // is not text.
    EXPECT_TRUE(Near(PixelOf(shot, 0, 0), RGB(255, 255, 255)));
    EXPECT_TRUE(HasTextIn(shot, c.crExpected));
    EXPECT_EQ(m_Link.IsVisiteded(), c.bVisited);
}

// The third case sets both states and expects the hover colour, which fixes the order of
// precedence. The last one shows that a link's own hover colour replaces the shared one.
INSTANTIATE_TEST_SUITE_P(
    States, HyperLinkColourTest,
    ::testing::Values(LinkColourCase{"Normal", false, false, CLR_INVALID, RGB(0, 0, 220)},
                      LinkColourCase{"Visited", false, true, CLR_INVALID, RGB(0, 0, 100)},
                      LinkColourCase{"HoverBeatsVisited", true, true, CLR_INVALID, RGB(250, 0, 0)},
                      LinkColourCase{"OwnHover", true, false, RGB(0, 160, 0), RGB(0, 160, 0)}),
    [](const ::testing::TestParamInfo<LinkColourCase>& info) { return info.param.pszName; });

} // namespace
