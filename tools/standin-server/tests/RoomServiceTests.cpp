// The room service of StandinServer.exe, spoken to over TCP on 127.0.0.1 as the
// lobby's room view speaks: a logon at the logon service first, then the room.
#include <winsock2.h>
#include <windows.h>

#include "shared/ServerListRecords.h"
#include "tools/standin-server/RoomPlay.h"
#include "tools/standin-server/tests/RoomTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <set>

namespace
{
// Room 5 serves and room 6 refuses whoever comes. The tests below rely on the numbers in here:
// 7001 and 7002 are present from the start, 7003 is held back, and alice's fields differ from one
// another so that a mix-up of two of them shows.
const char kScenario[] = R"(
[user]
account = alice
password = secret
user-id = 1001
game-id = 20001
nick = "爱丽丝"
face-id = 7
gender = 1
score = 123456
insure = 50
member-order = 2
master-order = 1
user-right = 0x200
master-right = 0x108
underwrite = "签名"
[user]
account = bob
password = pw
user-id = 1002
nick = "鲍勃"
[user]
account = carol
password = pw
user-id = 1003

[game]
kind-id = 301
[game]
kind-id = 102

[room]
server-id = 5
kind-id = 301
port = 9005
tables = 6
chairs = 4
bots = 10
seed = 42
locked = 2
[room]
server-id = 6
kind-id = 102
port = 9006
logon = fail
fail-code = 200
fail-text = "房间已关闭"

[room-user]
room = 5
user-id = 7001
nick = "老王"
group-name = "牌友会"
table = 0
chair = 0
status = playing
[room-user]
room = 5
user-id = 7002
nick = "小李"
table = 0
chair = 1
status = ready
[room-user]
room = 5
user-id = 7003
nick = "晚到者"
hold = 1
)";

// Must equal the bots = 10 of room 5 above, since the expected user counts and ids are worked out
// from it.
constexpr DWORD kBots = 10;
// The 5 is the room's server-id. Bots are numbered from 1, so the first id is one past the start
// of the room's span.
constexpr DWORD kFirstBot = ROOM_BOT_BASE + 5 * ROOM_BOT_SPAN + 1;

// Puts a space before each item, so the result fits between two commands: n = 2 gives " 3/100
// 3/100", and n = 0 gives nothing and leaves no stray space.
std::string Repeat(const std::string& item, size_t n)
{
    std::string text;
    for (size_t i = 0; i < n; ++i)
        text += " " + item;
    return text;
}

// A room's logon answer, read back.
struct tagRoomView
{
    std::vector<tagUserRecord> Users; // in arrival order
    std::vector<tagTableStatus> Tables;
};

// Picks the user and table frames out of a logon answer and passes over the others. Users are
// appended, so the view has to be empty at the start. It returns false at the first user record
// that cannot be read, with the users before it already in the view.
bool ReadRoom(const std::vector<tagFrame>& frames, tagRoomView& view)
{
    for (const tagFrame& frame : frames)
    {
        if (frame.wMain == MDM_GR_USER && frame.wSub == SUB_GR_USER_ENTER)
        {
            tagUserRecord user;
            if (!ReadUserRecord(frame, user))
                return false;
            view.Users.push_back(user);
        }
        else if (frame.wMain == MDM_GR_STATUS && frame.wSub == SUB_GR_TABLE_INFO)
            view.Tables = TablesOf(frame);
    }
    return true;
}

// The tables' status must be what the seated users say, and no chair holds two.
void ExpectTablesAgreeWithUsers(const tagRoomView& view, WORD chairs)
{
    std::set<std::pair<WORD, WORD>> taken;
    std::vector<bool> playing(view.Tables.size(), false);
    for (const tagUserRecord& user : view.Users)
    {
        const tagRoomUserHead& head = user.Head;
        // A user without a table has no chair to check and must not reach the lookups below, where
        // ROOM_NO_SEAT would be taken for a table's number.
        if (head.wTableID == ROOM_NO_SEAT)
        {
            EXPECT_TRUE(head.cbUserStatus == US_FREE || head.cbUserStatus == US_OFFLINE) << head.dwUserID;
            continue;
        }
        // Has to come before playing[] is indexed with the same table number further down, since
        // vector's [] does not check its range.
        ASSERT_LT(head.wTableID, view.Tables.size()) << head.dwUserID;
        ASSERT_LT(head.wChairID, chairs) << head.dwUserID;
        // A looker-on shares the chair of the one it watches, so it is left out of the count of
        // taken chairs. insert() reports false in second when the pair is already there.
        if (head.cbUserStatus != US_LOOKON)
        {
            EXPECT_TRUE(taken.insert({head.wTableID, head.wChairID}).second) << "two users on one chair";
        }
        // One player is enough to make the table play: at table 0 of the scenario 7001 plays while
        // 7002 is merely ready, and the expected flag is 1.
        playing[head.wTableID] = playing[head.wTableID] || head.cbUserStatus == US_PLAYING;
    }
    for (size_t t = 0; t < view.Tables.size(); ++t)
        EXPECT_EQ(playing[t] ? 1 : 0, view.Tables[t].cbPlayStatus) << "table " << t;
}

