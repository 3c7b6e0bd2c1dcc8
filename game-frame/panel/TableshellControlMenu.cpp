// The side panel's user menu: what it offers (PanelRules), showing it, a right click in the
// list, and the menu's commands (copy, chat target, friend and disliked marks, kick).
#include <windows.h>
#include <commctrl.h>

#include "game-frame/panel/TableshellControl.h"

#include "game-frame/app/GlobalUnits.h"
#include "game-frame/panel/PanelResource.h"
#include "game-frame/panel/PanelRules.h"
#include "lobby-controls/information/Information.h"
#include "lobby-controls/userlist/UserItemElement.h"
#include "platform/framework/Image.h"
#include "platform/keel/KivService.h"
#include "shared/ChannelRecords.h"
#include "ui/skin/SkinMenu.h"

namespace
{
// Size of the array on the stack in OnUserListRightClick; selected rows beyond it are left out.
constexpr int kMaxMenuUsers = 32;

// Looked up for each menu instead of being kept. The result may be null, and ConstructNameCard is
// called with it all the same.
IGameLevelParser* LevelParser()
{
    CGlobalUnits* pUnits = CGlobalUnits::GetInstance();
    return pUnits != nullptr ? pUnits->QueryGlobalModule<IGameLevelParser>(GLOBAL_MODULE_LEVEL_PARSER,
                                                                           IID_IGameLevelParser)
                             : nullptr;
}
} // namespace

// Remembers the user, collects the facts about both users, the server and the chat target, lets
// PanelRules::ConstructUserMenu choose the lines, then turns those lines into a skin menu. The
// choice of lines belongs in PanelRules; this method only supplies facts and draws the result.
bool CTableshellControl::TrackUserItemMenu(IClientUserItem* pIClientUserItem)
{
    if (pIClientUserItem == nullptr)
        return false;
    // OnUserMenuCommand gets only a command id and acts on entry 0 of this array, so the user must
    // be stored before the menu is shown and must replace the one from the previous menu.
    m_MenuUserItemArray.RemoveAll();
    m_MenuUserItemArray.Add(pIClientUserItem);

    // Declared at method level because the menu is given its bare bitmap handle: the image must
    // live until ShowUserMenu has returned.
    CImage nameCard;
    CUserItemElement* pElement = CUserItemElement::GetInstance();
    // The card counts as present only when it was built and really holds a bitmap; the rules are
    // told so through bNameCard.
    const bool bNameCard =
        pElement != nullptr && pElement->ConstructNameCard(pIClientUserItem, LevelParser(), nameCard) &&
        static_cast<HBITMAP>(nameCard) != nullptr;

    // The kernel, the attributes and the own user may each be missing. Their facts then fall back
    // to 0 or null, and the menu is still built.
    const tagUserAttribute* pUserAttribute = m_pIClientKernel != nullptr ? m_pIClientKernel->GetUserAttribute() : nullptr;
    const tagServerAttribute* pServer = m_pIClientKernel != nullptr ? m_pIClientKernel->GetServerAttribute() : nullptr;
    IClientUserItem* pITarget = m_ChatControl.GetChatTargetUserItem();

    PanelRules::tagMenuFacts facts{};
    facts.User.pszNickName = pIClientUserItem->GetNickName();
    facts.User.pszGroupName = pIClientUserItem->GetGroupName();
    facts.User.pszNoteInfo = pIClientUserItem->GetUserNoteInfo();
    facts.User.cbMemberOrder = pIClientUserItem->GetMemberOrder();
    facts.User.cbUserStatus = pIClientUserItem->GetUserStatus();
    facts.User.cbCompanion = pIClientUserItem->GetUserCompanion();
    facts.User.lScore = pIClientUserItem->GetUserScore();
    facts.User.dwExperience = pIClientUserItem->GetUserExperience();
    facts.User.dwPlayCount = pIClientUserItem->GetUserPlayCount();
    facts.User.fFleeRate = pIClientUserItem->GetUserFleeRate();
    // Users are compared by pointer, not by id, here and for the chat target below.
    facts.bMySelf = pIClientUserItem == m_pIMySelfUserItem;
    facts.bNameCard = bNameCard;
    facts.pszTargetName = pITarget != nullptr ? pITarget->GetNickName() : nullptr;
    facts.bTargetIsMySelf = pITarget != nullptr && pITarget == m_pIMySelfUserItem;
    // Needs no null test: the user is not null here, so a missing target gives false.
    facts.bTargetIsUser = pITarget == pIClientUserItem;
    facts.wServerType = pServer != nullptr ? pServer->wServerType : 0;
    facts.dwOwnUserRight = pUserAttribute != nullptr ? pUserAttribute->dwUserRight : 0;
    facts.cbOwnMasterOrder = m_pIMySelfUserItem != nullptr ? m_pIMySelfUserItem->GetMasterOrder() : 0;
    facts.cbOwnMemberOrder = m_pIMySelfUserItem != nullptr ? m_pIMySelfUserItem->GetMemberOrder() : 0;
    facts.cbOwnStatus = m_pIMySelfUserItem != nullptr ? m_pIMySelfUserItem->GetUserStatus() : 0;

    PanelRules::tagUserMenu model{};
    PanelRules::ConstructUserMenu(facts, model);
    CSkinMenu menu;
    if (!menu.CreateMenu())
        return false;
    // The order of the model is the order on screen. Each kind of line needs its own append call,
    // so a new MenuLine value needs a case here or its lines are dropped silently.
    for (int i = 0; i < model.nCount; ++i)
    {
        const PanelRules::tagMenuItem& item = model.Items[i];
        switch (item.Line)
        {
        case PanelRules::MenuLine::NameCard:
            menu.AppendMenuW(item.nCommandID, static_cast<HBITMAP>(nameCard));
            break;
        case PanelRules::MenuLine::Separator:
            menu.AppendSeparator();
            break;
        case PanelRules::MenuLine::Text:
            menu.AppendMenuW(item.nCommandID, item.szText, item.nFlags);
            break;
        }
    }
    return ShowUserMenu(menu);
}

