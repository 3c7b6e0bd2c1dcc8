// The road from a seat to a running game client, end to end: the in-process lobby enters a
// room of the stand-in server (a real process on 127.0.0.1), a granted seat makes the
// room's launcher start the build's scripted game client as a real process, and the
// client's log shows what crossed the channel byte for byte. The stand-in's table script
// echoes game messages and its log shows what reached the server.
#include "tests/foyer/e2e/RoomEndToEndSupport.h"

#include "lobby/room/res/RoomViewResource.h"

#include "platform/keel/KivService.h"
#include "shared/ChannelRecords.h"
#include "shared/wire/WireMessage.h"
#include "tests/foyer/room/launcher/LauncherTestSupport.h"

#include <cstdio>
#include <string>
#include <vector>

namespace
{
using namespace EndToEnd;
using LauncherTest::Hex;
using LauncherTest::ReadLines;
using LauncherTest::SignedHandle;
using LauncherTest::WriteFileText;

constexpr WORD kServerID = 71;
constexpr WORD kKindID = 301;
constexpr DWORD kOwnUserID = 10001; // "demo" of the sample
constexpr DWORD kOwnGameID = 880001;
constexpr DWORD kClientTimeout = 15000;
constexpr LPCWSTR kClientProgram = L"TestGameClient.exe";

// The little-endian bytes of a value, in the client log's hex.
std::string LE(DWORD dwValue, int nBytes)
{
    std::vector<BYTE> bytes;
    for (int i = 0; i < nBytes; ++i)
        bytes.push_back(static_cast<BYTE>(dwValue >> (8 * i)));
    return Hex(bytes);
}

// UTF-16LE with its terminator, in the client log's hex.
std::string TextHex(const std::wstring& text)
{
    std::string out;
    for (wchar_t ch : text)
        out += LE(ch, 2);
    return out + "0000";
}

// The bytes of "fill <n>" in the client's script, and of the stand-in's "game" event.
std::string PatternHex(size_t nSize, unsigned nWrap)
{
    std::vector<BYTE> bytes;
    for (size_t i = 0; i < nSize; ++i)
        bytes.push_back(static_cast<BYTE>(i % nWrap));
    return Hex(bytes);
}

// A log line "recv <main> <sub> <size> <hex>", split.
struct Received
{
    WORD wMain = 0;
    WORD wSub = 0;
    size_t nSize = 0;
    std::string hex;
};

std::vector<Received> ReceivedIn(const std::vector<std::string>& lines)
{
    std::vector<Received> packets;
    for (const std::string& line : lines)
    {
        if (line.rfind("recv ", 0) != 0)
            continue;
        Received packet;
        char szHex[2] = "";
        unsigned uMain = 0, uSub = 0, uSize = 0;
        if (sscanf(line.c_str(), "recv %u %u %u%1s", &uMain, &uSub, &uSize, szHex) < 3)
            continue;
        packet.wMain = WORD(uMain);
        packet.wSub = WORD(uSub);
        packet.nSize = uSize;
        const size_t nHex = line.find(' ', line.find(' ', line.find(' ', 5) + 1) + 1);
        if (nHex != std::string::npos)
            packet.hex = line.substr(nHex + 1);
        packets.push_back(packet);
    }
    return packets;
}

size_t CountOf(const std::vector<Received>& packets, WORD wMain, WORD wSub)
{
    size_t n = 0;
    for (const Received& packet : packets)
        n += packet.wMain == wMain && packet.wSub == wSub ? 1 : 0;
    return n;
}

std::vector<std::wstring> g_Refusals;
void KeepRefusal(LPCWSTR pszLine)
{
    g_Refusals.emplace_back(pszLine);
}

class ChannelEndToEnd : public RoomLobbyTest
{
protected:
    void SetUp() override
    {
        WCHAR szTemp[MAX_PATH];
        ASSERT_NE(0u, ::GetTempPathW(MAX_PATH, szTemp));
        std::wstring strName;
        for (const char* p = ::testing::UnitTest::GetInstance()->current_test_info()->name(); *p != 0; ++p)
            strName += isalnum(static_cast<unsigned char>(*p)) ? wchar_t(*p) : L'_';
        m_strFolder = std::wstring(szTemp) + L"kiv-channel-" + std::to_wstring(::GetCurrentProcessId()) + L"-" + strName;
        ::CreateDirectoryW(m_strFolder.c_str(), nullptr);
        g_Refusals.clear();
        SetWireRefusalSink(KeepRefusal);
        RoomLobbyTest::SetUp();
    }
    void TearDown() override
    {
        RoomLobbyTest::TearDown();
        for (HANDLE hProcess : m_Processes)
        {
            if (::WaitForSingleObject(hProcess, 0) == WAIT_TIMEOUT)
                ::TerminateProcess(hProcess, 0);
            ::WaitForSingleObject(hProcess, 5000);
            ::CloseHandle(hProcess);
        }
        SetWireRefusalSink(nullptr);
        ::SetEnvironmentVariableW(L"KIV_CLIENT_SCRIPT", nullptr);
        ::SetEnvironmentVariableW(L"KIV_CLIENT_LOG", nullptr);
        for (const std::wstring& strFile : m_Files)
            ::DeleteFileW(strFile.c_str());
        ::RemoveDirectoryW(m_strFolder.c_str());
    }

