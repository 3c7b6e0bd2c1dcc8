// A round of Hornpool as the client plays it against the scripted lobby: the added score
// answering the round start, the open after the playing stage, the ready after the round's
// end (the start button's request, or auto-play), the start clock that closes a client
// whose player does not get ready, and a looker-on that sends nothing.
#include <windows.h>

#include <gtest/gtest.h>

#include "games/bull/hornpool/HornpoolResource.h"
#include "shared/ChannelRecords.h"
#include "games/bull/hornpool/HornpoolView.h"
#include "tests/games/bull/hornpool/engine/HornpoolRun.h"
#include "tools/windriver/WinDriver.h"

using namespace HornpoolRun;
using namespace LobbyRun;

namespace
{
const std::string kOpenZero = "expect-game 200 3 00\n";
const std::string kReady = "expect-game 100 2\n";

// The lobby's log line of the round end going to the client (1/2: the command and the record).
// The side panel's chat view.
constexpr int kPanelChat = 1004;

const std::string kEndSent = "sent 1 2 " + std::to_string(4 + sizeof(tagHornpoolGameEnd));
} // namespace

TEST(HornpoolEnginePlay, TheRoundStartIsAnsweredWithTheSameAmount)
{
    CHornpoolRun run(L"kiv-hornpool-add");
    const LONGLONG lAmounts[] = {1, 0x0123456789ABCDEFLL, -5};
    std::string strLines = Scene(HORNPOOL_STATUS_FREE, HexOf(FreeScene()));
    for (LONGLONG lAmount : lAmounts)
        strLines += StillThere(lAmount);
    ASSERT_EQ(kPass, run.Run(run.Seated() + strLines + ClosedWhenAsked())) << run.Describe();
    const std::vector<std::string> sent = run.Sent(MDM_GF_GAME, SUB_C_HORNPOOL_ADD_SCORE);
    ASSERT_EQ(3u, sent.size()) << run.Describe();
    for (size_t i = 0; i < sent.size(); ++i)
        EXPECT_EQ("game 200 2 8 " + HexOf(lAmounts[i]), sent[i]);
}

// The open button's request before the deal does nothing; after the deal the playing
// stage's timer opens by itself (10 s) with one open of flag 0, and the round's end asks
// nothing until the start button's request, which sends the ready frame command.
TEST(HornpoolEnginePlay, TheOpenAfterThePlayingStageSendsZeroAndTheStartButtonGetsReady)
{
    CHornpoolRun run(L"kiv-hornpool-open");
    const std::string strScript =
        run.Seated() + Scene(HORNPOOL_STATUS_FREE, HexOf(FreeScene())) + StillThere(40) + run.Cue(L"early-open") +
        Game(SUB_S_HORNPOOL_SEND_CARD, HexOf(Deal())) + Lines({"timeout 20000"}) + kOpenZero +
        Game(SUB_S_HORNPOOL_GAME_END, HexOf(GameEnd(40))) + run.Cue(L"start") + kReady + ClosedWhenAsked();
    ASSERT_TRUE(run.Start(strScript));
    const HWND hEngine = run.EngineWindow();
    ASSERT_NE(nullptr, hEngine) << run.Describe();
    ASSERT_TRUE(WinDriver::PostMsg(hEngine, CHornpoolView::kMsgOpen, 0, 0));
    run.GiveCue(L"early-open");
    // Once the end is taken (a request queued behind it was answered), the start button.
    ASSERT_FALSE(run.WaitForLine(L"lobby.log", kEndSent, 60000).empty()) << run.Describe();
    ASSERT_TRUE(WinDriver::PostMsg(hEngine, WM_USER + 1004, 0, 0));
    ASSERT_FALSE(run.WaitForLine(L"lobby.log", "game 200 13 0").empty()) << run.Describe();
    EXPECT_TRUE(run.Sent(MDM_GF_FRAME, SUB_GF_USER_READY).empty()) << "ready before the start button";
    ASSERT_TRUE(WinDriver::PostMsg(hEngine, CHornpoolView::kMsgStart, 0, 0));
    run.GiveCue(L"start");
    ASSERT_EQ(kPass, run.Wait(90000)) << run.Describe();

    // The early request opened nothing: one open, the timer's.
    const std::vector<std::string> opens = run.Sent(MDM_GF_GAME, SUB_C_HORNPOOL_OPEN_CARD);
    ASSERT_EQ(1u, opens.size()) << run.Describe();
    EXPECT_EQ("game 200 3 1 00", opens[0]);
    EXPECT_EQ((std::vector<std::string>{"game 100 2 0"}), run.Sent(MDM_GF_FRAME, SUB_GF_USER_READY))
        << run.Describe();
}

