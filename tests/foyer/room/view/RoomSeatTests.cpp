// Taking and leaving seats over the scripted peer: the grid's clicks and the requests they
// send, the server's answers (seat status, request failure, invitation, call), the table
// password, the refusals made before anything is sent, the table search and the players'
// check of the own table rules.
#include <winsock2.h>
#include <windows.h>

#include "tests/foyer/room/view/RoomViewTestSupport.h"

#include "lobby/room/TableGridLayout.h"
#include "lobby/room/res/RoomDialogsResource.h"
#include "lobby/room/res/RoomViewResource.h"
#include "platform-data/groundwork/ParameterGlobal.h"
#include "platform/rendrix/D3DSound.h"
#include "tests/support/Pump.h"

#include <algorithm>
#include <cstring>
#include <ostream>

namespace RoomTest
{
namespace
{
// With no table given, the status argument is dropped and the user is US_FREE, so Other(2002,
// name) stands in the room unseated. With a table the status stands: Other(2003, name, 5, 1,
// US_PLAYING) is playing at table 5, chair 1.
RoomWire::tagPeerUser Other(DWORD dwUserID, LPCWSTR pszNickName, WORD wTableID = INVALID_TABLE,
                            WORD wChairID = INVALID_CHAIR, BYTE cbUserStatus = US_SIT)
{
    return OtherUser(dwUserID, pszNickName, wTableID, wChairID, wTableID == INVALID_TABLE ? US_FREE : cbUserStatus);
}

// The three flags travel as bytes of 0 or 1. One message sets them all, so a flag left out arrives
// as off and not as unchanged.
std::vector<BYTE> TableStatus(WORD wTableID, bool bLocked, bool bPlaying, bool bAppointment = false)
{
    tagTableStatusUpdate update{};
    update.wTableID = wTableID;
    update.TableStatus = tagTableStatus{BYTE(bLocked ? 1 : 0), BYTE(bPlaying ? 1 : 0), BYTE(bAppointment ? 1 : 0)};
    return RoomWire::Bytes(update);
}

// The failure's fixed record is followed directly by its text and the closing null. The nine
// characters of the occupied-seat text thus add (9 + 1) * 2 = 20 bytes.
std::vector<BYTE> RequestFailure(const std::wstring& strText)
{
    std::vector<BYTE> bytes = RoomWire::Bytes(tagRoomRequestFailure{1});
    // The offset is taken before the resize, which changes size(). The buffer is addressed through
    // data() only afterwards, since growing may move it.
    const size_t nAt = bytes.size();
    bytes.resize(nAt + (strText.size() + 1) * sizeof(WCHAR));
    std::memcpy(bytes.data() + nAt, strText.c_str(), (strText.size() + 1) * sizeof(WCHAR));
    return bytes;
}

// Reads a request's payload back as the record the client sent. A wrong size fails the test but
// does not stop it, as a fatal assertion cannot be used in a function that returns a value.
template <class T>
T RecordOf(const tagPeerRequest& request)
{
    T record{};
    EXPECT_EQ(sizeof(T), request.Data.size());
    // The copy is bounded by the shorter size, so a short payload leaves the record's tail zero
    // and a long one does not overrun it.
    std::memcpy(&record, request.Data.data(), std::min(sizeof(T), request.Data.size()));
    return record;
}

class RoomSeating : public RoomViewTest
{
protected:
    // Enters the room as the own user, with the others already in it. The defaults give an
    // ordinary own user with no server rule and no user right set; a test names only what it
    // departs from.
    CRoomView* ServeWith(std::vector<RoomWire::tagPeerUser> others, DWORD dwServerRule = 0, DWORD dwUserRight = 0,
                         RoomWire::tagPeerUser own = OwnUser())
    {
        return EnterAndServe(own, others, dwServerRule, dwUserRight);
    }

    // Looks the user up anew on each call and gives null without a room. Tests that use the result
    // directly therefore first assert that ServeWith returned a view.
    IClientUserItem* User(DWORD dwUserID)
    {
        return Room() != nullptr ? Room()->GetUserManager()->SearchUserByUserID(dwUserID) : nullptr;
    }
    IClientUserItem* Own() { return User(kOwnUserID); }

    // Counts the three requests that concern a seat, so a zero rules out a request of the wrong
    // kind too. Invitations, calls and kicks are not counted.
    size_t SeatRequests()
    {
        return m_Peer.CountRequests(MDM_GR_USER, SUB_GR_USER_LOOKON) +
               m_Peer.CountRequests(MDM_GR_USER, SUB_GR_USER_SITDOWN) +
               m_Peer.CountRequests(MDM_GR_USER, SUB_GR_USER_STANDUP);
    }

