// The room's users and tables as the server describes them: records with their texts and
// friend marker, the anonymous users of anti-cheat rooms, scores, statuses (status 0
// removes), the own user's seat starting the game client, columns and table status.
#include <winsock2.h>
#include <windows.h>

#include "tests/foyer/room/view/RoomViewTestSupport.h"

#include "lobby/shell/GameListEntry.h"
#include "tests/support/WindowTest.h"

namespace RoomTest
{
namespace
{
// Puts a room view through the messages a room server sends and checks what each leaves behind in
// the user manager, table grid, user lists, chat and the lobby's server entry. A test fills user
// records, lets ServeWith enter the room and deliver them, then sends further messages with
// SendAndSettle and reads the result through the view. Updates change a user's existing item, so
// tests keep its pointer across seat, status and score changes, but look the user up again through
// User once it may have been removed. Changes to m_Own count only if made before ServeWith.
class RoomUsers : public RoomViewTest
{
protected:
    // A serving room with the own user and the given others.
    CRoomView* ServeWith(std::vector<RoomWire::tagPeerUser> others, DWORD dwServerRule = 0, DWORD dwUserRight = 0)
    {
        // The own record goes in as it stands now. The others come on top of it, so two others
        // make a room of three users.
        return EnterAndServe(m_Own, others, dwServerRule, dwUserRight);
    }

    // Looks the user up afresh on every call. Null means either that the room has closed or that
    // it has no such user, so a removal test must also know that the room is still open.
    IClientUserItem* User(DWORD dwUserID)
    {
        CRoomView* pView = Room();
        return pView != nullptr ? pView->GetUserManager()->SearchUserByUserID(dwUserID) : nullptr;
    }

    // Builds on OtherUser and sets a score that differs from user to user, 5000 + 2002 = 7002 for
    // user 2002, and a win count that is not zero. An expected zero therefore shows that the room
    // hid the value, not that it was missing from the record.
    static RoomWire::tagPeerUser Other(DWORD dwUserID, LPCWSTR pszNickName, WORD wTableID = INVALID_TABLE,
                                       WORD wChairID = INVALID_CHAIR, BYTE cbUserStatus = US_FREE)
    {
        RoomWire::tagPeerUser user = OtherUser(dwUserID, pszNickName, wTableID, wChairID, cbUserStatus);
        user.lScore = 5000 + dwUserID;
        user.dwWinCount = 7;
        return user;
    }

