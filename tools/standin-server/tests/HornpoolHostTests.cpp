// The stand-in's Hornpool tables over TCP: a link plays the client's side of a
// round (the game client's frame and game messages as the lobby relays them)
// against the host and the room's users without a link, and the room's lists
// follow. The settlement is checked against the card logic's own ranking.
#include <winsock2.h>
#include <windows.h>

#include "games/bull/hornpool/HornpoolLogic.h"
#include "shared/ChannelRecords.h"
#include "shared/games/HornpoolRecords.h"
#include "tools/standin-server/tests/TableGameTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <set>

namespace
{
constexpr LONGLONG kBase = 100;
constexpr DWORD kAlice = 1001;
constexpr DWORD kBob = 1002;
constexpr DWORD kCarol = 1003;
// The ids must match the [room-user] entries of Scenario, in chair order, since tests pair them
// with chairs by index.
constexpr DWORD kBots[] = {1601, 1602, 1603}; // chairs 1 to 3 of table 0
constexpr LONGLONG kAliceScore = 10000;
// Must equal the score given to the three users in Scenario, because the balances after a round
// are checked as this plus the round's result.
constexpr LONGLONG kBotScore = 2000;

std::string Scenario(const std::string& roomKeys = "", DWORD seed = 7)
{
    // Keys in roomKeys land after the seed, while the [room] section is still open; the text
    // behind them starts with a line break, so a missing one at their end does no harm. At table 0
    // the chairs 0, 4 and 5 stay free for users with links, and table 1 is empty.
    return TableGameUsers() + R"([room]
server-id = 16
kind-id = 16
tables = 2
chairs = 6
name = "牛牛房"
table-game = hornpool
base-score = 100
bot-delay = 20
deal-interval = 10
game-seed = )" +
        std::to_string(seed) + "\n" + roomKeys + R"(
[room-user]
room = 16
user-id = 1601
nick = "甲"
score = 2000
table = 0
chair = 1
[room-user]
room = 16
user-id = 1602
nick = "乙"
score = 2000
table = 0
chair = 2
[room-user]
room = 16
user-id = 1603
nick = "丙"
score = 2000
table = 0
chair = 3
)";
}

bool Enter(CRoomServer& server, CLogonLink& link, const std::wstring& account, const std::wstring& password)
{
    // The literal 16 is the server-id of Scenario, and HORNPOOL_KIND_ID has to agree with the
    // kind-id there.
    return EnterRoom(server, link, account, password, 16, HORNPOOL_KIND_ID);
}

// The chairs of the 200/101 or 200/105 frames, in order.
std::vector<WORD> Chairs(const std::vector<tagFrame>& frames)
{
    std::vector<WORD> chairs;
    for (const tagFrame& frame : frames)
        chairs.push_back(RecordOf<WORD>(frame));
    // Works only for messages whose record begins with the chair as a WORD, since just that is
    // read. Repeated chairs are kept, so a player who acted twice shows up twice.
    return chairs;
}

// The order in which alice and the others act is not fixed, so tests compare sorted chairs. The
// vector is taken by value and the caller's copy keeps its order.
std::vector<WORD> Sorted(std::vector<WORD> chairs)
{
    std::sort(chairs.begin(), chairs.end());
    return chairs;
}

// Every card of the playing chairs is one of the deck's, none twice; the others have none.
void ExpectOneDeck(const tagHornpoolSendCard& deal, const std::array<BYTE, HORNPOOL_CHAIRS>& playing)
{
    // The allowed cards come from the logic's own deck table, so the check follows that table if
    // it changes.
    const std::set<BYTE> deck(std::begin(CHornpoolLogic::s_cbDeck), std::end(CHornpoolLogic::s_cbDeck));
    std::set<BYTE> dealt;
    size_t count = 0;
    for (WORD c = 0; c < HORNPOOL_CHAIRS; ++c)
    {
        for (BYTE card : deal.cbCardData[c])
        {
            if (playing[c] == 0)
            {
                EXPECT_EQ(0, card) << "chair " << c << " does not play";
                continue;
            }
            EXPECT_TRUE(deck.count(card) == 1) << "chair " << c << " card " << int(card);
            dealt.insert(card);
            ++count;
        }
    }
    // Every dealt card raises the count, but a repeated one does not grow the set.
    EXPECT_EQ(count, dealt.size()) << "a card was dealt twice";
}

// The settlement as the rule states it: every pair of chairs settles once, the
// better hand (rank, then top card, the highest card for no bull, then the lower
// chair) takes the base times 3 for bull-bull, 2 for bull 7-9, else 1; one who
// left loses to all.
struct tagExpected
{
    std::array<LONGLONG, HORNPOOL_CHAIRS> Scores{};
    // Compared with wStartChair of the end frame: the best hand among those who stayed leads the
    // next round. It stays 0 if no chair qualifies.
    WORD wBest = 0;
};

