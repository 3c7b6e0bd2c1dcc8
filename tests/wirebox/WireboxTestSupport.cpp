/*
 * Carries the plumbing for socket tests: a sink that stores events, blocking peers on loopback
 * sockets, and a server process run from a temporary folder. The code under test reports through
 * CRecordingSink on a thread that pumps messages, while a peer body runs on CLoopbackServer's own
 * thread and blocks there. CStandinProcess instead talks to its server through files: it writes a
 * scenario, polls a ready file for the ports and reads the log. winsock2.h has to come before
 * windows.h, which otherwise brings in the older, clashing winsock.h.
 */
#include <winsock2.h>
#include <ws2tcpip.h>
#include <windows.h>

#include "tests/wirebox/WireboxTestSupport.h"
#include "tests/support/Pump.h"

#include <cstring>

namespace
{
// Winsock is needed by the in-test peers on every thread; one start for the
// whole program.
struct CWinsockUser
{
    // Runs during static initialisation, before main, so no test has to start Winsock itself.
    CWinsockUser()
    {
        WSADATA data;
        WSAStartup(MAKEWORD(2, 2), &data);
    }
    ~CWinsockUser() { WSACleanup(); }
} g_Winsock;

std::string ReadWholeFile(const std::wstring& path)
{
    // The wide sharing flags matter because the server process may have the file open, or replace
    // it, while it is being read here.
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              nullptr, OPEN_EXISTING, 0, nullptr);
    // A file that is not there yet gives the same empty string as an empty one, which suits
    // callers that poll.
    if (file == INVALID_HANDLE_VALUE)
        return {};
    std::string text;
    char buffer[4096];
    DWORD read = 0;
    while (ReadFile(file, buffer, sizeof(buffer), &read, nullptr) && read > 0)
        text.append(buffer, read);
    CloseHandle(file);
    return text;
}

bool WriteWholeFile(const std::wstring& path, const std::string& text)
{
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    DWORD written = 0;
    // A short write counts as failure too.
    const bool ok = WriteFile(file, text.data(), DWORD(text.size()), &written, nullptr) && written == text.size();
    CloseHandle(file);
    return ok;
}
} // namespace

// Each cast picks the exact base before the pointer becomes void*, since the caller will turn it
// back into that interface. Nothing is counted, as Release() does nothing and the test owns the
// sink.
void* CRecordingSink::QueryInterface(REFGUID guid, DWORD version)
{
    if (InterfaceMatches(guid, version, IID_ITCPSocketSink))
        return static_cast<ITCPSocketSink*>(this);
    if (InterfaceMatches(guid, version, IID_IUnknownEx))
        return static_cast<IUnknownEx*>(this);
    return nullptr;
}

bool CRecordingSink::Record(tagSocketEvent event)
{
    // Stored before the hook runs, so a hook that looks at Events finds its own event. The hook
    // gets the parameter, not the stored element: a nested event may grow the vector and move its
    // elements.
    Events.push_back(event);
    return Hook ? Hook(event) : true;
}

bool CRecordingSink::OnEventTCPSocketLink(WORD, INT nErrorCode)
{
    tagSocketEvent event{tagSocketEvent::Kind::Link};
    // The event is recorded whatever the code, so Linked() says only that an answer came; nError
    // has to be looked at as well.
    event.nError = nErrorCode;
    return Record(event);
}

bool CRecordingSink::OnEventTCPSocketShut(WORD, BYTE cbShutReason)
{
    tagSocketEvent event{tagSocketEvent::Kind::Shut};
    event.cbReason = cbShutReason;
    return Record(event);
}

bool CRecordingSink::OnEventTCPSocketRead(WORD, TCP_Command Command, VOID* pData, WORD wDataSize)
{
    tagSocketEvent event{tagSocketEvent::Kind::Read};
    event.Command = Command;
    const BYTE* data = static_cast<const BYTE*>(pData);
    // Copied, so that the event keeps its bytes after the callback returns. A size of zero leaves
    // Data empty.
    event.Data.assign(data, data + wDataSize);
    return Record(event);
}

