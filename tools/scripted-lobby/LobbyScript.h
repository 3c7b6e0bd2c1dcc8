// The script of ScriptedLobby.exe, read whole before anything starts: a line it cannot
// read ends the run before the client is started. The room a script describes is taken
// at each step that sends it, so a later line may change a user and send it again.
//
// One command a line, words split by blanks, '#' starts a comment (outside quotes).
// Numbers are decimal; a text with blanks goes in double quotes (UTF-8). <data> is hex
// bytes ("0a0B ff", blanks anywhere between byte pairs) or "fill <n>": n bytes 00 01 02 ..
//
// The room (what the configuration carries):
//   client <program.exe>        the bare program name of the work folder to start
//   server key=value ...        3/102: kind, server (id), type, rule, name, right,
//                               master-right, entry-word, entry-value
//   user key=value ...          a user of the room, in the user list's order: id (required,
//                               unique), game, group, nick, group-name, underwrite, note,
//                               face, custom, gender, member, master, table, chair, status,
//                               score, companion. A user with a table and no status sits (2)
//   self <user id>              the own user: its table and chair are the own table's
//   level <score> <name>        a row of the level table (3/100)
//   column <width> <kind> <name>  a row of the column table (3/101)
//   properties <n>              n item records (3/103), record i all bytes i + 1
// The run:
//   start                       start "<program> /Transmittal:<channel window>", as the lobby
//   config [again]              the configuration as the room sends it: 3/100, 3/101, 3/103
//                               (not "again"), 3/102, the own table's users (players, then
//                               those looking on) as 4/100, 3/104
//   activate                    2/101
//   enter <user id>             4/100 for that user (one who sits down at the own table)
//   status <user id> <table> <chair> <status>   4/102
//   score <user id> <score>     4/101
//   send <main> <sub> [data]    a server message for the client: 1/2 {main, sub, data}
//   raw <main> <sub> [data]     the packet main/sub with the data as it is (any size)
//   foreign <main> <sub> [data] the same from a second channel window of this program
//   close                       2/100 as the launcher's stop sends it (handled at once)
//   timeout <ms>                how long the waits below wait (default 10000)
//   expect <main> <sub> [size]  wait for a packet of the client that the lobby's table
//                               takes and no earlier expect matched; those before it are
//                               passed over
//   expect-game <main> <sub> [data]  the same for a 1/1 carrying main/sub (and that data)
//   exited [code]               wait for the client to end (with that exit code)
//   waitfile <path>             wait until the file exists (the rest of the line)
// A wait that runs out logs "fail <the line>" and the run ends with exit code 3; so does
// an expect or expect-game whose client has ended.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "lobby/room/RoomViewChannelRecords.h"

namespace ScriptedLobby
{
struct tagRoomUser
{
    tagClientUserData Data;
    BYTE cbCompanion;
    std::wstring strNote;
};

// What the lobby knows of its room when a step sends it.
struct tagRoom
{
    std::wstring strProgram;
    tagGameServer Server;
    ChannelRecord::tagServerAttributeSource Source; // table and chair: the own user's
    bool bHasSelf;
    std::vector<tagLevelItem> Levels;
    std::vector<tagColumnItem> Columns;
    std::vector<tagPropertyInfo> Properties;
    std::vector<tagRoomUser> Users;
};

enum class StepKind
{
    Start,
    Config,
    Activate,
    Enter,
    Status,
    Score,
    Send,
    Raw,
    Foreign,
    Close,
    Expect,
    ExpectGame,
    Exited,
    WaitFile,
};

struct tagStep
{
    StepKind Kind;
    int nLine;
    std::string strText;   // the line as written, for the failure log
    tagRoom Room;          // the room as of this line (Start, Config, Enter)
    WORD wMain = 0;
    WORD wSub = 0;
    long long llSize = -1; // Expect: -1 any size
    bool bHasData = false; // ExpectGame: compare the data
    std::vector<BYTE> Data;
    bool bAgain = false;   // Config
    DWORD dwUserID = 0;    // Enter, Status, Score
    WORD wTableID = 0;     // Status
    WORD wChairID = 0;
    BYTE cbStatus = 0;
    SCORE lScore = 0;      // Score
    bool bHasCode = false; // Exited
    DWORD dwCode = 0;
    DWORD dwTimeout = 10000;
    std::wstring strPath;  // WaitFile
};

struct tagScript
{
    std::vector<tagStep> Steps;
};

// False with the failing line's number (0: the script as a whole) and a reason when it
// cannot be read.
bool ParseScript(const std::string& strText, tagScript& script, int& nErrorLine, std::string& strError);

// The user of the room with that id, null when there is none.
const tagRoomUser* FindUser(const tagRoom& room, DWORD dwUserID);
} // namespace ScriptedLobby
