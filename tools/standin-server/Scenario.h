#pragma once
// The scenario a stand-in server plays: its settings, the users, games and
// rooms it knows, and scripted rules "on <trigger> <action>". The file is
// UTF-8 text, one statement a line; '#' or ';' at the start of a line (after
// blanks) begins a comment.
//
//   [server]
//   challenge = random        random | off | a signed 32-bit number
//   addend = 0x5D1C0A37       the challenge addend (default CHALLENGE_ADDEND_DEFAULT)
//   challenge-timeout = 10000 ms the client has to answer; 0 waits for ever
//   probe = 4                 4: the peer's address | 3: its first 3 bytes only |
//                             none: no answer | close: close without an answer
//   close-delay = 0           the two WORDs of the logon finish (1/102): seconds the
//   reserve-delay = 0           client keeps its idle link, and the second value
//   load-words = 0            1: the logon reply asks for load words, not numbers
//   entry-word = 0            the WORD and DWORD of the room-entry values (2/105)
//   entry-value = 0
//
//   [user] [type] [game] [node] [page] [room] [room-user]
//                             one section per entry; "key = value" lines, kept
//                             in order for the handlers that use them. The keys
//                             the built-in logon service reads are listed in
//                             LogonPlay.h, those of the room service (the rooms'
//                             users, tables and scripted events) in RoomScenario.h.
//
//   [rules]
//   on <trigger>[@<n>] <action>
//     trigger: connect (the link was accepted; after the challenge went out),
//              challenge (the answer was right), <main>/<sub> (a command),
//              any (a command that no <main>/<sub> rule names)
//     @<n>:    only on the n-th logon connection (from 1)
//     action:  reply <main>/<sub> [field ...]
//              raw <hex>                bytes straight onto the stream
//              bad <kind>               a malformed frame (kinds below)
//              close                    orderly close (after what was sent)
//              reset                    abortive close (the peer sees a reset)
//              ignore                   nothing: the command is taken and never answered
//     fields:  byte:<n> word:<n> dword:<n> long:<n> int64:<n>  little-endian
//              hex:<digits>             bytes as written
//              zero:<count>             count zero bytes
//              fill:<count>:<byte>      count bytes of one value
//              text:<chars>:"..."       fixed UTF-16 field, zero-padded (cut to chars - 1)
//              text:"..."               UTF-16 with its terminator
//              peer-ip                  the client's address, 4 bytes (Winsock form)
//              echo                     the data of the command that fired the rule
//     bad kinds: size-small (size below the head), size-large (above the largest
//              frame), size-wrong (size 4 below the real frame), check (wrong check
//              value), truncated-head (6 bytes of a head, then close),
//              truncated-data (head for 100 bytes, 50 sent, then close),
//              garbage (64 bytes of noise)
//   Several rules for one trigger run in file order. Rules are for the logon
//   links; a room scripts its links with its own event lines (RoomScenario.h).
//
// A command with a rule of its own runs its rules; otherwise the built-in logon
// service (LogonPlay.h) answers the commands it serves; otherwise "any" rules.
#include <windows.h>

#include <string>
#include <utility>
#include <vector>

struct tagScenarioEntry
{
    int nLine = 0;
    std::vector<std::pair<std::wstring, std::wstring>> Values;
    std::vector<int> Lines; // the line of each value

    // The value of key, or fallback when the entry has none.
    std::wstring Get(const std::wstring& key, const std::wstring& fallback = L"") const;
};

enum class ScenarioTrigger
{
    Connect,
    Challenge,
    Command,
    Any,
};

enum class BadFrameKind
{
    SizeSmall,
    SizeLarge,
    SizeWrong,
    Check,
    TruncatedHead,
    TruncatedData,
    Garbage,
};

struct tagReplyPart
{
    enum class Kind
    {
        Bytes,
        PeerIp,
        Echo,
    } kind = Kind::Bytes;
    std::vector<BYTE> Bytes;
};

struct tagScenarioAction
{
    enum class Kind
    {
        Reply,
        Raw,
        Bad,
        Close,
        Reset,
        Ignore,
    } kind = Kind::Reply;
    WORD wMainCmdID = 0;
    WORD wSubCmdID = 0;
    std::vector<tagReplyPart> Parts; // Reply: the data; Raw: one part
    BadFrameKind bad = BadFrameKind::Garbage;
};

struct tagScenarioRule
{
    int nLine = 0;
    ScenarioTrigger trigger = ScenarioTrigger::Command;
    WORD wMainCmdID = 0;
    WORD wSubCmdID = 0;
    int nConnection = 0; // 0: every connection
    tagScenarioAction Action;
};

class CScenario
{
public:
    enum class ChallengeMode
    {
        Random,
        Fixed,
        Off,
    };
    enum class ProbeMode
    {
        Address,      // 4 bytes
        ShortAddress, // 3 bytes, which a client must refuse
        None,
        Close,
    };

    ChallengeMode challengeMode = ChallengeMode::Random;
    LONG lChallenge = 0;
    DWORD dwAddend;
    DWORD dwChallengeTimeout = 10000;
    ProbeMode probeMode = ProbeMode::Address;
    WORD wCloseDelay = 0;
    WORD wReserveDelay = 0;
    bool bLoadWords = false;
    WORD wEntryWord = 0;
    DWORD dwEntryValue = 0;
    std::vector<tagScenarioEntry> Users;
    std::vector<tagScenarioEntry> Types;
    std::vector<tagScenarioEntry> Games;
    std::vector<tagScenarioEntry> Nodes;
    std::vector<tagScenarioEntry> Pages;
    std::vector<tagScenarioEntry> Rooms;
    std::vector<tagScenarioEntry> RoomUsers;
    std::vector<tagScenarioRule> Rules;

    CScenario();

    // Replaces everything with what the file says. On failure error names the
    // line and what is wrong, and the scenario is the default one.
    bool Load(LPCWSTR path, std::wstring& error);
    bool Parse(const std::wstring& text, std::wstring& error);

    // The rules for a trigger on the n-th connection, in file order; for a
    // command without a rule of its own, those of "any".
    std::vector<const tagScenarioRule*> Match(ScenarioTrigger trigger, WORD mainCmd, WORD subCmd,
                                              int connection) const;
    // A rule names this command (not "any") on the n-th connection.
    bool HasOwnRule(WORD mainCmd, WORD subCmd, int connection) const;
};

// Bytes of a reply or raw action as the parser reads one field; exposed for
// tests. False (and error set) for a field it does not take.
bool ParseReplyField(const std::wstring& token, tagReplyPart& part, std::wstring& error);

// A number as the scenario writes one (decimal or 0x.., with a sign), in range.
bool ParseScenarioInteger(const std::wstring& text, LONGLONG minimum, LONGLONG maximum, LONGLONG& value);
// The pieces of a rule line, for the other statements that read them: blank-
// separated tokens ("..." kept whole with its quotes), a quoted text, a
// <main>/<sub> pair and a run of hex digits.
bool TokenizeScenarioLine(const std::wstring& line, std::vector<std::wstring>& tokens, std::wstring& error);
bool UnquoteScenarioText(const std::wstring& quoted, std::wstring& text);
bool ParseScenarioCommand(const std::wstring& text, WORD& mainCmd, WORD& subCmd);
bool ParseScenarioHex(const std::wstring& digits, std::vector<BYTE>& out);