// Chairs marked in left keep their cards and still take part in the pairs, as losers. By default
// nobody has left.
tagExpected Settle(const tagHornpoolSendCard& deal, const std::array<BYTE, HORNPOOL_CHAIRS>& playing,
                   const std::array<BYTE, HORNPOOL_CHAIRS>& left = {})
{
    const CHornpoolLogic logic;
    std::array<std::pair<int, int>, HORNPOOL_CHAIRS> value{};
    for (WORD c = 0; c < HORNPOOL_CHAIRS; ++c)
    {
        BYTE arranged[6] = {};
        BYTE top = 0;
        const BYTE rank = logic.EvaluateHand(deal.cbCardData[c], HORNPOOL_HAND_CARDS, arranged, &top);
        // For ranks up to 20 the top card from the logic is replaced by the highest of the whole
        // hand, by SortValue and then by the card byte, as the rule for no bull wants.
        if (rank <= 20)
            top = *std::max_element(std::begin(deal.cbCardData[c]), std::end(deal.cbCardData[c]),
                                    [&](BYTE a, BYTE b) {
                                        return logic.SortValue(a) != logic.SortValue(b)
                                            ? logic.SortValue(a) < logic.SortValue(b)
                                            : a < b;
                                    });
        // Pairs compare by rank first and by top card on equal rank, which is the order of the
        // rule. Chairs that do not play get a value too, but the loops below skip them.
        value[c] = {rank, top};
    }
    // Integer division by 20 turns a rank into the bull value: 200 gives 10 and pays 3, 140 gives
    // 7 and pays 2, 139 gives 6 and pays 1.
    const auto times = [](int rank) { return rank / 20 >= 10 ? 3 : rank / 20 >= 7 ? 2 : 1; };
    tagExpected expected;
    bool first = true;
    for (WORD a = 0; a < HORNPOOL_CHAIRS; ++a)
    {
        if (playing[a] == 0 || left[a] != 0)
            continue;
        // Chair 0 may not be playing, so the first chair that qualifies is taken without comparing
        // it to wBest's starting value. The strict comparison keeps the lower chair on equal
        // hands.
        if (first || value[a] > value[expected.wBest])
            expected.wBest = a;
        first = false;
    }
    for (WORD a = 0; a < HORNPOOL_CHAIRS; ++a)
    {
        // Starting b after a visits each pair once: four players make 6 pairs, five make 10.
        for (WORD b = a + 1; b < HORNPOOL_CHAIRS; ++b)
        {
            if (playing[a] == 0 || playing[b] == 0 || (left[a] != 0 && left[b] != 0))
                continue;
            // Since a is the lower chair, >= gives it the win on equal hands. A pair in which both
            // left was skipped above, so when b has left, a is still there.
            const bool aWins = left[b] != 0 || (left[a] == 0 && value[a] >= value[b]);
            const WORD winner = aWins ? a : b;
            // The winner's hand sets the amount, also when the win comes only from the other
            // having left. Bull-bull takes 300 from each loser.
            const LONGLONG amount = kBase * times(value[winner].first);
            expected.Scores[winner] += amount;
            expected.Scores[aWins ? b : a] -= amount;
        }
    }
    return expected;
}

std::array<LONGLONG, HORNPOOL_CHAIRS> Scores(const tagHornpoolGameEnd& end)
{
    std::array<LONGLONG, HORNPOOL_CHAIRS> scores{};
    // A std::array lets the tests compare all chairs in a single expectation, which a plain array
    // member would not.
    std::copy(std::begin(end.lGameScore), std::end(end.lGameScore), scores.begin());
    return scores;
}

// Alice at table 0 chair 0 asks for her scene and gets ready; the round starts
// once the users without a link are ready too.
std::vector<tagFrame> SitAndStart(CLogonLink& alice)
{
    EXPECT_TRUE(alice.Send(MDM_GR_USER, SUB_GR_USER_SITDOWN, SeatRequest(0, 0)));
    EXPECT_TRUE(alice.Send(MDM_GF_FRAME, SUB_GF_GAME_OPTION, GameOption()));
    // Await hands out the frames it passes, so these are kept and joined with those up to the
    // start. The result runs from sitting down through the start message, with the scene somewhere
    // inside and the start last.
    std::vector<tagFrame> seen = Await(alice, Is(MDM_GF_FRAME, SUB_GF_GAME_SCENE));
    EXPECT_TRUE(alice.Send(MDM_GF_FRAME, SUB_GF_USER_READY));
    const std::vector<tagFrame> start = Await(alice, Is(MDM_GF_GAME, SUB_S_HORNPOOL_START));
    seen.insert(seen.end(), start.begin(), start.end());
    return seen;
}

std::vector<BYTE> AddScore(LONGLONG amount = kBase)
{
    // The host takes only the base score; any other amount is sent on purpose, to see it refused.
    return Bytes(tagHornpoolAddScoreRequest{amount});
}

