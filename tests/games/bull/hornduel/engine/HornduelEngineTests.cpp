// Hornduel.exe under the scripted lobby: the banker-calling engine tests for its two chairs,
// and what only Hornduel does: a special hand opens by itself.
#include <windows.h>

#include <gtest/gtest.h>

#include "tests/games/bull/hornduel/engine/HornduelGame.h"
#include "tools/windriver/WinDriver.h"

using namespace BankerBullRun;
using namespace LobbyRun;

KIV_BANKER_BULL_ENGINE_TESTS(Hornduel, kHornduel);

// Five face cards: right after the deal's flight the client opens with flag 1, long before
// the open timer, and never offers the open button.
TEST(HornduelEnginePlay, FiveFaceCardsOpenByThemselvesRightAfterTheDeal)
{
    CBankerBullRun run(kHornduel, L"kiv-hornduel-special");
    const std::string strScript =
        run.Seated() + Scene(BANKER_BULL_STATUS_FREE, kHornduel.records->FreeScene()) +
        run.CallTurn(kHornduel.wPartnerChair, true) + run.StakeOpen(0, kHornduel.wSelfChair) +
        CBankerBullRun::Taken(0) + run.Cue(L"deal") +
        Game(SUB_S_BANKER_BULL_DEAL, kHornduel.records->Deal(kFaceCards, kBullFive)) +
        Lines({"timeout 30000", "expect-game 200 3 01"}) + run.Cue(L"done") + ClosedWhenAsked();
    ASSERT_TRUE(run.Start(strScript));
    ASSERT_TRUE(run.AnswerTaken(0)) << run.Describe();
    run.GiveCue(L"deal");
    const DWORD dwDealt = ::GetTickCount();
    ASSERT_FALSE(run.WaitForLine(L"lobby.log", "game 200 3 ", 30000).empty()) << run.Describe();
    EXPECT_LT(::GetTickCount() - dwDealt, kHornduel.dwTurnMs - 2000) << "opened by the open timer";
    EXPECT_TRUE(run.Hidden(BankerBullRes::kIdOpen));
    EXPECT_TRUE(run.Hidden(BankerBullRes::kIdArrange));
    run.GiveCue(L"done");
    EXPECT_EQ(kPass, run.Wait()) << run.Describe();
    EXPECT_EQ((std::vector<std::string>{"game 200 3 1 01"}), run.Sent(MDM_GF_GAME, SUB_C_BANKER_BULL_OPEN))
        << run.Describe();
}
