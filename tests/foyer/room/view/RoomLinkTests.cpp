// Entering a room over real TCP: the logon record and the challenge, the logon replies
// (serving, refused, the server gone), the shut texts, a failed link, the title, and what
// is refused before any connection.
#include <winsock2.h>
#include <windows.h>

#include "tests/foyer/room/view/RoomViewTestSupport.h"

#include "lobby/room/res/RoomViewResource.h"
#include "lobby/shell/GameListEntry.h"
#include "platform/keel/KivService.h"
#include "tests/support/Capture.h"
#include "tests/support/WindowTest.h"
#include "tests/wirebox/WireboxTestSupport.h"

namespace RoomTest
{
namespace
{
using RoomLink = RoomViewTest;

std::wstring WindowText(HWND hWnd)
{
    WCHAR szText[256] = {};
    ::GetWindowTextW(hWnd, szText, ARRAYSIZE(szText));
    return szText;
}

tagRoomScript ScriptWithOwnUser()
{
    tagRoomScript script;
    script.Users.push_back(OwnUser());
    return script;
}
} // namespace

TEST_F(RoomLink, LogsOnWithTheRoomRecordAndAnswersTheChallenge)
{
    CRoomView* pView = EnterRoom();
    ASSERT_NE(pView, nullptr);
    EXPECT_EQ(pView, m_pFrame->GetRoomViewEnter());
    EXPECT_EQ(ROOM_STATUS_ENTERING, pView->GetServiceStatus());
    EXPECT_TRUE(pView->GetLinkStatus().IsStatusShown());
    EXPECT_STREQ(L"正在进入游戏房间，请稍后...", pView->GetLinkStatus().GetStatusText());
    EXPECT_EQ(m_pFrame->m_hWnd, ::GetWindow(pView->GetLinkStatus().m_hWnd, GW_OWNER))
        << "over the visible frame";
    EXPECT_FALSE(pView->IsWindowVisible()) << "no tab before the logon finished";

    ASSERT_TRUE(WaitForRequest(MDM_GR_LOGON, SUB_GR_LOGON_USERID));
    EXPECT_EQ(ROOM_STATUS_LOGON_SENT, pView->GetServiceStatus());
    tagPeerRequest logon;
    ASSERT_TRUE(m_Peer.LastRequest(MDM_GR_LOGON, SUB_GR_LOGON_USERID, logon));
    EXPECT_EQ(WireVerdict::Accepted, logon.Verdict);
    ASSERT_EQ(sizeof(tagRoomLogonRequest), logon.Data.size());
    tagRoomLogonRequest request{};
    std::memcpy(&request, logon.Data.data(), sizeof(request));
    EXPECT_EQ(0x06060003u, request.dwLobbyVersion);
    EXPECT_EQ(0x06060003u, request.dwFrameVersion);
    DWORD dwClientVersion = 0;
    ASSERT_TRUE(CKivService::GetModuleVersion(kClientProgram, dwClientVersion));
    EXPECT_EQ(dwClientVersion, request.dwClientVersion);
    EXPECT_NE(0u, request.dwClientVersion);
    EXPECT_EQ(kOwnUserID, request.dwUserID);
    EXPECT_STREQ(L"0123456789ABCDEF0123456789ABCDEF", request.szPasswordToken);
    WCHAR szMachineID[33] = {};
    ASSERT_TRUE(CKivService::GetMachineIDEx(szMachineID));
    EXPECT_STREQ(szMachineID, request.szMachineID);
    EXPECT_EQ(kKindID, request.wKindID);

    // What the player sees while the room is entered (build/bin/screenshots/room_link_status.png).
    const KivTest::CCapture status = KivTest::CaptureWindow(pView->GetLinkStatus().m_hWnd);
    status.SavePng(KivTest::ScreenshotFolder() + L"\\room_link_status.png");
    EXPECT_GT(status.CountInk(KivTest::PixelOf(status, 2, 2)), 100) << "the text and the button show";

    ASSERT_TRUE(WaitFor([&] { return m_Peer.ChallengeAnswers() > 0; }));
    EXPECT_TRUE(m_Peer.ChallengeAnswered());
    EXPECT_EQ(1, m_Peer.Connections());
}

TEST_F(RoomLink, ServingRoomIsATabWithItsGridListsAndRule)
{
    CRoomView* pView = EnterRoom();
    ASSERT_NE(pView, nullptr);
    tagRoomScript script = ScriptWithOwnUser();
    RoomWire::tagPeerUser seated;
    seated.dwUserID = 2002;
    seated.dwGameID = 880002;
    seated.strNickName = L"牛魔王";
    seated.wTableID = 3;
    seated.wChairID = 1;
    seated.cbUserStatus = US_PLAYING;
    RoomWire::tagPeerUser looker;
    looker.dwUserID = 2003;
    looker.strNickName = L"旁观者";
    looker.wTableID = 3;
    looker.wChairID = 2;
    looker.cbUserStatus = US_LOOKON;
    script.Users = {OwnUser(), seated, looker};
    ASSERT_TRUE(ServeUntilFinish(script));
    EXPECT_STREQ(L"正在读取房间信息...", pView->GetLinkStatus().GetStatusText());
    EXPECT_EQ(CViewTabBar::INVALID_INDEX, m_pFrame->GetViewTabBar().FindViewIndex(pView))
        << "no tab before the logon finished";

    m_Peer.Send(MDM_GR_LOGON, SUB_GR_LOGON_FINISH);
    ASSERT_TRUE(WaitForStatus(ROOM_STATUS_SERVING));
    EXPECT_FALSE(pView->GetLinkStatus().IsStatusShown());
    EXPECT_EQ(nullptr, m_pFrame->GetRoomViewEnter());
    ASSERT_EQ(1, m_pFrame->GetRoomViewCount());
    EXPECT_EQ(pView, m_pFrame->GetRoomViewItem(0));

    // The tab: the kind's name, brought to the front.
    CViewTabBar& tabs = m_pFrame->GetViewTabBar();
    const WORD wTab = tabs.FindViewIndex(pView);
    ASSERT_EQ(1, wTab);
    EXPECT_STREQ(kKindName, tabs.GetTabItem(wTab)->szTitle);
    EXPECT_EQ(wTab, tabs.GetCurrentIndex());
    EXPECT_TRUE(pView->IsWindowVisible());

    // The grid as configured, the players in their seats, the looker-on in none.
    CTableGridView& grid = pView->GetTableGridView();
    EXPECT_EQ(kTableCount, grid.GetTableCount());
    EXPECT_EQ(kChairCount, grid.GetChairCount());
    IFoyerUserManager* pManager = pView->GetUserManager();
    ASSERT_NE(pManager, nullptr);
    EXPECT_EQ(3u, pManager->GetActiveUserCount());
    EXPECT_EQ(pManager->SearchUserByUserID(2002), grid.GetClientUserItem(3, 1));
    EXPECT_EQ(nullptr, grid.GetClientUserItem(3, 2));

    // The own user is the room's own item and the list's first row.
    IClientUserItem* pOwn = pView->GetMeUserItem();
    ASSERT_NE(pOwn, nullptr);
    EXPECT_EQ(kOwnUserID, pOwn->GetUserID());
    CUserListControl& list = pView->GetUserListControl();
    ASSERT_EQ(3, list.GetItemCount());
    EXPECT_EQ(reinterpret_cast<DWORD_PTR>(pOwn), list.GetItemData(0));

    // The user rule request goes out, and the settings button is enabled.
    ASSERT_TRUE(WaitForRequest(MDM_GR_USER, SUB_GR_USER_RULE));
    tagPeerRequest rule;
    ASSERT_TRUE(m_Peer.LastRequest(MDM_GR_USER, SUB_GR_USER_RULE, rule));
    EXPECT_EQ(WireVerdict::Accepted, rule.Verdict);
    EXPECT_EQ(sizeof(tagUserRuleRequest), rule.Data.size()) << "no password: no typed extra";
    EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(pView->m_hWnd, IDC_ROOM_SETTING)));
    EXPECT_FALSE(::IsWindowVisible(::GetDlgItem(pView->m_hWnd, IDC_ROOM_MANAGE))) << "no master order";
    // The own user sits nowhere: no game client is started.
    EXPECT_EQ(0, pView->GetClientLauncher().GetStartCount());
    EXPECT_TRUE(m_Kit.Boxes.empty());
}