// With auto-play on (button 122) the timer opens within 1-3 s, and a player whose score
// covers the base score is ready again at the end without pressing start.
TEST(HornpoolEnginePlay, AutoPlayOpensAndGetsReadyByItself)
{
    CHornpoolRun run(L"kiv-hornpool-auto");
    const std::string strScript = run.Seated() + Scene(HORNPOOL_STATUS_FREE, HexOf(FreeScene())) +
                                  run.Cue(L"auto") + StillThere(30) + Game(SUB_S_HORNPOOL_SEND_CARD, HexOf(Deal())) +
                                  Lines({"timeout 8000"}) + kOpenZero +
                                  Game(SUB_S_HORNPOOL_GAME_END, HexOf(GameEnd(-30))) + kReady + ClosedWhenAsked();
    ASSERT_TRUE(run.Start(strScript));
    const HWND hFrame = run.FrameWindow();
    ASSERT_NE(nullptr, hFrame) << run.Describe();
    const HWND hAutoOn = WinDriver::FindChildById(hFrame, HornpoolRes::kIdAutoOn);
    ASSERT_NE(nullptr, hAutoOn);
    ASSERT_TRUE(WinDriver::ClickButton(hAutoOn));
    run.GiveCue(L"auto");
    ASSERT_EQ(kPass, run.Wait(90000)) << run.Describe();
    EXPECT_EQ(1u, run.Sent(MDM_GF_GAME, SUB_C_HORNPOOL_OPEN_CARD).size()) << run.Describe();
    EXPECT_EQ(1u, run.Sent(MDM_GF_FRAME, SUB_GF_USER_READY).size()) << run.Describe();
}

// A player who is not ready in the free scene has 10 seconds (clock 201): then the client
// closes, without a ready sent.
TEST(HornpoolEnginePlay, AFreeTableClosesTheClientOfAPlayerWhoDoesNotGetReady)
{
    CHornpoolRun run(L"kiv-hornpool-clock");
    tagTable table;
    table.cbSelfStatus = US_SIT;
    const std::string strScript =
        run.Seated(table) + Scene(HORNPOOL_STATUS_FREE, HexOf(FreeScene())) + Lines({"timeout 25000", "exited"});
    const DWORD dwStart = ::GetTickCount();
    ASSERT_EQ(kPass, run.Run(strScript, 90000)) << run.Describe();
    EXPECT_GE(::GetTickCount() - dwStart, 9000u) << "closed before the clock ran out";
    EXPECT_TRUE(run.Sent(MDM_GF_FRAME, SUB_GF_USER_READY).empty()) << run.Describe();
}

