// What the room refuses: every message against the table's rule before a handler sees it,
// and indexes the room does not have in the handlers. A refused message is logged once,
// changes nothing, and never costs the connection. And which messages of the table have
// no handler yet.
#include <winsock2.h>
#include <windows.h>

#include "tests/foyer/room/view/RoomViewTestSupport.h"

#include "shared/RoomMessageTable.h"
#include "shared/wire/Handshake.h"
#include "tests/support/WindowTest.h"
#include "tests/support/WireCoverage.h"

namespace RoomTest
{
namespace
{
using RoomRefusal = RoomViewTest;

// What a refused message must leave as it was.
struct tagRoomSnapshot
{
    DWORD dwServiceStatus;
    DWORD dwUserCount;
    int nListRows;
    DWORD dwUserRight;
    BYTE cbColumnCount;
    std::vector<DWORD> Seats;   // user ids of every chair, table by table
    std::vector<int> Tables;    // playing, locked and appointment flags per table
    std::wstring strNickName;   // of user 2002
    SCORE lScore;               // of user 2002
    WORD wTableID;              // of user 2002

    bool operator==(const tagRoomSnapshot&) const = default;
};

tagRoomSnapshot Snapshot(CRoomView* pView)
{
    tagRoomSnapshot snapshot{};
    snapshot.dwServiceStatus = pView->GetServiceStatus();
    snapshot.dwUserCount = pView->GetUserManager()->GetActiveUserCount();
    snapshot.nListRows = pView->GetUserListControl().GetItemCount();
    snapshot.dwUserRight = pView->GetUserRight();
    snapshot.cbColumnCount = pView->GetColumnCount();
    CTableGridView& grid = pView->GetTableGridView();
    for (WORD t = 0; t < grid.GetTableCount(); ++t)
    {
        for (WORD c = 0; c < grid.GetChairCount(); ++c)
        {
            IClientUserItem* pItem = grid.GetClientUserItem(t, c);
            snapshot.Seats.push_back(pItem != nullptr ? pItem->GetUserID() : 0);
        }
        snapshot.Tables.push_back(grid.GetPlayFlag(t) * 4 + grid.GetLockerFlag(t) * 2 + grid.GetAppointmentFlag(t));
    }
    if (IClientUserItem* pItem = pView->GetUserManager()->SearchUserByUserID(2002))
    {
        snapshot.strNickName = pItem->GetNickName();
        snapshot.lScore = pItem->GetUserScore();
        snapshot.wTableID = pItem->GetTableID();
    }
    return snapshot;
}

std::vector<BYTE> Resized(std::vector<BYTE> bytes, size_t nSize)
{
    bytes.resize(nSize, 0);
    return bytes;
}

RoomWire::tagPeerUser Seated(DWORD dwUserID, WORD wTableID, WORD wChairID)
{
    RoomWire::tagPeerUser user;
    user.dwUserID = dwUserID;
    user.strNickName = L"挑事者";
    user.wTableID = wTableID;
    user.wChairID = wChairID;
    user.cbUserStatus = US_SIT;
    return user;
}
} // namespace

// A handler whose message the table does not know would see nothing; a message of the
// table without a handler passes by. The gaps are the messages of the room's later work.
TEST(RoomServerMessages, EveryHandlerHasItsRuleAndTheGapsAreTheLaterWork)
{
    const std::vector<std::string> expected = {
        "1/200 tagRoomUpdateNotify: no handler",
        "2/102 count + tagPropertyInfo[]: no handler",
        "3/201 tagRoomChatHead + text: no handler",
        "3/202 tagRoomExpression: no handler",
        "3/203 tagRoomChatHead + text: no handler",
        "3/204 tagRoomExpression: no handler",
        "3/301 tagPropertyEffect: no handler",
        "3/302 tagPropertyMessageHead + text: no handler",
        "3/303 ignored: no handler",
        "3/304 tagMemberOrderUpdate: no handler",
        "3/305 tagTrumpetMessage: no handler",
        "3/306 tagRoomRequestFailure + text: no handler",
        "6/9 tagServerOptionNotice: no handler",
        "7/400 fee: no handler",
        "7/401 tagMatchNumber: no handler",
        "7/406 tagMatchStatus: no handler",
        "7/408 tagMatchDesc: no handler",
        "7/409 tagMatchAwards: no handler",
        "7/421 value: no handler",
        "7/422 ticket needed: no handler",
        "300/1 logon elsewhere: no handler",
        "1000/1 tagSystemMessageHead + text: no handler",
        "1000/2 tagActionMessageHead + text + actions: no handler",
    };
    EXPECT_EQ(expected, KivTest::WireCoverageGaps(GetRoomClientTable(), CRoomView::ServerMessages(),
                                                  WireReceiver::Client));
}

TEST_F(RoomRefusal, MalformedOrOutOfRangeMessagesAreLoggedAndChangeNothing)
{
    CRoomView* pView = EnterRoom();
    ASSERT_NE(pView, nullptr);
    tagRoomScript script;
    script.Users = {OwnUser(), Seated(2002, 1, 0)};
    ASSERT_TRUE(ServeRoom(script));
    SendAndSettle(MDM_GR_STATUS, SUB_GR_TABLE_INFO, RoomWire::TableInfo({{0, 1, 0}, {1, 0, 0}}));
    const tagRoomSnapshot before = Snapshot(pView);
    ASSERT_EQ(2u, before.dwUserCount);

    const std::vector<BYTE> columns = RoomWire::Columns({RoomWire::Column(60, 3, L"名"), RoomWire::Column(60, 30, L"币")});
    std::vector<BYTE> countedWrong = RoomWire::TableInfo({{0, 0, 0}, {0, 0, 0}, {0, 0, 0}});
    countedWrong[0] = 2;
    const struct
    {
        const char* pszName;
        WORD wMain;
        WORD wSub;
        std::vector<BYTE> Data;
        std::wstring strLogged;
    } cases[] = {
        {"SuccessShort", MDM_GR_LOGON, SUB_GR_LOGON_SUCCESS, std::vector<BYTE>(7), L"refused 1/100 size 7 too-short"},
        {"ColumnsOneByteLong", MDM_GR_CONFIG, SUB_GR_CONFIG_COLUMN, Resized(columns, columns.size() + 1),
         L"refused 2/100 size 70 wrong-size"},
        {"ConfigShort", MDM_GR_CONFIG, SUB_GR_CONFIG_SERVER, std::vector<BYTE>(9), L"refused 2/101 size 9 too-short"},
        {"RightShort", MDM_GR_CONFIG, SUB_GR_CONFIG_USER_RIGHT, std::vector<BYTE>(3), L"refused 2/104 size 3 too-short"},
        {"UserShort", MDM_GR_USER, SUB_GR_USER_ENTER, Resized(RoomWire::User(Seated(2005, 2, 0)), 610),
         L"refused 3/100 size 610 too-short"},
        {"UserAtTableBeyondTheRoom", MDM_GR_USER, SUB_GR_USER_ENTER, RoomWire::User(Seated(2005, kTableCount, 0)),
         L"refused 3/100 size 623 out-of-range"},
        {"UserOnChairBeyondTheTable", MDM_GR_USER, SUB_GR_USER_ENTER, RoomWire::User(Seated(2005, 0, kChairCount)),
         L"refused 3/100 size 623 out-of-range"},
        {"ScoreShort", MDM_GR_USER, SUB_GR_USER_SCORE, Resized(RoomWire::UserScore(2002, 1), 55),
         L"refused 3/101 size 55 too-short"},
        {"StatusShort", MDM_GR_USER, SUB_GR_USER_STATUS, Resized(RoomWire::UserStatus(2002, 2, 0, US_SIT), 29),
         L"refused 3/102 size 29 too-short"},
        {"StatusAtTableBeyondTheRoom", MDM_GR_USER, SUB_GR_USER_STATUS,
         RoomWire::UserStatus(2002, 500, 0, US_SIT), L"refused 3/102 size 30 out-of-range"},
        {"StatusOnChairBeyondTheTable", MDM_GR_USER, SUB_GR_USER_STATUS,
         RoomWire::UserStatus(2002, 3, 9, US_SIT), L"refused 3/102 size 30 out-of-range"},
        {"TablesMoreThanTheRoom", MDM_GR_STATUS, SUB_GR_TABLE_INFO,
         RoomWire::TableInfo(std::vector<tagTableStatus>(kTableCount + 1, tagTableStatus{1, 1, 1})),
         L"refused 4/100 size 41 out-of-range"},
        {"TablesCountedWrong", MDM_GR_STATUS, SUB_GR_TABLE_INFO, countedWrong, L"refused 4/100 size 11 bad-count"},
        {"TableBeyondTheRoom", MDM_GR_STATUS, SUB_GR_TABLE_STATUS,
         RoomWire::Bytes(tagTableStatusUpdate{kTableCount, {1, 1, 1}}), L"refused 4/101 size 5 out-of-range"},
        {"TableStatusLong", MDM_GR_STATUS, SUB_GR_TABLE_STATUS, std::vector<BYTE>(6, 1),
         L"refused 4/101 size 6 too-long"},
        {"ChallengeShort", SOCKET_CHALLENGE, SOCKET_CHALLENGE, std::vector<BYTE>(3),
         L"refused 65534/65534 size 3 too-short"},
    };
    const int nAnswers = m_Peer.ChallengeAnswers();
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        const size_t nBefore = Refusals().size();
        SendAndSettle(c.wMain, c.wSub, c.Data);
        const std::vector<std::wstring> refusals = Refusals();
        ASSERT_EQ(nBefore + 1, refusals.size()) << "logged once";
        EXPECT_EQ(KivTest::Utf8(c.strLogged), KivTest::Utf8(refusals.back()));
        EXPECT_TRUE(before == Snapshot(pView));
        EXPECT_TRUE(m_Peer.IsConnected());
    }
    EXPECT_EQ(nAnswers, m_Peer.ChallengeAnswers()) << "a malformed challenge is not answered";
    EXPECT_TRUE(m_Kit.Boxes.empty());
}

