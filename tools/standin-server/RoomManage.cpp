// The administrators' requests and the match sign-up. Every request checks
// the asking user's master right first; a refused one changes nothing.
#include <windows.h>

#include "tools/standin-server/RoomPlay.h"

#include "tools/standin-server/RoomMessages.h"
#include "tools/standin-server/RoomNotices.h"

#include <cstring>

namespace
{
constexpr WCHAR kNoRight[] = L"抱歉，您没有此项管理权限！";
constexpr WCHAR kNotThere[] = L"您要管理的用户已经不在房间中了！";
constexpr WCHAR kBadTable[] = L"游戏桌号码有误，请重新输入！";
constexpr WCHAR kKicked[] = L"抱歉，您被管理员请出房间，若有任何疑问，请联系游戏客服！";
constexpr WCHAR kSigned[] = L"您已经报名参加比赛了！";
constexpr WCHAR kWrongFee[] = L"报名费有误，请重新报名！";
constexpr WCHAR kShortFee[] = L"您身上的元宝不足以支付报名费！";
constexpr WCHAR kNoTicket[] = L"请先报名参加比赛！";

// The master right a 6/10 kind needs, and the user right bit a ban sets.
struct tagLimitKind
{
    DWORD dwMasterRight;
    DWORD dwUserRight;
};
// Maps the kind byte of a request to its two rights; returns false and leaves out untouched for a
// value other than 1, 2 or 3.
bool LimitKind(BYTE kind, tagLimitKind& out)
{
    switch (kind)
    {
    case 1: out = {MR_ROOM_CHAT_BAN, UR_CANNOT_ROOM_CHAT}; return true;
    case 2: out = {MR_GAME_CHAT_BAN, 0}; return true; // the game's chat is the game server's
    case 3: out = {MR_WISPER_BAN, UR_CANNOT_WISPER}; return true;
    default: return false;
    }
}
} // namespace

// Sends an administrator's text to the calling room, or to every room in m_Rooms when cbAllRoom is
// set. The right is checked once, on the member of the calling room, and covers both cases.
bool CRoomPlay::OnSystemMessage(const CWireMessage& message)
{
    if (Intercepted(message))
        return true;
    const tagMember* member = CallMember();
    const tagSendMessageHead request = message.Head<tagSendMessageHead>();
    const std::wstring line =
        Named(CallRoom()) + L" manage " + std::to_wstring(m_pCall->nLink) + L" " + std::to_wstring(CallUser()) +
        L" system";
    if ((member->dwMasterRight & MR_SYSTEM_MESSAGE) == 0)
        return Deny(line, L"no-right", kNoRight);
    // The two request bytes combine into flags: cbRoom alone gives SMT_CHAT, both give SMT_CHAT |
    // SMT_BOX. With neither set the flags are 0 and the message is still sent.
    const WORD flags = WORD((request.cbRoom != 0 ? SMT_CHAT : 0) | (request.cbGame != 0 ? SMT_BOX : 0));
    const tagPlayFrame notice = SystemMessageFrame(flags, message.TailText());
    if (request.cbAllRoom != 0)
    {
        for (auto& room : m_Rooms)
            Broadcast(*room, {notice});
    }
    else
        Broadcast(CallRoom(), {notice});
    Log(line + L" ok");
    return true;
}

bool CRoomPlay::OnKillUser(const CWireMessage& message)
{
    if (Intercepted(message))
        return true;
    tagLiveRoom& room = CallRoom();
    const tagMember* member = CallMember();
    const DWORD target = message.Head<tagRoomUserID>().dwUserID;
    const std::wstring line = Named(room) + L" manage " + std::to_wstring(m_pCall->nLink) + L" " +
        std::to_wstring(CallUser()) + L" kill " + std::to_wstring(target);
    if ((member->dwMasterRight & MR_KICK_USER) == 0)
        return Deny(line, L"no-right", kNoRight);
    if (room.State.Find(target) == nullptr)
        return Deny(line, L"not-there", kNotThere);
    SendToUser(room, target, {SystemMessageFrame(SMT_BOX | SMT_CLOSE_ROOM, kKicked)});
    Log(line + L" ok");
    return true;
}

bool CRoomPlay::OnQueryOptions(const CWireMessage& message)
{
    if (Intercepted(message))
        return true;
    tagLiveRoom& room = CallRoom();
    const std::wstring line = Named(room) + L" manage " + std::to_wstring(m_pCall->nLink) + L" " +
        std::to_wstring(CallUser()) + L" options";
    if ((CallMember()->dwMasterRight & MR_ROOM_MANAGE) == 0)
        return Deny(line, L"no-right", kNoRight);
    m_pLinks->SendToLink(m_pCall->nLink,
                         {PlayFrame(MDM_GR_MANAGE, SUB_GR_SERVER_OPTION, RecordBytes(room.Options))});
    Log(line + L" ok");
    return true;
}