// Starts a server of its own for each test, so the link numbers in the log begin at 1 again and no
// users are left over from another test.
class RoomService : public testing::Test
{
protected:
    // A fatal failure in SetUp keeps the test's body from running, so the tests need not ask
    // whether the server is up.
    void SetUp() override { ASSERT_TRUE(m_Server.Start(kScenario)) << "StandinServer.exe did not come up"; }

    // Logs the account on at the logon service, then at the room on link.
    std::vector<tagFrame> Enter(CLogonLink& link, const std::wstring& account, const std::wstring& password,
                                WORD serverID = 5, WORD kind = 301)
    {
        // Uses up two link numbers of the server, first one for the logon service and then one for
        // the room. The first account to enter is therefore link 2 in the room's log lines and the
        // second is link 4. An empty list means that a step before the answer failed.
        tagLoggedOn user;
        if (!LogOnAccount(m_Server.Port(), account, password, user) || !link.Open(m_Server.RoomPort(serverID)) ||
            !link.Send(MDM_GR_LOGON, SUB_GR_LOGON_USERID, RoomLogonRequest(user.dwUserID, user.PassToken, kind)))
            return {};
        return link.RecvThrough(MDM_GR_LOGON, SUB_GR_LOGON_FINISH);
    }

    CRoomServer m_Server;
};
} // namespace

