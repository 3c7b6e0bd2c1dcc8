#include <windows.h>

#include "tools/standin-server/HornpoolHost.h"

#include "shared/ChannelRecords.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace
{
// The clients' kernels show the players' cards to those looking on.
constexpr BYTE kAllowLookon = 1;

std::wstring CardsText(const BYTE* cards, size_t count)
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
} // namespace

CHornpoolHost::CHornpoolHost(const tagRoomSetup& setup, ITableGameRoom& room)
    : m_Setup(setup), m_Game(setup.Game), m_Room(room), m_Tables(setup.wTableCount)
{
    Reset();
}

void CHornpoolHost::Reset()
{
    for (size_t t = 0; t < m_Tables.size(); ++t)
    {
        m_Tables[t] = tagTable{};
        m_Tables[t].Random.seed(m_Game.dwSeed ^ (DWORD(t) * 2654435761u));
    }
}

const CWireDispatcher<CHornpoolHost>& CHornpoolHost::Dispatcher()
{
    using Entry = CWireDispatcher<CHornpoolHost>::tagEntry;
    static const Entry kHandlers[] = {
        {MDM_GF_GAME, SUB_C_HORNPOOL_ADD_SCORE, &CHornpoolHost::OnAddScore},
        {MDM_GF_GAME, SUB_C_HORNPOOL_OPEN_CARD, &CHornpoolHost::OnOpenCard},
        {MDM_GF_GAME, WIRE_ANY_SUB, &CHornpoolHost::OnControl},
    };
    static const CWireDispatcher<CHornpoolHost> kDispatcher(GetHornpoolMessageTable(), WireReceiver::Server,
                                                            kHandlers);
    return kDispatcher;
}

bool CHornpoolHost::OnMessage(int link, DWORD user, WORD mainCmd, WORD subCmd, const BYTE* data, size_t size,
                              ULONGLONG now)
{
    const tagRoomUser* me = m_Room.State().Find(user);
    if (me == nullptr || me->wTableID >= m_Tables.size())
        return false;
    const WORD id = me->wTableID;
    const bool lookon = me->cbStatus == US_LOOKON;
    if (mainCmd == MDM_GF_FRAME)
    {
        if (subCmd == SUB_GF_GAME_OPTION)
            SendScene(id, link);
        else if (subCmd == SUB_GF_USER_READY && !lookon)
            OnReady(id, *me, now);
        else
            Log(id, L"take " + std::to_wstring(link) + L" " + std::to_wstring(mainCmd) + L"/" +
                        std::to_wstring(subCmd));
        return true;
    }
    tagCall call{link, user, id, lookon ? ROOM_NO_SEAT : me->wChairID, now};
    m_pCall = &call;
    bool answered = false;
    const WireDispatchOutcome outcome =
        Dispatcher().Dispatch(*this, TCP_Command{mainCmd, subCmd}, data, size, answered);
    m_pCall = nullptr;
    if (outcome != WireDispatchOutcome::Handled)
    {
        Log(id, L"refused " + std::to_wstring(link) + L" " + std::to_wstring(subCmd) + L" size " +
                    std::to_wstring(size));
        return false;
    }
    return answered;
}

bool CHornpoolHost::OnAddScore(const CWireMessage& message)
{
    const tagCall& call = *m_pCall;
    tagTable& table = m_Tables[call.wTable];
    const LONGLONG amount = message.Head<tagHornpoolAddScoreRequest>().lScore;
    const std::wstring refused = L"refused " + std::to_wstring(call.nLink) + L" 2 ";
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
    Act(call.wTable, call.wChair, 0, false);
    Advance(call.wTable, call.ullNow);
    return true;
}

