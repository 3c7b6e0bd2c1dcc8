// Wirebox.dll loaded as the lobby loads it, against peers in threads of this
// program on 127.0.0.1.
#include <winsock2.h>
#include <ws2tcpip.h>
#include <windows.h>

#include "tests/wirebox/WireboxTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{
using Kind = tagSocketEvent::Kind;

class WireboxSocket : public testing::Test
{
protected:
    CTCPSocketHelper m_Socket;
    CRecordingSink m_Sink;

    void SetUp() override
    {
        ASSERT_TRUE(m_Socket.LoadComponent()) << m_Socket.GetErrorDescribe();
        ASSERT_TRUE(m_Socket->SetSocketSink(static_cast<IUnknownEx*>(&m_Sink)));
    }

    // peerSendsAtOnce: the server writes right after accepting, so its data may be read in
    // the same turn as the link, and a bad frame may already have ended the link.
    void ConnectAndLink(WORD port, bool peerSendsAtOnce = false)
    {
        ASSERT_EQ(CONNECT_SUCCESS, m_Socket->Connect(kLoopback, port));
        ASSERT_TRUE(PumpUntil([&] { return m_Sink.Linked(); }));
        ASSERT_EQ(0, m_Sink.Last(Kind::Link)->nError);
        if (!peerSendsAtOnce)
        {
            ASSERT_EQ(SOCKET_STATUS_CONNECT, m_Socket->GetSocketStatus());
        }
    }
};

// Sends every frame it receives back unchanged, on each link it accepts,
// until the client closes.
void EchoLinks(SOCKET listener, int links)
{
    for (int i = 0; i < links; ++i)
    {
        SOCKET s = AcceptWithin(listener, 10000);
        if (s == INVALID_SOCKET)
            return;
        tagReceivedFrame frame;
        while (RecvFrame(s, frame, 10000))
            SendFrame(s, frame.Command.wMainCmdID, frame.Command.wSubCmdID, frame.Data.data(), frame.Data.size());
        closesocket(s);
    }
}
} // namespace

TEST(WireboxFactory, FollowsTheVersionRule)
{
    struct Case
    {
        LPCSTR factory;
        const GUID* guid;
        DWORD version;
        bool created;
    };
    const Case cases[] = {
        {"CreateTCPSocket", &IID_ITCPSocket, KIV_INTERFACE_VERSION, true},
        {"CreateTCPSocket", &IID_ITCPSocket, 0x06010000, true}, // an older sub version is served
        {"CreateTCPSocket", &IID_IUnknownEx, KIV_INTERFACE_VERSION, true},
        {"CreateTCPSocket", &IID_ITCPSocket, 0x06010200, false}, // newer than we are
        {"CreateTCPSocket", &IID_ITCPSocket, 0x06020100, false},
        {"CreateTCPSocket", &IID_ITCPSocket, 0x06010101, false},
        {"CreateTCPSocket", &IID_IKivNetwork, KIV_INTERFACE_VERSION, false},
        {"CreateKivNetwork", &IID_IKivNetwork, KIV_INTERFACE_VERSION, true},
        {"CreateKivNetwork", &IID_IKivNetwork, 0x07010100, false},
        {"CreateKivNetwork", &IID_ITCPSocket, KIV_INTERFACE_VERSION, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.factory << " " << std::hex << c.version);
        CComponentLoader<IUnknownEx> loader(*c.guid, c.version, L"Wirebox.dll", c.factory);
        EXPECT_EQ(c.created, loader.LoadComponent()) << loader.GetErrorDescribe();
    }

    CTCPSocketHelper socket;
    ASSERT_TRUE(socket.LoadComponent());
    EXPECT_EQ(socket.GetInterface(), socket->QueryInterface(IID_ITCPSocket, KIV_INTERFACE_VERSION));
    EXPECT_EQ(nullptr, socket->QueryInterface(IID_ITCPSocketSink, KIV_INTERFACE_VERSION));
    EXPECT_EQ(SOCKET_STATUS_IDLE, socket->GetSocketStatus());
}