TEST_F(RoomService, SendsTheRoomInItsOrderWithTheOwnUserFirst)
{
    tagLoggedOn alice;
    ASSERT_TRUE(LogOnAccount(m_Server.Port(), L"alice", L"secret", alice));
    // The list tells the lobby where the room really listens.
    const WORD port = m_Server.RoomPort(5);
    ASSERT_NE(0, port);
    EXPECT_NE(9005, port) << "the system chose the port";
    bool listed = false;
    for (const tagFrame& frame : alice.Frames)
    {
        // The records lie one after another without a count. The loop stops when less than a whole
        // record is left, and for a frame that is not a server list it does not start.
        for (size_t at = 0; frame.wSub == SUB_GP_LIST_SERVER && at + sizeof(tagGameServer) <= frame.Data.size();
             at += sizeof(tagGameServer))
        {
            const auto server = RecordOf<tagGameServer>(frame, at);
            if (server.wServerID == 5)
                listed = server.wServerPort == port;
        }
    }
    EXPECT_TRUE(listed) << "the list carries the port the room listens on";

    CLogonLink room;
    ASSERT_TRUE(room.Open(port));
    ASSERT_TRUE(room.Send(MDM_GR_LOGON, SUB_GR_LOGON_USERID, RoomLogonRequest(alice.dwUserID, alice.PassToken, 301)));
    const std::vector<tagFrame> frames = room.RecvThrough(MDM_GR_LOGON, SUB_GR_LOGON_FINISH);
    // 1 + 2 + 10 = 13. User 7003 has hold = 1 and is not counted, and this is the 13 of the log
    // line at the end.
    const size_t users = 1 + 2 + kBots; // the own user, the room's two present users and the bots
    // Compares the commands as one string, so the order is tested along with the numbers: the
    // logon's success, columns and configuration before the users, the tables after them, and the
    // finish last. RecvThrough stops at the finish, which is why Quiet is asked separately.
    ASSERT_EQ("1/100 2/100 2/101 2/103" + Repeat("3/100", users) + " 4/100 1/102", Commands(frames));
    EXPECT_TRUE(room.Quiet()) << "nothing after the finish";

    const auto rights = RecordOf<tagRoomLogonSuccess>(frames[0]);
    EXPECT_EQ(8u, frames[0].Data.size());
    EXPECT_EQ(0x200u, rights.dwUserRight);
    EXPECT_EQ(0x108u, rights.dwMasterRight);
    // One byte with the number of columns, then the records without a gap. The second record
    // therefore starts at 1 + sizeof(tagColumnItem), as read below.
    ASSERT_EQ(1u + 7 * sizeof(tagColumnItem), frames[1].Data.size()) << "the default columns";
    EXPECT_EQ(7, frames[1].Data[0]);
    EXPECT_EQ(3, RecordOf<tagColumnItem>(frames[1], 1).cbDataDescribe) << "the nickname first";
    EXPECT_EQ(30, RecordOf<tagColumnItem>(frames[1], 1 + sizeof(tagColumnItem)).cbDataDescribe);
    const auto config = RecordOf<tagRoomServerConfig>(frames[2]);
    EXPECT_EQ(sizeof(tagRoomServerConfig), frames[2].Data.size());
    EXPECT_EQ(6, config.wTableCount);
    EXPECT_EQ(4, config.wChairCount);
    EXPECT_EQ(GAME_GENRE_GOLD, config.wServerType);
    EXPECT_EQ(0u, config.dwServerRule);

    tagRoomView view;
    ASSERT_TRUE(ReadRoom(frames, view));
    ASSERT_EQ(users, view.Users.size());
    const tagUserRecord& own = view.Users[0];
    EXPECT_EQ(1001u, own.Head.dwUserID);
    EXPECT_EQ(20001u, own.Head.dwGameID);
    EXPECT_EQ(7, own.Head.wFaceID);
    EXPECT_EQ(1, own.Head.cbGender);
    EXPECT_EQ(2, own.Head.cbMemberOrder);
    EXPECT_EQ(1, own.Head.cbMasterOrder);
    EXPECT_EQ(123456, own.Head.UserScore.lUserScore);
    EXPECT_EQ(50, own.Head.UserScore.lUserInsure);
    EXPECT_EQ(ROOM_NO_SEAT, own.Head.wTableID);
    EXPECT_EQ(US_FREE, own.Head.cbUserStatus);
    EXPECT_EQ(L"爱丽丝", own.Nick);
    EXPECT_EQ(L"签名", own.UnderWrite);
    // The exact list of the variable fields: alice has a nickname and a signature but no group,
    // and a field without a value is not sent as an empty one.
    EXPECT_EQ((std::vector<WORD>{DTP_GR_NICK_NAME, DTP_GR_UNDER_WRITE}), own.ExtraTypes);

    std::set<DWORD> ids;
    // insert() says whether the id is new. The comparison below would not notice a repeated user,
    // because a set swallows it.
    for (const tagUserRecord& user : view.Users)
        EXPECT_TRUE(ids.insert(user.Head.dwUserID).second) << "user " << user.Head.dwUserID << " twice";
    std::set<DWORD> expected = {1001, 7001, 7002};
    for (DWORD n = 0; n < kBots; ++n)
        expected.insert(kFirstBot + n);
    EXPECT_EQ(expected, ids) << "the held user is not in the room yet";
    // Index 0 is the own user, 1 and 2 are 7001 and 7002 in the scenario's order, and 3 is the
    // first bot.
    const tagUserRecord& wang = view.Users[1];
    EXPECT_EQ(7001u, wang.Head.dwUserID) << "the scenario's users before the bots";
    EXPECT_EQ(L"老王", wang.Nick);
    EXPECT_EQ(L"牌友会", wang.GroupName);
    EXPECT_EQ(US_PLAYING, wang.Head.cbUserStatus);
    EXPECT_EQ(L"玩家0001", view.Users[3].Nick);

    ASSERT_EQ(6u, view.Tables.size());
    EXPECT_EQ(1, view.Tables[0].cbPlayStatus) << "老王 plays at table 0";
    EXPECT_EQ(1, view.Tables[2].cbTableLock);
    ExpectTablesAgreeWithUsers(view, 4);
    // Link 2, because alice's logon at the logon service was link 1.
    EXPECT_TRUE(m_Server.WaitForLog("room 5 logon 2 1001 ok users 13 tables 6"));
}

