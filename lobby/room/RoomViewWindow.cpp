// The room view as a window: construction, the controls and components of its
// initialisation, the interface parts, keys and destruction.
#include <winsock2.h>
#include <windows.h>

#include "lobby/room/RoomView.h"
#include "lobby/shell/DlgRemoteSearch.h"

#include "lobby-controls/companion/UserInformation.h"
#include "lobby-controls/expression/Expression.h"
#include "lobby/room/DlgMatch.h"
#include "lobby/room/RoomViewArt.h"
#include "lobby/room/res/RoomViewResource.h"
#include "lobby/shell/FoyerFrame.h"
#include "lobby/shell/LobbyEventHub.h"
#include "platform-data/groundwork/GlobalUserInfo.h"
#include "platform/framework/ModuleState.h"

namespace
{
constexpr UINT IDC_ROOM_CHAT_CONTROL = 103;
// A COLORREF holds blue, green and red from the high byte down: this is red 0x2B, green 0x78, blue
// 0xB9.
constexpr COLORREF kSplitterColor = 0xB9782B;
constexpr COLORREF kChatBackColor = 0xFFD8B1;
constexpr int kChatInputChars = 127;

// Selected, normal, own, administrator and member rows, as (text, background) pairs.
constexpr tagColorUserList kRoomListColors = {0xFFFFFF, 8032571, 0, 16767153, 0xFFFFFF,
                                              10449234, 0xFFFFFF, 10449234, 208346, 16767153};

// The array reference accepts exactly eight ids, so a table of another length does not compile.
// The ids fill the structure by position, so their order must follow its fields.
tagEncircleResource MakeEncircle(const UINT (&ids)[8])
{
    return tagEncircleResource{MAKEINTRESOURCEW(ids[0]), MAKEINTRESOURCEW(ids[1]), MAKEINTRESOURCEW(ids[2]),
                               MAKEINTRESOURCEW(ids[3]), MAKEINTRESOURCEW(ids[4]), MAKEINTRESOURCEW(ids[5]),
                               MAKEINTRESOURCEW(ids[6]), MAKEINTRESOURCEW(ids[7])};
}

void InitEncircle(CEncircleBMP& encircle, const UINT (&ids)[8])
{
    tagEncircleResource resource = MakeEncircle(ids);
    // The module is looked up for the first id alone, so all eight bitmaps of one frame have to
    // live in the same module.
    encircle.InitEncircleResource(resource, RoomArt::BitmapModule(ids[0]));
}
} // namespace

// Only the template id is stored and the frame pictures are loaded here; there is no window yet,
// so anything needing a control waits for OnInitDialog. A null pKit selects the default kit.
CRoomView::CRoomView(CRoomViewKit* pKit)
    : CDialog(IDD_ROOM_VIEW), m_pKit(pKit != nullptr ? pKit : CRoomViewKit::GetDefaultKit())
{
    InitEncircle(m_EncircleChat, RoomArt::kEncircleChat);
    InitEncircle(m_EncircleTable, RoomArt::kEncircleTable);
    InitEncircle(m_EncircleUserList, RoomArt::kEncircleUserList);
    InitEncircle(m_EncircleAppointment, RoomArt::kEncircleAppointment);
    m_DlgLinkStatus.SetCancelSink(this);
}

CRoomView::~CRoomView()
{
    m_ClientLauncher.StopGameClient(false);
    ReleaseManageWindows();
    ReleaseTrumpetDialog();
    if (m_pDlgSearchTable != nullptr)
    {
        // The window is destroyed while the object is still whole; left to the base destructor,
        // the derived class's message handlers would no longer run.
        if (m_pDlgSearchTable->m_hWnd != nullptr)
            m_pDlgSearchTable->DestroyWindow();
        delete m_pDlgSearchTable;
    }
    // The components must not call back into a view being destroyed.
    if (m_TCPSocketModule.GetInterface() != nullptr)
    {
        // The sink is cleared before the link is closed, so that closing cannot report back into
        // this half-destroyed object.
        m_TCPSocketModule->SetSocketSink(nullptr);
        m_TCPSocketModule->CloseLink();
    }
    if (m_PlazaUserManagerModule.GetInterface() != nullptr)
        m_PlazaUserManagerModule->SetUserManagerSink(nullptr);
    CFoyerFrame* pFrame = CFoyerFrame::GetInstance();
    for (INT i = 0; i < m_WhisperWindows.GetCount(); ++i)
    {
        CWnd* pWhisper = m_WhisperWindows[i];
        // The frame has to forget the window before it is deleted, or it would keep a dangling
        // pointer.
        if (pFrame != nullptr)
            pFrame->RemovePendingWhisper(pWhisper);
        if (pWhisper->m_hWnd != nullptr)
            pWhisper->DestroyWindow();
        // The view owns these objects, closed ones included, so a whisper window must not delete
        // itself when its window goes.
        delete pWhisper;
    }
    m_WhisperWindows.RemoveAll();
}

