// The room's side of the channel over the scripted room peer: what a game client is fed
// when it is ready, what it hears as the users at the own table change, the server's game
// traffic relayed to it within one packet, and the client's requests taken through the
// channel's table. A recording port stands where the launcher's channel is.
#include <winsock2.h>
#include <windows.h>

#include "tests/foyer/room/view/RoomViewTestSupport.h"

#include "lobby/room/RoomViewChannelPort.h"
#include "lobby/room/res/RoomDialogsResource.h"
#include "shared/ChannelMessageTable.h"
#include "shared/ChannelRecords.h"
#include "tests/support/WireCoverage.h"

#include <algorithm>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

namespace RoomTest
{
namespace
{
// A packet as the port was handed it. The struct keeps its own copy of the bytes, so a test can
// read them long after the room's send call has returned.
struct tagChannelPacket
{
    WORD wMainCmdID;
    WORD wSubCmdID;
    std::vector<BYTE> Data;
    bool bCommand;
};

using CCommandList = std::vector<std::pair<WORD, WORD>>;

// Stands in for the launcher's channel: each send is appended to Packets and answered with
// success, so the room never meets a failing channel here. Nothing is delivered and nothing is
// checked on the way in; ExpectClientTakesAll judges the recorded packets afterwards.
class CRecordingPort : public IRoomChannelPort
{
public:
    bool IsGameClientRunning() override { return m_bRunning; }
    bool SendProcessData(WORD wMainCmdID, WORD wSubCmdID, void* pData, WORD wDataSize) override
    {
        // The bytes are copied during the call, because the room may build a record on its stack
        // and pass a pointer that is no longer valid once the call returns.
        const BYTE* pcbData = static_cast<const BYTE*>(pData);
        Packets.push_back({wMainCmdID, wSubCmdID, std::vector<BYTE>(pcbData, pcbData + wDataSize), false});
        return true;
    }
    bool SendProcessData(WORD wMainCmdID, WORD wSubCmdID) override
    {
        Packets.push_back({wMainCmdID, wSubCmdID, {}, false});
        return true;
    }
    // Commands land in the same list as data packets, so the order between the two kinds is kept
    // and Commands() shows both.
    bool SendProcessCommand(WORD wMainCmdID, WORD wSubCmdID, void* pData, WORD wDataSize) override
    {
        const BYTE* pcbData = static_cast<const BYTE*>(pData);
        Packets.push_back({wMainCmdID, wSubCmdID, std::vector<BYTE>(pcbData, pcbData + wDataSize), true});
        return true;
    }

    // Reduces the recording to main/sub pairs in sending order. Comparing the whole list at once
    // catches a missing packet, an extra one and a swapped pair with a single assertion.
    CCommandList Commands() const
    {
        CCommandList commands;
        for (const tagChannelPacket& packet : Packets)
            commands.emplace_back(packet.wMainCmdID, packet.wSubCmdID);
        return commands;
    }

    // The room asks for this through IsGameClientRunning. Tests set it to false to show that the
    // same server message then sends nothing to the client.
    bool m_bRunning = true;
    std::vector<tagChannelPacket> Packets;
};

// Reads a packet's data as one fixed-size record. A wrong size is reported with EXPECT, since
// gtest's ASSERT macros cannot be used in a function that returns a value. The copy is cut to the
// smaller of the two sizes, so a short packet leaves the rest of the record zero and is not read
// past its end.
template <class T>
T RecordOf(const std::vector<BYTE>& data)
{
    T record{};
    EXPECT_EQ(sizeof(T), data.size());
    std::memcpy(&record, data.data(), std::min(sizeof(T), data.size()));
    return record;
}

template <class T>
std::vector<BYTE> Bytes(const T& record)
{
    return RoomWire::Bytes(record);
}

// Builds what travels inside a socket packet on the channel: the main and sub number of the game
// message, then its payload. The head takes 4 bytes, which is why a payload of 10229 is logged
// further down as size 10233.
std::vector<BYTE> SocketPacket(WORD wMain, WORD wSub, const std::vector<BYTE>& payload = {})
{
    const tagIPCSocketPacketHead head{wMain, wSub};
    std::vector<BYTE> bytes(sizeof(head) + payload.size());
    std::memcpy(bytes.data(), &head, sizeof(head));
    // An empty vector may return a null data pointer, which memcpy must not be given even for zero
    // bytes.
    if (!payload.empty())
        std::memcpy(bytes.data() + sizeof(head), payload.data(), payload.size());
    return bytes;
}

// Fills a payload with bytes that differ from their neighbours, so a shifted or truncated copy
// does not compare equal. Each byte is 13 more than the last and wraps at 256: Pattern(6, 4) gives
// 4, 17, 30, 43, 56, 69. The seed is also the first byte.
std::vector<BYTE> Pattern(size_t nSize, BYTE cbSeed)
{
    std::vector<BYTE> bytes(nSize);
    for (size_t i = 0; i < nSize; ++i)
        bytes[i] = BYTE(cbSeed + i * 13);
    return bytes;
}

RoomWire::tagPeerUser Seated(DWORD dwUserID, LPCWSTR pszNickName, WORD wTableID, WORD wChairID, BYTE cbStatus)
{
    return OtherUser(dwUserID, pszNickName, wTableID, wChairID, cbStatus);
}

// Fixture for the channel tests: it puts the room on the scripted peer, gives it m_Port in place
// of the launcher's channel and offers helpers to read both ends, the packets to the client and
// the requests to the server.
class RoomChannel : public RoomViewTest
{
protected:
    // The room served with the own user and others; the recording port in place.
    CRoomView* Serve(RoomWire::tagPeerUser own, const std::vector<RoomWire::tagPeerUser>& others,
                     DWORD dwServerRule = 0, DWORD dwUserRight = 0)
    {
        // The port is set after the room has been served, so nothing the room did while entering
        // shows up in Packets. The result may be null, which is why callers assert on it before
        // going on.
        CRoomView* pView = EnterAndServe(own, others, dwServerRule, dwUserRight);
        if (pView != nullptr)
            pView->SetChannelPort(&m_Port);
        return pView;
    }
    // The own user at table 2, chair 0.
    CRoomView* ServeSeated(const std::vector<RoomWire::tagPeerUser>& others)
    {
        // OwnUser() comes unseated, so table, chair and status are all set here. Tests rely on
        // table 2 being the own table when they place others at 2 (same table) or at 3 and 4
        // (elsewhere).
        RoomWire::tagPeerUser own = OwnUser();
        own.wTableID = 2;
        own.wChairID = 0;
        own.cbUserStatus = US_SIT;
        return Serve(own, others);
    }

