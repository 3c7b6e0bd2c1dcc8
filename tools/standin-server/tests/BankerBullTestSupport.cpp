/*
 * Restates the rules of two banker games over their card logic, so that what the room server sends
 * can be checked against a result worked out here. Code that differs by game goes through the
 * function pointers, sizes and chair count of a tagGame; the rest is shared by both. A test starts
 * a server from the scenario text, seats players and then reads their links. Waiting on a link
 * takes in frames up to the awaited one, so helpers must be called in the order the host sends.
 * Deal and end frames are turned into arrays by chair, which the settlement and the max stake are
 * then compared with.
 */
#include <winsock2.h>
#include <windows.h>

#include "tools/standin-server/tests/BankerBullTestSupport.h"

#include "games/bull/common/BullRules.h"
#include "games/bull/hornduel/HornduelLogic.h"
#include "games/bull/hornquad/HornquadLogic.h"
#include "shared/ChannelRecords.h"
#include "shared/games/HornduelRecords.h"
#include "shared/games/HornquadRecords.h"

#include <algorithm>
#include <cstring>
#include <set>

namespace
{
BYTE DuelValue(const BYTE* cards)
{
    return CHornduelLogic().GetHandType(cards, 5);
}

bool DuelBeats(const BYTE* a, const BYTE* b)
{
    // CompareHands is told for each hand whether it holds a bull, as 1 or 0, so both hands are
    // valued first.
    return CHornduelLogic().CompareHands(a, b, 5, DuelValue(a) != 0 ? 1 : 0, DuelValue(b) != 0 ? 1 : 0);
}

LONGLONG DuelTimes(const BYTE* cards)
{
    return CHornduelLogic().GetHandMultiple(cards, 5);
}

BYTE QuadValue(const BYTE* cards)
{
    BYTE copy[5];
    // GetBullValue works on a copy, so the caller's cards keep their order whatever the call does
    // with its buffer.
    std::memcpy(copy, cards, 5);
    return CHornquadLogic().GetBullValue(copy, 5);
}

// Hornquad's rule: a bull beats none, the higher value, else the higher top card
// (face, then suit).
bool QuadBeats(const BYTE* a, const BYTE* b)
{
    const BYTE va = QuadValue(a);
    const BYTE vb = QuadValue(b);
    // The value decides when just one hand has a bull or when both have bulls of different value.
    // Value 7 against 0 returns true here, while 0 against 0 and 7 against 7 go on to the top
    // card.
    if ((va != 0) != (vb != 0) || (va != 0 && va != vb))
        return va > vb;
    // The low four bits are the face and are compared first; on equal faces the whole byte
    // decides, which then means the high four bits. Of 0x0D and 0x1D the second is the top card.
    const auto top = [](const BYTE* cards) {
        return *std::max_element(cards, cards + 5, [](BYTE x, BYTE y) {
            return (x & 0x0F) != (y & 0x0F) ? (x & 0x0F) < (y & 0x0F) : x < y;
        });
    };
    const BYTE ta = top(a);
    const BYTE tb = top(b);
    // Two hands from one deck never share a top card. Equal bytes would return false, so a does
    // not win a full tie.
    return (ta & 0x0F) != (tb & 0x0F) ? (ta & 0x0F) > (tb & 0x0F) : ta > tb;
}

LONGLONG QuadTimes(const BYTE* cards)
{
    const BYTE value = QuadValue(cards);
    // No bull and the values 1 to 6 pay single; 7, 8, 9 and 10 pay 2, 3, 4 and 5 times.
    return value == 10 ? 5 : value == 9 ? 4 : value == 8 ? 3 : value == 7 ? 2 : 1;
}
} // namespace

// The values follow the field order of tagGame. The extern declarations in the header give these
// const objects external linkage; without them they would be local to this file.
const tagGame kDuel = {"hornduel", 12, 2, sizeof(tagHornduelDeal), sizeof(tagHornduelGameEnd),
                       &DuelValue, &DuelBeats, &DuelTimes};
const tagGame kQuad = {"hornquad", 14, 4, sizeof(tagHornquadDeal), sizeof(tagHornquadGameEnd),
                       &QuadValue, &QuadBeats, &QuadTimes};

