#include <winsock2.h>
#include <ws2tcpip.h>
#include <windows.h>

#include "tools/standin-server/StandinServer.h"

#include "platform/keel/KivEncrypt.h"
#include "shared/wire/Handshake.h"
#include "shared/wire/WireCodec.h"

#include <algorithm>
#include <climits>
#include <cstring>

namespace
{
// How long our orderly close waits for the client's before it gives up.
constexpr ULONGLONG kClosingLimitMs = 3000;
// Sockets of the select kept for the logon and probe listeners and the links.
constexpr size_t kLinkRoom = 128;

std::wstring CommandText(WORD mainCmd, WORD subCmd)
{
    return std::to_wstring(mainCmd) + L"/" + std::to_wstring(subCmd);
}

LPCWSTR BadKindName(BadFrameKind kind)
{
    switch (kind)
    {
    case BadFrameKind::SizeSmall: return L"size-small";
    case BadFrameKind::SizeLarge: return L"size-large";
    case BadFrameKind::SizeWrong: return L"size-wrong";
    case BadFrameKind::Check: return L"check";
    case BadFrameKind::TruncatedHead: return L"truncated-head";
    case BadFrameKind::TruncatedData: return L"truncated-data";
    case BadFrameKind::Garbage: return L"garbage";
    }
    return L"?";
}

void StoreDword(BYTE* p, DWORD value)
{
    for (int i = 0; i < 4; ++i)
        p[i] = BYTE(value >> (8 * i));
}
} // namespace

std::wstring FormatAddress(const sockaddr_in& address)
{
    const BYTE* b = reinterpret_cast<const BYTE*>(&address.sin_addr.s_addr);
    return std::to_wstring(b[0]) + L"." + std::to_wstring(b[1]) + L"." + std::to_wstring(b[2]) + L"." +
        std::to_wstring(b[3]) + L":" + std::to_wstring(ntohs(address.sin_port));
}

CStandinServer::CStandinServer(const CScenario& scenario, const CLogonPlay& play, CRoomPlay& rooms,
                               const tagServerOptions& options)
    : m_Scenario(scenario), m_Play(play), m_Rooms(rooms), m_Options(options),
      m_Random(GetTickCount() ^ (GetCurrentProcessId() << 16))
{
    m_Rooms.Attach(this, &m_Play);
}

CStandinServer::~CStandinServer()
{
    for (auto& link : m_Links)
    {
        if (link->hSocket != INVALID_SOCKET)
            closesocket(link->hSocket);
    }
    if (m_hLogonListener != INVALID_SOCKET)
        closesocket(m_hLogonListener);
    if (m_hProbeListener != INVALID_SOCKET)
        closesocket(m_hProbeListener);
    for (const tagRoomListener& listener : m_RoomListeners)
    {
        if (listener.hSocket != INVALID_SOCKET)
            closesocket(listener.hSocket);
    }
    m_Rooms.Attach(nullptr, nullptr);
    FlushLog();
    if (m_hLog != INVALID_HANDLE_VALUE)
        CloseHandle(m_hLog);
}

void CStandinServer::Log(const std::wstring& line)
{
    const std::wstring text = line + L"\r\n";
    const int n = WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), nullptr, 0, nullptr, nullptr);
    if (n <= 0)
        return;
    const size_t start = m_PendingLog.size();
    m_PendingLog.resize(start + size_t(n));
    WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), m_PendingLog.data() + start, n, nullptr, nullptr);
}

void CStandinServer::FlushLog()
{
    if (m_PendingLog.empty())
        return;
    DWORD written = 0;
    HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
    if (out != nullptr && out != INVALID_HANDLE_VALUE)
        WriteFile(out, m_PendingLog.data(), DWORD(m_PendingLog.size()), &written, nullptr);
    if (m_hLog != INVALID_HANDLE_VALUE)
        WriteFile(m_hLog, m_PendingLog.data(), DWORD(m_PendingLog.size()), &written, nullptr);
    m_PendingLog.clear();
}