bool CHornpoolHost::OnOpenCard(const CWireMessage& message)
{
    const tagCall& call = *m_pCall;
    tagTable& table = m_Tables[call.wTable];
    const BYTE flag = message.Head<tagHornpoolOpenRequest>().cbOpenFlag;
    const std::wstring refused = L"refused " + std::to_wstring(call.nLink) + L" 3 ";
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

bool CHornpoolHost::OnControl(const CWireMessage& message)
{
    // No control module stands behind the stand-in: the requests are taken.
    Log(m_pCall->wTable, L"take " + std::to_wstring(m_pCall->nLink) + L" " + std::to_wstring(message.MainCmd()) +
                             L"/" + std::to_wstring(message.SubCmd()));
    return true;
}

void CHornpoolHost::OnReady(WORD id, const tagRoomUser& user, ULONGLONG now)
{
    if (user.cbStatus == US_PLAYING || user.cbStatus == US_READY)
        return;
    const DWORD userID = user.dwUserID;
    m_Room.SetStatus(userID, US_READY);
    Log(id, L"ready " + std::to_wstring(userID));
    TryStart(id, now);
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
    tagHornpoolSceneFree scene{};
    scene.dwDealInterval = m_Game.dwDealIntervalMs;
    return RecordBytes(scene);
}

void CHornpoolHost::SendScene(WORD id, int link)
{
    const tagTable& table = m_Tables[id];
    const BYTE status = StatusOf(table);
    m_Room.SendToLink(link,
                      {PlayFrame(MDM_GF_FRAME, SUB_GF_GAME_STATUS, RecordBytes(tagIPCGameStatus{status, kAllowLookon})),
                       PlayFrame(MDM_GF_FRAME, SUB_GF_GAME_SCENE, SceneBytes(table))});
    Log(id, L"scene " + std::to_wstring(link) + L" " + std::to_wstring(status));
}

ULONGLONG CHornpoolHost::Poll(ULONGLONG now)
{
    ULONGLONG next = 0;
    const auto due = [&](ULONGLONG at) {
        if (at != 0)
            next = next == 0 ? at : std::min(next, at);
    };
    for (WORD id = 0; id < m_Tables.size(); ++id)
    {
        PollTable(id, now);
        const tagTable& table = m_Tables[id];
        due(table.ullBotDue);
        if (table.stage != Stage::Free)
            due(table.ullDeadline);
    }
    return next;
}

void CHornpoolHost::PollTable(WORD id, ULONGLONG now)
{
    tagTable& table = m_Tables[id];
    const CRoomState& state = m_Room.State();
    if (table.stage == Stage::Free)
    {
        // The users without a link get ready once a user with one is at the table.
        const bool linked = Watched(id);
        std::vector<DWORD> unready;
        for (WORD c = 0; c < HORNPOOL_CHAIRS; ++c)
        {
            const DWORD holder = state.SeatHolder(id, c);
            const tagRoomUser* user = holder != 0 ? state.Find(holder) : nullptr;
            if (user != nullptr && !m_Room.HasLink(holder) && user->cbStatus != US_READY)
                unready.push_back(holder);
        }
        if (!linked || unready.empty())
        {
            table.ullBotDue = 0;
            if (linked)
                TryStart(id, now);
            return;
        }
        if (table.ullBotDue == 0)
            table.ullBotDue = now + m_Game.dwBotDelayMs;
        if (now < table.ullBotDue)
            return;
        table.ullBotDue = 0;
        for (DWORD user : unready)
        {
            m_Room.SetStatus(user, US_READY);
            Log(id, L"ready " + std::to_wstring(user));
        }
        TryStart(id, now);
        return;
    }
    CheckLeavers(id);
    const bool dealt = table.stage == Stage::Dealt;
    const auto acted = [&](WORD c) { return dealt ? table.cbOpen[c] != HORNPOOL_NOT_OPENED : table.lAdded[c] != 0; };
    if (table.ullBotDue != 0 && now >= table.ullBotDue)
    {
        table.ullBotDue = 0;
        for (WORD c = 0; c < HORNPOOL_CHAIRS; ++c)
        {
            if (InRound(table, c) && !table.bLinked[c] && !acted(c))
                Act(id, c, 0, false);
        }
    }
    if (now >= table.ullDeadline)
    {
        for (WORD c = 0; c < HORNPOOL_CHAIRS; ++c)
        {
            if (InRound(table, c) && !acted(c))
                Act(id, c, 0, true);
        }
    }
    Advance(id, now);
}

void CHornpoolHost::TryStart(WORD id, ULONGLONG now)
{
    if (m_Tables[id].stage != Stage::Free)
        return;
    const CRoomState& state = m_Room.State();
    std::vector<WORD> chairs;
    for (WORD c = 0; c < HORNPOOL_CHAIRS; ++c)
    {
        const DWORD holder = state.SeatHolder(id, c);
        const tagRoomUser* user = holder != 0 ? state.Find(holder) : nullptr;
        if (user == nullptr)
            continue;
        if (user->cbStatus != US_READY)
            return;
        chairs.push_back(c);
    }
    if (chairs.size() >= 2 && Watched(id))
        Start(id, chairs, now);
}

bool CHornpoolHost::Watched(WORD id) const
{
    for (const tagRoomUser& user : m_Room.State().Users())
    {
        if (user.wTableID == id && m_Room.HasLink(user.dwUserID))
            return true;
    }
    return false;
}

void CHornpoolHost::Start(WORD id, const std::vector<WORD>& chairs, ULONGLONG now)
{
    tagTable& table = m_Tables[id];
    table.Round = tagHornpoolRound{};
    std::memset(table.dwPlayer, 0, sizeof(table.dwPlayer));
    std::memset(table.bLinked, 0, sizeof(table.bLinked));
    std::memset(table.lAdded, 0, sizeof(table.lAdded));
    std::memset(table.cbOpen, HORNPOOL_NOT_OPENED, sizeof(table.cbOpen));
    std::wstring text = L"start";
    for (WORD c : chairs)
    {
        const DWORD user = m_Room.State().SeatHolder(id, c);
        table.dwPlayer[c] = user;
        table.bLinked[c] = m_Room.HasLink(user);
        table.Round.cbPlaying[c] = 1;
        text += L" " + std::to_wstring(c) + L":" + std::to_wstring(user);
    }
    table.stage = Stage::Started;
    table.ullBotDue = now + m_Game.dwBotDelayMs;
    table.ullDeadline = now + m_Game.dwOpenTimeoutMs;
    for (WORD c : chairs)
        m_Room.SetStatus(table.dwPlayer[c], US_PLAYING);
    m_Room.SendToTable(id, {PlayFrame(MDM_GF_FRAME, SUB_GF_GAME_STATUS,
                                      RecordBytes(tagIPCGameStatus{HORNPOOL_STATUS_STARTED, kAllowLookon})),
                            PlayFrame(MDM_GF_GAME, SUB_S_HORNPOOL_START,
                                      RecordBytes(tagHornpoolStart{m_Game.lBaseScore}))});
    Log(id, text + L" base " + std::to_wstring(m_Game.lBaseScore));
}

bool CHornpoolHost::InRound(const tagTable& table, WORD chair) const
{
    return chair < HORNPOOL_CHAIRS && table.stage != Stage::Free && table.Round.cbPlaying[chair] != 0 &&
        table.Round.cbLeft[chair] == 0;
}

void CHornpoolHost::CheckLeavers(WORD id)
{
    tagTable& table = m_Tables[id];
    const CRoomState& state = m_Room.State();
    for (WORD c = 0; c < HORNPOOL_CHAIRS; ++c)
    {
        if (!InRound(table, c))
            continue;
        const tagRoomUser* user = state.Find(table.dwPlayer[c]);
        if (state.SeatHolder(id, c) == table.dwPlayer[c] && user != nullptr && user->cbStatus == US_PLAYING)
            continue;
        table.Round.cbLeft[c] = 1;
        m_Room.SendToTable(id, {PlayFrame(MDM_GF_GAME, SUB_S_HORNPOOL_PLAYER_LEFT,
                                          RecordBytes(tagHornpoolPlayerLeft{c}))});
        Log(id, L"left " + std::to_wstring(c));
    }
}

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
    const auto all = [&](auto acted) {
        for (WORD c = 0; c < HORNPOOL_CHAIRS; ++c)
        {
            if (InRound(table, c) && !acted(c))
                return false;
        }
        return true;
    };
    if (table.stage == Stage::Started && all([&](WORD c) { return table.lAdded[c] != 0; }))
        Deal(id, now);
    if (table.stage == Stage::Dealt && all([&](WORD c) { return table.cbOpen[c] != HORNPOOL_NOT_OPENED; }))
        End(id);
}

