/*
 * Turns one line of scenario text into a timed event or a reply and adds it to the room setup.
 * AddRoomEvent splits the line into tokens, reads the "at <ms>" or "on <main>/<sub>" pair, and
 * hands the tokens from the third on to CActionParser. The parser looks the action word up in
 * kActions, checks the number of arguments and fills a tagRoomAction; a word outside the table
 * goes to ParseNoticeAction. Users, tables and chairs are checked against the room as it stands,
 * so they must be set up before the events that name them. A line that fails adds nothing to the
 * room.
 */
#include <windows.h>

#include "tools/standin-server/RoomScenario.h"

#include "shared/wire/WireFrame.h"
#include "tools/standin-server/RoomNotices.h"

#include <algorithm>
#include <climits>

namespace
{
using Kind = tagRoomAction::Kind;

struct tagActionName
{
    LPCWSTR name;
    Kind kind;
    size_t minArgs;
    size_t maxArgs;
    LPCWSTR usage;
};

// The argument counts leave out the action word. Parse indexes args on the strength of these
// limits alone, so a changed minimum or maximum needs its case in the switch changed too.
constexpr tagActionName kActions[] = {
    {L"enter", Kind::Enter, 1, 1, L"enter <user>"},
    {L"leave", Kind::Leave, 1, 1, L"leave <user>"},
    {L"sit", Kind::Sit, 3, 4, L"sit <user> <table> <chair> [ready|play]"},
    {L"lookon", Kind::Lookon, 3, 3, L"lookon <user> <table> <chair>"},
    {L"stand", Kind::Stand, 1, 1, L"stand <user>"},
    {L"score", Kind::Score, 2, 2, L"score <user> <score>"},
    {L"table", Kind::Table, 3, 3, L"table <table> <locked 0|1> <playing 0|1>"},
    {L"close", Kind::Close, 0, 0, L"close"},
    {L"raw", Kind::Raw, 1, 2, L"raw <main>/<sub> [hex]"},
    {L"fail", Kind::Fail, 1, 1, L"fail \"<text>\""},
};

class CActionParser
{
public:
    CActionParser(const tagRoomSetup& room, bool reply, WORD mainCmd, WORD subCmd, std::wstring& error)
        : m_Room(room), m_bReply(reply), m_wMain(mainCmd), m_wSub(subCmd), m_Error(error)
    {
    }

    bool Parse(const std::vector<std::wstring>& tokens, size_t start, tagRoomAction& action)
    {
        if (start >= tokens.size())
            return Fail(L"an event needs an action");
        const tagActionName* known = nullptr;
        for (const tagActionName& name : kActions)
            known = tokens[start] == name.name ? &name : known;
        const std::vector<std::wstring> args(tokens.begin() + LONG_PTR(start) + 1, tokens.end());
        if (known == nullptr)
        {
            bool notice = false;
            // Written is rebuilt from the tokens with one space between them, so the spacing of
            // the source line is not kept.
            for (size_t i = start; i < tokens.size(); ++i)
                action.Written += (i == start ? L"" : L" ") + tokens[i];
            if (ParseNoticeAction(m_Room, tokens[start], args, action, notice, m_Error))
                return true;
            // When the notice parser claimed the word, its failure is passed on and m_Error is
            // left as it is; only an unclaimed word gets the "unknown action" text.
            return notice ? false : Fail(L"unknown action \"" + tokens[start] + L"\"");
        }
        if (args.size() < known->minArgs || args.size() > known->maxArgs)
            return Fail(std::wstring(L"the action is \"") + known->usage + L"\"");
        action.kind = known->kind;
        for (size_t i = start; i < tokens.size(); ++i)
            action.Written += (i == start ? L"" : L" ") + tokens[i];

        switch (action.kind)
        {
        case Kind::Enter:
        case Kind::Leave:
        case Kind::Stand:
            return User(args[0], action);
        case Kind::Score:
            return User(args[0], action) && Integer(args[1], LLONG_MIN, LLONG_MAX, L"score", action.lScore);
        case Kind::Sit:
        case Kind::Lookon:
            // This is the status when no fourth argument is given. Only "sit" can have one, since
            // the table stops "lookon" at three, so the override below never touches US_LOOKON.
            action.cbStatus = action.kind == Kind::Lookon ? US_LOOKON : US_SIT;
            if (args.size() == 4)
            {
                if (args[3] != L"ready" && args[3] != L"play")
                    return Fail(L"a seat is taken sitting, \"ready\" or \"play\"");
                action.cbStatus = args[3] == L"ready" ? US_READY : US_PLAYING;
            }
            return User(args[0], action) && Seat(args[1], args[2], action);
        case Kind::Table:
        {
            LONGLONG table = 0;
            LONGLONG locked = 0;
            LONGLONG playing = 0;
            // The range checks make the later casts lossless. With a table count of 20 the numbers
            // 0 to 19 pass; with a count of 0 the maximum is -1 and no table does.
            if (!Integer(args[0], 0, LONGLONG(m_Room.wTableCount) - 1, L"table", table) ||
                !Integer(args[1], 0, 1, L"locked", locked) || !Integer(args[2], 0, 1, L"playing", playing))
                return false;
            action.wTableID = WORD(table);
            action.Table = tagTableStatus{BYTE(locked), BYTE(playing), 0};
            return true;
        }
        case Kind::Close:
            return true;
        case Kind::Raw:
            if (!ParseScenarioCommand(args[0], action.wMainCmdID, action.wSubCmdID))
                return Fail(L"raw needs <main>/<sub>");
            // The hex run is optional: without it the action is accepted and Data is not filled
            // here.
            if (args.size() == 2 && (!ParseScenarioHex(args[1], action.Data) || action.Data.size() > WIRE_MAX_DATA))
                return Fail(L"raw takes one run of hex digits, at most a frame's data");
            return true;
        case Kind::Fail:
            if (!UnquoteScenarioText(args[0], action.Text) || action.Text.size() > 255)
                return Fail(L"fail takes one quoted text of at most 255 characters");
            return true;
        case Kind::Notice:
        case Kind::Right:
        case Kind::Options:
            break; // read by ParseNoticeAction
        }
        return false;
    }

private:
    // Returns false in every case, so a caller can store the text and give up in one return
    // statement.
    bool Fail(const std::wstring& what)
    {
        m_Error = what;
        return false;
    }

