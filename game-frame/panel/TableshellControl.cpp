// The side panel's windows: construction and registration, the controls' set-up, the
// layout and frames, the interfaces and the kernel's user events. Chat is in
// TableshellControlChat.cpp, the user menu in TableshellControlMenu.cpp.
#include <windows.h>
#include <commctrl.h>
#include <richedit.h>

#include "game-frame/panel/TableshellControl.h"

#include "game-frame/app/GlobalUnits.h"
#include "game-frame/dialogs/GameOptionItem.h" // TableshellResourceModule
#include "game-frame/panel/PanelResource.h"
#include "items/Wares.h"
#include "platform/framework/ModuleState.h"

#include <cwchar>

namespace
{
constexpr DWORD kInterfaceVersion = 0x06010100;
constexpr int kPublicizeHeight = 170;
constexpr COLORREF kChatBackColor = RGB(177, 216, 255);
// Higher than PanelRules::kChatRefuseLength, so a text that is too long can still be typed and
// meet the refusal there.
constexpr UINT kChatInputChars = 127;
constexpr UINT kListItemChangeBits = 0x11;

const tagColorUserList kPanelListColors = {
    RGB(255, 255, 255), RGB(59, 145, 122),  // selected
    RGB(0, 0, 0),       RGB(177, 216, 255), // normal
    RGB(255, 255, 255), RGB(82, 113, 159),  // own
    RGB(255, 255, 255), RGB(82, 113, 159),  // master
    RGB(218, 45, 3),    RGB(177, 216, 255), // member
};

CGlobalUnits* Units()
{
    return CGlobalUnits::GetInstance();
}

// The ids run row by row from the top left to the bottom right, without a centre picture. For the
// chat frame 2038 is thus the top left, 2036 the middle left and 2033 the bottom left.
void InitFrame(CEncircleBMP& frame, tagEncircleResource& resource, const UINT (&ids)[8])
{
    LPCWSTR* names[8] = {&resource.pszImageTL, &resource.pszImageTM, &resource.pszImageTR, &resource.pszImageML,
                         &resource.pszImageMR, &resource.pszImageBL, &resource.pszImageBM, &resource.pszImageBR};
    for (int i = 0; i < 8; ++i)
        *names[i] = MAKEINTRESOURCEW(ids[i]);
    frame.InitEncircleResource(resource, TableshellResourceModule());
}

// At file scope, so the frame resources outlive a single panel. The constructor fills them with
// fixed ids, and another panel would write the same values again.
tagEncircleResource g_ChatFrame;
tagEncircleResource g_UserListFrame;
tagEncircleResource g_PublicizeFrame;
} // namespace

CTableshellControl::CTableshellControl()
    : CDialog(IDD), m_bCreateFlag(0), m_dwChatTime(0), m_pDlgTrumpetItem(nullptr), m_pIClientKernel(nullptr),
      m_pIMySelfUserItem(nullptr)
{
    InitFrame(m_ChatEncircle, g_ChatFrame, {2038, 2039, 2040, 2036, 2037, 2033, 2034, 2035});
    InitFrame(m_UserListEncircle, g_UserListFrame, {2018, 2024, 2025, 2026, 2027, 2020, 2021, 2022});
    InitFrame(m_PublicizeEncircle, g_PublicizeFrame, {8104, 8105, 8106, 8107, 8108, 8109, 8110, 8111});
    if (CGlobalUnits* pUnits = Units())
    {
        // Registered from the constructor, so other modules can look up the panel and its message
        // view before CreateControl has made any window. The casts fix which base's address is
        // stored, and the destructor has to pass the same ones.
        pUnits->RegisterGlobalModule(GLOBAL_MODULE_CONTROL, static_cast<ITableshellControl*>(this));
        pUnits->RegisterGlobalModule(GLOBAL_MODULE_STRING_MESSAGE, static_cast<IStringMessage*>(&m_ChatMessage));
    }
}

