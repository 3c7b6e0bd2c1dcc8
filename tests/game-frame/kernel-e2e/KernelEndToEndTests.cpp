// The client kernel end to end: Tableshell.dll's kernel in a bare host program
// (KernelHost.exe), started by the scripted lobby as the lobby starts a game client, over
// the real channel. The announcement, the configuration and the table's users, a game
// message each way, the game clock run to its end, the close within the launcher's wait,
// a foreign window's packets dropped, and wrong sizes refused while the client runs on.
#include <windows.h>

#include <cstring>

#include <gtest/gtest.h>

#include "game-frame/include/ClientKernel.h"
#include "lobby/room/ClientLauncher.h"
#include "shared/ChannelRecords.h"
#include "tests/tools/scripted-lobby/LobbyRun.h"

using namespace LobbyRun;

namespace
{
// The own user at table 3 chair 1, a partner, one looking on at the own chair and a user
// of another table.
const std::string kRoom = Lines({
    "client KernelHost.exe",
    "server kind=12 server=3 name=\"测试房\" right=7 master-right=2",
    "user id=10002 nick=looker table=3 chair=1 status=4",
    "user id=10001 nick=me table=3 chair=1 score=500",
    "user id=10004 nick=partner table=3 chair=2 score=40",
    "user id=10003 nick=elsewhere table=4 chair=0",
    "self 10001",
    "column 60 3 昵称",
    "column 40 20 桌号",
    "properties 2",
    "start",
    "expect 2 1",
    "config",
    "activate",
});

template <class Record>
std::string HexOf(const Record& record)
{
    return Hex(&record, sizeof(record));
}

std::string Contains(const std::vector<std::string>& lines, const std::string& strLine)
{
    for (const std::string& line : lines)
    {
        if (line == strLine)
            return line;
    }
    return "(missing) " + strLine;
}

class KernelEndToEndTest : public ::testing::Test
{
protected:
    void SetUp() override { m_Run.SetEnvironment(L"KIV_HOST_LOG", m_Run.Path(L"host.log")); }

    std::vector<std::string> HostLog() const { return m_Run.Log(L"host.log"); }
    std::string Describe() const
    {
        std::string text = m_Run.Describe() + "host log:\n";
        for (const std::string& line : HostLog())
            text += "  " + line.substr(0, 160) + "\n";
        return text;
    }

    CLobbyRun m_Run{L"kiv-kernel-e2e"};
};
} // namespace

TEST_F(KernelEndToEndTest, AnnouncesTakesTheTableRelaysBothWaysAndClosesWithinTheWait)
{
    ASSERT_EQ(kPass, m_Run.Run(kRoom + Lines({"expect-game 100 1", "send 200 1 0a0b0c", "expect-game 200 101 0a0b0c",
                                              "timeout " + std::to_string(CClientLauncher::kCloseWait), "close",
                                              "exited 0"})))
        << Describe();

    const std::vector<std::string> host = HostLog();
    ASSERT_FALSE(host.empty());
    EXPECT_EQ("init 1 single 0", host[0]);
    EXPECT_EQ("connect 1", host.at(1));
    // The frame's list has no table column and ends with whom a looker-on watches.
    EXPECT_EQ("columns 2 3 51", Contains(host, "columns 2 3 51"));
    EXPECT_EQ("properties 2", Contains(host, "properties 2"));
    const std::vector<std::string> finish = CLobbyRun::Starting(host, "finish ");
    ASSERT_EQ(1u, finish.size()) << Describe();
    EXPECT_EQ(0u, finish[0].find("finish user 10001 table 3 chair 1 right 7 master 2 kind 12 server 3 type 0 rule 0 "
                                 "name 测试房"))
        << finish[0];
    // The table's users, the own user and the partner as players and the looker-on; the
    // user of another table never reaches the client.
    const std::vector<std::string> enters = CLobbyRun::Starting(host, "enter ");
    EXPECT_EQ(3u, enters.size()) << Describe();
    EXPECT_EQ("enter 10001 0 3 1 2 500", Contains(enters, "enter 10001 0 3 1 2 500"));
    EXPECT_EQ("enter 10004 0 3 2 2 40", Contains(enters, "enter 10004 0 3 2 2 40"));
    EXPECT_EQ("enter 10002 1 3 1 4 0", Contains(enters, "enter 10002 1 3 1 4 0"));

    // The game option after the configuration, and the game message both ways.
    const std::vector<std::string> lobby = m_Run.LobbyLog();
    tagIPCGameOption option{};
    option.dwFrameVersion = FRAME_PROTOCOL_VERSION;
    option.dwClientVersion = 0x01020304;
    EXPECT_EQ("game 100 1 9 " + HexOf(option), CLobbyRun::Starting(lobby, "game 100 1 ").at(0));
    EXPECT_EQ("socket 200 1 3 0a0b0c", Contains(host, "socket 200 1 3 0a0b0c"));
    EXPECT_EQ((std::vector<std::string>{"game 100 1 9 " + HexOf(option), "game 200 101 3 0a0b0c"}),
              CLobbyRun::Starting(lobby, "game "));

    // Told to close, the kernel forgets the lobby: the frame's closing sends nothing more.
    EXPECT_EQ("close", Contains(host, "close"));
    EXPECT_EQ("disconnect 0", host.back());
    EXPECT_TRUE(CLobbyRun::Starting(lobby, "recv 2 2").empty()) << Describe();
    EXPECT_EQ("exit 0", CLobbyRun::Starting(lobby, "exit ").at(0));
}

