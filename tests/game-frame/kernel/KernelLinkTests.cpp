// The kernel's link to the lobby: loading, the command line, the announcement, game traffic
// both ways, the close request and the sender check.
#include <windows.h>

#include <gtest/gtest.h>

#include <cwctype>

#include "platform/conduit/Conduit.h"
#include "tests/game-frame/kernel/KernelTestSupport.h"
#include "tests/support/Pump.h"

using namespace KernelTest;

namespace {

// Asks the module's exported factory for one interface per case. An older sub version of the same
// interface is answered, while a newer sub version, another main version or an interface the
// kernel does not implement yields null. Each object that is created must then lead to the same
// two further interfaces, whichever one it was asked for.
TEST(KernelLoadTest, AnswersItsFourInterfacesAtCompatibleVersionsOnly)
{
    struct Case
    {
        const GUID* pGuid;
        DWORD dwVersion;
        bool bAnswers;
    } const cases[] = {
        {&IID_IClientKernel, KIV_INTERFACE_VERSION, true},
        {&IID_IUnknownEx, KIV_INTERFACE_VERSION, true},
        {&IID_IConduitSink, KIV_INTERFACE_VERSION, true},
        {&IID_IUserManagerSink, KIV_INTERFACE_VERSION, true},
        {&IID_IClientKernelStamp, KIV_INTERFACE_VERSION, true},
        {&IID_IClientKernel, 0x06010000, true},  // an older sub version
        {&IID_IClientKernel, 0x06010200, false}, // a newer one than the kernel's
        {&IID_IClientKernel, 0x07010100, false},
        {&IID_IClientKernelSink, KIV_INTERFACE_VERSION, false},
    };
    HMODULE hModule = LoadLibraryW(TABLESHELL_MODULE_NAME);
    ASSERT_NE(nullptr, hModule);
    // The detour through void (*)() leaves the address unchanged. It is the usual way to turn a
    // FARPROC into another function type without a cast warning.
    auto factory = reinterpret_cast<PKIV_COMPONENT_FACTORY>(
        reinterpret_cast<void (*)()>(GetProcAddress(hModule, "CreateClientKernel")));
    ASSERT_NE(nullptr, factory);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << std::hex << c.pGuid->Data1 << " " << c.dwVersion);
        void* answer = factory(*c.pGuid, c.dwVersion);
        EXPECT_EQ(c.bAnswers, answer != nullptr);
        if (answer == nullptr)
            continue;
        // Every part reaches the same object.
        auto* pPart = static_cast<IUnknownEx*>(answer);
        // The factory returns a void pointer, and casting that to IUnknownEx adjusts no address.
        // This works only if an answered interface begins with its IUnknownEx part.
        auto* pKernel = static_cast<IClientKernel*>(pPart->QueryInterface(IID_IClientKernel, KIV_INTERFACE_VERSION));
        ASSERT_NE(nullptr, pKernel);
        auto* pStamp =
            static_cast<IClientKernelStamp*>(pKernel->QueryInterface(IID_IClientKernelStamp, KIV_INTERFACE_VERSION));
        ASSERT_NE(nullptr, pStamp);
        // The text is copied while the object is alive, since the returned pointer belongs to the
        // kernel.
        const std::wstring stamp = pStamp->GetKernelStamp();
        // 36 characters are 32 hexadecimal digits and 4 hyphens in groups of 8, 4, 4, 4 and 12,
        // which puts the hyphens at indexes 8, 13, 18 and 23. Letters must be upper case; decimal
        // digits pass because iswlower is false for them.
        ASSERT_EQ(36u, stamp.size());
        for (size_t i = 0; i < stamp.size(); ++i)
        {
            const bool bHyphen = i == 8 || i == 13 || i == 18 || i == 23;
            EXPECT_TRUE(bHyphen ? stamp[i] == L'-' : (iswxdigit(stamp[i]) && !iswlower(stamp[i]))) << i;
        }
        // One Release ends the object. The two pointers from QueryInterface are not released
        // separately.
        pPart->Release();
    }
    // The objects' code lives in the module, so it is unloaded only after the last Release.
    FreeLibrary(hModule);
}

class KernelCommandLineTest : public KernelTest::KernelTest
{
};