const std::vector<BYTE> kOpen = {0};
// The usual round: alice at chair 0 and the three users without a link, with chairs 4 and 5 empty.
const std::array<BYTE, HORNPOOL_CHAIRS> kFourPlay = {1, 1, 1, 1, 0, 0};

// Through the deal: alice adds, the bots add by themselves.
tagHornpoolSendCard AddAndDeal(CLogonLink& alice, std::vector<tagFrame>* seen = nullptr)
{
    EXPECT_TRUE(alice.Send(MDM_GF_GAME, SUB_C_HORNPOOL_ADD_SCORE, AddScore()));
    const std::vector<tagFrame> frames = Await(alice, Is(MDM_GF_GAME, SUB_S_HORNPOOL_SEND_CARD));
    // The caller's frames are replaced, not added to. Adds the caller has already read from the
    // link are not among the new ones.
    if (seen != nullptr)
        *seen = frames;
    return Record<tagHornpoolSendCard>(frames.back());
}

tagHornpoolSendCard FirstDeal(DWORD seed)
{
    // Each call starts its own server, so the deal is the first one its generator makes and
    // depends on nothing but the seed.
    CRoomServer server;
    EXPECT_TRUE(server.Start(Scenario("", seed)));
    CLogonLink alice;
    EXPECT_TRUE(Enter(server, alice, L"alice", L"secret"));
    SitAndStart(alice);
    return AddAndDeal(alice);
}

bool SameCards(const tagHornpoolSendCard& a, const tagHornpoolSendCard& b)
{
    return std::memcmp(a.cbCardData, b.cbCardData, sizeof(a.cbCardData)) == 0;
}
} // namespace