bool CStandinServer::Listen(WORD port, SOCKET& listener, WORD& bound, std::wstring& error)
{
    listener = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    if (listener == INVALID_SOCKET)
    {
        error = L"socket failed: " + std::to_wstring(WSAGetLastError());
        return false;
    }
    // A port the system chose stays ours alone; with a fixed one, a link of a
    // previous run in TIME_WAIT must not keep us from starting.
    if (port != 0)
    {
        BOOL reuse = TRUE;
        setsockopt(listener, SOL_SOCKET, SO_REUSEADDR, reinterpret_cast<const char*>(&reuse), sizeof(reuse));
    }
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = m_Options.dwBindIP;
    address.sin_port = htons(port);
    if (bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0 ||
        listen(listener, SOMAXCONN) != 0)
    {
        error = L"cannot listen on port " + std::to_wstring(port) + L": " + std::to_wstring(WSAGetLastError());
        return false;
    }
    int length = sizeof(address);
    getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
    bound = ntohs(address.sin_port);
    return true;
}

bool CStandinServer::Start(std::wstring& error)
{
    if (!m_Options.LogPath.empty())
    {
        m_hLog = CreateFileW(m_Options.LogPath.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE,
                             nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (m_hLog == INVALID_HANDLE_VALUE)
        {
            error = L"cannot open the log " + m_Options.LogPath;
            return false;
        }
    }
    if (!Listen(m_Options.wLogonPort, m_hLogonListener, m_wLogonPort, error))
        return false;
    if (m_Options.bProbe && !Listen(m_Options.wProbePort, m_hProbeListener, m_wProbePort, error))
        return false;
    Log(L"listen logon " + std::to_wstring(m_wLogonPort));
    if (m_Options.bProbe)
        Log(L"listen probe " + std::to_wstring(m_wProbePort));
    // The log has the listen lines once the ready file is there.
    const bool listening = ListenRooms(error);
    FlushLog();
    return listening && WriteReadyFile(error);
}

bool CStandinServer::ListenRooms(std::wstring& error)
{
    if (m_Options.roomPorts == RoomPorts::Off)
        return true;
    // Every listener and link waits in one select.
    if (m_Rooms.Setups().size() + kLinkRoom > FD_SETSIZE)
    {
        error = L"at most " + std::to_wstring(FD_SETSIZE - kLinkRoom) + L" rooms can listen";
        return false;
    }
    for (const tagRoomSetup& room : m_Rooms.Setups())
    {
        tagRoomListener listener;
        const WORD port = m_Options.roomPorts == RoomPorts::System ? 0 : room.wPort;
        if (!Listen(port, listener.hSocket, listener.wPort, error))
        {
            if (listener.hSocket != INVALID_SOCKET)
                closesocket(listener.hSocket);
            error += L" (room " + std::to_wstring(room.wServerID) + L")";
            return false;
        }
        m_RoomListeners.push_back(listener);
        // The list tells the lobby where the room really is.
        m_Play.SetRoomPort(room.wServerID, listener.wPort);
        Log(L"listen room " + std::to_wstring(room.wServerID) + L" " + std::to_wstring(listener.wPort));
    }
    return true;
}

bool CStandinServer::WriteReadyFile(std::wstring& error)
{
    if (m_Options.ReadyPath.empty())
        return true;
    // Written beside and renamed, so a reader never sees half of it.
    const std::wstring temporary = m_Options.ReadyPath + L".part";
    std::string text = "logon=" + std::to_string(m_wLogonPort) + "\r\nprobe=" +
        std::to_string(m_Options.bProbe ? m_wProbePort : 0) + "\r\n";
    for (size_t i = 0; i < m_RoomListeners.size(); ++i)
        text += "room" + std::to_string(m_Rooms.Setups()[i].wServerID) + "=" +
            std::to_string(m_RoomListeners[i].wPort) + "\r\n";
    HANDLE file = CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                              nullptr);
    DWORD written = 0;
    const bool ok = file != INVALID_HANDLE_VALUE &&
        WriteFile(file, text.data(), DWORD(text.size()), &written, nullptr) && written == text.size();
    if (file != INVALID_HANDLE_VALUE)
        CloseHandle(file);
    if (!ok || !MoveFileExW(temporary.c_str(), m_Options.ReadyPath.c_str(), MOVEFILE_REPLACE_EXISTING))
    {
        error = L"cannot write " + m_Options.ReadyPath;
        return false;
    }
    return true;
}

