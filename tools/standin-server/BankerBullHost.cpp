/*
 * Runs the rounds of a banker-calling bull game at each table of a room, from the call for banker
 * through stakes and opened hands to the settlement. Client requests arrive through the handlers,
 * while clocks and leavers are worked off by PollRound; both paths end in the same Call, Stake and
 * Open, so a round moves by one set of rules. Call opens the stakes itself, and Advance deals once
 * the last stake is in and settles once the last hand is open. The table's stage decides which
 * requests count, and the game record supplies the card rules and the byte layouts.
 */
#include <windows.h>

#include "tools/standin-server/BankerBullHost.h"

#include "shared/ChannelRecords.h"

#include <algorithm>
#include <cstring>

namespace
{
template <class T>
tagPlayFrame GameFrame(WORD sub, const T& record)
{
    return PlayFrame(MDM_GF_GAME, sub, RecordBytes(record));
}
} // namespace

CBankerBullHost::CBankerBullHost(const tagRoomSetup& setup, ITableGameRoom& room, const tagBankerBullGame& game)
    : CTableGameHost(setup, room, game.pszName, game.wChairs), m_Kind(game),
      m_Dispatcher(game.Table(), WireReceiver::Server, s_Handlers), m_Tables(setup.wTableCount)
{
    // The base is constructed before the members, so it can be handed the dispatcher only here in
    // the body.
    UseDispatcher(m_Dispatcher);
    Reset();
}

void CBankerBullHost::ResetTables()
{
    for (size_t t = 0; t < m_Tables.size(); ++t)
    {
        m_Tables[t] = tagTable{};
        // Each table draws from its own generator, so play at one table does not shift the cards
        // of another. The seed has to follow the assignment above, which replaces the generator
        // along with the rest.
        m_Tables[t].Random.seed(TableSeed(t));
        m_Tables[t].Round.wChairs = m_wChairs;
    }
}

const CWireDispatcher<CBankerBullHost>::tagEntry CBankerBullHost::s_Handlers[4] = {
    {MDM_GF_GAME, SUB_C_BANKER_BULL_CALL, &CBankerBullHost::OnCall},
    {MDM_GF_GAME, SUB_C_BANKER_BULL_STAKE, &CBankerBullHost::OnStake},
    {MDM_GF_GAME, SUB_C_BANKER_BULL_OPEN, &CBankerBullHost::OnOpen},
    {MDM_GF_GAME, WIRE_ANY_SUB, &CBankerBullHost::OnControl},
};

// Tells whether the sender may act now: right stage, chair still in the round, and the same user
// who held the chair at the start. Someone who takes over a chair during the round is refused by
// the last test. InRound must come before dwPlayer is indexed, as it checks the chair's range.
bool CBankerBullHost::Acting(const tagCall& call, Stage stage, WORD sub)
{
    const tagTable& table = m_Tables[call.wTable];
    if (table.stage == stage && InRound(table, call.wChair) && table.dwPlayer[call.wChair] == call.dwUser)
        return true;
    Log(call.wTable, L"refused " + std::to_wstring(call.nLink) + L" " + std::to_wstring(sub) + L" out-of-turn");
    return false;
}

bool CBankerBullHost::OnCall(const CWireMessage& message)
{
    const tagCall& call = Current();
    if (!Acting(call, Stage::Call, SUB_C_BANKER_BULL_CALL))
        return false;
    if (m_Tables[call.wTable].wTurn != call.wChair)
    {
        Log(call.wTable, L"refused " + std::to_wstring(call.nLink) + L" 1 out-of-turn");
        return false;
    }
    // Any nonzero cbCall is a call. No Advance follows, since Call itself passes the turn or opens
    // the stakes.
    Call(call.wTable, call.wChair, message.Head<tagBankerBullCallRequest>().cbCall != 0, false, call.ullNow);
    return true;
}

