#pragma once
// The client kernel of a table game: its end of the channel to the lobby, the table's
// users, the configuration and the game clock. Made by CreateClientKernel of
// Tableshell.dll and reached through IClientKernel. Slot order of every interface here is
// binary contract: do not reorder.
#include <windows.h>

#include "game-frame/include/TableshellApi.h"
#include "lobby-controls/chat/RichEditMessage.h" // IStringMessage, the side panel's chat view
#include "platform-data/rosterly/UserItem.h"
#include "shared/ComponentLoader.h"
#include "shared/IUnknownEx.h"
#include "shared/RoomRecords.h" // tagColumnItem, tagPropertyInfo

#include <cstddef>

// {A6DA55AE-784B-44FA-BEAD-D8C4AB2B9C27}
inline constexpr GUID IID_IClientKernel = {
    0xA6DA55AE, 0x784B, 0x44FA, {0xBE, 0xAD, 0xD8, 0xC4, 0xAB, 0x2B, 0x9C, 0x27}};
// {FEC3BD90-2BA4-4DC4-AE2C-D75B0CE159ED}
inline constexpr GUID IID_IClientKernelSink = {
    0xFEC3BD90, 0x2BA4, 0x4DC4, {0xAE, 0x2C, 0xD7, 0x5B, 0x0C, 0xE1, 0x59, 0xED}};
// {6CFEDEE7-4ACB-4AE1-8492-E8498760FF6F}
inline constexpr GUID IID_IUserEventSink = {
    0x6CFEDEE7, 0x4ACB, 0x4AE1, {0x84, 0x92, 0xE8, 0x49, 0x87, 0x60, 0xFF, 0x6F}};
// {208765BA-482C-494B-A763-06E3409BCDCA}
inline constexpr GUID IID_IClientPropertySink = {
    0x208765BA, 0x482C, 0x494B, {0xA7, 0x63, 0x06, 0xE3, 0x40, 0x9B, 0xCD, 0xCA}};
// {133BFAEB-B7E3-4F18-AEDF-516ABA26D788}: the kernel's identification text.
inline constexpr GUID IID_IClientKernelStamp = {
    0x133BFAEB, 0xB7E3, 0x4F18, {0xAE, 0xDF, 0x51, 0x6A, 0xBA, 0x26, 0xD7, 0x88}};

constexpr LPCWSTR TABLESHELL_MODULE_NAME = L"Tableshell.dll";

// What the frame tells the game server in its game option (100/1).
constexpr DWORD FRAME_PROTOCOL_VERSION = KIV_PRODUCT_VERSION; // 0x06060003

// The user right that shows a game's administrator button.
constexpr DWORD UR_GAME_ADMINISTRATOR = 0x20000000;
// Server rules the kernel reads are the room's: SR_AVERT_CHEAT_MODE (the title names no
// table) and SR_PRIZE_POOL (shared/RoomRecords.h).
// The server type of match rooms (6/100 before closing); type 1 forbids looking on.
constexpr WORD SERVER_TYPE_NO_LOOKON = 1;
constexpr WORD SERVER_TYPE_MATCH = 4;

#pragma pack(push, 1)

// The own user at the table: from 3/102, rights from 3/107.
struct tagUserAttribute
{
    DWORD dwUserID;
    WORD wTableID;
    WORD wChairID;
    DWORD dwUserRight;
    DWORD dwMasterRight;
};

// What the game registers with SetGameAttribute.
struct tagGameAttribute
{
    WORD wKindID;
    WORD wChairCount;
    DWORD dwClientVersion;
    WCHAR szGameName[32];
};

// The room the table belongs to: from 3/102.
struct tagServerAttribute
{
    WORD wKindID;
    WORD wServerID;
    WORD wServerType;
    WORD wReserved1;
    DWORD dwServerRule;
    WCHAR szServerName[32];
    WORD wEntryWord;   // passed on from 3/102
    WORD wReserved2;
    DWORD dwEntryValue; // passed on from 3/102
};

// Frame command 100/1: sent once per configuration, after 3/104.
struct tagIPCGameOption
{
    BYTE cbAllowLookon;
    DWORD dwFrameVersion; // FRAME_PROTOCOL_VERSION
    DWORD dwClientVersion;
};

#pragma pack(pop)

