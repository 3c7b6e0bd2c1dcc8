// The room's game items: a purchase from the item bar, paid from the buyer's safe
// amount, for the buyer or for another user in the room.
#include <windows.h>

#include "tools/standin-server/RoomPlay.h"

#include "shared/PropertyPrice.h"
#include "tools/standin-server/RoomMessages.h"

namespace
{
constexpr DWORD kBought = 0;
constexpr DWORD kRefused = 1;
constexpr WORD kGiftNoticeKind = 1; // a 3/302 the room shows in a box

constexpr WCHAR kNotOnSale[] = L"此道具暂不出售，请选择其他道具！";
constexpr WCHAR kBadCount[] = L"购买数目不正确，请重新输入！";
constexpr WCHAR kNoTarget[] = L"您指定的使用对象不在本房间中或不存在！";
constexpr WCHAR kAntiCheat[] = L"防作弊场不允许赠送礼物！";
constexpr WCHAR kShort[] = L"您保险柜中的元宝不足，道具购买失败！";

tagPlayFrame NoticeFrame(DWORD code, const std::wstring& text)
{
    tagPlayFrame frame = PlayFrame(MDM_GR_USER, SUB_GR_PROPERTY_NOTICE, RecordBytes(tagRoomRequestFailure{code}));
    AppendText(frame.Data, text, true);
    return frame;
}

tagPlayFrame GiftFrame(DWORD count, const std::wstring& text)
{
    tagPlayFrame frame =
        PlayFrame(MDM_GR_USER, SUB_GR_PROPERTY_MESSAGE, RecordBytes(tagPropertyMessageHead{kGiftNoticeKind, count}));
    AppendText(frame.Data, text, true);
    return frame;
}
} // namespace

// Tells the buyer the reason, logs the short form of it and returns false, so that each check in
// OnBuyProperty can end with a single return.
bool CRoomPlay::BuyFail(const std::wstring& line, LPCWSTR why, const std::wstring& text)
{
    m_pLinks->SendToLink(m_pCall->nLink, {NoticeFrame(kRefused, text)});
    Log(line + L" fail " + why);
    return false;
}

// Runs all its checks before anything changes, so a refused purchase leaves the balance alone. The
// buyer always pays, whoever receives the item.
bool CRoomPlay::OnBuyProperty(const CWireMessage& message)
{
    if (Intercepted(message))
        return true;
    tagLiveRoom& room = CallRoom();
    const tagRoomSetup& setup = room.State.Setup();
    const DWORD self = CallUser();
    const tagPropertyBuyRequest request = message.Head<tagPropertyBuyRequest>();
    const std::wstring target = FieldOf(message, WIRE_FIELD(tagPropertyBuyRequest, szTargetNickName));
    const std::wstring line = Named(room) + L" buy " + std::to_wstring(m_pCall->nLink) + L" " +
        std::to_wstring(self) + L" item " + std::to_wstring(request.wPropertyIndex) + L" count " +
        std::to_wstring(request.dwItemCount) + L" to \"" + Shown(target) + L"\"";

    const tagPropertyInfo* item = nullptr;
    for (const tagPropertyInfo& candidate : setup.Items)
    {
        // An item must be flagged for sale in the room as well as have the index asked for. The
        // search does not stop at a match, so of two items with the same index the later one is
        // used.
        if (candidate.wIndex == request.wPropertyIndex && (candidate.wIssueArea & ROOM_PROPERTY_ISSUE_AREA) != 0)
            item = &candidate;
    }
    if (item == nullptr)
        return BuyFail(line, L"not-on-sale", kNotOnSale);
    if (request.dwItemCount == 0)
        return BuyFail(line, L"count", kBadCount);
    const tagRoomUser* me = room.State.Find(self);
    const tagRoomUser* receiver = nullptr;
    // The receiver is found by exact nickname, and the first user with that name wins. Buying for
    // oneself takes the same path, with the buyer's own nickname as the target.
    for (const tagRoomUser& user : room.State.Users())
        receiver = receiver == nullptr && user.Nick == target ? &user : receiver;
    if (me == nullptr || receiver == nullptr)
        return BuyFail(line, L"no-target", kNoTarget);
    const bool gift = receiver->dwUserID != self;
    if (gift && (setup.dwServerRule & SR_AVERT_CHEAT_MODE) != 0)
        return BuyFail(line, L"anti-cheat", kAntiCheat);
    LONGLONG cost = 0;
    // The price depends on whether the buyer, not the receiver, has a member order above 0. A cost
    // that cannot be worked out is answered with the bad-count text.
    if (!PropertyPurchaseCost(*item, me->cbMemberOrder > 0, request.dwItemCount, cost))
        return BuyFail(line, L"cost", kBadCount);
    // A cost equal to the safe amount passes and leaves it at 0.
    if (cost > me->Score.lUserInsure)
        return BuyFail(line, L"short", kShort);

    // What is needed later is copied out first, so neither me nor receiver is read once SetBank
    // has changed the state. A safe amount of 1000 and a cost of 300 give 700; the carried score
    // is passed on unchanged.
    const LONGLONG safe = me->Score.lUserInsure - cost;
    const std::wstring buyer = me->Nick;
    const DWORD receiverID = receiver->dwUserID;
    std::vector<tagPlayFrame> frames;
    std::wstring why;
    room.State.SetBank(self, me->Score.lUserScore, safe, frames, why);
    Broadcast(room, frames);
    const std::wstring spent = std::to_wstring(cost) + L" 元宝";
    m_pLinks->SendToLink(m_pCall->nLink,
                         {NoticeFrame(kBought, gift ? L"赠送成功！您为 [ " + target + L" ] 购买了道具，花费 " + spent + L"。"
                                                    : L"道具购买成功！花费 " + spent + L"。")});
    // The gift message goes to the receiver alone and gives the number of items, not the price.
    if (gift)
        SendToUser(room, receiverID,
                   {GiftFrame(request.dwItemCount, L"[ " + buyer + L" ] 赠送给您 " +
                                                       std::to_wstring(request.dwItemCount) + L" 个道具！")});
    Log(line + L" ok cost " + std::to_wstring(cost) + L" safe " + std::to_wstring(safe));
    return true;
}