bool CBankerBullHost::OnStake(const CWireMessage& message)
{
    const tagCall& call = Current();
    if (!Acting(call, Stage::Stake, SUB_C_BANKER_BULL_STAKE))
        return false;
    tagTable& table = m_Tables[call.wTable];
    const WORD chair = call.wChair;
    // A stake of 0 means not staked yet, so anything else here is a second stake. The banker plays
    // against the stakes and places none.
    if (chair == table.Round.wBanker || table.Round.lStake[chair] != 0)
    {
        Log(call.wTable, L"refused " + std::to_wstring(call.nLink) + L" 2 out-of-turn");
        return false;
    }
    const LONGLONG stake = message.Head<tagBankerBullStakeRequest>().lStake;
    if (!BankerBullIsOffered(table.lMaxStake[chair], stake))
    {
        Log(call.wTable, L"refused " + std::to_wstring(call.nLink) + L" 2 stake " + std::to_wstring(stake));
        return false;
    }
    Stake(call.wTable, chair, stake, false);
    // This may have been the last stake awaited; the cards are then dealt within this same
    // message.
    Advance(call.wTable, call.ullNow);
    return true;
}

bool CBankerBullHost::OnOpen(const CWireMessage& message)
{
    const tagCall& call = Current();
    if (!Acting(call, Stage::Open, SUB_C_BANKER_BULL_OPEN))
        return false;
    if (m_Tables[call.wTable].cbOpen[call.wChair] != BANKER_BULL_NOT_OPENED)
    {
        Log(call.wTable, L"refused " + std::to_wstring(call.nLink) + L" 3 out-of-turn");
        return false;
    }
    // The client's flag goes along only for the log; Open works out the real one from the cards.
    Open(call.wTable, call.wChair, message.Head<tagBankerBullOpenRequest>().cbBullFlag, false);
    Advance(call.wTable, call.ullNow);
    return true;
}

BYTE CBankerBullHost::StatusOf(Stage stage)
{
    switch (stage)
    {
    case Stage::Call: return BANKER_BULL_STATUS_CALL;
    case Stage::Stake: return BANKER_BULL_STATUS_STAKE;
    case Stage::Open: return BANKER_BULL_STATUS_OPEN;
    case Stage::Free: break;
    }
    return BANKER_BULL_STATUS_FREE;
}

bool CBankerBullHost::Running(WORD id) const
{
    return m_Tables[id].stage != Stage::Free;
}

// The one test of who still takes part. The range check comes first because OpenStakes passes in a
// user's chair unchecked. A leaver keeps cbPlaying and gains cbLeft, so it stops holding up the
// round here but is still found by End for the payout.
bool CBankerBullHost::InRound(const tagTable& table, WORD chair) const
{
    return chair < m_wChairs && table.stage != Stage::Free && table.Round.cbPlaying[chair] != 0 &&
        table.Round.cbLeft[chair] == 0;
}

WORD CBankerBullHost::Players(const tagTable& table) const
{
    WORD count = 0;
    for (WORD c = 0; c < m_wChairs; ++c)
        count += InRound(table, c) ? 1 : 0;
    return count;
}

// A given timeout is used as it is, with no grace added: 5000 stays 5000. Only 0 selects the
// game's own clock plus the grace.
DWORD CBankerBullHost::TimeoutMs(DWORD given) const
{
    return given != 0 ? given : m_Kind.dwClockSeconds * 1000 + BANKER_BULL_GRACE_MS;
}

// Scores belong to the user in the chair, not to the chair. If user 7 leaves chair 2 with a total
// of 300 and user 9 sits down, the next call sets both scores to 0. It must run before the history
// is read or added to, as SendScene, Start and End do.
void CBankerBullHost::SyncHistory(WORD id)
{
    tagTable& table = m_Tables[id];
    for (WORD c = 0; c < m_wChairs; ++c)
    {
        const DWORD holder = m_Room.State().SeatHolder(id, c);
        if (holder == table.dwHistoryHolder[c])
            continue;
        table.dwHistoryHolder[c] = holder;
        table.History.lLastScore[c] = 0;
        table.History.lTotalScore[c] = 0;
    }
}

