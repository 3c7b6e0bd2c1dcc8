// The server-list mission on a real mission connection: the frame's manager, Wirebox.dll
// and a TCP peer on 127.0.0.1 that plays the logon server from a thread of the test.
#include <winsock2.h>
#include <windows.h>

#include "tests/foyer/serverlist/ServerListTestSupport.h"

#include "lobby-controls/mission/GateTable.h"
#include "lobby-controls/mission/MissionManager.h"
#include "lobby/shell/ListMission.h"
#include "platform-data/groundwork/ParameterGlobal.h"
#include "platform/keel/KivRegKey.h"
#include "tests/wirebox/WireboxTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

namespace
{
struct tagPeerReply
{
    WORD wMain;
    WORD wSub;
    std::vector<BYTE> Data;
};

struct tagPeerAction
{
    std::vector<tagPeerReply> Replies;
    DWORD dwDelayMs = 0;   // before the replies
    bool bClose = false;   // after them
};

// Serves one connection after the other; what it received is kept for the test thread.
class CListPeer
{
public:
    std::function<std::vector<tagPeerReply>()> OnAccept;
    std::function<tagPeerAction(const tagReceivedFrame&, int nConnection)> OnFrame;
    std::atomic<int> Connections{0};
    std::atomic<int> Closed{0};

    void Start()
    {
        m_Server = std::make_unique<CLoopbackServer>([this](SOCKET listener) { Serve(listener); });
    }
    WORD Port() const { return m_Server->Port(); }

    std::vector<tagReceivedFrame> Frames(WORD wSub) const
    {
        std::lock_guard<std::mutex> lock(m_Lock);
        std::vector<tagReceivedFrame> frames;
        for (const tagReceivedFrame& frame : m_Frames)
        {
            if (frame.Command.wSubCmdID == wSub)
                frames.push_back(frame);
        }
        return frames;
    }
    size_t Count(WORD wSub) const { return Frames(wSub).size(); }

private:
    void Serve(SOCKET listener)
    {
        for (;;)
        {
            SOCKET s = AcceptWithin(listener, 30000);
            if (s == INVALID_SOCKET)
                return;
            const int nConnection = ++Connections;
            if (OnAccept)
                Send(s, OnAccept());
            for (;;)
            {
                tagReceivedFrame frame;
                if (!RecvFrame(s, frame, 30000))
                    break;
                {
                    std::lock_guard<std::mutex> lock(m_Lock);
                    m_Frames.push_back(frame);
                }
                const tagPeerAction action = OnFrame ? OnFrame(frame, nConnection) : tagPeerAction{};
                if (action.dwDelayMs != 0)
                    Sleep(action.dwDelayMs);
                Send(s, action.Replies);
                if (action.bClose)
                    break;
            }
            closesocket(s);
            ++Closed;
        }
    }
    static void Send(SOCKET s, const std::vector<tagPeerReply>& replies)
    {
        for (const tagPeerReply& reply : replies)
            SendFrame(s, reply.wMain, reply.wSub, reply.Data.data(), reply.Data.size());
    }

    mutable std::mutex m_Lock;
    std::vector<tagReceivedFrame> m_Frames;
    std::unique_ptr<CLoopbackServer> m_Server;
};

// A server record one byte short: refused whole.
std::vector<BYTE> Cut145()
{
    std::vector<BYTE> bytes = Bytes<tagGameServer>({MakeServer(8, 5)});
    bytes.resize(145);
    return bytes;
}

// Stands for the logon job: holds the link while the server pushes the list.
class CHoldingItem : public CMissionItem
{
public:
    int nLinks = 0;
    bool OnEventMissionLink(INT nErrorCode) override
    {
        nLinks += nErrorCode == 0 ? 1 : 0;
        return true;
    }
    bool OnEventMissionShut(BYTE) override { return true; }
    bool OnEventMissionRead(TCP_Command, VOID*, WORD) override { return true; }
};

class ListLinkTest : public testing::Test
{
protected:
    CListPeer m_Peer;
    std::wstring m_App;
    std::unique_ptr<CParameterGlobal> m_Parameter;
    CGameListStore m_Store;
    CRecordingListSink m_Sink;
    CMissionManager m_Manager;
    CListMission m_Mission;

    void SetUp() override
    {
        m_App = L"FoyerServerListTests-" + std::to_wstring(GetCurrentProcessId());
        ASSERT_TRUE(CKivRegKey::SetApplicationKey(m_App.c_str()));
        RegDeleteTreeW(HKEY_CURRENT_USER, (L"Software\\" + m_App).c_str());
        m_Parameter = std::make_unique<CParameterGlobal>();
        m_Store.SetGameListSink(&m_Sink);
        m_Manager.InsertMissionItem(&m_Mission);
    }

