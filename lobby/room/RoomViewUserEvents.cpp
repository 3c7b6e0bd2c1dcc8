// What shows when the room's user manager has taken a change: the lists, the grid, the
// chat lines and the own user's records in the lobby, and what the game client is told
// (RoomViewChannel.cpp); and the game client's events. Telling the private-chat windows
// comes with their own work.
#include <winsock2.h>
#include <windows.h>

#include "lobby/room/RoomView.h"

#include "lobby-controls/companion/UserInformation.h"
#include "lobby/shell/DlgRemoteSearch.h"
#include "lobby/shell/LobbyEventHub.h"
#include "platform-data/groundwork/GlobalUserInfo.h"
#include "platform-data/groundwork/ParameterGlobal.h"

#include <limits>

namespace
{
// a + (b - c) without wrapping: amounts saturate at the ends of their range.
SCORE AddChange(SCORE lValue, SCORE lNew, SCORE lOld)
{
    // The change is clamped before the sum is, so neither step wraps. An amount of 100 with a
    // change from 50 to 70 gives 120.
    constexpr SCORE kMax = std::numeric_limits<SCORE>::max();
    constexpr SCORE kMin = std::numeric_limits<SCORE>::min();
    SCORE lChange = 0;
    if (__builtin_sub_overflow(lNew, lOld, &lChange))
        lChange = lNew > lOld ? kMax : kMin;
    SCORE lResult = 0;
    // A sum can only overflow in the direction of the change, so the sign of the change picks the
    // end to stop at.
    if (__builtin_add_overflow(lValue, lChange, &lResult))
        lResult = lChange > 0 ? kMax : kMin;
    return lResult;
}

// Both halves must match: moving from chair 0 to chair 1 of one table counts as a new seat, while
// two users without table and chair compare as equal.
bool SameSeat(WORD wTableA, WORD wChairA, WORD wTableB, WORD wChairB)
{
    return wTableA == wTableB && wChairA == wChairB;
}
} // namespace

// Holds when the grid's artwork shows the enter picture and has a single chair. The user list is
// then limited to the own user. Without loaded artwork the answer is false and everybody is
// listed.
bool CRoomView::IsOwnUserOnly()
{
    CTableArtwork* pArtwork = m_TableGridView.GetTableArtwork();
    return pArtwork != nullptr && pArtwork->m_bShowEnter && pArtwork->m_wChairItemCount == 1;
}

void CRoomView::ClearGridSeat(IClientUserItem* pIClientUserItem, WORD wTableID, WORD wChairID)
{
    if (wTableID == INVALID_TABLE || wChairID == INVALID_CHAIR)
        return;
    // The seat is emptied only while it still shows this user. If another user has been put there
    // in the meantime, a late clear must not wipe that one.
    if (m_TableGridView.GetClientUserItem(wTableID, wChairID) == pIClientUserItem)
        m_TableGridView.SetClientUserItem(wTableID, wChairID, nullptr);
}

// The match switch decides whether the user has a row at all: set, the row is refreshed; zero, it
// is taken out. Status changes come through here, so the list follows a switch that was turned
// since the user entered.
void CRoomView::UpdateAppointmentRow(IClientUserItem* pIClientUserItem)
{
    tagUserMatchSetting setting{};
    pIClientUserItem->GetUserMatchSetting(setting);
    if (setting.cbMatchSwitch != 0)
        m_AppointmentList.UpdateDataItem(pIClientUserItem, true);
    else
        m_AppointmentList.DeleteDataItem(pIClientUserItem);
}

