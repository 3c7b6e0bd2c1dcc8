// The launcher and a real client process over the real channel: the command line, the
// announcement and activation, traffic both ways byte for byte, a start while the client
// runs, and packets from a process the launcher did not start.
#include "tests/foyer/room/launcher/LauncherTestSupport.h"

using namespace LauncherTest;

namespace
{
std::string Script(std::initializer_list<std::string> lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    return text;
}

std::string Narrow(const std::wstring& text)
{
    return std::string(text.begin(), text.end());
}

DWORD WindowProcess(HWND hWnd)
{
    DWORD dwProcessId = 0;
    ::GetWindowThreadProcessId(hWnd, &dwProcessId);
    return dwProcessId;
}
} // namespace

TEST_F(ClientLauncherTest, ClientGetsTheChannelWindowOnItsCommandLine)
{
    ASSERT_NO_FATAL_FAILURE(UseScript(Script({"hang"})));
    ASSERT_TRUE(m_pLauncher->StartGameClient(kClientProgram));
    const HWND hWndChannel = m_pLauncher->GetChannelWnd();
    ASSERT_TRUE(::IsWindow(hWndChannel));
    ASSERT_TRUE(WaitForLogLine("lobby " + SignedHandle(hWndChannel)));

    EXPECT_EQ(std::vector<std::string>{"cmdline TestGameClient.exe /Transmittal:" + SignedHandle(hWndChannel)},
              LogLinesStarting("cmdline"));
    EXPECT_NE(0u, m_pLauncher->GetClientProcessId());
    EXPECT_FALSE(m_pLauncher->IsGameClientRunning()) << "started, not announced";
    EXPECT_EQ(CClientLauncher::kStartedWatch, m_pLauncher->GetWatchPeriod());
    EXPECT_EQ(std::string(), m_Sink.Describe());
}

TEST_F(ClientLauncherTest, AnnouncementMakesTheRoomReadyThenActivates)
{
    // The room sends its configuration from the ready event; the activation comes after it.
    m_Sink.m_pfnOnReady = [](CClientLauncher& launcher, bool) {
        BYTE attribute[3] = {0x01, 0x02, 0x03};
        launcher.SendProcessData(3, 102, attribute, sizeof(attribute));
        launcher.SendProcessData(3, 104);
    };
    ASSERT_NO_FATAL_FAILURE(StartConnected(Script({"announce", "expect 2 101", "hang"})));

    EXPECT_EQ("ready(0); ", m_Sink.Describe());
    EXPECT_EQ(m_pLauncher->GetClientProcessId(), WindowProcess(m_pLauncher->GetClientWnd()));
    EXPECT_EQ(CClientLauncher::kConnectedWatch, m_pLauncher->GetWatchPeriod());
    ASSERT_TRUE(WaitForLogLine("recv 2 101 0"));
    EXPECT_EQ((std::vector<std::string>{"recv 3 102 3 010203", "recv 3 104 0", "recv 2 101 0"}),
              LogLinesStarting("recv"));
}