// With a window, DestroyWindow leads to PostNcDestroy, which deletes the object; without one that
// message never comes, so the object is deleted directly. Either way the view must come from new,
// and the caller must not touch it afterwards.
void CRoomView::Release()
{
    if (m_hWnd != nullptr)
        DestroyWindow();
    else
        delete this;
}

// Each interface is a separate base with its own address inside the object, so the cast has to
// name the base before the pointer becomes void*. IUnknownEx is answered through IRoomView, the
// same path the initialisation uses when it passes the view on.
void* CRoomView::QueryInterface(REFGUID guid, DWORD version)
{
    if (InterfaceMatches(guid, version, IID_IRoomView) || InterfaceMatches(guid, version, IID_IUnknownEx))
        return static_cast<IRoomView*>(this);
    if (InterfaceMatches(guid, version, IID_ITCPSocketSink))
        return static_cast<ITCPSocketSink*>(this);
    if (InterfaceMatches(guid, version, IID_ITableGridViewSink))
        return static_cast<ITableGridViewSink*>(this);
    if (InterfaceMatches(guid, version, IID_IUserManagerSink))
        return static_cast<IUserManagerSink*>(this);
    if (InterfaceMatches(guid, version, IID_IClientLauncherSink))
        return static_cast<IClientLauncherSink*>(this);
    if (InterfaceMatches(guid, version, IID_IFlashControlSink))
        return static_cast<IFlashControlSink*>(this);
    if (InterfaceMatches(guid, version, IID_IGameTrumpetSink))
        return static_cast<IGameTrumpetSink*>(this);
    if (InterfaceMatches(guid, version, IID_IWaresSink))
        return static_cast<IWaresSink*>(this);
    return nullptr;
}

void CRoomView::RaiseText(LPCWSTR pszText)
{
    // A longer text is cut to the buffer, terminator included.
    lstrcpynW(m_szRaisedText, pszText, ARRAYSIZE(m_szRaisedText));
}

void CRoomView::SetButtonBitmap(CSkinButton& button, UINT uBitmapID)
{
    RoomArt::SetKeyedButtonImage(button, uBitmapID);
}

// FALSE does not mean failure here, as success returns it too; for a dialog it only says that the
// default focus is not to be set. What tells the two apart is m_bInitDialog, set to 1 only after
// both initialisation steps succeed.
BOOL CRoomView::OnInitDialog()
{
    CDialog::OnInitDialog();
    // The texts of a failure are the frame's to show; the view then goes.
    if (!InitRoomControls() || !InitRoomComponents())
        return FALSE;
    // Sit-down requests carry the user's appointment filter as last stored.
    m_AppointmentSetting = ReadMatchSetting();

    m_bInitDialog = 1;
    m_UserListControl.SetBkColor(0xFFFFFF);
    m_AppointmentList.SetBkColor(0xFFFFFF);
    m_UserListControl.SetColorUserList(kRoomListColors);
    m_AppointmentList.SetColorUserList(kRoomListColors);
    // OnDestroy takes the handle out of the hub again; the two calls have to stay paired.
    if (CLobbyEventHub* pHub = CLobbyEventHub::GetInstance())
        pHub->AddEventWindow(m_hWnd);
    // The first layout comes with the size of the tab's view area.
    return FALSE;
}

