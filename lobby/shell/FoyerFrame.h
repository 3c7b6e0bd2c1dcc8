// The lobby's one top-level window: a caption-less skinned frame with the user panel and
// the game list on the left, the tab bar and the hosted views (the lobby page, the open
// room) on the right, title and navigation buttons, a tray icon and two hot keys. It owns
// the two lobby missions and their manager, the server-list store and the own-address
// probe, and reacts to the lobby events 1, 2 and 20. It holds the room being entered and
// the open room (at most one), which report back through ActiveRoomView, DeleteRoomView,
// DeleteRoomServer, UpdateRecentGame and UpdateInsureScore.
#pragma once

#include <winsock2.h>
#include <windows.h>

#include "lobby-controls/mission/IpServerSocket.h"
#include "lobby-controls/mission/MissionManager.h"
#include "lobby-controls/tray/SystemTrayIcon.h"
#include "lobby/shell/AccountMission.h"
#include "lobby/shell/BrowserPane.h"
#include "lobby/shell/FoyerBank.h"
#include "lobby/shell/FrameEncircle.h"
#include "lobby/shell/GameListStore.h"
#include "lobby/shell/GameListTree.h"
#include "lobby/shell/ListMission.h"
#include "lobby/shell/SkinColorPopup.h"
#include "lobby/shell/UserInfoPanel.h"
#include "lobby/shell/ViewTabBar.h"
#include "platform-data/groundwork/CustomFaceInfo.h"
#include "platform/framework/CommonCtrls.h"
#include "platform/framework/FrameWnd.h"
#include "shared/KivArray.h"
#include "ui/images/GifImage.h"
#include "ui/skin/SkinButton.h"
#include "ui/skin/SkinSplitter.h"

// Window messages of the lobby.
constexpr UINT WM_TRAY_NOTIFY = 1124;
constexpr UINT WM_BANK_AMOUNTS = 2704;
constexpr UINT WM_UPDATE_FINISHED = 7942;
constexpr UINT WM_SHOW_LOGON = 8888;

// Commands of the frame.
constexpr UINT IDM_FRAME_MIN = 100;
constexpr UINT IDM_FRAME_MAX = 101;
constexpr UINT IDM_FRAME_SKIN = 102;
constexpr UINT IDM_FRAME_CLOSE = 103;
constexpr UINT IDM_FRAME_RESTORE_MENU = 106;
constexpr UINT IDM_FRAME_MIN_MENU = 107;
constexpr UINT IDM_FRAME_MAX_MENU = 108;
constexpr UINT IDM_GAME_LIST_TOGGLE = 110;
constexpr UINT IDM_NAV_RELOGON = 500;
constexpr UINT IDM_NAV_RECHARGE = 501;
constexpr UINT IDM_NAV_BANK = 502;
constexpr UINT IDM_NAV_CENTER = 503;
constexpr UINT IDM_NAV_EXIT = 504;
constexpr UINT IDM_OPEN_LOGON = 32774;
constexpr UINT IDM_SWITCH_ACCOUNT = 32778;
constexpr UINT IDM_OPEN_OPTIONS = 32790;   // the options dialog, from the frame's menu

// Child ids.
constexpr UINT IDC_GAME_LIST_TREE = 300;
constexpr UINT IDC_FRAME_SPLITTER = 302;
constexpr UINT IDC_TRAY_ICON = 303;
constexpr UINT IDC_VIEW_TAB_BAR = 310;
constexpr UINT IDC_USER_INFO_PANEL = 311;

// Timers.
constexpr UINT IDT_BANNER = 101;
constexpr UINT IDT_ONLINE_TOTAL = 16;
constexpr UINT IDT_TRAY_BLINK = 10;

// Hot keys.
constexpr int IDH_BOSS_KEY = 256;
constexpr int IDH_WHISPER_KEY = 512;

class CRoomView;
class CRoomViewKit;

class CFoyerFrame : public CFrameWnd, public ISplitterEvent, public IViewTabSink
{
public:
    CFoyerFrame();
    ~CFoyerFrame() override;

    // The frame's own operations, which nothing in the lobby calls: they have the form of a
    // component's. Release destroys the frame; no interface is answered. For the logged-on
    // user the face operations update the user's face, raise lobby event 3, and the custom
    // face also goes to the rooms.
    virtual void Release();
    virtual void* QueryInterface(REFGUID guid, DWORD version);
    virtual void UpdateUserFace(DWORD dwUserID, WORD wFaceID);
    virtual void UpdateUserCustomFace(DWORD dwUserID, DWORD dwCustomID, const tagCustomFaceInfo& CustomFaceInfo);

    static CFoyerFrame* GetInstance() { return m_pFoyerFrame; }