    bool Integer(const std::wstring& text, LONGLONG minimum, LONGLONG maximum, LPCWSTR what, LONGLONG& value)
    {
        if (ParseScenarioInteger(text, minimum, maximum, value))
            return true;
        return Fail(std::wstring(what) + L" is a number from " + std::to_wstring(minimum) + L" to " +
                    std::to_wstring(maximum) + L", not \"" + text + L"\"");
    }

    // Accepts "self" or the number of a user already in the room setup. "self" leaves dwUserID
    // unset and raises bSelf instead, because the user is known only once a request arrives; a
    // timed event has no asking link, so it is turned down there.
    bool User(const std::wstring& text, tagRoomAction& action)
    {
        if (text == L"self")
        {
            action.bSelf = true;
            return m_bReply || Fail(L"\"self\" is the asking link's user: only a reply (on ...) has one");
        }
        LONGLONG id = 0;
        if (!Integer(text, 1, 0xFFFFFFFFLL, L"a user", id))
            return false;
        action.dwUserID = DWORD(id);
        const bool known = std::any_of(m_Room.Users.begin(), m_Room.Users.end(),
                                       [&](const tagRoomUser& user) { return user.dwUserID == action.dwUserID; });
        return known || Fail(L"room " + std::to_wstring(m_Room.wServerID) + L" has no user " + text);
    }

    bool Seat(const std::wstring& table, const std::wstring& chair, tagRoomAction& action)
    {
        // One star is enough to enter this branch, and the table != chair test then rejects a
        // half-starred seat such as "* 3". The seat numbers stay unset and bAskedSeat marks that
        // they come from the request.
        if (table == L"*" || chair == L"*")
        {
            const bool seatRequest = m_wMain == MDM_GR_USER &&
                (m_wSub == SUB_GR_USER_LOOKON || m_wSub == SUB_GR_USER_SITDOWN || m_wSub == SUB_GR_USER_STANDUP);
            if (!m_bReply || !seatRequest || table != chair)
                return Fail(L"\"* *\" is the seat of a request: only in a reply to 3/2, 3/3 or 3/4");
            action.bAskedSeat = true;
            return true;
        }
        LONGLONG t = 0;
        LONGLONG c = 0;
        if (!Integer(table, 0, LONGLONG(m_Room.wTableCount) - 1, L"table", t) ||
            !Integer(chair, 0, LONGLONG(m_Room.wChairCount) - 1, L"chair", c))
            return false;
        action.wTableID = WORD(t);
        action.wChairID = WORD(c);
        return true;
    }

    const tagRoomSetup& m_Room;
    bool m_bReply;
    WORD m_wMain;
    WORD m_wSub;
    std::wstring& m_Error;
};
} // namespace

bool AddRoomEvent(tagRoomSetup& room, const std::wstring& text, std::wstring& error)
{
    std::vector<std::wstring> tokens;
    if (!TokenizeScenarioLine(text, tokens, error))
        return false;
    if (tokens.size() < 2 || (tokens[0] != L"at" && tokens[0] != L"on"))
    {
        error = L"an event is \"at <ms> <action>\" or \"on <main>/<sub> <action>\"";
        return false;
    }
    if (tokens[0] == L"at")
    {
        tagRoomEvent event;
        LONGLONG ms = 0;
        if (!ParseScenarioInteger(tokens[1], 0, 0x7FFFFFFF, ms))
        {
            error = L"the time of an event is 0 to 2147483647 ms, not \"" + tokens[1] + L"\"";
            return false;
        }
        event.dwAtMs = DWORD(ms);
        if (!CActionParser(room, false, 0, 0, error).Parse(tokens, 2, event.Action))
            return false;
        // Events stays sorted by time, which this search relies on. upper_bound places a new event
        // after those of equal time: adding 1000 to 500, 1000, 2000 puts it third, so events of
        // the same moment keep the order of their lines.
        const auto later = std::upper_bound(room.Events.begin(), room.Events.end(), event.dwAtMs,
                                            [](DWORD at, const tagRoomEvent& other) { return at < other.dwAtMs; });
        room.Events.insert(later, std::move(event));
        return true;
    }
    tagRoomReply reply;
    if (!ParseScenarioCommand(tokens[1], reply.wMainCmdID, reply.wSubCmdID))
    {
        error = L"a reply names its request as <main>/<sub>, not \"" + tokens[1] + L"\"";
        return false;
    }
    if (!CActionParser(room, true, reply.wMainCmdID, reply.wSubCmdID, error).Parse(tokens, 2, reply.Action))
        return false;
    // Replies keep the order in which they were added, and several for the same request are
    // accepted.
    room.Replies.push_back(std::move(reply));
    return true;
}
