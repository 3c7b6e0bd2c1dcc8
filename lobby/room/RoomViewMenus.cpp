// The user menus of the room: each is built as a list of items from the rights of both
// sides, then shown as a skinned menu at the cursor. The menu's users become the menu
// selection the commands act on.
#include <winsock2.h>
#include <windows.h>

#include "lobby/room/RoomView.h"

#include "lobby/room/res/RoomViewResource.h"
#include "ui/skin/SkinMenu.h"

#include <string>

namespace
{
// Builds the room's right-click menus as plain item lists first and draws them afterwards, so the
// choice of items rests on room state and rights. A click in one of the two lists enters through
// OnListRightClick, which picks a Track method. That method calls its Build counterpart, stops on
// an empty list, stores the users in m_MenuUserItemArray and hands the items to TrackRoomMenu. An
// empty list is the signal for "no menu". The users must be stored before the menu opens, because
// the commands act on them.
constexpr size_t kKickTextChars = 32;
// Size of the fixed array in OnListRightClick; with 20 rows selected, the first 16 users go into
// the menu.
constexpr WORD kMaxListMenuUsers = 16;

tagRoomMenuItem Item(UINT uCommand, const std::wstring& strText, bool bEnabled = true)
{
    tagRoomMenuItem item;
    item.uCommand = uCommand;
    item.strText = strText;
    item.bEnabled = bEnabled;
    return item;
}

// A default-built item; TrackRoomMenu tells it from a command through IsSeparator.
tagRoomMenuItem Separator()
{
    return tagRoomMenuItem{};
}

// The format must hold exactly one %s. _snwprintf leaves no terminator when the text fills the
// buffer, so the last element is set by hand and at most 127 characters survive. A null name
// prints as an empty one.
std::wstring WithName(LPCWSTR pszFormat, LPCWSTR pszNickName)
{
    WCHAR szText[128];
    _snwprintf(szText, ARRAYSIZE(szText), pszFormat, pszNickName != nullptr ? pszNickName : L"");
    szText[ARRAYSIZE(szText) - 1] = 0;
    return szText;
}

bool Seated(IClientUserItem* pUser)
{
    return pUser->GetTableID() != INVALID_TABLE;
}

// US_OFFLINE counts as playing, so the invite item is greyed for such a user too.
bool Playing(BYTE cbStatus)
{
    return cbStatus == US_PLAYING || cbStatus == US_OFFLINE;
}

// A spectator (US_LOOKON) is neither waiting nor playing, which greys both the look-on and the
// join item for that user.
bool Waiting(BYTE cbStatus)
{
    return cbStatus == US_SIT || cbStatus == US_READY;
}
} // namespace

