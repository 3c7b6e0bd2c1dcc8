// Hornduel from the real lobby: the in-process lobby logs on at the stand-in (a real process
// on 127.0.0.1), enters the sample's Hornduel room and sits down across from the player
// without a link who waits at table 0; the room starts Hornduel.exe, which plays a round
// against the stand-in's table host with real clicks on its buttons: the call or pass on
// the own turn, a stake, the open. The banker's mark, the round's summary in the chat and
// the lobby's user list follow the host; a player who leaves mid-round ends the duel for
// the one left; closing the client stands the user up.
#include "tests/foyer/e2e/BankerBullEndToEndSupport.h"

#include "shared/games/HornduelRecords.h"

#include <string>
#include <vector>

namespace
{
using namespace EndToEnd;

constexpr LPCWSTR kRoomName = L"二人牛牛房";

// The banker mark of the two seats (the view's layout): the upper seat's and the own.
POINT HornduelBankerMark(WORD wViewChair, int cx, int cy)
{
    return wViewChair == 0 ? POINT{cx / 2 - 91, 17} : POINT{cx / 2 - 90, cy - 70};
}

constexpr tagBankerBullGame kHornduel = {"hornduel", "hornduel", HORNDUEL_CHAIRS, 1, HornduelBankerMark};

class HornduelEndToEnd : public BankerBullEndToEnd
{
protected:
    const tagBankerBullGame& Game() const override { return kHornduel; }
};

TEST_F(HornduelEndToEnd, ARoundOfCallStakeAndOpenEndsWithTheHostsScoresAndCloseStandsUp)
{
    CRoomView* pRoom = EnterRoom(kRoomName);
    ASSERT_NE(nullptr, pRoom);
    IClientUserItem* pMe = pRoom->GetMeUserItem();
    ASSERT_NE(nullptr, pMe);
    ASSERT_TRUE(SitAndStart(pRoom, 0, 0, "start 0:10001 1:12001"));
    EXPECT_TRUE(PumpUntil([&] { return !ButtonShown(kBankerBullStart); }, kClientTimeout))
        << "the start button stayed in the round";

    // The sample's first turn is the other player's, who passes (the players without a link
    // of the sample never call); the own pass then leaves the banker to the first turn's chair.
    ASSERT_TRUE(WaitButtonShown(kBankerBullCall)) << "no own call turn; " << HostTrouble();
    ASSERT_TRUE(PumpUntil([&] { return pMe->GetUserStatus() == US_PLAYING; }, kClientTimeout));
    // Nobody is banker yet: what the two mark places show without the mark.
    const KivTest::CCapture upperWithout = BankerMarkArea(0), ownWithout = BankerMarkArea(Game().wOwnView);
    ASSERT_TRUE(AnswerCall(0, 0, false));

    // The other player is banker: its mark shows on the upper seat, none on the own.
    ASSERT_TRUE(WaitServerLines({HostWords(0, "banker 1")}, 1)) << HostTrouble();
    EXPECT_TRUE(WaitBankerMark(0, upperWithout, true)) << "no banker mark on the upper seat";
    EXPECT_TRUE(WaitBankerMark(Game().wOwnView, ownWithout, false)) << "a banker mark on the own seat";
    LONGLONG lStake = 0;
    ASSERT_TRUE(StakeWith(0, 0, 1, lStake)); // the M/2 button

    std::vector<BYTE> hand;
    ASSERT_TRUE(WaitDealt(0, 0, hand));
    SaveShot("deal");
    ASSERT_TRUE(OpenOwn(0, 0, hand));

    // The end: the host's scores in the client's summary and in the lobby's list.
    std::map<WORD, LONGLONG> scores;
    ASSERT_TRUE(WaitEnd(0, scores));
    ASSERT_EQ(2u, scores.size()) << LastServerLine({HostWords(0, "end")});
    EXPECT_NE(0, scores[0]);
    EXPECT_EQ(0, scores[0] + scores[1]) << "a duel's scores sum to zero";
    EXPECT_EQ(0, scores[0] % lStake) << "the own score is the stake times a multiple";
    EXPECT_TRUE(ChatShows(SummaryLine(pMe->GetNickName(), scores[0]), 1)) << "no own line with the host's score";
    EXPECT_TRUE(ChatShows(SummaryLine(L"牛大力", scores[1]), 1)) << "no line of the banker";
    EXPECT_TRUE(WaitButtonShown(kBankerBullStart)) << "no start button after the round";
    SaveShot("result");
    ExpectListFollowsAndCloseStandsUp(pMe, scores[0]);
}

// A room of its own whose player without a link stands up when the lobby says a line in
// the room's chat: the test makes it leave at the stage it chooses.
class HornduelLeaverEndToEnd : public HornduelEndToEnd
{
protected:
    HornduelLeaverEndToEnd() { m_strShotTag = "leaver_"; }
    std::string ScenarioAddition() const override
    {
        return "[room]\nserver-id = 121\nkind-id = 101\nsort-id = 9\nname = 二人牛牛散场房\ntables = 2\nchairs = 2\n"
               "server-type = 1\ntable-game = hornduel\nbase-score = 100\ngame-seed = 12\nbot-delay = 1000\n"
               "bot-call = 0\nevent = on 3/201 stand 12101\n"
               "[room-user]\nroom = 121\nuser-id = 12101\nnick = \"说走就走\"\nscore = 500000\ntable = 0\nchair = 1\n";
    }
};

TEST_F(HornduelLeaverEndToEnd, TheBankerWhoLeavesAfterTheDealEndsTheRoundForThePlayerLeft)
{
    CRoomView* pRoom = EnterRoom(L"二人牛牛散场房");
    ASSERT_NE(nullptr, pRoom);
    IClientUserItem* pMe = pRoom->GetMeUserItem();
    ASSERT_TRUE(SitAndStart(pRoom, 0, 0, "start 0:10001 1:12101"));
    ASSERT_TRUE(WaitButtonShown(kBankerBullCall)) << "no own call turn; " << HostTrouble();
    ASSERT_TRUE(PumpUntil([&] { return pMe->GetUserStatus() == US_PLAYING; }, kClientTimeout));
    const KivTest::CCapture upperWithout = BankerMarkArea(0);
    ASSERT_TRUE(AnswerCall(0, 0, false));
    ASSERT_TRUE(WaitServerLines({HostWords(0, "banker 1")}, 1)) << HostTrouble();
    ASSERT_TRUE(WaitBankerMark(0, upperWithout, true)) << "no banker mark on the upper seat";
    LONGLONG lStake = 0;
    ASSERT_TRUE(StakeWith(0, 0, 0, lStake)); // the full stake
    std::vector<BYTE> hand;
    ASSERT_TRUE(WaitDealt(0, 0, hand));

    // The banker stands up before the own open: the host tells the table (sub 102), one
    // player is left, so the round ends at once and the banker's stakes go to that player.
    SendRoomChat(pRoom, L"我先走了");
    ASSERT_TRUE(WaitServerLines({HostWords(0, "left 1")}, 1)) << HostTrouble();
    std::map<WORD, LONGLONG> scores;
    ASSERT_TRUE(WaitEnd(0, scores));
    EXPECT_EQ(0u, ServerLines({HostWords(0, "open 0")})) << "the round waited for the own open";
    EXPECT_GT(scores[0], 0);
    EXPECT_EQ(0, scores[0] % lStake);
    EXPECT_EQ(0, scores[0] + scores[1]);
    // The end leaves the banker's mark for the result; the one left player's cleared it.
    EXPECT_TRUE(WaitBankerMark(0, upperWithout, false)) << "the banker mark stayed with one player left";
    // The client named the chair that left "#" when the host told it.
    EXPECT_TRUE(ChatShows(SummaryLine(L"#", scores[1]), 1)) << "the leaver's line does not show it left";
    EXPECT_TRUE(ChatShows(SummaryLine(pMe->GetNickName(), scores[0]), 1));
    EXPECT_TRUE(WaitButtonShown(kBankerBullStart)) << "no start button after the round";
    SaveShot("end");
    EXPECT_TRUE(PumpUntil([&] { return pMe->GetUserScore() == kOwnScore + scores[0]; }, kClientTimeout));
    ASSERT_TRUE(WinDriver::ClickButton(WinDriver::FindChildById(m_hFrame, kFrameClose)));
    ASSERT_TRUE(WaitClientEnded());
    EXPECT_EQ(0u, ServerLines({HostWords(0, "refused")}));
}
// Stakes and scores beyond 32 bits: a room whose base and players' scores make a largest
// stake of 6,000,000,000, played by an account of 30,000,000,000.
class HornduelLargeStakesEndToEnd : public HornduelEndToEnd
{
protected:
    HornduelLargeStakesEndToEnd() { m_strShotTag = "large_"; }
    static constexpr LONGLONG kRichScore = 30000000000;
    LPCWSTR LogonAccount() const override { return L"whale"; }
    std::string ScenarioAddition() const override
    {
        return "[user]\naccount = whale\npassword = demo123\ngame-id = 880077\nuser-id = 10077\nnick = \"大户\"\n"
               "score = 30000000000\n"
               "[room]\nserver-id = 122\nkind-id = 101\nsort-id = 10\nname = 二人牛牛大注房\ntables = 2\nchairs = 2\n"
               "server-type = 1\ntable-game = hornduel\nbase-score = 100000000\nstake-times = 100\ngame-seed = 12\n"
               "bot-delay = 1000\n"
               "[room-user]\nroom = 122\nuser-id = 12201\nnick = \"富豪\"\nscore = 30000000000\ntable = 0\nchair = 1\n";
    }
};

TEST_F(HornduelLargeStakesEndToEnd, StakesAndScoresBeyond32BitsShowWhole)
{
    CRoomView* pRoom = EnterRoom(L"二人牛牛大注房");
    ASSERT_NE(nullptr, pRoom);
    IClientUserItem* pMe = pRoom->GetMeUserItem();
    ASSERT_EQ(kRichScore, pMe->GetUserScore());
    ASSERT_TRUE(SitAndStart(pRoom, 0, 0, "start 0:10077 1:12201"));
    ASSERT_TRUE(AnswerCall(0, 0, false));
    ASSERT_TRUE(WaitServerLines({HostWords(0, "banker 1")}, 1)) << HostTrouble();
    // The buttons' captions are the host's 6,000,000,000 and its parts, whole.
    ASSERT_EQ("6000000000", std::to_string(NumberAfter(LastServerLine({HostWords(0, "max ")}), " 0:")));
    LONGLONG lStake = 0;
    ASSERT_TRUE(StakeWith(0, 0, 0, lStake));
    EXPECT_EQ(6000000000, lStake);
    std::vector<BYTE> hand;
    ASSERT_TRUE(WaitDealt(0, 0, hand));
    ASSERT_TRUE(OpenOwn(0, 0, hand));
    std::map<WORD, LONGLONG> scores;
    ASSERT_TRUE(WaitEnd(0, scores));
    EXPECT_EQ(0, scores[0] % lStake);
    EXPECT_GT(scores[0] > 0 ? scores[0] : -scores[0], LONGLONG(0xFFFFFFFF)) << "a round of 32 bits";
    EXPECT_TRUE(ChatShows(SummaryLine(pMe->GetNickName(), scores[0]), 1)) << "the own line is not the host's score";
    EXPECT_TRUE(ChatShows(SummaryLine(L"富豪", scores[1]), 1));
    SaveShot("result");
    EXPECT_TRUE(PumpUntil([&] { return pMe->GetUserScore() == kRichScore + scores[0]; }, kClientTimeout))
        << "the lobby's list did not follow: " << pMe->GetUserScore();
    ASSERT_TRUE(WinDriver::ClickButton(WinDriver::FindChildById(m_hFrame, kFrameClose)));
    ASSERT_TRUE(WaitClientEnded());
    EXPECT_EQ(0u, ServerLines({HostWords(0, "refused")}));
}
} // namespace
