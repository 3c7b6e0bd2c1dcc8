// Game items over the room connection: the item table, item effects and notices, member
// orders, item results, and the horns (small and big trumpets). The item bar and the horn
// dialog come with the item windows; until then the room keeps the table and shows the
// texts itself.
#include <winsock2.h>
#include <windows.h>

#include "lobby/room/RoomView.h"

#include <cstring>

namespace
{
constexpr WORD kSmallHorn = 18;
constexpr WORD kBigHorn = 19;
// Of a 3/302 item message: the kind the game client shows itself.
constexpr WORD kClientPropertyKind = 2;
constexpr BYTE kTrumpetArea = 4;

bool IsHorn(WORD wPropertyIndex)
{
    return wPropertyIndex == kSmallHorn || wPropertyIndex == kBigHorn;
}
} // namespace

bool CRoomView::OnConfigProperty(const CWireMessage& message)
{
    const size_t nCount = message.ItemCount() < ROOM_MAX_PROPERTIES ? message.ItemCount() : ROOM_MAX_PROPERTIES;
    m_cbPropertyCount = static_cast<BYTE>(nCount);
    for (size_t i = 0; i < nCount; ++i)
        m_PropertyInfo[i] = message.Item<tagPropertyInfo>(i);
    return true;
}

bool CRoomView::OnPropertyEffect(const CWireMessage& message)
{
    const tagPropertyEffect effect = message.Head<tagPropertyEffect>();
    IFoyerUserManager* pIUserManager = GetUserManager();
    if (pIUserManager == nullptr || pIUserManager->SearchUserByUserID(effect.dwSourceUserID) == nullptr ||
        pIUserManager->SearchUserByUserID(effect.dwTargetUserID) == nullptr)
        return true;
    // Only the game client shows an effect (kind 2): it gets it once the channel carries
    // item messages. Without a running client there is nothing to show.
    return true;
}

bool CRoomView::OnPropertyMessage(const CWireMessage& message)
{
    const tagPropertyMessageHead head = message.Head<tagPropertyMessageHead>();
    const std::wstring strText = message.TailText();
    // Kind 2 goes to the running game client once the channel carries item notices; the
    // room shows every other notice, and kind 2 while no client takes it.
    if (head.wKind == kClientPropertyKind && m_ClientLauncher.IsGameClientRunning())
        return true;
    if (!strText.empty())
        ShowRoomMessage(strText.c_str(), MB_ICONINFORMATION, 0);
    return true;
}

bool CRoomView::OnPropertyIgnored(const CWireMessage&)
{
    return true;
}

bool CRoomView::OnMemberOrder(const CWireMessage& message)
{
    const tagMemberOrderUpdate update = message.Head<tagMemberOrderUpdate>();
    IFoyerUserManager* pIUserManager = GetUserManager();
    IClientUserItem* pIClientUserItem =
        pIUserManager != nullptr ? pIUserManager->SearchUserByUserID(update.dwUserID) : nullptr;
    if (pIClientUserItem == nullptr)
        return true;
    pIClientUserItem->GetUserInfo()->cbMemberOrder = update.cbMemberOrder;
    m_UserListControl.UpdateDataItem(pIClientUserItem);
    return true;
}

bool CRoomView::OnPropertyNotice(const CWireMessage& message)
{
    const tagRoomRequestFailure result = message.Head<tagRoomRequestFailure>();
    const std::wstring strText = message.TailText();
    if (!strText.empty())
        ShowRoomMessage(strText.c_str(), result.dwErrorCode != 0 ? MB_ICONERROR : MB_ICONINFORMATION, 10);
    return true;
}

bool CRoomView::OnTrumpetMessage(const CWireMessage& message)
{
    const tagTrumpetMessage trumpet = message.Head<tagTrumpetMessage>();
    if (!IsHorn(trumpet.wPropertyIndex))
    {
        WireLogRefusal(message.MainCmd(), message.SubCmd(), message.Size(), WireVerdict::OutOfRange);
        return true;
    }
    WCHAR szNickName[ARRAYSIZE(trumpet.szSendNickName)];
    WCHAR szContent[ARRAYSIZE(trumpet.szTrumpetContent)];
    message.FieldText(szNickName, WIRE_FIELD(tagTrumpetMessage, szSendNickName));
    message.FieldText(szContent, WIRE_FIELD(tagTrumpetMessage, szTrumpetContent));
    const COLORREF crColor = static_cast<COLORREF>(trumpet.dwTrumpetColor);
    if (trumpet.wPropertyIndex == kSmallHorn)
        m_ChatMessage.InsertUserTrumpet(szNickName, szContent, crColor);
    else
        m_ChatMessage.InsertUserTyphon(szNickName, szContent, crColor);

    // The own horns: small ones in the low word of the spare counters, big ones in the high.
    if (m_pIMySelfUserItem != nullptr && trumpet.dwSendUserID == m_pIMySelfUserItem->GetUserID())
    {
        DWORD& dwCounters = *m_pIMySelfUserItem->GetExtraData();
        WORD wSmall = LOWORD(dwCounters);
        WORD wBig = HIWORD(dwCounters);
        WORD& wCount = trumpet.wPropertyIndex == kSmallHorn ? wSmall : wBig;
        if (wCount > 0)
            --wCount;
        dwCounters = MAKELONG(wSmall, wBig);
    }
    return true;
}

void CRoomView::OnTrumpetButton()
{
    // The horn dialog opens when the room sells a horn; it comes with the item windows.
    for (BYTE i = 0; i < m_cbPropertyCount; ++i)
    {
        const WORD wIndex = m_PropertyInfo[i].wIndex;
        if (IsHorn(wIndex))
            return;
    }
    ShowRoomMessage(L"当前喇叭功能未启用！", MB_ICONINFORMATION, 30);
}

bool CRoomView::SendTrumpetRequest(WORD wPropertyIndex, DWORD dwTrumpetColor, LPCWSTR pszContent)
{
    if (!IsHorn(wPropertyIndex) || m_dwServiceStatus != ROOM_STATUS_SERVING)
        return false;
    tagTrumpetRequest request{};
    request.cbRequestArea = kTrumpetArea;
    request.wPropertyIndex = wPropertyIndex;
    request.dwTrumpetColor = dwTrumpetColor;
    lstrcpynW(request.szTrumpetContent, pszContent != nullptr ? pszContent : L"", ARRAYSIZE(request.szTrumpetContent));
    return SendRoomRequest(MDM_GR_USER, SUB_GR_PROPERTY_TRUMPET, &request, WORD(sizeof(request)));
}
