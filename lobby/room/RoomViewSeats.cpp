// Taking, changing and leaving a seat: the sit-down, look-on and stand-up requests with
// the checks that guard them, the own table rules against a table's players, the table
// search, the grid's clicks, the user actions on one user and the server's seat answers.
#include <winsock2.h>
#include <windows.h>

#include "lobby/room/RoomView.h"

#include "lobby/shell/ViewTabBar.h"
#include "platform-data/groundwork/ParameterGlobal.h"
#include "shared/ChannelRecords.h"

#include <cstring>
#include <ctime>

namespace
{
// Turns clicks, menu commands and invitations into seat requests to the server and keeps track of
// the one that is pending. The Perform methods check room state, rights and table rules, record
// the wanted seat in m_wReqTableID and m_wReqChairID, and send a packet through SendRoomRequest. A
// sit-down may draw the own user into the chair before the server answers; OnRequestFailure takes
// that back and clears the request. Both fields at their INVALID values mean that no particular
// seat is awaited. The grid view supplies the seats, locks and play flags that the checks read.
constexpr WORD kWholeTable = 100; // the chair of a click on a table as a whole

// A rate in percent times 1000, in 64 bits: a WORD would wrap above 65.535 percent and
// let a 70 percent flee rate pass a 50 percent limit.
LONGLONG RateTimes1000(float fRate)
{
    // The cast cuts off the rest: 12.3456 percent becomes 12345. The limits it is compared with
    // are therefore in thousandths of a percent.
    return static_cast<LONGLONG>(double(fRate) * 1000.0);
}

// False for a request that names no single chair: the INVALID pair, or a table with the chair
// kWholeTable. PerformSitDown then skips the table rules, the table password and the early drawing
// of the own user.
bool RealSeat(WORD wTableID, WORD wChairID)
{
    return wTableID != INVALID_TABLE && wChairID != INVALID_CHAIR && wChairID != kWholeTable;
}

// The array size in the parameter is not enforced by the language, so the caller must really pass
// 128 characters. Longer text is cut to 127 and terminated here.
void FormatWithName(WCHAR szDescribe[128], LPCWSTR pszFormat, LPCWSTR pszNickName)
{
    _snwprintf(szDescribe, 128, pszFormat, pszNickName);
    szDescribe[127] = 0;
}
} // namespace

// Returns false without a socket interface, so callers need no check of their own. A request
// without data passes nullptr and 0, as the match sign-up does.
bool CRoomView::SendRoomRequest(WORD wMainCmdID, WORD wSubCmdID, const void* pData, WORD wDataSize)
{
    if (m_TCPSocketModule.GetInterface() == nullptr)
        return false;
    return m_TCPSocketModule->SendData(wMainCmdID, wSubCmdID, const_cast<void*>(pData), wDataSize);
}

bool CRoomView::SendLookonPacket(WORD wTableID, WORD wChairID)
{
    const tagUserLookonRequest request{wTableID, wChairID};
    return SendRoomRequest(MDM_GR_USER, SUB_GR_USER_LOOKON, &request, WORD(sizeof(request)));
}

bool CRoomView::SendSitDownPacket(WORD wTableID, WORD wChairID, LPCWSTR pszPassword)
{
    // Zeroing the whole request first keeps leftover stack bytes, such as those behind a short
    // password, out of the packet.
    tagUserSitDownRequest request{};
    request.wTableID = wTableID;
    request.wChairID = wChairID;
    // lstrcpynW cuts the password to the field and terminates it; a null password goes out as an
    // empty string.
    lstrcpynW(request.szPassword, pszPassword != nullptr ? pszPassword : L"", ARRAYSIZE(request.szPassword));
    // The whole 64-bit amounts go out as the filter keeps them.
    request.MatchSetting = m_AppointmentSetting;
    // Outside appointment rooms the switch is cleared in the packet alone; m_AppointmentSetting
    // keeps its value.
    if ((m_dwServerRule & SR_APPOINTMENT) == 0)
        request.MatchSetting.cbMatchSwitch = 0;
    return SendRoomRequest(MDM_GR_USER, SUB_GR_USER_SITDOWN, &request, WORD(sizeof(request)));
}