// Returns an empty list when a user item is missing, the room is not serving or the room runs in
// anti-cheat mode. Otherwise the list holds at least the copy-name item and the score line, even
// for the own user.
CRoomMenuItems CRoomView::BuildUserItemMenu(IClientUserItem* pIClientUserItem)
{
    CRoomMenuItems items;
    if (pIClientUserItem == nullptr || m_pIMySelfUserItem == nullptr || m_dwServiceStatus != ROOM_STATUS_SERVING ||
        (m_dwServerRule & SR_AVERT_CHEAT_MODE) != 0)
        return items;
    IClientUserItem* pOwn = m_pIMySelfUserItem;
    const bool bOther = pIClientUserItem != pOwn;
    const bool bMatchRoom = (m_wServerType & GAME_GENRE_MATCH) != 0;
    const LPCWSTR pszName = pIClientUserItem->GetNickName();
    const BYTE cbStatus = pIClientUserItem->GetUserStatus();

    items.push_back(Item(IDM_ROOM_COPY_NAME, L"复制用户名"));
    // These items are left out while the own user plays and in match rooms. Within the block,
    // items that do not fit the target are greyed instead: for a target in US_SIT at a table,
    // look-on is grey and play-with is enabled.
    if (bOther && pOwn->GetUserStatus() != US_PLAYING && !bMatchRoom)
    {
        items.push_back(Separator());
        items.push_back(Item(IDM_ROOM_LOOKON_USER, WithName(L"旁观 [ %s ] 游戏", pszName),
                             Seated(pIClientUserItem) && Playing(cbStatus)));
        items.push_back(Item(IDM_ROOM_PLAY_WITH_USER, WithName(L"坐到 [ %s ] 的游戏桌", pszName),
                             Seated(pIClientUserItem) && Waiting(cbStatus)));
        items.push_back(Item(IDM_ROOM_INVITE_USER, WithName(L"邀请 [ %s ] 一起玩游戏", pszName),
                             Seated(pOwn) && pOwn->GetUserStatus() != US_LOOKON && !Playing(cbStatus)));
    }
    if (bOther && !bMatchRoom)
    {
        tagRoomMenuItem friendItem = Item(IDM_ROOM_SET_FRIEND, L"添加好友");
        friendItem.bChecked = pIClientUserItem->GetUserCompanion() == CP_FRIEND;
        items.push_back(friendItem);
    }
    // Master order above 0 gets this block, order 0 may get the member kick below, so the kick
    // command appears at most once. Unlike the member kick, this block stays in match rooms.
    if (bOther && pOwn->GetMasterOrder() > 0)
    {
        const bool bKick = (m_dwMasterRight & MR_KICK_USER) != 0 || cbStatus == US_PLAYING;
        const bool bRoomChat = (m_dwMasterRight & MR_ROOM_CHAT_BAN) != 0;
        const bool bGameChat = (m_dwMasterRight & MR_GAME_CHAT_BAN) != 0;
        const bool bWisper = (m_dwMasterRight & MR_WISPER_BAN) != 0;
        items.push_back(Separator());
        items.push_back(Item(IDM_ROOM_KICK_USER, L"踢用户下线...", bKick));
        items.push_back(Separator());
        items.push_back(Item(IDM_ROOM_BAN_ROOM_CHAT, L"禁止该用户大厅聊天", bRoomChat));
        items.push_back(Item(IDM_ROOM_ALLOW_ROOM_CHAT, L"允许该用户大厅聊天", bRoomChat));
        items.push_back(Item(IDM_ROOM_BAN_GAME_CHAT, L"禁止该用户游戏聊天", bGameChat));
        items.push_back(Item(IDM_ROOM_ALLOW_GAME_CHAT, L"允许该用户游戏聊天", bGameChat));
        items.push_back(Item(IDM_ROOM_BAN_WISPER, L"禁止该用户私聊", bWisper));
        items.push_back(Item(IDM_ROOM_ALLOW_WISPER, L"允许该用户私聊", bWisper));
    }
    if (bOther && pOwn->GetMasterOrder() == 0 && (m_dwUserRight & UR_CAN_KICK_USER) != 0 && !bMatchRoom)
    {
        // The limit covers the whole text, not the name alone. The format adds 7 characters, so a
        // name of 25 fits exactly; with a name of 30 the 37 characters are cut to 32, which drops
        // the closing bracket and the words after it.
        std::wstring strKick = WithName(L"踢 [%s] 下线", pszName);
        if (strKick.size() > kKickTextChars)
            strKick.resize(kKickTextChars);
        const bool bKick = pOwn->GetMemberOrder() > pIClientUserItem->GetMemberOrder() || cbStatus == US_PLAYING;
        items.push_back(Item(IDM_ROOM_KICK_USER, strKick, bKick));
    }
    if (bOther)
        items.push_back(Item(IDM_ROOM_CALL_USER, L"呼叫用户"));

    // The casts match the arguments to the format: %I64d reads 64 bits and %ld a long. A wrong
    // width would misread the values that follow it.
    WCHAR szLine[128];
    _snwprintf(szLine, ARRAYSIZE(szLine), L"成绩：%I64d 经验值：%ld 总局数：%ld 逃跑率：%5.2f%%",
               static_cast<long long>(pIClientUserItem->GetUserScore()),
               static_cast<long>(pIClientUserItem->GetUserExperience()),
               static_cast<long>(pIClientUserItem->GetUserPlayCount()),
               static_cast<double>(pIClientUserItem->GetUserFleeRate()));
    szLine[ARRAYSIZE(szLine) - 1] = 0;
    items.push_back(Item(IDM_ROOM_USER_INFO, szLine));
    const LPCWSTR pszGroup = pIClientUserItem->GetGroupName();
    if (pszGroup != nullptr && pszGroup[0] != 0)
        items.push_back(Item(IDM_ROOM_USER_INFO, WithName(L"游戏社团：%s", pszGroup)));
    const LPCWSTR pszNote = pIClientUserItem->GetUserNoteInfo();
    if (pszNote != nullptr && pszNote[0] != 0)
        items.push_back(Item(IDM_ROOM_USER_INFO, WithName(L"备注信息：%s", pszNote)));
    return items;
}