TEST_F(WireboxSocket, LinksAndCarriesCommandsBothWays)
{
    CLoopbackServer server([](SOCKET listener) { EchoLinks(listener, 1); });
    ConnectAndLink(server.Port());

    // Empty, small and the largest command a WORD size can carry.
    const size_t sizes[] = {0, 1, 100, 0xFFFF};
    for (size_t i = 0; i < 4; ++i)
    {
        const std::vector<BYTE> data = Pattern(sizes[i], BYTE(i));
        ASSERT_TRUE(m_Socket->SendData(WORD(10 + i), WORD(20 + i), data.data(), WORD(sizes[i])));
    }
    ASSERT_TRUE(m_Socket->SendData(7, 8));
    ASSERT_TRUE(PumpUntil([&] { return m_Sink.Reads() == 5; }));
    for (size_t i = 0; i < 4; ++i)
    {
        const tagSocketEvent& read = m_Sink.Events[1 + i];
        EXPECT_EQ(10 + i, read.Command.wMainCmdID);
        EXPECT_EQ(20 + i, read.Command.wSubCmdID);
        EXPECT_EQ(Pattern(sizes[i], BYTE(i)), read.Data);
    }
    EXPECT_EQ(7, m_Sink.Events[5].Command.wMainCmdID);
    EXPECT_TRUE(m_Sink.Events[5].Data.empty());
    m_Socket->CloseLink();
}

TEST_F(WireboxSocket, ConnectRefusesWhatCannotStart)
{
    const WORD closed = FreePort();
    EXPECT_EQ(CONNECT_BAD_ADDRESS, m_Socket->Connect(0, closed));
    EXPECT_EQ(CONNECT_BAD_ADDRESS, m_Socket->Connect(INADDR_NONE, closed));
    EXPECT_EQ(CONNECT_BAD_ADDRESS, m_Socket->Connect(kLoopback, 0));
    EXPECT_FALSE(m_Socket->SendData(1, 1)) << "nothing to send on";

    ASSERT_EQ(CONNECT_SUCCESS, m_Socket->Connect(kLoopback, closed));
    EXPECT_NE(SOCKET_STATUS_IDLE, m_Socket->GetSocketStatus());
    EXPECT_NE(SOCKET_STATUS_CONNECT, m_Socket->GetSocketStatus());
    EXPECT_EQ(CONNECT_BUSY, m_Socket->Connect(kLoopback, closed));

    // Nobody listens: one link event with the refusal, and no shut.
    ASSERT_TRUE(PumpUntil([&] { return m_Sink.Linked(); }));
    PumpFor(100);
    ASSERT_EQ(1u, m_Sink.Events.size());
    EXPECT_EQ(WSAECONNREFUSED, m_Sink.Events[0].nError);
    EXPECT_EQ(SOCKET_STATUS_IDLE, m_Socket->GetSocketStatus());

    // A new connect from inside the failed link event (a gate re-pick) works;
    // only its own outcome follows.
    m_Sink.Events.clear();
    CLoopbackServer server([](SOCKET listener) { EchoLinks(listener, 1); });
    m_Sink.Hook = [&](const tagSocketEvent& event) {
        if (event.kind == Kind::Link && event.nError == WSAECONNREFUSED)
        {
            EXPECT_EQ(CONNECT_SUCCESS, m_Socket->Connect(kLoopback, server.Port()));
        }
        return true;
    };
    ASSERT_EQ(CONNECT_SUCCESS, m_Socket->Connect(kLoopback, closed));
    ASSERT_TRUE(PumpUntil([&] { return m_Sink.Count(Kind::Link) == 2; }));
    EXPECT_EQ(0, m_Sink.Events[1].nError);
    m_Sink.Hook = nullptr;
    m_Socket->CloseLink();

    // A sink that does not give the sink interface is no sink.
    struct CNotASink : IUnknownEx
    {
        void Release() override {}
        void* QueryInterface(REFGUID, DWORD) override { return nullptr; }
    } notASink;
    EXPECT_FALSE(m_Socket->SetSocketSink(&notASink));
    EXPECT_EQ(CONNECT_NO_SINK, m_Socket->Connect(kLoopback, closed));
}

