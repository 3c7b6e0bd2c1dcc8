// The stand-in's Hornduel and Hornquad tables over TCP: links play the client's
// side of a round (calls, stakes, opens) against the host and the room's users
// without a link, and the room's lists follow. The settlement is checked
// against the games' card logic through the rule as the host states it.
#include <winsock2.h>
#include <windows.h>

#include "games/bull/common/BullRules.h"
#include "games/bull/hornduel/HornduelLogic.h"
#include "games/bull/hornquad/HornquadLogic.h"
#include "shared/ChannelRecords.h"
#include "shared/games/HornduelRecords.h"
#include "shared/games/HornquadRecords.h"
#include "tools/standin-server/tests/TableGameTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <set>
#include <string>

namespace
{
constexpr LONGLONG kBase = 100;
constexpr DWORD kAlice = 1001;
constexpr DWORD kBob = 1002;
constexpr DWORD kCarol = 1003;
constexpr DWORD kDave = 1004;
constexpr LONGLONG kAliceScore = 10000;
constexpr LONGLONG kBobScore = 5000;
constexpr LONGLONG kCarolScore = 3000;
constexpr LONGLONG kBotScore = 2000;
constexpr WORD kMaxChairs = 4;

using Cards = std::array<std::array<BYTE, 5>, kMaxChairs>;
using Scores = std::array<LONGLONG, kMaxChairs>;

// What differs between the two games for these tests.
struct tagGame
{
    const char* name;
    WORD server; // the room's server id and kind id
    WORD chairs;
    size_t dealSize;
    size_t endSize;
    BYTE (*Value)(const BYTE* cards);     // 0 no bull
    bool (*Beats)(const BYTE* a, const BYTE* b); // a (the banker) beats b
    LONGLONG (*Times)(const BYTE* cards);
};

BYTE DuelValue(const BYTE* cards)
{
    return CHornduelLogic().GetHandType(cards, 5);
}

bool DuelBeats(const BYTE* a, const BYTE* b)
{
    return CHornduelLogic().CompareHands(a, b, 5, DuelValue(a) != 0 ? 1 : 0, DuelValue(b) != 0 ? 1 : 0);
}

LONGLONG DuelTimes(const BYTE* cards)
{
    return CHornduelLogic().GetHandMultiple(cards, 5);
}

BYTE QuadValue(const BYTE* cards)
{
    BYTE copy[5];
    std::memcpy(copy, cards, 5);
    return CHornquadLogic().GetBullValue(copy, 5);
}

// Hornquad's rule: a bull beats none, the higher value, else the higher top card
// (face, then suit).
bool QuadBeats(const BYTE* a, const BYTE* b)
{
    const BYTE va = QuadValue(a);
    const BYTE vb = QuadValue(b);
    if ((va != 0) != (vb != 0) || (va != 0 && va != vb))
        return va > vb;
    const auto top = [](const BYTE* cards) {
        return *std::max_element(cards, cards + 5, [](BYTE x, BYTE y) {
            return (x & 0x0F) != (y & 0x0F) ? (x & 0x0F) < (y & 0x0F) : x < y;
        });
    };
    const BYTE ta = top(a);
    const BYTE tb = top(b);
    return (ta & 0x0F) != (tb & 0x0F) ? (ta & 0x0F) > (tb & 0x0F) : ta > tb;
}

LONGLONG QuadTimes(const BYTE* cards)
{
    const BYTE value = QuadValue(cards);
    return value == 10 ? 5 : value == 9 ? 4 : value == 8 ? 3 : value == 7 ? 2 : 1;
}

const tagGame kDuel = {"hornduel", 12, 2, sizeof(tagHornduelDeal), sizeof(tagHornduelGameEnd),
                       &DuelValue, &DuelBeats, &DuelTimes};
const tagGame kQuad = {"hornquad", 14, 4, sizeof(tagHornquadDeal), sizeof(tagHornquadGameEnd),
                       &QuadValue, &QuadBeats, &QuadTimes};

// Table 0 is free; at table 1 the users without a link hold chair 1 (and, for
// Hornquad, chairs 2 and 3).
std::string Scenario(const tagGame& game, const std::string& roomKeys = "", DWORD seed = 7)
{
    std::string text = R"(
[user]
account = alice
password = secret
user-id = 1001
nick = "爱丽丝"
score = 10000
[user]
account = bob
password = pw
user-id = 1002
nick = "鲍勃"
score = 5000
[user]
account = carol
password = pw
user-id = 1003
nick = "卡罗尔"
score = 3000
[user]
account = dave
password = pw
user-id = 1004
nick = "戴夫"
score = 4000
[room]
name = "抢庄牛牛"
tables = 2
bot-delay = 20
base-score = 100
)";
    const std::string id = std::to_string(game.server);
    text += "server-id = " + id + "\nkind-id = " + id + "\nchairs = " + std::to_string(game.chairs) +
        "\ntable-game = " + game.name + "\ngame-seed = " + std::to_string(seed) + "\n" + roomKeys;
    for (WORD c = 1; c < game.chairs; ++c)
        text += "[room-user]\nroom = " + id + "\nuser-id = " + std::to_string(game.server * 100 + c) +
            "\nnick = \"机" + std::to_string(c) + "\"\nscore = 2000\ntable = 1\nchair = " + std::to_string(c) + "\n";
    return text;
}

