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
//   3/300 item purchase (RoomItems.cpp, the items key of RoomScenario.h)
//   3/203 whisper and 3/204 whisper expression: to the links of the target
//       and back to the sender's (a target not in the room: 3/103)
//   5/x the room bank (RoomBank.cpp), on the user's carried score and safe
//       amount (its [room-user] score and insure, or the logon's): 5/1 a
//       game's query (5/100), 5/2 deposit, 5/3 and 5/6 withdraw (5/101 with the amounts and
//       a 3/101 for the room, or 5/102 with the failure text); 5/4 transfer:
//       the first asks back 5/103 with the target's game id and nickname, the
//       same request again commits it once (5/101), a third asks again. The
//       replies carry the request's first byte (1: a game client's); other
//       5/x are taken without an answer
//   6/2 system message (master right bit 24): 1000/1 to the room (all rooms with
//       its all-rooms byte), chat line for a room message, box for a game one
//   6/4 kill user (master right bit 8): the target's links get 1000/1 box and
//       close-room; 6/11 kick all (right 8): every other link gets it with
//       the request's text; 6/12 dismiss (right 10): the table's users stand
//   6/7 option query (right 25): 6/9 with the room's record; 6/8 (right 25)
//       stores the record, no answer
//   6/10 user right (master right bit 3, 4 or 2 for kinds 1, 2, 3): the target's
//       links get 2/104 with user right bit 3 (hall chat) or 2 (private chat)
//       set for a ban and cleared for an allow; kind 2 changes no bit
//   7/402 match sign-up: answered 7/422 with match-ticket, 7/400 with a
//       match-fee, else signed up at once (7/406 status 1); a signed-up user's
//       7/402 leaves (7/406 status 0); 7/400 with the fee asked (taken from
//       the carried score) and 7/422 after a ticket was asked sign up
//   100/x and 200/x of a seated user: its table's script (RoomScenario.h), or
//       in a room with a table game, that game's table host (TableGameHost.h:
//       HornpoolHost.h, BankerBullHost.h)
//   a request without the right or out of turn is answered 3/103 and changes
//       nothing; the rest (rules, invitations, calls, kicks, 3/205) is taken
//       without an answer
// A seat beyond the room's tables and chairs is refused as out-of-range (and
// answered 3/103). A refused 1/1 is answered 1/101 code 1; the link serves on.
//
// Lines it logs (the server adds its send, recv and close lines):
//   room <server-id> logon <link> <user-id> ok users <n> tables <n>
//   room <server-id> logon <link> <user-id> fail <code>
//   room <server-id> sit|lookon|stand <link> <user-id> <table> <chair> ok|fail <why>
//     (a sit-down logs the seat it took; why: out-of-range, playing, full,
//     locked, taken, empty, not-there)
//   room <server-id> request <link> <main>/<sub> <size> <fields>|hex <bytes>
//     every message a room link sends, before it is checked (RoomRecording.h)
//   room <server-id> chat|expression|horn <link> <user-id>
//   room <server-id> buy <link> <user-id> item <index> count <n> to "<nick>"
//     ok cost <n> safe <n> | fail <why> (why: not-on-sale, count, no-target,
//     anti-cheat, cost, short)
//   room <server-id> whisper|whisper-expression <link> <user-id> <target> ok|fail <why>
//   room <server-id> bank <link> <user-id> query|deposit <n>|withdraw <n>|
//     transfer <n> <target> [to <user-id>]  ask <game-id>|ok carried <n> safe <n>|fail <why>
//   room <server-id> manage <link> <user-id> <what> ok|fail <why>
//     (what: system, kill <user>, options, save, right <user> <kind> <ban>,
//     kick-all, dismiss <table>)
//   room <server-id> match <link> <user-id> sign-up|fee <n>|ticket ok|ask|leave|fail <why>
//   room <server-id> game <link> <user-id> <main>/<sub> <size> <answer>|<game>|not-seated|unanswered
//     (<game>: the table game's name, its host logs the rest)
//   room <server-id> take <link> <main>/<sub> <size>
//   room <server-id> event <action> [skipped <why>]
//   room <server-id> leave <link> <user-id>      room <server-id> reset
//   refused <link> <main>/<sub> size <n> <why>
#include <windows.h>

