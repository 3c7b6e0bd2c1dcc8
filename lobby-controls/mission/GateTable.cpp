#include <winsock2.h>
#include <windows.h>

#include "lobby-controls/mission/GateTable.h"

#include "lobby-controls/mission/IcmpPing.h"
#include "platform/keel/KivEncrypt.h"
#include "platform/keel/KivRegKey.h"

#include <cstdio>
#include <cwchar>
#include <cstring>

namespace
{
const WCHAR kSettingsKey[] = L"Option\\Gate";
const CHAR kBuiltInGate[] = "127.0.0.1";
const CHAR kUnusedGate[] = "0";

void SetText(tagGateEntry& entry, const CHAR* text)
{
    std::memset(entry.szAddress, 0, sizeof(entry.szAddress));
    const size_t length = strnlen(text, sizeof(entry.szAddress) - 1);
    std::memcpy(entry.szAddress, text, length);
}

void BuiltInEntry(int nIndex, tagGateEntry& entry)
{
    SetText(entry, nIndex == 0 || nIndex == 1 ? kBuiltInGate : kUnusedGate);
    entry.wPort = 0;
}

// Reads decimal digits at p (at most maxDigits of them) into value; gives the
// position after them, or null when there were none or too many.
LPCWSTR ReadNumber(LPCWSTR p, int maxDigits, DWORD& value)
{
    value = 0;
    int digits = 0;
    while (*p >= L'0' && *p <= L'9')
    {
        if (++digits > maxDigits)
            return nullptr;
        value = value * 10 + DWORD(*p - L'0');
        ++p;
    }
    return digits == 0 ? nullptr : p;
}

WORD ReadPortSetting(LPCWSTR name, WORD fallback)
{
    CKivRegKey key;
    if (!key.OpenRegKey(kSettingsKey, false))
        return fallback;
    const DWORD value = key.GetValue(name, fallback);
    return value >= 1 && value <= 0xFFFF ? WORD(value) : fallback;
}
} // namespace

LPCWSTR CGateTable::GetSettingsKey()
{
    return kSettingsKey;
}

bool CGateTable::ParseEntry(LPCWSTR pszText, tagGateEntry& entry)
{
    if (pszText == nullptr)
        return false;
    if (pszText[0] == L'0' && pszText[1] == 0)
    {
        SetText(entry, kUnusedGate);
        entry.wPort = 0;
        return true;
    }
    BYTE parts[4];
    LPCWSTR p = pszText;
    for (int i = 0; i < 4; ++i)
    {
        DWORD value = 0;
        p = ReadNumber(p, 3, value);
        if (p == nullptr || value > 255)
            return false;
        parts[i] = BYTE(value);
        if (i < 3)
        {
            if (*p != L'.')
                return false;
            ++p;
        }
    }
    DWORD port = 0;
    if (*p == L':')
    {
        p = ReadNumber(p + 1, 5, port);
        if (p == nullptr || port == 0 || port > 0xFFFF)
            return false;
    }
    if (*p != 0)
        return false;
    // Written back in the plain form, so "010.1.1.1" cannot reach inet_addr,
    // which would take it as octal.
    CHAR text[GATE_ADDRESS_CHARS];
    std::snprintf(text, sizeof(text), "%u.%u.%u.%u", parts[0], parts[1], parts[2], parts[3]);
    SetText(entry, text);
    entry.wPort = WORD(port);
    return true;
}

bool CGateTable::GetEntry(BYTE cbTable, int nIndex, tagGateEntry& entry)
{
    if ((cbTable != GATE_TABLE_LOGON && cbTable != GATE_TABLE_ROOM) || nIndex < 0 || nIndex >= GATE_TABLE_COUNT)
    {
        SetText(entry, kUnusedGate);
        entry.wPort = 0;
        return false;
    }
    BuiltInEntry(nIndex, entry);
    CKivRegKey key;
    if (!key.OpenRegKey(kSettingsKey, false))
        return true;
    WCHAR name[16];
    std::swprintf(name, ARRAYSIZE(name), L"%ls%d", cbTable == GATE_TABLE_LOGON ? L"LogonGate" : L"RoomGate", nIndex);
    // Longer than any entry, so an over-long value is seen as such and refused
    // instead of being cut into something that parses.
    WCHAR text[32] = {};
    if (key.GetString(name, text, ARRAYSIZE(text)))
        ParseEntry(text, entry);
    return true;
}

