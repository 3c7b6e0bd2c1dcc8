// The room's administration: button 1046's menu and the three windows it opens, the
// user-right commands of the user menus, and the server's options for the configuration
// dialog while it runs. Each needs its master-right bit; without it nothing happens.
#include <winsock2.h>
#include <windows.h>

#include "lobby/room/RoomView.h"

#include "lobby/room/DlgManageUser.h"
#include "lobby/room/DlgPublishMessage.h"
#include "lobby/room/DlgServerConfig.h"
#include "lobby/room/res/RoomViewResource.h"
#include "ui/skin/SkinMenu.h"

namespace
{
// A modal window of the room may outlive it (the link can close the room meanwhile): the
// guard tells the code after the window whether the room is still there.
class CModalGuard
{
public:
    explicit CModalGuard(bool*& pbSlot) : m_pbSlot(pbSlot), m_pbOuter(pbSlot) { pbSlot = &m_bAlive; }
    ~CModalGuard()
    {
        if (m_bAlive)
            m_pbSlot = m_pbOuter;
        else if (m_pbOuter != nullptr)
            *m_pbOuter = false;
    }
    CModalGuard(const CModalGuard&) = delete;
    CModalGuard& operator=(const CModalGuard&) = delete;
    bool IsRoomAlive() const { return m_bAlive; }

private:
    bool*& m_pbSlot;
    bool* m_pbOuter;
    bool m_bAlive = true;
};

struct tagRightCommand
{
    UINT nCommandID;
    BYTE cbLimitKind;
    BYTE cbLimit;
    DWORD dwMasterRight;
};

constexpr tagRightCommand kRightCommands[] = {
    {CRoomView::IDM_LIMIT_ROOM_CHAT, 1, 1, MR_ROOM_CHAT_BAN}, {CRoomView::IDM_ALLOW_ROOM_CHAT, 1, 0, MR_ROOM_CHAT_BAN},
    {CRoomView::IDM_LIMIT_GAME_CHAT, 2, 1, MR_GAME_CHAT_BAN}, {CRoomView::IDM_ALLOW_GAME_CHAT, 2, 0, MR_GAME_CHAT_BAN},
    {CRoomView::IDM_LIMIT_WISPER, 3, 1, MR_WISPER_BAN},       {CRoomView::IDM_ALLOW_WISPER, 3, 0, MR_WISPER_BAN},
};

const tagRightCommand* FindRightCommand(UINT nCommandID)
{
    for (const tagRightCommand& command : kRightCommands)
        if (command.nCommandID == nCommandID)
            return &command;
    return nullptr;
}

// 64-bit seconds as the two DWORDs of the request, low half first.
void SplitTime(__time64_t tTime, DWORD (&dwTime)[2])
{
    const ULONGLONG ull = static_cast<ULONGLONG>(tTime);
    dwTime[0] = static_cast<DWORD>(ull & 0xFFFFFFFFu);
    dwTime[1] = static_cast<DWORD>(ull >> 32);
}
} // namespace

bool CRoomView::OnManageCommand(UINT nCommandID)
{
    switch (nCommandID)
    {
    case IDC_ROOM_MANAGE:
        TrackManageMenu();
        return true;
    case IDC_ROOM_TRUMPET:
        OnTrumpetButton();
        return true;
    case IDM_MANAGE_USER:
        ShowManageUser();
        return true;
    case IDM_MANAGE_ROOM:
        RunServerConfig();
        return true;
    case IDM_MANAGE_SYSTEM_MESSAGE:
        RunPublishMessage();
        return true;
    default:
        if (FindRightCommand(nCommandID) == nullptr)
            return false;
        OnUserRightCommand(nCommandID, m_MenuUserItemArray.GetCount() > 0 ? m_MenuUserItemArray[0] : nullptr);
        return true;
    }
}

void CRoomView::FillManageMenu(CSkinMenu& menu)
{
    const auto flags = [this](DWORD dwRight) -> UINT { return (m_dwMasterRight & dwRight) != 0 ? 0 : MF_GRAYED; };
    menu.AppendMenuW(IDM_MANAGE_USER, L"游戏玩家管理...", flags(MR_KICK_USER));
    menu.AppendMenuW(IDM_MANAGE_ROOM, L"游戏房间管理...", flags(MR_ROOM_MANAGE));
    menu.AppendMenuW(IDM_MANAGE_SYSTEM_MESSAGE, L"系统消息管理...", flags(MR_SYSTEM_MESSAGE));
}

