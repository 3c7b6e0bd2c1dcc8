#include <windows.h>

#include "tools/standin-server/RoomNotices.h"

#include "shared/wire/WireFrame.h"

#include <algorithm>
#include <climits>
#include <cstddef>

namespace
{
using Kind = tagRoomAction::Kind;

constexpr WORD kHornSmall = 18;
constexpr WORD kHornBig = 19;

struct tagFlagName
{
    LPCWSTR name;
    WORD flag;
};
constexpr tagFlagName kSystemFlags[] = {
    {L"chat", SMT_CHAT},          {L"box", SMT_BOX},           {L"close-room", SMT_CLOSE_ROOM},
    {L"stop-game", SMT_STOP_GAME}, {L"close-link", SMT_CLOSE_LINK},
};

// Reads the arguments of one notice; each check names what is wrong.
class CNoticeReader
{
public:
    CNoticeReader(const tagRoomSetup& room, const std::vector<std::wstring>& args, std::wstring& error)
        : m_Room(room), m_Args(args), m_Error(error)
    {
    }

    bool Count(size_t minimum, size_t maximum, LPCWSTR usage)
    {
        if (m_Args.size() >= minimum && m_Args.size() <= maximum)
            return true;
        return Fail(std::wstring(L"the action is \"") + usage + L"\"");
    }
    bool Has(size_t i) const { return i < m_Args.size(); }

    bool Number(size_t i, LONGLONG minimum, LONGLONG maximum, LPCWSTR what, LONGLONG& value)
    {
        if (ParseScenarioInteger(m_Args[i], minimum, maximum, value))
            return true;
        return Fail(std::wstring(what) + L" is a number from " + std::to_wstring(minimum) + L" to " +
                    std::to_wstring(maximum) + L", not \"" + m_Args[i] + L"\"");
    }
    template <typename T>
    bool Value(size_t i, LONGLONG minimum, LONGLONG maximum, LPCWSTR what, T& field)
    {
        LONGLONG value = 0;
        if (!Number(i, minimum, maximum, what, value))
            return false;
        field = static_cast<T>(value);
        return true;
    }

    // A user of the room, or with anyone any id at all.
    bool User(size_t i, DWORD& id, bool anyone = false)
    {
        if (!Value(i, 1, 0xFFFFFFFFLL, L"a user", id))
            return false;
        return anyone || Known(id) || Fail(L"room " + std::to_wstring(m_Room.wServerID) + L" has no user " + m_Args[i]);
    }
    // 0, a user of the room, or "own" (the user of the link that gets it).
    bool Target(size_t i, DWORD& id, bool& own)
    {
        own = m_Args[i] == L"own";
        if (own)
            return true;
        if (m_Args[i] == L"0")
        {
            id = 0;
            return true;
        }
        return User(i, id);
    }

    bool Text(size_t i, std::wstring& text, size_t maxChars)
    {
        if (UnquoteScenarioText(m_Args[i], text) && text.size() <= maxChars)
            return true;
        return Fail(L"a quoted text of at most " + std::to_wstring(maxChars) + L" characters, not " + m_Args[i]);
    }

    const std::wstring& Arg(size_t i) const { return m_Args[i]; }
    size_t Size() const { return m_Args.size(); }

    bool Fail(const std::wstring& what)
    {
        m_Error = what;
        return false;
    }

private:
    bool Known(DWORD id) const
    {
        return std::any_of(m_Room.Users.begin(), m_Room.Users.end(),
                           [&](const tagRoomUser& user) { return user.dwUserID == id; });
    }