TEST_F(RoomLink, RulesDecideTheUserRuleRequestAndTheSettingsButton)
{
    CRoomView* pView = EnterRoom();
    ASSERT_NE(pView, nullptr);
    tagRoomScript script = ScriptWithOwnUser();
    script.dwServerRule = SR_FORBID_USER_RULE | SR_AVERT_CHEAT_MODE;
    ASSERT_TRUE(ServeRoom(script));
    Settle();
    EXPECT_EQ(0u, m_Peer.CountRequests(MDM_GR_USER, SUB_GR_USER_RULE));
    EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(pView->m_hWnd, IDC_ROOM_SETTING)));
}

TEST_F(RoomLink, AMasterSeesTheManagementButtonAndASeatedUserGetsTheClient)
{
    CRoomView* pView = EnterRoom();
    ASSERT_NE(pView, nullptr);
    tagRoomScript script;
    RoomWire::tagPeerUser own = OwnUser();
    own.cbMasterOrder = 1;
    own.wTableID = 2;
    own.wChairID = 0;
    own.cbUserStatus = US_PLAYING;
    script.Users = {own};
    ASSERT_TRUE(ServeRoom(script));
    EXPECT_TRUE(::IsWindowVisible(::GetDlgItem(pView->m_hWnd, IDC_ROOM_MANAGE)));
    EXPECT_EQ(1, pView->GetClientLauncher().GetStartCount()) << "the server seated the user again";
    EXPECT_STREQ(kClientProgram, pView->GetClientLauncher().GetLastProcessName());
    EXPECT_EQ(ROOM_STATUS_SERVING, pView->GetServiceStatus());
}

