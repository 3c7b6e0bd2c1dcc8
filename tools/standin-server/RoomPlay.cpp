#include <windows.h>

#include "tools/standin-server/RoomPlay.h"

#include "shared/ChannelRecords.h"
#include "shared/RoomMessageTable.h"
#include "tools/standin-server/RoomMessages.h"
#include "tools/standin-server/RoomNotices.h"
#include "tools/standin-server/RoomRecording.h"

#include <algorithm>
#include <cstring>

namespace
{
constexpr WCHAR kNoUser[] = L"抱歉，您的用户信息验证失败，请重新登录游戏大厅后再进入房间！";
constexpr WCHAR kWrongKind[] = L"抱歉，您进入的游戏房间与游戏类型不符，请重新选择房间！";
constexpr WCHAR kBadRequest[] = L"房间登录请求的数据有误，请重新进入房间！";

std::wstring CommandText(WORD mainCmd, WORD subCmd)
{
    return std::to_wstring(mainCmd) + L"/" + std::to_wstring(subCmd);
}
} // namespace

bool CRoomPlay::Build(const CScenario& scenario, std::wstring& error)
{
    m_Rooms.clear();
    if (!BuildRoomSetups(scenario, m_Setups, error))
        return false;
    // The live rooms point into the setups, which stay as they are from here on.
    for (const tagRoomSetup& setup : m_Setups)
    {
        auto room = std::make_unique<tagLiveRoom>(setup);
        if (setup.Game.kind != tagTableGameSetup::Kind::None)
        {
            room->TableLink = std::make_unique<CTableLink>(*this, m_Rooms.size());
            room->Game = MakeTableGameHost(setup, *room->TableLink);
        }
        m_Rooms.push_back(std::move(room));
    }
    return true;
}

void CRoomPlay::Attach(IRoomLinks* links, const CLogonPlay* logon)
{
    m_pLinks = links;
    m_pLogon = logon;
}

const CWireDispatcher<CRoomPlay>& CRoomPlay::Dispatcher()
{
    using Entry = CWireDispatcher<CRoomPlay>::tagEntry;
    static const Entry kHandlers[] = {
        {MDM_GR_LOGON, SUB_GR_LOGON_USERID, &CRoomPlay::OnLogon},
        {MDM_GR_USER, SUB_GR_USER_RULE, &CRoomPlay::OnTaken},
        {MDM_GR_USER, SUB_GR_USER_LOOKON, &CRoomPlay::OnLookon},
        {MDM_GR_USER, SUB_GR_USER_SITDOWN, &CRoomPlay::OnSitDown},
        {MDM_GR_USER, SUB_GR_USER_STANDUP, &CRoomPlay::OnStandUp},
        {MDM_GR_USER, SUB_GR_USER_INVITE_REQ, &CRoomPlay::OnTaken},
        {MDM_GR_USER, SUB_GR_USER_REPULSE_SIT, &CRoomPlay::OnTaken},
        {MDM_GR_USER, SUB_GR_USER_KICK_USER, &CRoomPlay::OnTaken},
        {MDM_GR_USER, SUB_GR_USER_CALL, &CRoomPlay::OnTaken},
        {MDM_GR_USER, SUB_GR_USER_CHAT, &CRoomPlay::OnChat},
        {MDM_GR_USER, SUB_GR_USER_EXPRESSION, &CRoomPlay::OnExpression},
        {MDM_GR_USER, SUB_GR_WISPER_CHAT, &CRoomPlay::OnWhisper},
        {MDM_GR_USER, SUB_GR_WISPER_EXPRESSION, &CRoomPlay::OnWhisperExpression},
        {MDM_GR_USER, SUB_GR_WISPER_MULTI, &CRoomPlay::OnTaken},
        {MDM_GR_USER, SUB_GR_PROPERTY_BUY, &CRoomPlay::OnBuyProperty},
        {MDM_GR_USER, SUB_GR_PROPERTY_TRUMPET, &CRoomPlay::OnTrumpet},
        {MDM_GR_INSURE, SUB_GR_GAME_BANK_QUERY, &CRoomPlay::OnBankQuery},
        {MDM_GR_INSURE, SUB_GR_BANK_SAVE, &CRoomPlay::OnBankSave},
        {MDM_GR_INSURE, SUB_GR_BANK_TAKE, &CRoomPlay::OnBankTake},
        {MDM_GR_INSURE, SUB_GR_BANK_TRANSFER, &CRoomPlay::OnBankTransfer},
        {MDM_GR_INSURE, SUB_GR_BANK_GAME_TAKE, &CRoomPlay::OnBankTake},
        {MDM_GR_INSURE, WIRE_ANY_SUB, &CRoomPlay::OnTaken},
        {MDM_GR_MANAGE, SUB_GR_SEND_MESSAGE, &CRoomPlay::OnSystemMessage},
        {MDM_GR_MANAGE, SUB_GR_KILL_USER, &CRoomPlay::OnKillUser},
        {MDM_GR_MANAGE, SUB_GR_OPTION_QUERY, &CRoomPlay::OnQueryOptions},
        {MDM_GR_MANAGE, SUB_GR_OPTION_SAVE, &CRoomPlay::OnSaveOptions},
        {MDM_GR_MANAGE, SUB_GR_LIMIT_USER_CHAT, &CRoomPlay::OnLimitChat},
        {MDM_GR_MANAGE, SUB_GR_KICK_ALL_USER, &CRoomPlay::OnKickAll},
        {MDM_GR_MANAGE, SUB_GR_DISMISS_GAME, &CRoomPlay::OnDismiss},
        {MDM_GR_MATCH, SUB_GR_MATCH_FEE, &CRoomPlay::OnMatchFee},
        {MDM_GR_MATCH, SUB_GR_MATCH_SIGNUP, &CRoomPlay::OnMatchSignUp},
        {MDM_GR_MATCH, SUB_GR_MATCH_TICKET, &CRoomPlay::OnMatchTicket},
        {MDM_GF_FRAME, SUB_GF_USER_CHAT, &CRoomPlay::OnTableChat},
        {MDM_GF_FRAME, WIRE_ANY_SUB, &CRoomPlay::OnGameMessage},
        {MDM_GF_GAME, WIRE_ANY_SUB, &CRoomPlay::OnGameMessage},
    };
    static const CWireDispatcher<CRoomPlay> kDispatcher(GetRoomServerTable(), WireReceiver::Server, kHandlers);
    return kDispatcher;
}