TEST_F(KernelEndToEndTest, TheGameClockCountsDownToItsEndOnThePulse)
{
    // Chair 1, clock 7, two seconds; the host answers 200/102 {chair, id} when it is killed.
    ASSERT_EQ(kPass, m_Run.Run(kRoom + Lines({"send 200 2 0100 0700 02000000", "expect-game 200 102 01000700",
                                              "send 200 1 00", "expect-game 200 101 00"})))
        << Describe();
    std::vector<std::string> clock;
    for (const std::string& line : HostLog())
    {
        if (line.compare(0, 5, "clock") == 0)
            clock.push_back(line);
    }
    EXPECT_EQ((std::vector<std::string>{"clock 1 2 7", "clock 1 1 7", "clock 1 0 7", "clock-kill 1"}), clock)
        << Describe();
    const std::vector<std::string> states = CLobbyRun::Starting(HostLog(), "state ");
    ASSERT_EQ(1u, states.size()) << Describe();
    EXPECT_EQ("state user 10001 table 3 chair 1 right 7 kind 12 status 0 clock 0", states[0]) << "no clock after its end";
}

TEST_F(KernelEndToEndTest, PacketsFromAnotherWindowAreDropped)
{
    // The foreign window's game message and close, then the lobby's own message.
    ASSERT_EQ(kPass, m_Run.Run(kRoom + Lines({"foreign 1 2 c8000100 ee", "foreign 2 100", "send 200 1 01",
                                              "expect-game 200 101 01", "send 200 1 02", "expect-game 200 101 02"})))
        << Describe();
    const std::vector<std::string> host = HostLog();
    EXPECT_EQ((std::vector<std::string>{"socket 200 1 1 01", "socket 200 1 1 02"}),
              CLobbyRun::Starting(host, "socket 200 1 "));
    EXPECT_TRUE(CLobbyRun::Starting(host, "close").empty()) << Describe();
    const std::vector<std::string> lobby = m_Run.LobbyLog();
    EXPECT_EQ((std::vector<std::string>{"game 200 101 1 01", "game 200 101 1 02"}),
              CLobbyRun::Starting(lobby, "game 200 101 "));
    // The client still ran at the end: the foreign close was not taken.
    EXPECT_TRUE(CLobbyRun::Starting(lobby, "exit ").empty()) << Describe();
}

