// CRoomView: the window of one entered game server (a room), hosted by the main frame as
// a tab page. It owns what lives only while the user is in the room: its own connection
// to the game server, the room's users, the table grid, the user and appointment lists,
// the chat, the connection status window and the game-client launcher.
//
// The frame creates the view (dialog 169, a hidden child), then calls ConnectServer. The
// view logs on over its socket; when the logon has finished it asks the frame to make it
// a tab (ActiveRoomView). It closes itself by posting WM_COMMAND 32794, which ends in the
// frame's DeleteRoomView; the view deletes itself once its window is gone.
//
// Every server message goes through one dispatcher over the room's message table: a
// message that breaks its rule never reaches a handler, and a handler that finds an index
// the room does not have refuses it the same way. The connection is never dropped for a
// message the room refuses.
#pragma once

#include <winsock2.h>
#include <windows.h>

#include "lobby-controls/chat/ChatControl.h"
#include "lobby-controls/chat/RichEditMessage.h"
#include "lobby-controls/userlist/UserListControl.h"
#include "lobby-controls/web/FlashControl.h"
#include "lobby/room/ChatHistory.h"
#include "lobby/room/ClientLauncher.h"
#include "lobby/room/DlgLinkStatus.h"
#include "lobby/room/DlgSearchTable.h"
#include "lobby/room/DlgUserInfoCard.h"
#include "lobby/room/RoomMenuItems.h"
#include "lobby/room/RoomViewChannelPort.h"
#include "lobby/room/TableGridView.h"
#include "platform-data/rosterly/RosterlyApi.h"
#include "platform/framework/CommonCtrls.h"
#include "platform/framework/Dialog.h"
#include "platform/wirebox/Wirebox.h"
#include "items/Wares.h" // the item bar, its sink and the horn dialog
#include "shared/GameTrumpetSink.h" // the horn dialog calls its owner
#include "shared/KivArray.h"
#include "shared/RoomRecords.h"
#include "shared/ServerListRecords.h"
#include "shared/wire/WireDispatch.h"
#include "ui/skin/Encircle.h"
#include "ui/skin/SkinButton.h"
#include "ui/skin/SkinEdit.h"
#include "ui/skin/SkinSplitter.h"

class CDlgManageUser;
class CDlgServerConfig;
class CExpression;
class CGameServerEntry;
class CSkinMenu;
class CParameterGame;
class CParameterServer;
struct tagExpressionInfo;

// {E1A242F0-ED48-47C0-A4A9-0B6F902F12BD}
inline constexpr GUID IID_IRoomView = {
    0xE1A242F0, 0xED48, 0x47C0, {0xA4, 0xA9, 0x0B, 0x6F, 0x90, 0x2F, 0x12, 0xBD}};
// {61EC395E-CB90-4965-B581-5B22498ADD6E}
inline constexpr GUID IID_IClientLauncherSink = {
    0x61EC395E, 0xCB90, 0x4965, {0xB5, 0x81, 0x5B, 0x22, 0x49, 0x8A, 0xDD, 0x6E}};

// The room's identity part. Release deletes the whole view.
struct IRoomView : public IUnknownEx
{
protected:
    ~IRoomView() = default;
};

// What the game-client launcher tells its room.
struct IClientLauncherSink : public IUnknownEx
{
    virtual void OnEventProcessError() = 0;
    virtual void OnEventProcessClose(DWORD dwExitCode) = 0;
    virtual void OnEventProcessReady(bool bAlreadyRunning) = 0;
    virtual void OnEventProcessData(WORD wMainCmdID, WORD wSubCmdID, void* pData, WORD wDataSize) = 0;

protected:
    ~IClientLauncherSink() = default;
};

// Window messages of a private-chat window to its room (wParam: the partner's user item).
constexpr UINT WM_WHISPER_TOGGLE_FRIEND = 1424;
constexpr UINT WM_WHISPER_TOGGLE_DETEST = 1425;

// Menu commands the room handles in this build.
constexpr UINT IDM_ROOM_CLOSE = 32794;
constexpr UINT IDM_ROOM_GAME_RULE = 32798;
constexpr UINT IDM_ROOM_GAME_CHART = 32799;
constexpr UINT IDM_ROOM_SET_FRIEND = 32801;
constexpr UINT IDM_ROOM_SET_DETEST = 32802;

// Service status of a room.
constexpr DWORD ROOM_STATUS_NONE = 0;
constexpr DWORD ROOM_STATUS_ENTERING = 1;
constexpr DWORD ROOM_STATUS_LOGON_SENT = 2;
constexpr DWORD ROOM_STATUS_LOGON_OK = 3;
constexpr DWORD ROOM_STATUS_SERVING = 4;
constexpr DWORD ROOM_STATUS_FAILED = 5;

