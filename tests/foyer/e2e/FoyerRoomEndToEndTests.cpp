// The game room end to end: the lobby's frame, logon mission and dialogs in this process
// log on at the stand-in server (a real process on 127.0.0.1), and a real click on a room's
// row in the game list enters that room on the stand-in's room port. The room's boxes are
// written down and answered by the room kit.
#include "tests/foyer/e2e/RoomEndToEndSupport.h"

#include "lobby/room/RoomView.h"
#include "lobby/room/TableGridView.h"
#include "lobby/room/res/RoomViewResource.h"
#include "lobby/shell/FoyerFrame.h"
#include "lobby/shell/res/PanelsResource.h"
#include "tests/support/Capture.h"

#include <algorithm>
#include <string>
#include <vector>

namespace
{
using namespace EndToEnd;

constexpr DWORD kOwnUserID = 10001; // "demo" of the sample

class RoomEndToEnd : public RoomLobbyTest
{
protected:
    // Rooms of the sample's test game that fail, and one whose server hangs up.
    std::string ScenarioAddition() const override
    {
        return "[room]\nserver-id = 61\nkind-id = 301\nsort-id = 2\nname = 维护房\ntables = 4\n"
               "logon = fail\nfail-code = 1\nfail-text = \"房间正在维护，请稍后再来！\"\n"
               "[room]\nserver-id = 62\nkind-id = 301\nsort-id = 3\nname = 关闭房\ntables = 4\n"
               "logon = fail\nfail-code = 200\nfail-text = \"此房间已经关闭了\"\n"
               "[room]\nserver-id = 63\nkind-id = 301\nsort-id = 4\nname = 断线房\ntables = 4\n"
               "event = at 800 close\n"
               "[room]\nserver-id = 64\nkind-id = 301\nsort-id = 5\nname = 锁桌房\ntables = 4\nlocked = 1\n";
    }

    static int UserRows(CRoomView* pRoom)
    {
        return static_cast<int>(::SendMessageW(::GetDlgItem(pRoom->m_hWnd, IDC_ROOM_USER_LIST), LVM_GETITEMCOUNT, 0, 0));
    }

    static int UserCount(IFoyerUserManager* pUsers)
    {
        int n = 0;
        while (pUsers->EnumUserItem(WORD(n)) != nullptr)
            ++n;
        return n;
    }

    static DWORD SeatedUser(CRoomView* pRoom, WORD wTable, WORD wChair)
    {
        IClientUserItem* pUser = pRoom->GetTableGridView().GetClientUserItem(wTable, wChair);
        return pUser != nullptr ? pUser->GetUserID() : 0;
    }

    // The number after "users" in the server's log line of this room's logon.
    int UsersSent(WORD wServerID) const
    {
        const std::string room = "room " + std::to_string(wServerID) + " logon ";
        for (const std::string& line : m_Server.LogLines())
        {
            if (line.find(room) == std::string::npos || line.find(" ok users ") == std::string::npos)
                continue;
            return std::stoi(line.substr(line.find(" ok users ") + 10));
        }
        return -1;
    }

