// The user card from the room's user list: a double click on a row shows that user's card
// left of the list, at the height of the cursor.
#include <winsock2.h>
#include <windows.h>

#include "lobby/room/RoomView.h"

#include "lobby/room/res/RoomViewResource.h"

BOOL CRoomView::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    const auto* pHeader = reinterpret_cast<const NMHDR*>(lParam);
    if (OnListRightClick(pHeader))
    {
        *pResult = 0;
        return TRUE;
    }
    // The item bar's buy dialog takes the selected user as its receiver.
    if (pHeader != nullptr && pHeader->idFrom == IDC_ROOM_USER_LIST && pHeader->code == LVN_ITEMCHANGED)
    {
        const auto* pChange = reinterpret_cast<const NMLISTVIEW*>(lParam);
        if ((pChange->uChanged & LVIF_STATE) != 0 && (pChange->uNewState & LVIS_SELECTED) != 0 && pChange->iItem >= 0)
            m_WaresBar.OnSelectedUserItemChange(
                reinterpret_cast<IClientUserItem*>(m_UserListControl.GetItemData(pChange->iItem)));
    }
    if (pHeader == nullptr || pHeader->idFrom != IDC_ROOM_USER_LIST || pHeader->code != NM_DBLCLK)
        return CDialog::OnNotify(wParam, lParam, pResult);
    *pResult = 0;
    const int nItem = reinterpret_cast<const NMITEMACTIVATE*>(lParam)->iItem;
    auto* pIClientUserItem =
        nItem >= 0 ? reinterpret_cast<IClientUserItem*>(m_UserListControl.GetItemData(nItem)) : nullptr;
    if (pIClientUserItem == nullptr)
        return TRUE;
    if (m_DlgUserInfoCard.m_hWnd == nullptr)
    {
        m_DlgUserInfoCard.SetGameLevelParser(m_GameLevelParserModule.GetInterface());
        if (!m_DlgUserInfoCard.CreateUserCard(this))
            return TRUE;
    }
    CRect rcList, rcCard;
    m_UserListControl.GetWindowRect(&rcList);
    m_DlgUserInfoCard.GetWindowRect(&rcCard);
    CPoint ptCursor;
    ::GetCursorPos(&ptCursor);
    m_DlgUserInfoCard.SetWindowPos(nullptr, rcList.left - rcCard.Width(), ptCursor.y, 0, 0,
                                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    m_DlgUserInfoCard.ShowUserInfo(pIClientUserItem);
    return TRUE;
}