class CRoomView;

// What a room does outside itself: the view itself, the message boxes, the shell's web
// pages, the client download queue and the custom-face cache. Each may be replaced on its
// own (a test's kit writes the boxes down and answers them); the frame makes every room
// through its kit and hands the kit to it.
class CRoomViewKit
{
public:
    virtual ~CRoomViewKit() = default;

    // The view the frame enters a room with (a CRoomView with this kit); the frame makes its
    // window and owns it from then on.
    virtual CRoomView* CreateRoomView();
    // The skinned message box over pOwner (null: no owner); the pressed button.
    virtual int ShowMessage(CWnd* pOwner, LPCWSTR pszCaption, LPCWSTR pszText, UINT uType, UINT nElapse);
    // Opens an http:// or https:// address in the system's browser; anything else is dropped.
    virtual void OpenWebPage(LPCWSTR pszURL);
    virtual void QueueClientDownload(LPCWSTR pszKindName, LPCWSTR pszProcessName, WORD wGameID, WORD wServerID);
    virtual void PreLoadCustomFace(DWORD dwUserID, DWORD dwCustomID, LPCWSTR pszFaceURL);
    // An http:// or https:// address in the lobby's browser page; anything else is dropped.
    virtual void OpenBrowserPage(LPCWSTR pszURL);
    // A room's bank reply to the lobby's bank window; false when no window takes it.
    virtual bool ForwardInsureMessage(WORD wMainCmdID, WORD wSubCmdID, const void* pData, WORD wDataSize);
    // The table password prompt over pOwner: true with the typed text (at most 32
    // characters) in szPassword, false for Cancel.
    virtual bool AskTablePassword(CWnd* pOwner, LPCWSTR pszPrompt, WCHAR szPassword[33]);
    // Plays a WAVE resource of the lobby's program, from memory and without waiting; false
    // when the program has no such sound or the system cannot play it.
    virtual bool PlayLobbySound(LPCWSTR pszResource);

    static CRoomViewKit* GetDefaultKit();
};

// What the table search asks for and what it found (found: 0xFFFF, 0xFFFF for nothing).
struct tagSearchTable
{
    BYTE bOneNull;     // a table with exactly one empty chair
    BYTE bTwoNull;     // a table with exactly two empty chairs
    BYTE bAllNull;     // an empty table
    BYTE bNotFull;     // any table that is neither full nor empty
    BYTE bFilterPass;  // skip tables with a password
    BYTE bAppointment; // appointment tables only (0: ordinary tables only)
    WORD wStartTableID;
    WORD wResultTableID;
    WORD wResultChairID;
};

// The room's splitter ranges for its client size (cx, cy) and the main frame's client width.
struct tagRoomSplitterRange
{
    int nVerticalMin;
    int nVerticalMax;
    int nHorizontalMin;
    int nHorizontalMax;
};

