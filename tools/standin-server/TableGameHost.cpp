/*
 * Hosts one game's tables in a room: it takes the messages of users at a table, gets users without
 * a link ready, starts rounds and keeps each table's clock. Messages come in through OnMessage and
 * time through Poll, and both lead to TryStart, which hands the ready chairs to the game's Start.
 * Users, seats and statuses are read afresh from the room's state and changed through the room;
 * only the ready times and stage clocks, indexed by table, are kept here.
 */
#include <windows.h>

#include "tools/standin-server/TableGameHost.h"

#include "shared/ChannelRecords.h"

#include <algorithm>
#include <cstdio>

namespace
{
// The clients' kernels show the players' cards to those looking on.
constexpr BYTE kAllowLookon = 1;
} // namespace

CTableGameHost::CTableGameHost(const tagRoomSetup& setup, ITableGameRoom& room, LPCWSTR name, WORD chairs)
    : m_Setup(setup), m_Game(setup.Game), m_Room(room), m_wChairs(chairs), m_Name(name),
      m_ReadyDue(setup.wTableCount, 0), m_Clocks(setup.wTableCount)
{
}

void CTableGameHost::Reset()
{
    // Zero means no wait is pending: Poll skips it, and PollFree sets a new time from it.
    std::fill(m_ReadyDue.begin(), m_ReadyDue.end(), 0);
    std::fill(m_Clocks.begin(), m_Clocks.end(), tagStageClock{});
    ResetTables();
}

tagPlayFrame CTableGameHost::StatusFrame(BYTE status)
{
    return PlayFrame(MDM_GF_FRAME, SUB_GF_GAME_STATUS, RecordBytes(tagIPCGameStatus{status, kAllowLookon}));
}

// Returns true for every frame message, even one that is only logged; for the game's own messages,
// true only if the dispatch handled the message and its handler answered.
bool CTableGameHost::OnMessage(int link, DWORD user, WORD mainCmd, WORD subCmd, const BYTE* data, size_t size,
                               ULONGLONG now)
{
    const tagRoomUser* me = m_Room.State().Find(user);
    // Besides unknown users this turns away table numbers beyond the room's tables, which would
    // index past m_ReadyDue and m_Clocks.
    if (me == nullptr || me->wTableID >= m_ReadyDue.size())
        return false;
    const WORD id = me->wTableID;
    const bool lookon = me->cbStatus == US_LOOKON;
    if (mainCmd == MDM_GF_FRAME)
    {
        if (subCmd == SUB_GF_GAME_OPTION)
        {
            const BYTE status = SendScene(id, link, *me);
            Log(id, L"scene " + std::to_wstring(link) + L" " + std::to_wstring(status));
        }
        else if (subCmd == SUB_GF_USER_READY && !lookon)
            OnReady(id, *me, now);
        else
            Log(id, L"take " + std::to_wstring(link) + L" " + std::to_wstring(mainCmd) + L"/" +
                        std::to_wstring(subCmd));
        return true;
    }
    // An onlooker's call carries ROOM_NO_SEAT instead of the chair in the user's record, so that a
    // handler cannot take the onlooker for the player there.
    const tagCall call{link, user, id, lookon ? ROOM_NO_SEAT : me->wChairID, now};
    bool answered = false;
    // Points at a local, so it holds only during the dispatch; OnControl reads it unchecked and
    // must not be called from elsewhere.
    m_pCall = &call;
    const WireDispatchOutcome outcome = m_Dispatch(*this, TCP_Command{mainCmd, subCmd}, data, size, answered);
    m_pCall = nullptr;
    if (outcome != WireDispatchOutcome::Handled)
    {
        Log(id, L"refused " + std::to_wstring(link) + L" " + std::to_wstring(subCmd) + L" size " +
                    std::to_wstring(size));
        return false;
    }
    return answered;
}

void CTableGameHost::OnReady(WORD id, const tagRoomUser& user, ULONGLONG now)
{
    if (user.cbStatus == US_PLAYING || user.cbStatus == US_READY)
        return;
    // Copied first, since the reference is to the room's record, which SetStatus may change.
    const DWORD userID = user.dwUserID;
    m_Room.SetStatus(userID, US_READY);
    Log(id, L"ready " + std::to_wstring(userID));
    TryStart(id, now);
}

// Returns the earliest time at which a table needs another turn, or 0 if none does.
ULONGLONG CTableGameHost::Poll(ULONGLONG now)
{
    ULONGLONG next = 0;
    const auto due = [&](ULONGLONG at) {
        if (at != 0)
            next = next == 0 ? at : std::min(next, at);
    };
    for (WORD id = 0; id < m_ReadyDue.size(); ++id)
    {
        if (Running(id))
            PollRound(id, now);
        else
            PollFree(id, now);
        due(m_ReadyDue[id]);
        const tagStageClock& clock = m_Clocks[id];
        // Asked again because the turn above may have started or ended a round. With a bot due at
        // 5000 and a deadline of 9000, the table reports 5000.
        if (Running(id))
            due(clock.ullBotDue != 0 ? std::min(clock.ullBotDue, clock.ullDeadline) : clock.ullDeadline);
    }
    return next;
}