    // A quiet room of four tables whose game server echoes every 100/x; 100/20 and 100/22
    // ask it to push a message of 64 and of 10229 bytes.
    std::string ScenarioAddition() const override
    {
        return "[room]\nserver-id = 71\nkind-id = 301\nsort-id = 6\nname = 通道房\ntables = 4\nchairs = 4\n"
               "server-type = 1\n"
               "event = on 100/20 game 100/21 64\n"
               "event = on 100/22 game 100/23 10229\n"
               "table-script = echo 100/*\n";
    }

    std::wstring Path(const std::wstring& strName)
    {
        const std::wstring strPath = m_strFolder + L"\\" + strName;
        m_Files.push_back(strPath);
        return strPath;
    }
    std::string PathUtf8(const std::wstring& strName) { return LauncherTest::Utf8Of(Path(strName).c_str()); }

    // The script and log of the next client the lobby starts (its environment passes them).
    void UseClient(const std::wstring& strName, const std::string& strScript)
    {
        WriteFileText(Path(strName + L".txt"), strScript);
        ::SetEnvironmentVariableW(L"KIV_CLIENT_SCRIPT", Path(strName + L".txt").c_str());
        ::SetEnvironmentVariableW(L"KIV_CLIENT_LOG", Path(strName + L".log").c_str());
        ::DeleteFileW(Path(strName + L".log").c_str());
    }
    std::vector<std::string> ClientLog(const std::wstring& strName) { return ReadLines(Path(strName + L".log")); }
    bool WaitForClientLine(const std::wstring& strName, const std::string& strLine, DWORD dwTimeout = kClientTimeout)
    {
        return PumpUntil(
            [&] {
                const std::vector<std::string> lines = ClientLog(strName);
                return std::find(lines.begin(), lines.end(), strLine) != lines.end();
            },
            dwTimeout);
    }
    void Cue(const std::wstring& strName) { WriteFileText(Path(strName), "cue"); }

    // Sits the own user down on a real click; the server's grant starts the client.
    ::testing::AssertionResult Sit(CRoomView* pRoom, WORD wTable, WORD wChair)
    {
        IClientUserItem* pMe = pRoom->GetMeUserItem();
        if (pMe == nullptr)
            return ::testing::AssertionFailure() << "no own user";
        static_cast<ITableGridViewSink*>(pRoom)->OnTableLeftClick(wTable, wChair);
        if (!PumpUntil([&] { return pMe->GetTableID() == wTable && pMe->GetChairID() == wChair; }, 10000))
            return ::testing::AssertionFailure() << "the server did not seat the own user";
        if (!PumpUntil([&] { return pRoom->GetClientLauncher().GetClientProcessId() != 0; }, 5000))
            return ::testing::AssertionFailure() << "no client was started";
        return ::testing::AssertionSuccess();
    }

    // A handle of the test's own to the room's client, ended in TearDown if still running.
    HANDLE HoldClient(CRoomView* pRoom)
    {
        HANDLE hProcess = ::OpenProcess(SYNCHRONIZE | PROCESS_TERMINATE | PROCESS_QUERY_INFORMATION, FALSE,
                                        pRoom->GetClientLauncher().GetClientProcessId());
        if (hProcess != nullptr)
            m_Processes.push_back(hProcess);
        return hProcess;
    }

    bool WaitConnected(CRoomView* pRoom, const std::wstring& strName)
    {
        if (PumpUntil([&] { return pRoom->GetClientLauncher().IsGameClientRunning(); }, kClientTimeout))
            return true;
        for (const std::string& line : ClientLog(strName))
            ADD_FAILURE() << "client: " << line;
        return false;
    }