    // To be called after WaitForRequest, as it does not wait itself. It also checks the peer's
    // verdict on the request, so each test that reads a sit-down checks its form on the way.
    tagUserSitDownRequest LastSitDown()
    {
        tagPeerRequest request;
        EXPECT_TRUE(m_Peer.LastRequest(MDM_GR_USER, SUB_GR_USER_SITDOWN, request));
        EXPECT_EQ(WireVerdict::Accepted, request.Verdict);
        return RecordOf<tagUserSitDownRequest>(request);
    }
};
} // namespace

TEST_F(RoomSeating, AClickOnAFreeChairSitsDownAndTheServersStatusSeatsTheOwnUser)
{
    CRoomView* pView = ServeWith({});
    ASSERT_NE(pView, nullptr);
    CTableGridView& grid = pView->GetTableGridView();

    // The click is given as table and chair, past the grid's own hit testing, which the next test
    // covers with real mouse messages.
    pView->OnTableLeftClick(2, 1);
    ASSERT_TRUE(WaitForRequest(MDM_GR_USER, SUB_GR_USER_SITDOWN));
    const tagUserSitDownRequest request = LastSitDown();
    EXPECT_EQ(2, request.wTableID);
    EXPECT_EQ(1, request.wChairID);
    EXPECT_STREQ(L"", request.szPassword);
    // The seat stays noted as requested until the server answers. This is what lets the view
    // recognise the repeated click below.
    EXPECT_EQ(2, pView->GetRequestTableID());
    EXPECT_EQ(1, pView->GetRequestChairID());
    EXPECT_EQ(Own(), grid.GetClientUserItem(2, 1)) << "the chair shows the own user at once";

    // A second click on the requested seat sends nothing.
    pView->OnTableLeftClick(2, 1);
    // A request sent by mistake needs time to reach the peer; counting at once could miss it.
    Settle();
    EXPECT_EQ(1u, m_Peer.CountRequests(MDM_GR_USER, SUB_GR_USER_SITDOWN));

    // The status for the requested seat ends the request: both noted values go back to invalid,
    // and the game client is started once.
    SendAndSettle(MDM_GR_USER, SUB_GR_USER_STATUS, RoomWire::UserStatus(kOwnUserID, 2, 1, US_SIT));
    EXPECT_EQ(Own(), grid.GetClientUserItem(2, 1));
    EXPECT_EQ(2, Own()->GetTableID());
    EXPECT_EQ(INVALID_TABLE, pView->GetRequestTableID());
    EXPECT_EQ(INVALID_CHAIR, pView->GetRequestChairID());
    EXPECT_EQ(1, pView->GetClientLauncher().GetStartCount());

    // Moving to another chair takes the own user off the grid's old one once confirmed.
    pView->OnTableLeftClick(3, 0);
    // The last argument is the total number of such requests so far: the first sit-down and this
    // one.
    ASSERT_TRUE(WaitForRequest(MDM_GR_USER, SUB_GR_USER_SITDOWN, 2));
    SendAndSettle(MDM_GR_USER, SUB_GR_USER_STATUS, RoomWire::UserStatus(kOwnUserID, 3, 0, US_SIT));
    EXPECT_EQ(nullptr, grid.GetClientUserItem(2, 1));
    EXPECT_EQ(Own(), grid.GetClientUserItem(3, 0));
}

TEST_F(RoomSeating, APressAndReleaseOnAChairOfTheGridWindowSitsThere)
{
    CRoomView* pView = ServeWith({});
    ASSERT_NE(pView, nullptr);
    CTableGridView& grid = pView->GetTableGridView();
    // Chair rectangles are measured from the table cell's corner, cells from the grid window's.
    // The click point is the sum of the two, here for chair 1 of table 0.
    const CRect rcChair = grid.GetTableArtwork()->m_rcChair[1];
    // An empty rectangle still has a centre, so without these two checks the click would land on a
    // meaningless point and the failure would show only as a missing request.
    ASSERT_FALSE(rcChair.IsRectEmpty());
    const CRect rcCell = TableGrid::TableCellRect(grid.GetGridLayout(), 0, grid.GetScrollPos());
    ASSERT_FALSE(rcCell.IsRectEmpty());
    const CPoint point = rcCell.TopLeft() + rcChair.CenterPoint();
    // Press and release fall on the same point. SendMessage returns after the window has handled
    // each, so no pumping is needed between them.
    grid.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(point.x, point.y));
    grid.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(point.x, point.y));
    ASSERT_TRUE(WaitForRequest(MDM_GR_USER, SUB_GR_USER_SITDOWN));
    const tagUserSitDownRequest request = LastSitDown();
    EXPECT_EQ(0, request.wTableID);
    EXPECT_EQ(1, request.wChairID);
    EXPECT_EQ(Own(), grid.GetClientUserItem(0, 1));
}

TEST_F(RoomSeating, ARefusedRequestShowsTheServersTextAndClearsTheRequestedSeat)
{
    CRoomView* pView = ServeWith({});
    ASSERT_NE(pView, nullptr);
    pView->OnTableLeftClick(3, 2);
    ASSERT_TRUE(WaitForRequest(MDM_GR_USER, SUB_GR_USER_SITDOWN));
    EXPECT_EQ(Own(), pView->GetTableGridView().GetClientUserItem(3, 2));

    // The chair was shown as taken ahead of the answer, so a refusal has to undo that as well as
    // clear the requested seat.
    SendAndSettle(MDM_GR_USER, SUB_GR_REQUEST_FAILURE, RequestFailure(L"此位置已经有人了！"));
    ASSERT_FALSE(m_Kit.Boxes.empty());
    EXPECT_EQ(L"此位置已经有人了！", m_Kit.Boxes.back().strText);
    EXPECT_EQ(30u, m_Kit.Boxes.back().nElapse);
    EXPECT_EQ(nullptr, pView->GetTableGridView().GetClientUserItem(3, 2));
    EXPECT_EQ(INVALID_TABLE, pView->GetRequestTableID());
    EXPECT_EQ(INVALID_CHAIR, pView->GetRequestChairID());

    // The same seat may be asked for again; a failure without text shows nothing.
    pView->OnTableLeftClick(3, 2);
    ASSERT_TRUE(WaitForRequest(MDM_GR_USER, SUB_GR_USER_SITDOWN, 2));
    // Counted just before the second failure, because the first one has already left its box in
    // the list.
    const size_t nBoxes = m_Kit.Boxes.size();
    // This message ends after the fixed record, with no text and no closing null. The request is
    // still cleared, although no box appears.
    SendAndSettle(MDM_GR_USER, SUB_GR_REQUEST_FAILURE, RoomWire::Bytes(tagRoomRequestFailure{2}));
    EXPECT_EQ(nBoxes, m_Kit.Boxes.size());
    EXPECT_EQ(INVALID_TABLE, pView->GetRequestTableID());
}

TEST_F(RoomSeating, AClickOnAnotherPlayerLooksOnAndAClickOnTheOwnChairStandsUp)
{
    CRoomView* pView = ServeWith({Other(2002, L"牛魔王", 1, 2)});
    ASSERT_NE(pView, nullptr);

    // Chair 2 of table 1 is taken by user 2002, which turns the click into a request to look on.
    pView->OnTableLeftClick(1, 2);
    ASSERT_TRUE(WaitForRequest(MDM_GR_USER, SUB_GR_USER_LOOKON));
    tagPeerRequest request;
    ASSERT_TRUE(m_Peer.LastRequest(MDM_GR_USER, SUB_GR_USER_LOOKON, request));
    const tagUserLookonRequest lookon = RecordOf<tagUserLookonRequest>(request);
    EXPECT_EQ(1, lookon.wTableID);
    EXPECT_EQ(2, lookon.wChairID);
    EXPECT_EQ(1, pView->GetRequestTableID());
    EXPECT_EQ(User(2002), pView->GetTableGridView().GetClientUserItem(1, 2)) << "looking on takes no chair";

    // Looking on gives the own user the same table and chair as the player. The grid must go on
    // showing the player there.
    SendAndSettle(MDM_GR_USER, SUB_GR_USER_STATUS, RoomWire::UserStatus(kOwnUserID, 1, 2, US_LOOKON));
    EXPECT_EQ(INVALID_TABLE, pView->GetRequestTableID());
    EXPECT_EQ(User(2002), pView->GetTableGridView().GetClientUserItem(1, 2));

    // Seated by the server, a click on the own chair stands up.
    SendAndSettle(MDM_GR_USER, SUB_GR_USER_STATUS, RoomWire::UserStatus(kOwnUserID, 4, 0, US_SIT));
    ASSERT_EQ(Own(), pView->GetTableGridView().GetClientUserItem(4, 0));
    pView->OnTableLeftClick(4, 0);
    ASSERT_TRUE(WaitForRequest(MDM_GR_USER, SUB_GR_USER_STANDUP));
    ASSERT_TRUE(m_Peer.LastRequest(MDM_GR_USER, SUB_GR_USER_STANDUP, request));
    const tagUserStandUpRequest standUp = RecordOf<tagUserStandUpRequest>(request);
    EXPECT_EQ(4, standUp.wTableID);
    EXPECT_EQ(0, standUp.wChairID);
    // A stand-up from a click is sent without force. The closing of the game client in the next
    // test sends 1 here.
    EXPECT_EQ(0, standUp.cbForceLeave);
    // Standing up asks for no seat, so unlike a sit-down it leaves nothing noted as requested.
    EXPECT_EQ(INVALID_TABLE, pView->GetRequestTableID());

    // Leaving a seat is told as a free status with an invalid table and chair; only then does the
    // chair have to be empty in the grid.
    SendAndSettle(MDM_GR_USER, SUB_GR_USER_STATUS,
                  RoomWire::UserStatus(kOwnUserID, INVALID_TABLE, INVALID_CHAIR, US_FREE));
    EXPECT_EQ(nullptr, pView->GetTableGridView().GetClientUserItem(4, 0));
}

