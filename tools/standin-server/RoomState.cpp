#include <windows.h>

#include "tools/standin-server/RoomState.h"

#include "tools/standin-server/RoomMessages.h"

#include <algorithm>
#include <cstring>

CRoomState::CRoomState(const tagRoomSetup& setup) : m_pSetup(&setup)
{
    Reset();
}

void CRoomState::Reset()
{
    const tagRoomSetup& setup = *m_pSetup;
    m_Users.clear();
    m_Seats.assign(size_t(setup.wTableCount) * setup.wChairCount, 0);
    m_Tables = setup.Tables;
    for (const tagRoomUser& user : setup.Users)
    {
        if (user.bHeld)
            continue;
        m_Users.push_back(user);
        if (HoldsChair(user))
            TakeChair(user, user.dwUserID);
    }
}

const tagRoomUser* CRoomState::Find(DWORD userID) const
{
    for (const tagRoomUser& user : m_Users)
    {
        if (user.dwUserID == userID)
            return &user;
    }
    return nullptr;
}

tagRoomUser* CRoomState::FindUser(DWORD userID)
{
    return const_cast<tagRoomUser*>(Find(userID));
}

DWORD CRoomState::SeatHolder(WORD table, WORD chair) const
{
    if (table >= m_pSetup->wTableCount || chair >= m_pSetup->wChairCount)
        return 0;
    return m_Seats[size_t(table) * m_pSetup->wChairCount + chair];
}

size_t CRoomState::SeatedAt(WORD table) const
{
    size_t seated = 0;
    for (WORD chair = 0; chair < m_pSetup->wChairCount; ++chair)
        seated += SeatHolder(table, chair) != 0 ? 1 : 0;
    return seated;
}

bool CRoomState::FreeChair(WORD& table, WORD& chair) const
{
    const WORD first = table == ROOM_NO_SEAT ? 0 : table;
    const WORD last = table == ROOM_NO_SEAT ? WORD(m_pSetup->wTableCount - 1) : table;
    for (WORD t = first; t <= last && t < m_pSetup->wTableCount; ++t)
    {
        if (table == ROOM_NO_SEAT && (m_Tables[t].cbPlayStatus != 0 || m_Tables[t].cbTableLock != 0))
            continue;
        for (WORD c = 0; c < m_pSetup->wChairCount; ++c)
        {
            if (SeatHolder(t, c) == 0)
            {
                table = t;
                chair = c;
                return true;
            }
        }
    }
    return false;
}

bool CRoomState::HoldsChair(const tagRoomUser& user) const
{
    return user.wTableID < m_pSetup->wTableCount && user.wChairID < m_pSetup->wChairCount &&
        user.cbStatus != US_LOOKON && user.cbStatus != US_NULL && user.cbStatus != US_FREE;
}

void CRoomState::TakeChair(const tagRoomUser& user, DWORD holder)
{
    m_Seats[size_t(user.wTableID) * m_pSetup->wChairCount + user.wChairID] = holder;
}

bool CRoomState::Enter(tagRoomUser user, std::vector<tagPlayFrame>& out, std::wstring& why)
{
    if (Find(user.dwUserID) != nullptr)
    {
        why = L"in the room already";
        return false;
    }
    const bool seated = user.wTableID != ROOM_NO_SEAT;
    const bool lost = seated && (user.wTableID >= m_pSetup->wTableCount ||
                                 (HoldsChair(user) && SeatHolder(user.wTableID, user.wChairID) != 0));
    if (lost)
    {
        user.wTableID = ROOM_NO_SEAT;
        user.wChairID = ROOM_NO_SEAT;
        user.cbStatus = US_FREE;
    }
    user.bHeld = false;
    m_Users.push_back(user);
    out.push_back(RoomUserFrame(user));
    if (HoldsChair(user))
    {
        TakeChair(user, user.dwUserID);
        Follow(user.wTableID, out);
    }
    return true;
}

bool CRoomState::EnterScenarioUser(DWORD userID, std::vector<tagPlayFrame>& out, std::wstring& why)
{
    for (const tagRoomUser& user : m_pSetup->Users)
    {
        if (user.dwUserID == userID)
            return Enter(user, out, why);
    }
    why = L"not a user of the room";
    return false;
}

void CRoomState::Replace(const tagRoomUser& user)
{
    tagRoomUser* present = FindUser(user.dwUserID);
    if (present == nullptr)
        return;
    tagRoomUser record = user;
    record.wTableID = present->wTableID;
    record.wChairID = present->wChairID;
    record.cbStatus = present->cbStatus;
    *present = record;
}

