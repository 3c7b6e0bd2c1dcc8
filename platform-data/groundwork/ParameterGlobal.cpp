/*
 * Keeps the lobby's options in memory and moves them to and from the registry. Defaults are set
 * first, and loading uses each number's current value as its fallback, so an absent number changes
 * nothing. Settings per game and per server are created at the first request, owned by the global
 * object and handed out as plain pointers. Saving the global object also saves each game object
 * created so far, while server settings stay in memory.
 */
#include <windows.h>

#include "platform-data/groundwork/ParameterGlobal.h"
#include "platform-data/groundwork/ProtectedText.h"
#include "platform/keel/KivRegKey.h"
#include "shared/ServerListRecords.h"

#include <cmath>
#include <cstring>
#include <cwchar>
#include <new>

namespace
{
// Load and save share these names exactly as spelled; changing a letter would leave options
// already stored unread.
LPCWSTR const kKeyGlobal = L"Option\\Golbal";
LPCWSTR const kKeyInterface = L"Option\\Interface";
LPCWSTR const kKeyProxy = L"Option\\ProxyServer";
LPCWSTR const kKeyServerOption = L"ServerOption";

// Any non-zero number counts as set, so a stored 2 loads as 1.
BYTE AsFlag(DWORD value) { return value != 0 ? 1 : 0; }
// Higher bits are dropped, not rejected: 65537 gives 1.
WORD Low16(DWORD value) { return WORD(value & 0xFFFF); }

// The colour scheme's ranges, as the colour popup's bars give them (the hue bar's right end
// gives 360). Outside them the recolouring turns the frame black or white and its texts
// vanish, so a stored value beyond them is taken as the nearest end.
constexpr WORD kMaxHue = 360;
constexpr double kSaturationLimit = 1.0;
// Tighter than the saturation limit: a stored 150 decodes to 0.5 and is held to 0.2 as brightness,
// but stays 0.5 as saturation.
constexpr double kBrightnessLimit = 0.2;

double Clamp(double value, double limit) { return value < -limit ? -limit : value > limit ? limit : value; }

// The size comes from the target array, so the cut always fits: five characters into an array of
// four keep three. At most N - 1 characters are examined, so the source may lack a terminator if
// it is at least that long. Null gives an empty text.
template <size_t N> void CopyCut(WCHAR (&out)[N], LPCWSTR text)
{
    size_t length = text != nullptr ? wcsnlen(text, N - 1) : 0;
    if (length > 0) wmemcpy(out, text, length);
    out[length] = L'\0';
}

// Members are public arrays that callers fill: never trust their terminator.
template <size_t N> void WriteText(CKivRegKey& key, LPCWSTR name, const WCHAR (&text)[N])
{
    WCHAR copy[N];
    CopyCut(copy, text);
    key.WriteString(name, copy);
}

void ReadText(const CKivRegKey& key, LPCWSTR name, WCHAR* out, WORD size)
{
    // Cleared first, so an absent text loads as empty, unlike the numbers, which keep their
    // current value.
    out[0] = L'\0';
    key.GetString(name, out, size);
}

} // namespace

//////////////////////////////////////////////////////////////////////////////
// CParameterGame

CParameterGame::CParameterGame()
{
    // DefaultParameter leaves the key name alone, so it is emptied here; an empty name makes load
    // and save do nothing.
    m_szRegKeyName[0] = L'\0';
    DefaultParameter();
}

// Assignment only writes to this object's members, so it can run before they hold values.
CParameterGame::CParameterGame(const CParameterGame& other) { *this = other; }

CParameterGame& CParameterGame::operator=(const CParameterGame& other)
{
    if (this == &other) return *this;
    wMinWinRate = other.wMinWinRate;
    bLimitWinRate = other.bLimitWinRate;
    wMaxFleeRate = other.wMaxFleeRate;
    bLimitFleeRate = other.bLimitFleeRate;
    lMaxGameScore = other.lMaxGameScore;
    lMinGameScore = other.lMinGameScore;
    bLimitGameScore = other.bLimitGameScore;
    // The copy takes the key name too, so saving it writes to the same registry key as the
    // original.
    CopyCut(m_szRegKeyName, other.m_szRegKeyName);
    return *this;
}

