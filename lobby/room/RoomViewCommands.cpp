// The room's commands and window messages, and the operations whose work comes in later
// rounds (items, administration): those keep their call sites and do nothing yet. The chat
// and user-menu commands go to OnChatCommand (RoomViewChat.cpp).
#include <winsock2.h>
#include <windows.h>

#include "lobby/room/RoomView.h"

#include "lobby/room/CollocateRoom.h"
#include "lobby/room/DlgMatch.h"

#include "lobby/room/res/RoomViewResource.h"
#include "lobby/shell/LobbyUnits.h"
#include "platform-data/groundwork/GlobalUserInfo.h"

// Routes the room's commands, first come first served: OnManageCommand sees the identifier first,
// then the switch, then OnChatCommand, and only what is left reaches CDialog. Closing takes two
// steps, because the quit button only posts IDM_ROOM_CLOSE and the real close runs when that
// command arrives here. The companion commands and the whisper window's messages both end in
// ToggleCompanion, and the user-list toggle flips one flag and lays the whole view out again. The
// property functions answer whether a gift may go to a nickname.
BOOL CRoomView::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (OnManageCommand(LOWORD(wParam)))
        return TRUE;
    switch (LOWORD(wParam))
    {
    case IDC_ROOM_USER_LIST_TOGGLE:
        OnUserListToggle();
        return TRUE;
    case IDC_ROOM_QUIT:
        // Posted rather than done here: closing can destroy the view, and with it the button whose
        // command is still being handled.
        PostCloseRoom();
        return TRUE;
    case IDM_ROOM_CLOSE:
        // Last: the view may be gone when it returns.
        PerformCloseRoom();
        return TRUE;
    case IDM_ROOM_GAME_RULE:
    case IDM_ROOM_GAME_CHART:
        OpenRoomWebPage(LOWORD(wParam));
        return TRUE;
    case IDM_ROOM_SET_FRIEND:
    case IDM_ROOM_SET_DETEST:
        // The menu acts on the first user in the array; with an empty array the command counts as
        // handled and does nothing.
        if (m_MenuUserItemArray.GetCount() > 0)
            ToggleCompanion(m_MenuUserItemArray[0], LOWORD(wParam) == IDM_ROOM_SET_FRIEND ? CP_FRIEND : CP_DETEST,
                            true);
        return TRUE;
    case IDC_ROOM_SEARCH_TABLE:
        ShowSearchTable();
        return TRUE;
    case IDC_ROOM_SETTING:
    {
        CCollocateRoom settings;
        settings.InitParameter(m_pParameterGame, m_pParameterServer);
        // The limits go to the server only when the dialog ends with OK.
        if (settings.DoModal() == IDOK)
            SendUserRulePacket();
        return TRUE;
    }
    case IDC_ROOM_APPOINTMENT:
    {
        CDlgMatch filter;
        if (filter.DoModal() == IDOK)
            SetAppointmentSetting(filter.GetMatchSetting());
        return TRUE;
    }
    case IDC_ROOM_MANAGE:       // the management menu comes with the room administration
        return TRUE;
    default:
        // An identifier that OnChatCommand does not claim goes on to CDialog, which keeps the
        // standard dialog commands working.
        if (OnChatCommand(LOWORD(wParam)))
            return TRUE;
        return CDialog::OnCommand(wParam, lParam);
    }
}

void CRoomView::ShowSearchTable()
{
    // Made on first use and kept in the member, so later calls show the same dialog again.
    if (m_pDlgSearchTable == nullptr)
        m_pDlgSearchTable = new CDlgSearchTable(this, &m_TableGridView);
    if (m_pDlgSearchTable->ShowSearch(this))
        m_pDlgSearchTable->SetForegroundWindow();
}