TEST_F(RoomService, TheOtherLinksOfTheRoomSeeAUserComeAndGo)
{
    CLogonLink alice;
    ASSERT_FALSE(Enter(alice, L"alice", L"secret").empty());
    {
        // Lives in an inner block: its destructor at the closing brace drops the link, and that is
        // how bob leaves. No request to leave is sent.
        CLogonLink bob;
        const std::vector<tagFrame> frames = Enter(bob, L"bob", L"pw");
        tagRoomView view;
        ASSERT_TRUE(ReadRoom(frames, view));
        // 1 + 1 + 2 + 10 = 14: bob himself, alice who came before him, the two present users and
        // the bots.
        ASSERT_EQ(1 + 1 + 2 + kBots, view.Users.size());
        EXPECT_EQ(1002u, view.Users[0].Head.dwUserID) << "each link's own user comes first";
        EXPECT_EQ(L"鲍勃", view.Users[0].Nick);
        bool seesAlice = false;
        for (const tagUserRecord& user : view.Users)
            seesAlice = seesAlice || (user.Head.dwUserID == 1001 && user.Nick == L"爱丽丝");
        EXPECT_TRUE(seesAlice);

        tagFrame came;
        // Alice has read her own answer through its finish, so the next frame on her link is the
        // news of bob.
        ASSERT_TRUE(alice.Recv(came));
        tagUserRecord record;
        ASSERT_TRUE(ReadUserRecord(came, record));
        EXPECT_EQ(1002u, record.Head.dwUserID);
        EXPECT_EQ(L"鲍勃", record.Nick);
    }
    tagFrame went;
    ASSERT_TRUE(alice.Recv(went));
    ASSERT_EQ("3/102", Commands({went}));
    EXPECT_EQ(1002u, StatusOf(went).dwUserID);
    // There is no separate command for leaving: the others get an ordinary status frame, 3/102,
    // whose status is US_NULL.
    EXPECT_EQ(US_NULL, StatusOf(went).UserStatus.cbUserStatus);
    // Alice's two links were 1 and 2 and bob's logon was 3, so his link to the room is 4.
    EXPECT_TRUE(m_Server.WaitForLog("room 5 leave 4 1002"));
}

TEST_F(RoomService, RefusesALogonWithItsCodeAndTextAndClosesTheLink)
{
    tagLoggedOn alice;
    tagLoggedOn bob;
    ASSERT_TRUE(LogOnAccount(m_Server.Port(), L"alice", L"secret", alice));
    ASSERT_TRUE(LogOnAccount(m_Server.Port(), L"bob", L"pw", bob));
    struct Case
    {
        const char* name;
        WORD server;
        DWORD user;
        std::wstring token;
        WORD kind;
        DWORD code;
        std::wstring text; // empty: any text but an empty one
    };
    // Each case spoils one thing. Carol's token is made from her right password, but she has not
    // logged on, so the digest alone does not let her in. In the last case bob's token and kind
    // are right, and the refusal comes from the room's logon = fail, with the code and text of the
    // scenario.
    const Case cases[] = {
        {"wrong token", 5, 1001, Md5(L"guess"), 301, ROOM_PLAY_NO_USER, L""},
        {"wrong kind", 5, 1001, alice.PassToken, 102, ROOM_PLAY_WRONG_KIND, L""},
        {"never logged on", 5, 1003, Md5(L"pw"), 301, ROOM_PLAY_NO_USER, L""},
        {"unknown user", 5, 4242, alice.PassToken, 301, ROOM_PLAY_NO_USER, L""},
        {"the room refuses everyone", 6, 1002, bob.PassToken, 102, ROOM_LOGON_SERVER_GONE, L"房间已关闭"},
    };
    // Raised before its use, so the first case is link 3 and the last, the fifth, is link 7: its
    // log line reads "room 6 logon 7 1002 fail 200".
    int link = 2; // after the two logon links
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ++link;
        CLogonLink room;
        ASSERT_TRUE(room.Open(m_Server.RoomPort(c.server)));
        ASSERT_TRUE(room.Send(MDM_GR_LOGON, SUB_GR_LOGON_USERID, RoomLogonRequest(c.user, c.token, c.kind)));
        tagFrame frame;
        ASSERT_TRUE(room.Recv(frame));
        ASSERT_EQ("1/101", Commands({frame}));
        EXPECT_EQ(c.code, RecordOf<tagRoomLogonFailure>(frame).dwErrorCode);
        const std::wstring text = FailureText(frame);
        // Four bytes of code and two for each character: the five characters of room 6's text and
        // the terminator make 4 + 2 * 6 = 16. A frame padded to a fixed length would fail.
        EXPECT_EQ(4 + 2 * (text.size() + 1), frame.Data.size()) << "code, text and its terminator";
        if (c.text.empty())
        {
            EXPECT_FALSE(text.empty());
        }
        else
        {
            EXPECT_EQ(c.text, text);
        }
        // Waiting for the close also makes sure that nothing follows the refusal on this link.
        EXPECT_EQ(0, room.WaitClose()) << "the room closes the link after its refusal";
        EXPECT_TRUE(m_Server.WaitForLog("room " + std::to_string(c.server) + " logon " + std::to_string(link) + " " +
                                        std::to_string(c.user) + " fail " + std::to_string(c.code)));
    }
}