TEST_F(WireboxSocket, CloseLinkDuringAConnectEndsItWithItsOneLinkEvent)
{
    CLoopbackServer server([](SOCKET listener) { EchoLinks(listener, 1); });
    ASSERT_EQ(CONNECT_SUCCESS, m_Socket->Connect(kLoopback, server.Port()));
    ASSERT_NE(SOCKET_STATUS_CONNECT, m_Socket->GetSocketStatus()) << "the attempt is still under way";
    m_Socket->CloseLink();
    ASSERT_EQ(1u, m_Sink.Events.size()) << "the link event comes inside CloseLink";
    EXPECT_EQ(Kind::Link, m_Sink.Events[0].kind);
    EXPECT_EQ(WSAECANCELLED, m_Sink.Events[0].nError);
    EXPECT_EQ(SOCKET_STATUS_IDLE, m_Socket->GetSocketStatus());
    PumpFor(200);
    EXPECT_EQ(1u, m_Sink.Events.size()) << "no late link or shut of the ended attempt";

    // Closing again, or when idle, tells nothing; the socket links anew afterwards.
    m_Socket->CloseLink();
    EXPECT_EQ(1u, m_Sink.Events.size());
    m_Sink.Events.clear();
    ConnectAndLink(server.Port());
    m_Socket->CloseLink();
    ASSERT_EQ(2u, m_Sink.Events.size());
    EXPECT_EQ(Kind::Shut, m_Sink.Events[1].kind);
}

TEST_F(WireboxSocket, SendsMadeBeforeTheLinkGoOutOnceItIsUp)
{
    CLoopbackServer server([&](SOCKET listener) {
        SOCKET s = AcceptWithin(listener, 10000);
        tagReceivedFrame frame;
        bool inOrder = true;
        for (WORD i = 0; i < 3; ++i)
            inOrder = RecvFrame(s, frame) && frame.Command.wMainCmdID == 100 + i && frame.Data == Pattern(i * 50, 9) && inOrder;
        // The command sent from inside the link event comes after them.
        inOrder = RecvFrame(s, frame) && frame.Command.wMainCmdID == 200 && inOrder;
        server.Passed = inOrder;
        WaitPeerClose(s);
        closesocket(s);
    });

    ASSERT_EQ(CONNECT_SUCCESS, m_Socket->Connect(kLoopback, server.Port()));
    for (WORD i = 0; i < 3; ++i)
    {
        const std::vector<BYTE> data = Pattern(i * 50, 9);
        ASSERT_TRUE(m_Socket->SendData(100 + i, 1, data.data(), WORD(data.size())));
    }
    m_Sink.Hook = [&](const tagSocketEvent& event) {
        if (event.kind == Kind::Link && event.nError == 0)
            m_Socket->SendData(200, 1);
        return true;
    };
    ASSERT_TRUE(PumpUntil([&] { return m_Sink.Linked(); }));
    EXPECT_EQ(0, m_Sink.Events[0].nError);
    ASSERT_TRUE(PumpUntil([&] { return server.Passed.load(); }));
    m_Socket->CloseLink();
}

