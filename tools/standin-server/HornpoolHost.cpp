/*
 * Runs each table through Free, Started and Dealt, and back to Free. Client messages and the
 * polled clock meet in the same two steps: Act records and announces one chair's action, then
 * Advance moves the stage on when no chair in the round is still awaited. The message handlers
 * check the sender before they call Act, which checks nothing itself. All round state lives in the
 * table's entry of m_Tables, and a leaver stays in it until the settlement.
 */
#include <windows.h>

#include "tools/standin-server/HornpoolHost.h"

#include "shared/ChannelRecords.h"

#include <cstring>

CHornpoolHost::CHornpoolHost(const tagRoomSetup& setup, ITableGameRoom& room)
    : CTableGameHost(setup, room, L"hornpool", HORNPOOL_CHAIRS), m_Tables(setup.wTableCount)
{
    UseDispatcher(Dispatcher());
    Reset();
}

void CHornpoolHost::ResetTables()
{
    for (size_t t = 0; t < m_Tables.size(); ++t)
    {
        // Replacing the whole entry also drops a round in progress without settling it; the
        // generator is then seeded for this table's index.
        m_Tables[t] = tagTable{};
        m_Tables[t].Random.seed(TableSeed(t));
    }
}

const CWireDispatcher<CHornpoolHost>& CHornpoolHost::Dispatcher()
{
    using Entry = CWireDispatcher<CHornpoolHost>::tagEntry;
    // The two game actions have handlers here, while the wildcard entry leads to the inherited
    // OnControl. Handlers and dispatcher are static and shared by every host of this class; the
    // per-table state is reached through the host object.
    static const Entry kHandlers[] = {
        {MDM_GF_GAME, SUB_C_HORNPOOL_ADD_SCORE, &CHornpoolHost::OnAddScore},
        {MDM_GF_GAME, SUB_C_HORNPOOL_OPEN_CARD, &CHornpoolHost::OnOpenCard},
        {MDM_GF_GAME, WIRE_ANY_SUB, &CHornpoolHost::OnControl},
    };
    static const CWireDispatcher<CHornpoolHost> kDispatcher(GetHornpoolMessageTable(), WireReceiver::Server,
                                                            kHandlers);
    return kDispatcher;
}

bool CHornpoolHost::OnAddScore(const CWireMessage& message)
{
    const tagCall& call = Current();
    tagTable& table = m_Tables[call.wTable];
    const LONGLONG amount = message.Head<tagHornpoolAddScoreRequest>().lScore;
    const std::wstring refused = L"refused " + std::to_wstring(call.nLink) + L" 2 ";
    // InRound comes first because it also bounds the chair before it is used as an index. The user
    // is compared too: a leaver is marked during polling, so someone else may already hold the
    // chair. A nonzero lAdded means that the chair has added, which refuses a second request.
    if (table.stage != Stage::Started || !InRound(table, call.wChair) || table.dwPlayer[call.wChair] != call.dwUser ||
        table.lAdded[call.wChair] != 0)
    {
        Log(call.wTable, refused + L"out-of-turn");
        return false;
    }
    if (amount != m_Game.lBaseScore)
    {
        Log(call.wTable, refused + L"amount " + std::to_wstring(amount));
        return false;
    }
    // Act announces the action before Advance can deal, so the table hears of the last added score
    // ahead of the cards.
    Act(call.wTable, call.wChair, 0, false);
    Advance(call.wTable, call.ullNow);
    return true;
}

bool CHornpoolHost::OnOpenCard(const CWireMessage& message)
{
    const tagCall& call = Current();
    tagTable& table = m_Tables[call.wTable];
    const BYTE flag = message.Head<tagHornpoolOpenRequest>().cbOpenFlag;
    const std::wstring refused = L"refused " + std::to_wstring(call.nLink) + L" 3 ";
    // The same tests as for adding, but the mark of a chair that has acted is any value other than
    // HORNPOOL_NOT_OPENED.
    if (table.stage != Stage::Dealt || !InRound(table, call.wChair) || table.dwPlayer[call.wChair] != call.dwUser ||
        table.cbOpen[call.wChair] != HORNPOOL_NOT_OPENED)
    {
        Log(call.wTable, refused + L"out-of-turn");
        return false;
    }
    // The flag of a chair that has not opened would read as not opened.
    if (flag == HORNPOOL_NOT_OPENED)
    {
        Log(call.wTable, refused + L"flag");
        return false;
    }
    Act(call.wTable, call.wChair, flag, false);
    Advance(call.wTable, call.ullNow);
    return true;
}

BYTE CHornpoolHost::StatusOf(const tagTable& table) const
{
    switch (table.stage)
    {
    case Stage::Started: return HORNPOOL_STATUS_STARTED;
    case Stage::Dealt: return HORNPOOL_STATUS_DEALT;
    case Stage::Free: break;
    }
    return HORNPOOL_STATUS_FREE;
}

