// Wirebox.dll against StandinServer.exe run as a real process.
#include <winsock2.h>
#include <ws2tcpip.h>
#include <windows.h>

#include "platform/keel/KivEncrypt.h"
#include "shared/wire/Handshake.h"
#include "shared/wire/WireCodec.h"
#include "tests/wirebox/WireboxTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{
using Kind = tagSocketEvent::Kind;

class StandinServer : public testing::Test
{
protected:
    CStandinProcess m_Server;
    CTCPSocketHelper m_Socket;
    CRecordingSink m_Sink;

    void SetUp() override
    {
        ASSERT_TRUE(m_Socket.LoadComponent());
        ASSERT_TRUE(m_Socket->SetSocketSink(&m_Sink));
    }

    void Start(const std::string& scenario)
    {
        ASSERT_TRUE(m_Server.Start(scenario)) << "StandinServer.exe did not come up";
    }

    void Link(WORD port)
    {
        m_Sink.Events.clear();
        ASSERT_EQ(CONNECT_SUCCESS, m_Socket->Connect(kLoopback, port));
        ASSERT_TRUE(PumpUntil([&] { return m_Sink.Linked(); }));
        ASSERT_EQ(0, m_Sink.Events[0].nError);
    }

    const tagSocketEvent* WaitRead(WORD mainCmd, WORD subCmd, DWORD timeoutMs = 10000)
    {
        const tagSocketEvent* found = nullptr;
        PumpUntil(
            [&] {
                for (const tagSocketEvent& event : m_Sink.Events)
                {
                    if (event.kind == Kind::Read && event.Command.wMainCmdID == mainCmd &&
                        event.Command.wSubCmdID == subCmd)
                    {
                        found = &event;
                        return true;
                    }
                }
                return false;
            },
            timeoutMs);
        return found;
    }

    // The answer the mission socket gives: double MD5 text of the sum.
    static std::vector<BYTE> Answer(LONG challenge, DWORD addend)
    {
        WCHAR sum[CHALLENGE_SUM_CHARS];
        FormatChallengeSum(challenge, addend, sum);
        WCHAR first[33];
        WCHAR second[CHALLENGE_ANSWER_CHARS];
        EXPECT_TRUE(CKivEncrypt::MD5Encrypt(sum, first));
        EXPECT_TRUE(CKivEncrypt::MD5Encrypt(first, second));
        std::vector<BYTE> answer(CHALLENGE_ANSWER_SIZE);
        CWireWriter writer(answer.data(), answer.size());
        for (WCHAR c : second)
            writer.WriteWord(c);
        return answer;
    }
};
} // namespace

TEST_F(StandinServer, ChecksTheChallengeAndServesWhatWasSentBefore)
{
    struct Case
    {
        LONG challenge;
        bool negativeSum;
    };
    // 0x7FFFFFFF plus the addend wraps: the sum is written with a minus sign.
    const Case cases[] = {{12345, false}, {0x7FFFFFFF, true}, {-1, false}, {-2147483647 - 1, true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.challenge);
        CStandinProcess server;
        ASSERT_TRUE(server.Start("[server]\nchallenge = " + std::to_string(c.challenge) +
                                 "\n[rules]\non challenge reply 7/7 dword:1\non 1/2 reply 1/100 echo\n"));
        WCHAR sum[CHALLENGE_SUM_CHARS];
        FormatChallengeSum(c.challenge, CHALLENGE_ADDEND_DEFAULT, sum);
        EXPECT_EQ(c.negativeSum, sum[0] == L'-') << "sum " << sum;

        // As a job does: its request goes at the link, before the challenge.
        Link(server.LogonPort());
        ASSERT_TRUE(m_Socket->SendData(1, 2, "hi", 2));
        const tagSocketEvent* challenge = WaitRead(SOCKET_CHALLENGE, SOCKET_CHALLENGE);
        ASSERT_NE(nullptr, challenge);
        ASSERT_EQ(CHALLENGE_DATA_SIZE, challenge->Data.size());
        LONG value = 0;
        std::memcpy(&value, challenge->Data.data(), 4);
        EXPECT_EQ(c.challenge, value);
        PumpFor(100);
        EXPECT_EQ(nullptr, WaitRead(1, 100, 0)) << "served before the answer";

        const std::vector<BYTE> answer = Answer(value, CHALLENGE_ADDEND_DEFAULT);
        ASSERT_TRUE(m_Socket->SendData(SOCKET_CHALLENGE, SOCKET_CHALLENGE, answer.data(), WORD(answer.size())));
        ASSERT_NE(nullptr, WaitRead(1, 100));
        EXPECT_TRUE(server.LogHas("challenge 1 ok"));
        ASSERT_EQ(3u, m_Sink.Reads());
        EXPECT_EQ(7, m_Sink.Events[2].Command.wMainCmdID) << "the challenge rule runs first";
        EXPECT_EQ(std::vector<BYTE>({'h', 'i'}), m_Sink.Events[3].Data);
        m_Socket->CloseLink();
        EXPECT_TRUE(server.WaitForLog("close 1 remote"));
    }
}

