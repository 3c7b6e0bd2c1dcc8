// Links through SOCKS 4, SOCKS 5 and HTTP CONNECT proxies, and the proxy test.
#include <winsock2.h>
#include <ws2tcpip.h>
#include <windows.h>

#include "tests/wirebox/TestProxy.h"
#include "tests/wirebox/WireboxTestSupport.h"

#include <gtest/gtest.h>

#include <cwchar>

namespace
{
using Kind = tagSocketEvent::Kind;

const char kUser[] = "alice";
const char kPasswordUtf8[] = "s3cret \xE5\xAF\x86";
const WCHAR kPassword[] = L"s3cret 密";
const char kBasicToken[] = "YWxpY2U6czNjcmV0IOWvhg=="; // "alice:s3cret 密" as UTF-8

tagProxyServerInfo Record(WORD port, LPCWSTR user, LPCWSTR password, LPCWSTR host = L"127.0.0.1")
{
    tagProxyServerInfo info{};
    info.wProxyPort = port;
    wcsncpy(info.szUserName, user, 31);
    wcsncpy(info.szPassword, password, 31);
    wcsncpy(info.szProxyServer, host, 31);
    return info;
}

CTestProxy::tagOptions ProxyOptions(BYTE type, bool wantsCredentials)
{
    CTestProxy::tagOptions options;
    options.cbType = type;
    if (wantsCredentials)
    {
        options.User = kUser;
        options.Password = kPasswordUtf8;
        options.BasicToken = kBasicToken;
    }
    return options;
}

// The target behind the proxy: greets each link with 3/3, then echoes.
void GreetAndEcho(SOCKET listener)
{
    for (;;)
    {
        SOCKET s = AcceptWithin(listener, 15000);
        if (s == INVALID_SOCKET)
            return;
        SendFrame(s, 3, 3, "hello", 5);
        tagReceivedFrame frame;
        while (RecvFrame(s, frame, 15000))
            SendFrame(s, frame.Command.wMainCmdID, frame.Command.wSubCmdID, frame.Data.data(), frame.Data.size());
        closesocket(s);
    }
}
} // namespace

TEST(WireboxProxy, LinksThroughEachKindOfProxy)
{
    struct Case
    {
        const char* name;
        BYTE type;
        bool wantsCredentials;
        LPCWSTR user;
        LPCWSTR password;
        bool coalesce;
        int linkError;
    };
    const Case cases[] = {
        {"socks5 open", PROXY_SOCKS5, false, L"", L"", false, 0},
        {"socks5 credentials", PROXY_SOCKS5, true, L"alice", kPassword, false, 0},
        {"socks5 reply with data", PROXY_SOCKS5, false, L"", L"", true, 0},
        {"socks5 wrong password", PROXY_SOCKS5, true, L"alice", L"s3cret", false, WSAEACCES},
        {"socks5 no credentials", PROXY_SOCKS5, true, L"", L"", false, WSAEACCES},
        {"http open", PROXY_HTTP, false, L"", L"", false, 0},
        {"http credentials", PROXY_HTTP, true, L"alice", kPassword, false, 0},
        {"http reply with data", PROXY_HTTP, true, L"alice", kPassword, true, 0},
        {"http wrong password", PROXY_HTTP, true, L"alice", L"wrong", false, WSAEACCES},
        {"http no credentials", PROXY_HTTP, true, L"", L"", false, WSAEACCES},
        {"socks4", PROXY_SOCKS4, false, L"alice", L"", false, 0},
        {"socks4 refused user", PROXY_SOCKS4, true, L"bob", L"", false, WSAEACCES},
    };
    CLoopbackServer target(GreetAndEcho);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CTestProxy::tagOptions options = ProxyOptions(c.type, c.wantsCredentials);
        options.bCoalesce = c.coalesce;
        CTestProxy proxy(options);

        CTCPSocketHelper socket;
        CRecordingSink sink;
        ASSERT_TRUE(socket.LoadComponent());
        ASSERT_TRUE(socket->SetSocketSink(&sink));
        const tagProxyServerInfo info = Record(proxy.Port(), c.user, c.password);
        ASSERT_TRUE(socket->SetProxyInfo(c.type, &info));
        ASSERT_EQ(CONNECT_SUCCESS, socket->Connect(kLoopback, target.Port()));
        // Queued during the handshake; must go through the tunnel, not to the proxy.
        ASSERT_TRUE(socket->SendData(8, 1, "queued", 6));
        ASSERT_TRUE(PumpUntil([&] { return sink.Linked(); }));
        EXPECT_EQ(c.linkError, sink.Events[0].nError);
        if (c.linkError != 0)
        {
            EXPECT_EQ(SOCKET_STATUS_IDLE, socket->GetSocketStatus());
            EXPECT_EQ(0, proxy.Tunnels.load());
            continue;
        }
        ASSERT_TRUE(socket->SendData(8, 2, "direct", 6));
        ASSERT_TRUE(PumpUntil([&] { return sink.Reads() == 3; }));
        EXPECT_EQ(3, sink.Events[1].Command.wMainCmdID);
        EXPECT_EQ(std::vector<BYTE>({'h', 'e', 'l', 'l', 'o'}), sink.Events[1].Data);
        EXPECT_EQ(1, sink.Events[2].Command.wSubCmdID);
        EXPECT_EQ(2, sink.Events[3].Command.wSubCmdID);
        EXPECT_EQ(1, proxy.Tunnels.load());
        if (c.type != PROXY_HTTP && c.user[0] != 0)
        {
            EXPECT_EQ(kUser, proxy.LastUser());
        }
        socket->CloseLink();
    }
}

