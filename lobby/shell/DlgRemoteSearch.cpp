/*
 * Finds users by game id or nickname, either in the open rooms or by asking the server. OnOK
 * checks the text, clears both lists and picks the way. A local search fills its list at once; a
 * remote one keeps its request in m_Request, activates a mission under a timer, sends the request
 * in OnEventMissionLink and fills the other list in OnSearchResult. Local rows point at room views
 * and user items, so the rooms have to report changes through RemoveUserRow, RefreshUserRow and
 * RemoveRoomRows.
 */
#include <winsock2.h>
#include <windows.h>

#include "lobby/shell/DlgRemoteSearch.h"

#include "lobby-controls/information/Information.h"
#include "lobby-controls/web/WebAddress.h"
#include "lobby/room/RoomView.h"
#include "lobby/shell/GameListStore.h"
#include "lobby/shell/LobbyUnits.h"
#include "lobby/shell/ViewTabBar.h"
#include "platform-data/groundwork/GlobalUserInfo.h"
#include "platform-data/groundwork/ParameterGlobal.h"
#include "platform/framework/ModuleState.h"
#include "platform/wirebox/Wirebox.h"
#include "shared/ServerMessageTable.h"

#include <cwctype>
#include <shellapi.h>

CDlgRemoteSearch* CDlgRemoteSearch::m_pDlgRemoteSearch = nullptr;

namespace
{
// Every room view of the tab bar (the lobby page is the first tab).
template <class Visit>
void ForEachRoomView(Visit visit)
{
    CViewTabBar* pBar = CViewTabBar::GetInstance();
    if (pBar == nullptr)
        return;
    for (INT nIndex = 1; nIndex < pBar->GetTabCount(); ++nIndex)
    {
        const tagViewTabItem* pTab = pBar->GetTabItem(nIndex);
        // Tabs whose window is not a CRoomView are passed over.
        if (CRoomView* pRoom = pTab ? dynamic_cast<CRoomView*>(pTab->pViewWnd) : nullptr)
            visit(pRoom);
    }
}

bool IsChecked(HWND hDialog, int nID)
{
    return ::IsDlgButtonChecked(hDialog, nID) == BST_CHECKED;
}

// Digits only; 0 for anything else (or for a value past a DWORD), which the search refuses.
DWORD ReadGameID(const CString& strText)
{
    unsigned long long ullValue = 0;
    // Ten digits reach at most 9999999999, which the 64-bit sum holds without overflow, so the
    // range can be tested once at the end: 4294967295 is accepted and 4294967296 gives 0.
    if (strText.IsEmpty() || strText.GetLength() > 10)
        return 0;
    for (int i = 0; i < strText.GetLength(); ++i)
    {
        if (!std::iswdigit(strText[i]))
            return 0;
        ullValue = ullValue * 10 + static_cast<unsigned>(strText[i] - L'0');
    }
    return ullValue > 0xFFFFFFFFull ? 0 : static_cast<DWORD>(ullValue);
}
} // namespace

CDlgRemoteSearch::CDlgRemoteSearch(CWnd* pParent) : CSkinDialog(IDD_USER_SEARCH, pParent)
{
    // The first dialog alive keeps the shared pointer; a second one does not replace it, and the
    // destructor clears it only for the dialog it points to.
    if (m_pDlgRemoteSearch == nullptr)
        m_pDlgRemoteSearch = this;
    // Registers this object for the mission callbacks; the destructor takes it out again before
    // the members go.
    m_MissionManager.InsertMissionItem(this);
}

CDlgRemoteSearch::~CDlgRemoteSearch()
{
    m_MissionManager.DeleteMissionItem(this);
    if (m_pDlgRemoteSearch == this)
        m_pDlgRemoteSearch = nullptr;
}