BYTE CBankerBullHost::SendScene(WORD id, int link, const tagRoomUser& user)
{
    SyncHistory(id);
    const tagTable& table = m_Tables[id];
    // The history is itself scene data holding the scores, so a copy of it is the base and the
    // round's fields are laid over the copy. Outside a round they stay as they are.
    tagBankerBullSceneData scene = table.History;
    scene.cbStatus = StatusOf(table.stage);
    const bool seated = user.cbStatus != US_LOOKON && user.wChairID < m_wChairs;
    const WORD chair = seated ? user.wChairID : ROOM_NO_SEAT;
    if (table.stage != Stage::Free)
    {
        // One who sat down after the start watches the round from its chair.
        scene.cbLateJoin = seated && !(InRound(table, chair) && table.dwPlayer[chair] == user.dwUserID) ? 1 : 0;
        for (WORD c = 0; c < m_wChairs; ++c)
        {
            scene.cbPlayStatus[c] = InRound(table, c) ? 1 : 0;
            scene.lTableStake[c] = table.Round.lStake[c];
            scene.cbOpenFlag[c] = table.cbOpen[c];
        }
        scene.wCallUser = table.wTurn;
        scene.wBanker = table.Round.wBanker;
        // Onlookers also have cbLateJoin 0, hence the separate seat test. During the call no max
        // stake has been worked out yet, and the banker's own stays at the 0 set by Start.
        if (scene.cbLateJoin == 0 && chair != ROOM_NO_SEAT && table.stage != Stage::Call)
            scene.lMaxStake = table.lMaxStake[chair];
        std::memcpy(scene.cbHandCard, table.Round.cbCards, sizeof(scene.cbHandCard));
    }
    m_Room.SendToLink(link, {StatusFrame(scene.cbStatus), PlayFrame(MDM_GF_FRAME, SUB_GF_GAME_SCENE,
                                                                    m_Kind.SceneBytes(scene))});
    return scene.cbStatus;
}

// Needs a free table and at least two chairs in the list: an empty one would divide by zero below,
// and CheckLeavers ends a round with fewer than two players. The old round is cleared before
// SeatPlayers, which fills in cbPlaying.
void CBankerBullHost::Start(WORD id, const std::vector<WORD>& chairs, ULONGLONG now)
{
    SyncHistory(id);
    tagTable& table = m_Tables[id];
    table.Round = tagBankerBullRound{};
    table.Round.wChairs = m_wChairs;
    std::memset(table.lMaxStake, 0, sizeof(table.lMaxStake));
    std::memset(table.cbOpen, BANKER_BULL_NOT_OPENED, sizeof(table.cbOpen));
    const std::wstring text = SeatPlayers(id, chairs, table.dwPlayer, table.bLinked, table.Round.cbPlaying);
    // With chairs 0, 2 and 3 and a draw of 10, 10 % 3 = 1 picks chair 2. The chair is kept in
    // wFirstCall because Call needs it to notice that the turn has gone full circle.
    table.wFirstCall = chairs[table.Random() % chairs.size()];
    table.wTurn = table.wFirstCall;
    table.stage = Stage::Call;
    StartClock(id, now, TimeoutMs(m_Game.dwCallTimeoutMs));
    for (WORD c : chairs)
        m_Room.SetStatus(table.dwPlayer[c], US_PLAYING);
    // The 1 marks the opening turn of a round; turns passed on by Call carry 0.
    m_Room.SendToTable(id, {StatusFrame(BANKER_BULL_STATUS_CALL),
                            GameFrame(SUB_S_BANKER_BULL_CALL_TURN, tagBankerBullCallTurn{table.wTurn, 1})});
    Log(id, text + L" first " + std::to_wstring(table.wTurn));
}