DWORD CGateTable::GetEntryAddress(const tagGateEntry& entry)
{
    return inet_addr(entry.szAddress);
}

WORD CGateTable::GetEntryPort(const tagGateEntry& entry, WORD wPort)
{
    return entry.wPort != 0 ? entry.wPort : wPort;
}

DWORD CGateTable::GetChallengeAddend()
{
    CKivRegKey key;
    if (!key.OpenRegKey(kSettingsKey, false))
        return CHALLENGE_ADDEND_DEFAULT;
    return key.GetValue(L"ChallengeAddend", CHALLENGE_ADDEND_DEFAULT);
}

WORD CGateTable::GetLogonPort()
{
    return ReadPortSetting(L"LogonPort", PORT_LOGON_SERVER);
}

WORD CGateTable::GetProbePort()
{
    return ReadPortSetting(L"ProbePort", PORT_ADDRESS_PROBE);
}

bool MakeChallengeAnswer(LONG lChallenge, DWORD dwAddend, WCHAR szAnswer[CHALLENGE_ANSWER_CHARS])
{
    WCHAR sum[CHALLENGE_SUM_CHARS];
    FormatChallengeSum(lChallenge, dwAddend, sum);
    WCHAR first[CHALLENGE_ANSWER_CHARS];
    return CKivEncrypt::MD5Encrypt(sum, first) && CKivEncrypt::MD5Encrypt(first, szAnswer);
}

int ConnectFastestGateEx(CTCPSocketHelper& socket, WORD wPort, bool)
{
    if (socket.GetInterface() == nullptr)
        return 0;
    tagGateEntry entry;
    CGateTable::GetEntry(GATE_TABLE_ROOM, wPort <= 50000 ? 1 : 0, entry);
    const BYTE result =
        socket->Connect(CGateTable::GetEntryAddress(entry), CGateTable::GetEntryPort(entry, wPort));
    return result == CONNECT_SUCCESS ? 1 : 0;
}

namespace
{
// Kept from call to call: each call goes on where the last one stopped.
DWORD g_dwLastGate = INADDR_NONE;
WORD g_wLastGatePort = 0; // the last gate's own port, 0 for the caller's
int g_nGateAttempt = 0;

constexpr int kPingedAttempts = 30;
} // namespace

int ConnectFastestGate(CTCPSocketHelper& socket, WORD wPort, bool bUseLast)
{
    if (socket.GetInterface() == nullptr)
        return 0;
    if (g_dwLastGate != INADDR_NONE && bUseLast &&
        socket->Connect(g_dwLastGate, g_wLastGatePort != 0 ? g_wLastGatePort : wPort) == CONNECT_SUCCESS)
        return 1;
    // The last resort was used already: start the round again next time.
    if (g_nGateAttempt > kPingedAttempts)
    {
        g_dwLastGate = INADDR_NONE;
        g_wLastGatePort = 0;
        g_nGateAttempt = 0;
        return 0;
    }

    CIcmpPing ping;
    while (g_nGateAttempt < kPingedAttempts)
    {
        const DWORD limit = g_nGateAttempt < 10 ? 50 : g_nGateAttempt < 20 ? 200 : 1500;
        tagGateEntry entry;
        CGateTable::GetEntry(GATE_TABLE_ROOM, g_nGateAttempt % GATE_TABLE_COUNT, entry);
        ++g_nGateAttempt;
        if (std::strlen(entry.szAddress) <= 1)
            continue;
        const DWORD address = CGateTable::GetEntryAddress(entry);
        tagPingResult result{};
        if (ping.Ping(address, &result, limit + 10) && result.dwRoundTripTime < limit &&
            socket->Connect(address, CGateTable::GetEntryPort(entry, wPort)) == CONNECT_SUCCESS)
        {
            g_dwLastGate = address;
            g_wLastGatePort = entry.wPort;
            return 1;
        }
    }

    tagGateEntry last;
    CGateTable::GetEntry(GATE_TABLE_ROOM, GATE_TABLE_COUNT - 1, last);
    const DWORD address = CGateTable::GetEntryAddress(last);
    if (socket->Connect(address, CGateTable::GetEntryPort(last, wPort)) == CONNECT_SUCCESS)
    {
        ++g_nGateAttempt;
        g_dwLastGate = address;
        g_wLastGatePort = last.wPort;
        return 1;
    }
    g_dwLastGate = INADDR_NONE;
    g_wLastGatePort = 0;
    g_nGateAttempt = 0;
    return 0;
}