BOOL CDlgRemoteSearch::OnInitDialog()
{
    CSkinDialog::OnInitDialog();
    SetWindowText(L"用户查找");
    ::SendDlgItemMessageW(m_hWnd, IDC_SEARCH_GAME_ID, EM_LIMITTEXT, 10, 0);
    ::SendDlgItemMessageW(m_hWnd, IDC_SEARCH_NICKNAME, EM_LIMITTEXT, 31, 0);
    m_btOK.SubclassDlgItem(IDOK, this);
    m_btCancel.SubclassDlgItem(IDCANCEL, this);

    HWND hRoom = ::GetDlgItem(m_hWnd, IDC_SEARCH_ROOM);
    // Item data 0 stands for all rooms; SearchLocal treats any other value as the server id to
    // match.
    const LRESULT nAll = ::SendMessageW(hRoom, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(kAllRoomsText));
    ::SendMessageW(hRoom, CB_SETITEMDATA, nAll, 0);
    ForEachRoomView([hRoom](CRoomView* pRoom) {
        WCHAR szText[80];
        _snwprintf(szText, ARRAYSIZE(szText), L"%s - %s", pRoom->GetKindName(), pRoom->GetServerName());
        // _snwprintf writes no terminator when the text fills the buffer, so a long name is cut to
        // 79 characters here.
        szText[ARRAYSIZE(szText) - 1] = 0;
        // The server id is attached at the index CB_ADDSTRING returns, so it stays with its text
        // wherever the box places it.
        const LRESULT nItem = ::SendMessageW(hRoom, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(szText));
        ::SendMessageW(hRoom, CB_SETITEMDATA, nItem, pRoom->GetServerID());
    });
    ::SendMessageW(hRoom, CB_SETCURSEL, 0, 0);

    m_LocalUserList.SubclassDlgItem(IDC_SEARCH_LOCAL_LIST, this);
    m_RemoteUserList.SubclassDlgItem(IDC_SEARCH_REMOTE_LIST, this);
    m_LocalUserList.InitLocalList();
    m_RemoteUserList.InitRemoteList();
    if (CGlobalUserInfo* pGlobal = CGlobalUserInfo::GetInstance())
        m_LocalUserList.SetMySelfUserID(pGlobal->GetGlobalUserData()->dwUserID);
    if (HINSTANCE hLogo = AfxFindResourceHandle(L"SEARCH_LOGO", L"PNG"))
        m_ImageLogo.LoadImageW(hLogo, L"SEARCH_LOGO");

    CRect rcClient;
    GetClientRect(&rcClient);
    // A WM_SIZE that comes before the lists are subclassed is ignored by RectifyControl, so the
    // layout is done here once they exist.
    RectifyControl(rcClient.Width(), rcClient.Height());
    FocusShownEdit();
    // FALSE tells the dialog manager to leave the focus where FocusShownEdit put it.
    return FALSE;
}

// The rectangle both lists fill, measured from the live client area inside the skin's borders.
// With borders of 5 and a client area of 800 by 600 it is left 160, top 155, right 785, bottom
// 590. Layout and painting both use it, so the drawn frame stays around the lists.
CRect CDlgRemoteSearch::ListArea() const
{
    CRect rcClient;
    ::GetClientRect(m_hWnd, &rcClient);
    const tagEncircleInfo& frame = m_SkinAttribute.m_EncircleInfoFrame;
    return CRect(frame.nLBorder + 155, frame.nTBorder + 150, rcClient.right - frame.nRBorder - 10,
                 rcClient.bottom - frame.nBBorder - 5);
}

void CDlgRemoteSearch::RectifyControl(int, int)
{
    // Sizing can happen before OnInitDialog has attached the lists.
    if (m_LocalUserList.m_hWnd == nullptr)
        return;
    const CRect rcList = ListArea();
    const UINT uFlags = SWP_NOZORDER | SWP_NOACTIVATE;
    // Both lists get the same place, and OnOK shows one and hides the other.
    m_LocalUserList.SetWindowPos(nullptr, rcList.left, rcList.top, rcList.Width(), rcList.Height(), uFlags);
    m_RemoteUserList.SetWindowPos(nullptr, rcList.left, rcList.top, rcList.Width(), rcList.Height(), uFlags);
    const tagEncircleInfo& frame = m_SkinAttribute.m_EncircleInfoFrame;
    if (HWND hPicture = ::GetDlgItem(m_hWnd, IDC_SEARCH_PICTURE))
        ::SetWindowPos(hPicture, nullptr, frame.nLBorder, frame.nTBorder, 0, 0, uFlags | SWP_NOSIZE);
}

void CDlgRemoteSearch::OnSize(UINT nType, int cx, int cy)
{
    CSkinDialog::OnSize(nType, cx, cy);
    RectifyControl(cx, cy);
}

