#pragma once
// What every table host of the stand-in does the same way (HornpoolHost.h,
// BankerBullHost.h): it takes the 100/x and 200/x of the users at a table,
// answers the scene request (100/1) and the ready (100/2), sends the other
// frame messages and a game message the game's table refuses to the log,
// gets the users without a link ready bot-delay after a user with a link
// came to the table, and starts a round when at least two users hold chairs,
// all are ready and a user with a link is at the table (seated or looking on).
// A game adds its round: its messages (through its own dispatcher, UseDispatcher),
// its scenes and its stages; each table's stage clock is the host's (Clock).
//
// Lines it logs, each "room <id> <game> <table> " and then:
//   ready <user> | scene <link> <status> | take <link> <main>/<sub> |
//   refused <link> <sub> size <n>   (a message the game's table refused; the
//                                    wire's own refusal line names why) |
//   take <link> 200/<sub>            (a control request, OnControl)
#include <windows.h>

#include "shared/wire/WireDispatch.h"
#include "tools/standin-server/RoomScenario.h"
#include "tools/standin-server/TableGameRoom.h"

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// The clock of a round's stage: the users without a link act when the bot
// delay is over, the host acts for everybody still waiting at the deadline.
struct tagStageClock
{
    ULONGLONG ullBotDue = 0;
    ULONGLONG ullDeadline = 0;
};

class CTableGameHost
{
public:
    CTableGameHost(const tagRoomSetup& setup, ITableGameRoom& room, LPCWSTR name, WORD chairs);
    virtual ~CTableGameHost() = default;
    CTableGameHost(const CTableGameHost&) = delete;
    CTableGameHost& operator=(const CTableGameHost&) = delete;

    // The game's name in the log lines ("hornpool").
    const std::wstring& Name() const { return m_Name; }
    // A 100/x or 200/x of a user at a table (seated or looking on), already
    // through the room's table. False when the game refused it.
    bool OnMessage(int link, DWORD user, WORD mainCmd, WORD subCmd, const BYTE* data, size_t size, ULONGLONG now);
    // Moves the tables on (leavers, users without a link, clocks); the tick
    // of the next thing due, 0 when none waits.
    ULONGLONG Poll(ULONGLONG now);
    // Every table free, each generator at its seed again.
    void Reset();

protected:
    // The message a game's handler serves.
    struct tagCall
    {
        int nLink;
        DWORD dwUser;
        WORD wTable;
        WORD wChair; // ROOM_NO_SEAT for a looker-on
        ULONGLONG ullNow;
    };

    // 100/100 and 100/101 to the link of that user at the table; returns the status.
    virtual BYTE SendScene(WORD table, int link, const tagRoomUser& user) = 0;
    virtual bool Running(WORD table) const = 0;
    // The ready chairs (two or more) begin a round.
    virtual void Start(WORD table, const std::vector<WORD>& chairs, ULONGLONG now) = 0;
    // A running round moves on; its next poll is when its stage clock is due.
    virtual void PollRound(WORD table, ULONGLONG now) = 0;
    // Every table free again (the generators are the host's; the clocks are stopped).
    virtual void ResetTables() = 0;

    // The game's 200/x go through its dispatcher (set once, in the game's constructor).
    template <class Host>
    void UseDispatcher(const CWireDispatcher<Host>& dispatcher)
    {
        m_Dispatch = [&dispatcher](CTableGameHost& host, TCP_Command command, const BYTE* data, size_t size,
                                   bool& answered) {
            return dispatcher.Dispatch(static_cast<Host&>(host), command, data, size, answered);
        };
    }
    // The message a handler serves (only while the game's dispatcher runs).
    const tagCall& Current() const { return *m_pCall; }
    // A control request: no control module stands behind the stand-in, so it is taken.
    bool OnControl(const CWireMessage& message);