TEST_F(RoomLink, RefusedLogonShowsTheTextAndClosesTheRoom)
{
    const struct
    {
        const char* pszName;
        DWORD dwCode;
        std::wstring strText;
        bool bServerRemoved;
    } cases[] = {
        {"PlainRefusal", 1, L"您的帐号已被冻结！", false},
        {"ServerGone", ROOM_LOGON_SERVER_GONE, L"此房间已关闭！", true},
        {"NoText", 3, L"", false},
    };
    size_t nLogons = 0;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        m_Kit.Boxes.clear();
        CRoomView* pView = EnterRoom();
        ASSERT_NE(pView, nullptr);
        ASSERT_TRUE(WaitForRequest(MDM_GR_LOGON, SUB_GR_LOGON_USERID, ++nLogons));
        m_Peer.Send(MDM_GR_LOGON, SUB_GR_LOGON_FAILURE, RoomWire::LogonFailure(c.dwCode, c.strText));
        ASSERT_TRUE(WaitFor([&] { return Room() == nullptr; })) << "the room closes";
        if (c.strText.empty())
        {
            EXPECT_TRUE(m_Kit.Boxes.empty());
        }
        else
        {
            ASSERT_EQ(1u, m_Kit.Boxes.size());
            EXPECT_EQ(c.strText, m_Kit.Boxes[0].strText);
            EXPECT_EQ(std::wstring(kServerName), m_Kit.Boxes[0].strCaption);
            EXPECT_EQ(UINT(MB_ICONERROR), m_Kit.Boxes[0].uType);
            EXPECT_EQ(60u, m_Kit.Boxes[0].nElapse);
        }
        EXPECT_EQ(c.bServerRemoved, m_pFrame->GetGameListStore().FindServer(kServerID) == nullptr);
        EXPECT_EQ(0, m_pFrame->GetRoomViewCount());
        ASSERT_TRUE(WaitFor([&] { return !m_Peer.IsConnected(); })) << "the room's socket is closed";
    }
}