// Only a value naming a window, read in at most 31 characters, links the client.
TEST_F(KernelCommandLineTest, LinksOnlyToAnExistingWindowNamedInThirtyOneCharacters)
{
    const std::wstring lobby = std::to_wstring(reinterpret_cast<LONG_PTR>(m_Lobby.Window()));
    // Leading zeros set the length without changing the number. For a six-digit handle, 25 zeros
    // fill the value to exactly 31 characters and it still links. The cut case has 26 zeros, the
    // handle and a 7, 33 in all; the first 31 lose the 7 and the handle's last digit, leaving
    // another number.
    struct Case
    {
        std::wstring commandLine;
        bool bLinked;
    } const cases[] = {
        {L"Game.exe", false},
        {L"Game.exe /Transmittal:", false},
        {L"Game.exe /Transmittal:" + lobby, true},
        {L"Game.exe /Other:1 /Transmittal:" + lobby + L" /More", true},
        {L"Game.exe /Transmittal:" + std::wstring(31 - lobby.size(), L'0') + lobby, true},
        // Cut to 31 characters, the value names no window.
        {L"Game.exe /Transmittal:" + std::wstring(32 - lobby.size(), L'0') + lobby + L"7", false},
        {L"Game.exe /Transmittal:123456789", false},
        {L"Game.exe /transmittal:" + lobby, false},
    };
    for (const Case& c : cases)
    {
        // Narrowing character by character is enough here because the command lines are plain
        // ASCII.
        SCOPED_TRACE(testing::Message() << std::string(c.commandLine.begin(), c.commandLine.end()));
        // A fresh kernel for each case, apart from the fixture's own, so no link carries over from
        // the case before.
        CClientKernelHelper kernel;
        ASSERT_TRUE(kernel.LoadComponent());
        ASSERT_TRUE(kernel->InitClientKernel(c.commandLine.c_str()));
        // InitClientKernel succeeds with or without a lobby. The mode is already settled here,
        // before ConnectLobby is called.
        EXPECT_EQ(!c.bLinked, kernel->IsSingleMode());
        EXPECT_EQ(c.bLinked, kernel->ConnectLobby());
        EXPECT_EQ(c.bLinked, kernel->SendSocketData(MDM_GF_GAME, 1));
    }
    // A null command line is refused outright, unlike one that merely lacks the switch.
    EXPECT_FALSE(Kernel()->InitClientKernel(nullptr));
}

class KernelLinkTest : public KernelTest::KernelTest
{
};

TEST_F(KernelLinkTest, AnnouncesItselfAndRegistersItsUserManager)
{
    Link();
    ASSERT_FALSE(m_Lobby.received.empty());
    EXPECT_EQ(IPC_MAIN_CONTROL, m_Lobby.received[0].wMainCmdID);
    EXPECT_EQ(IPC_SUB_START_FINISH, m_Lobby.received[0].wSubCmdID);
    EXPECT_TRUE(m_Lobby.received[0].data.empty());
    EXPECT_NE(nullptr, m_Environment.QueryGlobalModule(GLOBAL_MODULE_USER_MANAGER, IID_IGameUserManager,
                                                       KIV_INTERFACE_VERSION));
    EXPECT_EQ(L"Hornpool － Build 0.0.0.0", MainTitle());

    // Disconnecting tells the lobby with a close frame, which must be the very next packet after
    // the announcement.
    EXPECT_TRUE(Kernel()->DisconnectLobby());
    ASSERT_TRUE(WaitFor([&] { return m_Lobby.received.size() >= 2; }));
    EXPECT_EQ(IPC_SUB_CLOSE_FRAME, m_Lobby.received[1].wSubCmdID);
    // The channel is stopped: nothing reaches the kernel any more.
    EXPECT_FALSE(m_Lobby.Send(KernelChannel(), IPC_MAIN_SOCKET, IPC_SUB_SOCKET_RECV, SocketPacket(MDM_GF_GAME, 1)));
}

TEST_F(KernelLinkTest, AGameMessageCrossesEachWay)
{
    ConfigureStandardTable();
    const std::vector<BYTE> payload = {1, 2, 3, 4, 5};
    LobbySend(IPC_MAIN_SOCKET, IPC_SUB_SOCKET_RECV, SocketPacket(MDM_GF_GAME, 105, payload));
    // The sink's text reads main command, sub command, data size: 200, 105 and the 5 bytes of the
    // payload.
    ASSERT_TRUE(WaitFor([&] { return m_Sink.Count("socket 200 105 5") == 1; }));
    EXPECT_EQ(payload, m_Sink.sockets.back().data);

    std::vector<BYTE> reply = {9, 8, 7};
    ASSERT_TRUE(Kernel()->SendSocketData(MDM_GF_GAME, 3, reply.data(), static_cast<WORD>(reply.size())));
    ASSERT_TRUE(Kernel()->SendSocketData(MDM_GF_GAME, 4));
    ASSERT_TRUE(WaitFor([&] { return m_Lobby.SocketSends().size() >= 3; }));
    const std::vector<Packet> sends = m_Lobby.SocketSends();
    // The game option of the configuration first, then the two commands.
    EXPECT_EQ(SUB_GF_GAME_OPTION, sends[0].wSubCmdID);
    EXPECT_EQ(MDM_GF_GAME, sends[1].wMainCmdID);
    EXPECT_EQ(3, sends[1].wSubCmdID);
    EXPECT_EQ(reply, sends[1].data);
    EXPECT_EQ(4, sends[2].wSubCmdID);
    EXPECT_TRUE(sends[2].data.empty());
    EXPECT_EQ(0u, m_Sink.Count("close"));
}