bool CRoomView::SendStandUpPacket(WORD wTableID, WORD wChairID, BYTE cbForceLeave)
{
    const tagUserStandUpRequest request{wTableID, wChairID, cbForceLeave};
    return SendRoomRequest(MDM_GR_USER, SUB_GR_USER_STANDUP, &request, WORD(sizeof(request)));
}

// Only a repeat of the requested seat is refused: another chair, even of the same table,
// is a new request.
bool CRoomView::IsRequestedSeat(WORD wTableID, WORD wChairID) const
{
    // Without this test, a request for the INVALID pair would equal the idle state and be refused
    // as a repeat, and an automatic sit-down could never start.
    if (m_wReqTableID == INVALID_TABLE && m_wReqChairID == INVALID_CHAIR)
        return false;
    return m_wReqTableID == wTableID && m_wReqChairID == wChairID;
}

// Relies on the numeric order of the status values: US_PLAYING and every status above it count,
// not US_PLAYING alone. Without an own user the answer is false.
bool CRoomView::IsOwnUserPlaying()
{
    return m_pIMySelfUserItem != nullptr && m_pIMySelfUserItem->GetUserStatus() >= US_PLAYING;
}

bool CRoomView::HasOwnMasterOrder()
{
    return m_pIMySelfUserItem != nullptr && m_pIMySelfUserItem->GetMasterOrder() > 0;
}

void CRoomView::ShowPlayingBox()
{
    ShowRoomMessage(L"您正在游戏中，暂时不能离开，请先结束当前游戏！", MB_ICONINFORMATION, 0);
}

// Checks run from cheap to intrusive, so the user is not asked for a password when a right or a
// rule already forbids the seat. Nothing is recorded or drawn until all of them pass. The INVALID
// pair asks for a seat without naming one. The result is false if a check or the user stops the
// request, otherwise what the send returns.
bool CRoomView::PerformSitDown(WORD wTableID, WORD wChairID, bool bAskPassword, bool bMatch)
{
    // A second click on the seat already asked for ends here, so the same request is not sent
    // twice.
    if (m_dwServiceStatus != ROOM_STATUS_SERVING || IsRequestedSeat(wTableID, wChairID))
        return false;
    if (IsOwnUserPlaying())
    {
        ShowPlayingBox();
        return false;
    }
    if ((m_dwUserRight & UR_CANNOT_SITDOWN) != 0)
    {
        ShowRoomMessage(L"抱歉，您暂时没有加入游戏的权限！", MB_ICONINFORMATION, 0);
        return false;
    }
    const bool bRealSeat = RealSeat(wTableID, wChairID);
    if (bRealSeat)
    {
        WCHAR szDescribe[128] = {};
        if (!EfficacyTableRule(wTableID, wChairID, false, szDescribe))
        {
            // An empty text means that the table or chair is out of range; there is no reason to
            // show, so the refusal is silent.
            if (szDescribe[0] != 0)
                ShowRoomMessage(szDescribe, MB_ICONINFORMATION, 30);
            return false;
        }
    }

    WCHAR szPassword[33] = {};
    // The match password is asked for without a real seat, since the match button names none. A
    // table password is asked for only at a locked table, and masters are not asked. Cancelling
    // either box drops the request with the old state untouched.
    if (bAskPassword && bMatch)
    {
        if (!m_pKit->AskTablePassword(this, L"该比赛已设置密码，请输入密码。", szPassword))
            return false;
    }
    else if (bAskPassword && bRealSeat && !HasOwnMasterOrder() && m_TableGridView.GetLockerFlag(wTableID))
    {
        if (!m_pKit->AskTablePassword(this, L"该桌已设置进入密码，请输入密码。", szPassword))
            return false;
    }
    szPassword[32] = 0;

    if ((m_wServerType & GAME_GENRE_MATCH) != 0 && m_ClientLauncher.IsGameClientRunning())
    {
        ShowRoomMessage(L"请先关闭游戏客户端！", MB_ICONINFORMATION, 0);
        return false;
    }

    // Must run before the two fields are overwritten, because they still name the seat of the
    // previous request.
    ClearGridSeat(m_pIMySelfUserItem, m_wReqTableID, m_wReqChairID);
    // The own user is shown in the chair ahead of the server's answer, but only if the grid has it
    // empty, so that another user is not painted over.
    if (bRealSeat && m_pIMySelfUserItem != nullptr && m_TableGridView.GetClientUserItem(wTableID, wChairID) == nullptr)
    {
        m_TableGridView.EnsureVisibleTable(wTableID);
        m_TableGridView.SetClientUserItem(wTableID, wChairID, m_pIMySelfUserItem);
    }
    m_wReqTableID = wTableID;
    m_wReqChairID = wChairID;
    m_wFindTableID = INVALID_TABLE;
    return SendSitDownPacket(wTableID, wChairID, szPassword);
}

