#pragma once
// The stand-in's Hornpool game server: every table of a room with
// "table-game = hornpool" (RoomScenario.h) plays rounds for the users at it.
// Each Hornpool message of a client goes through the game's message table
// (shared/games/HornpoolRecords.h); what the host sends is built from its records.
//
// A round: when at least two users hold chairs and all are ready (100/2 from a
// client; the users without a link get ready by themselves bot-delay after a
// user with a link came to the table), and a user with a link is at the table
// (seated, or looking on: a looker-on sees the others play), every player
// becomes playing and the table gets
// 100/100 (status 101) and 200/100 with the base score. Each player's 200/2
// (the base score, once) is told the table as 200/101. When all added: a seeded
// shuffle and 200/103, every player's five cards (the clients animate and show
// all hands from it; no later message carries them). Each player's 200/3 is told
// the table as 200/105. When all opened: 200/104 with the scores of the settlement
// (HornpoolSettle.h), the new totals in its first column, the best hand's chair
// as the next start chair and the ranks in its first stored array; then each
// player's new score (3/101) and its sitting status (3/102) go to the room.
// Users without a link add and open bot-delay after their stage starts; a stage
// that waited open-timeout adds or opens for the players who did not.
// A player who leaves its chair during a round: 200/102 to the table; it settles
// as losing to every hand. A user at the table who sends 100/1 gets 100/100 with
// the table's status and 100/101 with its scene. Other 100/x and the control
// requests are taken; a 200/x the table refuses changes nothing.
//
// What every table host does the same way is CTableGameHost's (TableGameHost.h).
//
// Lines it logs, beside the host's own (TableGameHost.h):
//   room <id> hornpool <table> start <chair>:<user>... base <n> |
//     add <chair> <n> [timeout] | deal <chair>:<cards hex>... | open <chair> <flag> [timeout] |
//     left <chair> | end <chair>:<score>... next <chair> | refused <link> <sub> <why>
#include <windows.h>

#include "games/bull/hornpool/HornpoolLogic.h"
#include "shared/wire/WireDispatch.h"
#include "tools/standin-server/HornpoolSettle.h"
#include "tools/standin-server/TableGameHost.h"

#include <random>
#include <string>
#include <vector>

class CHornpoolHost : public CTableGameHost
{
public:
    CHornpoolHost(const tagRoomSetup& setup, ITableGameRoom& room);

    static const CWireDispatcher<CHornpoolHost>& Dispatcher();

private:
    enum class Stage
    {
        Free,
        Started,
        Dealt,
    };
    struct tagTable
    {
        Stage stage = Stage::Free;
        std::mt19937 Random;
        WORD wStartChair = 0;
        DWORD dwPlayer[HORNPOOL_CHAIRS] = {};
        bool bLinked[HORNPOOL_CHAIRS] = {}; // at the start
        tagHornpoolRound Round;
        LONGLONG lAdded[HORNPOOL_CHAIRS] = {};
        BYTE cbOpen[HORNPOOL_CHAIRS] = {};
    };

    BYTE SendScene(WORD table, int link, const tagRoomUser& user) override;
    bool Running(WORD table) const override;
    void Start(WORD id, const std::vector<WORD>& chairs, ULONGLONG now) override;
    void PollRound(WORD id, ULONGLONG now) override;
    void ResetTables() override;

    bool OnAddScore(const CWireMessage& message);
    bool OnOpenCard(const CWireMessage& message);

    std::vector<BYTE> SceneBytes(const tagTable& table) const;
    BYTE StatusOf(const tagTable& table) const;

    void CheckLeavers(WORD id);
    // The chair's stage action: its base score or its open flag.
    void Act(WORD id, WORD chair, BYTE openFlag, bool timeout);
    bool InRound(const tagTable& table, WORD chair) const;
    void Advance(WORD id, ULONGLONG now);
    void Deal(WORD id, ULONGLONG now);
    void End(WORD id);

    CHornpoolLogic m_Logic;
    std::vector<tagTable> m_Tables;
};