TEST_F(StandinServer, RefusesAWrongOrMissingAnswer)
{
    Start("[server]\nchallenge = 99\naddend = 7\nchallenge-timeout = 500\n"
          "[rules]\non 1/2 reply 1/100\n");
    struct Case
    {
        const char* name;
        std::vector<BYTE> answer;
        bool send;
    };
    std::vector<BYTE> shortAnswer = Answer(99, 7);
    shortAnswer.resize(64);
    const Case cases[] = {
        {"wrong addend", Answer(99, CHALLENGE_ADDEND_DEFAULT), true},
        {"short", shortAnswer, true},
        {"none", {}, false},
    };
    int link = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Link(m_Server.LogonPort());
        ++link;
        ASSERT_TRUE(m_Socket->SendData(1, 2));
        ASSERT_NE(nullptr, WaitRead(SOCKET_CHALLENGE, SOCKET_CHALLENGE));
        if (c.send)
            m_Socket->SendData(SOCKET_CHALLENGE, SOCKET_CHALLENGE, c.answer.data(), WORD(c.answer.size()));
        ASSERT_TRUE(PumpUntil([&] { return m_Sink.Shut(); }));
        EXPECT_EQ(SHUT_REASON_REMOTE, m_Sink.Last(Kind::Shut)->cbReason);
        EXPECT_EQ(1u, m_Sink.Reads()) << "the held request is never served";
        EXPECT_TRUE(m_Server.LogHas("challenge " + std::to_string(link) + (c.send ? " bad" : " timeout")));
    }
    // The right one still works afterwards.
    Link(m_Server.LogonPort());
    ASSERT_NE(nullptr, WaitRead(SOCKET_CHALLENGE, SOCKET_CHALLENGE));
    const std::vector<BYTE> right = Answer(99, 7);
    ASSERT_TRUE(m_Socket->SendData(SOCKET_CHALLENGE, SOCKET_CHALLENGE, right.data(), WORD(right.size())));
    ASSERT_TRUE(m_Socket->SendData(1, 2));
    EXPECT_NE(nullptr, WaitRead(1, 100));
}

TEST_F(StandinServer, AnswersTheAddressProbe)
{
    struct Case
    {
        const char* mode;
        size_t size;
    };
    const Case cases[] = {{"4", 4}, {"3", 3}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mode);
        CStandinProcess server;
        ASSERT_TRUE(server.Start(std::string("[server]\nprobe = ") + c.mode + "\n"));
        // As the probe does: the request goes before the link is up.
        m_Sink.Events.clear();
        ASSERT_EQ(CONNECT_SUCCESS, m_Socket->Connect(kLoopback, server.ProbePort()));
        ASSERT_TRUE(m_Socket->SendData(ADDRESS_PROBE_REQUEST_MAIN, ADDRESS_PROBE_REQUEST_SUB));
        const tagSocketEvent* answer = WaitRead(ADDRESS_PROBE_ANSWER_MAIN, ADDRESS_PROBE_ANSWER_SUB);
        ASSERT_NE(nullptr, answer);
        ASSERT_EQ(c.size, answer->Data.size());
        const BYTE loopback[] = {127, 0, 0, 1};
        EXPECT_EQ(0, std::memcmp(loopback, answer->Data.data(), c.size));
        EXPECT_EQ(2u, m_Sink.Events.size()) << "no challenge on the probe port";
        m_Socket->CloseLink();
    }
}