// Table rules and passwords are not checked on this side for a look-on; only the room state, the
// own status and the look-on right are.
bool CRoomView::PerformLookon(WORD wTableID, WORD wChairID)
{
    if (m_dwServiceStatus != ROOM_STATUS_SERVING || IsRequestedSeat(wTableID, wChairID))
        return false;
    if (IsOwnUserPlaying())
    {
        ShowPlayingBox();
        return false;
    }
    if ((m_dwUserRight & UR_CANNOT_LOOKON) != 0)
    {
        ShowRoomMessage(L"抱歉，您暂时没有旁观游戏的权限！", MB_ICONINFORMATION, 0);
        return false;
    }
    // A whole-table request drew nobody into a chair, so there is nothing to clear.
    if (m_wReqChairID != kWholeTable)
        ClearGridSeat(m_pIMySelfUserItem, m_wReqTableID, m_wReqChairID);
    m_wReqTableID = wTableID;
    m_wReqChairID = wChairID;
    m_wFindTableID = INVALID_TABLE;
    m_TableGridView.EnsureVisibleTable(wTableID);
    return SendLookonPacket(wTableID, wChairID);
}

// Refused for a seat whose request is still pending, and while playing. The 0 in the packet leaves
// the force flag off.
bool CRoomView::PerformStandUp(WORD wTableID, WORD wChairID)
{
    if (m_dwServiceStatus != ROOM_STATUS_SERVING || IsRequestedSeat(wTableID, wChairID))
        return false;
    if (IsOwnUserPlaying())
    {
        ShowPlayingBox();
        return false;
    }
    // Standing up awaits no seat. With the old request forgotten, sitting down again on the same
    // chair is not taken for a repeat.
    m_wReqTableID = INVALID_TABLE;
    m_wReqChairID = INVALID_CHAIR;
    m_wFindTableID = INVALID_TABLE;
    m_TableGridView.EnsureVisibleTable(wTableID);
    return SendStandUpPacket(wTableID, wChairID, 0);
}

