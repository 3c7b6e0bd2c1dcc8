// The stand-in's Hornduel and Hornquad tables over TCP beyond a plain round:
// what they refuse, players who leave, and the scenes of every status.
#include <winsock2.h>
#include <windows.h>

#include "tools/standin-server/tests/BankerBullTestSupport.h"

#include "shared/ChannelRecords.h"
#include "shared/games/HornduelRecords.h"

#include <gtest/gtest.h>

// Messages the table refuses, or the host refuses for their stage, chair or
// amount, are logged and change nothing: the round goes on as if they had not
// come. Control requests are taken.
TEST(BankerBullHost, MessagesTheTableOrTheStageRefusesChangeNothing)
{
    const tagGame& game = kDuel;
    CRoomServer server;
    // Clocks that never run out while the cases are sent.
    ASSERT_TRUE(server.Start(Scenario(game, "call-timeout = 600000\nstake-timeout = 600000\nopen-timeout = 600000\n")));
    auto alice = NewSeat(server, game, L"alice", kAlice, 0, kAliceScore);
    auto bob = NewSeat(server, game, L"bob", kBob, 1, kBobScore);
    SitAll({alice.get(), bob.get()}, 0);
    ReadyAll({alice.get(), bob.get()});
    // The server picks who is asked first, so the test reads the chair from the message and names
    // the seats by role from here on.
    const WORD first =
        Record<tagBankerBullCallTurn>(Last(Await(alice->Link, Is(MDM_GF_GAME, SUB_S_BANKER_BULL_CALL_TURN)))).wCallUser;
    // Bob's copy of the first turn is read off his link here. Left unread, it would turn up in the
    // later check that nobody else had a turn whenever bob is the other seat.
    Await(bob->Link, Is(MDM_GF_GAME, SUB_S_BANKER_BULL_CALL_TURN));
    tagSeat& turn = first == 0 ? *alice : *bob;
    tagSeat& other = first == 0 ? *bob : *alice;
    const std::string turnLink = LinkOf(server, game, turn.dwUser);
    const std::string otherLink = LinkOf(server, game, other.dwUser);
    struct tagCase
    {
        const char* name;
        tagSeat* from;
        WORD sub;
        std::vector<BYTE> data;
        // The log line is what proves a message was handled, since a refusal sends nothing to wait
        // for. The lines expected in this test differ from one another, so an earlier refusal
        // cannot pass for a later one.
        std::string logged;
    };
    // Two layers refuse. A wrong size, side or number is logged with the message numbers and size,
    // without the host's prefix; a wrong stage, chair or amount is logged by the host through this
    // helper.
    const auto host = [&](const std::string& text) { return HostLine(game, 0, text); };
    // A call is exactly one byte, so two bytes are too long and none too short. The last two
    // entries are control requests, which are logged as taken and still must not move the round.
    const std::vector<tagCase> calling = {
        {"a call out of turn", &other, SUB_C_BANKER_BULL_CALL, Call(true), host("refused " + otherLink + " 1 out-of-turn")},
        {"a call a byte too long", &turn, SUB_C_BANKER_BULL_CALL, {1, 0}, "refused " + turnLink + " 200/1 size 2 too-long"},
        {"an empty call", &turn, SUB_C_BANKER_BULL_CALL, {}, "refused " + turnLink + " 200/1 size 0 too-short"},
        {"a stake while calling", &other, SUB_C_BANKER_BULL_STAKE, Stake(25), host("refused " + otherLink + " 2 out-of-turn")},
        {"an open before the deal", &turn, SUB_C_BANKER_BULL_OPEN, {1}, host("refused " + turnLink + " 3 out-of-turn")},
        {"a server's message", &turn, SUB_S_BANKER_BULL_STAKE_OPEN, std::vector<BYTE>(10, 0),
         "refused " + turnLink + " 200/100 size 10 wrong-side"},
        {"the dropped 107 from a client", &turn, SUB_S_BANKER_BULL_IGNORED, {}, "refused " + turnLink + " 200/107 size 0 wrong-side"},
        {"no such message", &turn, 9, {}, "refused " + turnLink + " 200/9 size 0 unknown"},
        {"a control request of Hornquad's size", &turn, SUB_C_HORNDUEL_CONTROL_5, std::vector<BYTE>(7, 0),
         "refused " + turnLink + " 200/5 size 7 too-short"},
        {"a control request", &turn, SUB_C_BANKER_BULL_CONTROL_12, std::vector<BYTE>(4, 0),
         host("take " + turnLink + " 200/12")},
        {"an empty control request", &other, SUB_C_BANKER_BULL_CONTROL_13, {}, host("take " + otherLink + " 200/13")},
    };
    for (const tagCase& c : calling)
    {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(c.from->Link.Send(MDM_GF_GAME, c.sub, c.data));
        EXPECT_TRUE(server.WaitForLog(c.logged));
    }
    // Still the first turn: it calls and is banker.
    ASSERT_TRUE(turn.Link.Send(MDM_GF_GAME, SUB_C_BANKER_BULL_CALL, Call(true)));
    // The first player to call becomes banker at once, so the stake stage has to follow without a
    // second turn among the frames read on the way.
    std::vector<tagFrame> seen = Await(other.Link, Is(MDM_GF_GAME, SUB_S_BANKER_BULL_STAKE_OPEN));
    EXPECT_TRUE(Only(seen, Is(MDM_GF_GAME, SUB_S_BANKER_BULL_CALL_TURN)).empty()) << "nobody else had a turn";
    const tagBankerBullStakeOpen open = Record<tagBankerBullStakeOpen>(Last(seen));
    EXPECT_EQ(turn.wChair, open.wBankerUser);
    const LONGLONG most = open.lMaxStake;
    // Pinned as a number because the log lines below spell out amounts derived from it: 1001, 501
    // and -1000.
    ASSERT_EQ(1000, most);
    // A stake is eight bytes; this one carries a valid amount and a ninth byte, so its size alone
    // is the reason to refuse it.
    std::vector<BYTE> tooLong = Stake(most);
    tooLong.push_back(0);
    // With a max of 1000 the offered stakes are 1000, 500, 333 and 250. 501 is therefore below the
    // max and still refused, while 1000 is refused from the banker because the banker does not
    // stake.
    const std::vector<tagCase> staking = {
        {"the banker's stake", &turn, SUB_C_BANKER_BULL_STAKE, Stake(most), host("refused " + turnLink + " 2 out-of-turn")},
        {"above the max", &other, SUB_C_BANKER_BULL_STAKE, Stake(most + 1), host("refused " + otherLink + " 2 stake 1001")},
        {"not one of the four", &other, SUB_C_BANKER_BULL_STAKE, Stake(most / 2 + 1),
         host("refused " + otherLink + " 2 stake 501")},
        {"nothing", &other, SUB_C_BANKER_BULL_STAKE, Stake(0), host("refused " + otherLink + " 2 stake 0")},
        {"a negative stake", &other, SUB_C_BANKER_BULL_STAKE, Stake(-most), host("refused " + otherLink + " 2 stake -1000")},
        {"a stake a byte too long", &other, SUB_C_BANKER_BULL_STAKE, tooLong, "refused " + otherLink + " 200/2 size 9 too-long"},
        {"a stake a byte short", &other, SUB_C_BANKER_BULL_STAKE, std::vector<BYTE>(7, 0),
         "refused " + otherLink + " 200/2 size 7 too-short"},
    };
    for (const tagCase& c : staking)
    {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(c.from->Link.Send(MDM_GF_GAME, c.sub, c.data));
        EXPECT_TRUE(server.WaitForLog(c.logged));
    }
    // 1000 / 3 rounds down to 333, the third of the offered stakes. It is the one stake the round
    // waits for, so the deal follows it.
    ASSERT_TRUE(other.Link.Send(MDM_GF_GAME, SUB_C_BANKER_BULL_STAKE, Stake(most / 3)));
    seen = Await(turn.Link, Is(MDM_GF_GAME, SUB_S_BANKER_BULL_DEAL));
    // The banker's link was last read at its call turn, so these frames cover the whole stake
    // stage. A refused stake that had been broadcast would be counted here.
    const std::vector<tagFrame> stakes = Only(seen, Is(MDM_GF_GAME, SUB_S_BANKER_BULL_ADD_STAKE));
    ASSERT_EQ(1u, stakes.size()) << "only the offered stake was told";
    EXPECT_EQ(other.wChair, Record<tagBankerBullAddStake>(stakes[0]).wChairID);
    EXPECT_EQ(most / 3, Record<tagBankerBullAddStake>(stakes[0]).lStake);
    const Cards hands = CardsOf(game, Last(seen));
    // Two hands of five cards fill bytes 0 to 9, which puts the pad byte at 10.
    EXPECT_EQ(0, Last(seen).Data[10]) << "Hornduel's pad byte";

    ASSERT_TRUE(other.Link.Send(MDM_GF_GAME, SUB_C_BANKER_BULL_OPEN, {1, 1}));
    EXPECT_TRUE(server.WaitForLog("refused " + otherLink + " 200/3 size 2 too-long"));
    // This open has to reach the banker before the next one is sent, so that the second is refused
    // as a repeat.
    ASSERT_TRUE(other.Link.Send(MDM_GF_GAME, SUB_C_BANKER_BULL_OPEN, {1}));
    Await(turn.Link, Is(MDM_GF_GAME, SUB_S_BANKER_BULL_OPEN_CARD));
    ASSERT_TRUE(other.Link.Send(MDM_GF_GAME, SUB_C_BANKER_BULL_OPEN, {1}));
    EXPECT_TRUE(server.WaitForLog(host("refused " + otherLink + " 3 out-of-turn")));
    // The banker opens with 0 where the player sent 1; either value counts as opening, and the
    // round ends once both have done so.
    ASSERT_TRUE(turn.Link.Send(MDM_GF_GAME, SUB_C_BANKER_BULL_OPEN, {0}));
    seen = Await(turn.Link, Is(MDM_GF_GAME, SUB_S_BANKER_BULL_GAME_END));
    // The player's open was already read off this link, so the one left is the banker's. A
    // repeated open that got through would make two.
    EXPECT_EQ(1u, Only(seen, Is(MDM_GF_GAME, SUB_S_BANKER_BULL_OPEN_CARD)).size());
    // The expected result is worked out from the accepted stake alone, so a refused message that
    // had altered the round would show up as a different score.
    Scores staked{};
    staked[other.wChair] = most / 3;
    EXPECT_EQ(Settle(game, turn.wChair, hands, staked), ScoresOf(game, Last(seen)));
}