    // A client the lobby did not start, aimed at the room's channel window.
    HANDLE StartRogue(CRoomView* pRoom, const std::wstring& strName, const std::string& strScript)
    {
        WriteFileText(Path(strName + L".txt"), strScript);
        WCHAR szFolder[MAX_PATH] = L"";
        if (!CKivService::GetWorkDirectory(szFolder, MAX_PATH))
            return nullptr;
        const std::wstring strProgram = std::wstring(szFolder) + L"\\" + kClientProgram;
        const std::string strHandle = SignedHandle(pRoom->GetClientLauncher().GetChannelWnd());
        std::wstring strCommandLine =
            std::wstring(kClientProgram) + L" --rogue " + std::wstring(strHandle.begin(), strHandle.end());
        WCHAR szScript[MAX_PATH] = L"", szLog[MAX_PATH] = L"";
        ::GetEnvironmentVariableW(L"KIV_CLIENT_SCRIPT", szScript, MAX_PATH);
        ::GetEnvironmentVariableW(L"KIV_CLIENT_LOG", szLog, MAX_PATH);
        ::SetEnvironmentVariableW(L"KIV_CLIENT_SCRIPT", Path(strName + L".txt").c_str());
        ::SetEnvironmentVariableW(L"KIV_CLIENT_LOG", Path(strName + L".log").c_str());
        STARTUPINFOW si = {};
        si.cb = sizeof(si);
        PROCESS_INFORMATION pi = {};
        const BOOL bStarted = ::CreateProcessW(strProgram.c_str(), strCommandLine.data(), nullptr, nullptr, FALSE, 0,
                                               nullptr, nullptr, &si, &pi);
        ::SetEnvironmentVariableW(L"KIV_CLIENT_SCRIPT", szScript);
        ::SetEnvironmentVariableW(L"KIV_CLIENT_LOG", szLog);
        if (!bStarted)
            return nullptr;
        ::CloseHandle(pi.hThread);
        m_Processes.push_back(pi.hProcess);
        return pi.hProcess;
    }

    static bool Ended(HANDLE hProcess) { return ::WaitForSingleObject(hProcess, 0) == WAIT_OBJECT_0; }

    // The server's lines of this room that hold every one of the words.
    size_t ServerLines(const std::vector<std::string>& words) const
    {
        size_t n = 0;
        const std::string room = "room " + std::to_string(kServerID) + " ";
        for (const std::string& line : m_Server.LogLines())
        {
            bool bAll = line.rfind(room, 0) == 0;
            for (const std::string& word : words)
                bAll = bAll && line.find(word) != std::string::npos;
            n += bAll ? 1 : 0;
        }
        return n;
    }
    // The server stood the own user up from table 0 chair 0, this many times.
    bool WaitForStandUps(size_t nCount, DWORD dwTimeout = kClientTimeout) const
    {
        return PumpUntil([&] { return ServerLines({" stand ", " 10001 0 0 ok"}) >= nCount; }, dwTimeout);
    }

