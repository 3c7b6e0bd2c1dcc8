// The built-in logon service of StandinServer.exe, spoken to over TCP on
// 127.0.0.1 as the lobby's mission connection speaks.
#include <winsock2.h>
#include <windows.h>

#include "shared/DescribeData.h"
#include "shared/LogonRecords.h"
#include "shared/ServerListRecords.h"
#include "tools/standin-server/LogonPlay.h"
#include "tools/standin-server/tests/LogonTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace
{
const char kScenario[] = R"(
[server]
challenge = random
close-delay = 7
reserve-delay = 9
entry-word = 0x1234
entry-value = 0x89ABCDEF
load-words = 1

[user]
account = alice
password = secret
game-id = 20001
user-id = 1001
nick = "爱丽丝"
score = 123456789012
insure = -5
underwrite = "签名"
member-order = 3
wechat-union = u-alice
wechat-token = t-alice
[user]
account = frozen
password = p
outcome = fail
fail-code = 7
fail-text = "帐号已冻结"
[user]
account = locked
password = p
outcome = unlock
[user]
account = carded
password = p
outcome = card
card-seed = 0xCAFE
[user]
account = checked
password = p
game-id = 30003
outcome = identity
id-card = 110101199001011234
[user]
account = must
password = p
outcome = update-must
[user]
account = advised
password = p
outcome = update-advise

[type]
type-id = 1
sort-id = 1
name = 牌类游戏
[type]
type-id = 3
name = 电玩游戏
[game]
kind-id = 5
type-id = 1
name = 二人牛牛
process = Hornduel.exe
[game]
kind-id = 6
type-id = 3
name = 捕鱼
process = Netstorm.exe
online = 777
[node]
node-id = 50
kind-id = 5
name = 新手区
[page]
page-id = 9
kind-id = 5
name = 活动
[room]
server-id = 1
kind-id = 5
node-id = 50
port = 9001
online = 10
full = 100
name = 新手房
online-step = 2
[room]
server-id = 2
kind-id = 5
port = 9002
online = 20
full = 50
name = 牛牛比赛场
[room]
server-id = 3
kind-id = 6
port = 9003
online = 30
name = 捕鱼房
in-list = 0
)";

const char kSuccess[] = "1/100 2/100 2/101 2/102 2/103 2/104 2/105 2/200 1/102";

// Each test has a server of its own: online queries move its counts on.
class LogonService : public testing::Test
{
protected:
    CServerProcess m_Server;

    void SetUp() override { ASSERT_TRUE(m_Server.Start(kScenario)) << "StandinServer.exe did not come up"; }

    CServerProcess& Server() { return m_Server; }
};

size_t CommandCount(const char* commands)
{
    return size_t(std::count(commands, commands + std::strlen(commands), ' ')) + 1;
}
} // namespace