DWORD Bot(const tagGame& game, WORD chair)
{
    return game.server * 100u + chair;
}

bool Enter(CRoomServer& server, const tagGame& game, CLogonLink& link, const std::wstring& account)
{
    return EnterRoom(server, link, account, account == L"alice" ? L"secret" : L"pw", game.server, game.server);
}

// A user with a link in the game's room, seated by the test.
struct tagSeat
{
    CLogonLink Link;
    DWORD dwUser = 0;
    WORD wChair = 0;
    LONGLONG lScore = 0;
};

std::vector<BYTE> Call(bool call)
{
    return {BYTE(call ? 1 : 0)};
}

std::vector<BYTE> Stake(LONGLONG stake)
{
    return Bytes(tagBankerBullStakeRequest{stake});
}

// The max stake as the host's rule states it.
LONGLONG MaxStake(LONGLONG score, LONGLONG banker, WORD others, LONGLONG times = 10)
{
    return std::max<LONGLONG>(1, std::min({kBase * times, score / 5, banker / (5 * others)}));
}

LONGLONG Quarter(LONGLONG most)
{
    return std::max<LONGLONG>(1, most / 4);
}

Cards CardsOf(const tagGame& game, const tagFrame& deal)
{
    EXPECT_EQ(game.dealSize, deal.Data.size());
    Cards cards{};
    for (WORD c = 0; c < game.chairs; ++c)
        std::memcpy(cards[c].data(), deal.Data.data() + c * 5, 5);
    return cards;
}

Scores ScoresOf(const tagGame& game, const tagFrame& end)
{
    EXPECT_EQ(game.endSize, end.Data.size());
    Scores scores{};
    for (WORD c = 0; c < game.chairs; ++c)
        scores[c] = RecordOf<LONGLONG>(end, 8 * game.chairs + 8 * c);
    return scores;
}

// Every card of the playing chairs is a deck card, none twice; the others have none.
void ExpectOneDeck(const tagGame& game, const Cards& cards, const std::array<bool, kMaxChairs>& playing)
{
    std::set<BYTE> dealt;
    size_t count = 0;
    for (WORD c = 0; c < game.chairs; ++c)
    {
        for (BYTE card : cards[c])
        {
            if (!playing[c])
            {
                EXPECT_EQ(0, card) << "chair " << c << " does not play";
                continue;
            }
            EXPECT_TRUE(CBullRules::IsDeckCard(card)) << "chair " << c << " card " << int(card);
            dealt.insert(card);
            ++count;
        }
    }
    EXPECT_EQ(count, dealt.size()) << "a card was dealt twice";
}

// The settlement as the rule states it: the banker against each player, the
// better hand wins the stake times its multiple; one who left loses its stake
// (times the winner's multiple once dealt).
Scores Settle(const tagGame& game, WORD banker, const Cards& cards, const Scores& stakes,
              const std::array<bool, kMaxChairs>& left = {}, bool dealt = true)
{
    Scores scores{};
    for (WORD c = 0; c < game.chairs; ++c)
    {
        if (c == banker || stakes[c] == 0 || (left[c] && left[banker]))
            continue;
        const bool bankerWins = left[c] || (!left[banker] && game.Beats(cards[banker].data(), cards[c].data()));
        const WORD winner = bankerWins ? banker : c;
        const LONGLONG amount = stakes[c] * (dealt ? game.Times(cards[winner].data()) : 1);
        scores[winner] += amount;
        scores[bankerWins ? c : banker] -= amount;
    }
    return scores;
}

tagFrame Last(const std::vector<tagFrame>& frames)
{
    return frames.empty() ? tagFrame{} : frames.back();
}

