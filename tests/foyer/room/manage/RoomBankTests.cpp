// The bank over the room connection: the bank window's requests go out on the room socket
// (not while seated in a hundred-chair room), its replies come back through the kit, game
// bank replies are not the lobby's. And the prize pool of frame message 100/202.
#include <winsock2.h>
#include <windows.h>

#include "tests/foyer/room/manage/RoomManageTestSupport.h"

#include <cstring>

namespace RoomTest
{
namespace
{
using RoomBank = RoomManageTest;

std::vector<BYTE> PrizePool(SCORE lPool)
{
    tagPrizePoolMessage message{};
    lstrcpynW(message.szNickName, L"幸运儿", 32);
    message.lChangeScore = -500;
    message.lPrizePool = lPool;
    return RoomWire::Bytes(message);
}
} // namespace

TEST_F(RoomBank, RequestsGoOutOnTheRoomSocketOnce)
{
    CRoomView* pView = ServeMaster(0, 0);
    ASSERT_NE(pView, nullptr);
    const BYTE cbRequest[] = {0, 0x10, 0x27, 0, 0, 0, 0, 0, 0}; // lobby bank, an amount of 10000
    ASSERT_TRUE(pView->SendInsureData(MDM_GR_INSURE, 3, cbRequest, WORD(sizeof(cbRequest))));
    ASSERT_TRUE(WaitForRequest(MDM_GR_INSURE, 3));
    tagPeerRequest request;
    ASSERT_TRUE(m_Peer.LastRequest(MDM_GR_INSURE, 3, request));
    EXPECT_EQ(WireVerdict::Accepted, request.Verdict);
    EXPECT_EQ(std::vector<BYTE>(std::begin(cbRequest), std::end(cbRequest)), request.Data);

    // Only bank requests pass this way.
    EXPECT_FALSE(pView->SendInsureData(MDM_GR_USER, SUB_GR_USER_STANDUP, cbRequest, 5));

    // A dropped link loses the request: nothing sends it again by itself.
    m_Peer.Disconnect();
    ASSERT_TRUE(WaitForStatus(ROOM_STATUS_FAILED));
    EXPECT_FALSE(pView->SendInsureData(MDM_GR_INSURE, 3, cbRequest, WORD(sizeof(cbRequest))));
    Settle();
    EXPECT_EQ(1u, m_Peer.CountRequests(MDM_GR_INSURE, 3));
}

TEST_F(RoomBank, AHundredChairRoomRefusesRequestsWhileSeated)
{
    CRoomView* pView = ServeMaster(0, 0, {}, GAME_GENRE_GOLD, 0, 100);
    ASSERT_NE(pView, nullptr);
    const BYTE cbRequest[] = {0, 1, 2, 3};
    // Not seated yet: it goes.
    ASSERT_TRUE(pView->SendInsureData(MDM_GR_INSURE, 1, cbRequest, WORD(sizeof(cbRequest))));
    SendAndSettle(MDM_GR_USER, SUB_GR_USER_STATUS, RoomWire::UserStatus(kOwnUserID, 0, 57, US_SIT));
    ASSERT_EQ(0, pView->GetMeUserItem()->GetTableID());
    EXPECT_FALSE(pView->SendInsureData(MDM_GR_INSURE, 2, cbRequest, WORD(sizeof(cbRequest))));
    ASSERT_EQ(1u, m_ManageKit.Boxes.size());
    EXPECT_EQ(L"您已经在游戏中，请退出游戏再进行操作！", m_ManageKit.Boxes[0].strText);
    EXPECT_EQ(UINT(MB_ICONERROR), m_ManageKit.Boxes[0].uType);
    EXPECT_EQ(30u, m_ManageKit.Boxes[0].nElapse);
    Settle();
    EXPECT_EQ(1u, m_Peer.CountRequests(MDM_GR_INSURE, 1));
    EXPECT_EQ(0u, m_Peer.CountRequests(MDM_GR_INSURE, 2));
}

TEST_F(RoomBank, SeatedInAnOrdinaryRoomTheRequestGoes)
{
    CRoomView* pView = ServeMaster(0, 0);
    ASSERT_NE(pView, nullptr);
    SendAndSettle(MDM_GR_USER, SUB_GR_USER_STATUS, RoomWire::UserStatus(kOwnUserID, 2, 1, US_SIT));
    const BYTE cbRequest[] = {0, 9};
    EXPECT_TRUE(pView->SendInsureData(MDM_GR_INSURE, 4, cbRequest, WORD(sizeof(cbRequest))));
    EXPECT_TRUE(WaitForRequest(MDM_GR_INSURE, 4));
    EXPECT_TRUE(m_ManageKit.Boxes.empty());
}

TEST_F(RoomBank, LobbyBankRepliesReachTheBankWindowGameBankRepliesDoNot)
{
    ASSERT_NE(nullptr, ServeMaster(0, 0));
    const std::vector<BYTE> lobbyReply = {0, 0x40, 0x42, 0x0F, 0, 0, 0, 0, 0};
    m_Peer.Send(MDM_GR_INSURE, 100, lobbyReply);
    m_Peer.Send(MDM_GR_INSURE, 100, {1, 7, 7, 7}); // the game client's bank
    m_Peer.Send(MDM_GR_INSURE, 102, {});
    Settle();
    ASSERT_EQ(2u, m_ManageKit.Insures.size());
    EXPECT_EQ(MDM_GR_INSURE, m_ManageKit.Insures[0].wMainCmdID);
    EXPECT_EQ(100, m_ManageKit.Insures[0].wSubCmdID);
    EXPECT_EQ(lobbyReply, m_ManageKit.Insures[0].Data);
    EXPECT_EQ(102, m_ManageKit.Insures[1].wSubCmdID);
    EXPECT_TRUE(m_ManageKit.Insures[1].Data.empty());
}

TEST_F(RoomBank, ThePrizePoolIsKeptAndRepaintedAtMostOnceASecond)
{
    CRoomView* pView = ServeMaster(0, 0, {}, GAME_GENRE_GOLD, SR_PRIZE_POOL);
    ASSERT_NE(pView, nullptr);
    // The last repaint is the program's: another room may have painted just now.
    ASSERT_TRUE(WaitFor(
        [&] {
            SendAndSettle(MDM_GF_FRAME, SUB_GF_PRIZE_POOL, PrizePool(1000));
            return pView->GetPrizePoolPaints() == 1;
        },
        4000));
    const DWORD dwFirst = ::GetTickCount();
    for (int i = 1; i <= 20; ++i)
        m_Peer.Send(MDM_GF_FRAME, SUB_GF_PRIZE_POOL, PrizePool(1000 + i));
    Settle();
    EXPECT_EQ(1020, pView->GetPrizePool()) << "every amount is kept";
    if (::GetTickCount() - dwFirst <= 1000)
    {
        EXPECT_EQ(1, pView->GetPrizePoolPaints()) << "no second repaint within the second";
    }

    // After the second has gone by, the next amount repaints.
    ASSERT_TRUE(WaitFor([&] { return ::GetTickCount() - dwFirst > 1100; }, 3000));
    SendAndSettle(MDM_GF_FRAME, SUB_GF_PRIZE_POOL, PrizePool(77777777777LL));
    EXPECT_GE(pView->GetPrizePoolPaints(), 2);
    EXPECT_EQ(77777777777LL, pView->GetPrizePool()) << "the amount stays 64-bit";

    // Not the record's size: refused.
    SendAndSettle(MDM_GF_FRAME, SUB_GF_PRIZE_POOL, std::vector<BYTE>(140, 0));
    EXPECT_EQ(77777777777LL, pView->GetPrizePool());
}
} // namespace RoomTest
