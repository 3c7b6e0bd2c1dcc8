#pragma once
// The stand-in logon server: a single-threaded select loop over the logon,
// probe and room listeners and their links. Each line it logs names an event
// the tests look for:
//   listen logon|probe <port>        accept <id> logon|probe <address>
//   listen room <server-id> <port>   accept <id> room <server-id> <address>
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
//   room <server-id> ... and refused <id> <main>/<sub> size <n> <why>: the room
//     service (RoomPlay.h)
// A room link gets the challenge as a logon link does; the [rules] are the
// logon links' only.
#include <winsock2.h>
#include <windows.h>

#include "shared/wire/WireFrame.h"
#include "tools/standin-server/LogonPlay.h"
#include "tools/standin-server/RoomPlay.h"
#include "tools/standin-server/Scenario.h"

#include <memory>
#include <random>
#include <string>
#include <vector>

enum class RoomPorts
{
    Keys,   // each room's port key (none or 0: the system's choice)
    System, // the system's choice for every room
    Off,    // no room listens
};

struct tagServerOptions
{
    DWORD dwBindIP = 0;        // Winsock form; set by the caller (127.0.0.1 by default)
    WORD wLogonPort = 7601;    // 0: the system picks one
    WORD wProbePort = 7600;
    bool bProbe = true;
    RoomPorts roomPorts = RoomPorts::Keys;
    std::wstring ReadyPath;    // written once listening: "logon=<port>\r\nprobe=<port>\r\n", then
                               // "room<server-id>=<port>\r\n" for each room
    std::wstring LogPath;      // the log lines, as UTF-8
};

class CStandinServer : private IRoomLinks
{
public:
    // The rooms are the server's to drive while it lives.
    CStandinServer(const CScenario& scenario, const CLogonPlay& play, CRoomPlay& rooms,
                   const tagServerOptions& options);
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
        Room,
    };
    struct tagRoomListener
    {
        SOCKET hSocket = INVALID_SOCKET;
        WORD wPort = 0;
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
        size_t nRoom = 0; // a room link's room, by its index in the scenario
        bool bRoomTold = false; // the room service knows the link is gone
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
    bool ListenRooms(std::wstring& error);
    void Accept(SOCKET listener, LinkKind kind, size_t room = 0);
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
    // The room service learns of every room link that is gone.
    void TellRoomsOfClosedLinks();
    bool WriteReadyFile(std::wstring& error);
    void FlushLog();
    tagLink* FindLink(int id);

    // IRoomLinks
    void SendToLink(int link, const std::vector<tagPlayFrame>& frames) override;
    void CloseLink(int link) override;
    void LogLine(const std::wstring& line) override { Log(line); }

    const CScenario& m_Scenario;
    CLogonPlay m_Play;
    CRoomPlay& m_Rooms;
    tagServerOptions m_Options;
    std::vector<tagRoomListener> m_RoomListeners; // by room index
    ULONGLONG m_ullNextRoomEvent = 0;
    // Written before each send and once a turn of the loop: a room's logon is
    // thousands of lines, and one write each would cost more than the sending.
    std::string m_PendingLog;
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