void CStandinServer::Run()
{
    for (;;)
    {
        fd_set readable;
        FD_ZERO(&readable);
        FD_SET(m_hLogonListener, &readable);
        if (m_hProbeListener != INVALID_SOCKET)
            FD_SET(m_hProbeListener, &readable);
        for (const tagRoomListener& listener : m_RoomListeners)
            FD_SET(listener.hSocket, &readable);
        for (const auto& link : m_Links)
        {
            if (readable.fd_count >= FD_SETSIZE)
                break;
            FD_SET(link->hSocket, &readable);
        }
        // A room's next event may be due before the usual turn.
        LONG waitMs = 50;
        if (m_ullNextRoomEvent != 0)
        {
            const ULONGLONG now = GetTickCount64();
            waitMs = m_ullNextRoomEvent <= now ? 0 : LONG(std::min<ULONGLONG>(50, m_ullNextRoomEvent - now));
        }
        timeval wait{0, waitMs * 1000};
        const int n = select(0, &readable, nullptr, nullptr, &wait);
        if (n == SOCKET_ERROR)
        {
            Log(L"select failed " + std::to_wstring(WSAGetLastError()));
            Sleep(50);
        }
        else if (n > 0)
        {
            if (FD_ISSET(m_hLogonListener, &readable))
                Accept(m_hLogonListener, LinkKind::Logon);
            if (m_hProbeListener != INVALID_SOCKET && FD_ISSET(m_hProbeListener, &readable))
                Accept(m_hProbeListener, LinkKind::Probe);
            for (size_t room = 0; room < m_RoomListeners.size(); ++room)
            {
                if (FD_ISSET(m_RoomListeners[room].hSocket, &readable))
                    Accept(m_RoomListeners[room].hSocket, LinkKind::Room, room);
            }
            // By index: a rule never adds links, but the vector must not be
            // walked by iterators while links drop out of it below.
            for (size_t i = 0; i < m_Links.size(); ++i)
            {
                tagLink& link = *m_Links[i];
                if (!link.bDead && FD_ISSET(link.hSocket, &readable))
                    OnReadable(link);
            }
        }
        CheckTimers();
        TellRoomsOfClosedLinks();
        m_ullNextRoomEvent = m_Rooms.OnTimer(GetTickCount64());
        TellRoomsOfClosedLinks();
        m_Links.erase(std::remove_if(m_Links.begin(), m_Links.end(),
                                     [](const std::unique_ptr<tagLink>& link) { return link->bDead; }),
                      m_Links.end());
        FlushLog();
    }
}

void CStandinServer::Accept(SOCKET listener, LinkKind kind, size_t room)
{
    auto link = std::make_unique<tagLink>();
    int length = sizeof(link->Peer);
    link->hSocket = accept(listener, reinterpret_cast<sockaddr*>(&link->Peer), &length);
    if (link->hSocket == INVALID_SOCKET)
        return;
    if (m_Links.size() + m_RoomListeners.size() + 2 >= FD_SETSIZE)
    {
        Log(L"refused a link: too many");
        closesocket(link->hSocket);
        return;
    }
    BOOL noDelay = TRUE;
    setsockopt(link->hSocket, IPPROTO_TCP, TCP_NODELAY, reinterpret_cast<const char*>(&noDelay), sizeof(noDelay));
    link->kind = kind;
    link->nID = ++m_nLastID;
    link->nRoom = room;
    if (kind == LinkKind::Logon)
        link->nOrdinal = ++m_nLogonCount;
    std::wstring named = kind == LinkKind::Logon ? L" logon " : L" probe ";
    if (kind == LinkKind::Room)
        named = L" room " + std::to_wstring(m_Rooms.Setups()[room].wServerID) + L" ";
    Log(L"accept " + std::to_wstring(link->nID) + named + FormatAddress(link->Peer));
    m_Links.push_back(std::move(link));
    tagLink& added = *m_Links.back();

    if (kind == LinkKind::Probe)
        return;
    if (m_Scenario.challengeMode != CScenario::ChallengeMode::Off)
    {
        added.lChallenge = m_Scenario.challengeMode == CScenario::ChallengeMode::Fixed
            ? m_Scenario.lChallenge
            : LONG(m_Random());
        BYTE data[CHALLENGE_DATA_SIZE];
        StoreDword(data, DWORD(added.lChallenge));
        added.bChallengeWait = true;
        added.ullChallengeDeadline =
            m_Scenario.dwChallengeTimeout == 0 ? 0 : GetTickCount64() + m_Scenario.dwChallengeTimeout;
        if (!SendFrame(added, SOCKET_CHALLENGE, SOCKET_CHALLENGE, data, sizeof(data)))
            return;
        Log(L"challenge " + std::to_wstring(added.nID) + L" sent " + std::to_wstring(added.lChallenge));
    }
    if (kind == LinkKind::Logon)
        RunRules(added, ScenarioTrigger::Connect, 0, 0, nullptr, 0);
}