TEST_F(RoomService, ABadRequestIsRefusedAndLoggedAndTheLinkServesOn)
{
    tagLoggedOn alice;
    ASSERT_TRUE(LogOnAccount(m_Server.Port(), L"alice", L"secret", alice));
    CLogonLink room;
    ASSERT_TRUE(room.Open(m_Server.RoomPort(5)));
    // The table is the word at 0 and the chair the word at 2, low byte first: table 1, chair 3,
    // which this room of 6 tables and 4 chairs has. The request is 91 bytes long and the rest
    // stays zero.
    std::vector<BYTE> sitDown(sizeof(tagUserSitDownRequest), 0);
    sitDown[0] = 1;
    sitDown[2] = 3;

    // Before the logon nothing is served.
    ASSERT_TRUE(room.Send(MDM_GR_USER, SUB_GR_USER_SITDOWN, sitDown));
    // A request before the logon gets a line in the log but no answer. It is a valid one, so its
    // refusal comes from the order and not from its content.
    EXPECT_TRUE(m_Server.WaitForLog("refused 2 3/3 size 91 before-logon"));
    EXPECT_TRUE(room.Quiet(200));
    // A logon of the wrong size gets its answer, and the link stays.
    std::vector<BYTE> shortLogon = RoomLogonRequest(alice.dwUserID, alice.PassToken, 301);
    shortLogon.pop_back();
    ASSERT_TRUE(room.Send(MDM_GR_LOGON, SUB_GR_LOGON_USERID, shortLogon));
    tagFrame failure;
    ASSERT_TRUE(room.Recv(failure));
    ASSERT_EQ("1/101", Commands({failure}));
    EXPECT_EQ(ROOM_PLAY_BAD_REQUEST, RecordOf<tagRoomLogonFailure>(failure).dwErrorCode);
    EXPECT_TRUE(m_Server.WaitForLog("refused 2 1/1 size 149 too-short"));
    ASSERT_TRUE(room.Send(MDM_GR_LOGON, SUB_GR_LOGON_USERID, RoomLogonRequest(alice.dwUserID, alice.PassToken, 301)));
    ASSERT_FALSE(room.RecvThrough(MDM_GR_LOGON, SUB_GR_LOGON_FINISH).empty());

    struct Case
    {
        const char* name;
        WORD main;
        WORD sub;
        std::vector<BYTE> data;
        const char* log;
        const char* answer; // what comes back, "" for nothing
    };
    // The first number beyond the range in the chair's case: chairs go from 0 to 3, so 4 is
    // refused. Table 99 lies far beyond the last one, which is 5.
    std::vector<BYTE> farTable = sitDown;
    farTable[0] = 99;
    std::vector<BYTE> farChair = sitDown;
    farChair[2] = 4;
    std::vector<BYTE> shortSit = sitDown;
    shortSit.pop_back();
    // A chat whose count says ten characters and carries four.
    std::vector<BYTE> badChat = {10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 'a', 0, 'b', 0, 'c', 0, 0, 0};
    // Two kinds of refusal: a request of the right form that names a table or chair the room does
    // not have is answered with 3/103, so the client hears of it. A wrong size or count, an
    // unknown command and a second logon go to the log alone.
    const Case cases[] = {
        {"short sit-down", MDM_GR_USER, SUB_GR_USER_SITDOWN, shortSit, "refused 2 3/3 size 90 too-short", ""},
        {"table beyond the room", MDM_GR_USER, SUB_GR_USER_SITDOWN, farTable, "refused 2 3/3 size 91 out-of-range",
         "3/103"},
        {"chair beyond the table", MDM_GR_USER, SUB_GR_USER_SITDOWN, farChair, "refused 2 3/3 size 91 out-of-range",
         "3/103"},
        {"look-on beyond the room", MDM_GR_USER, SUB_GR_USER_LOOKON, {9, 0, 0, 0}, "refused 2 3/2 size 4 out-of-range",
         "3/103"},
        {"long stand-up", MDM_GR_USER, SUB_GR_USER_STANDUP, {0, 0, 0, 0, 0, 0}, "refused 2 3/4 size 6 too-long", ""},
        {"chat count", MDM_GR_USER, SUB_GR_USER_CHAT, badChat, "refused 2 3/201 size 18 bad-count", ""},
        {"unknown command", 9, 9, {}, "refused 2 9/9 size 0 unknown", ""},
        {"a second logon", MDM_GR_LOGON, SUB_GR_LOGON_USERID, RoomLogonRequest(alice.dwUserID, alice.PassToken, 301),
         "refused 2 1/1 size 150 again", ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(room.Send(c.main, c.sub, c.data));
        // The log is awaited before the link is read, so the Quiet below looks at a moment when
        // the request has been dealt with and a silent answer means that none was sent.
        EXPECT_TRUE(m_Server.WaitForLog(c.log));
        if (c.answer[0] != '\0')
        {
            tagFrame frame;
            ASSERT_TRUE(room.Recv(frame));
            EXPECT_EQ(c.answer, Commands({frame}));
        }
        EXPECT_TRUE(room.Quiet(100)) << "nothing else";
    }

    // And the link still serves: a chat comes back to its sender.
    std::vector<BYTE> chat = {6, 0, 0xFF, 0, 0, 0, 0, 0, 0, 0};
    // Each character goes in as two bytes, low byte first, the order in which the server reads its
    // words.
    for (WCHAR c : std::wstring(L"你好"))
        chat.insert(chat.end(), {BYTE(c), BYTE(c >> 8)});
    // Two characters were written and six are claimed, so zeros fill the text up to 10 + 12 = 22
    // bytes. Without them the size would not match the count and the chat would be refused like
    // the one above.
    chat.resize(10 + 2 * 6, 0);
    ASSERT_TRUE(room.Send(MDM_GR_USER, SUB_GR_USER_CHAT, chat));
    tagFrame echo;
    ASSERT_TRUE(room.Recv(echo));
    ASSERT_EQ("3/201", Commands({echo}));
    const auto head = RecordOf<tagRoomChatHead>(echo);
    // The server does not echo the count it was sent: 6 comes back as 3, with the text cut after
    // its terminator, so the frame carries 6 bytes of text instead of 12.
    EXPECT_EQ(3, head.wChatLength) << "two characters and the terminator";
    EXPECT_EQ(1001u, head.dwSendUserID);
    EXPECT_EQ(0xFFu, head.dwChatColor);
    ASSERT_EQ(sizeof(tagRoomChatHead) + 6, echo.Data.size());
    EXPECT_EQ(0, std::memcmp(L"你好", echo.Data.data() + sizeof(tagRoomChatHead), 4));
}

// A room without bots, so every seat is known.
TEST(RoomSeats, FollowTheRequestsAndTheRulesOfTheTables)
{
    CRoomServer server;
    ASSERT_TRUE(server.Start(R"(
[user]
account = alice
password = secret
user-id = 1001
master-order = 1
[user]
account = bob
password = pw
user-id = 1002
[room]
server-id = 5
kind-id = 301
tables = 4
chairs = 2
locked = 2
[room-user]
room = 5
user-id = 7001
table = 0
chair = 0
status = playing
[room-user]
room = 5
user-id = 7002
table = 1
chair = 0
)"));
    // Reports success as a bool and reads the answer through its finish, so the next frame on the
    // link belongs to what happens afterwards.
    const auto enter = [&](CLogonLink& link, const std::wstring& account, const std::wstring& password) {
        tagLoggedOn user;
        return LogOnAccount(server.Port(), account, password, user) && link.Open(server.RoomPort(5)) &&
            link.Send(MDM_GR_LOGON, SUB_GR_LOGON_USERID, RoomLogonRequest(user.dwUserID, user.PassToken, 301)) &&
            !link.RecvThrough(MDM_GR_LOGON, SUB_GR_LOGON_FINISH).empty();
    };
    // Both words are written low byte first in full, because ROOM_NO_SEAT and ROOM_ANY_CHAIR are
    // passed through here as well as small numbers.
    const auto sitDown = [](WORD table, WORD chair) {
        std::vector<BYTE> data(sizeof(tagUserSitDownRequest), 0);
        data[0] = BYTE(table);
        data[1] = BYTE(table >> 8);
        data[2] = BYTE(chair);
        data[3] = BYTE(chair >> 8);
        return data;
    };
    CLogonLink bob;
    ASSERT_TRUE(enter(bob, L"bob", L"pw"));
    struct Step
    {
        const char* name;
        WORD sub;
        std::vector<BYTE> data;
        const char* answer;
        WORD table; // of the 3/102
        WORD chair;
        BYTE status;
        const char* log;
    };
    // The steps depend on their order, since bob keeps the seat the last one gave him. He takes
    // 3/1, fails to stand up from 3/0, stands up from 3/1, watches 7001 at 0/0, and is then moved
    // to 1/1 and on to 3/0. The moves need no standing up in between and bring a single 3/102.
    const Step steps[] = {
        {"taken chair", SUB_GR_USER_SITDOWN, sitDown(1, 0), "3/103", 0, 0, 0, "room 5 sit 2 1002 1 0 fail taken"},
        {"playing table", SUB_GR_USER_SITDOWN, sitDown(0, 1), "3/103", 0, 0, 0, "room 5 sit 2 1002 0 1 fail playing"},
        {"locked table", SUB_GR_USER_SITDOWN, sitDown(2, 0), "3/103", 0, 0, 0, "room 5 sit 2 1002 2 0 fail locked"},
        {"free chair", SUB_GR_USER_SITDOWN, sitDown(3, 1), "3/102", 3, 1, US_SIT, "room 5 sit 2 1002 3 1 ok"},
        {"stand up elsewhere", SUB_GR_USER_STANDUP, {3, 0, 0, 0, 0}, "", 0, 0, 0,
         "room 5 stand 2 1002 3 0 fail not-there"},
        {"stand up", SUB_GR_USER_STANDUP, {3, 0, 1, 0, 0}, "3/102", ROOM_NO_SEAT, ROOM_NO_SEAT, US_FREE,
         "room 5 stand 2 1002 3 1 ok"},
        {"look on nobody", SUB_GR_USER_LOOKON, {3, 0, 0, 0}, "3/103", 0, 0, 0, "room 5 lookon 2 1002 3 0 fail empty"},
        {"look on a player", SUB_GR_USER_LOOKON, {0, 0, 0, 0}, "3/102", 0, 0, US_LOOKON,
         "room 5 lookon 2 1002 0 0 ok"},
        // The first table neither playing nor locked with a free chair.
        {"any table", SUB_GR_USER_SITDOWN, sitDown(ROOM_NO_SEAT, ROOM_NO_SEAT), "3/102", 1, 1, US_SIT,
         "room 5 sit 2 1002 1 1 ok"},
        {"any chair of a table", SUB_GR_USER_SITDOWN, sitDown(3, ROOM_ANY_CHAIR), "3/102", 3, 0, US_SIT,
         "room 5 sit 2 1002 3 0 ok"},
    };
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.name);
        ASSERT_TRUE(bob.Send(MDM_GR_USER, step.sub, step.data));
        EXPECT_TRUE(server.WaitForLog(step.log));
        // A stand-up from a chair that is not the user's is logged but not answered, unlike a
        // refused seat, which gets 3/103 with a text.
        if (step.answer[0] == '\0')
        {
            EXPECT_TRUE(bob.Quiet(100));
            continue;
        }
        tagFrame frame;
        ASSERT_TRUE(bob.Recv(frame));
        ASSERT_EQ(step.answer, Commands({frame}));
        // For a refusal the table, chair and status of the step are fillers and are not compared.
        if (frame.wSub == SUB_GR_REQUEST_FAILURE)
        {
            EXPECT_FALSE(FailureText(frame).empty());
            continue;
        }
        const tagRoomUserStatus status = StatusOf(frame);
        EXPECT_EQ(1002u, status.dwUserID);
        EXPECT_EQ(step.status, status.UserStatus.cbUserStatus);
        EXPECT_EQ(step.table, status.UserStatus.wTableID);
        EXPECT_EQ(step.chair, status.UserStatus.wChairID);
    }
    // Bob sat, stood and looked on, but at no table did the play flag or the lock change, so no
    // status frame of a table may have come between or after his own.
    EXPECT_TRUE(bob.Quiet(100)) << "no table changed its status";

    // An administrator passes the lock; every link sees the seat taken.
    CLogonLink alice;
    ASSERT_TRUE(enter(alice, L"alice", L"secret"));
    tagFrame seen;
    // Bob is still on his link, so alice's coming reaches him first. This frame has to be read
    // before the loop below, which expects the seat as the next one on both links.
    ASSERT_TRUE(bob.Recv(seen));
    ASSERT_EQ("3/100", Commands({seen})) << "alice comes in";
    // Table 2 is the one that refused bob with "locked". Alice has master-order = 1 in the
    // scenario, and that is the difference between the two.
    ASSERT_TRUE(alice.Send(MDM_GR_USER, SUB_GR_USER_SITDOWN, sitDown(2, 0)));
    // The user who sits down gets the same 3/102 as the others, so the request needs no answer of
    // its own.
    for (CLogonLink* link : {&alice, &bob})
    {
        tagFrame seated;
        ASSERT_TRUE(link->Recv(seated));
        ASSERT_EQ("3/102", Commands({seated}));
        EXPECT_EQ(1001u, StatusOf(seated).dwUserID);
        EXPECT_EQ(2, StatusOf(seated).UserStatus.wTableID);
    }
}