static_assert(sizeof(tagUserAttribute) == 16);
static_assert(sizeof(tagGameAttribute) == 72);
static_assert(sizeof(tagServerAttribute) == 84);
static_assert(offsetof(tagServerAttribute, dwServerRule) == 8);
static_assert(offsetof(tagServerAttribute, szServerName) == 12);
static_assert(offsetof(tagServerAttribute, wEntryWord) == 76);
static_assert(offsetof(tagServerAttribute, dwEntryValue) == 80);
static_assert(sizeof(tagIPCGameOption) == 9);

// The user events of the table; lookon is true for a user whose status is US_LOOKON.
struct IUserEventSink : public IUnknownEx
{
    virtual void OnEventUserEnter(IClientUserItem* pIClientUserItem, bool bLookonUser) = 0;
    virtual void OnEventUserLeave(IClientUserItem* pIClientUserItem, bool bLookonUser) = 0;
    virtual void OnEventUserScore(IClientUserItem* pIClientUserItem, bool bLookonUser) = 0;
    virtual void OnEventUserStatus(IClientUserItem* pIClientUserItem, bool bLookonUser) = 0;
    virtual void OnEventUserAttrib(IClientUserItem* pIClientUserItem, bool bLookonUser) = 0;
    virtual void OnEventCustomFace(IClientUserItem* pIClientUserItem, bool bLookonUser) = 0;

protected:
    ~IUserEventSink() = default;
};

// The game items' answers (the frame window).
struct IClientPropertySink : public IUnknownEx
{
    virtual bool OnPropertySuccess(LPCWSTR pszSourceNickName, DWORD dwSourceUserID, DWORD dwTargetUserID,
                                   WORD wPropertyIndex, WORD wPropertyCount) = 0;
    virtual bool OnPropertyFailure(LONG lErrorCode, LPCWSTR pszDescribeString) = 0;

protected:
    ~IClientPropertySink() = default;
};

// The kernel's one sink, the frame service.
struct IClientKernelSink : public IUnknownEx
{
    // The own user left the table: the game returns to its start.
    virtual void ResetGameClient() = 0;
    // The client must close.
    virtual void CloseGameClient() = 0;
    // The configuration is complete (3/104).
    virtual bool OnSchemeFinish() = 0;
    // The user list's columns (at most 32) and the item table (at most 128).
    virtual bool SchemeColumnItem(const tagColumnItem* pColumnItem, BYTE cbColumnCount) = 0;
    virtual bool SchemePropertyInfo(const tagPropertyInfo* pPropertyInfo, BYTE cbPropertyCount) = 0;
    // A server command (main 100 or 200); false for a game command closes the client.
    virtual bool OnEventSocket(WORD wMainCmdID, WORD wSubCmdID, VOID* pData, WORD wDataSize) = 0;
    // Never called by the kernel.
    virtual bool OnEventProcess(WORD wMainCmdID, WORD wSubCmdID, VOID* pData, WORD wDataSize) = 0;
    virtual bool OnEventLookonMode(VOID* pData, WORD wDataSize) = 0;
    virtual bool OnEventSceneMessage(BYTE cbGameStatus, bool bLookonUser, VOID* pData, WORD wDataSize) = 0;
    virtual bool OnEventGameClockKill(WORD wChairID) = 0;
    // False stops the clock.
    virtual bool OnEventGameClockInfo(WORD wChairID, UINT nElapse, WORD wClockID) = 0;
    virtual bool OnGameOptionChange() = 0;

protected:
    ~IClientKernelSink() = default;
};

struct IClientKernel : public IUnknownEx
{
    // Parses "/Transmittal:<lobby window>", loads Conduit and the game user manager and
    // opens the channel; without a lobby window the client runs alone (single mode).
    virtual bool InitClientKernel(LPCWSTR pszCommandLine) = 0;
    // Each queries its interface (version KIV_INTERFACE_VERSION); null clears, except for
    // the user-event sinks, which RemoveUserEventSink takes out again.
    virtual bool AddUserEventSink(IUnknownEx* pIUnknownEx) = 0;
    virtual bool SetStringMessage(IUnknownEx* pIUnknownEx) = 0;
    virtual bool SetClientKernelSink(IUnknownEx* pIUnknownEx) = 0;
    virtual bool SetClientPropertySink(IUnknownEx* pIUnknownEx) = 0;
    virtual bool SetGameAttribute(WORD wKindID, WORD wChairCount, DWORD dwClientVersion, HICON hIcon,
                                  LPCWSTR pszGameName) = 0;
    // 2/1 and 2/2; false in single mode.
    virtual bool ConnectLobby() = 0;
    virtual bool DisconnectLobby() = 0;

