// The frame's side of rooms: at most one room, the boxes that refuse a second, closing a
// room whose user plays, the logoff and the close enquiry closing rooms, and the frame's
// face operations reaching the rooms.
#include <winsock2.h>
#include <windows.h>

#include "tests/foyer/room/view/RoomViewTestSupport.h"

#include "lobby/room/res/RoomViewResource.h"
#include "lobby/shell/GameListEntry.h"
#include "lobby/shell/res/PanelsResource.h"
#include "tests/support/WindowTest.h"

#include <map>

namespace RoomTest
{
namespace
{
class RoomFrame : public RoomViewTest
{
protected:
    // Enters a room and serves it with the own user alone. Null stands for a failure of either
    // step, so one ASSERT in the test covers both.
    CRoomView* ServePlainRoom(bool bPlaying = false)
    {
        CRoomView* pView = EnterRoom();
        if (pView == nullptr)
            return nullptr;
        tagRoomScript script;
        RoomWire::tagPeerUser own = OwnUser();
        if (bPlaying)
        {
            // Table 0 and chair 1 are the seat that the forced exit must name again in its
            // stand-up request.
            own.wTableID = 0;
            own.wChairID = 1;
            own.cbUserStatus = US_PLAYING;
        }
        script.Users = {own};
        return ServeRoom(script) ? pView : nullptr;
    }
};

// Presses a button of the first visible dialog of this process that has it, from inside
// whatever modal loop runs; once.
class CDialogPresser
{
public:
    explicit CDialogPresser(int nControlID) : m_nControlID(nControlID)
    {
        // With no window the system picks the timer ID and the ticks arrive through this thread's
        // message queue. A modal loop dispatches them too, which is how the presser gets to run
        // while the test is blocked.
        m_uTimer = ::SetTimer(nullptr, 0, 100, &CDialogPresser::OnTimer);
        // The callback receives just the timer ID, so the map leads back to the object. The entry
        // is made in time, as no tick can be dispatched before this thread handles messages again.
        s_Pressers[m_uTimer] = this;
    }
    ~CDialogPresser()
    {
        ::KillTimer(nullptr, m_uTimer);
        // KillTimer does not take back a tick that is already queued. With the entry gone, such a
        // tick finds nothing and does not touch the destroyed object.
        s_Pressers.erase(m_uTimer);
    }
    // The map holds this object's address and the destructor ends the timer, so a copy would end
    // it for both.
    CDialogPresser(const CDialogPresser&) = delete;
    CDialogPresser& operator=(const CDialogPresser&) = delete;
    // True once the click is posted, which does not yet say that the dialog has acted on it.
    bool Pressed() const { return m_bPressed; }

private:
    // Called by EnumWindows for the top-level windows: TRUE goes on to the next one, FALSE ends
    // the search.
    static BOOL CALLBACK FindDialog(HWND hWnd, LPARAM lParam)
    {
        auto* pPresser = reinterpret_cast<CDialogPresser*>(lParam);
        DWORD dwProcess = 0;
        ::GetWindowThreadProcessId(hWnd, &dwProcess);
        HWND hButton = ::GetDlgItem(hWnd, pPresser->m_nControlID);
        // The enumeration also meets windows of other processes, which may own a control with the
        // same ID; the process check keeps them from being clicked.
        if (dwProcess != ::GetCurrentProcessId() || !::IsWindowVisible(hWnd) || hButton == nullptr ||
            !::IsWindowEnabled(hButton))
            return TRUE;
        // Set before the click so that a later tick does not press again. The click is posted, not
        // sent, so the timer callback returns before the dialog handles it.
        pPresser->m_bPressed = true;
        ::PostMessageW(hButton, BM_CLICK, 0, 0);
        return FALSE;
    }
    static void CALLBACK OnTimer(HWND, UINT, UINT_PTR uTimer, DWORD)
    {
        // Uses find, because operator[] would add a null entry for a tick whose presser is gone.
        auto it = s_Pressers.find(uTimer);
        if (it != s_Pressers.end() && !it->second->m_bPressed)
            ::EnumWindows(&CDialogPresser::FindDialog, reinterpret_cast<LPARAM>(it->second));
    }

