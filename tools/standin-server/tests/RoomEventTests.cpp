// A room's scripted events and replies over TCP: what each link gets, in order,
// and how the tables' status follows the users who move.
#include <winsock2.h>
#include <windows.h>

#include "tools/standin-server/RoomPlay.h"
#include "tools/standin-server/tests/RoomTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{
const std::string kUsers = R"(
[user]
account = alice
password = secret
user-id = 1001
[user]
account = bob
password = pw
user-id = 1002
)";

const std::string kRoomUsers = R"(
[room-user]
room = 7
user-id = 7101
nick = "甲"
[room-user]
room = 7
user-id = 7102
nick = "乙"
table = 2
chair = 0
[room-user]
room = 7
user-id = 7103
nick = "丙"
hold = 1
)";

// Room 7 with its events, then its users.
std::string Room(const std::string& events)
{
    return "[room]\nserver-id = 7\nkind-id = 301\ntables = 4\nchairs = 2\n" + events + kRoomUsers;
}

// Logs on at the logon service, then at room 7.
bool Enter(CRoomServer& server, CLogonLink& link, const std::wstring& account, const std::wstring& password)
{
    return EnterRoom(server, link, account, password, 7, 301);
}

// What one frame of an event says, as text a table of cases can hold.
std::string Said(const tagFrame& frame)
{
    std::string text = Commands({frame});
    const auto is = [&](WORD main, WORD sub, size_t size) {
        return frame.wMain == main && frame.wSub == sub && frame.Data.size() == size;
    };
    if (is(MDM_GR_USER, SUB_GR_USER_STATUS, sizeof(tagRoomUserStatus)))
    {
        const tagRoomUserStatus status = StatusOf(frame);
        const auto seat = [](WORD value) { return value == ROOM_NO_SEAT ? std::string("-") : std::to_string(value); };
        text += " " + std::to_string(status.dwUserID) + " " + seat(status.UserStatus.wTableID) + " " +
            seat(status.UserStatus.wChairID) + " " + std::to_string(status.UserStatus.cbUserStatus);
    }
    else if (is(MDM_GR_STATUS, SUB_GR_TABLE_STATUS, sizeof(tagTableStatusUpdate)))
    {
        const tagTableStatusUpdate table = TableOf(frame);
        text += " " + std::to_string(table.wTableID) + " " + std::to_string(table.TableStatus.cbTableLock) + " " +
            std::to_string(table.TableStatus.cbPlayStatus);
    }
    else if (is(MDM_GR_USER, SUB_GR_USER_SCORE, sizeof(tagRoomUserScore)))
        text += " " + std::to_string(RecordOf<tagRoomUserScore>(frame).dwUserID) + " " +
            std::to_string(RecordOf<tagRoomUserScore>(frame).UserScore.lUserScore);
    else if (frame.wMain == MDM_GR_USER && frame.wSub == SUB_GR_USER_ENTER)
    {
        tagUserRecord user;
        ReadUserRecord(frame, user);
        text += " " + std::to_string(user.Head.dwUserID);
    }
    else if (frame.wMain == MDM_GR_USER && frame.wSub == SUB_GR_REQUEST_FAILURE && frame.Data.size() >= 4)
        text += " " + std::to_string(RecordOf<tagRoomRequestFailure>(frame).dwErrorCode) + " \"" +
            Narrow(FailureText(frame)) + "\"";
    else
    {
        for (BYTE b : frame.Data)
            text += " " + std::to_string(b);
    }
    return text;
}

std::vector<std::string> Receive(CLogonLink& link, size_t count)
{
    std::vector<std::string> said;
    tagFrame frame;
    while (said.size() < count && link.Recv(frame))
        said.push_back(Said(frame));
    return said;
}
} // namespace

