// The room's answers to the requests of a logged-on link: seats, chat, and
// what it takes without an answer.
#include <windows.h>

#include "tools/standin-server/RoomPlay.h"

#include "tools/standin-server/RoomMessages.h"
#include "tools/standin-server/RoomNotices.h"

namespace
{
// These texts go to the player inside the 3/103 answer, while the log gets the short English
// reason passed beside them. Tests of the log lines do not depend on the wording here.
constexpr WCHAR kBadSeat[] = L"游戏桌号码有误，请重新选择游戏桌！";
constexpr WCHAR kNoFreeSeat[] = L"暂时没有可以加入的游戏桌，请稍后再试！";
constexpr WCHAR kTableLocked[] = L"此游戏桌已设置进入密码，密码错误！";
constexpr WCHAR kTablePlaying[] = L"此游戏桌已经开始游戏了，暂时不能加入！";
constexpr WCHAR kSeatTaken[] = L"此位置已经有玩家了，请换一个位置！";
constexpr WCHAR kInGame[] = L"您正在游戏中，暂时不能离开，请先结束当前游戏！";
constexpr WCHAR kNobodyThere[] = L"此位置没有玩家，不能旁观！";
constexpr WCHAR kWhisperGone[] = L"对方已经离开了房间，私聊消息发送失败！";

// Starts with a space so that it can be appended straight to a log line.
std::wstring SeatText(WORD table, WORD chair)
{
    return L" " + std::to_wstring(table) + L" " + std::to_wstring(chair);
}
} // namespace

// Answers the asking link alone and logs the reason behind the line the caller has built. It reads
// m_pCall, so it can run only while a handler does. Callers return its false as their own result,
// which makes a refusal a single statement.
bool CRoomPlay::FailSeat(const std::wstring& line, LPCWSTR why, const std::wstring& text)
{
    m_pLinks->SendToLink(m_pCall->nLink, {RoomRequestFailureFrame(0, text)});
    Log(line + L" fail " + why);
    return false;
}

// Seats the asking user. The order matters: the range is checked before the table is used as an
// index, a wildcard is turned into a real seat next, and lock, game and holder are then tested on
// that seat. State changes only in Seat, after the last test, so a refusal leaves the room as it
// was.
bool CRoomPlay::OnSitDown(const CWireMessage& message)
{
    // This comes first in each handler: before the logon there is no user to act for, and a reply
    // rule of the room replaces the normal answer. Either way the request counts as handled.
    if (Intercepted(message))
        return true;
    tagLiveRoom& room = CallRoom();
    const CRoomState& state = room.State;
    const tagRoomSetup& setup = state.Setup();
    const DWORD self = CallUser();
    const tagUserSitDownRequest request = message.Head<tagUserSitDownRequest>();
    WORD table = request.wTableID;
    WORD chair = request.wChairID;
    // The head is kept apart from the seat because a wildcard changes the seat later. Failures log
    // the seat that was asked for, success the one taken: a request for table 2, chair 100 may end
    // as "2 0 ok".
    const std::wstring head = Named(room) + L" sit " + std::to_wstring(m_pCall->nLink) + L" " + std::to_wstring(self);
    const std::wstring line = head + SeatText(table, chair);
    // Both numbers have to be ROOM_NO_SEAT. With just one of them set, the request goes through
    // the range check below like any other seat.
    const bool anyTable = table == ROOM_NO_SEAT && chair == ROOM_NO_SEAT;
    if (!anyTable && (table >= setup.wTableCount || (chair >= setup.wChairCount && chair != ROOM_ANY_CHAIR)))
    {
        Refuse(message, WireVerdictName(WireVerdict::OutOfRange));
        return FailSeat(line, L"out-of-range", kBadSeat);
    }
    const tagRoomUser* me = state.Find(self);
    if (me != nullptr && me->cbStatus == US_PLAYING)
        return FailSeat(line, L"playing", kInGame);
    // FreeChair gets the table to search, or ROOM_NO_SEAT for the whole room, and hands back the
    // table and chair it found. The result still has to pass the tests below.
    if (anyTable || chair == ROOM_ANY_CHAIR)
    {
        WORD found = anyTable ? ROOM_NO_SEAT : table;
        if (!state.FreeChair(found, chair))
            return FailSeat(line, L"full", kNoFreeSeat);
        table = found;
    }
    const tagTableStatus status = state.Tables()[table];
    // The administrator's pass comes from the room's own record of the user, not from the request.
    // A user without a record is treated as having no such right.
    if (status.cbTableLock != 0 && (me == nullptr || me->cbMasterOrder == 0))
        return FailSeat(line, L"locked", kTableLocked);
    if (status.cbPlayStatus != 0 && (setup.dwServerRule & SR_ALLOW_DYNAMIC_JOIN) == 0)
        return FailSeat(line, L"playing", kTablePlaying);
    // A holder of 0 means a free chair. Asking for the chair one already holds is not refused as
    // taken.
    const DWORD holder = state.SeatHolder(table, chair);
    if (holder != 0 && holder != self)
        return FailSeat(line, L"taken", kSeatTaken);
    std::vector<tagPlayFrame> frames;
    std::wstring why;
    if (!room.State.Seat(self, table, chair, US_SIT, frames, why))
        return FailSeat(line, L"refused", kBadSeat);
    // The frames come from the seat change itself, so they are sent after it succeeded, and to all
    // links including the asking one.
    Broadcast(room, frames);
    Log(head + SeatText(table, chair) + L" ok");
    return true;
}

