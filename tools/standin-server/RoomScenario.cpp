/*
 * Turns the room entries of a parsed scenario into room setups, refusing the whole scenario at the
 * first bad value with an error that names its line. The work runs in passes: first each room's
 * own keys, then the room users, then for each room the seat check, the bots, the table status and
 * the scripted events and answers. Later passes rely on earlier ones, since a user's table is
 * checked against its room's size, and events are read against the finished user list. Several
 * lists run in parallel by index, so they have to grow together.
 */
#include <windows.h>

#include "tools/standin-server/RoomScenario.h"

#include "tools/standin-server/EntryReader.h"
#include "shared/games/HornduelRecords.h"
#include "shared/games/HornpoolRecords.h"
#include "shared/games/HornquadRecords.h"
#include "tools/standin-server/PlayKit.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <map>
#include <set>

namespace
{
// Used when the room has no fail-text key; a fail-text that is written replaces it.
constexpr WCHAR kDefaultFailText[] = L"抱歉，此游戏房间暂时不能进入，请稍后再试！";

// One built-in column for a room without a columns key. ReadRoomKeys copies it into the same three
// fields of tagColumnItem that ReadColumns fills from name:width:kind.
struct tagColumnDefault
{
    LPCWSTR name;
    BYTE width;
    BYTE kind;
};
// The room user list leaves out the third column (the game id here).
constexpr tagColumnDefault kDefaultColumns[] = {
    {L"昵称", 100, 3}, {L"游戏币", 80, 30}, {L"游戏ID", 70, 1}, {L"等级", 60, 44},
    {L"桌号", 40, 20}, {L"经验", 60, 33},   {L"个性签名", 120, 12},
};

// Cuts spaces and tabs at both ends and keeps those inside: " a b " has begin 1 and last 3, so 3
// characters from 1 give "a b".
std::wstring Trimmed(const std::wstring& text)
{
    // Text that is empty or blank has no such character. It has to return here, because substr
    // throws when it starts at npos.
    const size_t begin = text.find_first_not_of(L" \t");
    if (begin == std::wstring::npos)
        return std::wstring();
    return text.substr(begin, text.find_last_not_of(L" \t") - begin + 1);
}

// Gives the trimmed parts in order and keeps empty ones, so "3, 7," gives "3", "7" and "". Even an
// empty text gives one empty part, so the result is never empty and callers refuse the blank part
// when they parse it.
std::vector<std::wstring> SplitList(const std::wstring& text, WCHAR separator)
{
    std::vector<std::wstring> parts;
    size_t start = 0;
    for (;;)
    {
        const size_t end = text.find(separator, start);
        parts.push_back(Trimmed(text.substr(start, end == std::wstring::npos ? std::wstring::npos : end - start)));
        if (end == std::wstring::npos)
            return parts;
        // After a separator at the very end, start equals the text's length. That is still a valid
        // position for substr, which then yields the empty last part.
        start = end + 1;
    }
}

// Replaces the columns with those of a comma-separated list, splitting each item again at its
// colons. On a bad item the columns read so far stay in the vector, and the caller drops the whole
// room.
bool ReadColumns(CEntryReader& r, const std::wstring& text, std::vector<tagColumnItem>& columns)
{
    columns.clear();
    const std::vector<std::wstring> items = SplitList(text, L',');
    // The error text spells the limit out, so it has to change together with ROOM_MAX_COLUMNS.
    if (items.size() > ROOM_MAX_COLUMNS)
        return r.Fail(r.LineOf(L"columns"), L"columns are at most 32");
    for (const std::wstring& item : items)
    {
        const std::vector<std::wstring> parts = SplitList(item, L':');
        LONGLONG width = 0;
        LONGLONG kind = 0;
        // The count of parts is tested first because the later tests index parts[0] to parts[2].
        // The range 0 to 255 lets both numbers fit the BYTE casts below.
        if (parts.size() != 3 || parts[0].size() > 15 || !ParseScenarioInteger(parts[1], 0, 255, width) ||
            !ParseScenarioInteger(parts[2], 0, 255, kind))
            return r.Fail(r.LineOf(L"columns"),
                          L"a column is name:width:kind (15 characters, 0 to 255, 0 to 255), not \"" + item + L"\"");
        tagColumnItem column{};
        column.cbColumnWidth = BYTE(width);
        column.cbDataDescribe = BYTE(kind);
        CopyText(column.szColumnName, parts[0]);
        columns.push_back(column);
    }
    return true;
}

// Marks the listed tables in locked, which must already have an element for each table since it is
// indexed directly. With 10 tables the numbers 0 to 9 pass and 10 is refused; naming a table twice
// changes nothing.
bool ReadLocked(CEntryReader& r, const std::wstring& text, WORD tables, std::vector<bool>& locked)
{
    for (const std::wstring& item : SplitList(text, L','))
    {
        LONGLONG table = 0;
        if (!ParseScenarioInteger(item, 0, LONGLONG(tables) - 1, table))
            return r.Fail(r.LineOf(L"locked"),
                          L"locked names tables from 0 to " + std::to_wstring(tables - 1) + L", not \"" + item + L"\"");
        locked[size_t(table)] = true;
    }
    return true;
}

// index:price[:discount[:areas]], comma-separated.
bool ReadItems(CEntryReader& r, const std::wstring& text, std::vector<tagPropertyInfo>& items)
{
    items.clear();
    const std::vector<std::wstring> list = SplitList(text, L',');
    if (list.size() > ROOM_MAX_PROPERTIES)
        return r.Fail(r.LineOf(L"items"), L"items are at most 128");
    for (const std::wstring& item : list)
    {
        const std::vector<std::wstring> parts = SplitList(item, L':');
        LONGLONG index = 0;
        LONGLONG price = 0;
        // The values for the optional parts: "5:100" becomes index 5, price 100, discount 100 and
        // areas 7, while "18:20:80" changes just the discount to 80.
        LONGLONG discount = 100;
        LONGLONG areas = 7;
        // The size test comes first so that parts[0] and parts[1] exist, and each optional part is
        // parsed only if it was written. Five or more parts are refused rather than cut off.
        if (parts.size() < 2 || parts.size() > 4 || !ParseScenarioInteger(parts[0], 1, 26, index) ||
            !ParseScenarioInteger(parts[1], 0, LLONG_MAX, price) ||
            (parts.size() > 2 && !ParseScenarioInteger(parts[2], 0, 0xFFFF, discount)) ||
            (parts.size() > 3 && !ParseScenarioInteger(parts[3], 0, 0xFFFF, areas)))
            return r.Fail(r.LineOf(L"items"),
                          L"an item is index:price[:discount[:areas]] (1 to 26, 0 or more, 0 to 65535), not \"" +
                              item + L"\"");
        tagPropertyInfo info{};
        info.wIndex = WORD(index);
        info.wDiscount = WORD(discount);
        info.wIssueArea = WORD(areas);
        info.lPropertyGold = price;
        items.push_back(info);
    }
    return true;
}

// The 6/9 answer: written out whole, or made of the room's list keys.
bool ReadOptions(CEntryReader& r, const tagScenarioEntry& entry, tagRoomSetup& room)
{
    // Starts from a cleared notice. The record made from the keys uses room.dwServerRule, so
    // server-rule has to be read before this method is called.
    tagServerOptionNotice& notice = room.Options;
    notice = tagServerOptionNotice{};
    std::wstring hex;
    if (!r.Text(L"options", hex, 1024))
        return false;
    if (r.Has(L"options"))
    {
        std::vector<BYTE> bytes;
        // The size must match exactly, because the bytes are copied over the whole record as they
        // stand. A shorter text is refused, not padded.
        if (!ParseScenarioHex(hex, bytes) || bytes.size() != sizeof(notice))
            return r.Fail(r.LineOf(L"options"), L"options is the 122 bytes of 6/9 in hex");
        // A written record wins completely: the name, node-id, sort-id and server-rule keys are
        // not merged into it.
        std::memcpy(&notice, bytes.data(), sizeof(notice));
        return true;
    }
    tagGameServerOptions options{};
    LONGLONG node = 0;
    LONGLONG sort = 0;
    ParseScenarioInteger(entry.Get(L"node-id", L"0"), 0, 0xFFFF, node);
    ParseScenarioInteger(entry.Get(L"sort-id", L"0"), 0, 0xFFFF, sort);
    options.wNodeID = WORD(node);
    options.wSortID = WORD(sort);
    options.dwServerRule = room.dwServerRule;
    CopyText(options.szServerName, entry.Get(L"name"));
    notice.dwRuleMask = 0xFFFFFFFF;
    notice.Options = options;
    return true;
}

// Matches the name exactly, including case, and leaves status as it was when the name is unknown.
bool ParseStatus(const std::wstring& text, BYTE& status)
{
    static const struct
    {
        LPCWSTR name;
        BYTE status;
    } kStatuses[] = {
        {L"free", US_FREE},     {L"sitting", US_SIT},     {L"ready", US_READY},
        {L"lookon", US_LOOKON}, {L"playing", US_PLAYING}, {L"offline", US_OFFLINE},
    };
    for (const auto& known : kStatuses)
    {
        if (text == known.name)
        {
            status = known.status;
            return true;
        }
    }
    return false;
}

// Reads the table game and its timings. The numbers are range-checked even when no table-game is
// named, so a bad timing fails the room either way.
bool ReadTableGame(CEntryReader& r, tagRoomSetup& room)
{
    std::wstring game;
    tagTableGameSetup& setup = room.Game;
    // The bounds on base-score and stake-times work together: at most LLONG_MAX / 1000 times at
    // most 100 stays within LLONG_MAX / 10, so their product fits a LONGLONG.
    if (!r.Text(L"table-game", game, 16) || !r.Number(L"base-score", setup.lBaseScore, 1, LLONG_MAX / 1000) ||
        !r.Number(L"game-seed", setup.dwSeed, 0, 0xFFFFFFFFLL) ||
        !r.Number(L"bot-delay", setup.dwBotDelayMs, 0, 600000) ||
        !r.Number(L"open-timeout", setup.dwOpenTimeoutMs, 1, 3600000) ||
        !r.Number(L"deal-interval", setup.dwDealIntervalMs, 1, 10000) ||
        !r.Number(L"call-timeout", setup.dwCallTimeoutMs, 1, 3600000) ||
        !r.Number(L"stake-timeout", setup.dwStakeTimeoutMs, 1, 3600000) ||
        !r.Number(L"stake-times", setup.lStakeTimes, 1, 100) || !r.Flag(L"bot-call", setup.bBotCalls))
        return false;
    if (game.empty())
        return true;
    using Kind = tagTableGameSetup::Kind;
    // Ties a game's name to its kind and its fixed number of chairs. The message has the number
    // written into it, so it must be kept in step with chairs.
    struct tagGame
    {
        LPCWSTR name;
        Kind kind;
        WORD chairs;
        LPCWSTR wrongChairs;
    };
    static const tagGame kGames[] = {
        {L"hornpool", Kind::Hornpool, HORNPOOL_CHAIRS, L"a hornpool room has 6 chairs"},
        {L"hornduel", Kind::Hornduel, HORNDUEL_CHAIRS, L"a hornduel room has 2 chairs"},
        {L"hornquad", Kind::Hornquad, HORNQUAD_CHAIRS, L"a hornquad room has 4 chairs"},
    };
    const auto found =
        std::find_if(std::begin(kGames), std::end(kGames), [&](const tagGame& known) { return game == known.name; });
    if (found == std::end(kGames))
        return r.Fail(r.LineOf(L"table-game"), L"table-game is hornpool, hornduel or hornquad");
    // Needs the chairs key to have been read already. A room left at its starting 4 chairs suits
    // hornquad, but hornpool and hornduel need chairs written out.
    if (room.wChairCount != found->chairs)
        return r.Fail(r.LineOf(L"table-game"), found->wrongChairs);
    setup.kind = found->kind;
    // The banker games wait as long as their clients' clocks unless told otherwise.
    if (setup.kind != Kind::Hornpool && !r.Has(L"open-timeout"))
        setup.dwOpenTimeoutMs = 0;
    return true;
}

// Reads what one [room] says of itself, apart from its events and table scripts, which wait until
// the users are known. The texts of columns, locked and items are fetched first and parsed further
// down.
bool ReadRoomKeys(const tagScenarioEntry& entry, tagRoomSetup& room, std::vector<bool>& locked, DWORD& bots,
                  DWORD& seed, std::wstring& error)
{
    CEntryReader r(entry, L"room", error);
    std::wstring logon;
    std::wstring columns;
    std::wstring lockedText;
    // The bots limit is ROOM_BOT_SPAN - 1, or 9999, so that the ids numbered from 1 stay inside
    // the room's own block of 10000 and can't run into the block of the next server id.
    if (!r.Number(L"server-id", room.wServerID, 0, 0xFFFF, true) || !r.Number(L"kind-id", room.wKindID, 0, 0xFFFF) ||
        !r.Number(L"port", room.wPort, 0, 0xFFFF) || !r.Number(L"tables", room.wTableCount, 1, ROOM_MAX_TABLES) ||
        !r.Number(L"chairs", room.wChairCount, 1, ROOM_MAX_CHAIRS) ||
        !r.Number(L"server-type", room.wServerType, 0, 0xFFFF) ||
        !r.Number(L"server-rule", room.dwServerRule, 0, 0xFFFFFFFFLL) ||
        !r.Number(L"bots", bots, 0, LONGLONG(ROOM_BOT_SPAN) - 1) || !r.Number(L"seed", seed, 0, 0xFFFFFFFFLL) ||
        !r.Text(L"logon", logon, 7) || !r.Number(L"fail-code", room.dwFailCode, 0, 0xFFFFFFFFLL) ||
        !r.Text(L"fail-text", room.FailText, 1024) || !r.Text(L"columns", columns, 2048) ||
        !r.Text(L"locked", lockedText, 100000))
        return false;
    if (!ReadOptions(r, entry, room) || !r.Number(L"match-fee", room.dwMatchFee, 0, 0xFFFFFFFFLL) ||
        !r.Flag(L"match-ticket", room.bMatchTicket) ||
        !r.Number(L"bank-min-transfer", room.lBankMinTransfer, 0, LLONG_MAX))
        return false;
    std::wstring items;
    if (!r.Text(L"items", items, 4096) || (r.Has(L"items") && !ReadItems(r, items, room.Items)))
        return false;
    if (!ReadTableGame(r, room))
        return false;
    // An empty logon passes and counts as serve, since only "fail" sets the refusal below.
    if (!logon.empty() && logon != L"fail" && logon != L"serve")
        return r.Fail(r.LineOf(L"logon"), L"logon is serve or fail");
    room.bRefuseLogon = logon == L"fail";
    if (!r.Has(L"fail-text"))
        room.FailText = kDefaultFailText;
    if (r.Has(L"columns"))
    {
        if (!ReadColumns(r, columns, room.Columns))
            return false;
    }
    else
    {
        for (const tagColumnDefault& column : kDefaultColumns)
        {
            tagColumnItem item{};
            item.cbColumnWidth = column.width;
            item.cbDataDescribe = column.kind;
            CopyText(item.szColumnName, column.name);
            room.Columns.push_back(item);
        }
    }
    // Tables and chairs can each be in range and still be too many together: 1000 tables of 200
    // chairs just pass, 1000 of 201 do not.
    if (ULONGLONG(room.wTableCount) * room.wChairCount > 200000)
        return r.Fail(r.Line(), L"a room has at most 200000 chairs");
    // Sized even without a locked key, because ReadLocked, AddRoomBots and SettleTables are all
    // handed this list.
    locked.assign(room.wTableCount, false);
    return !r.Has(L"locked") || ReadLocked(r, lockedText, room.wTableCount, locked);
}

// Reads a [room-user] into the room whose server id it names.
bool ReadRoomUser(const tagScenarioEntry& entry, std::vector<tagRoomSetup>& rooms,
                  std::map<WORD, std::set<DWORD>>& ids, std::map<WORD, std::vector<int>>& lines,
                  std::wstring& error)
{
    CEntryReader r(entry, L"room-user", error);
    WORD serverID = 0;
    tagRoomUser user;
    std::wstring status;
    bool held = false;
    LONGLONG score = 0;
    LONGLONG insure = 0;
    // The values of table and chair are not read in this chain, because their upper bounds depend
    // on the room, which is looked up further down.
    if (!r.Check({L"room", L"user-id", L"game-id", L"nick", L"group-id", L"group-name", L"underwrite", L"face-id",
                  L"custom-id", L"gender", L"member-order", L"master-order", L"score", L"insure", L"win", L"lost",
                  L"draw", L"flee", L"experience", L"status", L"table", L"chair", L"hold"}) ||
        !r.Number(L"room", serverID, 0, 0xFFFF, true) || !r.Number(L"user-id", user.dwUserID, 1, 0xFFFFFFFFLL, true) ||
        !r.Number(L"game-id", user.dwGameID, 0, 0xFFFFFFFFLL) || !r.Text(L"nick", user.Nick, 31) ||
        !r.Number(L"group-id", user.dwGroupID, 0, 0xFFFFFFFFLL) || !r.Text(L"group-name", user.GroupName, 31) ||
        !r.Text(L"underwrite", user.UnderWrite, 31) || !r.Number(L"face-id", user.wFaceID, 0, 0xFFFF) ||
        !r.Number(L"custom-id", user.dwCustomID, 0, 0xFFFFFFFFLL) || !r.Number(L"gender", user.cbGender, 0, 255) ||
        !r.Number(L"member-order", user.cbMemberOrder, 0, 255) ||
        !r.Number(L"master-order", user.cbMasterOrder, 0, 255) || !r.Number(L"score", score, LLONG_MIN, LLONG_MAX) ||
        !r.Number(L"insure", insure, LLONG_MIN, LLONG_MAX) ||
        !r.Number(L"win", user.Score.dwWinCount, 0, 0xFFFFFFFFLL) ||
        !r.Number(L"lost", user.Score.dwLostCount, 0, 0xFFFFFFFFLL) ||
        !r.Number(L"draw", user.Score.dwDrawCount, 0, 0xFFFFFFFFLL) ||
        !r.Number(L"flee", user.Score.dwFleeCount, 0, 0xFFFFFFFFLL) ||
        !r.Number(L"experience", user.Score.dwExperience, 0, 0xFFFFFFFFLL) || !r.Text(L"status", status, 16) ||
        !r.Flag(L"hold", held))
        return false;
    user.Score.lUserScore = score;
    user.Score.lUserInsure = insure;
    user.bHeld = held;
    // A user without a nickname gets one from its id, so user-id 1001 is shown as 用户1001.
    if (user.Nick.empty())
        user.Nick = L"用户" + std::to_wstring(user.dwUserID);
    // A game-id of 0 counts as none given, and the user id stands in for it.
    if (user.dwGameID == 0)
        user.dwGameID = user.dwUserID;

    tagRoomSetup* room = nullptr;
    // Server ids are unique by now, so at most one room matches. The rooms were all read before
    // the first user, so a [room-user] may stand above its [room] in the file.
    for (tagRoomSetup& candidate : rooms)
        room = candidate.wServerID == serverID ? &candidate : room;
    if (room == nullptr)
        return r.Fail(r.LineOf(L"room"), L"no [room] has server-id " + std::to_wstring(serverID));
    // insert reports false in second when the id is already in this room's set. The same user id
    // may still appear in different rooms.
    if (!ids[serverID].insert(user.dwUserID).second)
        return r.Fail(r.LineOf(L"user-id"), L"user-id " + std::to_wstring(user.dwUserID) + L" is in room " +
                                                 std::to_wstring(serverID) + L" twice");
    if (r.Has(L"table") != r.Has(L"chair"))
        return r.Fail(r.Line(), L"table and chair go together");
    if (!r.Number(L"table", user.wTableID, 0, LONGLONG(room->wTableCount) - 1) ||
        !r.Number(L"chair", user.wChairID, 0, LONGLONG(room->wChairCount) - 1))
        return false;
    const bool seated = r.Has(L"table");
    user.cbStatus = seated ? US_SIT : US_FREE;
    if (r.Has(L"status") && !ParseStatus(status, user.cbStatus))
        return r.Fail(r.LineOf(L"status"), L"status is free, sitting, ready, lookon, playing or offline");
    // An offline user may keep a seat or have none.
    const bool needsSeat = user.cbStatus != US_FREE;
    // Offline is exempt; for the others, having a seat and needing one must agree. Playing without
    // a table gives needsSeat true and seated false and is refused, as is free with a table.
    if (user.cbStatus != US_OFFLINE && needsSeat != seated)
        return r.Fail(r.Line(),
                      seated ? L"a free user has no table" : L"a user of that status needs a table and chair");
    room->Users.push_back(std::move(user));
    // Keeps lines in step with Users: element i is the file line of user i. CheckSeats and the bot
    // id check in BuildRoomSetups index both with the same number.
    lines[serverID].push_back(r.Line());
    return true;
}

// Two users of the room on one chair at the start would be lost on the lobby's grid.
bool CheckSeats(const tagRoomSetup& room, const std::vector<int>& lines, std::wstring& error)
{
    // Maps a table and chair to the user who has it, so the error can name the earlier user.
    std::map<std::pair<WORD, WORD>, DWORD> taken;
    for (size_t i = 0; i < room.Users.size(); ++i)
    {
        const tagRoomUser& user = room.Users[i];
        // Held users are not in the room at the start and lookers-on take no chair, so neither
        // blocks one. An offline user who keeps a seat does.
        if (user.bHeld || user.wTableID == ROOM_NO_SEAT || user.cbStatus == US_LOOKON)
            continue;
        const auto seat = std::make_pair(user.wTableID, user.wChairID);
        const auto found = taken.find(seat);
        if (found != taken.end())
        {
            error = L"line " + std::to_wstring(lines[i]) + L": chair " + std::to_wstring(seat.second) +
                L" of table " + std::to_wstring(seat.first) + L" is user " + std::to_wstring(found->second) + L"'s";
            return false;
        }
        taken[seat] = user.dwUserID;
    }
    return true;
}
} // namespace