TEST(RoomSize, ABigRoomSendsEveryUserAndTable)
{
    // The size is the point: 2001 user frames and 500 table records must arrive complete and in
    // order, with none lost or cut on the way. 500 tables of 4 chairs are 2000 seats for 2000
    // bots.
    CRoomServer big;
    ASSERT_TRUE(big.Start("[user]\naccount = a\npassword = p\nuser-id = 1\n[room]\nserver-id = 1\nkind-id = 301\n"
                          "tables = 500\nchairs = 4\nbots = 2000\nseed = 9\n"));
    tagLoggedOn user;
    ASSERT_TRUE(LogOnAccount(big.Port(), L"a", L"p", user));
    CLogonLink room;
    ASSERT_TRUE(room.Open(big.RoomPort(1)));
    ASSERT_TRUE(room.Send(MDM_GR_LOGON, SUB_GR_LOGON_USERID, RoomLogonRequest(user.dwUserID, user.PassToken, 301)));
    const std::vector<tagFrame> frames = room.RecvThrough(MDM_GR_LOGON, SUB_GR_LOGON_FINISH, 60000);
    ASSERT_EQ("1/100 2/100 2/101 2/103" + Repeat("3/100", 2001) + " 4/100 1/102", Commands(frames));
    tagRoomView view;
    ASSERT_TRUE(ReadRoom(frames, view));
    ASSERT_EQ(500u, view.Tables.size());
    ExpectTablesAgreeWithUsers(view, 4);
    size_t seated = 0;
    for (const tagUserRecord& u : view.Users)
        seated += u.Head.wTableID != ROOM_NO_SEAT ? 1 : 0;
    // The limits are exclusive: more than 1000 and, as 2000 * 5 / 6 rounds down to 1666, fewer
    // than that. The own user is in the list too but has no seat.
    EXPECT_GT(seated, 2000u / 2) << "about two thirds sit";
    EXPECT_LT(seated, 2000u * 5 / 6);
}

