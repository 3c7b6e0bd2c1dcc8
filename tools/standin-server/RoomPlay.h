#pragma once
// The stand-in's room service: each [room] of the scenario on a port of its own
// (StandinServer.h), played as RoomScenario.h describes. Every request is
// checked against the room server's message table before its handler runs.
//
// Room logon (1/1): the user must have logged on at the logon service with the
// password token it carries, and ask for the room's kind; a room with
// "logon = fail" refuses everyone. A refusal is 1/101 {code, text}, and the
// link is closed after it. A success sends, in this order: 1/100 (the user's
// user-right and master-right), 2/100 columns, 2/101 {tables, chairs, server
// type, server rule}, 2/103 (load the levels), 3/100 the own user, 3/100 each
// other user of the room, 4/100 every table, 1/102; the other links of the
// room get the own user's 3/100. When the link goes, they get its 3/102 with
// status 0.
// Requests, served once the link's logon succeeded (until then refused as
// "before-logon"); a reply rule of the room ("on <main>/<sub> ...") takes any
// request's place:
//   3/3 sit down: the chair (100: any of the table; 0xFFFF both: any table)
//       must be free, the table neither locked nor playing (an administrator
//       passes a lock, a room with dynamic joining a game); else 3/103
//   3/2 look on a seated user, 3/4 stand up from the own seat
//   3/201 chat, 3/202 expressions and 3/305 horns: relayed to every link
//   the rest (rules, invitations, calls, kicks, administration, match, the
//   game client's 100/x and 200/x) is taken without an answer
// A seat beyond the room's tables and chairs is refused as out-of-range (and
// answered 3/103). A refused 1/1 is answered 1/101 code 1; the link serves on.
//
// Lines it logs (the server adds its send, recv and close lines):
//   room <server-id> logon <link> <user-id> ok users <n> tables <n>
//   room <server-id> logon <link> <user-id> fail <code>
//   room <server-id> sit|lookon|stand <link> <user-id> <table> <chair> ok|fail <why>
//     (a sit-down logs the seat it took; why: out-of-range, playing, full,
//     locked, taken, empty, not-there)
//   room <server-id> chat|expression|horn <link> <user-id>
//   room <server-id> take <link> <main>/<sub> <size>
//   room <server-id> event <action> [skipped <why>]
//   room <server-id> leave <link> <user-id>      room <server-id> reset
//   refused <link> <main>/<sub> size <n> <why>
#include <windows.h>

#include "shared/wire/WireDispatch.h"
#include "tools/standin-server/LogonPlay.h"
#include "tools/standin-server/RoomScenario.h"
#include "tools/standin-server/RoomState.h"

#include <memory>
#include <string>
#include <vector>

// Failure codes of the room's own refusals.
constexpr DWORD ROOM_PLAY_BAD_REQUEST = 1;
constexpr DWORD ROOM_PLAY_NO_USER = 3;
constexpr DWORD ROOM_PLAY_WRONG_KIND = 4;
// The chair of a sit-down that asks for any chair of its table.
constexpr WORD ROOM_ANY_CHAIR = 100;

// What the room service has the server do with its links.
class IRoomLinks
{
public:
    // Sends the frames in one batch; nothing for a link that is gone.
    virtual void SendToLink(int link, const std::vector<tagPlayFrame>& frames) = 0;
    // Ends the link after what was sent.
    virtual void CloseLink(int link) = 0;
    virtual void LogLine(const std::wstring& line) = 0;

protected:
    ~IRoomLinks() = default;
};

class CRoomPlay
{
public:
    CRoomPlay() = default;
    CRoomPlay(const CRoomPlay&) = delete;
    CRoomPlay& operator=(const CRoomPlay&) = delete;

    // On failure error names the line and there are no rooms.
    bool Build(const CScenario& scenario, std::wstring& error);
    const std::vector<tagRoomSetup>& Setups() const { return m_Setups; }
    // Both must outlive the play; logon tells who logged on.
    void Attach(IRoomLinks* links, const CLogonPlay* logon);

    static const CWireDispatcher<CRoomPlay>& Dispatcher();
    // A command on a link of the room of that index.
    void OnCommand(size_t room, int link, WORD mainCmd, WORD subCmd, const BYTE* data, size_t size, ULONGLONG now);
    void OnLinkClosed(int link);
    // Fires the events that are due; the tick of the next one, 0 when none waits.
    ULONGLONG OnTimer(ULONGLONG now);

    const CRoomState& State(size_t room) const { return m_Rooms[room]->State; }

private:
    struct tagMember
    {
        int nLink;
        DWORD dwUserID;
    };
    struct tagLiveRoom
    {
        explicit tagLiveRoom(const tagRoomSetup& setup) : State(setup) {}
        CRoomState State;
        std::vector<tagMember> Members; // links whose logon succeeded
        bool bClockRunning = false;
        ULONGLONG ullClockStart = 0;
        size_t nNextEvent = 0;
    };
    // The request a handler serves.
    struct tagCall
    {
        size_t nRoom;
        int nLink;
        ULONGLONG ullNow;
    };

    // Handlers of the dispatcher: the message has the size its rule allows.
    bool OnLogon(const CWireMessage& message);
    bool OnSitDown(const CWireMessage& message);
    bool OnLookon(const CWireMessage& message);
    bool OnStandUp(const CWireMessage& message);
    bool OnChat(const CWireMessage& message);
    bool OnExpression(const CWireMessage& message);
    bool OnTrumpet(const CWireMessage& message);
    bool OnTaken(const CWireMessage& message);

    // True when the request was dealt with before its handler: refused before
    // the logon, or answered by the room's reply rules.
    bool Intercepted(const CWireMessage& message);
    bool RunReplies(const CWireMessage& message, DWORD self);
    // True when it closed the asking link.
    bool RunAction(tagLiveRoom& room, const tagRoomAction& action, int asker, DWORD self, WORD table, WORD chair);
    void Refuse(const CWireMessage& message, LPCWSTR why);
    // A seat request the room cannot take: 3/103 and the line.
    bool FailSeat(const std::wstring& line, LPCWSTR why, const std::wstring& text);
    void Broadcast(tagLiveRoom& room, const std::vector<tagPlayFrame>& frames, int except = -1);
    void Depart(tagLiveRoom& room, int link);
    tagRoomUser OwnRecord(const tagLiveRoom& room, const CLogonPlay::tagUser& user) const;
    const tagMember* FindMember(int link, size_t* room = nullptr) const;
    tagLiveRoom& CallRoom() { return *m_Rooms[m_pCall->nRoom]; }
    DWORD CallUser() const;
    std::wstring Named(const tagLiveRoom& room) const;
    void Log(const std::wstring& line);

    std::vector<tagRoomSetup> m_Setups;
    std::vector<std::unique_ptr<tagLiveRoom>> m_Rooms; // one for each setup
    IRoomLinks* m_pLinks = nullptr;
    const CLogonPlay* m_pLogon = nullptr;
    tagCall* m_pCall = nullptr; // while a handler runs
};
