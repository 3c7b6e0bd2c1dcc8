// The mission manager, its socket and items, end to end against
// StandinServer.exe on 127.0.0.1 through Wirebox.dll.
#include <winsock2.h>
#include <windows.h>

#include "tests/commonkit/MissionTestSupport.h"

#include <cstdlib>

namespace
{
using Kind = tagMissionEvent::Kind;

const char kLogonScenario[] =
    "[server]\n"
    "challenge = random\n"
    "[rules]\n"
    "on 1/1 reply 1/100 echo\n";

class MissionTest : public ProductKeyTest
{
protected:
    CStandinProcess m_Server;
    CMissionManager m_Manager;

    void StartServer(const std::string& scenario = kLogonScenario)
    {
        ASSERT_TRUE(m_Server.Start(scenario)) << "StandinServer.exe did not come up";
    }

    void PointGatesAtServer()
    {
        SetLogonGate(0, Loopback(m_Server.LogonPort()));
        SetLogonGate(1, Loopback(m_Server.LogonPort()));
    }

    // The job's part: its request at the link.
    void SendsRequestAtLink(CRecordingItem& item, const char* text = "job")
    {
        item.Hook = [this, text](const tagMissionEvent& event) {
            if (event.kind == Kind::Link && event.nError == 0)
            {
                EXPECT_TRUE(m_Manager.SendData(kRequestMain, kRequestSub, const_cast<char*>(text),
                                               WORD(strlen(text))));
            }
        };
    }

    bool WaitReply(const CRecordingItem& item, size_t count = 1, DWORD timeoutMs = 10000)
    {
        return PumpUntil([&] { return item.Reads(kReplyMain, kReplySub) >= count; }, timeoutMs);
    }

    // A seed whose first rand() draws have the asked parities: the gates
    // picked in turn (even: entry 0).
    static unsigned SeedDrawing(const std::vector<int>& parities)
    {
        for (unsigned seed = 1;; ++seed)
        {
            std::srand(seed);
            bool fits = true;
            for (int parity : parities)
                fits = std::rand() % 2 == parity && fits;
            if (fits)
                return seed;
        }
    }
};
} // namespace

// Entry 0 refuses, entry 1 serves: the refusal is not the job's business.
TEST_F(MissionTest, RefusedGateIsRepickedAndTheJobSeesOneLink)
{
    StartServer();
    SetLogonGate(0, Loopback(FreePort()));
    SetLogonGate(1, Loopback(m_Server.LogonPort()));
    struct Case
    {
        const char* name;
        std::vector<int> draws;
        int attempts;
    };
    const Case cases[] = {
        {"entry 1 at once", {1}, 1},
        {"entry 0, then entry 1", {0, 1}, 2},
        // The third draw says entry 0 again, which had its tries by then.
        {"entry 0 twice, then entry 1", {0, 0, 0}, 3},
    };
    static_assert(MISSION_GATE_TRIES == 2, "the draws above assume two tries a gate");
    int connection = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CMissionManager manager;
        CRecordingItem item;
        item.Hook = [&](const tagMissionEvent& event) {
            if (event.kind == Kind::Link && event.nError == 0)
                manager.SendData(kRequestMain, kRequestSub);
        };
        ASSERT_TRUE(manager.InsertMissionItem(&item));
        std::srand(SeedDrawing(c.draws));
        ASSERT_TRUE(manager.AvtiveMissionItem(&item, false));
        ASSERT_TRUE(PumpUntil([&] { return item.Reads(kReplyMain, kReplySub) == 1; }));
        PumpFor(200);
        ++connection;
        ASSERT_EQ(1u, item.Links());
        EXPECT_EQ(0, item.Events[0].nError);
        EXPECT_EQ(c.attempts, manager.GetMissionSocket().GetConnectAttempts());
        EXPECT_TRUE(m_Server.LogHas("challenge " + std::to_string(connection) + " ok"));
        EXPECT_EQ(size_t(connection), CountLog(m_Server, "accept ")) << m_Server.Log();
    }
}