// Table 0 is free; at table 1 the users without a link hold chair 1 (and, for
// Hornquad, chairs 2 and 3).
std::string Scenario(const tagGame& game, const std::string& roomKeys, DWORD seed)
{
    std::string text = TableGameUsers() + R"([user]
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
    // The text above ends inside the [room] section, so these keys still belong to it. Lines in
    // roomKeys do too, and they must end with a line break, or the first [room-user] would be
    // joined to the last key.
    text += "server-id = " + id + "\nkind-id = " + id + "\nchairs = " + std::to_string(game.chairs) +
        "\ntable-game = " + game.name + "\ngame-seed = " + std::to_string(seed) + "\n" + roomKeys;
    // Chair 0 is left out for a player with a link. The ids must follow the same formula as Bot,
    // and the score must equal kBotScore.
    for (WORD c = 1; c < game.chairs; ++c)
        text += "[room-user]\nroom = " + id + "\nuser-id = " + std::to_string(game.server * 100 + c) +
            "\nnick = \"机" + std::to_string(c) + "\"\nscore = 2000\ntable = 1\nchair = " + std::to_string(c) + "\n";
    return text;
}

DWORD Bot(const tagGame& game, WORD chair)
{
    // Chair 3 of Hornquad gives 14 * 100 + 3 = 1403.
    return game.server * 100u + chair;
}

bool Enter(CRoomServer& server, const tagGame& game, CLogonLink& link, const std::wstring& account)
{
    return EnterRoom(server, link, account, account == L"alice" ? L"secret" : L"pw", game.server, game.server);
}

std::unique_ptr<tagSeat> NewSeat(CRoomServer& server, const tagGame& game, const std::wstring& account, DWORD user,
                                 WORD chair, LONGLONG score)
{
    // The seat is on the heap, so the pointers handed to SitAll, ReadyAll and AtChair stay valid
    // when its owner is moved. Only the logon happens here: chair and score are the caller's
    // notes, and the user sits down later.
    auto seat = std::make_unique<tagSeat>();
    seat->dwUser = user;
    seat->wChair = chair;
    seat->lScore = score;
    EXPECT_TRUE(Enter(server, game, seat->Link, account));
    return seat;
}

std::vector<BYTE> Call(bool call)
{
    return {BYTE(call ? 1 : 0)};
}

std::vector<BYTE> Stake(LONGLONG stake)
{
    return Bytes(tagBankerBullStakeRequest{stake});
}

// The max stake as the host's rule states it.
LONGLONG MaxStake(LONGLONG score, LONGLONG banker, WORD others, LONGLONG times)
{
    // The smallest of three limits, but at least 1. With times 10, a score of 2000, a banker with
    // 10000 and 3 others, the limits are 1000, 400 and 666, so the result is 400. The count of
    // others must not be 0, as it divides.
    return std::max<LONGLONG>(1, std::min({kBase * times, score / 5, banker / (5 * others)}));
}

LONGLONG Quarter(LONGLONG most)
{
    // A max of 400 gives 100; a max below 4 would give 0 and is raised to 1.
    return std::max<LONGLONG>(1, most / 4);
}

Cards CardsOf(const tagGame& game, const tagFrame& deal)
{
    EXPECT_EQ(game.dealSize, deal.Data.size());
    // The hands lie at the start of the deal, five bytes a chair. Chairs the game does not have
    // stay zero, as 2 and 3 do for Hornduel.
    Cards cards{};
    for (WORD c = 0; c < game.chairs; ++c)
        std::memcpy(cards[c].data(), deal.Data.data() + c * 5, 5);
    return cards;
}

Scores ScoresOf(const tagGame& game, const tagFrame& end)
{
    EXPECT_EQ(game.endSize, end.Data.size());
    Scores scores{};
    // The scores follow a block of 8 bytes per chair. For Hornquad, chair 1 is read at 32 + 8 =
    // 40.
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
    // The set drops repeats, so any card dealt twice leaves it smaller than the count.
    EXPECT_EQ(count, dealt.size()) << "a card was dealt twice";
}

