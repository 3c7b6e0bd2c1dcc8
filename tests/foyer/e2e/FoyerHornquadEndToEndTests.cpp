// Hornquad from the real lobby: the in-process lobby logs on at the stand-in (a real process
// on 127.0.0.1), enters the sample's Hornquad room and takes the free chair of table 0,
// where three players without a link wait; the room starts Hornquad.exe, which plays a round
// against the stand-in's table host with real clicks on its buttons: the pass on the own
// call turn, a stake, the open. The banker's mark, the round's summary in the chat and the
// lobby's user list follow the host; a player who leaves mid-round leaves the round to the
// three others; closing the client stands the user up.
#include "tests/foyer/e2e/BankerBullEndToEndSupport.h"

#include "shared/games/HornquadRecords.h"

#include <string>
#include <vector>

namespace
{
using namespace EndToEnd;

constexpr LPCWSTR kRoomName = L"四人牛牛房";

// The banker mark of the four seats (the view's layout): top, right, the own (bottom), left.
POINT HornquadBankerMark(WORD wViewChair, int cx, int cy)
{
    switch (wViewChair)
    {
    case 0: return POINT{cx / 2 - 140, 92};
    case 1: return POINT{cx - 128, cy / 2 + 47};
    case 2: return POINT{cx / 2 - 140, cy - 120};
    default: return POINT{56, cy / 2 + 47};
    }
}

constexpr tagBankerBullGame kHornquad = {"hornquad", "hornquad", HORNQUAD_CHAIRS, 2, HornquadBankerMark};

class HornquadEndToEnd : public BankerBullEndToEnd
{
protected:
    const tagBankerBullGame& Game() const override { return kHornquad; }