void CStandinServer::OnReadable(tagLink& link)
{
    size_t room = 0;
    BYTE* space = link.Assembler.GetReceiveSpace(room);
    if (space == nullptr)
    {
        Log(L"refused " + std::to_wstring(link.nID) + L" " + WireErrorName(link.Assembler.GetError()));
        CloseOrderly(link, L"server");
        return;
    }
    const int n = recv(link.hSocket, reinterpret_cast<char*>(space), room < size_t(INT_MAX) ? int(room) : INT_MAX, 0);
    if (n <= 0)
    {
        const bool reset = n == SOCKET_ERROR;
        if (!reset && !link.bClosing && link.Assembler.Finish() != WireError::None)
            Log(L"refused " + std::to_wstring(link.nID) + L" " + WireErrorName(link.Assembler.GetError()));
        Drop(link, link.bClosing ? (reset ? L"server-reset" : L"server") : (reset ? L"reset" : L"remote"));
        return;
    }
    if (link.bClosing)
        return; // what comes after our close is read only to let the peer finish
    link.Assembler.CommitReceived(size_t(n));
    tagWireFrame frame;
    for (;;)
    {
        const CWireAssembler::Step step = link.Assembler.NextFrame(frame);
        if (step == CWireAssembler::Step::More)
            return;
        if (step == CWireAssembler::Step::Bad)
        {
            Log(L"refused " + std::to_wstring(link.nID) + L" " + WireErrorName(link.Assembler.GetError()));
            CloseOrderly(link, L"server");
            return;
        }
        OnCommand(link, frame.CommandInfo, frame.pcbData, frame.wDataSize);
        if (link.bDead || link.bClosing)
            return;
    }
}

void CStandinServer::OnCommand(tagLink& link, const TCP_Command& command, const BYTE* data, size_t size)
{
    const std::wstring id = std::to_wstring(link.nID);
    Log(L"recv " + id + L" " + CommandText(command.wMainCmdID, command.wSubCmdID) + L" " + std::to_wstring(size));
    if (link.kind == LinkKind::Probe)
    {
        OnProbeCommand(link, command);
        return;
    }
    if (command.wMainCmdID == SOCKET_CHALLENGE && command.wSubCmdID == SOCKET_CHALLENGE)
    {
        OnChallengeAnswer(link, data, size);
        return;
    }
    if (link.bChallengeWait)
    {
        // A client sends its first request at its link, before the challenge
        // reached it; the request is served once the answer proves it.
        link.Held.push_back(tagHeldCommand{command, std::vector<BYTE>(data, data + size)});
        return;
    }
    if (link.kind == LinkKind::Room)
    {
        m_Rooms.OnCommand(link.nRoom, link.nID, command.wMainCmdID, command.wSubCmdID, data, size, GetTickCount64());
        return;
    }
    if (!m_Scenario.HasOwnRule(command.wMainCmdID, command.wSubCmdID, link.nOrdinal) &&
        m_Play.Serves(command.wMainCmdID, command.wSubCmdID))
    {
        RunPlay(link, command, data, size);
        return;
    }
    if (m_Scenario.Match(ScenarioTrigger::Command, command.wMainCmdID, command.wSubCmdID, link.nOrdinal).empty())
    {
        Log(L"unhandled " + id + L" " + CommandText(command.wMainCmdID, command.wSubCmdID));
        return;
    }
    RunRules(link, ScenarioTrigger::Command, command.wMainCmdID, command.wSubCmdID, data, size);
}

void CStandinServer::RunPlay(tagLink& link, const TCP_Command& command, const BYTE* data, size_t size)
{
    std::vector<tagPlayFrame> frames;
    std::vector<std::wstring> lines;
    m_Play.OnCommand(link.Play, command.wMainCmdID, command.wSubCmdID, data, size, frames, lines);
    for (const std::wstring& line : lines)
        Log(L"play " + std::to_wstring(link.nID) + L" " + line);
    if (link.Play.bDropLink)
    {
        // A request carried out whose answer the client never gets.
        link.Play.bDropLink = false;
        CloseOrderly(link, L"server");
        return;
    }
    for (const tagPlayFrame& frame : frames)
    {
        if (!SendFrame(link, frame.wMainCmdID, frame.wSubCmdID, frame.Data.data(), frame.Data.size()))
            return;
    }
}

