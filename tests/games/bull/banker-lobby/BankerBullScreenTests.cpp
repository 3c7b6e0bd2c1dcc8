// The banker's mark as the screen shows it (the flag is drawn into the view, so it is read
// back from the display): a player leaving so that one player is left clears it, and the
// start after a round clears it without naming a chair, so no seat shows it.
#include <windows.h>

#include <gtest/gtest.h>

#include "shared/ChannelRecords.h"
#include "tests/games/bull/banker-lobby/BankerBullRun.h"
#include "tests/games/bull/banker-lobby/BankerBullScreen.h"
#include "tools/windriver/WinDriver.h"

using namespace BankerBullRun;
using namespace LobbyRun;


// The own user is the banker and the partner leaves, so the mark that has to go is not at the
// leaver's chair.
TEST_P(BankerBullEngineScreen, APlayerLeavingSoThatOneIsLeftClearsTheBankersMark)
{
    CBankerBullRun run(G(), L"kiv-banker-leaver");
    // Each cue holds the script until the test gives it, so the screen is read between two steps
    // and not while the next records arrive. The marker ahead of a cue shows that the client took
    // the step.
    const std::string strScript =
        run.Seated() + Scene(BANKER_BULL_STATUS_FREE, G().records->FreeScene()) +
        run.CallTurn(G().wPartnerChair, true) + CBankerBullRun::Taken(0) + run.Cue(L"banker") +
        run.StakeOpen(0, G().wSelfChair) + CBankerBullRun::Taken(1) + run.Cue(L"left") +
        run.PlayerLeft(G().wPartnerChair) + CBankerBullRun::Taken(2) + run.Cue(L"done") + ClosedWhenAsked();
    ASSERT_TRUE(run.Start(strScript));
    ASSERT_TRUE(run.AnswerTaken(0)) << run.Describe();
    // The empty place must read as empty first, or the background could pass for a mark.
    EXPECT_TRUE(WaitForMark(run, G().wSelfChair, false)) << FlagPixels(run, G().wSelfChair);
    run.GiveCue(L"banker");
    ASSERT_TRUE(run.AnswerTaken(1)) << run.Describe();
    // Without a drawn mark the checks after the leaving would pass for nothing, so the test stops
    // here.
    ASSERT_TRUE(WaitForMark(run, G().wSelfChair, true)) << "no mark to clear: " << FlagPixels(run, G().wSelfChair);
    run.GiveCue(L"left");
    ASSERT_TRUE(run.AnswerTaken(2)) << run.Describe();
    // The partner's place is read too, so a mark that merely moved there is caught.
    EXPECT_TRUE(WaitForMark(run, G().wPartnerChair, false)) << FlagPixels(run, G().wPartnerChair);
    EXPECT_TRUE(WaitForMark(run, G().wSelfChair, false)) << FlagPixels(run, G().wSelfChair);
    run.GiveCue(L"done");
    EXPECT_EQ(kPass, run.Wait()) << run.Describe();
}

TEST_P(BankerBullEngineScreen, TheStartAfterARoundClearsTheBankersMarkAtEverySeat)
{
    CBankerBullRun run(G(), L"kiv-banker-reset");
    // After the round the script waits for the client's 100/2 before it sends marker 2, so that
    // marker cannot be answered until the start button has been clicked.
    const std::string strScript =
        run.Seated() + Scene(BANKER_BULL_STATUS_FREE, G().records->FreeScene()) +
        run.CallTurn(G().wPartnerChair, true) + run.StakeOpen(0, G().wPartnerChair) + CBankerBullRun::Taken(0) +
        run.Cue(L"end") + Game(SUB_S_BANKER_BULL_DEAL, G().records->Deal(kNoBull, kBullFive)) +
        Game(SUB_S_BANKER_BULL_GAME_END, G().records->GameEnd(-10, 10)) + CBankerBullRun::Taken(1) +
        Lines({"expect-game 100 2"}) + CBankerBullRun::Taken(2) + run.Cue(L"done") + ClosedWhenAsked();
    ASSERT_TRUE(run.Start(strScript));
    ASSERT_TRUE(run.AnswerTaken(0)) << run.Describe();
    ASSERT_TRUE(WaitForMark(run, G().wPartnerChair, true)) << "no mark to clear: " << FlagPixels(run, G().wPartnerChair);
    run.GiveCue(L"end");
    ASSERT_TRUE(run.AnswerTaken(1)) << run.Describe();
    // The game end being taken does not prove the button is on show yet, so the click waits for
    // it.
    ASSERT_TRUE(run.WaitVisible(BankerBullRes::kIdStart, true)) << run.Describe();
    ASSERT_TRUE(WinDriver::ClickButton(run.Button(BankerBullRes::kIdStart)));
    // Marker 2 follows the client's ready message, so the screen is read after the start was
    // handled.
    ASSERT_TRUE(run.AnswerTaken(2)) << run.Describe();
    for (WORD wChair : {G().wSelfChair, G().wPartnerChair})
        EXPECT_TRUE(WaitForMark(run, wChair, false)) << wChair << ": " << FlagPixels(run, wChair);
    run.GiveCue(L"done");
    EXPECT_EQ(kPass, run.Wait()) << run.Describe();
    // The script waits for one ready message; counting them here also catches a second one from
    // the same click.
    EXPECT_EQ(1u, run.Sent(MDM_GF_FRAME, SUB_GF_USER_READY).size()) << run.Describe();
}