// A player who leaves mid-round: the table hears of it, the round goes on
// without it and its stake settles as lost.
TEST(BankerBullHost, APlayerWhoLeavesMidRoundLosesItsStakeAndTheRoundGoesOn)
{
    const tagGame& game = kQuad;
    CRoomServer server;
    ASSERT_TRUE(server.Start(Scenario(game)));
    auto alice = NewSeat(server, game, L"alice", kAlice, 0, kAliceScore);
    auto bob = NewSeat(server, game, L"bob", kBob, 1, kBobScore);
    // Chair 2 stays empty, so a seat's place in the list is not its chair: carol is seats[2] but
    // sits on chair 3. Hence AtChair looks the caller up by chair.
    auto carol = NewSeat(server, game, L"carol", kCarol, 3, kCarolScore);
    std::vector<tagSeat*> seats = {alice.get(), bob.get(), carol.get()};
    SitAll(seats, 0);
    ReadyAll(seats);
    const WORD first =
        Record<tagBankerBullCallTurn>(Last(Await(alice->Link, Is(MDM_GF_GAME, SUB_S_BANKER_BULL_CALL_TURN)))).wCallUser;
    ASSERT_TRUE(AtChair(seats, first)->Link.Send(MDM_GF_GAME, SUB_C_BANKER_BULL_CALL, Call(true)));
    // The max is read from each seat's own message because it depends on that player's score, and
    // one seat's value need not hold for another.
    Scores most{};
    for (tagSeat* seat : seats)
        most[seat->wChair] = Record<tagBankerBullStakeOpen>(
                                 Last(Await(seat->Link, Is(MDM_GF_GAME, SUB_S_BANKER_BULL_STAKE_OPEN))))
                                 .lMaxStake;
    Scores stakes{};
    // Any of the three may have been asked first. If bob is banker he has no stake to place, and
    // the test then covers a banker who leaves instead.
    if (first != 1)
    {
        ASSERT_TRUE(bob->Link.Send(MDM_GF_GAME, SUB_C_BANKER_BULL_STAKE, Stake(most[1])));
        // Alice seeing the stake proves it is on the table before bob goes; otherwise his leaving
        // could come first and there would be nothing to lose.
        Await(alice->Link, Is(MDM_GF_GAME, SUB_S_BANKER_BULL_ADD_STAKE));
        stakes[1] = most[1];
    }
    // The lobby's link goes: bob leaves the room with his stake on the table.
    bob.reset();
    std::vector<tagFrame> seen = Await(alice->Link, Is(MDM_GF_GAME, SUB_S_BANKER_BULL_PLAYER_LEFT));
    EXPECT_EQ(1, Record<tagBankerBullPlayerLeft>(Last(seen)).wChairID);
    EXPECT_TRUE(server.WaitForLog(HostLine(game, 0, "left 1")));
    // Bob is gone, so the deal waits for these two alone, less the banker if it is one of them.
    // When bob was the banker, both stake.
    for (tagSeat* seat : {alice.get(), carol.get()})
    {
        if (seat->wChair == first)
            continue;
        ASSERT_TRUE(seat->Link.Send(MDM_GF_GAME, SUB_C_BANKER_BULL_STAKE, Stake(most[seat->wChair])));
        stakes[seat->wChair] = most[seat->wChair];
    }
    seen = Await(alice->Link, Is(MDM_GF_GAME, SUB_S_BANKER_BULL_DEAL));
    const Cards hands = CardsOf(game, Last(seen));
    // Bob left before the deal, so chairs 0 and 3 are the ones named as holding hands.
    ExpectOneDeck(game, hands, {true, false, false, true});
    for (tagSeat* seat : {alice.get(), carol.get()})
        ASSERT_TRUE(seat->Link.Send(MDM_GF_GAME, SUB_C_BANKER_BULL_OPEN, {1}));
    seen = Await(alice->Link, Is(MDM_GF_GAME, SUB_S_BANKER_BULL_GAME_END));
    const Scores result = ScoresOf(game, Last(seen));
    // The fifth argument marks chair 1 as left, which makes its stake lose whatever the cards say.
    EXPECT_EQ(Settle(game, first, hands, stakes, {false, true, false, false}), result);
    // What the players lose the banker wins, so the scores cancel out even with a leaver among
    // them.
    EXPECT_EQ(0, result[0] + result[1] + result[2] + result[3]);
    if (first != 1)
    {
        // The multiple is the banker's, as the leaver has no hand to compare: a stake of 200
        // against a hand paying double costs 400. With bob as banker this sum does not apply,
        // since his result depends on the others' hands.
        EXPECT_EQ(-stakes[1] * game.Times(hands[first].data()), result[1]) << "bob's stake went to the banker";
    }
    // Bob is left out because he is no longer in the room. The others' room scores are their
    // starting scores plus this round's result.
    ExpectRoomScores(alice->Link, {{kAlice, kAliceScore + result[0]}, {kCarol, kCarolScore + result[3]}});

    // The next round goes without bob.
    ReadyAll({alice.get(), carol.get()});
    // Two ready players are enough to start, and the turn must not go to the chair that bob left
    // empty.
    seen = Await(alice->Link, Is(MDM_GF_GAME, SUB_S_BANKER_BULL_CALL_TURN));
    EXPECT_NE(1, Record<tagBankerBullCallTurn>(Last(seen)).wCallUser);
}

