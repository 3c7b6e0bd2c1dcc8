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