TEST(RoomPorts, TwoRoomsListenOnPortsOfTheSystemsChoiceNamedInTheReadyFile)
{
    CRoomServer server;
    ASSERT_TRUE(server.Start("[user]\naccount = a\npassword = p\nuser-id = 1\n"
                             "[room]\nserver-id = 1\nkind-id = 101\nport = 9001\n"
                             "[room]\nserver-id = 2\nkind-id = 102\nport = 9002\n"));
    // By server-id and in its order, so the loop below visits room 1 before room 2 and the link
    // numbers can be foretold.
    const std::map<WORD, WORD> ports = server.RoomPorts();
    ASSERT_EQ(2u, ports.size());
    ASSERT_EQ(1u, ports.count(1));
    ASSERT_EQ(1u, ports.count(2));
    EXPECT_NE(ports.at(1), ports.at(2));
    EXPECT_NE(9001, ports.at(1));
    // The ready file and the log have to name the same port for a room; the connection below then
    // shows that the room answers there.
    EXPECT_TRUE(server.LogHas("listen room 1 " + std::to_string(ports.at(1))));
    EXPECT_TRUE(server.LogHas("listen room 2 " + std::to_string(ports.at(2))));

    tagLoggedOn user;
    ASSERT_TRUE(LogOnAccount(server.Port(), L"a", L"p", user));
    // The logon service took link 1, so the rooms get 2 and 3.
    int link = 1;
    for (const auto& [id, port] : ports)
    {
        SCOPED_TRACE(id);
        ++link;
        CLogonLink room;
        ASSERT_TRUE(room.Open(port));
        // One token from a single logon serves in both rooms, but the kind has to be the room's
        // own: 101 for room 1 and 102 for room 2.
        ASSERT_TRUE(room.Send(MDM_GR_LOGON, SUB_GR_LOGON_USERID,
                              RoomLogonRequest(user.dwUserID, user.PassToken, WORD(id == 1 ? 101 : 102))));
        const std::vector<tagFrame> frames = room.RecvThrough(MDM_GR_LOGON, SUB_GR_LOGON_FINISH);
        ASSERT_FALSE(frames.empty());
        EXPECT_EQ("1/100", Commands({frames[0]}));
        // Exactly one such line, so the connection was counted once and by a room. The full text
        // is compared as far as the colon, because the number after it is the client's port and
        // differs from run to run.
        const std::vector<std::string> accepts = server.LogLines("accept " + std::to_string(link) + " room ");
        ASSERT_EQ(1u, accepts.size());
        const std::string accepted = "accept " + std::to_string(link) + " room " + std::to_string(id) + " 127.0.0.1:";
        EXPECT_EQ(0u, accepts[0].find(accepted));
    }
}