    void TearDown() override
    {
        m_Manager.DeleteMissionItem(&m_Mission);
        m_Manager.GetMissionSocket().PerformClose();
        m_Parameter.reset();
        RegDeleteTreeW(HKEY_CURRENT_USER, (L"Software\\" + m_App).c_str());
        CKivRegKey::SetApplicationKey(L"VxGamePlatform");
    }

    void StartPeer()
    {
        m_Peer.Start();
        CKivRegKey key;
        ASSERT_TRUE(key.OpenRegKey(CGateTable::GetSettingsKey(), true));
        const std::wstring gate = L"127.0.0.1:" + std::to_wstring(m_Peer.Port());
        ASSERT_TRUE(key.WriteString(L"LogonGate0", gate.c_str()));
        ASSERT_TRUE(key.WriteString(L"LogonGate1", gate.c_str()));
    }

    void AddServers(const std::vector<WORD>& ids)
    {
        const tagGameCategory category = MakeCategory(1);
        const tagGameKind kind = MakeKind(5, 1);
        m_Store.InsertCategory(&category);
        m_Store.InsertKind(&kind);
        for (WORD id : ids)
        {
            const tagGameServer server = MakeServer(id, 5, 0, L"普通房", 1, 100);
            m_Store.InsertServer(&server);
        }
        m_Sink.Events.clear();
    }

    bool SinkHas(const std::string& line) const
    {
        for (const std::string& event : m_Sink.Events)
        {
            if (event == line)
                return true;
        }
        return false;
    }

    // Answers every online query with these counts.
    static tagPeerAction AnswerCounts(const tagReceivedFrame& frame, std::vector<tagOnLineCountItem> counts)
    {
        tagPeerAction action;
        if (frame.Command.wSubCmdID == SUB_GP_GET_ONLINE)
            action.Replies.push_back({MDM_GP_SERVER_LIST, SUB_GP_SERVER_ONLINE, CountBytes(counts)});
        if (frame.Command.wSubCmdID == SUB_GP_GET_SERVER)
            action.Replies.push_back({MDM_GP_SERVER_LIST, SUB_GP_SERVER_FINISH, frame.Data});
        return action;
    }
};
} // namespace

// The query names every room of the store in map order; the answer updates the counts, the
// job concludes and the link closes. A second query while the answer is out sends nothing.
TEST_F(ListLinkTest, OnlineQueryNamesEveryRoomAndConcludes)
{
    AddServers({7, 3, 12});
    m_Peer.OnFrame = [](const tagReceivedFrame& frame, int) {
        tagPeerAction action = AnswerCounts(frame, {{7, 5}, {3, 6}, {12, 7}});
        action.dwDelayMs = 300;
        return action;
    };
    StartPeer();

    m_Mission.QueryOnline();
    ASSERT_TRUE(PumpUntil([&] { return m_Peer.Count(SUB_GP_GET_ONLINE) == 1; }));
    EXPECT_EQ((std::vector<WORD>{3, 7, 3, 12}), Words(m_Peer.Frames(SUB_GP_GET_ONLINE)[0].Data));
    EXPECT_TRUE(m_Mission.IsOnlineReplyAwaited());
    m_Mission.QueryOnline();

    ASSERT_TRUE(PumpUntil([&] { return SinkHas("update finish"); }));
    EXPECT_EQ(18u, m_Store.FindKind(5)->GetGameKind().dwOnLineCount);
    EXPECT_FALSE(m_Mission.GetActiveStatus());
    EXPECT_FALSE(m_Mission.IsOnlineReplyAwaited());
    ASSERT_TRUE(PumpUntil([&] { return m_Peer.Closed == 1; }));
    EXPECT_EQ(1u, m_Peer.Count(SUB_GP_GET_ONLINE));

    // The next tick asks again, on a new link.
    m_Mission.QueryOnline();
    ASSERT_TRUE(PumpUntil([&] { return m_Peer.Count(SUB_GP_GET_ONLINE) == 2; }));
    EXPECT_EQ(2, m_Peer.Connections);
}