    const tagRoomSetup& m_Room;
    const std::vector<std::wstring>& m_Args;
    std::wstring& m_Error;
};

std::wstring NickOf(const tagRoomSetup& room, DWORD id)
{
    for (const tagRoomUser& user : room.Users)
    {
        if (user.dwUserID == id)
            return user.Nick;
    }
    return std::wstring();
}

void Notice(tagRoomAction& action, const tagPlayFrame& frame, int ownAt = -1)
{
    action.kind = Kind::Notice;
    action.wMainCmdID = frame.wMainCmdID;
    action.wSubCmdID = frame.wSubCmdID;
    action.Data = frame.Data;
    action.nOwnAt = ownAt;
}

// "<title>" "<text>" pairs into fixed fields of 16 and 64 characters.
template <size_t N>
bool ReadPairs(CNoticeReader& r, size_t first, WCHAR (&titles)[N][16], WCHAR (&texts)[N][64], DWORD& count)
{
    count = 0;
    if ((r.Size() - first) % 2 != 0 || (r.Size() - first) / 2 > N)
        return r.Fail(L"titles and texts go in pairs, at most " + std::to_wstring(N));
    for (size_t i = first; i < r.Size(); i += 2, ++count)
    {
        std::wstring title;
        std::wstring text;
        if (!r.Text(i, title, 15) || !r.Text(i + 1, text, 63))
            return false;
        CopyText(titles[count], title);
        CopyText(texts[count], text);
    }
    return true;
}

bool ParseMatch(CNoticeReader& r, tagRoomAction& action)
{
    constexpr LPCWSTR kUsage = L"match fee|number|status|value|ticket|desc|awards ...";
    if (!r.Count(1, 13, kUsage))
        return false;
    const std::wstring& what = r.Arg(0);
    if (what == L"fee" || what == L"value")
    {
        tagMatchValue value{};
        if (!r.Count(2, 2, L"match fee|value <n>") || !r.Value(1, 0, 0xFFFFFFFFLL, L"the value", value.dwValue))
            return false;
        Notice(action, PlayFrame(MDM_GR_MATCH, what == L"fee" ? SUB_GR_MATCH_FEE : SUB_GR_MATCH_VALUE,
                                 RecordBytes(value)));
        return true;
    }
    if (what == L"number")
    {
        tagMatchNumber number{};
        if (!r.Count(3, 3, L"match number <a> <b>") || !r.Value(1, 0, 0xFFFFFFFFLL, L"a count", number.dwNumberA) ||
            !r.Value(2, 0, 0xFFFFFFFFLL, L"a count", number.dwNumberB))
            return false;
        Notice(action, PlayFrame(MDM_GR_MATCH, SUB_GR_MATCH_NUMBER, RecordBytes(number)));
        return true;
    }
    if (what == L"status")
    {
        BYTE status = 0;
        if (!r.Count(2, 2, L"match status <n>") || !r.Value(1, 0, 255, L"the status", status))
            return false;
        Notice(action, MatchStatusFrame(status));
        return true;
    }
    if (what == L"ticket")
    {
        if (!r.Count(1, 1, L"match ticket"))
            return false;
        Notice(action, PlayFrame(MDM_GR_MATCH, SUB_GR_MATCH_TICKET));
        return true;
    }
    if (what == L"desc")
    {
        tagMatchDesc desc{};
        DWORD count = 0;
        if (!r.Count(2, 10, L"match desc <flag> [\"<title>\" \"<text>\"]...") ||
            !r.Value(1, 0, 255, L"the password flag", desc.cbPassword) ||
            !ReadPairs(r, 2, desc.szTitle, desc.szDescribe, count))
            return false;
        Notice(action, PlayFrame(MDM_GR_MATCH, SUB_GR_MATCH_DESC, RecordBytes(desc)));
        return true;
    }
    if (what == L"awards")
    {
        tagMatchAwards awards{};
        if (!ReadPairs(r, 1, awards.szTitle, awards.szDescribe, awards.dwCount))
            return false;
        Notice(action, PlayFrame(MDM_GR_MATCH, SUB_GR_MATCH_AWARDS, RecordBytes(awards)));
        return true;
    }
    return r.Fail(std::wstring(L"the action is \"") + kUsage + L"\"");
}
} // namespace

tagPlayFrame RoomChatFrame(WORD subCmd, DWORD colour, DWORD from, DWORD to, const std::wstring& text)
{
    tagPlayFrame frame =
        PlayFrame(MDM_GR_USER, subCmd, RecordBytes(tagRoomChatHead{WORD(text.size() + 1), colour, from, to}));
    AppendText(frame.Data, text, true);
    return frame;
}

tagPlayFrame RoomExpressionFrame(WORD subCmd, WORD index, DWORD from, DWORD to)
{
    return PlayFrame(MDM_GR_USER, subCmd, RecordBytes(tagRoomExpression{index, from, to}));
}