// Works like the sit-down but needs an exact seat: there are no wildcards, so chair 100 is out of
// range in a room with four chairs. A user who is playing must leave the game first.
bool CRoomPlay::OnLookon(const CWireMessage& message)
{
    if (Intercepted(message))
        return true;
    tagLiveRoom& room = CallRoom();
    const CRoomState& state = room.State;
    const DWORD self = CallUser();
    const tagUserLookonRequest request = message.Head<tagUserLookonRequest>();
    const std::wstring line = Named(room) + L" lookon " + std::to_wstring(m_pCall->nLink) + L" " +
        std::to_wstring(self) + SeatText(request.wTableID, request.wChairID);
    if (request.wTableID >= state.Setup().wTableCount || request.wChairID >= state.Setup().wChairCount)
    {
        Refuse(message, WireVerdictName(WireVerdict::OutOfRange));
        return FailSeat(line, L"out-of-range", kBadSeat);
    }
    const tagRoomUser* me = state.Find(self);
    if (me != nullptr && me->cbStatus == US_PLAYING)
        return FailSeat(line, L"playing", kInGame);
    const DWORD holder = state.SeatHolder(request.wTableID, request.wChairID);
    // Looking on needs somebody else in the chair. One's own chair is answered like an empty one.
    if (holder == 0 || holder == self)
        return FailSeat(line, L"empty", kNobodyThere);
    std::vector<tagPlayFrame> frames;
    std::wstring why;
    if (!room.State.Seat(self, request.wTableID, request.wChairID, US_LOOKON, frames, why))
        return FailSeat(line, L"refused", kBadSeat);
    Broadcast(room, frames);
    Log(line + L" ok");
    return true;
}

// The request names the seat to leave, and it must match the user's seat in the room's record. A
// late request for an earlier seat therefore cannot take the user out of the present one.
bool CRoomPlay::OnStandUp(const CWireMessage& message)
{
    if (Intercepted(message))
        return true;
    tagLiveRoom& room = CallRoom();
    const DWORD self = CallUser();
    const tagUserStandUpRequest request = message.Head<tagUserStandUpRequest>();
    const std::wstring line = Named(room) + L" stand " + std::to_wstring(m_pCall->nLink) + L" " +
        std::to_wstring(self) + SeatText(request.wTableID, request.wChairID);
    if (request.wTableID >= room.State.Setup().wTableCount || request.wChairID >= room.State.Setup().wChairCount)
    {
        Refuse(message, WireVerdictName(WireVerdict::OutOfRange));
        return FailSeat(line, L"out-of-range", kBadSeat);
    }
    const tagRoomUser* me = room.State.Find(self);
    if (me == nullptr || me->wTableID != request.wTableID || me->wChairID != request.wChairID)
    {
        // Nothing to answer: the lobby stood up from a seat it no longer has.
        Log(line + L" fail not-there");
        return false;
    }
    // During a game the user may leave only with the force byte set; any value but 0 counts.
    if (me->cbStatus == US_PLAYING && request.cbForceLeave == 0)
        return FailSeat(line, L"playing", kInGame);
    std::vector<tagPlayFrame> frames;
    std::wstring why;
    // Stand changes the record that me points to, so nothing reads me after this call.
    room.State.Stand(self, frames, why);
    Broadcast(room, frames);
    Log(line + L" ok");
    return true;
}

// Relays the line to the whole room, the sender included, since Broadcast is given no link to
// leave out. The sender id is that of the logged-on user; the target id is passed on as it came
// and does not narrow who receives it.
bool CRoomPlay::OnChat(const CWireMessage& message)
{
    if (Intercepted(message))
        return true;
    tagLiveRoom& room = CallRoom();
    const DWORD self = CallUser();
    const tagRoomChatRequestHead request = message.Head<tagRoomChatRequestHead>();
    const std::wstring text = message.TailText();
    Broadcast(room, {RoomChatFrame(SUB_GR_USER_CHAT, request.dwChatColor, self, request.dwTargetUserID, text)});
    Log(Named(room) + L" chat " + std::to_wstring(m_pCall->nLink) + L" " + std::to_wstring(self));
    return true;
}