void CDlgRemoteSearch::OnDrawClientArea(CDC* pDC, int nWidth, int nHeight)
{
    CSkinDialog::OnDrawClientArea(pDC, nWidth, nHeight);
    CRect rcFrame = ListArea();
    // The frame is drawn one pixel outside the list, where the list window does not cover it. The
    // logo ends 5 pixels above: with the frame's top at 154 and a logo 40 high, it is drawn at
    // 109.
    rcFrame.InflateRect(1, 1);
    pDC->Draw3dRect(&rcFrame, kListFrameColor, kListFrameColor);
    if (!m_ImageLogo.IsNull())
        m_ImageLogo.DrawImage(pDC, rcFrame.left + 6, rcFrame.top - 5 - m_ImageLogo.GetHeight());
}

HWND CDlgRemoteSearch::ShownEdit() const
{
    // The check box decides, not the visibility of the edits, so this is right even while
    // OnByIDClicked is still swapping them.
    return ::GetDlgItem(m_hWnd, IsChecked(m_hWnd, IDC_SEARCH_BY_ID) ? IDC_SEARCH_GAME_ID : IDC_SEARCH_NICKNAME);
}

void CDlgRemoteSearch::FocusShownEdit()
{
    if (HWND hEdit = ShownEdit())
    {
        ::SetFocus(hEdit);
        ::SendMessageW(hEdit, EM_SETSEL, 0, -1);
    }
}

int CDlgRemoteSearch::ShowBox(LPCWSTR pszText, UINT uType, UINT nElapse)
{
    // Kept before the box opens, so the text can be read while the box is still up.
    m_strLastBox = pszText;
    CInformation information(this);
    return information.ShowMessageBox(L"系统提示", pszText, uType, nElapse);
}

BOOL CDlgRemoteSearch::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (HIWORD(wParam) == BN_CLICKED)
    {
        switch (LOWORD(wParam))
        {
        case IDC_SEARCH_BY_ID:
            OnByIDClicked();
            return TRUE;
        case IDC_SEARCH_REMOTE:
            OnRemoteClicked();
            return TRUE;
        default:
            break;
        }
    }
    return CSkinDialog::OnCommand(wParam, lParam);
}

void CDlgRemoteSearch::OnByIDClicked()
{
    // The box has already changed when the click arrives, so its state is used as it stands,
    // unlike in OnRemoteClicked.
    const bool bByID = IsChecked(m_hWnd, IDC_SEARCH_BY_ID);
    ::ShowWindow(::GetDlgItem(m_hWnd, IDC_SEARCH_GAME_ID), bByID ? SW_SHOW : SW_HIDE);
    ::ShowWindow(::GetDlgItem(m_hWnd, IDC_SEARCH_NICKNAME), bByID ? SW_HIDE : SW_SHOW);
    ::SetDlgItemTextW(m_hWnd, IDC_SEARCH_LABEL, bByID ? kIDLabel : kNicknameLabel);
    ::SetFocus(ShownEdit());
}

void CDlgRemoteSearch::OnRemoteClicked()
{
    // This check is set by the code below, not by the click: the state read here is the old one
    // and its opposite is what the user asks for. The room choice is disabled while remote is on,
    // as only SearchLocal reads it.
    const bool bTurningOn = !IsChecked(m_hWnd, IDC_SEARCH_REMOTE);
    CGlobalUserInfo* pGlobal = CGlobalUserInfo::GetInstance();
    // Without user information the member order counts as 0, which refuses the remote search.
    // Turning the option off is not tested.
    const BYTE cbMember = pGlobal ? pGlobal->GetGlobalUserData()->cbMemberOrder : 0;
    if (bTurningOn && cbMember == 0)
    {
        if (ShowBox(kNotMemberText, MB_YESNO | MB_ICONQUESTION) == IDYES)
        {
            // A setting from outside: opened only when it is a web address.
            const CString strPage = CLobbyUnits::GetRechargeAddress();
            if (IsWebAddress(strPage))
                ::ShellExecuteW(nullptr, L"open", strPage, nullptr, nullptr, SW_SHOWDEFAULT);
        }
        ::CheckDlgButton(m_hWnd, IDC_SEARCH_REMOTE, BST_UNCHECKED);
        // Whatever the answer, the option stays off and the room choice is left as it was.
        return;
    }
    ::SetFocus(ShownEdit());
    ::EnableWindow(::GetDlgItem(m_hWnd, IDC_SEARCH_ROOM), bTurningOn ? FALSE : TRUE);
    ::CheckDlgButton(m_hWnd, IDC_SEARCH_REMOTE, bTurningOn ? BST_CHECKED : BST_UNCHECKED);
}

