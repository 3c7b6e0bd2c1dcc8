// Hornquad.exe under the scripted lobby: the banker-calling engine tests for its four chairs,
// and what only Hornquad does: its split keeps every card on the table.
#include <windows.h>

#include <utility>

#include <gtest/gtest.h>

#include "games/bull/common/BankerBullEngine.h"
#include "tests/games/bull/hornquad/engine/HornquadGame.h"
#include "tools/windriver/WinDriver.h"

using namespace BankerBullRun;
using namespace LobbyRun;

KIV_BANKER_BULL_ENGINE_TESTS(Hornquad, kHornquad);

// A split asked for while the hand is split already (the lower row holds its two) loads
// nothing over them: three stay above and two below, through the open too.
TEST(HornquadEnginePlay, ASecondSplitDropsNoCard)
{
    const tagHand kHand = {0x03, 0x27, 0x0A, 0x12, 0x35};
    CBankerBullRun run(kHornquad, L"kiv-hornquad-resplit");
    const std::string strScript =
        run.Seated() + Scene(BANKER_BULL_STATUS_FREE, kHornquad.records->FreeScene()) +
        run.CallTurn(kHornquad.wPartnerChair, true) + run.StakeOpen(0, kHornquad.wSelfChair) +
        Game(SUB_S_BANKER_BULL_DEAL, kHornquad.records->Deal(kHand, kBullFive)) +
        Lines({"timeout 60000", "expect-game 200 3 01"}) + run.Cue(L"done") + ClosedWhenAsked();
    ASSERT_TRUE(run.Start(strScript));
    ASSERT_TRUE(run.WaitVisible(BankerBullRes::kIdOpen, true, 60000)) << run.Describe();
    const int nFiveWide = CBankerBullRun::Width(run.OwnCards(true));
    const auto rows = [&] {
        return std::pair<int, int>{CBankerBullRun::CardsIn(run.OwnCards(true), nFiveWide),
                                   CBankerBullRun::CardsIn(run.OwnCards(false), nFiveWide)};
    };
    ASSERT_TRUE(run.PostToEngine(WM_BANKER_BULL_SPLIT));
    ASSERT_TRUE(run.AskStillThere(1)) << run.Describe();
    EXPECT_EQ((std::pair<int, int>{3, 2}), rows()) << "nothing raised: the first two go below";
    ASSERT_TRUE(run.PostToEngine(WM_BANKER_BULL_SPLIT));
    ASSERT_TRUE(run.AskStillThere(2)) << run.Describe();
    EXPECT_EQ((std::pair<int, int>{3, 2}), rows());
    ASSERT_TRUE(WinDriver::ClickButton(run.Button(BankerBullRes::kIdOpen)));
    ASSERT_FALSE(run.WaitForLine(L"lobby.log", "game 200 3 ", 30000).empty()) << run.Describe();
    ASSERT_TRUE(run.AskStillThere(3)) << run.Describe();
    EXPECT_EQ((std::pair<int, int>{3, 2}), rows());
    run.GiveCue(L"done");
    EXPECT_EQ(kPass, run.Wait()) << run.Describe();
    EXPECT_EQ((std::vector<std::string>{"game 200 3 1 01"}), run.Sent(MDM_GF_GAME, SUB_C_BANKER_BULL_OPEN))
        << run.Describe();
}
