// The administrator's side of a banker-calling bull game against its stand-in control
// module (beside the program, logging to KIV_CONTROL_LOG): the server's replies handed to
// the window's operations, or taken and dropped when the module makes no window; the
// window's requests relayed as game commands of their sizes; pointer requests from another
// process never read.
#include <windows.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include <gtest/gtest.h>

#include "tests/games/bull/banker-lobby/BankerBullRun.h"
#include "tests/support/Pump.h"
#include "tools/game-control/BankerBullControl.h"
#include "tools/windriver/WinDriver.h"

using namespace BankerBullRun;
using namespace LobbyRun;

namespace
{
// n bytes counting up from a start byte, as hex.
std::string Counting(size_t nSize, BYTE cbFirst)
{
    std::string strHex;
    // The byte wraps past 0xFF to 0x00, so a record longer than the remaining range still fills:
    // from 0x10 the bytes run 10, 11, 12 and on, and the 241st is 00 again.
    for (size_t i = 0; i < nSize; ++i)
    {
        const BYTE cb = BYTE(cbFirst + i);
        strHex += Hex(&cb, 1);
    }
    return strHex;
}

// Every reply of the game with its own bytes, and the log lines the window writes for them.
std::string Replies(const tagBankerBullGame& game, std::vector<std::string>* pExpected)
{
    std::string strLines;
    // Each reply starts 0x10 above the one before, so a record handed to the wrong operation, or
    // shifted by a few bytes, no longer matches its expected line.
    BYTE cbFirst = 0x10;
    for (const tagReplyRow& reply : game.replies)
    {
        strLines += Game(reply.wSub, Counting(reply.nSize, cbFirst));
        // An operation text with a space in it is already the whole log line; a bare name gets the
        // bytes that were sent appended. A null pExpected asks for the script lines alone.
        if (pExpected != nullptr)
            pExpected->push_back(std::strchr(reply.pszOp, ' ') != nullptr
                                     ? std::string(reply.pszOp)
                                     : std::string(reply.pszOp) + " " + Counting(reply.nSize, cbFirst));
        cbFirst = BYTE(cbFirst + 0x10);
    }
    return strLines;
}
} // namespace

// Starts one client for each row of the game's table, then reads the buttons and only at the end
// waits for the exits, so the clients run side by side.
TEST_P(BankerBullEngineControl, TheAdministratorButtonShowsAsTheGameRules)
{
    std::vector<std::unique_ptr<CBankerBullRun>> runs;
    for (const tagAdminButtonRow& row : G().adminButton)
    {
        auto run =
            std::make_unique<CBankerBullRun>(G(), (L"kiv-banker-admin-" + std::to_wstring(runs.size())).c_str());
        // The environment has to be set before Start, as the client inherits it when it is
        // launched.
        if (!row.bWindow)
            run->SetEnvironment(L"KIV_CONTROL_ABSENT", L"1");
        tagTable table;
        table.dwRight = row.bRight ? kRightGameControl : 0;
        // The scene record must fit the row's status: the free record for the free status, the
        // call record with the partner's turn for the others.
        const std::string strScene = row.cbStatus == BANKER_BULL_STATUS_FREE
                                         ? G().records->FreeScene()
                                         : G().records->CallScene(G().wPartnerChair);
        // The cue holds the script after the scene was taken, so the client is still open while
        // its button is read.
        ASSERT_TRUE(run->Start(run->Seated(table) + Scene(row.cbStatus, strScene) + CBankerBullRun::Taken(0) +
                               run->Cue(L"seen") + ClosedWhenAsked()));
        runs.push_back(std::move(run));
    }
    for (size_t i = 0; i < runs.size(); ++i)
    {
        const tagAdminButtonRow& row = G().adminButton[i];
        SCOPED_TRACE(testing::Message() << "right " << row.bRight << ", window " << row.bWindow << ", scene "
                                        << int(row.cbStatus));
        ASSERT_TRUE(runs[i]->AnswerTaken(0, 90000)) << runs[i]->Describe();
        EXPECT_EQ(row.bShown, runs[i]->Visible(BankerBullRes::kIdAdmin));
        // A row without the button must also pass Hidden, so that Visible being false is not the
        // only evidence.
        EXPECT_TRUE(row.bShown || runs[i]->Hidden(BankerBullRes::kIdAdmin)) << "no button";
        runs[i]->GiveCue(L"seen");
    }
    for (const auto& run : runs)
        EXPECT_EQ(kPass, run->Wait()) << run->Describe();
}