TEST(HornpoolHost, ARoundStartsDealsOneDeckOpensAndSettlesAsTheLogicRanksTheHands)
{
    CRoomServer server;
    ASSERT_TRUE(server.Start(Scenario()));
    CLogonLink alice;
    CLogonLink bob;
    ASSERT_TRUE(Enter(server, alice, L"alice", L"secret"));
    ASSERT_TRUE(Enter(server, bob, L"bob", L"pw")); // in the room, at no table

    std::vector<tagFrame> seen = SitAndStart(alice);
    const auto scene = std::find_if(seen.begin(), seen.end(), Is(MDM_GF_FRAME, SUB_GF_GAME_SCENE));
    ASSERT_NE(seen.end(), scene);
    // The status has to be the very frame before the scene, as it tells which scene record
    // follows: the free one here, the started or dealt one when someone joins a running round.
    ASSERT_TRUE(Is(MDM_GF_FRAME, SUB_GF_GAME_STATUS)(*(scene - 1)));
    EXPECT_EQ(HORNPOOL_STATUS_FREE, RecordOf<tagIPCGameStatus>(*(scene - 1)).cbGameStatus);
    // The 10 is the deal-interval of Scenario.
    EXPECT_EQ(10u, Record<tagHornpoolSceneFree>(*scene).dwDealInterval);
    // Everybody at the table plays: the room sees them playing and the table busy.
    for (DWORD user : {kAlice, kBots[0], kBots[1], kBots[2]})
        EXPECT_EQ(1u, Only(seen, StatusIs(user, US_PLAYING)).size()) << user;
    const std::vector<tagFrame> tables = Only(seen, Is(MDM_GR_STATUS, SUB_GR_TABLE_STATUS));
    ASSERT_FALSE(tables.empty());
    // The last table status counts, since earlier ones may still show the table free.
    EXPECT_EQ(1, TableOf(tables.back()).TableStatus.cbPlayStatus);
    const std::vector<tagFrame> status = Only(seen, Is(MDM_GF_FRAME, SUB_GF_GAME_STATUS));
    EXPECT_EQ(HORNPOOL_STATUS_STARTED, RecordOf<tagIPCGameStatus>(status.back()).cbGameStatus);
    EXPECT_EQ(kBase, Record<tagHornpoolStart>(seen.back()).lBaseScore);

    // From here seen holds only the frames after the start message, through the deal, so the adds
    // counted next belong to this round.
    const tagHornpoolSendCard deal = AddAndDeal(alice, &seen);
    const std::vector<tagFrame> adds = Only(seen, Is(MDM_GF_GAME, SUB_S_HORNPOOL_ADD_SCORE));
    EXPECT_EQ((std::vector<WORD>{0, 1, 2, 3}), Sorted(Chairs(adds))) << "each player adds once";
    for (const tagFrame& add : adds)
        EXPECT_EQ(kBase, Record<tagHornpoolAddScore>(add).lAddScore);
    ExpectOneDeck(deal, kFourPlay);

    ASSERT_TRUE(alice.Send(MDM_GF_GAME, SUB_C_HORNPOOL_OPEN_CARD, kOpen));
    seen = Await(alice, Is(MDM_GF_GAME, SUB_S_HORNPOOL_GAME_END));
    const std::vector<tagFrame> opens = Only(seen, Is(MDM_GF_GAME, SUB_S_HORNPOOL_OPEN_CARD));
    EXPECT_EQ((std::vector<WORD>{0, 1, 2, 3}), Sorted(Chairs(opens))) << "each player opens once";
    for (const tagFrame& open : opens)
        EXPECT_EQ(0, Record<tagHornpoolOpenCard>(open).cbOpenFlag);

    const tagHornpoolGameEnd end = Record<tagHornpoolGameEnd>(seen.back());
    const tagExpected expected = Settle(deal, kFourPlay);
    EXPECT_EQ(expected.Scores, Scores(end));
    // Whatever one chair wins another loses, so the round adds up to zero.
    EXPECT_EQ(0, expected.Scores[0] + expected.Scores[1] + expected.Scores[2] + expected.Scores[3]);
    // The best hand wins its pair against each of the three others, which is at least 300.
    EXPECT_NE(0, expected.Scores[expected.wBest]);
    EXPECT_EQ(expected.wBest, end.wStartChair);
    const LONGLONG before[HORNPOOL_CHAIRS] = {kAliceScore, kBotScore, kBotScore, kBotScore, 0, 0};
    // The last column holds the balance after the round: alice winning 300 would be shown with
    // 10300.
    for (WORD c = 0; c < 4; ++c)
        EXPECT_EQ(before[c] + expected.Scores[c], end.lLastColumn[c]) << "chair " << c;

    // The room takes the new scores and the players sit again, the table free.
    seen = Await(alice, [](const tagFrame& frame) {
        return Is(MDM_GR_STATUS, SUB_GR_TABLE_STATUS)(frame) && TableOf(frame).TableStatus.cbPlayStatus == 0;
    });
    // Listed in chair order, so that the index also picks the chair's balance from the end frame.
    const DWORD players[] = {kAlice, kBots[0], kBots[1], kBots[2]};
    for (WORD c = 0; c < 4; ++c)
    {
        const std::vector<tagFrame> scores = Only(seen, [&](const tagFrame& frame) {
            return Is(MDM_GR_USER, SUB_GR_USER_SCORE)(frame) &&
                RecordOf<tagRoomUserScore>(frame).dwUserID == players[c];
        });
        // Stops the test here if no score came, since the next line reads the first one.
        ASSERT_EQ(1u, scores.size()) << players[c];
        EXPECT_EQ(end.lLastColumn[c], RecordOf<tagRoomUserScore>(scores[0]).UserScore.lUserScore);
        EXPECT_EQ(1u, Only(seen, StatusIs(players[c], US_SIT)).size()) << players[c];
    }
    // Bob's user list follows; the table's game traffic is not his.
    const std::vector<tagFrame> bobs = Await(bob, [&](const tagFrame& frame) {
        return Is(MDM_GR_USER, SUB_GR_USER_SCORE)(frame) && RecordOf<tagRoomUserScore>(frame).dwUserID == kAlice;
    });
    // Bob's link is read for the first time since he entered, so these frames span the whole round
    // up to alice's new score. That makes the check for game traffic below cover all of it.
    EXPECT_EQ(end.lLastColumn[0], RecordOf<tagRoomUserScore>(bobs.back()).UserScore.lUserScore);
    EXPECT_TRUE(Only(bobs, [](const tagFrame& f) { return f.wMain == MDM_GF_GAME || f.wMain == MDM_GF_FRAME; })
                    .empty());

    // The next round: ready again, a fresh deal from the same generator.
    ASSERT_TRUE(alice.Send(MDM_GF_FRAME, SUB_GF_USER_READY));
    seen = Await(alice, Is(MDM_GF_GAME, SUB_S_HORNPOOL_START));
    EXPECT_EQ(1u, Only(seen, StatusIs(kAlice, US_PLAYING)).size());
    const tagHornpoolSendCard second = AddAndDeal(alice);
    ExpectOneDeck(second, kFourPlay);
    // Differs only if the generator runs on between rounds; seeding it again for each round would
    // repeat the first deal.
    EXPECT_FALSE(SameCards(deal, second));
    ASSERT_TRUE(alice.Send(MDM_GF_GAME, SUB_C_HORNPOOL_OPEN_CARD, kOpen));
    seen = Await(alice, Is(MDM_GF_GAME, SUB_S_HORNPOOL_GAME_END));
    EXPECT_EQ(Settle(second, kFourPlay).Scores, Scores(Record<tagHornpoolGameEnd>(seen.back())));
}

