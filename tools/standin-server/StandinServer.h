#pragma once
// The stand-in logon server: a single-threaded select loop over the logon
// and probe listeners and their links. Each line it logs names an event the
// tests look for:
//   listen logon|probe <port>        accept <id> logon|probe <address>
//   challenge <id> sent <n>|ok|bad|timeout
//   recv <id> <main>/<sub> <size>    send <id> <main>/<sub> <size>
//   unhandled <id> <main>/<sub>      refused <id> <why>   (a bad frame from the client)
//   bad <id> <kind>  raw <id> <size> (what it was told to send)
//   ignore <id> <main>/<sub>         (a command a rule told it to leave unanswered)
//   probe <id> answer <address> <size>
//   close <id> remote|reset|server|server-reset
//   play <id> <what the built-in logon service did> (LogonPlay.h):
//     logon account|gameid|wechat <who> ok <user id>|fail <code>|card <seed>|
//       identity|update must|update advise|refused no-user
//     list types <n> kinds <n> nodes <n> pages <n> servers <n> in <messages>
//     rooms kinds <n> servers <n>     online kinds <n> servers <n> of <asked>
//     refused <main>/<sub> size <n> <why>   (the logon server's message table
//       refused the request: too-short, too-long, wrong-size, bad-count; or
//       "empty" for an empty 1/2, which the service cannot check)
#include <winsock2.h>
#include <windows.h>

#include "shared/wire/WireFrame.h"
#include "tools/standin-server/LogonPlay.h"
#include "tools/standin-server/Scenario.h"

#include <memory>
#include <random>
#include <string>
#include <vector>

struct tagServerOptions
{
    DWORD dwBindIP = 0;        // Winsock form; set by the caller (127.0.0.1 by default)
    WORD wLogonPort = 7601;    // 0: the system picks one
    WORD wProbePort = 7600;
    bool bProbe = true;
    std::wstring ReadyPath;    // written once listening: "logon=<port>\r\nprobe=<port>\r\n"
    std::wstring LogPath;      // the log lines, as UTF-8
};

class CStandinServer
{
public:
    CStandinServer(const CScenario& scenario, const CLogonPlay& play, const tagServerOptions& options);
    ~CStandinServer();
    CStandinServer(const CStandinServer&) = delete;
    CStandinServer& operator=(const CStandinServer&) = delete;

    bool Start(std::wstring& error);
    // Serves until the process is ended.
    void Run();
    void Log(const std::wstring& line);

private:
    enum class LinkKind
    {
        Logon,
        Probe,
    };
    struct tagHeldCommand
    {
        TCP_Command CommandInfo;
        std::vector<BYTE> Data;
    };
    struct tagLink
    {
        SOCKET hSocket = INVALID_SOCKET;
        LinkKind kind = LinkKind::Logon;
        int nID = 0;
        int nOrdinal = 0; // n-th logon link
        sockaddr_in Peer{};
        CWireAssembler Assembler;
        bool bChallengeWait = false;
        LONG lChallenge = 0;
        ULONGLONG ullChallengeDeadline = 0;
        std::vector<tagHeldCommand> Held;
        tagPlayLinkState Play;
        bool bClosing = false; // our close was sent; waiting for the peer's
        ULONGLONG ullClosingSince = 0;
        bool bDead = false;
    };

    bool Listen(WORD port, SOCKET& listener, WORD& bound, std::wstring& error);
    void Accept(SOCKET listener, LinkKind kind);
    void OnReadable(tagLink& link);
    void OnCommand(tagLink& link, const TCP_Command& command, const BYTE* data, size_t size);
    void OnChallengeAnswer(tagLink& link, const BYTE* data, size_t size);
    void OnProbeCommand(tagLink& link, const TCP_Command& command);
    void RunPlay(tagLink& link, const TCP_Command& command, const BYTE* data, size_t size);
    // False when the link ended (closed or reset by a rule).
    bool RunRules(tagLink& link, ScenarioTrigger trigger, WORD mainCmd, WORD subCmd,
                  const BYTE* data, size_t size);
    bool SendFrame(tagLink& link, WORD mainCmd, WORD subCmd, const void* data, size_t size);
    bool SendBytes(tagLink& link, const void* data, size_t size);
    void SendBadFrame(tagLink& link, BadFrameKind kind);
    void CloseOrderly(tagLink& link, LPCWSTR why);
    void Reset(tagLink& link);
    void Drop(tagLink& link, LPCWSTR why);
    void CheckTimers();
    bool WriteReadyFile(std::wstring& error);

    const CScenario& m_Scenario;
    CLogonPlay m_Play;
    tagServerOptions m_Options;
    SOCKET m_hLogonListener = INVALID_SOCKET;
    SOCKET m_hProbeListener = INVALID_SOCKET;
    WORD m_wLogonPort = 0;
    WORD m_wProbePort = 0;
    std::vector<std::unique_ptr<tagLink>> m_Links;
    int m_nLastID = 0;
    int m_nLogonCount = 0;
    HANDLE m_hLog = INVALID_HANDLE_VALUE;
    std::mt19937 m_Random;
};

std::wstring FormatAddress(const sockaddr_in& address);