    // Every packet the room sent the client is one the client's table takes.
    void ExpectClientTakesAll()
    {
        for (const tagChannelPacket& packet : m_Port.Packets)
            EXPECT_EQ(WireVerdict::Accepted,
                      GetChannelClientTable().Check(packet.wMainCmdID, packet.wSubCmdID, WireReceiver::Client,
                                                    packet.Data.data(), packet.Data.size(), nullptr))
                << packet.wMainCmdID << "/" << packet.wSubCmdID << " of " << packet.Data.size() << " bytes";
    }

    // Lists the users announced to the client, in sending order. The size check keeps the head
    // from being copied out of a packet too short to hold it; such a packet is left out of the
    // list.
    std::vector<DWORD> EnteredUsers()
    {
        std::vector<DWORD> users;
        for (const tagChannelPacket& packet : m_Port.Packets)
            if (packet.wMainCmdID == IPC_MAIN_USER && packet.wSubCmdID == IPC_SUB_USER_ENTER &&
                packet.Data.size() >= sizeof(tagIPCUserInfoHead))
            {
                tagIPCUserInfoHead head{};
                std::memcpy(&head, packet.Data.data(), sizeof(head));
                users.push_back(head.UserHead.dwUserID);
            }
        return users;
    }

    // The requests a client message led to: a marker of a game message sub 0xBEEF follows it
    // through the room, and everything before the marker's arrival is the message's.
    std::vector<tagPeerRequest> RequestsOf(CRoomView* pView, WORD wMain, WORD wSub, const std::vector<BYTE>& data,
                                           bool& bResult)
    {
        // Both counts are taken before the message goes in. The peer's list grows over the whole
        // test and holds the markers of earlier calls, so the wait below has to be for one marker
        // more than there were.
        const size_t nBefore = m_Peer.Requests().size();
        const size_t nMarkers = m_Peer.CountRequests(MDM_GF_GAME, kMarkerSub);
        // An empty vector is passed as a null pointer with size zero, the form of a message
        // without data.
        bResult = pView->TakeClientMessage(wMain, wSub, data.empty() ? nullptr : data.data(), WORD(data.size()));
        const std::vector<BYTE> marker = SocketPacket(MDM_GF_GAME, kMarkerSub);
        // The marker takes the same way through the room as the message did. Once it has reached
        // the peer, anything the message caused has arrived too, so an empty result really means
        // that nothing was sent, without waiting for a timeout.
        EXPECT_TRUE(pView->TakeClientMessage(IPC_MAIN_SOCKET, IPC_SUB_SOCKET_SEND, marker.data(), WORD(marker.size())));
        EXPECT_TRUE(WaitForRequest(MDM_GF_GAME, kMarkerSub, nMarkers + 1));
        std::vector<tagPeerRequest> requests = m_Peer.Requests();
        // Cuts off what was there before the call, then drops the marker at the end. With 5
        // requests before and a message that causes one, the list holds 7: the first 5 are erased,
        // the last is popped and one is returned.
        requests.erase(requests.begin(), requests.begin() + ptrdiff_t(std::min(nBefore, requests.size())));
        if (!requests.empty())
            requests.pop_back();
        return requests;
    }

