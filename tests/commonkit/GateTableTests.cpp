// The gate tables and the addend as settings: what the registry may hold, what
// is refused, and the built-in values behind them.
#include <winsock2.h>
#include <windows.h>

#include "tests/commonkit/MissionTestSupport.h"

#include "platform/keel/KivRegKey.h"

#include <atomic>
#include <string>

namespace
{
class GateSettingsTest : public ProductKeyTest
{
protected:
    std::string EntryText(BYTE table, int index, WORD* port = nullptr)
    {
        tagGateEntry entry;
        CGateTable::GetEntry(table, index, entry);
        if (port != nullptr)
            *port = entry.wPort;
        return entry.szAddress;
    }
};

// A listener body that counts the links it accepted, each kept until the peer
// closes it.
std::function<void(SOCKET)> Accepting(std::atomic<int>& accepted)
{
    return [&accepted](SOCKET listener) {
        for (;;)
        {
            SOCKET peer = AcceptWithin(listener, 10000);
            if (peer == INVALID_SOCKET)
                return;
            accepted.fetch_add(1);
            WaitPeerClose(peer, 10000);
            closesocket(peer);
        }
    };
}
} // namespace

TEST_F(GateSettingsTest, EntriesTakeADottedAddressAndAnOptionalPort)
{
    struct Case
    {
        const wchar_t* text;
        bool taken;
        const char* address;
        WORD port;
    };
    const Case cases[] = {
        {L"127.0.0.1", true, "127.0.0.1", 0},
        {L"10.20.30.40:7601", true, "10.20.30.40", 7601},
        {L"255.255.255.255:65535", true, "255.255.255.255", 65535},
        {L"0", true, "0", 0},
        // Leading zeros would be octal to the Winsock conversion.
        {L"010.001.000.009", true, "10.1.0.9", 0},
        {L"", false, nullptr, 0},
        {L"localhost", false, nullptr, 0},
        {L"1.2.3", false, nullptr, 0},
        {L"1.2.3.4.5", false, nullptr, 0},
        {L"1.2.3.256", false, nullptr, 0},
        {L"1.2.3.0004", false, nullptr, 0},
        {L"1.2.3.4:", false, nullptr, 0},
        {L"1.2.3.4:0", false, nullptr, 0},
        {L"1.2.3.4:65536", false, nullptr, 0},
        {L"1.2.3.4:123456", false, nullptr, 0},
        {L" 1.2.3.4", false, nullptr, 0},
        {L"1.2.3.4 ", false, nullptr, 0},
        {L"-1.2.3.4", false, nullptr, 0},
        {L"00", false, nullptr, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "\"" << c.text << "\"");
        tagGateEntry entry{"untouched", 99};
        ASSERT_EQ(c.taken, CGateTable::ParseEntry(c.text, entry));
        if (c.taken)
        {
            EXPECT_STREQ(c.address, entry.szAddress);
            EXPECT_EQ(c.port, entry.wPort);
        }
        else
        {
            EXPECT_STREQ("untouched", entry.szAddress);
            EXPECT_EQ(99, entry.wPort);
        }
    }
}

TEST_F(GateSettingsTest, StoredEntriesReplaceTheBuiltInOnesAndBadOnesDoNot)
{
    for (BYTE table : {GATE_TABLE_LOGON, GATE_TABLE_ROOM})
    {
        for (int i = 0; i < GATE_TABLE_COUNT; ++i)
            EXPECT_EQ(i < 2 ? "127.0.0.1" : "0", EntryText(table, i)) << int(table) << "/" << i;
    }
    SetGateText(L"LogonGate0", L"127.0.0.5:4000");
    SetGateText(L"LogonGate1", L"not an address");
    SetGateText(L"RoomGate9", L"127.0.0.9");
    SetGateDword(L"RoomGate0", 0x0100007F); // a number, not a text
    SetGateText(L"RoomGate1", L"127.0.0.1:7601 and a long tail after it");

    WORD port = 0;
    EXPECT_EQ("127.0.0.5", EntryText(GATE_TABLE_LOGON, 0, &port));
    EXPECT_EQ(4000, port);
    EXPECT_EQ("127.0.0.1", EntryText(GATE_TABLE_LOGON, 1, &port));
    EXPECT_EQ(0, port);
    EXPECT_EQ("127.0.0.9", EntryText(GATE_TABLE_ROOM, 9));
    EXPECT_EQ("127.0.0.1", EntryText(GATE_TABLE_ROOM, 0));
    EXPECT_EQ("127.0.0.1", EntryText(GATE_TABLE_ROOM, 1, &port));
    EXPECT_EQ(0, port);

    // Refused values stay as stored for whoever mends them.
    CKivRegKey key;
    ASSERT_TRUE(key.OpenRegKey(CGateTable::GetSettingsKey(), false));
    WCHAR text[64] = {};
    ASSERT_TRUE(key.GetString(L"LogonGate1", text, ARRAYSIZE(text)));
    EXPECT_STREQ(L"not an address", text);

    tagGateEntry entry;
    EXPECT_FALSE(CGateTable::GetEntry(GATE_TABLE_LOGON, 10, entry));
    EXPECT_STREQ("0", entry.szAddress);
    EXPECT_FALSE(CGateTable::GetEntry(GATE_TABLE_LOGON, -1, entry));
    EXPECT_FALSE(CGateTable::GetEntry(7, 0, entry));
    EXPECT_EQ(0u, CGateTable::GetEntryAddress(entry)) << "an unused entry connects nowhere";
}

