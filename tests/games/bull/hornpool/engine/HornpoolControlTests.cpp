// The administrator's side of Hornpool against the stand-in control module
// (HornpoolClientControl.dll beside the program, logging to KIV_CONTROL_LOG): the button
// shown on the right bit, the server's replies 110-115 handed to the window's operations,
// the window's requests relayed as game commands, and pointer requests from another
// process never read.
#include <windows.h>

#include <cstring>

#include <gtest/gtest.h>

#include "games/bull/hornpool/HornpoolResource.h"
#include "tests/games/bull/hornpool/engine/HornpoolRun.h"
#include "tools/game-control/HornpoolControl.h"
#include "tools/windriver/WinDriver.h"

using namespace HornpoolRun;
using namespace LobbyRun;

namespace
{
// n bytes counting up from a start byte, as hex.
std::string Counting(size_t nSize, BYTE cbFirst)
{
    std::string strHex;
    for (size_t i = 0; i < nSize; ++i)
    {
        // The cast wraps past 0xFF to 0, so any size works from any start. Counting(3, 0x10)
        // covers the bytes 0x10, 0x11 and 0x12.
        const BYTE cb = BYTE(cbFirst + i);
        strHex += Hex(&cb, 1);
    }
    return strHex;
}

class HornpoolEngineControl : public testing::Test
{
protected:
    HornpoolEngineControl() : m_Run(L"kiv-hornpool-control")
    {
        // Set in the constructor because a process receives its environment when it is created; a
        // value set after the start would not reach the control module.
        m_Run.SetEnvironment(L"KIV_CONTROL_LOG", m_Run.Path(L"control.log"));
    }

    std::vector<std::string> ControlLog() const { return m_Run.Log(L"control.log"); }

    CHornpoolRun m_Run;
};
} // namespace

TEST_F(HornpoolEngineControl, TheAdministratorButtonShowsOnTheRightBitAlone)
{
    const struct
    {
        DWORD dwRight;
        bool bShown;
    } cases[] = {{0, false}, {kRightGameControl, true}, {~kRightGameControl, false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.dwRight);
        // Every case needs its own run, since the right is part of the table handed over at the
        // start.
        CHornpoolRun run(L"kiv-hornpool-admin-button");
        tagTable table;
        table.dwRight = c.dwRight;
        ASSERT_TRUE(run.Start(run.Seated(table) + Scene(HORNPOOL_STATUS_FREE, HexOf(FreeScene())) +
                              StillThere(5) + run.Cue(L"seen") + ClosedWhenAsked()));
        // The window is looked at only after this line has appeared, because the program runs on
        // its own and may not have built it yet.
        ASSERT_FALSE(run.WaitForLine(L"lobby.log", "game 200 2 ", 60000).empty()) << run.Describe();
        const HWND hFrame = run.FrameWindow();
        ASSERT_NE(nullptr, hFrame) << run.Describe();
        const HWND hButton = WinDriver::FindChildById(hFrame, HornpoolRes::kIdAdmin);
        ASSERT_NE(nullptr, hButton);
        EXPECT_EQ(c.bShown, WinDriver::Describe(hButton).bVisible);
        // The script holds at this cue, which keeps the window open while the button is inspected.
        // Without it the run would not reach its closing step.
        run.GiveCue(L"seen");
        EXPECT_EQ(kPass, run.Wait()) << run.Describe();
    }
}

TEST_F(HornpoolEngineControl, TheServersRepliesReachTheControlWindowsOperations)
{
    // Each size is the length of the record that the operation must log in full.
    const struct
    {
        WORD wSub;
        size_t nSize;
        const char* pszLine; // the operation's log line, before the record
    } replies[] = {
        {SUB_S_HORNPOOL_ADMIN_110, 24, "stock-info "},  {SUB_S_HORNPOOL_ADMIN_112, 73, "user-list "},
        {SUB_S_HORNPOOL_ADMIN_113, 4, "stock-value "},  {SUB_S_HORNPOOL_ADMIN_114, 74, "user-info "},
        {SUB_S_HORNPOOL_ADMIN_115, 73, "user-update "},
    };
    std::string strLines = Scene(HORNPOOL_STATUS_FREE, HexOf(FreeScene()));
    BYTE cbFirst = 0x10;
    for (const auto& reply : replies)
    {
        strLines += Game(reply.wSub, Counting(reply.nSize, cbFirst));
        // Every record starts 0x10 higher than the one before, so a record passed to the wrong
        // operation would show in the log.
        cbFirst = BYTE(cbFirst + 0x10);
    }
    // 111 carries no record for the window, whatever it holds.
    strLines += Game(SUB_S_HORNPOOL_ADMIN_111, Counting(9, 0x77)) + StillThere(7);
    ASSERT_EQ(kPass, m_Run.Run(m_Run.Seated() + strLines + ClosedWhenAsked())) << m_Run.Describe();

    std::vector<std::string> expected = {"create"};
    // Restarts the same sequence as above so that the expected lines hold the very bytes that were
    // sent.
    cbFirst = 0x10;
    for (const auto& reply : replies)
    {
        expected.push_back(reply.pszLine + Counting(reply.nSize, cbFirst));
        cbFirst = BYTE(cbFirst + 0x10);
    }
    expected.push_back("result null");
    // Comparing the whole log fixes the order as well, and rules out any extra operation, such as
    // one for reply 111.
    EXPECT_EQ(expected, ControlLog());
}