// Both gates refuse: each is tried a bounded number of times, then the job
// hears of the refusal; the next activation starts a fresh round.
TEST_F(MissionTest, RepicksAreBoundedAndTheFailureReachesTheJobs)
{
    StartServer();
    SetLogonGate(0, Loopback(FreePort()));
    SetLogonGate(1, Loopback(FreePort()));
    CRecordingItem first;
    CRecordingItem second;
    ASSERT_TRUE(m_Manager.InsertMissionItem(&first));
    ASSERT_TRUE(m_Manager.InsertMissionItem(&second));
    ASSERT_TRUE(m_Manager.AvtiveMissionItem(&first, false));
    ASSERT_TRUE(m_Manager.AvtiveMissionItem(&second, false));
    ASSERT_TRUE(PumpUntil([&] { return first.Links() > 0 && second.Links() > 0; }, 20000))
        << "the re-picks never ended";
    PumpFor(300);
    for (const CRecordingItem* item : {&first, &second})
    {
        ASSERT_EQ(1u, item->Links());
        EXPECT_EQ(WSAECONNREFUSED, item->Events[0].nError);
        EXPECT_FALSE(item->GetActiveStatus());
    }
    EXPECT_EQ(2 * MISSION_GATE_TRIES, m_Manager.GetMissionSocket().GetConnectAttempts());
    EXPECT_EQ(SOCKET_STATUS_IDLE, m_Manager.GetMissionSocket().GetSocketStatus());

    SetLogonGate(1, Loopback(m_Server.LogonPort()));
    SendsRequestAtLink(first);
    ASSERT_TRUE(m_Manager.AvtiveMissionItem(&first, false));
    ASSERT_TRUE(WaitReply(first));
    EXPECT_EQ(0, first.Last(Kind::Link)->nError);
    EXPECT_EQ(1u, second.Links()) << "an inactive job heard a link";
}

// No gate whose connect can even start: the activation fails at once.
TEST_F(MissionTest, ActivationFailsWhenNoGateCanBeTried)
{
    SetLogonGate(0, L"0");
    SetLogonGate(1, L"0");
    CRecordingItem item;
    ASSERT_TRUE(m_Manager.InsertMissionItem(&item));
    EXPECT_FALSE(m_Manager.AvtiveMissionItem(&item, false));
    EXPECT_FALSE(item.GetActiveStatus());
    EXPECT_EQ(2 * MISSION_GATE_TRIES, m_Manager.GetMissionSocket().GetConnectAttempts());
    PumpFor(200);
    EXPECT_TRUE(item.Events.empty());
}

TEST_F(MissionTest, SendDataIsFalseForADroppedCommand)
{
    StartServer();
    PointGatesAtServer();
    CRecordingItem item;
    ASSERT_TRUE(m_Manager.InsertMissionItem(&item));
    BYTE data[4] = {1, 2, 3, 4};

    EXPECT_FALSE(m_Manager.SendData(kRequestMain, kRequestSub)) << "idle";
    EXPECT_FALSE(m_Manager.SendData(kRequestMain, kRequestSub, data, sizeof(data))) << "idle";
    ASSERT_TRUE(m_Manager.AvtiveMissionItem(&item, false));
    ASSERT_NE(SOCKET_STATUS_CONNECT, m_Manager.GetMissionSocket().GetSocketStatus());
    EXPECT_FALSE(m_Manager.SendData(kRequestMain, kRequestSub, data, sizeof(data))) << "connecting";

    ASSERT_TRUE(PumpUntil([&] { return item.Links() == 1; }));
    EXPECT_TRUE(m_Manager.SendData(kRequestMain, kRequestSub, data, sizeof(data)));
    ASSERT_TRUE(WaitReply(item));
    EXPECT_EQ(std::vector<BYTE>(data, data + 4), item.Last(Kind::Read)->Data);
    // Only the command sent while the link was up reached the server.
    PumpFor(200);
    EXPECT_EQ(1u, CountLog(m_Server, "send 1 1/100 "));
    EXPECT_EQ(1u, item.Reads(kReplyMain, kReplySub));

    m_Manager.ConcludeMissionItem(&item, false);
    EXPECT_FALSE(m_Manager.SendData(kRequestMain, kRequestSub)) << "closed";
    EXPECT_TRUE(m_Server.WaitForLog("close 1 remote"));
}