void CStandinServer::OnChallengeAnswer(tagLink& link, const BYTE* data, size_t size)
{
    const std::wstring id = std::to_wstring(link.nID);
    if (!link.bChallengeWait)
    {
        Log(L"challenge " + id + L" bad (not asked)");
        CloseOrderly(link, L"server");
        return;
    }
    WCHAR sum[CHALLENGE_SUM_CHARS];
    FormatChallengeSum(link.lChallenge, m_Scenario.dwAddend, sum);
    WCHAR first[33];
    WCHAR expected[CHALLENGE_ANSWER_CHARS];
    bool right = CKivEncrypt::MD5Encrypt(sum, first) && CKivEncrypt::MD5Encrypt(first, expected) &&
        size == CHALLENGE_ANSWER_SIZE;
    if (right)
    {
        CWireReader reader(data, size);
        for (size_t i = 0; i < CHALLENGE_ANSWER_CHARS; ++i)
            right = reader.ReadWord() == expected[i] && right;
    }
    if (!right)
    {
        Log(L"challenge " + id + L" bad");
        CloseOrderly(link, L"server");
        return;
    }
    link.bChallengeWait = false;
    Log(L"challenge " + id + L" ok");
    if (link.kind == LinkKind::Logon && !RunRules(link, ScenarioTrigger::Challenge, 0, 0, nullptr, 0))
        return;
    std::vector<tagHeldCommand> held;
    held.swap(link.Held);
    for (const tagHeldCommand& command : held)
    {
        OnCommand(link, command.CommandInfo, command.Data.data(), command.Data.size());
        if (link.bDead || link.bClosing)
            return;
    }
}

void CStandinServer::OnProbeCommand(tagLink& link, const TCP_Command& command)
{
    if (command.wMainCmdID != ADDRESS_PROBE_REQUEST_MAIN || command.wSubCmdID != ADDRESS_PROBE_REQUEST_SUB)
    {
        Log(L"unhandled " + std::to_wstring(link.nID) + L" " +
            CommandText(command.wMainCmdID, command.wSubCmdID));
        return;
    }
    size_t size = ADDRESS_PROBE_ANSWER_SIZE;
    switch (m_Scenario.probeMode)
    {
    case CScenario::ProbeMode::None:
        return;
    case CScenario::ProbeMode::Close:
        CloseOrderly(link, L"server");
        return;
    case CScenario::ProbeMode::ShortAddress:
        size = 3;
        break;
    case CScenario::ProbeMode::Address:
        break;
    }
    const DWORD address = link.Peer.sin_addr.s_addr;
    if (SendFrame(link, ADDRESS_PROBE_ANSWER_MAIN, ADDRESS_PROBE_ANSWER_SUB, &address, size))
        Log(L"probe " + std::to_wstring(link.nID) + L" answer " + FormatAddress(link.Peer) + L" " +
            std::to_wstring(size));
}