    // What the four mark places show while nobody is banker.
    std::vector<KivTest::CCapture> MarkAreas() const
    {
        std::vector<KivTest::CCapture> areas;
        for (WORD wView = 0; wView < HORNQUAD_CHAIRS; ++wView)
            areas.push_back(BankerMarkArea(wView));
        return areas;
    }
    // The banker's chair of the host's line, its mark on its seat and on no other.
    ::testing::AssertionResult WaitBanker(WORD wTable, const std::vector<KivTest::CCapture>& without, WORD& wBanker)
    {
        if (!WaitServerLines({HostWords(wTable, "banker ")}, 1))
            return ::testing::AssertionFailure() << "no banker; " << HostTrouble();
        wBanker = WORD(NumberAfter(LastServerLine({HostWords(wTable, "banker ")}), HostWords(wTable, "banker ")));
        if (wBanker == 0 || wBanker >= HORNQUAD_CHAIRS)
            return ::testing::AssertionFailure() << "the own chair or none is banker: "
                                                 << LastServerLine({HostWords(wTable, "banker ")});
        for (WORD c = 0; c < HORNQUAD_CHAIRS; ++c)
        {
            const WORD wView = ViewChairOf(c, 0);
            if (!WaitBankerMark(wView, without[wView], c == wBanker))
                return ::testing::AssertionFailure() << "chair " << c << " (view " << wView << ") "
                                                     << (c == wBanker ? "lacks" : "has") << " the banker mark";
        }
        return ::testing::AssertionSuccess();
    }
};

TEST_F(HornquadEndToEnd, ARoundOfFourEndsWithTheHostsScoresAndCloseStandsUp)
{
    CRoomView* pRoom = EnterRoom(kRoomName);
    ASSERT_NE(nullptr, pRoom);
    IClientUserItem* pMe = pRoom->GetMeUserItem();
    ASSERT_NE(nullptr, pMe);
    ASSERT_TRUE(SitAndStart(pRoom, 0, 0, "start 0:10001 1:14001 2:14002 3:14003"));
    EXPECT_TRUE(PumpUntil([&] { return !ButtonShown(kBankerBullStart); }, kClientTimeout))
        << "the start button stayed in the round";

    // The own turn comes after chair 3's, the sample's first (its players without a link
    // pass); when all passed the banker is the chair of the first turn.
    ASSERT_TRUE(WaitButtonShown(kBankerBullCall)) << "no own call turn; " << HostTrouble();
    ASSERT_TRUE(PumpUntil([&] { return pMe->GetUserStatus() == US_PLAYING; }, kClientTimeout));
    const std::vector<KivTest::CCapture> without = MarkAreas();
    ASSERT_TRUE(AnswerCall(0, 0, false));
    WORD wBanker = 0;
    ASSERT_TRUE(WaitBanker(0, without, wBanker));
    EXPECT_EQ(3, wBanker) << "not the first turn's chair";
    LONGLONG lStake = 0;
    ASSERT_TRUE(StakeWith(0, 0, 2, lStake)); // the M/3 button

    std::vector<BYTE> hand;
    ASSERT_TRUE(WaitDealt(0, 0, hand));
    SaveShot("deal");
    ASSERT_TRUE(OpenOwn(0, 0, hand));

    // The end: every chair's score, summed to zero, in the client's summary; the own one
    // in the lobby's list.
    std::map<WORD, LONGLONG> scores;
    ASSERT_TRUE(WaitEnd(0, scores));
    ASSERT_EQ(4u, scores.size()) << LastServerLine({HostWords(0, "end")});
    EXPECT_EQ(0, scores[0] + scores[1] + scores[2] + scores[3]) << "the round's scores sum to zero";
    EXPECT_NE(0, scores[0]);
    EXPECT_EQ(0, scores[0] % lStake) << "the own score is the stake times a multiple";
    const LPCWSTR names[HORNQUAD_CHAIRS] = {pMe->GetNickName(), L"牛二", L"小美", L"大刘"};
    for (WORD c = 0; c < HORNQUAD_CHAIRS; ++c)
    {
        if (scores[c] != 0)
        {
            EXPECT_TRUE(ChatShows(SummaryLine(names[c], scores[c]), 1)) << "no summary line of chair " << c;
        }
    }
    EXPECT_TRUE(WaitButtonShown(kBankerBullStart)) << "no start button after the round";
    SaveShot("result");
    ExpectListFollowsAndCloseStandsUp(pMe, scores[0]);
}

// A room of its own whose player at chair 2 stands up when the lobby says a line in the
// room's chat: the test makes it leave after the deal.
class HornquadLeaverEndToEnd : public HornquadEndToEnd
{
protected:
    HornquadLeaverEndToEnd() { m_strShotTag = "leaver_"; }
    static constexpr WORD kLeaver = 2;
    std::string ScenarioAddition() const override
    {
        return "[room]\nserver-id = 141\nkind-id = 102\nsort-id = 9\nname = 四人牛牛散场房\ntables = 2\nchairs = 4\n"
               "server-type = 1\ntable-game = hornquad\nbase-score = 100\ngame-seed = 14\nbot-delay = 1000\n"
               "bot-call = 0\nevent = on 3/201 stand 14102\n"
               "[room-user]\nroom = 141\nuser-id = 14101\nnick = \"甲\"\nscore = 300000\ntable = 0\nchair = 1\n"
               "[room-user]\nroom = 141\nuser-id = 14102\nnick = \"说走就走\"\nscore = 300000\ntable = 0\nchair = 2\n"
               "[room-user]\nroom = 141\nuser-id = 14103\nnick = \"丙\"\nscore = 300000\ntable = 0\nchair = 3\n";
    }
};

TEST_F(HornquadLeaverEndToEnd, APlayerWhoLeavesAfterTheDealLosesItsStakeAndTheRoundGoesOn)
{
    CRoomView* pRoom = EnterRoom(L"四人牛牛散场房");
    ASSERT_NE(nullptr, pRoom);
    IClientUserItem* pMe = pRoom->GetMeUserItem();
    ASSERT_TRUE(SitAndStart(pRoom, 0, 0, "start 0:10001 1:14101 2:14102 3:14103"));
    ASSERT_TRUE(WaitButtonShown(kBankerBullCall)) << "no own call turn; " << HostTrouble();
    ASSERT_TRUE(PumpUntil([&] { return pMe->GetUserStatus() == US_PLAYING; }, kClientTimeout));
    const std::vector<KivTest::CCapture> without = MarkAreas();
    ASSERT_TRUE(AnswerCall(0, 0, false));
    WORD wBanker = 0;
    ASSERT_TRUE(WaitBanker(0, without, wBanker));
    ASSERT_NE(kLeaver, wBanker) << "the scenario's leaver is to be a player, not the banker";
    LONGLONG lStake = 0;
    ASSERT_TRUE(StakeWith(0, 0, 0, lStake));
    std::vector<BYTE> hand;
    ASSERT_TRUE(WaitDealt(0, 0, hand));

    // Chair 2 stands up: the host tells the table (sub 102); three still play, so the
    // banker keeps its mark and the round waits for the own open.
    SendRoomChat(pRoom, L"我先走了");
    ASSERT_TRUE(WaitServerLines({HostWords(0, "left 2")}, 1)) << HostTrouble();
    ASSERT_TRUE(ButtonShown(kBankerBullOpen)) << "the open button went with the leaver";
    EXPECT_EQ(0u, ServerLines({HostWords(0, "end")})) << "the round ended with three players left";
    const WORD wBankerView = ViewChairOf(wBanker, 0);
    EXPECT_TRUE(WaitBankerMark(wBankerView, without[wBankerView], true)) << "the banker mark went with a player";
    SaveShot("left");
    ASSERT_TRUE(OpenOwn(0, 0, hand));
    std::map<WORD, LONGLONG> scores;
    ASSERT_TRUE(WaitEnd(0, scores));
    EXPECT_EQ(0, scores[0] + scores[1] + scores[2] + scores[3]);
    EXPECT_LT(scores[kLeaver], 0) << "the leaver's stake settles as lost";
    // The client named the chair that left "#" when the host told it.
    EXPECT_TRUE(ChatShows(SummaryLine(L"#", scores[kLeaver]), 1)) << "the leaver's line does not show it left";
    SaveShot("end");
    EXPECT_TRUE(PumpUntil([&] { return pMe->GetUserScore() == kOwnScore + scores[0]; }, kClientTimeout));
    ASSERT_TRUE(WinDriver::ClickButton(WinDriver::FindChildById(m_hFrame, kFrameClose)));
    ASSERT_TRUE(WaitClientEnded());
    EXPECT_EQ(0u, ServerLines({HostWords(0, "refused")}));
}
} // namespace