TEST_F(ListLinkTest, AtMost1024RoomsAreAskedFor)
{
    std::vector<WORD> ids;
    for (WORD id = 1; id <= 1030; ++id)
        ids.push_back(id);
    AddServers(ids);
    m_Peer.OnFrame = [](const tagReceivedFrame& frame, int) { return AnswerCounts(frame, {}); };
    StartPeer();
    m_Mission.QueryOnline();
    ASSERT_TRUE(PumpUntil([&] { return m_Peer.Count(SUB_GP_GET_ONLINE) == 1; }));
    const std::vector<WORD> words = Words(m_Peer.Frames(SUB_GP_GET_ONLINE)[0].Data);
    ASSERT_EQ(1025u, words.size());
    EXPECT_EQ(1024, words[0]);
    EXPECT_EQ(1024, words[1024]);
}

// 300 kinds asked for while the link comes up: the first 256 go out, the rest are dropped;
// the kind ends conclude the job.
TEST_F(ListLinkTest, KindRequestsAreCappedAt256)
{
    m_Peer.OnFrame = [](const tagReceivedFrame& frame, int) { return AnswerCounts(frame, {}); };
    StartPeer();
    for (WORD id = 1; id <= 300; ++id)
        m_Mission.RequestKindServers(id);
    ASSERT_TRUE(PumpUntil([&] { return m_Peer.Count(SUB_GP_GET_SERVER) == 1; }));
    const std::vector<WORD> sent = Words(m_Peer.Frames(SUB_GP_GET_SERVER)[0].Data);
    ASSERT_EQ(256u, sent.size());
    for (WORD i = 0; i < 256; ++i)
        ASSERT_EQ(i + 1, sent[i]);
    EXPECT_EQ(0, m_Mission.GetPendingKindCount());

    ASSERT_TRUE(PumpUntil([&] { return SinkHas("kind finish 256"); }));
    EXPECT_EQ(0, m_Mission.GetRequestedKindCount());
    EXPECT_FALSE(m_Mission.GetActiveStatus());
    ASSERT_TRUE(PumpUntil([&] { return m_Peer.Closed == 1; }));
}

// A link lost before the answers: the online query is not stuck (the next tick asks again
// at once); the kinds go back to pending and are asked again by the retry.
TEST_F(ListLinkTest, LostLinkDoesNotBlockTheNextQuery)
{
    AddServers({7});
    m_Peer.OnFrame = [](const tagReceivedFrame& frame, int nConnection) {
        if (nConnection == 1)
            return tagPeerAction{{}, 0, true};
        return AnswerCounts(frame, {{7, 9}});
    };
    StartPeer();

    m_Mission.QueryOnline();
    m_Mission.RequestKindServers(5);
    ASSERT_TRUE(PumpUntil([&] { return m_Peer.Closed == 1 && !m_Mission.GetActiveStatus(); }));
    EXPECT_FALSE(m_Mission.IsOnlineQueryDue());
    EXPECT_FALSE(m_Mission.IsOnlineReplyAwaited());
    EXPECT_EQ(1, m_Mission.GetPendingKindCount());
    EXPECT_TRUE(m_Mission.IsRetryPending());

    // The retry timer's tick, sent as the timer would.
    m_Mission.SendMessage(WM_TIMER, LIST_MISSION_RETRY_TIMER, 0);
    EXPECT_FALSE(m_Mission.IsRetryPending());
    ASSERT_TRUE(PumpUntil([&] { return SinkHas("kind finish 5"); }));
    EXPECT_EQ((std::vector<WORD>{5}), Words(m_Peer.Frames(SUB_GP_GET_SERVER).back().Data));

    m_Mission.QueryOnline();
    ASSERT_TRUE(PumpUntil([&] { return SinkHas("update finish"); }));
    EXPECT_EQ(9u, m_Store.FindServer(7)->GetGameServer().dwOnLineCount);
    EXPECT_EQ(3, m_Peer.Connections);
}