TEST(HornpoolHost, TheSeedDecidesTheDeal)
{
    // Seed 7 is dealt twice by separate servers and must match, and seed 8 must differ. The second
    // check matters, as a host that ignored the seed would pass the first one.
    const tagHornpoolSendCard first = FirstDeal(7);
    EXPECT_TRUE(SameCards(first, FirstDeal(7)));
    EXPECT_FALSE(SameCards(first, FirstDeal(8)));
}

TEST(HornpoolHost, ALookerOnAndAMidRoundEntrantGetTheRoundsSceneAndDoNotAct)
{
    CRoomServer server;
    ASSERT_TRUE(server.Start(Scenario("server-rule = 16\n"))); // dynamic joining
    CLogonLink alice;
    CLogonLink bob;
    CLogonLink carol;
    ASSERT_TRUE(Enter(server, alice, L"alice", L"secret"));
    ASSERT_TRUE(Enter(server, bob, L"bob", L"pw"));
    ASSERT_TRUE(Enter(server, carol, L"carol", L"pw"));
    SitAndStart(alice);

    // Before the deal: the bots have added, alice has not.
    std::vector<tagFrame> seen;
    // Each Await stops at the next add, so it is repeated until three have come. Alice has sent
    // none, which leaves them to the users without a link and keeps the round waiting before its
    // deal.
    while (Only(seen, Is(MDM_GF_GAME, SUB_S_HORNPOOL_ADD_SCORE)).size() < 3)
    {
        const std::vector<tagFrame> more = Await(alice, Is(MDM_GF_GAME, SUB_S_HORNPOOL_ADD_SCORE));
        seen.insert(seen.end(), more.begin(), more.end());
    }
    ASSERT_TRUE(bob.Send(MDM_GR_USER, SUB_GR_USER_LOOKON, LookonRequest(0, 0)));
    Await(bob, StatusIs(kBob, US_LOOKON));
    ASSERT_TRUE(bob.Send(MDM_GF_FRAME, SUB_GF_GAME_OPTION, GameOption()));
    seen = Await(bob, Is(MDM_GF_FRAME, SUB_GF_GAME_SCENE));
    // The status sits right before the scene, which is the last frame.
    EXPECT_EQ(HORNPOOL_STATUS_STARTED, RecordOf<tagIPCGameStatus>(seen[seen.size() - 2]).cbGameStatus);
    const tagHornpoolSceneStarted started = Record<tagHornpoolSceneStarted>(seen.back());
    EXPECT_EQ(kBase, started.lBaseScore);
    // Chair 0 still shows 0 because alice has not added, and chairs 4 and 5 show 0 because nobody
    // plays there.
    EXPECT_EQ((std::array<LONGLONG, 6>{0, kBase, kBase, kBase, 0, 0}),
              (std::array<LONGLONG, 6>{started.lAddScore[0], started.lAddScore[1], started.lAddScore[2],
                                       started.lAddScore[3], started.lAddScore[4], started.lAddScore[5]}));
    EXPECT_EQ(0, std::memcmp(started.cbPlaying, kFourPlay.data(), 6));
    EXPECT_EQ(10u, started.dwDealInterval);
    // A looker-on neither adds nor gets ready.
    ASSERT_TRUE(bob.Send(MDM_GF_GAME, SUB_C_HORNPOOL_ADD_SCORE, AddScore()));
    // The 2 is the add-score message. Waiting for the log line makes sure the host has dealt with
    // bob's message before the test goes on.
    EXPECT_TRUE(server.WaitForLog(" 2 out-of-turn"));
    ASSERT_TRUE(bob.Send(MDM_GF_FRAME, SUB_GF_USER_READY));

    // The deal reaches the looker-on too.
    const tagHornpoolSendCard deal = AddAndDeal(alice);
    seen = Await(bob, Is(MDM_GF_GAME, SUB_S_HORNPOOL_SEND_CARD));
    // Bob's link was read up to his scene, and the three other adds came before it. Only alice's
    // is left, so a second entry would mean that his own had counted.
    EXPECT_EQ((std::vector<WORD>{0}), Chairs(Only(seen, Is(MDM_GF_GAME, SUB_S_HORNPOOL_ADD_SCORE))))
        << "alice's add, the one after bob came; his own changed nothing";
    EXPECT_TRUE(SameCards(deal, Record<tagHornpoolSendCard>(seen.back())));

    // Carol sits down mid-round on a free chair: she sees the dealt round without playing in it.
    seen.clear();
    // Alice holds back her open while the other three come in. This keeps the round in its dealt
    // stage for the scenes that follow.
    while (Only(seen, Is(MDM_GF_GAME, SUB_S_HORNPOOL_OPEN_CARD)).size() < 3)
    {
        const std::vector<tagFrame> more = Await(alice, Is(MDM_GF_GAME, SUB_S_HORNPOOL_OPEN_CARD));
        seen.insert(seen.end(), more.begin(), more.end());
    }
    // Chair 4 is free, and the server-rule key above lets her take it while the round runs.
    ASSERT_TRUE(carol.Send(MDM_GR_USER, SUB_GR_USER_SITDOWN, SeatRequest(0, 4)));
    Await(carol, StatusIs(kCarol, US_SIT));
    for (CLogonLink* link : {&bob, &carol})
    {
        ASSERT_TRUE(link->Send(MDM_GF_FRAME, SUB_GF_GAME_OPTION, GameOption()));
        seen = Await(*link, Is(MDM_GF_FRAME, SUB_GF_GAME_SCENE));
        EXPECT_EQ(HORNPOOL_STATUS_DEALT, RecordOf<tagIPCGameStatus>(seen[seen.size() - 2]).cbGameStatus);
        const tagHornpoolSceneDealt dealt = Record<tagHornpoolSceneDealt>(seen.back());
        // Carol sits at chair 4 by now, yet the round still counts the four who started it.
        EXPECT_EQ(0, std::memcmp(dealt.cbPlaying, kFourPlay.data(), 6));
        EXPECT_EQ(kBase, dealt.lBaseScore);
        EXPECT_EQ(kBase, dealt.lAddScore[0]);
        EXPECT_EQ(0, std::memcmp(dealt.cbCardData, deal.cbCardData, sizeof(dealt.cbCardData)));
        // The three who opened show the flag they sent, 0. Alice and the empty or late chairs show
        // HORNPOOL_NOT_OPENED.
        const BYTE opened[6] = {HORNPOOL_NOT_OPENED, 0, 0, 0, HORNPOOL_NOT_OPENED, HORNPOOL_NOT_OPENED};
        EXPECT_EQ(0, std::memcmp(dealt.cbOpenFlag, opened, 6));
    }
    ASSERT_TRUE(carol.Send(MDM_GF_GAME, SUB_C_HORNPOOL_OPEN_CARD, kOpen));
    // The 3 is the open-card message; carol has no hand in this round, so hers is refused.
    EXPECT_TRUE(server.WaitForLog(" 3 out-of-turn"));

    ASSERT_TRUE(alice.Send(MDM_GF_GAME, SUB_C_HORNPOOL_OPEN_CARD, kOpen));
    const tagHornpoolGameEnd end =
        Record<tagHornpoolGameEnd>(Await(alice, Is(MDM_GF_GAME, SUB_S_HORNPOOL_GAME_END)).back());
    EXPECT_EQ(Settle(deal, kFourPlay).Scores, Scores(end)) << "carol's chair took no part";
    for (CLogonLink* link : {&bob, &carol})
    {
        seen = Await(*link, Is(MDM_GF_GAME, SUB_S_HORNPOOL_GAME_END));
        // The whole record is compared byte by byte, so the two who only watch must get the same
        // end as alice.
        EXPECT_EQ(0, std::memcmp(&end, seen.back().Data.data(), sizeof(end)));
        // The other opens were already behind them when their scenes came, so just one is left to
        // see. Carol's refused open must not show up as another.
        EXPECT_EQ(1u, Only(seen, Is(MDM_GF_GAME, SUB_S_HORNPOOL_OPEN_CARD)).size()) << "alice's open";
    }
}

