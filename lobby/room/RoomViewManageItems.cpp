// Game items over the room connection: the item table and the item bar it fills, the bar's
// purchases, item effects and notices, member orders, item results, and the horns (small
// and big trumpets) with their dialog.
#include <winsock2.h>
#include <windows.h>

#include "lobby/room/RoomView.h"

#include "lobby/room/RoomViewArt.h"
#include "shared/PropertyPrice.h"

namespace
{
constexpr WORD kSmallHorn = WARES_INDEX_TRUMPET;
constexpr WORD kBigHorn = WARES_INDEX_TYPHON;
// Of a 3/302 item message: the kind the game client shows itself.
constexpr WORD kClientPropertyKind = 2;
constexpr BYTE kTrumpetArea = 4;
constexpr DWORD kWaresSinkVersion = 0x06010100;

// The bar's columns (its pieces' art): 40 pixels, the icon 5 in; the props row at 5, the
// gifts 36 lower.
constexpr INT kWaresColumnPitch = 40;
constexpr INT kWaresRowPitch = 36;
constexpr INT kWaresIconX = 5;
constexpr INT kWaresIconY = 5;

constexpr WCHAR kNotOnSale[] = L"此道具暂不出售，请选择其他道具！";
constexpr WCHAR kBadCount[] = L"购买数目不正确，请重新输入";
constexpr WCHAR kShortSafe[] = L"您保险柜中的元宝不足，道具购买失败！";
constexpr WCHAR kNotServing[] = L"与游戏服务器的连接中断了，道具购买失败！";

bool IsHorn(WORD wPropertyIndex)
{
    return wPropertyIndex == kSmallHorn || wPropertyIndex == kBigHorn;
}
} // namespace

void CRoomView::InitWaresBar()
{
    const tagPropertyResource resource = {IDB_WARES_BAR_L,
                                          IDB_WARES_BAR_M,
                                          IDB_WARES_BAR_R,
                                          IDB_WARES_BAR_ITEM,
                                          RoomArt::BitmapModule(IDB_WARES_BAR_ITEM),
                                          kWaresColumnPitch,
                                          kWaresRowPitch,
                                          kWaresIconX,
                                          kWaresIconY};
    m_WaresBar.SetPropertyResource(resource);
    m_WaresBar.SetWaresSink(static_cast<IUnknownEx*>(static_cast<IRoomView*>(this)));
}

void CRoomView::ReleaseTrumpetDialog()
{
    // The shared buy dialog buys through this room: it closes with it.
    if (CWaresItem* pItem = m_WaresBar.GetLastItem())
        pItem->OnEventPerformCommand(WARES_COMMAND_CLOSE_BUY, nullptr);
    if (m_pDlgTrumpetItem == nullptr)
        return;
    m_pDlgTrumpetItem->SetGameTrumpetSink(nullptr);
    if (m_pDlgTrumpetItem->m_hWnd != nullptr)
        m_pDlgTrumpetItem->DestroyWindow();
    delete m_pDlgTrumpetItem;
    m_pDlgTrumpetItem = nullptr;
}

bool CRoomView::OnConfigProperty(const CWireMessage& message)
{
    const size_t nCount = message.ItemCount() < ROOM_MAX_PROPERTIES ? message.ItemCount() : ROOM_MAX_PROPERTIES;
    m_cbPropertyCount = static_cast<BYTE>(nCount);
    for (size_t i = 0; i < nCount; ++i)
        m_PropertyInfo[i] = message.Item<tagPropertyInfo>(i);
    if (m_WaresBar.m_hWnd != nullptr)
        m_WaresBar.SetWaresInfo(m_PropertyInfo, m_cbPropertyCount, ROOM_PROPERTY_ISSUE_AREA);
    return true;
}

const tagPropertyInfo* CRoomView::FindRoomProperty(WORD wItemIndex) const
{
    for (BYTE i = 0; i < m_cbPropertyCount; ++i)
    {
        const tagPropertyInfo& info = m_PropertyInfo[i];
        if (info.wIndex == wItemIndex && (info.wIssueArea & ROOM_PROPERTY_ISSUE_AREA) != 0)
            return &m_PropertyInfo[i];
    }
    return nullptr;
}

bool CRoomView::CheckBuyProperty(LPCWSTR pszNickName, WORD wItemIndex, WCHAR szMessage[128])
{
    const tagPropertyInfo* pPropertyInfo = FindRoomProperty(wItemIndex);
    if (pPropertyInfo == nullptr)
    {
        lstrcpynW(szMessage, kNotOnSale, 128);
        return false;
    }
    return CheckPropertyTarget(pszNickName, pPropertyInfo, szMessage);
}