TEST_F(LogonService, LogsOnEachWayAndSendsTheWholeListBeforeTheFinish)
{
    struct Case
    {
        const char* name;
        WORD sub;
        std::vector<BYTE> request;
        const char* log;
    };
    const Case cases[] = {
        {"account", SUB_GP_LOGON_ACCOUNTS, AccountRequest(L"alice", L"secret"), "logon account alice ok 1001"},
        {"account in other case", SUB_GP_LOGON_ACCOUNTS, AccountRequest(L"ALICE", L"secret"),
         "logon account ALICE ok 1001"},
        {"game id", SUB_GP_LOGON_GAMEID, GameIdRequest(20001, L"secret"), "logon gameid 20001 ok 1001"},
        {"wechat", SUB_GP_LOGON_WECHAT, WeChatRequest(L"u-alice", L"t-alice"), "logon wechat u-alice ok 1001"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CLogonLink link;
        ASSERT_TRUE(link.Open(Server().Port()));
        ASSERT_TRUE(link.Send(MDM_GP_LOGON, c.sub, c.request));
        const std::vector<tagFrame> frames = link.RecvThrough(MDM_GP_LOGON, SUB_GP_LOGON_FINISH);
        ASSERT_EQ(kSuccess, Commands(frames));
        EXPECT_TRUE(link.Quiet()) << "nothing after the finish";
        EXPECT_NE(std::string::npos, Server().Log().find(c.log));

        // The user, with both extras behind the fixed part.
        const tagFrame& success = frames[0];
        ASSERT_EQ(sizeof(tagLogonReplyInfo) + 4 + 17 + 4 + 4, success.Data.size());
        const auto reply = RecordOf<tagLogonReplyInfo>(success);
        EXPECT_EQ(1001u, reply.dwUserID);
        EXPECT_EQ(20001u, reply.dwGameID);
        EXPECT_EQ(123456789012LL, reply.lUserScore);
        EXPECT_EQ(-5LL, reply.lUserInsure);
        EXPECT_EQ(std::wstring(L"alice"), reply.szAccounts);
        EXPECT_EQ(std::wstring(L"爱丽丝"), reply.szNickName);
        EXPECT_EQ(Md5(L"secret"), reply.szPassToken);
        EXPECT_EQ(1, reply.cbShowLoadWords);
        const auto member = RecordOf<tagIPCDataDescribe>(success, 860);
        EXPECT_EQ(17, member.wDataSize);
        EXPECT_EQ(DTP_GP_MEMBER_INFO, member.wDataDescribe);
        EXPECT_EQ(3, success.Data[864]);
        const auto signature = RecordOf<tagIPCDataDescribe>(success, 881);
        EXPECT_EQ(4, signature.wDataSize) << "two characters, no terminator";
        EXPECT_EQ(DTP_GP_UNDER_WRITE, signature.wDataDescribe);
        EXPECT_EQ(0, std::memcmp(L"签名", success.Data.data() + 885, 4));

        // The list: kinds count their listed and unlisted rooms; a room kept
        // out of the list is not sent.
        EXPECT_EQ(2 * sizeof(tagGameCategory), frames[1].Data.size());
        ASSERT_EQ(2 * sizeof(tagGameKind), frames[2].Data.size());
        const auto kind5 = RecordOf<tagGameKind>(frames[2]);
        const auto kind6 = RecordOf<tagGameKind>(frames[2], sizeof(tagGameKind));
        EXPECT_EQ(5, kind5.wKindID);
        EXPECT_EQ(30u, kind5.dwOnLineCount);
        EXPECT_EQ(150u, kind5.dwFullCount);
        EXPECT_EQ(std::wstring(L"Hornduel.exe"), kind5.szProcessName);
        EXPECT_EQ(777u, kind6.dwOnLineCount) << "a given count goes over the sum";
        EXPECT_EQ(sizeof(tagGameGroup), frames[3].Data.size());
        EXPECT_EQ(sizeof(tagGameListPage), frames[4].Data.size());
        ASSERT_EQ(2 * sizeof(tagGameServer), frames[5].Data.size());
        const auto room1 = RecordOf<tagGameServer>(frames[5]);
        EXPECT_EQ(1, room1.wServerID);
        EXPECT_EQ(50, room1.wNodeID);
        EXPECT_EQ(Server().RoomPort(1), room1.wServerPort) << "where the room really listens";
        EXPECT_NE(0, room1.wServerPort);
        EXPECT_EQ(std::wstring(L"新手房"), room1.szServerName);
        const auto entry = RecordOf<tagRoomEntryValues>(frames[6]);
        EXPECT_EQ(6u, frames[6].Data.size());
        EXPECT_EQ(0x1234, entry.wEntryWord);
        EXPECT_EQ(0x89ABCDEFu, entry.dwEntryValue);
        EXPECT_TRUE(frames[7].Data.empty());
        const auto finish = RecordOf<tagLogonFinish>(frames[8]);
        EXPECT_EQ(4u, frames[8].Data.size());
        EXPECT_EQ(7, finish.wMissionCloseDelay);
        EXPECT_EQ(9, finish.wReserveDelay);
    }
}

TEST_F(LogonService, RefusesWithItsCodeAndTextAndTheLinkServesOn)
{
    struct Case
    {
        const char* name;
        WORD sub;
        std::vector<BYTE> request;
        DWORD code;
        std::wstring text;
        const char* log;
    };
    std::vector<BYTE> shortRequest = AccountRequest(L"alice", L"secret");
    shortRequest.pop_back();
    // Right but for a byte behind it: a request is its record exactly.
    std::vector<BYTE> longRequest = AccountRequest(L"alice", L"secret");
    longRequest.push_back(0);
    const Case cases[] = {
        {"wrong password", SUB_GP_LOGON_ACCOUNTS, AccountRequest(L"alice", L"guess"), LOGON_PLAY_NO_USER,
         L"帐号不存在或者密码输入有误，请查证后再次尝试登录！", "logon account alice refused no-user"},
        {"unknown account", SUB_GP_LOGON_ACCOUNTS, AccountRequest(L"nobody", L"secret"), LOGON_PLAY_NO_USER,
         L"帐号不存在或者密码输入有误，请查证后再次尝试登录！", "logon account nobody refused no-user"},
        {"unknown game id", SUB_GP_LOGON_GAMEID, GameIdRequest(20002, L"secret"), LOGON_PLAY_NO_USER,
         L"游戏 ID 不存在或者密码输入有误，请查证后再次尝试登录！", "logon gameid 20002 refused no-user"},
        {"wrong wechat token", SUB_GP_LOGON_WECHAT, WeChatRequest(L"u-alice", L"t-bob"), LOGON_PLAY_NO_USER,
         L"微信授权已失效，请重新扫码登录！", "logon wechat u-alice refused no-user"},
        {"failure with text", SUB_GP_LOGON_ACCOUNTS, AccountRequest(L"frozen", L"p"), 7, L"帐号已冻结",
         "logon account frozen fail 7"},
        {"unlock by SMS", SUB_GP_LOGON_ACCOUNTS, AccountRequest(L"locked", L"p"), LOGON_RESULT_UNLOCK_MACHINE, L"",
         "logon account locked fail 255"},
        {"control characters in the name", SUB_GP_LOGON_ACCOUNTS, AccountRequest(L"x\r\nclose 1 remote", L"p"),
         LOGON_PLAY_NO_USER, L"帐号不存在或者密码输入有误，请查证后再次尝试登录！",
         "logon account x??close 1 remote refused no-user"},
        {"one byte short", SUB_GP_LOGON_ACCOUNTS, shortRequest, LOGON_PLAY_BAD_REQUEST,
         L"登录请求的数据有误，请重新登录！", "play 1 refused 1/2 size 243 wrong-size\r\n"},
        {"one byte long", SUB_GP_LOGON_ACCOUNTS, longRequest, LOGON_PLAY_BAD_REQUEST,
         L"登录请求的数据有误，请重新登录！", "play 1 refused 1/2 size 245 wrong-size\r\n"},
        // What the lobby sends after a WeChat logon's identity check: the table allows it,
        // the service has nothing to check it against.
        {"empty", SUB_GP_LOGON_ACCOUNTS, {}, LOGON_PLAY_BAD_REQUEST, L"登录请求的数据有误，请重新登录！",
         "play 1 refused 1/2 size 0 empty\r\n"},
        {"short game id", SUB_GP_LOGON_GAMEID, std::vector<BYTE>(183), LOGON_PLAY_BAD_REQUEST,
         L"登录请求的数据有误，请重新登录！", "play 1 refused 1/1 size 183 too-short\r\n"},
        {"long wechat", SUB_GP_LOGON_WECHAT, std::vector<BYTE>(sizeof(tagLogonWeChatRequest) + 2),
         LOGON_PLAY_BAD_REQUEST, L"登录请求的数据有误，请重新登录！", "play 1 refused 1/12 size 332 too-long\r\n"},
    };
    CLogonLink link;
    ASSERT_TRUE(link.Open(Server().Port()));
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(link.Send(MDM_GP_LOGON, c.sub, c.request));
        tagFrame frame;
        ASSERT_TRUE(link.Recv(frame));
        ASSERT_EQ("1/101", Commands({frame}));
        ASSERT_EQ(4 + 2 * (c.text.size() + 1), frame.Data.size()) << "code, text and its terminator";
        EXPECT_EQ(c.code, RecordOf<tagLogonFailureHead>(frame).dwResultCode);
        EXPECT_EQ(c.text, FrameText(frame, 4));
        EXPECT_NE(std::string::npos, Server().Log().find(c.log));
        EXPECT_TRUE(link.Quiet(100)) << "one answer only";
    }
    ASSERT_TRUE(link.Send(MDM_GP_LOGON, SUB_GP_LOGON_ACCOUNTS, AccountRequest(L"alice", L"secret")));
    EXPECT_EQ(kSuccess, Commands(link.RecvThrough(MDM_GP_LOGON, SUB_GP_LOGON_FINISH)));
}

