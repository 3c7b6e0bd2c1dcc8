// Hornquad.exe's banker mark read back from the screen, and with a third player: the mark
// stays while two play and goes when one is left.
#include <windows.h>

#include <gtest/gtest.h>

#include "tests/games/bull/banker-lobby/BankerBullScreen.h"
#include "tests/games/bull/hornquad/engine/HornquadGame.h"
#include "platform-data/rosterly/UserRecords.h"

using namespace BankerBullRun;
using namespace LobbyRun;

KIV_BANKER_BULL_ENGINE_SCREEN_TESTS(Hornquad, kHornquad);

TEST(HornquadEngineScreen, TheBankersMarkStaysWhileTwoPlayAndGoesWhenOneIsLeft)
{
    // Neither the own chair (1) nor the partner's (0), so when the partner leaves, two players are
    // still at the table.
    constexpr WORD kThirdChair = 3;
    CBankerBullRun run(kHornquad, L"kiv-hornquad-leavers");
    tagTable table;
    table.others.push_back({10005, "third", kThirdChair, US_READY, 1000});
    // Each departure stands behind a cue, so the lobby holds it back until the test has looked at
    // the mark. The Taken steps are numbered in script order, and the test must answer 0, 1 and 2
    // in that same order.
    const std::string strScript =
        run.Seated(table) + Scene(BANKER_BULL_STATUS_FREE, kHornquad.records->FreeScene()) +
        run.CallTurn(kHornquad.wPartnerChair, true) + run.StakeOpen(0, kHornquad.wSelfChair) +
        CBankerBullRun::Taken(0) + run.Cue(L"first") + run.PlayerLeft(kHornquad.wPartnerChair) +
        CBankerBullRun::Taken(1) + run.Cue(L"second") + run.PlayerLeft(kThirdChair) + CBankerBullRun::Taken(2) +
        run.Cue(L"done") + ClosedWhenAsked();
    ASSERT_TRUE(run.Start(strScript));
    ASSERT_TRUE(run.AnswerTaken(0)) << run.Describe();
    // The mark must be seen once before anyone leaves. Otherwise its absence at the end could mean
    // that it was never drawn.
    ASSERT_TRUE(WaitForMark(run, kHornquad.wSelfChair, true)) << FlagPixels(run, kHornquad.wSelfChair);
    run.GiveCue(L"first");
    // Step 1 follows the partner's departure in the script, so it is answered before the screen is
    // read. Without this wait, the mark drawn earlier could pass the check before the departure
    // had arrived.
    ASSERT_TRUE(run.AnswerTaken(1)) << run.Describe();
    EXPECT_TRUE(WaitForMark(run, kHornquad.wSelfChair, true)) << FlagPixels(run, kHornquad.wSelfChair);
    run.GiveCue(L"second");
    ASSERT_TRUE(run.AnswerTaken(2)) << run.Describe();
    // A failed mark check here does not end the test, so the last cue is still given and the
    // script can run to its close.
    EXPECT_TRUE(WaitForMark(run, kHornquad.wSelfChair, false)) << FlagPixels(run, kHornquad.wSelfChair);
    run.GiveCue(L"done");
    EXPECT_EQ(kPass, run.Wait()) << run.Describe();
}
