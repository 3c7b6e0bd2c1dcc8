// A seat starts a real frame client: the in-process lobby enters a room of the stand-in
// (a real process on 127.0.0.1) whose game is the minimal frame client (FrameClient.exe, a
// game on Tableshell with an empty engine); the granted seat makes the room start it, it
// announces itself over the channel, its kernel takes the seated users, and standing up
// closes it. Its engine's log shows what reached the game.
#include "tests/foyer/e2e/RoomEndToEndSupport.h"

#include "tests/foyer/room/launcher/LauncherTestSupport.h"

#include <algorithm>
#include <string>
#include <vector>

namespace
{
using namespace EndToEnd;
using LauncherTest::ReadLines;

constexpr DWORD kClientTimeout = 20000;
constexpr DWORD kOwnUserID = 10001; // "demo" of the sample
constexpr DWORD kNeighbourID = 72001;

class FrameClientEndToEnd : public RoomLobbyTest
{
protected:
    void SetUp() override
    {
        WCHAR szTemp[MAX_PATH];
        ASSERT_NE(0u, ::GetTempPathW(MAX_PATH, szTemp));
        m_strLog = std::wstring(szTemp) + L"kiv-frame-client-" + std::to_wstring(::GetCurrentProcessId()) + L".log";
        ::DeleteFileW(m_strLog.c_str());
        // The lobby's children inherit it.
        ::SetEnvironmentVariableW(L"KIV_FRAME_LOG", m_strLog.c_str());
        RoomLobbyTest::SetUp();
    }
    void TearDown() override
    {
        RoomLobbyTest::TearDown();
        if (m_hClient != nullptr)
        {
            if (::WaitForSingleObject(m_hClient, 0) == WAIT_TIMEOUT)
                ::TerminateProcess(m_hClient, 0);
            ::WaitForSingleObject(m_hClient, 5000);
            ::CloseHandle(m_hClient);
        }
        ::SetEnvironmentVariableW(L"KIV_FRAME_LOG", nullptr);
        ::DeleteFileW(m_strLog.c_str());
    }

    // The frame client's game and a room of it, with a neighbour at table 1 chair 2.
    std::string ScenarioAddition() const override
    {
        return "[game]\nkind-id = 302\ntype-id = 4\nsort-id = 2\nname = 框架测试\nprocess = FrameClient.exe\n"
               "[room]\nserver-id = 72\nkind-id = 302\nsort-id = 1\nname = 框架房\ntables = 4\nchairs = 4\n"
               "server-type = 1\n"
               "[room-user]\nroom = 72\nuser-id = 72001\ngame-id = 872001\nnick = 同桌甲\ntable = 1\nchair = 2\n";
    }

    std::vector<std::string> Log() const { return ReadLines(m_strLog); }
    bool Logged(const std::string& line) const
    {
        const std::vector<std::string> lines = Log();
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
    bool WaitLogged(const std::string& line)
    {
        if (PumpUntil([&] { return Logged(line); }, kClientTimeout))
            return true;
        for (const std::string& logged : Log())
            ADD_FAILURE() << "client: " << logged;
        return false;
    }

    std::wstring m_strLog;
    HANDLE m_hClient = nullptr;
};

TEST_F(FrameClientEndToEnd, ASeatStartsTheFrameClientWhichAnnouncesItselfTakesTheSeatedUsersAndStandingUpClosesIt)
{
    CRoomView* pRoom = EnterRoom(L"框架房");
    ASSERT_NE(nullptr, pRoom);
    IClientUserItem* pMe = pRoom->GetMeUserItem();
    ASSERT_NE(nullptr, pMe);
    CClientLauncher& launcher = pRoom->GetClientLauncher();

    static_cast<ITableGridViewSink*>(pRoom)->OnTableLeftClick(1, 0);
    ASSERT_TRUE(PumpUntil([&] { return pMe->GetTableID() == 1 && pMe->GetChairID() == 0; }, 10000))
        << "the server did not seat the own user";
    ASSERT_TRUE(PumpUntil([&] { return launcher.GetClientProcessId() != 0; }, 5000)) << "no client was started";
    m_hClient = ::OpenProcess(SYNCHRONIZE | PROCESS_TERMINATE | PROCESS_QUERY_INFORMATION, FALSE,
                              launcher.GetClientProcessId());
    ASSERT_NE(nullptr, m_hClient);

    // Its announcement (2/1) fixed the client's window on the lobby's side.
    ASSERT_TRUE(PumpUntil([&] { return launcher.IsGameClientRunning(); }, kClientTimeout)) << "no announcement";
    DWORD dwOwner = 0;
    ::GetWindowThreadProcessId(launcher.GetClientWnd(), &dwOwner);
    EXPECT_EQ(launcher.GetClientProcessId(), dwOwner);

    // Both users at the table reached the engine through the kernel and the frame service.
    const std::string own = "enter " + std::to_string(kOwnUserID) + " 1 0 " + std::to_string(US_SIT) + " 0";
    const std::string neighbour = "enter " + std::to_string(kNeighbourID) + " 1 2 " + std::to_string(US_SIT) + " 0";
    ASSERT_TRUE(WaitLogged(own));
    ASSERT_TRUE(WaitLogged(neighbour));
    const std::vector<std::string> lines = Log();
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(0u, lines[0].rfind("start ", 0)) << lines[0];
    EXPECT_NE(std::string::npos, lines[0].find("/Transmittal:")) << lines[0];
    EXPECT_EQ("init lobby", lines[1]) << "the engine starts before the first user arrives";

    ASSERT_TRUE(pRoom->PerformStandUp(1, 0));
    ASSERT_TRUE(WaitLogged("reset")) << "the client was not told the own user left";
    ASSERT_EQ(WAIT_OBJECT_0, ::WaitForSingleObject(m_hClient, kClientTimeout)) << "the client did not close";
    DWORD dwExitCode = 1;
    EXPECT_TRUE(::GetExitCodeProcess(m_hClient, &dwExitCode));
    EXPECT_EQ(0u, dwExitCode);
    EXPECT_EQ("exit", Log().back());
    // Its closing (2/2) reached the lobby, which no longer counts it as running.
    EXPECT_TRUE(PumpUntil([&] { return !launcher.IsGameClientRunning(); }, 5000));
    EXPECT_EQ(INVALID_TABLE, pMe->GetTableID());
}
} // namespace