    std::wstring m_strFolder;
    std::vector<std::wstring> m_Files;
    std::vector<HANDLE> m_Processes;
};

// The configuration the client gets: the server attribute with the seat, the own user and
// the room; the own user's record; the end. A second start while it runs sends it again.
TEST_F(ChannelEndToEnd, AGrantedSeatStartsTheClientWithTheChannelAndFeedsItTheConfigurationAndAStartAgainResendsIt)
{
    CRoomView* pRoom = EnterRoom(L"通道房");
    ASSERT_NE(nullptr, pRoom);
    UseClient(L"client", "announce\nhang\n");
    ASSERT_TRUE(Sit(pRoom, 2, 1));
    HANDLE hClient = HoldClient(pRoom);
    ASSERT_NE(nullptr, hClient);
    ASSERT_TRUE(WaitConnected(pRoom, L"client"));
    ASSERT_TRUE(WaitForClientLine(L"client", "recv 3 104 0"));

    std::vector<std::string> lines = ClientLog(L"client");
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ("cmdline TestGameClient.exe /Transmittal:" + SignedHandle(pRoom->GetClientLauncher().GetChannelWnd()),
              lines[0]);

    std::vector<Received> packets = ReceivedIn(lines);
    std::vector<std::string> order;
    for (const Received& packet : packets)
        order.push_back(std::to_string(packet.wMain) + "/" + std::to_string(packet.wSub));
    // The tables, the attribute, the own user (alone at the table), the end; then activate.
    const std::vector<std::string> first = {"3/100", "3/101", "3/103", "3/102", "4/100", "3/104", "2/101"};
    ASSERT_GE(order.size(), first.size());
    EXPECT_EQ(first, std::vector<std::string>(order.begin(), order.begin() + first.size()));

    const Received attribute = packets[3]; // copies: the list is read anew below
    ASSERT_EQ(sizeof(tagIPCServerAttribute), attribute.nSize);
    EXPECT_EQ(LE(2, 2) + LE(1, 2) + LE(kOwnUserID, 4), attribute.hex.substr(0, 16)) << "table, chair, user";
    EXPECT_EQ(LE(kKindID, 2) + LE(kServerID, 2) + LE(1, 2), attribute.hex.substr(32, 12)) << "kind, room, type";
    EXPECT_EQ(TextHex(L"通道房"), attribute.hex.substr(56, TextHex(L"通道房").size())) << "the room's name";

    const Received own = packets[4];
    ASSERT_GT(own.nSize, sizeof(tagIPCUserInfoHead));
    EXPECT_EQ(LE(kOwnGameID, 4) + LE(kOwnUserID, 4), own.hex.substr(2, 16)) << "game id, user id";
    EXPECT_EQ(LE(2, 2) + LE(1, 2) + LE(US_SIT, 1), own.hex.substr(44, 10)) << "seat and status";
    // The first extra: the nickname, {size, type} and the text with its terminator.
    const std::string nick = LE(10, 2) + LE(DTP_IPC_NICK_NAME, 2) + TextHex(L"试玩玩家");
    EXPECT_EQ(nick, own.hex.substr(2 * sizeof(tagIPCUserInfoHead), nick.size()));

    // A re-seat starts it again: the same process is told the seat and users anew.
    const DWORD dwProcessId = pRoom->GetClientLauncher().GetClientProcessId();
    ASSERT_TRUE(pRoom->GetClientLauncher().StartGameClient(kClientProgram));
    ASSERT_TRUE(PumpUntil([&] { return CountOf(ReceivedIn(ClientLog(L"client")), 2, 101) == 2; }, kClientTimeout));
    lines = ClientLog(L"client");
    packets = ReceivedIn(lines);
    order.clear();
    for (size_t i = first.size(); i < packets.size(); ++i)
        order.push_back(std::to_string(packets[i].wMain) + "/" + std::to_string(packets[i].wSub));
    EXPECT_EQ((std::vector<std::string>{"3/102", "4/100", "3/104", "2/101"}), order) << "no tables the second time";
    EXPECT_EQ(attribute.hex, packets[first.size()].hex);
    EXPECT_EQ(own.hex, packets[first.size() + 1].hex);
    size_t nStarts = 0;
    for (const std::string& line : lines)
        nStarts += line.rfind("cmdline ", 0) == 0 ? 1 : 0;
    EXPECT_EQ(1u, nStarts) << "no second process";
    EXPECT_EQ(dwProcessId, pRoom->GetClientLauncher().GetClientProcessId());
    EXPECT_FALSE(Ended(hClient));
}

// Game messages cross intact both ways up to the largest payload a channel packet holds;
// the server's push one byte larger is dropped by the lobby with its log line.
TEST_F(ChannelEndToEnd, GameMessagesCrossIntactUpToTheLargestPacketAndALargerServerPushIsDropped)
{
    CRoomView* pRoom = EnterRoom(L"通道房");
    ASSERT_NE(nullptr, pRoom);
    UseClient(L"client", "timeout 20000\nannounce\nexpect 3 104\n"
                         "send 100 1 ab\nexpect 1 2 5\n"
                         "send 100 2 fill 10228\nexpect 1 2 10232\n"
                         "send 100 20\nexpect 1 2 68\n"
                         "send 100 22\nsend 100 3 cd\nexpect 1 2 5\n"
                         "hang\n");
    ASSERT_TRUE(Sit(pRoom, 0, 0));
    ASSERT_NE(nullptr, HoldClient(pRoom));
    ASSERT_TRUE(WaitConnected(pRoom, L"client"));
    // The marker behind the large push: the server sent both on one link, in order.
    ASSERT_TRUE(WaitForClientLine(L"client", "recv 1 2 5 64000300cd", 30000));

    std::vector<Received> game;
    for (const Received& packet : ReceivedIn(ClientLog(L"client")))
        if (packet.wMain == IPC_MAIN_SOCKET)
            game.push_back(packet);
    ASSERT_EQ(4u, game.size());
    EXPECT_EQ("64000100ab", game[0].hex);
    EXPECT_EQ(10232u, game[1].nSize);
    EXPECT_TRUE(game[1].hex == "64000200" + PatternHex(10228, 256)) << "the 10228 bytes came back changed";
    EXPECT_EQ("64001500" + PatternHex(64, 251), game[2].hex) << "the server's own push";
    EXPECT_EQ("64000300cd", game[3].hex);

    // The server got what the client sent, at its size.
    EXPECT_EQ(1u, ServerLines({" game ", " 10001 100/1 1 "}));
    EXPECT_EQ(1u, ServerLines({" game ", " 10001 100/2 10228 "}));
    EXPECT_EQ(1u, ServerLines({" event game 100/23 10229"})) << "the server pushed it";
    EXPECT_NE(g_Refusals.end(), std::find(g_Refusals.begin(), g_Refusals.end(), L"refused 100/23 size 10229 too-long"))
        << g_Refusals.size() << " refusals";
}

// Another process aimed at the lobby's channel is not taken for the client, before the
// client's announcement or after it: neither its announcement nor its packets nor its
// closing count.
TEST_F(ChannelEndToEnd, ARogueProcessOnTheChannelIsIgnoredBeforeAndAfterTheClientAnnounces)
{
    CRoomView* pRoom = EnterRoom(L"通道房");
    ASSERT_NE(nullptr, pRoom);
    UseClient(L"client", "timeout 30000\nwaitfile " + PathUtf8(L"go") + "\nannounce\nwaitfile " +
                             PathUtf8(L"again") + "\nsend 100 5 01\nexpect 1 2 5\nhang\n");
    ASSERT_TRUE(Sit(pRoom, 0, 0));
    HANDLE hClient = HoldClient(pRoom);
    ASSERT_NE(nullptr, hClient);
    CClientLauncher& launcher = pRoom->GetClientLauncher();

    HANDLE hRogue = StartRogue(pRoom, L"rogue1", "announce\nsend 100 7 ee\nexit 0\n");
    ASSERT_NE(nullptr, hRogue);
    ASSERT_TRUE(PumpUntil([&] { return Ended(hRogue); }, kClientTimeout));
    PumpAsTheLobbyDoes(200); // the channel's queue is served from the lobby's loop
    EXPECT_EQ(nullptr, launcher.GetClientWnd()) << "the rogue was taken for the client";

    Cue(L"go");
    ASSERT_TRUE(WaitConnected(pRoom, L"client"));
    const HWND hWndClient = launcher.GetClientWnd();
    DWORD dwOwner = 0;
    ::GetWindowThreadProcessId(hWndClient, &dwOwner);
    EXPECT_EQ(launcher.GetClientProcessId(), dwOwner);

    hRogue = StartRogue(pRoom, L"rogue2", "announce\nsend 100 7 ee\nraw 2 2\nexit 0\n");
    ASSERT_NE(nullptr, hRogue);
    ASSERT_TRUE(PumpUntil([&] { return Ended(hRogue); }, kClientTimeout));
    // The client's own message after the rogue's has come back: the rogue's were served.
    Cue(L"again");
    ASSERT_TRUE(WaitForClientLine(L"client", "recv 1 2 5 6400050001"));
    EXPECT_TRUE(launcher.IsGameClientRunning()) << "the rogue's closing was taken";
    EXPECT_EQ(hWndClient, launcher.GetClientWnd());
    EXPECT_EQ(0u, ServerLines({" game ", " 100/7 "})) << "a rogue's packet reached the server";
    EXPECT_EQ(0u, ServerLines({" stand "}));
    EXPECT_EQ(0, pRoom->GetMeUserItem()->GetTableID());
    EXPECT_FALSE(Ended(hClient));
}

// The watch: a client that never announces itself is given up and one that was killed is
// noticed; each time the own user is stood up at the server.
TEST_F(ChannelEndToEnd, AClientThatNeverAnnouncesOrIsKilledIsNoticedAndTheOwnUserStoodUp)
{
    CRoomView* pRoom = EnterRoom(L"通道房");
    ASSERT_NE(nullptr, pRoom);
    IClientUserItem* pMe = pRoom->GetMeUserItem();
    ASSERT_NE(nullptr, pMe);
    CClientLauncher& launcher = pRoom->GetClientLauncher();
    launcher.SetTimingForTest(1500, 1000, 500);

    UseClient(L"silent", "hang\n");
    ASSERT_TRUE(Sit(pRoom, 0, 0));
    HANDLE hSilent = HoldClient(pRoom);
    ASSERT_NE(nullptr, hSilent);
    ASSERT_TRUE(WaitForStandUps(1)) << "the silent client was not given up";
    EXPECT_TRUE(PumpUntil([&] { return pMe->GetTableID() == INVALID_TABLE; }, 10000));
    EXPECT_EQ(0u, launcher.GetClientProcessId());
    ::TerminateProcess(hSilent, 0);

    UseClient(L"killed", "announce\nhang\n");
    ASSERT_TRUE(Sit(pRoom, 0, 0));
    HANDLE hKilled = HoldClient(pRoom);
    ASSERT_NE(nullptr, hKilled);
    ASSERT_TRUE(WaitConnected(pRoom, L"killed"));
    ASSERT_TRUE(::TerminateProcess(hKilled, 9));
    ASSERT_TRUE(WaitForStandUps(2)) << "the killed client was not noticed";
    EXPECT_TRUE(PumpUntil([&] { return pMe->GetTableID() == INVALID_TABLE; }, 10000));
    EXPECT_FALSE(launcher.IsGameClientRunning());
    EXPECT_EQ(0u, launcher.GetClientProcessId());
}

// Standing up tells the client the own user's new status; leaving the room asks the client
// to close, and one that ignores it is ended.
TEST_F(ChannelEndToEnd, StandingUpTellsTheClientAndLeavingTheRoomClosesItOrEndsOneThatIgnoresIt)
{
    CRoomView* pRoom = EnterRoom(L"通道房");
    ASSERT_NE(nullptr, pRoom);
    UseClient(L"polite", "onclose exit 7\nannounce\nhang\n");
    ASSERT_TRUE(Sit(pRoom, 1, 3));
    HANDLE hPolite = HoldClient(pRoom);
    ASSERT_NE(nullptr, hPolite);
    ASSERT_TRUE(WaitConnected(pRoom, L"polite"));

    ASSERT_TRUE(pRoom->PerformStandUp(1, 3));
    const std::string status = LE(kOwnUserID, 4) + LE(INVALID_TABLE, 2) + LE(INVALID_CHAIR, 2) + LE(US_FREE, 1);
    ASSERT_TRUE(PumpUntil(
        [&] {
            for (const Received& packet : ReceivedIn(ClientLog(L"polite")))
                if (packet.wMain == IPC_MAIN_USER && packet.wSub == IPC_SUB_USER_STATUS &&
                    packet.nSize == sizeof(tagIPCUserStatus) && packet.hex.compare(0, status.size(), status) == 0)
                    return true;
            return false;
        },
        kClientTimeout))
        << "the client was not told the own user stood up";

    ::PostMessageW(::GetDlgItem(pRoom->m_hWnd, IDC_ROOM_QUIT), BM_CLICK, 0, 0);
    ASSERT_TRUE(PumpUntil([this] { return Room() == nullptr; }, 10000)) << "the leave button";
    ASSERT_TRUE(PumpUntil([&] { return Ended(hPolite); }, kClientTimeout));
    DWORD dwExitCode = 0;
    ASSERT_TRUE(::GetExitCodeProcess(hPolite, &dwExitCode));
    EXPECT_EQ(7u, dwExitCode) << "the client did not close on its own";
    EXPECT_EQ("recv 2 100 0", ClientLog(L"polite").back());

    pRoom = EnterRoom(L"通道房");
    ASSERT_NE(nullptr, pRoom);
    pRoom->GetClientLauncher().SetTimingForTest(CClientLauncher::kStartedWatch, CClientLauncher::kConnectedWatch, 300);
    UseClient(L"stubborn", "onclose ignore\nannounce\nhang\n");
    ASSERT_TRUE(Sit(pRoom, 0, 0));
    HANDLE hStubborn = HoldClient(pRoom);
    ASSERT_NE(nullptr, hStubborn);
    ASSERT_TRUE(WaitConnected(pRoom, L"stubborn"));
    ::PostMessageW(::GetDlgItem(pRoom->m_hWnd, IDC_ROOM_QUIT), BM_CLICK, 0, 0);
    ASSERT_TRUE(PumpUntil([this] { return Room() == nullptr; }, 10000)) << "the leave button";
    EXPECT_TRUE(PumpUntil([&] { return Ended(hStubborn); }, kClientTimeout)) << "the stubborn client runs on";
    EXPECT_TRUE(WaitForClientLine(L"stubborn", "recv 2 100 0")) << "it was never asked";
}
} // namespace