TEST_F(ClientLauncherTest, TrafficCrossesBothWaysByteForByte)
{
    ASSERT_NO_FATAL_FAILURE(StartConnected(Script({"announce", "relay on", "expect 2 101", "send 200 3 0102fffe",
                                                   "raw 4 106", "send 100 1 fill 10228", "raw 9 9 fill 10232",
                                                   "hang"})));
    ASSERT_TRUE(WaitFor([&] { return m_Sink.Count(SinkEvent::Data) == 4; })) << m_Sink.Describe();

    std::vector<BYTE> largest(4 + 10228);
    largest[0] = 100;
    largest[2] = 1;
    for (size_t i = 0; i < 10228; ++i)
        largest[4 + i] = BYTE(i & 0xFF);
    std::vector<BYTE> filler(10232);
    for (size_t i = 0; i < filler.size(); ++i)
        filler[i] = BYTE(i & 0xFF);
    ASSERT_EQ(5u, m_Sink.m_Events.size()) << m_Sink.Describe();
    EXPECT_EQ("c8000300" "0102fffe", Hex(m_Sink.m_Events[1].data));
    EXPECT_EQ(1, m_Sink.m_Events[1].wMain);
    EXPECT_EQ(1, m_Sink.m_Events[1].wSub);
    EXPECT_EQ(4, m_Sink.m_Events[2].wMain);
    EXPECT_EQ(106, m_Sink.m_Events[2].wSub);
    EXPECT_TRUE(m_Sink.m_Events[2].data.empty());
    EXPECT_EQ(largest, m_Sink.m_Events[3].data);
    EXPECT_EQ(9, m_Sink.m_Events[4].wMain);
    EXPECT_EQ(filler, m_Sink.m_Events[4].data);

    // From the lobby: game traffic 1/2 comes back as 1/1 through the relaying client.
    std::vector<BYTE> traffic = {0xC8, 0x00, 0x65, 0x00, 0x00, 0x7F, 0x80, 0xFF};
    ASSERT_TRUE(m_pLauncher->SendProcessData(1, 2, traffic.data(), WORD(traffic.size())));
    ASSERT_TRUE(WaitFor([&] { return m_Sink.Count(SinkEvent::Data) == 5; })) << m_Sink.Describe();
    EXPECT_EQ(traffic, m_Sink.m_Events[5].data);
    EXPECT_EQ(1, m_Sink.m_Events[5].wSub);
    EXPECT_TRUE(WaitForLogLine("recv 1 2 8 c8006500007f80ff"));
}

TEST_F(ClientLauncherTest, StartWhileConnectedResendsAndActivatesTheSameClient)
{
    m_Sink.m_pfnOnReady = [](CClientLauncher& launcher, bool bAlreadyRunning) {
        BYTE cbMark = bAlreadyRunning ? 0xAA : 0x55;
        launcher.SendProcessData(3, 102, &cbMark, 1);
    };
    ASSERT_NO_FATAL_FAILURE(StartConnected(Script({"announce", "expect 2 101", "expect 2 101", "hang"})));
    const DWORD dwProcessId = m_pLauncher->GetClientProcessId();
    ASSERT_TRUE(WaitForLogLine("recv 2 101 0"));

    ASSERT_TRUE(m_pLauncher->StartGameClient(kClientProgram));
    EXPECT_EQ("ready(0); ready(1); ", m_Sink.Describe());
    EXPECT_EQ(dwProcessId, m_pLauncher->GetClientProcessId());
    ASSERT_TRUE(WaitFor([&] { return LogLinesStarting("recv").size() == 4; }));
    EXPECT_EQ((std::vector<std::string>{"recv 3 102 1 55", "recv 2 101 0", "recv 3 102 1 aa", "recv 2 101 0"}),
              LogLinesStarting("recv"));
    EXPECT_EQ(1u, LogLinesStarting("cmdline").size()) << "no second client";
}

TEST_F(ClientLauncherTest, StartBeforeTheAnnouncementDoesNothing)
{
    ASSERT_NO_FATAL_FAILURE(UseScript(Script({"waitfile " + Narrow(Path(L"go")), "announce", "expect 2 101", "hang"})));
    ASSERT_TRUE(m_pLauncher->StartGameClient(kClientProgram));
    const DWORD dwProcessId = m_pLauncher->GetClientProcessId();
    ASSERT_TRUE(WaitFor([&] { return LogLinesStarting("lobby").size() == 1; }));

    EXPECT_TRUE(m_pLauncher->StartGameClient(kClientProgram));
    EXPECT_EQ(dwProcessId, m_pLauncher->GetClientProcessId());
    EXPECT_EQ(std::string(), m_Sink.Describe());
    EXPECT_EQ(CClientLauncher::kStartedWatch, m_pLauncher->GetWatchPeriod());

    // It is still the client the launcher waits for: its announcement is its first.
    MakeCue(L"go");
    ASSERT_TRUE(WaitFor([&] { return m_pLauncher->IsGameClientRunning(); }));
    EXPECT_EQ("ready(0); ", m_Sink.Describe());
    EXPECT_EQ(1u, LogLinesStarting("cmdline").size());
}

