// The rooms of a scenario as the room service reads them, and the service
// against the room server's message table, in process.
#include <winsock2.h>
#include <windows.h>

#include "shared/RoomMessageTable.h"
#include "tests/support/WireCoverage.h"
#include "tools/standin-server/LogonPlay.h"
#include "tools/standin-server/RoomPlay.h"
#include "tools/standin-server/RoomRecording.h"
#include "tools/standin-server/tests/RoomTestSupport.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace
{
// The first refusal of the scenario's two services, or "" when both take it.
std::string BuildError(const std::wstring& text)
{
    // A refusal by Parse gets the prefix "parse: " and one by a service does not, so an expected
    // text without the prefix also proves that the scenario parsed and was refused while a service
    // was built from it.
    CScenario scenario;
    std::wstring error;
    if (!scenario.Parse(text, error))
        return "parse: " + Narrow(error);
    CLogonPlay logon;
    CRoomPlay rooms;
    // The || stops at the first refusal, so error still holds the logon service's message when
    // that one fails and the room service is not built at all.
    if (!logon.Build(scenario, error) || !rooms.Build(scenario, error))
        return Narrow(error);
    return "";
}

// Leaves the logon service out and drops the error text, for tests that need just the rooms. The
// scenario is a local, so callers go on using rooms after the scenario it was built from is gone.
bool BuildRooms(const std::wstring& text, CRoomPlay& rooms)
{
    CScenario scenario;
    std::wstring error;
    return scenario.Parse(text, error) && rooms.Build(scenario, error);
}

// The server's side of the links, kept in memory.
class CRecordedLinks : public IRoomLinks
{
public:
    // Frames by link number in the order they were sent, so back() is the latest one. Looking up a
    // link that got nothing with [] gives an empty list.
    std::map<int, std::vector<tagPlayFrame>> Sent;
    // A set, so closing one link twice leaves a single entry. A test that expects no close checks
    // that it is empty.
    std::set<int> Closed;
    std::vector<std::wstring> Lines;

    void SendToLink(int link, const std::vector<tagPlayFrame>& frames) override
    {
        // Appends, because one logon may answer in more than one call and the tests read a link's
        // frames as a single run.
        Sent[link].insert(Sent[link].end(), frames.begin(), frames.end());
    }
    void CloseLink(int link) override { Closed.insert(link); }
    void LogLine(const std::wstring& line) override { Lines.push_back(line); }
};
} // namespace

TEST(RoomServerTable, EveryRequestHasARoomHandlerAndEveryHandlerARequest)
{
    // Compared with an empty list rather than by size, so a failure prints the gaps themselves.
    EXPECT_EQ(std::vector<std::string>{},
              KivTest::WireCoverageGaps(GetRoomServerTable(), CRoomPlay::Dispatcher(), WireReceiver::Server));
}