// The close after the last job ends: at once, or after the lobby's delay.
TEST_F(MissionTest, LastConclusionClosesAtOnceOrAfterTheDelay)
{
    StartServer();
    PointGatesAtServer();
    struct Case
    {
        WORD delay;
        bool delayed;
        bool waits;
    };
    const Case cases[] = {{1, true, true}, {1, false, false}, {0, true, false}};
    int connection = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "delay " << c.delay << " delayed " << c.delayed);
        m_Parameter->wMissionCloseDelay = c.delay;
        CRecordingItem item;
        SendsRequestAtLink(item);
        ASSERT_TRUE(m_Manager.InsertMissionItem(&item));
        ASSERT_TRUE(m_Manager.AvtiveMissionItem(&item, false));
        ASSERT_TRUE(WaitReply(item));
        const std::string closed = "close " + std::to_string(++connection) + " remote";

        const ULONGLONG start = GetTickCount64();
        EXPECT_FALSE(m_Manager.ConcludeMissionItem(&item, c.delayed));
        EXPECT_EQ(c.waits, m_Manager.IsClosePending());
        if (c.waits)
        {
            PumpFor(600);
            EXPECT_FALSE(m_Server.LogHas(closed)) << "closed before the delay";
            EXPECT_EQ(SOCKET_STATUS_CONNECT, m_Manager.GetMissionSocket().GetSocketStatus());
        }
        ASSERT_TRUE(m_Server.WaitForLog(closed, 5000));
        const ULONGLONG elapsed = GetTickCount64() - start;
        if (c.waits)
            EXPECT_GE(elapsed, 950u);
        else
            EXPECT_LT(elapsed, 700u);
        EXPECT_FALSE(m_Manager.IsClosePending());
        EXPECT_EQ(SOCKET_STATUS_IDLE, m_Manager.GetMissionSocket().GetSocketStatus());
        EXPECT_EQ(0u, item.Shuts()) << "an inactive job heard the close";
        ASSERT_TRUE(m_Manager.DeleteMissionItem(&item));
    }
}

TEST_F(MissionTest, ActivationWithinTheDelayKeepsTheLink)
{
    StartServer();
    PointGatesAtServer();
    m_Parameter->wMissionCloseDelay = 1;
    CRecordingItem first;
    CRecordingItem second;
    SendsRequestAtLink(first, "one");
    SendsRequestAtLink(second, "two");
    ASSERT_TRUE(m_Manager.InsertMissionItem(&first));
    ASSERT_TRUE(m_Manager.InsertMissionItem(&second));
    ASSERT_TRUE(m_Manager.AvtiveMissionItem(&first, false));
    ASSERT_TRUE(WaitReply(first));
    m_Manager.ConcludeMissionItem(&first, true);
    ASSERT_TRUE(m_Manager.IsClosePending());
    PumpFor(400);

    // Connected: the link handler runs inside the activation.
    ASSERT_TRUE(m_Manager.AvtiveMissionItem(&second, false));
    ASSERT_EQ(1u, second.Links());
    EXPECT_EQ(0, second.Events[0].nError);
    EXPECT_FALSE(m_Manager.IsClosePending());
    ASSERT_TRUE(WaitReply(second));
    PumpFor(1500);
    EXPECT_FALSE(m_Server.LogHas("close 1 remote")) << "the cancelled close happened";
    EXPECT_EQ(SOCKET_STATUS_CONNECT, m_Manager.GetMissionSocket().GetSocketStatus());
    EXPECT_EQ(1u, CountLog(m_Server, "accept "));

    m_Manager.ConcludeMissionItem(&second, false);
    EXPECT_TRUE(m_Server.WaitForLog("close 1 remote", 2000));
}