TEST_F(WireboxSocket, TakesManyCommandsThatArriveInOneRead)
{
    constexpr int kCount = 600;
    CLoopbackServer server([&](SOCKET listener) {
        SOCKET s = AcceptWithin(listener, 10000);
        // One send of many small frames and a large one in their midst, so
        // reads end inside frames and many frames share a read.
        std::vector<BYTE> stream;
        for (int i = 0; i < kCount; ++i)
        {
            const std::vector<BYTE> data = Pattern(i == kCount / 2 ? 0xFFFF : i % 9, BYTE(i));
            std::vector<BYTE> frame(WireFrameSize(data.size()));
            WireEncodeFrame(frame.data(), frame.size(), WORD(i), 3, data.data(), data.size());
            stream.insert(stream.end(), frame.begin(), frame.end());
        }
        SendAll(s, stream.data(), stream.size());
        WaitPeerClose(s);
        closesocket(s);
    });
    ConnectAndLink(server.Port());
    ASSERT_TRUE(PumpUntil([&] { return m_Sink.Reads() == kCount; }));
    for (int i = 0; i < kCount; ++i)
    {
        const tagSocketEvent& read = m_Sink.Events[1 + i];
        ASSERT_EQ(Kind::Read, read.kind);
        ASSERT_EQ(WORD(i), read.Command.wMainCmdID);
        ASSERT_EQ(Pattern(i == kCount / 2 ? 0xFFFF : i % 9, BYTE(i)), read.Data) << i;
    }
    m_Socket->CloseLink();
}

TEST_F(WireboxSocket, TellsAnOrderlyCloseFromAReset)
{
    struct Case
    {
        const char* name;
        bool reset;
        BYTE reason;
    };
    const Case cases[] = {{"orderly", false, SHUT_REASON_REMOTE}, {"reset", true, SHUT_REASON_RESET}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        m_Sink.Events.clear();
        CLoopbackServer server([&](SOCKET listener) {
            SOCKET s = AcceptWithin(listener, 10000);
            // A command just before the close still reaches the owner.
            SendFrame(s, 5, 5, "last", 4);
            tagReceivedFrame frame;
            RecvFrame(s, frame);
            if (c.reset)
                ResetClose(s);
            else
            {
                shutdown(s, SD_SEND);
                WaitPeerClose(s);
                closesocket(s);
            }
        });
        ConnectAndLink(server.Port());
        ASSERT_TRUE(PumpUntil([&] { return m_Sink.Reads() == 1; }));
        ASSERT_TRUE(m_Socket->SendData(6, 6));
        ASSERT_TRUE(PumpUntil([&] { return m_Sink.Shut(); }));
        EXPECT_EQ(c.reason, m_Sink.Last(Kind::Shut)->cbReason);
        EXPECT_EQ(SOCKET_STATUS_IDLE, m_Socket->GetSocketStatus());
        EXPECT_EQ(1u, m_Sink.Count(Kind::Shut));
    }
}

TEST_F(WireboxSocket, CloseLinkShutsAtOnceAndThePeerSeesAnOrderlyClose)
{
    std::atomic<int> peerClose{-3};
    CLoopbackServer server([&](SOCKET listener) {
        SOCKET s = AcceptWithin(listener, 10000);
        tagReceivedFrame frame;
        // The backlog sent right before CloseLink arrives whole before the
        // close. What we send meanwhile reaches the client while it still
        // flushes and is never read by its owner: it must not turn the
        // client's close into a reset.
        for (int i = 0; i < 40; ++i)
        {
            if (!RecvFrame(s, frame) || frame.Data != Pattern(0xFFFF, BYTE(i)))
                return;
            if (i == 0)
                SendFrame(s, 1, 1, "unread", 6);
        }
        peerClose = WaitPeerClose(s);
        closesocket(s);
    });
    ConnectAndLink(server.Port());
    for (int i = 0; i < 40; ++i)
    {
        const std::vector<BYTE> data = Pattern(0xFFFF, BYTE(i));
        ASSERT_TRUE(m_Socket->SendData(1, 2, data.data(), WORD(data.size())));
    }
    m_Socket->CloseLink();
    ASSERT_EQ(2u, m_Sink.Events.size()) << "the shut comes inside CloseLink";
    EXPECT_EQ(Kind::Shut, m_Sink.Events[1].kind);
    EXPECT_EQ(SHUT_REASON_NORMAL, m_Sink.Events[1].cbReason);
    EXPECT_EQ(SOCKET_STATUS_IDLE, m_Socket->GetSocketStatus());
    ASSERT_TRUE(PumpUntil([&] { return peerClose.load() != -3; }));
    EXPECT_EQ(0, peerClose.load());

    // A second CloseLink, with nothing up, tells nothing.
    m_Socket->CloseLink();
    EXPECT_EQ(2u, m_Sink.Events.size());
}

