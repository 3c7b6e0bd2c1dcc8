// The game server behind a room's tables: a seated user's frame and game
// messages (100/x, 200/x) answered by the table script of its table, or by the
// room's table host.
#include <windows.h>

#include "tools/standin-server/RoomPlay.h"

// Handles a game message from the calling link and returns false if its user is not in the room or
// has no seat. A table host, when the room has one, gets the message and decides the result, so
// the table scripts count only in a room without one.
bool CRoomPlay::OnGameMessage(const CWireMessage& message)
{
    if (Intercepted(message))
        return true;
    tagLiveRoom& room = CallRoom();
    const DWORD self = CallUser();
    const tagRoomUser* me = room.State.Find(self);
    const std::wstring line = Named(room) + L" game " + std::to_wstring(m_pCall->nLink) + L" " +
        std::to_wstring(self) + L" " + std::to_wstring(message.MainCmd()) + L"/" +
        std::to_wstring(message.SubCmd()) + L" " + std::to_wstring(message.Size());
    if (me == nullptr || me->wTableID == ROOM_NO_SEAT)
    {
        Log(line + L" not-seated");
        return false;
    }
    if (room.Game != nullptr)
    {
        Log(line + L" " + room.Game->Name());
        return room.Game->OnMessage(m_pCall->nLink, self, message.MainCmd(), message.SubCmd(), message.Data(),
                                    message.Size(), m_pCall->ullNow);
    }
    const WORD table = me->wTableID;
    for (const tagTableScript& script : room.State.Setup().TableScripts)
    {
        // The first script that fits ends the search, so a general script placed before a specific
        // one hides it. ROOM_NO_SEAT as the script's table fits every table and WIRE_ANY_SUB fits
        // every sub command, while the main command must be equal.
        if ((script.wTableID != ROOM_NO_SEAT && script.wTableID != table) || script.wMainCmdID != message.MainCmd() ||
            (script.wSubCmdID != WIRE_ANY_SUB && script.wSubCmdID != message.SubCmd()))
            continue;
        using Kind = tagTableScript::Kind;
        const tagPlayFrame answer = script.kind == Kind::Echo
            ? PlayFrame(message.MainCmd(), message.SubCmd(),
                        std::vector<BYTE>(message.Data(), message.Data() + message.Size()))
            : PlayFrame(script.wAnswerMain, script.wAnswerSub, script.Data);
        switch (script.kind)
        {
        case Kind::Reply:
        case Kind::Echo: m_pLinks->SendToLink(m_pCall->nLink, {answer}); break;
        case Kind::Tell:
            // Sends to the members seated at the sender's table, the sender included. The loop
            // walks a copy, so a change to room.Members during a send cannot upset it.
            for (const tagMember& member : std::vector<tagMember>(room.Members))
            {
                const tagRoomUser* user = room.State.Find(member.dwUserID);
                if (user != nullptr && user->wTableID == table)
                    m_pLinks->SendToLink(member.nLink, {answer});
            }
            break;
        case Kind::Ignore: break;
        }
        Log(line + L" " + Shown(script.Written));
        return true;
    }
    // A message that no script fits still counts as handled; only the log shows that it got no
    // answer.
    Log(line + L" unanswered");
    return true;
}