// With fewer than two players left the round ends at once; before a banker was
// found nobody wins or loses, and the banker is none, never chair 0.
TEST(BankerBullHost, ARoundLeftWithOnePlayerEndsAtOnce)
{
    const tagGame& game = kDuel;
    CRoomServer server;
    ASSERT_TRUE(server.Start(Scenario(game)));
    auto alice = NewSeat(server, game, L"alice", kAlice, 0, kAliceScore);
    auto bob = NewSeat(server, game, L"bob", kBob, 1, kBobScore);
    SitAll({alice.get(), bob.get()}, 0);
    ReadyAll({alice.get(), bob.get()});
    // Waiting for the turn makes sure the round has begun and is still without a banker when bob
    // leaves.
    Await(alice->Link, Is(MDM_GF_GAME, SUB_S_BANKER_BULL_CALL_TURN));
    bob.reset();
    std::vector<tagFrame> seen = Await(alice->Link, Is(MDM_GF_GAME, SUB_S_BANKER_BULL_GAME_END));
    // The leave message has to come before the end of the round, and once, so it is looked for
    // among the frames read on the way to the end.
    ASSERT_EQ(1u, Only(seen, Is(MDM_GF_GAME, SUB_S_BANKER_BULL_PLAYER_LEFT)).size());
    EXPECT_EQ(1, Record<tagBankerBullPlayerLeft>(Only(seen, Is(MDM_GF_GAME, SUB_S_BANKER_BULL_PLAYER_LEFT))[0]).wChairID);
    EXPECT_EQ(Scores{}, ScoresOf(game, Last(seen)));
    // The log still lists the chair that left. Its banker field tells a round without a banker
    // apart from one whose banker sat on chair 0.
    EXPECT_TRUE(server.WaitForLog(HostLine(game, 0, "end 0:0 1:0 banker none")));
    ExpectRoomScores(alice->Link, {{kAlice, kAliceScore}});
    // The table has to be back in its free status, not stuck in the calling stage of the round
    // that ended.
    EXPECT_EQ(BANKER_BULL_STATUS_FREE, SceneOf(alice->Link).first);
}