TEST(HornpoolHost, APlayerWhoLeavesMidRoundIsToldTheTableAndLosesToEveryHand)
{
    CRoomServer server;
    ASSERT_TRUE(server.Start(Scenario()));
    CLogonLink alice;
    // Held by a pointer so that the test can close the link in the middle of the round by
    // resetting it.
    auto bob = std::make_unique<CLogonLink>();
    ASSERT_TRUE(Enter(server, alice, L"alice", L"secret"));
    ASSERT_TRUE(Enter(server, *bob, L"bob", L"pw"));
    ASSERT_TRUE(bob->Send(MDM_GR_USER, SUB_GR_USER_SITDOWN, SeatRequest(0, 4)));
    ASSERT_TRUE(bob->Send(MDM_GF_FRAME, SUB_GF_USER_READY));
    // Bob is known to be ready before alice sits down, so the round that her ready starts has him
    // in it.
    Await(*bob, StatusIs(kBob, US_READY));
    SitAndStart(alice);
    // Nobody adds for bob here, so his add is sent before AddAndDeal waits for the deal.
    ASSERT_TRUE(bob->Send(MDM_GF_GAME, SUB_C_HORNPOOL_ADD_SCORE, AddScore()));
    const tagHornpoolSendCard deal = AddAndDeal(alice);
    const std::array<BYTE, HORNPOOL_CHAIRS> playing = {1, 1, 1, 1, 1, 0};
    ExpectOneDeck(deal, playing);

    bob.reset(); // the lobby's link goes: bob leaves the room mid-round
    std::vector<tagFrame> seen = Await(alice, Is(MDM_GF_GAME, SUB_S_HORNPOOL_PLAYER_LEFT));
    EXPECT_EQ(4, Record<tagHornpoolPlayerLeft>(seen.back()).wChairID);
    // The room must show bob as gone no later than the table's own message, since the frames end
    // with that one.
    EXPECT_EQ(1u, Only(seen, StatusIs(kBob, US_NULL)).size());

    ASSERT_TRUE(alice.Send(MDM_GF_GAME, SUB_C_HORNPOOL_OPEN_CARD, kOpen));
    seen = Await(alice, Is(MDM_GF_GAME, SUB_S_HORNPOOL_GAME_END));
    // A chair that left must not be opened in its player's place, not even to settle the round.
    EXPECT_TRUE(Only(seen, [](const tagFrame& frame) {
                    return Is(MDM_GF_GAME, SUB_S_HORNPOOL_OPEN_CARD)(frame) && RecordOf<WORD>(frame) == 4;
                }).empty());
    const tagHornpoolGameEnd end = Record<tagHornpoolGameEnd>(seen.back());
    // Bob's cards stay in the deal, but the mark at chair 4 makes him lose all his pairs.
    const tagExpected expected = Settle(deal, playing, {0, 0, 0, 0, 1, 0});
    EXPECT_EQ(expected.Scores, Scores(end));
    // Four players remain and each takes at least the base, so he loses 400 or more. With one
    // bull-bull and three single hands against him it would be 600.
    EXPECT_LE(end.lGameScore[4], -4 * kBase);
    // The next round cannot be led from a chair whose player has gone, however good the hand was.
    EXPECT_NE(4, end.wStartChair);
    LONGLONG sum = 0;
    for (LONGLONG score : end.lGameScore)
        sum += score;
    EXPECT_EQ(0, sum);

    // The round is over for those who stayed; the next starts without bob.
    seen = Await(alice, StatusIs(kAlice, US_SIT));
    // Alice gets ready again only after she was shown sitting, which is when the old round is over
    // for her.
    ASSERT_TRUE(alice.Send(MDM_GF_FRAME, SUB_GF_USER_READY));
    Await(alice, Is(MDM_GF_GAME, SUB_S_HORNPOOL_START));
    // Chair 4 must have no cards now; ExpectOneDeck fails on any card at a chair that does not
    // play.
    ExpectOneDeck(AddAndDeal(alice), kFourPlay);
}