TEST_F(LogonService, ExtraChecksAreTakenOnTheLinkThatAskedForThem)
{
    struct Step
    {
        int link;           // steps of one number share a link
        WORD sub;
        std::vector<BYTE> request;
        const char* answer; // the commands that come back
        std::vector<BYTE> data; // of the first answer, when not empty
    };
    const std::vector<BYTE> seed = {0xFE, 0xCA, 0, 0};
    const Step steps[] = {
        // The card comes first; the request again with flags 0 passes it.
        {1, SUB_GP_LOGON_ACCOUNTS, AccountRequest(L"carded", L"p"), "1/103", seed},
        {1, SUB_GP_LOGON_ACCOUNTS, AccountRequest(L"carded", L"p", LOGON_FLAGS_AFTER_CARD), kSuccess, {}},
        // Flags 0 on a link that was never shown the card show it.
        {2, SUB_GP_LOGON_ACCOUNTS, AccountRequest(L"carded", L"p", LOGON_FLAGS_AFTER_CARD), "1/103", seed},
        // Identity: a wrong number fails, the right one passes, by game ID too.
        {3, SUB_GP_LOGON_ACCOUNTS, AccountRequest(L"checked", L"p"), "1/106", {}},
        {3, SUB_GP_LOGON_ACCOUNTS, AccountRequest(L"checked", L"p", 0, L"110101199001010000"), "1/101", {}},
        {3, SUB_GP_LOGON_ACCOUNTS, AccountRequest(L"checked", L"p", 0, L"110101199001011234"), "1/106", {}},
        {3, SUB_GP_LOGON_ACCOUNTS, AccountRequest(L"checked", L"p"), "1/106", {}},
        {3, SUB_GP_LOGON_ACCOUNTS, AccountRequest(L"checked", L"p", 0, L"110101199001011234"), kSuccess, {}},
        {4, SUB_GP_LOGON_GAMEID, GameIdRequest(30003, L"p"), "1/106", {}},
        {4, SUB_GP_LOGON_GAMEID, GameIdRequest(30003, L"p", 0, L"110101199001011234"), kSuccess, {}},
        // Updates: a must always; an advice only while the version is checked.
        {5, SUB_GP_LOGON_ACCOUNTS, AccountRequest(L"must", L"p"), "1/200", {1, 0, 0, 0, 0, 0}},
        {5, SUB_GP_LOGON_ACCOUNTS, AccountRequest(L"must", L"p", LOGON_FLAGS_UPDATE_DECLINED), "1/200",
         {1, 0, 0, 0, 0, 0}},
        {5, SUB_GP_LOGON_ACCOUNTS, AccountRequest(L"advised", L"p"), "1/200", {0, 1, 0, 0, 0, 0}},
        {5, SUB_GP_LOGON_ACCOUNTS, AccountRequest(L"advised", L"p", LOGON_FLAGS_UPDATE_DECLINED), kSuccess, {}},
    };
    std::unique_ptr<CLogonLink> link;
    int current = 0;
    for (size_t i = 0; i < std::size(steps); ++i)
    {
        const Step& s = steps[i];
        SCOPED_TRACE(testing::Message() << "step " << i);
        if (s.link != current)
        {
            link = std::make_unique<CLogonLink>();
            ASSERT_TRUE(link->Open(Server().Port()));
            current = s.link;
        }
        ASSERT_TRUE(link->Send(MDM_GP_LOGON, s.sub, s.request));
        std::vector<tagFrame> frames;
        for (size_t n = 0; n < CommandCount(s.answer); ++n)
        {
            tagFrame frame;
            ASSERT_TRUE(link->Recv(frame));
            frames.push_back(std::move(frame));
        }
        EXPECT_EQ(s.answer, Commands(frames));
        if (!s.data.empty())
        {
            EXPECT_EQ(s.data, frames[0].Data);
        }
        EXPECT_TRUE(link->Quiet(100)) << "one answer only";
    }
}