CTableshellControl::~CTableshellControl()
{
    if (CGlobalUnits* pUnits = Units())
    {
        pUnits->UnRegisterGlobalModule(GLOBAL_MODULE_CONTROL, static_cast<ITableshellControl*>(this));
        pUnits->UnRegisterGlobalModule(GLOBAL_MODULE_STRING_MESSAGE, static_cast<IStringMessage*>(&m_ChatMessage));
    }
    if (m_pDlgTrumpetItem != nullptr)
    {
        // The sink is cleared first, so the horn dialog has no panel to call back while it is
        // being destroyed. The panel owns this dialog and deletes it even when its window is
        // already gone.
        m_pDlgTrumpetItem->SetGameTrumpetSink(nullptr);
        if (m_pDlgTrumpetItem->m_hWnd != nullptr)
            m_pDlgTrumpetItem->DestroyWindow();
        delete m_pDlgTrumpetItem;
    }
}

bool CTableshellControl::CreateControl(CWnd* pParentWnd)
{
    if (pParentWnd == nullptr || m_hWnd != nullptr)
        return false;
    // The template is Tableshell's; OnInitDialog gives the resource module back.
    const HINSTANCE hPrevious = AfxGetResourceHandle();
    // MFC loads a dialog template from the current resource module, so the switch has to come
    // before Create.
    AfxSetResourceHandle(TableshellResourceModule());
    const BOOL bCreated = Create(IDD, pParentWnd);
    // If Create fails before OnInitDialog runs, the handle is still Tableshell's and the previous
    // one is put back here. After a normal start OnInitDialog has already changed it, and its
    // choice is left alone.
    if (AfxGetResourceHandle() == TableshellResourceModule())
        AfxSetResourceHandle(hPrevious);
    return bCreated != FALSE;
}

// No reference is counted for the caller, so a returned pointer is good only as long as the panel
// lives.
void* CTableshellControl::QueryInterface(REFGUID Guid, DWORD dwQueryVer)
{
    if (InterfaceMatches(Guid, dwQueryVer, IID_IUserEventSink, kInterfaceVersion))
        return static_cast<IUserEventSink*>(this);
    if (InterfaceMatches(Guid, dwQueryVer, IID_ITableshellControl, kInterfaceVersion))
        return static_cast<ITableshellControl*>(this);
    if (InterfaceMatches(Guid, dwQueryVer, IID_IGameTrumpetSink, kInterfaceVersion))
        return static_cast<IGameTrumpetSink*>(this);
    // Cast by way of ITableshellControl, the same route that OnInitDialog and OnDestroy use for
    // the kernel, so the panel has one identity as an IUnknownEx.
    if (InterfaceMatches(Guid, dwQueryVer, IID_IUnknownEx, kInterfaceVersion))
        return static_cast<IUnknownEx*>(static_cast<ITableshellControl*>(this));
    return nullptr;
}