TEST_F(ClientLauncherTest, PacketsFromAProcessItDidNotStartAreIgnored)
{
    ASSERT_NO_FATAL_FAILURE(UseScript(Script({"waitfile " + Narrow(Path(L"go")), "announce", "expect 2 101",
                                              "waitfile " + Narrow(Path(L"again")), "send 200 9 01", "hang"})));
    ASSERT_TRUE(m_pLauncher->StartGameClient(kClientProgram));
    const DWORD dwProcessId = m_pLauncher->GetClientProcessId();

    // Before the real client has announced itself: an announcement, traffic and a close.
    HANDLE hRogue = StartRogue(Script({"announce", "send 200 1 aabb", "raw 4 106", "raw 2 2", "exit"}));
    ASSERT_NE(nullptr, hRogue);
    ASSERT_TRUE(WaitForProcessEnd(hRogue));
    EXPECT_EQ(std::vector<std::string>{"cmdline TestGameClient.exe --rogue " +
                                       SignedHandle(m_pLauncher->GetChannelWnd())},
              LogLinesStarting("cmdline", true));
    EXPECT_TRUE(LogLinesStarting("fail", true).empty()) << "the rogue's sends reached the channel";
    EXPECT_EQ(dwProcessId, m_pLauncher->GetClientProcessId()) << "the rogue's close let the client go";

    MakeCue(L"go");
    ASSERT_TRUE(WaitFor([&] { return m_pLauncher->IsGameClientRunning(); }));
    EXPECT_EQ(dwProcessId, WindowProcess(m_pLauncher->GetClientWnd()));

    // After it: a copy with the lobby's own command line is no more the client.
    HANDLE hCopy = StartRogue(Script({"announce", "send 200 1 ccdd", "raw 2 2", "exit"}), true);
    ASSERT_NE(nullptr, hCopy);
    ASSERT_TRUE(WaitForProcessEnd(hCopy));
    MakeCue(L"again");
    ASSERT_TRUE(WaitFor([&] { return m_Sink.Count(SinkEvent::Data) == 1; })) << m_Sink.Describe();
    EXPECT_EQ("ready(0); data 1/1 5; ", m_Sink.Describe());
    EXPECT_EQ("c800090001", Hex(m_Sink.m_Events[1].data));
    EXPECT_TRUE(m_pLauncher->IsGameClientRunning());
    EXPECT_EQ(dwProcessId, m_pLauncher->GetClientProcessId());
}

TEST_F(ClientLauncherTest, ClientClosingLetsItGo)
{
    ASSERT_NO_FATAL_FAILURE(StartConnected(Script({"announce", "expect 2 101", "waitfile " + Narrow(Path(L"go")), "close"})));
    HANDLE hClient = OpenClient();
    ASSERT_NE(nullptr, hClient);
    MakeCue(L"go");
    ASSERT_TRUE(WaitFor([&] { return m_Sink.Count(SinkEvent::Close) == 1; })) << m_Sink.Describe();

    EXPECT_EQ("ready(0); close(0); ", m_Sink.Describe());
    EXPECT_EQ(0u, m_pLauncher->GetClientProcessId());
    EXPECT_EQ(0u, m_pLauncher->GetWatchPeriod()) << "nothing left to watch";
    EXPECT_FALSE(m_pLauncher->IsGameClientRunning());
    EXPECT_TRUE(WaitForProcessEnd(hClient));
}

TEST_F(ClientLauncherTest, ScriptedClientTakesPacketsOnlyFromTheLobbyWindow)
{
    ASSERT_NO_FATAL_FAILURE(StartConnected(Script({"announce", "expect 2 101", "hang"})));
    CConduitHelper other;
    ASSERT_TRUE(other.LoadComponent());
    ASSERT_TRUE(other->StartConduit());
    ASSERT_TRUE(other->SendData(m_pLauncher->GetClientWnd(), 3, 104));
    BYTE cbMark = 7;
    ASSERT_TRUE(m_pLauncher->SendProcessData(3, 102, &cbMark, 1));
    ASSERT_TRUE(WaitForLogLine("recv 3 102 1 07"));

    EXPECT_EQ(std::vector<std::string>{"drop 3 104 0"}, LogLinesStarting("drop"));
    EXPECT_EQ((std::vector<std::string>{"recv 2 101 0", "recv 3 102 1 07"}), LogLinesStarting("recv"));
}