TEST_F(LogonService, SendsTheRoomsOfTheKindsAskedForAndTheirEnd)
{
    struct Case
    {
        std::vector<BYTE> request;
        std::vector<WORD> servers; // in the 2/104, none: no 2/104
    };
    const Case cases[] = {
        {Words({5, 6, 99}), {1, 2, 3}},
        {Words({10005}), {2}}, // the match area of kind 5 has its match rooms only
        {Words({99}), {}},
        {{}, {}},
    };
    CLogonLink link;
    ASSERT_TRUE(link.Open(Server().Port()));
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.request.size() / 2 << " kinds");
        ASSERT_TRUE(link.Send(MDM_GP_SERVER_LIST, SUB_GP_GET_SERVER, c.request));
        const std::vector<tagFrame> frames = link.RecvThrough(MDM_GP_SERVER_LIST, SUB_GP_SERVER_FINISH);
        ASSERT_EQ(c.servers.empty() ? "2/201" : "2/104 2/201", Commands(frames));
        EXPECT_EQ(c.request, frames.back().Data) << "the end names every kind asked for";
        if (c.servers.empty())
            continue;
        ASSERT_EQ(c.servers.size() * sizeof(tagGameServer), frames[0].Data.size());
        for (size_t i = 0; i < c.servers.size(); ++i)
            EXPECT_EQ(c.servers[i], RecordOf<tagGameServer>(frames[0], i * sizeof(tagGameServer)).wServerID);
    }
    // An odd size is refused and answered by nothing; the link serves on.
    ASSERT_TRUE(link.Send(MDM_GP_SERVER_LIST, SUB_GP_GET_SERVER, {6, 0, 0}));
    EXPECT_TRUE(link.Quiet());
    EXPECT_TRUE(Server().LogHas("play 1 refused 2/2 size 3 wrong-size"));
    ASSERT_TRUE(link.Send(MDM_GP_SERVER_LIST, SUB_GP_GET_SERVER, Words({6})));
    EXPECT_EQ("2/104 2/201", Commands(link.RecvThrough(MDM_GP_SERVER_LIST, SUB_GP_SERVER_FINISH)));
}