CParameterGame::~CParameterGame() = default;

// Derives the registry key name from the program name up to its first dot: "abc.exe" gives "abc",
// and "a.b.exe" gives "a". A null name, a leading dot or a path separator leaves it empty. The
// result is true in each case, so it does not tell whether settings will be stored.
bool CParameterGame::InitParameter(LPCWSTR pszProcessName)
{
    m_szRegKeyName[0] = L'\0';
    if (pszProcessName == nullptr) return true;
    size_t length = 0;
    while (length < ARRAYSIZE(m_szRegKeyName) - 1 && pszProcessName[length] != L'\0' &&
           pszProcessName[length] != L'.')
        ++length;
    // The name comes from the server list; a separator would reach another key.
    for (size_t i = 0; i < length; ++i)
        if (pszProcessName[i] == L'\\' || pszProcessName[i] == L'/') return true;
    wmemcpy(m_szRegKeyName, pszProcessName, length);
    m_szRegKeyName[length] = L'\0';
    return true;
}

void CParameterGame::DefaultParameter()
{
    wMinWinRate = 0;
    bLimitWinRate = 0;
    wMaxFleeRate = 5000;
    bLimitFleeRate = 0;
    // With the limit flags off, these bounds span nearly the whole LONG range.
    lMaxGameScore = 0x7FFFFFFF;
    lMinGameScore = -2147483646;
    bLimitGameScore = 0;
}

// Needs InitParameter first, for the key name. Each read passes the present member as fallback, so
// a partly filled key overrides only the values it has.
void CParameterGame::LoadParameter()
{
    if (m_szRegKeyName[0] == L'\0') return;
    CKivRegKey key;
    if (!key.OpenRegKey(m_szRegKeyName, kKeyServerOption, false)) return;
    wMinWinRate = Low16(key.GetValue(L"MinWinRate", wMinWinRate));
    bLimitWinRate = AsFlag(key.GetValue(L"LimitWinRate", bLimitWinRate));
    wMaxFleeRate = Low16(key.GetValue(L"MaxFleeRate", wMaxFleeRate));
    bLimitFleeRate = AsFlag(key.GetValue(L"LimitFleeRate", bLimitFleeRate));
    // Scores pass through the registry as unsigned numbers and the casts restore the sign: -1 is
    // stored as 0xFFFFFFFF and comes back as -1.
    lMaxGameScore = LONG(key.GetValue(L"MaxGameScore", DWORD(lMaxGameScore)));
    lMinGameScore = LONG(key.GetValue(L"MinGameScore", DWORD(lMinGameScore)));
    bLimitGameScore = AsFlag(key.GetValue(L"LimitGameScore", bLimitGameScore));
}

// Also called for each known game by CParameterGlobal::SaveParameter. A key that does not open is
// skipped without a report.
void CParameterGame::SaveParameter()
{
    if (m_szRegKeyName[0] == L'\0') return;
    CKivRegKey key;
    if (!key.OpenRegKey(m_szRegKeyName, kKeyServerOption, true)) return;
    key.WriteValue(L"MinWinRate", wMinWinRate);
    key.WriteValue(L"LimitWinRate", bLimitWinRate);
    key.WriteValue(L"MaxFleeRate", wMaxFleeRate);
    key.WriteValue(L"LimitFleeRate", bLimitFleeRate);
    key.WriteValue(L"MaxGameScore", DWORD(lMaxGameScore));
    key.WriteValue(L"MinGameScore", DWORD(lMinGameScore));
    key.WriteValue(L"LimitGameScore", bLimitGameScore);
}

//////////////////////////////////////////////////////////////////////////////
// CParameterServer

CParameterServer::CParameterServer() { DefaultParameter(); }

CParameterServer::CParameterServer(const CParameterServer& other) { *this = other; }

CParameterServer& CParameterServer::operator=(const CParameterServer& other)
{
    if (this == &other) return *this;
    bTakePassword = other.bTakePassword;
    // Copies the whole array, not just up to a terminator, so the text need not be terminated.
    std::memcpy(szPassword, other.szPassword, sizeof(szPassword));
    return *this;
}