// A failed link clears the online query at once; kinds wait for the retry.
TEST_F(ListLinkTest, FailedLinkClearsTheQueryAndKeepsTheKinds)
{
    AddServers({7});
    m_Peer.OnFrame = [](const tagReceivedFrame& frame, int) { return AnswerCounts(frame, {{7, 4}}); };
    StartPeer();

    m_Mission.QueryOnline();
    ASSERT_TRUE(m_Mission.GetActiveStatus());
    // What the socket reports when the gate cannot be reached.
    m_Manager.OnEventMissionLink(WSAENETUNREACH);
    EXPECT_FALSE(m_Mission.IsOnlineQueryDue());
    EXPECT_FALSE(m_Mission.IsRetryPending());
    // The real link still comes up; nobody is waiting for it then.
    ASSERT_TRUE(PumpUntil([&] { return m_Peer.Connections == 1; }));
    PumpFor(200);
    EXPECT_EQ(0u, m_Peer.Count(SUB_GP_GET_ONLINE));

    m_Mission.QueryOnline();
    ASSERT_TRUE(PumpUntil([&] { return SinkHas("update finish"); }));
    EXPECT_EQ(4u, m_Store.FindServer(7)->GetGameServer().dwOnLineCount);

    m_Manager.GetMissionSocket().PerformClose();
    ASSERT_TRUE(PumpUntil([&] { return m_Peer.Closed == 1; }));
    m_Mission.RequestKindServers(5);
    m_Manager.OnEventMissionLink(WSAENETUNREACH);
    EXPECT_TRUE(m_Mission.IsRetryPending());
    EXPECT_EQ(1, m_Mission.GetPendingKindCount());
}

// Right after a logon success the server pushes the whole list on the logon job's link;
// the list job takes it without having asked.
TEST_F(ListLinkTest, ListPushedOnAnotherJobsLinkIsTaken)
{
    m_Peer.OnAccept = [] {
        return std::vector<tagPeerReply>{
            {1, 100, std::vector<BYTE>(16, 0)},
            {MDM_GP_SERVER_LIST, SUB_GP_LIST_TYPE, Bytes<tagGameCategory>({MakeCategory(1)})},
            {MDM_GP_SERVER_LIST, SUB_GP_LIST_KIND, Bytes<tagGameKind>({MakeKind(5, 1)})},
            {MDM_GP_SERVER_LIST, SUB_GP_LIST_SERVER, Bytes<tagGameServer>({MakeServer(7, 5, 0, L"普通房", 3, 9)})},
            {MDM_GP_SERVER_LIST, SUB_GP_LIST_SERVER, Cut145()},
            {MDM_GP_SERVER_LIST, SUB_GP_LIST_FINISH, {}},
            {1, 102, {}},
        };
    };
    StartPeer();
    CHoldingItem logon;
    m_Manager.InsertMissionItem(&logon);
    ASSERT_TRUE(m_Manager.AvtiveMissionItem(&logon, false));
    ASSERT_TRUE(PumpUntil([&] { return SinkHas("finish"); }));
    EXPECT_FALSE(m_Mission.GetActiveStatus());
    EXPECT_EQ(2, m_Store.GetCategoryCount());   // 1 and the match area
    ASSERT_NE(nullptr, m_Store.FindServer(7));
    EXPECT_EQ(3u, m_Store.FindKind(5)->GetGameKind().dwOnLineCount);
    EXPECT_EQ(1, m_Store.GetServerCount());
    m_Manager.DeleteMissionItem(&logon);
}

// A refused answer is no answer: the query still waits and the job holds its link; the
// right answer then ends both.
TEST_F(ListLinkTest, ACountAnswerThatDisagreesWithItsCountLeavesTheQueryWaiting)
{
    AddServers({7});
    StartPeer(); // takes the query and answers nothing
    m_Mission.QueryOnline();
    ASSERT_TRUE(PumpUntil([&] { return m_Peer.Count(SUB_GP_GET_ONLINE) == 1; }));
    ASSERT_TRUE(m_Mission.IsOnlineReplyAwaited());
    const TCP_Command command{MDM_GP_SERVER_LIST, SUB_GP_SERVER_ONLINE};

    std::vector<BYTE> bad = CountBytes({{7, 55}, {7, 56}});
    bad[0] = 1; // one said, two sent
    m_Manager.OnEventMissionRead(command, bad.data(), WORD(bad.size()));
    EXPECT_TRUE(m_Mission.IsOnlineReplyAwaited());
    EXPECT_TRUE(m_Mission.GetActiveStatus());
    EXPECT_TRUE(m_Sink.Events.empty());
    EXPECT_EQ(1u, m_Store.FindServer(7)->GetGameServer().dwOnLineCount);

    std::vector<BYTE> good = CountBytes({{7, 55}});
    m_Manager.OnEventMissionRead(command, good.data(), WORD(good.size()));
    EXPECT_FALSE(m_Mission.IsOnlineReplyAwaited());
    EXPECT_TRUE(SinkHas("update finish"));
    EXPECT_EQ(55u, m_Store.FindServer(7)->GetGameServer().dwOnLineCount);
    EXPECT_FALSE(m_Mission.GetActiveStatus());
    ASSERT_TRUE(PumpUntil([&] { return m_Peer.Closed == 1; }));
}
