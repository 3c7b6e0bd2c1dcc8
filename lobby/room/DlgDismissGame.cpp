#include <winsock2.h>
#include <windows.h>

#include "lobby/room/DlgDismissGame.h"

#include <cwchar>

#include "lobby/room/res/RoomDialogsResource.h"

CDlgDismissGame::CDlgDismissGame() : CRoomDialog(IDD_DISMISS_GAME), m_wTableID(0)
{
}

BOOL CDlgDismissGame::OnInitDialog()
{
    CRoomDialog::OnInitDialog();
    SetWindowText(L"解散桌子");
    SendDlgItemMessage(IDC_DISMISS_TABLE, EM_LIMITTEXT, 2, 0);
    return TRUE;
}

void CDlgDismissGame::OnOK()
{
    WCHAR szNumber[4] = {};
    ::GetDlgItemTextW(m_hWnd, IDC_DISMISS_TABLE, szNumber, ARRAYSIZE(szNumber));
    // Leading digits only, as a plain decimal reading gives them.
    const long lNumber = std::wcstol(szNumber, nullptr, 10);
    m_wTableID = lNumber > 0 ? static_cast<WORD>(lNumber - 1) : 0;
    CRoomDialog::OnOK();
}