// Returns true if the own user may join the table. On false, szDescribe holds the reason, or stays
// empty if the room is not serving or the seat is out of range. It does not test whether the chair
// itself is free. bSkipCheck leaves just the state and range tests.
bool CRoomView::EfficacyTableRule(WORD wTableID, WORD wChairID, bool bSkipCheck, WCHAR szDescribe[128])
{
    szDescribe[0] = 0;
    const WORD wChairCount = m_TableGridView.GetChairCount();
    if (m_dwServiceStatus != ROOM_STATUS_SERVING || wTableID >= m_TableGridView.GetTableCount() ||
        wChairID >= wChairCount)
        return false;
    // This comes before the master exemption, so masters too are kept from a running table unless
    // the room allows joining during a game.
    if (!bSkipCheck && m_TableGridView.GetPlayFlag(wTableID) && (m_dwServerRule & SR_ALLOW_DYNAMIC_JOIN) == 0)
    {
        lstrcpynW(szDescribe, L"此游戏桌已经开始游戏了，暂时不能加入！", 128);
        return false;
    }
    if (bSkipCheck || HasOwnMasterOrder())
        return true;

    CParameterGlobal* pParameterGlobal = CParameterGlobal::GetInstance();
    const bool bLimitDetest = pParameterGlobal != nullptr && pParameterGlobal->bLimitDetest;
    const CParameterGame* pGame = m_pParameterGame;
    // Tests the players one by one and stops at the first breach, so the text names one player
    // even if several break a rule. Empty chairs and the own user are passed over.
    for (WORD wChair = 0; wChair < wChairCount; ++wChair)
    {
        IClientUserItem* pUser = m_TableGridView.GetClientUserItem(wTableID, wChair);
        if (pUser == nullptr || pUser == m_pIMySelfUserItem)
            continue;
        const LPCWSTR pszName = pUser->GetNickName();
        if (bLimitDetest && pUser->GetUserCompanion() == CP_DETEST)
        {
            FormatWithName(szDescribe, L"您设置了不与不受欢迎的玩家游戏，此桌有您不欢迎的玩家 [ %s ] ！", pszName);
            return false;
        }
        // Without game parameters just the test for disliked players applies.
        if (pGame == nullptr)
            continue;
        // A value equal to a limit passes, here and in the tests below. With a minimum of 50000, a
        // win rate of 42.5 percent gives 42500 and is refused, while 50 percent is accepted.
        if (pGame->bLimitWinRate && RateTimes1000(pUser->GetUserWinRate()) < LONGLONG(pGame->wMinWinRate))
        {
            FormatWithName(szDescribe, L"[ %s ] 的胜率太低了，与您的设置不符！", pszName);
            return false;
        }
        if (pGame->bLimitFleeRate && RateTimes1000(pUser->GetUserFleeRate()) > LONGLONG(pGame->wMaxFleeRate))
        {
            FormatWithName(szDescribe, L"[ %s ] 的逃率太高了，与您的设置不符！", pszName);
            return false;
        }
        if (pGame->bLimitGameScore)
        {
            const SCORE lScore = pUser->GetUserScore();
            if (lScore > SCORE(pGame->lMaxGameScore))
            {
                FormatWithName(szDescribe, L"[ %s ] 的积分太高了，与您的设置不符！", pszName);
                return false;
            }
            if (lScore < SCORE(pGame->lMinGameScore))
            {
                FormatWithName(szDescribe, L"[ %s ] 的积分太低了，与您的设置不符！", pszName);
                return false;
            }
        }
    }
    return true;
}

// Looks for a table that suits the flags in SearchTable and writes it to the result fields; they
// stay INVALID if none does. At least one of the four chair flags must be set for the loop to find
// anything. It sends no request itself.
void CRoomView::SearchGameTable(tagSearchTable& SearchTable)
{
    SearchTable.wResultTableID = INVALID_TABLE;
    SearchTable.wResultChairID = INVALID_CHAIR;
    const WORD wTableCount = m_TableGridView.GetTableCount();
    const WORD wChairCount = m_TableGridView.GetChairCount();
    // Such a room has no search: table 0 as a whole is the answer, whatever the filters say.
    if ((m_dwServerRule & SR_ALLOW_DYNAMIC_JOIN) != 0 && wChairCount >= MAX_CHAIR)
    {
        SearchTable.wResultTableID = 0;
        SearchTable.wResultChairID = kWholeTable;
        return;
    }
    const WORD wOwnTable = m_pIMySelfUserItem != nullptr ? m_pIMySelfUserItem->GetTableID() : INVALID_TABLE;
    for (DWORD i = 0; i < wTableCount; ++i)
    {
        // Begins at wStartTableID and wraps around, visiting each table once: with 10 tables and a
        // start of 8 the order is 8, 9, 0, 1 up to 7. With no tables the loop body does not run,
        // so the modulo never divides by zero.
        const WORD wTableID = WORD((DWORD(SearchTable.wStartTableID) + i) % wTableCount);
        if (wTableID == wOwnTable || m_TableGridView.GetPlayFlag(wTableID))
            continue;
        if (SearchTable.bFilterPass && m_TableGridView.GetLockerFlag(wTableID))
            continue;
        // Works both ways: a search for appointment tables skips ordinary ones, and an ordinary
        // search skips appointment tables.
        if (m_TableGridView.GetAppointmentFlag(wTableID) != (SearchTable.bAppointment != 0))
            continue;
        WORD wNullChair = INVALID_CHAIR;
        // The call also fills wNullChair with an empty chair, which becomes the result if the
        // table is taken.
        const WORD wNullCount = m_TableGridView.GetNullChairCount(wTableID, wNullChair);
        if (wNullCount == 0 || wNullChair == INVALID_CHAIR)
            continue;
        // The reason is thrown away, as the search just moves on to the next table without a box.
        WCHAR szDescribe[128];
        if (!EfficacyTableRule(wTableID, wNullChair, false, szDescribe))
            continue;
        // With four chairs, one free chair matches bOneNull or bNotFull, while four free chairs
        // match bAllNull alone. An entirely empty table is not "not full"; a two-chair one,
        // however, also matches bTwoNull.
        const bool bTake = (SearchTable.bOneNull && wNullCount == 1) || (SearchTable.bTwoNull && wNullCount == 2) ||
                           (SearchTable.bNotFull && wNullCount < wChairCount) ||
                           (SearchTable.bAllNull && wNullCount == wChairCount);
        if (bTake)
        {
            SearchTable.wResultTableID = wTableID;
            SearchTable.wResultChairID = wNullChair;
            return;
        }
    }
}