TEST_F(RoomSeating, TheGameClientClosingStandsUpWithForceAndLiftsTheCover)
{
    // The own user arrives already seated, so the stand-up below must take its table and chair
    // from the user's present seat and not from an earlier request.
    RoomWire::tagPeerUser own = OwnUser();
    own.wTableID = 5;
    own.wChairID = 3;
    own.cbUserStatus = US_SIT;
    CRoomView* pView = ServeWith({}, 0, 0, own);
    ASSERT_NE(pView, nullptr);
    // The relayed frame puts up the grid's waiting cover, which is checked first so that its
    // absence at the end means something.
    SendAndSettle(MDM_GR_USER, SUB_GR_USER_FRAME_RELAY, std::vector<BYTE>(8, 1));
    EXPECT_TRUE(pView->GetTableGridView().GetWaitDistribute());

    pView->OnEventProcessClose(0);
    ASSERT_TRUE(WaitForRequest(MDM_GR_USER, SUB_GR_USER_STANDUP));
    tagPeerRequest request;
    ASSERT_TRUE(m_Peer.LastRequest(MDM_GR_USER, SUB_GR_USER_STANDUP, request));
    const tagUserStandUpRequest standUp = RecordOf<tagUserStandUpRequest>(request);
    EXPECT_EQ(5, standUp.wTableID);
    EXPECT_EQ(3, standUp.wChairID);
    EXPECT_EQ(1, standUp.cbForceLeave);
    // No status has been sent since the close, so the cover goes with the closing itself and does
    // not wait for the server's answer.
    EXPECT_FALSE(pView->GetTableGridView().GetWaitDistribute());
}

TEST_F(RoomSeating, ALockedTableAsksForItsPasswordAndCancelSendsNothing)
{
    CRoomView* pView = ServeWith({});
    ASSERT_NE(pView, nullptr);
    // Table 5 is locked only now, after the room is served, so the click below relies on the
    // status message having reached the grid.
    SendAndSettle(MDM_GR_STATUS, SUB_GR_TABLE_STATUS, TableStatus(5, true, false));

    // The prompt's answer is scripted and must be set before the click, which asks for the
    // password before any request is made.
    m_Kit.m_bPasswordAnswer = false;
    pView->OnTableLeftClick(5, 1);
    Settle();
    ASSERT_EQ(1u, m_Kit.PasswordPrompts.size());
    EXPECT_EQ(L"该桌已设置进入密码，请输入密码。", m_Kit.PasswordPrompts[0]);
    EXPECT_EQ(0u, SeatRequests());
    EXPECT_EQ(INVALID_TABLE, pView->GetRequestTableID());
    EXPECT_EQ(nullptr, pView->GetTableGridView().GetClientUserItem(5, 1));

    m_Kit.m_bPasswordAnswer = true;
    m_Kit.m_strPasswordAnswer = L"芝麻开门42";
    pView->OnTableLeftClick(5, 1);
    ASSERT_TRUE(WaitForRequest(MDM_GR_USER, SUB_GR_USER_SITDOWN));
    // The count runs over the whole test: one prompt for the cancelled click and one for this.
    // Cancelling is not remembered; the next click asks again.
    EXPECT_EQ(2u, m_Kit.PasswordPrompts.size());
    const tagUserSitDownRequest request = LastSitDown();
    EXPECT_EQ(5, request.wTableID);
    EXPECT_EQ(1, request.wChairID);
    EXPECT_STREQ(L"芝麻开门42", request.szPassword);

    // An unlocked table asks nothing.
    pView->OnTableLeftClick(6, 0);
    ASSERT_TRUE(WaitForRequest(MDM_GR_USER, SUB_GR_USER_SITDOWN, 2));
    EXPECT_EQ(2u, m_Kit.PasswordPrompts.size());
}

// Table 5 carries two obstacles at once, a password and a detested player. The sit-down must pass
// both without a prompt.
TEST_F(RoomSeating, AMasterSkipsTheTablePasswordAndThePlayersCheck)
{
    RoomWire::tagPeerUser own = OwnUser();
    own.cbMasterOrder = 1;
    RoomWire::tagPeerUser detested = Other(2002, L"讨厌鬼", 5, 0);
    CRoomView* pView = ServeWith({detested}, 0, 0, own);
    ASSERT_NE(pView, nullptr);
    // The option and the mark on the player belong together: the option makes the check look for
    // detested players, and the mark makes user 2002 one.
    m_ParameterGlobal.bLimitDetest = 1;
    User(2002)->SetUserCompanion(CP_DETEST);
    SendAndSettle(MDM_GR_STATUS, SUB_GR_TABLE_STATUS, TableStatus(5, true, false));

    pView->OnTableLeftClick(5, 1);
    ASSERT_TRUE(WaitForRequest(MDM_GR_USER, SUB_GR_USER_SITDOWN));
    EXPECT_TRUE(m_Kit.PasswordPrompts.empty());
    EXPECT_EQ(5, LastSitDown().wTableID);
}

TEST_F(RoomSeating, TheAppointmentSettingGoesOutWithItsWholeAmountsWhereTheServerAllowsIt)
{
    CRoomView* pView = ServeWith({}, SR_APPOINTMENT);
    ASSERT_NE(pView, nullptr);
    tagUserMatchSetting setting{};
    setting.cbMatchSwitch = 1;
    setting.dwMinWinRate = 55;
    // Both limits lie outside the 32-bit range and would change if cut: -3000000000 would become
    // 1294967296, and 9000000000 would become 410065408.
    setting.lMinScore = -3000000000LL;
    setting.lMaxScore = 9000000000LL; // beyond 32 bits
    pView->SetAppointmentSetting(setting);
    pView->OnTableLeftClick(0, 0);
    ASSERT_TRUE(WaitForRequest(MDM_GR_USER, SUB_GR_USER_SITDOWN));
    const tagUserSitDownRequest request = LastSitDown();
    EXPECT_EQ(1, request.MatchSetting.cbMatchSwitch);
    EXPECT_EQ(55u, request.MatchSetting.dwMinWinRate);
    EXPECT_EQ(-3000000000LL, request.MatchSetting.lMinScore);
    EXPECT_EQ(9000000000LL, request.MatchSetting.lMaxScore);
}