// Takes over the controls of the dialog template and creates the rest in code. It must run after
// CDialog::OnInitDialog, when the template's controls exist, and before InitRoomComponents, which
// hands the level parser to the lists and the grid.
bool CRoomView::InitRoomControls()
{
    IUnknownEx* pIUnknownEx = static_cast<IUnknownEx*>(static_cast<IRoomView*>(this));
    m_FlashControl.CreateControl(this, CRect(0, 0, 300, 300), pIUnknownEx);
    m_FlashControl.ShowControl(SW_HIDE);

    m_TableGridView.CreateTableGrid(this, IDC_ROOM_TABLE_GRID, pIUnknownEx);
    // Created with an empty rectangle, since the real size only comes with the first layout.
    m_WaresBar.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, CRect(0, 0, 0, 0), this,
                      IDC_ROOM_WARES_BAR);
    InitWaresBar();

    m_btUserList.SubclassDlgItem(IDC_ROOM_USER_LIST_TOGGLE, this);
    m_VorSplitter.SubclassDlgItem(IDC_ROOM_VERTICAL_SPLITTER, this);
    m_HorSplitter.SubclassDlgItem(IDC_ROOM_HORIZONTAL_SPLITTER, this);
    m_UserListControl.SubclassDlgItem(IDC_ROOM_USER_LIST, this);
    m_AppointmentList.SubclassDlgItem(IDC_ROOM_APPOINTMENT_LIST, this);
    m_btQuitRoom.SubclassDlgItem(IDC_ROOM_QUIT, this);
    m_btSearchTable.SubclassDlgItem(IDC_ROOM_SEARCH_TABLE, this);
    m_btRoomSetting.SubclassDlgItem(IDC_ROOM_SETTING, this);
    m_btManage.SubclassDlgItem(IDC_ROOM_MANAGE, this);
    m_btAppointment.SubclassDlgItem(IDC_ROOM_APPOINTMENT, this);
    m_ChatEdit.SubclassDlgItem(IDC_ROOM_CHAT_INPUT, this);
    m_btSendChat.SubclassDlgItem(IDC_ROOM_SEND_CHAT, this);
    m_btPhrase.SubclassDlgItem(IDC_ROOM_PHRASE, this);
    m_ChatMessage.SubclassDlgItem(IDC_ROOM_CHAT_MESSAGE, this);
    m_btTrumpet.SubclassDlgItem(IDC_ROOM_TRUMPET, this);
    // Unlike the wares bar, this control is created without WS_VISIBLE and so starts hidden.
    m_ChatControl.Create(nullptr, nullptr, WS_CHILD | WS_CLIPCHILDREN, CRect(0, 0, 0, 0), this, IDC_ROOM_CHAT_CONTROL);

    m_VorSplitter.SetSplitterEvent(this);
    m_HorSplitter.SetSplitterEvent(this);
    m_VorSplitter.SetSplitterColor(kSplitterColor);
    m_HorSplitter.SetSplitterColor(kSplitterColor);
    m_VorSplitter.SetSplitterType(SplitterType_Vertical);
    m_HorSplitter.SetSplitterType(SplitterType_Horizontal);

    // Without global user information the ID is 0. Both lists need the same value to recognise the
    // user's own row.
    const DWORD dwMySelfUserID =
        CGlobalUserInfo::GetInstance() != nullptr ? CGlobalUserInfo::GetInstance()->GetGlobalUserData()->dwUserID : 0;
    m_UserListControl.SetMySelfUserID(dwMySelfUserID);
    m_AppointmentList.SetMySelfUserID(dwMySelfUserID);

    // The limit counts characters without the terminator, so a buffer for the full text needs 128.
    m_ChatEdit.LimitText(kChatInputChars);
    m_ChatEdit.SetEnableColor(RGB(0, 0, 0), RGB(255, 255, 255), RGB(255, 255, 255));
    m_ChatControl.SetChatControlSink(this);
    m_ChatMessage.SetExpressionManager(CExpressionManager::GetInstance(), kChatBackColor);
    m_ChatMessage.SetBackgroundColor(FALSE, kChatBackColor);

    SetButtonBitmap(m_btQuitRoom, IDB_BT_LEAVE_ROOM);
    SetButtonBitmap(m_btSearchTable, IDB_BT_SEARCH_TABLE);
    SetButtonBitmap(m_btRoomSetting, IDB_BT_ROOM_SETTING);
    SetButtonBitmap(m_btManage, IDB_BT_ROOM_MANAGE);
    SetButtonBitmap(m_btAppointment, IDB_BT_MATCH_FILTER);
    SetButtonBitmap(m_btTrumpet, IDB_BT_TRUMPET);
    SetButtonBitmap(m_btSendChat, IDB_BT_SEND_CHAT);
    SetButtonBitmap(m_btPhrase, IDB_BT_PHRASE);
    UpdateUserListButton();

    m_ToolTipCtrl.Create(this);
    m_ToolTipCtrl.Activate(TRUE);
    return true;
}