TEST_F(WireboxSocket, ABacklogBeyondItsLimitIsRefused)
{
    std::atomic<size_t> received{0};
    CLoopbackServer server([&](SOCKET listener) {
        SOCKET s = AcceptWithin(listener, 10000);
        tagReceivedFrame frame;
        while (RecvFrame(s, frame))
            ++received;
        closesocket(s);
    });
    // Before the link nothing drains the backlog.
    ASSERT_EQ(CONNECT_SUCCESS, m_Socket->Connect(kLoopback, server.Port()));
    const std::vector<BYTE> data(0xFFFF, 0x42);
    size_t accepted = 0;
    while (m_Socket->SendData(1, 1, data.data(), 0xFFFF))
        ++accepted;
    EXPECT_EQ(WIREBOX_MAX_BACKLOG / WireFrameSize(0xFFFF), accepted);
    EXPECT_FALSE(m_Socket->SendData(1, 1, nullptr, 5)) << "null data with a size";
    EXPECT_TRUE(m_Socket->SendData(1, 1)) << "room for an empty command remains";

    ASSERT_TRUE(PumpUntil([&] { return received.load() == accepted + 1; }, 30000));
    m_Socket->CloseLink();
}

TEST_F(WireboxSocket, AReadRefusedByTheOwnerEndsTheLink)
{
    std::atomic<int> peerClose{-3};
    CLoopbackServer server([&](SOCKET listener) {
        SOCKET s = AcceptWithin(listener, 10000);
        SendFrame(s, 1, 1);
        SendFrame(s, 2, 2); // refused
        SendFrame(s, 3, 3); // never delivered
        peerClose = WaitPeerClose(s);
        closesocket(s);
    });
    m_Sink.Hook = [](const tagSocketEvent& event) {
        return !(event.kind == Kind::Read && event.Command.wMainCmdID == 2);
    };
    // The refused frame may come in the link's own turn and end the link there.
    ConnectAndLink(server.Port(), true);
    ASSERT_TRUE(PumpUntil([&] { return m_Sink.Shut(); }));
    EXPECT_EQ(SHUT_REASON_INSIDE, m_Sink.Last(Kind::Shut)->cbReason);
    EXPECT_EQ(2u, m_Sink.Reads());
    ASSERT_TRUE(PumpUntil([&] { return peerClose.load() != -3; }));
    EXPECT_EQ(0, peerClose.load());
}

TEST_F(WireboxSocket, OwnersMayReenterFromTheirEvents)
{
    // The server answers each link with three commands.
    CLoopbackServer server([&](SOCKET listener) {
        for (int i = 0; i < 3; ++i)
        {
            SOCKET s = AcceptWithin(listener, 10000);
            if (s == INVALID_SOCKET)
                return;
            for (WORD n = 1; n <= 3; ++n)
                SendFrame(s, n, 0);
            WaitPeerClose(s);
            closesocket(s);
        }
    });

    // CloseLink from the first read: its shut comes inside, the rest of that
    // read is dropped; a connect from inside the shut starts the next link.
    int links = 0;
    m_Sink.Hook = [&](const tagSocketEvent& event) {
        if (event.kind == Kind::Link)
            ++links;
        if (event.kind == Kind::Read && event.Command.wMainCmdID == 1 && links == 1)
            m_Socket->CloseLink();
        if (event.kind == Kind::Shut && links == 1)
        {
            EXPECT_EQ(CONNECT_SUCCESS, m_Socket->Connect(kLoopback, server.Port()));
        }
        return true;
    };
    ASSERT_EQ(CONNECT_SUCCESS, m_Socket->Connect(kLoopback, server.Port()));
    ASSERT_TRUE(PumpUntil([&] { return m_Sink.Reads() == 4; }));
    ASSERT_GE(m_Sink.Events.size(), 7u);
    EXPECT_EQ(Kind::Link, m_Sink.Events[0].kind);
    EXPECT_EQ(Kind::Read, m_Sink.Events[1].kind);
    EXPECT_EQ(Kind::Shut, m_Sink.Events[2].kind);
    EXPECT_EQ(SHUT_REASON_NORMAL, m_Sink.Events[2].cbReason);
    EXPECT_EQ(Kind::Link, m_Sink.Events[3].kind);
    EXPECT_EQ(0, m_Sink.Events[3].nError);
    m_Sink.Hook = nullptr;
    m_Socket->CloseLink();

    // Release from inside a read: the object goes once the event returns,
    // nothing more is delivered and nothing crashes.
    CRecordingSink second;
    CTCPSocketHelper other;
    ASSERT_TRUE(other.LoadComponent());
    ASSERT_TRUE(other->SetSocketSink(&second));
    second.Hook = [&](const tagSocketEvent& event) {
        if (event.kind == Kind::Read)
            other.CloseComponent();
        return true;
    };
    ASSERT_EQ(CONNECT_SUCCESS, other->Connect(kLoopback, server.Port()));
    ASSERT_TRUE(PumpUntil([&] { return second.Reads() == 1; }));
    PumpFor(300);
    EXPECT_EQ(1u, second.Reads());
    EXPECT_EQ(2u, second.Events.size());
}