tagPlayFrame SystemMessageFrame(WORD flags, const std::wstring& text)
{
    tagPlayFrame frame =
        PlayFrame(MDM_CM_SYSTEM, SUB_CM_SYSTEM_MESSAGE, RecordBytes(tagSystemMessageHead{flags, WORD(text.size() + 1)}));
    AppendText(frame.Data, text, true);
    return frame;
}

tagPlayFrame UserRightFrame(DWORD userRight)
{
    return PlayFrame(MDM_GR_CONFIG, SUB_GR_CONFIG_USER_RIGHT, RecordBytes(tagRoomUserRight{userRight}));
}

tagPlayFrame MatchStatusFrame(BYTE status)
{
    return PlayFrame(MDM_GR_MATCH, SUB_GR_MATCH_STATUS, RecordBytes(tagMatchStatus{status}));
}

bool ParseSystemFlags(const std::wstring& text, WORD& flags)
{
    LONGLONG number = 0;
    if (ParseScenarioInteger(text, 0, 0xFFFF, number))
    {
        flags = WORD(number);
        return true;
    }
    flags = 0;
    size_t start = 0;
    for (;;)
    {
        const size_t end = text.find(L'+', start);
        const std::wstring name = text.substr(start, end == std::wstring::npos ? std::wstring::npos : end - start);
        const auto found = std::find_if(std::begin(kSystemFlags), std::end(kSystemFlags),
                                        [&](const tagFlagName& known) { return name == known.name; });
        if (found == std::end(kSystemFlags))
            return false;
        flags = WORD(flags | found->flag);
        if (end == std::wstring::npos)
            return true;
        start = end + 1;
    }
}