// Stores the options without sending an answer; a later OnQueryOptions on this room returns the
// new values. Only the inner Options record is replaced, and the rest of room.Options keeps its
// values.
bool CRoomPlay::OnSaveOptions(const CWireMessage& message)
{
    if (Intercepted(message))
        return true;
    tagLiveRoom& room = CallRoom();
    const std::wstring line = Named(room) + L" manage " + std::to_wstring(m_pCall->nLink) + L" " +
        std::to_wstring(CallUser()) + L" save";
    if ((CallMember()->dwMasterRight & MR_ROOM_MANAGE) == 0)
        return Deny(line, L"no-right", kNoRight);
    room.Options.Options = message.Head<tagGameServerOptions>();
    Log(line + L" ok");
    return true;
}

// Sets or lifts one chat ban on a user. The kind has to be resolved before the right is checked,
// because each kind needs a different master right.
bool CRoomPlay::OnLimitChat(const CWireMessage& message)
{
    if (Intercepted(message))
        return true;
    tagLiveRoom& room = CallRoom();
    const tagLimitUserChat request = message.Head<tagLimitUserChat>();
    const std::wstring line = Named(room) + L" manage " + std::to_wstring(m_pCall->nLink) + L" " +
        std::to_wstring(CallUser()) + L" right " + std::to_wstring(request.dwUserID) + L" " +
        std::to_wstring(request.cbLimitKind) + L" " + std::to_wstring(request.cbLimit);
    tagLimitKind kind{};
    if (!LimitKind(request.cbLimitKind, kind))
    {
        // An unknown kind is reported through Refuse as out of range and is also answered with the
        // no-right text.
        Refuse(message, WireVerdictName(WireVerdict::OutOfRange));
        return Deny(line, L"kind", kNoRight);
    }
    if ((CallMember()->dwMasterRight & kind.dwMasterRight) == 0)
        return Deny(line, L"no-right", kNoRight);
    if (room.State.Find(request.dwUserID) == nullptr)
        return Deny(line, L"not-there", kNotThere);
    // There is no break after a match, so every member entry with this user ID gets the new right
    // and a message on its own link.
    for (tagMember& member : room.Members)
    {
        if (member.dwUserID != request.dwUserID)
            continue;
        // A ban adds its bit and lifting it clears that bit only, so other bans survive. Kind 2
        // has a user right of 0, which leaves the value as it was; the frame is sent all the same.
        member.dwUserRight = request.cbLimit != 0 ? member.dwUserRight | kind.dwUserRight
                                                  : member.dwUserRight & ~kind.dwUserRight;
        m_pLinks->SendToLink(member.nLink, {UserRightFrame(member.dwUserRight)});
    }
    Log(line + L" ok");
    return true;
}

// Sends the administrator's own text as a closing notice to the other members of this room. As in
// OnKillUser, the message does the work and the room's user list is not changed here.
bool CRoomPlay::OnKickAll(const CWireMessage& message)
{
    if (Intercepted(message))
        return true;
    tagLiveRoom& room = CallRoom();
    const std::wstring line = Named(room) + L" manage " + std::to_wstring(m_pCall->nLink) + L" " +
        std::to_wstring(CallUser()) + L" kick-all";
    if ((CallMember()->dwMasterRight & MR_KICK_USER) == 0)
        return Deny(line, L"no-right", kNoRight);
    const DWORD self = CallUser();
    const tagPlayFrame notice = SystemMessageFrame(SMT_BOX | SMT_CLOSE_ROOM, message.TailText());
    for (const tagMember& member : std::vector<tagMember>(room.Members))
    {
        // The asking user is skipped by user ID, so the administrator stays in the room.
        if (member.dwUserID != self)
            m_pLinks->SendToLink(member.nLink, {notice});
    }
    Log(line + L" ok");
    return true;
}

// Stands up everyone at one table and tells the room. An empty table is no error: nobody is stood
// up and the request still ends as ok.
bool CRoomPlay::OnDismiss(const CWireMessage& message)
{
    if (Intercepted(message))
        return true;
    tagLiveRoom& room = CallRoom();
    const WORD table = message.Head<tagDismissGame>().wTableID;
    const std::wstring line = Named(room) + L" manage " + std::to_wstring(m_pCall->nLink) + L" " +
        std::to_wstring(CallUser()) + L" dismiss " + std::to_wstring(table);
    if ((CallMember()->dwMasterRight & MR_DISMISS_GAME) == 0)
        return Deny(line, L"no-right", kNoRight);
    // Valid tables run from 0 to wTableCount - 1, so with 20 tables the number 20 is already
    // refused.
    if (table >= room.State.Setup().wTableCount)
    {
        Refuse(message, WireVerdictName(WireVerdict::OutOfRange));
        return Deny(line, L"out-of-range", kBadTable);
    }
    // The IDs are gathered before the first Stand, because Stand changes the user records that the
    // loop above reads.
    std::vector<DWORD> atTable;
    for (const tagRoomUser& user : room.State.Users())
    {
        if (user.wTableID == table)
            atTable.push_back(user.dwUserID);
    }
    std::vector<tagPlayFrame> frames;
    std::wstring why;
    for (DWORD user : atTable)
        room.State.Stand(user, frames, why);
    Broadcast(room, frames);
    Log(line + L" ok");
    return true;
}