TEST_F(LogonService, AnswersOnlineQueriesWithCountsThatMoveOnAndRefusesBadSizes)
{
    CLogonLink link;
    ASSERT_TRUE(link.Open(Server().Port()));
    const auto query = [&](std::vector<BYTE> request, std::vector<tagOnLineCountItem>& kinds,
                           std::vector<tagOnLineCountItem>& servers) {
        ASSERT_TRUE(link.Send(MDM_GP_SERVER_LIST, SUB_GP_GET_ONLINE, request));
        const std::vector<tagFrame> frames = link.RecvThrough(MDM_GP_SERVER_LIST, SUB_GP_SERVER_ONLINE);
        ASSERT_EQ("2/300 2/301", Commands(frames));
        for (int f = 0; f < 2; ++f)
        {
            const WORD n = RecordOf<WORD>(frames[size_t(f)]);
            ASSERT_EQ(2 + 6 * size_t(n), frames[size_t(f)].Data.size());
            auto& items = f == 0 ? kinds : servers;
            items.clear();
            for (size_t i = 0; i < n; ++i)
                items.push_back(RecordOf<tagOnLineCountItem>(frames[size_t(f)], 2 + 6 * i));
        }
    };
    const auto pairs = [](const std::vector<tagOnLineCountItem>& items) {
        std::vector<std::pair<WORD, DWORD>> out;
        for (const tagOnLineCountItem& item : items)
            out.emplace_back(item.wID, item.dwOnLineCount);
        return out;
    };
    using Pairs = std::vector<std::pair<WORD, DWORD>>;
    std::vector<tagOnLineCountItem> kinds;
    std::vector<tagOnLineCountItem> servers;
    // An unknown server id is passed over.
    query(Words({3, 1, 3, 77}), kinds, servers);
    EXPECT_EQ(Pairs({{5, 30}, {6, 777}}), pairs(kinds));
    EXPECT_EQ(Pairs({{1, 10}, {3, 30}}), pairs(servers));

    // Bad sizes get nothing and change nothing.
    std::vector<BYTE> tooMany = Words({1025});
    tooMany.resize(2 + 2 * 1025);
    const std::vector<std::vector<BYTE>> bad = {{}, {1}, Words({2, 1}), Words({1, 1, 2}), tooMany};
    for (const std::vector<BYTE>& request : bad)
    {
        SCOPED_TRACE(testing::Message() << request.size() << " bytes");
        ASSERT_TRUE(link.Send(MDM_GP_SERVER_LIST, SUB_GP_GET_ONLINE, request));
        EXPECT_TRUE(link.Quiet());
        EXPECT_NE(std::string::npos, Server().Log().find("refused 2/3 size " + std::to_string(request.size())));
    }

    // Room 1 steps by 2 each answered query; its kind sums its rooms.
    query(Words({1, 1}), kinds, servers);
    EXPECT_EQ(Pairs({{5, 32}, {6, 777}}), pairs(kinds));
    EXPECT_EQ(Pairs({{1, 12}}), pairs(servers));
    query(Words({0}), kinds, servers);
    EXPECT_EQ(Pairs({{5, 34}, {6, 777}}), pairs(kinds));
    EXPECT_TRUE(servers.empty());
}