// SecureZeroMemory is used because a compiler may drop a plain memset on an object that is about
// to die.
CParameterServer::~CParameterServer() { SecureZeroMemory(szPassword, sizeof(szPassword)); }

void CParameterServer::DefaultParameter()
{
    bTakePassword = 0;
    std::memset(szPassword, 0, sizeof(szPassword));
}

//////////////////////////////////////////////////////////////////////////////
// CParameterGlobal

CParameterGlobal* CParameterGlobal::m_pParameterGlobal = nullptr;

// Sets defaults but does not read the registry; LoadParameter is a separate call. bShowLoadWords
// is set here and not in DefaultParameter, so returning to the defaults leaves it as it is. It is
// neither loaded nor saved.
CParameterGlobal::CParameterGlobal()
{
    bShowLoadWords = 0;
    DefaultParameter();
    m_ParameterGameMap.SetGrowCount(10);
    m_ParameterServerMap.SetGrowCount(10);
    if (m_pParameterGlobal == nullptr) m_pParameterGlobal = this;
}

CParameterGlobal::~CParameterGlobal()
{
    // The map entries hold bare pointers, so the objects are deleted before the entries go.
    // Pointers given out by GetParameterGame and GetParameterServer end here too.
    for (INT i = 0; i < m_ParameterGameMap.GetCount(); ++i) delete m_ParameterGameMap[i].pParameterGame;
    for (INT i = 0; i < m_ParameterServerMap.GetCount(); ++i) delete m_ParameterServerMap[i].pParameterServer;
    m_ParameterGameMap.RemoveAll();
    m_ParameterServerMap.RemoveAll();
    SecureZeroMemory(szProxyPassword, sizeof(szProxyPassword));
    if (m_pParameterGlobal == this) m_pParameterGlobal = nullptr;
}

// Null until an instance exists, and again once the registered one is destroyed.
CParameterGlobal* CParameterGlobal::GetInstance() { return m_pParameterGlobal; }

// Resets only the global options. The game and server objects keep their values, and nothing is
// written until SaveParameter.
void CParameterGlobal::DefaultParameter()
{
    bLogonAuto = 0;
    bWriteCookie = 1;
    bRememberPassword = 0;
    cbInviteMode = 0;
    cbMessageMode = 0;
    cbActionHitAutoJoin = 3;
    cbActionLeftDoubleList = 1;
    wMissionCloseDelay = 0;
    wReserveDelay = 0;
    bLimitDetest = 0;
    bLimitSameIP = 0;
    bNotifyUserInOut = 0;
    bNotifyFriendCome = 1;
    bSalienceTable = 1;
    bFullScreenBrowse = 0;
    bAllowSound = 1;
    bAllowBackMusic = 1;
    bAutoSitDown = 1;
    bAutoShowWhisper = 0;
    bSaveWhisperChat = 1;
    bSendWhisperByEnter = 1;
    wBossHotKey = 635;
    wWhisperHotKey = 122;
    crChatTX = 0;
    crWhisperTX = 0;
    wRenderColorH = 203;
    dRenderColorS = 0.0;
    dRenderColorB = 0.0;
    cbProxyType = 0;
    wProxyPort = 0;
    std::memset(szProxyUser, 0, sizeof(szProxyUser));
    SecureZeroMemory(szProxyPassword, sizeof(szProxyPassword));
    std::memset(szProxyServer, 0, sizeof(szProxyServer));
}

// Stores a shift as a whole number with 100 as the neutral point: -0.2 becomes 80, 0.0 becomes 100
// and 1.0 becomes 200. A NaN is stored as neutral; it must be caught first, because it would fail
// both range tests below and reach the cast.
DWORD CParameterGlobal::EncodeColorShift(double dShift)
{
    // Rounded, not truncated: truncation let a loaded value drift down at every save.
    if (std::isnan(dShift)) return 100;
    // For 0.15 the product is 114.99999999999999, which truncation would store as 114; rounding
    // gives 115.
    double stored = std::round((dShift + 1.0) * 100.0);
    // The bounds are tested before the cast, since converting a double outside the DWORD range is
    // undefined. Infinities end here as well.
    if (stored <= 0.0) return 0;
    if (stored >= 4294967295.0) return 0xFFFFFFFF;
    return DWORD(stored);
}