void CDlgRemoteSearch::OnOK()
{
    const bool bByID = IsChecked(m_hWnd, IDC_SEARCH_BY_ID);
    const bool bRemote = IsChecked(m_hWnd, IDC_SEARCH_REMOTE);
    WCHAR szText[40] = {};
    ::GetWindowTextW(ShownEdit(), szText, ARRAYSIZE(szText));
    CString strText(szText);
    strText.Trim();
    // SearchLocal lower-cases each nickname too, which makes its match ignore case. A remote
    // request carries the lower-cased text.
    strText.MakeLower();

    // Tested before the lists and m_Request are touched, so a running remote search keeps both. A
    // local search is refused as well while one is running.
    if (GetActiveStatus())
    {
        ShowBox(kBusyText, MB_ICONQUESTION, kBoxSeconds);
        return;
    }
    const DWORD dwGameID = bByID ? ReadGameID(strText) : 0;
    if (bByID && dwGameID == 0)
    {
        ShowBox(kNoIDText, MB_ICONERROR);
        ::SetFocus(::GetDlgItem(m_hWnd, IDC_SEARCH_GAME_ID));
        return;
    }
    if (!bByID && strText.IsEmpty())
    {
        ShowBox(kNoNicknameText, MB_ICONERROR);
        ::SetFocus(::GetDlgItem(m_hWnd, IDC_SEARCH_NICKNAME));
        return;
    }

    m_LocalUserList.RemoveAllRows();
    m_RemoteUserList.RemoveAllRows();
    m_RemoteUserList.ShowWindow(bRemote ? SW_SHOW : SW_HIDE);
    m_LocalUserList.ShowWindow(bRemote ? SW_HIDE : SW_SHOW);

    if (bRemote)
    {
        // Cleared first, so the request carries either an id or a nickname and nothing from the
        // search before.
        m_Request = {};
        if (bByID)
            m_Request.dwGameID = dwGameID;
        else
            ::lstrcpynW(m_Request.szNickName, strText, ARRAYSIZE(m_Request.szNickName));
        // Activation only starts the mission; the request goes out in OnEventMissionLink. The
        // timer therefore covers both the linking and the wait for the reply.
        if (m_MissionManager.AvtiveMissionItem(this, false))
            SetTimer(IDT_REMOTE_SEARCH, kRemoteSearchTimeout, nullptr);
        else
            ShowBox(kLinkFailText, MB_ICONERROR, kBoxSeconds);
        return;
    }
    SearchLocal(bByID, dwGameID, strText);
}

// An id is looked up exactly and gives at most one row per room; a nickname matches anywhere in
// the name. A user found in two rooms gets a row for each.
void CDlgRemoteSearch::SearchLocal(bool bByID, DWORD dwGameID, const CString& strText)
{
    HWND hRoom = ::GetDlgItem(m_hWnd, IDC_SEARCH_ROOM);
    const LRESULT nSel = ::SendMessageW(hRoom, CB_GETCURSEL, 0, 0);
    // No selection (a negative index) is taken as all rooms.
    const WORD wServerID = nSel < 0 ? 0 : static_cast<WORD>(::SendMessageW(hRoom, CB_GETITEMDATA, nSel, 0));
    ForEachRoomView([&](CRoomView* pRoom) {
        IFoyerUserManager* pManager = pRoom->GetUserManager();
        // The return leaves only the lambda, so the walk goes on with the next room.
        if (pManager == nullptr || (wServerID != 0 && pRoom->GetServerID() != wServerID))
            return;
        IGameLevelParser* pParser = pRoom->GetSearchLevelParser();
        if (bByID)
        {
            if (IClientUserItem* pUser = pManager->SearchUserByGameID(dwGameID))
                m_LocalUserList.InsertUserRow(pRoom, pUser, pParser);
            return;
        }
        for (WORD wIndex = 0;; ++wIndex)
        {
            // The manager's list is read by index until it gives null, which marks its end.
            IClientUserItem* pUser = pManager->EnumUserItem(wIndex);
            if (pUser == nullptr)
                break;
            CString strNick(pUser->GetNickName());
            strNick.MakeLower();
            // The text "ann" finds "Joanna", as both sides are in lower case by now.
            if (strNick.Find(strText) >= 0)
                m_LocalUserList.InsertUserRow(pRoom, pUser, pParser);
        }
    });
    if (m_LocalUserList.GetRowCount() == 0)
        ShowBox(kNotFoundText, MB_ICONQUESTION, kBoxSeconds);
    FocusShownEdit();
}