void CHornpoolHost::Deal(WORD id, ULONGLONG now)
{
    tagTable& table = m_Tables[id];
    BYTE deck[HORNPOOL_DECK_CARDS];
    ShuffleHornpoolDeck(table.Random, deck);
    tagHornpoolSendCard deal{};
    std::wstring text = L"deal";
    size_t next = 0;
    for (WORD c = 0; c < HORNPOOL_CHAIRS; ++c)
    {
        if (!InRound(table, c))
            continue;
        std::memcpy(table.Round.cbCards[c], deck + next, HORNPOOL_HAND_CARDS);
        next += HORNPOOL_HAND_CARDS;
        text += L" " + std::to_wstring(c) + L":" + CardsText(table.Round.cbCards[c], HORNPOOL_HAND_CARDS);
    }
    std::memcpy(deal.cbCardData, table.Round.cbCards, sizeof(deal.cbCardData));
    table.stage = Stage::Dealt;
    table.ullBotDue = now + m_Game.dwBotDelayMs;
    table.ullDeadline = now + m_Game.dwOpenTimeoutMs;
    m_Room.SendToTable(id, {PlayFrame(MDM_GF_GAME, SUB_S_HORNPOOL_SEND_CARD, RecordBytes(deal))});
    Log(id, text);
}

