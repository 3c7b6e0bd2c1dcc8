#pragma once
// What the scenario says of each room the stand-in serves (RoomPlay.h): its
// tables, its users, and the events that make it live.
//
// [room] keys of the room service (beside those of the list, LogonPlay.h):
//   tables = 10          table count (1 to 10000); chairs = 4 chairs a table (1 to 1000)
//   server-type = 1      the WORD of the configuration (2/101); server-rule = 0 its DWORD
//   columns = 昵称:100:3, 游戏币:80:30
//                        the user-list columns, name:width:data kind, at most 32
//                        (default: nickname, score, game id, level, table, experience
//                        and signature)
//   locked = 3,7         tables (from 0) that have a password at the start
//   bots = 200           generated users: names 玩家0001.., user and game ids
//                        1000000 + server-id x 10000 + n (n from 1), varied scores;
//                        about two thirds seated, a table playing or its players
//                        sitting and ready, about one occupied table in ten locked
//   seed = 1             the bots' generator: the same seed gives the same room
//   logon = fail         every room logon is refused: 1/101 with fail-code (default 1;
//                        200 says the server is gone) and fail-text
//   event = <event>      one scripted event a line, any number (below)
//   options = <hex>      the 122 bytes of the 6/9 answer to 6/7 (the mask of
//                        changeable rule bits, then the options record); by
//                        default mask 0xFFFFFFFF and a record of the node-id,
//                        sort-id, server-rule and name keys; a 6/8 replaces the
//                        record until the room returns to its start
//   match-fee = 0        a match sign-up (7/402) is asked for this fee (7/400)
//   match-ticket = 1     a match sign-up is asked for a ticket (7/422) instead
//   bank-min-transfer = 0  the least amount a bank transfer takes
//   items = 5:100, 18:20:80, 13:50:100:2
//                        the game items on sale (2/102 after 2/101), each
//                        index:price[:member-discount[:areas]]: index 1 to 26,
//                        price in ingots, the percentage a member pays (default
//                        100), the issue-area mask (default 7); at most 128.
//                        A purchase (3/300) of an item whose areas have bit 4
//                        takes price x count (a member's discounted) from the
//                        buyer's safe amount: 3/306 code 0 and the room's 3/101,
//                        and for a receiver who is not the buyer 3/302 kind 1;
//                        refused with 3/306 code 1 and its text (not on sale,
//                        count 0, receiver not in the room, a gift in an
//                        anti-cheat room (server-rule bit 6), too dear)
//   table-script = [table <n>] on <main>/<sub>|<main>/* <answer>
//                        the game server of the room's tables (any number,
//                        file order, the first that names the message answers):
//                        a seated user's 100/x and 200/x go to the lines of its
//                        table (without "table": every table); answers:
//                          reply <main>/<sub> [hex]   to the sender
//                          tell <main>/<sub> [hex]    to every link at the table
//                          echo                       the message back to the sender
//                          ignore                     taken, no answer
//                        "echo <main>/<sub>|<main>/*" is short for "on ... echo"
//                        A seated user's table chat (100/10) is the room's own and
//                        no line answers it: every user at its table gets it as 100/10
//                        with the sender's id (RoomTableChat.cpp).
//   table-game = hornpool  every table plays that game (chairs must be 6 for it): the
//                        table host (HornpoolHost.h, TableGameHost.h) takes the 100/x and 200/x of the
//                        users at a table in place of the table scripts; a user of the
//                        room without a link (a [room-user], a bot) plays by itself
//   base-score = 100     what every player puts in a round
//   game-seed = 1        the deal's generator: the same seed gives the same deals
//   bot-delay = 1000     ms before the users without a link get ready, add and open
//   open-timeout = 30000 ms a stage waits for the players with a link before it adds
//                        or opens for them
//   deal-interval = 100  ms per dealt card, told the clients in the scenes
//   table-game = hornduel | hornquad
//                        the banker-calling bull games (BankerBullHost.h), chairs
//                        must be 2 (hornduel) or 4 (hornquad); base-score, game-seed
//                        and bot-delay as above, and:
//   call-timeout = 15000 ms a call turn waits before it passes for the player
//   stake-timeout = 15000  ms the stakes wait before the host stakes M/4 for a player
//   open-timeout = 15000 ms the opening waits before the host opens for a player
//                        (these three default to the game's clock and 5 s: 15000
//                        for hornduel, 35000 for hornquad)
//   stake-times = 10     a player's max stake is at most base-score x this (1 to 100;
//                        the rest of the rule: BankerBullSettle.h)
//   bot-call = 0         1: the users without a link call the banker on their turn
//
// [room-user] one user of a room:
//   room (the server id; required) user-id (required, unique in the room) game-id
//   nick (31 characters) group-id group-name underwrite face-id custom-id gender
//   member-order master-order score insure win lost draw flee experience
//   status (free, sitting, ready, lookon, playing or offline; default sitting
//   with a table, free without) table chair (from 0; a chair holds one user, a
//   looker-on takes none) hold (1: not in the room until an "enter" event)
// A user who logs on to the room with the id of a [room-user] takes its seat.
//
// Events, all of a room's links see them (a reply's raw, fail and close go to
// the asking link only):
//   at <ms> <action>     <ms> after the logon that opened the room finished
//                        (the first link into an empty room; when the last link
//                        goes the room returns to its start)
//   on <main>/<sub> <action>
//                        answers the request in place of the service, after the
//                        message table let it through; several run in file order
// Actions (<user> a user id of the room; "self" in a reply: the asking link's user):
//   enter <user>                       the user comes in (3/100)
//   leave <user>                       3/102 with status 0
//   sit <user> <table> <chair> [ready|play]
//                                      3/102 sitting (or ready, playing); in a
//                                      reply to 3/2, 3/3 or 3/4, "* *" is the
//                                      seat the request names
//   lookon <user> <table> <chair>      3/102 looking on
//   stand <user>                       3/102 free, no seat
//   score <user> <score>               3/101
//   table <table> <locked 0|1> <playing 0|1>
//                                      4/101
//   close                              the server closes the link(s)
//   raw <main>/<sub> [hex]             that message with those bytes (bad input)
//   fail "<text>"                      3/103 with code 0 and the text
// What other users and the server say (<from> a user id of the room; for a
// whisper any id, so one from a user who is not in the room; <to> 0, a user
// id, or "own": the user of the link that gets it; colours COLORREF numbers):
//   chat <from> "<text>" [<to> [<colour>]]        3/201
//   expression <from> <index> [<to>]              3/202
//   whisper <from> "<text>" [<colour>]            3/203 to the own user
//   whisper-expression <from> <index>             3/204 to the own user
//   horn <from> small|big "<text>" [<colour>]     3/305 with <from>'s nickname
//   kick "<text>"                      1000/1 box and close-room: the
//                                      administrator put the own user out
//   right <user-right>                 2/104: the own user's new user right
//   options                            6/9 with the room's options record
//   system <flags> "<text>"            1000/1; flags a number or names joined
//                                      by "+": chat (0x1, a chat line), box
//                                      (0x2), close-room (0x100), stop-game
//                                      (0x200), close-link (0x400)
//   match fee <n> | number <a> <b> | status <n> | value <n> | ticket
//   match desc <flag> ["<title>" "<text>"]...     up to 4 pairs   (7/408)
//   match awards ["<title>" "<text>"]...          up to 6 pairs   (7/409)
//   prize <pool> [<change>]            100/202 with the prize pool
//   update lobby|client|advise         1/200 the lobby / the client must
//                                      update, or an update is advised
//   elsewhere                          300/1 with the own user id
//   game <main>/<sub> <size>           a message of that size (bytes 0, 1, ..
//                                      250, 0, ..) to the links of seated users
//                                      only (a reply: the asking link if seated)
// A table plays while a user at it plays, and a table left empty loses its
// lock: after each change that moves them, 4/101 tells the new status.
#include <windows.h>

