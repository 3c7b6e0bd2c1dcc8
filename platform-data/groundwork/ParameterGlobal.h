// The lobby's options in the registry, with per-game and per-server options.
#pragma once

#include <windows.h>

#include "platform-data/groundwork/GroundworkApi.h"
#include "shared/KivArray.h"

// Server-list records of shared/ServerListRecords.h.
struct tagGameKind;
struct tagGameServer;

// One game's room filters, under "<key name>\ServerOption".
class GROUNDWORK_API CParameterGame
{
public:
    WORD wMinWinRate;
    BYTE bLimitWinRate;
    WORD wMaxFleeRate;
    BYTE bLimitFleeRate;
    LONG lMaxGameScore;
    LONG lMinGameScore;
    BYTE bLimitGameScore;

protected:
    WCHAR m_szRegKeyName[16];

public:
    CParameterGame();
    CParameterGame(const CParameterGame& other);
    CParameterGame& operator=(const CParameterGame& other);
    virtual ~CParameterGame();

    // Key name: the file name up to its first "." and at most 15 characters.
    // Always true. A name that would leave the game's own key (empty, or holding a
    // path separator) gives an empty key name, and such an object is never loaded
    // or saved.
    bool InitParameter(LPCWSTR pszProcessName);
    LPCWSTR GetRegKeyName() const { return m_szRegKeyName; }

    void DefaultParameter();
    // Nothing changes when the key is missing.
    void LoadParameter();
    void SaveParameter();
};

// One room's options; never stored.
class GROUNDWORK_API CParameterServer
{
public:
    BYTE bTakePassword;
    WCHAR szPassword[33];

    CParameterServer();
    CParameterServer(const CParameterServer& other);
    CParameterServer& operator=(const CParameterServer& other);
    virtual ~CParameterServer();

    void DefaultParameter();
};

class GROUNDWORK_API CParameterGlobal
{
public:
    // Options; every BYTE holds 0 or 1 unless said otherwise.
    BYTE bLogonAuto;
    BYTE bWriteCookie;
    BYTE bRememberPassword;       // not stored
    BYTE cbInviteMode;            // 0 anybody, 1 none, 2 friends only
    BYTE cbMessageMode;           // 0 anybody, 1 not detested, 2 friends only, 3 none
    BYTE cbActionHitAutoJoin;     // 3 or 4
    BYTE cbActionLeftDoubleList;  // 0, 1 or 2
    WORD wMissionCloseDelay;      // not stored
    WORD wReserveDelay;           // not stored
    BYTE bLimitDetest;
    BYTE bLimitSameIP;
    BYTE bNotifyUserInOut;
    BYTE bNotifyFriendCome;
    BYTE bSalienceTable;
    BYTE bFullScreenBrowse;
    BYTE bAllowSound;
    BYTE bAllowBackMusic;
    BYTE bAutoSitDown;
    BYTE bAutoShowWhisper;
    BYTE bSaveWhisperChat;
    BYTE bSendWhisperByEnter;
    WORD wBossHotKey;             // virtual key in the low byte, modifiers (2 = Ctrl) high
    WORD wWhisperHotKey;
    DWORD crChatTX;
    DWORD crWhisperTX;
    WORD wRenderColorH;
    double dRenderColorS;
    double dRenderColorB;
    BYTE cbProxyType;             // 0 none .. 3
    WORD wProxyPort;
    WCHAR szProxyUser[32];
    WCHAR szProxyPassword[32];    // plain in memory only
    WCHAR szProxyServer[32];

protected:
    struct tagGameEntry
    {
        WORD wKindID;
        CParameterGame* pParameterGame;
    };
    struct tagServerEntry
    {
        WORD wServerID;
        CParameterServer* pParameterServer;
    };
    // Owned objects, by kind id and by server id.
    CKivArray<tagGameEntry> m_ParameterGameMap;
    CKivArray<tagServerEntry> m_ParameterServerMap;

public:
    BYTE bShowLoadWords;          // not stored

public:
    CParameterGlobal();
    CParameterGlobal(const CParameterGlobal&) = delete;
    CParameterGlobal& operator=(const CParameterGlobal&) = delete;
    virtual ~CParameterGlobal();

    // Null before construction; never creates one.
    static CParameterGlobal* GetInstance();

    // Every member's default but bShowLoadWords; the maps stay.
    void DefaultParameter();
    // The colour scheme comes back within its ranges: hue 0..360, saturation shift -1..1,
    // brightness shift -0.2..0.2.
    void LoadParameter();
    // Writes every stored option, then every game's options.
    void SaveParameter();

    // Found by the kind id, else made, named after the client program, loaded and kept.
    // Null for a null kind or when none can be made.
    CParameterGame* GetParameterGame(const tagGameKind* pGameKind);
    CParameterGame* GetParameterGame(WORD wKindID, LPCWSTR pszProcessName);
    // Found by the server id, else made with zero values and kept.
    CParameterServer* GetParameterServer(const tagGameServer* pGameServer);
    CParameterServer* GetParameterServer(WORD wServerID);

    // The stored forms of the two colour shifts: (shift + 1) x 100 rounded to the
    // nearest, and back as stored x 0.01 - 1.
    static DWORD EncodeColorShift(double dShift);
    static double DecodeColorShift(DWORD dwStored);

protected:
    static CParameterGlobal* m_pParameterGlobal;
};
