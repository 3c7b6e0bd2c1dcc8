/*
 * Drives the game kernel from a test while standing in for everything around it: the lobby, a
 * second sender, the sinks and the module environment. Packets go out through a channel end to the
 * kernel's window, and whatever the kernel sends or reports back is stored by recorders that tests
 * inspect afterwards. SetUp loads the components and attaches the recorders, and Link must then
 * learn the kernel's window before LobbySend, StrangerSend or Settle can reach it. The record
 * builders produce the byte layouts those sends carry. The main window is shared by the tests in
 * the process.
 */
#include <windows.h>

#include "tests/game-frame/kernel/KernelTestSupport.h"

#include <cstring>
#include <sstream>

#include "platform/framework/WinApp.h"
#include "platform/framework/Wnd.h"
#include "shared/DescribeData.h"
#include "tests/support/Pump.h"

namespace KernelTest {

namespace {

// The program's application object, and its main window: the kernel takes packets only
// once a main window exists.
CWinApp g_TestApp(L"KernelTests");
CWnd g_MainWnd;

// Sub-command reserved for the packets Settle sends. A test that used it for its own packet would
// find it in sockets but not in events.
constexpr WORD kMarkerSub = 9999;

std::string Utf8(LPCWSTR text)
{
    if (text == nullptr || *text == 0)
        return std::string();
    // With length -1 the count includes the terminating zero, so L"ab" gives n = 3 and a string of
    // 2 characters. The second call writes its third byte, a zero, over the string's own
    // terminator.
    int n = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    std::string out(n > 0 ? n - 1 : 0, '\0');
    if (n > 1)
        WideCharToMultiByte(CP_UTF8, 0, text, -1, out.data(), n, nullptr, nullptr);
    return out;
}

// Recorded packets are read after the callback has returned, so the bytes are copied. A null
// pointer gives an empty vector whatever wSize says.
std::vector<BYTE> Copy(const void* pData, WORD wSize)
{
    const BYTE* p = static_cast<const BYTE*>(pData);
    return p != nullptr ? std::vector<BYTE>(p, p + wSize) : std::vector<BYTE>();
}

// Lets the constructor's initializer list set one option and leave the others at their defaults.
ChannelOptions EndOptions(LPCWSTR pszClassName)
{
    ChannelOptions options;
    options.pszClassName = pszClassName;
    return options;
}

} // namespace

// ---- CChannelEnd

CChannelEnd::CChannelEnd(LPCWSTR pszClassName) : m_Channel(this, EndOptions(pszClassName)) {}

// The size travels as a WORD, so data must not exceed 65535 bytes. Empty data goes out as a null
// pointer with size 0.
bool CChannelEnd::Send(HWND hWndTarget, WORD wMain, WORD wSub, const std::vector<BYTE>& data)
{
    return m_Channel.SendData(hWndTarget, wMain, wSub, data.empty() ? nullptr : data.data(),
                              static_cast<WORD>(data.size()));
}

bool CChannelEnd::OnProcessMessage(WORD wMainCmdID, WORD wSubCmdID, void* pData, WORD wDataSize, HWND hWndSend)
{
    // The sender's window is kept as well, because Link takes the kernel's channel window from it.
    received.push_back(Packet{wMainCmdID, wSubCmdID, Copy(pData, wDataSize), hWndSend});
    return true;
}

// Unwraps the socket packets the kernel asked the lobby to send: the wrapped command pair replaces
// the outer one and the payload loses its head. A 10-byte packet yields 6 bytes of data.
std::vector<Packet> CChannelEnd::SocketSends() const
{
    std::vector<Packet> sends;
    for (const Packet& packet : received)
    {
        // The size test guards the memcpy and the iterator arithmetic below. The literal 4 has to
        // agree with the size of the head.
        if (packet.wMainCmdID != IPC_MAIN_SOCKET || packet.wSubCmdID != IPC_SUB_SOCKET_SEND || packet.data.size() < 4)
            continue;
        tagIPCSocketPacketHead head;
        memcpy(&head, packet.data.data(), sizeof(head));
        sends.push_back(Packet{head.wMainCmdID, head.wSubCmdID,
                               std::vector<BYTE>(packet.data.begin() + 4, packet.data.end()), packet.hWndSend});
    }
    return sends;
}

// ---- CKernelSinkRecorder

void* CKernelSinkRecorder::QueryInterface(REFGUID guid, DWORD version)
{
    // The cast selects the interface before the pointer turns into void*, since the caller will
    // treat the address as exactly that interface.
    if (InterfaceMatches(guid, version, IID_IClientKernelSink) || InterfaceMatches(guid, version, IID_IUnknownEx))
        return static_cast<IClientKernelSink*>(this);
    return nullptr;
}

bool CKernelSinkRecorder::OnSchemeFinish()
{
    events.push_back("scheme-finish");
    return true;
}

bool CKernelSinkRecorder::SchemeColumnItem(const tagColumnItem* pColumnItem, BYTE cbColumnCount)
{
    columns.assign(pColumnItem, pColumnItem + cbColumnCount);
    events.push_back("columns " + std::to_string(cbColumnCount));
    return true;
}

bool CKernelSinkRecorder::SchemePropertyInfo(const tagPropertyInfo*, BYTE cbPropertyCount)
{
    events.push_back("properties " + std::to_string(cbPropertyCount));
    return true;
}

bool CKernelSinkRecorder::OnEventSocket(WORD wMainCmdID, WORD wSubCmdID, VOID* pData, WORD wDataSize)
{
    // Stored before the marker test because Settle searches sockets for its marker. Markers then
    // return early, which keeps them out of the events that tests count.
    sockets.push_back(Packet{wMainCmdID, wSubCmdID, Copy(pData, wDataSize), nullptr});
    if (wSubCmdID == kMarkerSub)
        return true;
    events.push_back("socket " + std::to_string(wMainCmdID) + " " + std::to_string(wSubCmdID) + " " +
                     std::to_string(wDataSize));
    // Tests set these two flags to choose the answer the kernel gets, separately for game packets
    // and for the rest.
    return wMainCmdID == MDM_GF_GAME ? bTakeGame : bTakeFrame;
}

bool CKernelSinkRecorder::OnEventLookonMode(VOID* pData, WORD wDataSize)
{
    // A payload that is not exactly one byte is noted as -1, so a wrong size shows up in the event
    // text and the data is not read.
    events.push_back("lookon-mode " + std::to_string(wDataSize == 1 ? static_cast<BYTE*>(pData)[0] : -1));
    return true;
}

bool CKernelSinkRecorder::OnEventSceneMessage(BYTE cbGameStatus, bool bLookonUser, VOID*, WORD wDataSize)
{
    events.push_back("scene " + std::to_string(cbGameStatus) + " " + (bLookonUser ? "lookon " : "player ") +
                     std::to_string(wDataSize));
    return true;
}

bool CKernelSinkRecorder::OnEventGameClockKill(WORD wChairID)
{
    events.push_back("clock-kill " + std::to_string(wChairID));
    return true;
}

bool CKernelSinkRecorder::OnEventGameClockInfo(WORD wChairID, UINT nElapse, WORD wClockID)
{
    events.push_back("clock-info " + std::to_string(wChairID) + " " + std::to_string(nElapse) + " " +
                     std::to_string(wClockID));
    // Thread and tick are pushed once per clock-info event, so the nth entries belong to the nth
    // such event.
    clockThreads.push_back(GetCurrentThreadId());
    clockTicks.push_back(GetTickCount());
    return true;
}

size_t CKernelSinkRecorder::Count(const std::string& event) const
{
    size_t n = 0;
    for (const std::string& e : events)
        n += e == event ? 1 : 0;
    return n;
}

size_t CKernelSinkRecorder::CountPrefix(const std::string& prefix) const
{
    size_t n = 0;
    // Searching backwards from position 0 can match only at the start. The prefix "clock-kill 1"
    // also counts "clock-kill 12", so end a prefix with a space where a whole number is meant.
    for (const std::string& e : events)
        n += e.rfind(prefix, 0) == 0 ? 1 : 0;
    return n;
}

// ---- CUserEventRecorder

void* CUserEventRecorder::QueryInterface(REFGUID guid, DWORD version)
{
    if (InterfaceMatches(guid, version, IID_IUserEventSink) || InterfaceMatches(guid, version, IID_IUnknownEx))
        return static_cast<IUserEventSink*>(this);
    return nullptr;
}

void CUserEventRecorder::Note(const char* what, IClientUserItem* item, bool lookon)
{
    // The item is dereferenced at once and must not be null. User 3003 watching gives, for
    // example, "enter 3003 lookon" when what is "enter".
    events.push_back(std::string(what) + " " + std::to_string(item->GetUserID()) + (lookon ? " lookon" : " player"));
}

// ---- CStringMessageRecorder

void* CStringMessageRecorder::QueryInterface(REFGUID guid, DWORD version)
{
    if (InterfaceMatches(guid, version, IID_IStringMessage) || InterfaceMatches(guid, version, IID_IUnknownEx))
        return static_cast<IStringMessage*>(this);
    return nullptr;
}

bool CStringMessageRecorder::Note(LPCWSTR kind, std::initializer_list<LPCWSTR> parts)
{
    std::wstring line(kind);
    // A null part still adds its space, so it reads the same as an empty string and the later
    // parts keep their positions.
    for (LPCWSTR part : parts)
        line += std::wstring(L" ") + (part != nullptr ? part : L"");
    lines.push_back(line);
    return true;
}

// ---- CTestEnvironment

bool CTestEnvironment::RegisterGlobalModule(WORD wModuleID, IUnknownEx* pIUnknownEx)
{
    // A second registration under the same ID is refused and the first one stays. Only the pointer
    // is stored, so the module must outlive its use here.
    if (wModuleID == 0 || pIUnknownEx == nullptr || modules.count(wModuleID) != 0)
        return false;
    modules[wModuleID] = pIUnknownEx;
    return true;
}

void* CTestEnvironment::QueryGlobalModule(WORD wModuleID, REFGUID guid, DWORD dwQueryVer)
{
    auto found = modules.find(wModuleID);
    return found != modules.end() ? found->second->QueryInterface(guid, dwQueryVer) : nullptr;
}

bool CTestEnvironment::PlayGameSound(LPCWSTR pszSoundFile)
{
    sounds.push_back(pszSoundFile);
    return true;
}

// ---- Records

std::vector<BYTE> ServerAttribute(WORD wTableID, WORD wChairID, DWORD dwRule, LPCWSTR pszServerName)
{
    tagIPCServerAttribute server{};
    server.wTableID = wTableID;
    server.wChairID = wChairID;
    server.dwUserID = kOwnUserID;
    server.dwUserRight = 0x11;
    server.dwMasterRight = 0x22;
    server.wKindID = kKindID;
    server.wServerID = 7;
    server.wServerType = 0;
    server.dwServerRule = dwRule;
    // Copies at most one character less than the array holds; the zeroed structure supplies the
    // terminator.
    wcsncpy(server.szServerName, pszServerName, ARRAYSIZE(server.szServerName) - 1);
    server.wEntryWord = 0x3344;
    server.dwEntryValue = 0x55667788;
    return Bytes(server);
}

// Builds the fixed head followed by each extra as a describe header, size first and then type, and
// its bytes. Game ID and score derive from the user ID: user 2002 gets game ID 52002 and score
// 3002.
std::vector<BYTE> UserEnterWithExtras(const UserSpec& user, const std::vector<std::pair<WORD, std::vector<BYTE>>>& extras)
{
    tagIPCUserInfoHead head{};
    head.cbCompanion = user.cbCompanion;
    head.UserHead.dwGameID = user.dwUserID + 50000;
    head.UserHead.dwUserID = user.dwUserID;
    head.UserHead.dwGroupID = user.dwGroupID;
    head.UserHead.cbGender = user.cbGender;
    head.UserHead.wTableID = user.wTableID;
    head.UserHead.wChairID = user.wChairID;
    head.UserHead.cbUserStatus = user.cbStatus;
    head.UserHead.UserScore.lUserScore = 1000 + user.dwUserID;
    std::vector<BYTE> record = Bytes(head);
    for (const auto& extra : extras)
    {
        tagIPCDataDescribe describe{static_cast<WORD>(extra.second.size()), extra.first};
        const std::vector<BYTE> head4 = Bytes(describe);
        record.insert(record.end(), head4.begin(), head4.end());
        record.insert(record.end(), extra.second.begin(), extra.second.end());
    }
    return record;
}

std::vector<BYTE> UserEnter(const UserSpec& user)
{
    std::vector<std::pair<WORD, std::vector<BYTE>>> extras;
    // Without a nickname the record carries no nickname entry at all, rather than an empty one.
    // The extra character is the terminator, so a two-character name takes 6 bytes.
    if (user.pszNickName != nullptr && *user.pszNickName != 0)
        extras.push_back({DTP_IPC_NICK_NAME, Text(user.pszNickName, wcslen(user.pszNickName) + 1)});
    return UserEnterWithExtras(user, extras);
}

std::vector<BYTE> UserStatus(DWORD dwUserID, WORD wTableID, WORD wChairID, BYTE cbStatus)
{
    tagIPCUserStatus status{};
    status.dwUserID = dwUserID;
    status.wTableID = wTableID;
    status.wChairID = wChairID;
    status.cbUserStatus = cbStatus;
    return Bytes(status);
}

std::vector<BYTE> SocketPacket(WORD wMain, WORD wSub, const std::vector<BYTE>& data)
{
    tagIPCSocketPacketHead head{wMain, wSub};
    return Join({Bytes(head), data});
}

// Produces a field of exactly nChars characters, padded with zeros. L"ab" with 4 gives 8 bytes;
// with 2 it gives 4 bytes and no terminator, as longer text is cut.
std::vector<BYTE> Text(LPCWSTR text, size_t nChars)
{
    std::vector<BYTE> bytes(nChars * sizeof(WCHAR), 0);
    const size_t nCopy = wcslen(text) < nChars ? wcslen(text) : nChars;
    memcpy(bytes.data(), text, nCopy * sizeof(WCHAR));
    return bytes;
}

std::vector<BYTE> Join(std::initializer_list<std::vector<BYTE>> parts)
{
    std::vector<BYTE> joined;
    for (const auto& part : parts)
        joined.insert(joined.end(), part.begin(), part.end());
    return joined;
}

// ---- KernelTest

void KernelTest::SetUp()
{
    // The window is a file-level object that outlives a single test, so it is created only the
    // first time.
    if (g_MainWnd.m_hWnd == nullptr)
    {
        ASSERT_TRUE(g_MainWnd.CreateEx(0, nullptr, L"", WS_OVERLAPPEDWINDOW, 0, 0, 320, 240, nullptr, nullptr));
    }
    // The title is cleared below because MainTitle would otherwise return text left by an earlier
    // test.
    g_TestApp.m_pMainWnd = &g_MainWnd;
    ::SetWindowTextW(g_MainWnd.m_hWnd, L"");

    ASSERT_TRUE(m_Kernel.LoadComponent()) << Utf8(m_Kernel.GetErrorDescribe());
    ASSERT_TRUE(m_LevelParser.LoadComponent()) << Utf8(m_LevelParser.GetErrorDescribe());
    // GetModuleHandleW finds only a module that is already loaded, so the kernel component has to
    // be loaded first. The intermediate cast goes through a plain function pointer type.
    m_pfnSetEnvironment = reinterpret_cast<SetEnvironmentFn>(
        reinterpret_cast<void (*)()>(GetProcAddress(GetModuleHandleW(TABLESHELL_MODULE_NAME), "SetKernelEnvironment")));
    ASSERT_NE(nullptr, m_pfnSetEnvironment);
    // Registered before the environment is handed over, so a lookup made from then on finds the
    // parser.
    m_Environment.RegisterGlobalModule(GLOBAL_MODULE_LEVEL_PARSER, m_LevelParser.GetInterface());
    m_pfnSetEnvironment(&m_Environment);

    ASSERT_TRUE(m_Lobby.Open());
    ASSERT_TRUE(m_Stranger.Open());
    ASSERT_TRUE(Kernel()->SetClientKernelSink(&m_Sink));
    ASSERT_TRUE(Kernel()->AddUserEventSink(&m_UserEvents));
    ASSERT_TRUE(Kernel()->SetStringMessage(&m_Messages));
}

void KernelTest::TearDown()
{
    // The library goes with the kernel: its environment is withdrawn first.
    if (m_pfnSetEnvironment != nullptr)
        m_pfnSetEnvironment(nullptr);
    // The pointer leads into the library that is about to be closed, so it is dropped. The null
    // test above matters because TearDown also runs after a failed SetUp.
    m_pfnSetEnvironment = nullptr;
    m_Kernel.CloseComponent();
    // Drains messages still queued, so they do not reach the next test.
    KivTest::DispatchPending();
}

void KernelTest::Link()
{
    // The lobby's window handle is passed to the kernel as a decimal number in the command line.
    std::wstring commandLine = L"Game.exe /Transmittal:" + std::to_wstring(reinterpret_cast<LONG_PTR>(m_Lobby.Window()));
    ASSERT_TRUE(Kernel()->InitClientKernel(commandLine.c_str()));
    ASSERT_FALSE(Kernel()->IsSingleMode());
    ASSERT_TRUE(Kernel()->SetGameAttribute(kKindID, kChairCount, kClientVersion, nullptr, kGameName));
    ASSERT_TRUE(Kernel()->ConnectLobby());
    // The start-finish packet reveals the window the kernel sends from, which is the target of the
    // later sends.
    ASSERT_TRUE(WaitFor([&] {
        for (const Packet& packet : m_Lobby.received)
        {
            if (packet.wMainCmdID == IPC_MAIN_CONTROL && packet.wSubCmdID == IPC_SUB_START_FINISH)
                m_hWndKernelChannel = packet.hWndSend;
        }
        return m_hWndKernelChannel != nullptr;
    })) << "no announcement";
}

// Plays the lobby's configuration in sequence: server attributes, then users, then the finish
// packet, after which it waits for the kernel to report itself ready.
void KernelTest::Configure(const std::vector<UserSpec>& users, DWORD dwRule)
{
    Link();
    LobbySend(IPC_MAIN_CONFIG, IPC_SUB_SERVER_ATTRIBUTE, ServerAttribute(kOwnTable, kOwnChair, dwRule));
    for (const UserSpec& user : users)
        LobbySend(IPC_MAIN_USER, IPC_SUB_USER_ENTER, UserEnter(user));
    LobbySend(IPC_MAIN_CONFIG, IPC_SUB_CONFIG_FINISH);
    ASSERT_TRUE(WaitFor([&] { return Kernel()->IsConfigReady(); }));
}

void KernelTest::ConfigureStandardTable()
{
    // Users 2002 and 3003 share chair 0, so only their status separates player from onlooker.
    Configure({{kOwnUserID, kOwnChair, US_SIT, L"自己"},
               {2002, 0, US_PLAYING, L"对手"},
               {3003, 0, US_LOOKON, L"旁观者"}});
}

void KernelTest::LobbySend(WORD wMain, WORD wSub, const std::vector<BYTE>& data)
{
    ASSERT_TRUE(m_Lobby.Send(m_hWndKernelChannel, wMain, wSub, data));
}

// Sends from a window other than the one named in the command line, so a test can see how the
// kernel treats a different sender.
void KernelTest::StrangerSend(WORD wMain, WORD wSub, const std::vector<BYTE>& data)
{
    ASSERT_TRUE(m_Stranger.Send(m_hWndKernelChannel, wMain, wSub, data));
}

// Sends a numbered marker and waits until it reaches the sink. Provided packets are handled in
// order, those sent earlier have then been handled too. A new number per call keeps an older
// marker, still in sockets, from ending the wait.
void KernelTest::Settle()
{
    const WORD wMarker = ++m_wMarker;
    LobbySend(IPC_MAIN_SOCKET, IPC_SUB_SOCKET_RECV, SocketPacket(MDM_GF_GAME, kMarkerSub, Bytes(wMarker)));
    ASSERT_TRUE(WaitFor([&] {
        for (const Packet& packet : m_Sink.sockets)
        {
            WORD wSeen = 0;
            if (packet.wSubCmdID == kMarkerSub && packet.data.size() == 2)
                memcpy(&wSeen, packet.data.data(), 2);
            if (wSeen == wMarker)
                return true;
        }
        return false;
    })) << "the kernel did not take the marker";
}

// Pumps messages while it polls, so this thread's windows keep receiving during the wait.
bool KernelTest::WaitFor(const std::function<bool()>& done, DWORD dwTimeout)
{
    return KivTest::PumpMessagesUntil(done, dwTimeout);
}

std::wstring KernelTest::MainTitle() const
{
    // Holds 255 characters and the terminator; a longer title comes back cut.
    WCHAR szTitle[256] = L"";
    ::GetWindowTextW(g_MainWnd.m_hWnd, szTitle, ARRAYSIZE(szTitle));
    return szTitle;
}

} // namespace KernelTest