// Builds each scenario text and compares the whole message, so a change of wording, of a range or
// of the line reported shows up here as well as a missing refusal.
TEST(RoomScenario, RefusesABadRoomNamingItsLine)
{
    struct Case
    {
        const wchar_t* text;
        const char* error;
    };
    const Case cases[] = {
        {L"[room]\nserver-id = 1\ntabels = 3\n", "line 3: [room] has no key \"tabels\""},
        {L"[room]\nserver-id = 1\ntables = 1\ntables = 2\n", "line 4: \"tables\" is given twice"},
        {L"[room]\nserver-id = 1\ntables = 0\n", "line 3: tables is a number from 1 to 10000"},
        {L"[room]\nserver-id = 1\nchairs = 1001\n", "line 3: chairs is a number from 1 to 1000"},
        {L"[room]\nserver-id = 1\ntables = 2\nlocked = 0,2\n", "line 4: locked names tables from 0 to 1, not \"2\""},
        {L"[room]\nserver-id = 1\ncolumns = 昵称:100\n",
         "line 3: a column is name:width:kind (15 characters, 0 to 255, 0 to 255), not \"昵称:100\""},
        {L"[room]\nserver-id = 1\nlogon = maybe\n", "line 3: logon is serve or fail"},
        {L"[room]\nserver-id = 1\nitems = 5:100, 27:10\n",
         "line 3: an item is index:price[:discount[:areas]] (1 to 26, 0 or more, 0 to 65535), not \"27:10\""},
        {L"[room]\nserver-id = 1\nitems = 5\n",
         "line 3: an item is index:price[:discount[:areas]] (1 to 26, 0 or more, 0 to 65535), not \"5\""},
        {L"[room]\nserver-id = 1\nbots = 10000\n", "line 3: bots is a number from 0 to 9999"},
        {L"[room]\nserver-id = 1\nevent = at 5 dance\n", "line 3: unknown action \"dance\""},
        {L"[room]\nserver-id = 1\nevent = soon close\n",
         "line 3: an event is \"at <ms> <action>\" or \"on <main>/<sub> <action>\""},
        {L"[room]\nserver-id = 1\nevent = at soon close\n",
         "line 3: the time of an event is 0 to 2147483647 ms, not \"soon\""},
        {L"[room]\nserver-id = 1\nevent = at 5 leave 42\n", "line 3: room 1 has no user 42"},
        {L"[room]\nserver-id = 1\nevent = at 5 stand self\n",
         "line 3: \"self\" is the asking link's user: only a reply (on ...) has one"},
        {L"[room]\nserver-id = 1\nevent = on 3/201 sit self * *\n",
         "line 3: \"* *\" is the seat of a request: only in a reply to 3/2, 3/3 or 3/4"},
        {L"[room]\nserver-id = 1\ntables = 2\nbots = 1\nevent = at 0 enter 1010001\nevent = at 5 sit 1010001 2 0\n",
         "line 6: table is a number from 0 to 1, not \"2\""},
        {L"[room]\nserver-id = 1\nbots = 1\nevent = at 5 sit 1010001 0 0 dance\n",
         "line 4: a seat is taken sitting, \"ready\" or \"play\""},
        {L"[room]\nserver-id = 1\nevent = at 5 table 0 2 0\n", "line 3: locked is a number from 0 to 1, not \"2\""},
        {L"[room]\nserver-id = 1\nevent = at 5 raw 3/102 0g\n",
         "line 3: raw takes one run of hex digits, at most a frame's data"},
        {L"[room]\nserver-id = 1\nevent = at 5 fail unquoted\n",
         "line 3: fail takes one quoted text of at most 255 characters"},
        {L"[room]\nserver-id = 1\nevent = at 5 close now\n", "line 3: the action is \"close\""},
        {L"[room]\nserver-id = 1\nevent = on 3 close\n",
         "line 3: a reply names its request as <main>/<sub>, not \"3\""},
        {L"[room]\nserver-id = 1\n[room-user]\nroom = 3\nuser-id = 5\n", "line 4: no [room] has server-id 3"},
        {L"[room]\nserver-id = 1\n[room-user]\nroom = 1\nseat = 3\n", "line 5: [room-user] has no key \"seat\""},
        {L"[room]\nserver-id = 1\n[room-user]\nroom = 1\n", "line 3: [room-user] needs user-id"},
        {L"[room]\nserver-id = 1\n[room-user]\nroom = 1\nuser-id = 5\n[room-user]\nroom = 1\nuser-id = 5\n",
         "line 8: user-id 5 is in room 1 twice"},
        {L"[room]\nserver-id = 1\n[room-user]\nroom = 1\nuser-id = 5\ntable = 0\n",
         "line 3: table and chair go together"},
        {L"[room]\nserver-id = 1\n[room-user]\nroom = 1\nuser-id = 5\nstatus = playing\n",
         "line 3: a user of that status needs a table and chair"},
        {L"[room]\nserver-id = 1\n[room-user]\nroom = 1\nuser-id = 5\ntable = 0\nchair = 0\nstatus = free\n",
         "line 3: a free user has no table"},
        {L"[room]\nserver-id = 1\n[room-user]\nroom = 1\nuser-id = 5\nstatus = asleep\n",
         "line 6: status is free, sitting, ready, lookon, playing or offline"},
        {L"[room]\nserver-id = 1\nchairs = 2\n[room-user]\nroom = 1\nuser-id = 5\ntable = 0\nchair = 2\n",
         "line 8: chair is a number from 0 to 1"},
        {L"[room]\nserver-id = 1\n[room-user]\nroom = 1\nuser-id = 5\ntable = 0\nchair = 0\n"
         L"[room-user]\nroom = 1\nuser-id = 6\ntable = 0\nchair = 0\n",
         "line 8: chair 0 of table 0 is user 5's"},
        {L"[room]\nserver-id = 1\nbots = 3\n[room-user]\nroom = 1\nuser-id = 1010002\n",
         "line 4: user-id 1010002 of room 1 is a bot's"},
        // What others say, the server's notices and the table scripts.
        {L"[room]\nserver-id = 1\nevent = at 5 chat 42 \"hi\"\n", "line 3: room 1 has no user 42"},
        {L"[room]\nserver-id = 1\nevent = at 5 whisper 42 hi\n",
         "line 3: a quoted text of at most 127 characters, not hi"},
        {L"[room]\nserver-id = 1\nevent = at 5 whisper 0 \"hi\"\n",
         "line 3: a user is a number from 1 to 4294967295, not \"0\""},
        {L"[room]\nserver-id = 1\nbots = 1\nevent = at 5 horn 1010001 medium \"x\"\n",
         "line 4: a horn is small or big"},
        {L"[room]\nserver-id = 1\nbots = 1\nevent = at 5 expression 1010001 1 42\n", "line 4: room 1 has no user 42"},
        {L"[room]\nserver-id = 1\nevent = at 5 system loud \"x\"\n",
         "line 3: flags are a number or chat, box, close-room, stop-game, close-link joined by +"},
        {L"[room]\nserver-id = 1\nevent = at 5 match desc 1 \"a\"\n",
         "line 3: titles and texts go in pairs, at most 4"},
        {L"[room]\nserver-id = 1\nevent = at 5 match sing\n",
         "line 3: the action is \"match fee|number|status|value|ticket|desc|awards ...\""},
        {L"[room]\nserver-id = 1\nevent = at 5 update now\n", "line 3: an update is lobby, client or advise"},
        {L"[room]\nserver-id = 1\nevent = at 5 game 200/1 65536\n",
         "line 3: the size is a number from 0 to 65535, not \"65536\""},
        {L"[room]\nserver-id = 1\nevent = at 5 elsewhere now\n", "line 3: the action is \"elsewhere\""},
        {L"[room]\nserver-id = 1\noptions = 00\n", "line 3: options is the 122 bytes of 6/9 in hex"},
        {L"[room]\nserver-id = 1\ntable-script = on 3/1 echo\n",
         "line 3: a table script answers 100/x and 200/x, not \"3/1\""},
        {L"[room]\nserver-id = 1\ntables = 2\ntable-script = table 2 on 200/1 echo\n",
         "line 4: the table is a number from 0 to 1, not \"2\""},
        {L"[room]\nserver-id = 1\ntable-script = on 200/1 reply 200/2 0g\n",
         "line 3: an answer takes one run of hex digits, at most a frame's data"},
        {L"[room]\nserver-id = 1\ntable-script = on 200/1 shout\n",
         "line 3: a table script is \"[table <n>] on <main>/<sub>|<main>/* reply|tell <main>/<sub> [hex]\", "
         "\"... echo\", \"... ignore\" or \"echo <main>/<sub>|<main>/*\""},
        // The table game.
        {L"[room]\nserver-id = 1\ntable-game = hornpool\n", "line 3: a hornpool room has 6 chairs"},
        {L"[room]\nserver-id = 1\nchairs = 6\ntable-game = chess\n",
         "line 4: table-game is hornpool, hornduel or hornquad"},
        {L"[room]\nserver-id = 1\nchairs = 4\ntable-game = hornduel\n", "line 4: a hornduel room has 2 chairs"},
        {L"[room]\nserver-id = 1\nchairs = 2\ntable-game = hornquad\n", "line 4: a hornquad room has 4 chairs"},
        {L"[room]\nserver-id = 1\nchairs = 2\ntable-game = hornduel\nstake-times = 101\n",
         "line 5: stake-times is a number from 1 to 100"},
        {L"[room]\nserver-id = 1\nchairs = 2\ntable-game = hornduel\ncall-timeout = 0\n",
         "line 5: call-timeout is a number from 1 to 3600000"},
        {L"[room]\nserver-id = 1\nchairs = 6\ntable-game = hornpool\nbot-delay = -1\n",
         "line 5: bot-delay is a number from 0 to 600000"},
    };
    for (const Case& c : cases)
    {
        // The cases share one EXPECT below, so the scenario's text in the trace is what tells
        // which of them failed.
        SCOPED_TRACE(Narrow(c.text));
        EXPECT_EQ(c.error, BuildError(c.text));
    }
    // What is right passes: events repeat, a looker-on shares a seat, a held user's seat waits.
    EXPECT_EQ("", BuildError(L"[room]\nserver-id = 1\nlocked = 0,1\n"
                             L"event = at 5 close\nevent = on 3/3 sit self * * play\n"
                             L"[room-user]\nroom = 1\nuser-id = 5\ntable = 0\nchair = 0\n"
                             L"[room-user]\nroom = 1\nuser-id = 6\ntable = 0\nchair = 0\nstatus = lookon\n"
                             L"[room-user]\nroom = 1\nuser-id = 7\ntable = 0\nchair = 0\nhold = 1\n"));
}