TEST_F(WireboxSocket, BadFramesEndTheLinkAndTheNextOneWorks)
{
    struct Case
    {
        const char* name;
        std::vector<BYTE> bytes;
        bool closeAfter;
    };
    std::vector<BYTE> wrongCheck(WireFrameSize(8));
    WireEncodeFrame(wrongCheck.data(), wrongCheck.size(), 1, 1, "12345678", 8);
    wrongCheck[5] ^= 0x01;
    std::vector<BYTE> wrongSize = wrongCheck;
    wrongSize[5] ^= 0x01;
    wrongSize[0] = BYTE(wrongSize[0] - 2);
    const std::vector<BYTE> tooLarge = {0x0C, 0x00, 0x01, 0x00, 0, 0, 0, 0, 1, 0, 1, 0};
    const std::vector<BYTE> tooSmall = {0x08, 0x00, 0x00, 0x00, 0, 0, 0, 0};
    const std::vector<BYTE> cutHead(wrongSize.begin(), wrongSize.begin() + 7);
    const Case cases[] = {
        {"check value", wrongCheck, false},     {"size field", wrongSize, false},
        {"too large", tooLarge, false},         {"size below head", tooSmall, false},
        {"truncated head", cutHead, true},      {"garbage", Pattern(50, 77), false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        m_Sink.Events.clear();
        CLoopbackServer server([&](SOCKET listener) {
            SOCKET s = AcceptWithin(listener, 10000);
            SendFrame(s, 9, 9, "before", 6);
            SendAll(s, c.bytes.data(), c.bytes.size());
            if (c.closeAfter)
                shutdown(s, SD_SEND);
            WaitPeerClose(s);
            closesocket(s);
            EchoLinks(listener, 1);
        });
        ConnectAndLink(server.Port(), true);
        ASSERT_TRUE(PumpUntil([&] { return m_Sink.Shut(); }));
        EXPECT_EQ(SHUT_REASON_FRAME, m_Sink.Last(Kind::Shut)->cbReason);
        ASSERT_EQ(1u, m_Sink.Reads()) << "the good command before the bad one";
        EXPECT_EQ(9, m_Sink.Last(Kind::Read)->Command.wMainCmdID);

        m_Sink.Events.clear();
        ConnectAndLink(server.Port());
        ASSERT_TRUE(m_Socket->SendData(4, 4, "again", 5));
        ASSERT_TRUE(PumpUntil([&] { return m_Sink.Reads() == 1; }));
        EXPECT_EQ(4, m_Sink.Last(Kind::Read)->Command.wMainCmdID);
        m_Socket->CloseLink();
    }
}