TEST(LogonServiceRules, RulesOfTheirOwnGoFirstAndAnyTakesTheRest)
{
    CServerProcess server;
    ASSERT_TRUE(server.Start("[user]\naccount = alice\npassword = secret\n"
                             "[rules]\n"
                             "on 1/2@1 reset\n"
                             "on 1/1 reply 1/101 dword:42 text:\"scripted\"\n"
                             "on any reply 0/99\n"));
    {
        CLogonLink first;
        ASSERT_TRUE(first.Open(server.Port()));
        ASSERT_TRUE(first.Send(MDM_GP_LOGON, SUB_GP_LOGON_ACCOUNTS, AccountRequest(L"alice", L"secret")));
        // Wine may show our abortive close as an orderly one; the log tells.
        const int closed = first.WaitClose();
        EXPECT_TRUE(closed != -1 && closed != -2) << "closed, not answered: " << closed;
        EXPECT_TRUE(server.WaitForLog("close 1 server-reset"));
        EXPECT_EQ(std::string::npos, server.Log().find("play 1 ")) << "the service never saw link 1";
    }
    CLogonLink second;
    ASSERT_TRUE(second.Open(server.Port()));
    ASSERT_TRUE(second.Send(MDM_GP_LOGON, SUB_GP_LOGON_ACCOUNTS, AccountRequest(L"alice", L"secret")));
    EXPECT_EQ(kSuccess, Commands(second.RecvThrough(MDM_GP_LOGON, SUB_GP_LOGON_FINISH)));
    ASSERT_TRUE(second.Send(MDM_GP_LOGON, SUB_GP_LOGON_GAMEID, GameIdRequest(1, L"secret")));
    tagFrame frame;
    ASSERT_TRUE(second.Recv(frame));
    EXPECT_EQ("1/101", Commands({frame}));
    EXPECT_EQ(42u, RecordOf<tagLogonFailureHead>(frame).dwResultCode);
    // The service does not serve 1/13; "any" does.
    ASSERT_TRUE(second.Send(MDM_GP_LOGON, 13));
    ASSERT_TRUE(second.Recv(frame));
    EXPECT_EQ("0/99", Commands({frame}));
}

