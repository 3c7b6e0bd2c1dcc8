// The virtual windows of a Direct3D scene and the lapse counter: what is drawn where and in
// which order (read back from the back buffer), which window each message reaches, and
// frame-time counting that all counters of a frame share.
#include <windows.h>
#include <windowsx.h>

#include <gtest/gtest.h>

#include "platform/rendrix/LapseCount.h"
#include "platform/rendrix/VirtualEngine.h"
#include "tests/rendrix/D3DTestKit.h"
#include "tests/support/Pump.h"

#include <mmsystem.h>

#include <string>
#include <vector>

using namespace RendrixTest;

namespace
{
// Takes a size, not a far corner: Box(60, 60, 100, 100) is the RECT 60, 60, 160, 160, whose right
// and bottom edges lie outside it.
RECT Box(int x, int y, int cx, int cy)
{
    return RECT{x, y, x + cx, y + cy};
}

// Packs a position as mouse messages carry it, x in the low word and y in the high word.
LPARAM Point(int x, int y)
{
    return MAKELPARAM(x, y);
}

// Fills itself with its colour and logs what reaches it, as "name:message@x,y".
class Panel : public CVirtualWindow
{
public:
    // The name pointer and the log reference are kept, not copied, so both must outlive the panel.
    // With bTakes false the panel still logs a message but reports it as not handled.
    Panel(const char* pszName, DWORD dwColour, std::vector<std::string>& log, bool bTakes = true)
        : m_pszName(pszName), m_dwColour(dwColour), m_Log(log), m_bTakes(bTakes)
    {
    }

protected:
    VOID OnWindowDraw(CD3DDevice* pD3DDevice, const RECT& rc) override
    {
        // The rectangle comes as corners and FillRect wants a size.
        pD3DDevice->FillRect(rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top, m_dwColour);
    }

    bool OnEventMouse(UINT uMessage, WPARAM, INT x, INT y) override
    {
        // The position is logged as the engine passes it, which the tests expect to be relative to
        // the window: (70, 80) over a window at (50, 50) is logged as 20,30.
        m_Log.push_back(std::string(m_pszName) + ":" + std::to_string(uMessage) + "@" + std::to_string(x) + "," +
                        std::to_string(y));
        return m_bTakes;
    }