BOOL CTableshellControl::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_bCreateFlag = 1;
    // The frame switched to Tableshell to load the template.
    AfxSetResourceHandle(AfxGetInstanceHandle());

    // Ties the members to the template's controls. This has to precede the calls below, which send
    // messages to these windows.
    m_ChatInput.SubclassDlgItem(IDC_PANEL_CHAT_INPUT, this);
    m_btSendChat.SubclassDlgItem(IDC_PANEL_SEND_CHAT, this);
    m_btChatShort.SubclassDlgItem(IDC_PANEL_CHAT_SHORT, this);
    m_btTrumpet.SubclassDlgItem(IDC_PANEL_TRUMPET, this);
    m_ChatMessage.SubclassDlgItem(IDC_PANEL_CHAT_MESSAGE, this);
    m_UserListControl.SubclassDlgItem(IDC_PANEL_USER_LIST, this);

    // This child is not in the template. It starts with an empty rectangle and gets its place from
    // RectifyControl.
    m_TableshellPublicize.SetBoradColor(RGB(0, 0, 0));
    m_TableshellPublicize.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, CRect(0, 0, 0, 0), this,
                                 IDC_PANEL_PUBLICIZE);

    m_ChatInput.LimitText(kChatInputChars);
    m_ChatInput.SetEnableColor(RGB(0, 0, 0), RGB(255, 255, 255), RGB(255, 255, 255));
    // The sink is set although the target bar has no window yet; OnChangeChatTarget creates that
    // when a target is chosen.
    m_ChatControl.SetChatControlSink(this);
    m_ChatMessage.SetExpressionManager(CExpressionManager::GetInstance(), kChatBackColor);
    m_ChatMessage.SendMessageW(EM_SETBKGNDCOLOR, 0, kChatBackColor);

    const HINSTANCE hResource = TableshellResourceModule();
    m_btSendChat.SetButtonImage(IDB_PANEL_SEND_CHAT, hResource, false, false);
    m_btChatShort.SetButtonImage(IDB_PANEL_CHAT_SHORT, hResource, false, false);
    m_btTrumpet.SetButtonImage(IDB_PANEL_TRUMPET, hResource, false, false);

    if (CGlobalUnits* pUnits = Units())
    {
        // The kernel can be null here, for instance when none is registered, so the other methods
        // test the pointer before they use it.
        m_pIClientKernel = pUnits->QueryGlobalModule<IClientKernel>(GLOBAL_MODULE_CLIENT_KERNEL, IID_IClientKernel);
        m_UserListControl.SetGameLevelParser(
            pUnits->QueryGlobalModule<IUnknownEx>(GLOBAL_MODULE_LEVEL_PARSER, IID_IUnknownEx));
        m_UserListControl.SetGameUserManager(
            pUnits->QueryGlobalModule<IUnknownEx>(GLOBAL_MODULE_USER_MANAGER, IID_IUnknownEx));
    }
    if (m_pIClientKernel != nullptr)
    {
        // From here on user events reach the panel, and OnDestroy must withdraw both registrations
        // with the same pointers. The list already has its level parser and user manager at this
        // point.
        m_pIClientKernel->AddUserEventSink(static_cast<IUnknownEx*>(static_cast<ITableshellControl*>(this)));
        m_pIClientKernel->SetStringMessage(static_cast<IUnknownEx*>(&m_ChatMessage));
    }
    m_UserListControl.SetColorUserList(kPanelListColors);
    // FALSE tells Windows not to move the focus to the first control.
    return FALSE;
}

void CTableshellControl::OnDestroy()
{
    // The kernel writes to the view only while it exists.
    if (m_pIClientKernel != nullptr && m_pIClientKernel->GetStringMessage() == &m_ChatMessage)
        m_pIClientKernel->SetStringMessage(nullptr);
    if (m_pIClientKernel != nullptr)
        m_pIClientKernel->RemoveUserEventSink(static_cast<IUnknownEx*>(static_cast<ITableshellControl*>(this)));
    // The kernel and the user items are borrowed, so they are forgotten and not deleted. Clearing
    // the kernel pointer also stops later calls from reaching it through this panel.
    m_pIClientKernel = nullptr;
    m_pIMySelfUserItem = nullptr;
    m_MenuUserItemArray.RemoveAll();
    // Sizes that still arrive during destruction are ignored by RectifyControl from here on.
    m_bCreateFlag = 0;
    CDialog::OnDestroy();
}

BOOL CTableshellControl::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_KEYDOWN)
    {
        // A dialog would turn Escape into its cancel command, which by default closes it; the key
        // is swallowed whichever child has the focus.
        if (pMsg->wParam == VK_ESCAPE)
            return TRUE;
        if (pMsg->wParam == VK_RETURN)
        {
            // Enter takes the same way through OnCommand as a click on the send button. It is
            // posted, so the key message is finished before the text is sent.
            PostMessageW(WM_COMMAND, IDC_PANEL_SEND_CHAT, 0);
            return TRUE;
        }
    }
    return CDialog::PreTranslateMessage(pMsg);
}