// Replies go to every job, also the ones not waiting; the challenge to none.
TEST_F(MissionTest, ReadsReachInactiveItemsAndTheChallengeReachesNone)
{
    StartServer();
    PointGatesAtServer();
    CRecordingItem asking;
    CRecordingItem idle;
    SendsRequestAtLink(asking, "asked");
    ASSERT_TRUE(m_Manager.InsertMissionItem(&asking));
    ASSERT_TRUE(m_Manager.InsertMissionItem(&idle));
    ASSERT_TRUE(m_Manager.AvtiveMissionItem(&asking, false));
    ASSERT_TRUE(WaitReply(asking));
    ASSERT_TRUE(WaitReply(idle));
    EXPECT_FALSE(idle.GetActiveStatus());
    EXPECT_EQ(0u, idle.Links());
    EXPECT_EQ(std::vector<BYTE>({'a', 's', 'k', 'e', 'd'}), idle.Last(Kind::Read)->Data);
    for (const CRecordingItem* item : {&asking, &idle})
    {
        EXPECT_EQ(1u, item->Count(Kind::Read));
        EXPECT_EQ(0u, item->Reads(SOCKET_CHALLENGE, SOCKET_CHALLENGE));
    }
}

// Handlers that insert, delete, activate, conclude and delete themselves while
// the manager hands out one event.
TEST_F(MissionTest, HandlersThatReenterTheManagerAreSafe)
{
    StartServer();
    PointGatesAtServer();
    CRecordingItem a;
    CRecordingItem b;
    CRecordingItem c;
    CRecordingItem d;
    auto* e = new CRecordingItem;
    CRecordingItem late;
    for (CRecordingItem* item : {&a, &b, &c, &d, e})
        ASSERT_TRUE(m_Manager.InsertMissionItem(item));
    bool eDeleted = false;

    // At the link: a sends, drops c (active, later in the list) and brings in
    // d, which hears the link inside its activation and not a second time.
    a.Hook = [&](const tagMissionEvent& event) {
        if (event.kind == Kind::Link && event.nError == 0)
        {
            EXPECT_TRUE(m_Manager.SendData(kRequestMain, kRequestSub));
            EXPECT_TRUE(m_Manager.DeleteMissionItem(&c));
            EXPECT_TRUE(m_Manager.AvtiveMissionItem(&d, false));
            EXPECT_TRUE(m_Manager.InsertMissionItem(&late));
        }
        if (event.kind == Kind::Read)
            m_Manager.ConcludeMissionItem(&a, false);
    };
    // At the reply: e deletes itself, b concludes and leaves, d concludes last
    // and so closes the link while the reply is still being handed out.
    e->Hook = [&](const tagMissionEvent& event) {
        if (event.kind == Kind::Read)
        {
            eDeleted = true;
            delete e;
        }
    };
    b.Hook = [&](const tagMissionEvent& event) {
        if (event.kind == Kind::Read)
        {
            m_Manager.ConcludeMissionItem(&b, false);
            EXPECT_TRUE(m_Manager.DeleteMissionItem(&b));
        }
    };
    d.Hook = [&](const tagMissionEvent& event) {
        if (event.kind == Kind::Read)
            m_Manager.ConcludeMissionItem(&d, false);
    };

    ASSERT_TRUE(m_Manager.AvtiveMissionItem(&a, false));
    ASSERT_TRUE(m_Manager.AvtiveMissionItem(&b, false));
    ASSERT_TRUE(m_Manager.AvtiveMissionItem(&c, false));
    ASSERT_TRUE(m_Server.WaitForLog("close 1 remote")) << m_Server.Log();
    PumpFor(200);

    EXPECT_TRUE(eDeleted);
    for (CRecordingItem* item : {&a, &b, &d})
    {
        ASSERT_EQ(1u, item->Links());
        EXPECT_EQ(0, item->Events[0].nError);
        EXPECT_EQ(1u, item->Reads(kReplyMain, kReplySub));
        EXPECT_EQ(0u, item->Shuts()) << "concluded before the close";
        EXPECT_FALSE(item->GetActiveStatus());
    }
    EXPECT_TRUE(c.Events.empty()) << "a deleted item heard an event";
    EXPECT_EQ(nullptr, c.GetMissionManager());
    EXPECT_EQ(nullptr, b.GetMissionManager());
    EXPECT_EQ(1u, late.Reads(kReplyMain, kReplySub)) << "inserted before the reply came";
    EXPECT_EQ(3, m_Manager.GetItemCount()); // a, d, late

    // The manager is whole: the next connection works.
    SendsRequestAtLink(a);
    ASSERT_TRUE(m_Manager.AvtiveMissionItem(&a, false));
    ASSERT_TRUE(WaitReply(a, 2));
}