// Checks that bots depend on the seed alone, then that the crowd hangs together: seats, statuses,
// play flags and locks must agree. The shares are tested as ranges because the exact draw is not
// part of the contract, so another way of drawing may pass as long as it stays inside them.
TEST(RoomBots, AreTheSameForASeedAndFillTheRoomPlausibly)
{
    // Just the seed varies between the rooms. 100 tables of 4 chairs make 400 seats for 300 bots,
    // so a full house does not limit how many sit.
    const auto scenario = [](int seed) {
        return L"[room]\nserver-id = 3\ntables = 100\nchairs = 4\nbots = 300\nseed = " + std::to_wstring(seed) + L"\n";
    };
    CRoomPlay first;
    CRoomPlay again;
    CRoomPlay other;
    ASSERT_TRUE(BuildRooms(scenario(5), first));
    ASSERT_TRUE(BuildRooms(scenario(5), again));
    ASSERT_TRUE(BuildRooms(scenario(6), other));
    // One row a user, then one a table, in their stored order. Equal digests therefore mean the
    // same order as well as the same values, and a single differing row is enough to tell two
    // seeds apart.
    const auto digest = [](const CRoomPlay& play) {
        std::vector<std::string> rows;
        for (const tagRoomUser& user : play.Setups()[0].Users)
            rows.push_back(std::to_string(user.dwUserID) + Narrow(user.Nick) + " " +
                           std::to_string(user.Score.lUserScore) + " " + std::to_string(user.wTableID) + "/" +
                           std::to_string(user.wChairID) + " " + std::to_string(user.cbStatus));
        for (const tagTableStatus& table : play.Setups()[0].Tables)
            rows.push_back(std::to_string(table.cbTableLock) + std::to_string(table.cbPlayStatus));
        return rows;
    };
    EXPECT_EQ(digest(first), digest(again)) << "one seed, one room";
    EXPECT_NE(digest(first), digest(other));

    const tagRoomSetup& room = first.Setups()[0];
    ASSERT_EQ(300u, room.Users.size());
    // A bot's id is made from the room's server-id and its number from 1: room 3 starts at 1030001
    // as room 1 starts at 1010001. Rooms lie 10000 ids apart, which leaves room for the 9999 bots
    // a room may have.
    EXPECT_EQ(1030001u, room.Users[0].dwUserID);
    EXPECT_EQ(L"玩家0001", room.Users[0].Nick);
    EXPECT_EQ(L"玩家0300", room.Users[299].Nick);
    std::set<LONGLONG> scores;
    size_t seated = 0;
    // Holds the distinct statuses seen at a table, not their count: four players at one table
    // leave a single entry, US_PLAYING.
    std::map<WORD, std::set<BYTE>> statuses; // by table
    for (const tagRoomUser& user : room.Users)
    {
        scores.insert(user.Score.lUserScore);
        // A bot without a table must be free. The continue keeps ROOM_NO_SEAT from being entered
        // in statuses as if it were a table.
        if (user.wTableID == ROOM_NO_SEAT)
        {
            EXPECT_EQ(US_FREE, user.cbStatus);
            continue;
        }
        ++seated;
        statuses[user.wTableID].insert(user.cbStatus);
        // Bots at a table sit, are ready or play; none looks on or is offline.
        EXPECT_TRUE(user.cbStatus == US_SIT || user.cbStatus == US_READY || user.cbStatus == US_PLAYING);
    }
    EXPECT_GT(scores.size(), 200u) << "varied scores";
    // With whole-number arithmetic the limits are 300 * 55 / 100 = 165 and 300 * 78 / 100 = 234,
    // both exclusive, so 166 to 233 seated bots pass.
    EXPECT_GT(seated, 300u * 55 / 100) << "about two thirds sit";
    EXPECT_LT(seated, 300u * 78 / 100);
    size_t playing = 0;
    size_t locked = 0;
    for (WORD t = 0; t < room.Tables.size(); ++t)
    {
        // For a table where nobody sits, [] makes an empty set: plays is then false, and the lock
        // check below fails if such a table is locked.
        const bool plays = statuses[t].count(US_PLAYING) != 0;
        // A set of size 1 that contains US_PLAYING means that everyone at the table plays. One bot
        // that merely sits beside players would make the size 2.
        EXPECT_TRUE(!plays || statuses[t].size() == 1) << "table " << t << " plays as a whole";
        EXPECT_EQ(plays ? 1 : 0, room.Tables[t].cbPlayStatus) << "table " << t;
        playing += plays ? 1 : 0;
        locked += room.Tables[t].cbTableLock;
        EXPECT_TRUE(room.Tables[t].cbTableLock == 0 || !statuses[t].empty()) << "bots lock tables they sit at";
    }
    EXPECT_GT(playing, 5u);
    EXPECT_GT(locked, 0u);
}