    // Made anew for each test, since the test framework builds a new fixture object each time. A
    // test can give it a seat or a master order without touching the next one.
    RoomWire::tagPeerUser m_Own = OwnUser();
};
} // namespace

TEST_F(RoomUsers, ARecordGivesTheUserItsTextsAndTheServerItsCount)
{
    // Seated from the start, so the record alone must put the user into the grid at table 1, chair
    // 3, with no status message following it.
    RoomWire::tagPeerUser other = Other(2002, L"牛魔王", 1, 3, US_SIT);
    other.strGroupName = L"斗牛社";
    other.strUnderWrite = L"今天手气好";
    other.dwCustomID = 77;
    other.cbMemberOrder = 2;
    RoomWire::tagPeerUser bare = Other(2003, L"");
    CRoomView* pView = ServeWith({other, bare});
    ASSERT_NE(pView, nullptr);

    IClientUserItem* pItem = User(2002);
    ASSERT_NE(pItem, nullptr);
    EXPECT_STREQ(L"牛魔王", pItem->GetNickName());
    EXPECT_STREQ(L"斗牛社", pItem->GetGroupName());
    EXPECT_STREQ(L"今天手气好", pItem->GetUnderWrite());
    EXPECT_EQ(882002u, pItem->GetGameID());
    EXPECT_EQ(7002, pItem->GetUserScore());
    EXPECT_EQ(2, pItem->GetMemberOrder());
    EXPECT_EQ(US_SIT, pItem->GetUserStatus());
    EXPECT_EQ(pItem, pView->GetTableGridView().GetClientUserItem(1, 3));
    EXPECT_EQ(77u, pItem->GetCustomID());
    // Three users are in the room and exactly one face is requested. The pair holds the user ID
    // first and the custom face ID second.
    ASSERT_EQ(1u, m_Kit.Faces.size()) << "the custom face is asked for";
    EXPECT_EQ(std::make_pair(DWORD(2002), DWORD(77)), m_Kit.Faces[0]);

    // A record of exactly the head: no texts.
    IClientUserItem* pBare = User(2003);
    ASSERT_NE(pBare, nullptr);
    EXPECT_STREQ(L"", pBare->GetNickName());
    EXPECT_STREQ(L"", pBare->GetGroupName());

    // The own user and the two others: the count in the lobby's server entry includes the own
    // user.
    EXPECT_EQ(3u, m_pFrame->GetGameListStore().FindServer(kServerID)->GetGameServer().dwOnLineCount);

    // A known user's record again changes nothing.
    RoomWire::tagPeerUser again = other;
    // Only the name differs from the first record, under the same user ID. If the room took the
    // record as an update, the name would change; if it took it as a newcomer, the list would have
    // a fourth row.
    again.strNickName = L"冒名者";
    SendAndSettle(MDM_GR_USER, SUB_GR_USER_ENTER, RoomWire::User(again));
    EXPECT_STREQ(L"牛魔王", pItem->GetNickName());
    EXPECT_EQ(3, pView->GetUserListControl().GetItemCount());
}

TEST_F(RoomUsers, TextsLongerThanTheirFieldsAreCutAndTerminated)
{
    // Forty characters go in and 31 must come back. Comparing the whole string checks both the cut
    // and the terminator, because a missing terminator would let the text run on past the 31st
    // character.
    RoomWire::tagPeerUser other = Other(2002, std::wstring(40, L'长').c_str());
    ServeWith({other});
    IClientUserItem* pItem = User(2002);
    ASSERT_NE(pItem, nullptr);
    EXPECT_EQ(std::wstring(31, L'长'), pItem->GetNickName());
}

TEST_F(RoomUsers, AntiCheatRoomShowsOthersAsAnonymousPlayersUnlessAMasterIsInvolved)
{
    // This user has a seat, so the test can tell what is hidden (name, IDs, score, wins, face)
    // from what the grid still needs (table, chair, status).
    RoomWire::tagPeerUser plain = Other(2002, L"牛魔王", 0, 1, US_SIT);
    RoomWire::tagPeerUser master = Other(2003, L"管理员");
    master.cbMasterOrder = 1;
    ASSERT_NE(nullptr, ServeWith({plain, master}, SR_AVERT_CHEAT_MODE));

    IClientUserItem* pPlain = User(2002);
    ASSERT_NE(pPlain, nullptr);
    EXPECT_STREQ(L"游戏玩家", pPlain->GetNickName());
    // The record carried a score of 7002 and 7 wins, so these zeros come from the room and not
    // from the peer.
    EXPECT_EQ(0u, pPlain->GetGameID());
    EXPECT_EQ(0, pPlain->GetUserScore());
    EXPECT_EQ(0u, pPlain->GetUserWinCount());
    EXPECT_EQ(0, pPlain->GetFaceID());
    // What the room needs of it stays.
    EXPECT_EQ(0, pPlain->GetTableID());
    EXPECT_EQ(1, pPlain->GetChairID());
    EXPECT_EQ(US_SIT, pPlain->GetUserStatus());

    IClientUserItem* pMaster = User(2003);
    ASSERT_NE(pMaster, nullptr);
    EXPECT_STREQ(L"管理员", pMaster->GetNickName());
    EXPECT_EQ(5000 + 2003, pMaster->GetUserScore());
    IClientUserItem* pOwn = User(kOwnUserID);
    ASSERT_NE(pOwn, nullptr);
    EXPECT_STREQ(L"快乐玩家", pOwn->GetNickName()) << "the own record is never anonymous";

    // Scores follow the same rule.
    m_Peer.Send(MDM_GR_USER, SUB_GR_USER_SCORE, RoomWire::UserScore(2002, 999999));
    // The score before it is sent without waiting. Settling after this one covers both, so the
    // zero checked next is what remains after 999999 was handled, not before it arrived.
    SendAndSettle(MDM_GR_USER, SUB_GR_USER_SCORE, RoomWire::UserScore(2003, 4242));
    EXPECT_EQ(0, pPlain->GetUserScore());
    EXPECT_EQ(4242, pMaster->GetUserScore());
}

TEST_F(RoomUsers, AnOwnMasterOrderSeesEveryoneInAnAntiCheatRoom)
{
    // Must be set before ServeWith, which sends the own record. Here the master order belongs to
    // the viewer, whereas in the test above it belongs to the user being viewed.
    m_Own.cbMasterOrder = 2;
    ASSERT_NE(nullptr, ServeWith({Other(2002, L"牛魔王")}, SR_AVERT_CHEAT_MODE));
    IClientUserItem* pPlain = User(2002);
    ASSERT_NE(pPlain, nullptr);
    EXPECT_STREQ(L"牛魔王", pPlain->GetNickName());
    EXPECT_EQ(7002, pPlain->GetUserScore());
}

TEST_F(RoomUsers, StatusZeroRemovesTheUserFromListGridAndCount)
{
    // One user with a seat and one without: the removal has to clear a chair as well as a list
    // row, and must leave the other user alone.
    CRoomView* pView = ServeWith({Other(2002, L"牛魔王", 4, 2, US_READY), Other(2003, L"路人")});
    ASSERT_NE(pView, nullptr);
    ASSERT_NE(nullptr, pView->GetTableGridView().GetClientUserItem(4, 2));
    ASSERT_EQ(3, pView->GetUserListControl().GetItemCount());

    // After this message the user's item must not be used any more, so the checks below go by ID
    // and by seat.
    SendAndSettle(MDM_GR_USER, SUB_GR_USER_STATUS, RoomWire::UserStatus(2002, INVALID_TABLE, INVALID_CHAIR, US_NULL));
    EXPECT_EQ(nullptr, User(2002));
    EXPECT_EQ(nullptr, pView->GetTableGridView().GetClientUserItem(4, 2));
    EXPECT_EQ(2, pView->GetUserListControl().GetItemCount());
    EXPECT_EQ(2u, m_pFrame->GetGameListStore().FindServer(kServerID)->GetGameServer().dwOnLineCount);
    // Users delivered before the room serves get no enter line, so the name can only have reached
    // the chat through the leave.
    EXPECT_NE(std::wstring::npos, ChatText().find(L"牛魔王")) << "the leave line names the user";

    // An unknown user's status or score is ignored.
    m_Peer.Send(MDM_GR_USER, SUB_GR_USER_STATUS, RoomWire::UserStatus(9999, 1, 1, US_SIT));
    // User 9999 was not in the room. The two who remain are the own user and 2003, and an empty
    // refusal list shows that such messages are passed over without being treated as malformed.
    SendAndSettle(MDM_GR_USER, SUB_GR_USER_SCORE, RoomWire::UserScore(9999, 1));
    EXPECT_EQ(2u, pView->GetUserManager()->GetActiveUserCount());
    EXPECT_TRUE(Refusals().empty());
}

TEST_F(RoomUsers, StatusMovesAUserBetweenSeats)
{
    CRoomView* pView = ServeWith({Other(2002, L"牛魔王", 4, 2, US_SIT)});
    ASSERT_NE(pView, nullptr);
    CTableGridView& grid = pView->GetTableGridView();
    // The same item is followed through each move below; a seat change must not replace it with a
    // new one.
    IClientUserItem* pItem = User(2002);

    SendAndSettle(MDM_GR_USER, SUB_GR_USER_STATUS, RoomWire::UserStatus(2002, 6, 0, US_READY));
    EXPECT_EQ(nullptr, grid.GetClientUserItem(4, 2));
    EXPECT_EQ(pItem, grid.GetClientUserItem(6, 0));
    EXPECT_EQ(US_READY, pItem->GetUserStatus());

    // Looking on takes no chair.
    SendAndSettle(MDM_GR_USER, SUB_GR_USER_STATUS, RoomWire::UserStatus(2002, 8, 1, US_LOOKON));
    // Both halves matter: the chair held before is given up, and the one named in the look-on
    // status stays empty in the grid.
    EXPECT_EQ(nullptr, grid.GetClientUserItem(6, 0));
    EXPECT_EQ(nullptr, grid.GetClientUserItem(8, 1));

    SendAndSettle(MDM_GR_USER, SUB_GR_USER_STATUS, RoomWire::UserStatus(2002, INVALID_TABLE, INVALID_CHAIR, US_FREE));
    EXPECT_EQ(INVALID_TABLE, pItem->GetTableID());
    // Three seat changes have gone by at this point, and none of them was the own user's.
    EXPECT_EQ(0, pView->GetClientLauncher().GetStartCount()) << "another user's seat starts nothing";
}

TEST_F(RoomUsers, TheOwnSeatConfirmedStartsTheGameClient)
{
    CRoomView* pView = ServeWith({});
    ASSERT_NE(pView, nullptr);
    // The room asked for no seat here. The server's status alone is enough to start the client.
    SendAndSettle(MDM_GR_USER, SUB_GR_USER_STATUS, RoomWire::UserStatus(kOwnUserID, 2, 1, US_SIT));
    EXPECT_EQ(1, pView->GetClientLauncher().GetStartCount());
    EXPECT_STREQ(kClientProgram, pView->GetClientLauncher().GetLastProcessName());
    EXPECT_EQ(INVALID_TABLE, pView->GetRequestTableID());
    EXPECT_EQ(INVALID_CHAIR, pView->GetRequestChairID());
    // The own user is placed in the grid like the others, in addition to the client being started.
    EXPECT_EQ(pView->GetMeUserItem(), pView->GetTableGridView().GetClientUserItem(2, 1));

    // Getting ready on the same seat starts nothing more.
    SendAndSettle(MDM_GR_USER, SUB_GR_USER_STATUS, RoomWire::UserStatus(kOwnUserID, 2, 1, US_READY));
    // The count runs over the life of the view, so a value still at 1 means that the second status
    // started nothing.
    EXPECT_EQ(1, pView->GetClientLauncher().GetStartCount());
}

TEST_F(RoomUsers, TheOwnScoreInAGoldRoomFollowsIntoTheLobbysRecords)
{
    ASSERT_NE(nullptr, ServeWith({}));
    tagGlobalUserData* pData = m_GlobalUserInfo.GetGlobalUserData();
    // Set apart from the room's figures on purpose, so that adding a change can be told from
    // copying a total. The score rises by 300, giving 1000 + 300 = 1300, where a copy would give
    // 1234867. The bank amount goes from 0 to 20, giving 50 + 20 = 70.
    pData->lUserScore = 1000;
    pData->lUserInsure = 50;
    // The own record said 1234567 and no bank amount: the changes are added.
    SendAndSettle(MDM_GR_USER, SUB_GR_USER_SCORE, RoomWire::UserScore(kOwnUserID, 1234567 + 300, 20));
    EXPECT_EQ(1300, pData->lUserScore);
    EXPECT_EQ(70, pData->lUserInsure);
    // The user's item in the room does take the new total as sent; only the lobby's record works
    // by difference.
    EXPECT_EQ(1234867, User(kOwnUserID)->GetUserScore());

    // Another user's score leaves the lobby's records alone.
    SendAndSettle(MDM_GR_USER, SUB_GR_USER_SCORE, RoomWire::UserScore(kOwnUserID + 1, 5));
    EXPECT_EQ(1300, pData->lUserScore);
}

TEST_F(RoomUsers, TheFriendMarkerMakesAFriendWhenTheRightAsksForIt)
{
    RoomWire::tagPeerUser marked = Other(2002, L"老朋友");
    marked.bFriendMark = true;
    RoomWire::tagPeerUser unmarked = Other(2003, L"陌生人");
    // Both users enter under the same right, so the marker alone makes the difference between
    // them. The next test keeps the marker and drops the right.
    ASSERT_NE(nullptr, ServeWith({marked, unmarked}, 0, UR_TAKE_FRIEND_MARK));
    EXPECT_EQ(CP_FRIEND, User(2002)->GetUserCompanion());
    EXPECT_EQ(CP_NORMAL, User(2003)->GetUserCompanion());
}

TEST_F(RoomUsers, TheFriendMarkerWithoutTheRightIsNoFriend)
{
    RoomWire::tagPeerUser marked = Other(2002, L"老朋友");
    marked.bFriendMark = true;
    ASSERT_NE(nullptr, ServeWith({marked}));
    EXPECT_EQ(CP_NORMAL, User(2002)->GetUserCompanion());
}

TEST_F(RoomUsers, UsersEnteringAServingRoomAreAnnounced)
{
    CRoomView* pView = ServeWith({Other(2002, L"先来者")});
    ASSERT_NE(pView, nullptr);
    EXPECT_EQ(std::wstring::npos, ChatText().find(L"先来者")) << "no enter line before serving";
    // The same kind of record as the one sent before serving, but now it must produce a chat line.
    // Without this difference, entering a full room would flood the chat with everybody already
    // there.
    SendAndSettle(MDM_GR_USER, SUB_GR_USER_ENTER, RoomWire::User(Other(2004, L"后来者")));
    EXPECT_NE(std::wstring::npos, ChatText().find(L"后来者"));
    EXPECT_EQ(3u, m_pFrame->GetGameListStore().FindServer(kServerID)->GetGameServer().dwOnLineCount);
}

TEST_F(RoomUsers, AppointmentUsersAreListedInTheAppointmentList)
{
    // Only this user has the match switch set, so the single row shows that the list is filtered
    // and not a copy of the user list.
    RoomWire::tagPeerUser challenger = Other(2002, L"约战者");
    challenger.cbMatchSwitch = 1;
    CRoomView* pView = ServeWith({challenger, Other(2003, L"路人")}, SR_APPOINTMENT);
    ASSERT_NE(pView, nullptr);
    CUserListControl& appointments = pView->GetAppointmentList();
    ASSERT_EQ(1, appointments.GetItemCount());
    // A row's item data is the address of the user's item, so this compares the user itself and
    // not the text shown.
    EXPECT_EQ(reinterpret_cast<DWORD_PTR>(User(2002)), appointments.GetItemData(0));
    EXPECT_TRUE(appointments.IsWindowVisible());
    // The four fixed columns follow the three of every list.
    EXPECT_EQ(USER_LIST_FIXED_COLUMN + 4, appointments.GetDescribeColumnCount());
}

TEST_F(RoomUsers, TheUserListTakesEveryColumnButTheThird)
{
    CRoomView* pView = ServeWith({});
    ASSERT_NE(pView, nullptr);
    CUserListControl& list = pView->GetUserListControl();
    // The script's five columns, the third ("游戏ID", kind 1) left out.
    EXPECT_EQ(5, pView->GetColumnCount());
    // Five columns less one leaves four, after the fixed ones. The count does not say which column
    // is missing, so the loop looks for the game ID in each place.
    ASSERT_EQ(USER_LIST_FIXED_COLUMN + 4, list.GetDescribeColumnCount());
    for (int i = 0; i < list.GetDescribeColumnCount(); ++i)
        EXPECT_NE(UD_GAME_ID, list.GetColumnDataDescribe(i)) << "column " << i;
}

TEST_F(RoomUsers, TableStatusReachesTheGrid)
{
    CRoomView* pView = ServeWith({});
    ASSERT_NE(pView, nullptr);
    CTableGridView& grid = pView->GetTableGridView();
    // Entries go to tables by position, starting at table 0, with the flags in the order locked,
    // playing, appointment. The first three set one flag each, so a mix-up of fields would show.
    // Table 4 has no entry and must stay clear.
    SendAndSettle(MDM_GR_STATUS, SUB_GR_TABLE_INFO,
                  RoomWire::TableInfo({{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1, 1}}));
    EXPECT_TRUE(grid.GetLockerFlag(0));
    EXPECT_FALSE(grid.GetPlayFlag(0));
    EXPECT_TRUE(grid.GetPlayFlag(1));
    EXPECT_FALSE(grid.GetLockerFlag(1));
    EXPECT_TRUE(grid.GetAppointmentFlag(2));
    EXPECT_TRUE(grid.GetPlayFlag(3) && grid.GetLockerFlag(3) && grid.GetAppointmentFlag(3));
    EXPECT_FALSE(grid.GetPlayFlag(4));

    // A single update names its table, here 11, well past the four covered by the list above.
    SendAndSettle(MDM_GR_STATUS, SUB_GR_TABLE_STATUS, RoomWire::Bytes(tagTableStatusUpdate{11, {0, 1, 0}}));
    EXPECT_TRUE(grid.GetPlayFlag(11));
    // Table 1 was playing since the full list, so this shows that an update also takes flags away.
    SendAndSettle(MDM_GR_STATUS, SUB_GR_TABLE_STATUS, RoomWire::Bytes(tagTableStatusUpdate{1, {0, 0, 0}}));
    EXPECT_FALSE(grid.GetPlayFlag(1));
}

// A game whose table art or level table cannot be read is offered for repair, and the
// room closes either way.
TEST_F(RoomUsers, UnreadableTablesOrLevelsOfferTheRepairAndCloseTheRoom)
{
    const struct
    {
        const char* pszName;
        bool bArtMissing;
        WORD wServerType;
        int nAnswer;
        std::wstring strQuestion;
    } cases[] = {
        {"NoTableArtYes", true, GAME_GENRE_GOLD, IDYES, L"游戏资源文件加载失败或者格式错误，是否现在进行修复？"},
        {"NoTableArtNo", true, GAME_GENRE_GOLD, IDNO, L"游戏资源文件加载失败或者格式错误，是否现在进行修复？"},
        // Not a gold room: the level file must exist in the game's folder.
        {"NoLevelFileYes", false, 2, IDYES, L"游戏等级配置读取失败或者格式错误，是否现在进行修复？"},
    };
    // The peer keeps its requests over the rounds, so each round waits for one logon more than the
    // last. Waiting for a first logon again would succeed at once on the old one.
    size_t nLogons = 0;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        // Boxes and downloads are counted from zero in each round; what the previous case left
        // would break the counts of one below.
        m_Kit.Boxes.clear();
        m_Kit.Downloads.clear();
        m_Kit.m_nYesNoAnswer = c.nAnswer;
        CRoomView* pView = EnterRoom();
        ASSERT_NE(pView, nullptr);
        // The folder has to be changed after the view exists and before the peer answers the
        // logon, because the art is needed once the server's configuration arrives. The folder
        // named here holds no art.
        if (c.bArtMissing)
            pView->GetTableGridView().GetTableArtwork()->SetWorkDirectory((m_strWorkFolder + L"\\none").c_str());
        ASSERT_TRUE(WaitForRequest(MDM_GR_LOGON, SUB_GR_LOGON_USERID, ++nLogons));
        m_Peer.Send(MDM_GR_LOGON, SUB_GR_LOGON_SUCCESS, RoomWire::LogonSuccess(0, 0));
        m_Peer.Send(MDM_GR_CONFIG, SUB_GR_CONFIG_SERVER,
                    RoomWire::ServerConfig(kTableCount, kChairCount, c.wServerType, 0));
        m_Peer.Send(MDM_GR_CONFIG, SUB_GR_CONFIG_LEVEL);
        // The room closes by itself after the question is answered, so the view pointer from
        // EnterRoom must not be used past this point.
        ASSERT_TRUE(WaitFor([&] { return Room() == nullptr; }));
        ASSERT_EQ(1u, m_Kit.Boxes.size());
        EXPECT_EQ(c.strQuestion, m_Kit.Boxes[0].strText);
        EXPECT_EQ(UINT(MB_ICONERROR | MB_YESNO), m_Kit.Boxes[0].uType);
        EXPECT_EQ(m_pFrame->m_hWnd, m_Kit.Boxes[0].hOwner) << "owned by the main window";
        // The answer decides only about the download. It has to name the game and the server,
        // since the room that knew them is gone by then.
        if (c.nAnswer == IDYES)
        {
            ASSERT_EQ(1u, m_Kit.Downloads.size());
            EXPECT_EQ(std::wstring(kKindName), m_Kit.Downloads[0].strKindName);
            EXPECT_EQ(std::wstring(kClientProgram), m_Kit.Downloads[0].strProcessName);
            EXPECT_EQ(kGameID, m_Kit.Downloads[0].wGameID);
            EXPECT_EQ(kServerID, m_Kit.Downloads[0].wServerID);
        }
        else
        {
            EXPECT_TRUE(m_Kit.Downloads.empty());
        }
        // Wait for the old connection to end before the next round enters a room, or that round
        // could run against the peer while it still holds this one.
        ASSERT_TRUE(WaitFor([&] { return !m_Peer.IsConnected(); }));
    }
}