void CHornpoolHost::End(WORD id)
{
    tagTable& table = m_Tables[id];
    const tagHornpoolSettlement settled = SettleHornpool(m_Logic, table.Round, m_Game.lBaseScore);
    const CRoomState& state = m_Room.State();
    tagHornpoolGameEnd end{};
    LONGLONG totals[HORNPOOL_CHAIRS] = {};
    std::wstring text = L"end";
    for (WORD c = 0; c < HORNPOOL_CHAIRS; ++c)
    {
        if (table.Round.cbPlaying[c] == 0)
            continue;
        const tagRoomUser* user = state.Find(table.dwPlayer[c]);
        totals[c] = (user != nullptr ? user->Score.lUserScore : 0) + settled.lScore[c];
        end.lGameScore[c] = settled.lScore[c];
        end.lLastColumn[c] = totals[c];
        end.lStoredA[c] = settled.cbRank[c];
        text += L" " + std::to_wstring(c) + L":" + std::to_wstring(settled.lScore[c]);
    }
    end.wStartChair = settled.wBestChair;
    table.wStartChair = settled.wBestChair;
    table.stage = Stage::Free;
    table.ullBotDue = 0;
    table.ullDeadline = 0;
    m_Room.SendToTable(id, {PlayFrame(MDM_GF_GAME, SUB_S_HORNPOOL_GAME_END, RecordBytes(end))});
    Log(id, text + L" next " + std::to_wstring(settled.wBestChair));
    for (WORD c = 0; c < HORNPOOL_CHAIRS; ++c)
    {
        const DWORD player = table.dwPlayer[c];
        if (table.Round.cbPlaying[c] == 0 || state.Find(player) == nullptr)
            continue;
        m_Room.SetScore(player, totals[c]);
        if (table.Round.cbLeft[c] == 0)
            m_Room.SetStatus(player, US_SIT);
    }
}

void CHornpoolHost::Log(WORD table, const std::wstring& text)
{
    m_Room.Log(L"room " + std::to_wstring(m_Setup.wServerID) + L" hornpool " + std::to_wstring(table) + L" " + text);
}