bool CStandinServer::RunRules(tagLink& link, ScenarioTrigger trigger, WORD mainCmd, WORD subCmd,
                              const BYTE* data, size_t size)
{
    for (const tagScenarioRule* rule : m_Scenario.Match(trigger, mainCmd, subCmd, link.nOrdinal))
    {
        const tagScenarioAction& action = rule->Action;
        switch (action.kind)
        {
        case tagScenarioAction::Kind::Reply:
        {
            std::vector<BYTE> reply;
            for (const tagReplyPart& part : action.Parts)
            {
                if (part.kind == tagReplyPart::Kind::PeerIp)
                {
                    const BYTE* ip = reinterpret_cast<const BYTE*>(&link.Peer.sin_addr.s_addr);
                    reply.insert(reply.end(), ip, ip + 4);
                }
                else if (part.kind == tagReplyPart::Kind::Echo)
                {
                    if (data != nullptr)
                        reply.insert(reply.end(), data, data + size);
                }
                else
                    reply.insert(reply.end(), part.Bytes.begin(), part.Bytes.end());
            }
            if (reply.size() > WIRE_MAX_DATA)
            {
                Log(L"rule of line " + std::to_wstring(rule->nLine) + L" makes a reply too large; cut");
                reply.resize(WIRE_MAX_DATA);
            }
            if (!SendFrame(link, action.wMainCmdID, action.wSubCmdID, reply.data(), reply.size()))
                return false;
            break;
        }
        case tagScenarioAction::Kind::Raw:
            Log(L"raw " + std::to_wstring(link.nID) + L" " + std::to_wstring(action.Parts[0].Bytes.size()));
            if (!SendBytes(link, action.Parts[0].Bytes.data(), action.Parts[0].Bytes.size()))
                return false;
            break;
        case tagScenarioAction::Kind::Bad:
            SendBadFrame(link, action.bad);
            break;
        case tagScenarioAction::Kind::Close:
            CloseOrderly(link, L"server");
            break;
        case tagScenarioAction::Kind::Reset:
            Reset(link);
            break;
        case tagScenarioAction::Kind::Ignore:
            Log(L"ignore " + std::to_wstring(link.nID) + L" " + CommandText(mainCmd, subCmd));
            break;
        }
        if (link.bDead || link.bClosing)
            return false;
    }
    return true;
}

bool CStandinServer::SendBytes(tagLink& link, const void* data, size_t size)
{
    // What led to these bytes is in the log before the peer can see them.
    FlushLog();
    const char* p = static_cast<const char*>(data);
    while (size > 0)
    {
        const int n = send(link.hSocket, p, size < 65536 ? int(size) : 65536, 0);
        if (n == SOCKET_ERROR)
        {
            Drop(link, L"reset");
            return false;
        }
        p += n;
        size -= size_t(n);
    }
    return true;
}

bool CStandinServer::SendFrame(tagLink& link, WORD mainCmd, WORD subCmd, const void* data, size_t size)
{
    std::vector<BYTE> frame(WireFrameSize(size));
    if (WireEncodeFrame(frame.data(), frame.size(), mainCmd, subCmd, data, size) == 0)
        return false;
    if (!SendBytes(link, frame.data(), frame.size()))
        return false;
    Log(L"send " + std::to_wstring(link.nID) + L" " + CommandText(mainCmd, subCmd) + L" " + std::to_wstring(size));
    return true;
}

void CStandinServer::SendBadFrame(tagLink& link, BadFrameKind kind)
{
    Log(L"bad " + std::to_wstring(link.nID) + L" " + BadKindName(kind));
    BYTE data[100];
    for (size_t i = 0; i < sizeof(data); ++i)
        data[i] = BYTE(i * 7 + 1);
    std::vector<BYTE> frame(WireFrameSize(sizeof(data)));
    WireEncodeFrame(frame.data(), frame.size(), 1, 1, data, 16);
    frame.resize(WireFrameSize(16));

    switch (kind)
    {
    case BadFrameKind::SizeSmall:
        StoreDword(frame.data(), 8);
        SendBytes(link, frame.data(), frame.size());
        break;
    case BadFrameKind::SizeLarge:
        StoreDword(frame.data(), DWORD(WIRE_MAX_PACKET + 1));
        SendBytes(link, frame.data(), WIRE_HEAD_SIZE);
        break;
    case BadFrameKind::SizeWrong:
        StoreDword(frame.data(), DWORD(frame.size() - 4));
        SendBytes(link, frame.data(), frame.size());
        break;
    case BadFrameKind::Check:
        frame[4] ^= 0x5A;
        SendBytes(link, frame.data(), frame.size());
        break;
    case BadFrameKind::TruncatedHead:
        if (SendBytes(link, frame.data(), 6))
            CloseOrderly(link, L"server");
        break;
    case BadFrameKind::TruncatedData:
        frame.resize(WireFrameSize(sizeof(data)));
        WireEncodeFrame(frame.data(), frame.size(), 1, 1, data, sizeof(data));
        if (SendBytes(link, frame.data(), WIRE_HEAD_SIZE + sizeof(data) / 2))
            CloseOrderly(link, L"server");
        break;
    case BadFrameKind::Garbage:
    {
        // Fixed noise: the same bytes every run, so a failure repeats.
        BYTE noise[64];
        DWORD state = 0x2545F491;
        for (BYTE& b : noise)
        {
            state = state * 1103515245u + 12345u;
            b = BYTE(state >> 23);
        }
        SendBytes(link, noise, sizeof(noise));
        break;
    }
    }
}