TEST(RoomEvents, ArriveInOrderAndTheTablesFollowTheUsers)
{
    CRoomServer server;
    ASSERT_TRUE(server.Start(kUsers + Room(R"(
event = at 700 enter 7103
event = at 600 sit 7101 1 1 play
event = at 600 sit 7103 1 0 play
event = at 800 score 7103 4242
event = at 900 stand 7101
event = at 1000 leave 7103
event = at 1000 stand 7102
event = at 1100 table 3 1 0
event = at 1200 raw 3/102 0102
event = at 1300 close
)")));
    CLogonLink alice;
    ASSERT_TRUE(Enter(server, alice, L"alice", L"secret"));
    EXPECT_TRUE(alice.Quiet(300)) << "the first event is due 600 ms after the logon finished";
    const std::vector<std::string> expected = {
        "3/102 7101 1 1 5", // plays: the table plays
        "4/101 1 0 1",
        // 7103 is not in the room yet: its seat waits (skipped)
        "3/100 7103",
        "3/101 7103 4242",
        "3/102 7101 - - 1", // stands; nobody plays at table 1 any more
        "4/101 1 0 0",
        "3/102 7103 - - 0",
        "3/102 7102 - - 1",
        "4/101 3 1 0",
        "3/102 1 2",
    };
    EXPECT_EQ(expected, Receive(alice, expected.size()));
    EXPECT_EQ(0, alice.WaitClose()) << "the last event closes the link";
    EXPECT_TRUE(server.WaitForLog("room 7 reset"));
    const std::vector<std::string> events = {
        "room 7 event sit 7101 1 1 play",
        "room 7 event sit 7103 1 0 play skipped not in the room",
        "room 7 event enter 7103",
        "room 7 event score 7103 4242",
        "room 7 event stand 7101",
        "room 7 event leave 7103",
        "room 7 event stand 7102",
        "room 7 event table 3 1 0",
        "room 7 event raw 3/102 0102",
        "room 7 event close",
    };
    EXPECT_EQ(events, server.LogLines("room 7 event "));
}

TEST(RoomEvents, ReachEveryLinkOfTheRoomAndStartAgainInAnEmptyRoom)
{
    CRoomServer server;
    ASSERT_TRUE(server.Start(kUsers + Room(R"(
event = at 2500 enter 7103
event = at 2500 sit 7103 3 1 ready
)")));
    {
        CLogonLink alice;
        CLogonLink bob;
        ASSERT_TRUE(Enter(server, alice, L"alice", L"secret"));
        ASSERT_TRUE(Enter(server, bob, L"bob", L"pw"));
        EXPECT_EQ(std::vector<std::string>{"3/100 1002"}, Receive(alice, 1));
        const std::vector<std::string> expected = {"3/100 7103", "3/102 7103 3 1 3"};
        EXPECT_EQ(expected, Receive(alice, 2));
        EXPECT_EQ(expected, Receive(bob, 2));
        EXPECT_EQ(1u, server.LogLines("room 7 event enter 7103").size()) << "one room, one event";
    }
    ASSERT_TRUE(server.WaitForLog("room 7 reset"));

    // The next link finds the room as it was at the start, and its events again.
    CLogonLink alice;
    tagLoggedOn user;
    ASSERT_TRUE(LogOnAccount(server.Port(), L"alice", L"secret", user));
    ASSERT_TRUE(alice.Open(server.RoomPort(7)));
    ASSERT_TRUE(alice.Send(MDM_GR_LOGON, SUB_GR_LOGON_USERID, RoomLogonRequest(user.dwUserID, user.PassToken, 301)));
    size_t users = 0;
    for (const tagFrame& frame : alice.RecvThrough(MDM_GR_LOGON, SUB_GR_LOGON_FINISH))
    {
        tagUserRecord record;
        if (ReadUserRecord(frame, record))
        {
            ++users;
            EXPECT_NE(7103u, record.Head.dwUserID) << "held back again";
        }
    }
    EXPECT_EQ(3u, users);
    EXPECT_EQ((std::vector<std::string>{"3/100 7103", "3/102 7103 3 1 3"}), Receive(alice, 2));
}

TEST(RoomReplies, AnswerARequestInTheServicesPlace)
{
    CRoomServer server;
    ASSERT_TRUE(server.Start(kUsers + Room(R"(
event = on 3/3 sit self * * play
event = on 3/4 fail "不许站起"
event = on 3/2 raw 3/103 00000000
event = on 3/2 score 7101 5
event = on 3/13 close
)")));
    CLogonLink alice;
    ASSERT_TRUE(Enter(server, alice, L"alice", L"secret"));
    std::vector<BYTE> sitDown(sizeof(tagUserSitDownRequest), 0);
    sitDown[0] = 1;
    sitDown[2] = 1;
    struct Step
    {
        const char* name;
        WORD sub;
        std::vector<BYTE> data;
        std::vector<std::string> answer;
    };
    const Step steps[] = {
        {"the seat asked for", SUB_GR_USER_SITDOWN, sitDown, {"3/102 1001 1 1 5", "4/101 1 0 1"}},
        {"a refusal with a text", SUB_GR_USER_STANDUP, {1, 0, 1, 0, 0}, {"3/103 0 \"不许站起\""}},
        {"raw bytes, then a change for every link", SUB_GR_USER_LOOKON, {0, 0, 0, 0}, {"3/103 0 \"\"", "3/101 7101 5"}},
    };
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.name);
        ASSERT_TRUE(alice.Send(MDM_GR_USER, step.sub, step.data));
        EXPECT_EQ(step.answer, Receive(alice, step.answer.size()));
        EXPECT_TRUE(alice.Quiet(100));
    }
    EXPECT_TRUE(server.WaitForLog("room 7 event sit self * * play"));
    EXPECT_TRUE(server.LogLines("room 7 sit ").empty()) << "the service did not seat anyone itself";
    // The table checks a request before any reply runs.
    sitDown.pop_back();
    ASSERT_TRUE(alice.Send(MDM_GR_USER, SUB_GR_USER_SITDOWN, sitDown));
    EXPECT_TRUE(server.WaitForLog("refused 2 3/3 size 90 too-short"));
    EXPECT_TRUE(alice.Quiet(100));
    ASSERT_TRUE(alice.Send(MDM_GR_USER, SUB_GR_USER_CALL, {0x4D, 0x1B, 0, 0}));
    EXPECT_EQ(0, alice.WaitClose());
}
