// The stand-in's Hornduel and Hornquad rounds over TCP: links play the client's
// side (calls, stakes, opens) against the host and the room's users without a
// link, and the room's lists follow. The settlement is checked against the
// games' card logic through the rule as the host states it.
#include <winsock2.h>
#include <windows.h>

#include "tools/standin-server/tests/BankerBullTestSupport.h"

#include "shared/ChannelRecords.h"
#include "shared/games/HornduelRecords.h"
#include "shared/games/HornquadRecords.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{
// What one round of players with links showed the first of them.
struct tagRound
{
    WORD wFirst = 0xFFFF;
    // Stays 0xFFFF, which is no chair, when PlayRound gives up before a banker is known.
    WORD wBanker = 0xFFFF;
    // This array and the ones below are indexed by chair number, not by position in the seat list.
    // A chair nobody sits on keeps its zeros.
    Scores Max{};
    Scores Stakes{};
    Cards Hands{};
    std::array<BYTE, kMaxChairs> Flags{};
    Scores Result{};
};

// All seats (links only) ready; the first turn passes and every later one calls,
// so the second chair in turn order is banker; each player stakes its full max,
// and opens claiming a bull.
tagRound PlayRound(const tagGame& game, const std::vector<tagSeat*>& seats)
{
    tagRound round;
    ReadyAll(seats);
    // Frames sent to the whole table are read from the first seat's link alone. Each wait returns
    // the frames up to the one awaited, and the next wait goes on from there, so the waits must
    // follow the order of the stages.
    CLogonLink& watch = seats[0]->Link;
    std::vector<tagFrame> seen = Await(watch, Is(MDM_GF_GAME, SUB_S_BANKER_BULL_CALL_TURN));
    EXPECT_EQ(BANKER_BULL_STATUS_CALL, StatusBefore(seen));
    tagBankerBullCallTurn turn = Record<tagBankerBullCallTurn>(Last(seen));
    EXPECT_EQ(1, turn.cbFirstCall);
    round.wFirst = turn.wCallUser;
    tagSeat* first = AtChair(seats, turn.wCallUser);
    EXPECT_NE(nullptr, first);
    // GoogleTest's ASSERT macros need a void function, so this one records the failure with EXPECT
    // and returns the partly filled round itself.
    if (first == nullptr)
        return round;
    EXPECT_TRUE(first->Link.Send(MDM_GF_GAME, SUB_C_BANKER_BULL_CALL, Call(false)));
    seen = Await(watch, Is(MDM_GF_GAME, SUB_S_BANKER_BULL_CALL_TURN));
    turn = Record<tagBankerBullCallTurn>(Last(seen));
    EXPECT_EQ(0, turn.cbFirstCall);
    // Steps to the next occupied chair, wrapping at the end. With chairs 0, 1 and 3 taken, a first
    // turn at 1 skips 2 and gives 3, and one at 3 gives 0.
    WORD next = round.wFirst;
    do
        next = WORD((next + 1) % game.chairs);
    while (AtChair(seats, next) == nullptr);
    EXPECT_EQ(next, turn.wCallUser) << "the turns go in chair order, over the seated chairs";
    tagSeat* second = AtChair(seats, turn.wCallUser);
    EXPECT_NE(nullptr, second);
    if (second == nullptr)
        return round;
    // The first call settles the banker, so a third player gets no turn and the stakes open next.
    EXPECT_TRUE(second->Link.Send(MDM_GF_GAME, SUB_C_BANKER_BULL_CALL, Call(true)));
    round.wBanker = second->wChair;
    // Each its own max stake.
    const WORD others = WORD(seats.size() - 1);
    // The limit is personal, so it is read from each player's own link. With alice (10000) as
    // banker against bob (5000) and carol (3000), bob may stake min(1000, 1000, 1000) = 1000 and
    // carol min(1000, 600, 1000) = 600. The banker's own limit is 0.
    for (tagSeat* seat : seats)
    {
        seen = Await(seat->Link, Is(MDM_GF_GAME, SUB_S_BANKER_BULL_STAKE_OPEN));
        EXPECT_EQ(BANKER_BULL_STATUS_STAKE, StatusBefore(seen));
        const tagBankerBullStakeOpen open = Record<tagBankerBullStakeOpen>(Last(seen));
        EXPECT_EQ(round.wBanker, open.wBankerUser);
        const LONGLONG expected = seat == second ? 0 : MaxStake(seat->lScore, second->lScore, others);
        EXPECT_EQ(expected, open.lMaxStake) << "chair " << seat->wChair;
        round.Max[seat->wChair] = open.lMaxStake;
    }
    for (tagSeat* seat : seats)
    {
        if (seat != second)
        {
            EXPECT_TRUE(seat->Link.Send(MDM_GF_GAME, SUB_C_BANKER_BULL_STAKE, Stake(round.Max[seat->wChair])));
        }
    }
    seen = Await(watch, Is(MDM_GF_GAME, SUB_S_BANKER_BULL_DEAL));
    EXPECT_EQ(BANKER_BULL_STATUS_OPEN, StatusBefore(seen));
    // The stakes arrive before the deal, so they are among the frames this wait collected.
    for (const tagFrame& stake : Only(seen, Is(MDM_GF_GAME, SUB_S_BANKER_BULL_ADD_STAKE)))
    {
        const tagBankerBullAddStake added = Record<tagBankerBullAddStake>(stake);
        round.Stakes[added.wChairID] = added.lStake;
    }
    // The host has to announce each stake as it was sent, and the banker's entry has to stay 0.
    for (tagSeat* seat : seats)
        EXPECT_EQ(seat == second ? 0 : round.Max[seat->wChair], round.Stakes[seat->wChair]);
    round.Hands = CardsOf(game, Last(seen));
    // Everyone claims a bull, whatever the hand, so a host that merely echoed the claim would be
    // caught when the caller compares the flags with the cards.
    for (tagSeat* seat : seats)
        EXPECT_TRUE(seat->Link.Send(MDM_GF_GAME, SUB_C_BANKER_BULL_OPEN, {1}));
    seen = Await(watch, Is(MDM_GF_GAME, SUB_S_BANKER_BULL_GAME_END));
    const std::vector<tagFrame> opens = Only(seen, Is(MDM_GF_GAME, SUB_S_BANKER_BULL_OPEN_CARD));
    // The banker opens too, so there is one frame for each seat.
    EXPECT_EQ(seats.size(), opens.size());
    for (const tagFrame& frame : opens)
    {
        const tagBankerBullOpenCard open = Record<tagBankerBullOpenCard>(frame);
        round.Flags[open.wChairID] = open.cbBullFlag;
    }
    round.Result = ScoresOf(game, Last(seen));
    return round;
}
} // namespace

