#pragma once
// The stand-in's banker-calling bull game server, one host for Hornduel (two
// chairs, "table-game = hornduel") and Hornquad (four, "table-game = hornquad",
// RoomScenario.h) over a small per-game setting. Each client message goes
// through the game's message table (shared/games/HornduelRecords.h,
// HornquadRecords.h); what the host sends is built from their records.
// Readiness, scenes on request, the users without a link, the stage clocks, the
// control requests and the log prefix are CTableGameHost's (TableGameHost.h).
//
// A round (statuses of BankerBullRecords.h; every stage change also sends 100/100):
// - 100 calling: the seeded first chair gets 200/106 with the first-call flag, then
//   each playing chair in chair order; a 200/1 of the chair whose turn it is answers
//   (1 call, 0 pass). The first caller is banker; when all passed, the chair that had
//   the first turn (the first after it in turn order still playing, if it left).
// - 101 stakes: 200/100 to each user at the table with its own max stake
//   (BankerBullSettle.h; 0 for the banker, lookers-on and users not in the round)
//   and the banker. A player's 200/2 of one of its four offered stakes is told the
//   table as 200/101; any other amount is refused and changes nothing.
// - 102 opening: a seeded deal, 200/103 with every playing chair's five cards to the
//   whole table (the clients show the other hands at the end only from it: no later
//   message carries them). A player's 200/3 is told the table as 200/105 with the
//   bull flag the host finds in the hand, whatever the client claimed.
// - the end: 200/104 with the settlement's scores; each player's new score (3/101) and,
//   for those who stayed, its sitting status (3/102) go to the room; the banker is
//   none again (0xFFFF) and every chair's score history (last, total) takes its score.
// A stage's clock (call-timeout, stake-timeout, open-timeout): the users without a
// link act bot-delay after their turn or stage starts (bot-call says whether they
// call; they stake M/4 and open their real flag), at the deadline the host acts
// for the players with a link who did not: pass, stake M/4, open.
// A player who leaves its chair mid-round: 200/102 to the table, the round goes on
// without it (its stake stays and settles as lost); with fewer than two players
// left the round ends at once. A call turn of a leaver passes to the next chair.
// Scenes (100/1) by status, with the score history: a user who sits down mid-round
// gets the late-join flag and play status 0 at its chair; a looker-on the round as
// it is. Control requests (200/5 to 200/13) are taken.
//
// Lines it logs, "room <id> hornduel|hornquad <table> " and then:
//   start <chair>:<user>... first <chair> | turn <chair> | call <chair> 1|0 [timeout] |
//   banker <chair> [all-passed] | max <chair>:<stake>... | stake <chair> <n> [timeout] |
//   deal <chair>:<cards hex>... | open <chair> <flag> [claimed <flag>] [timeout] |
//   left <chair> | end <chair>:<score>... banker <chair> |
//   refused <link> <sub> out-of-turn | refused <link> 2 stake <n>
#include <windows.h>

#include "shared/games/BankerBullRecords.h"
#include "tools/standin-server/BankerBullSettle.h"
#include "tools/standin-server/TableGameHost.h"

#include <random>
#include <string>
#include <vector>

// What a scene says, for any chair count up to four.
struct tagBankerBullSceneData
{
    BYTE cbStatus = BANKER_BULL_STATUS_FREE;
    WORD wCallUser = BANKER_BULL_NO_BANKER;
    BYTE cbLateJoin = 0;
    BYTE cbPlayStatus[BANKER_BULL_MAX_CHAIRS] = {};
    LONGLONG lMaxStake = 0;
    LONGLONG lTableStake[BANKER_BULL_MAX_CHAIRS] = {};
    WORD wBanker = BANKER_BULL_NO_BANKER;
    BYTE cbHandCard[BANKER_BULL_MAX_CHAIRS][BANKER_BULL_HAND_CARDS] = {};
    BYTE cbOpenFlag[BANKER_BULL_MAX_CHAIRS] = {};
    LONGLONG lLastScore[BANKER_BULL_MAX_CHAIRS] = {};
    LONGLONG lTotalScore[BANKER_BULL_MAX_CHAIRS] = {};
};