TEST_F(StandinServer, SendsBadFramesWhenToldAndTheNextLinkWorks)
{
    const char* kinds[] = {"size-small", "size-large", "size-wrong", "check",
                           "truncated-head", "truncated-data", "garbage"};
    std::string scenario = "[server]\nchallenge = off\n[rules]\non 9/100 reply 9/101 echo\n";
    for (int i = 0; i < 7; ++i)
        scenario += "on 9/" + std::to_string(i) + " bad " + kinds[i] + "\n";
    Start(scenario);

    for (int i = 0; i < 7; ++i)
    {
        SCOPED_TRACE(kinds[i]);
        Link(m_Server.LogonPort());
        ASSERT_TRUE(m_Socket->SendData(9, WORD(i)));
        ASSERT_TRUE(PumpUntil([&] { return m_Sink.Shut(); }));
        EXPECT_EQ(SHUT_REASON_FRAME, m_Sink.Last(Kind::Shut)->cbReason);
        EXPECT_EQ(0u, m_Sink.Reads());
        EXPECT_TRUE(m_Server.LogHas("bad " + std::to_string(2 * i + 1) + " " + kinds[i]));

        Link(m_Server.LogonPort());
        ASSERT_TRUE(m_Socket->SendData(9, 100, "ok", 2));
        const tagSocketEvent* reply = WaitRead(9, 101);
        ASSERT_NE(nullptr, reply);
        EXPECT_EQ(std::vector<BYTE>({'o', 'k'}), reply->Data);
        m_Socket->CloseLink();
    }
}

TEST_F(StandinServer, ClosesOrResetsWhenToldAndPicksLinksByNumber)
{
    Start("[server]\nchallenge = off\n[rules]\n"
          "on connect@2 reply 6/6 text:4:\"abcdef\" long:-2\n"
          "on 8/1 close\n"
          "on 8/2 reset\n"
          "on any reply 0/99\n");
    struct Case
    {
        WORD sub;
        BYTE reason;
        const char* log;
    };
    const Case cases[] = {{1, SHUT_REASON_REMOTE, "close 1 server"}, {2, SHUT_REASON_RESET, "close 2 server-reset"}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.sub);
        Link(m_Server.LogonPort());
        ASSERT_TRUE(m_Socket->SendData(8, c.sub));
        ASSERT_TRUE(PumpUntil([&] { return m_Sink.Shut(); }));
        EXPECT_EQ(c.reason, m_Sink.Last(Kind::Shut)->cbReason);
        EXPECT_TRUE(m_Server.WaitForLog(c.log));
    }
    // Only the second link was greeted.
    ASSERT_EQ(Kind::Read, m_Sink.Events[1].kind);
    const tagSocketEvent* greeting = &m_Sink.Events[1];
    EXPECT_EQ(6, greeting->Command.wMainCmdID);
    const BYTE expected[] = {'a', 0, 'b', 0, 'c', 0, 0, 0, 0xFE, 0xFF, 0xFF, 0xFF};
    ASSERT_EQ(sizeof(expected), greeting->Data.size());
    EXPECT_EQ(0, std::memcmp(expected, greeting->Data.data(), sizeof(expected)));

    // A command without a rule of its own takes "any".
    Link(m_Server.LogonPort());
    ASSERT_TRUE(m_Socket->SendData(42, 42));
    EXPECT_NE(nullptr, WaitRead(0, 99));
    EXPECT_EQ(nullptr, WaitRead(6, 6, 0)) << "the third link is not greeted";
    m_Socket->CloseLink();
}

TEST(StandinServerStart, RefusesABadScenarioNamingItsLine)
{
    CStandinProcess server;
    EXPECT_FALSE(server.Start("[rules]\non 1/2 reply 1/100\non 1/2 explode\n"));
    EXPECT_EQ(3u, server.WaitExit(10000));
}