// Works as a switch: a signed-up member is taken off the list, any other starts or restarts the
// sign-up. A room with a ticket or a fee only asks for it here and records the question in
// member->match, which OnMatchTicket or OnMatchFee then requires before it signs the member up.
bool CRoomPlay::OnMatchSignUp(const CWireMessage& message)
{
    if (Intercepted(message))
        return true;
    tagLiveRoom& room = CallRoom();
    tagMember* member = CallMember();
    const tagRoomSetup& setup = room.State.Setup();
    const std::wstring line = Named(room) + L" match " + std::to_wstring(m_pCall->nLink) + L" " +
        std::to_wstring(CallUser()) + L" sign-up";
    if (member->match == MatchStep::Signed)
    {
        member->match = MatchStep::None;
        m_pLinks->SendToLink(m_pCall->nLink, {MatchStatusFrame(0)});
        Log(line + L" leave");
        return true;
    }
    // The ticket is tested before the fee, so a room that has both set asks for the ticket alone.
    if (setup.bMatchTicket)
    {
        member->match = MatchStep::TicketAsked;
        m_pLinks->SendToLink(m_pCall->nLink, {PlayFrame(MDM_GR_MATCH, SUB_GR_MATCH_TICKET)});
        Log(line + L" ask ticket");
        return true;
    }
    if (setup.dwMatchFee != 0)
    {
        member->match = MatchStep::FeeAsked;
        m_pLinks->SendToLink(m_pCall->nLink,
                             {PlayFrame(MDM_GR_MATCH, SUB_GR_MATCH_FEE, RecordBytes(tagMatchValue{setup.dwMatchFee}))});
        Log(line + L" ask fee " + std::to_wstring(setup.dwMatchFee));
        return true;
    }
    // With neither ticket nor fee there is nothing to wait for, and the member is signed up at
    // once.
    member->match = MatchStep::Signed;
    m_pLinks->SendToLink(m_pCall->nLink, {MatchStatusFrame(1)});
    Log(line + L" ok");
    return true;
}

// Second step of a sign-up with a fee. It is accepted only after OnMatchSignUp has asked, and the
// amount sent back must equal the room's fee.
bool CRoomPlay::OnMatchFee(const CWireMessage& message)
{
    if (Intercepted(message))
        return true;
    tagLiveRoom& room = CallRoom();
    tagMember* member = CallMember();
    const DWORD fee = message.Head<tagMatchValue>().dwValue;
    const DWORD self = CallUser();
    const std::wstring line = Named(room) + L" match " + std::to_wstring(m_pCall->nLink) + L" " +
        std::to_wstring(self) + L" fee " + std::to_wstring(fee);
    if (member->match == MatchStep::Signed)
        return Deny(line, L"signed", kSigned);
    // A wrong amount leaves the step at FeeAsked, so the member can send the right one without
    // signing up again.
    if (member->match != MatchStep::FeeAsked || fee != room.State.Setup().dwMatchFee)
        return Deny(line, L"wrong-fee", kWrongFee);
    const tagRoomUser* me = room.State.Find(self);
    // The fee comes from the carried score, not from the safe amount. A score equal to the fee is
    // enough: 200 against a fee of 200 leaves 0.
    if (me == nullptr || me->Score.lUserScore < LONGLONG(fee))
        return Deny(line, L"short", kShortFee);
    std::vector<tagPlayFrame> frames;
    std::wstring why;
    room.State.SetScore(self, me->Score.lUserScore - LONGLONG(fee), frames, why);
    member->match = MatchStep::Signed;
    m_pLinks->SendToLink(m_pCall->nLink, {MatchStatusFrame(1)});
    // The payer gets the match status first, then the room gets the frames that SetScore produced.
    Broadcast(room, frames);
    Log(line + L" ok");
    return true;
}

// Second step of a sign-up with a ticket. Nothing is read from the message: its arrival while the
// step is TicketAsked completes the sign-up.
bool CRoomPlay::OnMatchTicket(const CWireMessage& message)
{
    if (Intercepted(message))
        return true;
    tagMember* member = CallMember();
    const std::wstring line = Named(CallRoom()) + L" match " + std::to_wstring(m_pCall->nLink) + L" " +
        std::to_wstring(CallUser()) + L" ticket";
    if (member->match == MatchStep::Signed)
        return Deny(line, L"signed", kSigned);
    if (member->match != MatchStep::TicketAsked)
        return Deny(line, L"not-asked", kNoTicket);
    member->match = MatchStep::Signed;
    m_pLinks->SendToLink(m_pCall->nLink, {MatchStatusFrame(1)});
    Log(line + L" ok");
    return true;
}