// The settlement as the rule states it: the banker against each player, the
// better hand wins the stake times its multiple; one who left loses its stake
// (times the winner's multiple once dealt).
Scores Settle(const tagGame& game, WORD banker, const Cards& cards, const Scores& stakes,
              const std::array<bool, kMaxChairs>& left, bool dealt)
{
    Scores scores{};
    for (WORD c = 0; c < game.chairs; ++c)
    {
        // A stake of 0 means the chair has nothing to settle. When player and banker have both
        // left, neither wins.
        if (c == banker || stakes[c] == 0 || (left[c] && left[banker]))
            continue;
        // Leaving is looked at before the cards: a player who left loses to the banker, and a
        // banker who left loses to those who stayed, whatever the hands.
        const bool bankerWins = left[c] || (!left[banker] && game.Beats(cards[banker].data(), cards[c].data()));
        const WORD winner = bankerWins ? banker : c;
        // The winner's hand sets the multiple. A Hornquad winner with value 9 turns a stake of 100
        // into 400. Before the deal there are no cards to value, so the bare stake moves.
        const LONGLONG amount = stakes[c] * (dealt ? game.Times(cards[winner].data()) : 1);
        scores[winner] += amount;
        scores[bankerWins ? c : banker] -= amount;
    }
    return scores;
}

tagFrame Last(const std::vector<tagFrame>& frames)
{
    // Calling back() on an empty vector is undefined, so no frames give a default frame instead.
    return frames.empty() ? tagFrame{} : frames.back();
}

// The status the 100/100 right before the frame told.
BYTE StatusBefore(const std::vector<tagFrame>& frames)
{
    const std::vector<tagFrame> statuses = Only(frames, Is(MDM_GF_FRAME, SUB_GF_GAME_STATUS));
    // 0xEE tells that no status frame was among them; tagScene starts with the same mark.
    return statuses.empty() ? 0xEE : RecordOf<tagIPCGameStatus>(statuses.back()).cbGameStatus;
}

// A scene asked for: its status and bytes.
std::pair<BYTE, tagFrame> SceneOf(CLogonLink& link)
{
    EXPECT_TRUE(link.Send(MDM_GF_FRAME, SUB_GF_GAME_OPTION, GameOption()));
    // The frames end with the scene, so the last status among them is the one told for it.
    const std::vector<tagFrame> seen = Await(link, Is(MDM_GF_FRAME, SUB_GF_GAME_SCENE));
    return {StatusBefore(seen), Last(seen)};
}

// Each seat waits for its own US_SIT before the next one asks, so the chairs are taken in the
// order of the vector. The ASSERT macros need a function that returns void.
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

// Through the table's 4/101 that it plays no more: the room's 3/101 of each
// player, once, and those who stayed sitting again.
void ExpectRoomScores(CLogonLink& link, const std::vector<std::pair<DWORD, LONGLONG>>& expected,
                      const std::vector<DWORD>& gone)
{
    // Scores and seat changes count only when they arrive before the frame that frees the table.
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
        // A user in gone still needs one score frame above, but must not be shown sitting again.
        EXPECT_EQ(stayed ? 1u : 0u, Only(seen, StatusIs(user, US_SIT)).size()) << user;
    }
}

// The link number the room logged for the user's logon.
std::string LinkOf(const CRoomServer& server, const tagGame& game, DWORD user)
{
    for (const std::string& line : server.LogLines("room " + std::to_string(game.server) + " logon "))
    {
        const size_t at = line.find(" " + std::to_string(user) + " ok");
        if (at != std::string::npos)
        {
            // The find stops at the space before the user id, and the search backwards finds the
            // space before the word ahead of it. From "logon 3 1001 ok" with user 1001 the result
            // is "3".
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
    // The scene is awaited before she gets ready, so frames read from her link later all come
    // after it.
    SceneOf(alice->Link);
    EXPECT_TRUE(alice->Link.Send(MDM_GF_FRAME, SUB_GF_USER_READY));
    return alice;
}

tagScene ReadScene(const tagGame& game, CLogonLink& link)
{
    const auto [status, frame] = SceneOf(link);
    const size_t n = game.chairs;
    // Fields the status has no data for keep their defaults, so a test can tell them from fields
    // that were read.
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
        // Both layouts begin with 9n + 11 bytes. The stake scene then has 64 bytes that are not
        // read here, followed by the two score blocks; the open scene has hands, opened flags and
        // the score blocks first, and the 64 bytes last. Hence the different offsets below: for n
        // = 4, Last starts at 111 or at 71.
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
    // A missing status frame ends up here as well, through the 0xEE of StatusBefore.
    default: ADD_FAILURE() << "status " << int(status);
    }
    return scene;
}