// ---------------------------------------------------------------------------------------
// Layout

void CTableshellControl::OnSize(UINT nType, int cx, int cy)
{
    CDialog::OnSize(nType, cx, cy);
    RectifyControl(cx, cy);
}

namespace
{
struct tagPanelAreas
{
    CRect rcPublicize;
    CRect rcUserList;
    CRect rcChat;
};

// Gives the three stacked areas from top to bottom. With a height of 570, the 400 below the advert
// are halved: the list takes 170 to 370 and the chat 370 to 570. At 571 the integer division
// leaves the odd pixel to the chat. RectifyControl and OnEraseBkgnd both use this, which keeps the
// frames around their controls.
tagPanelAreas PanelAreas(int cx, int cy)
{
    const int nListBottom = kPublicizeHeight + (cy - kPublicizeHeight) * 50 / 100;
    return {CRect(0, 0, cx, kPublicizeHeight), CRect(0, kPublicizeHeight, cx, nListBottom),
            CRect(0, nListBottom, cx, cy)};
}
} // namespace

void CTableshellControl::RectifyControl(int nWidth, int nHeight)
{
    // WM_SIZE can arrive while the dialog is being created, before the controls are attached, and
    // with zero sizes when a window is minimised; neither is laid out.
    if (m_bCreateFlag == 0 || nWidth == 0 || nHeight == 0)
        return;
    tagPanelAreas areas = PanelAreas(nWidth, nHeight);
    constexpr UINT uFlags = SWP_NOACTIVATE | SWP_NOZORDER | SWP_NOCOPYBITS;
    // The moves are collected and applied together at the end, which avoids showing half-moved
    // controls. The 10 is only a starting size for the list.
    HDWP hDwp = ::BeginDeferWindowPos(10);
    m_PublicizeEncircle.DeferWindowPos(&m_TableshellPublicize, hDwp, areas.rcPublicize);
    m_UserListEncircle.DeferWindowPos(&m_UserListControl, hDwp, areas.rcUserList);
    if (m_ChatControl.m_hWnd != nullptr)
    {
        // The frame's borders are needed because the target bar lies inside the chat frame, just
        // above its bottom border. With a height of 570, a bottom border of 30 and a bar of 20,
        // the bar's top is at 520.
        tagEncircleInfo info{};
        m_ChatEncircle.GetEncircleInfo(info);
        CRect rcBar;
        m_ChatControl.GetWindowRect(&rcBar);
        const int nBarHeight = rcBar.Height();
        // A copy of the chat area gives up the bar's height at its lower end, so the message view
        // does not lie under the bar.
        CRect rcMessage = areas.rcChat;
        rcMessage.bottom -= nBarHeight;
        m_ChatEncircle.DeferWindowPos(&m_ChatMessage, hDwp, rcMessage);
        ::DeferWindowPos(hDwp, m_ChatControl.m_hWnd, nullptr, info.nLBorder, nHeight - info.nBBorder - nBarHeight,
                         nWidth - info.nLBorder - info.nRBorder, nBarHeight, uFlags);
    }
    else
        m_ChatEncircle.DeferWindowPos(&m_ChatMessage, hDwp, areas.rcChat);
    // The buttons keep their own size and hang on the lower right corner. At a width of 245 they
    // start at 180, 200 and 220, and the input runs from 13 to 177, three pixels short of the
    // first button. A change to one of these offsets has to be matched in the others.
    constexpr UINT uKeepSize = uFlags | SWP_NOSIZE;
    ::DeferWindowPos(hDwp, m_btSendChat.m_hWnd, nullptr, nWidth - 45, nHeight - 23, 0, 0, uKeepSize);
    ::DeferWindowPos(hDwp, m_btChatShort.m_hWnd, nullptr, nWidth - 65, nHeight - 23, 0, 0, uKeepSize);
    ::DeferWindowPos(hDwp, m_btTrumpet.m_hWnd, nullptr, nWidth - 25, nHeight - 23, 0, 0, uKeepSize);
    ::DeferWindowPos(hDwp, m_ChatInput.m_hWnd, nullptr, 13, nHeight - 21, nWidth - 81, 16, uFlags);
    ::EndDeferWindowPos(hDwp);
}