void CBankerBullHost::PollRound(WORD id, ULONGLONG now)
{
    // Leavers go first so that the clock waits only for those who remain. This may end the round,
    // in which case the switch below returns at Free.
    CheckLeavers(id, now);
    tagTable& table = m_Tables[id];
    switch (table.stage)
    {
    case Stage::Call:
    {
        // A copy, because Call moves wTurn on while the clock is being worked. Reading the table
        // instead would make the next chair count as awaited in the same pass.
        const WORD turn = table.wTurn;
        const auto waits = [&](WORD c) { return c == turn && InRound(table, c); };
        RunClock(id, now, table.bLinked, waits, [&](WORD c, bool timeout) {
            // A chair that times out passes; otherwise the setup's bBotCalls decides.
            Call(id, c, !timeout && m_Game.bBotCalls, timeout, now);
        });
        break;
    }
    case Stage::Stake:
    {
        const auto waits = [&](WORD c) {
            return InRound(table, c) && c != table.Round.wBanker && table.Round.lStake[c] == 0;
        };
        RunClock(id, now, table.bLinked, waits, [&](WORD c, bool timeout) {
            // Whoever does not stake for itself gets the last of the four amounts offered for its
            // own max stake.
            LONGLONG offered[4];
            BankerBullOffered(table.lMaxStake[c], offered);
            Stake(id, c, offered[3], timeout);
        });
        break;
    }
    case Stage::Open:
    {
        const auto waits = [&](WORD c) { return InRound(table, c) && table.cbOpen[c] == BANKER_BULL_NOT_OPENED; };
        RunClock(id, now, table.bLinked, waits, [&](WORD c, bool timeout) {
            Open(id, c, BankerBullFlag(m_Kind.Rules, table.Round.cbCards[c]), timeout);
        });
        break;
    }
    case Stage::Free: return;
    }
    // Runs even when the clock did nothing: if the only chair still awaited has just left, the
    // stage is complete without any further action.
    Advance(id, now);
}

void CBankerBullHost::CheckLeavers(WORD id, ULONGLONG now)
{
    tagTable& table = m_Tables[id];
    for (WORD c = 0; c < m_wChairs; ++c)
    {
        if (!InRound(table, c) || StillPlaying(id, c, table.dwPlayer[c]))
            continue;
        // Must be set before the players are counted and before the turn is passed on, since both
        // ask InRound.
        table.Round.cbLeft[c] = 1;
        m_Room.SendToTable(id, {GameFrame(SUB_S_BANKER_BULL_PLAYER_LEFT, tagBankerBullPlayerLeft{c})});
        Log(id, L"left " + std::to_wstring(c));
        // One player alone cannot go on, so the round is settled at once, whatever its stage. The
        // return is needed because the table is free from then on.
        if (Players(table) < 2)
        {
            End(id);
            return;
        }
        // A leaver's call turn passes on.
        if (table.stage == Stage::Call && table.wTurn == c)
            Call(id, c, false, false, now);
    }
}

// Handles a call or a pass by the chair whose turn it is. A call makes that chair the banker at
// once; a pass looks for the next chair, and if there is none the banker is chosen below. Also
// used to move the turn on from a leaver.
void CBankerBullHost::Call(WORD id, WORD chair, bool call, bool timeout, ULONGLONG now)
{
    tagTable& table = m_Tables[id];
    // A leaver has made no decision, so its turn passes without a call line in the log.
    if (InRound(table, chair))
        Log(id, L"call " + std::to_wstring(chair) + (call ? L" 1" : L" 0") + (timeout ? L" timeout" : L""));
    if (call)
    {
        OpenStakes(id, chair, now);
        return;
    }
    // The next playing chair in chair order; back at the first turn all have passed.
    for (WORD k = 1; k <= m_wChairs; ++k)
    {
        const WORD next = WORD((chair + k) % m_wChairs);
        // Tested before InRound, so the circle closes even if the first caller has left. With four
        // chairs and first call at 2, turns run 2, 3, 0, 1; a pass by 1 reaches 2 and stops.
        if (next == table.wFirstCall)
            break;
        if (!InRound(table, next))
            continue;
        table.wTurn = next;
        StartClock(id, now, TimeoutMs(m_Game.dwCallTimeoutMs));
        m_Room.SendToTable(id, {GameFrame(SUB_S_BANKER_BULL_CALL_TURN, tagBankerBullCallTurn{next, 0})});
        Log(id, L"turn " + std::to_wstring(next));
        return;
    }
    // All passed, so the first caller becomes banker, or the next playing chair after it if it has
    // left: first call 2 gone means chair 3 is tried next.
    for (WORD k = 0; k < m_wChairs; ++k)
    {
        const WORD first = WORD((table.wFirstCall + k) % m_wChairs);
        if (InRound(table, first))
        {
            Log(id, L"banker " + std::to_wstring(first) + L" all-passed");
            OpenStakes(id, first, now);
            return;
        }
    }
}