void CRoomPlay::OnCommand(size_t room, int link, WORD mainCmd, WORD subCmd, const BYTE* data, size_t size,
                          ULONGLONG now)
{
    if (room >= m_Rooms.size())
        return;
    tagCall call{room, link, now};
    m_pCall = &call;
    Log(Named(*m_Rooms[room]) + L" request " + std::to_wstring(link) + L" " +
        DescribeRoomRequest(mainCmd, subCmd, data, size));
    std::vector<std::wstring> refusals;
    bool answered = false;
    WireDispatchOutcome outcome;
    {
        CRefusalCapture capture(refusals, std::to_wstring(link));
        outcome = Dispatcher().Dispatch(*this, TCP_Command{mainCmd, subCmd}, data, size, answered);
    }
    for (const std::wstring& line : refusals)
        Log(line);
    if (outcome == WireDispatchOutcome::NotHandled)
        Log(L"refused " + std::to_wstring(link) + L" " + CommandText(mainCmd, subCmd) + L" size " +
            std::to_wstring(size) + L" " + WireVerdictName(WireVerdict::Unknown));
    // The lobby waits for the logon's answer: a bad request still gets one.
    if (outcome == WireDispatchOutcome::Refused && mainCmd == MDM_GR_LOGON && subCmd == SUB_GR_LOGON_USERID &&
        FindMember(link) == nullptr)
        m_pLinks->SendToLink(link, {RoomLogonFailureFrame(ROOM_PLAY_BAD_REQUEST, kBadRequest)});
    m_pCall = nullptr;
    PollGames(now);
}

void CRoomPlay::OnLinkClosed(int link)
{
    size_t room = 0;
    if (FindMember(link, &room) != nullptr)
        Depart(*m_Rooms[room], link);
    PollGames(GetTickCount64());
}

ULONGLONG CRoomPlay::OnTimer(ULONGLONG now)
{
    ULONGLONG next = 0;
    for (auto& pointer : m_Rooms)
    {
        tagLiveRoom& room = *pointer;
        const std::vector<tagRoomEvent>& events = room.State.Setup().Events;
        // An event may close the room's links, which takes the room back to its start.
        while (room.bClockRunning && room.nNextEvent < events.size())
        {
            const tagRoomEvent& event = events[room.nNextEvent];
            const ULONGLONG due = room.ullClockStart + event.dwAtMs;
            if (now < due)
            {
                next = next == 0 ? due : std::min(next, due);
                break;
            }
            ++room.nNextEvent;
            RunAction(room, event.Action, -1, 0, 0, 0);
        }
    }
    const ULONGLONG game = PollGames(now);
    return next == 0 || (game != 0 && game < next) ? game : next;
}