// The array serves only for the null test here; the items do not depend on who is selected.
// TrackUserListMenu stores the users.
CRoomMenuItems CRoomView::BuildUserListMenu(IClientUserItem* pIClientUserItem[], WORD wItemCount)
{
    CRoomMenuItems items;
    if (pIClientUserItem == nullptr || wItemCount == 0 || m_dwServiceStatus != ROOM_STATUS_SERVING ||
        (m_dwServerRule & SR_AVERT_CHEAT_MODE) != 0)
        return items;
    tagRoomMenuItem group = Item(IDM_ROOM_WHISPER, L"发送群聊消息 ...", false);
    group.bDefault = true;
    items.push_back(group);
    if (IClientUserItem* pTarget = m_ChatControl.GetChatTargetUserItem())
        items.push_back(Item(IDM_ROOM_CANCEL_TARGET, WithName(L"取消与 [ %s ] 交谈", pTarget->GetNickName())));
    items.push_back(Separator());
    items.push_back(Item(IDM_ROOM_SET_FRIEND, L"设置为好友"));
    items.push_back(Item(IDM_ROOM_SET_DETEST, L"设置为厌恶"));
    items.push_back(Separator());
    items.push_back(Item(IDM_ROOM_MANAGE_USERS, L"用户信息管理 ..."));
    items.push_back(Item(IDM_ROOM_SEARCH_USER, L"查找在线用户 ..."));
    return items;
}

// Offers joining the target's table. For the own user, while playing, or in a match room the list
// stays empty, so TrackTableUserMenu shows nothing.
CRoomMenuItems CRoomView::BuildTableUserMenu(IClientUserItem* pIClientUserItem)
{
    CRoomMenuItems items;
    if (pIClientUserItem == nullptr || m_pIMySelfUserItem == nullptr || m_dwServiceStatus != ROOM_STATUS_SERVING ||
        (m_dwServerRule & SR_AVERT_CHEAT_MODE) != 0)
        return items;
    if (pIClientUserItem != m_pIMySelfUserItem && m_pIMySelfUserItem->GetUserStatus() != US_PLAYING &&
        (m_wServerType & GAME_GENRE_MATCH) == 0)
    {
        items.push_back(Separator());
        items.push_back(Item(IDM_ROOM_JOIN_TABLE, WithName(L"加入 [ %s ] 的游戏桌", pIClientUserItem->GetNickName()),
                             Seated(pIClientUserItem) && Waiting(pIClientUserItem->GetUserStatus())));
    }
    return items;
}

