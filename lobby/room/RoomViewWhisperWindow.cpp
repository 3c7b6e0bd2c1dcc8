// The room's list of private-chat windows: finding the window of a conversation, reusing
// an idle or closed one, handing it what arrived, and telling the windows of the room's
// users and rights.
#include <winsock2.h>
#include <windows.h>

#include "lobby/room/RoomView.h"

#include "lobby-controls/userlist/UserItemElement.h"
#include "lobby/room/DlgWhisper.h"

namespace
{
constexpr WORD kMaxConversationUsers = CDlgWhisper::kMaxMembers; // the own user included

// Only private-chat windows go into the list.
CDlgWhisper* WhisperAt(CKivArray<CWnd*>& windows, INT nIndex)
{
    // The cast is unchecked, so m_WhisperWindows may hold nothing but CDlgWhisper objects.
    return static_cast<CDlgWhisper*>(windows[nIndex]);
}
} // namespace

// Looks for a window in a fixed order: an open one of the same conversation, an open idle one, a
// closed object, and last a new one. The first kind is returned untouched; the others get the
// member list through CreateWhisperWnd.
CWnd* CRoomView::ShowWhisperItem(DWORD dwUserIDs[], WORD wUserCount, bool bCreate)
{
    IFoyerUserManager* pIUserManager = GetUserManager();
    if (dwUserIDs == nullptr || wUserCount == 0 || m_pIMySelfUserItem == nullptr || pIUserManager == nullptr)
        return nullptr;
    for (INT i = 0; i < m_WhisperWindows.GetCount(); ++i)
    {
        CDlgWhisper* pWhisper = WhisperAt(m_WhisperWindows, i);
        // A closed window stays in the list with a null handle, so its old members must not count
        // as a match.
        if (pWhisper->m_hWnd != nullptr && pWhisper->IsSameConversation(dwUserIDs, wUserCount))
            return pWhisper;
    }
    // The own user and the known users of the list.
    IClientUserItem* users[kMaxConversationUsers] = {m_pIMySelfUserItem};
    WORD wCount = 1;
    // Slot 0 is already the own user, so entry 0 of the ids is not looked up. Unknown users are
    // skipped: ids {own, 7, 9} with 9 unknown give wCount 2.
    for (WORD i = 1; i < wUserCount && wCount < kMaxConversationUsers; ++i)
    {
        if (IClientUserItem* pUser = pIUserManager->SearchUserByUserID(dwUserIDs[i]))
            users[wCount++] = pUser;
    }
    for (INT i = 0; i < m_WhisperWindows.GetCount(); ++i)
    {
        CDlgWhisper* pWhisper = WhisperAt(m_WhisperWindows, i);
        if (pWhisper->m_hWnd != nullptr && pWhisper->IsWhisperIdle())
        {
            pWhisper->CreateWhisperWnd(0, users, wCount, CWnd::GetDesktopWindow());
            return pWhisper;
        }
    }
    // Without bCreate only windows that are already open are used, and the list does not grow.
    if (!bCreate)
        return nullptr;
    CDlgWhisper* pWhisper = nullptr;
    for (INT i = 0; i < m_WhisperWindows.GetCount() && pWhisper == nullptr; ++i)
    {
        if (WhisperAt(m_WhisperWindows, i)->m_hWnd == nullptr)
            pWhisper = WhisperAt(m_WhisperWindows, i);
    }
    if (pWhisper == nullptr)
    {
        pWhisper = new CDlgWhisper;
        // The list owns the object from here on; the view's destructor deletes it.
        m_WhisperWindows.Add(pWhisper);
    }
    if (m_ChatHistoryManager.GetMySelfUserItem() == nullptr)
        m_ChatHistoryManager.SetMySelfUserItem(m_pIMySelfUserItem);
    CUserItemElement* pElement = CUserItemElement::GetInstance();
    // A reused closed object passes through these setters again, so it gets the current values
    // before its window is created.
    pWhisper->SetRoomView(this);
    pWhisper->SetMySelfUserItem(m_pIMySelfUserItem);
    pWhisper->SetChatHistoryManager(&m_ChatHistoryManager);
    pWhisper->SetTCPSocket(m_TCPSocketModule.GetInterface());
    pWhisper->SetGameLevelParser(m_GameLevelParserModule.GetInterface());
    pWhisper->SetUserOrderParser(pElement != nullptr ? pElement->GetUserOrderParser() : nullptr);
    pWhisper->SetUserRight(m_dwUserRight);
    pWhisper->CreateWhisperWnd(0, users, wCount, CWnd::GetDesktopWindow());
    return pWhisper;
}

// A non-null text decides for chat, and wExpressionIndex is then ignored; with a null text crColor
// is ignored. pWindow must be a non-null whisper window.
void CRoomView::DeliverWhisper(CWnd* pWindow, IClientUserItem* pISendUserItem, LPCWSTR pszText, COLORREF crColor,
                               WORD wExpressionIndex)
{
    auto* pWhisper = static_cast<CDlgWhisper*>(pWindow);
    if (pszText != nullptr)
        pWhisper->OnEventWhisperChat(pISendUserItem, pszText, crColor);
    else
        pWhisper->OnEventExpression(pISendUserItem, wExpressionIndex);
}

void CRoomView::TellWhispersUserLeft(IClientUserItem* pIClientUserItem)
{
    for (INT i = 0; i < m_WhisperWindows.GetCount(); ++i)
    {
        CDlgWhisper* pWhisper = WhisperAt(m_WhisperWindows, i);
        // Closed windows are passed over, as they receive a new member list when they are reused.
        if (pWhisper->m_hWnd != nullptr)
            pWhisper->OnEventUserLeave(pIClientUserItem);
    }
}

void CRoomView::TellWhispersUserChanged(IClientUserItem* pIClientUserItem)
{
    for (INT i = 0; i < m_WhisperWindows.GetCount(); ++i)
    {
        CDlgWhisper* pWhisper = WhisperAt(m_WhisperWindows, i);
        if (pWhisper->m_hWnd != nullptr)
            pWhisper->OnEventUserUpdate(pIClientUserItem);
    }
}

void CRoomView::TellWhispersUserRight()
{
    // Closed windows are told too. An idle window reused by ShowWhisperItem does not get
    // SetUserRight again, so this loop keeps its rights current.
    for (INT i = 0; i < m_WhisperWindows.GetCount(); ++i)
        WhisperAt(m_WhisperWindows, i)->SetUserRight(m_dwUserRight);
}

// Closed windows kept for reuse are counted as well.
INT CRoomView::GetWhisperCount() const
{
    return m_WhisperWindows.GetCount();
}

// The window returned may be a closed one, so check its handle. With a count of 3, indexes 0 to 2
// are valid, while -1 and 3 give null.
CWnd* CRoomView::GetWhisperWindow(INT nIndex) const
{
    return nIndex >= 0 && nIndex < m_WhisperWindows.GetCount() ? m_WhisperWindows[nIndex] : nullptr;
}