TEST(HornpoolHost, MessagesTheTableRefusesChangeNothing)
{
    CRoomServer server;
    ASSERT_TRUE(server.Start(Scenario()));
    CLogonLink alice;
    ASSERT_TRUE(Enter(server, alice, L"alice", L"secret"));
    SitAndStart(alice);
    struct tagCase
    {
        const char* name;
        WORD sub;
        std::vector<BYTE> data;
        // A piece of the line the host logs for the refusal, with the message number and the
        // reason.
        const char* logged;
    };
    std::vector<BYTE> tooLong = AddScore();
    // The request is 8 bytes, so one more makes the size 9 that the first case looks for.
    tooLong.push_back(0);
    // All cases run before alice adds, while the round waits for her; that is why an open is out
    // of turn. The half base of 50 has the right size and fails only by its amount, and the
    // server's own message has a fitting size too, so that it fails only by its direction.
    const tagCase cases[] = {
        {"add score a byte too long", SUB_C_HORNPOOL_ADD_SCORE, tooLong, " 200/2 size 9 too-long"},
        {"add score a byte short", SUB_C_HORNPOOL_ADD_SCORE, std::vector<BYTE>(7, 0), " 200/2 size 7 too-short"},
        {"not the base score", SUB_C_HORNPOOL_ADD_SCORE, AddScore(kBase / 2), " 2 amount 50"},
        {"open before the deal", SUB_C_HORNPOOL_OPEN_CARD, kOpen, " 3 out-of-turn"},
        {"a server's message", SUB_S_HORNPOOL_START, AddScore(), " 200/100 size 8 wrong-side"},
        {"no such message", 106, {}, " 200/106 size 0 unknown"},
    };
    for (const tagCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(alice.Send(MDM_GF_GAME, c.sub, c.data));
        // Waiting for each refusal before the next message ties the log line to its case and
        // ensures that the host is done with it.
        EXPECT_TRUE(server.WaitForLog(c.logged));
    }
    // The round goes on as if they had not come.
    std::vector<tagFrame> seen;
    const tagHornpoolSendCard deal = AddAndDeal(alice, &seen);
    // Chair 0 appears once: none of the refused adds was taken, and the proper one still was.
    EXPECT_EQ((std::vector<WORD>{0, 1, 2, 3}), Sorted(Chairs(Only(seen, Is(MDM_GF_GAME, SUB_S_HORNPOOL_ADD_SCORE)))));
    ASSERT_TRUE(alice.Send(MDM_GF_GAME, SUB_C_HORNPOOL_OPEN_CARD, std::vector<BYTE>{0, 0}));
    EXPECT_TRUE(server.WaitForLog(" 200/3 size 2 too-long"));
    // The size is right this time, but the value stands for a hand not opened yet and so cannot be
    // sent as an open.
    ASSERT_TRUE(alice.Send(MDM_GF_GAME, SUB_C_HORNPOOL_OPEN_CARD, std::vector<BYTE>{HORNPOOL_NOT_OPENED}));
    EXPECT_TRUE(server.WaitForLog(" 3 flag"));
    ASSERT_TRUE(alice.Send(MDM_GF_GAME, SUB_C_HORNPOOL_OPEN_CARD, kOpen));
    seen = Await(alice, Is(MDM_GF_GAME, SUB_S_HORNPOOL_GAME_END));
    // Of the three opens sent after the deal only the last counts, so chair 0 is shown opening
    // once.
    EXPECT_EQ(1u, Only(seen, [](const tagFrame& frame) {
                      return Is(MDM_GF_GAME, SUB_S_HORNPOOL_OPEN_CARD)(frame) && RecordOf<WORD>(frame) == 0;
                  }).size());
    EXPECT_EQ(Settle(deal, kFourPlay).Scores, Scores(Record<tagHornpoolGameEnd>(seen.back())));
}