void CBankerBullHost::OpenStakes(WORD id, WORD banker, ULONGLONG now)
{
    tagTable& table = m_Tables[id];
    table.Round.wBanker = banker;
    table.stage = Stage::Stake;
    // The banker is in the round too, so it is taken off: four players leave three who stake
    // against it.
    const WORD others = WORD(Players(table) - 1);
    const LONGLONG bankerScore = ScoreOf(table.dwPlayer[banker]);
    std::wstring text = L"max";
    for (WORD c = 0; c < m_wChairs; ++c)
    {
        if (!InRound(table, c) || c == banker)
            continue;
        table.lMaxStake[c] = BankerBullMaxStake(m_Game.lBaseScore, m_Game.lStakeTimes, ScoreOf(table.dwPlayer[c]),
                                                bankerScore, others);
        text += L" " + std::to_wstring(c) + L":" + std::to_wstring(table.lMaxStake[c]);
    }
    StartClock(id, now, TimeoutMs(m_Game.dwStakeTimeoutMs));
    Log(id, L"banker " + std::to_wstring(banker));
    Log(id, text);
    // Each user at the table its own max stake: only a player of the round has one.
    std::vector<DWORD> told;
    for (const tagRoomUser& user : m_Room.State().Users())
    {
        // The user list can show a user more than once, and SendToUser goes by user id, so told
        // keeps the message to one per user. Those outside the round still learn the banker and
        // the status, with a max stake of 0.
        if (user.wTableID != id || std::find(told.begin(), told.end(), user.dwUserID) != told.end())
            continue;
        told.push_back(user.dwUserID);
        const WORD chair = user.wChairID;
        const bool player =
            user.cbStatus != US_LOOKON && InRound(table, chair) && table.dwPlayer[chair] == user.dwUserID;
        const LONGLONG most = player ? table.lMaxStake[chair] : 0;
        m_Room.SendToUser(user.dwUserID, {StatusFrame(BANKER_BULL_STATUS_STAKE),
                                          GameFrame(SUB_S_BANKER_BULL_STAKE_OPEN, tagBankerBullStakeOpen{most, banker})});
    }
}

// Checks nothing: OnStake tests the amount first and PollRound takes it from the offered ones.
// Recording a nonzero stake is what marks the chair as done; moving on is left to the caller's
// Advance.
void CBankerBullHost::Stake(WORD id, WORD chair, LONGLONG stake, bool timeout)
{
    m_Tables[id].Round.lStake[chair] = stake;
    m_Room.SendToTable(id, {GameFrame(SUB_S_BANKER_BULL_ADD_STAKE, tagBankerBullAddStake{chair, stake})});
    Log(id, L"stake " + std::to_wstring(chair) + L" " + std::to_wstring(stake) + (timeout ? L" timeout" : L""));
}

void CBankerBullHost::Open(WORD id, WORD chair, BYTE claimed, bool timeout)
{
    tagTable& table = m_Tables[id];
    // The flag kept and sent always comes from the cards. If a client claims 1 for a hand worth 0,
    // the table sees 0 and the log adds the claim.
    const BYTE flag = BankerBullFlag(m_Kind.Rules, table.Round.cbCards[chair]);
    table.cbOpen[chair] = flag;
    m_Room.SendToTable(id, {GameFrame(SUB_S_BANKER_BULL_OPEN_CARD, tagBankerBullOpenCard{chair, flag})});
    Log(id, L"open " + std::to_wstring(chair) + L" " + std::to_wstring(flag) +
                (claimed != flag ? L" claimed " + std::to_wstring(claimed) : L"") + (timeout ? L" timeout" : L""));
}

