// The gate tables and the challenge addend: settings of this machine with
// built-in defaults, so a test or a local stand-in server can point the lobby
// anywhere on 127.0.0.1.
//
// Settings: registry key "Option\Gate" below the product root (CKivRegKey,
// HKCU\Software\<application key>), read afresh at every use (LogonPort when
// a mission socket is made):
//   "LogonGate0" .. "LogonGate9"  REG_SZ   table A: the mission connection and the
//                                          own-address probe
//   "RoomGate0"  .. "RoomGate9"   REG_SZ   table B: the room connections
//   "ChallengeAddend"             REG_DWORD
//   "LogonPort", "ProbePort"      REG_DWORD the ports table A is reached on
//                                           (1 .. 65535)
// An entry is "a.b.c.d" (four decimal parts 0-255) or "a.b.c.d:port" (port
// 1-65535, which then replaces the caller's port for that entry), or "0" for an
// unused entry. A port in a table A entry takes both the mission connection and
// the probe there; LogonPort and ProbePort part them. A value that is missing, not a text or not of that form counts
// as not set: the built-in entry is used and the stored value is left alone.
//
// Built-in: entries 0 and 1 of both tables "127.0.0.1", entries 2 to 9 "0"; the
// addend CHALLENGE_ADDEND_DEFAULT; ports PORT_LOGON_SERVER and PORT_ADDRESS_PROBE.
#pragma once

#include <winsock2.h>
#include <windows.h>

#include "lobby-controls/CommonkitApi.h"
#include "platform/wirebox/Wirebox.h"
#include "shared/wire/Handshake.h"

constexpr BYTE GATE_TABLE_LOGON = 0; // table A
constexpr BYTE GATE_TABLE_ROOM = 1;  // table B
constexpr int GATE_TABLE_COUNT = 10;
constexpr size_t GATE_ADDRESS_CHARS = 16;

struct tagGateEntry
{
    CHAR szAddress[GATE_ADDRESS_CHARS]; // dotted IPv4 text, or "0"
    WORD wPort;                         // 0: the caller's port
};

class COMMONKIT_API CGateTable
{
public:
    // Key of the settings, below the product root.
    static LPCWSTR GetSettingsKey();

    // Entry index of a table, from the settings or built in. False (entry "0")
    // for an unknown table or an index outside 0..9.
    static bool GetEntry(BYTE cbTable, int nIndex, tagGateEntry& entry);
    // The entry's address in the Winsock form (inet_addr of its text: 0 for "0").
    static DWORD GetEntryAddress(const tagGateEntry& entry);
    // The entry's port when it names one, else wPort.
    static WORD GetEntryPort(const tagGateEntry& entry, WORD wPort);
    // False when the text is not an entry (see above); entry is then untouched.
    static bool ParseEntry(LPCWSTR pszText, tagGateEntry& entry);

    static DWORD GetChallengeAddend();
    static WORD GetLogonPort();
    static WORD GetProbePort();
};

// The answer to the logon server's challenge (Handshake.h): the MD5 text of the
// MD5 text of the signed sum, 33 UTF-16 units with the terminator. False when
// the digest cannot be had.
COMMONKIT_API bool MakeChallengeAnswer(LONG lChallenge, DWORD dwAddend,
                                       WCHAR szAnswer[CHALLENGE_ANSWER_CHARS]);

// Connects a socket to the table B gate for a game server's port: entry 1 for a
// port up to 50000, entry 0 above. The socket must exist and have its sink.
// 1 when the connect started, else 0. The bool has no effect.
COMMONKIT_API int ConnectFastestGateEx(CTCPSocketHelper& socket, WORD wPort, bool bUseLast);

// Connects to the table B gate that answers an ICMP echo fastest, going on
// from call to call through the entries with growing time limits, entry 9 as
// the last resort (see the .cpp). Blocks while it pings. 1 when a connect
// started, else 0.
COMMONKIT_API int ConnectFastestGate(CTCPSocketHelper& socket, WORD wPort, bool bUseLast);