    // No case in this file may use this sub number for a game message of its own. Its request
    // would be taken for the marker and the wait would end too early.
    static constexpr WORD kMarkerSub = 0xBEEF;
    CRecordingPort m_Port;
};
} // namespace

// Compares the lobby's channel table with the messages the room has handlers for. A message added
// to the table without a handler adds a line to the gaps and fails here. The two expected gaps are
// main 2, which the room also refuses as unknown when a client sends it.
TEST(RoomClientMessages, TheRoomHandlesEveryClientMessageButTheLaunchersOwn)
{
    const std::vector<std::string> expected = {"2/1 announcement: no handler", "2/2 closing: no handler"};
    EXPECT_EQ(expected,
              KivTest::WireCoverageGaps(GetChannelLobbyTable(), CRoomView::ClientMessages(), WireReceiver::Server));
}

TEST_F(RoomChannel, AClientThatJustAnnouncedItselfGetsTheTablesTheRoomAndNoUsersWhileUnseated)
{
    // The own user has no table while 2002 sits at table 1, so a room that sent users regardless
    // of table would show up as an extra 4/100 packet. The rule and the right 0x44 are looked for
    // again in the attribute record below.
    CRoomView* pView = Serve(OwnUser(), {Seated(2002, L"牛魔王", 1, 0, US_SIT)}, SR_ALLOW_DYNAMIC_JOIN, 0x44);
    ASSERT_NE(pView, nullptr);
    // With false the client gets the level, column and item tables ahead of the room's attribute;
    // with true, as in the next test, these three are left out. The closing 3/104 comes last in
    // both.
    pView->OnEventProcessReady(false);
    const CCommandList expected = {{3, 100}, {3, 101}, {3, 103}, {3, 102}, {3, 104}};
    ASSERT_EQ(expected, m_Port.Commands());
    ExpectClientTakesAll();

    // The room's columns as its server gave them; no items came.
    const std::vector<BYTE>& columns = m_Port.Packets[1].Data;
    // A table packet is one count byte followed by that many records, with no padding between
    // them. Five columns therefore take 1 + 5 records' worth of bytes.
    ASSERT_EQ(1u + 5 * sizeof(tagColumnItem), columns.size());
    EXPECT_EQ(5, columns[0]);
    tagColumnItem second{};
    // The second record starts at an odd offset behind the count byte, so it is copied out and not
    // read through a cast pointer.
    std::memcpy(&second, columns.data() + 1 + sizeof(tagColumnItem), sizeof(second));
    EXPECT_EQ(100, second.cbColumnWidth);
    EXPECT_STREQ(L"用户名", second.szColumnName);
    // An empty table is still sent, as a lone zero count byte.
    EXPECT_EQ(std::vector<BYTE>{0}, m_Port.Packets[2].Data);
    const std::vector<BYTE>& levels = m_Port.Packets[0].Data;
    ASSERT_FALSE(levels.empty());
    // The number of levels is not fixed here; the packet only has to be as long as its own count
    // byte says.
    EXPECT_EQ(1u + levels[0] * sizeof(tagLevelItem), levels.size());

    const tagIPCServerAttribute attribute = RecordOf<tagIPCServerAttribute>(m_Port.Packets[3].Data);
    // An unseated user is told with the invalid table and chair numbers, not with zeros, since 0
    // is a real table and a real chair.
    EXPECT_EQ(INVALID_TABLE, attribute.wTableID);
    EXPECT_EQ(INVALID_CHAIR, attribute.wChairID);
    EXPECT_EQ(kOwnUserID, attribute.dwUserID);
    EXPECT_EQ(0x44u, attribute.dwUserRight);
    EXPECT_EQ(kKindID, attribute.wKindID);
    EXPECT_EQ(kServerID, attribute.wServerID);
    EXPECT_EQ(GAME_GENRE_GOLD, attribute.wServerType);
    EXPECT_EQ(SR_ALLOW_DYNAMIC_JOIN, attribute.dwServerRule);
    EXPECT_STREQ(kServerName, attribute.szServerName);
    EXPECT_TRUE(m_Port.Packets[4].Data.empty());
}

TEST_F(RoomChannel, ARunningClientGetsTheRoomAndItsTablesUsersPlayersBeforeLookersOn)
{
    // A looker-on enters before the other player, and users of other tables are about.
    CRoomView* pView = ServeSeated({Seated(2002, L"旁观者", 2, 1, US_LOOKON), Seated(2003, L"对手", 2, 1, US_READY),
                                    Seated(2004, L"邻桌", 3, 0, US_SIT), Seated(2005, L"邻桌看客", 3, 0, US_LOOKON)});
    ASSERT_NE(pView, nullptr);
    IFoyerUserManager* pManager = pView->GetUserManager();
    std::vector<DWORD> players;
    std::vector<DWORD> lookers;
    std::vector<DWORD> order;
    // Walks the manager's list until it returns null and notes the order. Users at table 2 are
    // split into players and lookers-on, which gives the order the client should see.
    for (WORD i = 0; IClientUserItem* pItem = pManager->EnumUserItem(i); ++i)
    {
        order.push_back(pItem->GetUserID());
        if (pItem->GetTableID() == 2)
            (pItem->GetUserStatus() == US_LOOKON ? lookers : players).push_back(pItem->GetUserID());
    }
    // Checks the setup itself. If the manager already listed the player ahead of the looker-on,
    // sending in plain list order would pass too and the test would prove nothing.
    ASSERT_LT(std::find(order.begin(), order.end(), 2002), std::find(order.begin(), order.end(), 2003))
        << "the manager's order puts the looker-on first";
    // The two players are the own user and 2003. The client is told of its own user as well, hence
    // three 4/100 packets with the looker-on.
    ASSERT_EQ(2u, players.size());
    ASSERT_EQ(1u, lookers.size());

    pView->OnEventProcessReady(true);
    const CCommandList expected = {{3, 102}, {4, 100}, {4, 100}, {4, 100}, {3, 104}};
    ASSERT_EQ(expected, m_Port.Commands());
    ExpectClientTakesAll();
    std::vector<DWORD> sent = players;
    sent.insert(sent.end(), lookers.begin(), lookers.end());
    EXPECT_EQ(sent, EnteredUsers());

    const tagIPCServerAttribute attribute = RecordOf<tagIPCServerAttribute>(m_Port.Packets[0].Data);
    EXPECT_EQ(2, attribute.wTableID);
    EXPECT_EQ(0, attribute.wChairID);
    // A user's record as the room holds it, with the nickname behind it.
    const std::vector<BYTE>& looker = m_Port.Packets[3].Data;
    tagIPCUserInfoHead head{};
    std::memcpy(&head, looker.data(), sizeof(head));
    EXPECT_EQ(2002u, head.UserHead.dwUserID);
    EXPECT_EQ(882002u, head.UserHead.dwGameID);
    EXPECT_EQ(US_LOOKON, head.UserHead.cbUserStatus);
    EXPECT_EQ(1, head.UserHead.wChairID);
    tagIPCDataDescribe describe{};
    // Behind the fixed head comes a describe record with a type and a size, then the data itself.
    // The name has three characters, so with its terminator it takes 4 * 2 = 8 bytes, and the size
    // counts the terminator.
    ASSERT_GE(looker.size(), sizeof(head) + sizeof(describe) + 8);
    std::memcpy(&describe, looker.data() + sizeof(head), sizeof(describe));
    EXPECT_EQ(DTP_IPC_NICK_NAME, describe.wDataDescribe);
    EXPECT_EQ(8, describe.wDataSize);
    EXPECT_EQ(0, std::memcmp(looker.data() + sizeof(head) + sizeof(describe), L"旁观者", 8));
}

TEST_F(RoomChannel, TheClientHearsOfTheUsersOfTheOwnTableAndOfNobodyElse)
{
    CRoomView* pView = ServeSeated({Seated(2002, L"看客", 2, 3, US_LOOKON), Seated(2003, L"新手", INVALID_TABLE,
                                                                                 INVALID_CHAIR, US_FREE),
                                    Seated(2004, L"邻桌", 3, 0, US_SIT), Seated(2005, L"路人", INVALID_TABLE,
                                                                               INVALID_CHAIR, US_FREE)});
    ASSERT_NE(pView, nullptr);

    // What the client should hear after a step. The table, chair and status are compared for enter
    // and status packets; for a score packet only the user ID is, so the score step leaves them
    // zero.
    struct tagExpected
    {
        WORD wSub; // 0: nothing
        DWORD dwUserID;
        WORD wTableID;
        WORD wChairID;
        BYTE cbStatus;
    };
    // The steps run in order against one room and build on each other. User 2003 must sit down in
    // the first step for the second to be a change in place, and 2002 is still at table 2 when the
    // own user moves to table 5, which makes its leaving something the client no longer hears of.
    // A new step has to fit the state left by those before it.
    const struct
    {
        const char* pszStep;
        WORD wSub;
        std::vector<BYTE> Message;
        tagExpected Expected;
    } kSteps[] = {
        {"another user sits down at the own table", SUB_GR_USER_STATUS, RoomWire::UserStatus(2003, 2, 1, US_SIT),
         {IPC_SUB_USER_ENTER, 2003, 2, 1, US_SIT}},
        {"a status change in place at the own table", SUB_GR_USER_STATUS, RoomWire::UserStatus(2003, 2, 1, US_READY),
         {IPC_SUB_USER_STATUS, 2003, 2, 1, US_READY}},
        {"a move straight from another table to the own one", SUB_GR_USER_STATUS,
         RoomWire::UserStatus(2004, 2, 2, US_SIT), {0, 0, 0, 0, 0}},
        {"a user leaves the own table", SUB_GR_USER_STATUS,
         RoomWire::UserStatus(2004, INVALID_TABLE, INVALID_CHAIR, US_FREE),
         {IPC_SUB_USER_STATUS, 2004, INVALID_TABLE, INVALID_CHAIR, US_FREE}},
        {"a user sits down at another table", SUB_GR_USER_STATUS, RoomWire::UserStatus(2005, 4, 0, US_SIT),
         {0, 0, 0, 0, 0}},
        {"a status change at another table", SUB_GR_USER_STATUS, RoomWire::UserStatus(2005, 4, 0, US_READY),
         {0, 0, 0, 0, 0}},
        {"a score at the own table, a looker-on's", SUB_GR_USER_SCORE, RoomWire::UserScore(2002, 5000, 7),
         {IPC_SUB_USER_SCORE, 2002, 0, 0, 0}},
        {"a score at another table", SUB_GR_USER_SCORE, RoomWire::UserScore(2005, 10), {0, 0, 0, 0, 0}},
        {"a player of the own table leaves the room", SUB_GR_USER_STATUS,
         RoomWire::UserStatus(2003, 2, 1, US_NULL), {IPC_SUB_USER_STATUS, 2003, INVALID_TABLE, INVALID_CHAIR, US_NULL}},
        {"a player of another table leaves the room", SUB_GR_USER_STATUS, RoomWire::UserStatus(2005, 4, 0, US_NULL),
         {0, 0, 0, 0, 0}},
        {"the own user moves to another table", SUB_GR_USER_STATUS, RoomWire::UserStatus(kOwnUserID, 5, 1, US_SIT),
         {IPC_SUB_USER_STATUS, kOwnUserID, 5, 1, US_SIT}},
        {"the old table is no longer the own table", SUB_GR_USER_STATUS, RoomWire::UserStatus(2002, 2, 3, US_NULL),
         {0, 0, 0, 0, 0}},
    };
    for (const auto& step : kSteps)
    {
        SCOPED_TRACE(step.pszStep);
        // Cleared for each step, so that the packet looked at below is at index 0 and nothing from
        // an earlier step counts.
        m_Port.Packets.clear();
        SendAndSettle(MDM_GR_USER, step.wSub, step.Message);
        if (step.Expected.wSub == 0)
        {
            EXPECT_EQ(CCommandList{}, m_Port.Commands());
            continue;
        }
        ASSERT_EQ((CCommandList{{IPC_MAIN_USER, step.Expected.wSub}}), m_Port.Commands());
        ExpectClientTakesAll();
        const std::vector<BYTE>& data = m_Port.Packets[0].Data;
        if (step.Expected.wSub == IPC_SUB_USER_ENTER)
        {
            ASSERT_GE(data.size(), sizeof(tagIPCUserInfoHead));
            tagIPCUserInfoHead head{};
            std::memcpy(&head, data.data(), sizeof(head));
            EXPECT_EQ(step.Expected.dwUserID, head.UserHead.dwUserID);
            EXPECT_EQ(step.Expected.wTableID, head.UserHead.wTableID);
            EXPECT_EQ(step.Expected.wChairID, head.UserHead.wChairID);
            EXPECT_EQ(step.Expected.cbStatus, head.UserHead.cbUserStatus);
        }
        else if (step.Expected.wSub == IPC_SUB_USER_STATUS)
        {
            const tagIPCUserStatus status = RecordOf<tagIPCUserStatus>(data);
            EXPECT_EQ(step.Expected.dwUserID, status.dwUserID);
            EXPECT_EQ(step.Expected.wTableID, status.wTableID);
            EXPECT_EQ(step.Expected.wChairID, status.wChairID);
            EXPECT_EQ(step.Expected.cbStatus, status.cbUserStatus);
        }
        else
        {
            const tagIPCUserScore score = RecordOf<tagIPCUserScore>(data);
            EXPECT_EQ(step.Expected.dwUserID, score.dwUserID);
            // The two amounts come from the one score step that expects a packet, the looker-on's
            // with 5000 and 7. Another such step would need them in the table.
            EXPECT_EQ(5000, score.UserScore.lUserScore);
            EXPECT_EQ(7, score.UserScore.lUserInsure);
        }
    }
}

TEST_F(RoomChannel, TheServersGameTrafficReachesARunningClientWithinOnePacket)
{
    CRoomView* pView = ServeSeated({});
    ASSERT_NE(pView, nullptr);
    // The largest payload that still fits, 10228 bytes. With the 4-byte head the relayed packet is
    // 10232 bytes, and one byte more is refused as a whole, not split.
    const std::vector<BYTE> full = Pattern(IPC_SOCKET_PAYLOAD_MAX, 3);

    // Relaying depends on more than the main number. A bank message goes to the client only if its
    // first byte is 1; with 0, or with no data, it stays in the lobby without a refusal. The
    // distribution notice arrives under the user main and is passed on under the frame main. An
    // oversized message logs nothing while no client runs, so its size matters only when there is
    // someone to relay it to.
    const struct
    {
        const char* pszCase;
        bool bRunning;
        WORD wMain;
        WORD wSub;
        std::vector<BYTE> Data;
        WORD wRelayedMain; // 0: not relayed
        WORD wRelayedSub;
        std::wstring strLogged;
    } kCases[] = {
        {"a game message that fills a packet", true, MDM_GF_GAME, 7, full, MDM_GF_GAME, 7, L""},
        {"a game message one byte larger", true, MDM_GF_GAME, 7, Pattern(IPC_SOCKET_PAYLOAD_MAX + 1, 1), 0, 0,
         L"refused 200/7 size 10229 too-long"},
        {"a frame message", true, MDM_GF_FRAME, 3, Pattern(20, 9), MDM_GF_FRAME, 3, L""},
        {"a frame message one byte larger than a packet", true, MDM_GF_FRAME, 3, Pattern(10229, 9), 0, 0,
         L"refused 100/3 size 10229 too-long"},
        {"an empty game message", true, MDM_GF_GAME, 1, {}, MDM_GF_GAME, 1, L""},
        {"the answer to a game's bank query", true, MDM_GR_INSURE, 2, std::vector<BYTE>{1, 2, 3}, MDM_GR_INSURE, 2, L""},
        {"a bank message of the lobby's own", true, MDM_GR_INSURE, 2, std::vector<BYTE>{0, 2, 3}, 0, 0, L""},
        {"an empty bank message", true, MDM_GR_INSURE, 2, {}, 0, 0, L""},
        {"the distribution notice", true, MDM_GR_USER, SUB_GR_USER_FRAME_RELAY, Pattern(6, 4), MDM_GF_FRAME,
         SUB_GR_USER_FRAME_RELAY, L""},
        {"a game message while no client runs", false, MDM_GF_GAME, 7, full, 0, 0, L""},
        {"a large one while no client runs", false, MDM_GF_GAME, 7, Pattern(10229, 1), 0, 0, L""},
    };
    for (const auto& c : kCases)
    {
        SCOPED_TRACE(c.pszCase);
        m_Port.Packets.clear();
        m_Port.m_bRunning = c.bRunning;
        // The refusal log grows through the test, so its length is noted first and only the
        // entries added by this case are compared. An empty strLogged demands that none were
        // added.
        const size_t nRefusals = Refusals().size();
        SendAndSettle(c.wMain, c.wSub, c.Data);
        const std::vector<std::wstring> refusals = Refusals();
        const std::vector<std::wstring> logged(refusals.begin() + ptrdiff_t(nRefusals), refusals.end());
        EXPECT_EQ(c.strLogged.empty() ? std::vector<std::wstring>{} : std::vector<std::wstring>{c.strLogged}, logged);
        if (c.wRelayedMain == 0)
        {
            EXPECT_EQ(CCommandList{}, m_Port.Commands());
            continue;
        }
        ASSERT_EQ((CCommandList{{IPC_MAIN_SOCKET, IPC_SUB_SOCKET_RECV}}), m_Port.Commands());
        ExpectClientTakesAll();
        // The whole relayed packet is compared, head and payload, so a wrong main or sub inside it
        // fails as well as a damaged byte.
        EXPECT_EQ(SocketPacket(c.wRelayedMain, c.wRelayedSub, c.Data), m_Port.Packets[0].Data);
    }
    EXPECT_TRUE(pView->GetTableGridView().GetWaitDistribute()) << "the distribution notice covers the grid";
}

// A click on the own table as a whole brings the game client to the front; a looker-on's
// click does not.
TEST_F(RoomChannel, AClickOnTheOwnTableActivatesTheClient)
{
    CRoomView* pView = ServeSeated({});
    ASSERT_NE(pView, nullptr);
    m_Port.Packets.clear();
    static_cast<ITableGridViewSink*>(pView)->OnTableLeftClick(2, 100);
    EXPECT_EQ((CCommandList{{IPC_MAIN_CONTROL, IPC_SUB_ACTIVE_FRAME}}), m_Port.Commands());
    // The user already sits there, so the click must not turn into a request for a seat.
    EXPECT_EQ(0u, m_Peer.CountRequests(MDM_GR_USER, SUB_GR_USER_SITDOWN));
}

TEST_F(RoomChannel, ANewUserRightReachesARunningClientOnly)
{
    CRoomView* pView = ServeSeated({});
    ASSERT_NE(pView, nullptr);
    SendAndSettle(MDM_GR_CONFIG, SUB_GR_CONFIG_USER_RIGHT, Bytes(tagRoomUserRight{0x1234}));
    ASSERT_EQ((CCommandList{{IPC_MAIN_CONFIG, IPC_SUB_USER_RIGHT}}), m_Port.Commands());
    EXPECT_EQ(0x1234u, RecordOf<tagIPCUserRight>(m_Port.Packets[0].Data).dwUserRight);

    m_Port.Packets.clear();
    m_Port.m_bRunning = false;
    SendAndSettle(MDM_GR_CONFIG, SUB_GR_CONFIG_USER_RIGHT, Bytes(tagRoomUserRight{0x5678}));
    EXPECT_EQ(CCommandList{}, m_Port.Commands());
    // With no client running the packet is skipped, but the room still takes the new right for
    // itself.
    EXPECT_EQ(0x5678u, pView->GetUserRight());
}

TEST_F(RoomChannel, TheClientsMessagesReachTheServerOnlyInTheFormTheTablesAllow)
{
    CRoomView* pView = ServeSeated({Seated(2002, L"对手", 2, 1, US_SIT)});
    ASSERT_NE(pView, nullptr);
    // 32 characters, which with the terminator exactly fill the 33 passed to lstrcpynW below; that
    // count includes the terminator.
    const std::wstring strToken = L"0123456789ABCDEF0123456789ABCDEF";
    tagGlobalUserData* pUserData = m_GlobalUserInfo.GetGlobalUserData();
    lstrcpynW(pUserData->szPassToken, strToken.c_str(), ARRAYSIZE(pUserData->szPassToken));

    // The client's query carries activity 0 and an arbitrary token. What the server must get is
    // the second record, with activity 1 and the lobby's own token, so the room may not pass on
    // either field as the client filled it.
    tagGameBankQuery query{};
    query.cbActivity = 0;
    lstrcpynW(query.szPassToken, L"任意", 33);
    tagGameBankQuery completed{};
    completed.cbActivity = 1;
    lstrcpynW(completed.szPassToken, strToken.c_str(), 33);

    tagIPCPropertyMessage trumpet{};
    trumpet.wPropertyIndex = IPC_PROPERTY_TRUMPET;
    trumpet.dwTrumpetColor = 0x00112233;
    lstrcpynW(trumpet.szTrumpetContent, L"游戏里喊话", 256);
    // The request the server should get for the trumpet above, with the game client named as its
    // area. It is zeroed first because the case compares all its bytes, including the fields not
    // set here.
    tagTrumpetRequest request{};
    request.cbRequestArea = TRUMPET_AREA_GAME_CLIENT;
    request.wPropertyIndex = IPC_PROPERTY_TRUMPET;
    request.dwTrumpetColor = 0x00112233;
    lstrcpynW(request.szTrumpetContent, L"游戏里喊话", 256);

    struct tagSent
    {
        WORD wMain;
        WORD wSub;
        std::vector<BYTE> Data;
    };
    const std::vector<BYTE> payload = Pattern(40, 5);
    // In the 1/1 rows the outer numbers are the channel's and the inner ones the server's. A
    // packet that does not fit the channel is logged as 1/1 with its full size; one whose content
    // is refused is logged with the inner numbers and the payload size, such as 9/9 size 40. A
    // true result means that the message was taken, not that something was sent: a kick of an
    // absent user is taken and causes no request.
    const struct
    {
        const char* pszCase;
        WORD wMain;
        WORD wSub;
        std::vector<BYTE> Data;
        bool bResult;
        std::vector<tagSent> Sent;
        std::wstring strLogged;
    } kCases[] = {
        {"a game message of the head alone", 1, 1, SocketPacket(200, 3), true, {{200, 3, {}}}, L""},
        {"a game message", 1, 1, SocketPacket(200, 3, payload), true, {{200, 3, payload}}, L""},
        {"a frame message", 1, 1, SocketPacket(100, 1, payload), true, {{100, 1, payload}}, L""},
        {"the largest game message", 1, 1, SocketPacket(200, 4, Pattern(10228, 1)), true,
         {{200, 4, Pattern(10228, 1)}}, L""},
        {"a game message past a packet", 1, 1, SocketPacket(200, 4, Pattern(10229, 1)), false, {},
         L"refused 1/1 size 10233 too-long"},
        {"a socket packet without its head", 1, 1, std::vector<BYTE>(3), false, {}, L"refused 1/1 size 3 too-short"},
        {"a message no server takes", 1, 1, SocketPacket(9, 9, payload), false, {}, L"refused 9/9 size 40 unknown"},
        {"the bank query", 1, 1, SocketPacket(5, 1, Bytes(query)), true, {{5, 1, Bytes(completed)}}, L""},
        {"a short bank query", 1, 1, SocketPacket(5, 1, Pattern(60, 0)), false, {}, L"refused 5/1 size 60 too-short"},
        {"an empty bank query", 1, 1, SocketPacket(5, 1), false, {}, L"refused 5/1 size 0 too-short"},
        {"a relation for someone not in the room", 4, 103, Bytes(tagIPCUserAttrib{9999, CP_FRIEND, {}}), true, {}, L""},
        {"a relation the lobby does not have", 4, 103, Bytes(tagIPCUserAttrib{2002, 3, {}}), false, {},
         L"refused 4/103 size 8 out-of-range"},
        {"a short relation", 4, 103, std::vector<BYTE>(7), false, {}, L"refused 4/103 size 7 too-short"},
        {"a kick", 4, 105, Bytes(tagIPCKickUser{2002}), true, {{3, 8, Bytes(tagRoomUserID{2002})}}, L""},
        {"a kick of someone not in the room", 4, 105, Bytes(tagIPCKickUser{9999}), true, {}, L""},
        {"a long kick", 4, 105, std::vector<BYTE>(5), false, {}, L"refused 4/105 size 5 too-long"},
        {"a table search with data", 4, 106, std::vector<BYTE>(1), false, {}, L"refused 4/106 size 1 too-long"},
        {"an item request", 5, 100, std::vector<BYTE>(68), true, {}, L""},
        {"a short item request", 5, 100, std::vector<BYTE>(67), false, {}, L"refused 5/100 size 67 too-short"},
        {"another item message", 5, 7, std::vector<BYTE>(10), true, {}, L""},
        {"a trumpet", 5, 104, Bytes(trumpet), true, {{3, 305, Bytes(request)}}, L""},
        {"a short trumpet", 5, 104, std::vector<BYTE>(587), false, {}, L"refused 5/104 size 587 too-short"},
        {"leaving a match", 6, 100, {}, true, {{7, 402, {}}}, L""},
        {"leaving a match with data", 6, 100, std::vector<BYTE>(1), false, {}, L"refused 6/100 size 1 too-long"},
        {"the launcher's announcement", 2, 1, {}, false, {}, L"refused 2/1 size 0 unknown"},
        {"an unknown main", 7, 1, {}, false, {}, L"refused 7/1 size 0 unknown"},
        {"an unknown sub", 4, 107, {}, false, {}, L"refused 4/107 size 0 unknown"},
    };
    for (const auto& c : kCases)
    {
        SCOPED_TRACE(c.pszCase);
        const size_t nRefusals = Refusals().size();
        bool bResult = false;
        const std::vector<tagPeerRequest> requests = RequestsOf(pView, c.wMain, c.wSub, c.Data, bResult);
        EXPECT_EQ(c.bResult, bResult);
        const std::vector<std::wstring> refusals = Refusals();
        const std::vector<std::wstring> logged(refusals.begin() + ptrdiff_t(nRefusals), refusals.end());
        EXPECT_EQ(c.strLogged.empty() ? std::vector<std::wstring>{} : std::vector<std::wstring>{c.strLogged}, logged);
        // Fatal for this test, because the loop below indexes both lists with the same counter.
        ASSERT_EQ(c.Sent.size(), requests.size());
        for (size_t i = 0; i < requests.size(); ++i)
        {
            EXPECT_EQ(c.Sent[i].wMain, requests[i].Command.wMainCmdID);
            EXPECT_EQ(c.Sent[i].wSub, requests[i].Command.wSubCmdID);
            EXPECT_EQ(c.Sent[i].Data, requests[i].Data);
            // The form of the request is also judged by the peer, besides the comparison with the
            // expected bytes.
            EXPECT_EQ(WireVerdict::Accepted, requests[i].Verdict);
        }
    }
    // None of the cases may put up a message box, refused messages included.
    EXPECT_TRUE(m_Kit.Boxes.empty());
}

// The companion file itself is not written here: it lives beside the test programs, where
// the lobby's end-to-end runs would read it.
TEST_F(RoomChannel, ARelationChosenInTheGameIsTakenByTheRoomAndToldBackToTheClient)
{
    CRoomView* pView = ServeSeated({Seated(2002, L"对手", 2, 1, US_SIT), Seated(2003, L"邻桌", 4, 0, US_SIT)});
    ASSERT_NE(pView, nullptr);
    for (DWORD dwUserID : {DWORD(2002), DWORD(2003)})
    {
        SCOPED_TRACE(dwUserID);
        m_Port.Packets.clear();
        const tagIPCUserAttrib attrib{dwUserID, CP_FRIEND, {}};
        ASSERT_TRUE(pView->TakeClientMessage(IPC_MAIN_USER, IPC_SUB_USER_ATTRIB, &attrib, WORD(sizeof(attrib))));
        IClientUserItem* pItem = pView->GetUserManager()->SearchUserByUserID(dwUserID);
        ASSERT_NE(pItem, nullptr);
        // Checked for both users: the relation is stored in the room wherever the user sits, and
        // the table matters only for telling the client.
        EXPECT_EQ(CP_FRIEND, pItem->GetUserCompanion());
        // Only a user at the own table is told back.
        if (dwUserID == 2002)
        {
            ASSERT_EQ((CCommandList{{IPC_MAIN_USER, IPC_SUB_USER_ATTRIB}}), m_Port.Commands());
            const tagIPCUserAttrib told = RecordOf<tagIPCUserAttrib>(m_Port.Packets[0].Data);
            EXPECT_EQ(2002u, told.dwUserID);
            EXPECT_EQ(CP_FRIEND, told.cbCompanion);
        }
        else
        {
            EXPECT_EQ(CCommandList{}, m_Port.Commands());
        }
    }
}

TEST_F(RoomChannel, ANewCustomFaceAtTheOwnTableReachesTheClientWhole)
{
    CRoomView* pView = ServeSeated({Seated(2002, L"对手", 2, 1, US_SIT), Seated(2003, L"邻桌", 4, 0, US_SIT)});
    ASSERT_NE(pView, nullptr);
    tagCustomFaceInfo face{};
    face.dwDataSize = sizeof(face);
    // Gives the pixels varied values so that a moved or cut image is noticed. The product wraps at
    // 32 bits, its upper 24 bits become the colour and the top byte is set: pixel 0 is 0xFF000000,
    // pixel 1 is 0xFF9E3779.
    for (DWORD i = 0; i < KIV_CUSTOM_FACE_PIXELS; ++i)
        face.dwCustomFace[i] = 0xFF000000u | (i * 2654435761u >> 8);

    // The user at the other table goes first. Packets is not cleared in between, so anything sent
    // for 2003 would also break the exact list expected for 2002.
    pView->UpdateUserCustomFace(2003, 5, face);
    EXPECT_EQ(CCommandList{}, m_Port.Commands()) << "another table's user";

    pView->UpdateUserCustomFace(2002, 9, face);
    ASSERT_EQ((CCommandList{{IPC_MAIN_USER, IPC_SUB_CUSTOM_FACE}}), m_Port.Commands());
    ExpectClientTakesAll();
    const tagIPCUserCustomFace sent = RecordOf<tagIPCUserCustomFace>(m_Port.Packets[0].Data);
    EXPECT_EQ(2002u, sent.dwUserID);
    EXPECT_EQ(9u, sent.dwCustomID);
    EXPECT_EQ(0, std::memcmp(&face, &sent.CustomFaceInfo, sizeof(face)));
}

TEST_F(RoomChannel, TheServersItemMessagesReachARunningClientOnly)
{
    CRoomView* pView = ServeSeated({Seated(2002, L"送花人", 2, 1, US_SIT)});
    ASSERT_NE(pView, nullptr);
    // The two values differ so that a swap between them on the way to the client is noticed. The
    // effect names its users by ID alone, and the nickname checked below has to be looked up in
    // the room.
    const tagPropertyEffect effect{2, 0x0101, 0x0202, 2002, kOwnUserID};
    tagTrumpetMessage trumpet{};
    trumpet.wPropertyIndex = IPC_PROPERTY_TRUMPET;
    trumpet.dwSendUserID = 2002;
    lstrcpynW(trumpet.szSendNickName, L"送花人", 32);
    lstrcpynW(trumpet.szTrumpetContent, L"喇叭响了", 256);
    for (bool bRunning : {false, true})
    {
        SCOPED_TRACE(bRunning ? "running" : "no client");
        m_Port.Packets.clear();
        m_Port.m_bRunning = bRunning;
        pView->TellClientPropertyUse(effect);
        // The notice is passed with its length of four characters, and the client's record must
        // still read as a terminated string.
        pView->TellClientPropertyNotice(77, L"道具公告", 4);
        pView->TellClientTrumpet(trumpet);
        if (!bRunning)
        {
            EXPECT_EQ(CCommandList{}, m_Port.Commands());
            continue;
        }
        ASSERT_EQ((CCommandList{{5, 101}, {5, 102}, {5, 104}}), m_Port.Commands());
        ExpectClientTakesAll();
        const tagIPCPropertyUse use = RecordOf<tagIPCPropertyUse>(m_Port.Packets[0].Data);
        EXPECT_EQ(0x0202, use.wSecondValue);
        EXPECT_EQ(0x0101, use.wFirstValue);
        EXPECT_STREQ(L"送花人", use.szSourceNickName) << "the source's nickname from the room's users";
        EXPECT_STREQ(L"道具公告", RecordOf<tagIPCPropertyNotice>(m_Port.Packets[1].Data).szNotice);
        EXPECT_STREQ(L"喇叭响了", RecordOf<tagIPCPropertyMessage>(m_Port.Packets[2].Data).szTrumpetContent);
    }
}

TEST_F(RoomChannel, TheClientsTableSearchOpensTheRoomsSearchWindowOnce)
{
    CRoomView* pView = ServeSeated({});
    ASSERT_NE(pView, nullptr);
    ASSERT_TRUE(pView->TakeClientMessage(IPC_MAIN_USER, IPC_SUB_SEARCH_TABLE, nullptr, 0));
    HWND hSearch = nullptr;
    // The window is waited for, since it need not be there yet when TakeClientMessage returns. The
    // handle found is kept for the comparison after the second request.
    ASSERT_TRUE(WaitFor([&] {
        hSearch = DialogWith(IDC_SEARCH_ALL_NULL);
        return hSearch != nullptr;
    })) << "the search window shows";
    ASSERT_TRUE(pView->TakeClientMessage(IPC_MAIN_USER, IPC_SUB_SEARCH_TABLE, nullptr, 0));
    // The second request is taken as well, but must lead to the same window and not to a new one.
    EXPECT_EQ(hSearch, DialogWith(IDC_SEARCH_ALL_NULL)) << "made once";
}

// In a room of 100 chairs a table, only a user with a master order may kick from a game.
class RoomChannelHundredChairs : public RoomChannel, public ::testing::WithParamInterface<BYTE>
{
};

// Runs once for each master order. Despite the name it covers both outcomes: with 0 the kick is
// stopped in the room with a message box, with 1 it goes to the server.
TEST_P(RoomChannelHundredChairs, RefuseAKickFromAUserWithoutMasterOrder)
{
    const BYTE cbMasterOrder = GetParam();
    // The room is entered and served by hand, because the table size has to come from a script.
    // Serve is not used, so m_Port is not set; the test looks only at requests and message boxes.
    CRoomView* pView = EnterRoom();
    ASSERT_NE(pView, nullptr);
    tagRoomScript script;
    script.wTableCount = 2;
    script.wChairCount = MAX_CHAIR;
    RoomWire::tagPeerUser own = OwnUser();
    own.cbMasterOrder = cbMasterOrder;
    script.Users = {own, Seated(2002, L"对手", 0, 50, US_SIT)};
    ASSERT_TRUE(ServeRoom(script));
    // Makes sure the script's chair count reached the grid. In a smaller room the refusal would
    // not apply and the test would be about something else.
    ASSERT_EQ(MAX_CHAIR, pView->GetTableGridView().GetChairCount());
    const size_t nBoxes = m_Kit.Boxes.size();
    bool bResult = false;
    const std::vector<tagPeerRequest> requests =
        RequestsOf(pView, IPC_MAIN_USER, IPC_SUB_KICK_USER, Bytes(tagIPCKickUser{2002}), bResult);
    // True in both runs: the message is well formed and was handled, even when the answer to the
    // user is a refusal.
    EXPECT_TRUE(bResult);
    if (cbMasterOrder == 0)
    {
        EXPECT_TRUE(requests.empty());
        // Counted from before the kick, so a box put up while entering the room does not matter.
        // Exactly one more must have appeared.
        ASSERT_EQ(nBoxes + 1, m_Kit.Boxes.size());
        EXPECT_EQ(L"很抱歉，百人游戏不许踢人！", m_Kit.Boxes.back().strText);
        EXPECT_EQ(UINT(MB_ICONQUESTION), m_Kit.Boxes.back().uType & MB_ICONMASK);
        EXPECT_EQ(0u, m_Kit.Boxes.back().nElapse);
    }
    else
    {
        EXPECT_EQ(nBoxes, m_Kit.Boxes.size());
        ASSERT_EQ(1u, requests.size());
        EXPECT_EQ(MDM_GR_USER, requests[0].Command.wMainCmdID);
        EXPECT_EQ(SUB_GR_USER_KICK_USER, requests[0].Command.wSubCmdID);
        EXPECT_EQ(Bytes(tagRoomUserID{2002}), requests[0].Data);
    }
}

INSTANTIATE_TEST_SUITE_P(MasterOrder, RoomChannelHundredChairs, ::testing::Values(BYTE(0), BYTE(1)),
                         [](const ::testing::TestParamInfo<BYTE>& info) {
                             // Names the two runs in the test output, where the parameter would
                             // otherwise show only as an index.
                             return info.param == 0 ? std::string("WithoutOrder") : std::string("WithOrder");
                         });
} // namespace RoomTest
