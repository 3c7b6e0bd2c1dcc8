#pragma once
// What a room gives the host of a table game (TableGameHost.h): who is where,
// who has a link, and the room's own ways of sending, seating and scoring, so
// every change reaches the room's links as the room's own changes do.
#include <windows.h>

#include "tools/standin-server/PlayKit.h"
#include "tools/standin-server/RoomState.h"

#include <string>
#include <vector>

class ITableGameRoom
{
public:
    virtual const CRoomState& State() const = 0;
    // False for a user the room plays itself (no link: a bot or a [room-user]).
    virtual bool HasLink(DWORD user) const = 0;
    // To every link of a user at the table, players and lookers-on.
    virtual void SendToTable(WORD table, const std::vector<tagPlayFrame>& frames) = 0;
    virtual void SendToLink(int link, const std::vector<tagPlayFrame>& frames) = 0;
    // To every link of that user.
    virtual void SendToUser(DWORD user, const std::vector<tagPlayFrame>& frames) = 0;
    // The user keeps its seat with that status (3/102 to the room, 4/101 as it follows).
    virtual void SetStatus(DWORD user, BYTE status) = 0;
    virtual void SetScore(DWORD user, LONGLONG score) = 0;
    virtual void Log(const std::wstring& line) = 0;

protected:
    ~ITableGameRoom() = default;
};