    void Log(WORD table, const std::wstring& text);
    // A user with a link is at the table, seated or looking on: its rounds are played.
    bool Watched(WORD table) const;
    // The player still holds its chair and plays.
    bool StillPlaying(WORD table, WORD chair, DWORD user) const;
    // The room's score of the user, 0 for one who is gone.
    LONGLONG ScoreOf(DWORD user) const;
    // The round's outcome to the room: the new score, and those who stayed sit again.
    void PayOut(DWORD user, LONGLONG total, bool stayed);

    // The seed of the table's generator: the game's seed, every table its own.
    DWORD TableSeed(size_t table) const;
    // The users of a starting round's chairs and whether each has a link (both cleared
    // for the other chairs), each marked playing; "start <chair>:<user>..." to log.
    std::wstring SeatPlayers(WORD table, const std::vector<WORD>& chairs, DWORD* players, bool* linked,
                             BYTE* playing) const;
    // The hands of the chairs in the round, in chair order from the shuffled deck;
    // "deal <chair>:<cards hex>..." to log.
    template <size_t Cards, class InRound>
    std::wstring DealHands(const BYTE* deck, BYTE (*hands)[Cards], InRound inRound) const
    {
        std::wstring text = L"deal";
        size_t next = 0;
        for (WORD c = 0; c < m_wChairs; ++c)
        {
            if (!inRound(c))
                continue;
            std::memcpy(hands[c], deck + next, Cards);
            next += Cards;
            text += L" " + std::to_wstring(c) + L":" + CardsText(hands[c], Cards);
        }
        return text;
    }
    // Every chair in the round has acted.
    template <class InRound, class Acted>
    bool AllActed(InRound inRound, Acted acted) const
    {
        for (WORD c = 0; c < m_wChairs; ++c)
        {
            if (inRound(c) && !acted(c))
                return false;
        }
        return true;
    }

    // The table's stage clock (stopped while no round runs).
    tagStageClock& Clock(WORD table) { return m_Clocks[table]; }
    void StartClock(WORD table, ULONGLONG now, DWORD timeoutMs);
    // Acts (chair, timeout) for the chairs that wait: those without a link
    // once the bot delay is over, every one at the deadline.
    template <class Waits, class Act>
    void RunClock(WORD table, ULONGLONG now, const bool* linked, Waits waits, Act act)
    {
        tagStageClock& clock = m_Clocks[table];
        if (clock.ullBotDue != 0 && now >= clock.ullBotDue)
        {
            clock.ullBotDue = 0;
            for (WORD c = 0; c < m_wChairs; ++c)
            {
                if (!linked[c] && waits(c))
                    act(c, false);
            }
        }
        if (clock.ullDeadline != 0 && now >= clock.ullDeadline)
        {
            for (WORD c = 0; c < m_wChairs; ++c)
            {
                if (waits(c))
                    act(c, true);
            }
        }
    }
    // The frame message a game answers the same way for every game.
    static tagPlayFrame StatusFrame(BYTE status);

    const tagRoomSetup& m_Setup;
    const tagTableGameSetup& m_Game;
    ITableGameRoom& m_Room;
    const WORD m_wChairs;

private:
    static std::wstring CardsText(const BYTE* cards, size_t count);
    void OnReady(WORD table, const tagRoomUser& user, ULONGLONG now);
    void PollFree(WORD table, ULONGLONG now);
    void TryStart(WORD table, ULONGLONG now);

    std::wstring m_Name;
    std::vector<ULONGLONG> m_ReadyDue; // per table: when the users without a link get ready
    std::vector<tagStageClock> m_Clocks;
    std::function<WireDispatchOutcome(CTableGameHost&, TCP_Command, const BYTE*, size_t, bool&)> m_Dispatch;
    const tagCall* m_pCall = nullptr; // while the game's dispatcher runs
};

// The host of the room's table game (RoomTableGame.cpp); null for none.
std::unique_ptr<CTableGameHost> MakeTableGameHost(const tagRoomSetup& setup, ITableGameRoom& room);