// A looker-on goes through every scene and a whole round, and presses start and open: it
// sends the server nothing. A record of a wrong size at the end closes it, so everything
// before was taken.
TEST(HornpoolEnginePlay, ALookerOnSendsNothing)
{
    CHornpoolRun run(L"kiv-hornpool-lookon");
    tagTable table;
    table.cbSelfStatus = US_LOOKON;
    const std::string strScript =
        run.Seated(table) + Scene(HORNPOOL_STATUS_STARTED, HexOf(StartedScene(20))) +
        Scene(HORNPOOL_STATUS_DEALT, HexOf(DealtScene(20, HORNPOOL_NOT_OPENED))) +
        Scene(HORNPOOL_STATUS_FREE, HexOf(FreeScene())) + Game(SUB_S_HORNPOOL_START, HexOf(tagHornpoolStart{20})) +
        Game(SUB_S_HORNPOOL_SEND_CARD, HexOf(Deal())) + run.Cue(L"buttons") +
        Game(SUB_S_HORNPOOL_GAME_END, HexOf(GameEnd(20))) + run.Cue(L"start") +
        Game(SUB_S_HORNPOOL_START, Bytes(0)) + Lines({"exited"});
    ASSERT_TRUE(run.Start(strScript));
    const HWND hEngine = run.EngineWindow();
    ASSERT_NE(nullptr, hEngine) << run.Describe();
    ASSERT_TRUE(WinDriver::PostMsg(hEngine, CHornpoolView::kMsgOpen, 0, 0));
    ASSERT_TRUE(WinDriver::PostMsg(hEngine, CHornpoolView::kMsgTip, 0, 0));
    run.GiveCue(L"buttons");
    ASSERT_FALSE(run.WaitForLine(L"lobby.log", kEndSent, 60000).empty()) << run.Describe();
    ASSERT_TRUE(WinDriver::PostMsg(hEngine, CHornpoolView::kMsgStart, 0, 0));
    run.GiveCue(L"start");
    ASSERT_EQ(kPass, run.Wait(90000)) << run.Describe();
    const std::vector<std::string> lobby = run.LobbyLog();
    EXPECT_TRUE(CLobbyRun::Starting(lobby, "game 200 ").empty()) << run.Describe();
    EXPECT_TRUE(run.Sent(MDM_GF_FRAME, SUB_GF_USER_READY).empty()) << run.Describe();
}

// The round's result in the side panel's chat: the heading, then every player still at the
// table with the round's score; a player who left during the round is not named.
TEST(HornpoolEnginePlay, TheRoundsEndWritesTheScoresOfThePlayersStillThereIntoTheChat)
{
    const struct
    {
        bool bPartnerLeft;
    } cases[] = {{false}, {true}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.bPartnerLeft ? "the partner left" : "both stayed");
        CHornpoolRun run(L"kiv-hornpool-chat");
        tagHornpoolPlayerLeft left{kPartnerChair};
        const std::string strScript =
            run.Seated() + Scene(HORNPOOL_STATUS_FREE, HexOf(FreeScene())) + StillThere(20) +
            Game(SUB_S_HORNPOOL_SEND_CARD, HexOf(Deal())) +
            (c.bPartnerLeft ? Game(SUB_S_HORNPOOL_PLAYER_LEFT, HexOf(left)) : std::string()) +
            Game(SUB_S_HORNPOOL_GAME_END, HexOf(GameEnd(20))) + run.Cue(L"read") + ClosedWhenAsked();
        ASSERT_TRUE(run.Start(strScript));
        const HWND hEngine = run.EngineWindow();
        ASSERT_NE(nullptr, hEngine) << run.Describe();
        ASSERT_FALSE(run.WaitForLine(L"lobby.log", kEndSent, 60000).empty()) << run.Describe();
        // A request queued behind the end: once answered, the end was taken.
        ASSERT_TRUE(WinDriver::PostMsg(hEngine, WM_USER + 1004, 0, 0));
        ASSERT_FALSE(run.WaitForLine(L"lobby.log", "game 200 13 0").empty()) << run.Describe();
        std::wstring strChat;
        ASSERT_TRUE(WinDriver::ReadText(WinDriver::FindChildById(run.FrameWindow(), kPanelChat), strChat));
        run.GiveCue(L"read");
        EXPECT_EQ(kPass, run.Wait()) << run.Describe();

        const size_t nHeading = strChat.find(L"------ 本局成绩统计 ------");
        ASSERT_NE(std::wstring::npos, nHeading);
        EXPECT_NE(std::wstring::npos, strChat.find(L"me  :  +20", nHeading));
        EXPECT_EQ(!c.bPartnerLeft, strChat.find(L"partner  :  -20", nHeading) != std::wstring::npos);
    }
}