bool CRoomView::PerformBuyProperty(LPCWSTR pszNickName, DWORD dwItemCount, WORD wItemIndex)
{
    // The dialog stays open on every refusal: the user may change the count or try again.
    const tagPropertyInfo* pPropertyInfo = FindRoomProperty(wItemIndex);
    if (m_dwServiceStatus != ROOM_STATUS_SERVING || m_pIMySelfUserItem == nullptr)
    {
        ShowRoomMessage(kNotServing, MB_ICONERROR, 0);
        return false;
    }
    if (pPropertyInfo == nullptr || pszNickName == nullptr)
    {
        ShowRoomMessage(kNotOnSale, MB_ICONERROR, 0);
        return false;
    }
    LONGLONG lCost = 0;
    const bool bMember = m_pIMySelfUserItem->GetMemberOrder() > 0;
    if (dwItemCount == 0 || !PropertyPurchaseCost(*pPropertyInfo, bMember, dwItemCount, lCost))
    {
        ShowRoomMessage(kBadCount, MB_ICONERROR, 0);
        return false;
    }
    if (lCost > m_pIMySelfUserItem->GetUserInsure())
    {
        ShowRoomMessage(kShortSafe, MB_ICONERROR, 0);
        return false;
    }
    tagPropertyBuyRequest request{};
    request.wPropertyIndex = wItemIndex;
    request.dwItemCount = dwItemCount;
    lstrcpynW(request.szTargetNickName, pszNickName, ARRAYSIZE(request.szTargetNickName));
    // Sent once: the room keeps no copy, so a dropped link cannot send it again.
    if (!SendRoomRequest(MDM_GR_USER, SUB_GR_PROPERTY_BUY, &request, WORD(sizeof(request))))
    {
        ShowRoomMessage(kNotServing, MB_ICONERROR, 0);
        return false;
    }
    return true;
}

bool CRoomView::OnPropertyEffect(const CWireMessage& message)
{
    const tagPropertyEffect effect = message.Head<tagPropertyEffect>();
    IFoyerUserManager* pIUserManager = GetUserManager();
    if (pIUserManager == nullptr || pIUserManager->SearchUserByUserID(effect.dwSourceUserID) == nullptr ||
        pIUserManager->SearchUserByUserID(effect.dwTargetUserID) == nullptr)
        return true;
    // Only the game client shows an effect (kind 2); without a running client nothing does.
    if (effect.cbKind == kClientPropertyKind)
        TellClientPropertyUse(effect);
    return true;
}

bool CRoomView::OnPropertyMessage(const CWireMessage& message)
{
    const tagPropertyMessageHead head = message.Head<tagPropertyMessageHead>();
    const std::wstring strText = message.TailText();
    // Kind 2 goes to the running game client; the room shows every other notice, and kind 2
    // while no client runs.
    if (head.wKind == kClientPropertyKind && m_pChannelPort->IsGameClientRunning())
    {
        TellClientPropertyNotice(head.dwValue, strText.c_str(), strText.size());
        return true;
    }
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
    TellClientTrumpet(trumpet);
    return true;
}

void CRoomView::OnTrumpetButton()
{
    CWaresManager* pManager = CWaresManager::GetInstance();
    const bool bHorn = pManager != nullptr &&
        (pManager->GetPropertyItem(kSmallHorn) != nullptr || pManager->GetPropertyItem(kBigHorn) != nullptr);
    if (!bHorn)
    {
        ShowRoomMessage(L"当前喇叭功能未启用！", MB_ICONINFORMATION, 30);
        return;
    }
    if (m_pDlgTrumpetItem == nullptr)
    {
        m_pDlgTrumpetItem = new CDlgTrumpetItem;
        m_pDlgTrumpetItem->SetGameTrumpetSink(static_cast<IUnknownEx*>(static_cast<IRoomView*>(this)));
    }
    m_pDlgTrumpetItem->ShowTrumpetWindow(this, m_pIMySelfUserItem);
}

bool CRoomView::OnEventUseProperty(WORD wPropertyIndex)
{
    if (!IsHorn(wPropertyIndex) || m_pDlgTrumpetItem == nullptr)
        return false;
    WCHAR szContent[CDlgTrumpetItem::MAX_CONTENT + 1] = {};
    m_pDlgTrumpetItem->GetTrumpetContent(szContent);
    return SendTrumpetRequest(wPropertyIndex, m_pDlgTrumpetItem->GetTrumpetColor(), szContent);
}

bool CRoomView::SendTrumpetRequest(WORD wPropertyIndex, DWORD dwTrumpetColor, LPCWSTR pszContent)
{
    if (!IsHorn(wPropertyIndex) || m_dwServiceStatus != ROOM_STATUS_SERVING)
        return false;
    tagTrumpetRequest request{};
    request.cbRequestArea = kTrumpetArea;
    request.wPropertyIndex = wPropertyIndex;
    request.dwTrumpetColor = dwTrumpetColor;
    // The whole field: a text of 256 characters fills it without a terminator.
    for (size_t i = 0; pszContent != nullptr && i < ARRAYSIZE(request.szTrumpetContent) && pszContent[i] != 0; ++i)
        request.szTrumpetContent[i] = pszContent[i];
    return SendRoomRequest(MDM_GR_USER, SUB_GR_PROPERTY_TRUMPET, &request, WORD(sizeof(request)));
}