void CTableGameHost::PollFree(WORD id, ULONGLONG now)
{
    // The users without a link get ready once a user with one is at the table.
    const CRoomState& state = m_Room.State();
    const bool linked = Watched(id);
    std::vector<DWORD> unready;
    for (WORD c = 0; c < m_wChairs; ++c)
    {
        const DWORD holder = state.SeatHolder(id, c);
        const tagRoomUser* user = holder != 0 ? state.Find(holder) : nullptr;
        if (user != nullptr && !m_Room.HasLink(holder) && user->cbStatus != US_READY)
            unready.push_back(holder);
    }
    ULONGLONG& due = m_ReadyDue[id];
    if (!linked || unready.empty())
    {
        // Dropping the wait makes the next one run its full length. The start is tried here too,
        // because the last unready user may have left without any message.
        due = 0;
        if (linked)
            TryStart(id, now);
        return;
    }
    // With a delay of 2000, a first poll at 10000 sets 12000; polls before that return, and the
    // one at 12000 makes all of them ready at once.
    if (due == 0)
        due = now + m_Game.dwBotDelayMs;
    if (now < due)
        return;
    due = 0;
    for (DWORD user : unready)
    {
        m_Room.SetStatus(user, US_READY);
        Log(id, L"ready " + std::to_wstring(user));
    }
    TryStart(id, now);
}

void CTableGameHost::TryStart(WORD id, ULONGLONG now)
{
    if (Running(id))
        return;
    const CRoomState& state = m_Room.State();
    std::vector<WORD> chairs;
    for (WORD c = 0; c < m_wChairs; ++c)
    {
        const DWORD holder = state.SeatHolder(id, c);
        const tagRoomUser* user = holder != 0 ? state.Find(holder) : nullptr;
        if (user == nullptr)
            continue;
        // One seated user who is not ready holds up the table, while an empty chair does not: with
        // chairs 0 and 2 ready and 1 empty, the round starts with 0 and 2.
        if (user->cbStatus != US_READY)
            return;
        chairs.push_back(c);
    }
    if (chairs.size() >= 2 && Watched(id))
    {
        m_ReadyDue[id] = 0;
        Start(id, chairs, now);
    }
}

// Onlookers count as well, as the table number alone is compared, not the status.
bool CTableGameHost::Watched(WORD id) const
{
    for (const tagRoomUser& user : m_Room.State().Users())
    {
        if (user.wTableID == id && m_Room.HasLink(user.dwUserID))
            return true;
    }
    return false;
}

bool CTableGameHost::StillPlaying(WORD id, WORD chair, DWORD user) const
{
    const CRoomState& state = m_Room.State();
    const tagRoomUser* present = state.Find(user);
    // The seat alone is not enough: a user who left and sat down again holds the same chair but is
    // no longer US_PLAYING.
    return state.SeatHolder(id, chair) == user && present != nullptr && present->cbStatus == US_PLAYING;
}

LONGLONG CTableGameHost::ScoreOf(DWORD user) const
{
    const tagRoomUser* present = m_Room.State().Find(user);
    return present != nullptr ? present->Score.lUserScore : 0;
}

// The total replaces the score rather than adding to it. A user who stayed goes back to US_SIT and
// so must get ready again before the next round.
void CTableGameHost::PayOut(DWORD user, LONGLONG total, bool stayed)
{
    if (m_Room.State().Find(user) == nullptr)
        return;
    m_Room.SetScore(user, total);
    if (stayed)
        m_Room.SetStatus(user, US_SIT);
}

bool CTableGameHost::OnControl(const CWireMessage& message)
{
    Log(m_pCall->wTable, L"take " + std::to_wstring(m_pCall->nLink) + L" " + std::to_wstring(message.MainCmd()) +
                             L"/" + std::to_wstring(message.SubCmd()));
    return true;
}

DWORD CTableGameHost::TableSeed(size_t table) const
{
    // Table 0 gets the configured seed itself. The product wraps at 32 bits, and as the multiplier
    // is odd, different tables get different seeds, the same ones on each run with the same seed.
    return m_Game.dwSeed ^ (DWORD(table) * 2654435761u);
}

std::wstring CTableGameHost::CardsText(const BYTE* cards, size_t count)
{
    std::wstring text;
    for (size_t i = 0; i < count; ++i)
    {
        WCHAR hex[4];
        swprintf(hex, 4, L"%02x", unsigned(cards[i]));
        text += hex;
    }
    return text;
}

// The arrays need m_wChairs entries each. Only players and linked are cleared here; playing keeps
// what the caller put in for chairs not in the list.
std::wstring CTableGameHost::SeatPlayers(WORD id, const std::vector<WORD>& chairs, DWORD* players, bool* linked,
                                         BYTE* playing) const
{
    std::fill(players, players + m_wChairs, 0);
    std::fill(linked, linked + m_wChairs, false);
    std::wstring text = L"start";
    for (WORD c : chairs)
    {
        const DWORD user = m_Room.State().SeatHolder(id, c);
        players[c] = user;
        linked[c] = m_Room.HasLink(user);
        playing[c] = 1;
        text += L" " + std::to_wstring(c) + L":" + std::to_wstring(user);
    }
    return text;
}

void CTableGameHost::StartClock(WORD table, ULONGLONG now, DWORD timeoutMs)
{
    tagStageClock& clock = m_Clocks[table];
    clock.ullBotDue = now + m_Game.dwBotDelayMs;
    clock.ullDeadline = now + timeoutMs;
}

void CTableGameHost::Log(WORD table, const std::wstring& text)
{
    m_Room.Log(L"room " + std::to_wstring(m_Setup.wServerID) + L" " + m_Name + L" " + std::to_wstring(table) + L" " +
               text);
}