// Loads both components first and connects them afterwards, because GetInterface is only useful
// once loading has succeeded. Each failure leaves its text through RaiseText and returns false,
// which makes OnInitDialog stop.
bool CRoomView::InitRoomComponents()
{
    if (!m_GameLevelParserModule.LoadComponent())
    {
        RaiseText(L"等级解释组件创建失败！");
        return false;
    }
    if (!m_PlazaUserManagerModule.LoadComponent())
    {
        RaiseText(L"用户管理组件创建失败！");
        return false;
    }

    IUnknownEx* pIUnknownEx = static_cast<IUnknownEx*>(static_cast<IRoomView*>(this));
    m_ClientLauncher.SetLauncherSink(pIUnknownEx);
    IGameLevelParser* pIGameLevelParser = m_GameLevelParserModule.GetInterface();
    m_UserListControl.SetGameLevelParser(pIGameLevelParser);
    m_AppointmentList.SetGameLevelParser(pIGameLevelParser);
    m_TableGridView.SetGameLevelParser(pIGameLevelParser);

    CUserInformation* pUserInformation = CUserInformation::GetInstance();
    // A refused sink is a failure. A missing CUserInformation object is tolerated, but one that
    // exists and is refused is a failure as well.
    if (!m_PlazaUserManagerModule->SetUserManagerSink(pIUnknownEx) ||
        (pUserInformation != nullptr && !m_PlazaUserManagerModule->SetUserInformation(pUserInformation)))
    {
        RaiseText(L"用户管理组件配置失败！");
        return false;
    }
    return true;
}

// Left empty on purpose of behaviour: the base version calls EndDialog, which would hide this view
// without destroying it.
void CRoomView::OnOK()
{
}

// Empty for the same reason as OnOK; the view closes through Release.
void CRoomView::OnCancel()
{
}

BOOL CRoomView::PreTranslateMessage(MSG* pMsg)
{
    // The tooltip sees the message before the key checks below can swallow it. Messages may arrive
    // before the tooltip is created, hence the handle check.
    if (m_ToolTipCtrl.m_hWnd != nullptr)
        m_ToolTipCtrl.RelayEvent(pMsg);
    // Swallowed here, or the dialog's key handling would turn Escape into a cancel command.
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_ESCAPE)
        return TRUE;
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_RETURN)
    {
        // Enter acts as a click on the send button, whichever child has the focus. The high word
        // of wParam is 0, which is BN_CLICKED. Posting lets the key message finish before the
        // command runs.
        PostMessage(WM_COMMAND, IDC_ROOM_SEND_CHAT, 0);
        return TRUE;
    }
    return CDialog::PreTranslateMessage(pMsg);
}

void CRoomView::OnDestroy()
{
    // The search dialog's rows for this room are removed while the view still exists, as the
    // object is deleted soon after.
    if (CDlgRemoteSearch* pSearch = CDlgRemoteSearch::GetInstance())
        pSearch->RemoveRoomRows(this);
    // While the handle is alive: the hub drops only live windows.
    if (CLobbyEventHub* pHub = CLobbyEventHub::GetInstance())
        pHub->RemoveEventWindow(m_hWnd);
    m_DlgLinkStatus.CloseStatus();
    m_FlashControl.ShowControl(SW_HIDE);
    CDialog::OnDestroy();
}

// This is the last call the window makes, so the object can delete itself; no member may be used
// after the delete. The destructor then runs without a window.
void CRoomView::PostNcDestroy()
{
    CDialog::PostNcDestroy();
    delete this;
}