bool CRoomState::Leave(DWORD userID, std::vector<tagPlayFrame>& out, std::wstring& why)
{
    const auto found = std::find_if(m_Users.begin(), m_Users.end(),
                                    [&](const tagRoomUser& user) { return user.dwUserID == userID; });
    if (found == m_Users.end())
    {
        why = L"not in the room";
        return false;
    }
    tagRoomUser gone = *found;
    m_Users.erase(found);
    const bool heldChair = HoldsChair(gone);
    if (heldChair)
        TakeChair(gone, 0);
    const WORD table = gone.wTableID;
    gone.wTableID = ROOM_NO_SEAT;
    gone.wChairID = ROOM_NO_SEAT;
    gone.cbStatus = US_NULL;
    out.push_back(RoomStatusFrame(gone));
    if (heldChair)
        Follow(table, out);
    return true;
}

bool CRoomState::Seat(DWORD userID, WORD table, WORD chair, BYTE status, std::vector<tagPlayFrame>& out,
                      std::wstring& why)
{
    tagRoomUser* user = FindUser(userID);
    if (user == nullptr)
    {
        why = L"not in the room";
        return false;
    }
    if (table >= m_pSetup->wTableCount || chair >= m_pSetup->wChairCount)
    {
        why = L"no such seat";
        return false;
    }
    const DWORD holder = SeatHolder(table, chair);
    if (status != US_LOOKON && holder != 0 && holder != userID)
    {
        why = L"taken";
        return false;
    }
    const bool heldChair = HoldsChair(*user);
    const WORD oldTable = user->wTableID;
    if (heldChair)
        TakeChair(*user, 0);
    user->wTableID = table;
    user->wChairID = chair;
    user->cbStatus = status;
    if (HoldsChair(*user))
        TakeChair(*user, userID);
    out.push_back(RoomStatusFrame(*user));
    if (heldChair && oldTable != table)
        Follow(oldTable, out);
    Follow(table, out);
    return true;
}

bool CRoomState::Stand(DWORD userID, std::vector<tagPlayFrame>& out, std::wstring& why)
{
    tagRoomUser* user = FindUser(userID);
    if (user == nullptr)
    {
        why = L"not in the room";
        return false;
    }
    if (user->wTableID == ROOM_NO_SEAT)
    {
        why = L"not seated";
        return false;
    }
    const bool heldChair = HoldsChair(*user);
    const WORD table = user->wTableID;
    if (heldChair)
        TakeChair(*user, 0);
    user->wTableID = ROOM_NO_SEAT;
    user->wChairID = ROOM_NO_SEAT;
    user->cbStatus = US_FREE;
    out.push_back(RoomStatusFrame(*user));
    if (heldChair)
        Follow(table, out);
    return true;
}

bool CRoomState::SetScore(DWORD userID, LONGLONG score, std::vector<tagPlayFrame>& out, std::wstring& why)
{
    tagRoomUser* user = FindUser(userID);
    if (user == nullptr)
    {
        why = L"not in the room";
        return false;
    }
    user->Score.lUserScore = score;
    out.push_back(RoomScoreFrame(*user));
    return true;
}

bool CRoomState::SetBank(DWORD userID, LONGLONG carried, LONGLONG safe, std::vector<tagPlayFrame>& out,
                         std::wstring& why)
{
    tagRoomUser* user = FindUser(userID);
    if (user == nullptr)
    {
        why = L"not in the room";
        return false;
    }
    user->Score.lUserScore = carried;
    user->Score.lUserInsure = safe;
    out.push_back(RoomScoreFrame(*user));
    return true;
}

void CRoomState::SetTable(WORD table, const tagTableStatus& status, std::vector<tagPlayFrame>& out)
{
    if (table >= m_Tables.size())
        return;
    m_Tables[table] = status;
    out.push_back(TableStatusFrame(table, status));
}

void CRoomState::Follow(WORD table, std::vector<tagPlayFrame>& out)
{
    if (table >= m_Tables.size())
        return;
    tagTableStatus status = m_Tables[table];
    bool playing = false;
    for (WORD chair = 0; chair < m_pSetup->wChairCount; ++chair)
    {
        const tagRoomUser* user = Find(SeatHolder(table, chair));
        playing = playing || (user != nullptr && user->cbStatus == US_PLAYING);
    }
    status.cbPlayStatus = playing ? 1 : 0;
    if (SeatedAt(table) == 0)
        status.cbTableLock = 0;
    if (std::memcmp(&status, &m_Tables[table], sizeof(status)) != 0)
        SetTable(table, status, out);
}