BOOL CTableshellControl::OnEraseBkgnd(CDC* pDC)
{
    CRect rcClient;
    GetClientRect(&rcClient);
    // The areas are worked out again from the client size, so painting does not depend on an
    // earlier layout call.
    tagPanelAreas areas = PanelAreas(rcClient.Width(), rcClient.Height());
    m_PublicizeEncircle.DrawEncircleFrame(pDC, areas.rcPublicize);
    m_UserListEncircle.DrawEncircleFrame(pDC, areas.rcUserList);
    m_ChatEncircle.DrawEncircleFrame(pDC, areas.rcChat);
    // TRUE reports the background as erased, so the default brush does not paint over the frames.
    return TRUE;
}

// ---------------------------------------------------------------------------------------
// ITableshellControl

bool CTableshellControl::ResetControl()
{
    // The user items are let go before the list is emptied. With the own user forgotten,
    // OnEventUserEnter looks for it again among the next arrivals; the kernel registration stays
    // as it is.
    m_pIMySelfUserItem = nullptr;
    m_MenuUserItemArray.RemoveAll();
    m_ChatControl.SetChatTargetUser(nullptr);
    if (m_UserListControl.m_hWnd != nullptr)
        m_UserListControl.DeleteAllItems();
    return true;
}

bool CTableshellControl::SetGameBillInfo(WORD, WORD)
{
    // The page is looked up below the current directory, which need not be the program's own:
    // C:\Table gives C:\Table\Ads\GameRoom.htm.
    WCHAR szDirectory[MAX_PATH] = L"";
    ::GetCurrentDirectoryW(ARRAYSIZE(szDirectory), szDirectory);
    // The fixed tail is 17 characters long, so the 32 extra places hold it behind any directory
    // that fits szDirectory.
    WCHAR szURL[MAX_PATH + 32] = L"";
    _snwprintf_s(szURL, ARRAYSIZE(szURL), _TRUNCATE, L"%ls\\Ads\\GameRoom.htm", szDirectory);
    if (m_TableshellPublicize.m_hWnd != nullptr)
        m_TableshellPublicize.Navigate(szURL);
    return true;
}

bool CTableshellControl::SetUserViewInfo(IClientUserItem*)
{
    return true;
}

bool CTableshellControl::SetColumnDescribe(const tagColumnItem* pColumnItem, BYTE cbColumnCount)
{
    return m_UserListControl.SetColumnDescribe(pColumnItem, cbColumnCount);
}

bool CTableshellControl::SetPropertyDescribe(const tagPropertyInfo* pPropertyInfo, BYTE cbPropertyCount)
{
    // The room's items reach the process's item manager: the horn button finds its horns
    // there, and an open horn dialog takes the new ones.
    CWaresManager* pManager = CWaresManager::GetInstance();
    // Having nothing to store counts as success, so the caller cannot tell this case from a
    // finished update.
    if (pManager == nullptr || pPropertyInfo == nullptr)
        return true;
    for (BYTE i = 0; i < cbPropertyCount; ++i)
        pManager->CreatePropertyItem(pPropertyInfo[i]);
    // Comes after the loop, so the refreshed dialog already finds the new items. The object can
    // exist without a window, hence both tests.
    if (m_pDlgTrumpetItem != nullptr && m_pDlgTrumpetItem->m_hWnd != nullptr)
        m_pDlgTrumpetItem->UpdateControlSurface();
    return true;
}