TEST(WireboxProxy, AProxyThatFailsEndsTheConnectAsALinkError)
{
    CLoopbackServer target(GreetAndEcho);
    CTCPSocketHelper socket;
    CRecordingSink sink;
    ASSERT_TRUE(socket.LoadComponent());
    ASSERT_TRUE(socket->SetSocketSink(&sink));

    // The proxy cannot open the tunnel: the target's refusal, as the gate
    // choice of the owners expects it.
    {
        CTestProxy::tagOptions options = ProxyOptions(PROXY_SOCKS5, false);
        options.cbSocks5Reply = 5;
        CTestProxy proxy(options);
        const tagProxyServerInfo info = Record(proxy.Port(), L"", L"");
        ASSERT_TRUE(socket->SetProxyInfo(PROXY_SOCKS5, &info));
        ASSERT_EQ(CONNECT_SUCCESS, socket->Connect(kLoopback, target.Port()));
        ASSERT_TRUE(PumpUntil([&] { return sink.Linked(); }));
        EXPECT_EQ(WSAECONNREFUSED, sink.Events[0].nError);
    }
    // No proxy listening.
    sink.Events.clear();
    tagProxyServerInfo info = Record(FreePort(), L"", L"");
    ASSERT_TRUE(socket->SetProxyInfo(PROXY_HTTP, &info));
    ASSERT_EQ(CONNECT_SUCCESS, socket->Connect(kLoopback, target.Port()));
    ASSERT_TRUE(PumpUntil([&] { return sink.Linked(); }));
    EXPECT_EQ(WSAECONNREFUSED, sink.Events[0].nError);
    EXPECT_FALSE(sink.Shut());

    // A proxy record that cannot be used starts nothing.
    info = Record(0, L"", L"");
    ASSERT_TRUE(socket->SetProxyInfo(PROXY_SOCKS5, &info));
    EXPECT_EQ(CONNECT_PROXY_INVALID, socket->Connect(kLoopback, target.Port()));
    info = Record(1080, L"", L"", L"");
    ASSERT_TRUE(socket->SetProxyInfo(PROXY_SOCKS5, &info));
    EXPECT_EQ(CONNECT_PROXY_INVALID, socket->Connect(kLoopback, target.Port()));
    EXPECT_FALSE(socket->SetProxyInfo(4, &info));
    EXPECT_FALSE(socket->SetProxyInfo(PROXY_HTTP, nullptr));
    // Refused settings leave a direct link.
    sink.Events.clear();
    ASSERT_EQ(CONNECT_SUCCESS, socket->Connect(kLoopback, target.Port()));
    ASSERT_TRUE(PumpUntil([&] { return sink.Reads() == 1; }));
    EXPECT_EQ(0, sink.Events[0].nError);
    socket->CloseLink();
}