bool CTableshellControl::ShowUserMenu(CSkinMenu& menu)
{
    return menu.TrackPopupMenu(this);
}

// Chooses between the menu for one user and the call for several, depending on how many rows are
// selected.
void CTableshellControl::OnUserListRightClick(const NMITEMACTIVATE* pItem)
{
    // The item index is -1 when the click falls outside the rows; no menu appears then.
    if (pItem == nullptr || pItem->iItem < 0 || m_UserListControl.m_hWnd == nullptr)
        return;
    // With no row or one row selected, the row under the cursor counts, not the selection. The
    // item data of a row is its user pointer.
    if (m_UserListControl.GetSelectedCount() < 2)
    {
        TrackUserItemMenu(reinterpret_cast<IClientUserItem*>(m_UserListControl.GetItemData(pItem->iItem)));
        return;
    }
    IClientUserItem* users[kMaxMenuUsers] = {};
    WORD wCount = 0;
    // Starting from -1 finds the first selected row, and each further search starts from the row
    // found last. With 40 rows selected, the first 32 are passed on.
    for (int nItem = m_UserListControl.GetNextItem(-1, LVNI_SELECTED); nItem >= 0 && wCount < kMaxMenuUsers;
         nItem = m_UserListControl.GetNextItem(nItem, LVNI_SELECTED))
        users[wCount++] = reinterpret_cast<IClientUserItem*>(m_UserListControl.GetItemData(nItem));
    TrackUserItemMenu(users, wCount);
}

// Only sends the wanted mark on through the kernel; the user item itself is not changed here.
void CTableshellControl::SendUserCompanion(IClientUserItem* pIClientUserItem, BYTE cbCompanion)
{
    if (m_pIClientKernel == nullptr || pIClientUserItem == nullptr)
        return;
    tagIPCUserAttrib attrib{};
    attrib.dwUserID = pIClientUserItem->GetUserID();
    attrib.cbCompanion = cbCompanion;
    m_pIClientKernel->SendProcessData(IPC_MAIN_USER, IPC_SUB_USER_ATTRIB, &attrib, WORD(sizeof(attrib)));
}