bool CTableshellControl::TrackUserItemMenu(IClientUserItem**, WORD)
{
    return true;
}

// ---------------------------------------------------------------------------------------
// The kernel's user events

namespace
{
// Enter and leave lines need the user's option and a kernel whose configuration is ready. Users
// reported before that fill the list without a chat line each.
bool NotifyUserInOut(IClientKernel* pIClientKernel)
{
    CGlobalUnits* pUnits = CGlobalUnits::GetInstance();
    return pUnits != nullptr && pUnits->m_bNotifyUserInOut && pIClientKernel != nullptr &&
           pIClientKernel->IsConfigReady();
}
} // namespace

void CTableshellControl::OnEventUserEnter(IClientUserItem* pIClientUserItem, bool)
{
    if (pIClientUserItem == nullptr)
        return;
    // The own user is recognised by its id, and only while none is known. This stands before the
    // insertion below, so the list has the own id and the room's rule when that user's row is
    // added.
    if (m_pIMySelfUserItem == nullptr && m_pIClientKernel != nullptr)
    {
        const tagUserAttribute* pUserAttribute = m_pIClientKernel->GetUserAttribute();
        if (pUserAttribute != nullptr && pUserAttribute->dwUserID == pIClientUserItem->GetUserID())
        {
            m_pIMySelfUserItem = pIClientUserItem;
            SetUserViewInfo(pIClientUserItem);
            m_UserListControl.SetMySelfUserID(pUserAttribute->dwUserID);
            if (const tagServerAttribute* pServer = m_pIClientKernel->GetServerAttribute())
                m_UserListControl.SetServerRule(pServer->dwServerRule);
        }
    }
    if (m_UserListControl.m_hWnd != nullptr)
        m_UserListControl.InsertDataItem(pIClientUserItem);
    if (NotifyUserInOut(m_pIClientKernel))
        m_ChatMessage.InsertUserEnter(pIClientUserItem->GetNickName());
}

void CTableshellControl::OnEventUserLeave(IClientUserItem* pIClientUserItem, bool)
{
    if (pIClientUserItem == nullptr)
        return;
    // The leaving user is taken out of the target bar, the list and the menu array, because these
    // may hold its item, which is not to be used after the event.
    m_ChatControl.DeleteUserItem(pIClientUserItem);
    if (m_UserListControl.m_hWnd != nullptr)
        m_UserListControl.DeleteDataItem(pIClientUserItem);
    const DWORD dwUserID = pIClientUserItem->GetUserID();
    // Runs backwards because RemoveAt moves the later entries down; a forward loop would skip the
    // entry after each removal. The id is compared, so several entries of the same user all go.
    for (INT i = m_MenuUserItemArray.GetCount() - 1; i >= 0; --i)
    {
        if (m_MenuUserItemArray[i]->GetUserID() == dwUserID)
            m_MenuUserItemArray.RemoveAt(i);
    }
    // A leaving own user is forgotten too: its item goes away with it.
    if (m_pIMySelfUserItem == pIClientUserItem)
        m_pIMySelfUserItem = nullptr;
    if (NotifyUserInOut(m_pIClientKernel))
        m_ChatMessage.InsertUserLeave(pIClientUserItem->GetNickName());
}

void CTableshellControl::OnEventUserScore(IClientUserItem* pIClientUserItem, bool)
{
    if (pIClientUserItem != nullptr && m_UserListControl.m_hWnd != nullptr)
        m_UserListControl.UpdateDataItem(pIClientUserItem);
}

void CTableshellControl::OnEventUserStatus(IClientUserItem* pIClientUserItem, bool)
{
    if (pIClientUserItem != nullptr && m_UserListControl.m_hWnd != nullptr)
        m_UserListControl.UpdateDataItem(pIClientUserItem);
}