    virtual tagUserAttribute* GetUserAttribute() = 0;
    virtual tagGameAttribute* GetGameAttribute() = 0;
    virtual tagServerAttribute* GetServerAttribute() = 0;

    virtual bool IsSingleMode() = 0;
    virtual bool IsLookonMode() = 0;
    virtual bool IsAllowLookon() = 0;
    virtual bool IsConfigReady() = 0;
    virtual BYTE GetGameStatus() = 0;
    virtual void SetGameStatus(BYTE cbGameStatus) = 0;

    virtual WORD GetMeChairID() = 0;
    virtual IClientUserItem* GetMeUserItem() = 0;
    virtual IClientUserItem* GetTableUserItem(WORD wChairID) = 0;
    virtual IClientUserItem* SearchTableUserItem(DWORD dwUserID) = 0;
    virtual IClientUserItem* SearchUserItemByGameID(DWORD dwGameID) = 0;
    virtual IClientUserItem* SearchUserItemByNickName(LPCWSTR pszNickName) = 0;
    virtual IClientUserItem* EnumLookonUserItem(WORD wIndex) = 0;

    // A server command through the lobby (channel 1/1); at most IPC_SOCKET_PAYLOAD_MAX
    // bytes of data pass one packet.
    virtual bool SendSocketData(WORD wMainCmdID, WORD wSubCmdID, VOID* pData, WORD wDataSize) = 0;
    virtual bool SendSocketData(WORD wMainCmdID, WORD wSubCmdID) = 0;
    // A channel packet to the lobby, queued there; SendProcessCommand is handled at once.
    virtual bool SendProcessData(WORD wMainCmdID, WORD wSubCmdID, VOID* pData, WORD wDataSize) = 0;
    virtual bool SendProcessData(WORD wMainCmdID, WORD wSubCmdID) = 0;
    virtual bool SendProcessCommand(WORD wMainCmdID, WORD wSubCmdID, VOID* pData, WORD wDataSize) = 0;

    virtual bool SendUserReady(VOID* pData, WORD wDataSize) = 0;
    virtual bool SendUserLookon(DWORD dwUserID, bool bAllowLookon) = 0;
    virtual bool SendUserExpression(DWORD dwTargetUserID, WORD wItemIndex) = 0;
    virtual bool SendUserChatMessage(DWORD dwTargetUserID, LPCWSTR pszChatString, COLORREF crColor) = 0;

    // Flashes the main window unless the focus is inside it.
    virtual void ActiveTableshell() = 0;
    // The view position of a chair: the own chair sits at count / 2.
    virtual WORD SwitchViewChairID(WORD wChairID) = 0;

    // The one game clock of the table (0 / INVALID_CHAIR: none).
    virtual UINT GetClockID() = 0;
    virtual WORD GetClockChairID() = 0;
    virtual void KillGameClock(WORD wClockID) = 0;
    virtual void SetGameClock(WORD wChairID, WORD wClockID, UINT nElapse) = 0;

    virtual IStringMessage* GetStringMessage() = 0;
    virtual bool GameOptionChange() = 0;

    // Drops every registration of a user-event sink, given as it was added or as its
    // IUserEventSink; false when it was not registered. Asks the object nothing, so a
    // destructor may call it. During a delivery the event still reaches every other sink
    // once, and the removed one no more.
    virtual bool RemoveUserEventSink(IUnknownEx* pIUnknownEx) = 0;

protected:
    ~IClientKernel() = default;
};

// The kernel's identification text: 36 characters in GUID form.
struct IClientKernelStamp : public IUnknownEx
{
    virtual LPCWSTR GetKernelStamp() = 0;

protected:
    ~IClientKernelStamp() = default;
};

class CClientKernelHelper : public CComponentLoader<IClientKernel>
{
public:
    CClientKernelHelper()
        : CComponentLoader(IID_IClientKernel, KIV_INTERFACE_VERSION, TABLESHELL_MODULE_NAME, "CreateClientKernel")
    {
    }
};