// Divided, not multiplied by 0.01: the quotient is the nearest double to the shift, so a
// loaded scheme equals the preset it was saved from (80 gives -0.2, not -0.19999999999999996).
double CParameterGlobal::DecodeColorShift(DWORD dwStored) { return (double(dwStored) - 100.0) / 100.0; }

// Opens three keys in turn, each on its own: one that does not open leaves its group of members
// unchanged. Call it after the defaults are set, since they are the fallbacks. Values out of range
// are corrected here, so the members can be used without further checks.
void CParameterGlobal::LoadParameter()
{
    CKivRegKey key;
    if (key.OpenRegKey(kKeyInterface, false))
    {
        bSalienceTable = AsFlag(key.GetValue(L"SalienceTable", bSalienceTable));
        bFullScreenBrowse = AsFlag(key.GetValue(L"FullScreenBrowse", bFullScreenBrowse));
        // The low 16 bits are taken before the bound is applied: 400 becomes 360, but 65636
        // becomes 100.
        const WORD wHue = Low16(key.GetValue(L"RenderColorH", wRenderColorH));
        wRenderColorH = wHue > kMaxHue ? kMaxHue : wHue;
        // The fallback is encoded first so that it passes through the same decoding as a stored
        // value: 0.0 goes in as 100 and comes back as 0.0. A stored 250 decodes to 1.5 and is held
        // to 1.0.
        dRenderColorS = Clamp(DecodeColorShift(key.GetValue(L"RenderColorS", EncodeColorShift(dRenderColorS))),
                              kSaturationLimit);
        dRenderColorB = Clamp(DecodeColorShift(key.GetValue(L"RenderColorB", EncodeColorShift(dRenderColorB))),
                              kBrightnessLimit);
    }

    if (key.OpenRegKey(kKeyGlobal, false))
    {
        bLogonAuto = AsFlag(key.GetValue(L"LogonAuto", bLogonAuto));
        bWriteCookie = AsFlag(key.GetValue(L"WriteCookie", bWriteCookie));

        DWORD value = key.GetValue(L"InviteMode", cbInviteMode);
        // An unknown mode returns to 0, not to the nearest valid one. The test uses the full
        // DWORD, because 258 cut to a byte first would pass as 2.
        cbInviteMode = value > 2 ? 0 : BYTE(value);
        // 1 (no messages from detested users) is a mode the room and the whisper
        // window set and apply, so it is kept like the others.
        value = key.GetValue(L"MessageMode", cbMessageMode);
        cbMessageMode = value > 3 ? 0 : BYTE(value);
        value = key.GetValue(L"ActionHitAutoJoin", cbActionHitAutoJoin);
        // Only 3 and 4 are valid; everything but 4 becomes the default 3.
        cbActionHitAutoJoin = value == 4 ? 4 : 3;
        value = key.GetValue(L"ActionLeftDoubleList", cbActionLeftDoubleList);
        // 0 and 2 are kept, and any other number becomes the default 1.
        cbActionLeftDoubleList = (value == 0 || value == 2) ? BYTE(value) : 1;

        bLimitDetest = AsFlag(key.GetValue(L"LimitDetest", bLimitDetest));
        bLimitSameIP = AsFlag(key.GetValue(L"LimitSameIP", bLimitSameIP));
        bNotifyUserInOut = AsFlag(key.GetValue(L"NotifyUserInOut", bNotifyUserInOut));
        bNotifyFriendCome = AsFlag(key.GetValue(L"NotifyFriendCome", bNotifyFriendCome));
        bAllowSound = AsFlag(key.GetValue(L"AllowSound", bAllowSound));
        bAllowBackMusic = AsFlag(key.GetValue(L"AllowBackMusic", bAllowBackMusic));
        bAutoSitDown = AsFlag(key.GetValue(L"AutoSitDown", bAutoSitDown));
        bAutoShowWhisper = AsFlag(key.GetValue(L"AutoShowWhisper", bAutoShowWhisper));
        bSaveWhisperChat = AsFlag(key.GetValue(L"SaveWhisperChat", bSaveWhisperChat));
        bSendWhisperByEnter = AsFlag(key.GetValue(L"SendWhisperByEnter", bSendWhisperByEnter));
        wBossHotKey = Low16(key.GetValue(L"BossHotKey", wBossHotKey));
        wWhisperHotKey = Low16(key.GetValue(L"WhisperHotKey", wWhisperHotKey));
        // The two text colours are taken as stored, with no range applied.
        crChatTX = key.GetValue(L"ChatTX", crChatTX);
        crWhisperTX = key.GetValue(L"WhisperTX", crWhisperTX);
    }

    if (key.OpenRegKey(kKeyProxy, false))
    {
        DWORD value = key.GetValue(L"ProxyType", cbProxyType);
        cbProxyType = value > 3 ? 0 : BYTE(value);
        wProxyPort = Low16(key.GetValue(L"ProxyPort", wProxyPort));
        ReadText(key, L"UserName", szProxyUser, ARRAYSIZE(szProxyUser));
        ReadText(key, L"ProxyServer", szProxyServer, ARRAYSIZE(szProxyServer));

        // Wiped before the read, so a password held earlier does not survive when the key has no
        // stored one.
        SecureZeroMemory(szProxyPassword, sizeof(szProxyPassword));
        WCHAR stored[CProtectedText::MAX_STORED + 1] = {};
        // The order of the tests matters: only a value that was read, is not empty and cannot be
        // unprotected reaches the fallback. An empty value leaves the password empty.
        if (key.GetString(L"Password", stored, ARRAYSIZE(stored)) && stored[0] != L'\0' &&
            !CProtectedText::Unprotect(stored, szProxyPassword, ARRAYSIZE(szProxyPassword)))
        {
            // An older plain value: taken as it is, protected at the next save.
            CopyCut(szProxyPassword, stored);
        }
        // The buffer may have held the password in plain form, so it is wiped on both paths.
        SecureZeroMemory(stored, sizeof(stored));
    }
}