// What one banker-calling bull game is to the host.
struct tagBankerBullGame
{
    LPCWSTR pszName; // in the log lines
    WORD wChairs;
    DWORD dwClockSeconds; // the clients' clocks; the host's defaults wait a little longer
    const CWireMessageTable& (*Table)();
    tagBankerBullRules Rules;
    std::vector<BYTE> (*DealBytes)(const BYTE cards[BANKER_BULL_MAX_CHAIRS][BANKER_BULL_HAND_CARDS]);
    std::vector<BYTE> (*EndBytes)(const LONGLONG scores[BANKER_BULL_MAX_CHAIRS]);
    std::vector<BYTE> (*SceneBytes)(const tagBankerBullSceneData& scene);
};

// BankerBullGames.cpp. Hornduel: 2 chairs, 10-second clocks, the special hands of its
// logic, a pad byte after the deal's cards. Hornquad: 4 chairs, 30-second clocks.
const tagBankerBullGame& HornduelGame();
const tagBankerBullGame& HornquadGame();

// How long the host waits past the clients' own clock before it acts for them.
constexpr DWORD BANKER_BULL_GRACE_MS = 5000;

class CBankerBullHost : public CTableGameHost
{
public:
    CBankerBullHost(const tagRoomSetup& setup, ITableGameRoom& room, const tagBankerBullGame& game);

private:
    enum class Stage
    {
        Free,
        Call,
        Stake,
        Open,
    };
    struct tagTable
    {
        Stage stage = Stage::Free;
        std::mt19937 Random;
        DWORD dwPlayer[BANKER_BULL_MAX_CHAIRS] = {};
        bool bLinked[BANKER_BULL_MAX_CHAIRS] = {}; // at the start
        tagBankerBullRound Round;
        WORD wFirstCall = 0;
        WORD wTurn = 0;
        LONGLONG lMaxStake[BANKER_BULL_MAX_CHAIRS] = {};
        BYTE cbOpen[BANKER_BULL_MAX_CHAIRS] = {};
        // The score history and whose it is: a new holder starts from nothing.
        tagBankerBullSceneData History;
        DWORD dwHistoryHolder[BANKER_BULL_MAX_CHAIRS] = {};
    };

    BYTE SendScene(WORD table, int link, const tagRoomUser& user) override;
    bool Running(WORD table) const override;
    void Start(WORD id, const std::vector<WORD>& chairs, ULONGLONG now) override;
    void PollRound(WORD id, ULONGLONG now) override;
    void ResetTables() override;

    bool OnCall(const CWireMessage& message);
    bool OnStake(const CWireMessage& message);
    bool OnOpen(const CWireMessage& message);
    // The player of the call's chair in the round at that stage, else logged out-of-turn.
    bool Acting(const tagCall& call, Stage stage, WORD sub);

    static BYTE StatusOf(Stage stage);
    bool InRound(const tagTable& table, WORD chair) const;
    WORD Players(const tagTable& table) const;
    void SyncHistory(WORD id);
    DWORD TimeoutMs(DWORD given) const;

    void CheckLeavers(WORD id, ULONGLONG now);
    void Call(WORD id, WORD chair, bool call, bool timeout, ULONGLONG now);
    void OpenStakes(WORD id, WORD banker, ULONGLONG now);
    void Stake(WORD id, WORD chair, LONGLONG stake, bool timeout);
    void Open(WORD id, WORD chair, BYTE claimed, bool timeout);
    void Advance(WORD id, ULONGLONG now);
    void Deal(WORD id, ULONGLONG now);
    void End(WORD id);

    static const CWireDispatcher<CBankerBullHost>::tagEntry s_Handlers[4];

    const tagBankerBullGame& m_Kind;
    // Over the game's own table.
    const CWireDispatcher<CBankerBullHost> m_Dispatcher;
    std::vector<tagTable> m_Tables;
};
