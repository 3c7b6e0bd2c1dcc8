// What a room full of others says, and the room's answers to the lobby's
// chat, whispers, administration, match, bank, item and game traffic, over TCP.
// Every message a link gets must pass the lobby's own table of what a room
// receives; the log's request lines record what the link sent.
#include <winsock2.h>
#include <windows.h>

#include "shared/ChannelRecords.h"
#include "shared/RoomMessageTable.h"
#include "tools/standin-server/RoomPlay.h"
#include "tools/standin-server/tests/RoomTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{
// The amounts and rights are the starting point of the sums in the tests below: alice carries 1000
// with 500 in the safe, bob carries 100 with an empty safe. Only alice has master rights, which is
// what lets the management test send the same requests from both sides.
const std::string kUsers = R"(
[user]
account = alice
password = secret
user-id = 1001
game-id = 20001
nick = "爱丽丝"
score = 1000
insure = 500
master-order = 1
master-right = 0x0300051C
[user]
account = bob
password = pw
user-id = 1002
game-id = 20002
nick = "鲍勃"
score = 100
)";

// Users who are in the room without a link of their own. 7102 sits at table 2 so that a dismissal
// has somebody to stand up, and the 9 in that safe becomes 29 in the bank test's transfer of 20.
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
insure = 9
)";

// The keys land inside the [room] section, before the first [room-user], so each must be a full
// line ending in a newline. A further [room] section has to be appended to the result, not passed
// in as keys.
std::string Room(const std::string& keys)
{
    return kUsers + "[room]\nserver-id = 7\nkind-id = 301\ntables = 4\nchairs = 2\nname = \"测试房\"\n" + keys +
        kRoomUsers;
}

// The server and kind ids here must stay those that Room writes into the scenario.
bool Enter(CRoomServer& server, CLogonLink& link, const std::wstring& account, const std::wstring& password)
{
    return EnterRoom(server, link, account, password, 7, 301);
}

// With chars 0 the text runs to its zero or to the end of the frame; otherwise it also stops after
// that many characters, which keeps a full fixed-size field from running into the next one. The
// quotes make an empty text visible as "" in an expected line.
std::string TextAt(const tagFrame& frame, size_t offset, size_t chars = 0)
{
    std::wstring text;
    for (size_t i = 0; offset + (i + 1) * 2 <= frame.Data.size() && (chars == 0 || i < chars); ++i)
    {
        const WCHAR c = RecordOf<WCHAR>(frame, offset + i * 2);
        if (c == 0)
            break;
        text += c;
    }
    return "\"" + Narrow(text) + "\"";
}

// One frame as a line a table of cases can hold; "BAD " before a frame the
// lobby's table would refuse.
std::string Told(const tagFrame& frame)
{
    // Commands gives the main/sub pair that starts the line, such as 3/201, and the branches below
    // append the fields in decimal.
    const std::string head = Commands({frame});
    // The check is made for the client as receiver. Because the verdict goes into the text, each
    // comparison with an expected line also tests that the lobby would accept the frame, without a
    // separate assertion.
    const bool accepted = GetRoomClientTable().Check(frame.wMain, frame.wSub, WireReceiver::Client,
                                                     frame.Data.data(), frame.Data.size(), nullptr) ==
        WireVerdict::Accepted;
    std::string text = (accepted ? "" : "BAD ") + head;
    // The sub number alone does not identify a message, so both halves are compared.
    const auto is = [&](WORD main, WORD sub) { return frame.wMain == main && frame.wSub == sub; };
    // The space comes before the value, so a message without fields is just its pair, as in
    // "7/422".
    const auto n = [](auto value) { return " " + std::to_string(value); };
    if (is(MDM_GR_USER, SUB_GR_USER_CHAT) || is(MDM_GR_USER, SUB_GR_WISPER_CHAT) || is(MDM_GF_FRAME, SUB_GF_USER_CHAT))
    {
        // The length is printed as the record states it, not measured from the text. "大家好" shows
        // 4, three characters and the terminator, so a wrong count fails the test even when the
        // text is right.
        const auto chat = RecordOf<tagRoomChatHead>(frame);
        text += n(chat.wChatLength) + n(chat.dwChatColor) + n(chat.dwSendUserID) + n(chat.dwTargetUserID) + " " +
            TextAt(frame, sizeof(chat));
    }
    else if (is(MDM_GR_USER, SUB_GR_USER_EXPRESSION) || is(MDM_GR_USER, SUB_GR_WISPER_EXPRESSION))
    {
        const auto expression = RecordOf<tagRoomExpression>(frame);
        text += n(expression.wItemIndex) + n(expression.dwSendUserID) + n(expression.dwTargetUserID);
    }
    else if (is(MDM_GR_USER, SUB_GR_PROPERTY_TRUMPET))
    {
        // Both strings sit in fixed fields of 32 and 256 characters, hence the limits.
        const auto horn = RecordOf<tagTrumpetMessage>(frame);
        text += n(horn.wPropertyIndex) + n(horn.dwSendUserID) + n(horn.dwTrumpetColor) + " " +
            TextAt(frame, offsetof(tagTrumpetMessage, szSendNickName), 32) + " " +
            TextAt(frame, offsetof(tagTrumpetMessage, szTrumpetContent), 256);
    }
    else if (is(MDM_CM_SYSTEM, SUB_CM_SYSTEM_MESSAGE))
    {
        const auto message = RecordOf<tagSystemMessageHead>(frame);
        text += n(message.wType) + " " + TextAt(frame, sizeof(message));
    }
    else if (is(MDM_GR_CONFIG, SUB_GR_CONFIG_USER_RIGHT))
        text += n(RecordOf<tagRoomUserRight>(frame).dwUserRight);
    else if (is(MDM_GR_MANAGE, SUB_GR_SERVER_OPTION))
    {
        // The options follow a leading DWORD, so the record and the offset of its name are both
        // shifted by 4. That DWORD is printed first, 4294967295 in the tests.
        const auto options = RecordOf<tagGameServerOptions>(frame, 4);
        text += n(RecordOf<DWORD>(frame)) + n(options.wNodeID) + n(options.dwServerRule) + " " +
            TextAt(frame, 4 + offsetof(tagGameServerOptions, szServerName), 32);
    }
    else if (is(MDM_GR_MATCH, SUB_GR_MATCH_DESC))
    {
        // After one byte come four titles of 32 bytes and then four texts of 128 bytes, so the
        // texts start at 1 + 4 * 32 = 129. The loop pairs them by index: pair 2 is read at 65 and
        // 385. Unused slots are printed as "" "", which shows that they were left empty.
        text += n(RecordOf<BYTE>(frame));
        for (size_t i = 0; i < 4; ++i)
            text += " " + TextAt(frame, 1 + i * 32, 16) + " " + TextAt(frame, 129 + i * 128, 64);
    }
    else if (is(MDM_GR_MATCH, SUB_GR_MATCH_AWARDS))
    {
        // Six name slots of 32 bytes follow the DWORD count, so the texts start at 4 + 6 * 32 =
        // 196. Only as many pairs as the count says are printed, and the limit of 6 keeps a larger
        // count from reading names out of the text area.
        text += n(RecordOf<DWORD>(frame));
        for (size_t i = 0; i < RecordOf<DWORD>(frame) && i < 6; ++i)
            text += " " + TextAt(frame, 4 + i * 32, 16) + " " + TextAt(frame, 196 + i * 128, 64);
    }
    else if (is(MDM_GF_FRAME, SUB_GF_PRIZE_POOL))
    {
        // The change is printed before the pool, the reverse of the scenario's order: "prize
        // 123456 100" is expected as "100 123456".
        const auto prize = RecordOf<tagPrizePoolMessage>(frame);
        text += n(prize.lChangeScore) + n(prize.lPrizePool);
    }
    else if (is(MDM_GR_USER, SUB_GR_USER_SCORE))
    {
        const auto score = RecordOf<tagRoomUserScore>(frame);
        text += n(score.dwUserID) + n(score.UserScore.lUserScore) + n(score.UserScore.lUserInsure);
    }
    else if (is(MDM_GR_USER, SUB_GR_USER_STATUS))
    {
        const auto status = StatusOf(frame);
        text += n(status.dwUserID) + n(status.UserStatus.wTableID) + n(status.UserStatus.wChairID) +
            n(status.UserStatus.cbUserStatus);
    }
    else if (is(MDM_GR_USER, SUB_GR_PROPERTY_NOTICE))
        text += n(RecordOf<DWORD>(frame)) + " " + TextAt(frame, sizeof(tagRoomRequestFailure));
    else if (is(MDM_GR_USER, SUB_GR_PROPERTY_MESSAGE))
    {
        // The text starts right behind the head and has no fixed field, so it is read to its zero
        // or the frame's end.
        const auto head = RecordOf<tagPropertyMessageHead>(frame);
        text += n(head.wKind) + n(head.dwValue) + " " + TextAt(frame, sizeof(head));
    }
    else if (is(MDM_GR_USER, SUB_GR_REQUEST_FAILURE))
        text += " \"" + Narrow(FailureText(frame)) + "\"";
    else if (is(MDM_GR_INSURE, SUB_GR_BANK_INFO))
    {
        const auto info = RecordOf<tagBankInfo>(frame);
        text += n(info.cbGame) + n(info.lCarried) + n(info.lSafe) + n(info.lMinTransfer);
    }
    else if (is(MDM_GR_INSURE, SUB_GR_BANK_DONE))
    {
        const auto done = RecordOf<tagBankDone>(frame);
        text += n(done.cbGame) + n(done.lCarried) + n(done.lSafe) + " " + TextAt(frame, sizeof(done));
    }
    else if (is(MDM_GR_INSURE, SUB_GR_BANK_FAILURE))
        text += n(RecordOf<BYTE>(frame)) + " " + TextAt(frame, sizeof(tagBankFailure));
    else if (is(MDM_GR_INSURE, SUB_GR_BANK_TARGET))
    {
        const auto target = RecordOf<tagBankTarget>(frame);
        text += n(target.cbGame) + n(target.dwGameID) + " " + TextAt(frame, offsetof(tagBankTarget, szNickName), 32);
    }
    else if (frame.Data.size() <= 16)
    {
        // Short messages without a branch of their own show their bytes in decimal, so a number
        // appears low byte first: a fee of 300 reads "44 1 0 0", 44 + 1 * 256.
        for (BYTE b : frame.Data)
            text += n(b);
    }
    else
        text += " size" + n(frame.Data.size());
    return text;
}