// Takes the same path as the chat, with an item index in place of colour and text.
bool CRoomPlay::OnExpression(const CWireMessage& message)
{
    if (Intercepted(message))
        return true;
    tagLiveRoom& room = CallRoom();
    const DWORD self = CallUser();
    const tagRoomExpressionRequest request = message.Head<tagRoomExpressionRequest>();
    Broadcast(room, {RoomExpressionFrame(SUB_GR_USER_EXPRESSION, request.wItemIndex, self, request.dwTargetUserID)});
    Log(Named(room) + L" expression " + std::to_wstring(m_pCall->nLink) + L" " + std::to_wstring(self));
    return true;
}

// Builds a new record for the room instead of passing the request on: the sender's id and nickname
// come from the room's state, and index, colour and text from the request.
bool CRoomPlay::OnTrumpet(const CWireMessage& message)
{
    if (Intercepted(message))
        return true;
    tagLiveRoom& room = CallRoom();
    const DWORD self = CallUser();
    const tagTrumpetRequest request = message.Head<tagTrumpetRequest>();
    // Zeroed first because the whole record is sent as bytes; what is not filled in goes out as
    // zeros.
    tagTrumpetMessage horn{};
    horn.wPropertyIndex = request.wPropertyIndex;
    horn.dwSendUserID = self;
    horn.dwTrumpetColor = request.dwTrumpetColor;
    const tagRoomUser* me = room.State.Find(self);
    CopyText(horn.szSendNickName, me != nullptr ? me->Nick : std::wstring());
    CopyText(horn.szTrumpetContent, FieldOf(message, WIRE_FIELD(tagTrumpetRequest, szTrumpetContent)));
    Broadcast(room, {PlayFrame(MDM_GR_USER, SUB_GR_PROPERTY_TRUMPET, RecordBytes(horn))});
    Log(Named(room) + L" horn " + std::to_wstring(m_pCall->nLink) + L" " + std::to_wstring(self));
    return true;
}

// Requests that need no answer end here with a log line, so a test can still see that they
// arrived. A reply rule of the room can answer them all the same, through Intercepted.
bool CRoomPlay::OnTaken(const CWireMessage& message)
{
    if (Intercepted(message))
        return true;
    Log(Named(CallRoom()) + L" take " + std::to_wstring(m_pCall->nLink) + L" " + std::to_wstring(message.MainCmd()) +
        L"/" + std::to_wstring(message.SubCmd()) + L" " + std::to_wstring(message.Size()));
    return true;
}

// Unlike the chat, this reaches the links of two users at most. The target must be in the room's
// state; otherwise the sender is told and nobody gets the text.
bool CRoomPlay::OnWhisper(const CWireMessage& message)
{
    if (Intercepted(message))
        return true;
    tagLiveRoom& room = CallRoom();
    const DWORD self = CallUser();
    const tagRoomChatRequestHead request = message.Head<tagRoomChatRequestHead>();
    const std::wstring line = Named(room) + L" whisper " + std::to_wstring(m_pCall->nLink) + L" " +
        std::to_wstring(self) + L" " + std::to_wstring(request.dwTargetUserID);
    if (room.State.Find(request.dwTargetUserID) == nullptr)
        return Deny(line, L"not-there", kWhisperGone);
    const tagPlayFrame whisper =
        RoomChatFrame(SUB_GR_WISPER_CHAT, request.dwChatColor, self, request.dwTargetUserID, message.TailText());
    // The sender sees its own words come back, as the target sees them.
    SendToUser(room, request.dwTargetUserID, {whisper});
    // SendToUser reaches all links of a user, so whispering to oneself must send once or the words
    // would appear twice. From user 7 to user 9 both get the frame; from 7 to 7 the first call is
    // enough.
    if (request.dwTargetUserID != self)
        SendToUser(room, self, {whisper});
    Log(line + L" ok");
    return true;
}

// Follows the same steps as OnWhisper, with the same failure text, and carries an item index
// instead of words.
bool CRoomPlay::OnWhisperExpression(const CWireMessage& message)
{
    if (Intercepted(message))
        return true;
    tagLiveRoom& room = CallRoom();
    const DWORD self = CallUser();
    const tagRoomExpressionRequest request = message.Head<tagRoomExpressionRequest>();
    const std::wstring line = Named(room) + L" whisper-expression " + std::to_wstring(m_pCall->nLink) + L" " +
        std::to_wstring(self) + L" " + std::to_wstring(request.dwTargetUserID);
    if (room.State.Find(request.dwTargetUserID) == nullptr)
        return Deny(line, L"not-there", kWhisperGone);
    const tagPlayFrame expression =
        RoomExpressionFrame(SUB_GR_WISPER_EXPRESSION, request.wItemIndex, self, request.dwTargetUserID);
    SendToUser(room, request.dwTargetUserID, {expression});
    if (request.dwTargetUserID != self)
        SendToUser(room, self, {expression});
    Log(line + L" ok");
    return true;
}