std::vector<BYTE> CHornpoolHost::SceneBytes(const tagTable& table) const
{
    BYTE playing[HORNPOOL_CHAIRS] = {};
    // A leaver is shown as not playing, although its added score is still copied into the scene.
    for (WORD c = 0; c < HORNPOOL_CHAIRS; ++c)
        playing[c] = InRound(table, c) ? 1 : 0;
    switch (table.stage)
    {
    case Stage::Started:
    {
        tagHornpoolSceneStarted scene{};
        scene.lBaseScore = m_Game.lBaseScore;
        std::memcpy(scene.lAddScore, table.lAdded, sizeof(scene.lAddScore));
        std::memcpy(scene.cbPlaying, playing, sizeof(scene.cbPlaying));
        scene.dwDealInterval = m_Game.dwDealIntervalMs;
        return RecordBytes(scene);
    }
    case Stage::Dealt:
    {
        tagHornpoolSceneDealt scene{};
        std::memcpy(scene.cbPlaying, playing, sizeof(scene.cbPlaying));
        scene.lBaseScore = m_Game.lBaseScore;
        std::memcpy(scene.lAddScore, table.lAdded, sizeof(scene.lAddScore));
        scene.dwDealInterval = m_Game.dwDealIntervalMs;
        std::memcpy(scene.cbCardData, table.Round.cbCards, sizeof(scene.cbCardData));
        std::memcpy(scene.cbOpenFlag, table.cbOpen, sizeof(scene.cbOpenFlag));
        return RecordBytes(scene);
    }
    case Stage::Free: break;
    }
    // Reached when the stage is Free: the switch breaks out for it, and the other two stages have
    // returned.
    tagHornpoolSceneFree scene{};
    scene.dwDealInterval = m_Game.dwDealIntervalMs;
    return RecordBytes(scene);
}

BYTE CHornpoolHost::SendScene(WORD id, int link, const tagRoomUser&)
{
    const tagTable& table = m_Tables[id];
    const BYTE status = StatusOf(table);
    // The status goes first because the layout of the scene record that follows depends on it.
    m_Room.SendToLink(link, {StatusFrame(status), PlayFrame(MDM_GF_FRAME, SUB_GF_GAME_SCENE, SceneBytes(table))});
    return status;
}

bool CHornpoolHost::Running(WORD id) const
{
    return m_Tables[id].stage != Stage::Free;
}

void CHornpoolHost::PollRound(WORD id, ULONGLONG now)
{
    tagTable& table = m_Tables[id];
    // Leavers are marked before the clock runs, so that nobody acts for them or waits for them.
    CheckLeavers(id);
    // Can be read once for the whole clock run, because Act never changes the stage.
    const bool dealt = table.stage == Stage::Dealt;
    const auto waits = [&](WORD c) {
        return InRound(table, c) && (dealt ? table.cbOpen[c] == HORNPOOL_NOT_OPENED : table.lAdded[c] == 0);
    };
    RunClock(id, now, table.bLinked, waits, [&](WORD c, bool timeout) { Act(id, c, 0, timeout); });
    // Needed even when nobody acted: the player who just left may have been the last one awaited.
    Advance(id, now);
}

void CHornpoolHost::Start(WORD id, const std::vector<WORD>& chairs, ULONGLONG now)
{
    tagTable& table = m_Tables[id];
    // A new round clears the playing and left marks, the cards and the added scores, whose nonzero
    // values would otherwise read as actions already taken. The generator is left alone, so each
    // round's shuffle continues its sequence instead of repeating the last deal.
    table.Round = tagHornpoolRound{};
    std::memset(table.lAdded, 0, sizeof(table.lAdded));
    std::memset(table.cbOpen, HORNPOOL_NOT_OPENED, sizeof(table.cbOpen));
    const std::wstring text = SeatPlayers(id, chairs, table.dwPlayer, table.bLinked, table.Round.cbPlaying);
    table.stage = Stage::Started;
    StartClock(id, now, m_Game.dwOpenTimeoutMs);
    for (WORD c : chairs)
        m_Room.SetStatus(table.dwPlayer[c], US_PLAYING);
    m_Room.SendToTable(id, {StatusFrame(HORNPOOL_STATUS_STARTED),
                            PlayFrame(MDM_GF_GAME, SUB_S_HORNPOOL_START,
                                      RecordBytes(tagHornpoolStart{m_Game.lBaseScore}))});
    Log(id, text + L" base " + std::to_wstring(m_Game.lBaseScore));
}

bool CHornpoolHost::InRound(const tagTable& table, WORD chair) const
{
    // Playing and left are separate marks: a leaver fails this test but keeps cbPlaying, by which
    // End still settles and pays it.
    return chair < HORNPOOL_CHAIRS && table.stage != Stage::Free && table.Round.cbPlaying[chair] != 0 &&
        table.Round.cbLeft[chair] == 0;
}

void CHornpoolHost::CheckLeavers(WORD id)
{
    tagTable& table = m_Tables[id];
    for (WORD c = 0; c < HORNPOOL_CHAIRS; ++c)
    {
        if (!InRound(table, c) || StillPlaying(id, c, table.dwPlayer[c]))
            continue;
        // Once set, the mark makes InRound false, so a departure is announced and logged once per
        // round.
        table.Round.cbLeft[c] = 1;
        m_Room.SendToTable(id, {PlayFrame(MDM_GF_GAME, SUB_S_HORNPOOL_PLAYER_LEFT,
                                          RecordBytes(tagHornpoolPlayerLeft{c}))});
        Log(id, L"left " + std::to_wstring(c));
    }
}