// A table that empties loses its lock; one that nobody plays at stops playing.
TEST(RoomState, TheTablesFollowTheUsersWhoLeaveAndStand)
{
    // Users 5 and 6 both play at table 1, which is also locked. The steps take them away one at a
    // time, so it shows which change ends the play and which one ends the lock.
    CRoomPlay play;
    ASSERT_TRUE(BuildRooms(L"[room]\nserver-id = 1\ntables = 3\nchairs = 2\nlocked = 1\n"
                           L"[room-user]\nroom = 1\nuser-id = 5\ntable = 1\nchair = 0\nstatus = playing\n"
                           L"[room-user]\nroom = 1\nuser-id = 6\ntable = 1\nchair = 1\nstatus = playing\n",
                           play));
    CRoomState state(play.Setups()[0]);
    ASSERT_EQ(1, state.Tables()[1].cbTableLock);
    ASSERT_EQ(1, state.Tables()[1].cbPlayStatus);
    std::vector<tagPlayFrame> out;
    std::wstring why;
    // User 5 is seated again on the chair it already has, now merely sitting. That is no clash
    // with itself, and it yields one frame, for the user, since the table's play flag stays up
    // through user 6.
    ASSERT_TRUE(state.Seat(5, 1, 0, US_SIT, out, why));
    EXPECT_EQ(1u, out.size()) << "6 still plays";
    // Cleared before the next call, so that the sizes checked below count the frames of one call
    // and not of those before it.
    out.clear();
    ASSERT_TRUE(state.Stand(6, out, why));
    // The user's change comes first and the table's second. The last player is gone, so the play
    // flag drops; the lock stays, because it depends on somebody being at the table and not on
    // play.
    ASSERT_EQ(2u, out.size());
    EXPECT_EQ(SUB_GR_TABLE_STATUS, out[1].wSubCmdID);
    EXPECT_EQ(0, state.Tables()[1].cbPlayStatus);
    EXPECT_EQ(1, state.Tables()[1].cbTableLock) << "5 still sits";
    out.clear();
    ASSERT_TRUE(state.Leave(5, out, why));
    // Two frames again: with user 5 the last one leaves the table, and the lock goes with him.
    ASSERT_EQ(2u, out.size());
    EXPECT_EQ(0, state.Tables()[1].cbTableLock);
    EXPECT_FALSE(state.Leave(5, out, why)) << "gone already";
    // User 6 stood up but is still in the room, so it is the table that is refused: three tables
    // are numbered 0 to 2.
    EXPECT_FALSE(state.Seat(6, 3, 0, US_SIT, out, why)) << "no table 3";

    // Brings back the setup the state was made from: both users are in the room again and table 1
    // is locked, although the steps above removed a user and the lock.
    state.Reset();
    EXPECT_EQ(2u, state.Users().size());
    EXPECT_EQ(1, state.Tables()[1].cbTableLock);
}