TEST_F(RoomUsers, AWhisperWindowFlipsFriendAndDetestAndADetestedNeighbourIsReported)
{
    // The own user needs a table before the others arrive, because a detested user is reported
    // only as a neighbour at that table.
    m_Own.wTableID = 2;
    m_Own.wChairID = 0;
    m_Own.cbUserStatus = US_SIT;
    CRoomView* pView = ServeWith({Other(2002, L"讨厌鬼"), Other(2003, L"好朋友")});
    ASSERT_NE(pView, nullptr);
    IClientUserItem* pDetested = User(2002);
    IClientUserItem* pFriend = User(2003);

    // The message carries the address of the user's item, and the result is read back from that
    // same item.
    pView->SendMessage(WM_WHISPER_TOGGLE_DETEST, reinterpret_cast<WPARAM>(pDetested));
    EXPECT_EQ(CP_DETEST, pDetested->GetUserCompanion());
    pView->SendMessage(WM_WHISPER_TOGGLE_FRIEND, reinterpret_cast<WPARAM>(pFriend));
    EXPECT_EQ(CP_FRIEND, pFriend->GetUserCompanion());
    pView->SendMessage(WM_WHISPER_TOGGLE_FRIEND, reinterpret_cast<WPARAM>(pFriend));
    EXPECT_EQ(CP_NORMAL, pFriend->GetUserCompanion()) << "a second flip undoes the first";
    // Whatever is no user of this room is left alone.
    tagClientUserData nobody{};
    // An address that belongs to no user, and to an object of another type. The room has to find
    // it among its own users before using it as one. There is no check after the call: getting
    // past it is the test.
    pView->SendMessage(WM_WHISPER_TOGGLE_FRIEND, reinterpret_cast<WPARAM>(&nobody));

    // Without LimitDetest a detested user may sit at the own table.
    m_ParameterGlobal.bLimitDetest = 0;
    // The detested user takes a chair next to the own one, yet no request may follow. He then gets
    // up again, so that sitting down below is a new event under the changed setting.
    SendAndSettle(MDM_GR_USER, SUB_GR_USER_STATUS, RoomWire::UserStatus(2002, 2, 1, US_SIT));
    EXPECT_EQ(0u, m_Peer.CountRequests(MDM_GR_USER, SUB_GR_USER_REPULSE_SIT));
    SendAndSettle(MDM_GR_USER, SUB_GR_USER_STATUS, RoomWire::UserStatus(2002, INVALID_TABLE, INVALID_CHAIR, US_FREE));

    m_ParameterGlobal.bLimitDetest = 1;
    // An ordinary user sits down at the same table first. With one request in the end, the setting
    // is shown to act on detested users and not on every neighbour.
    m_Peer.Send(MDM_GR_USER, SUB_GR_USER_STATUS, RoomWire::UserStatus(2003, 2, 3, US_SIT));
    SendAndSettle(MDM_GR_USER, SUB_GR_USER_STATUS, RoomWire::UserStatus(2002, 2, 1, US_SIT));
    ASSERT_TRUE(WaitForRequest(MDM_GR_USER, SUB_GR_USER_REPULSE_SIT));
    EXPECT_EQ(1u, m_Peer.CountRequests(MDM_GR_USER, SUB_GR_USER_REPULSE_SIT)) << "only for the detested one";
    tagPeerRequest repulse;
    ASSERT_TRUE(m_Peer.LastRequest(MDM_GR_USER, SUB_GR_USER_REPULSE_SIT, repulse));
    EXPECT_EQ(WireVerdict::Accepted, repulse.Verdict);
    tagUserRepulseSit request{};
    // Copied out of the byte buffer instead of cast, so the structure's alignment does not matter.
    std::memcpy(&request, repulse.Data.data(), sizeof(request));
    // The seat in the request is the detested user's, table 2 and chair 1, not the own chair 0.
    // The two user IDs say who asks and who is to go.
    EXPECT_EQ(2, request.wTableID);
    EXPECT_EQ(1, request.wChairID);
    EXPECT_EQ(kOwnUserID, request.dwUserID);
    EXPECT_EQ(2002u, request.dwRepulseUserID);
    // The room only asks the server. Until a new status arrives, the user keeps the seat in the
    // grid.
    EXPECT_EQ(pDetested, pView->GetTableGridView().GetClientUserItem(2, 1)) << "the seat shows all the same";
}