// The first switch only sorts out whether the command belongs to this menu; the second carries it
// out. A new command must be added to both, or the first switch hands it back as unknown.
bool CTableshellControl::OnUserMenuCommand(UINT nCommandID)
{
    switch (nCommandID)
    {
    case PanelRules::IDM_KICK_USER:
    case PanelRules::IDM_COPY_NICKNAME:
    case PanelRules::IDM_SET_FRIEND:
    case PanelRules::IDM_SET_DETEST:
    case PanelRules::IDM_CANCEL_CHAT:
    case PanelRules::IDM_CHAT_TARGET:
        break;
    // A line without an action is still claimed, so the command is not offered to other handlers.
    case PanelRules::IDM_INERT_LINE:
        return true;
    default:
        return false;
    }
    // The command is the menu's own, but no user is remembered, for instance after ResetControl;
    // it is taken and nothing is done.
    if (m_MenuUserItemArray.GetCount() == 0)
        return true;
    IClientUserItem* pIClientUserItem = m_MenuUserItemArray[0];
    switch (nCommandID)
    {
    case PanelRules::IDM_COPY_NICKNAME:
        // The name reaches the input line by way of the clipboard, so it replaces what the user
        // had copied before. The paste puts it at the caret or over the selected text and keeps
        // the rest of the line.
        CKivService::SetClipboardString(pIClientUserItem->GetNickName());
        if (m_ChatInput.m_hWnd != nullptr)
            m_ChatInput.SendMessageW(WM_PASTE);
        FocusChatInput();
        break;
    case PanelRules::IDM_SET_FRIEND:
        // The new mark is worked out from the current one and the one clicked, so the same command
        // serves to set a mark and to take it back.
        SendUserCompanion(pIClientUserItem, PanelRules::ToggledCompanion(pIClientUserItem->GetUserCompanion(), CP_FRIEND));
        break;
    case PanelRules::IDM_SET_DETEST:
        SendUserCompanion(pIClientUserItem, PanelRules::ToggledCompanion(pIClientUserItem->GetUserCompanion(), CP_DETEST));
        break;
    case PanelRules::IDM_KICK_USER:
    {
        if (m_pIClientKernel == nullptr)
            break;
        const tagServerAttribute* pServer = m_pIClientKernel->GetServerAttribute();
        // Checked at the moment of the click with fresh values, because the user may have sat down
        // to play while the menu was open. A missing server or own user counts as 0.
        const PanelRules::KickVerdict verdict = PanelRules::CheckKick(
            pServer != nullptr ? pServer->dwServerRule : 0,
            m_pIMySelfUserItem != nullptr ? m_pIMySelfUserItem->GetMemberOrder() : 0,
            pIClientUserItem->GetMemberOrder(), pIClientUserItem->GetUserStatus());
        // Only this verdict is explained to the user. Send issues the request, and any other
        // verdict ends without a message.
        if (verdict == PanelRules::KickVerdict::Playing)
        {
            CInformation information(this);
            information.ShowMessageBox(L"该玩家已开始游戏，不能踢！", MB_ICONINFORMATION, 0);
        }
        else if (verdict == PanelRules::KickVerdict::Send)
        {
            tagIPCKickUser kick{pIClientUserItem->GetUserID()};
            m_pIClientKernel->SendProcessData(IPC_MAIN_USER, IPC_SUB_KICK_USER, &kick, WORD(sizeof(kick)));
        }
        break;
    }
    case PanelRules::IDM_CHAT_TARGET:
        m_ChatControl.SetChatTargetUser(pIClientUserItem);
        break;
    case PanelRules::IDM_CANCEL_CHAT:
        // Null stands for no target, which matches what GetChatTargetUserItem returns when none is
        // set.
        m_ChatControl.SetChatTargetUser(nullptr);
        break;
    default:
        break;
    }
    return true;
}