// The list is built on the first call and lives until the program ends, so callers may keep the
// reference. A key newly read in ReadRoomKeys belongs here too, unless it is one of the list's
// own.
const std::vector<LPCWSTR>& RoomServiceKeys()
{
    static const std::vector<LPCWSTR> kKeys = {L"tables", L"chairs", L"server-type", L"server-rule", L"columns",
                                               L"locked", L"bots", L"seed", L"logon", L"fail-code", L"fail-text",
                                               L"options", L"match-fee", L"match-ticket", L"bank-min-transfer",
                                               L"items", L"table-game", L"base-score", L"game-seed", L"bot-delay",
                                               L"open-timeout", L"deal-interval", L"call-timeout",
                                               L"stake-timeout", L"stake-times", L"bot-call"};
    return kKeys;
}

// These keys may stand on several lines of one room; BuildRoomSetups reads them through All
// instead of as single values.
const std::vector<LPCWSTR>& RoomServiceRepeatedKeys()
{
    static const std::vector<LPCWSTR> kKeys = {L"event", L"table-script"};
    return kKeys;
}

bool BuildRoomSetups(const CScenario& scenario, std::vector<tagRoomSetup>& rooms, std::wstring& error)
{
    rooms.clear();
    // Each failing path leaves through this, so the caller never sees a half-built list. The error
    // text must be set before it is called.
    const auto fail = [&] {
        rooms.clear();
        return false;
    };
    // locks and bots have one element for each room, in the order of scenario.Rooms. The last loop
    // uses one index for these lists, rooms and the entries.
    std::vector<std::vector<bool>> locks;
    std::vector<std::pair<DWORD, DWORD>> bots; // count, seed
    for (const tagScenarioEntry& entry : scenario.Rooms)
    {
        tagRoomSetup room;
        std::vector<bool> locked;
        DWORD count = 0;
        DWORD seed = 1;
        if (!ReadRoomKeys(entry, room, locked, count, seed, error))
            return fail();
        // Must be refused before users are read, because ids and lines are keyed by server id and
        // two rooms with one id would share them.
        for (const tagRoomSetup& other : rooms)
        {
            if (other.wServerID == room.wServerID)
            {
                error = L"line " + std::to_wstring(entry.nLine) + L": server-id " + std::to_wstring(room.wServerID) +
                    L" is used twice";
                return fail();
            }
        }
        rooms.push_back(std::move(room));
        locks.push_back(std::move(locked));
        bots.emplace_back(count, seed);
    }

    std::map<WORD, std::set<DWORD>> ids;
    std::map<WORD, std::vector<int>> lines; // of each room's users
    for (const tagScenarioEntry& entry : scenario.RoomUsers)
    {
        if (!ReadRoomUser(entry, rooms, ids, lines, error))
            return fail();
    }
    for (size_t i = 0; i < rooms.size(); ++i)
    {
        tagRoomSetup& room = rooms[i];
        if (!CheckSeats(room, lines[room.wServerID], error))
            return fail();
        // For server id 7 this is 1000000 + 70000 + 1 = 1070001, and 200 bots take up to 1070200.
        // The largest server id and bot count end near 656 million, well within a DWORD.
        const DWORD first = ROOM_BOT_BASE + DWORD(room.wServerID) * ROOM_BOT_SPAN + 1;
        // Runs before the bots are added: Users then holds just the file's users, so u is also a
        // valid index into lines.
        for (size_t u = 0; u < room.Users.size(); ++u)
        {
            const DWORD id = room.Users[u].dwUserID;
            if (id >= first && id < first + bots[i].first)
            {
                error = L"line " + std::to_wstring(lines[room.wServerID][u]) + L": user-id " + std::to_wstring(id) +
                    L" of room " + std::to_wstring(room.wServerID) + L" is a bot's";
                return fail();
            }
        }
        // The order matters: AddRoomBots adds users and marks more tables as locked, and
        // SettleTables then works from both. Settling first would miss the bots' games and locks.
        AddRoomBots(room, bots[i].first, bots[i].second, locks[i]);
        SettleTables(room, locks[i]);

        // A second reader over the same entry, used to fetch the repeated keys with their line
        // numbers. Events come after the bots, so they are read with the bots already among the
        // room's users.
        CEntryReader r(scenario.Rooms[i], L"room", error);
        for (const auto& event : r.All(L"event"))
        {
            std::wstring what;
            if (!AddRoomEvent(room, event.first, what))
            {
                // The parser explains the problem in what, and Fail reports it with the line of
                // that event.
                r.Fail(event.second, what);
                return fail();
            }
        }
        for (const auto& line : r.All(L"table-script"))
        {
            std::wstring what;
            if (!AddTableScript(room, line.first, what))
            {
                r.Fail(line.second, what);
                return fail();
            }
        }
    }
    return true;
}

// Rebuilds Tables from nothing, so status left from an earlier call does not survive.
void SettleTables(tagRoomSetup& room, const std::vector<bool>& locked)
{
    room.Tables.assign(room.wTableCount, tagTableStatus{});
    // Stops at the shorter of the two lists: with 10 tables and 3 lock marks, tables 3 to 9 stay
    // unlocked.
    for (size_t t = 0; t < room.Tables.size() && t < locked.size(); ++t)
        room.Tables[t].cbTableLock = locked[t] ? 1 : 0;
    for (const tagRoomUser& user : room.Users)
    {
        // The table test also drops users without a seat, as ROOM_NO_SEAT is 65535 and a room has
        // at most 10000 tables. One playing user is enough to mark the table, and a held user
        // doesn't count until it enters.
        if (!user.bHeld && user.wTableID < room.wTableCount && user.cbStatus == US_PLAYING)
            room.Tables[user.wTableID].cbPlayStatus = 1;
    }
}