// Reads no more than count messages, so a surplus one stays on the link for a later Quiet or
// Receive to find. When Recv fails the list is returned short, and the comparison in the caller
// then shows which message did not come.
std::vector<std::string> Receive(CLogonLink& link, size_t count)
{
    std::vector<std::string> said;
    tagFrame frame;
    while (said.size() < count && link.Recv(frame))
        said.push_back(Told(frame));
    return said;
}

// A request and what the asking link gets for it.
struct tagStep
{
    // Shown in the trace of a failed step, since steps run from a loop share their source lines.
    const char* name;
    WORD main;
    WORD sub;
    // Sent as it stands, so a step can also carry a malformed or cut-off record.
    std::vector<BYTE> data;
    // The lines of Told in the order they must arrive. Empty means that the request must get no
    // answer.
    std::vector<std::string> answer;
};

// The link must have no unread messages, such as another user's 3/100, or they would be taken for
// the answer. The quiet check catches surplus messages and is the whole test when no answer is
// expected. Messages for other links are not read here. A failed send leaves only this function,
// so the calling test goes on with its next step.
void Ask(CLogonLink& link, const tagStep& step)
{
    SCOPED_TRACE(step.name);
    ASSERT_TRUE(link.Send(step.main, step.sub, step.data));
    EXPECT_EQ(step.answer, Receive(link, step.answer.size()));
    EXPECT_TRUE(link.Quiet(150));
}

// Copies the record's memory as it is, so T must be a trivially copyable struct laid out as it
// goes over the wire.
template <typename T>
std::vector<BYTE> Bytes(const T& record)
{
    std::vector<BYTE> bytes(sizeof(T));
    std::memcpy(bytes.data(), &record, sizeof(T));
    return bytes;
}

// 3/201 and 3/203 as the lobby sends them: 10 + 2 x L bytes, L the text's bytes with its terminator.
std::vector<BYTE> ChatRequest(DWORD target, const std::wstring& text, DWORD colour = 0)
{
    // The length is in bytes, while the space after the head is twice that. For "嗨" it is (1 + 1)
    // * 2 = 4 and the request takes 10 + 8 = 18 bytes, the size the recording test expects in the
    // log. The relayed record counts characters instead and says 2.
    const WORD length = WORD((text.size() + 1) * 2);
    std::vector<BYTE> bytes = Bytes(tagRoomChatRequestHead{length, colour, target});
    // The zero fill provides the terminator as well as the unused second half, so only the
    // characters need copying.
    bytes.resize(sizeof(tagRoomChatRequestHead) + 2 * size_t(length), 0);
    std::memcpy(bytes.data() + sizeof(tagRoomChatRequestHead), text.data(), text.size() * 2);
    return bytes;
}

// A game's bank query as the lobby completes it: the game's byte and the pass token.
std::vector<BYTE> GameBankQuery()
{
    tagGameBankQuery query{};
    query.cbActivity = ROOM_BANK_GAME;
    Put(query.szPassToken, L"0123456789ABCDEF0123456789ABCDEF");
    return Bytes(query);
}

// The receiver is named by nick; a buyer who wants the item passes the own nick.
std::vector<BYTE> BuyRequest(WORD index, DWORD count, const std::wstring& target)
{
    tagPropertyBuyRequest request{};
    request.wPropertyIndex = index;
    request.dwItemCount = count;
    Put(request.szTargetNickName, target);
    return Bytes(request);
}

// Also used to change seats: a seated user who sends it moves with a single 3/102.
std::vector<BYTE> SeatRequest(WORD table, WORD chair)
{
    tagUserSitDownRequest request{};
    request.wTableID = table;
    request.wChairID = chair;
    return Bytes(request);
}

// With byName 1 the target is a nick, with 0 a game id written as decimal text, such as L"20002".
std::vector<BYTE> Transfer(BYTE byName, LONGLONG amount, const std::wstring& target, BYTE game = 0)
{
    tagBankTransfer request{};
    request.cbGame = game;
    request.cbByName = byName;
    request.lAmount = amount;
    Put(request.szTarget, target);
    return Bytes(request);
}
} // namespace