// The status the 100/100 right before the frame told.
BYTE StatusBefore(const std::vector<tagFrame>& frames)
{
    const std::vector<tagFrame> statuses = Only(frames, Is(MDM_GF_FRAME, SUB_GF_GAME_STATUS));
    return statuses.empty() ? 0xEE : RecordOf<tagIPCGameStatus>(statuses.back()).cbGameStatus;
}

// A scene asked for: its status and bytes.
std::pair<BYTE, tagFrame> SceneOf(CLogonLink& link)
{
    EXPECT_TRUE(link.Send(MDM_GF_FRAME, SUB_GF_GAME_OPTION, GameOption()));
    const std::vector<tagFrame> seen = Await(link, Is(MDM_GF_FRAME, SUB_GF_GAME_SCENE));
    return {StatusBefore(seen), Last(seen)};
}

void SitAll(std::vector<tagSeat*> seats, WORD table)
{
    for (tagSeat* seat : seats)
    {
        ASSERT_TRUE(seat->Link.Send(MDM_GR_USER, SUB_GR_USER_SITDOWN, SeatRequest(table, seat->wChair)));
        Await(seat->Link, StatusIs(seat->dwUser, US_SIT));
    }
}

void ReadyAll(std::vector<tagSeat*> seats)
{
    for (tagSeat* seat : seats)
        ASSERT_TRUE(seat->Link.Send(MDM_GF_FRAME, SUB_GF_USER_READY));
}

tagSeat* AtChair(const std::vector<tagSeat*>& seats, WORD chair)
{
    for (tagSeat* seat : seats)
    {
        if (seat->wChair == chair)
            return seat;
    }
    return nullptr;
}

// What one round of players with links showed the first of them.
struct tagRound
{
    WORD wFirst = 0xFFFF;
    WORD wBanker = 0xFFFF;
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
    CLogonLink& watch = seats[0]->Link;
    std::vector<tagFrame> seen = Await(watch, Is(MDM_GF_GAME, SUB_S_BANKER_BULL_CALL_TURN));
    EXPECT_EQ(BANKER_BULL_STATUS_CALL, StatusBefore(seen));
    tagBankerBullCallTurn turn = Record<tagBankerBullCallTurn>(Last(seen));
    EXPECT_EQ(1, turn.cbFirstCall);
    round.wFirst = turn.wCallUser;
    tagSeat* first = AtChair(seats, turn.wCallUser);
    EXPECT_NE(nullptr, first);
    if (first == nullptr)
        return round;
    EXPECT_TRUE(first->Link.Send(MDM_GF_GAME, SUB_C_BANKER_BULL_CALL, Call(false)));
    seen = Await(watch, Is(MDM_GF_GAME, SUB_S_BANKER_BULL_CALL_TURN));
    turn = Record<tagBankerBullCallTurn>(Last(seen));
    EXPECT_EQ(0, turn.cbFirstCall);
    WORD next = round.wFirst;
    do
        next = WORD((next + 1) % game.chairs);
    while (AtChair(seats, next) == nullptr);
    EXPECT_EQ(next, turn.wCallUser) << "the turns go in chair order, over the seated chairs";
    tagSeat* second = AtChair(seats, turn.wCallUser);
    EXPECT_NE(nullptr, second);
    if (second == nullptr)
        return round;
    EXPECT_TRUE(second->Link.Send(MDM_GF_GAME, SUB_C_BANKER_BULL_CALL, Call(true)));
    round.wBanker = second->wChair;
    // Each its own max stake.
    const WORD others = WORD(seats.size() - 1);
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
    for (const tagFrame& stake : Only(seen, Is(MDM_GF_GAME, SUB_S_BANKER_BULL_ADD_STAKE)))
    {
        const tagBankerBullAddStake added = Record<tagBankerBullAddStake>(stake);
        round.Stakes[added.wChairID] = added.lStake;
    }
    for (tagSeat* seat : seats)
        EXPECT_EQ(seat == second ? 0 : round.Max[seat->wChair], round.Stakes[seat->wChair]);
    round.Hands = CardsOf(game, Last(seen));
    for (tagSeat* seat : seats)
        EXPECT_TRUE(seat->Link.Send(MDM_GF_GAME, SUB_C_BANKER_BULL_OPEN, {1}));
    seen = Await(watch, Is(MDM_GF_GAME, SUB_S_BANKER_BULL_GAME_END));
    const std::vector<tagFrame> opens = Only(seen, Is(MDM_GF_GAME, SUB_S_BANKER_BULL_OPEN_CARD));
    EXPECT_EQ(seats.size(), opens.size());
    for (const tagFrame& frame : opens)
    {
        const tagBankerBullOpenCard open = Record<tagBankerBullOpenCard>(frame);
        round.Flags[open.wChairID] = open.cbBullFlag;
    }
    round.Result = ScoresOf(game, Last(seen));
    return round;
}