// The target of the click decides: the own chair stands up, another user's chair looks on, the own
// table as a whole brings up the game, and the rest sits down. The order of the tests matters,
// since the final sit-down expects that no user is in the chair.
void CRoomView::OnTableLeftClick(WORD wTableID, WORD wChairID)
{
    if (m_dwServiceStatus != ROOM_STATUS_SERVING || wTableID == INVALID_TABLE || wChairID == INVALID_CHAIR ||
        IsRequestedSeat(wTableID, wChairID) || m_pIMySelfUserItem == nullptr)
        return;
    CTableArtwork* pArtwork = m_TableGridView.GetTableArtwork();
    const bool bOneChairGrid = pArtwork != nullptr && pArtwork->m_wChairItemCount == 1;
    // In an anti-cheat room the clicked place is ignored and a seat is requested without naming
    // one. The same holds for a whole-table click where the artwork has a single chair.
    if ((m_dwServerRule & SR_AVERT_CHEAT_MODE) != 0 || (bOneChairGrid && wChairID == kWholeTable))
    {
        PerformSitDown(INVALID_TABLE, INVALID_CHAIR, false, false);
        return;
    }
    // While a seat request is open, the click neither stands up nor looks on. The own user may be
    // drawn in a chair that the server has not granted yet.
    const bool bSeatRequested = m_wReqTableID != INVALID_TABLE || m_wReqChairID != INVALID_CHAIR;
    IClientUserItem* pUser = wChairID != kWholeTable ? m_TableGridView.GetClientUserItem(wTableID, wChairID) : nullptr;
    if (pUser == m_pIMySelfUserItem && pUser != nullptr)
    {
        if (m_pIMySelfUserItem->GetUserStatus() < US_PLAYING && !bSeatRequested)
            PerformStandUp(wTableID, wChairID);
        return;
    }
    if (pUser != nullptr)
    {
        // The own user item can name this seat although the grid shows someone else there; then no
        // look-on is sent.
        const bool bOwnSeat =
            m_pIMySelfUserItem->GetTableID() == wTableID && m_pIMySelfUserItem->GetChairID() == wChairID;
        if (!bOwnSeat && !bSeatRequested)
            PerformLookon(wTableID, wChairID);
        return;
    }
    // A spectator is let through to the sit-down, so a click on the table being watched can ask
    // for a place in the game.
    if (wChairID == kWholeTable && m_pIMySelfUserItem->GetTableID() == wTableID &&
        m_pIMySelfUserItem->GetUserStatus() != US_LOOKON)
    {
        // The own table: the game client comes to the front.
        m_pChannelPort->SendProcessData(IPC_MAIN_CONTROL, IPC_SUB_ACTIVE_FRAME);
        return;
    }
    PerformSitDown(wTableID, wChairID, true, false);
}

// Opens the menu for the user in the chair; an empty chair or a click on the table as a whole does
// nothing.
void CRoomView::OnTableRightClick(WORD wTableID, WORD wChairID)
{
    if (m_dwServiceStatus != ROOM_STATUS_SERVING || wTableID == INVALID_TABLE || wChairID == INVALID_CHAIR ||
        wChairID == kWholeTable)
        return;
    if (IClientUserItem* pUser = m_TableGridView.GetClientUserItem(wTableID, wChairID))
        TrackTableUserMenu(pUser);
}

// A double click has no action of its own in this room.
void CRoomView::OnTableDoubleClick(WORD)
{
}