#include "shared/RoomRecords.h"
#include "tools/standin-server/Scenario.h"

#include <string>
#include <vector>

constexpr WORD ROOM_NO_SEAT = 0xFFFF;
constexpr WORD ROOM_MAX_TABLES = 10000;
constexpr WORD ROOM_MAX_CHAIRS = 1000;
constexpr DWORD ROOM_BOT_BASE = 1000000; // + server id x ROOM_BOT_SPAN + n
constexpr DWORD ROOM_BOT_SPAN = 10000;

struct tagRoomUser
{
    DWORD dwUserID = 0;
    DWORD dwGameID = 0;
    DWORD dwGroupID = 0;
    WORD wFaceID = 0;
    DWORD dwCustomID = 0;
    BYTE cbGender = 0;
    BYTE cbMemberOrder = 0;
    BYTE cbMasterOrder = 0;
    WORD wTableID = ROOM_NO_SEAT;
    WORD wChairID = ROOM_NO_SEAT;
    BYTE cbStatus = US_FREE;
    tagUserScore Score{};
    std::wstring FaceURL;
    std::wstring Nick;
    std::wstring GroupName;
    std::wstring UnderWrite;
    bool bHeld = false; // comes in by an "enter" event only
};

struct tagRoomAction
{
    enum class Kind
    {
        Enter,
        Leave,
        Sit,
        Lookon,
        Stand,
        Score,
        Table,
        Close,
        Raw,
        Fail,
        Notice, // the message of wMainCmdID/wSubCmdID and Data
        Right,
        Options,
    } kind = Kind::Close;
    DWORD dwUserID = 0;
    bool bSelf = false;      // the asking link's own user
    bool bAskedSeat = false; // the table and chair of the request
    WORD wTableID = 0;
    WORD wChairID = 0;
    BYTE cbStatus = US_SIT;
    LONGLONG lScore = 0;
    tagTableStatus Table{};
    WORD wMainCmdID = 0;
    WORD wSubCmdID = 0;
    std::vector<BYTE> Data;
    std::wstring Text;
    std::wstring Written; // the action as the scenario wrote it, for the log
    // A notice: where the user id of the link that gets it goes (-1 nowhere),
    // and whether only links of seated users get it.
    int nOwnAt = -1;
    bool bSeatedOnly = false;
    DWORD dwValue = 0; // a right's user right
};