// A job that retries from its shut handler gets the new link; the others,
// which rode the old one, only hear the shut.
TEST_F(MissionTest, RetryFromTheShutHandlerWaitsForTheNewLink)
{
    StartServer("[rules]\non 1/1@1 reply 1/100\non 1/1@1 close\non 1/1 reply 1/100\n");
    PointGatesAtServer();
    CRecordingItem retrying;
    CRecordingItem other;
    ASSERT_TRUE(m_Manager.InsertMissionItem(&retrying));
    ASSERT_TRUE(m_Manager.InsertMissionItem(&other));
    retrying.Hook = [&](const tagMissionEvent& event) {
        if (event.kind == Kind::Link && event.nError == 0)
            m_Manager.SendData(kRequestMain, kRequestSub);
        if (event.kind == Kind::Shut)
        {
            EXPECT_TRUE(m_Manager.AvtiveMissionItem(&retrying, false));
        }
        if (event.kind == Kind::Read && retrying.Links() == 2)
            m_Manager.ConcludeMissionItem(&retrying, false);
    };
    ASSERT_TRUE(m_Manager.AvtiveMissionItem(&retrying, false));
    ASSERT_TRUE(m_Manager.AvtiveMissionItem(&other, false));
    ASSERT_TRUE(WaitReply(retrying, 2));
    ASSERT_TRUE(m_Server.WaitForLog("close 2 remote"));

    ASSERT_EQ(2u, retrying.Links());
    EXPECT_EQ(1u, retrying.Shuts());
    EXPECT_EQ(SHUT_REASON_REMOTE, retrying.Last(Kind::Shut)->cbReason);
    EXPECT_EQ(1u, other.Links());
    ASSERT_EQ(1u, other.Shuts());
    EXPECT_EQ(SHUT_REASON_REMOTE, other.Last(Kind::Shut)->cbReason);
    EXPECT_FALSE(other.GetActiveStatus());
}

// Whatever the server garbles, the link closes with a shut event and the next
// connection works.
TEST_F(MissionTest, BadFramesCloseTheLinkCleanly)
{
    const char* kinds[] = {"size-wrong", "size-small", "size-large", "check",
                           "truncated-head", "truncated-data", "garbage"};
    // Connection 2i+1 gets the bad frame, 2i+2 is a good one.
    std::string scenario = "[rules]\n";
    int n = 0;
    for (const char* kind : kinds)
    {
        scenario += "on challenge@" + std::to_string(2 * n + 1) + " bad " + kind + "\n";
        ++n;
    }
    scenario += "on 1/1 reply 1/100 echo\n";
    StartServer(scenario);
    PointGatesAtServer();

    CRecordingItem item;
    ASSERT_TRUE(m_Manager.InsertMissionItem(&item));
    n = 0;
    for (const char* kind : kinds)
    {
        SCOPED_TRACE(kind);
        const int bad = 2 * n + 1;
        ++n;
        item.Events.clear();
        // A job that asks at its link and stays active until the answer.
        SendsRequestAtLink(item);
        ASSERT_TRUE(m_Manager.AvtiveMissionItem(&item, false));
        ASSERT_TRUE(PumpUntil([&] { return item.Shuts() == 1; })) << m_Server.Log();
        EXPECT_EQ(SHUT_REASON_FRAME, item.Last(Kind::Shut)->cbReason);
        EXPECT_TRUE(m_Server.LogHas("bad " + std::to_string(bad) + " " + kind));
        EXPECT_FALSE(item.GetActiveStatus());
        EXPECT_EQ(SOCKET_STATUS_IDLE, m_Manager.GetMissionSocket().GetSocketStatus());

        item.Events.clear();
        ASSERT_TRUE(m_Manager.AvtiveMissionItem(&item, false));
        ASSERT_TRUE(WaitReply(item));
        EXPECT_EQ(1u, item.Links());
        EXPECT_EQ(0, item.Events[0].nError);
        EXPECT_TRUE(m_Server.LogHas("challenge " + std::to_string(bad + 1) + " ok"));
        m_Manager.ConcludeMissionItem(&item, false);
        EXPECT_EQ(0u, item.Shuts());
    }
}
