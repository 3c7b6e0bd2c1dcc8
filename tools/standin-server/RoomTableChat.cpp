// A game client's chat at its table (100/10, the room's chat request layout): the room
// says it to every user at that table, players and those looking on, as the table chat
// the clients' kernels read (100/10 with the room's chat head: sender, target, text).
#include <windows.h>

#include "tools/standin-server/RoomPlay.h"

#include "shared/ChannelRecords.h" // SUB_GF_USER_CHAT
#include "tools/standin-server/PlayKit.h"

bool CRoomPlay::OnTableChat(const CWireMessage& message)
{
    if (Intercepted(message))
        return true;
    tagLiveRoom& room = CallRoom();
    const DWORD self = CallUser();
    const tagRoomUser* me = room.State.Find(self);
    const std::wstring line =
        Named(room) + L" table-chat " + std::to_wstring(m_pCall->nLink) + L" " + std::to_wstring(self);
    if (me == nullptr || me->wTableID == ROOM_NO_SEAT)
    {
        Log(line + L" not-seated");
        return false;
    }
    const WORD table = me->wTableID;
    const tagRoomChatRequestHead request = message.Head<tagRoomChatRequestHead>();
    const std::wstring text = message.TailText();
    tagPlayFrame chat = PlayFrame(MDM_GF_FRAME, SUB_GF_USER_CHAT,
                                  RecordBytes(tagRoomChatHead{WORD(text.size() + 1), request.dwChatColor, self,
                                                              request.dwTargetUserID}));
    AppendText(chat.Data, text, true);
    for (const tagMember& member : std::vector<tagMember>(room.Members))
    {
        const tagRoomUser* user = room.State.Find(member.dwUserID);
        if (user != nullptr && user->wTableID == table)
            m_pLinks->SendToLink(member.nLink, {chat});
    }
    Log(line + L" table " + std::to_wstring(table));
    return true;
}
