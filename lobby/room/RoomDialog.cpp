/*
 * Message box and focus helpers for the room's dialogs, both allowing for a window that does not
 * exist.
 */
#include <winsock2.h>
#include <windows.h>

#include "lobby/room/RoomDialog.h"

#include "lobby-controls/information/Information.h"

int CRoomDialog::ShowBox(LPCWSTR pszText, UINT uType, UINT nElapse)
{
    // Before the dialog has a window, the box gets a null owner.
    CInformation information(m_hWnd != nullptr ? this : nullptr);
    return information.ShowMessageBox(pszText, uType, nElapse);
}

void CRoomDialog::FocusItem(int nID)
{
    // An id without a control leaves the focus unchanged.
    if (HWND hItem = ::GetDlgItem(m_hWnd, nID))
        ::SetFocus(hItem);
}