#include "shared/wire/WireDispatch.h"
#include "tools/standin-server/TableGameHost.h"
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
    // A bank transfer asked back with 5/103 and not yet committed.
    struct tagPendingTransfer
    {
        bool bPending = false;
        tagBankTransfer Request{};
    };
    enum class MatchStep
    {
        None,
        FeeAsked,
        TicketAsked,
        Signed,
    };
    struct tagMember
    {
        int nLink;
        DWORD dwUserID;
        DWORD dwUserRight = 0;
        DWORD dwMasterRight = 0;
        tagPendingTransfer Transfer;
        MatchStep match = MatchStep::None;
    };
    // What the table host of a room may do in it (RoomTableGame.cpp).
    class CTableLink : public ITableGameRoom
    {
    public:
        CTableLink(CRoomPlay& play, size_t room) : m_Play(play), m_nRoom(room) {}
        const CRoomState& State() const override;
        bool HasLink(DWORD user) const override;
        void SendToTable(WORD table, const std::vector<tagPlayFrame>& frames) override;
        void SendToLink(int link, const std::vector<tagPlayFrame>& frames) override;
        void SendToUser(DWORD user, const std::vector<tagPlayFrame>& frames) override;
        void SetStatus(DWORD user, BYTE status) override;
        void SetScore(DWORD user, LONGLONG score) override;
        void Log(const std::wstring& line) override;

    private:
        CRoomPlay& m_Play;
        size_t m_nRoom;
    };
    struct tagLiveRoom
    {
        explicit tagLiveRoom(const tagRoomSetup& setup) : State(setup) {}
        CRoomState State;
        std::unique_ptr<CTableLink> TableLink; // with a table game
        std::unique_ptr<CTableGameHost> Game;
        std::vector<tagMember> Members; // links whose logon succeeded
        tagServerOptionNotice Options{};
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
    bool OnWhisper(const CWireMessage& message);
    bool OnWhisperExpression(const CWireMessage& message);
    // The item bar's purchase (RoomItems.cpp).
    bool OnBuyProperty(const CWireMessage& message);
    bool BuyFail(const std::wstring& line, LPCWSTR why, const std::wstring& text);
    // The bank (RoomBank.cpp).
    bool OnBankQuery(const CWireMessage& message);
    bool OnBankSave(const CWireMessage& message);
    bool OnBankTake(const CWireMessage& message);
    bool OnBankTransfer(const CWireMessage& message);
    // Administration and match (RoomManage.cpp).
    bool OnSystemMessage(const CWireMessage& message);
    bool OnKillUser(const CWireMessage& message);
    bool OnQueryOptions(const CWireMessage& message);
    bool OnSaveOptions(const CWireMessage& message);
    bool OnLimitChat(const CWireMessage& message);
    bool OnKickAll(const CWireMessage& message);
    bool OnDismiss(const CWireMessage& message);
    bool OnMatchSignUp(const CWireMessage& message);
    bool OnMatchFee(const CWireMessage& message);
    bool OnMatchTicket(const CWireMessage& message);
    // The table scripts (RoomGame.cpp).
    bool OnGameMessage(const CWireMessage& message);
    // Lets the rooms' table hosts move on; the tick of the next thing due, 0 when none.
    ULONGLONG PollGames(ULONGLONG now);
    // A game client's chat at its table (100/10): to everybody at that table.
    bool OnTableChat(const CWireMessage& message);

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
    // A notice or right action to the asker, or every link of the room.
    void Tell(tagLiveRoom& room, const tagRoomAction& action, int asker);
    // Frames for every link of that user in the room.
    void SendToUser(tagLiveRoom& room, DWORD user, const std::vector<tagPlayFrame>& frames);
    tagMember* CallMember();
    // A request the asking link may not make: 3/103 with the text, and the line.
    bool Deny(const std::wstring& line, LPCWSTR why, const std::wstring& text);
    bool BankFail(BYTE game, const std::wstring& line, LPCWSTR why, const std::wstring& text);
    // Applies a bank change to the asking user and answers 5/101.
    void BankDone(BYTE game, const std::wstring& line, LONGLONG carried, LONGLONG safe, const std::wstring& text);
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