// The three endings of a link the server drops: asked while serving, told while entering,
// nothing when the room closed the socket itself.
TEST_F(RoomLink, ShutWhileServingAsksAndWhileEnteringTells)
{
    const std::wstring kServingQuestion = L"与游戏服务器的连接已经中断，是否关闭当前游戏房间？";
    const std::wstring kEnteringBox = L"由于意外的原因，房间连接失败，请稍后重新尝试！";
    {
        SCOPED_TRACE("serving, No keeps the room");
        CRoomView* pView = EnterRoom();
        ASSERT_TRUE(ServeRoom(ScriptWithOwnUser()));
        m_Kit.m_nYesNoAnswer = IDNO;
        m_Peer.Disconnect();
        ASSERT_TRUE(WaitForStatus(ROOM_STATUS_FAILED));
        ASSERT_EQ(1u, m_Kit.Boxes.size());
        EXPECT_EQ(kServingQuestion, m_Kit.Boxes[0].strText);
        EXPECT_EQ(UINT(MB_ICONERROR | MB_YESNO | MB_DEFBUTTON2), m_Kit.Boxes[0].uType);
        EXPECT_NE(std::wstring::npos, ChatText().find(L"与游戏服务器的连接中断了"));
        KivTest::PumpMessages(50);
        EXPECT_EQ(pView, Room()) << "No keeps the room";
        // Closing it now shows nothing more: the link is gone.
        pView->SendMessage(WM_COMMAND, IDC_ROOM_QUIT);
        ASSERT_TRUE(WaitFor([&] { return Room() == nullptr; }));
        EXPECT_EQ(1u, m_Kit.Boxes.size());
    }
    {
        SCOPED_TRACE("serving, Yes closes");
        m_Kit.Boxes.clear();
        EnterRoom();
        ASSERT_TRUE(WaitForRequest(MDM_GR_LOGON, SUB_GR_LOGON_USERID, 2));
        m_Peer.Send(MDM_GR_LOGON, SUB_GR_LOGON_SUCCESS, RoomWire::LogonSuccess(0, 0));
        m_Peer.Send(MDM_GR_USER, SUB_GR_USER_ENTER, RoomWire::User(OwnUser()));
        m_Peer.Send(MDM_GR_LOGON, SUB_GR_LOGON_FINISH);
        ASSERT_TRUE(WaitForStatus(ROOM_STATUS_SERVING));
        m_Kit.m_nYesNoAnswer = IDYES;
        m_Peer.Disconnect();
        ASSERT_TRUE(WaitFor([&] { return Room() == nullptr; }));
        ASSERT_EQ(1u, m_Kit.Boxes.size());
        EXPECT_EQ(kServingQuestion, m_Kit.Boxes[0].strText);
    }
    {
        SCOPED_TRACE("entering (logon answered, not finished)");
        m_Kit.Boxes.clear();
        EnterRoom();
        ASSERT_TRUE(WaitForRequest(MDM_GR_LOGON, SUB_GR_LOGON_USERID, 3));
        m_Peer.Send(MDM_GR_LOGON, SUB_GR_LOGON_SUCCESS, RoomWire::LogonSuccess(0, 0));
        ASSERT_TRUE(WaitForStatus(ROOM_STATUS_LOGON_OK));
        m_Peer.Disconnect();
        ASSERT_TRUE(WaitFor([&] { return Room() == nullptr; }));
        ASSERT_EQ(1u, m_Kit.Boxes.size());
        EXPECT_EQ(kEnteringBox, m_Kit.Boxes[0].strText);
        EXPECT_EQ(UINT(MB_ICONERROR), m_Kit.Boxes[0].uType);
        EXPECT_EQ(std::wstring(kServerName), m_Kit.Boxes[0].strCaption);
    }
}

TEST_F(RoomLink, ClosingItselfShowsNothing)
{
    CRoomView* pView = EnterRoom();
    ASSERT_TRUE(ServeRoom(ScriptWithOwnUser()));
    // The quit button closes the socket first (shut reason 1), then the room.
    pView->SendMessage(WM_COMMAND, IDC_ROOM_QUIT);
    ASSERT_TRUE(WaitFor([&] { return Room() == nullptr; }));
    ASSERT_TRUE(WaitFor([&] { return !m_Peer.IsConnected(); }));
    EXPECT_TRUE(m_Kit.Boxes.empty());
    EXPECT_EQ(1, m_pFrame->GetViewTabBar().GetTabCount()) << "only the lobby page's tab is left";
    EXPECT_EQ(0, m_pFrame->GetViewTabBar().GetCurrentIndex());
}