// Both buttons work only while the own user is at no table. Button 1 requests a seat without
// naming one and asks for a password if m_cbMatchPassword is set; button 2 sends the sign-up
// without data.
void CRoomView::OnTableButtonClick(BYTE cbButton)
{
    if (m_dwServiceStatus != ROOM_STATUS_SERVING || m_pIMySelfUserItem == nullptr ||
        m_pIMySelfUserItem->GetTableID() != INVALID_TABLE)
        return;
    if (cbButton == 1)
        PerformSitDown(INVALID_TABLE, INVALID_CHAIR, m_cbMatchPassword != 0, true);
    else if (cbButton == 2)
        SendRoomRequest(MDM_GR_MATCH, SUB_GR_MATCH_SIGNUP, nullptr, 0);
}

void CRoomView::LocateUser(IClientUserItem* pIClientUserItem)
{
    // An anti-cheat room keeps seats secret from everyone but its masters.
    if (pIClientUserItem == nullptr ||
        ((m_dwServerRule & SR_AVERT_CHEAT_MODE) != 0 && !HasOwnMasterOrder()))
        return;
    const WORD wTableID = pIClientUserItem->GetTableID();
    if (wTableID == INVALID_TABLE || wTableID >= m_TableGridView.GetTableCount())
        return;
    // The room's tab comes to the front first, so that the scrolling and flashing below can be
    // seen.
    if (CViewTabBar* pViewTabBar = CViewTabBar::GetInstance())
        pViewTabBar->SelectViewWindow(this);
    m_TableGridView.EnsureVisibleTable(wTableID);
    // A spectator shares the chair number with a player, so the whole table flashes instead of a
    // chair that shows someone else.
    if (pIClientUserItem->GetUserStatus() == US_LOOKON)
        m_TableGridView.FlashGameTable(wTableID);
    else
        m_TableGridView.FlashGameChair(wTableID, pIClientUserItem->GetChairID());

    // The rows carry the user item pointer as their data, so the search compares pointers and
    // equal nicknames cannot be confused.
    LVFINDINFOW find{};
    find.flags = LVFI_PARAM;
    find.lParam = reinterpret_cast<LPARAM>(pIClientUserItem);
    const int nItem = m_UserListControl.FindItem(&find);
    if (nItem < 0)
        return;
    // Index -1 addresses all rows: the old selection goes first, so that the located user ends up
    // as the only selected one.
    m_UserListControl.SetItemState(-1, 0, LVIS_SELECTED);
    m_UserListControl.EnsureVisible(nItem, FALSE);
    m_UserListControl.SetItemState(nItem, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    m_UserListControl.SetFocus();
}

// Invites to the own table, so the own user must have one and must not be playing. The chat line
// confirms that the request was sent, not that the other user received it.
void CRoomView::InviteUser(IClientUserItem* pIClientUserItem)
{
    if (pIClientUserItem == nullptr || m_pIMySelfUserItem == nullptr || IsOwnUserPlaying() ||
        m_pIMySelfUserItem->GetTableID() == INVALID_TABLE)
        return;
    const tagUserInviteRequest request{m_pIMySelfUserItem->GetTableID(), pIClientUserItem->GetUserID()};
    if (SendRoomRequest(MDM_GR_USER, SUB_GR_USER_INVITE_REQ, &request, WORD(sizeof(request))))
        m_ChatMessage.InsertSystemString(L"成功发送用户邀请命令");
}

void CRoomView::LookonUser(IClientUserItem* pIClientUserItem)
{
    if (pIClientUserItem == nullptr)
        return;
    if (m_pIMySelfUserItem != nullptr && m_pIMySelfUserItem->GetUserStatus() == US_PLAYING)
    {
        ShowRoomMessage(L"正在进行游戏，请结束游戏后再进行旁观！", MB_ICONINFORMATION, 0);
        return;
    }
    // The status is read again here because the user may have left the game since the menu was
    // opened.
    if (pIClientUserItem->GetUserStatus() != US_PLAYING)
    {
        ShowRoomMessage(L"该玩家已不在游戏中！", MB_ICONINFORMATION, 0);
        return;
    }
    PerformLookon(pIClientUserItem->GetTableID(), pIClientUserItem->GetChairID());
}

// Takes the empty chair that the grid reports at the user's table, not a particular one.
// PerformSitDown is told not to ask for a password, so an empty one goes out even for a locked
// table.
void CRoomView::PlayWithUser(IClientUserItem* pIClientUserItem)
{
    if (pIClientUserItem == nullptr || IsOwnUserPlaying())
        return;
    const WORD wTableID = pIClientUserItem->GetTableID();
    if (wTableID == INVALID_TABLE)
    {
        ShowRoomMessage(L"该玩家已不在桌子上！", MB_ICONINFORMATION, 0);
        return;
    }
    WORD wNullChair = INVALID_CHAIR;
    if (m_TableGridView.GetNullChairCount(wTableID, wNullChair) == 0 || wNullChair == INVALID_CHAIR)
    {
        ShowRoomMessage(L"此游戏桌已经没有空位置了！", MB_ICONINFORMATION, 0);
        return;
    }
    PerformSitDown(wTableID, wNullChair, false, false);
}

// Masters and members send different commands. A member in an anti-cheat room needs a higher
// member order than the target, otherwise the call ends silently; elsewhere the order is not
// compared here. A playing user is refused for both.
void CRoomView::KickUser(IClientUserItem* pIClientUserItem)
{
    if (pIClientUserItem == nullptr || m_pIMySelfUserItem == nullptr)
        return;
    const bool bMaster = HasOwnMasterOrder();
    if ((m_dwServerRule & SR_AVERT_CHEAT_MODE) != 0 && !bMaster &&
        pIClientUserItem->GetMemberOrder() >= m_pIMySelfUserItem->GetMemberOrder())
        return;
    if (pIClientUserItem->GetUserStatus() == US_PLAYING)
    {
        ShowRoomMessage(L"该玩家已开始游戏，不能踢！", MB_ICONINFORMATION, 0);
        return;
    }
    const tagRoomUserID request{pIClientUserItem->GetUserID()};
    if (bMaster)
    {
        SendRoomRequest(MDM_GR_MANAGE, SUB_GR_KILL_USER, &request, WORD(sizeof(request)));
        return;
    }
    // Applies to members alone, as masters have already returned above.
    if (m_TableGridView.GetChairCount() >= MAX_CHAIR)
    {
        ShowRoomMessage(L"很抱歉，百人游戏不许踢人！", MB_ICONINFORMATION, 0);
        return;
    }
    SendRoomRequest(MDM_GR_USER, SUB_GR_USER_KICK_USER, &request, WORD(sizeof(request)));
}

void CRoomView::CallUser(IClientUserItem* pIClientUserItem)
{
    if (pIClientUserItem == nullptr)
        return;
    const DWORD dwNow = static_cast<DWORD>(std::time(nullptr));
    // A second call in the same or the next second is refused.
    if (!HasOwnMasterOrder() && m_dwCallTime != 0 && dwNow - m_dwCallTime <= 1)
    {
        m_ChatMessage.InsertSystemString(L"您呼叫速度太快了，请坐下来喝杯茶休息下吧！");
        return;
    }
    // Stored only for a call that goes ahead, so refused attempts do not extend the wait.
    m_dwCallTime = dwNow;
    const tagRoomUserID request{pIClientUserItem->GetUserID()};
    SendRoomRequest(MDM_GR_USER, SUB_GR_USER_CALL, &request, WORD(sizeof(request)));
}

// Takes back what PerformSitDown drew and recorded. The chair must be cleared while the fields
// still name it. The fields are reset before the text is shown, so that no request counts as
// pending while the box is up.
bool CRoomView::OnRequestFailure(const CWireMessage& message)
{
    if (m_wReqChairID != kWholeTable)
        ClearGridSeat(m_pIMySelfUserItem, m_wReqTableID, m_wReqChairID);
    m_wReqTableID = INVALID_TABLE;
    m_wReqChairID = INVALID_CHAIR;
    m_wFindTableID = INVALID_TABLE;
    const std::wstring strText = message.TailText();
    if (!strText.empty())
        ShowRoomMessage(strText.c_str(), MB_ICONINFORMATION, 30);
    return true;
}

bool CRoomView::OnUserInvite(const CWireMessage& message)
{
    const tagUserInvite invite = message.Head<tagUserInvite>();
    // The table number comes from the wire and must be in range before the grid is asked about it.
    // The refusal is logged and the message still counts as handled.
    if (invite.wTableID >= m_TableGridView.GetTableCount())
    {
        WireLogRefusal(message.MainCmd(), message.SubCmd(), message.Size(), WireVerdict::OutOfRange);
        return true;
    }
    IFoyerUserManager* pIUserManager = GetUserManager();
    if (m_TableGridView.GetPlayFlag(invite.wTableID) || pIUserManager == nullptr)
        return true;
    IClientUserItem* pInviter = pIUserManager->SearchUserByUserID(invite.dwUserID);
    if (pInviter == nullptr || pInviter->GetTableID() == INVALID_TABLE || pInviter->GetUserCompanion() == CP_DETEST)
        return true;
    CParameterGlobal* pParameterGlobal = CParameterGlobal::GetInstance();
    // Mode 1 drops every invitation and mode 2 those from anyone but friends. Without the global
    // parameters the mode is 0, which lets them through; disliked users were dropped above in any
    // mode.
    const BYTE cbInviteMode = pParameterGlobal != nullptr ? pParameterGlobal->cbInviteMode : 0;
    if (cbInviteMode == 1 || (cbInviteMode == 2 && pInviter->GetUserCompanion() != CP_FRIEND))
        return true;

    WCHAR szQuestion[160];
    // Table numbers start at 0 inside and at 1 on screen, so table 0 is shown as 1.
    _snwprintf(szQuestion, ARRAYSIZE(szQuestion), L"[ %s ] 邀请您加入第 [ %ld ] 游戏桌进行游戏，是否同意？",
               pInviter->GetNickName(), static_cast<long>(invite.wTableID) + 1);
    szQuestion[ARRAYSIZE(szQuestion) - 1] = 0;
    if (ShowRoomMessage(szQuestion, MB_ICONINFORMATION | MB_YESNO, 0) != IDYES)
        return true;
    // The free chair is looked up after the answer, since the table may have filled while the
    // question was open.
    WORD wNullChair = INVALID_CHAIR;
    if (m_TableGridView.GetNullChairCount(invite.wTableID, wNullChair) == 0 || wNullChair == INVALID_CHAIR)
    {
        ShowRoomMessage(L"此游戏桌已经没有空位置了！", MB_ICONINFORMATION, 0);
        return true;
    }
    PerformSitDown(invite.wTableID, wNullChair, false, false);
    return true;
}

// Callers the user manager does not know are ignored. The call appears as a line in the chat, not
// as a box, so it does not interrupt the user.
bool CRoomView::OnUserCall(const CWireMessage& message)
{
    IFoyerUserManager* pIUserManager = GetUserManager();
    if (pIUserManager == nullptr)
        return true;
    IClientUserItem* pCaller = pIUserManager->SearchUserByUserID(message.Head<tagRoomUserID>().dwUserID);
    if (pCaller == nullptr)
        return true;
    CParameterGlobal* pParameterGlobal = CParameterGlobal::GetInstance();
    const BYTE cbMessageMode = pParameterGlobal != nullptr ? pParameterGlobal->cbMessageMode : 0;
    // Here mode 3 blocks everyone, whereas in OnUserInvite it is mode 1; mode 2 means friends only
    // in both.
    if (cbMessageMode == 3 || (cbMessageMode == 2 && pCaller->GetUserCompanion() != CP_FRIEND))
        return true;
    WCHAR szLine[128];
    _snwprintf(szLine, ARRAYSIZE(szLine), L"[ %s ] 正在呼叫您！", pCaller->GetNickName());
    szLine[ARRAYSIZE(szLine) - 1] = 0;
    m_ChatMessage.InsertPromptString(szLine);
    if (pParameterGlobal != nullptr && pParameterGlobal->bAllowSound)
        m_pKit->PlayLobbySound(L"BUGLE_EX");
    return true;
}

// Sets the grid's wait-distribute state, then passes the message's data on to the game client in
// full. The result of the relay is the result of the handler.
bool CRoomView::OnFrameRelay(const CWireMessage& message)
{
    m_TableGridView.SetWaitDistribute(true);
    return RelayToClient(MDM_GF_FRAME, SUB_GR_USER_FRAME_RELAY, message.Data(), message.Size());
}
