// The room's side of its table host: the host sends, seats and scores through
// the room's own state, so the lobby's lists follow a round as they follow a sit-down.
#include <windows.h>

#include "tools/standin-server/RoomPlay.h"

#include "tools/standin-server/BankerBullHost.h"
#include "tools/standin-server/HornpoolHost.h"

#include <algorithm>

std::unique_ptr<CTableGameHost> MakeTableGameHost(const tagRoomSetup& setup, ITableGameRoom& room)
{
    using Kind = tagTableGameSetup::Kind;
    switch (setup.Game.kind)
    {
    case Kind::Hornpool: return std::make_unique<CHornpoolHost>(setup, room);
    case Kind::Hornduel: return std::make_unique<CBankerBullHost>(setup, room, HornduelGame());
    case Kind::Hornquad: return std::make_unique<CBankerBullHost>(setup, room, HornquadGame());
    case Kind::None: break;
    }
    return nullptr;
}

ULONGLONG CRoomPlay::PollGames(ULONGLONG now)
{
    ULONGLONG next = 0;
    for (auto& room : m_Rooms)
    {
        if (room->Game == nullptr)
            continue;
        const ULONGLONG due = room->Game->Poll(now);
        if (due != 0)
            next = next == 0 ? due : std::min(next, due);
    }
    return next;
}

const CRoomState& CRoomPlay::CTableLink::State() const
{
    return m_Play.m_Rooms[m_nRoom]->State;
}

bool CRoomPlay::CTableLink::HasLink(DWORD user) const
{
    const std::vector<tagMember>& members = m_Play.m_Rooms[m_nRoom]->Members;
    return std::any_of(members.begin(), members.end(),
                       [&](const tagMember& member) { return member.dwUserID == user; });
}

void CRoomPlay::CTableLink::SendToTable(WORD table, const std::vector<tagPlayFrame>& frames)
{
    tagLiveRoom& room = *m_Play.m_Rooms[m_nRoom];
    for (const tagMember& member : std::vector<tagMember>(room.Members))
    {
        const tagRoomUser* user = room.State.Find(member.dwUserID);
        if (user != nullptr && user->wTableID == table)
            m_Play.m_pLinks->SendToLink(member.nLink, frames);
    }
}

void CRoomPlay::CTableLink::SendToLink(int link, const std::vector<tagPlayFrame>& frames)
{
    m_Play.m_pLinks->SendToLink(link, frames);
}

void CRoomPlay::CTableLink::SendToUser(DWORD user, const std::vector<tagPlayFrame>& frames)
{
    for (const tagMember& member : std::vector<tagMember>(m_Play.m_Rooms[m_nRoom]->Members))
    {
        if (member.dwUserID == user)
            m_Play.m_pLinks->SendToLink(member.nLink, frames);
    }
}

void CRoomPlay::CTableLink::SetStatus(DWORD user, BYTE status)
{
    tagLiveRoom& room = *m_Play.m_Rooms[m_nRoom];
    const tagRoomUser* present = room.State.Find(user);
    if (present == nullptr || present->wTableID == ROOM_NO_SEAT)
        return;
    std::vector<tagPlayFrame> frames;
    std::wstring why;
    if (room.State.Seat(user, present->wTableID, present->wChairID, status, frames, why))
        m_Play.Broadcast(room, frames);
}

void CRoomPlay::CTableLink::SetScore(DWORD user, LONGLONG score)
{
    tagLiveRoom& room = *m_Play.m_Rooms[m_nRoom];
    std::vector<tagPlayFrame> frames;
    std::wstring why;
    if (room.State.SetScore(user, score, frames, why))
        m_Play.Broadcast(room, frames);
}

void CRoomPlay::CTableLink::Log(const std::wstring& line)
{
    m_Play.Log(line);
}