size_t CRecordingSink::Count(tagSocketEvent::Kind kind) const
{
    size_t n = 0;
    for (const tagSocketEvent& event : Events)
        n += event.kind == kind ? 1 : 0;
    return n;
}

// Searches from the newest event back. The pointer goes into Events, so it must not be kept across
// another event; null means there was none of that kind.
const tagSocketEvent* CRecordingSink::Last(tagSocketEvent::Kind kind) const
{
    for (auto it = Events.rbegin(); it != Events.rend(); ++it)
    {
        if (it->kind == kind)
            return &*it;
    }
    return nullptr;
}

bool PumpUntil(const std::function<bool()>& done, DWORD timeoutMs)
{
    return KivTest::PumpMessagesUntil(done, timeoutMs);
}

void PumpFor(DWORD ms)
{
    KivTest::PumpMessages(ms);
}

SOCKET ListenLoopback(WORD& port)
{
    SOCKET s = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    // Zeroed, so the port is 0 and bind lets the system choose one; getsockname then tells which.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    // Already in network byte order, so no htonl here.
    address.sin_addr.s_addr = kLoopback;
    if (bind(s, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 || listen(s, 16) != 0)
    {
        closesocket(s);
        return INVALID_SOCKET;
    }
    int length = sizeof(address);
    getsockname(s, reinterpret_cast<sockaddr*>(&address), &length);
    port = ntohs(address.sin_port);
    return s;
}

WORD FreePort()
{
    SOCKET s = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = kLoopback;
    bind(s, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    int length = sizeof(address);
    getsockname(s, reinterpret_cast<sockaddr*>(&address), &length);
    // Once closed, nothing reserves the port any more.
    closesocket(s);
    return ntohs(address.sin_port);
}

bool WaitReadable(SOCKET s, DWORD timeoutMs)
{
    fd_set readable;
    FD_ZERO(&readable);
    FD_SET(s, &readable);
    // 1500 ms becomes 1 second and 500000 microseconds.
    timeval limit{long(timeoutMs / 1000), long(timeoutMs % 1000) * 1000};
    // Winsock ignores the first argument. A timeout gives 0 and an error -1, and both count as not
    // readable. For a listener, readable means a connection is waiting.
    return select(0, &readable, nullptr, nullptr, &limit) == 1;
}

SOCKET AcceptWithin(SOCKET listener, DWORD timeoutMs)
{
    if (!WaitReadable(listener, timeoutMs))
        return INVALID_SOCKET;
    SOCKET s = accept(listener, nullptr, nullptr);
    if (s != INVALID_SOCKET)
    {
        BOOL noDelay = TRUE;
        // Turns off the gathering of small writes, so short frames leave at once.
        setsockopt(s, IPPROTO_TCP, TCP_NODELAY, reinterpret_cast<const char*>(&noDelay), sizeof(noDelay));
    }
    return s;
}

bool SendAll(SOCKET s, const void* data, size_t size)
{
    const char* p = static_cast<const char*>(data);
    while (size > 0)
    {
        // send may take only part of the data, so the loop moves on by what it took.
        const int n = send(s, p, int(size), 0);
        if (n <= 0)
            return false;
        p += n;
        size -= size_t(n);
    }
    return true;
}

// The time limit applies to each wait, not to the whole call: a peer that keeps sending single
// bytes renews it. On failure, part of the target may already be filled.
bool RecvExact(SOCKET s, void* data, size_t size, DWORD timeoutMs)
{
    char* p = static_cast<char*>(data);
    while (size > 0)
    {
        if (!WaitReadable(s, timeoutMs))
            return false;
        const int n = recv(s, p, int(size), 0);
        if (n <= 0)
            return false;
        p += n;
        size -= size_t(n);
    }
    return true;
}

bool SendFrame(SOCKET s, WORD mainCmd, WORD subCmd, const void* data, size_t size)
{
    std::vector<BYTE> frame(WireFrameSize(size));
    // The encoder's 0 means failure, and then nothing is sent.
    return WireEncodeFrame(frame.data(), frame.size(), mainCmd, subCmd, data, size) != 0 &&
        SendAll(s, frame.data(), frame.size());
}

bool RecvFrame(SOCKET s, tagReceivedFrame& frame, DWORD timeoutMs)
{
    BYTE head[WIRE_HEAD_SIZE];
    if (!RecvExact(s, head, sizeof(head), timeoutMs))
        return false;
    DWORD size = 0;
    std::memcpy(&size, head, 4);
    // The length includes the head. Checking it first bounds the allocation and keeps the
    // subtraction below from wrapping round.
    if (size < WIRE_HEAD_SIZE || size > WIRE_MAX_PACKET)
        return false;
    std::vector<BYTE> whole(size);
    std::memcpy(whole.data(), head, sizeof(head));
    // Reads exactly the rest of this frame, so the next one stays in the socket. A frame without
    // data asks for 0 bytes and succeeds at once.
    if (!RecvExact(s, whole.data() + sizeof(head), size - sizeof(head), timeoutMs))
        return false;
    tagWireFrame decoded;
    size_t used = 0;
    if (WireDecodeFrame(whole.data(), whole.size(), decoded, used) != WireError::None)
        return false;
    frame.Command = decoded.CommandInfo;
    frame.Data.assign(decoded.pcbData, decoded.pcbData + decoded.wDataSize);
    return true;
}

int WaitPeerClose(SOCKET s, DWORD timeoutMs)
{
    if (!WaitReadable(s, timeoutMs))
        return -2;
    char byte;
    // When data came instead of a close, this takes one byte out of the stream.
    const int n = recv(s, &byte, 1, 0);
    if (n == 0)
        return 0;
    if (n > 0)
        return -1;
    return WSAGetLastError();
}

void ResetClose(SOCKET s)
{
    // Linger on with a time of zero makes closesocket abort the connection, so the peer sees a
    // reset and not an orderly end.
    LINGER linger{1, 0};
    setsockopt(s, SOL_SOCKET, SO_LINGER, reinterpret_cast<const char*>(&linger), sizeof(linger));
    closesocket(s);
}

// Repeatable filler: the same seed gives the same bytes, and a shorter pattern is the start of a
// longer one. Seed 0 starts from state 1, the first step gives 1015568748, and its top byte is 60.
std::vector<BYTE> Pattern(size_t size, BYTE seed)
{
    std::vector<BYTE> data(size);
    DWORD state = seed * 2654435761u + 1;
    for (BYTE& b : data)
    {
        state = state * 1664525u + 1013904223u;
        b = BYTE(state >> 24);
    }
    return data;
}

CLoopbackServer::CLoopbackServer(std::function<void(SOCKET listener)> body)
{
    m_hListener = ListenLoopback(m_wPort);
    // The port is known before the thread starts, so Port() is valid as soon as the object exists.
    // The body is copied into the thread.
    m_Thread = std::thread([this, body] { body(m_hListener); });
}

CLoopbackServer::~CLoopbackServer()
{
    // Closing the listener ends a body still waiting in accept.
    closesocket(m_hListener);
    // Waits without a limit: a body blocked on something other than the listener holds up the
    // destructor.
    if (m_Thread.joinable())
        m_Thread.join();
}

std::wstring ProgramFolder()
{
    WCHAR path[MAX_PATH];
    const DWORD n = GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring folder(path, n);
    // Keeps the trailing backslash, so a file name can be appended directly.
    return folder.substr(0, folder.find_last_of(L'\\') + 1);
}

CStandinProcess::~CStandinProcess()
{
    if (m_Process.hProcess != nullptr)
    {
        TerminateProcess(m_Process.hProcess, 0);
        // The process must be gone before its files are deleted, as open files would keep the
        // folder from being removed.
        WaitForSingleObject(m_Process.hProcess, 5000);
        CloseHandle(m_Process.hProcess);
        CloseHandle(m_Process.hThread);
    }
    if (m_hJob != nullptr)
        CloseHandle(m_hJob);
    if (!m_Folder.empty())
    {
        for (LPCWSTR name : {L"scenario.ini", L"ready.txt", L"ready.txt.part", L"server.log"})
            DeleteFileW((m_Folder + name).c_str());
        // Works only on an empty folder, so a further file name has to join the list above.
        RemoveDirectoryW(m_Folder.c_str());
    }
}

// Meant for one call per object, since a second would overwrite the handles. After a false return
// the destructor still ends the process and removes the files.
bool CStandinProcess::Start(const std::string& scenarioUtf8, const std::wstring& extraArguments)
{
    static LONG s_nRun = 0;
    WCHAR temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    // Process id and run number together keep folders apart, both between test programs and within
    // one.
    m_Folder = std::wstring(temp) + L"wirebox-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
        std::to_wstring(InterlockedIncrement(&s_nRun)) + L"\\";
    CreateDirectoryW(m_Folder.c_str(), nullptr);
    const std::wstring scenario = m_Folder + L"scenario.ini";
    const std::wstring ready = m_Folder + L"ready.txt";
    // A ready file left by an earlier process with the same id would otherwise pass for this
    // server's answer.
    DeleteFileW(ready.c_str());
    DeleteFileW((m_Folder + L"server.log").c_str());
    if (!WriteWholeFile(scenario, scenarioUtf8))
        return false;

    std::wstring command = L"\"" + ProgramFolder() + L"StandinServer.exe\" --scenario \"" + scenario +
        L"\" --logon-port 0 --probe-port 0 --room-port 0 --ready \"" + ready + L"\" --log \"" + m_Folder +
        L"server.log\" " + extraArguments;
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    // CreateProcessW may write into the command line, hence the non-const data(). The process
    // starts suspended so that it joins the job before it runs any code.
    if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW | CREATE_SUSPENDED,
                        nullptr, nullptr, &startup, &m_Process))
    {
        m_Process = PROCESS_INFORMATION{};
        return false;
    }
    // A test that dies must not leave its server listening: the job ends it
    // with the test program.
    m_hJob = CreateJobObjectW(nullptr, nullptr);
    // Without a job the server still runs and only the destructor ends it.
    if (m_hJob != nullptr)
    {
        JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
        limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
        SetInformationJobObject(m_hJob, JobObjectExtendedLimitInformation, &limits, sizeof(limits));
        AssignProcessToJobObject(m_hJob, m_Process.hProcess);
    }
    ResumeThread(m_Process.hThread);
    const ULONGLONG end = GetTickCount64() + 30000;
    while (GetTickCount64() < end)
    {
        const std::string text = ReadWholeFile(ready);
        const size_t logon = text.find("logon=");
        const size_t probe = text.find("probe=");
        // Both entries must be there, so a half-written file only means another round.
        if (logon != std::string::npos && probe != std::string::npos)
        {
            // "logon=" is six characters long; stoul stops at the first character that is no
            // digit.
            m_wLogonPort = WORD(std::stoul(text.substr(logon + 6)));
            m_wProbePort = WORD(std::stoul(text.substr(probe + 6)));
            return true;
        }
        // Serves as the pause between two looks and also notices a server that ended early, rather
        // than waiting out the 30 seconds.
        if (WaitForSingleObject(m_Process.hProcess, 20) == WAIT_OBJECT_0)
            return false;
    }
    return false;
}

std::string CStandinProcess::Log() const
{
    return ReadWholeFile(m_Folder + L"server.log");
}

bool CStandinProcess::LogHas(const std::string& line) const
{
    // The line break ties the end of the match, not its start: "port 1" does not match "port 12",
    // but it does match "my port 1".
    return Log().find(line + "\r\n") != std::string::npos;
}

bool CStandinProcess::WaitForLog(const std::string& line, DWORD timeoutMs) const
{
    return PumpUntil([&] { return LogHas(line); }, timeoutMs);
}

DWORD CStandinProcess::WaitExit(DWORD timeoutMs)
{
    // Also the answer when no process was ever started.
    DWORD code = STILL_ACTIVE;
    if (m_Process.hProcess != nullptr && WaitForSingleObject(m_Process.hProcess, timeoutMs) == WAIT_OBJECT_0)
        GetExitCodeProcess(m_Process.hProcess, &code);
    return code;
}