TEST_F(RoomLink, CancelOfTheStatusWindowClosesTheRoom)
{
    CRoomView* pView = EnterRoom();
    ASSERT_NE(pView, nullptr);
    ASSERT_TRUE(WaitForRequest(MDM_GR_LOGON, SUB_GR_LOGON_USERID));
    HWND hStatus = pView->GetLinkStatus().m_hWnd;
    ASSERT_NE(hStatus, nullptr);
    EXPECT_EQ(L"Quenby游戏中心", WindowText(hStatus));
    ::SendMessageW(hStatus, WM_COMMAND, MAKEWPARAM(IDC_LINK_CANCEL, BN_CLICKED),
                   reinterpret_cast<LPARAM>(::GetDlgItem(hStatus, IDC_LINK_CANCEL)));
    EXPECT_FALSE(::IsWindow(hStatus));
    ASSERT_TRUE(WaitFor([&] { return Room() == nullptr; }));
    EXPECT_TRUE(m_Kit.Boxes.empty());
}

TEST_F(RoomLink, AFailedLinkIsTriedOnceMoreThenTheRoomCloses)
{
    const WORD wDeadPort = FreePort();
    ASSERT_NE(0, wDeadPort);
    ASSERT_NE(nullptr, Enter(AddServer(false, kServerID, wDeadPort)));
    ASSERT_TRUE(WaitFor([&] { return Room() == nullptr; }, 30000));
    ASSERT_EQ(1u, m_Kit.Boxes.size());
    EXPECT_EQ(L"很抱歉，游戏房间连接失败，请稍后再试或留意网站公告！", m_Kit.Boxes[0].strText);
    EXPECT_EQ(UINT(MB_ICONERROR), m_Kit.Boxes[0].uType);
    EXPECT_EQ(std::wstring(kServerName), m_Kit.Boxes[0].strCaption);
}

TEST_F(RoomLink, TitleNamesTheKindTheNodeWhenThereIsOneAndTheServer)
{
    CRoomView* pView = EnterRoom(false);
    ASSERT_NE(pView, nullptr);
    EXPECT_EQ(L"所在房间 斗牛 > 新手房", WindowText(pView->m_hWnd));
    pView->SendMessage(WM_COMMAND, IDC_ROOM_QUIT);
    ASSERT_TRUE(WaitFor([&] { return Room() == nullptr; }));

    m_pFrame->GetGameListStore().DeleteServer(kServerID);
    pView = EnterRoom(true);
    ASSERT_NE(pView, nullptr);
    EXPECT_EQ(L"所在房间 斗牛 > 初级场 > 新手房", WindowText(pView->m_hWnd));
}

TEST_F(RoomLink, AServerOfIdZeroIsRefusedBeforeAnyConnection)
{
    AddServer(false);
    CGameServerEntry closed;
    closed.m_GameServer = m_pFrame->GetGameListStore().FindServer(kServerID)->GetGameServer();
    closed.m_GameServer.wServerID = 0;
    closed.m_pGameKindEntry = m_pFrame->GetGameListStore().FindKind(kKindID);
    EXPECT_EQ(nullptr, m_pFrame->EnterRoomServer(&closed));
    EXPECT_EQ(nullptr, Room());
    ASSERT_EQ(1u, m_Kit.Boxes.size());
    EXPECT_EQ(L"很抱歉，此游戏房间已经关闭了，不允许继续进入！", m_Kit.Boxes[0].strText);
    EXPECT_EQ(UINT(MB_ICONERROR), m_Kit.Boxes[0].uType);
    EXPECT_EQ(0u, m_Kit.Boxes[0].nElapse);
    EXPECT_EQ(std::wstring(kServerName), m_Kit.Boxes[0].strCaption);

    // The next room's connection is the peer's first: the refused one made none.
    ASSERT_NE(nullptr, Enter(m_pFrame->GetGameListStore().FindServer(kServerID)));
    ASSERT_TRUE(WaitForRequest(MDM_GR_LOGON, SUB_GR_LOGON_USERID));
    EXPECT_EQ(1, m_Peer.Connections());
}
} // namespace RoomTest