TEST(HornpoolHost, AStageThatWaitedTooLongActsForThePlayer)
{
    CRoomServer server;
    // The one key covers both stages, as the add and the open are each made for alice below.
    ASSERT_TRUE(server.Start(Scenario("open-timeout = 300\n")));
    CLogonLink alice;
    ASSERT_TRUE(Enter(server, alice, L"alice", L"secret"));
    SitAndStart(alice);
    // Alice sends nothing: the host adds and opens for her.
    std::vector<tagFrame> seen = Await(alice, Is(MDM_GF_GAME, SUB_S_HORNPOOL_SEND_CARD));
    // Chair 0 is in the list although alice sent no add, so it was made by the host.
    EXPECT_EQ((std::vector<WORD>{0, 1, 2, 3}), Sorted(Chairs(Only(seen, Is(MDM_GF_GAME, SUB_S_HORNPOOL_ADD_SCORE)))));
    const tagHornpoolSendCard deal = Record<tagHornpoolSendCard>(seen.back());
    seen = Await(alice, Is(MDM_GF_GAME, SUB_S_HORNPOOL_GAME_END));
    EXPECT_EQ((std::vector<WORD>{0, 1, 2, 3}), Sorted(Chairs(Only(seen, Is(MDM_GF_GAME, SUB_S_HORNPOOL_OPEN_CARD)))));
    // A round played by timeout settles by the same rule as one played by hand.
    EXPECT_EQ(Settle(deal, kFourPlay).Scores, Scores(Record<tagHornpoolGameEnd>(seen.back())));
    // The frames do not tell a timeout from alice's own move, so the log has to. The line names
    // room 16, the game and table 0 before the action.
    EXPECT_TRUE(server.WaitForLog("room 16 hornpool 0 open 0 0 timeout"));
}

TEST(HornpoolHost, ALookerOnAloneSeesTheUsersWithoutALinkPlay)
{
    CRoomServer server;
    ASSERT_TRUE(server.Start(Scenario()));
    CLogonLink bob;
    ASSERT_TRUE(Enter(server, bob, L"bob", L"pw"));
    // Chair 1 belongs to one of the users without a link. Chair 0 stays empty, so nobody with a
    // link plays in this round.
    ASSERT_TRUE(bob.Send(MDM_GR_USER, SUB_GR_USER_LOOKON, LookonRequest(0, 1)));
    std::vector<tagFrame> seen = Await(bob, Is(MDM_GF_GAME, SUB_S_HORNPOOL_GAME_END));
    // With chair 0 out, the three hands make three pairs, and the best hand is searched from chair
    // 1 on.
    const std::array<BYTE, HORNPOOL_CHAIRS> three = {0, 1, 1, 1, 0, 0};
    EXPECT_EQ((std::vector<WORD>{1, 2, 3}), Sorted(Chairs(Only(seen, Is(MDM_GF_GAME, SUB_S_HORNPOOL_OPEN_CARD)))));
    // Bob's frames run from his request to the end of the round, so the deal is picked out of
    // them. Exactly one is required before it is read.
    const std::vector<tagFrame> deals = Only(seen, Is(MDM_GF_GAME, SUB_S_HORNPOOL_SEND_CARD));
    ASSERT_EQ(1u, deals.size());
    const tagHornpoolSendCard deal = Record<tagHornpoolSendCard>(deals[0]);
    ExpectOneDeck(deal, three);
    EXPECT_EQ(Settle(deal, three).Scores, Scores(Record<tagHornpoolGameEnd>(seen.back())));
    EXPECT_TRUE(Only(seen, StatusIs(kBob, US_PLAYING)).empty()) << "the looker-on does not play";
}