void CRoomView::OnEventUserItemActive(IClientUserItem* pIClientUserItem)
{
    // The first user to become active while no own user is known is taken as the own user, without
    // comparing IDs. This must stay ahead of the list code below, which compares against the
    // pointer.
    if (m_pIMySelfUserItem == nullptr)
        m_pIMySelfUserItem = pIClientUserItem;

    if (IsOwnUserOnly())
    {
        if (pIClientUserItem == m_pIMySelfUserItem)
        {
            m_UserListControl.InsertDataItem(pIClientUserItem);
            OnUserListToggle();
        }
    }
    else
    {
        m_UserListControl.InsertDataItem(pIClientUserItem);
    }

    const BYTE cbUserStatus = pIClientUserItem->GetUserStatus();
    const WORD wTableID = pIClientUserItem->GetTableID();
    // Grid seats belong to users above US_FREE who are not looking on. A looker-on also has a
    // table ID, but putting him in the grid would cover the player on that chair.
    if (cbUserStatus > US_FREE && cbUserStatus != US_LOOKON && wTableID != INVALID_TABLE)
        m_TableGridView.SetClientUserItem(wTableID, pIClientUserItem->GetChairID(), pIClientUserItem);

    tagUserMatchSetting setting{};
    pIClientUserItem->GetUserMatchSetting(setting);
    if (setting.cbMatchSwitch != 0)
        m_AppointmentList.InsertDataItem(pIClientUserItem);

    // OnUserEnter also takes users while the status is still ROOM_STATUS_LOGON_OK. Those already
    // present at logon are thus listed without an enter line each.
    if (m_dwServiceStatus == ROOM_STATUS_SERVING)
        m_ChatMessage.InsertUserEnter(pIClientUserItem->GetNickName());
}

// Each holder of the item pointer must let go of it before this returns. The item's name, seat and
// status are still readable throughout, and the own-user pointer stays set for the calls that need
// it until the very end.
void CRoomView::OnEventUserItemDelete(IClientUserItem* pIClientUserItem)
{
    if (CDlgRemoteSearch* pSearch = CDlgRemoteSearch::GetInstance())
        pSearch->RemoveUserRow(pIClientUserItem, this);
    NotifyClientDeparture(pIClientUserItem);
    // A looker-on was not entered in the grid, so there is no seat of his to empty.
    if (pIClientUserItem->GetUserStatus() != US_LOOKON)
        ClearGridSeat(pIClientUserItem, pIClientUserItem->GetTableID(), pIClientUserItem->GetChairID());
    m_ChatControl.DeleteUserItem(pIClientUserItem);
    m_UserListControl.DeleteDataItem(pIClientUserItem);
    m_AppointmentList.DeleteDataItem(pIClientUserItem);
    TellWhispersUserLeft(pIClientUserItem);
    // Running backwards keeps the indexes still to be visited valid after RemoveAt, and takes out
    // every entry of this user, not just the first.
    for (INT i = m_MenuUserItemArray.GetCount() - 1; i >= 0; --i)
        if (m_MenuUserItemArray[i] == pIClientUserItem)
            m_MenuUserItemArray.RemoveAt(i);
    if (m_dwServiceStatus == ROOM_STATUS_SERVING)
        m_ChatMessage.InsertUserLeave(pIClientUserItem->GetNickName());
    // The item goes back to the manager's store after this event.
    if (pIClientUserItem == m_pIMySelfUserItem)
        m_pIMySelfUserItem = nullptr;
}

void CRoomView::OnEventCustomFaceUpdate(IClientUserItem* pIClientUserItem)
{
    NotifyClientCustomFace(pIClientUserItem);
    m_UserListControl.UpdateDataItem(pIClientUserItem);
    const WORD wTableID = pIClientUserItem->GetTableID();
    // The whole table is redrawn because the grid holds the same item and only its picture has
    // changed. Lookers-on are not drawn in a seat and need no redraw.
    if (wTableID != INVALID_TABLE && pIClientUserItem->GetUserStatus() != US_LOOKON)
        m_TableGridView.UpdateTableView(wTableID);
}

void CRoomView::OnEventUserAttribUpdate(IClientUserItem* pIClientUserItem, const tagUserAttrib&)
{
    if (CDlgRemoteSearch* pSearch = CDlgRemoteSearch::GetInstance())
        pSearch->RefreshUserRow(pIClientUserItem, this);
    NotifyClientAttrib(pIClientUserItem);
    m_UserListControl.UpdateDataItem(pIClientUserItem);
    TellWhispersUserChanged(pIClientUserItem);
}