// The stage picks the meaning of the call: in Started the base score is added and openFlag is
// ignored, otherwise the flag is stored. The caller must have made sure that the chair is in the
// round and has not acted yet, and must call Advance afterwards.
void CHornpoolHost::Act(WORD id, WORD chair, BYTE openFlag, bool timeout)
{
    tagTable& table = m_Tables[id];
    const std::wstring suffix = timeout ? L" timeout" : L"";
    if (table.stage == Stage::Started)
    {
        table.lAdded[chair] = m_Game.lBaseScore;
        m_Room.SendToTable(id, {PlayFrame(MDM_GF_GAME, SUB_S_HORNPOOL_ADD_SCORE,
                                          RecordBytes(tagHornpoolAddScore{chair, m_Game.lBaseScore}))});
        Log(id, L"add " + std::to_wstring(chair) + L" " + std::to_wstring(m_Game.lBaseScore) + suffix);
        return;
    }
    table.cbOpen[chair] = openFlag;
    m_Room.SendToTable(id, {PlayFrame(MDM_GF_GAME, SUB_S_HORNPOOL_OPEN_CARD,
                                      RecordBytes(tagHornpoolOpenCard{chair, openFlag}))});
    Log(id, L"open " + std::to_wstring(chair) + L" " + std::to_wstring(openFlag) + suffix);
}

void CHornpoolHost::Advance(WORD id, ULONGLONG now)
{
    tagTable& table = m_Tables[id];
    const auto inRound = [&](WORD c) { return InRound(table, c); };
    if (table.stage == Stage::Started && AllActed(inRound, [&](WORD c) { return table.lAdded[c] != 0; }))
        Deal(id, now);
    // Tested separately rather than as an else, so a table that was dealt just above can end in
    // the same call if no chair is left to wait for.
    if (table.stage == Stage::Dealt &&
        AllActed(inRound, [&](WORD c) { return table.cbOpen[c] != HORNPOOL_NOT_OPENED; }))
        End(id);
}

void CHornpoolHost::Deal(WORD id, ULONGLONG now)
{
    tagTable& table = m_Tables[id];
    BYTE deck[HORNPOOL_DECK_CARDS];
    ShuffleHornpoolDeck(table.Random, deck);
    tagHornpoolSendCard deal{};
    // Leavers are excluded by the predicate. The hands go into the round first and are copied to
    // the message from there, so the clients see the same cards that End settles.
    const std::wstring text = DealHands(deck, table.Round.cbCards, [&](WORD c) { return InRound(table, c); });
    std::memcpy(deal.cbCardData, table.Round.cbCards, sizeof(deal.cbCardData));
    table.stage = Stage::Dealt;
    // Opening gets a full timeout of its own, however long the adding took.
    StartClock(id, now, m_Game.dwOpenTimeoutMs);
    m_Room.SendToTable(id, {PlayFrame(MDM_GF_GAME, SUB_S_HORNPOOL_SEND_CARD, RecordBytes(deal))});
    Log(id, text);
}

void CHornpoolHost::End(WORD id)
{
    tagTable& table = m_Tables[id];
    // Settled before the stage and clock are cleared, from the stored round with its leavers
    // included.
    const tagHornpoolSettlement settled = SettleHornpool(m_Logic, table.Round, m_Game.lBaseScore);
    tagHornpoolGameEnd end{};
    LONGLONG totals[HORNPOOL_CHAIRS] = {};
    std::wstring text = L"end";
    for (WORD c = 0; c < HORNPOOL_CHAIRS; ++c)
    {
        if (table.Round.cbPlaying[c] == 0)
            continue;
        // The new total is computed once and serves both the end message and the payout: a score
        // of 1000 with a settlement of -200 gives 800 in both.
        totals[c] = ScoreOf(table.dwPlayer[c]) + settled.lScore[c];
        end.lGameScore[c] = settled.lScore[c];
        end.lLastColumn[c] = totals[c];
        end.lStoredA[c] = settled.cbRank[c];
        text += L" " + std::to_wstring(c) + L":" + std::to_wstring(settled.lScore[c]);
    }
    end.wStartChair = settled.wBestChair;
    table.wStartChair = settled.wBestChair;
    table.stage = Stage::Free;
    // Clears the clock, so no deadline of this round is carried past its end.
    Clock(id) = tagStageClock{};
    m_Room.SendToTable(id, {PlayFrame(MDM_GF_GAME, SUB_S_HORNPOOL_GAME_END, RecordBytes(end))});
    Log(id, text + L" next " + std::to_wstring(settled.wBestChair));
    for (WORD c = 0; c < HORNPOOL_CHAIRS; ++c)
    {
        // Leavers are paid as well, since cbPlaying is still set for them; the last argument is
        // true just for the players who stayed.
        if (table.Round.cbPlaying[c] != 0)
            PayOut(table.dwPlayer[c], totals[c], table.Round.cbLeft[c] == 0);
    }
}
