#pragma once
// One room as it is now: who is in it, who sits where, and each table's
// status. Every change gives the messages all of the room's links must get,
// and the tables' status follows the users who move.
#include <windows.h>

#include "tools/standin-server/PlayKit.h"
#include "tools/standin-server/RoomScenario.h"

#include <string>
#include <vector>

class CRoomState
{
public:
    // At the setup's start; the setup must outlive the state.
    explicit CRoomState(const tagRoomSetup& setup);
    void Reset();

    const tagRoomSetup& Setup() const { return *m_pSetup; }
    // Present users, in the order they came in.
    const std::vector<tagRoomUser>& Users() const { return m_Users; }
    const std::vector<tagTableStatus>& Tables() const { return m_Tables; }
    const tagRoomUser* Find(DWORD userID) const;
    // The user holding a chair, 0 for none.
    DWORD SeatHolder(WORD table, WORD chair) const;
    size_t SeatedAt(WORD table) const;
    // A free chair of the table, or of the first table that takes a player
    // (not playing, not locked) when table is ROOM_NO_SEAT.
    bool FreeChair(WORD& table, WORD& chair) const;

    // Each gives false and why when the room cannot do it; nothing changed then.
    // A user whose chair was taken meanwhile comes in without a seat.
    bool Enter(tagRoomUser user, std::vector<tagPlayFrame>& out, std::wstring& why);
    // A user of the scenario who is not here comes in with its first seat.
    bool EnterScenarioUser(DWORD userID, std::vector<tagPlayFrame>& out, std::wstring& why);
    // A present user's record is replaced; its seat and status stay.
    void Replace(const tagRoomUser& user);
    bool Leave(DWORD userID, std::vector<tagPlayFrame>& out, std::wstring& why);
    bool Seat(DWORD userID, WORD table, WORD chair, BYTE status, std::vector<tagPlayFrame>& out, std::wstring& why);
    bool Stand(DWORD userID, std::vector<tagPlayFrame>& out, std::wstring& why);
    bool SetScore(DWORD userID, LONGLONG score, std::vector<tagPlayFrame>& out, std::wstring& why);
    // The user's carried score and safe amount (the room bank).
    bool SetBank(DWORD userID, LONGLONG carried, LONGLONG safe, std::vector<tagPlayFrame>& out, std::wstring& why);
    void SetTable(WORD table, const tagTableStatus& status, std::vector<tagPlayFrame>& out);

private:
    tagRoomUser* FindUser(DWORD userID);
    bool HoldsChair(const tagRoomUser& user) const;
    void TakeChair(const tagRoomUser& user, DWORD holder);
    // The table's status after its users changed.
    void Follow(WORD table, std::vector<tagPlayFrame>& out);

    const tagRoomSetup* m_pSetup;
    std::vector<tagRoomUser> m_Users;
    std::vector<DWORD> m_Seats; // user id by table x chairs + chair, 0 free
    std::vector<tagTableStatus> m_Tables;
};