void CRoomView::OnEventUserScoreUpdate(IClientUserItem* pIClientUserItem, const tagUserScore& OldScore)
{
    if (CDlgRemoteSearch* pSearch = CDlgRemoteSearch::GetInstance())
        pSearch->RefreshUserRow(pIClientUserItem, this);
    m_UserListControl.UpdateDataItem(pIClientUserItem);
    TellWhispersUserChanged(pIClientUserItem);
    NotifyClientScore(pIClientUserItem);
    // For other users the rows, chat windows and game client are all there is to update. What
    // follows keeps the lobby's own record of the logged-on user in step.
    if (pIClientUserItem != m_pIMySelfUserItem)
        return;
    CGlobalUserInfo* pUserInfo = CGlobalUserInfo::GetInstance();
    if (pUserInfo == nullptr)
        return;
    tagGlobalUserData* pUserData = pUserInfo->GetGlobalUserData();
    const tagUserScore& NewScore = pIClientUserItem->GetUserInfo()->UserScore;
    // The lobby record moves by the difference and is not overwritten with the room's value: with
    // 1000 in the lobby, a room score going from 500 to 450 leaves 950. The score counts only in
    // gold rooms, while the insure amount and the extra score are carried over from any room type.
    if (m_wServerType == GAME_GENRE_GOLD)
        pUserData->lUserScore = AddChange(pUserData->lUserScore, NewScore.lUserScore, OldScore.lUserScore);
    pUserData->lUserInsure = AddChange(pUserData->lUserInsure, NewScore.lUserInsure, OldScore.lUserInsure);
    pUserData->dwScoreExtra += NewScore.dwScoreExtra - OldScore.dwScoreExtra;
    // Posted after the amounts are written, so whoever reads the record on this event finds the
    // new values.
    if (CLobbyEventHub* pHub = CLobbyEventHub::GetInstance())
        pHub->PostLobbyEvent(LOBBY_EVENT_USER_UPDATE, 0);
}

void CRoomView::OnEventUserStatusUpdate(IClientUserItem* pIClientUserItem, const tagUserStatus& OldStatus)
{
    if (CDlgRemoteSearch* pSearch = CDlgRemoteSearch::GetInstance())
        pSearch->RefreshUserRow(pIClientUserItem, this);
    const WORD wNewTable = pIClientUserItem->GetTableID();
    const WORD wNewChair = pIClientUserItem->GetChairID();
    const BYTE cbNewStatus = pIClientUserItem->GetUserStatus();
    // Taken once for the whole method: a changed seat means clearing and setting grid seats, an
    // unchanged one at most a redraw of the table.
    const bool bSeatChanged = !SameSeat(wNewTable, wNewChair, OldStatus.wTableID, OldStatus.wChairID);

    m_UserListControl.UpdateDataItem(pIClientUserItem);
    UpdateAppointmentRow(pIClientUserItem);
    TellWhispersUserChanged(pIClientUserItem);

    // The old seat is cleared before the new one is filled, so a user changing chairs is not shown
    // twice.
    if (OldStatus.wTableID != INVALID_TABLE && bSeatChanged)
        ClearGridSeat(pIClientUserItem, OldStatus.wTableID, OldStatus.wChairID);

    if (wNewTable != INVALID_TABLE && cbNewStatus != US_LOOKON && bSeatChanged)
    {
        CParameterGlobal* pParameterGlobal = CParameterGlobal::GetInstance();
        // True when somebody else arrives at the table where the own user is; the own user's
        // arrival does not count.
        const bool bOwnTable = m_pIMySelfUserItem != nullptr && pIClientUserItem != m_pIMySelfUserItem &&
                               m_pIMySelfUserItem->GetTableID() == wNewTable;
        // With the option set, a user marked CP_DETEST who sits down at the own table is answered
        // with a request to repulse him. He is still put in the grid below, as his seat changes
        // again only with another status message.
        if (bOwnTable && cbNewStatus == US_SIT && pParameterGlobal != nullptr && pParameterGlobal->bLimitDetest &&
            pIClientUserItem->GetUserCompanion() == CP_DETEST && m_TCPSocketModule.GetInterface() != nullptr)
        {
            tagUserRepulseSit repulse{wNewTable, wNewChair, m_pIMySelfUserItem->GetUserID(),
                                      pIClientUserItem->GetUserID()};
            m_TCPSocketModule->SendData(MDM_GR_USER, SUB_GR_USER_REPULSE_SIT, &repulse, WORD(sizeof(repulse)));
        }
        m_TableGridView.SetClientUserItem(wNewTable, wNewChair, pIClientUserItem);
    }

    // Same seat but another status, such as sitting to ready: the grid entry stays, and only the
    // table's picture is renewed. Grids with MAX_CHAIR chairs are left out of this redraw.
    if (!bSeatChanged && wNewTable != INVALID_TABLE && m_TableGridView.GetChairCount() < MAX_CHAIR)
        m_TableGridView.UpdateTableView(wNewTable);

    NotifyClientStatus(pIClientUserItem, OldStatus);
    // The game client starts when the own user goes from no table to a table, also when looking
    // on, since the status is not asked. Going straight from one table to another does not start
    // it here.
    if (pIClientUserItem == m_pIMySelfUserItem && OldStatus.wTableID == INVALID_TABLE && wNewTable != INVALID_TABLE)
    {
        // The seat request has been answered, so it is forgotten before the client starts.
        m_wReqTableID = INVALID_TABLE;
        m_wReqChairID = INVALID_CHAIR;
        m_ClientLauncher.StartGameClient(m_GameKind.szProcessName);
    }
}