// The expected log is built by the same call that writes the script, so the two cannot drift
// apart. The comparison is of the whole log: a missing, extra or reordered operation fails.
TEST_P(BankerBullEngineControl, TheServersRepliesReachTheControlWindowsOperations)
{
    CBankerBullRun run(G(), L"kiv-banker-replies");
    run.SetEnvironment(L"KIV_CONTROL_LOG", run.Path(L"control.log"));
    // The window's creation is logged ahead of the first reply, so this entry must be in place
    // before Replies appends its own.
    std::vector<std::string> expected = {"create"};
    const std::string strScript = run.Seated() + Scene(BANKER_BULL_STATUS_FREE, G().records->FreeScene()) +
                                  Replies(G(), &expected) + CBankerBullRun::Taken(0) + ClosedWhenAsked();
    ASSERT_TRUE(run.Start(strScript));
    ASSERT_TRUE(run.AnswerTaken(0)) << run.Describe();
    EXPECT_EQ(kPass, run.Wait()) << run.Describe();
    // The log is read after the client has exited, so a deletion of the window on closing is in it
    // too.
    if (G().bDeletesControlWindow)
        expected.push_back("delete");
    EXPECT_EQ(expected, run.Log(L"control.log"));
}

// A module whose factory makes no window: the replies are taken and dropped.
TEST_P(BankerBullEngineControl, TheServersRepliesAreTakenWithoutAControlWindow)
{
    CBankerBullRun run(G(), L"kiv-banker-no-window");
    run.SetEnvironment(L"KIV_CONTROL_LOG", run.Path(L"control.log"));
    run.SetEnvironment(L"KIV_CONTROL_ABSENT", L"1");
    tagTable table;
    table.dwRight = kRightGameControl;
    const std::string strScript = run.Seated(table) + Scene(BANKER_BULL_STATUS_FREE, G().records->FreeScene()) +
                                  Replies(G(), nullptr) + CBankerBullRun::Taken(0) + ClosedWhenAsked();
    ASSERT_TRUE(run.Start(strScript));
    ASSERT_TRUE(run.AnswerTaken(0)) << run.Describe();
    EXPECT_EQ(kPass, run.Wait()) << run.Describe();
    // One line in the whole log: the factory was asked and declined, and no reply led to an
    // operation.
    EXPECT_EQ((std::vector<std::string>{"declined"}), run.Log(L"control.log"));
}