// Returns false if there is nothing to show or the menu cannot be created. True says that the menu
// was shown, not that a command was chosen.
bool CRoomView::TrackRoomMenu(const CRoomMenuItems& items)
{
    if (items.empty())
        return false;
    CSkinMenu menu;
    if (!menu.CreateMenu())
        return false;
    for (const tagRoomMenuItem& item : items)
    {
        if (item.IsSeparator())
        {
            menu.AppendSeparator();
            continue;
        }
        UINT nFlags = item.bEnabled ? 0 : MF_GRAYED;
        if (item.bChecked)
            nFlags |= MF_CHECKED;
        menu.AppendMenuW(item.uCommand, item.strText.c_str(), nFlags);
        // The default is set by command ID, so the item has to be appended first.
        if (item.bDefault)
            menu.SetDefaultItem(item.uCommand);
    }
    menu.TrackPopupMenu(this);
    menu.DestroyMenu();
    return true;
}

// When no menu results, the method returns before touching m_MenuUserItemArray, and the earlier
// selection stays.
void CRoomView::TrackUserItemMenu(IClientUserItem* pIClientUserItem)
{
    const CRoomMenuItems items = BuildUserItemMenu(pIClientUserItem);
    if (items.empty())
        return;
    m_MenuUserItemArray.RemoveAll();
    m_MenuUserItemArray.Add(pIClientUserItem);
    TrackRoomMenu(items);
}

void CRoomView::TrackUserListMenu(IClientUserItem* pIClientUserItem[], WORD wItemCount)
{
    const CRoomMenuItems items = BuildUserListMenu(pIClientUserItem, wItemCount);
    if (items.empty())
        return;
    m_MenuUserItemArray.RemoveAll();
    for (WORD i = 0; i < wItemCount; ++i)
    {
        // Null entries are skipped, so the commands find no null user from this path.
        if (pIClientUserItem[i] != nullptr)
            m_MenuUserItemArray.Add(pIClientUserItem[i]);
    }
    TrackRoomMenu(items);
}

void CRoomView::TrackTableUserMenu(IClientUserItem* pIClientUserItem)
{
    const CRoomMenuItems items = BuildTableUserMenu(pIClientUserItem);
    if (items.empty())
        return;
    m_MenuUserItemArray.RemoveAll();
    m_MenuUserItemArray.Add(pIClientUserItem);
    TrackRoomMenu(items);
}

// Returns false for another notification or control, leaving it to the caller. For its two lists
// it returns true even when no menu opens.
bool CRoomView::OnListRightClick(const NMHDR* pHeader)
{
    if (pHeader == nullptr || pHeader->code != NM_RCLICK)
        return false;
    const bool bUserList = pHeader->idFrom == IDC_ROOM_USER_LIST;
    if (!bUserList && pHeader->idFrom != IDC_ROOM_APPOINTMENT_LIST)
        return false;
    CUserListControl& list = bUserList ? m_UserListControl : m_AppointmentList;
    // For NM_RCLICK a list view sends an NMITEMACTIVATE, whose first member is the NMHDR, so the
    // cast is valid. iItem is -1 for a click beside the rows.
    const int nClicked = reinterpret_cast<const NMITEMACTIVATE*>(pHeader)->iItem;
    // Both lists carry the user item as each row's data.
    auto userOf = [&list](int nItem) { return reinterpret_cast<IClientUserItem*>(list.GetItemData(nItem)); };
    if (!bUserList)
    {
        if (nClicked >= 0)
            TrackTableUserMenu(userOf(nClicked));
        return true;
    }
    // With fewer than two rows selected, the clicked row decides; from two on, the selection does,
    // wherever the click landed.
    if (list.GetSelectedCount() < 2)
    {
        if (nClicked >= 0)
            TrackUserItemMenu(userOf(nClicked));
        return true;
    }
    IClientUserItem* users[kMaxListMenuUsers] = {};
    WORD wCount = 0;
    for (int nItem = list.GetNextItem(-1, LVNI_SELECTED); nItem >= 0 && wCount < kMaxListMenuUsers;
         nItem = list.GetNextItem(nItem, LVNI_SELECTED))
    {
        if (IClientUserItem* pUser = userOf(nItem))
            users[wCount++] = pUser;
    }
    // If no row yields a user, wCount is 0 and BuildUserListMenu returns an empty list, so no menu
    // opens.
    TrackUserListMenu(users, wCount);
    return true;
}