    // The server saw the lobby hang up the room's link.
    bool RoomLinkClosedByLobby(WORD wServerID) const
    {
        std::string link;
        for (const std::string& line : m_Server.LogLines())
        {
            const std::string room = " room " + std::to_string(wServerID) + " ";
            if (line.rfind("accept ", 0) == 0 && line.find(room) != std::string::npos)
                link = line.substr(7, line.find(' ', 7) - 7);
            if (!link.empty() && line == "close " + link + " remote")
                return true;
        }
        return false;
    }
};

TEST_F(RoomEndToEnd, TheFirstRoomOpensAsATabWithItsTablesUsersAndChatAndFollowsThePlayers)
{
    CRoomView* pRoom = EnterRoom(L"测试房");
    ASSERT_NE(nullptr, pRoom) << "the room did not open";
    EXPECT_TRUE(::IsWindowVisible(pRoom->m_hWnd));
    EXPECT_EQ(2, CViewTabBar::GetInstance()->GetTabCount());
    EXPECT_EQ(1, CViewTabBar::GetInstance()->GetCurrentIndex());

    // Every user the server sent is in the list, the own user first.
    const int nSent = UsersSent(8);
    ASSERT_GT(nSent, 150);
    ASSERT_TRUE(PumpUntil([&] { return UserRows(pRoom) == nSent; }, kRoomTimeout)) << UserRows(pRoom) << " of " << nSent;
    ASSERT_NE(nullptr, pRoom->GetMeUserItem());
    EXPECT_EQ(kOwnUserID, pRoom->GetMeUserItem()->GetUserID());

    // The grid: forty tables, the players where the server seated them, locks and games.
    CTableGridView& grid = pRoom->GetTableGridView();
    EXPECT_EQ(40, grid.GetTableCount());
    EXPECT_EQ(80001u, SeatedUser(pRoom, 0, 0));
    EXPECT_EQ(80002u, SeatedUser(pRoom, 0, 1));
    EXPECT_TRUE(grid.GetPlayFlag(0));
    EXPECT_TRUE(grid.GetLockerFlag(5));
    EXPECT_TRUE(grid.GetLockerFlag(17));
    EXPECT_FALSE(grid.GetLockerFlag(6));
    EXPECT_TRUE(::IsWindowVisible(::GetDlgItem(pRoom->m_hWnd, IDC_ROOM_CHAT_MESSAGE)));
    PumpAsTheLobbyDoes(300);
    WinDriver::SaveScreenshot(KivTest::ScreenshotFolder() + L"\\room_40_tables.png", m_pFrame->m_hWnd);

    // The players come, sit and go as the server's clock says.
    // Each check waits for its own event: a slow run may see later ones already.
    IFoyerUserManager* pUsers = pRoom->GetUserManager();
    EXPECT_TRUE(PumpUntil([&] { return pUsers->SearchUserByUserID(80005) != nullptr; }, kRoomTimeout)) << "80005 came in";
    EXPECT_TRUE(PumpUntil([&] { return SeatedUser(pRoom, 39, 0) == 80005; }, kRoomTimeout)) << "80005 sat at table 40";
    EXPECT_TRUE(PumpUntil([&] { return SeatedUser(pRoom, 0, 1) == 0; }, kRoomTimeout)) << "80002 left table 1";
    EXPECT_EQ(nullptr, pUsers->SearchUserByUserID(80002)) << "80002 left the room";
    EXPECT_EQ(UserCount(pUsers), UserRows(pRoom)) << "the list follows the users";
    EXPECT_TRUE(m_Boxes.Texts.empty());
}

TEST_F(RoomEndToEnd, ARefusedRoomLogonShowsTheServersTextAndClosesTheRoom)
{
    ASSERT_TRUE(ClickRoomRow(L"维护房"));
    ASSERT_TRUE(PumpUntil([this] { return m_Boxes.Shown(L"房间正在维护，请稍后再来！"); }, kRoomTimeout));
    EXPECT_TRUE(PumpUntil([this] { return Room() == nullptr; }, kRoomTimeout)) << "the room stayed";
    EXPECT_EQ(1, CViewTabBar::GetInstance()->GetTabCount());
    EXPECT_TRUE(RowShown(L"维护房")) << "an ordinary refusal keeps the room in the list";

    // "The server is gone": its row goes too, and the lobby goes on.
    ASSERT_TRUE(ClickRoomRow(L"关闭房"));
    ASSERT_TRUE(PumpUntil([this] { return m_Boxes.Shown(L"此房间已经关闭了"); }, kRoomTimeout));
    EXPECT_TRUE(PumpUntil([this] { return Room() == nullptr && !RowShown(L"关闭房"); }, kRoomTimeout));
    EXPECT_NE(nullptr, EnterRoom(L"测试房")) << "another room opens after both";
}

TEST_F(RoomEndToEnd, ALostRoomConnectionAsksAndYesClosesTheRoom)
{
    m_Boxes.m_nYesNo = IDYES;
    // The room asks this only when the link breaks while it serves.
    ASSERT_TRUE(EnterRoomUntilBox(L"断线房", L"与游戏服务器的连接已经中断，是否关闭当前游戏房间？"));
    EXPECT_EQ(1u, m_Boxes.Texts.size());
    EXPECT_TRUE(PumpUntil([this] { return Room() == nullptr; }, kRoomTimeout)) << "Yes closes the room";
    EXPECT_EQ(1, CViewTabBar::GetInstance()->GetTabCount());
    EXPECT_TRUE(::IsWindowVisible(Tree()));
}

// A click on a free chair seats the own user there once the server grants it (no game
// client starts yet); a locked table asks for its password and the server's refusal of a
// wrong one is shown.
TEST_F(RoomEndToEnd, AFreeChairSeatsTheOwnUserAndALockedTableAsksForItsPassword)
{
    CRoomView* pRoom = EnterRoom(L"测试房");
    ASSERT_NE(nullptr, pRoom);
    CTableGridView& grid = pRoom->GetTableGridView();
    WORD wTable = INVALID_TABLE, wChair = INVALID_CHAIR;
    for (WORD t = 0; t < grid.GetTableCount() && wTable == INVALID_TABLE; ++t)
        if (grid.GetNullChairCount(t, wChair) > 0 && !grid.GetLockerFlag(t) && !grid.GetPlayFlag(t))
            wTable = t;
    ASSERT_NE(INVALID_TABLE, wTable) << "the sample room has an open table with a free chair";
    IClientUserItem* pMe = pRoom->GetMeUserItem();
    ASSERT_NE(nullptr, pMe);

    static_cast<ITableGridViewSink*>(pRoom)->OnTableLeftClick(wTable, wChair);
    ASSERT_TRUE(PumpUntil([&] { return pMe->GetTableID() == wTable && pMe->GetChairID() == wChair; }, kRoomTimeout))
        << "the server's grant moved the own user";
    EXPECT_EQ(US_SIT, pMe->GetUserStatus());
    EXPECT_EQ(pMe, grid.GetClientUserItem(wTable, wChair));
    EXPECT_TRUE(m_Boxes.Prompts.empty()) << "an open table asks for nothing";

    ASSERT_TRUE(pRoom->PerformStandUp(wTable, wChair));
    ASSERT_TRUE(PumpUntil([&] { return pMe->GetTableID() == INVALID_TABLE; }, kRoomTimeout)) << "stood up";
    EXPECT_EQ(nullptr, grid.GetClientUserItem(wTable, wChair));

    // A room whose second table is locked: the password asked for goes to the server,
    // which refuses it.
    ASSERT_TRUE(m_pFrame->DeleteRoomView(pRoom));
    pRoom = EnterRoom(L"锁桌房");
    ASSERT_NE(nullptr, pRoom);
    pMe = pRoom->GetMeUserItem();
    ASSERT_NE(nullptr, pMe);
    ASSERT_TRUE(pRoom->GetTableGridView().GetLockerFlag(1));
    static_cast<ITableGridViewSink*>(pRoom)->OnTableLeftClick(1, 0);
    ASSERT_EQ(1u, m_Boxes.Prompts.size());
    EXPECT_EQ(L"该桌已设置进入密码，请输入密码。", m_Boxes.Prompts[0]);
    EXPECT_TRUE(PumpUntil([this] { return !m_Boxes.Texts.empty(); }, kRoomTimeout));
    EXPECT_TRUE(m_Boxes.Shown(L"此游戏桌已设置进入密码，密码错误！"));
    EXPECT_EQ(INVALID_TABLE, pMe->GetTableID());
}

// A sit-down on a chair another user holds gets the server's refusal text; a click on that
// user's chair looks on there, and standing up leaves the table.
TEST_F(RoomEndToEnd, ATakenChairIsRefusedWithTheServersTextAndAClickOnItsPlayerLooksOn)
{
    CRoomView* pRoom = EnterRoom(L"测试房");
    ASSERT_NE(nullptr, pRoom);
    CTableGridView& grid = pRoom->GetTableGridView();
    IClientUserItem* pMe = pRoom->GetMeUserItem();
    ASSERT_NE(nullptr, pMe);
    WORD wTable = INVALID_TABLE, wChair = INVALID_CHAIR;
    for (WORD t = 0; t < grid.GetTableCount() && wTable == INVALID_TABLE; ++t)
    {
        if (grid.GetLockerFlag(t) || grid.GetPlayFlag(t))
            continue;
        for (WORD c = 0; c < grid.GetChairCount() && wTable == INVALID_TABLE; ++c)
            if (IClientUserItem* pUser = grid.GetClientUserItem(t, c); pUser != nullptr && pUser != pMe)
                wTable = t, wChair = c;
    }
    ASSERT_NE(INVALID_TABLE, wTable) << "the sample room has an open table with a player";

    ASSERT_TRUE(pRoom->PerformSitDown(wTable, wChair, false, false));
    ASSERT_TRUE(PumpUntil([this] { return m_Boxes.Shown(L"此位置已经有玩家了，请换一个位置！"); }, kRoomTimeout));
    EXPECT_EQ(INVALID_TABLE, pMe->GetTableID());
    EXPECT_NE(pMe, grid.GetClientUserItem(wTable, wChair));

    static_cast<ITableGridViewSink*>(pRoom)->OnTableLeftClick(wTable, wChair);
    ASSERT_TRUE(PumpUntil([&] { return pMe->GetTableID() == wTable; }, kRoomTimeout)) << "looking on";
    EXPECT_EQ(US_LOOKON, pMe->GetUserStatus());
    EXPECT_EQ(wChair, pMe->GetChairID());

    ASSERT_TRUE(pRoom->PerformStandUp(wTable, wChair));
    ASSERT_TRUE(PumpUntil([&] { return pMe->GetTableID() == INVALID_TABLE; }, kRoomTimeout)) << "left the table";
}

// The room's leave button, the close enquiry's "退出房间" and a double click on the room's
// tab each close the room, and the server sees the lobby hang up.
TEST_F(RoomEndToEnd, TheLeaveButtonTheCloseEnquiryAndTheTabEachLeaveTheRoom)
{
    CRoomView* pRoom = EnterRoom(L"测试房");
    ASSERT_NE(nullptr, pRoom);
    ::PostMessageW(::GetDlgItem(pRoom->m_hWnd, IDC_ROOM_QUIT), BM_CLICK, 0, 0);
    ASSERT_TRUE(PumpUntil([this] { return Room() == nullptr; }, kRoomTimeout)) << "the leave button";
    EXPECT_TRUE(PumpUntil([this] { return RoomLinkClosedByLobby(8); }, kRoomTimeout));

    pRoom = EnterRoom(L"测试房");
    ASSERT_NE(nullptr, pRoom);
    {
        CLobbyTicker quitRoom([] {
            if (HWND hEnquiry = FindDialogWith(IDC_QUIT_ROOM))
                ::PostMessageW(::GetDlgItem(hEnquiry, IDC_QUIT_ROOM), BM_CLICK, 0, 0);
        });
        ::PostMessageW(m_pFrame->m_hWnd, WM_CLOSE, 0, 0);
        ASSERT_TRUE(PumpUntil([this] { return Room() == nullptr; }, kRoomTimeout)) << "the close enquiry";
    }
    EXPECT_TRUE(::IsWindowVisible(m_pFrame->m_hWnd)) << "the lobby stays";

    pRoom = EnterRoom(L"测试房");
    ASSERT_NE(nullptr, pRoom);
    CViewTabBar& tabs = *CViewTabBar::GetInstance();
    const CSize tab = tabs.GetTabSize();
    RECT rcTab{};
    ::GetWindowRect(tabs.m_hWnd, &rcTab);
    rcTab.left += tab.cx;  // the second tab
    rcTab.right = rcTab.left + tab.cx;
    rcTab.bottom = rcTab.top + tab.cy;
    ASSERT_TRUE(WinDriver::ClickAt(rcTab, true));
    EXPECT_TRUE(PumpUntil([this] { return Room() == nullptr; }, kRoomTimeout)) << "the tab's double click";
}
} // namespace
