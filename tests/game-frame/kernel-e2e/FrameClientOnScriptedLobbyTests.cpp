// The kernel inside the frame application: the minimal frame client (FrameClient.exe,
// a game on Tableshell with an empty engine) started by the scripted lobby as the lobby
// starts a game. Its announcement, the table's users reaching the engine, the game option
// out and a game message in, a foreign window's packets dropped, and the close within the
// launcher's wait.
#include <windows.h>

#include <algorithm>

#include <gtest/gtest.h>

#include "tests/game-frame/support/FrameClientRun.h"

using namespace FrameClientRun;
using namespace LobbyRun;

namespace
{
std::vector<std::string> Sorted(std::vector<std::string> lines)
{
    std::sort(lines.begin(), lines.end());
    return lines;
}
} // namespace

TEST(FrameClientOnTheScriptedLobby, TakesTheTableGameTrafficAndClosesWithinTheWait)
{
    CFrameClientRun run(L"kiv-frame-e2e");
    const std::string strScript = Room("FrameClient.exe") + TableThree() +
                                  Lines({"user id=10003 nick=elsewhere table=4 chair=0"}) + Activated(10001, 30000) +
                                  Lines({
                                      "expect-game 100 1",
                                      "foreign 1 2 c8000500 ee",
                                      "send 200 5 0102",
                                      "send 100 100 0300",
                                      "send 100 101 0a0b0c",
                                      run.Cue(L"scene"),
                                  });
    // The engine's scene record is the last thing the script waits for; the test gives the
    // cue once the frame client wrote it.
    ASSERT_TRUE(run.StartThenClose(strScript));
    const std::string strScene = run.WaitForLine(L"frame.log", "scene ", 60000);
    run.GiveCue(L"scene");
    const int nExit = run.Wait();
    const std::vector<std::string> frame = run.FrameLog();
    std::string strFrame;
    for (const std::string& line : frame)
        strFrame += "  " + line + "\n";
    ASSERT_EQ(kPass, nExit) << run.Describe() << "frame log:\n" << strFrame;

    EXPECT_EQ("scene 3 0 3", strScene);
    EXPECT_EQ(1u, CLobbyRun::Starting(frame, "init lobby").size()) << strFrame;
    EXPECT_EQ(Sorted({"enter 10001 3 1 2 0", "enter 10002 3 1 4 1", "enter 10004 3 2 2 0"}),
              Sorted(CLobbyRun::Starting(frame, "enter "))) << strFrame;
    // The lobby's game message reached the engine; the foreign one did not.
    EXPECT_EQ((std::vector<std::string>{"game 5 2"}), CLobbyRun::Starting(frame, "game ")) << strFrame;
    EXPECT_EQ("exit", frame.empty() ? "" : frame.back());
    const std::vector<std::string> lobby = run.LobbyLog();
    EXPECT_EQ(1u, CLobbyRun::Starting(lobby, "game 100 1 9 ").size()) << run.Describe();
    EXPECT_TRUE(CLobbyRun::Starting(lobby, "recv 2 2").empty()) << "told to close, it sends nothing more";
}