TEST_F(GateSettingsTest, AddendAndPortsFallBackToTheirBuiltInValues)
{
    EXPECT_EQ(CHALLENGE_ADDEND_DEFAULT, CGateTable::GetChallengeAddend());
    EXPECT_EQ(PORT_LOGON_SERVER, CGateTable::GetLogonPort());
    EXPECT_EQ(PORT_ADDRESS_PROBE, CGateTable::GetProbePort());

    SetGateDword(L"ChallengeAddend", 0);
    SetGateDword(L"LogonPort", 9001);
    SetGateDword(L"ProbePort", 0x10000 + 80);
    EXPECT_EQ(0u, CGateTable::GetChallengeAddend());
    EXPECT_EQ(9001, CGateTable::GetLogonPort());
    EXPECT_EQ(PORT_ADDRESS_PROBE, CGateTable::GetProbePort()) << "a port beyond 16 bits";
    SetGateDword(L"LogonPort", 0);
    SetGateText(L"ChallengeAddend", L"12");
    EXPECT_EQ(PORT_LOGON_SERVER, CGateTable::GetLogonPort());
    EXPECT_EQ(CHALLENGE_ADDEND_DEFAULT, CGateTable::GetChallengeAddend()) << "a text is no addend";
}

// A room connects to entry 1 for a port up to 50000 and entry 0 above it; an
// entry without a port of its own takes the room's.
TEST_F(GateSettingsTest, RoomGateFollowsTheServerPort)
{
    std::atomic<int> lowAccepted{0};
    std::atomic<int> highAccepted{0};
    std::atomic<int> plainAccepted{0};
    CLoopbackServer lowServer(Accepting(lowAccepted));
    CLoopbackServer highServer(Accepting(highAccepted));
    CLoopbackServer plainServer(Accepting(plainAccepted));

    CTCPSocketHelper socket;
    CRecordingSink sink;
    ASSERT_TRUE(socket.LoadComponent());
    ASSERT_TRUE(socket->SetSocketSink(&sink));
    auto linkTo = [&](WORD port, std::atomic<int>& accepted) {
        sink.Events.clear();
        const int before = accepted.load();
        ASSERT_EQ(1, ConnectFastestGateEx(socket, port, true));
        ASSERT_TRUE(PumpUntil([&] { return sink.Linked(); }));
        EXPECT_EQ(0, sink.Events[0].nError);
        ASSERT_TRUE(PumpUntil([&] { return accepted.load() == before + 1; }));
        socket->CloseLink();
    };

    SetGateText(L"RoomGate0", Loopback(highServer.Port()));
    SetGateText(L"RoomGate1", Loopback(lowServer.Port()));
    linkTo(50000, lowAccepted);
    linkTo(50001, highAccepted);
    EXPECT_EQ(1, lowAccepted.load());
    EXPECT_EQ(1, highAccepted.load());

    // An entry without a port of its own: the room's port.
    const WORD port = plainServer.Port();
    SetGateText(port <= 50000 ? L"RoomGate1" : L"RoomGate0", L"127.0.0.1");
    linkTo(port, plainAccepted);

    SetGateText(L"RoomGate0", L"0");
    EXPECT_EQ(0, ConnectFastestGateEx(socket, 50001, true)) << "an unused entry";
}

// The fastest gate: pinged entries with time limits, going on from call to
// call, entry 9 as the last resort. Where raw sockets are refused every ping
// fails and the first call ends with the last resort at once.
TEST_F(GateSettingsTest, FastestGateGoesOnFromCallToCall)
{
    std::atomic<int> firstAccepted{0};
    std::atomic<int> lastAccepted{0};
    CLoopbackServer first(Accepting(firstAccepted));
    CLoopbackServer last(Accepting(lastAccepted));
    SetGateText(L"RoomGate0", Loopback(first.Port()));
    SetGateText(L"RoomGate1", L"0");
    SetGateText(L"RoomGate9", Loopback(last.Port()));

    CTCPSocketHelper socket;
    CRecordingSink sink;
    ASSERT_TRUE(socket.LoadComponent());
    ASSERT_TRUE(socket->SetSocketSink(&sink));
    auto expectLink = [&](std::atomic<int>& accepted, int count) {
        ASSERT_TRUE(PumpUntil([&] { return sink.Linked(); }));
        EXPECT_EQ(0, sink.Events[0].nError);
        ASSERT_TRUE(PumpUntil([&] { return accepted.load() == count; }));
        socket->CloseLink();
        sink.Events.clear();
    };

    const bool pings = CIcmpPing().IsReady();
    ASSERT_EQ(1, ConnectFastestGate(socket, 9999, false));
    if (!pings)
    {
        expectLink(lastAccepted, 1);
        EXPECT_EQ(0, ConnectFastestGate(socket, 9999, false)) << "the round starts again";
        GTEST_SKIP() << "raw sockets are refused here: only the last resort was seen";
    }
    // Entry 0 answers the first ping.
    expectLink(firstAccepted, 1);
    // The last gate, without a ping.
    ASSERT_EQ(1, ConnectFastestGate(socket, 9999, true));
    expectLink(firstAccepted, 2);
    // Not the last gate: the round goes on past entry 0 and the unused ones.
    ASSERT_EQ(1, ConnectFastestGate(socket, 9999, false));
    expectLink(lastAccepted, 1);
    EXPECT_EQ(2, firstAccepted.load());
}