TEST_F(HornpoolEngineControl, TheControlWindowsRequestsGoToTheServerAndOtherProcessesPointersDoNot)
{
    const std::string strScript = m_Run.Seated() + Scene(HORNPOOL_STATUS_FREE, HexOf(FreeScene())) +
                                  StillThere(3) + m_Run.Cue(L"done") + ClosedWhenAsked();
    ASSERT_TRUE(m_Run.Start(strScript));
    ASSERT_FALSE(m_Run.WaitForLine(L"lobby.log", "game 200 2 ", 60000).empty()) << m_Run.Describe();
    const HWND hFrame = m_Run.FrameWindow();
    ASSERT_NE(nullptr, hFrame) << m_Run.Describe();
    const HWND hEngine = m_Run.EngineWindow();
    ASSERT_NE(nullptr, hEngine);

    // From this process: pointer requests, posted or sent, are never read, nor is anything
    // sent from another thread; a posted request without a pointer goes.
    BYTE cbOwn[80] = {};
    EXPECT_TRUE(WinDriver::PostMsg(hEngine, WM_USER + 1002, reinterpret_cast<WPARAM>(cbOwn), 0));
    // Starts at -1 so that the 0 checked below must come from the window's answer.
    LRESULT lAnswer = -1;
    EXPECT_TRUE(WinDriver::SendMsg(hEngine, WM_USER + 1003, reinterpret_cast<WPARAM>(cbOwn), 0, &lAnswer));
    EXPECT_EQ(0, lAnswer);
    // This request carries a plain number, yet it is refused because it is sent from another
    // thread. The same message posted two lines on is accepted.
    EXPECT_TRUE(WinDriver::SendMsg(hEngine, WM_USER + 1005, 0x55667788, 0, &lAnswer));
    EXPECT_EQ(0, lAnswer);
    EXPECT_TRUE(WinDriver::PostMsg(hEngine, WM_USER + 1005, 0x11223344, 0));
    EXPECT_TRUE(WinDriver::PostMsg(hEngine, WM_USER + 1004, 0, 0));
    // Posted messages are taken in order and this request was posted last. Once its line is in the
    // log the earlier ones have been dealt with, so the checks that nothing was sent for them are
    // not made too soon.
    ASSERT_FALSE(m_Run.WaitForLine(L"lobby.log", "game 200 13 0").empty()) << m_Run.Describe();
    EXPECT_TRUE(m_Run.Sent(MDM_GF_GAME, SUB_C_HORNPOOL_ADMIN_10).empty()) << m_Run.Describe();
    EXPECT_TRUE(m_Run.Sent(MDM_GF_GAME, SUB_C_HORNPOOL_ADMIN_14).empty()) << m_Run.Describe();
    // The value goes out low byte first, so 0x11223344 reads 44332211. A single entry also shows
    // that the sent 0x55667788 never left.
    EXPECT_EQ((std::vector<std::string>{"game 200 12 4 44332211"}), m_Run.Sent(MDM_GF_GAME, SUB_C_HORNPOOL_ADMIN_12));

    // The control window's own buttons (it is hidden: clicked by message).
    const HWND hControl = WinDriver::FindChildByText(hFrame, L"Hornpool control");
    ASSERT_NE(nullptr, hControl);
    // Both fields are filled in before the clicks, so the requests are built with these entries in
    // place.
    WinDriver::SetText(::GetDlgItem(hControl, IDC_CONTROL_GAME_ID), L"4321");
    WinDriver::SetText(::GetDlgItem(hControl, IDC_CONTROL_ROUNDS), L"3");
    for (UINT nButton : {IDC_CONTROL_WIN, IDC_CONTROL_QUERY_USER})
        ASSERT_TRUE(WinDriver::ClickButton(::GetDlgItem(hControl, int(nButton)), WinDriver::ClickMode::Command, true));
    // Waits for the command of the second button, so that both requests are in the logs before the
    // cue lets the run end.
    ASSERT_FALSE(m_Run.WaitForLine(L"lobby.log", "game 200 14 ").empty())
        << m_Run.Describe() << testing::PrintToString(ControlLog());
    m_Run.GiveCue(L"done");
    ASSERT_EQ(kPass, m_Run.Wait()) << m_Run.Describe();

    // Each request as the window logged it ("request <n> <record> <answer>") is the game
    // command the server got.
    const std::vector<std::string> requests = CLobbyRun::Starting(ControlLog(), "request 100");
    // Stops here on any other number, because the loop below indexes the requests by position.
    ASSERT_EQ(2u, requests.size()) << testing::PrintToString(ControlLog());
    const struct
    {
        const char* pszRequest;
        WORD wSub;
        size_t nSize;
    } relays[] = {{"request 1002 ", SUB_C_HORNPOOL_ADMIN_10, 17}, {"request 1003 ", SUB_C_HORNPOOL_ADMIN_14, 73}};
    for (size_t i = 0; i < ARRAYSIZE(relays); ++i)
    {
        ASSERT_EQ(0u, requests[i].rfind(relays[i].pszRequest, 0)) << requests[i];
        // Two hex digits stand for one byte. If the logged record were shorter or longer than
        // nSize, the rebuilt line in the next check would not match.
        const std::string strHex = requests[i].substr(strlen(relays[i].pszRequest), relays[i].nSize * 2);
        EXPECT_EQ(relays[i].pszRequest + strHex + " 1", requests[i]);
        EXPECT_EQ((std::vector<std::string>{"game 200 " + std::to_string(relays[i].wSub) + " " +
                                            std::to_string(relays[i].nSize) + " " + strHex}),
                  m_Run.Sent(MDM_GF_GAME, relays[i].wSub));
    }
}