bool ParseNoticeAction(const tagRoomSetup& room, const std::wstring& name, const std::vector<std::wstring>& args,
                       tagRoomAction& action, bool& known, std::wstring& error)
{
    known = true;
    CNoticeReader r(room, args, error);
    DWORD from = 0;
    DWORD to = 0;
    bool own = false;
    std::wstring text;
    if (name == L"chat")
    {
        DWORD colour = 0;
        if (!r.Count(2, 4, L"chat <from> \"<text>\" [<to> [<colour>]]") || !r.User(0, from) ||
            !r.Text(1, text, 127) || (r.Has(2) && !r.Target(2, to, own)) ||
            (r.Has(3) && !r.Value(3, 0, 0xFFFFFFFFLL, L"the colour", colour)))
            return false;
        Notice(action, RoomChatFrame(SUB_GR_USER_CHAT, colour, from, to, text),
               own ? int(offsetof(tagRoomChatHead, dwTargetUserID)) : -1);
        return true;
    }
    if (name == L"expression")
    {
        WORD index = 0;
        if (!r.Count(2, 3, L"expression <from> <index> [<to>]") || !r.User(0, from) ||
            !r.Value(1, 0, 0xFFFF, L"the index", index) || (r.Has(2) && !r.Target(2, to, own)))
            return false;
        Notice(action, RoomExpressionFrame(SUB_GR_USER_EXPRESSION, index, from, to),
               own ? int(offsetof(tagRoomExpression, dwTargetUserID)) : -1);
        return true;
    }
    if (name == L"whisper")
    {
        DWORD colour = 0;
        if (!r.Count(2, 3, L"whisper <from> \"<text>\" [<colour>]") || !r.User(0, from, true) ||
            !r.Text(1, text, 127) || (r.Has(2) && !r.Value(2, 0, 0xFFFFFFFFLL, L"the colour", colour)))
            return false;
        Notice(action, RoomChatFrame(SUB_GR_WISPER_CHAT, colour, from, 0, text),
               int(offsetof(tagRoomChatHead, dwTargetUserID)));
        return true;
    }
    if (name == L"whisper-expression")
    {
        WORD index = 0;
        if (!r.Count(2, 2, L"whisper-expression <from> <index>") || !r.User(0, from, true) ||
            !r.Value(1, 0, 0xFFFF, L"the index", index))
            return false;
        Notice(action, RoomExpressionFrame(SUB_GR_WISPER_EXPRESSION, index, from, 0),
               int(offsetof(tagRoomExpression, dwTargetUserID)));
        return true;
    }
    if (name == L"horn")
    {
        tagTrumpetMessage horn{};
        if (!r.Count(3, 4, L"horn <from> small|big \"<text>\" [<colour>]") || !r.User(0, from) ||
            !r.Text(2, text, 255) || (r.Has(3) && !r.Value(3, 0, 0xFFFFFFFFLL, L"the colour", horn.dwTrumpetColor)))
            return false;
        if (r.Arg(1) != L"small" && r.Arg(1) != L"big")
            return r.Fail(L"a horn is small or big");
        horn.wPropertyIndex = r.Arg(1) == L"small" ? kHornSmall : kHornBig;
        horn.dwSendUserID = from;
        CopyText(horn.szSendNickName, NickOf(room, from));
        CopyText(horn.szTrumpetContent, text);
        Notice(action, PlayFrame(MDM_GR_USER, SUB_GR_PROPERTY_TRUMPET, RecordBytes(horn)));
        return true;
    }
    if (name == L"kick")
    {
        if (!r.Count(1, 1, L"kick \"<text>\"") || !r.Text(0, text, 255))
            return false;
        Notice(action, SystemMessageFrame(SMT_BOX | SMT_CLOSE_ROOM, text));
        return true;
    }
    if (name == L"system")
    {
        WORD flags = 0;
        if (!r.Count(2, 2, L"system <flags> \"<text>\"") || !r.Text(1, text, 1024))
            return false;
        if (!ParseSystemFlags(r.Arg(0), flags))
            return r.Fail(L"flags are a number or chat, box, close-room, stop-game, close-link joined by +");
        Notice(action, SystemMessageFrame(flags, text));
        return true;
    }
    if (name == L"right")
    {
        action.kind = Kind::Right;
        return r.Count(1, 1, L"right <user-right>") && r.Value(0, 0, 0xFFFFFFFFLL, L"the user right", action.dwValue);
    }
    if (name == L"options")
    {
        action.kind = Kind::Options;
        return r.Count(0, 0, L"options");
    }
    if (name == L"match")
        return ParseMatch(r, action);
    if (name == L"prize")
    {
        tagPrizePoolMessage prize{};
        if (!r.Count(1, 2, L"prize <pool> [<change>]") || !r.Value(0, LLONG_MIN, LLONG_MAX, L"the pool", prize.lPrizePool) ||
            (r.Has(1) && !r.Value(1, LLONG_MIN, LLONG_MAX, L"the change", prize.lChangeScore)))
            return false;
        Notice(action, PlayFrame(MDM_GF_FRAME, SUB_GF_PRIZE_POOL, RecordBytes(prize)));
        return true;
    }
    if (name == L"update")
    {
        tagRoomUpdateNotify notify{};
        if (!r.Count(1, 1, L"update lobby|client|advise"))
            return false;
        if (r.Arg(0) == L"lobby")
            notify.cbMustUpdateLobby = 1;
        else if (r.Arg(0) == L"client")
            notify.cbMustUpdateClient = 1;
        else if (r.Arg(0) == L"advise")
            notify.cbAdviseUpdateClient = 1;
        else
            return r.Fail(L"an update is lobby, client or advise");
        Notice(action, PlayFrame(MDM_GR_LOGON, SUB_GR_UPDATE_NOTIFY, RecordBytes(notify)));
        return true;
    }
    if (name == L"elsewhere")
    {
        if (!r.Count(0, 0, L"elsewhere"))
            return false;
        Notice(action, PlayFrame(MDM_GR_ACCOUNT, SUB_GR_LOGON_ELSEWHERE, RecordBytes(tagRoomUserID{0})), 0);
        return true;
    }
    if (name == L"game")
    {
        WORD mainCmd = 0;
        WORD subCmd = 0;
        size_t size = 0;
        if (!r.Count(2, 2, L"game <main>/<sub> <size>"))
            return false;
        if (!ParseScenarioCommand(r.Arg(0), mainCmd, subCmd))
            return r.Fail(L"game needs <main>/<sub>");
        if (!r.Value(1, 0, LONGLONG(WIRE_MAX_DATA), L"the size", size))
            return false;
        std::vector<BYTE> data(size);
        for (size_t i = 0; i < size; ++i)
            data[i] = BYTE(i % 251);
        Notice(action, PlayFrame(mainCmd, subCmd, std::move(data)));
        action.bSeatedOnly = true;
        return true;
    }
    known = false;
    return false;
}
