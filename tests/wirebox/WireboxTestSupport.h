#pragma once
// Shared pieces of the Wirebox tests: a recording sink, a message pump, raw
// Winsock helpers for in-test peers, a loopback server thread and the
// stand-in server as a real process.
#include <winsock2.h>
#include <ws2tcpip.h>
#include <windows.h>

#include "platform/wirebox/Wirebox.h"
#include "shared/wire/WireFrame.h"

#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

constexpr DWORD kLoopback = 0x0100007F; // 127.0.0.1 in the Winsock form

struct tagSocketEvent
{
    enum class Kind
    {
        Link,
        Shut,
        Read,
    } kind;
    int nError = 0;
    BYTE cbReason = 0;
    TCP_Command Command{};
    std::vector<BYTE> Data;
};

// Records every event; a hook may act from inside the event (re-entry) and
// choose what a read answers.
class CRecordingSink : public ITCPSocketSink
{
public:
    std::vector<tagSocketEvent> Events;
    std::function<bool(const tagSocketEvent&)> Hook;

    void Release() override {}
    void* QueryInterface(REFGUID guid, DWORD version) override;
    bool OnEventTCPSocketLink(WORD, INT nErrorCode) override;
    bool OnEventTCPSocketShut(WORD, BYTE cbShutReason) override;
    bool OnEventTCPSocketRead(WORD, TCP_Command Command, VOID* pData, WORD wDataSize) override;

    size_t Count(tagSocketEvent::Kind kind) const;
    size_t Reads() const { return Count(tagSocketEvent::Kind::Read); }
    const tagSocketEvent* Last(tagSocketEvent::Kind kind) const;
    bool Linked() const { return Count(tagSocketEvent::Kind::Link) > 0; }
    bool Shut() const { return Count(tagSocketEvent::Kind::Shut) > 0; }

    virtual ~CRecordingSink() = default;

private:
    bool Record(tagSocketEvent event);
};

// Dispatches this thread's messages until done() or the time is up.
bool PumpUntil(const std::function<bool()>& done, DWORD timeoutMs = 10000);
void PumpFor(DWORD ms);

// Blocking helpers for in-test peers; each gives false on failure or timeout.
SOCKET ListenLoopback(WORD& port);
// A port on 127.0.0.1 where nothing listens (just bound and closed).
WORD FreePort();
SOCKET AcceptWithin(SOCKET listener, DWORD timeoutMs);
// True when data (or the peer's close) is waiting within the time.
bool WaitReadable(SOCKET s, DWORD timeoutMs);
bool SendAll(SOCKET s, const void* data, size_t size);
bool RecvExact(SOCKET s, void* data, size_t size, DWORD timeoutMs = 10000);
bool SendFrame(SOCKET s, WORD mainCmd, WORD subCmd, const void* data = nullptr, size_t size = 0);
struct tagReceivedFrame
{
    TCP_Command Command{};
    std::vector<BYTE> Data;
};
bool RecvFrame(SOCKET s, tagReceivedFrame& frame, DWORD timeoutMs = 10000);
// Waits for the peer's close: 0 orderly, else the Winsock error (e.g. a reset);
// -1 when data came instead, -2 on timeout.
int WaitPeerClose(SOCKET s, DWORD timeoutMs = 10000);
void ResetClose(SOCKET s);
std::vector<BYTE> Pattern(size_t size, BYTE seed);

// One listening socket on 127.0.0.1 and a thread that runs body(listener).
class CLoopbackServer
{
public:
    explicit CLoopbackServer(std::function<void(SOCKET listener)> body);
    ~CLoopbackServer();
    WORD Port() const { return m_wPort; }
    // Set by the body when it saw what it expected.
    std::atomic<bool> Passed{false};
    std::atomic<int> Stage{0};

private:
    SOCKET m_hListener = INVALID_SOCKET;
    WORD m_wPort = 0;
    std::thread m_Thread;
};

// StandinServer.exe from the test program's folder, with a scenario written
// to a fresh temporary folder; ports chosen by the system.
class CStandinProcess
{
public:
    CStandinProcess() = default;
    ~CStandinProcess();
    CStandinProcess(const CStandinProcess&) = delete;
    CStandinProcess& operator=(const CStandinProcess&) = delete;

    bool Start(const std::string& scenarioUtf8, const std::wstring& extraArguments = L"");
    WORD LogonPort() const { return m_wLogonPort; }
    WORD ProbePort() const { return m_wProbePort; }
    std::string Log() const;
    bool LogHas(const std::string& line) const;
    // Pumps messages while waiting, so sockets of this thread stay served.
    bool WaitForLog(const std::string& line, DWORD timeoutMs = 10000) const;
    // Exit code once it ended by itself within the time, else STILL_ACTIVE.
    DWORD WaitExit(DWORD timeoutMs);
    const std::wstring& Folder() const { return m_Folder; }

private:
    PROCESS_INFORMATION m_Process{};
    HANDLE m_hJob = nullptr;
    std::wstring m_Folder;
    WORD m_wLogonPort = 0;
    WORD m_wProbePort = 0;
};

std::wstring ProgramFolder();