// Plays one scenario event of each form and compares what a single link gets. The events share the
// time 0, so the expected lines rely on their being sent in the order they are listed.
TEST(RoomNotices, OtherUsersAndTheServerSpeakToTheRoomInTheRecordsTheLobbyReads)
{
    CRoomServer server;
    ASSERT_TRUE(server.Start(Room(R"(
event = at 0 chat 7101 "大家好"
event = at 0 chat 7101 "你好" own 255
event = at 0 expression 7102 5 own
event = at 0 whisper 7101 "悄悄话" 16711680
event = at 0 whisper 9999 "陌生人"
event = at 0 whisper-expression 7102 3
event = at 0 horn 7101 big "喇叭" 65280
event = at 0 kick "请出"
event = at 0 right 8
event = at 0 options
event = at 0 system chat "公告"
event = at 0 system close-room+box "关闭房间"
event = at 0 system close-link+stop-game "关闭游戏"
event = at 0 match fee 10
event = at 0 match number 3 4
event = at 0 match status 2
event = at 0 match desc 1 "标题" "说明"
event = at 0 match awards "冠军" "奖品" "亚军" "奖品二"
event = at 0 match value 7
event = at 0 match ticket
event = at 0 prize 123456 100
event = at 0 update advise
event = at 0 update lobby
event = at 0 elsewhere
)")));
    CLogonLink alice;
    ASSERT_TRUE(Enter(server, alice, L"alice", L"secret"));
    // One line for each event but with the scenario's words resolved: "own" becomes 1001, "big"
    // becomes horn index 19, and the system words become type bits, where chat gives 1 and
    // close-room+box gives 258, the same type a kick has.
    const std::vector<std::string> expected = {
        "3/201 4 0 7101 0 \"大家好\"",
        "3/201 3 255 7101 1001 \"你好\"", // "own": the user of the link that gets it
        "3/202 5 7102 1001",
        "3/203 4 16711680 7101 1001 \"悄悄话\"",
        "3/203 4 0 9999 1001 \"陌生人\"", // from a user who is not in the room
        "3/204 3 7102 1001",
        "3/305 19 7101 65280 \"甲\" \"喇叭\"",
        "1000/1 258 \"请出\"",
        "2/104 8",
        "6/9 4294967295 0 0 \"测试房\"",
        "1000/1 1 \"公告\"",
        "1000/1 258 \"关闭房间\"",
        "1000/1 1536 \"关闭游戏\"",
        "7/400 10 0 0 0",
        "7/401 3 0 0 0 4 0 0 0",
        "7/406 2",
        "7/408 1 \"标题\" \"说明\" \"\" \"\" \"\" \"\" \"\" \"\"",
        "7/409 2 \"冠军\" \"奖品\" \"亚军\" \"奖品二\"",
        "7/421 7 0 0 0",
        "7/422",
        "100/202 100 123456",
        "1/200 0 0 1 0 0 0 0 0 0 0 0 0 0 0 0",
        "1/200 1 0 0 0 0 0 0 0 0 0 0 0 0 0 0",
        "300/1 233 3 0 0", // 1001
    };
    EXPECT_EQ(expected, Receive(alice, expected.size()));
    EXPECT_TRUE(alice.Quiet(200));
    // The last event is waited for before the lines are counted; otherwise the count could run
    // ahead of the log. 24 events must give 24 lines.
    EXPECT_TRUE(server.WaitForLog("room 7 event elsewhere"));
    EXPECT_EQ(expected.size(), server.LogLines("room 7 event ").size());
}

// Covers who gets a pushed event: the whisper goes to each link with its own user as the target, a
// game message only to a seated user, and a right to the link whose request set it off.
TEST(RoomNotices, AWhisperAndARightReachEachLinkAsItsOwnUsersAndGameMessagesOnlyTheSeated)
{
    CRoomServer server;
    // The delay of 400 leaves time for bob to enter, since alice expects his 3/100 before the
    // whisper. 3/13 and 3/8 are the call and kick requests sent below; they serve only as triggers
    // here.
    ASSERT_TRUE(server.Start(Room(R"(
event = at 400 whisper 9999 "人人"
event = on 3/13 game 200/7 10229
event = on 3/8 game 100/9 10228
event = on 3/8 right 12
)")));
    CLogonLink alice;
    CLogonLink bob;
    ASSERT_TRUE(Enter(server, alice, L"alice", L"secret"));
    ASSERT_TRUE(Enter(server, bob, L"bob", L"pw"));
    // A 3/100 is too long for Told to spell out and shows its size, so only the start of the line
    // is compared.
    EXPECT_EQ(0u, Receive(alice, 1).at(0).rfind("3/100 ", 0)) << "bob comes in";
    EXPECT_EQ(std::vector<std::string>{"3/203 3 0 9999 1001 \"人人\""}, Receive(alice, 1));
    EXPECT_EQ(std::vector<std::string>{"3/203 3 0 9999 1002 \"人人\""}, Receive(bob, 1));

    // Nobody sits: the pushed game message goes nowhere.
    ASSERT_TRUE(alice.Send(MDM_GR_USER, SUB_GR_USER_CALL, Bytes(tagRoomUserID{1002})));
    // Waiting for the log line first proves that the event has run, so the silence after it means
    // the message was withheld and is not just late.
    EXPECT_TRUE(server.WaitForLog("room 7 event game 200/7 10229"));
    EXPECT_TRUE(alice.Quiet(200));
    ASSERT_TRUE(alice.Send(MDM_GR_USER, SUB_GR_USER_SITDOWN, SeatRequest(1, 0)));
    EXPECT_EQ((std::vector<std::string>{"3/102 1001 1 0 2"}), Receive(alice, 1));
    EXPECT_EQ((std::vector<std::string>{"3/102 1001 1 0 2"}), Receive(bob, 1));
    // The same call that brought nothing before now brings the message, because alice has sat
    // down. The frames are read with Recv instead of Receive, as Told would give only the size of
    // bodies this large.
    for (const auto& [sub, main, size] : {std::make_tuple(SUB_GR_USER_CALL, MDM_GF_GAME, size_t(10229)),
                                          std::make_tuple(SUB_GR_USER_KICK_USER, MDM_GF_FRAME, size_t(10228))})
    {
        ASSERT_TRUE(alice.Send(MDM_GR_USER, sub, Bytes(tagRoomUserID{1002})));
        tagFrame frame;
        ASSERT_TRUE(alice.Recv(frame));
        EXPECT_EQ(main, frame.wMain);
        ASSERT_EQ(size, frame.Data.size());
        // The pattern repeats every 251 bytes, not every 256: byte 251 is 0 and byte 256 is 5. A
        // body that lost or repeated a block of 256 bytes would therefore not match.
        for (size_t i = 0; i < frame.Data.size(); ++i)
            ASSERT_EQ(BYTE(i % 251), frame.Data[i]) << "byte " << i;
    }
    // Both 3/8 events fire in scenario order, so the right is still unread behind the game message
    // that the loop took.
    EXPECT_EQ(std::vector<std::string>{"2/104 12"}, Receive(alice, 1)) << "the right goes to the asking link";
    EXPECT_TRUE(bob.Quiet(200));
}

// Public chat and expressions go to every link, the sender's included; whispers go to the target
// and back to the sender. Each Receive must take the echo too, or it would be mistaken for the
// next answer.
TEST(RoomChat, ChatAndWhispersAreRelayedInTheRecordsTheLobbyReads)
{
    CRoomServer server;
    ASSERT_TRUE(server.Start(Room("")));
    CLogonLink alice;
    CLogonLink bob;
    ASSERT_TRUE(Enter(server, alice, L"alice", L"secret"));
    ASSERT_TRUE(Enter(server, bob, L"bob", L"pw"));
    Receive(alice, 1); // bob's 3/100

    // The request states 8 bytes, (3 + 1) * 2, and the relayed record 4 characters. The sender id
    // 1001 is filled in by the room, as the request has no field for it.
    ASSERT_TRUE(alice.Send(MDM_GR_USER, SUB_GR_USER_CHAT, ChatRequest(0, L"大家好", 0xFF)));
    EXPECT_EQ(std::vector<std::string>{"3/201 4 255 1001 0 \"大家好\""}, Receive(alice, 1));
    EXPECT_EQ(std::vector<std::string>{"3/201 4 255 1001 0 \"大家好\""}, Receive(bob, 1));
    // The expression names alice as its target but is still public, so bob gets the same record.
    ASSERT_TRUE(bob.Send(MDM_GR_USER, SUB_GR_USER_EXPRESSION, Bytes(tagRoomExpressionRequest{9, 1001})));
    EXPECT_EQ(std::vector<std::string>{"3/202 9 1002 1001"}, Receive(alice, 1));
    EXPECT_EQ(std::vector<std::string>{"3/202 9 1002 1001"}, Receive(bob, 1));

    // A whisper reaches its target and comes back to its sender, and nobody else.
    const std::wstring longText(100, L'长');
    // 100 characters and the terminator make the 101 in the expected line. The colour 7 must come
    // through unchanged.
    ASSERT_TRUE(alice.Send(MDM_GR_USER, SUB_GR_WISPER_CHAT, ChatRequest(1002, longText, 7)));
    const std::string whisper = "3/203 101 7 1001 1002 \"" + Narrow(longText) + "\"";
    EXPECT_EQ(std::vector<std::string>{whisper}, Receive(bob, 1));
    EXPECT_EQ(std::vector<std::string>{whisper}, Receive(alice, 1));
    ASSERT_TRUE(bob.Send(MDM_GR_USER, SUB_GR_WISPER_EXPRESSION, Bytes(tagRoomExpressionRequest{4, 1001})));
    EXPECT_EQ(std::vector<std::string>{"3/204 4 1002 1001"}, Receive(alice, 1));
    EXPECT_EQ(std::vector<std::string>{"3/204 4 1002 1001"}, Receive(bob, 1));
    // To a user without a link: the echo alone; to nobody of the room: a refusal.
    Ask(alice, {"a user of the room without a link", MDM_GR_USER, SUB_GR_WISPER_CHAT, ChatRequest(7101, L"嗨"),
                {"3/203 2 0 1001 7101 \"嗨\""}});
    // The refusal goes to the sender alone and replaces the echo, which is why the step expects a
    // single line.
    Ask(alice, {"a user who is not in the room", MDM_GR_USER, SUB_GR_WISPER_CHAT, ChatRequest(4242, L"嗨"),
                {"3/103 \"对方已经离开了房间，私聊消息发送失败！\""}});
    Ask(alice, {"an expression to nobody", MDM_GR_USER, SUB_GR_WISPER_EXPRESSION,
                Bytes(tagRoomExpressionRequest{4, 4242}), {"3/103 \"对方已经离开了房间，私聊消息发送失败！\""}});
    EXPECT_TRUE(bob.Quiet(100));
    // The 2 is alice's room link: her logon took connection 1, and bob's two connections are 3 and
    // 4. Three of her whispers carry this prefix, to 1002, 7101 and 4242, and the one that failed
    // is logged too. Her expression is not among them.
    EXPECT_EQ(3u, server.LogLines("room 7 whisper 2 1001 ").size());
    EXPECT_EQ(1u, server.LogLines("room 7 whisper 2 1001 4242 fail not-there").size());
}

// Sends one request of each kind without waiting in between, then checks the log line by line. A
// known message is logged with its fields by name; one with no readable fields, a wrong length or
// an unknown number is logged in hex.
TEST(RoomRecording, EveryMessageTheLobbySendsIsOneLineWithItsFields)
{
    CRoomServer server;
    ASSERT_TRUE(server.Start(Room("")));
    CLogonLink alice;
    ASSERT_TRUE(Enter(server, alice, L"alice", L"secret"));
    tagTrumpetRequest horn{};
    horn.cbRequestArea = 4;
    horn.wPropertyIndex = 18;
    horn.dwTrumpetColor = 0xFF00;
    Put(horn.szTrumpetContent, L"喊");
    tagSendMessageHead notice{};
    notice.cbRoom = 1;
    // Counts characters with the terminator. The loop below therefore builds its string with an
    // explicit length of 3, which keeps the zero that a plain literal would lose.
    notice.wLength = 3;
    std::vector<BYTE> system = Bytes(notice);
    for (WCHAR c : std::wstring(L"通知", 3))
        system.insert(system.end(), {BYTE(c & 0xFF), BYTE(c >> 8)});
    tagGameServerOptions options{};
    options.wNodeID = 3;
    options.dwServerRule = 0x12;
    options.lMinEnterScore = -5;
    Put(options.szServerName, L"新名");
    // The answers stay empty because these steps do not go through Ask; the replies are compared
    // together further down. In the user right, 0xE9 3 0 0 is 233 + 3 * 256 = 1001, followed by
    // kind 1 and ban 1.
    const tagStep sent[] = {
        {"chat", MDM_GR_USER, SUB_GR_USER_CHAT, ChatRequest(0, L"嗨", 0xFF), {}},
        {"stand up", MDM_GR_USER, SUB_GR_USER_STANDUP, {3, 0, 1, 0, 1}, {}},
        {"horn", MDM_GR_USER, SUB_GR_PROPERTY_TRUMPET, Bytes(horn), {}},
        {"bank", MDM_GR_INSURE, SUB_GR_BANK_TRANSFER, Transfer(1, 42, L"乙"), {}},
        {"system message", MDM_GR_MANAGE, SUB_GR_SEND_MESSAGE, system, {}},
        {"options", MDM_GR_MANAGE, SUB_GR_OPTION_SAVE, Bytes(options), {}},
        {"option query", MDM_GR_MANAGE, SUB_GR_OPTION_QUERY, {}, {}},
        {"user right", MDM_GR_MANAGE, SUB_GR_LIMIT_USER_CHAT, {0xE9, 3, 0, 0, 1, 1}, {}},
        {"game", MDM_GF_GAME, 3, {0xDE, 0xAD}, {}},
        {"a chat whose length disagrees", MDM_GR_USER, SUB_GR_USER_CHAT, {4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x41, 0}, {}},
        {"unknown", 9, 9, {1, 2, 3}, {}},
    };
    for (const tagStep& step : sent)
        ASSERT_TRUE(alice.Send(step.main, step.sub, step.data)) << step.name;
    // The unknown message goes last, so its refusal in the log shows that the ones before it have
    // been handled and the lines can be counted.
    ASSERT_TRUE(server.WaitForLog("refused 2 9/9 size 3 unknown"));
    // Twelve lines for eleven requests, since the room logon is the first. The numbers after the
    // pair are the body's size, which ties each line to the record built above: the system message
    // has an 18 byte head and 6 bytes of text, 24 in all.
    const std::vector<std::string> expected = {
        "room 7 request 2 1/1 150 lobby=0x06060003 frame=0x06060003 client=0x00000000 user=1001",
        "room 7 request 2 3/201 18 length=4 colour=0x000000ff target=0 text=\"嗨\"",
        "room 7 request 2 3/4 5 table=3 chair=1 force=1",
        "room 7 request 2 3/305 519 area=4 index=18 colour=0x0000ff00 text=\"喊\"",
        "room 7 request 2 5/4 74 game=0 by-name=1 amount=42 target=\"乙\"",
        "room 7 request 2 6/2 24 game=0 room=1 all-rooms=0 loop=0 rate=0 end=0 end-high=0 length=3 text=\"通知\"",
        "room 7 request 2 6/8 118 type=0 node=3 sort=0 ratio=0 fee=0 cap=0 sit-score=0 min-score=-5 max-score=0 "
        "min-member=0 max-member=0 rule=0x00000012 name=\"新名\"",
        "room 7 request 2 6/7 0",
        "room 7 request 2 6/10 6 user=1001 kind=1 ban=1",
        "room 7 request 2 200/3 2 hex dead",
        "room 7 request 2 3/201 12 hex 040000000000000000004100",
        "room 7 request 2 9/9 3 hex 010203",
    };
    std::vector<std::string> lines = server.LogLines("room 7 request 2 ");
    ASSERT_EQ(expected.size(), lines.size());
    // The logon line goes on with the token and machine, which differ from run to run.
    EXPECT_EQ(0u, lines[0].rfind(expected[0], 0)) << lines[0];
    for (size_t i = 1; i < expected.size(); ++i)
        EXPECT_EQ(expected[i], lines[i]);
    EXPECT_EQ(1u, server.LogLines("refused 2 3/201 size 12 bad-count").size());
    EXPECT_EQ(1u, server.LogLines("refused 2 9/9 size 3 unknown").size());
    // What the requests were answered with, the refused ones aside; the link serves on.
    const std::vector<std::string> answers = {
        "3/201 2 255 1001 0 \"嗨\"",
        "3/305 18 1001 65280 \"爱丽丝\" \"喊\"",
        "5/103 0 7102 \"乙\"",
        "1000/1 1 \"通知\"",
        "6/9 4294967295 3 18 \"新名\"", // the record 6/8 stored
        "2/104 8",
    };
    EXPECT_EQ(answers, Receive(alice, answers.size()));
    // The amounts are still 1000 and 500 although a transfer of 42 was sent, because it was not
    // repeated to confirm it.
    Ask(alice, {"after the refusals", MDM_GR_INSURE, SUB_GR_GAME_BANK_QUERY, GameBankQuery(), {"5/100 1 1000 500 0"}});
}

// Runs the requests first from bob, who has no rights, then from alice. The order matters: what
// alice does afterwards would hide a change that one of bob's refused requests had made.
TEST(RoomManage, AdministratorsActOnOthersAndAUserWithoutTheRightChangesNothing)
{
    CRoomServer server;
    ASSERT_TRUE(server.Start(Room("")));
    CLogonLink alice; // every master right the requests need
    CLogonLink bob;   // none
    ASSERT_TRUE(Enter(server, alice, L"alice", L"secret"));
    ASSERT_TRUE(Enter(server, bob, L"bob", L"pw"));
    Receive(alice, 1); // bob's 3/100
    const std::string noRight = "3/103 \"抱歉，您没有此项管理权限！\"";
    const std::string kicked = "1000/1 258 \"抱歉，您被管理员请出房间，若有任何疑问，请联系游戏客服！\"";

    // The length 2 is one character and its zero. The bytes 0x6C 0x51 are "公" low byte first, and
    // the same four bytes serve as the whole body of the kick-all request.
    tagSendMessageHead notice{};
    notice.cbRoom = 1;
    notice.wLength = 2;
    std::vector<BYTE> system = Bytes(notice);
    system.insert(system.end(), {0x6C, 0x51, 0, 0}); // "公"
    tagGameServerOptions options{};
    Put(options.szServerName, L"改名");
    // Each is a well-formed request, so the missing right is the one reason to refuse it, and each
    // expects the same single line.
    const tagStep refused[] = {
        {"system message", MDM_GR_MANAGE, SUB_GR_SEND_MESSAGE, system, {noRight}},
        {"kill", MDM_GR_MANAGE, SUB_GR_KILL_USER, Bytes(tagRoomUserID{1001}), {noRight}},
        {"option query", MDM_GR_MANAGE, SUB_GR_OPTION_QUERY, {}, {noRight}},
        {"option save", MDM_GR_MANAGE, SUB_GR_OPTION_SAVE, Bytes(options), {noRight}},
        {"user right", MDM_GR_MANAGE, SUB_GR_LIMIT_USER_CHAT, Bytes(tagLimitUserChat{1001, 1, 1}), {noRight}},
        {"kick all", MDM_GR_MANAGE, SUB_GR_KICK_ALL_USER, {0x6C, 0x51, 0, 0}, {noRight}},
        {"dismiss", MDM_GR_MANAGE, SUB_GR_DISMISS_GAME, {2, 0}, {noRight}},
    };
    for (const tagStep& step : refused)
        Ask(bob, step);
    EXPECT_TRUE(alice.Quiet(100)) << "a refused request reaches nobody";

    // Alice's own: the user right goes to the target's link only.
    ASSERT_TRUE(alice.Send(MDM_GR_MANAGE, SUB_GR_LIMIT_USER_CHAT, Bytes(tagLimitUserChat{1002, 1, 1})));
    EXPECT_EQ(std::vector<std::string>{"2/104 8"}, Receive(bob, 1)) << "no hall chat";
    ASSERT_TRUE(alice.Send(MDM_GR_MANAGE, SUB_GR_LIMIT_USER_CHAT, Bytes(tagLimitUserChat{1002, 3, 1})));
    EXPECT_EQ(std::vector<std::string>{"2/104 12"}, Receive(bob, 1)) << "and no private chat";
    ASSERT_TRUE(alice.Send(MDM_GR_MANAGE, SUB_GR_LIMIT_USER_CHAT, Bytes(tagLimitUserChat{1002, 1, 0})));
    EXPECT_EQ(std::vector<std::string>{"2/104 4"}, Receive(bob, 1)) << "hall chat again";
    ASSERT_TRUE(alice.Send(MDM_GR_MANAGE, SUB_GR_SEND_MESSAGE, system));
    EXPECT_EQ(std::vector<std::string>{"1000/1 1 \"公\""}, Receive(alice, 1));
    EXPECT_EQ(std::vector<std::string>{"1000/1 1 \"公\""}, Receive(bob, 1));
    // The message tells the client to leave but does not end the link: bob's link goes on
    // receiving in the steps below.
    ASSERT_TRUE(alice.Send(MDM_GR_MANAGE, SUB_GR_KILL_USER, Bytes(tagRoomUserID{1002})));
    EXPECT_EQ(std::vector<std::string>{kicked}, Receive(bob, 1));
    // Alice must not get this one herself. If she did, the next Ask on her link would read it in
    // place of the options.
    ASSERT_TRUE(alice.Send(MDM_GR_MANAGE, SUB_GR_KICK_ALL_USER, {0x6C, 0x51, 0, 0}));
    EXPECT_EQ(std::vector<std::string>{"1000/1 258 \"公\""}, Receive(bob, 1));
    // The name is still the scenario's, which proves that bob's refused save stored nothing.
    Ask(alice, {"the options as the scenario made them", MDM_GR_MANAGE, SUB_GR_OPTION_QUERY, {},
                {"6/9 4294967295 0 0 \"测试房\""}});
    Ask(alice, {"a save is not answered", MDM_GR_MANAGE, SUB_GR_OPTION_SAVE, Bytes(options), {}});
    Ask(alice, {"and the next query answers what it saved", MDM_GR_MANAGE, SUB_GR_OPTION_QUERY, {},
                {"6/9 4294967295 0 0 \"改名\""}});
    Ask(alice, {"a kill of nobody", MDM_GR_MANAGE, SUB_GR_KILL_USER, Bytes(tagRoomUserID{4242}),
                {"3/103 \"您要管理的用户已经不在房间中了！\""}});
    // A kind the room does not know gets the same text as a missing right, even for a user who has
    // the rights.
    Ask(alice, {"a right of no kind", MDM_GR_MANAGE, SUB_GR_LIMIT_USER_CHAT, Bytes(tagLimitUserChat{1002, 9, 1}),
                {noRight}});
    // The scenario has 4 tables, numbered 0 to 3, so 4 is the first number outside the range. The
    // request is both answered and logged as refused.
    Ask(alice, {"a table the room has not", MDM_GR_MANAGE, SUB_GR_DISMISS_GAME, {4, 0},
                {"3/103 \"游戏桌号码有误，请重新输入！\""}});
    EXPECT_TRUE(server.WaitForLog("refused 2 6/12 size 2 out-of-range"));
    // A dismissed table's users stand up, and every link sees it.
    Ask(alice, {"dismiss", MDM_GR_MANAGE, SUB_GR_DISMISS_GAME, {2, 0}, {"3/102 7102 65535 65535 1"}});
    EXPECT_EQ(std::vector<std::string>{"3/102 7102 65535 65535 1"}, Receive(bob, 1));
    EXPECT_TRUE(bob.Quiet(100));
    // Bob's room link is connection 4. One line for each refused request, each ending in the same
    // reason, shows that the refusals were made by the rights check and not by a size or range
    // check.
    const std::vector<std::string> bobs = server.LogLines("room 7 manage 4 1002 ");
    EXPECT_EQ(std::size(refused), bobs.size());
    for (const std::string& line : bobs)
        EXPECT_NE(std::string::npos, line.find(" fail no-right")) << line;
}

// Signing up is a question and an answer: the room asks for its fee or ticket, and only the
// matching reply is taken. Each step depends on the state left by the one before.
TEST(RoomMatch, ASignUpIsAskedForItsFeeOrTicketAndTakesItOnce)
{
    CRoomServer server;
    // The second room is appended after Room's text so that it forms a section of its own. It has
    // a ticket and a fee, and the ticket is what it asks for.
    ASSERT_TRUE(server.Start(Room("match-fee = 300\n") +
                             "[room]\nserver-id = 8\nkind-id = 301\nmatch-ticket = 1\nmatch-fee = 5\n"));
    CLogonLink alice;
    ASSERT_TRUE(Enter(server, alice, L"alice", L"secret"));
    // A payment before any sign-up is refused, and a wrong amount, 299, is refused without closing
    // the question, so 300 still goes through. The fee comes out of the carried amount: 1000 - 300
    // = 700, with the safe left at 500. A second sign-up request withdraws the user, and no score
    // follows it, so the fee is not paid back.
    const tagStep steps[] = {
        {"a ticket nobody asked for", MDM_GR_MATCH, SUB_GR_MATCH_TICKET, {}, {"3/103 \"请先报名参加比赛！\""}},
        {"a fee nobody asked for", MDM_GR_MATCH, SUB_GR_MATCH_FEE, Bytes(tagMatchValue{300}),
         {"3/103 \"报名费有误，请重新报名！\""}},
        {"sign up", MDM_GR_MATCH, SUB_GR_MATCH_SIGNUP, {}, {"7/400 44 1 0 0"}},
        {"another fee", MDM_GR_MATCH, SUB_GR_MATCH_FEE, Bytes(tagMatchValue{299}),
         {"3/103 \"报名费有误，请重新报名！\""}},
        {"the fee", MDM_GR_MATCH, SUB_GR_MATCH_FEE, Bytes(tagMatchValue{300}), {"7/406 1", "3/101 1001 700 500"}},
        {"the fee again", MDM_GR_MATCH, SUB_GR_MATCH_FEE, Bytes(tagMatchValue{300}),
         {"3/103 \"您已经报名参加比赛了！\""}},
        {"signed up: leaving", MDM_GR_MATCH, SUB_GR_MATCH_SIGNUP, {}, {"7/406 0"}},
    };
    for (const tagStep& step : steps)
        Ask(alice, step);
    // Exactly one payment may be logged, although the same 300 was sent three times.
    EXPECT_EQ(1u, server.LogLines("room 7 match 2 1001 fee 300 ok").size());

    CLogonLink ticket;
    ASSERT_TRUE(EnterRoom(server, ticket, L"bob", L"pw", 8, 301));
    Ask(ticket, {"a ticket room asks for the ticket", MDM_GR_MATCH, SUB_GR_MATCH_SIGNUP, {}, {"7/422"}});
    Ask(ticket, {"the ticket", MDM_GR_MATCH, SUB_GR_MATCH_TICKET, {}, {"7/406 1"}});
}

// The steps form one running account, so a changed amount shifts the figures of the steps after
// it. Each successful change is also announced to the whole room as a 3/101, which bob's link
// collects until the end.
TEST(RoomBank, DepositsWithdrawalsAndTransfersMoveTheAmountsOnceEach)
{
    CRoomServer server;
    ASSERT_TRUE(server.Start(Room("bank-min-transfer = 10\n")));
    CLogonLink alice; // carries 1000, 500 in the safe
    CLogonLink bob;
    ASSERT_TRUE(Enter(server, alice, L"alice", L"secret"));
    ASSERT_TRUE(Enter(server, bob, L"bob", L"pw"));
    Receive(alice, 1); // bob's 3/100
    const auto amount = [](BYTE game, LONGLONG value) { return Bytes(tagBankAmount{game, value}); };
    // The bytes are set by hand: the first marks the request as a game's, the next is the low byte
    // of the amount 50, and the rest stay zero.
    std::vector<BYTE> gameTake(sizeof(tagBankGameTake), 0);
    gameTake[0] = 1;
    gameTake[1] = 50;
    const std::string shortSafe = "\"您保险柜中的元宝不足，操作失败！\"";
    // Carried and safe run 1000/500, 700/800, 800/700, 700/800, 750/750, then 750/550 and 750/530
    // after the transfers. The refused amounts are one beyond the limit: 701 when 700 is there, 9
    // with a least transfer of 10, 531 with 530 in the safe. A transfer is first asked back with
    // 5/103 and carried out only when the identical request follows at once; another one in
    // between replaces it. On success the receiver's 3/101 comes before the sender's reply.
    const tagStep steps[] = {
        {"query", MDM_GR_INSURE, SUB_GR_GAME_BANK_QUERY, GameBankQuery(), {"5/100 1 1000 500 10"}},
        {"deposit", MDM_GR_INSURE, SUB_GR_BANK_SAVE, amount(0, 300),
         {"5/101 0 700 800 \"元宝存入成功！\"", "3/101 1001 700 800"}},
        {"deposit more than carried", MDM_GR_INSURE, SUB_GR_BANK_SAVE, amount(0, 701),
         {"5/102 0 \"您身上的元宝不足，元宝存入失败！\""}},
        {"deposit nothing", MDM_GR_INSURE, SUB_GR_BANK_SAVE, amount(0, 0), {"5/102 0 \"请输入正确的元宝数目！\""}},
        {"withdraw", MDM_GR_INSURE, SUB_GR_BANK_TAKE, amount(0, 100),
         {"5/101 0 800 700 \"元宝取出成功！\"", "3/101 1001 800 700"}},
        {"withdraw more than the safe", MDM_GR_INSURE, SUB_GR_BANK_TAKE, amount(0, 701), {"5/102 0 " + shortSafe}},
        {"a game client's deposit answers as the game's", MDM_GR_INSURE, SUB_GR_BANK_SAVE, amount(1, 100),
         {"5/101 1 700 800 \"元宝存入成功！\"", "3/101 1001 700 800"}},
        {"a game client's take", MDM_GR_INSURE, SUB_GR_BANK_GAME_TAKE, gameTake,
         {"5/101 1 750 750 \"元宝取出成功！\"", "3/101 1001 750 750"}},
        {"transfer: asked back first", MDM_GR_INSURE, SUB_GR_BANK_TRANSFER, Transfer(1, 200, L"鲍勃"),
         {"5/103 0 20002 \"鲍勃\""}},
        {"the same again commits it", MDM_GR_INSURE, SUB_GR_BANK_TRANSFER, Transfer(1, 200, L"鲍勃"),
         {"3/101 1002 100 200", "5/101 0 750 550 \"元宝赠送成功！\"", "3/101 1001 750 550"}},
        {"and once more only asks again", MDM_GR_INSURE, SUB_GR_BANK_TRANSFER, Transfer(1, 200, L"鲍勃"),
         {"5/103 0 20002 \"鲍勃\""}},
        {"another transfer takes the asked one's place", MDM_GR_INSURE, SUB_GR_BANK_TRANSFER,
         Transfer(0, 20, L"20002"), {"5/103 0 20002 \"鲍勃\""}},
        {"so the first is asked again", MDM_GR_INSURE, SUB_GR_BANK_TRANSFER, Transfer(1, 200, L"鲍勃"),
         {"5/103 0 20002 \"鲍勃\""}},
        {"to a user of the room without a link", MDM_GR_INSURE, SUB_GR_BANK_TRANSFER, Transfer(0, 20, L"7102"),
         {"5/103 0 7102 \"乙\""}},
        {"committed", MDM_GR_INSURE, SUB_GR_BANK_TRANSFER, Transfer(0, 20, L"7102"),
         {"3/101 7102 0 29", "5/101 0 750 530 \"元宝赠送成功！\"", "3/101 1001 750 530"}},
        {"to nobody", MDM_GR_INSURE, SUB_GR_BANK_TRANSFER, Transfer(1, 20, L"无名"),
         {"5/102 0 \"您要赠送的用户不存在，请确认后再次赠送！\""}},
        {"to oneself", MDM_GR_INSURE, SUB_GR_BANK_TRANSFER, Transfer(0, 20, L"20001"),
         {"5/102 0 \"不能给自己赠送元宝！\""}},
        {"below the least", MDM_GR_INSURE, SUB_GR_BANK_TRANSFER, Transfer(1, 9, L"鲍勃"),
         {"5/102 0 \"赠送的元宝数目低于最少赠送数目！\""}},
        {"more than the safe", MDM_GR_INSURE, SUB_GR_BANK_TRANSFER, Transfer(1, 531, L"鲍勃"),
         {"5/102 0 " + shortSafe}},
        {"a deposit of the wrong size", MDM_GR_INSURE, SUB_GR_BANK_SAVE, {0, 1, 0}, {}},
        {"the amounts at the end", MDM_GR_INSURE, SUB_GR_GAME_BANK_QUERY, GameBankQuery(), {"5/100 1 750 530 10"}},
    };
    for (const tagStep& step : steps)
        Ask(alice, step);
    EXPECT_TRUE(server.WaitForLog("refused 2 5/2 size 3 too-short"));
    // One line for each change of an amount. The questions, replies and refusals are absent
    // because they go to the asking link alone.
    const std::vector<std::string> bobSaw = {
        "3/101 1001 700 800", "3/101 1001 800 700", "3/101 1001 700 800", "3/101 1001 750 750",
        "3/101 1002 100 200", "3/101 1001 750 550", "3/101 7102 0 29",    "3/101 1001 750 530",
    };
    EXPECT_EQ(bobSaw, Receive(bob, bobSaw.size()));
    EXPECT_TRUE(bob.Quiet(100));
    // The gift lands in the safe, 0 + 200, and the carried 100 is untouched. The transfer to 20002
    // by game id added nothing, since it was never repeated.
    Ask(bob, {"bob's safe holds what he was given", MDM_GR_INSURE, SUB_GR_GAME_BANK_QUERY, GameBankQuery(),
              {"5/100 1 100 200 10"}});
}

// Shows how a table script picks its answer by table and message, and which game messages get
// none: those of a user without a seat, ignored ones, ones no line names and ones that are too
// long.
TEST(RoomTableScript, ASeatedUsersGameMessagesGetTheirTablesAnswers)
{
    CRoomServer server;
    // The line for table 0 comes before the general one for the same message. Payloads are written
    // in hex, so 0a0b is expected as "10 11".
    ASSERT_TRUE(server.Start(Room(R"(
table-script = table 0 on 200/1 reply 200/2 0a0b
table-script = on 200/1 tell 200/3 01
table-script = echo 100/*
table-script = on 200/9 ignore
)")));
    CLogonLink alice;
    CLogonLink bob;
    ASSERT_TRUE(Enter(server, alice, L"alice", L"secret"));
    ASSERT_TRUE(Enter(server, bob, L"bob", L"pw"));
    Receive(alice, 1); // bob's 3/100
    Ask(alice, {"not seated", MDM_GF_GAME, 1, {}, {}});
    EXPECT_TRUE(server.WaitForLog("room 7 game 2 1001 200/1 0 not-seated"));

    // Different tables, so that the same message can be seen to bring two different answers. Both
    // links are told of both seats, and both must read the two lines before their answers.
    ASSERT_TRUE(alice.Send(MDM_GR_USER, SUB_GR_USER_SITDOWN, SeatRequest(0, 0)));
    ASSERT_TRUE(bob.Send(MDM_GR_USER, SUB_GR_USER_SITDOWN, SeatRequest(1, 0)));
    EXPECT_EQ((std::vector<std::string>{"3/102 1001 0 0 2", "3/102 1002 1 0 2"}), Receive(alice, 2));
    EXPECT_EQ((std::vector<std::string>{"3/102 1001 0 0 2", "3/102 1002 1 0 2"}), Receive(bob, 2));
    Ask(alice, {"table 0 has a line of its own", MDM_GF_GAME, 1, {}, {"200/2 10 11"}});
    Ask(bob, {"the other tables the line for all", MDM_GF_GAME, 1, {}, {"200/3 1"}});
    EXPECT_TRUE(alice.Quiet(100)) << "a tell reaches the sender's table only";
    // The largest body the room relays. It is compared byte by byte through Recv, because Told
    // would report only its size.
    std::vector<BYTE> big(ROOM_RELAY_MAX);
    for (size_t i = 0; i < big.size(); ++i)
        big[i] = BYTE(i * 7);
    ASSERT_TRUE(alice.Send(MDM_GF_FRAME, 5, big));
    tagFrame echo;
    ASSERT_TRUE(alice.Recv(echo));
    EXPECT_EQ(MDM_GF_FRAME, echo.wMain);
    EXPECT_EQ(5, echo.wSub);
    EXPECT_TRUE(echo.Data == big) << "the echo carries the message back whole";
    // This step and the next look alike from the link, both silent. Only the log tells a message
    // ignored on purpose from one that no line covers, which is why both lines are waited for
    // below.
    Ask(alice, {"ignored", MDM_GF_GAME, 9, {1}, {}});
    Ask(alice, {"no line names it", MDM_GF_GAME, 77, {1}, {}});
    // One byte over the limit makes it 16377 bytes, the size named in the refusal.
    big.push_back(0);
    Ask(alice, {"larger than a relayed message", MDM_GF_GAME, 1, big, {}});
    EXPECT_TRUE(server.WaitForLog("refused 2 200/1 size 16377 too-long"));
    EXPECT_TRUE(server.WaitForLog("room 7 game 2 1001 200/9 1 on 200/9 ignore"));
    EXPECT_TRUE(server.WaitForLog("room 7 game 2 1001 200/77 1 unanswered"));

    // Alice moves to bob's table: a tell now reaches them both.
    ASSERT_TRUE(alice.Send(MDM_GR_USER, SUB_GR_USER_SITDOWN, SeatRequest(1, 1)));
    EXPECT_EQ((std::vector<std::string>{"3/102 1001 1 1 2"}), Receive(alice, 1));
    EXPECT_EQ((std::vector<std::string>{"3/102 1001 1 1 2"}), Receive(bob, 1));
    ASSERT_TRUE(bob.Send(MDM_GF_GAME, 1));
    EXPECT_EQ(std::vector<std::string>{"200/3 1"}, Receive(alice, 1));
    EXPECT_EQ(std::vector<std::string>{"200/3 1"}, Receive(bob, 1));
}

// A game client's chat is relayed by the room itself within one table. The sender gets it back
// too, in the same record as the others.
TEST(RoomTableChat, AGameClientsChatReachesEveryoneAtItsTableAndNobodyElse)
{
    CRoomServer server;
    // The script would echo every 100 message. An echo returns the request's own bytes, which name
    // no sender, so the expected lines with 1001 in them prove that the script was not used.
    ASSERT_TRUE(server.Start(Room("table-script = echo 100/*\n")));
    CLogonLink alice;
    CLogonLink bob;
    ASSERT_TRUE(Enter(server, alice, L"alice", L"secret"));
    ASSERT_TRUE(Enter(server, bob, L"bob", L"pw"));
    Receive(alice, 1); // bob's 3/100
    Ask(alice, {"not seated", MDM_GF_FRAME, SUB_GF_USER_CHAT, ChatRequest(0, L"有人吗"), {}});
    EXPECT_TRUE(server.WaitForLog("room 7 table-chat 2 1001 not-seated"));

    ASSERT_TRUE(alice.Send(MDM_GR_USER, SUB_GR_USER_SITDOWN, SeatRequest(0, 0)));
    ASSERT_TRUE(bob.Send(MDM_GR_USER, SUB_GR_USER_SITDOWN, SeatRequest(1, 0)));
    EXPECT_EQ((std::vector<std::string>{"3/102 1001 0 0 2", "3/102 1002 1 0 2"}), Receive(alice, 2));
    EXPECT_EQ((std::vector<std::string>{"3/102 1001 0 0 2", "3/102 1002 1 0 2"}), Receive(bob, 2));
    // The chat is the table's own, not the table script's echo, and stays at its table.
    Ask(alice, {"alone at table 0", MDM_GF_FRAME, SUB_GF_USER_CHAT, ChatRequest(0, L"你好", 0xFF),
                {"100/10 3 255 1001 0 \"你好\""}});
    EXPECT_TRUE(bob.Quiet(100)) << "another table hears nothing";

    ASSERT_TRUE(bob.Send(MDM_GR_USER, SUB_GR_USER_SITDOWN, SeatRequest(0, 1)));
    EXPECT_EQ((std::vector<std::string>{"3/102 1002 0 1 2"}), Receive(alice, 1));
    EXPECT_EQ((std::vector<std::string>{"3/102 1002 0 1 2"}), Receive(bob, 1));
    // 127 characters and the terminator give the 128 in the expected line, the longest chat
    // accepted. The next test message with 128 characters is one too many.
    const std::wstring longest(127, L'长');
    ASSERT_TRUE(bob.Send(MDM_GF_FRAME, SUB_GF_USER_CHAT, ChatRequest(1001, longest, 7)));
    const std::string said = "100/10 128 7 1002 1001 \"" + Narrow(longest) + "\"";
    EXPECT_EQ(std::vector<std::string>{said}, Receive(alice, 1));
    EXPECT_EQ(std::vector<std::string>{said}, Receive(bob, 1));
    // The chat sent without a seat counts as well, so the three are that one, alice's at table 0
    // and bob's long one.
    EXPECT_EQ(3u, server.LogLines("room 7 table-chat ").size());

    // Two bytes cannot hold the 10 byte head, so the frame is refused before its length field
    // matters.
    Ask(alice, {"shorter than its head", MDM_GF_FRAME, SUB_GF_USER_CHAT, {10, 0}, {}});
    EXPECT_TRUE(server.WaitForLog("refused 2 100/10 size 2 too-short"));
    Ask(alice, {"longer than the kernel ever sends", MDM_GF_FRAME, SUB_GF_USER_CHAT, ChatRequest(0, std::wstring(128, L'长')), {}});
    EXPECT_TRUE(bob.Quiet(100));
    EXPECT_EQ(3u, server.LogLines("room 7 table-chat ").size()) << "the refused ones reach no handler";
}

// The items on sale come with the configuration; a purchase is paid once from the
// buyer's safe, a gift reaches its receiver, and each refusal says why and takes nothing.
TEST(RoomItemSale, APurchaseIsPaidOnceFromTheSafeAndEachRefusalTakesNothing)
{
    CRoomServer server;
    // Each entry is index, price, discount and area, the last two optional. Item 13 has the area
    // 2, which rooms do not sell in, and item 22 costs the largest signed 64-bit number so that
    // two of them overflow.
    const std::string items = "items = 5:100:80, 18:20, 13:50:100:2, 22:9223372036854775807\n";
    ASSERT_TRUE(server.Start(Room(items) +
                             "[room]\nserver-id = 8\nkind-id = 301\ntables = 2\nserver-rule = 64\n" + items));
    CLogonLink alice; // carries 1000, 500 in the safe, no member
    CLogonLink bob;
    ASSERT_TRUE(Enter(server, alice, L"alice", L"secret"));
    ASSERT_TRUE(Enter(server, bob, L"bob", L"pw"));
    Receive(alice, 1); // bob's 3/100
    const std::string shortText = "3/306 1 \"您保险柜中的元宝不足，道具购买失败！\"";
    // The safe goes 500, 300, 280. Item 5 costs the full 100 each, as the discount is not applied
    // to alice. Three of them cost 300 and fail against 280. Two of item 22 are refused for their
    // count, because the product does not fit, while one is refused for lack of money, which shows
    // that the overflow is caught before the safe is compared. Carried money stays at 1000
    // throughout.
    const tagStep steps[] = {
        {"for oneself", MDM_GR_USER, SUB_GR_PROPERTY_BUY, BuyRequest(5, 2, L"爱丽丝"),
         {"3/101 1001 1000 300", "3/306 0 \"道具购买成功！花费 200 元宝。\""}},
        {"a gift", MDM_GR_USER, SUB_GR_PROPERTY_BUY, BuyRequest(18, 1, L"鲍勃"),
         {"3/101 1001 1000 280", "3/306 0 \"赠送成功！您为 [ 鲍勃 ] 购买了道具，花费 20 元宝。\""}},
        {"more than the safe holds", MDM_GR_USER, SUB_GR_PROPERTY_BUY, BuyRequest(5, 3, L"爱丽丝"), {shortText}},
        {"not on sale in rooms", MDM_GR_USER, SUB_GR_PROPERTY_BUY, BuyRequest(13, 1, L"爱丽丝"),
         {"3/306 1 \"此道具暂不出售，请选择其他道具！\""}},
        {"not on sale at all", MDM_GR_USER, SUB_GR_PROPERTY_BUY, BuyRequest(7, 1, L"爱丽丝"),
         {"3/306 1 \"此道具暂不出售，请选择其他道具！\""}},
        {"none", MDM_GR_USER, SUB_GR_PROPERTY_BUY, BuyRequest(5, 0, L"爱丽丝"),
         {"3/306 1 \"购买数目不正确，请重新输入！\""}},
        {"a price times a count past 64 bits", MDM_GR_USER, SUB_GR_PROPERTY_BUY, BuyRequest(22, 2, L"爱丽丝"),
         {"3/306 1 \"购买数目不正确，请重新输入！\""}},
        {"the price alone", MDM_GR_USER, SUB_GR_PROPERTY_BUY, BuyRequest(22, 1, L"爱丽丝"), {shortText}},
        {"to nobody in the room", MDM_GR_USER, SUB_GR_PROPERTY_BUY, BuyRequest(5, 1, L"无名"),
         {"3/306 1 \"您指定的使用对象不在本房间中或不存在！\""}},
        {"a purchase of the wrong size", MDM_GR_USER, SUB_GR_PROPERTY_BUY, {5, 0, 1, 0}, {}},
    };
    for (const tagStep& step : steps)
        Ask(alice, step);
    EXPECT_TRUE(server.WaitForLog("refused 2 3/300 size 4 too-short"));
    // Bob sees the two changes of alice's safe and then the notice of the gift to him. The eight
    // requests that bought nothing leave no trace on his link.
    const std::vector<std::string> bobSaw = {"3/101 1001 1000 300", "3/101 1001 1000 280",
                                             "3/302 1 1 \"[ 爱丽丝 ] 赠送给您 1 个道具！\""};
    EXPECT_EQ(bobSaw, Receive(bob, bobSaw.size()));
    EXPECT_TRUE(bob.Quiet(100));
    // The log holds each purchase once, decoded, with its outcome.
    EXPECT_EQ(10u, server.LogLines("room 7 request 2 3/300 ").size());
    EXPECT_EQ(1u, server.LogLines("room 7 request 2 3/300 70 index=18 count=1 target=\"鲍勃\"").size());
    EXPECT_TRUE(server.WaitForLog("room 7 buy 2 1001 item 5 count 2 to \"爱丽丝\" ok cost 200 safe 300"));
    EXPECT_TRUE(server.WaitForLog("room 7 buy 2 1001 item 22 count 2 to \"爱丽丝\" fail cost"));

    // An anti-cheat room sells to the buyer only.
    CLogonLink carol;
    CLogonLink dave;
    ASSERT_TRUE(EnterRoom(server, carol, L"alice", L"secret", 8, 301));
    ASSERT_TRUE(EnterRoom(server, dave, L"bob", L"pw", 8, 301));
    Receive(carol, 1);
    Ask(carol, {"a gift in the anti-cheat room", MDM_GR_USER, SUB_GR_PROPERTY_BUY, BuyRequest(18, 1, L"鲍勃"),
                {"3/306 1 \"防作弊场不允许赠送礼物！\""}});
    // The result is 500 - 20 = 480, so this room starts from the configured amounts and not from
    // what the purchases in room 7 left. It also shows that the refused gift cost nothing.
    Ask(carol, {"for oneself there", MDM_GR_USER, SUB_GR_PROPERTY_BUY, BuyRequest(18, 1, L"爱丽丝"),
                {"3/101 1001 1000 480", "3/306 0 \"道具购买成功！花费 20 元宝。\""}});
    EXPECT_EQ(std::vector<std::string>{"3/101 1001 1000 480"}, Receive(dave, 1));
    EXPECT_TRUE(dave.Quiet(100));
}

// The items on sale reach every user of the room with the configuration, after 2/101, as
// the scenario lists them.
TEST(RoomItemSale, TheItemsComeWithTheConfiguration)
{
    CRoomServer server;
    ASSERT_TRUE(server.Start(Room("items = 5:100:80, 18:20, 13:50:100:2\n")));
    tagLoggedOn alice;
    // The logon is done step by step because EnterRoom discards the frames of the entry, and the
    // item list is one of them.
    ASSERT_TRUE(LogOnAccount(server.Port(), L"alice", L"secret", alice));
    CLogonLink room;
    ASSERT_TRUE(room.Open(server.RoomPort(7)));
    ASSERT_TRUE(room.Send(MDM_GR_LOGON, SUB_GR_LOGON_USERID, RoomLogonRequest(alice.dwUserID, alice.PassToken, 301)));
    const std::vector<tagFrame> frames = room.RecvThrough(MDM_GR_LOGON, SUB_GR_LOGON_FINISH);
    // Position 0 means that the answer starts with these five messages, which also makes the index
    // 3 below valid and sure to be 2/102.
    ASSERT_EQ(0u, Commands(frames).find("1/100 2/100 2/101 2/102 2/103 "));
    const tagFrame& items = frames[3];
    EXPECT_EQ(WireVerdict::Accepted, GetRoomClientTable().Check(items.wMain, items.wSub, WireReceiver::Client,
                                                                 items.Data.data(), items.Data.size(), nullptr));
    // One byte with the count, then the records without a gap, so record i starts at 1 + i *
    // sizeof(tagPropertyInfo).
    ASSERT_EQ(1 + 3 * sizeof(tagPropertyInfo), items.Data.size());
    EXPECT_EQ(3, items.Data[0]);
    // The third entry, 13:50:100:2, gives all four values, so each can be compared with the
    // scenario.
    const tagPropertyInfo flowers = RecordOf<tagPropertyInfo>(items, 1 + 2 * sizeof(tagPropertyInfo));
    EXPECT_EQ(13, flowers.wIndex);
    EXPECT_EQ(100, flowers.wDiscount);
    EXPECT_EQ(2, flowers.wIssueArea);
    EXPECT_EQ(50, flowers.lPropertyGold);
    const tagPropertyInfo beer = RecordOf<tagPropertyInfo>(items, 1);
    EXPECT_EQ(80, beer.wDiscount);
    // The first entry, 5:100:80, names no area; 7 is what the server fills in.
    EXPECT_EQ(7, beer.wIssueArea);
}