// A whole round of each game between players with links: turns in chair order
// from the seeded chair, the first caller banker, each player its own max stake,
// the deal, the host's own bull flags, the settlement and the room's scores; the
// score history of the scenes adds up over two rounds.
class BankerBullRound : public testing::TestWithParam<const tagGame*>
{
};

TEST_P(BankerBullRound, CallsStakesDealOpensAndSettlesAsTheLogicRanksTheHands)
{
    const tagGame& game = *GetParam();
    CRoomServer server;
    ASSERT_TRUE(server.Start(Scenario(game)));
    // Owns the seats for the whole test; the list of plain pointers built below only refers to
    // them.
    std::vector<std::unique_ptr<tagSeat>> owned;
    owned.push_back(NewSeat(server, game, L"alice", kAlice, 0, kAliceScore));
    owned.push_back(NewSeat(server, game, L"bob", kBob, 1, kBobScore));
    // Carol takes chair 3 and leaves chair 2 empty, which gives Hornquad a gap the turn order has
    // to skip.
    if (game.chairs == 4)
        owned.push_back(NewSeat(server, game, L"carol", kCarol, 3, kCarolScore));
    std::vector<tagSeat*> seats;
    for (auto& seat : owned)
        seats.push_back(seat.get());
    SitAll(seats, 0);
    for (tagSeat* seat : seats)
    {
        const auto [status, scene] = SceneOf(seat->Link);
        EXPECT_EQ(BANKER_BULL_STATUS_FREE, status);
        EXPECT_EQ(game.chairs == 2 ? sizeof(tagHornduelSceneFree) : sizeof(tagHornquadSceneFree), scene.Data.size());
        EXPECT_TRUE(std::all_of(scene.Data.begin(), scene.Data.end(), [](BYTE b) { return b == 0; }))
            << "no history yet";
    }

    // Kept across both rounds, to be compared with the running totals in the scene.
    Scores totals{};
    for (int r = 0; r < 2; ++r)
    {
        SCOPED_TRACE("round " + std::to_string(r + 1));
        const tagRound round = PlayRound(game, seats);
        std::array<bool, kMaxChairs> playing{};
        for (tagSeat* seat : seats)
            playing[seat->wChair] = true;
        ExpectOneDeck(game, round.Hands, playing);
        for (tagSeat* seat : seats)
            EXPECT_EQ(game.Value(round.Hands[seat->wChair].data()) != 0 ? 1 : 0, round.Flags[seat->wChair])
                << "the host's own flag, whatever the client claimed";
        // Recomputed from the hands and stakes seen on the wire, so the host's result is checked
        // against the card logic and not against itself.
        const Scores expected = Settle(game, round.wBanker, round.Hands, round.Stakes);
        EXPECT_EQ(expected, round.Result);
        LONGLONG sum = 0;
        for (tagSeat* seat : seats)
        {
            if (seat->wChair != round.wBanker)
            {
                // No hand is a draw: one side wins the stake times its multiple, so a player who
                // staked cannot end on 0. The banker can, when wins and losses cancel out.
                EXPECT_NE(0, round.Result[seat->wChair]) << "chair " << seat->wChair;
            }
            sum += round.Result[seat->wChair];
        }
        EXPECT_EQ(0, sum);
        std::vector<std::pair<DWORD, LONGLONG>> scores;
        for (tagSeat* seat : seats)
        {
            // The new score has to be stored before the next round, because PlayRound works out
            // the stake limits from it.
            seat->lScore += round.Result[seat->wChair];
            totals[seat->wChair] += round.Result[seat->wChair];
            scores.emplace_back(seat->dwUser, seat->lScore);
        }
        // Also reads the first link up to the table's end of play, so the next round's waits on it
        // do not meet frames of this one.
        ExpectRoomScores(seats[0]->Link, scores);
        EXPECT_TRUE(server.WaitForLog("room " + std::to_string(game.server) + " " + game.name + " 0 banker " +
                                      std::to_string(round.wBanker)));

        // The free scene carries every chair's last score and running total.
        const tagFrame scene = SceneOf(seats[1]->Link).second;
        // The last scores start at byte 8 and the totals follow them: at byte 24 for two chairs,
        // at 40 for four. The empty Hornquad chair is checked as well and has to show 0 in both.
        for (WORD c = 0; c < game.chairs; ++c)
        {
            EXPECT_EQ(round.Result[c], RecordOf<LONGLONG>(scene, 8 + 8 * c)) << "last of chair " << c;
            EXPECT_EQ(totals[c], RecordOf<LONGLONG>(scene, 8 + 8 * game.chairs + 8 * c)) << "total of chair " << c;
        }
    }
}