    bool OnEventKeyboard(UINT uMessage, WPARAM wParam, LPARAM) override
    {
        m_Log.push_back(std::string(m_pszName) + ":key" + std::to_string(uMessage) + "=" + std::to_string(wParam));
        return m_bTakes;
    }

private:
    const char* m_pszName;
    DWORD m_dwColour;
    std::vector<std::string>& m_Log;
    bool m_bTakes;
};

// Must give the same text as Panel::OnEventMouse, since the logs are compared as strings.
std::string Mouse(const char* pszName, UINT uMessage, int x, int y)
{
    return std::string(pszName) + ":" + std::to_string(uMessage) + "@" + std::to_string(x) + "," + std::to_string(y);
}

using VirtualWindowDrawing = D3DTest;

TEST_F(VirtualWindowDrawing, VisibleWindowsAreDrawnBottomToTop)
{
    std::vector<std::string> log;
    CVirtualEngine engine;
    engine.SetD3DDevice(&m_Device);
    Panel bottom("bottom", 0xFFFF0000, log);
    Panel top("top", 0xFF0000FF, log);
    Panel hidden("hidden", 0xFFFFFFFF, log);
    // Creation order is stacking order: a window created later lies above the earlier ones. These
    // two share the square from 60 to 110 both ways, and the hidden one would cover everything if
    // it were drawn.
    ASSERT_TRUE(bottom.CreateVirtualWindow(&engine, Box(10, 10, 100, 100)));
    ASSERT_TRUE(top.CreateVirtualWindow(&engine, Box(60, 60, 100, 100)));
    ASSERT_TRUE(hidden.CreateVirtualWindow(&engine, Box(0, 0, 320, 240)));
    hidden.ShowWindow(false);
    const Frame& frame = Render([&](CD3DDevice* pDevice) { engine.DrawWindows(pDevice); });
    // Only the strip of the bottom window left of x = 60 is counted, which the top one leaves free
    // over its full height. The expected colours drop the alpha byte of the panels' colours.
    EXPECT_EQ(frame.Count(Box(10, 10, 50, 100), 0xFF0000, 2), 50 * 100);
    EXPECT_EQ(frame.Count(Box(60, 60, 100, 100), 0x0000FF, 2), 100 * 100) << "the top one covers the overlap";
    // Both visible windows end at or before x = 160, so white here could come only from the hidden
    // one.
    EXPECT_EQ(frame.Count(Box(200, 0, 120, 240), 0x000000, 2), 120 * 240) << "the hidden one is not drawn";

    // Moved and destroyed windows are drawn where they are now, or not at all.
    top.MoveWindow(Box(200, 150, 50, 50));
    bottom.DestroyVirtualWindow();
    EXPECT_FALSE(bottom.IsCreated());
    const Frame& after = Render([&](CD3DDevice* pDevice) { engine.DrawWindows(pDevice); });
    EXPECT_EQ(after.Count(Box(200, 150, 50, 50), 0x0000FF, 2), 50 * 50);
    // This area takes in the whole former place of the bottom window and nearly all of the top
    // one's, and stops just short of the new place at (200, 150).
    EXPECT_EQ(after.Count(Box(0, 0, 200, 150), 0x000000, 2), 200 * 150);
}

TEST(VirtualWindowMessages, MouseGoesToTheTopWindowUnderItAndStaysWithAPressUntilTheButtonsAreUp)
{
    std::vector<std::string> log;
    CVirtualEngine engine;
    Panel bottom("bottom", 0, log);
    Panel top("top", 0, log);
    Panel lazy("lazy", 0, log, false);
    ASSERT_TRUE(bottom.CreateVirtualWindow(&engine, Box(0, 0, 100, 100)));
    ASSERT_TRUE(top.CreateVirtualWindow(&engine, Box(50, 50, 100, 100)));
    ASSERT_TRUE(lazy.CreateVirtualWindow(&engine, Box(300, 0, 50, 50)));
    EXPECT_EQ(engine.GetWindowCount(), 3);

    EXPECT_TRUE(engine.PreTranslateMessage(WM_MOUSEMOVE, 0, Point(10, 20)));
    EXPECT_TRUE(engine.PreTranslateMessage(WM_MOUSEMOVE, 0, Point(70, 80))) << "the overlap";
    EXPECT_FALSE(engine.PreTranslateMessage(WM_MOUSEMOVE, 0, Point(200, 200))) << "no window there";
    // The window is still asked, so its move appears in the log although the engine returns false.
    EXPECT_FALSE(engine.PreTranslateMessage(WM_MOUSEMOVE, 0, Point(310, 10))) << "a window that declines";
    // A press in the bottom window holds the mouse there, off its edge too, until released.
    EXPECT_TRUE(engine.PreTranslateMessage(WM_LBUTTONDOWN, MK_LBUTTON, Point(20, 20)));
    // (120, 120) is outside the bottom window and inside the top one, so without the hold this
    // move would go to the top window.
    EXPECT_TRUE(engine.PreTranslateMessage(WM_MOUSEMOVE, MK_LBUTTON, Point(120, 120)));
    EXPECT_TRUE(engine.PreTranslateMessage(WM_RBUTTONDOWN, MK_LBUTTON | MK_RBUTTON, Point(120, 120)));
    // The buttons still down are in wParam: MK_RBUTTON keeps the hold although the button that
    // began it is up.
    EXPECT_TRUE(engine.PreTranslateMessage(WM_LBUTTONUP, MK_RBUTTON, Point(120, 120))) << "right still down";
    // The last release still goes to the holding window; the move after it is the first to go by
    // position again and reaches the top one at 120 - 50 = 70.
    EXPECT_TRUE(engine.PreTranslateMessage(WM_RBUTTONUP, 0, Point(120, 120)));
    EXPECT_TRUE(engine.PreTranslateMessage(WM_MOUSEMOVE, 0, Point(120, 120)));
    // Nine entries for ten messages, as the move at (200, 200) met no window.
    const std::vector<std::string> expected = {
        Mouse("bottom", WM_MOUSEMOVE, 10, 20),     Mouse("top", WM_MOUSEMOVE, 20, 30),
        Mouse("lazy", WM_MOUSEMOVE, 10, 10),       Mouse("bottom", WM_LBUTTONDOWN, 20, 20),
        Mouse("bottom", WM_MOUSEMOVE, 120, 120),   Mouse("bottom", WM_RBUTTONDOWN, 120, 120),
        Mouse("bottom", WM_LBUTTONUP, 120, 120),   Mouse("bottom", WM_RBUTTONUP, 120, 120),
        Mouse("top", WM_MOUSEMOVE, 70, 70),
    };
    EXPECT_EQ(log, expected);

    // Losing the capture ends a press: the next move goes by the point again.
    log.clear();
    EXPECT_TRUE(engine.PreTranslateMessage(WM_LBUTTONDOWN, MK_LBUTTON, Point(10, 10)));
    // This message goes in by DefWindowProc, not PreTranslateMessage, and is not reported as
    // handled.
    EXPECT_FALSE(engine.DefWindowProc(WM_CAPTURECHANGED, 0, 0));
    // MK_LBUTTON is still set, so it is the lost capture and not the button state that frees the
    // mouse. The top window gets 140 - 50 = 90.
    EXPECT_TRUE(engine.PreTranslateMessage(WM_MOUSEMOVE, MK_LBUTTON, Point(140, 140)));
    EXPECT_EQ(log, (std::vector<std::string>{Mouse("bottom", WM_LBUTTONDOWN, 10, 10), Mouse("top", WM_MOUSEMOVE, 90, 90)}));
}

TEST(VirtualWindowMessages, KeysGoToTheLastWindowClickedAndHiddenOrGoneWindowsGetNothing)
{
    std::vector<std::string> log;
    CVirtualEngine engine;
    Panel first("first", 0, log);
    Panel second("second", 0, log);
    ASSERT_TRUE(first.CreateVirtualWindow(&engine, Box(0, 0, 50, 50)));
    ASSERT_TRUE(second.CreateVirtualWindow(&engine, Box(100, 0, 50, 50)));
    EXPECT_FALSE(engine.PreTranslateMessage(WM_KEYDOWN, 'A', 0)) << "no focus yet";
    // The press alone sets the focus; no window is given it explicitly.
    engine.PreTranslateMessage(WM_LBUTTONDOWN, MK_LBUTTON, Point(110, 10));
    engine.PreTranslateMessage(WM_LBUTTONUP, 0, Point(110, 10));
    EXPECT_EQ(engine.GetFocusWindow(), &second);
    EXPECT_TRUE(engine.PreTranslateMessage(WM_KEYDOWN, 'B', 0));
    EXPECT_TRUE(engine.PreTranslateMessage(WM_CHAR, 'b', 0));
    // Hiding is enough to cut off both keys and mouse, even for the window clicked last.
    second.ShowWindow(false);
    EXPECT_FALSE(engine.PreTranslateMessage(WM_KEYDOWN, 'C', 0));
    EXPECT_FALSE(engine.PreTranslateMessage(WM_MOUSEMOVE, 0, Point(110, 10)));
    // Shown again first, so that what follows is due to the destruction and not to the window
    // being hidden.
    second.ShowWindow(true);
    second.DestroyVirtualWindow();
    EXPECT_EQ(engine.GetFocusWindow(), nullptr);
    EXPECT_FALSE(engine.PreTranslateMessage(WM_KEYDOWN, 'D', 0));
    EXPECT_FALSE(engine.PreTranslateMessage(WM_PAINT, 0, 0)) << "not an input message";
    // 66 is 'B' and 98 is 'b'. The keys 'A', 'C' and 'D' must be missing: they came before the
    // focus, while hidden and after the destruction.
    EXPECT_EQ(log, (std::vector<std::string>{Mouse("second", WM_LBUTTONDOWN, 10, 10), Mouse("second", WM_LBUTTONUP, 10, 10),
                                             "second:key" + std::to_string(WM_KEYDOWN) + "=66",
                                             "second:key" + std::to_string(WM_CHAR) + "=98"}));

    // The window is still in the engine at this point, and a create that fails takes it out.
    EXPECT_FALSE(first.CreateVirtualWindow(nullptr, Box(0, 0, 10, 10)));
    EXPECT_FALSE(first.IsCreated()) << "a failed create leaves the old engine too";
    // A height of 0 is refused.
    EXPECT_FALSE(first.CreateVirtualWindow(&engine, Box(10, 10, 10, 0)));
    EXPECT_EQ(engine.GetWindowCount(), 0);
}

TEST(VirtualWindowMessages, AnEngineThatGoesFirstLetsItsWindowsGo)
{
    std::vector<std::string> log;
    Panel panel("panel", 0, log);
    {
        // The inner scope destroys the engine while the panel lives on, so the panel must not keep
        // a pointer to it.
        CVirtualEngine engine;
        ASSERT_TRUE(panel.CreateVirtualWindow(&engine, Box(0, 0, 10, 10)));
    }
    EXPECT_FALSE(panel.IsCreated());
    EXPECT_FALSE(panel.IsWindowVisible());
    panel.ShowWindow(true);
    EXPECT_FALSE(panel.IsWindowVisible()) << "outside an engine a window stays hidden";
}

TEST(LapseCount, CountersOfOneFrameSeeTheSameTimeAndKeepTheirRest)
{
    // Marking a frame before the counters are made lets them start at dwStart, on which all the
    // expected counts below are based.
    CLapseCount::PerformLapseCount();
    const DWORD dwStart = CLapseCount::GetFrameTick();
    CLapseCount fast;
    CLapseCount slow;
    EXPECT_EQ(fast.GetLapseCount(40), 0u);
    // A period of 0 gives 0 instead of a division by zero.
    EXPECT_EQ(fast.GetLapseCount(0), 0u);
    // Wait for time to pass, then mark the next frame.
    ASSERT_TRUE(KivTest::PumpMessagesUntil([&] { return ::timeGetTime() - dwStart >= 130; }, 5000));
    EXPECT_EQ(fast.GetLapseCount(40), 0u) << "time counts from frame marks only";
    CLapseCount::PerformLapseCount();
    const DWORD dwElapsed = CLapseCount::GetFrameTick() - dwStart;
    ASSERT_GE(dwElapsed, 130u);
    // With 150 ms passed, the fast counter gives 3 and keeps 30 ms, while the slow one gives 1 and
    // keeps 50. Each has its own rest, so reading one takes nothing from the other.
    EXPECT_EQ(fast.GetLapseCount(40), dwElapsed / 40);
    EXPECT_EQ(slow.GetLapseCount(100), dwElapsed / 100);
    EXPECT_EQ(fast.GetLapseCount(40), 0u) << "a second read in the same frame";
    // The rest carries: within one more period the next frame adds exactly what is due.
    ASSERT_TRUE(KivTest::PumpMessagesUntil([&] { return ::timeGetTime() - dwStart >= dwElapsed + 50; }, 5000));
    CLapseCount::PerformLapseCount();
    const DWORD dwTotal = CLapseCount::GetFrameTick() - dwStart;
    // With marks at 150 and 200 ms this is 5 - 3 = 2. A counter that dropped its rest of 30 ms
    // would see only 50 ms and give 1.
    EXPECT_EQ(fast.GetLapseCount(40), dwTotal / 40 - dwElapsed / 40);
    // With a period of 1 even a single millisecond left over would be counted, so 0 shows that the
    // rest is gone and counting starts at the current frame.
    fast.Initialization();
    EXPECT_EQ(fast.GetLapseCount(1), 0u);
}
} // namespace