TEST_F(RoomRefusal, MessagesOutOfTheirTimeAreIgnored)
{
    CRoomView* pView = EnterRoom();
    ASSERT_NE(pView, nullptr);
    ASSERT_TRUE(WaitForRequest(MDM_GR_LOGON, SUB_GR_LOGON_USERID));
    // Users and a finish before the logon success count for nothing.
    m_Peer.Send(MDM_GR_USER, SUB_GR_USER_ENTER, RoomWire::User(OwnUser()));
    SendAndSettle(MDM_GR_LOGON, SUB_GR_LOGON_FINISH, {});
    EXPECT_EQ(ROOM_STATUS_LOGON_SENT, pView->GetServiceStatus());
    EXPECT_EQ(0u, pView->GetUserManager()->GetActiveUserCount());

    tagRoomScript script;
    script.Users = {OwnUser()};
    ASSERT_TRUE(ServeRoom(script));
    // A second logon success or finish while serving changes nothing.
    m_Peer.Send(MDM_GR_LOGON, SUB_GR_LOGON_SUCCESS, RoomWire::LogonSuccess(0xFFFFFFFF, 0xFFFFFFFF));
    SendAndSettle(MDM_GR_LOGON, SUB_GR_LOGON_FINISH, {});
    EXPECT_EQ(ROOM_STATUS_SERVING, pView->GetServiceStatus());
    EXPECT_EQ(0u, pView->GetUserRight());
    EXPECT_EQ(0u, pView->GetMasterRight());
    EXPECT_EQ(1u, m_Peer.CountRequests(MDM_GR_USER, SUB_GR_USER_RULE));
    EXPECT_TRUE(Refusals().empty());
}

TEST_F(RoomRefusal, UnhandledMessagesOfTheTablePassByWithoutClosingTheLink)
{
    CRoomView* pView = EnterRoom();
    ASSERT_NE(pView, nullptr);
    tagRoomScript script;
    script.Users = {OwnUser()};
    ASSERT_TRUE(ServeRoom(script));
    m_Peer.Send(MDM_GR_MATCH, SUB_GR_MATCH_STATUS, std::vector<BYTE>(1, 2));
    m_Peer.Send(999, 1, std::vector<BYTE>(4, 0));
    SendAndSettle(MDM_GF_GAME, 5, std::vector<BYTE>(32, 7));
    EXPECT_TRUE(Refusals().empty());
    EXPECT_EQ(ROOM_STATUS_SERVING, pView->GetServiceStatus());
    EXPECT_TRUE(m_Peer.IsConnected());
}
} // namespace RoomTest