bool CRoomPlay::OnLogon(const CWireMessage& message)
{
    tagLiveRoom& room = CallRoom();
    const int link = m_pCall->nLink;
    if (FindMember(link) != nullptr)
    {
        Refuse(message, L"again");
        return false;
    }
    if (RunReplies(message, 0))
        return true;
    using Request = tagRoomLogonRequest;
    const Request request = message.Head<Request>();
    const std::wstring token = FieldOf(message, WIRE_FIELD(Request, szPasswordToken));
    const tagRoomSetup& setup = room.State.Setup();
    const CLogonPlay::tagUser* user = m_pLogon != nullptr ? m_pLogon->LoggedOnUser(request.dwUserID) : nullptr;
    const std::wstring line =
        Named(room) + L" logon " + std::to_wstring(link) + L" " + std::to_wstring(request.dwUserID);

    bool refused = true;
    DWORD code = ROOM_PLAY_NO_USER;
    std::wstring text = kNoUser;
    if (setup.bRefuseLogon)
    {
        code = setup.dwFailCode;
        text = setup.FailText;
    }
    else if (user != nullptr && user->PassToken == token)
    {
        refused = request.wKindID != setup.wKindID;
        code = ROOM_PLAY_WRONG_KIND;
        text = kWrongKind;
    }
    if (refused)
    {
        m_pLinks->SendToLink(link, {RoomLogonFailureFrame(code, text)});
        Log(line + L" fail " + std::to_wstring(code));
        m_pLinks->CloseLink(link);
        return true;
    }

    const tagRoomUser own = OwnRecord(room, *user);
    std::vector<tagPlayFrame> toOthers;
    std::wstring why;
    if (room.State.Find(own.dwUserID) != nullptr)
        room.State.Replace(own);
    else
        room.State.Enter(own, toOthers, why);
    Broadcast(room, toOthers);

    const CRoomState& state = room.State;
    const tagRoomUser& me = *state.Find(own.dwUserID);
    std::vector<tagPlayFrame> frames;
    frames.reserve(state.Users().size() + 8);
    frames.push_back(PlayFrame(MDM_GR_LOGON, SUB_GR_LOGON_SUCCESS,
                               RecordBytes(tagRoomLogonSuccess{user->dwUserRight, user->dwMasterRight})));
    frames.push_back(ColumnsFrame(setup.Columns));
    frames.push_back(PlayFrame(MDM_GR_CONFIG, SUB_GR_CONFIG_SERVER,
                               RecordBytes(tagRoomServerConfig{setup.wTableCount, setup.wChairCount,
                                                               setup.wServerType, setup.dwServerRule})));
    if (!setup.Items.empty())
        frames.push_back(ItemsFrame(setup.Items));
    frames.push_back(PlayFrame(MDM_GR_CONFIG, SUB_GR_CONFIG_LEVEL));
    frames.push_back(RoomUserFrame(me));
    for (const tagRoomUser& other : state.Users())
    {
        if (other.dwUserID != me.dwUserID)
            frames.push_back(RoomUserFrame(other));
    }
    frames.push_back(TableInfoFrame(state.Tables()));
    frames.push_back(PlayFrame(MDM_GR_LOGON, SUB_GR_LOGON_FINISH));
    m_pLinks->SendToLink(link, frames);

    if (room.Members.empty())
    {
        room.Options = setup.Options;
        room.bClockRunning = true;
        room.ullClockStart = m_pCall->ullNow;
        room.nNextEvent = 0;
    }
    tagMember member{link, own.dwUserID};
    member.dwUserRight = user->dwUserRight;
    member.dwMasterRight = user->dwMasterRight;
    room.Members.push_back(member);
    Log(line + L" ok users " + std::to_wstring(state.Users().size()) + L" tables " +
        std::to_wstring(state.Tables().size()));
    return true;
}