TEST_P(BankerBullEngineControl, TheControlWindowsRequestsGoToTheServerAndOtherProcessesPointersDoNot)
{
    CBankerBullRun run(G(), L"kiv-banker-requests");
    run.SetEnvironment(L"KIV_CONTROL_LOG", run.Path(L"control.log"));
    const std::string strScript = run.Seated() + Scene(BANKER_BULL_STATUS_FREE, G().records->FreeScene()) +
                                  CBankerBullRun::Taken(0) + run.Cue(L"done") + ClosedWhenAsked();
    ASSERT_TRUE(run.Start(strScript));
    ASSERT_TRUE(run.AnswerTaken(0)) << run.Describe();
    const HWND hEngine = run.EngineWindow();
    ASSERT_NE(nullptr, hEngine);

    // From this process: pointer requests, posted or sent, are never read; a posted value
    // request goes.
    BYTE cbOwn[80] = {};
    for (const tagRelayRow& relay : G().relays)
    {
        // These two are not pointer requests, so they are left out here; the stock value is posted
        // on its own below.
        if (relay.uMessage == WM_BANKER_BULL_STOCK_SET || relay.uMessage == WM_BANKER_BULL_STOCK_QUERY)
            continue;
        EXPECT_TRUE(WinDriver::PostMsg(hEngine, relay.uMessage, reinterpret_cast<WPARAM>(cbOwn), 0));
        // Starts at -1 so that the 0 expected below has to come from the engine's answer.
        LRESULT lAnswer = -1;
        EXPECT_TRUE(WinDriver::SendMsg(hEngine, relay.uMessage, reinterpret_cast<WPARAM>(cbOwn), 0, &lAnswer));
        EXPECT_EQ(0, lAnswer) << relay.uMessage - WM_USER;
    }
    EXPECT_TRUE(WinDriver::PostMsg(hEngine, WM_BANKER_BULL_STOCK_SET, 0x11223344, 0));
    // The posted messages must have been handled before the log is read, or an empty result would
    // prove nothing.
    ASSERT_TRUE(run.AskStillThere(2)) << run.Describe();
    for (const tagRelayRow& relay : G().relays)
    {
        if (relay.uMessage != WM_BANKER_BULL_STOCK_SET && relay.uMessage != WM_BANKER_BULL_STOCK_QUERY)
        {
            EXPECT_TRUE(run.Sent(MDM_GF_GAME, relay.wSub).empty()) << run.Describe();
        }
    }
    // The value travels as four little-endian bytes: 0x11223344 arrives as 44 33 22 11. The exact
    // list also proves that it went once.
    EXPECT_EQ((std::vector<std::string>{"game 200 12 4 44332211"}), run.Sent(MDM_GF_GAME, SUB_C_BANKER_BULL_CONTROL_12));

    // The control window's own buttons (it is hidden: clicked by message).
    const HWND hControl =
        WinDriver::FindChildByText(run.FrameWindow(), std::wstring(G().pszName) + L" control");
    ASSERT_NE(nullptr, hControl);
    WinDriver::SetText(::GetDlgItem(hControl, IDC_CONTROL_GAME_ID), L"4321");
    WinDriver::SetText(::GetDlgItem(hControl, IDC_CONTROL_ROUNDS), L"3");
    WinDriver::SetText(::GetDlgItem(hControl, IDC_CONTROL_STOCK), L"70000");
    // Clicked in table order, because the logged requests are matched to the relays by index
    // further down.
    for (const tagRelayRow& relay : G().relays)
        ASSERT_TRUE(WinDriver::ClickButton(::GetDlgItem(hControl, relay.nButton), WinDriver::ClickMode::Command, true));
    // The requests are sent synchronously: each is logged once the engine answered it.
    ASSERT_TRUE(KivTest::PumpMessagesUntil(
        [&] { return CLobbyRun::Starting(run.Log(L"control.log"), "request ").size() >= G().relays.size(); }, 20000))
        << run.Describe() << testing::PrintToString(run.Log(L"control.log"));
    ASSERT_TRUE(run.AskStillThere(4)) << run.Describe();
    run.GiveCue(L"done");
    ASSERT_EQ(kPass, run.Wait()) << run.Describe();

    // Each request as the window logged it ("request <n> <record> <answer>") is the game
    // command the server got, of its size.
    const std::vector<std::string> requests = CLobbyRun::Starting(run.Log(L"control.log"), "request ");
    // Must hold before the loop, which indexes both lists together.
    ASSERT_EQ(G().relays.size(), requests.size()) << testing::PrintToString(run.Log(L"control.log"));
    for (size_t i = 0; i < G().relays.size(); ++i)
    {
        const tagRelayRow& relay = G().relays[i];
        const std::string strPrefix = "request " + std::to_string(relay.uMessage - WM_USER) + " ";
        // rfind from position 0 tests for a prefix. It has to stop the test on failure, since the
        // substr below counts on the prefix being there.
        ASSERT_EQ(0u, requests[i].rfind(strPrefix, 0)) << requests[i];
        // Two hex digits stand for each byte, so a 4-byte record takes 8 characters; an empty
        // record is logged as a dash.
        const std::string strHex =
            relay.nSize == 0 ? std::string("-") : requests[i].substr(strPrefix.size(), relay.nSize * 2);
        // Comparing the whole line catches a record longer than its size, as the answer 1 must
        // follow the last expected byte directly.
        EXPECT_EQ(strPrefix + strHex + " 1", requests[i]);
        // A command without data ends at its size 0, with no trailing space or bytes.
        const std::string strGame = "game 200 " + std::to_string(relay.wSub) + " " + std::to_string(relay.nSize) +
                                    (relay.nSize == 0 ? std::string() : " " + strHex);
        const std::vector<std::string> sent = run.Sent(MDM_GF_GAME, relay.wSub);
        // Searched for rather than compared as the only entry: the stock value posted earlier has
        // already put a command of its own into the log.
        EXPECT_NE(sent.end(), std::find(sent.begin(), sent.end(), strGame)) << strGame << "\n" << run.Describe();
    }
}
