// The watch timer and the stop: a client that never announces itself, a client that dies,
// a client asked to close that does or does not, and a stop before the announcement.
#include "tests/foyer/room/launcher/LauncherTestSupport.h"

using namespace LauncherTest;

namespace
{
constexpr char kConnected[] = "announce\nexpect 2 101\nhang\n";

DWORD ExitCode(HANDLE hProcess)
{
    DWORD dwExitCode = 0;
    ::GetExitCodeProcess(hProcess, &dwExitCode);
    return dwExitCode;
}
} // namespace

TEST_F(ClientLauncherTest, ClientThatNeverAnnouncesIsReportedAndLeftAlone)
{
    m_pLauncher->SetTimingForTest(300, 300, 1000);
    ASSERT_NO_FATAL_FAILURE(UseScript("hang\n"));
    ASSERT_TRUE(m_pLauncher->StartGameClient(kClientProgram));
    HANDLE hClient = OpenClient();
    ASSERT_NE(nullptr, hClient);
    ASSERT_TRUE(WaitFor([&] { return m_Sink.Count(SinkEvent::Error) == 1; })) << m_Sink.Describe();

    EXPECT_EQ("error; ", m_Sink.Describe());
    EXPECT_EQ(0u, m_pLauncher->GetClientProcessId());
    EXPECT_EQ(0u, m_pLauncher->GetWatchPeriod());
    EXPECT_EQ(DWORD(WAIT_TIMEOUT), ::WaitForSingleObject(hClient, 0)) << "the launcher only stops watching it";
}

TEST_F(ClientLauncherTest, DeadClientIsNoticedByTheConnectedWatch)
{
    // Only the period after the announcement is short: the error must come from it.
    m_pLauncher->SetTimingForTest(CClientLauncher::kStartedWatch, 300, 1000);
    ASSERT_NO_FATAL_FAILURE(StartConnected(kConnected));
    HANDLE hClient = OpenClient();
    ASSERT_NE(nullptr, hClient);
    ASSERT_TRUE(::TerminateProcess(hClient, 5));
    ASSERT_TRUE(WaitFor([&] { return m_Sink.Count(SinkEvent::Error) == 1; })) << m_Sink.Describe();

    EXPECT_EQ("ready(0); error; ", m_Sink.Describe());
    EXPECT_FALSE(m_pLauncher->IsGameClientRunning());
    EXPECT_EQ(0u, m_pLauncher->GetClientProcessId());
}

TEST_F(ClientLauncherTest, StopAsksTheClientToCloseAndWaitsForIt)
{
    ASSERT_NO_FATAL_FAILURE(StartConnected(std::string("onclose exit 7\n") + kConnected));
    HANDLE hClient = OpenClient();
    ASSERT_NE(nullptr, hClient);
    ASSERT_TRUE(WaitForLogLine("recv 2 101 0"));

    EXPECT_TRUE(m_pLauncher->StopGameClient(true));
    EXPECT_EQ("ready(0); close(7); ", m_Sink.Describe()) << "its own exit code: it ended itself";
    EXPECT_EQ(DWORD(WAIT_OBJECT_0), ::WaitForSingleObject(hClient, 0));
    EXPECT_EQ("recv 2 100 0", LogLinesStarting("recv").back());
    EXPECT_EQ(0u, m_pLauncher->GetClientProcessId());
    EXPECT_FALSE(m_pLauncher->IsGameClientRunning());
}

TEST_F(ClientLauncherTest, StopEndsAClientThatIgnoresTheCloseRequest)
{
    m_pLauncher->SetTimingForTest(CClientLauncher::kStartedWatch, CClientLauncher::kConnectedWatch, 300);
    ASSERT_NO_FATAL_FAILURE(StartConnected(std::string("onclose ignore\n") + kConnected));
    HANDLE hClient = OpenClient();
    ASSERT_NE(nullptr, hClient);

    EXPECT_TRUE(m_pLauncher->StopGameClient(true));
    EXPECT_EQ("ready(0); close(0); ", m_Sink.Describe());
    EXPECT_EQ(DWORD(WAIT_OBJECT_0), ::WaitForSingleObject(hClient, 0)) << "the ignoring client was ended";
    EXPECT_EQ(0u, ExitCode(hClient));
    const std::vector<std::string> received = LogLinesStarting("recv");
    EXPECT_NE(received.end(), std::find(received.begin(), received.end(), "recv 2 100 0"))
        << "the request reached it before the wait";
}

TEST_F(ClientLauncherTest, StopWithoutAClientWindowEndsTheProcessAtOnce)
{
    // A wait for a close request would take this long.
    m_pLauncher->SetTimingForTest(CClientLauncher::kStartedWatch, CClientLauncher::kConnectedWatch, 60000);
    ASSERT_NO_FATAL_FAILURE(UseScript("onclose exit 7\nhang\n"));
    ASSERT_TRUE(m_pLauncher->StartGameClient(kClientProgram));
    HANDLE hClient = OpenClient();
    ASSERT_NE(nullptr, hClient);
    ASSERT_TRUE(WaitFor([&] { return LogLinesStarting("lobby").size() == 1; }));

    const DWORD dwStart = ::GetTickCount();
    EXPECT_TRUE(m_pLauncher->StopGameClient(true));
    EXPECT_LT(::GetTickCount() - dwStart, 30000u) << "no wait";
    EXPECT_EQ("close(0); ", m_Sink.Describe());
    EXPECT_EQ(DWORD(WAIT_OBJECT_0), ::WaitForSingleObject(hClient, 0));
    EXPECT_TRUE(LogLinesStarting("recv").empty()) << "nothing was sent to it";
}

TEST_F(ClientLauncherTest, StopWithoutNotifyTellsTheRoomNothing)
{
    ASSERT_NO_FATAL_FAILURE(StartConnected(kConnected));
    HANDLE hClient = OpenClient();
    ASSERT_NE(nullptr, hClient);

    EXPECT_TRUE(m_pLauncher->StopGameClient(false));
    EXPECT_EQ("ready(0); ", m_Sink.Describe());
    EXPECT_EQ(DWORD(WAIT_OBJECT_0), ::WaitForSingleObject(hClient, 0));
    EXPECT_TRUE(m_pLauncher->StopGameClient(true)) << "nothing held: nothing to tell";
    EXPECT_EQ("ready(0); ", m_Sink.Describe());

    // Idle again: the next start is a new client.
    ASSERT_TRUE(m_pLauncher->StartGameClient(kClientProgram));
    ASSERT_TRUE(WaitFor([&] { return m_pLauncher->IsGameClientRunning(); }));
    EXPECT_EQ("ready(0); ready(0); ", m_Sink.Describe());
    EXPECT_EQ(2u, LogLinesStarting("cmdline").size());
}

TEST_F(ClientLauncherTest, StartAfterTheClientEndedStartsAnother)
{
    ASSERT_NO_FATAL_FAILURE(StartConnected("announce\nexpect 2 101\nexit 3\n"));
    HANDLE hClient = OpenClient();
    ASSERT_NE(nullptr, hClient);
    ASSERT_TRUE(WaitForProcessEnd(hClient));

    ASSERT_TRUE(m_pLauncher->StartGameClient(kClientProgram));
    EXPECT_NE(::GetProcessId(hClient), m_pLauncher->GetClientProcessId());
    ASSERT_TRUE(WaitFor([&] { return LogLinesStarting("cmdline").size() == 2; }));
}
