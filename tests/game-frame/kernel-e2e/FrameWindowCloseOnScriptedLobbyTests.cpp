// The frame window's close button as the lobby hears it: the minimal frame client started
// by the scripted lobby, its close button clicked from outside; on a server of type 4 the
// lobby is told (6/100) before the client's close (2/2), on any other only the close.
#include <windows.h>

#include <algorithm>

#include <gtest/gtest.h>

#include "tests/tools/scripted-lobby/LobbyRun.h"
#include "tools/windriver/WinDriver.h"

using namespace LobbyRun;

namespace
{
constexpr int kFrameClose = 102;

// The index of the first lobby log line starting with the prefix; -1 for none.
int IndexOf(const std::vector<std::string>& lines, const std::string& strPrefix)
{
    for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i].rfind(strPrefix, 0) == 0)
            return int(i);
    return -1;
}
} // namespace

TEST(FrameWindowCloseOnTheScriptedLobby, TheCloseButtonTellsALobbyOfServerTypeFourBeforeItCloses)
{
    const struct
    {
        int nServerType;
        const char* pszRoom; // UTF-8, as the script has it
        LPCWSTR pszTitle;
        bool bTold;
    } cases[] = {{4, "通告关闭房", L"通告关闭房", true}, {1, "安静关闭房", L"安静关闭房", false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.nServerType);
        CLobbyRun run(L"kiv-frame-close");
        const std::string strScript = Lines({
            "client FrameClient.exe",
            "server kind=302 server=3 type=" + std::to_string(c.nServerType) + " name=\"" + c.pszRoom + "\"",
            "user id=10001 nick=me table=3 chair=1",
        }) + Activated(10001, 30000) + Lines({"expect-game 100 1", "expect 2 2", "exited 0"});
        ASSERT_TRUE(run.Start(strScript));

        // The frame's caption carries the room's name.
        WinDriver::WindowQuery query;
        query.strTitle = c.pszTitle;
        query.bTitlePart = true;
        query.bVisibleOnly = true;
        const HWND hFrame = WinDriver::WaitForWindow(query, 30000);
        ASSERT_NE(nullptr, hFrame) << run.Describe();
        ASSERT_TRUE(WinDriver::ClickButton(WinDriver::FindChildById(hFrame, kFrameClose)));
        ASSERT_EQ(kPass, run.Wait()) << run.Describe();

        const std::vector<std::string> lobby = run.LobbyLog();
        const int nTold = IndexOf(lobby, "recv 6 100 0");
        const int nClose = IndexOf(lobby, "recv 2 2");
        ASSERT_NE(-1, nClose) << run.Describe();
        if (c.bTold)
        {
            ASSERT_NE(-1, nTold) << run.Describe();
            EXPECT_LT(nTold, nClose) << "told after the close";
        }
        else
        {
            EXPECT_EQ(-1, nTold) << run.Describe();
        }
    }
}