// The demo's scenario: the test game's room comes first, lives, and every one of its
// events applies (an event that finds its chair taken is skipped, and the demo would
// show nothing).
TEST(RoomScenario, TheSampleOpensWithTheTestGamesLivingRoom)
{
    CScenario scenario;
    std::wstring error;
    // The path is relative, so the test has to run in the directory that holds scenarios.
    ASSERT_TRUE(scenario.Load(L"scenarios\\sample.ini", error)) << Narrow(error);
    CLogonPlay logon;
    CRoomPlay rooms;
    ASSERT_TRUE(logon.Build(scenario, error) && rooms.Build(scenario, error)) << Narrow(error);

    // Joins a room to its game's program by kind id. A room whose kind is not in the list would
    // read an empty name here and fail the comparison below.
    std::map<WORD, std::wstring> processes;
    for (const tagGameKind& kind : logon.Kinds())
        processes[kind.wKindID] = kind.szProcessName;
    const CLogonPlay::tagRoom& first = logon.Rooms()[0];
    EXPECT_EQ(301, first.Record.wKindID);
    EXPECT_EQ(L"TestGameClient.exe", processes[first.Record.wKindID]);
    EXPECT_EQ(std::wstring(L"测试房"), first.Record.szServerName);

    // Chairs by kind id. The lookup uses at(), which throws for a kind that is not listed, so a
    // room of a new kind in the sample needs its entry here too.
    const std::map<WORD, WORD> chairs = {{16, 6}, {101, 2}, {102, 4}, {103, 8}, {201, 4}, {202, 1}, {301, 4}};
    for (const tagRoomSetup& setup : rooms.Setups())
    {
        SCOPED_TRACE(setup.wServerID);
        EXPECT_EQ(chairs.at(setup.wKindID), setup.wChairCount) << "the table art is built for that many";
        EXPECT_EQ(GAME_GENRE_GOLD, setup.wServerType);
        EXPECT_GT(setup.Users.size(), 0u);
    }
    const tagRoomSetup& test = rooms.Setups()[0];
    EXPECT_EQ(40, test.wTableCount);
    EXPECT_GE(test.Users.size(), 180u);
    EXPECT_LE(test.Users.size(), 220u);
    size_t locked = 0;
    size_t playing = 0;
    for (const tagTableStatus& table : test.Tables)
    {
        locked += table.cbTableLock;
        playing += table.cbPlayStatus;
    }
    EXPECT_GE(locked, 2u);
    EXPECT_GE(playing, 2u);
    std::set<tagRoomAction::Kind> kinds;
    for (const tagRoomEvent& event : test.Events)
        kinds.insert(event.Action.kind);
    // Compared as a whole set: the test fails when one of the five kinds of action is gone from
    // the room's events and also when a sixth appears.
    EXPECT_EQ((std::set<tagRoomAction::Kind>{tagRoomAction::Kind::Enter, tagRoomAction::Kind::Sit,
                                             tagRoomAction::Kind::Stand, tagRoomAction::Kind::Leave,
                                             tagRoomAction::Kind::Score}),
              kinds);
    EXPECT_EQ(tagRoomAction::Kind::Enter, test.Events[0].Action.kind);
    EXPECT_EQ(3000u, test.Events[0].dwAtMs) << "someone comes in after 3 s";

    // The demo user enters the room and the script runs through.
    std::vector<tagPlayFrame> answer;
    std::vector<std::wstring> lines;
    tagPlayLinkState state;
    // The room checks the token that the logon service gave the user, so this logon has to come
    // first, on the same CLogonPlay that is attached to the rooms below.
    logon.OnCommand(state, MDM_GP_LOGON, SUB_GP_LOGON_ACCOUNTS, AccountRequest(L"demo", L"demo123").data(),
                    sizeof(tagLogonAccountRequest), answer, lines);
    ASSERT_FALSE(answer.empty());
    // Copied out of the frame, so the user id and token do not depend on answer staying as it is.
    const auto reply = *reinterpret_cast<const tagLogonReplyInfo*>(answer[0].Data.data());
    CRecordedLinks links;
    rooms.Attach(&links, &logon);
    const std::vector<BYTE> request = RoomLogonRequest(reply.dwUserID, reply.szPassToken, 301);
    // The logon comes in on link 1 at time 1000, and the timer call below reckons from the same
    // clock.
    rooms.OnCommand(0, 1, MDM_GR_LOGON, SUB_GR_LOGON_USERID, request.data(), request.size(), 1000);
    ASSERT_FALSE(links.Sent[1].empty());
    EXPECT_EQ(SUB_GR_LOGON_FINISH, links.Sent[1].back().wSubCmdID);
    // A single call at 601000, ten minutes after the logon, runs the events that have come due.
    // The 0 it returns means that none is left to wait for.
    EXPECT_EQ(0u, rooms.OnTimer(1000 + 600000)) << "every event fired";
    size_t fired = 0;
    for (const std::wstring& line : links.Lines)
    {
        // Takes the lines that begin with this text; a line that has it further on does not count.
        if (line.find(L"room 8 event ") != 0)
            continue;
        ++fired;
        // A skipped event logs a line too, so the count below would not notice it; it has to be
        // looked for in the text.
        EXPECT_EQ(std::wstring::npos, line.find(L"skipped")) << Narrow(line);
    }
    EXPECT_EQ(test.Events.size(), fired);
    EXPECT_TRUE(links.Closed.empty());
}