void CTableshellControl::OnEventUserAttrib(IClientUserItem* pIClientUserItem, bool)
{
    if (pIClientUserItem != nullptr && m_UserListControl.m_hWnd != nullptr)
        m_UserListControl.UpdateDataItem(pIClientUserItem);
}

void CTableshellControl::OnEventCustomFace(IClientUserItem*, bool) {}

// ---------------------------------------------------------------------------------------
// The chat-target bar

void CTableshellControl::OnChangeChatTarget(IClientUserItem* pIClientUserItem)
{
    // The target bar has a window only while there is a target. Changing from one user to another
    // meets neither branch, so the window and the layout stay as they are.
    if (m_hWnd != nullptr)
    {
        if (pIClientUserItem != nullptr && m_ChatControl.m_hWnd == nullptr)
        {
            m_ChatControl.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this,
                                 IDC_PANEL_CHAT_CONTROL);
            // The new bar has an empty rectangle, and the message view still fills the chat area;
            // a fresh layout makes room for the one and places the other.
            CRect rcClient;
            GetClientRect(&rcClient);
            RectifyControl(rcClient.Width(), rcClient.Height());
        }
        else if (pIClientUserItem == nullptr && m_ChatControl.m_hWnd != nullptr)
        {
            // Destroyed before the new layout, since RectifyControl goes by the window handle to
            // decide whether the message view gets the whole chat area back.
            m_ChatControl.DestroyWindow();
            CRect rcClient;
            GetClientRect(&rcClient);
            RectifyControl(rcClient.Width(), rcClient.Height());
        }
    }
    // Picking or dropping a target returns the focus to the input in either case, so the user can
    // type on.
    FocusChatInput();
}

void CTableshellControl::FocusChatInput()
{
    if (m_ChatInput.m_hWnd != nullptr)
        m_ChatInput.SetFocus();
}

// ---------------------------------------------------------------------------------------
// Commands

BOOL CTableshellControl::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // Only the id is looked at, not the notification code in the high word. The message posted for
    // the Enter key therefore matches just like a button click.
    const UINT nCommandID = LOWORD(wParam);
    switch (nCommandID)
    {
    case IDC_PANEL_SEND_CHAT:
        OnSendChat();
        return TRUE;
    case IDC_PANEL_CHAT_SHORT:
        OnChatShort();
        return TRUE;
    case IDC_PANEL_TRUMPET:
        OnTrumpet();
        return TRUE;
    default:
        break;
    }
    // The chat handler is asked first, and the menu handler only sees ids that it did not take.
    // What both leave goes on to CDialog.
    if (OnChatCommand(nCommandID) || OnUserMenuCommand(nCommandID))
        return TRUE;
    return CDialog::OnCommand(wParam, lParam);
}

BOOL CTableshellControl::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    const NMHDR* pHeader = reinterpret_cast<const NMHDR*>(lParam);
    if (pHeader != nullptr && pHeader->idFrom == IDC_PANEL_USER_LIST)
    {
        if (pHeader->code == NM_RCLICK)
        {
            // For NM_RCLICK a list view passes an NMITEMACTIVATE that begins with this header,
            // which is what permits the cast.
            OnUserListRightClick(reinterpret_cast<const NMITEMACTIVATE*>(lParam));
            return TRUE;
        }
        if (pHeader->code == LVN_ITEMCHANGED)
        {
            const NMLISTVIEW* pListView = reinterpret_cast<const NMLISTVIEW*>(lParam);
            // An index of -1 stands for a change to all rows and has no item of its own. Each
            // row's item data is taken as the user item's pointer, so rows must be removed before
            // their users go away, as OnEventUserLeave does.
            if (pListView->iItem >= 0 && (pListView->uNewState & kListItemChangeBits) != 0)
                SetUserViewInfo(reinterpret_cast<IClientUserItem*>(m_UserListControl.GetItemData(pListView->iItem)));
            return TRUE;
        }
    }
    return CDialog::OnNotify(wParam, lParam, pResult);
}