void CStandinServer::CloseOrderly(tagLink& link, LPCWSTR)
{
    if (link.bDead || link.bClosing)
        return;
    // The close is complete once the client closed its side too; until then
    // its data is read and dropped, so unread input cannot turn our FIN into
    // a reset. Like a send, the close comes after what led to it is in the log.
    FlushLog();
    shutdown(link.hSocket, SD_SEND);
    link.bClosing = true;
    link.ullClosingSince = GetTickCount64();
}

void CStandinServer::Reset(tagLink& link)
{
    if (link.bDead)
        return;
    LINGER linger{1, 0};
    setsockopt(link.hSocket, SOL_SOCKET, SO_LINGER, reinterpret_cast<const char*>(&linger), sizeof(linger));
    Drop(link, L"server-reset");
}

void CStandinServer::Drop(tagLink& link, LPCWSTR why)
{
    if (link.bDead)
        return;
    Log(L"close " + std::to_wstring(link.nID) + L" " + why);
    FlushLog();
    closesocket(link.hSocket);
    link.hSocket = INVALID_SOCKET;
    link.bDead = true;
}

void CStandinServer::TellRoomsOfClosedLinks()
{
    // Telling may close more links (a room's leave message fails to go out).
    for (bool told = true; told;)
    {
        told = false;
        for (size_t i = 0; i < m_Links.size(); ++i)
        {
            tagLink& link = *m_Links[i];
            if (link.kind != LinkKind::Room || link.bRoomTold || !(link.bDead || link.bClosing))
                continue;
            link.bRoomTold = true;
            told = true;
            m_Rooms.OnLinkClosed(link.nID);
        }
    }
}

CStandinServer::tagLink* CStandinServer::FindLink(int id)
{
    for (auto& link : m_Links)
    {
        if (link->nID == id)
            return link.get();
    }
    return nullptr;
}

void CStandinServer::SendToLink(int id, const std::vector<tagPlayFrame>& frames)
{
    tagLink* link = FindLink(id);
    if (link == nullptr || link->bDead || link->bClosing || frames.empty())
        return;
    // One batch of frames in one send, as a server writes a whole answer.
    std::vector<BYTE> batch;
    size_t total = 0;
    for (const tagPlayFrame& frame : frames)
        total += WireFrameSize(frame.Data.size());
    batch.reserve(total);
    const std::wstring head = L"send " + std::to_wstring(id) + L" ";
    for (const tagPlayFrame& frame : frames)
    {
        const size_t start = batch.size();
        batch.resize(start + WireFrameSize(frame.Data.size()));
        if (WireEncodeFrame(batch.data() + start, batch.size() - start, frame.wMainCmdID, frame.wSubCmdID,
                            frame.Data.data(), frame.Data.size()) == 0)
        {
            batch.resize(start);
            Log(L"cut " + std::to_wstring(id) + L" " + CommandText(frame.wMainCmdID, frame.wSubCmdID) + L" " +
                std::to_wstring(frame.Data.size()));
            continue;
        }
        Log(head + CommandText(frame.wMainCmdID, frame.wSubCmdID) + L" " + std::to_wstring(frame.Data.size()));
    }
    SendBytes(*link, batch.data(), batch.size());
}

void CStandinServer::CloseLink(int id)
{
    tagLink* link = FindLink(id);
    if (link == nullptr)
        return;
    // The room already knows: it asked for the close.
    link->bRoomTold = true;
    CloseOrderly(*link, L"server");
}

void CStandinServer::CheckTimers()
{
    const ULONGLONG now = GetTickCount64();
    for (auto& pointer : m_Links)
    {
        tagLink& link = *pointer;
        if (link.bDead)
            continue;
        if (link.bClosing && now - link.ullClosingSince > kClosingLimitMs)
        {
            Drop(link, L"server");
            continue;
        }
        if (link.bChallengeWait && !link.bClosing && link.ullChallengeDeadline != 0 &&
            now >= link.ullChallengeDeadline)
        {
            Log(L"challenge " + std::to_wstring(link.nID) + L" timeout");
            CloseOrderly(link, L"server");
        }
    }
}