    // Navigates the lobby page and brings its tab to the front; with bHideList 1 (and the
    // full-screen option) the game list is hidden.
    void OpenBrowserPage(LPCWSTR pszURL, BYTE bHideList);
    // 0 hide, 1 show, 2 toggle.
    void ShowGameList(BYTE cbMode);
    bool AddPendingWhisper(CWnd* pWnd);
    bool RemovePendingWhisper(CWnd* pWnd);
    bool ShowPendingWhisper();
    // Timer 16's step: repaints when the online total changed.
    void UpdateOnlineTotal();
    // A room row was clicked (or a downloaded client asks for its room): the room view, or
    // null while no user is logged on, while another room is open, or when the kind's
    // client is missing (its download is queued then).
    CWnd* EnterRoomServer(CGameServerEntry* pServerEntry);
    // The room's logon finished: it gets its tab (the room being entered becomes the open
    // one) and comes to the front. Always true.
    bool ActiveRoomView(CRoomView* pRoomView);
    // Closes a room (asking first while its user plays); false when it stays.
    bool DeleteRoomView(CRoomView* pRoomView);
    // The room's server is gone from the server: out of the list and the tree. Always true.
    bool DeleteRoomServer(WORD wKindID, WORD wServerID);
    // A room's new score for the bank window of its kind.
    void UpdateInsureScore(WORD wKindID, INT64 lScore);
    CRoomView* GetRoomViewEnter() const { return m_pRoomViewEnter; }
    INT GetRoomViewCount() const { return m_RoomViewItems.GetCount(); }
    CRoomView* GetRoomViewItem(INT nIndex) const;
    // The kit every room view is made with (the lobby's own by default).
    void SetRoomViewKit(CRoomViewKit* pKit);
    CRoomViewKit* GetRoomViewKit() const { return m_pRoomViewKit; }
    // The kind goes into the tree's recently played row.
    void UpdateRecentGame(WORD wKindID);
    // The server-list mission hands over the values every room view is given.
    void SetRoomEntryValues(WORD wEntryWord, DWORD dwEntryValue);
    WORD GetRoomEntryWord() const { return m_wRoomEntryWord; }
    DWORD GetRoomEntryValue() const { return m_dwRoomEntryValue; }
    CGameListStore& GetGameListStore() { return m_GameListStore; }
    CAccountMission& GetAccountMission() { return m_AccountMission; }
    CGameListTree& GetGameListTree() { return m_GameListTree; }

    void MaximizeFrame();
    void RestoreFrame();
    bool IsFrameMaximised() const { return m_bMaximised != 0; }
    bool IsGameListHidden() const { return m_bGameListHidden != 0; }
    const CRect& GetNormalRect() const { return m_rcNormal; }
    DWORD GetOnlineTotal() const { return m_dwOnlineTotal; }
    int GetPendingWhisperCount() const { return m_PendingWhisper.GetCount(); }
    BYTE GetTrayBlinkPhase() const { return m_cbBlinkPhase; }

    CBrowserPane& GetBrowserPane() { return m_BrowserPane; }
    CViewTabBar& GetViewTabBar() { return m_ViewTabBar; }
    CUserInfoPanel& GetUserInfoPanel() { return m_UserInfoPanel; }
    CSkinSplitter& GetSplitter() { return m_Splitter; }
    CSkinColorPopup& GetColorPopup() { return m_ColorPopup; }
    CMissionManager& GetMissionManager() { return m_MissionManager; }

    void OnSplitterEvent(UINT uControlID, int nXPos, int nYPos) override;
    void OnViewTabSelect(WORD wIndex, CWnd* pViewWnd) override;

    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
    void OnSize(UINT nType, int cx, int cy) override;
    void OnGetMinMaxInfo(MINMAXINFO* lpMMI) override;
    LRESULT OnNcHitTest(CPoint point) override;
    void OnLButtonDown(UINT nFlags, CPoint point) override;
    void OnLButtonDblClk(UINT nFlags, CPoint point) override;
    void OnSettingChange(UINT uFlags, LPCWSTR lpszSection) override;
    BOOL OnEraseBkgnd(CDC* pDC) override;
    void OnTimer(UINT_PTR nIDEvent) override;
    void OnHotKey(UINT nHotKeyId, UINT nKey1, UINT nKey2) override;
    void OnClose() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

private:
    void CreateChildren();
    void RectifyControl(int cx, int cy);
    void ShowFrameMenu();
    void OnLobbyEvent(WORD wEventID, LPARAM lParam);
    void PerformRelogon();
    void StopTrayBlink();
    void DrawFrame(CDC* pDC);
    void SetButtonBitmap(CSkinButton& button, UINT uBitmapID);
    void CloseRoomOfCurrentTab();
    // Every room, the one being entered first; false as soon as one stays open.
    bool DeleteAllRoomViews();

    BYTE m_bMaximised = 0;
    BYTE m_bLayoutPlaced = 0;
    CRect m_rcNormal;
    DWORD m_dwOnlineTotal = 0;
    BYTE m_cbBlinkPhase = 0;
    BYTE m_bGameListHidden = 0;

    CSkinButton m_btMin;
    CSkinButton m_btMax;
    CSkinButton m_btSkin;
    CSkinButton m_btClose;
    CSkinButton m_btGameList;
    CSkinButton m_btNavigation[5];

    CBrowserPane m_BrowserPane;
    CViewTabBar m_ViewTabBar;
    CUserInfoPanel m_UserInfoPanel;
    CGameListTree m_GameListTree;
    CGameListStore m_GameListStore;
    CToolTipCtrl m_ToolTip;
    CSkinSplitter m_Splitter;
    CSkinColorPopup m_ColorPopup;
    CSystemTrayIcon m_SystemTrayIcon;
    CGIFImageEx m_Banner;

    CListMission m_ListMission;
    CAccountMission m_AccountMission;
    CMissionManager m_MissionManager;

    CKivArray<CWnd*> m_PendingWhisper;

    CEncircleBMP m_EncircleView;
    CEncircleFrameItem m_EncircleItem;
    CEncircleFrameMain m_EncircleMain;

    CRoomView* m_pRoomViewEnter = nullptr;
    CKivArray<CRoomView*> m_RoomViewItems;
    CRoomViewKit* m_pRoomViewKit;

    WORD m_wRoomEntryWord = 0;
    DWORD m_dwRoomEntryValue = 0;

    CIpServerSocket m_IpServerSocket;

    // The bank window and its link to the rooms (command 502, message 2704).
public:
    CFoyerBank& GetFoyerBank() { return m_FoyerBank; }
private:
    CFoyerBank m_FoyerBank{*this};

    static CFoyerFrame* m_pFoyerFrame;
};
