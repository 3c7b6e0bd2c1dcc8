// The room view end to end: the lobby's frame logs on at the stand-in server (a real
// process) through its logon dialog, takes the server list with the rooms' ports, and
// enters the sample scenario's test room, whose service plays its users, tables and
// timed events over real TCP.
#include <winsock2.h>
#include <windows.h>

#include "tests/foyer/e2e/InProcessLobby.h"
#include "tests/foyer/room/view/RoomViewTestSupport.h"

#include "lobby/shell/GameListEntry.h"

#include <algorithm>

namespace
{
constexpr WORD kSampleServerID = 8;
constexpr WORD kSampleTables = 40;
constexpr WORD kSampleChairs = 4;

class RoomStandin : public EndToEnd::InProcessLobby
{
protected:
    void SetUp() override
    {
        RoomTest::MakeFaceSingletons();
        RoomTest::KeepRefusals(true);
        EndToEnd::InProcessLobby::SetUp();
        if (m_pFrame != nullptr)
            m_pFrame->SetRoomViewKit(&m_RoomKit);
    }
    void TearDown() override
    {
        EndToEnd::InProcessLobby::TearDown();
        RoomTest::KeepRefusals(false);
    }

    CRoomView* Room() const
    {
        return m_pFrame->GetRoomViewEnter() != nullptr ? m_pFrame->GetRoomViewEnter() : m_pFrame->GetRoomViewItem(0);
    }

    bool LogHas(const std::string& strStart) const
    {
        const std::vector<std::string> lines = m_Server.LogLines();
        return std::any_of(lines.begin(), lines.end(),
                           [&](const std::string& line) { return line.rfind(strStart, 0) == 0; });
    }

    RoomTest::CRecordingRoomKit m_RoomKit;
};
} // namespace

TEST_F(RoomStandin, TheSampleRoomServesItsUsersTablesAndEvents)
{
    ASSERT_NE(nullptr, BeginAccountLogon(L"demo", L"demo123"));
    ASSERT_TRUE(EndToEnd::PumpUntil([&] { return m_pFrame->IsWindowVisible() != FALSE; }, 20000)) << "logged on";
    CGameServerEntry* pServer = nullptr;
    ASSERT_TRUE(EndToEnd::PumpUntil(
        [&] { return (pServer = m_pFrame->GetGameListStore().FindServer(kSampleServerID)) != nullptr; }, 10000));

    CRoomView* pView = dynamic_cast<CRoomView*>(m_pFrame->EnterRoomServer(pServer));
    ASSERT_NE(pView, nullptr);
    ASSERT_TRUE(EndToEnd::PumpUntil(
        [&] { return Room() == pView && pView->GetServiceStatus() == ROOM_STATUS_SERVING; }, 15000))
        << "boxes: " << m_RoomKit.Boxes.size();
    EXPECT_TRUE(m_RoomKit.Boxes.empty());
    EXPECT_TRUE(LogHas("room 8 logon ")) << "the service took the room's logon";

    // The tab, the grid of the room's tables, its locked ones and its seated players.
    EXPECT_EQ(1, m_pFrame->GetViewTabBar().FindViewIndex(pView));
    EXPECT_STREQ(L"测试游戏", m_pFrame->GetViewTabBar().GetTabItem(1)->szTitle);
    CTableGridView& grid = pView->GetTableGridView();
    EXPECT_EQ(kSampleTables, grid.GetTableCount());
    EXPECT_EQ(kSampleChairs, grid.GetChairCount());
    EXPECT_TRUE(grid.GetLockerFlag(5));
    EXPECT_TRUE(grid.GetLockerFlag(17));
    EXPECT_FALSE(grid.GetLockerFlag(6));
    IFoyerUserManager* pManager = pView->GetUserManager();
    IClientUserItem* pOldHand = pManager->SearchUserByUserID(80001);
    ASSERT_NE(pOldHand, nullptr);
    EXPECT_STREQ(L"牌桌老手", pOldHand->GetNickName());
    EXPECT_STREQ(L"一局定输赢", pOldHand->GetUnderWrite());
    EXPECT_EQ(pOldHand, grid.GetClientUserItem(0, 0));
    EXPECT_GE(pManager->GetActiveUserCount(), 190u);

    // The own user is first in the list.
    IClientUserItem* pOwn = pView->GetMeUserItem();
    ASSERT_NE(pOwn, nullptr);
    EXPECT_EQ(m_GlobalUserInfo.GetGlobalUserData()->dwUserID, pOwn->GetUserID());
    EXPECT_EQ(reinterpret_cast<DWORD_PTR>(pOwn), pView->GetUserListControl().GetItemData(0));

    // The room's timed events: a user comes in and sits down, another leaves.
    ASSERT_TRUE(EndToEnd::PumpUntil([&] { return grid.GetClientUserItem(39, 0) != nullptr &&
                                                 grid.GetClientUserItem(39, 0)->GetUserID() == 80005; },
                                    15000));
    CString chat;
    pView->GetChatMessage().GetTextRange(0, -1, chat);
    EXPECT_NE(nullptr, wcsstr(chat, L"路过的猫")) << "the enter line";
    ASSERT_TRUE(EndToEnd::PumpUntil([&] { return pManager->SearchUserByUserID(80002) == nullptr; }, 15000));
    EXPECT_EQ(nullptr, grid.GetClientUserItem(0, 1)) << "the leaver's seat is cleared";

    EXPECT_TRUE(RoomTest::KeptRefusals().empty()) << "the service sends nothing the room refuses";
    EXPECT_TRUE(m_RoomKit.Boxes.empty());

    // Leaving: the room's socket closes and the service sees the user go.
    pView->SendMessage(WM_COMMAND, IDM_ROOM_CLOSE);
    EXPECT_EQ(nullptr, Room());
    EXPECT_TRUE(EndToEnd::PumpUntil([&] { return LogHas("room 8 leave "); }, 10000));
}