TEST_F(RoomSeating, WithoutAppointmentsTheSettingsSwitchGoesOutCleared)
{
    CRoomView* pView = ServeWith({});
    ASSERT_NE(pView, nullptr);
    tagUserMatchSetting setting{};
    setting.cbMatchSwitch = 1;
    setting.lMaxScore = 9000000000LL;
    pView->SetAppointmentSetting(setting);
    pView->OnTableLeftClick(0, 0);
    ASSERT_TRUE(WaitForRequest(MDM_GR_USER, SUB_GR_USER_SITDOWN));
    const tagUserSitDownRequest request = LastSitDown();
    // Only the switch is cleared when the room has no appointments. The amounts travel as they
    // were set, so a receiver has to go by the switch.
    EXPECT_EQ(0, request.MatchSetting.cbMatchSwitch);
    EXPECT_EQ(9000000000LL, request.MatchSetting.lMaxScore);
}

TEST_F(RoomSeating, InAnAntiCheatRoomAnyClickAsksTheServerForASeat)
{
    CRoomView* pView = ServeWith({Other(2002, L"牛魔王", 1, 2)}, SR_AVERT_CHEAT_MODE);
    ASSERT_NE(pView, nullptr);
    // In an ordinary room this click on a taken chair would look on. Here it becomes a sit-down
    // with an invalid table and chair, which leaves the choice of seat to the server.
    pView->OnTableLeftClick(1, 2);
    ASSERT_TRUE(WaitForRequest(MDM_GR_USER, SUB_GR_USER_SITDOWN));
    const tagUserSitDownRequest request = LastSitDown();
    EXPECT_EQ(INVALID_TABLE, request.wTableID);
    EXPECT_EQ(INVALID_CHAIR, request.wChairID);
    EXPECT_EQ(0u, m_Peer.CountRequests(MDM_GR_USER, SUB_GR_USER_LOOKON));
}

// Refusals made before anything is sent: each leaves the requested seat as it was.
struct tagSeatRefusalCase
{
    // Also becomes part of the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* pszName;
    enum Action { SitDown, Lookon, StandUp } action;
    BYTE cbOwnStatus;        // the own user's status at table 6, chair 0 (US_FREE: unseated)
    DWORD dwUserRight;
    // Takes the room out of service after entry, since it has to be serving first to be entered at
    // all.
    bool bNotServing;
    bool bTablePlaying;      // table 2 plays
    const wchar_t* pszBox;   // null: no box
};

// GoogleTest finds this by the argument's type and prints the case's name in place of the
// structure's raw bytes.
void PrintTo(const tagSeatRefusalCase& c, std::ostream* os)
{
    *os << c.pszName;
}

// RoomSeating already derives from a test fixture, so the parameter comes in through the interface
// class; TestWithParam would bring in a second fixture base.
class RoomSeatRefusals : public RoomSeating, public ::testing::WithParamInterface<tagSeatRefusalCase>
{
};

// Runs one action against one obstacle and checks all that a refusal must leave alone: the peer,
// the requested seat, the grid and, where no text is due, the boxes.
TEST_P(RoomSeatRefusals, NothingIsSent)
{
    const tagSeatRefusalCase& c = GetParam();
    RoomWire::tagPeerUser own = OwnUser();
    if (c.cbOwnStatus != US_FREE)
    {
        own.wTableID = 6;
        own.wChairID = 0;
        own.cbUserStatus = c.cbOwnStatus;
    }
    // User 2002 gives the look-on cases a player to watch, so that they are refused for the case's
    // own reason and not for an empty chair.
    CRoomView* pView = ServeWith({Other(2002, L"牛魔王", 1, 2)}, 0, c.dwUserRight, own);
    ASSERT_NE(pView, nullptr);
    if (c.bTablePlaying)
        SendAndSettle(MDM_GR_STATUS, SUB_GR_TABLE_STATUS, TableStatus(2, false, true));
    if (c.bNotServing)
        pView->SetServiceStatus(ROOM_STATUS_LOGON_OK);
    // Taken after the setup, so boxes shown on the way into the room do not count.
    const size_t nBoxes = m_Kit.Boxes.size();

    // Starts as true so that the expectation below fails if no action ran.
    bool bResult = true;
    switch (c.action)
    {
    case tagSeatRefusalCase::SitDown:
        bResult = pView->PerformSitDown(2, 1, true, false);
        break;
    case tagSeatRefusalCase::Lookon:
        bResult = pView->PerformLookon(1, 2);
        break;
    case tagSeatRefusalCase::StandUp:
        bResult = pView->PerformStandUp(6, 0);
        break;
    }
    Settle();
    EXPECT_FALSE(bResult);
    EXPECT_EQ(0u, SeatRequests());
    EXPECT_EQ(INVALID_TABLE, pView->GetRequestTableID());
    EXPECT_EQ(nullptr, pView->GetTableGridView().GetClientUserItem(2, 1));
    if (c.pszBox == nullptr)
    {
        EXPECT_EQ(nBoxes, m_Kit.Boxes.size());
    }
    else
    {
        // Fatal, because the lines below read the last box and need one to exist.
        ASSERT_EQ(nBoxes + 1, m_Kit.Boxes.size());
        EXPECT_EQ(c.pszBox, m_Kit.Boxes.back().strText);
        EXPECT_EQ(kServerName, m_Kit.Boxes.back().strCaption);
    }
}

constexpr const wchar_t* kPlayingBox = L"您正在游戏中，暂时不能离开，请先结束当前游戏！";

// Each case sets up a single obstacle, so its text shows which check refused. A room out of
// service refuses silently, while playing, a missing right and a playing table each have a text.
INSTANTIATE_TEST_SUITE_P(
    Cases, RoomSeatRefusals,
    ::testing::Values(
        tagSeatRefusalCase{"SitDownNotServing", tagSeatRefusalCase::SitDown, US_FREE, 0, true, false, nullptr},
        tagSeatRefusalCase{"LookonNotServing", tagSeatRefusalCase::Lookon, US_FREE, 0, true, false, nullptr},
        tagSeatRefusalCase{"StandUpNotServing", tagSeatRefusalCase::StandUp, US_SIT, 0, true, false, nullptr},
        tagSeatRefusalCase{"SitDownPlaying", tagSeatRefusalCase::SitDown, US_PLAYING, 0, false, false, kPlayingBox},
        tagSeatRefusalCase{"LookonPlaying", tagSeatRefusalCase::Lookon, US_PLAYING, 0, false, false, kPlayingBox},
        tagSeatRefusalCase{"StandUpPlaying", tagSeatRefusalCase::StandUp, US_PLAYING, 0, false, false, kPlayingBox},
        tagSeatRefusalCase{"SitDownNoRight", tagSeatRefusalCase::SitDown, US_FREE, UR_CANNOT_SITDOWN, false, false,
                           L"抱歉，您暂时没有加入游戏的权限！"},
        tagSeatRefusalCase{"LookonNoRight", tagSeatRefusalCase::Lookon, US_FREE, UR_CANNOT_LOOKON, false, false,
                           L"抱歉，您暂时没有旁观游戏的权限！"},
        tagSeatRefusalCase{"SitDownAtAPlayingTable", tagSeatRefusalCase::SitDown, US_FREE, 0, false, true,
                           L"此游戏桌已经开始游戏了，暂时不能加入！"}),
    [](const ::testing::TestParamInfo<tagSeatRefusalCase>& info) { return std::string(info.param.pszName); });

