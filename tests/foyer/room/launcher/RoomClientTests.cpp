// From a seat to a running client and back: a room served by the scripted peer seats the
// own user, its launcher starts the build's scripted client as a real process over the real
// channel, and the client's end reaches the room's server as a stand-up.
#include <winsock2.h>
#include <windows.h>

#include "tests/foyer/room/launcher/LauncherTestSupport.h"
#include "tests/foyer/room/view/RoomViewTestSupport.h"

#include <cstring>

namespace RoomTest
{
namespace
{
// Links a window to the process that made it, so a test can show that the launcher's window and
// process ID belong to the same client.
DWORD WindowProcess(HWND hWnd)
{
    DWORD dwProcessId = 0;
    ::GetWindowThreadProcessId(hWnd, &dwProcessId);
    return dwProcessId;
}

class RoomClient : public RoomViewTest
{
protected:
    void SetUp() override
    {
        RoomViewTest::SetUp();
        m_strLog = m_strWorkFolder + L"\\client.log";
        m_strScript = m_strWorkFolder + L"\\client.txt";
        // The client learns this path only from a waitfile line in its script. The log and script
        // paths reach it through the environment, which a child process inherits.
        m_strCue = m_strWorkFolder + L"\\go";
        ::SetEnvironmentVariableW(L"KIV_CLIENT_LOG", m_strLog.c_str());
        ::SetEnvironmentVariableW(L"KIV_CLIENT_SCRIPT", m_strScript.c_str());
    }
    void TearDown() override
    {
        // The base goes first, so a client that ends with the room has had its chance before the
        // loop looks at it.
        RoomViewTest::TearDown();
        for (HANDLE hProcess : m_Processes)
        {
            // A timeout of 0 only polls: WAIT_TIMEOUT means the process still runs. The handle is
            // closed either way.
            if (::WaitForSingleObject(hProcess, 0) == WAIT_TIMEOUT)
                ::TerminateProcess(hProcess, 0);
            ::CloseHandle(hProcess);
        }
        ::SetEnvironmentVariableW(L"KIV_CLIENT_LOG", nullptr);
        ::SetEnvironmentVariableW(L"KIV_CLIENT_SCRIPT", nullptr);
    }

    // Serves the room, takes chair 1 of table 2 and waits until the client has announced
    // itself: the view, or null.
    CRoomView* SeatWithClient(const std::string& strScript)
    {
        // The script must be on disk before the seat below can start the client.
        LauncherTest::WriteFileText(m_strScript, strScript);
        CRoomView* pView = EnterAndServe(OwnUser(), {}, 0, 0);
        if (pView == nullptr)
            return nullptr;
        pView->OnTableLeftClick(2, 1);
        if (!WaitForRequest(MDM_GR_USER, SUB_GR_USER_SITDOWN))
            return nullptr;
        // The click only asks for the chair. This status is the server's answer that seats the own
        // user, and the launcher starts the client after it.
        SendAndSettle(MDM_GR_USER, SUB_GR_USER_STATUS, RoomWire::UserStatus(kOwnUserID, 2, 1, US_SIT));
        CClientLauncher& launcher = pView->GetClientLauncher();
        if (!WaitFor([&] { return launcher.IsGameClientRunning(); }))
            return nullptr;
        // The test's own handle keeps the process waitable after the launcher has dropped its
        // handle. SYNCHRONIZE serves the waits, PROCESS_TERMINATE the clean-up in TearDown.
        HANDLE hProcess = ::OpenProcess(SYNCHRONIZE | PROCESS_TERMINATE, FALSE, launcher.GetClientProcessId());
        if (hProcess != nullptr)
            m_Processes.push_back(hProcess);
        return pView;
    }
    std::vector<std::string> Log() const { return LauncherTest::ReadLines(m_strLog); }

    std::wstring m_strLog;
    std::wstring m_strScript;
    std::wstring m_strCue;
    // Owned here: TearDown closes each handle.
    std::vector<HANDLE> m_Processes;
};
} // namespace

TEST_F(RoomClient, ASeatStartsTheClientAndItsClosingStandsTheOwnUserUp)
{
    const std::string strCue(m_strCue.begin(), m_strCue.end());
    // The client stays open until the cue file appears, so the checks on the running client can't
    // race with its closing.
    CRoomView* pView = SeatWithClient("announce\nexpect 2 101\nwaitfile " + strCue + "\nclose\n");
    ASSERT_NE(nullptr, pView) << "the client never announced itself";
    CClientLauncher& launcher = pView->GetClientLauncher();
    EXPECT_EQ(launcher.GetClientProcessId(), WindowProcess(launcher.GetClientWnd()));
    const std::vector<std::string> log = Log();
    ASSERT_FALSE(log.empty());
    EXPECT_EQ("cmdline " + std::string("TestGameClient.exe /Transmittal:") +
                  LauncherTest::SignedHandle(launcher.GetChannelWnd()),
              log[0]);
    // No stand-up may go out while the client still runs; the cue below is what triggers it.
    EXPECT_EQ(0u, m_Peer.CountRequests(MDM_GR_USER, SUB_GR_USER_STANDUP));

    LauncherTest::WriteFileText(m_strCue, "go");
    ASSERT_TRUE(WaitForRequest(MDM_GR_USER, SUB_GR_USER_STANDUP));
    tagPeerRequest request;
    ASSERT_TRUE(m_Peer.LastRequest(MDM_GR_USER, SUB_GR_USER_STANDUP, request));
    // The size is checked before the copy, which would otherwise read past a shorter request.
    ASSERT_EQ(sizeof(tagUserStandUpRequest), request.Data.size());
    tagUserStandUpRequest standUp{};
    std::memcpy(&standUp, request.Data.data(), sizeof(standUp));
    EXPECT_EQ(2, standUp.wTableID);
    EXPECT_EQ(1, standUp.wChairID);
    EXPECT_EQ(1, standUp.cbForceLeave);
    EXPECT_EQ(0u, launcher.GetClientProcessId());
}

TEST_F(RoomClient, ALostRoomConnectionEndsTheClient)
{
    // The client stays deaf to the close request: the room must not leave it running.
    CRoomView* pView = SeatWithClient("onclose ignore\nannounce\nexpect 2 101\nhang\n");
    ASSERT_NE(nullptr, pView) << "the client never announced itself";
    ASSERT_EQ(1u, m_Processes.size());

    m_Kit.m_nYesNoAnswer = IDNO;
    m_Peer.Disconnect();
    ASSERT_TRUE(WaitForStatus(ROOM_STATUS_FAILED));
    // The timeout is 0, so the process must already have ended by the time the room reports the
    // failure.
    EXPECT_EQ(DWORD(WAIT_OBJECT_0), ::WaitForSingleObject(m_Processes[0], 0));
    EXPECT_EQ(0u, pView->GetClientLauncher().GetClientProcessId());
    // Read after the process has ended, so the log can't grow any more.
    const std::vector<std::string> log = Log();
    EXPECT_NE(log.end(), std::find(log.begin(), log.end(), "recv 2 100 0")) << "it was asked first";
}
} // namespace RoomTest