// Every status's scene, for a user who sat down mid-round (late join, not
// playing) and for a looker-on, carries the round as it is and the history.
class BankerBullScenes : public testing::TestWithParam<const tagGame*>
{
};

TEST_P(BankerBullScenes, ALateSitterAndALookerOnGetTheRoundAsItIs)
{
    const tagGame& game = *GetParam();
    CRoomServer server;
    // Dynamic joining lets carol sit down at a playing table.
    ASSERT_TRUE(server.Start(Scenario(
        game, "server-rule = 16\ncall-timeout = 600000\nstake-timeout = 600000\nopen-timeout = 600000\n")));
    auto alice = NewSeat(server, game, L"alice", kAlice, 0, kAliceScore);
    auto bob = NewSeat(server, game, L"bob", kBob, 1, kBobScore);
    SitAll({alice.get(), bob.get()}, 0);
    ReadyAll({alice.get(), bob.get()});
    const WORD first =
        Record<tagBankerBullCallTurn>(Last(Await(alice->Link, Is(MDM_GF_GAME, SUB_S_BANKER_BULL_CALL_TURN)))).wCallUser;
    tagSeat& banker = first == 0 ? *alice : *bob;
    tagSeat& player = first == 0 ? *bob : *alice;

    // Dave looks on alice's chair; in Hornquad carol sits down on chair 3.
    auto dave = NewSeat(server, game, L"dave", kDave, 0, 4000);
    ASSERT_TRUE(dave->Link.Send(MDM_GR_USER, SUB_GR_USER_LOOKON, LookonRequest(0, 0)));
    Await(dave->Link, StatusIs(kDave, US_LOOKON));
    // Declared outside the branch because the watchers keep a pointer to her link, which has to
    // live until the end of the test. It stays null in Hornduel, where both chairs are taken and
    // nobody can sit down late.
    std::unique_ptr<tagSeat> carol;
    // The second value is the late-join flag expected in the scene: 0 for the looker-on, 1 for the
    // late sitter.
    std::vector<std::pair<CLogonLink*, BYTE>> watchers = {{&dave->Link, 0}};
    if (game.chairs == 4)
    {
        carol = NewSeat(server, game, L"carol", kCarol, 3, kCarolScore);
        SitAll({carol.get()}, 0);
        watchers.emplace_back(&carol->Link, 1);
    }
    // Carol sits on chair 3 but is not marked as playing, because the round began without her.
    const std::vector<BYTE> playing = game.chairs == 2 ? std::vector<BYTE>{1, 1} : std::vector<BYTE>{1, 1, 0, 0};
    for (const auto& [link, late] : watchers)
    {
        SCOPED_TRACE(late ? "late sitter, calling" : "looker-on, calling");
        // Nobody has called yet, so the scene must still name the first caller, and the totals are
        // zero because no round has been settled.
        const tagScene scene = ReadScene(game, *link);
        EXPECT_EQ(BANKER_BULL_STATUS_CALL, scene.cbStatus);
        EXPECT_EQ(first, scene.wCallUser);
        EXPECT_EQ(late, scene.cbLateJoin);
        EXPECT_EQ(playing, scene.Playing);
        EXPECT_EQ(Scores{}, scene.Total);
    }

    ASSERT_TRUE(banker.Link.Send(MDM_GF_GAME, SUB_C_BANKER_BULL_CALL, Call(true)));
    const LONGLONG most =
        Record<tagBankerBullStakeOpen>(Last(Await(player.Link, Is(MDM_GF_GAME, SUB_S_BANKER_BULL_STAKE_OPEN))))
            .lMaxStake;
    // The same message reaches those who do not play, with the banker filled in and a max stake of
    // 0.
    for (const auto& [link, late] : watchers)
    {
        const tagBankerBullStakeOpen open =
            Record<tagBankerBullStakeOpen>(Last(Await(*link, Is(MDM_GF_GAME, SUB_S_BANKER_BULL_STAKE_OPEN))));
        EXPECT_EQ(0, open.lMaxStake) << "no stake for one who does not play";
        EXPECT_EQ(banker.wChair, open.wBankerUser);
    }
    // The max stake in a scene is that of whoever asks: the player gets the amount told at the
    // start of the stage, the banker 0.
    const std::vector<std::pair<CLogonLink*, LONGLONG>> stakers = {{&player.Link, most}, {&banker.Link, 0}};
    for (const auto& [link, expected] : stakers)
    {
        const tagScene scene = ReadScene(game, *link);
        EXPECT_EQ(BANKER_BULL_STATUS_STAKE, scene.cbStatus);
        EXPECT_EQ(0, scene.cbLateJoin);
        EXPECT_EQ(expected, scene.lMaxStake) << "the asker's own max stake";
    }
    for (const auto& [link, late] : watchers)
    {
        SCOPED_TRACE(late ? "late sitter, staking" : "looker-on, staking");
        const tagScene scene = ReadScene(game, *link);
        EXPECT_EQ(BANKER_BULL_STATUS_STAKE, scene.cbStatus);
        EXPECT_EQ(late, scene.cbLateJoin);
        EXPECT_EQ(0, scene.lMaxStake);
        EXPECT_EQ(banker.wChair, scene.wBanker);
        EXPECT_EQ(playing, scene.Playing);
        // Read before the player stakes, so the stakes are still zero for every chair.
        EXPECT_EQ(Scores{}, scene.Stakes);
    }
    if (carol != nullptr)
    {
        // The refusal has to name the turn and not the amount: carol is turned away for not
        // playing, before her stake is looked at.
        ASSERT_TRUE(carol->Link.Send(MDM_GF_GAME, SUB_C_BANKER_BULL_STAKE, Stake(1)));
        EXPECT_TRUE(server.WaitForLog(
            HostLine(game, 0, "refused " + LinkOf(server, game, kCarol) + " 2 out-of-turn")));
    }

    // The player is the only one to stake, so this brings on the deal. Had carol counted as a
    // player, the round would go on waiting for her.
    ASSERT_TRUE(player.Link.Send(MDM_GF_GAME, SUB_C_BANKER_BULL_STAKE, Stake(most)));
    const Cards hands = CardsOf(game, Last(Await(dave->Link, Is(MDM_GF_GAME, SUB_S_BANKER_BULL_DEAL))));
    ASSERT_TRUE(player.Link.Send(MDM_GF_GAME, SUB_C_BANKER_BULL_OPEN, {1}));
    // Kept from the broadcast so that the scene can be checked against the very value the table
    // was told.
    const BYTE flag =
        Record<tagBankerBullOpenCard>(Last(Await(dave->Link, Is(MDM_GF_GAME, SUB_S_BANKER_BULL_OPEN_CARD))))
            .cbBullFlag;
    for (const auto& [link, late] : watchers)
    {
        SCOPED_TRACE(late ? "late sitter, opening" : "looker-on, opening");
        const tagScene scene = ReadScene(game, *link);
        EXPECT_EQ(BANKER_BULL_STATUS_OPEN, scene.cbStatus);
        EXPECT_EQ(late, scene.cbLateJoin);
        EXPECT_EQ(0, scene.lMaxStake);
        EXPECT_EQ(banker.wChair, scene.wBanker);
        EXPECT_EQ(most, scene.Stakes[player.wChair]);
        EXPECT_EQ(hands, scene.Hands);
        // Chairs start as not opened, the banker's and the late sitter's included; the player's
        // alone carries the flag. The banker opens further down, because its open would end this
        // stage.
        std::vector<BYTE> opened(game.chairs, BANKER_BULL_NOT_OPENED);
        opened[player.wChair] = flag;
        EXPECT_EQ(opened, scene.Opened);
    }
    if (carol != nullptr)
    {
        ASSERT_TRUE(carol->Link.Send(MDM_GF_GAME, SUB_C_BANKER_BULL_OPEN, {1}));
        EXPECT_TRUE(server.WaitForLog(
            HostLine(game, 0, "refused " + LinkOf(server, game, kCarol) + " 3 out-of-turn")));
    }

    // The last open of the two who play ends the round, without waiting for carol.
    ASSERT_TRUE(banker.Link.Send(MDM_GF_GAME, SUB_C_BANKER_BULL_OPEN, {1}));
    const Scores result = ScoresOf(game, Last(Await(dave->Link, Is(MDM_GF_GAME, SUB_S_BANKER_BULL_GAME_END))));
    Scores stakes{};
    stakes[player.wChair] = most;
    EXPECT_EQ(Settle(game, banker.wChair, hands, stakes), result) << "the late sitter took no part";
    for (const auto& [link, late] : watchers)
    {
        SCOPED_TRACE(late ? "late sitter, free" : "looker-on, free");
        const tagScene scene = ReadScene(game, *link);
        EXPECT_EQ(BANKER_BULL_STATUS_FREE, scene.cbStatus);
        // One round has been settled, so the last result and the running total are the same here.
        EXPECT_EQ(result, scene.Last);
        EXPECT_EQ(result, scene.Total);
    }
}

// The parameters are pointers, so the games' own names are used to label the tests. GoogleTest
// requires such names to be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Games, BankerBullScenes, testing::Values(&kDuel, &kQuad),
                         [](const testing::TestParamInfo<const tagGame*>& info) {
                             return std::string(info.param->name);
                         });