std::unique_ptr<tagSeat> NewSeat(CRoomServer& server, const tagGame& game, const std::wstring& account, DWORD user,
                                 WORD chair, LONGLONG score)
{
    auto seat = std::make_unique<tagSeat>();
    seat->dwUser = user;
    seat->wChair = chair;
    seat->lScore = score;
    EXPECT_TRUE(Enter(server, game, seat->Link, account));
    return seat;
}

// Through the table's 4/101 that it plays no more: the room's 3/101 of each
// player, once, and those who stayed sitting again.
void ExpectRoomScores(CLogonLink& link, const std::vector<std::pair<DWORD, LONGLONG>>& expected,
                      const std::vector<DWORD>& gone = {})
{
    const std::vector<tagFrame> seen = Await(link, [](const tagFrame& frame) {
        return Is(MDM_GR_STATUS, SUB_GR_TABLE_STATUS)(frame) && TableOf(frame).TableStatus.cbPlayStatus == 0;
    });
    for (const auto& [user, score] : expected)
    {
        const std::vector<tagFrame> scores = Only(seen, [&](const tagFrame& frame) {
            return Is(MDM_GR_USER, SUB_GR_USER_SCORE)(frame) && RecordOf<tagRoomUserScore>(frame).dwUserID == user;
        });
        ASSERT_EQ(1u, scores.size()) << user;
        EXPECT_EQ(score, RecordOf<tagRoomUserScore>(scores[0]).UserScore.lUserScore) << user;
        const bool stayed = std::find(gone.begin(), gone.end(), user) == gone.end();
        EXPECT_EQ(stayed ? 1u : 0u, Only(seen, StatusIs(user, US_SIT)).size()) << user;
    }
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
    std::vector<std::unique_ptr<tagSeat>> owned;
    owned.push_back(NewSeat(server, game, L"alice", kAlice, 0, kAliceScore));
    owned.push_back(NewSeat(server, game, L"bob", kBob, 1, kBobScore));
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
        const Scores expected = Settle(game, round.wBanker, round.Hands, round.Stakes);
        EXPECT_EQ(expected, round.Result);
        LONGLONG sum = 0;
        for (tagSeat* seat : seats)
        {
            if (seat->wChair != round.wBanker)
            {
                EXPECT_NE(0, round.Result[seat->wChair]) << "chair " << seat->wChair;
            }
            sum += round.Result[seat->wChair];
        }
        EXPECT_EQ(0, sum);
        std::vector<std::pair<DWORD, LONGLONG>> scores;
        for (tagSeat* seat : seats)
        {
            seat->lScore += round.Result[seat->wChair];
            totals[seat->wChair] += round.Result[seat->wChair];
            scores.emplace_back(seat->dwUser, seat->lScore);
        }
        ExpectRoomScores(seats[0]->Link, scores);
        EXPECT_TRUE(server.WaitForLog("room " + std::to_string(game.server) + " " + game.name + " 0 banker " +
                                      std::to_string(round.wBanker)));

        // The free scene carries every chair's last score and running total.
        const tagFrame scene = SceneOf(seats[1]->Link).second;
        for (WORD c = 0; c < game.chairs; ++c)
        {
            EXPECT_EQ(round.Result[c], RecordOf<LONGLONG>(scene, 8 + 8 * c)) << "last of chair " << c;
            EXPECT_EQ(totals[c], RecordOf<LONGLONG>(scene, 8 + 8 * game.chairs + 8 * c)) << "total of chair " << c;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Games, BankerBullRound, testing::Values(&kDuel, &kQuad),
                         [](const testing::TestParamInfo<const tagGame*>& info) {
                             return std::string(info.param->name);
                         });

namespace
{
// The link number the room logged for the user's logon.
std::string LinkOf(const CRoomServer& server, const tagGame& game, DWORD user)
{
    for (const std::string& line : server.LogLines("room " + std::to_string(game.server) + " logon "))
    {
        const size_t at = line.find(" " + std::to_string(user) + " ok");
        if (at != std::string::npos)
        {
            const size_t from = line.rfind(' ', at - 1) + 1;
            return line.substr(from, at - from);
        }
    }
    ADD_FAILURE() << "no logon of " << user;
    return "?";
}

std::string HostLine(const tagGame& game, WORD table, const std::string& text)
{
    return "room " + std::to_string(game.server) + " " + game.name + " " + std::to_string(table) + " " + text;
}

// Alice at chair 0 of table 1 with the users without a link; she asks her scene
// and gets ready, the round starts once they are ready too.
std::unique_ptr<tagSeat> AliceWithBots(CRoomServer& server, const tagGame& game)
{
    auto alice = NewSeat(server, game, L"alice", kAlice, 0, kAliceScore);
    EXPECT_TRUE(alice->Link.Send(MDM_GR_USER, SUB_GR_USER_SITDOWN, SeatRequest(1, 0)));
    SceneOf(alice->Link);
    EXPECT_TRUE(alice->Link.Send(MDM_GF_FRAME, SUB_GF_USER_READY));
    return alice;
}
} // namespace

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
    std::vector<tagFrame> seen = Await(alice->Link, [](const tagFrame& frame) {
        return Is(MDM_GF_GAME, SUB_S_BANKER_BULL_CALL_TURN)(frame) && RecordOf<WORD>(frame) == 0;
    });
    const std::vector<tagFrame> turns = Only(seen, Is(MDM_GF_GAME, SUB_S_BANKER_BULL_CALL_TURN));
    const WORD first = Record<tagBankerBullCallTurn>(turns[0]).wCallUser;
    EXPECT_EQ(1, Record<tagBankerBullCallTurn>(turns[0]).cbFirstCall);
    for (size_t i = 0; i < turns.size(); ++i)
        EXPECT_EQ(WORD((first + i) % game.chairs), Record<tagBankerBullCallTurn>(turns[i]).wCallUser);
    ASSERT_TRUE(alice->Link.Send(MDM_GF_GAME, SUB_C_BANKER_BULL_CALL, Call(false)));

    seen = Await(alice->Link, Is(MDM_GF_GAME, SUB_S_BANKER_BULL_STAKE_OPEN));
    EXPECT_EQ(game.chairs, Only(seen, Is(MDM_GF_GAME, SUB_S_BANKER_BULL_CALL_TURN)).size() + turns.size())
        << "every chair had its turn";
    const tagBankerBullStakeOpen open = Record<tagBankerBullStakeOpen>(Last(seen));
    EXPECT_EQ(first, open.wBankerUser);
    EXPECT_TRUE(server.WaitForLog(HostLine(game, 1, "banker " + std::to_string(first) + " all-passed")));
    const LONGLONG bankerScore = first == 0 ? kAliceScore : kBotScore;
    const WORD others = WORD(game.chairs - 1);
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
            EXPECT_EQ(Quarter(MaxStake(kBotScore, bankerScore, others)), stakes[c]) << "a bot's stake, chair " << c;
        }
    }
    const Cards hands = CardsOf(game, Last(seen));
    std::array<bool, kMaxChairs> playing{};
    std::fill(playing.begin(), playing.begin() + game.chairs, true);
    ExpectOneDeck(game, hands, playing);
    ASSERT_TRUE(alice->Link.Send(MDM_GF_GAME, SUB_C_BANKER_BULL_OPEN, {0}));

    seen = Await(alice->Link, Is(MDM_GF_GAME, SUB_S_BANKER_BULL_GAME_END));
    EXPECT_EQ(game.chairs, Only(seen, Is(MDM_GF_GAME, SUB_S_BANKER_BULL_OPEN_CARD)).size());
    const Scores result = ScoresOf(game, Last(seen));
    EXPECT_EQ(Settle(game, first, hands, stakes), result);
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
    ASSERT_TRUE(server.Start(
        Scenario(game, "bot-call = 1\ncall-timeout = 300\nstake-timeout = 300\nopen-timeout = 300\n", 3)));
    auto alice = AliceWithBots(server, game);
    std::vector<tagFrame> seen = Await(alice->Link, Is(MDM_GF_GAME, SUB_S_BANKER_BULL_STAKE_OPEN));
    const WORD first = Record<tagBankerBullCallTurn>(Only(seen, Is(MDM_GF_GAME, SUB_S_BANKER_BULL_CALL_TURN))[0]).wCallUser;
    const tagBankerBullStakeOpen open = Record<tagBankerBullStakeOpen>(Last(seen));
    EXPECT_EQ(first == 0 ? 1 : first, open.wBankerUser);
    if (first == 0)
    {
        EXPECT_TRUE(server.WaitForLog(HostLine(game, 1, "call 0 0 timeout")));
    }
    EXPECT_EQ(MaxStake(kAliceScore, kBotScore, WORD(game.chairs - 1)), open.lMaxStake);

    seen = Await(alice->Link, Is(MDM_GF_GAME, SUB_S_BANKER_BULL_DEAL));
    const std::vector<tagFrame> own = Only(seen, [](const tagFrame& frame) {
        return Is(MDM_GF_GAME, SUB_S_BANKER_BULL_ADD_STAKE)(frame) && RecordOf<WORD>(frame) == 0;
    });
    ASSERT_EQ(1u, own.size());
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
    const BYTE flag = game.Value(hands[0].data()) != 0 ? 1 : 0;
    EXPECT_EQ(flag, Record<tagBankerBullOpenCard>(opened[0]).cbBullFlag);
    EXPECT_TRUE(server.WaitForLog(HostLine(game, 1, "open 0 " + std::to_string(flag) + " timeout")));
    EXPECT_EQ(Settle(game, open.wBankerUser, hands, stakes), ScoresOf(game, Last(seen)));
}