// Mirrors LoadParameter key by key, and a value name must match in both to survive a restart.
// Members are written without range checks, as loading applies the limits. A key that does not
// open is skipped and the rest are still written.
void CParameterGlobal::SaveParameter()
{
    CKivRegKey key;
    if (key.OpenRegKey(kKeyInterface, true))
    {
        key.WriteValue(L"SalienceTable", bSalienceTable);
        key.WriteValue(L"FullScreenBrowse", bFullScreenBrowse);
        key.WriteValue(L"RenderColorH", wRenderColorH);
        key.WriteValue(L"RenderColorS", EncodeColorShift(dRenderColorS));
        key.WriteValue(L"RenderColorB", EncodeColorShift(dRenderColorB));
    }

    if (key.OpenRegKey(kKeyGlobal, true))
    {
        key.WriteValue(L"LogonAuto", bLogonAuto);
        key.WriteValue(L"WriteCookie", bWriteCookie);
        key.WriteValue(L"InviteMode", cbInviteMode);
        key.WriteValue(L"MessageMode", cbMessageMode);
        key.WriteValue(L"ActionHitAutoJoin", cbActionHitAutoJoin);
        key.WriteValue(L"ActionLeftDoubleList", cbActionLeftDoubleList);
        key.WriteValue(L"LimitDetest", bLimitDetest);
        key.WriteValue(L"LimitSameIP", bLimitSameIP);
        key.WriteValue(L"NotifyUserInOut", bNotifyUserInOut);
        key.WriteValue(L"NotifyFriendCome", bNotifyFriendCome);
        key.WriteValue(L"AllowSound", bAllowSound);
        key.WriteValue(L"AllowBackMusic", bAllowBackMusic);
        key.WriteValue(L"AutoSitDown", bAutoSitDown);
        key.WriteValue(L"AutoShowWhisper", bAutoShowWhisper);
        key.WriteValue(L"SaveWhisperChat", bSaveWhisperChat);
        key.WriteValue(L"SendWhisperByEnter", bSendWhisperByEnter);
        key.WriteValue(L"BossHotKey", wBossHotKey);
        key.WriteValue(L"WhisperHotKey", wWhisperHotKey);
        key.WriteValue(L"ChatTX", crChatTX);
        key.WriteValue(L"WhisperTX", crWhisperTX);
    }

    if (key.OpenRegKey(kKeyProxy, true))
    {
        key.WriteValue(L"ProxyType", cbProxyType);
        key.WriteValue(L"ProxyPort", wProxyPort);
        WriteText(key, L"UserName", szProxyUser);
        WriteText(key, L"ProxyServer", szProxyServer);

        WCHAR password[ARRAYSIZE(szProxyPassword)];
        // Protect gets a terminated copy, since callers fill the member directly. The copy is
        // wiped below, once the protected form is written.
        CopyCut(password, szProxyPassword);
        WCHAR stored[CProtectedText::MAX_STORED] = {};
        // When protection fails the value is emptied: a secret is never stored plain.
        CProtectedText::Protect(password, stored, ARRAYSIZE(stored));
        // Written even when empty, so clearing the password also replaces the one stored before.
        key.WriteString(L"Password", stored);
        SecureZeroMemory(password, sizeof(password));
    }
    key.Close();

    // Covers only games requested through GetParameterGame in this object's lifetime. The server
    // map has no such pass, so table passwords are not written to the registry.
    for (INT i = 0; i < m_ParameterGameMap.GetCount(); ++i) m_ParameterGameMap[i].pParameterGame->SaveParameter();
}