TEST(RoomRecording, ShowsWhatTheTableRefusesAsHexAndCutsALongRun)
{
    struct Case
    {
        const char* name;
        WORD main;
        WORD sub;
        std::vector<BYTE> data;
        const char* line;
    };
    // The bytes run 0 to 255 and then start again at 0, because BYTE(i) keeps the low eight bits.
    std::vector<BYTE> game(300);
    for (size_t i = 0; i < game.size(); ++i)
        game[i] = BYTE(i);
    std::string cut;
    // Two digits a byte, high half first: 0xAB gives "a" and "b". The second digit is made a
    // string because adding two chars would add their codes. After 256 bytes the line is cut, and
    // the rest is given as a number: 300 - 256 = 44.
    for (size_t i = 0; i < 256; ++i)
        cut += "0123456789abcdef"[i >> 4] + std::string(1, "0123456789abcdef"[i & 15]);
    // A named string, because the case below keeps a pointer into it until the loop is done.
    const std::string gameLine = "200/1 300 hex " + cut + " +44";
    // A line is main/sub, the size in bytes and then the fields, or hex when the data cannot be
    // read as the command's record: three bytes are no kill request, but E9 03 00 00 is user 3 *
    // 256 + 233 = 1001. An empty message ends after its size.
    const Case cases[] = {
        {"a long game message", MDM_GF_GAME, 1, game, gameLine.c_str()},
        {"a known request of the wrong size", MDM_GR_MANAGE, SUB_GR_KILL_USER, {1, 2, 3}, "6/4 3 hex 010203"},
        {"an empty one", MDM_GR_MATCH, SUB_GR_MATCH_SIGNUP, {}, "7/402 0"},
        {"a text that runs to the end", MDM_GR_MANAGE, SUB_GR_KICK_ALL_USER, {0x41, 0, 0x42, 0},
         "6/11 4 text=\"AB\""},
        {"control characters are not lines of their own", MDM_GR_MANAGE, SUB_GR_KICK_ALL_USER, {0x0A, 0, 0x43, 0},
         "6/11 4 text=\"?C\""},
        {"a kill", MDM_GR_MANAGE, SUB_GR_KILL_USER, {0xE9, 3, 0, 0}, "6/4 4 user=1001"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The empty case passes a size of 0, and data() of an empty vector may be null, so a
        // description must not read the pointer before it has looked at the size.
        EXPECT_EQ(c.line, Narrow(DescribeRoomRequest(c.main, c.sub, c.data.data(), c.data.size())));
    }
}