TEST_F(RoomSeating, TheTableSearchFindsTheTableItsChoicesAskFor)
{
    // Table 0: one empty chair; 1: two; 2: empty, locked; 3: playing, three empty;
    // 4: three empty; 5: empty appointment table; 6: the own table; 7 to 11: empty.
    RoomWire::tagPeerUser own = OwnUser();
    own.wTableID = 6;
    own.wChairID = 0;
    own.cbUserStatus = US_SIT;
    CRoomView* pView = ServeWith({Other(2001, L"甲", 0, 0), Other(2002, L"乙", 0, 1), Other(2003, L"丙", 0, 3),
                                  Other(2004, L"丁", 1, 0), Other(2005, L"戊", 1, 2), Other(2006, L"己", 3, 1),
                                  Other(2007, L"庚", 4, 0)},
                                 0, 0, own);
    ASSERT_NE(pView, nullptr);
    SendAndSettle(MDM_GR_STATUS, SUB_GR_TABLE_STATUS, TableStatus(2, true, false));
    SendAndSettle(MDM_GR_STATUS, SUB_GR_TABLE_STATUS, TableStatus(3, false, true));
    SendAndSettle(MDM_GR_STATUS, SUB_GR_TABLE_STATUS, TableStatus(5, false, false, true));

    struct tagCase
    {
        const char* pszName;
        tagSearchTable search;
        WORD wTableID;
        WORD wChairID;
    };
    // As the cases use them, the fields ask in turn for: one empty chair, two, a wholly empty
    // table, a table not full, no password, appointment tables only. Then come the table to start
    // from and the two results. The search includes the start table and goes on from the last
    // table to the first: from 1, the only table with one empty chair is 0, found after the wrap.
    // Without the appointment field, table 5 is passed over, which is why an empty table without a
    // password is 7.
    const tagCase cases[] = {
        {"one empty chair", {1, 0, 0, 0, 0, 0, 0, 0, 0}, 0, 2},
        {"one empty chair wraps round", {1, 0, 0, 0, 0, 0, 1, 0, 0}, 0, 2},
        {"two empty chairs", {0, 1, 0, 0, 0, 0, 0, 0, 0}, 1, 1},
        {"empty table", {0, 0, 1, 0, 0, 0, 0, 0, 0}, 2, 0},
        {"empty table without a password", {0, 0, 1, 0, 1, 0, 0, 0, 0}, 7, 0},
        {"empty table after the own one", {0, 0, 1, 0, 1, 0, 6, 0, 0}, 7, 0},
        {"empty table from a later start", {0, 0, 1, 0, 0, 0, 10, 0, 0}, 10, 0},
        {"not full skips the playing table", {0, 0, 0, 1, 0, 0, 3, 0, 0}, 4, 1},
        {"appointment tables only", {0, 0, 1, 0, 0, 1, 0, 0, 0}, 5, 0},
        {"nothing fits", {0, 1, 0, 0, 0, 1, 0, 0, 0}, INVALID_TABLE, INVALID_CHAIR},
        {"nothing asked", {0, 0, 0, 0, 0, 0, 0, 0, 0}, INVALID_TABLE, INVALID_CHAIR},
    };
    for (const tagCase& c : cases)
    {
        tagSearchTable search = c.search;
        // Neither 77 is a seat in this grid. A search that finds nothing must overwrite both with
        // the invalid values and not leave the caller's old result.
        search.wResultTableID = 77;
        search.wResultChairID = 77;
        pView->SearchGameTable(search);
        EXPECT_EQ(c.wTableID, search.wResultTableID) << c.pszName;
        EXPECT_EQ(c.wChairID, search.wResultChairID) << c.pszName;
    }

    // A table whose player breaks the own rules is passed over.
    m_ParameterGlobal.bLimitDetest = 1;
    // User 2004 sits at table 1, the only match for two empty chairs in the cases above. With that
    // table ruled out the same search finds nothing.
    User(2004)->SetUserCompanion(CP_DETEST);
    tagSearchTable search{0, 1, 0, 0, 0, 0, 0, 0, 0};
    pView->SearchGameTable(search);
    EXPECT_EQ(INVALID_TABLE, search.wResultTableID);
}