CParameterGame* CParameterGlobal::GetParameterGame(const tagGameKind* pGameKind)
{
    if (pGameKind == nullptr) return nullptr;
    // The record comes from a peer: its name need not be terminated.
    WCHAR process[ARRAYSIZE(pGameKind->szProcessName) + 1] = {};
    // Copies the field whole into a buffer one character longer; that last character stays zero
    // and ends the text even when the field is full.
    std::memcpy(process, pGameKind->szProcessName, sizeof(pGameKind->szProcessName));
    return GetParameterGame(pGameKind->wKindID, process);
}

// Finds the settings by kind id alone, creating and loading them at the first request. The process
// name matters only then: a later call with the same id and another name gets the existing object.
// The caller must not delete the result, and null means that memory ran out or the map could not
// grow.
CParameterGame* CParameterGlobal::GetParameterGame(WORD wKindID, LPCWSTR pszProcessName)
{
    for (INT i = 0; i < m_ParameterGameMap.GetCount(); ++i)
        if (m_ParameterGameMap[i].wKindID == wKindID) return m_ParameterGameMap[i].pParameterGame;

    CParameterGame* game = new (std::nothrow) CParameterGame;
    if (game == nullptr) return nullptr;
    // Must come before LoadParameter, which returns at once while the key name is empty.
    game->InitParameter(pszProcessName);
    game->LoadParameter();
    try
    {
        m_ParameterGameMap.Add(tagGameEntry{wKindID, game});
    }
    catch (const CException&)
    {
        // The map did not take the entry, so the destructor would never reach this object.
        delete game;
        return nullptr;
    }
    return game;
}

CParameterServer* CParameterGlobal::GetParameterServer(const tagGameServer* pGameServer)
{
    if (pGameServer == nullptr) return nullptr;
    // Only the id is used, so records with the same server id share one settings object.
    return GetParameterServer(pGameServer->wServerID);
}

// Like the game lookup, but nothing is loaded: a new server starts with no password. Later calls
// return the same object, so what a caller sets lasts as long as this global object.
CParameterServer* CParameterGlobal::GetParameterServer(WORD wServerID)
{
    for (INT i = 0; i < m_ParameterServerMap.GetCount(); ++i)
        if (m_ParameterServerMap[i].wServerID == wServerID) return m_ParameterServerMap[i].pParameterServer;

    CParameterServer* server = new (std::nothrow) CParameterServer;
    if (server == nullptr) return nullptr;
    try
    {
        m_ParameterServerMap.Add(tagServerEntry{wServerID, server});
    }
    catch (const CException&)
    {
        // Same ownership rule as for games: until the entry is in the map, the object belongs to
        // this method.
        delete server;
        return nullptr;
    }
    return server;
}