INSTANTIATE_TEST_SUITE_P(Games, BankerBullTimeouts, testing::Values(&kDuel, &kQuad),
                         [](const testing::TestParamInfo<const tagGame*>& info) {
                             return std::string(info.param->name);
                         });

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
    const WORD first =
        Record<tagBankerBullCallTurn>(Last(Await(alice->Link, Is(MDM_GF_GAME, SUB_S_BANKER_BULL_CALL_TURN)))).wCallUser;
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
        std::string logged;
    };
    const auto host = [&](const std::string& text) { return HostLine(game, 0, text); };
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
    std::vector<tagFrame> seen = Await(other.Link, Is(MDM_GF_GAME, SUB_S_BANKER_BULL_STAKE_OPEN));
    EXPECT_TRUE(Only(seen, Is(MDM_GF_GAME, SUB_S_BANKER_BULL_CALL_TURN)).empty()) << "nobody else had a turn";
    const tagBankerBullStakeOpen open = Record<tagBankerBullStakeOpen>(Last(seen));
    EXPECT_EQ(turn.wChair, open.wBankerUser);
    const LONGLONG most = open.lMaxStake;
    ASSERT_EQ(1000, most);
    std::vector<BYTE> tooLong = Stake(most);
    tooLong.push_back(0);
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
    ASSERT_TRUE(other.Link.Send(MDM_GF_GAME, SUB_C_BANKER_BULL_STAKE, Stake(most / 3)));
    seen = Await(turn.Link, Is(MDM_GF_GAME, SUB_S_BANKER_BULL_DEAL));
    const std::vector<tagFrame> stakes = Only(seen, Is(MDM_GF_GAME, SUB_S_BANKER_BULL_ADD_STAKE));
    ASSERT_EQ(1u, stakes.size()) << "only the offered stake was told";
    EXPECT_EQ(other.wChair, Record<tagBankerBullAddStake>(stakes[0]).wChairID);
    EXPECT_EQ(most / 3, Record<tagBankerBullAddStake>(stakes[0]).lStake);
    const Cards hands = CardsOf(game, Last(seen));
    EXPECT_EQ(0, Last(seen).Data[10]) << "Hornduel's pad byte";

    ASSERT_TRUE(other.Link.Send(MDM_GF_GAME, SUB_C_BANKER_BULL_OPEN, {1, 1}));
    EXPECT_TRUE(server.WaitForLog("refused " + otherLink + " 200/3 size 2 too-long"));
    ASSERT_TRUE(other.Link.Send(MDM_GF_GAME, SUB_C_BANKER_BULL_OPEN, {1}));
    Await(turn.Link, Is(MDM_GF_GAME, SUB_S_BANKER_BULL_OPEN_CARD));
    ASSERT_TRUE(other.Link.Send(MDM_GF_GAME, SUB_C_BANKER_BULL_OPEN, {1}));
    EXPECT_TRUE(server.WaitForLog(host("refused " + otherLink + " 3 out-of-turn")));
    ASSERT_TRUE(turn.Link.Send(MDM_GF_GAME, SUB_C_BANKER_BULL_OPEN, {0}));
    seen = Await(turn.Link, Is(MDM_GF_GAME, SUB_S_BANKER_BULL_GAME_END));
    EXPECT_EQ(1u, Only(seen, Is(MDM_GF_GAME, SUB_S_BANKER_BULL_OPEN_CARD)).size());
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
    auto carol = NewSeat(server, game, L"carol", kCarol, 3, kCarolScore);
    std::vector<tagSeat*> seats = {alice.get(), bob.get(), carol.get()};
    SitAll(seats, 0);
    ReadyAll(seats);
    const WORD first =
        Record<tagBankerBullCallTurn>(Last(Await(alice->Link, Is(MDM_GF_GAME, SUB_S_BANKER_BULL_CALL_TURN)))).wCallUser;
    ASSERT_TRUE(AtChair(seats, first)->Link.Send(MDM_GF_GAME, SUB_C_BANKER_BULL_CALL, Call(true)));
    Scores most{};
    for (tagSeat* seat : seats)
        most[seat->wChair] = Record<tagBankerBullStakeOpen>(
                                 Last(Await(seat->Link, Is(MDM_GF_GAME, SUB_S_BANKER_BULL_STAKE_OPEN))))
                                 .lMaxStake;
    Scores stakes{};
    if (first != 1)
    {
        ASSERT_TRUE(bob->Link.Send(MDM_GF_GAME, SUB_C_BANKER_BULL_STAKE, Stake(most[1])));
        Await(alice->Link, Is(MDM_GF_GAME, SUB_S_BANKER_BULL_ADD_STAKE));
        stakes[1] = most[1];
    }
    // The lobby's link goes: bob leaves the room with his stake on the table.
    bob.reset();
    std::vector<tagFrame> seen = Await(alice->Link, Is(MDM_GF_GAME, SUB_S_BANKER_BULL_PLAYER_LEFT));
    EXPECT_EQ(1, Record<tagBankerBullPlayerLeft>(Last(seen)).wChairID);
    EXPECT_TRUE(server.WaitForLog(HostLine(game, 0, "left 1")));
    for (tagSeat* seat : {alice.get(), carol.get()})
    {
        if (seat->wChair == first)
            continue;
        ASSERT_TRUE(seat->Link.Send(MDM_GF_GAME, SUB_C_BANKER_BULL_STAKE, Stake(most[seat->wChair])));
        stakes[seat->wChair] = most[seat->wChair];
    }
    seen = Await(alice->Link, Is(MDM_GF_GAME, SUB_S_BANKER_BULL_DEAL));
    const Cards hands = CardsOf(game, Last(seen));
    ExpectOneDeck(game, hands, {true, false, false, true});
    for (tagSeat* seat : {alice.get(), carol.get()})
        ASSERT_TRUE(seat->Link.Send(MDM_GF_GAME, SUB_C_BANKER_BULL_OPEN, {1}));
    seen = Await(alice->Link, Is(MDM_GF_GAME, SUB_S_BANKER_BULL_GAME_END));
    const Scores result = ScoresOf(game, Last(seen));
    EXPECT_EQ(Settle(game, first, hands, stakes, {false, true, false, false}), result);
    EXPECT_EQ(0, result[0] + result[1] + result[2] + result[3]);
    if (first != 1)
    {
        EXPECT_EQ(-stakes[1] * game.Times(hands[first].data()), result[1]) << "bob's stake went to the banker";
    }
    ExpectRoomScores(alice->Link, {{kAlice, kAliceScore + result[0]}, {kCarol, kCarolScore + result[3]}});

    // The next round goes without bob.
    ReadyAll({alice.get(), carol.get()});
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
    Await(alice->Link, Is(MDM_GF_GAME, SUB_S_BANKER_BULL_CALL_TURN));
    bob.reset();
    std::vector<tagFrame> seen = Await(alice->Link, Is(MDM_GF_GAME, SUB_S_BANKER_BULL_GAME_END));
    ASSERT_EQ(1u, Only(seen, Is(MDM_GF_GAME, SUB_S_BANKER_BULL_PLAYER_LEFT)).size());
    EXPECT_EQ(1, Record<tagBankerBullPlayerLeft>(Only(seen, Is(MDM_GF_GAME, SUB_S_BANKER_BULL_PLAYER_LEFT))[0]).wChairID);
    EXPECT_EQ(Scores{}, ScoresOf(game, Last(seen)));
    EXPECT_TRUE(server.WaitForLog(HostLine(game, 0, "end 0:0 1:0 banker none")));
    ExpectRoomScores(alice->Link, {{kAlice, kAliceScore}});
    EXPECT_EQ(BANKER_BULL_STATUS_FREE, SceneOf(alice->Link).first);
}