TEST_F(KernelEndToEndTest, WrongSizesAreRefusedAndTheClientRunsOn)
{
    // Each case, then a 200/1 marker that the host answers with the kernel's state: what the
    // host heard between two markers is the case's doing.
    const std::string kBefore = "state user 10001 table 3 chair 1 right 7 kind 12 status 0 clock 0";
    const std::string kRight9 = "state user 10001 table 3 chair 1 right 9 kind 12 status 0 clock 0";
    tagIPCServerAttribute attribute{};
    attribute.dwUserID = 10001;
    attribute.wTableID = 3;
    attribute.wChairID = 1;
    attribute.wKindID = 99;
    const std::string strAttribute = HexOf(attribute);
    tagIPCUserScore score{};
    score.dwUserID = 10004;
    score.UserScore.lUserScore = 77;
    const std::string strScore = HexOf(score);
    tagIPCUserStatus status{};
    status.dwUserID = 10004;
    status.wTableID = 3;
    status.wChairID = 2;
    status.cbUserStatus = US_READY;
    const std::string strStatus = HexOf(status);
    tagIPCUserAttrib attrib{};
    attrib.dwUserID = 10004;
    attrib.cbCompanion = 1;
    const std::string strAttrib = HexOf(attrib);

    struct Case
    {
        std::string strName;
        std::string strLine;  // what the lobby sends
        std::string strHeard; // what the host hears of it, empty for nothing
        std::string strState; // the kernel's state after it
    };
    const std::vector<Case> cases = {
        {"3/102 a byte short", "raw 3 102 " + strAttribute.substr(2), "", kBefore},
        {"3/102 a byte long", "raw 3 102 " + strAttribute + "00", "", kBefore},
        {"3/107 short", "raw 3 107 090000", "", kBefore},
        {"3/107 long", "raw 3 107 0900000000", "", kBefore},
        {"3/107 as it is", "raw 3 107 09000000", "", kRight9},
        {"4/101 a byte short", "raw 4 101 " + strScore.substr(2), "", kRight9},
        {"4/101 as it is", "raw 4 101 " + strScore, "score 10004 0 3 2 2 77", kRight9},
        {"4/102 a byte long", "raw 4 102 " + strStatus + "00", "", kRight9},
        {"4/103 a byte short", "raw 4 103 " + strAttrib.substr(2), "", kRight9},
        {"4/100 shorter than its fixed part", "raw 4 100 fill 611", "", kRight9},
        {"3/101 counting more columns than it carries", "raw 3 101 02" + std::string(68, '0'), "", kRight9},
        {"3/104 with data", "raw 3 104 00", "", kRight9},
        {"frame 100/100 as it is", "send 100 100 0500", "socket 100 100 2 0500",
         "state user 10001 table 3 chair 1 right 9 kind 12 status 5 clock 0"},
    };
    std::string strScript = kRoom;
    for (size_t i = 0; i < cases.size(); ++i)
    {
        const std::string strMarker = Hex(&i, 1);
        strScript += cases[i].strLine + "\nsend 200 1 " + strMarker + "\nexpect-game 200 101 " + strMarker + "\n";
    }
    ASSERT_EQ(kPass, m_Run.Run(strScript)) << Describe();

    // From each marker's "socket" record back to the one before.
    const std::vector<std::string> host = HostLog();
    size_t nFrom = 0;
    for (size_t i = 0; i < host.size(); ++i)
    {
        if (host[i].compare(0, 8, "finish u") == 0)
            nFrom = i + 1;
    }
    for (size_t i = 0; i < cases.size(); ++i)
    {
        SCOPED_TRACE(cases[i].strName);
        const std::string strMarker = "socket 200 1 1 " + Hex(&i, 1);
        std::vector<std::string> heard;
        size_t nAt = nFrom;
        while (nAt < host.size() && host[nAt] != strMarker)
            heard.push_back(host[nAt++]);
        ASSERT_LT(nAt + 1, host.size()) << Describe();
        EXPECT_EQ(cases[i].strHeard.empty() ? std::vector<std::string>() : std::vector<std::string>{cases[i].strHeard},
                  heard);
        EXPECT_EQ(cases[i].strState, host[nAt + 1]);
        nFrom = nAt + 2;
    }
    EXPECT_TRUE(CLobbyRun::Starting(host, "close").empty()) << Describe();
}

TEST_F(KernelEndToEndTest, ASocketPacketItCannotTakeClosesTheClient)
{
    const struct
    {
        const char* pszName;
        const char* pszLine;
    } kCases[] = {
        {"1/2 shorter than its head", "raw 1 2 c800"},
        {"1/1, which only a client sends", "raw 1 1 c8000100"},
        {"a game message the game refuses", "send 200 3"},
        {"frame 100/100 of the wrong size", "send 100 100 050000"},
    };
    for (const auto& item : kCases)
    {
        SCOPED_TRACE(item.pszName);
        CLobbyRun run(L"kiv-kernel-e2e-close");
        run.SetEnvironment(L"KIV_HOST_LOG", run.Path(L"host.log"));
        EXPECT_EQ(kPass, run.Run(kRoom + Lines({item.pszLine, "exited 0"}))) << run.Describe();
        const std::vector<std::string> host = run.Log(L"host.log");
        EXPECT_EQ("close", Contains(host, "close"));
        // Closing on its own, the client says so to the lobby.
        EXPECT_EQ("disconnect 1", host.empty() ? "" : host.back());
        EXPECT_EQ(1u, CLobbyRun::Starting(run.LobbyLog(), "recv 2 2 0").size()) << run.Describe();
    }
}