// The players' check: rates are percent times 1000, compared whole; a WORD would wrap
// above 65.535 percent (70 percent gives 4464). Scores are 64-bit against the 32-bit limits.
TEST_F(RoomSeating, ThePlayersCheckComparesWholeRatesAndScores)
{
    // The rate comes from the counts: 70 wins of 100 games give 70000. Each player sits alone at a
    // table of its own, so the table number in a case picks the player.
    RoomWire::tagPeerUser winner = Other(2001, L"常胜", 1, 0); // 70 percent wins
    winner.dwWinCount = 70;
    winner.dwLostCount = 30;
    RoomWire::tagPeerUser middling = Other(2002, L"一般", 2, 0); // 60 percent wins
    middling.dwWinCount = 60;
    middling.dwLostCount = 40;
    RoomWire::tagPeerUser runner = Other(2003, L"逃兵", 3, 0); // 70 percent flees
    runner.dwWinCount = 30;
    runner.dwFleeCount = 70;
    RoomWire::tagPeerUser rich = Other(2004, L"富翁", 4, 0);
    // Cut to 32 bits this score would fall below the maximum of 2000000000 and wrongly pass.
    rich.lScore = 5000000000LL; // 705032704 when cut to 32 bits
    RoomWire::tagPeerUser poor = Other(2005, L"穷人", 5, 0);
    poor.lScore = -200;
    CRoomView* pView = ServeWith({winner, middling, runner, rich, poor});
    ASSERT_NE(pView, nullptr);
    // The cases change the room's own rules through this pointer, so each check sees the values
    // set just before it.
    CParameterGame* pGame = pView->GetParameterGame();
    ASSERT_NE(pGame, nullptr);

    struct tagCase
    {
        const char* pszName;
        WORD wTableID;
        BYTE bWin;
        WORD wMinWinRate;
        BYTE bFlee;
        WORD wMaxFleeRate;
        BYTE bScore;
        bool bExpected;
        const wchar_t* pszText;
    };
    // The limits of 65535 sit at the top of a WORD, just under the 70000 of the players. A wrapped
    // 4464 would turn both results round: the winner would fail and the runner would pass.
    const tagCase cases[] = {
        {"70% passes a 60% minimum", 1, 1, 60000, 0, 0, 0, true, L""},
        {"70% passes the highest minimum", 1, 1, 65535, 0, 0, 0, true, L""},
        {"60% fails a 65% minimum", 2, 1, 65000, 0, 0, 0, false, L"[ 一般 ] 的胜率太低了，与您的设置不符！"},
        {"70% flees fail a 50% maximum", 3, 0, 0, 1, 50000, 0, false, L"[ 逃兵 ] 的逃率太高了，与您的设置不符！"},
        {"70% flees fail the highest maximum", 3, 0, 0, 1, 65535, 0, false, L"[ 逃兵 ] 的逃率太高了，与您的设置不符！"},
        {"switched-off rates pass", 3, 0, 65535, 0, 0, 0, true, L""},
        {"a 64-bit score above the maximum", 4, 0, 0, 0, 0, 1, false, L"[ 富翁 ] 的积分太高了，与您的设置不符！"},
        {"a score below the minimum", 5, 0, 0, 0, 0, 1, false, L"[ 穷人 ] 的积分太低了，与您的设置不符！"},
        {"an empty table passes", 7, 1, 65535, 1, 0, 1, true, L""},
    };
    // Every switch and limit is written anew for each case, so nothing carries over from the one
    // before.
    for (const tagCase& c : cases)
    {
        pGame->bLimitWinRate = c.bWin;
        pGame->wMinWinRate = c.wMinWinRate;
        pGame->bLimitFleeRate = c.bFlee;
        pGame->wMaxFleeRate = c.wMaxFleeRate;
        pGame->bLimitGameScore = c.bScore;
        pGame->lMaxGameScore = 2000000000;
        pGame->lMinGameScore = -100;
        // The old text must be gone after each check: a pass leaves an empty string, a failure its
        // own text.
        WCHAR szDescribe[128] = L"stale";
        // Chair 1 is free at each of these tables; the player being judged sits at chair 0.
        EXPECT_EQ(c.bExpected, pView->EfficacyTableRule(c.wTableID, 1, false, szDescribe)) << c.pszName;
        EXPECT_STREQ(c.pszText, szDescribe) << c.pszName;
        // Skipping the check passes any of them.
        EXPECT_TRUE(pView->EfficacyTableRule(c.wTableID, 1, true, szDescribe)) << c.pszName;
    }

    // A seat beyond the grid is refused without text; a failure stops a sit-down with its box.
    WCHAR szDescribe[128];
    // Table and chair numbers start at 0, so the counts themselves are the first values beyond the
    // grid. Skipping the players' check does not skip this one.
    EXPECT_FALSE(pView->EfficacyTableRule(kTableCount, 0, true, szDescribe));
    EXPECT_FALSE(pView->EfficacyTableRule(0, kChairCount, true, szDescribe));
    EXPECT_STREQ(L"", szDescribe);
    // The last case left all three switches on. Only the score rule stays, so the box below can
    // come from nothing else.
    pGame->bLimitWinRate = 0;
    pGame->bLimitFleeRate = 0;
    pGame->bLimitGameScore = 1;
    pView->OnTableLeftClick(4, 1);
    Settle();
    EXPECT_EQ(0u, SeatRequests());
    ASSERT_FALSE(m_Kit.Boxes.empty());
    EXPECT_EQ(L"[ 富翁 ] 的积分太高了，与您的设置不符！", m_Kit.Boxes.back().strText);
    EXPECT_EQ(30u, m_Kit.Boxes.back().nElapse);
}

TEST_F(RoomSeating, AnInvitationAcceptedSitsAtAnEmptyChairOfThatTable)
{
    CRoomView* pView = ServeWith({Other(2002, L"牛魔王", 3, 0), Other(2003, L"路人", 4, 0)});
    ASSERT_NE(pView, nullptr);
    // Set before the message arrives, because the question is answered while the invitation is
    // being handled.
    m_Kit.m_nYesNoAnswer = IDYES;
    SendAndSettle(MDM_GR_USER, SUB_GR_USER_INVITE, RoomWire::Bytes(tagUserInvite{3, 2002}));
    ASSERT_FALSE(m_Kit.Boxes.empty());
    // The table is counted from 0 on the wire and from 1 in the text, so table 3 reads as 4.
    EXPECT_EQ(L"[ 牛魔王 ] 邀请您加入第 [ 4 ] 游戏桌进行游戏，是否同意？", m_Kit.Boxes.back().strText);
    ASSERT_TRUE(WaitForRequest(MDM_GR_USER, SUB_GR_USER_SITDOWN));
    const tagUserSitDownRequest request = LastSitDown();
    EXPECT_EQ(3, request.wTableID);
    // Chair 0 belongs to the inviter, so the first empty chair is 1.
    EXPECT_EQ(1, request.wChairID);

    // Invitations are ignored when the options say so, or from an unknown user.
    const size_t nBoxes = m_Kit.Boxes.size();
    m_ParameterGlobal.cbInviteMode = 1;
    SendAndSettle(MDM_GR_USER, SUB_GR_USER_INVITE, RoomWire::Bytes(tagUserInvite{4, 2003}));
    m_ParameterGlobal.cbInviteMode = 2;
    SendAndSettle(MDM_GR_USER, SUB_GR_USER_INVITE, RoomWire::Bytes(tagUserInvite{4, 2003}));
    // Back to the mode that let the first invitation through, so the next one can only fail for
    // its unknown sender.
    m_ParameterGlobal.cbInviteMode = 0;
    SendAndSettle(MDM_GR_USER, SUB_GR_USER_INVITE, RoomWire::Bytes(tagUserInvite{4, 9999}));
    EXPECT_EQ(nBoxes, m_Kit.Boxes.size());
    // A table beyond the grid is refused and logged.
    SendAndSettle(MDM_GR_USER, SUB_GR_USER_INVITE, RoomWire::Bytes(tagUserInvite{kTableCount, 2003}));
    EXPECT_EQ(nBoxes, m_Kit.Boxes.size());
    EXPECT_FALSE(Refusals().empty());
    // Still the one request from the accepted invitation; none of the later ones added another.
    EXPECT_EQ(1u, m_Peer.CountRequests(MDM_GR_USER, SUB_GR_USER_SITDOWN));
}