// A logon server that takes a request and never answers it; the link serves on.
TEST(LogonServiceRules, AnIgnoredCommandGetsNoAnswerAndTheLinkServesOn)
{
    CServerProcess server;
    ASSERT_TRUE(server.Start("[user]\naccount = alice\npassword = secret\n"
                             "[rules]\n"
                             "on 1/2 ignore\n"
                             "on any reply 0/99\n"));
    CLogonLink link;
    ASSERT_TRUE(link.Open(server.Port()));
    ASSERT_TRUE(link.Send(MDM_GP_LOGON, SUB_GP_LOGON_ACCOUNTS, AccountRequest(L"alice", L"secret")));
    ASSERT_TRUE(server.WaitForLog("ignore 1 1/2"));
    // The next command's answer is the first frame: the ignored one sent nothing.
    ASSERT_TRUE(link.Send(MDM_GP_LOGON, 13));
    tagFrame frame;
    ASSERT_TRUE(link.Recv(frame));
    EXPECT_EQ("0/99", Commands({frame}));
    EXPECT_EQ(std::string::npos, server.Log().find("play 1 ")) << "the service saw the ignored logon";
    EXPECT_EQ(std::string::npos, server.Log().find("unhandled 1 1/2"));
}

TEST(LogonServiceList, ALargeListComesInMessagesOfWholeRecords)
{
    std::string scenario = "[user]\naccount = a\npassword = p\n";
    for (int k = 1; k <= 120; ++k)
        scenario += "[game]\nkind-id = " + std::to_string(k) + "\n";
    for (int s = 1; s <= 300; ++s)
        scenario += "[room]\nserver-id = " + std::to_string(s) + "\nkind-id = " + std::to_string(1 + s % 120) +
            "\nonline = " + std::to_string(s) + "\n";
    CServerProcess server;
    ASSERT_TRUE(server.Start(scenario));
    CLogonLink link;
    ASSERT_TRUE(link.Open(server.Port()));
    ASSERT_TRUE(link.Send(MDM_GP_LOGON, SUB_GP_LOGON_ACCOUNTS, AccountRequest(L"a", L"p")));
    const std::vector<tagFrame> frames = link.RecvThrough(MDM_GP_LOGON, SUB_GP_LOGON_FINISH);
    ASSERT_FALSE(frames.empty());
    EXPECT_EQ("1/100 2/100 2/101 2/101 2/102 2/103 2/104 2/104 2/104 2/105 2/200 1/102", Commands(frames));
    size_t kinds = 0;
    std::vector<WORD> servers;
    for (const tagFrame& frame : frames)
    {
        if (frame.wMain != MDM_GP_SERVER_LIST || (frame.wSub != SUB_GP_LIST_KIND && frame.wSub != SUB_GP_LIST_SERVER))
            continue;
        EXPECT_LE(frame.Data.size(), LOGON_PLAY_LIST_CHUNK);
        ASSERT_EQ(0u, frame.Data.size() % 146);
        for (size_t at = 0; at < frame.Data.size(); at += 146)
        {
            if (frame.wSub == SUB_GP_LIST_KIND)
                ++kinds;
            else
                servers.push_back(RecordOf<tagGameServer>(frame, at).wServerID);
        }
    }
    EXPECT_EQ(120u, kinds);
    ASSERT_EQ(300u, servers.size());
    for (size_t i = 0; i < servers.size(); ++i)
        EXPECT_EQ(i + 1, servers[i]) << "in scenario order";
    EXPECT_TRUE(server.LogHas("play 1 list types 0 kinds 120 nodes 0 pages 0 servers 300 in 3"));
}