namespace
{
// A scene of either game read by its layout over the chair count.
struct tagScene
{
    BYTE cbStatus = 0xEE;
    WORD wCallUser = 0xEEEE;
    BYTE cbLateJoin = 0xEE;
    std::vector<BYTE> Playing;
    LONGLONG lMaxStake = -1;
    Scores Stakes{};
    WORD wBanker = 0xEEEE;
    Cards Hands{};
    std::vector<BYTE> Opened;
    Scores Last{};
    Scores Total{};
};

tagScene ReadScene(const tagGame& game, CLogonLink& link)
{
    const auto [status, frame] = SceneOf(link);
    const size_t n = game.chairs;
    tagScene scene;
    scene.cbStatus = status;
    const auto bytes = [&](size_t at, size_t count) {
        return std::vector<BYTE>(frame.Data.begin() + at, frame.Data.begin() + at + count);
    };
    const auto int64s = [&](size_t at, Scores& out) {
        for (size_t c = 0; c < n; ++c)
            out[c] = RecordOf<LONGLONG>(frame, at + 8 * c);
    };
    switch (status)
    {
    case BANKER_BULL_STATUS_FREE:
        EXPECT_EQ(8 + 16 * n + 64, frame.Data.size());
        int64s(8, scene.Last);
        int64s(8 + 8 * n, scene.Total);
        break;
    case BANKER_BULL_STATUS_CALL:
        EXPECT_EQ(3 + 17 * n + 64, frame.Data.size());
        scene.wCallUser = RecordOf<WORD>(frame);
        scene.cbLateJoin = frame.Data[2];
        scene.Playing = bytes(3, n);
        int64s(3 + n, scene.Last);
        int64s(3 + 9 * n, scene.Total);
        break;
    case BANKER_BULL_STATUS_STAKE:
    case BANKER_BULL_STATUS_OPEN:
    {
        const bool open = status == BANKER_BULL_STATUS_OPEN;
        EXPECT_EQ(open ? 31 * n + 75 : 25 * n + 75, frame.Data.size());
        scene.Playing = bytes(0, n);
        scene.cbLateJoin = frame.Data[n];
        scene.lMaxStake = RecordOf<LONGLONG>(frame, n + 1);
        int64s(n + 9, scene.Stakes);
        scene.wBanker = RecordOf<WORD>(frame, 9 * n + 9);
        if (open)
        {
            for (size_t c = 0; c < n; ++c)
                std::memcpy(scene.Hands[c].data(), frame.Data.data() + 9 * n + 11 + 5 * c, 5);
            scene.Opened = bytes(14 * n + 11, n);
        }
        int64s(open ? 15 * n + 11 : 9 * n + 75, scene.Last);
        int64s(open ? 23 * n + 11 : 17 * n + 75, scene.Total);
        break;
    }
    default: ADD_FAILURE() << "status " << int(status);
    }
    return scene;
}
} // namespace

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
    std::unique_ptr<tagSeat> carol;
    std::vector<std::pair<CLogonLink*, BYTE>> watchers = {{&dave->Link, 0}};
    if (game.chairs == 4)
    {
        carol = NewSeat(server, game, L"carol", kCarol, 3, kCarolScore);
        SitAll({carol.get()}, 0);
        watchers.emplace_back(&carol->Link, 1);
    }
    const std::vector<BYTE> playing = game.chairs == 2 ? std::vector<BYTE>{1, 1} : std::vector<BYTE>{1, 1, 0, 0};
    for (const auto& [link, late] : watchers)
    {
        SCOPED_TRACE(late ? "late sitter, calling" : "looker-on, calling");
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
    for (const auto& [link, late] : watchers)
    {
        const tagBankerBullStakeOpen open =
            Record<tagBankerBullStakeOpen>(Last(Await(*link, Is(MDM_GF_GAME, SUB_S_BANKER_BULL_STAKE_OPEN))));
        EXPECT_EQ(0, open.lMaxStake) << "no stake for one who does not play";
        EXPECT_EQ(banker.wChair, open.wBankerUser);
    }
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
        EXPECT_EQ(Scores{}, scene.Stakes);
    }
    if (carol != nullptr)
    {
        ASSERT_TRUE(carol->Link.Send(MDM_GF_GAME, SUB_C_BANKER_BULL_STAKE, Stake(1)));
        EXPECT_TRUE(server.WaitForLog(
            HostLine(game, 0, "refused " + LinkOf(server, game, kCarol) + " 2 out-of-turn")));
    }

    ASSERT_TRUE(player.Link.Send(MDM_GF_GAME, SUB_C_BANKER_BULL_STAKE, Stake(most)));
    const Cards hands = CardsOf(game, Last(Await(dave->Link, Is(MDM_GF_GAME, SUB_S_BANKER_BULL_DEAL))));
    ASSERT_TRUE(player.Link.Send(MDM_GF_GAME, SUB_C_BANKER_BULL_OPEN, {1}));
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
        EXPECT_EQ(result, scene.Last);
        EXPECT_EQ(result, scene.Total);
    }
}

INSTANTIATE_TEST_SUITE_P(Games, BankerBullScenes, testing::Values(&kDuel, &kQuad),
                         [](const testing::TestParamInfo<const tagGame*>& info) {
                             return std::string(info.param->name);
                         });