TEST_F(RoomSeating, ACallShowsItsLineAndSoundsUnlessTheOptionsRefuseIt)
{
    CRoomView* pView = ServeWith({Other(2002, L"牛魔王")});
    ASSERT_NE(pView, nullptr);
    m_ParameterGlobal.bAllowSound = 1;
    SendAndSettle(MDM_GR_USER, SUB_GR_USER_CALL, RoomWire::Bytes(tagRoomUserID{2002}));
    EXPECT_NE(std::wstring::npos, ChatText().find(L"[ 牛魔王 ] 正在呼叫您！"));
    EXPECT_EQ(std::vector<std::wstring>{L"BUGLE_EX"}, m_Kit.Sounds);

    // Sound off: the line without the sound.
    m_ParameterGlobal.bAllowSound = 0;
    SendAndSettle(MDM_GR_USER, SUB_GR_USER_CALL, RoomWire::Bytes(tagRoomUserID{2002}));
    EXPECT_EQ(1u, m_Kit.Sounds.size());

    // The chat is emptied so that the last search sees only lines written after this point; the
    // two calls above have left theirs.
    pView->GetChatMessage().SetWindowTextW(L"");
    // Sound is allowed again, so the silence that follows comes from the message mode or the
    // unknown caller and not from this option.
    m_ParameterGlobal.bAllowSound = 1;
    m_ParameterGlobal.cbMessageMode = 3;
    SendAndSettle(MDM_GR_USER, SUB_GR_USER_CALL, RoomWire::Bytes(tagRoomUserID{2002}));
    m_ParameterGlobal.cbMessageMode = 2;
    SendAndSettle(MDM_GR_USER, SUB_GR_USER_CALL, RoomWire::Bytes(tagRoomUserID{2002}));
    // The mode of the first, accepted call is restored, leaving the unknown user number as the
    // reason nothing shows.
    m_ParameterGlobal.cbMessageMode = 0;
    SendAndSettle(MDM_GR_USER, SUB_GR_USER_CALL, RoomWire::Bytes(tagRoomUserID{9999}));
    EXPECT_EQ(std::wstring::npos, ChatText().find(L"正在呼叫您"));
    EXPECT_EQ(1u, m_Kit.Sounds.size());
}

// The call's sound is a wave the lobby's program carries; a sound it does not carry
// answers false.
TEST(RoomCallSound, TheLobbyCarriesThePlayableCallWave)
{
    // A null name gives the module of the running program, so the wave must be linked into this
    // executable.
    HMODULE hModule = ::GetModuleHandleW(nullptr);
    HRSRC hResource = ::FindResourceW(hModule, L"BUGLE_EX", L"WAVE");
    ASSERT_NE(nullptr, hResource);
    const auto* pWave = static_cast<const BYTE*>(::LockResource(::LoadResource(hModule, hResource)));
    ASSERT_NE(nullptr, pWave);
    // A plain PCM wave header takes 44 bytes, so anything longer holds sound as well.
    ASSERT_GT(::SizeofResource(hModule, hResource), 44u);
    EXPECT_EQ(0, std::memcmp(pWave, "RIFF", 4));
    // The four bytes skipped at offset 4 hold the RIFF size. The space after "fmt" is part of the
    // chunk's name.
    EXPECT_EQ(0, std::memcmp(pWave + 8, "WAVEfmt ", 8));
    WORD wFormat = 0;
    // The format tag follows 12 bytes of RIFF header and 8 of chunk header, at offset 20. Copying
    // it avoids reading a WORD through a byte pointer.
    std::memcpy(&wFormat, pWave + 20, sizeof(wFormat));
    EXPECT_EQ(WAVE_FORMAT_PCM, wFormat);
    EXPECT_FALSE(CRoomViewKit::GetDefaultKit()->PlayLobbySound(L"NO_SUCH_SOUND"));
}

// The lobby's sound object plays the call when it has a device; one without a device
// leaves the call to the system's player.
TEST(RoomCallSound, TheCallPlaysThroughTheLobbysSoundObject)
{
    // Creating the object makes it the instance that GetInstance returns, which is how the kit can
    // reach it without being handed it.
    CD3DSound sound;
    ASSERT_EQ(&sound, CD3DSound::GetInstance());
    EXPECT_TRUE(CRoomViewKit::GetDefaultKit()->PlayLobbySound(L"BUGLE_EX")) << "no device: the system's player";
    // The call above succeeded but nothing plays here, which shows that it went to the system's
    // player.
    EXPECT_EQ(0, sound.GetPlayingCount());
    // The device needs a window to be created with; this one is never shown.
    HWND hWnd = ::CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    ASSERT_TRUE(sound.CreateD3DSound(hWnd));
    EXPECT_TRUE(CRoomViewKit::GetDefaultKit()->PlayLobbySound(L"BUGLE_EX"));
    EXPECT_EQ(1, sound.GetPlayingCount());
    EXPECT_FALSE(CRoomViewKit::GetDefaultKit()->PlayLobbySound(L"NO_SUCH_SOUND"));
    // The sound ends in its own time, so messages are pumped until the count falls to 0, for at
    // most 10 seconds.
    EXPECT_TRUE(KivTest::PumpMessagesUntil([&] { return sound.GetPlayingCount() == 0; }, 10000));
    // The device goes before the window it was created with.
    sound.DestroyD3DSound();
    ::DestroyWindow(hWnd);
}

// Where a user sits: the table is scrolled into view and the user's list row is selected
// and focused; an anti-cheat room shows it to its masters only.
TEST_F(RoomSeating, LocatingAUserScrollsToItsTableAndSelectsItsRow)
{
    // The last table lies furthest down the grid and so is the likeliest to need scrolling.
    const WORD wLastTable = kTableCount - 1;
    CRoomView* pView = ServeWith({Other(2002, L"牛魔王"), Other(2003, L"远桌", wLastTable, 1)});
    ASSERT_NE(pView, nullptr);
    CTableGridView& grid = pView->GetTableGridView();
    CUserListControl& list = pView->GetUserListControl();

    pView->LocateUser(User(2002)); // no table: nothing
    EXPECT_EQ(-1, list.GetNextItem(-1, LVNI_SELECTED));

    pView->LocateUser(User(2003));
    const int nItem = list.GetNextItem(-1, LVNI_SELECTED);
    ASSERT_GE(nItem, 0);
    EXPECT_EQ(User(2003), reinterpret_cast<IClientUserItem*>(list.GetItemData(nItem)));
    // Searching on from the found row shows that no second one is selected.
    EXPECT_EQ(-1, list.GetNextItem(nItem, LVNI_SELECTED));
    EXPECT_NE(0u, list.GetItemState(nItem, LVIS_FOCUSED));
    EXPECT_EQ(list.m_hWnd, ::GetFocus());
    const tagTableGridLayout& layout = grid.GetGridLayout();
    ASSERT_GT(layout.nColumnCount, 0);
    CRect rcGrid;
    grid.GetClientRect(&rcGrid);
    // Whole division gives the table's row: with 5 columns, table 11 would be in row 11 / 5 = 2.
    // The top in the window is the origin plus that many table heights, less the scroll position.
    const int nTop = layout.nYOrigin + (wLastTable / layout.nColumnCount) * layout.nTableHeight - grid.GetScrollPos();
    EXPECT_GE(nTop, 0);
    // The table must fit entirely, unless the window is lower than one table. Then the larger
    // value is the table's own height, and the bounds together require its top at exactly 0.
    EXPECT_LE(nTop + layout.nTableHeight, std::max<int>(rcGrid.Height(), layout.nTableHeight));
}

