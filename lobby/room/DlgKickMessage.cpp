#include <winsock2.h>
#include <windows.h>

#include "lobby/room/DlgKickMessage.h"

#include "lobby/room/res/RoomDialogsResource.h"

CDlgKickMessage::CDlgKickMessage() : CRoomDialog(IDD_KICK_MESSAGE), m_szMessage{}
{
    lstrcpynW(m_szMessage, L"抱歉，您被管理员请出房间，若有任何疑问，请联系游戏客服！", kMessageChars);
}

BOOL CDlgKickMessage::OnInitDialog()
{
    CRoomDialog::OnInitDialog();
    SetWindowText(L"提示");
    SendDlgItemMessage(IDC_KICK_TEXT, EM_LIMITTEXT, kMessageChars - 1, 0);
    SetDlgItemText(IDC_KICK_TEXT, m_szMessage);
    return TRUE;
}

void CDlgKickMessage::OnOK()
{
    ::GetDlgItemTextW(m_hWnd, IDC_KICK_TEXT, m_szMessage, kMessageChars);
    CRoomDialog::OnOK();
}