// One line of a room's table script.
struct tagTableScript
{
    enum class Kind
    {
        Reply,
        Tell,
        Echo,
        Ignore,
    } kind = Kind::Echo;
    WORD wTableID = 0xFFFF; // every table
    WORD wMainCmdID = 0;
    WORD wSubCmdID = 0; // WIRE_ANY_SUB: every sub of the main
    WORD wAnswerMain = 0;
    WORD wAnswerSub = 0;
    std::vector<BYTE> Data;
    std::wstring Written;
};

struct tagRoomEvent
{
    DWORD dwAtMs = 0;
    tagRoomAction Action;
};

struct tagRoomReply
{
    WORD wMainCmdID = 0;
    WORD wSubCmdID = 0;
    tagRoomAction Action;
};

// The game every table of a room plays through its table host.
struct tagTableGameSetup
{
    enum class Kind
    {
        None,
        Hornpool,
        Hornduel,
        Hornquad,
    } kind = Kind::None;
    LONGLONG lBaseScore = 100;
    DWORD dwSeed = 1;
    DWORD dwBotDelayMs = 1000;
    DWORD dwOpenTimeoutMs = 30000; // the banker games: 0 for the game's clock and a grace
    DWORD dwDealIntervalMs = 100;
    // The banker-calling games (BankerBullHost.h); 0: the game's clock and a grace.
    DWORD dwCallTimeoutMs = 0;
    DWORD dwStakeTimeoutMs = 0;
    LONGLONG lStakeTimes = 10;
    bool bBotCalls = false;
};

struct tagRoomSetup
{
    WORD wServerID = 0;
    WORD wKindID = 0;
    WORD wPort = 0; // 0: the system's choice
    WORD wTableCount = 10;
    WORD wChairCount = 4;
    WORD wServerType = GAME_GENRE_GOLD;
    DWORD dwServerRule = 0;
    bool bRefuseLogon = false;
    DWORD dwFailCode = 1;
    std::wstring FailText;
    std::vector<tagColumnItem> Columns;
    std::vector<tagRoomUser> Users;      // [room-user]s in file order, then the bots
    std::vector<tagTableStatus> Tables;  // at the start
    std::vector<tagRoomEvent> Events;    // by time; file order within one time
    std::vector<tagRoomReply> Replies;   // file order
    tagServerOptionNotice Options{};     // the 6/9 answer at the start
    DWORD dwMatchFee = 0;
    bool bMatchTicket = false;
    LONGLONG lBankMinTransfer = 0;
    std::vector<tagTableScript> TableScripts; // file order
    std::vector<tagPropertyInfo> Items;       // on sale, file order
    tagTableGameSetup Game;
};

// The [room] keys the room service reads, for the list's check of its entries.
const std::vector<LPCWSTR>& RoomServiceKeys();
const std::vector<LPCWSTR>& RoomServiceRepeatedKeys();

// One setup per [room], in file order; on failure error names the line and
// rooms is empty.
bool BuildRoomSetups(const CScenario& scenario, std::vector<tagRoomSetup>& rooms, std::wstring& error);

// Building pieces, exposed for tests.
// Appends the bots (RoomBots.cpp): users, seats and statuses; marks the
// tables they lock.
void AddRoomBots(tagRoomSetup& room, DWORD count, DWORD seed, std::vector<bool>& locked);
// The tables' status at the start: locked as given, playing where a user plays.
void SettleTables(tagRoomSetup& room, const std::vector<bool>& locked);
// Reads one event line of the room (RoomEvents.cpp) after its users are known.
bool AddRoomEvent(tagRoomSetup& room, const std::wstring& text, std::wstring& error);
// Reads one table-script line (RoomTableScript.cpp).
bool AddTableScript(tagRoomSetup& room, const std::wstring& text, std::wstring& error);