void CRoomView::TrackManageMenu()
{
    if (!HasOwnMasterOrder())
        return;
    CSkinMenu menu;
    if (!menu.CreateMenu())
        return;
    FillManageMenu(menu);
    CRect rcButton;
    m_btManage.GetWindowRect(&rcButton);
    menu.TrackPopupMenu(rcButton.left, rcButton.bottom, this);
}

void CRoomView::ShowManageUser()
{
    if ((m_dwMasterRight & MR_KICK_USER) == 0)
        return;
    if (m_pDlgManageUser == nullptr)
        m_pDlgManageUser = new CDlgManageUser;
    m_pDlgManageUser->SetMasterRight(m_dwMasterRight);
    m_pDlgManageUser->SetTCPSocket(m_TCPSocketModule.GetInterface());
    m_pDlgManageUser->ShowManage(this);
}

void CRoomView::RunServerConfig()
{
    if ((m_dwMasterRight & MR_ROOM_MANAGE) == 0 || m_pDlgServerConfig != nullptr)
        return;
    CDlgServerConfig dialog(this);
    dialog.SetRoomSocket(m_TCPSocketModule.GetInterface(), m_pIMySelfUserItem);
    CModalGuard guard(m_pbModalAlive);
    m_pDlgServerConfig = &dialog;
    dialog.DoModal();
    if (guard.IsRoomAlive())
        m_pDlgServerConfig = nullptr;
}

void CRoomView::RunPublishMessage()
{
    if ((m_dwMasterRight & MR_SYSTEM_MESSAGE) == 0)
        return;
    CDlgPublishMessage dialog;
    dialog.m_pParentWnd = this;
    CModalGuard guard(m_pbModalAlive);
    if (dialog.DoModal() != IDOK || !guard.IsRoomAlive())
        return;

    constexpr int kTextChars = 127;
    struct
    {
        tagSendMessageHead head;
        WCHAR szText[kTextChars + 1];
    } request = {};
    request.head.cbGame = dialog.m_bGameMessage ? 1 : 0;
    request.head.cbRoom = dialog.m_bRoomMessage ? 1 : 0;
    request.head.cbAllRoom = dialog.m_bAllRooms ? 1 : 0;
    request.head.cbLoop = dialog.m_bLoop ? 1 : 0;
    request.head.dwTimeRate = dialog.m_dwLoopInterval;
    SplitTime(dialog.m_tLoopEndTime, request.head.dwEndTime);
    lstrcpynW(request.szText, dialog.m_szMessage, ARRAYSIZE(request.szText));
    request.head.wLength = static_cast<WORD>(lstrlenW(request.szText) + 1);
    SendRoomRequest(MDM_GR_MANAGE, SUB_GR_SEND_MESSAGE, &request,
                    static_cast<WORD>(sizeof(request.head) + request.head.wLength * sizeof(WCHAR)));
}

bool CRoomView::OnUserRightCommand(UINT nCommandID, IClientUserItem* pIClientUserItem)
{
    const tagRightCommand* pCommand = FindRightCommand(nCommandID);
    if (pCommand == nullptr || pIClientUserItem == nullptr || pIClientUserItem == m_pIMySelfUserItem ||
        !HasOwnMasterOrder() || (m_dwMasterRight & pCommand->dwMasterRight) == 0)
        return false;
    const tagLimitUserChat request{pIClientUserItem->GetUserID(), pCommand->cbLimitKind, pCommand->cbLimit};
    return SendRoomRequest(MDM_GR_MANAGE, SUB_GR_LIMIT_USER_CHAT, &request, WORD(sizeof(request)));
}

bool CRoomView::OnServerOption(const CWireMessage& message)
{
    if (m_pDlgServerConfig == nullptr)
        return true;
    const tagServerOptionNotice notice = message.Head<tagServerOptionNotice>();
    m_pDlgServerConfig->SetServerType(m_wServerType);
    m_pDlgServerConfig->SetServerOptions(notice.Options, notice.dwRuleMask);
    return true;
}

void CRoomView::ReleaseManageWindows()
{
    if (m_pbModalAlive != nullptr)
        *m_pbModalAlive = false;
    if (m_pDlgServerConfig != nullptr)
    {
        // Its save must not reach a socket that goes with the room.
        m_pDlgServerConfig->SetRoomSocket(nullptr, nullptr);
        if (m_pDlgServerConfig->m_hWnd != nullptr)
            m_pDlgServerConfig->EndDialog(IDCANCEL);
        m_pDlgServerConfig = nullptr;
    }
    if (m_pDlgManageUser != nullptr)
    {
        m_pDlgManageUser->SetTCPSocket(nullptr);
        delete m_pDlgManageUser; // destroys its window
        m_pDlgManageUser = nullptr;
    }
}