tagRoomUser CRoomPlay::OwnRecord(const tagLiveRoom& room, const CLogonPlay::tagUser& user) const
{
    tagRoomUser own;
    // A user the scenario seats in this room comes in on that seat.
    for (const tagRoomUser& planned : room.State.Setup().Users)
    {
        if (planned.dwUserID == user.dwUserID)
            own = planned;
    }
    own.dwUserID = user.dwUserID;
    own.dwGameID = user.dwGameID;
    own.wFaceID = user.wFaceID;
    own.dwCustomID = user.dwCustomID;
    own.cbGender = user.cbGender;
    own.cbMemberOrder = BYTE(user.nMemberOrder > 0 ? user.nMemberOrder : 0);
    own.cbMasterOrder = user.cbMasterOrder;
    own.Score.lUserScore = user.lScore;
    own.Score.lUserInsure = user.lInsure;
    own.FaceURL = user.FaceURL;
    own.Nick = user.Nick;
    own.UnderWrite = user.UnderWrite;
    return own;
}

bool CRoomPlay::Intercepted(const CWireMessage& message)
{
    const tagMember* member = FindMember(m_pCall->nLink);
    if (member == nullptr)
    {
        Refuse(message, L"before-logon");
        return true;
    }
    return RunReplies(message, member->dwUserID);
}

bool CRoomPlay::RunReplies(const CWireMessage& message, DWORD self)
{
    tagLiveRoom& room = CallRoom();
    // 3/2, 3/3 and 3/4 begin with the seat they name.
    const tagUserLookonRequest seat = message.MainCmd() == MDM_GR_USER && message.Size() >= sizeof(seat)
        ? message.Head<tagUserLookonRequest>()
        : tagUserLookonRequest{ROOM_NO_SEAT, ROOM_NO_SEAT};
    bool ran = false;
    for (const tagRoomReply& reply : room.State.Setup().Replies)
    {
        if (reply.wMainCmdID != message.MainCmd() || reply.wSubCmdID != message.SubCmd())
            continue;
        ran = true;
        if (RunAction(room, reply.Action, m_pCall->nLink, self, seat.wTableID, seat.wChairID))
            break; // the reply closed the link
    }
    return ran;
}

bool CRoomPlay::RunAction(tagLiveRoom& room, const tagRoomAction& action, int asker, DWORD self, WORD table,
                          WORD chair)
{
    using Kind = tagRoomAction::Kind;
    CRoomState& state = room.State;
    const DWORD user = action.bSelf ? self : action.dwUserID;
    if (!action.bAskedSeat)
    {
        table = action.wTableID;
        chair = action.wChairID;
    }
    std::vector<tagPlayFrame> all;   // for every link of the room
    std::vector<tagPlayFrame> asked; // for the asking link (every link for a timed event)
    std::wstring why;
    bool done = true;
    if (action.bSelf && self == 0)
    {
        done = false;
        why = L"no own user";
    }
    else
    {
        switch (action.kind)
        {
        case Kind::Enter: done = state.EnterScenarioUser(user, all, why); break;
        case Kind::Leave: done = state.Leave(user, all, why); break;
        case Kind::Sit:
        case Kind::Lookon: done = state.Seat(user, table, chair, action.cbStatus, all, why); break;
        case Kind::Stand: done = state.Stand(user, all, why); break;
        case Kind::Score: done = state.SetScore(user, action.lScore, all, why); break;
        case Kind::Table: state.SetTable(action.wTableID, action.Table, all); break;
        case Kind::Raw: asked.push_back(PlayFrame(action.wMainCmdID, action.wSubCmdID, action.Data)); break;
        case Kind::Fail: asked.push_back(RoomRequestFailureFrame(0, action.Text)); break;
        case Kind::Options:
            asked.push_back(PlayFrame(MDM_GR_MANAGE, SUB_GR_SERVER_OPTION, RecordBytes(room.Options)));
            break;
        case Kind::Notice:
        case Kind::Right:
        case Kind::Close: break;
        }
    }
    Log(Named(room) + L" event " + Shown(action.Written) + (done ? L"" : L" skipped " + why));
    if (!done)
        return false;
    Broadcast(room, all);
    if (action.kind == Kind::Notice || action.kind == Kind::Right)
    {
        Tell(room, action, asker);
        return false;
    }
    if (asker >= 0)
    {
        if (!asked.empty())
            m_pLinks->SendToLink(asker, asked);
        if (action.kind != Kind::Close)
            return false;
        m_pLinks->CloseLink(asker);
        Depart(room, asker);
        return true;
    }
    Broadcast(room, asked);
    if (action.kind == Kind::Close)
    {
        const std::vector<tagMember> members = room.Members;
        for (const tagMember& member : members)
        {
            m_pLinks->CloseLink(member.nLink);
            Depart(room, member.nLink);
        }
    }
    return false;
}