// Runs the test once for each game, on the same code path with the game's own record sizes and
// card rules.
INSTANTIATE_TEST_SUITE_P(Games, BankerBullRound, testing::Values(&kDuel, &kQuad),
                         [](const testing::TestParamInfo<const tagGame*>& info) {
                             return std::string(info.param->name);
                         });

// The users without a link play by themselves: with bot-call 0 they pass, so
// when alice passes too the chair of the first turn is banker; they stake M/4
// and open their hands.
class BankerBullBots : public testing::TestWithParam<const tagGame*>
{
};

TEST_P(BankerBullBots, WhenAllPassTheFirstTurnsChairIsBankerAndTheUsersWithoutALinkPlay)
{
    const tagGame& game = *GetParam();
    CRoomServer server;
    ASSERT_TRUE(server.Start(Scenario(game)));
    auto alice = AliceWithBots(server, game);
    // Users without a link may have their turns before alice, so this waits for the turn whose
    // leading WORD, the chair, is 0 and keeps the earlier turns.
    std::vector<tagFrame> seen = Await(alice->Link, [](const tagFrame& frame) {
        return Is(MDM_GF_GAME, SUB_S_BANKER_BULL_CALL_TURN)(frame) && RecordOf<WORD>(frame) == 0;
    });
    const std::vector<tagFrame> turns = Only(seen, Is(MDM_GF_GAME, SUB_S_BANKER_BULL_CALL_TURN));
    const WORD first = Record<tagBankerBullCallTurn>(turns[0]).wCallUser;
    EXPECT_EQ(1, Record<tagBankerBullCallTurn>(turns[0]).cbFirstCall);
    // All chairs are taken here, so the turns go up by one without gaps. If chair 2 of 4 is first,
    // alice sees 2, 3 and 0.
    for (size_t i = 0; i < turns.size(); ++i)
        EXPECT_EQ(WORD((first + i) % game.chairs), Record<tagBankerBullCallTurn>(turns[i]).wCallUser);
    ASSERT_TRUE(alice->Link.Send(MDM_GF_GAME, SUB_C_BANKER_BULL_CALL, Call(false)));

    seen = Await(alice->Link, Is(MDM_GF_GAME, SUB_S_BANKER_BULL_STAKE_OPEN));
    // Turns up to alice's were read by the first wait and the rest by this one; together they have
    // to cover every chair, such as 3 + 1 in the example above.
    EXPECT_EQ(game.chairs, Only(seen, Is(MDM_GF_GAME, SUB_S_BANKER_BULL_CALL_TURN)).size() + turns.size())
        << "every chair had its turn";
    const tagBankerBullStakeOpen open = Record<tagBankerBullStakeOpen>(Last(seen));
    EXPECT_EQ(first, open.wBankerUser);
    EXPECT_TRUE(server.WaitForLog(HostLine(game, 1, "banker " + std::to_string(first) + " all-passed")));
    const LONGLONG bankerScore = first == 0 ? kAliceScore : kBotScore;
    const WORD others = WORD(game.chairs - 1);
    // When a user with 2000 is banker, alice's limit is 2000 / 5 = 400 in Hornduel and 2000 / 15 =
    // 133 in Hornquad. If she had the first turn, she is banker herself and has no stake to send.
    EXPECT_EQ(first == 0 ? 0 : MaxStake(kAliceScore, bankerScore, others), open.lMaxStake);
    if (first != 0)
    {
        ASSERT_TRUE(alice->Link.Send(MDM_GF_GAME, SUB_C_BANKER_BULL_STAKE, Stake(open.lMaxStake)));
    }

    seen = Await(alice->Link, Is(MDM_GF_GAME, SUB_S_BANKER_BULL_DEAL));
    Scores stakes{};
    for (const tagFrame& frame : Only(seen, Is(MDM_GF_GAME, SUB_S_BANKER_BULL_ADD_STAKE)))
    {
        const tagBankerBullAddStake added = Record<tagBankerBullAddStake>(frame);
        // Entries start at 0, so a second stake for the same chair would fail here before it
        // overwrites the first.
        EXPECT_EQ(0, stakes[added.wChairID]) << "one stake a chair";
        stakes[added.wChairID] = added.lStake;
    }
    for (WORD c = 0; c < game.chairs; ++c)
    {
        if (c == first)
        {
            EXPECT_EQ(0, stakes[c]) << "the banker does not stake";
        }
        else if (c != 0)
        {
            // With alice as banker a bot's limit is 2000 / 5 = 400, so it stakes 100. With a bot
            // as banker in Hornquad the limit is 133 and the stake 33, as the division drops the
            // remainder.
            EXPECT_EQ(Quarter(MaxStake(kBotScore, bankerScore, others)), stakes[c]) << "a bot's stake, chair " << c;
        }
    }
    const Cards hands = CardsOf(game, Last(seen));
    std::array<bool, kMaxChairs> playing{};
    // Only the game's own chairs are marked; Hornduel leaves the last two entries false.
    std::fill(playing.begin(), playing.begin() + game.chairs, true);
    ExpectOneDeck(game, hands, playing);
    ASSERT_TRUE(alice->Link.Send(MDM_GF_GAME, SUB_C_BANKER_BULL_OPEN, {0}));

    seen = Await(alice->Link, Is(MDM_GF_GAME, SUB_S_BANKER_BULL_GAME_END));
    EXPECT_EQ(game.chairs, Only(seen, Is(MDM_GF_GAME, SUB_S_BANKER_BULL_OPEN_CARD)).size());
    const Scores result = ScoresOf(game, Last(seen));
    EXPECT_EQ(Settle(game, first, hands, stakes), result);
    // Expected scores are the starting scores plus this round's result, with alice at chair 0 and
    // the bots from chair 1 up.
    std::vector<std::pair<DWORD, LONGLONG>> expected = {{kAlice, kAliceScore + result[0]}};
    for (WORD c = 1; c < game.chairs; ++c)
        expected.emplace_back(Bot(game, c), kBotScore + result[c]);
    ExpectRoomScores(alice->Link, expected);
}