TEST_F(RoomUsers, AGameOfOneBigTableShowsOnlyTheOwnUserAndHidesTheList)
{
    // Enters and serves in two steps, unlike ServeWith, because the table art has to be swapped in
    // between, before the configuration makes the grid load it.
    CRoomView* pView = EnterRoom();
    ASSERT_NE(pView, nullptr);
    pView->GetTableGridView().GetTableArtwork()->SetWorkDirectory(WriteEnterGameArt().c_str());
    tagRoomScript script;
    script.wChairCount = 1;
    script.Users = {m_Own, Other(2002, L"其他人"), Other(2003, L"路人")};
    ASSERT_TRUE(ServeRoom(script));
    EXPECT_EQ(1, pView->GetTableGridView().GetTableCount()) << "one chair with an enter box: one table";
    CUserListControl& list = pView->GetUserListControl();
    // The peer sends three users, and the list shows one while the manager still holds three: the
    // others are left out of the display, not out of the room.
    ASSERT_EQ(1, list.GetItemCount());
    EXPECT_EQ(reinterpret_cast<DWORD_PTR>(pView->GetMeUserItem()), list.GetItemData(0));
    EXPECT_EQ(3u, pView->GetUserManager()->GetActiveUserCount());
    EXPECT_TRUE(pView->IsUserListHidden());
    EXPECT_FALSE(list.IsWindowVisible());
    // The toggle keeps it hidden in such a game.
    pView->SendMessage(WM_COMMAND, 1037);
    EXPECT_TRUE(pView->IsUserListHidden());
}

TEST_F(RoomUsers, TheRightsMessageReplacesTheUserRight)
{
    CRoomView* pView = ServeWith({}, 0, UR_CANNOT_LOOKON);
    ASSERT_NE(pView, nullptr);
    EXPECT_EQ(UR_CANNOT_LOOKON, pView->GetUserRight());
    // The new right shares nothing with the one given at logon. Expecting exactly the new value
    // shows that the old one is dropped and not combined with it.
    SendAndSettle(MDM_GR_CONFIG, SUB_GR_CONFIG_USER_RIGHT, RoomWire::Bytes(tagRoomUserRight{UR_CANNOT_WISPER}));
    EXPECT_EQ(UR_CANNOT_WISPER, pView->GetUserRight());
}
} // namespace RoomTest