TEST(WireboxProxy, TestProxyTellsWorkingBadCredentialsAndUnreachable)
{
    CKivNetworkHelper network;
    ASSERT_TRUE(network.LoadComponent()) << network.GetErrorDescribe();

    struct Case
    {
        const char* name;
        BYTE proxyKind;
        bool wantsCredentials;
        BYTE testedKind;
        LPCWSTR user;
        LPCWSTR password;
        LPCWSTR host;
        BYTE result;
    };
    const Case cases[] = {
        {"socks5 open", PROXY_SOCKS5, false, PROXY_SOCKS5, L"", L"", L"127.0.0.1", PROXY_TEST_SUCCESS},
        {"socks5 credentials", PROXY_SOCKS5, true, PROXY_SOCKS5, L"alice", kPassword, L"127.0.0.1", PROXY_TEST_SUCCESS},
        {"socks5 wrong password", PROXY_SOCKS5, true, PROXY_SOCKS5, L"alice", L"x", L"127.0.0.1",
         PROXY_TEST_AUTHENTICATION},
        {"socks5 no credentials", PROXY_SOCKS5, true, PROXY_SOCKS5, L"", L"", L"127.0.0.1",
         PROXY_TEST_AUTHENTICATION},
        {"http open by name", PROXY_HTTP, false, PROXY_HTTP, L"", L"", L"localhost", PROXY_TEST_SUCCESS},
        {"http credentials", PROXY_HTTP, true, PROXY_HTTP, L"alice", kPassword, L"127.0.0.1", PROXY_TEST_SUCCESS},
        {"http wrong password", PROXY_HTTP, true, PROXY_HTTP, L"alice", L"wrong", L"127.0.0.1",
         PROXY_TEST_AUTHENTICATION},
        {"socks4", PROXY_SOCKS4, false, PROXY_SOCKS4, L"alice", L"", L"127.0.0.1", PROXY_TEST_SUCCESS},
        {"http asked of a socks5 proxy", PROXY_SOCKS5, false, PROXY_HTTP, L"", L"", L"127.0.0.1",
         PROXY_TEST_PROTOCOL},
        {"no such host", PROXY_SOCKS5, false, PROXY_SOCKS5, L"", L"", L"no-such-host.invalid",
         PROXY_TEST_UNREACHABLE},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CTestProxy proxy(ProxyOptions(c.proxyKind, c.wantsCredentials));
        const tagProxyServerInfo info = Record(proxy.Port(), c.user, c.password, c.host);
        EXPECT_EQ(c.result, network->TestProxy(c.testedKind, &info));
    }

    // Nothing listens; the record is unusable; a peer that is no proxy.
    tagProxyServerInfo info = Record(FreePort(), L"", L"");
    EXPECT_EQ(PROXY_TEST_UNREACHABLE, network->TestProxy(PROXY_SOCKS5, &info));
    EXPECT_EQ(PROXY_TEST_INVALID, network->TestProxy(PROXY_NONE, &info));
    EXPECT_EQ(PROXY_TEST_INVALID, network->TestProxy(7, &info));
    EXPECT_EQ(PROXY_TEST_INVALID, network->TestProxy(PROXY_HTTP, nullptr));
    info = Record(0, L"", L"");
    EXPECT_EQ(PROXY_TEST_INVALID, network->TestProxy(PROXY_HTTP, &info));

    CLoopbackServer notAProxy([](SOCKET listener) {
        SOCKET s = AcceptWithin(listener, 10000);
        SendFrame(s, 0xFFFE, 0xFFFE, "abcd", 4);
        WaitPeerClose(s);
        closesocket(s);
    });
    info = Record(notAProxy.Port(), L"", L"");
    EXPECT_EQ(PROXY_TEST_PROTOCOL, network->TestProxy(PROXY_SOCKS5, &info));
}

TEST(WireboxProxy, TestProxyGivesUpOnAProxyThatNeverAnswers)
{
    CKivNetworkHelper network;
    ASSERT_TRUE(network.LoadComponent());
    CTestProxy::tagOptions options = ProxyOptions(PROXY_SOCKS5, false);
    options.bSilent = true;
    CTestProxy proxy(options);
    const tagProxyServerInfo info = Record(proxy.Port(), L"", L"");
    const ULONGLONG start = GetTickCount64();
    EXPECT_EQ(PROXY_TEST_TIMEOUT, network->TestProxy(PROXY_SOCKS5, &info));
    EXPECT_LT(GetTickCount64() - start, 15000u);
}

TEST(WireboxProxy, AConnectWhoseProxyNeverAnswersTimesOut)
{
    CTestProxy::tagOptions options = ProxyOptions(PROXY_SOCKS5, false);
    options.bSilent = true;
    CTestProxy proxy(options);
    CTCPSocketHelper socket;
    CRecordingSink sink;
    ASSERT_TRUE(socket.LoadComponent());
    ASSERT_TRUE(socket->SetSocketSink(&sink));
    const tagProxyServerInfo info = Record(proxy.Port(), L"", L"");
    ASSERT_TRUE(socket->SetProxyInfo(PROXY_SOCKS5, &info));
    ASSERT_EQ(CONNECT_SUCCESS, socket->Connect(kLoopback, 7601));
    // The TCP connect to the proxy succeeds; its handshake never ends.
    ASSERT_TRUE(PumpUntil([&] { return socket->GetSocketStatus() == SOCKET_STATUS_PROXY; }));
    ASSERT_TRUE(PumpUntil([&] { return sink.Linked(); }, WIREBOX_CONNECT_TIMEOUT + 10000));
    EXPECT_EQ(WSAETIMEDOUT, sink.Events[0].nError);
    EXPECT_EQ(SOCKET_STATUS_IDLE, socket->GetSocketStatus());
}
