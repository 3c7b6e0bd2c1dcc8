// The item bar's purchases through the room: each goes out once as 3/300 with the buyer's
// choice, only when the room serves and the own safe covers price x count (a member's
// discounted) in 64 bits; the receiver must be in the room, and an anti-cheat room takes
// no gifts. The items reach the bar and the process's item manager.
#include <winsock2.h>
#include <windows.h>

#include "tests/foyer/room/manage/RoomManageTestSupport.h"

#include <climits>
#include <cstring>

namespace RoomTest
{
namespace
{
using RoomPurchase = RoomManageTest;

// A discount of 100 means the full price. The default area 7 is 4 + 2 + 1 and so contains the
// room's area 4; the area 2 given to item 13 does not.
tagPropertyInfo Item(WORD wIndex, SCORE lPrice, WORD wDiscount = 100, WORD wArea = 7)
{
    tagPropertyInfo info{};
    info.wIndex = wIndex;
    info.wDiscount = wDiscount;
    info.wIssueArea = wArea;
    info.lPropertyGold = lPrice;
    return info;
}

std::vector<BYTE> Items(const std::vector<tagPropertyInfo>& items)
{
    // The vector's records lie side by side in memory, so one copy behind the count byte gives the
    // same layout as sending them one by one.
    std::vector<BYTE> bytes(1 + items.size() * sizeof(tagPropertyInfo));
    bytes[0] = BYTE(items.size());
    std::memcpy(bytes.data() + 1, items.data(), items.size() * sizeof(tagPropertyInfo));
    return bytes;
}

tagPropertyBuyRequest Sent(const tagPeerRequest& request)
{
    // A request of the wrong size leaves the record zeroed, so the caller's checks on index and
    // count fail instead of reading past the data.
    tagPropertyBuyRequest sent{};
    if (request.Data.size() == sizeof(sent))
        std::memcpy(&sent, request.Data.data(), sizeof(sent));
    return sent;
}

// Beer 100 (members pay 80 %), a small horn 20, flowers only outside rooms, a card whose
// price times two passes 64 bits.
const std::vector<tagPropertyInfo> kOnSale = {Item(5, 100, 80), Item(18, 20), Item(13, 50, 100, 2),
                                              Item(22, LLONG_MAX / 2 + 1)};
} // namespace

TEST_F(RoomPurchase, APurchaseGoesOutOnceWithTheBuyersChoice)
{
    CRoomView* pView = ServeMaster(0, 0, {OtherUser(2002, L"小红", INVALID_TABLE, INVALID_CHAIR, US_FREE)});
    ASSERT_NE(pView, nullptr);
    SendAndSettle(MDM_GR_CONFIG, SUB_GR_CONFIG_PROPERTY, Items(kOnSale));
    SendAndSettle(MDM_GR_USER, SUB_GR_USER_SCORE, RoomWire::UserScore(kOwnUserID, 0, 300));
    // The last value of the score message is the safe. The price checks below depend on it, so the
    // test stops here if it did not arrive.
    ASSERT_EQ(300, pView->GetMeUserItem()->GetUserInsure());

    WCHAR szMessage[128] = L"";
    // Checking alone sends nothing: the two requests counted below come from the two
    // PerformBuyProperty calls.
    EXPECT_TRUE(pView->CheckBuyProperty(L"小红", 5, szMessage));
    // The price may equal the safe's content exactly. The own user is no member yet, so the item's
    // 80 % does not apply and the full 3 x 100 = 300 is needed.
    EXPECT_TRUE(pView->PerformBuyProperty(L"小红", 3, 5)) << "3 x 100 is what the safe holds";
    ASSERT_TRUE(WaitForRequest(MDM_GR_USER, SUB_GR_PROPERTY_BUY));
    // The room does not take the first purchase off the safe itself. It still reads 300, so
    // another 20 is covered; only the server's score message lowers it.
    EXPECT_TRUE(pView->PerformBuyProperty(pView->GetMeUserItem()->GetNickName(), 1, 18));
    // The first request is already recorded, so the wait has to ask for two or it would return at
    // once.
    ASSERT_TRUE(WaitForRequest(MDM_GR_USER, SUB_GR_PROPERTY_BUY, 2));
    Settle();
    EXPECT_EQ(2u, m_Peer.CountRequests(MDM_GR_USER, SUB_GR_PROPERTY_BUY));
    tagPeerRequest request;
    ASSERT_TRUE(m_Peer.LastRequest(MDM_GR_USER, SUB_GR_PROPERTY_BUY, request));
    EXPECT_EQ(WireVerdict::Accepted, request.Verdict);
    const tagPropertyBuyRequest own = Sent(request);
    EXPECT_EQ(18, own.wPropertyIndex);
    EXPECT_EQ(1u, own.dwItemCount);
    EXPECT_STREQ(pView->GetMeUserItem()->GetNickName(), own.szTargetNickName);
    EXPECT_TRUE(m_ManageKit.Boxes.empty());

    // The server's answer is shown with its icon; its 3/101 lowers the safe.
    const tagRoomRequestFailure done{0};
    // sizeof of the literal includes its terminator: seven characters and the end make 16 bytes
    // behind the result.
    std::vector<BYTE> notice(sizeof(done) + sizeof(L"道具购买成功！"));
    std::memcpy(notice.data(), &done, sizeof(done));
    std::memcpy(notice.data() + sizeof(done), L"道具购买成功！", sizeof(L"道具购买成功！"));
    SendAndSettle(MDM_GR_USER, SUB_GR_PROPERTY_NOTICE, notice);
    SendAndSettle(MDM_GR_USER, SUB_GR_USER_SCORE, RoomWire::UserScore(kOwnUserID, 0, 0));
    ASSERT_EQ(1u, m_ManageKit.Boxes.size());
    EXPECT_EQ(L"道具购买成功！", m_ManageKit.Boxes[0].strText);
    EXPECT_EQ(UINT(MB_ICONINFORMATION), m_ManageKit.Boxes[0].uType);
    EXPECT_EQ(0, pView->GetMeUserItem()->GetUserInsure());
}

TEST_F(RoomPurchase, WhatTheSafeDoesNotCoverOrIsNotSoldHereIsRefusedAndNotSent)
{
    CRoomView* pView = ServeMaster(0, 0);
    ASSERT_NE(pView, nullptr);
    SendAndSettle(MDM_GR_CONFIG, SUB_GR_CONFIG_PROPERTY, Items(kOnSale));
    // The safe is one short of three full-priced beers, while the carried 5000 would easily pay
    // for them.
    SendAndSettle(MDM_GR_USER, SUB_GR_USER_SCORE, RoomWire::UserScore(kOwnUserID, 5000, 299));
    const LPCWSTR pszOwn = pView->GetMeUserItem()->GetNickName();
    // Item 22 costs LLONG_MAX / 2 + 1 = 2^62, so two cost 2^63, one more than LLONG_MAX. A plain
    // product would wrap to a negative price that any safe covers; the room has to notice this
    // before it multiplies or compares.
    const struct
    {
        DWORD dwCount;
        WORD wIndex;
        LPCWSTR pszText;
    } refused[] = {
        {3, 5, L"您保险柜中的元宝不足，道具购买失败！"}, // 300 > 299 in the safe; the carried score does not pay
        {1, 13, L"此道具暂不出售，请选择其他道具！"},     // not offered in rooms
        {1, 7, L"此道具暂不出售，请选择其他道具！"},      // not on sale at all
        {2, 22, L"购买数目不正确，请重新输入"},           // the product passes 64 bits
        {0, 5, L"购买数目不正确，请重新输入"},
    };
    for (const auto& c : refused)
    {
        // Boxes are cleared for each case, so index 0 is the message of the purchase just tried.
        m_ManageKit.Boxes.clear();
        EXPECT_FALSE(pView->PerformBuyProperty(pszOwn, c.dwCount, c.wIndex)) << c.wIndex;
        ASSERT_EQ(1u, m_ManageKit.Boxes.size()) << c.wIndex;
        EXPECT_EQ(c.pszText, m_ManageKit.Boxes[0].strText);
        EXPECT_EQ(UINT(MB_ICONERROR), m_ManageKit.Boxes[0].uType);
    }
    WCHAR szMessage[128] = L"";
    // The check hands its reason back through the buffer, where PerformBuyProperty shows it in a
    // box.
    EXPECT_FALSE(pView->CheckBuyProperty(pszOwn, 13, szMessage));
    EXPECT_STREQ(L"此道具暂不出售，请选择其他道具！", szMessage);

    // A member pays 80 %: three beers are 240 and go.
    SendAndSettle(MDM_GR_USER, SUB_GR_MEMBER_ORDER, std::vector<BYTE>{0xE9, 0x03, 0, 0, 1});
    ASSERT_EQ(1, pView->GetMeUserItem()->GetMemberOrder());
    // 3 x 100 x 80 / 100 = 240, which the unchanged safe of 299 covers; the same order was refused
    // above at full price.
    EXPECT_TRUE(pView->PerformBuyProperty(pszOwn, 3, 5));
    ASSERT_TRUE(WaitForRequest(MDM_GR_USER, SUB_GR_PROPERTY_BUY));
    Settle();
    // The one request is the member's. The peer counts from the start, so this also proves that
    // none of the five refused purchases went out.
    EXPECT_EQ(1u, m_Peer.CountRequests(MDM_GR_USER, SUB_GR_PROPERTY_BUY));
}

TEST_F(RoomPurchase, TheReceiverMustBeInTheRoom)
{
    CRoomView* pView = ServeMaster(0, 0, {OtherUser(2002, L"小红", INVALID_TABLE, INVALID_CHAIR, US_FREE)});
    ASSERT_NE(pView, nullptr);
    SendAndSettle(MDM_GR_CONFIG, SUB_GR_CONFIG_PROPERTY, Items(kOnSale));
    WCHAR szMessage[128] = L"";
    EXPECT_TRUE(pView->CheckBuyProperty(L"小红", 5, szMessage));
    // Same item and buyer as the line before; only the name differs, so the refusal comes from the
    // receiver.
    EXPECT_FALSE(pView->CheckBuyProperty(L"无名氏", 5, szMessage));
    EXPECT_STREQ(L"您指定的使用对象不在本房间中或不存在！", szMessage);
}

TEST_F(RoomPurchase, AnAntiCheatRoomTakesNoGift)
{
    CRoomView* pView = ServeMaster(0, 0, {OtherUser(2002, L"小红", INVALID_TABLE, INVALID_CHAIR, US_FREE)},
                                   GAME_GENRE_GOLD, SR_AVERT_CHEAT_MODE);
    ASSERT_NE(pView, nullptr);
    SendAndSettle(MDM_GR_CONFIG, SUB_GR_CONFIG_PROPERTY, Items(kOnSale));
    WCHAR szMessage[128] = L"";
    // This receiver and item pass the check in a room without SR_AVERT_CHEAT_MODE, so the rule
    // alone causes the refusal.
    EXPECT_FALSE(pView->CheckBuyProperty(L"小红", 5, szMessage));
    EXPECT_STREQ(L"防作弊场不允许赠送礼物！", szMessage);
}

TEST_F(RoomPurchase, AfterTheLinkDroppedNothingIsSentAgainOrAnew)
{
    CRoomView* pView = ServeMaster(0, 0);
    ASSERT_NE(pView, nullptr);
    SendAndSettle(MDM_GR_CONFIG, SUB_GR_CONFIG_PROPERTY, Items(kOnSale));
    SendAndSettle(MDM_GR_USER, SUB_GR_USER_SCORE, RoomWire::UserScore(kOwnUserID, 0, 1000));
    // The name is copied because it is used again after the link has dropped, when the user item
    // it came from may be gone.
    const std::wstring strOwn = pView->GetMeUserItem()->GetNickName();
    ASSERT_TRUE(pView->PerformBuyProperty(strOwn.c_str(), 2, 5));
    ASSERT_TRUE(WaitForRequest(MDM_GR_USER, SUB_GR_PROPERTY_BUY));
    // The answer has to be set before the disconnect, because the question comes up while the test
    // waits for the failed status.
    m_ManageKit.m_nYesNoAnswer = IDNO; // keep the room
    m_Peer.Disconnect();
    ASSERT_TRUE(WaitForStatus(ROOM_STATUS_FAILED));
    // Drops the boxes that the lost connection itself brought up, so the next one belongs to the
    // purchase.
    m_ManageKit.Boxes.clear();
    EXPECT_FALSE(pView->PerformBuyProperty(strOwn.c_str(), 2, 5));
    ASSERT_EQ(1u, m_ManageKit.Boxes.size());
    EXPECT_EQ(L"与游戏服务器的连接中断了，道具购买失败！", m_ManageKit.Boxes[0].strText);
    EXPECT_EQ(1u, m_Peer.CountRequests(MDM_GR_USER, SUB_GR_PROPERTY_BUY));
}

TEST_F(RoomPurchase, AHornOfTheFullLengthFillsItsField)
{
    CRoomView* pView = ServeMaster(0, 0);
    ASSERT_NE(pView, nullptr);
    const std::wstring strText(256, L'喇');
    ASSERT_TRUE(pView->SendTrumpetRequest(18, RGB(1, 2, 3), strText.c_str()));
    ASSERT_TRUE(WaitForRequest(MDM_GR_USER, SUB_GR_PROPERTY_TRUMPET));
    tagPeerRequest request;
    ASSERT_TRUE(m_Peer.LastRequest(MDM_GR_USER, SUB_GR_PROPERTY_TRUMPET, request));
    tagTrumpetRequest sent{};
    ASSERT_EQ(sizeof(sent), request.Data.size());
    std::memcpy(&sent, request.Data.data(), sizeof(sent));
    // The 256 characters fill the field and leave no place for a terminator. The length is given
    // explicitly because a string built from the pointer alone would read past the field.
    EXPECT_EQ(strText, std::wstring(sent.szTrumpetContent, 256));
}
} // namespace RoomTest