void CRoomView::ToggleCompanion(IClientUserItem* pIClientUserItem, BYTE cbCompanion, bool bThroughManager)
{
    if (pIClientUserItem == nullptr)
        return;
    // Choosing the mark a user already has takes it off: CP_FRIEND on a friend gives CP_NORMAL,
    // while CP_FRIEND on a detested user gives CP_FRIEND.
    const BYTE cbNew = pIClientUserItem->GetUserCompanion() == cbCompanion ? CP_NORMAL : cbCompanion;
    if (CUserInformation* pUserInformation = CUserInformation::GetInstance())
        pUserInformation->InsertCompanionInfo(pIClientUserItem, cbNew);
    // Going through the manager lets its attribute event reach the search dialog, chat windows and
    // game client. The direct way changes the item alone, hence the list refresh afterwards.
    if (bThroughManager && GetUserManager() != nullptr)
        GetUserManager()->UpdateUserItemAttrib(pIClientUserItem, tagUserAttrib{cbNew});
    else
        pIClientUserItem->SetUserCompanion(cbNew);
    m_UserListControl.UpdateDataItem(pIClientUserItem);
}

void CRoomView::UpdateUserCustomFace(DWORD dwUserID, DWORD dwCustomID, const tagCustomFaceInfo& CustomFaceInfo)
{
    IFoyerUserManager* pIUserManager = GetUserManager();
    if (pIUserManager == nullptr)
        return;
    // A face may arrive for a user who has left meanwhile; it is dropped. For a known user the
    // display follows in OnEventCustomFaceUpdate.
    if (IClientUserItem* pIClientUserItem = pIUserManager->SearchUserByUserID(dwUserID))
        pIUserManager->UpdateUserCustomFace(pIClientUserItem, dwCustomID, CustomFaceInfo);
}

void CRoomView::OnEventProcessError()
{
    // An error ends the game client's session just as a close does, so the seat is given up the
    // same way.
    OnEventProcessClose(0);
}

void CRoomView::OnEventProcessClose(DWORD)
{
    // With the client gone the own user must not keep the seat, so the server is asked to stand
    // him up. The request needs a seat and a room in service; the waiting state below is ended in
    // any case.
    if (m_pIMySelfUserItem != nullptr && m_pIMySelfUserItem->GetTableID() != INVALID_TABLE &&
        m_dwServiceStatus == ROOM_STATUS_SERVING)
        SendStandUpPacket(m_pIMySelfUserItem->GetTableID(), m_pIMySelfUserItem->GetChairID(), 1);
    m_TableGridView.SetWaitDistribute(false);
}