// Can be called at any time: it acts only if every chair still in the round has done its part, and
// does nothing during the call or on a free table.
void CBankerBullHost::Advance(WORD id, ULONGLONG now)
{
    tagTable& table = m_Tables[id];
    const auto inRound = [&](WORD c) { return InRound(table, c); };
    if (table.stage == Stage::Stake &&
        AllActed(inRound, [&](WORD c) { return c == table.Round.wBanker || table.Round.lStake[c] != 0; }))
        Deal(id, now);
    // Not an else: after Deal this test runs in the same call, but with no hand opened yet the
    // round stays in the open stage.
    if (table.stage == Stage::Open &&
        AllActed(inRound, [&](WORD c) { return table.cbOpen[c] != BANKER_BULL_NOT_OPENED; }))
        End(id);
}

void CBankerBullHost::Deal(WORD id, ULONGLONG now)
{
    tagTable& table = m_Tables[id];
    BYTE deck[BANKER_BULL_DECK_CARDS];
    ShuffleBankerBullDeck(table.Random, deck);
    const std::wstring text = DealHands(deck, table.Round.cbCards, [&](WORD c) { return InRound(table, c); });
    // Set nowhere else, so a round that breaks off during the call or the stakes reaches the
    // settlement without it.
    table.Round.bDealt = true;
    table.stage = Stage::Open;
    StartClock(id, now, TimeoutMs(m_Game.dwOpenTimeoutMs));
    m_Room.SendToTable(id, {StatusFrame(BANKER_BULL_STATUS_OPEN),
                            PlayFrame(MDM_GF_GAME, SUB_S_BANKER_BULL_DEAL, m_Kind.DealBytes(table.Round.cbCards))});
    Log(id, text);
}

// Reached from Advance after the last open, or from CheckLeavers in any stage, so there may be no
// banker and no cards.
void CBankerBullHost::End(WORD id)
{
    SyncHistory(id);
    tagTable& table = m_Tables[id];
    const tagBankerBullSettlement settled = SettleBankerBull(m_Kind.Rules, table.Round);
    LONGLONG totals[BANKER_BULL_MAX_CHAIRS] = {};
    std::wstring text = L"end";
    for (WORD c = 0; c < m_wChairs; ++c)
    {
        // Every chair's history takes the round, as the clients' does.
        table.History.lLastScore[c] = settled.lScore[c];
        table.History.lTotalScore[c] += settled.lScore[c];
        if (table.Round.cbPlaying[c] == 0)
            continue;
        // The new total is the score before the round plus the result, such as 1000 - 50 = 950. It
        // is fixed here for all players and paid out only after the end record has gone to the
        // table.
        totals[c] = ScoreOf(table.dwPlayer[c]) + settled.lScore[c];
        text += L" " + std::to_wstring(c) + L":" + std::to_wstring(settled.lScore[c]);
    }
    // Kept for the log line, as the round's banker is cleared below. The settlement has already
    // read it.
    const WORD banker = table.Round.wBanker;
    table.stage = Stage::Free;
    Clock(id) = tagStageClock{};
    table.Round.wBanker = BANKER_BULL_NO_BANKER;
    m_Room.SendToTable(id, {PlayFrame(MDM_GF_GAME, SUB_S_BANKER_BULL_GAME_END, m_Kind.EndBytes(settled.lScore))});
    Log(id, text + L" banker " + (banker == BANKER_BULL_NO_BANKER ? std::wstring(L"none") : std::to_wstring(banker)));
    for (WORD c = 0; c < m_wChairs; ++c)
    {
        // InRound is false for everyone now that the stage is Free, so the flags are read
        // directly. Leavers are paid as well, with the last argument false for them.
        if (table.Round.cbPlaying[c] != 0)
            PayOut(table.dwPlayer[c], totals[c], table.Round.cbLeft[c] == 0);
    }
}