class CRoomView : public CDialog,
                  public IRoomView,
                  public ITCPSocketSink,
                  public ISplitterEvent,
                  public ITableGridViewSink,
                  public IUserManagerSink,
                  public IClientLauncherSink,
                  public IChatControlSink,
                  public ILinkStatusCancelSink,
                  public IFlashControlSink,
                  public IGameTrumpetSink,
                  public IWaresSink,
                  public ITableSearchHost
{
public:
    explicit CRoomView(CRoomViewKit* pKit = nullptr);
    ~CRoomView() override;
    CRoomView(const CRoomView&) = delete;
    CRoomView& operator=(const CRoomView&) = delete;

    static tagRoomSplitterRange GetSplitterRange(int cx, int cy, int nFrameWidth);

    // IUnknownEx, for every part
    void Release() override;
    void* QueryInterface(REFGUID guid, DWORD version) override;

    // Operations the frame and the room's windows call, in this order after the dialog's.
    virtual bool CheckPropertyTarget(LPCWSTR pszNickName, const tagPropertyInfo* pPropertyInfo, WCHAR szMessage[128]);
    virtual bool SendPropertyData(void* pData, WORD wDataSize, WORD wReserved);
    IClientUserItem* GetMeUserItem() override { return m_pIMySelfUserItem; }
    virtual void OnExpressionSelect(CExpression* pExpression, tagExpressionInfo* pExpressionInfo);
    virtual void TrackUserListMenu(IClientUserItem* pIClientUserItem[], WORD wItemCount);
    virtual void TrackUserItemMenu(IClientUserItem* pIClientUserItem);
    virtual void TrackTableUserMenu(IClientUserItem* pIClientUserItem);
    virtual WORD GetServerID() { return m_GameServer.wServerID; }
    virtual WORD GetServerType() { return m_wServerType; }
    virtual DWORD GetServerRule() { return m_dwServerRule; }
    virtual LPCWSTR GetKindName() { return m_GameKind.szKindName; }
    virtual WORD GetKindID() { return m_GameKind.wKindID; }
    virtual LPCWSTR GetServerName() { return m_GameServer.szServerName; }
    virtual DWORD GetServiceStatus() { return m_dwServiceStatus; }
    virtual CParameterGame* GetParameterGame() { return m_pParameterGame; }
    virtual CParameterServer* GetParameterServer() { return m_pParameterServer; }

    // Entering: false with the text the frame shows (GetRaisedText), nothing connected.
    bool ConnectServer(CGameServerEntry* pServerEntry, WORD wEntryWord, DWORD dwEntryValue);
    // Why the window's initialisation or the entering failed; empty when they did not.
    LPCWSTR GetRaisedText() const { return m_szRaisedText; }
    void SetServiceStatus(DWORD dwServiceStatus) { m_dwServiceStatus = dwServiceStatus; }
    bool IsPlayingGame();
    void UpdateUserCustomFace(DWORD dwUserID, DWORD dwCustomID, const tagCustomFaceInfo& CustomFaceInfo);
    void NotifyBossKey(bool bHidden);

    // ITCPSocketSink
    bool OnEventTCPSocketLink(WORD wSocketID, INT nErrorCode) override;
    bool OnEventTCPSocketShut(WORD wSocketID, BYTE cbShutReason) override;
    bool OnEventTCPSocketRead(WORD wSocketID, TCP_Command Command, VOID* pData, WORD wDataSize) override;

    // ISplitterEvent
    void OnSplitterEvent(UINT uControlID, int nXPos, int nYPos) override;

    // ITableGridViewSink (RoomViewSeats.cpp)
    void OnTableDoubleClick(WORD wTableID) override;
    void OnTableLeftClick(WORD wTableID, WORD wChairID) override;
    void OnTableRightClick(WORD wTableID, WORD wChairID) override;
    void OnTableButtonClick(BYTE cbButton) override;

    // IUserManagerSink
    void OnEventUserItemActive(IClientUserItem* pIClientUserItem) override;
    void OnEventUserItemDelete(IClientUserItem* pIClientUserItem) override;
    void OnEventCustomFaceUpdate(IClientUserItem* pIClientUserItem) override;
    void OnEventUserAttribUpdate(IClientUserItem* pIClientUserItem, const tagUserAttrib& OldAttrib) override;
    void OnEventUserStatusUpdate(IClientUserItem* pIClientUserItem, const tagUserStatus& OldStatus) override;
    void OnEventUserScoreUpdate(IClientUserItem* pIClientUserItem, const tagUserScore& OldScore) override;

    // IClientLauncherSink
    void OnEventProcessError() override;
    void OnEventProcessClose(DWORD dwExitCode) override;
    void OnEventProcessReady(bool bAlreadyRunning) override;
    void OnEventProcessData(WORD wMainCmdID, WORD wSubCmdID, void* pData, WORD wDataSize) override;

    // IChatControlSink
    void OnChangeChatTarget(IClientUserItem* pIClientUserItem) override;
    // ILinkStatusCancelSink
    void OnLinkStatusCancel() override;
    // IFlashControlSink
    void OnEventFlashFinish() override;
    // IGameTrumpetSink
    bool OnEventUseProperty(WORD wPropertyIndex) override;

    // The server messages the room handles, over GetRoomClientTable().
    static const CWireDispatcher<CRoomView>& ServerMessages();

    // What the room shows, for its owner and for tests.
    IFoyerUserManager* GetUserManager() { return m_PlazaUserManagerModule.GetInterface(); }
    CUserListControl& GetUserListControl() { return m_UserListControl; }
    CUserListControl& GetAppointmentList() { return m_AppointmentList; }
    CTableGridView& GetTableGridView() { return m_TableGridView; }
    // User search: the level names of this room's users in the search's local rows.
    IGameLevelParser* GetSearchLevelParser() { return m_GameLevelParserModule.GetInterface(); }
    CRichEditMessage& GetChatMessage() { return m_ChatMessage; }
    CDlgLinkStatus& GetLinkStatus() { return m_DlgLinkStatus; }
    CSkinSplitter& GetVerticalSplitter() { return m_VorSplitter; }
    CSkinSplitter& GetHorizontalSplitter() { return m_HorSplitter; }
    CClientLauncher& GetClientLauncher() { return m_ClientLauncher; }
    DWORD GetUserRight() const { return m_dwUserRight; }
    DWORD GetMasterRight() const { return m_dwMasterRight; }
    BYTE GetColumnCount() const { return m_cbColumnCount; }
    bool IsUserListHidden() const { return m_bHideUserList != 0; }
    WORD GetRequestTableID() const { return m_wReqTableID; }
    WORD GetRequestChairID() const { return m_wReqChairID; }
    // Private-chat windows: the room's socket they send through and the kit of its boxes.
    ITCPSocket* GetRoomSocket() { return m_TCPSocketModule.GetInterface(); }
    CRoomViewKit* GetRoomKit() const { return m_pKit; }

    // Seating (RoomViewSeats.cpp). Chair 100 is a table as a whole; table and chair 0xFFFF
    // let the server choose. False when refused (a box may have said why) or not sent.
    bool PerformSitDown(WORD wTableID, WORD wChairID, bool bAskPassword, bool bMatch);
    bool PerformLookon(WORD wTableID, WORD wChairID);
    bool PerformStandUp(WORD wTableID, WORD wChairID);
    // The own table rules against the players at the table; false with szDescribe telling
    // why (empty when nothing is to be shown).
    bool EfficacyTableRule(WORD wTableID, WORD wChairID, bool bSkipCheck, WCHAR szDescribe[128]);
    void SearchGameTable(tagSearchTable& SearchTable);
    // The own appointment setting that sit-down requests carry (the appointment filter's).
    void SetAppointmentSetting(const tagUserMatchSetting& setting) { m_AppointmentSetting = setting; }
    // The user actions of the menus, on one user.
    // Shows where the user sits: the room's tab, the table flashed, the user's list row.
    void LocateUser(IClientUserItem* pIClientUserItem);
    void InviteUser(IClientUserItem* pIClientUserItem);
    void LookonUser(IClientUserItem* pIClientUserItem);
    void PlayWithUser(IClientUserItem* pIClientUserItem);
    void KickUser(IClientUserItem* pIClientUserItem);
    void CallUser(IClientUserItem* pIClientUserItem);

    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    // The user list's double click opens the user card (RoomViewCard.cpp).
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    BOOL OnEraseBkgnd(CDC* pDC) override;
    void OnSize(UINT nType, int cx, int cy) override;
    void OnDestroy() override;
    void PostNcDestroy() override;

private:
    using CUserItemArray = CKivArray<IClientUserItem*>;

    // Window (RoomViewWindow.cpp)
    bool InitRoomControls();
    bool InitRoomComponents();
    void SetButtonBitmap(CSkinButton& button, UINT uBitmapID);
    void RaiseText(LPCWSTR pszText);

    // Layout and painting (RoomViewLayout.cpp)
    void RectifyControl(int cx, int cy);
    void RectifyChatArea(HDWP& hDwp, const CRect& rcChatArea, UINT uShow);
    void UpdateUserListButton();
    void DrawRoomView(CDC* pDC, int cx, int cy);
    void DrawPrizePool(CDC* pDC, int nSplitterX);

    // User list columns fitted to the list's width beside its scroll bar (RoomViewLayout.cpp)
    void FitUserListColumns();
    int m_nUserListWidths[MAX_USER_LIST_COLUMN] = {}; // as the server set them
    int m_nUserListWidthCount = 0;

    // Link, logon and shut (RoomViewLink.cpp)
    bool SendLogonPacket();
    bool SendUserRulePacket();
    void AnswerChallenge(const void* pData, WORD wDataSize);
    void CloseRoomSocket();
    void PostCloseRoom();
    int ShowRoomMessage(LPCWSTR pszText, UINT uType, UINT nElapse, CWnd* pOwner = nullptr);
    void OfferClientRepair(LPCWSTR pszQuestion);
    void PerformCloseRoom();
    bool OnLogonSuccess(const CWireMessage& message);
    bool OnLogonFailure(const CWireMessage& message);
    bool OnLogonFinish(const CWireMessage& message);

    // Configuration, users and tables (RoomViewUsers.cpp)
    bool OnConfigColumn(const CWireMessage& message);
    bool OnConfigServer(const CWireMessage& message);
    bool OnConfigLevel(const CWireMessage& message);
    bool OnConfigUserRight(const CWireMessage& message);
    bool OnUserEnter(const CWireMessage& message);
    bool OnUserScore(const CWireMessage& message);
    bool OnUserStatus(const CWireMessage& message);
    bool OnTableInfo(const CWireMessage& message);
    bool OnTableStatus(const CWireMessage& message);
    bool IsSeatInRange(WORD wTableID, WORD wChairID);
    bool IsAnonymousUser(DWORD dwUserID, BYTE cbMasterOrder);
    void UpdateServerOnline();
    void GetGameFolder(WCHAR szFolder[32]) const;

    // Sink events' pieces (RoomViewUserEvents.cpp)
    void ClearGridSeat(IClientUserItem* pIClientUserItem, WORD wTableID, WORD wChairID);
    void UpdateAppointmentRow(IClientUserItem* pIClientUserItem);
    bool IsOwnUserOnly();
    void ToggleCompanion(IClientUserItem* pIClientUserItem, BYTE cbCompanion, bool bThroughManager);

    // Commands (RoomViewCommands.cpp)
    void OnUserListToggle();
    void OpenRoomWebPage(UINT uCommand);
    // Button 1049: the table search window, made once and brought to the front.
    void ShowSearchTable();

    // Seat requests and the seat messages (RoomViewSeats.cpp)
    bool SendLookonPacket(WORD wTableID, WORD wChairID);
    bool SendSitDownPacket(WORD wTableID, WORD wChairID, LPCWSTR pszPassword);
    bool SendStandUpPacket(WORD wTableID, WORD wChairID, BYTE cbForceLeave);
    bool SendRoomRequest(WORD wMainCmdID, WORD wSubCmdID, const void* pData, WORD wDataSize);
    bool IsRequestedSeat(WORD wTableID, WORD wChairID) const;
    bool IsOwnUserPlaying();
    bool HasOwnMasterOrder();
    void ShowPlayingBox();
    bool OnRequestFailure(const CWireMessage& message);
    bool OnUserInvite(const CWireMessage& message);
    bool OnUserCall(const CWireMessage& message);
    bool OnFrameRelay(const CWireMessage& message);

    // Layout flags
    BYTE m_bInitDialog = 0;
    BYTE m_bHorSplitterPlaced = 0;
    BYTE m_bVorSplitterPlaced = 0;
    BYTE m_bHideUserList = 0;

    // Seat requests
    WORD m_wReqTableID = INVALID_TABLE;
    WORD m_wReqChairID = INVALID_CHAIR;
    WORD m_wFindTableID = INVALID_TABLE;

    // Chat and calls
    DWORD m_dwChatTime = 0;
    WCHAR m_szChatString[128] = {};
    DWORD m_dwCallTime = 0;
    // Amounts stay 64-bit on their way into the sit-down request.
    tagUserMatchSetting m_AppointmentSetting = {};
    // The match description's password flag (the match messages set it).
    BYTE m_cbMatchPassword = 0;
    // Made on the first use of button 1049, with the view and the grid.
    CDlgSearchTable* m_pDlgSearchTable = nullptr;

    DWORD m_dwUserRight = 0;
    DWORD m_dwMasterRight = 0;
    IClientUserItem* m_pIMySelfUserItem = nullptr;

    WORD m_wServerType = 0;
    DWORD m_dwServerRule = 0;
    DWORD m_dwServiceStatus = ROOM_STATUS_NONE;
    WORD m_wEntryWord = 0;
    DWORD m_dwEntryValue = 0;

    BYTE m_cbColumnCount = 0;
    BYTE m_cbPropertyCount = 0;
    tagColumnItem m_ColumnItem[ROOM_MAX_COLUMNS] = {};
    tagPropertyInfo m_PropertyInfo[ROOM_MAX_PROPERTIES] = {};
    SCORE m_lPrizePool = 0;

    tagGameKind m_GameKind = {};
    tagGameServer m_GameServer = {};
    tagGameGroup m_GameGroup = {};
    CParameterGame* m_pParameterGame = nullptr;
    CParameterServer* m_pParameterServer = nullptr;

    CUserItemArray m_MenuUserItemArray;
    CDlgLinkStatus m_DlgLinkStatus;
    CFlashControl m_FlashControl;
    CClientLauncher m_ClientLauncher;
    // Private-chat windows opened from this room (they come with the whisper work).
    CKivArray<CWnd*> m_WhisperWindows;

    CTCPSocketHelper m_TCPSocketModule;
    CGameLevelParserHelper m_GameLevelParserModule;
    // Made on the first double click in the user list, kept until the room goes.
    CDlgUserInfoCard m_DlgUserInfoCard;
    CFoyerUserManagerHelper m_PlazaUserManagerModule;

    CSkinButton m_btUserList;
    CToolTipCtrl m_ToolTipCtrl;
    CSkinSplitter m_VorSplitter;
    CSkinSplitter m_HorSplitter;
    CWndChatControl m_ChatControl;
    CUserListControl m_UserListControl;
    CUserListControl m_AppointmentList;
    CWaresCtrl m_WaresBar;
    CSkinButton m_btQuitRoom;
    CSkinButton m_btSearchTable;
    CSkinButton m_btRoomSetting;
    CSkinButton m_btManage;
    CTableGridView m_TableGridView;
    CSkinButton m_btAppointment;
    CSkinEditEx m_ChatEdit;
    CSkinButton m_btSendChat;
    CSkinButton m_btPhrase;
    CRichEditMessage m_ChatMessage;
    CSkinButton m_btTrumpet;
    CEncircleBMP m_EncircleTable;
    CEncircleBMP m_EncircleUserList;
    CEncircleBMP m_EncircleAppointment;
    CEncircleBMP m_EncircleChat;

    CRoomViewKit* m_pKit;
    WCHAR m_szRaisedText[128] = {};
    // The second connect after a failed link has been made.
    bool m_bLinkRetried = false;

    // The channel to the game client (RoomViewChannel.cpp): its configuration and the users
    // at the own table, its requests, the server's game traffic relayed to it.
public:
    // What the client sends the room, over GetChannelLobbyTable().
    static const CWireDispatcher<CRoomView>& ClientMessages();
    // One client message as the launcher hands it: false when refused.
    bool TakeClientMessage(WORD wMainCmdID, WORD wSubCmdID, const void* pData, WORD wDataSize);
    // Null: the launcher's own port again.
    void SetChannelPort(IRoomChannelPort* pPort) { m_pChannelPort = pPort != nullptr ? pPort : &m_LauncherPort; }
    // The server's item messages for the game (the handlers check the area), sent only
    // while a client runs.
    void TellClientPropertyUse(const tagPropertyEffect& effect);
    void TellClientPropertyNotice(DWORD dwValue, LPCWSTR pszText, size_t nChars);
    void TellClientTrumpet(const tagTrumpetMessage& message);

private:
    bool IsOwnTable(WORD wTableID);
    bool SendToClient(WORD wMainCmdID, WORD wSubCmdID, const void* pData, WORD wDataSize);
    void SendClientConfig(bool bAlreadyRunning);
    void SendClientUser(IClientUserItem* pIClientUserItem);
    bool RelayToClient(WORD wMainCmdID, WORD wSubCmdID, const void* pData, size_t nDataSize);
    void NotifyClientStatus(IClientUserItem* pIClientUserItem, const tagUserStatus& OldStatus);
    void NotifyClientDeparture(IClientUserItem* pIClientUserItem);
    void NotifyClientScore(IClientUserItem* pIClientUserItem);
    void NotifyClientAttrib(IClientUserItem* pIClientUserItem);
    void NotifyClientCustomFace(IClientUserItem* pIClientUserItem);
    void NotifyClientUserRight();
    bool OnGameRelay(const CWireMessage& message);
    bool OnBankRelay(const CWireMessage& message);
    bool OnClientSocket(const CWireMessage& message);
    bool OnClientAttrib(const CWireMessage& message);
    bool OnClientKick(const CWireMessage& message);
    bool OnClientSearchTable(const CWireMessage& message);
    bool OnClientTaken(const CWireMessage& message);
    bool OnClientTrumpet(const CWireMessage& message);
    bool OnClientLeaveMatch(const CWireMessage& message);

    CLauncherChannelPort<CClientLauncher> m_LauncherPort{m_ClientLauncher};
    IRoomChannelPort* m_pChannelPort = &m_LauncherPort;
    // Room administration, match, items, bank and system messages (RoomViewManage*.cpp).
public:
    // Master-right commands of the administration menu (button 1046).
    static constexpr UINT IDM_MANAGE_SYSTEM_MESSAGE = 32795;
    static constexpr UINT IDM_MANAGE_ROOM = 32859;
    static constexpr UINT IDM_MANAGE_USER = 32872;
    // The user menus' right commands on one user: chat bans and their lifting, sent as
    // 6/10. False when refused (no such command, no master right, no user) or not sent.
    static constexpr UINT IDM_LIMIT_ROOM_CHAT = 32892;
    static constexpr UINT IDM_ALLOW_ROOM_CHAT = 32894;
    static constexpr UINT IDM_LIMIT_GAME_CHAT = 32896;
    static constexpr UINT IDM_LIMIT_WISPER = 32899;
    static constexpr UINT IDM_ALLOW_WISPER = 32901;
    static constexpr UINT IDM_ALLOW_GAME_CHAT = 32902;
    bool OnUserRightCommand(UINT nCommandID, IClientUserItem* pIClientUserItem);
    // The bank window's request on the room socket; false when refused (a box said why)
    // or not sent. Never sent again on its own.
    bool SendInsureData(WORD wMainCmdID, WORD wSubCmdID, const void* pData, WORD wDataSize);
    // The horn request (3/305) for the horn dialog: items 18 and 19 only.
    bool SendTrumpetRequest(WORD wPropertyIndex, DWORD dwTrumpetColor, LPCWSTR pszContent);
    // Button 1046's menu for the own master right.
    void FillManageMenu(CSkinMenu& menu);
    CDlgManageUser* GetManageUserDialog() const { return m_pDlgManageUser; }
    // The server configuration dialog while it runs, else null.
    CDlgServerConfig* GetServerConfigDialog() const { return m_pDlgServerConfig; }
    SCORE GetPrizePool() const { return m_lPrizePool; }
    // Repaints of the prize area since the room began.
    int GetPrizePoolPaints() const { return m_nPrizePoolPaints; }
    BYTE GetPropertyCount() const { return m_cbPropertyCount; }
    const tagPropertyInfo& GetPropertyInfo(BYTE cbIndex) const { return m_PropertyInfo[cbIndex % ROOM_MAX_PROPERTIES]; }
    BYTE GetMatchPassword() const { return m_cbMatchPassword; }
    const tagMatchDesc& GetMatchDesc() const { return m_MatchDesc; }
    const tagMatchAwards& GetMatchAwards() const { return m_MatchAwards; }

protected:
    void OnTimer(UINT_PTR nIDEvent) override;

private:
    // The windows of the room's administration go with the room.
    void ReleaseManageWindows();
    // Handles the administration, horn and menu commands; false for others.
    bool OnManageCommand(UINT nCommandID);
    void TrackManageMenu();
    void ShowManageUser();
    void RunServerConfig();
    void RunPublishMessage();
    void OnTrumpetButton();
    // The status window and socket closed, the game client stopped, the room failed.
    void ShutRoomService();
    void OpenActionAddress(BYTE cbKind, BYTE cbFlags, LPCWSTR pszAddress);
    bool AskMatchEntry(LPCWSTR pszQuestion);
    bool OnServerOption(const CWireMessage& message);
    bool OnMatchFee(const CWireMessage& message);
    bool OnMatchNumber(const CWireMessage& message);
    bool OnMatchStatus(const CWireMessage& message);
    bool OnMatchDesc(const CWireMessage& message);
    bool OnMatchAwards(const CWireMessage& message);
    bool OnMatchValue(const CWireMessage& message);
    bool OnMatchTicket(const CWireMessage& message);
    bool OnConfigProperty(const CWireMessage& message);
    bool OnPropertyEffect(const CWireMessage& message);
    bool OnPropertyMessage(const CWireMessage& message);
    bool OnPropertyIgnored(const CWireMessage& message);
    bool OnMemberOrder(const CWireMessage& message);
    bool OnTrumpetMessage(const CWireMessage& message);
    bool OnPropertyNotice(const CWireMessage& message);
    bool OnInsureMessage(const CWireMessage& message);
    bool OnPrizePoolFrame(const CWireMessage& message);
    bool OnLogonElsewhere(const CWireMessage& message);
    bool OnSystemMessage(const CWireMessage& message);
    bool OnActionMessage(const CWireMessage& message);
    bool OnUpdateNotify(const CWireMessage& message);

    // Made on the first use of 32872, kept until the room goes.
    CDlgManageUser* m_pDlgManageUser = nullptr;
    CDlgServerConfig* m_pDlgServerConfig = nullptr;
    // Set while a modal window of the administration runs: false once the room is gone.
    bool* m_pbModalAlive = nullptr;
    tagMatchDesc m_MatchDesc = {};
    tagMatchAwards m_MatchAwards = {};
    int m_nPrizePoolPaints = 0;

    // Room chat, phrases, user menus and the private-chat start (RoomViewChat*.cpp,
    // RoomViewMenus*.cpp, RoomViewWhisper.cpp).
public:
    // The checks before a text (or, with a null text, expression wIndex) goes out; a refusal
    // writes its lines into the chat output.
    bool EfficacyUserChat(LPCWSTR pszChatString, WORD wExpressionIndex);
    bool SendChatPacket(DWORD dwTargetUserID, LPCWSTR pszChatString, COLORREF crColor);
    bool SendExpressionPacket(DWORD dwTargetUserID, WORD wItemIndex);
    // The phrase number (1-15) of a text that equals a phrase, both trimmed; 0 for none.
    BYTE GetPhraseIndex(LPCWSTR pszChatString);
    // The phrase's sound for a sender of that gender, when sounds are allowed; false when
    // not allowed, missing or not played.
    bool PlayPhraseSound(BYTE cbGender, BYTE cbPhraseIndex);
    // Where PhraseInfo.ini and PhraseSound live (the work directory unless set).
    void SetPhraseFolder(LPCWSTR pszFolder);
    bool GetPhraseSoundPath(BYTE cbGender, BYTE cbPhraseIndex, WCHAR szPath[MAX_PATH]);
    // The phrases of PhraseInfo.ini, in order (at most 15, up to the first gap).
    std::vector<std::wstring> LoadPhrases();
    // The three user menus as lists (empty: no menu), and the menus themselves.
    CRoomMenuItems BuildUserItemMenu(IClientUserItem* pIClientUserItem);
    CRoomMenuItems BuildUserListMenu(IClientUserItem* pIClientUserItem[], WORD wItemCount);
    CRoomMenuItems BuildTableUserMenu(IClientUserItem* pIClientUserItem);
    const CUserItemArray& GetMenuUserItems() const { return m_MenuUserItemArray; }
    CWndChatControl& GetChatControl() { return m_ChatControl; }
    CSkinEditEx& GetChatEdit() { return m_ChatEdit; }
    // A private chat with these users (the own user may be among them); its window or null.
    CWnd* WhisperConversation(IClientUserItem* pIClientUserItem[], WORD wItemCount);
    // The window of the conversation of these ids (the own id first): an open one, an idle
    // one reopened, or (bCreate) a new one; null otherwise.
    CWnd* ShowWhisperItem(DWORD dwUserIDs[], WORD wUserCount, bool bCreate);
    // The room's private-chat windows, open or closed.
    INT GetWhisperCount() const;
    CWnd* GetWhisperWindow(INT nIndex) const;
    // The windows hear of users that leave or change and of the room's user right.
    void TellWhispersUserLeft(IClientUserItem* pIClientUserItem);
    void TellWhispersUserChanged(IClientUserItem* pIClientUserItem);
    void TellWhispersUserRight();

private:
    // The chat and menu commands; false for a command that is not one of them.
    bool OnChatCommand(UINT uCommand);
    void SendTypedChat();
    void SendPhrase(BYTE cbPhraseIndex);
    void TrackPhraseMenu();
    void SetChatColor(UINT uCommand);
    void FocusChatInput();
    bool TrackRoomMenu(const CRoomMenuItems& items);
    // A right click in the user list or the appointment list: its menu; false for others.
    bool OnListRightClick(const NMHDR* pHeader);
    // The relayed messages' sender passes the own message filter.
    bool PassMessageFilter(IClientUserItem* pISendUserItem);
    void InsertFailedChat(LPCWSTR pszChatString);
    bool OnUserChat(const CWireMessage& message);
    bool OnUserExpression(const CWireMessage& message);
    bool OnWisperChat(const CWireMessage& message);
    bool OnWisperExpression(const CWireMessage& message);
    // The one place the private-chat window is reached through.
    CWnd* RouteWhisper(IClientUserItem* pISendUserItem, IClientUserItem* pITargetUserItem, LPCWSTR pszText,
                       COLORREF crColor, WORD wExpressionIndex);
    // Hands a whisper (a text, or with a null text the expression) to its window.
    void DeliverWhisper(CWnd* pWindow, IClientUserItem* pISendUserItem, LPCWSTR pszText, COLORREF crColor,
                        WORD wExpressionIndex);

    WCHAR m_szPhraseFolder[MAX_PATH] = {};
    // The whisper history the room's private-chat windows share.
    CChatHistoryManager m_ChatHistoryManager;

    // Game items: the item bar's purchases and the horn dialog (RoomViewManageItems.cpp).
public:
    // IWaresSink: the bar's buy dialog buys through the room. A purchase goes out once,
    // when the room serves and the own safe covers price x count; never sent again.
    bool PerformBuyProperty(LPCWSTR pszNickName, DWORD dwItemCount, WORD wItemIndex) override;
    bool CheckBuyProperty(LPCWSTR pszNickName, WORD wItemIndex, WCHAR szMessage[128]) override;
    CWaresCtrl& GetWaresBar() { return m_WaresBar; }
    // Made on the first horn button press that finds a horn, kept until the room goes.
    CDlgTrumpetItem* GetTrumpetDialog() const { return m_pDlgTrumpetItem; }

private:
    // The room's record of an item on sale here (the bar's area), else null.
    const tagPropertyInfo* FindRoomProperty(WORD wItemIndex) const;
    void InitWaresBar();
    void ReleaseTrumpetDialog();

    CDlgTrumpetItem* m_pDlgTrumpetItem = nullptr;
};