bool CDlgRemoteSearch::OnEventMissionLink(INT nErrorCode)
{
    // Error 0 means the link is up. Any other code asks for another activation, and the user is
    // told only when that is refused; until then the timer keeps running and bounds the attempts.
    if (nErrorCode == 0)
    {
        m_MissionManager.SendData(MDM_GP_USER_SEARCH, SUB_GP_SEARCH_USER, &m_Request, sizeof(m_Request));
        return true;
    }
    if (!m_MissionManager.AvtiveMissionItem(this, true))
    {
        KillTimer(IDT_REMOTE_SEARCH);
        ShowBox(kLinkFailText, MB_ICONERROR, kBoxSeconds);
    }
    return true;
}

bool CDlgRemoteSearch::OnEventMissionShut(BYTE cbShutReason)
{
    // A normal close ends the search quietly. After any other reason the mission is activated
    // again, and since m_Request is still held, the next link sends the same search.
    if (cbShutReason == SHUT_REASON_NORMAL)
    {
        KillTimer(IDT_REMOTE_SEARCH);
        return true;
    }
    if (!m_MissionManager.AvtiveMissionItem(this, false))
    {
        KillTimer(IDT_REMOTE_SEARCH);
        ShowBox(kShutText, MB_ICONERROR, kBoxSeconds);
    }
    return true;
}

const CWireDispatcher<CDlgRemoteSearch>& CDlgRemoteSearch::Replies()
{
    using Dispatcher = CWireDispatcher<CDlgRemoteSearch>;
    static const Dispatcher::tagEntry kEntries[] = {
        {MDM_GP_USER_SEARCH, SUB_GP_SEARCH_RESULT, &CDlgRemoteSearch::OnSearchResult},
    };
    // Both statics are built on the first call and shared by later ones; the entries come first
    // because the dispatcher is made from them.
    static const Dispatcher dispatcher(GetServerMessageTable(), WireReceiver::Client, kEntries);
    return dispatcher;
}

bool CDlgRemoteSearch::OnEventMissionRead(TCP_Command Command, VOID* pData, WORD wDataSize)
{
    // Messages of other main commands are passed over. The return value is true in every case,
    // whatever the handler reports.
    if (Command.wMainCmdID != MDM_GP_USER_SEARCH)
        return true;
    bool bResult = true;
    // A reply of the wrong size is left alone: the timer ends the search.
    Replies().Dispatch(*this, Command, pData, wDataSize, bResult);
    return true;
}

bool CDlgRemoteSearch::OnSearchResult(const CWireMessage& message)
{
    // Stopped before any box is shown: the box runs its own message loop, in which the timeout
    // could otherwise still fire.
    KillTimer(IDT_REMOTE_SEARCH);
    m_MissionManager.ConcludeMissionItem(this, false);
    CGameListStore* pStore = CGameListStore::GetInstance();
    for (size_t i = 0; i < message.ItemCount(); ++i)
    {
        const tagUserSearchRecord record = message.Item<tagUserSearchRecord>(i);
        CGameKindEntry* pKind = pStore ? pStore->FindKind(record.wKindID) : nullptr;
        // A record whose game kind is not in the store, or any record when there is no store, gets
        // no row.
        if (pKind == nullptr)
            continue;
        m_RemoteUserList.InsertUserRow(record, pKind->GetGameKind().szKindName);
    }
    // Rows are counted, not records: three records of unknown kinds still end in the not-found
    // box.
    if (m_RemoteUserList.GetRowCount() == 0)
        ShowBox(kNotFoundText, MB_ICONQUESTION, kBoxSeconds);
    return true;
}

void CDlgRemoteSearch::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent == IDT_REMOTE_SEARCH)
    {
        // A window timer repeats until it is killed, so it must stop before the box opens or it
        // would fire again behind it.
        KillTimer(IDT_REMOTE_SEARCH);
        m_MissionManager.ConcludeMissionItem(this, false);
        ShowBox(kTimeoutText, MB_ICONERROR, kBoxSeconds);
        return;
    }
    CSkinDialog::OnTimer(nIDEvent);
}