    int m_nControlID;
    UINT_PTR m_uTimer = 0;
    bool m_bPressed = false;
    // Shared by all pressers, as the static callback has no object of its own.
    static std::map<UINT_PTR, CDialogPresser*> s_Pressers;
};
std::map<UINT_PTR, CDialogPresser*> CDialogPresser::s_Pressers;
} // namespace

TEST_F(RoomFrame, ASecondRoomIsRefusedWhileOneIsEnteredOrOpen)
{
    CGameServerEntry* pFirst = AddServer(false, kServerID);
    CGameServerEntry* pSecond = AddServer(false, kServerID + 1);
    // The peer has not answered yet, so the room stays in the state of being entered until
    // ServeRoom below.
    CRoomView* pView = Enter(pFirst);
    ASSERT_NE(pView, nullptr);

    // While entering: the same server gives nothing, another the box and the room being entered.
    EXPECT_EQ(nullptr, m_pFrame->EnterRoomServer(pFirst));
    EXPECT_TRUE(m_Kit.Boxes.empty());
    // The pointer returned is the room already being entered; no room is made for the second
    // server.
    EXPECT_EQ(pView, m_pFrame->EnterRoomServer(pSecond));
    ASSERT_EQ(1u, m_Kit.Boxes.size());
    EXPECT_EQ(L"正在进入 [ 新手房 ] 游戏房间中，请稍后等待片刻...", m_Kit.Boxes[0].strText);
    EXPECT_EQ(UINT(MB_ICONEXCLAMATION), m_Kit.Boxes[0].uType);
    EXPECT_EQ(30u, m_Kit.Boxes[0].nElapse);

    tagRoomScript script;
    script.Users = {OwnUser()};
    ASSERT_TRUE(ServeRoom(script));

    // While open: the same server brings the room to the front; another gets the box.
    m_pFrame->GetViewTabBar().SelectViewWindow(&m_pFrame->GetBrowserPane());
    EXPECT_EQ(pView, m_pFrame->EnterRoomServer(pFirst));
    // The browser tab was selected just before, so index 1 can come only from the call for the
    // same server.
    EXPECT_EQ(1, m_pFrame->GetViewTabBar().GetCurrentIndex());
    // With the room open the answer is null, where during the entering it was the existing room.
    EXPECT_EQ(nullptr, m_pFrame->EnterRoomServer(pSecond));
    // The boxes add up over the whole test: one from the entering, one from this call, and none
    // from the call for the same server.
    ASSERT_EQ(2u, m_Kit.Boxes.size());
    EXPECT_EQ(L"您已经在游戏房间中了，请关闭当前游戏房间后再次尝试！", m_Kit.Boxes[1].strText);
    EXPECT_EQ(UINT(MB_ICONQUESTION), m_Kit.Boxes[1].uType);
    EXPECT_EQ(60u, m_Kit.Boxes[1].nElapse);
    // Neither refused attempt opened a connection to the peer.
    EXPECT_EQ(1, m_Peer.Connections());
    EXPECT_EQ(1, m_pFrame->GetRoomViewCount());
}

TEST_F(RoomFrame, ClosingWhilePlayingAsksAndYesStandsTheUserUp)
{
    CRoomView* pView = ServePlainRoom(true);
    ASSERT_NE(pView, nullptr);
    ASSERT_TRUE(pView->IsPlayingGame());

    m_Kit.m_nYesNoAnswer = IDNO;
    pView->SendMessage(WM_COMMAND, IDC_ROOM_QUIT);
    // Gives a close that was merely posted the time to arrive, so that the room found below has
    // really survived.
    KivTest::PumpMessages(50);
    ASSERT_EQ(pView, Room()) << "No keeps the room and the game";
    ASSERT_EQ(1u, m_Kit.Boxes.size());
    EXPECT_EQ(L"您正在游戏中，强行退出将被扣分，确实要强退吗？", m_Kit.Boxes[0].strText);
    EXPECT_EQ(UINT(MB_ICONQUESTION | MB_YESNO), m_Kit.Boxes[0].uType);
    EXPECT_EQ(ROOM_STATUS_SERVING, pView->GetServiceStatus());
    EXPECT_TRUE(pView->IsPlayingGame());

    m_Kit.m_nYesNoAnswer = IDYES;
    pView->SendMessage(WM_COMMAND, IDC_ROOM_QUIT);
    // The wait looks at Room() and not at pView, which may not be used once the room has closed.
    ASSERT_TRUE(WaitFor([&] { return Room() == nullptr; }));
    // The list was not cleared: one box from the refused attempt and one from this one.
    EXPECT_EQ(2u, m_Kit.Boxes.size()) << "asked once: the frame sees the user no longer playing";
    // The request reaches the peer over the connection some time after the room is gone, so it has
    // to be waited for before it is read.
    ASSERT_TRUE(WaitForRequest(MDM_GR_USER, SUB_GR_USER_STANDUP));
    tagPeerRequest standUp;
    ASSERT_TRUE(m_Peer.LastRequest(MDM_GR_USER, SUB_GR_USER_STANDUP, standUp));
    EXPECT_EQ(WireVerdict::Accepted, standUp.Verdict);
    tagUserStandUpRequest request{};
    std::memcpy(&request, standUp.Data.data(), sizeof(request));
    // The seat ServePlainRoom gave the user: table 0, chair 1.
    EXPECT_EQ(0, request.wTableID);
    EXPECT_EQ(1, request.wChairID);
    EXPECT_EQ(1, request.cbForceLeave);
}

TEST_F(RoomFrame, LogoffClosesTheRoomUnlessItsPlayerStays)
{
    CRoomView* pView = ServePlainRoom(true);
    ASSERT_NE(pView, nullptr);
    m_Kit.m_nYesNoAnswer = IDNO;
    m_LobbyEventHub.SendLobbyEvent(LOBBY_EVENT_LOGOFF, 0);
    // Checked without a wait, because the event is handled before SendLobbyEvent returns.
    EXPECT_EQ(pView, Room()) << "the refused forced exit keeps the room";
    EXPECT_TRUE(m_pFrame->IsWindowVisible()) << "and the frame";
    ASSERT_EQ(1u, m_Kit.Boxes.size());

    m_Kit.m_nYesNoAnswer = IDYES;
    m_LobbyEventHub.SendLobbyEvent(LOBBY_EVENT_LOGOFF, 0);
    EXPECT_EQ(nullptr, Room());
    EXPECT_EQ(0, m_pFrame->GetRoomViewCount());
    EXPECT_FALSE(m_pFrame->IsWindowVisible());
    // The one tab left is the lobby's own.
    EXPECT_EQ(1, m_pFrame->GetViewTabBar().GetTabCount());
}

TEST_F(RoomFrame, LogoffWhileEnteringClosesTheRoomBeingEntered)
{
    ASSERT_NE(nullptr, EnterRoom());
    // Once the logon request is in, the room is connected and waits for an answer that the test
    // never gives, so the logoff meets it halfway.
    ASSERT_TRUE(WaitForRequest(MDM_GR_LOGON, SUB_GR_LOGON_USERID));
    m_LobbyEventHub.SendLobbyEvent(LOBBY_EVENT_LOGOFF, 0);
    EXPECT_EQ(nullptr, m_pFrame->GetRoomViewEnter());
    // The frame forgets the room at once, but the peer learns of the closed connection later.
    EXPECT_TRUE(WaitFor([&] { return !m_Peer.IsConnected(); }));
    // The user is not playing yet, so nothing is asked.
    EXPECT_TRUE(m_Kit.Boxes.empty());
}

TEST_F(RoomFrame, TheCloseEnquirysRoomChoiceClosesTheRoomOfTheCurrentTab)
{
    CRoomView* pView = ServePlainRoom();
    ASSERT_NE(pView, nullptr);
    ASSERT_EQ(1, m_pFrame->GetViewTabBar().GetCurrentIndex());
    {
        // Must exist before WM_CLOSE is sent: SendMessage returns only when the enquiry is over,
        // and until then just the timer can press its button.
        CDialogPresser presser(IDC_QUIT_ROOM);
        m_pFrame->SendMessage(WM_CLOSE);
        EXPECT_TRUE(presser.Pressed());
    }
    EXPECT_EQ(nullptr, Room());
    EXPECT_TRUE(::IsWindow(m_pFrame->m_hWnd)) << "the lobby stays open";
    // With the room's tab gone the selection falls back to the first tab.
    EXPECT_EQ(0, m_pFrame->GetViewTabBar().GetCurrentIndex());
}

TEST_F(RoomFrame, AServerGoneFromTheRoomLeavesTheTreeRebuilt)
{
    ASSERT_NE(nullptr, EnterRoom());
    ASSERT_TRUE(WaitForRequest(MDM_GR_LOGON, SUB_GR_LOGON_USERID));
    // This failure code makes the frame drop the server from its list as well as close the room;
    // the kind above the server stays.
    m_Peer.Send(MDM_GR_LOGON, SUB_GR_LOGON_FAILURE, RoomWire::LogonFailure(ROOM_LOGON_SERVER_GONE, L"房间已关闭"));
    ASSERT_TRUE(WaitFor([&] { return Room() == nullptr; }));
    EXPECT_EQ(nullptr, m_pFrame->GetGameListStore().FindServer(kServerID));
    EXPECT_NE(nullptr, m_pFrame->GetGameListStore().FindKind(kKindID));
    // The kind's rows came back with their placeholder saying no room is left.
    EXPECT_FALSE(m_pFrame->GetGameListTree().IsKindItemEmpty(kKindID));
}

TEST_F(RoomFrame, TheOwnCustomFaceReachesTheLobbyAndTheRoom)
{
    CRoomView* pView = ServePlainRoom();
    ASSERT_NE(pView, nullptr);
    tagCustomFaceInfo face{};
    face.dwDataSize = sizeof(face);
    face.dwCustomFace[0] = 0x00FF8800;
    m_pFrame->UpdateUserCustomFace(kOwnUserID, 42, face);
    // Fetched once and read again after each later update, so the pointer must lead to the live
    // record.
    tagGlobalUserData* pData = m_GlobalUserInfo.GetGlobalUserData();
    EXPECT_EQ(42u, pData->dwCustomID);
    EXPECT_EQ(0x00FF8800u, pData->CustomFaceInfo.dwCustomFace[0]);
    IClientUserItem* pOwn = pView->GetMeUserItem();
    ASSERT_NE(pOwn, nullptr);
    EXPECT_EQ(42u, pOwn->GetCustomID());
    EXPECT_EQ(0x00FF8800u, pOwn->GetCustomFaceInfo()->dwCustomFace[0]);

    // Another user's face is not the lobby's.
    m_pFrame->UpdateUserCustomFace(kOwnUserID + 1, 43, face);
    // Had the call for the other user ID been taken for the own user, this would be 43.
    EXPECT_EQ(42u, pData->dwCustomID);

    m_pFrame->UpdateUserFace(kOwnUserID, 12);
    // Choosing a numbered face also ends the custom one, so its ID returns to 0.
    EXPECT_EQ(12, pData->wFaceID);
    EXPECT_EQ(0u, pData->dwCustomID);
    EXPECT_EQ(nullptr, m_pFrame->QueryInterface(IID_IUnknownEx, KIV_INTERFACE_VERSION));
}

TEST_F(RoomFrame, TheRoomAnswersItsInterfacesUnderTheVersionRule)
{
    CRoomView* pView = EnterRoom();
    ASSERT_NE(pView, nullptr);
    const GUID answered[] = {IID_IUnknownEx, IID_IRoomView, IID_ITCPSocketSink, IID_ITableGridViewSink,
                             IID_IUserManagerSink, IID_IClientLauncherSink, IID_IFlashControlSink,
                             IID_IGameTrumpetSink};
    for (const GUID& guid : answered)
    {
        EXPECT_NE(nullptr, pView->QueryInterface(guid, KIV_INTERFACE_VERSION));
        // Read byte by byte, the first two must match, the third may be lower than the room's but
        // not higher, and the last must match. So 0x06010000 is answered, while 0x06010200,
        // 0x06020100 and 0x06010101 are not.
        EXPECT_NE(nullptr, pView->QueryInterface(guid, 0x06010000)) << "an older sub version";
        EXPECT_EQ(nullptr, pView->QueryInterface(guid, 0x06010200)) << "a newer sub version";
        EXPECT_EQ(nullptr, pView->QueryInterface(guid, 0x06020100)) << "another main version";
        EXPECT_EQ(nullptr, pView->QueryInterface(guid, 0x06010101)) << "another build";
    }
    // An interface the room does not have gives null even under the right version, so the answers
    // above depend on the GUID too.
    EXPECT_EQ(nullptr, pView->QueryInterface(IID_IFoyerUserManager, KIV_INTERFACE_VERSION));
    // Every part is the same object.
    EXPECT_EQ(static_cast<ITCPSocketSink*>(pView),
              pView->QueryInterface(IID_ITCPSocketSink, KIV_INTERFACE_VERSION));
}

TEST_F(RoomFrame, GameRuleAndRankingPagesNameTheRoom)
{
    CRoomView* pView = ServePlainRoom();
    ASSERT_NE(pView, nullptr);
    pView->SendMessage(WM_COMMAND, IDM_ROOM_GAME_RULE);
    pView->SendMessage(WM_COMMAND, IDM_ROOM_GAME_CHART);
    ASSERT_EQ(2u, m_Kit.Pages.size());
    // The rule page names only game and kind; the ranking page adds the server and the user.
    EXPECT_EQ(L"http://127.0.0.1/GameRule.aspx?GameID=305&KindID=5", m_Kit.Pages[0]);
    EXPECT_EQ(L"http://127.0.0.1/GameChart.aspx?GameID=305&KindID=5&ServerID=7&UserID=1001", m_Kit.Pages[1]);
}
} // namespace RoomTest
