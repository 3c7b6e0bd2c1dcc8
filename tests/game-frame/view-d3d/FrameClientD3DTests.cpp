// The Direct3D frame client (FrameClientD3D.exe) started by the scripted lobby as the lobby
// starts a game: its view has a device, renders on its own, and the screen shows the
// scene with the table's two players at their chairs. A shot of its window is saved.
#include <windows.h>

#include <cstdlib>

#include <gtest/gtest.h>

#include "tests/game-frame/support/FrameClientRun.h"
#include "tests/support/Capture.h"
#include "tests/support/Pump.h"
#include "tests/support/WindowTest.h"

using namespace FrameClientRun;
using namespace LobbyRun;

namespace
{
// What FrameClientD3D.cpp draws.
constexpr COLORREF kGround = RGB(0x14, 0x5A, 0x28);
constexpr COLORREF kTable = RGB(0x0A, 0x3A, 0x6A);
constexpr int kTableWidth = 360;
constexpr int kTableHeight = 200;

bool Bright(COLORREF cr)
{
    return GetRValue(cr) > 200 && GetGValue(cr) > 200 && GetBValue(cr) > 200;
}

// The runner's left edge in its row; -1 when it is not there.
int RunnerAt(const KivTest::CCapture& c)
{
    for (int x = 15; x < 240; ++x)
        if (Bright(KivTest::PixelOf(c, x, 26)))
            return x;
    return -1;
}

int NotColour(const KivTest::CCapture& c, const RECT& rc, COLORREF cr)
{
    int n = 0;
    for (int y = rc.top; y < rc.bottom; ++y)
        for (int x = rc.left; x < rc.right; ++x)
            n += KivTest::Near(KivTest::PixelOf(c, x, y), cr, 10) ? 0 : 1;
    return n;
}

KivTest::CCapture Screen(HWND hView)
{
    RECT rc{};
    ::GetClientRect(hView, &rc);
    POINT origin{0, 0};
    ::ClientToScreen(hView, &origin);
    return KivTest::CaptureScreen(RECT{origin.x, origin.y, origin.x + rc.right, origin.y + rc.bottom});
}
} // namespace

TEST(FrameClientD3DOnTheScriptedLobby, RendersTheTableAndItsPlayersContinuously)
{
    CFrameClientRun run(L"kiv-frame-d3d");
    const std::string strScript = Room("FrameClientD3D.exe") + TableThree() + Activated(10001, 30000) +
                                  Lines({"expect-game 100 1", "send 100 101 0a0b0c", run.Cue(L"seen")});
    ASSERT_TRUE(run.StartThenClose(strScript));
    const std::string strView = run.WaitForLine(L"frame.log", "view ", 60000);
    run.WaitForLine(L"frame.log", "scene ", 60000);
    ASSERT_EQ(0u, strView.rfind("view ", 0)) << run.Describe();
    const HWND hView = reinterpret_cast<HWND>(std::strtoul(strView.c_str() + 5, nullptr, 16));
    ASSERT_TRUE(::IsWindow(hView)) << strView;
    EXPECT_EQ(' ', strView[strView.size() - 2]);
    EXPECT_EQ('1', strView.back()) << "the view has its device";
    const HWND hFrame = ::GetAncestor(hView, GA_ROOT);
    ::SetWindowPos(hFrame, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);

    RECT rcView{};
    ::GetClientRect(hView, &rcView);
    const int cx = rcView.right;
    const int cy = rcView.bottom;
    KivTest::CCapture capture;
    // The players come in through the kernel; their faces follow at two of the four chairs.
    const RECT rcAvatars[4] = {{cx / 2 - 16, cy / 2 + kTableHeight / 2 + 20, cx / 2 + 16, cy / 2 + kTableHeight / 2 + 52},
                               {cx / 2 - kTableWidth / 2 - 90, cy / 2 - 16, cx / 2 - kTableWidth / 2 - 58, cy / 2 + 16},
                               {cx / 2 - 16, cy / 2 - kTableHeight / 2 - 70, cx / 2 + 16, cy / 2 - kTableHeight / 2 - 38},
                               {cx / 2 + kTableWidth / 2 + 58, cy / 2 - 16, cx / 2 + kTableWidth / 2 + 90, cy / 2 + 16}};
    const auto SeatedChairs = [&](const KivTest::CCapture& c) {
        int n = 0;
        for (const RECT& rc : rcAvatars)
            n += NotColour(c, rc, kGround) > 32 * 32 / 2 ? 1 : 0;
        return n;
    };
    const bool bShown = KivTest::PumpUntil(
        [&] {
            capture = Screen(hView);
            return KivTest::PixelOf(capture, cx - 5, cy - 5) == kGround && SeatedChairs(capture) == 2;
        },
        10000);
    capture.SavePng(KivTest::ScreenshotFolder() + L"\\frame-d3d-view.png");
    KivTest::SaveWindowShot(hFrame, L"frame-d3d.png");
    EXPECT_TRUE(bShown) << "ground and two seated players; chairs with a face: " << SeatedChairs(capture);
    EXPECT_EQ(kTable, KivTest::PixelOf(capture, cx / 2 + kTableWidth / 2 - 10, cy / 2 + kTableHeight / 2 - 10));
    EXPECT_GT(NotColour(capture, RECT{cx / 2 - 30, cy / 2 - 12, cx / 2 + 30, cy / 2 + 12}, kTable), 60 * 24 * 8 / 10)
        << "the frame's ready mark in the table's middle";
    // Three 24 x 24 cells 30 apart.
    EXPECT_GE(NotColour(capture, RECT{20, cy - 40, 110, cy - 16}, kGround), 3 * 24 * 24 * 95 / 100) << "the member flags";

    // Nothing asks the client to redraw: its render thread moves the runner.
    const int nFirst = RunnerAt(capture);
    EXPECT_GE(nFirst, 20);
    EXPECT_TRUE(KivTest::PumpUntil([&] { return RunnerAt(Screen(hView)) != nFirst; }, 3000))
        << "the scene is rendered continuously";

    run.GiveCue(L"seen");
    EXPECT_EQ(kPass, run.Wait()) << run.Describe();
    const std::vector<std::string> frame = run.FrameLog();
    EXPECT_EQ("exit", frame.empty() ? "" : frame.back());
}