BOOL CRoomView::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (message == WM_WHISPER_TOGGLE_FRIEND || message == WM_WHISPER_TOGGLE_DETEST)
    {
        // Only an item of this room's manager: the pointer comes from another window.
        IFoyerUserManager* pIUserManager = GetUserManager();
        auto* pIClientUserItem = reinterpret_cast<IClientUserItem*>(wParam);
        bool bKnown = false;
        // The pointer is only compared with the manager's items, never read, until one matches; a
        // user who has left in the meantime matches nothing and the message is dropped. The
        // enumeration ends at the first null item.
        for (WORD i = 0; pIUserManager != nullptr && !bKnown; ++i)
        {
            IClientUserItem* pItem = pIUserManager->EnumUserItem(i);
            if (pItem == nullptr)
                break;
            bKnown = pItem == pIClientUserItem;
        }
        if (bKnown)
            ToggleCompanion(pIClientUserItem, message == WM_WHISPER_TOGGLE_FRIEND ? CP_FRIEND : CP_DETEST, false);
        *pResult = 0;
        return TRUE;
    }
    return CDialog::OnMessage(message, wParam, lParam, pResult);
}

void CRoomView::OnUserListToggle()
{
    // With only the own user to show, the list is set to hidden whatever its state was; otherwise
    // the flag flips. RectifyControl reads the flag, so it has to be set before the layout below.
    m_bHideUserList = IsOwnUserOnly() ? 1 : (m_bHideUserList ? 0 : 1);
    UpdateUserListButton();
    CRect rcClient;
    GetClientRect(&rcClient);
    RectifyControl(rcClient.Width(), rcClient.Height());
}

void CRoomView::OpenRoomWebPage(UINT uCommand)
{
    const CString strSite = CLobbyUnits::GetSiteAddress();
    WCHAR szURL[512];
    if (uCommand == IDM_ROOM_GAME_RULE)
    {
        _snwprintf(szURL, ARRAYSIZE(szURL), L"%s/GameRule.aspx?GameID=%ld&KindID=%ld", static_cast<LPCWSTR>(strSite),
                   static_cast<long>(m_GameKind.wGameID), static_cast<long>(m_GameServer.wKindID));
    }
    else
    {
        const DWORD dwUserID =
            CGlobalUserInfo::GetInstance() != nullptr ? CGlobalUserInfo::GetInstance()->GetGlobalUserData()->dwUserID : 0;
        _snwprintf(szURL, ARRAYSIZE(szURL), L"%s/GameChart.aspx?GameID=%ld&KindID=%ld&ServerID=%ld&UserID=%ld",
                   static_cast<LPCWSTR>(strSite), static_cast<long>(m_GameKind.wGameID),
                   static_cast<long>(m_GameServer.wKindID), static_cast<long>(m_GameServer.wServerID),
                   static_cast<long>(dwUserID));
    }
    // _snwprintf writes no terminator when the text fills the buffer, so the last element is set
    // by hand; a longer address is cut to 511 characters.
    szURL[ARRAYSIZE(szURL) - 1] = 0;
    m_pKit->OpenWebPage(szURL);
}

// Fills szMessage only when it returns false. The room's anti-cheat rule is tested before the
// nickname, so in such a room a gift is refused even for a user who is present.
bool CRoomView::CheckPropertyTarget(LPCWSTR pszNickName, const tagPropertyInfo*, WCHAR szMessage[128])
{
    if ((m_dwServerRule & SR_AVERT_CHEAT_MODE) != 0)
    {
        lstrcpynW(szMessage, L"防作弊场不允许赠送礼物！", 128);
        return false;
    }
    IFoyerUserManager* pIUserManager = GetUserManager();
    if (pIUserManager != nullptr && pszNickName != nullptr && pIUserManager->SearchUserByNickName(pszNickName) != nullptr)
        return true;
    lstrcpynW(szMessage, L"您指定的使用对象不在本房间中或不存在！", 128);
    return false;
}

bool CRoomView::SendPropertyData(void* pData, WORD wDataSize, WORD)
{
    return pData != nullptr && wDataSize != 0;
}

void CRoomView::NotifyBossKey(bool)
{
}

void CRoomView::OnEventFlashFinish()
{
    m_FlashControl.ShowControl(SW_HIDE);
}

