/*
 * Drives the administrator window, from the first showing to the request sent on the room's
 * socket. ShowManage makes the window when there is none and otherwise brings the existing one
 * forward. The rights and the socket come from outside through their setters, and the rights
 * decide which buttons are enabled. A click arrives in OnCommand, whose handler tests the right
 * bit again, asks through a modal prompt and then sends a single management command.
 */
#include <winsock2.h>
#include <windows.h>

#include "lobby/room/DlgManageUser.h"

#include "lobby/room/DlgDismissGame.h"
#include "lobby/room/DlgKickMessage.h"
#include "lobby/room/res/RoomDialogsResource.h"
#include "platform/wirebox/Wirebox.h"
#include "shared/RoomRecords.h"

CDlgManageUser::CDlgManageUser() : CRoomDialog(IDD_MANAGE_USER), m_dwMasterRight(0), m_pITCPSocket(nullptr)
{
}

CDlgManageUser::~CDlgManageUser()
{
    if (m_hWnd != nullptr)
        DestroyWindow();
}

bool CDlgManageUser::ShowManage(CWnd* pParent)
{
    if (m_hWnd == nullptr && !Create(IDD_MANAGE_USER, pParent != nullptr ? pParent : CWnd::GetDesktopWindow()))
        return false;
    ShowWindow(SW_SHOW);
    SetForegroundWindow();
    return true;
}

void CDlgManageUser::SetMasterRight(DWORD dwMasterRight)
{
    m_dwMasterRight = dwMasterRight;
    // Rights may be set before the window exists; OnInitDialog then applies the stored value.
    if (m_hWnd != nullptr)
        EnableByRights();
}

void CDlgManageUser::SetTCPSocket(IUnknownEx* pIUnknownEx)
{
    m_pITCPSocket = pIUnknownEx != nullptr
                        ? static_cast<ITCPSocket*>(pIUnknownEx->QueryInterface(IID_ITCPSocket, KIV_INTERFACE_VERSION))
                        : nullptr;
}

void CDlgManageUser::EnableByRights()
{
    ::EnableWindow(::GetDlgItem(m_hWnd, IDC_MANAGE_KICK_ALL), (m_dwMasterRight & kRightKickAll) != 0);
    ::EnableWindow(::GetDlgItem(m_hWnd, IDC_MANAGE_DISMISS), (m_dwMasterRight & kRightDismiss) != 0);
}

BOOL CDlgManageUser::OnInitDialog()
{
    CRoomDialog::OnInitDialog();
    SetWindowText(L"用户管理：");
    EnableByRights();
    HWND hAddress = ::GetDlgItem(m_hWnd, IDC_MANAGE_USER_ADDRESS);
    ::EnableWindow(hAddress, (m_dwMasterRight & kRightUserAddress) != 0);
    ::ShowWindow(hAddress, SW_HIDE);
    return TRUE;
}

// Left empty so that Enter, which a dialog turns into IDOK, does not close the window.
void CDlgManageUser::OnOK()
{
}

void CDlgManageUser::OnCancel()
{
    // A modeless dialog is closed by destroying it; EndDialog belongs to modal ones.
    DestroyWindow();
}

BOOL CDlgManageUser::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (HIWORD(wParam) == BN_CLICKED)
    {
        switch (LOWORD(wParam))
        {
        case IDC_MANAGE_DISMISS:
            OnDismissGame();
            return TRUE;
        case IDC_MANAGE_KICK_ALL:
            OnKickAllUser();
            return TRUE;
        case IDC_MANAGE_USER_ADDRESS:
            return TRUE;
        }
    }
    return CRoomDialog::OnCommand(wParam, lParam);
}

void CDlgManageUser::OnDismissGame()
{
    if ((m_dwMasterRight & kRightDismiss) == 0)
        return;
    WORD wTableID = 0;
    if (!AskDismissTable(wTableID) || m_pITCPSocket == nullptr)
        return;
    m_pITCPSocket->SendData(MDM_GR_MANAGE, SUB_GR_DISMISS_GAME, &wTableID, sizeof(wTableID));
}

void CDlgManageUser::OnKickAllUser()
{
    if ((m_dwMasterRight & kRightKickAll) == 0)
        return;
    WCHAR szMessage[kKickMessageChars] = {};
    if (!AskKickMessage(szMessage) || m_pITCPSocket == nullptr)
        return;
    // AskKickMessage is virtual, so the text is ended here whatever an override wrote; lstrlenW
    // below relies on it.
    szMessage[kKickMessageChars - 1] = L'\0';
    // The size is in bytes and counts the terminator: "abc" gives (3 + 1) * 2 = 8. A full buffer
    // gives 256, well within a WORD.
    const WORD wSize = static_cast<WORD>((lstrlenW(szMessage) + 1) * sizeof(WCHAR));
    m_pITCPSocket->SendData(MDM_GR_MANAGE, SUB_GR_KICK_ALL_USER, szMessage, wSize);
}

bool CDlgManageUser::AskDismissTable(WORD& wTableID)
{
    CDlgDismissGame dialog;
    dialog.m_pParentWnd = this;
    if (dialog.DoModal() != IDOK)
        return false;
    wTableID = dialog.GetTableID();
    return true;
}

bool CDlgManageUser::AskKickMessage(WCHAR szMessage[kKickMessageChars])
{
    CDlgKickMessage dialog;
    dialog.m_pParentWnd = this;
    if (dialog.DoModal() != IDOK)
        return false;
    lstrcpynW(szMessage, dialog.GetKickText(), kKickMessageChars);
    return true;
}
