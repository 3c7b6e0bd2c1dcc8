// A bull the player selects with real clicks on the own card row (split at once where the
// game does so) and the re-arrange button after it. The clicks go through the display, so
// these run alone on one.
#include <windows.h>

#include <utility>

#include <gtest/gtest.h>

#include "tests/games/bull/banker-lobby/BankerBullRun.h"
#include "tests/support/Pump.h"
#include "tools/windriver/WinDriver.h"

using namespace BankerBullRun;
using namespace LobbyRun;

namespace
{
// 3 7 10 stay down and make 20 when the last two, 2 and 5, are raised: bull 7.
const tagHand kPairLast = {0x03, 0x27, 0x0A, 0x12, 0x35};

bool BullEnabled(const CBankerBullRun& run)
{
    const HWND hBull = run.Button(BankerBullRes::kIdBull);
    return hBull != nullptr && WinDriver::Describe(hBull).bEnabled;
}

// The round up to the deal of kPairLast, with the own open still to come.
std::string DealtPairLast(const CBankerBullRun& run)
{
    const tagBankerBullGame& game = run.Info();
    return run.Seated() + Scene(BANKER_BULL_STATUS_FREE, game.records->FreeScene()) +
           run.CallTurn(game.wPartnerChair, true) + run.StakeOpen(0, game.wSelfChair) +
           Game(SUB_S_BANKER_BULL_DEAL, game.records->Deal(kPairLast, kBullFive));
}
} // namespace

// Two raised cards whose three neighbours make 20 form a bull: the bull button comes on,
// and where the selection splits the hand it is split at once (three above, two below)
// and takes no more clicks. The bull button then opens with flag 1, three above and two
// below, the split unchanged.
TEST_P(BankerBullEngineScreen, TwoRaisedCardsThatLeaveTwentyMakeABullThatTheBullButtonOpens)
{
    CBankerBullRun run(G(), L"kiv-banker-split");
    const std::string strScript =
        DealtPairLast(run) + Lines({"timeout 60000", "expect-game 200 3 01"}) + run.Cue(L"done") + ClosedWhenAsked();
    ASSERT_TRUE(run.Start(strScript));
    ASSERT_TRUE(run.WaitVisible(BankerBullRes::kIdOpen, true, 60000)) << run.Describe();
    const int nFiveWide = CBankerBullRun::Width(run.OwnCards(true));
    ASSERT_EQ((std::pair<int, int>{5, 0}), run.OwnRows(nFiveWide));
    EXPECT_FALSE(BullEnabled(run));
    ASSERT_TRUE(run.ClickOwnCard(3));
    ASSERT_TRUE(run.ClickOwnCard(4));
    ASSERT_TRUE(KivTest::PumpMessagesUntil([&] { return BullEnabled(run); }, 20000)) << run.Describe();
    if (G().bSplitOnSelection)
    {
        EXPECT_EQ((std::pair<int, int>{3, 2}), run.OwnRows(nFiveWide));
        // No more clicks: the row stays as it is.
        ASSERT_TRUE(run.ClickOwnCard(0));
        ASSERT_TRUE(run.AskStillThere(1)) << run.Describe();
        EXPECT_EQ((std::pair<int, int>{3, 2}), run.OwnRows(nFiveWide));
        EXPECT_TRUE(BullEnabled(run));
    }
    else
    {
        EXPECT_EQ((std::pair<int, int>{5, 0}), run.OwnRows(nFiveWide));
    }
    ASSERT_TRUE(run.PostToEngine(CBankerBullView::kMsgBull));
    ASSERT_FALSE(run.WaitForLine(L"lobby.log", "game 200 3 ", 30000).empty()) << run.Describe();
    ASSERT_TRUE(run.AskStillThere(G().bSplitOnSelection ? 2 : 1)) << run.Describe();
    EXPECT_EQ((std::pair<int, int>{3, 2}), run.OwnRows(nFiveWide));
    EXPECT_TRUE(run.Hidden(BankerBullRes::kIdOpen));
    EXPECT_FALSE(BullEnabled(run));
    run.GiveCue(L"done");
    EXPECT_EQ(kPass, run.Wait()) << run.Describe();
    EXPECT_EQ((std::vector<std::string>{"game 200 3 1 01"}), run.Sent(MDM_GF_GAME, SUB_C_BANKER_BULL_OPEN))
        << run.Describe();
}

// The re-arrange button after a bull was selected. Where it undoes the split: the five
// cards come back, the bull button goes off and the cards take clicks again (the same two
// split the hand once more). Where it arranges: the hand stays whole with its bull found.
// Either way the open then sends flag 1.
TEST_P(BankerBullEngineScreen, TheRearrangeButtonAfterABullWasSelected)
{
    CBankerBullRun run(G(), L"kiv-banker-rearrange");
    const std::string strScript =
        DealtPairLast(run) + Lines({"timeout 60000", "expect-game 200 3 01"}) + run.Cue(L"done") + ClosedWhenAsked();
    ASSERT_TRUE(run.Start(strScript));
    ASSERT_TRUE(run.WaitVisible(BankerBullRes::kIdOpen, true, 60000)) << run.Describe();
    const int nFiveWide = CBankerBullRun::Width(run.OwnCards(true));
    ASSERT_TRUE(run.ClickOwnCard(3));
    ASSERT_TRUE(run.ClickOwnCard(4));
    ASSERT_TRUE(KivTest::PumpMessagesUntil([&] { return BullEnabled(run); }, 20000)) << run.Describe();
    ASSERT_TRUE(WinDriver::ClickButton(run.Button(BankerBullRes::kIdArrange)));
    ASSERT_TRUE(run.AskStillThere(1)) << run.Describe();
    EXPECT_EQ((std::pair<int, int>{5, 0}), run.OwnRows(nFiveWide));
    EXPECT_TRUE(run.Visible(BankerBullRes::kIdOpen));
    if (G().bArrangeUndoes)
    {
        EXPECT_FALSE(BullEnabled(run)) << "nothing is selected after the undo";
        ASSERT_TRUE(run.ClickOwnCard(3));
        ASSERT_TRUE(run.ClickOwnCard(4));
        ASSERT_TRUE(KivTest::PumpMessagesUntil([&] { return BullEnabled(run); }, 20000)) << run.Describe();
        EXPECT_EQ((std::pair<int, int>{3, 2}), run.OwnRows(nFiveWide));
    }
    else
    {
        EXPECT_TRUE(BullEnabled(run)) << "the arrangement found the bull";
    }
    ASSERT_TRUE(WinDriver::ClickButton(run.Button(BankerBullRes::kIdOpen)));
    ASSERT_FALSE(run.WaitForLine(L"lobby.log", "game 200 3 ", 30000).empty()) << run.Describe();
    ASSERT_TRUE(run.AskStillThere(2)) << run.Describe();
    EXPECT_EQ((std::pair<int, int>{3, 2}), run.OwnRows(nFiveWide));
    run.GiveCue(L"done");
    EXPECT_EQ(kPass, run.Wait()) << run.Describe();
    EXPECT_EQ((std::vector<std::string>{"game 200 3 1 01"}), run.Sent(MDM_GF_GAME, SUB_C_BANKER_BULL_OPEN))
        << run.Describe();
}