TEST_F(KernelLinkTest, SendsUpToOnePacketOfServerDataAndNoMore)
{
    Link();
    std::vector<BYTE> largest(IPC_SOCKET_PAYLOAD_MAX, 0x5A);
    EXPECT_TRUE(Kernel()->SendSocketData(MDM_GF_GAME, 1, largest.data(), IPC_SOCKET_PAYLOAD_MAX));
    std::vector<BYTE> larger(IPC_SOCKET_PAYLOAD_MAX + 1, 0x5A);
    EXPECT_FALSE(Kernel()->SendSocketData(MDM_GF_GAME, 2, larger.data(), static_cast<WORD>(larger.size())));
    ASSERT_TRUE(WaitFor([&] { return !m_Lobby.SocketSends().empty(); }));
    // This packet serves as a marker. It is sent after the refused one, so once it has arrived,
    // the refused data would have been seen as well.
    EXPECT_TRUE(Kernel()->SendProcessData(IPC_MAIN_USER, IPC_SUB_KICK_USER));
    ASSERT_TRUE(WaitFor([&] { return m_Lobby.received.back().wMainCmdID == IPC_MAIN_USER; }));
    const std::vector<Packet> sends = m_Lobby.SocketSends();
    // Only Link() was called here, not a configuration, so no game option precedes the one packet.
    ASSERT_EQ(1u, sends.size());
    EXPECT_EQ(largest, sends[0].data);
}

TEST_F(KernelLinkTest, AGameMessageTheEngineRefusesClosesTheClient)
{
    ConfigureStandardTable();
    // Makes the sink turn the message down. The kernel treats that as fatal and asks for the
    // close.
    m_Sink.bTakeGame = false;
    LobbySend(IPC_MAIN_SOCKET, IPC_SUB_SOCKET_RECV, SocketPacket(MDM_GF_GAME, 105, {1}));
    ASSERT_TRUE(WaitFor([&] { return m_Sink.Count("close") == 1; }));
}

TEST_F(KernelLinkTest, CloseRequestClosesAndStopsEverySend)
{
    ConfigureStandardTable();
    LobbySend(IPC_MAIN_CONTROL, IPC_SUB_CLOSE_REQUEST);
    ASSERT_TRUE(WaitFor([&] { return m_Sink.Count("close") == 1; }));
    // Counted once the close has been reported, so the comparison at the end covers just the
    // refused calls below.
    const size_t sent = m_Lobby.received.size();
    EXPECT_FALSE(Kernel()->SendSocketData(MDM_GF_GAME, 1));
    EXPECT_FALSE(Kernel()->SendProcessData(IPC_MAIN_CONTROL, IPC_SUB_CLOSE_FRAME));
    EXPECT_TRUE(Kernel()->IsSingleMode());
    EXPECT_FALSE(Kernel()->DisconnectLobby());
    KivTest::DispatchPending();
    EXPECT_EQ(sent, m_Lobby.received.size());
}

TEST_F(KernelLinkTest, APacketFromAnotherWindowIsDropped)
{
    ConfigureStandardTable();
    // Each of these packets would leave a trace if it were accepted: a socket event, a close, and
    // a reset because the own user would leave the table. The same game message from the lobby
    // then arrives, so the sender made the difference.
    StrangerSend(IPC_MAIN_SOCKET, IPC_SUB_SOCKET_RECV, SocketPacket(MDM_GF_GAME, 106, {1, 2}));
    StrangerSend(IPC_MAIN_CONTROL, IPC_SUB_CLOSE_REQUEST);
    StrangerSend(IPC_MAIN_USER, IPC_SUB_USER_STATUS, UserStatus(kOwnUserID, kOwnTable, kOwnChair, US_FREE));
    Settle();
    EXPECT_EQ(0u, m_Sink.Count("socket 200 106 2"));
    EXPECT_EQ(0u, m_Sink.Count("close"));
    EXPECT_EQ(0u, m_Sink.Count("reset"));
    EXPECT_NE(nullptr, Kernel()->GetMeUserItem());
    // The lobby is still heard.
    LobbySend(IPC_MAIN_SOCKET, IPC_SUB_SOCKET_RECV, SocketPacket(MDM_GF_GAME, 106, {1, 2}));
    ASSERT_TRUE(WaitFor([&] { return m_Sink.Count("socket 200 106 2") == 1; }));
}

} // namespace