INSTANTIATE_TEST_SUITE_P(Games, BankerBullBots, testing::Values(&kDuel, &kQuad),
                         [](const testing::TestParamInfo<const tagGame*>& info) {
                             return std::string(info.param->name);
                         });

// A player who does nothing: the host passes, stakes M/4 and opens for it when
// the stage's clock runs out; the users without a link call (bot-call 1), so
// the first of them in turn order is banker.
class BankerBullTimeouts : public testing::TestWithParam<const tagGame*>
{
};

TEST_P(BankerBullTimeouts, TheHostActsForAPlayerWhoseClockRanOut)
{
    const tagGame& game = *GetParam();
    CRoomServer server;
    // Short clocks let each stage run out quickly, as the test sends nothing for alice after she
    // is seated.
    ASSERT_TRUE(server.Start(
        Scenario(game, "bot-call = 1\ncall-timeout = 300\nstake-timeout = 300\nopen-timeout = 300\n", 3)));
    auto alice = AliceWithBots(server, game);
    std::vector<tagFrame> seen = Await(alice->Link, Is(MDM_GF_GAME, SUB_S_BANKER_BULL_STAKE_OPEN));
    const WORD first = Record<tagBankerBullCallTurn>(Only(seen, Is(MDM_GF_GAME, SUB_S_BANKER_BULL_CALL_TURN))[0]).wCallUser;
    const tagBankerBullStakeOpen open = Record<tagBankerBullStakeOpen>(Last(seen));
    // If alice has the first turn, her clock runs out as a pass and chair 1 calls next. Otherwise
    // the first chair belongs to a bot, which calls at once. The banker is therefore a bot in both
    // cases, which is why the limit below uses the bot score.
    EXPECT_EQ(first == 0 ? 1 : first, open.wBankerUser);
    if (first == 0)
    {
        // Alice has a turn to miss only if she is first, so the timeout line is expected in that
        // case alone.
        EXPECT_TRUE(server.WaitForLog(HostLine(game, 1, "call 0 0 timeout")));
    }
    EXPECT_EQ(MaxStake(kAliceScore, kBotScore, WORD(game.chairs - 1)), open.lMaxStake);

    seen = Await(alice->Link, Is(MDM_GF_GAME, SUB_S_BANKER_BULL_DEAL));
    const std::vector<tagFrame> own = Only(seen, [](const tagFrame& frame) {
        return Is(MDM_GF_GAME, SUB_S_BANKER_BULL_ADD_STAKE)(frame) && RecordOf<WORD>(frame) == 0;
    });
    // Stops the test before the first element is read if alice's stake is absent.
    ASSERT_EQ(1u, own.size());
    // The host stakes a quarter of her limit: 400 gives 100 in Hornduel, 133 gives 33 in Hornquad.
    EXPECT_EQ(Quarter(open.lMaxStake), Record<tagBankerBullAddStake>(own[0]).lStake);
    Scores stakes{};
    for (const tagFrame& frame : Only(seen, Is(MDM_GF_GAME, SUB_S_BANKER_BULL_ADD_STAKE)))
        stakes[RecordOf<WORD>(frame)] = Record<tagBankerBullAddStake>(frame).lStake;
    EXPECT_TRUE(server.WaitForLog(HostLine(game, 1, "stake 0 " + std::to_string(Quarter(open.lMaxStake)) + " timeout")));
    const Cards hands = CardsOf(game, Last(seen));

    seen = Await(alice->Link, Is(MDM_GF_GAME, SUB_S_BANKER_BULL_GAME_END));
    const std::vector<tagFrame> opened = Only(seen, [](const tagFrame& frame) {
        return Is(MDM_GF_GAME, SUB_S_BANKER_BULL_OPEN_CARD)(frame) && RecordOf<WORD>(frame) == 0;
    });
    ASSERT_EQ(1u, opened.size());
    // The expected flag comes from the cards dealt to chair 0, since alice makes no claim of her
    // own.
    const BYTE flag = game.Value(hands[0].data()) != 0 ? 1 : 0;
    EXPECT_EQ(flag, Record<tagBankerBullOpenCard>(opened[0]).cbBullFlag);
    EXPECT_TRUE(server.WaitForLog(HostLine(game, 1, "open 0 " + std::to_string(flag) + " timeout")));
    // Stakes and opens made by the host for an absent player settle by the same rule as those a
    // player sends.
    EXPECT_EQ(Settle(game, open.wBankerUser, hands, stakes), ScoresOf(game, Last(seen)));
}

INSTANTIATE_TEST_SUITE_P(Games, BankerBullTimeouts, testing::Values(&kDuel, &kQuad),
                         [](const testing::TestParamInfo<const tagGame*>& info) {
                             // The game's name becomes the suffix of the test's name, so it has to
                             // be unique and made of letters, digits or underscores.
                             return std::string(info.param->name);
                         });

