// Private chats from the room: opening a conversation with the menu's users (with the
// rights that guard it), and routing the whispers the server relays to their windows.
#include <winsock2.h>
#include <windows.h>

#include "lobby/room/RoomView.h"

#include "lobby/room/DlgWhisper.h"
#include "lobby/shell/FoyerFrame.h"

namespace
{
constexpr WORD kMaxConversationUsers = CDlgWhisper::kMaxMembers; // the own user included
} // namespace

CWnd* CRoomView::WhisperConversation(IClientUserItem* pIClientUserItem[], WORD wItemCount)
{
    if (m_dwServiceStatus != ROOM_STATUS_SERVING || m_pIMySelfUserItem == nullptr || pIClientUserItem == nullptr)
        return nullptr;
    if ((m_dwUserRight & UR_CANNOT_WISPER) != 0)
    {
        ShowRoomMessage(L"很抱歉，您没有发送私聊信息的权限！", MB_ICONQUESTION, 0);
        return nullptr;
    }
    // The room's ban on private chat is lifted when the own user or any one of the chosen users
    // has a master order. The loop stops at the first one found.
    if ((m_dwServerRule & SR_FORBID_ROOM_WISPER) != 0)
    {
        bool bMaster = HasOwnMasterOrder();
        for (WORD i = 0; i < wItemCount && !bMaster; ++i)
            bMaster = pIClientUserItem[i] != nullptr && pIClientUserItem[i]->GetMasterOrder() > 0;
        if (!bMaster)
        {
            ShowRoomMessage(L"很抱歉，此游戏房间不允许玩家私聊！", MB_ICONINFORMATION, 0);
            return nullptr;
        }
    }
    // The own user takes the first place, so the count starts at 1 and the others follow from
    // index 1.
    DWORD dwUserIDs[kMaxConversationUsers] = {m_pIMySelfUserItem->GetUserID()};
    WORD wUserCount = 1;
    // Once the places are full, further users are left out without a message; the conversation
    // opens with those already taken.
    for (WORD i = 0; i < wItemCount && wUserCount < kMaxConversationUsers; ++i)
    {
        IClientUserItem* pUser = pIClientUserItem[i];
        // Empty entries, the own user and users with ID 0 take no place, so a menu selection of
        // just oneself ends at the check below.
        if (pUser == nullptr || pUser == m_pIMySelfUserItem || pUser->GetUserID() == 0)
            continue;
        dwUserIDs[wUserCount++] = pUser->GetUserID();
    }
    // A conversation needs somebody besides the own user.
    if (wUserCount < 2)
        return nullptr;
    CWnd* pWindow = ShowWhisperItem(dwUserIDs, wUserCount, true);
    // Without a window handle there is nothing to bring to the front, so the result goes back as
    // it is.
    if (pWindow == nullptr || pWindow->m_hWnd == nullptr)
        return pWindow;
    pWindow->ShowWindow(SW_RESTORE);
    pWindow->SetForegroundWindow();
    pWindow->BringWindowToTop();
    // The window is now in front of the user, so the frame need not keep it as a waiting whisper.
    if (CFoyerFrame* pFrame = CFoyerFrame::GetInstance())
        pFrame->RemovePendingWhisper(pWindow);
    return pWindow;
}

CWnd* CRoomView::RouteWhisper(IClientUserItem* pISendUserItem, IClientUserItem* pITargetUserItem, LPCWSTR pszText,
                              COLORREF crColor, WORD wExpressionIndex)
{
    if (pISendUserItem == nullptr || pITargetUserItem == nullptr || m_pIMySelfUserItem == nullptr)
        return nullptr;
    const bool bFromOwn = pISendUserItem == m_pIMySelfUserItem;
    // Filter and block apply to what others send; the own echo passes both, even when it was
    // addressed to a blocked user.
    if (!bFromOwn && (!PassMessageFilter(pISendUserItem) || pISendUserItem->GetUserCompanion() == CP_BLOCK))
        return nullptr;
    // The conversation is found by the other person: the target for the own echo, the sender for
    // an incoming whisper. A whisper to oneself has no other person and is dropped.
    IClientUserItem* pOther = bFromOwn ? pITargetUserItem : pISendUserItem;
    if (pOther == m_pIMySelfUserItem)
        return nullptr;
    DWORD dwUserIDs[2] = {m_pIMySelfUserItem->GetUserID(), pOther->GetUserID()};
    // The own echo opens no window: it belongs to a conversation the user has open.
    CWnd* pWindow = ShowWhisperItem(dwUserIDs, 2, !bFromOwn);
    // For the own echo no window may be open, and the line is then dropped.
    if (pWindow != nullptr)
        DeliverWhisper(pWindow, pISendUserItem, pszText, crColor, wExpressionIndex);
    return pWindow;
}

bool CRoomView::OnWisperChat(const CWireMessage& message)
{
    const tagRoomChatHead head = message.Head<tagRoomChatHead>();
    IFoyerUserManager* pIUserManager = GetUserManager();
    if (pIUserManager == nullptr)
        return true;
    const std::wstring strText = message.TailText();
    // Either user may have left already; RouteWhisper drops the whisper when one of the two is
    // null. The mask clears the top byte of the colour, leaving the three colour bytes of a
    // COLORREF.
    RouteWhisper(pIUserManager->SearchUserByUserID(head.dwSendUserID),
                 pIUserManager->SearchUserByUserID(head.dwTargetUserID), strText.c_str(),
                 head.dwChatColor & 0x00FFFFFF, 0);
    return true;
}

bool CRoomView::OnWisperExpression(const CWireMessage& message)
{
    const tagRoomExpression expression = message.Head<tagRoomExpression>();
    IFoyerUserManager* pIUserManager = GetUserManager();
    if (pIUserManager == nullptr)
        return true;
    // An expression goes with a null text and its index, while a chat line brings a non-null text
    // and index 0.
    RouteWhisper(pIUserManager->SearchUserByUserID(expression.dwSendUserID),
                 pIUserManager->SearchUserByUserID(expression.dwTargetUserID), nullptr, 0, expression.wItemIndex);
    return true;
}