void CRoomPlay::Broadcast(tagLiveRoom& room, const std::vector<tagPlayFrame>& frames, int except)
{
    if (frames.empty())
        return;
    const std::vector<tagMember> members = room.Members;
    for (const tagMember& member : members)
    {
        if (member.nLink != except)
            m_pLinks->SendToLink(member.nLink, frames);
    }
}

void CRoomPlay::Tell(tagLiveRoom& room, const tagRoomAction& action, int asker)
{
    const std::vector<tagMember> members = room.Members;
    for (const tagMember& member : members)
    {
        if (asker >= 0 && member.nLink != asker)
            continue;
        if (action.kind == tagRoomAction::Kind::Right)
        {
            for (tagMember& live : room.Members)
                live.dwUserRight = live.nLink == member.nLink ? action.dwValue : live.dwUserRight;
            m_pLinks->SendToLink(member.nLink, {UserRightFrame(action.dwValue)});
            continue;
        }
        const tagRoomUser* user = room.State.Find(member.dwUserID);
        if (action.bSeatedOnly && (user == nullptr || user->wTableID == ROOM_NO_SEAT))
            continue;
        tagPlayFrame frame = PlayFrame(action.wMainCmdID, action.wSubCmdID, action.Data);
        if (action.nOwnAt >= 0 && size_t(action.nOwnAt) + sizeof(DWORD) <= frame.Data.size())
            std::memcpy(frame.Data.data() + action.nOwnAt, &member.dwUserID, sizeof(DWORD));
        m_pLinks->SendToLink(member.nLink, {frame});
    }
}

void CRoomPlay::SendToUser(tagLiveRoom& room, DWORD user, const std::vector<tagPlayFrame>& frames)
{
    const std::vector<tagMember> members = room.Members;
    for (const tagMember& member : members)
    {
        if (member.dwUserID == user)
            m_pLinks->SendToLink(member.nLink, frames);
    }
}

CRoomPlay::tagMember* CRoomPlay::CallMember()
{
    for (tagMember& member : CallRoom().Members)
    {
        if (member.nLink == m_pCall->nLink)
            return &member;
    }
    return nullptr;
}

bool CRoomPlay::Deny(const std::wstring& line, LPCWSTR why, const std::wstring& text)
{
    m_pLinks->SendToLink(m_pCall->nLink, {RoomRequestFailureFrame(0, text)});
    Log(line + L" fail " + why);
    return false;
}

void CRoomPlay::Depart(tagLiveRoom& room, int link)
{
    const auto found = std::find_if(room.Members.begin(), room.Members.end(),
                                    [&](const tagMember& member) { return member.nLink == link; });
    if (found == room.Members.end())
        return;
    const DWORD user = found->dwUserID;
    room.Members.erase(found);
    Log(Named(room) + L" leave " + std::to_wstring(link) + L" " + std::to_wstring(user));
    // The same user on another link stays in the room.
    const bool stays = std::any_of(room.Members.begin(), room.Members.end(),
                                   [&](const tagMember& member) { return member.dwUserID == user; });
    std::vector<tagPlayFrame> frames;
    std::wstring why;
    if (!stays && room.State.Leave(user, frames, why))
        Broadcast(room, frames);
    if (room.Members.empty())
    {
        room.State.Reset();
        if (room.Game != nullptr)
            room.Game->Reset();
        room.bClockRunning = false;
        room.nNextEvent = 0;
        Log(Named(room) + L" reset");
    }
}

void CRoomPlay::Refuse(const CWireMessage& message, LPCWSTR why)
{
    Log(L"refused " + std::to_wstring(m_pCall->nLink) + L" " + CommandText(message.MainCmd(), message.SubCmd()) +
        L" size " + std::to_wstring(message.Size()) + L" " + why);
}

const CRoomPlay::tagMember* CRoomPlay::FindMember(int link, size_t* room) const
{
    for (size_t i = 0; i < m_Rooms.size(); ++i)
    {
        for (const tagMember& member : m_Rooms[i]->Members)
        {
            if (member.nLink != link)
                continue;
            if (room != nullptr)
                *room = i;
            return &member;
        }
    }
    return nullptr;
}

DWORD CRoomPlay::CallUser() const
{
    const tagMember* member = FindMember(m_pCall->nLink);
    return member != nullptr ? member->dwUserID : 0;
}

std::wstring CRoomPlay::Named(const tagLiveRoom& room) const
{
    return L"room " + std::to_wstring(room.State.Setup().wServerID);
}

void CRoomPlay::Log(const std::wstring& line)
{
    if (m_pLinks != nullptr)
        m_pLinks->LogLine(line);
}