BOOL CDlgRemoteSearch::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    const NMHDR* pHeader = reinterpret_cast<const NMHDR*>(lParam);
    if (pHeader != nullptr && pHeader->idFrom == IDC_SEARCH_LOCAL_LIST)
    {
        const int nItem = reinterpret_cast<const NMITEMACTIVATE*>(lParam)->iItem;
        if (pHeader->code == NM_DBLCLK)
        {
            OnLocalDoubleClick(nItem);
            return TRUE;
        }
        if (pHeader->code == NM_RCLICK)
        {
            OnLocalRightClick(nItem);
            return TRUE;
        }
    }
    return CSkinDialog::OnNotify(wParam, lParam, pResult);
}

void CDlgRemoteSearch::OnLocalRightClick(int nItem)
{
    // No menu opens when the click has no row behind it.
    if (tagLocalUserRow* pRow = m_LocalUserList.GetRowAt(nItem))
        pRow->pRoomView->TrackUserItemMenu(pRow->pIClientUserItem);
}

void CDlgRemoteSearch::OnLocalDoubleClick(int nItem)
{
    tagLocalUserRow* pRow = m_LocalUserList.GetRowAt(nItem);
    if (pRow == nullptr)
        return;
    CParameterGlobal* pParameter = CParameterGlobal::GetInstance();
    // Without options the action is 0, which leads to the user's seat.
    const BYTE cbAction = pParameter ? pParameter->cbActionLeftDoubleList : 0;
    IClientUserItem* pUser = pRow->pIClientUserItem;
    switch (cbAction)
    {
    case 0:
        // A user who sits at no table has no place to show, so nothing happens.
        if (pUser->GetTableID() != INVALID_TABLE)
        {
            // The room's tab is brought forward first, so that the scrolling and flashing below
            // can be seen.
            if (CViewTabBar* pBar = CViewTabBar::GetInstance())
                pBar->SelectViewWindow(pRow->pRoomView);
            CTableGridView& grid = pRow->pRoomView->GetTableGridView();
            grid.EnsureVisibleTable(pUser->GetTableID());
            // For an onlooker the whole table flashes; for others it is their own chair.
            if (pUser->GetUserStatus() == US_LOOKON)
                grid.FlashGameTable(pUser->GetTableID());
            else
                grid.FlashGameChair(pUser->GetTableID(), pUser->GetChairID());
        }
        break;
    case 1:
    {
        CGlobalUserInfo* pGlobal = CGlobalUserInfo::GetInstance();
        const bool bSelf = pGlobal != nullptr && pGlobal->GetGlobalUserData()->dwUserID == pUser->GetUserID();
        // A whisper is opened only for someone else and only while the room is in service. With no
        // user information nobody counts as oneself.
        if (!bSelf && pRow->pRoomView->GetServiceStatus() == ROOM_STATUS_SERVING)
        {
            IClientUserItem* users[] = {pUser};
            pRow->pRoomView->WhisperConversation(users, 1);
        }
        break;
    }
    case 2:
        OnLocalRightClick(nItem);
        break;
    default:
        break;
    }
}

void CDlgRemoteSearch::RemoveUserRow(IClientUserItem* pIClientUserItem, CRoomView* pRoomView)
{
    // With no rows there is nothing to match, so the list is not asked.
    if (m_LocalUserList.GetRowCount() > 0)
        m_LocalUserList.RemoveUserRow(pIClientUserItem, pRoomView);
}

void CDlgRemoteSearch::RefreshUserRow(IClientUserItem* pIClientUserItem, CRoomView* pRoomView)
{
    if (m_LocalUserList.GetRowCount() > 0)
        m_LocalUserList.RefreshUserRow(pIClientUserItem, pRoomView);
}

void CDlgRemoteSearch::RemoveRoomRows(CRoomView* pRoomView)
{
    // Has to run while the room view still exists: its rows keep a pointer that a double or right
    // click follows.
    m_LocalUserList.RemoveRoomRows(pRoomView);
}

BOOL CDlgRemoteSearch::PreTranslateMessage(MSG* pMsg)
{
    // Escape keeps the window: it goes back to the search text.
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_ESCAPE)
    {
        FocusShownEdit();
        // TRUE ends the handling here, so the dialog manager does not turn Escape into IDCANCEL.
        return TRUE;
    }
    return CSkinDialog::PreTranslateMessage(pMsg);
}