TEST_F(RoomSeating, AnAntiCheatRoomLocatesUsersForItsMastersOnly)
{
    const WORD wLastTable = kTableCount - 1;
    // The same distant user as in the test before, with only the room's rule changed and an own
    // user who is not a master.
    CRoomView* pView = ServeWith({Other(2003, L"远桌", wLastTable, 1)}, SR_AVERT_CHEAT_MODE);
    ASSERT_NE(pView, nullptr);
    pView->LocateUser(User(2003));
    EXPECT_EQ(-1, pView->GetUserListControl().GetNextItem(-1, LVNI_SELECTED));
}

TEST_F(RoomSeating, TheUserActionsSendInviteCallAndKick)
{
    // The own user is seated because the invitation names the table it is sent from, which is
    // checked below as table 2.
    RoomWire::tagPeerUser own = OwnUser();
    own.wTableID = 2;
    own.wChairID = 0;
    own.cbUserStatus = US_SIT;
    CRoomView* pView = ServeWith({Other(2002, L"牛魔王"), Other(2003, L"玩家乙", 5, 1, US_PLAYING)}, 0, 0, own);
    ASSERT_NE(pView, nullptr);

    pView->InviteUser(User(2002));
    ASSERT_TRUE(WaitForRequest(MDM_GR_USER, SUB_GR_USER_INVITE_REQ));
    tagPeerRequest request;
    ASSERT_TRUE(m_Peer.LastRequest(MDM_GR_USER, SUB_GR_USER_INVITE_REQ, request));
    const tagUserInviteRequest invite = RecordOf<tagUserInviteRequest>(request);
    EXPECT_EQ(2, invite.wTableID);
    EXPECT_EQ(2002u, invite.dwUserID);
    EXPECT_NE(std::wstring::npos, ChatText().find(L"成功发送用户邀请命令"));

    // A second call within a second is refused with its line.
    pView->CallUser(User(2002));
    pView->CallUser(User(2002));
    ASSERT_TRUE(WaitForRequest(MDM_GR_USER, SUB_GR_USER_CALL));
    // Gives a wrongly sent second call time to arrive before the count is taken.
    Settle();
    EXPECT_EQ(1u, m_Peer.CountRequests(MDM_GR_USER, SUB_GR_USER_CALL));
    EXPECT_NE(std::wstring::npos, ChatText().find(L"您呼叫速度太快了，请坐下来喝杯茶休息下吧！"));

    // User 2003 is playing, so the kick ends in a box. User 2002, who is free, shows that the
    // request does go out otherwise.
    pView->KickUser(User(2003));
    EXPECT_EQ(L"该玩家已开始游戏，不能踢！", m_Kit.Boxes.back().strText);
    pView->KickUser(User(2002));
    ASSERT_TRUE(WaitForRequest(MDM_GR_USER, SUB_GR_USER_KICK_USER));
    ASSERT_TRUE(m_Peer.LastRequest(MDM_GR_USER, SUB_GR_USER_KICK_USER, request));
    EXPECT_EQ(2002u, RecordOf<tagRoomUserID>(request).dwUserID);

    // Looking on at a playing user's seat.
    pView->LookonUser(User(2002));
    EXPECT_EQ(L"该玩家已不在游戏中！", m_Kit.Boxes.back().strText);
    pView->LookonUser(User(2003));
    ASSERT_TRUE(WaitForRequest(MDM_GR_USER, SUB_GR_USER_LOOKON));
    ASSERT_TRUE(m_Peer.LastRequest(MDM_GR_USER, SUB_GR_USER_LOOKON, request));
    EXPECT_EQ(5, RecordOf<tagUserLookonRequest>(request).wTableID);
    EXPECT_EQ(1, RecordOf<tagUserLookonRequest>(request).wChairID);
}

TEST_F(RoomSeating, AMasterCallsWithoutTheLimitAndKicksThroughTheManagement)
{
    RoomWire::tagPeerUser own = OwnUser();
    own.cbMasterOrder = 1;
    CRoomView* pView = ServeWith({Other(2002, L"牛魔王")}, 0, 0, own);
    ASSERT_NE(pView, nullptr);
    pView->CallUser(User(2002));
    pView->CallUser(User(2002));
    // Waiting for two shows that the second call, made at once after the first, was not held back.
    ASSERT_TRUE(WaitForRequest(MDM_GR_USER, SUB_GR_USER_CALL, 2));
    pView->KickUser(User(2002));
    // A master's kick goes out under the management command, so the ordinary kick request must not
    // be sent as well.
    ASSERT_TRUE(WaitForRequest(MDM_GR_MANAGE, SUB_GR_KILL_USER));
    EXPECT_EQ(0u, m_Peer.CountRequests(MDM_GR_USER, SUB_GR_USER_KICK_USER));
}

// The search window from the room's button: found once and brought back, it finds an
// empty table in the room's grid and its 加入 sits down there.
TEST_F(RoomSeating, TheSearchButtonFindsAnEmptyTableAndItsJoinSitsDownThere)
{
    RoomWire::tagPeerUser other;
    other.dwUserID = 2001;
    other.strNickName = L"占座";
    other.wTableID = 0;
    other.wChairID = 0;
    other.cbUserStatus = US_SIT;
    CRoomView* pView = ServeWith({other});
    ASSERT_NE(nullptr, pView);
    pView->SendMessage(WM_COMMAND, IDC_ROOM_SEARCH_TABLE, 0);
    HWND hSearch = nullptr;
    // The window is recognised by a control it contains and may take a moment to appear, hence the
    // wait.
    ASSERT_TRUE(WaitFor([&] {
        hSearch = DialogWith(IDC_SEARCH_ALL_NULL);
        return hSearch != nullptr;
    })) << "the search window shows";
    // A second press must bring back the same window; a new handle would mean that another was
    // made.
    pView->SendMessage(WM_COMMAND, IDC_ROOM_SEARCH_TABLE, 0);
    EXPECT_EQ(hSearch, DialogWith(IDC_SEARCH_ALL_NULL)) << "made once";

    ::CheckDlgButton(hSearch, IDC_SEARCH_ALL_NULL, BST_CHECKED);
    ::SendMessageW(hSearch, WM_COMMAND, IDOK, 0);
    // The join button must be enabled by the search that OK has just run; without a table found
    // there would be nothing to join.
    ASSERT_TRUE(::IsWindowEnabled(::GetDlgItem(hSearch, IDC_SEARCH_JOIN)));
    ::SendMessageW(hSearch, WM_COMMAND, MAKEWPARAM(IDC_SEARCH_JOIN, BN_CLICKED),
                   reinterpret_cast<LPARAM>(::GetDlgItem(hSearch, IDC_SEARCH_JOIN)));
    ASSERT_TRUE(WaitForRequest(MDM_GR_USER, SUB_GR_USER_SITDOWN));
    const tagUserSitDownRequest request = LastSitDown();
    // Any chair within the grid will do, as this test is about the way from the window to the
    // request; the search test above checks which table is found.
    EXPECT_LT(request.wTableID, kTableCount);
    EXPECT_LT(request.wChairID, kChairCount);
    EXPECT_FALSE(request.wTableID == 0 && request.wChairID == 0) << "not the taken chair";
}
} // namespace RoomTest
