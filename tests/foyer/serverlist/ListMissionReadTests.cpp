// What the server-list mission takes from main-2 messages, and what it refuses whole.
#include <winsock2.h>
#include <windows.h>

#include "tests/foyer/serverlist/ServerListTestSupport.h"

#include "lobby/shell/ListMission.h"
#include "shared/ServerMessageTable.h"
#include "tests/support/WireCoverage.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace
{
using Events = std::vector<std::string>;

// Drives the mission directly, with no manager and no link: Read hands it one message body at a
// time, and the tests then look at the return value, the store's contents and the sink's event
// lines. SetUp must attach the sink before the first message, or the inserts would leave no lines.
class ListReadTest : public testing::Test
{
protected:
    CGameListStore m_Store;
    CRecordingListSink m_Sink;
    CListMission m_Mission;

    void SetUp() override { m_Store.SetGameListSink(&m_Sink); }

    // Returns the mission's own verdict: false for a malformed message, true for one taken or
    // ignored. The data comes in by value because the handler wants a non-const pointer; a caller
    // can therefore send the same bytes again. An empty vector goes in as a null pointer with size
    // 0. The size travels as a WORD, so a body must stay below 65536 bytes.
    bool Read(WORD wSubCmdID, std::vector<BYTE> data, WORD wMainCmdID = MDM_GP_SERVER_LIST)
    {
        TCP_Command command{wMainCmdID, wSubCmdID};
        return m_Mission.OnEventMissionRead(command, data.empty() ? nullptr : data.data(), WORD(data.size()));
    }

    // A category 1, kind 5 and server 7 (10 of 100 online).
    void ReadSmallList()
    {
        // Category 2 is sent along so that the mission has no match area of its own to add.
        ASSERT_TRUE(Read(SUB_GP_LIST_TYPE, Bytes<tagGameCategory>({MakeCategory(1), MakeCategory(2)})));
        ASSERT_TRUE(Read(SUB_GP_LIST_KIND, Bytes<tagGameKind>({MakeKind(5, 1)})));
        // The room is the kind's sole one, so kind 5 shows 10 online as well.
        ASSERT_TRUE(Read(SUB_GP_LIST_SERVER, Bytes<tagGameServer>({MakeServer(7, 5, 0, L"普通房", 10, 100)})));
        // Drops the insert lines, so that a test can compare the whole event list with what its
        // own messages caused.
        m_Sink.Events.clear();
    }
};

// Works on a copy, so the caller's full message stays usable. A size above the original would pad
// with zero bytes instead of cutting.
std::vector<BYTE> Cut(std::vector<BYTE> bytes, size_t size)
{
    bytes.resize(size);
    return bytes;
}
} // namespace

// Each bad message is refused whole and changes nothing; the next good one still works.
TEST_F(ListReadTest, BadMessagesAreRefusedWholeAndLoseNothing)
{
    ReadSmallList();
    // Cut to 147 bytes, this still holds a complete kind 6 and one stray byte. Storing record by
    // record before checking the size would leave kind 6 behind and raise the kind count to 2.
    const auto kinds = Bytes<tagGameKind>({MakeKind(6, 1), MakeKind(8, 1)});
    // 2 bytes of count and two items of 6 make 14 bytes, so the rows below try 13 and 15. Kind 5
    // exists, so a first item applied too early would show as 77.
    const auto twoCounts = CountBytes({{5, 77}, {7, 88}});
    // The sizes lie right beside valid ones, where a check that rounds or compares with "at least"
    // would let them through. A room entry, for instance, is a WORD and a DWORD, 6 bytes, and is
    // tried with 5 and 7.
    const struct
    {
        const char* name;
        WORD sub;
        std::vector<BYTE> data;
    } cases[] = {
        {"kinds of 147 bytes", SUB_GP_LIST_KIND, Cut(kinds, 147)},
        {"two kinds and a byte", SUB_GP_LIST_KIND, Cut(kinds, 146 * 2 - 1)},
        {"types of 71 bytes", SUB_GP_LIST_TYPE, Cut(Bytes<tagGameCategory>({MakeCategory(3), MakeCategory(4)}), 71)},
        {"nodes of 73 bytes", SUB_GP_LIST_NODE, Cut(Bytes<tagGameGroup>({MakeGroup(9, 5), MakeGroup(10, 5)}), 73)},
        {"pages of 75 bytes", SUB_GP_LIST_PAGE, Cut(Bytes<tagGameListPage>({MakePage(1, 5, 0), MakePage(2, 5, 0)}), 75)},
        {"servers of 145 bytes", SUB_GP_LIST_SERVER, Cut(Bytes<tagGameServer>({MakeServer(8, 5)}), 145)},
        {"kind counts n=2 in 13 bytes", SUB_GP_KIND_ONLINE, Cut(twoCounts, 13)},
        {"kind counts n=2 with a byte more", SUB_GP_KIND_ONLINE, [&] { auto b = twoCounts; b.push_back(0); return b; }()},
        {"kind counts of one byte", SUB_GP_KIND_ONLINE, {2}},
        {"server counts without their count", SUB_GP_SERVER_ONLINE, {}},
        {"server counts n=1 in 7 bytes", SUB_GP_SERVER_ONLINE, Cut(CountBytes({{7, 55}}), 7)},
        {"kind ends of odd size", SUB_GP_SERVER_FINISH, {5, 0, 6}},
        {"room entry of 5 bytes", SUB_GP_ROOM_ENTRY, {1, 2, 3, 4, 5}},
        {"room entry of 7 bytes", SUB_GP_ROOM_ENTRY, {1, 2, 3, 4, 5, 6, 7}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(Read(c.sub, c.data));
        // The events are not cleared between rows, so one stray event also fails the rows after
        // it; the first trace names the culprit.
        EXPECT_TRUE(m_Sink.Events.empty());
    }
    EXPECT_EQ(1, m_Store.GetKindCount());
    EXPECT_EQ(1, m_Store.GetServerCount());
    EXPECT_EQ(2, m_Store.GetCategoryCount());
    // Neither count can be negative, so a sum of 0 means there are no groups and no pages.
    EXPECT_EQ(0, m_Store.GetGroupCount() + m_Store.GetPageCount());
    EXPECT_EQ(10u, m_Store.FindKind(5)->GetGameKind().dwOnLineCount);
    EXPECT_EQ(10u, m_Store.FindServer(7)->GetGameServer().dwOnLineCount);
    EXPECT_EQ(0, m_Mission.GetRoomEntryWord());
    EXPECT_EQ(0u, m_Mission.GetRoomEntryValue());

    // The same bytes uncut: kinds 6 and 8 join kind 5, which makes three.
    EXPECT_TRUE(Read(SUB_GP_LIST_KIND, kinds));
    EXPECT_TRUE(Read(SUB_GP_SERVER_ONLINE, CountBytes({{7, 55}})));
    EXPECT_EQ(3, m_Store.GetKindCount());
    // A room's count is carried up to its kind: room 7 is all that kind 5 has, so 55 there gives
    // 55 here.
    EXPECT_EQ(55u, m_Store.FindKind(5)->GetGameKind().dwOnLineCount);
}

// No bytes at all are zero whole records, which is valid for a list message. A count message
// without items still needs its two count bytes; without them it is refused, as the table above
// shows.
TEST_F(ListReadTest, EmptyRecordMessagesAndEmptyCountsAreTaken)
{
    ReadSmallList();
    EXPECT_TRUE(Read(SUB_GP_LIST_KIND, {}));
    EXPECT_TRUE(Read(SUB_GP_LIST_SERVER, {}));
    EXPECT_TRUE(Read(SUB_GP_KIND_ONLINE, CountBytes({})));
    EXPECT_TRUE(m_Sink.Events.empty());
    // Server counts close an online query even when they name no room, so the finish event comes
    // regardless. Kind counts raise no such event.
    EXPECT_TRUE(Read(SUB_GP_SERVER_ONLINE, CountBytes({})));
    EXPECT_EQ(Events{"update finish"}, m_Sink.Events);
    EXPECT_EQ(1, m_Store.GetKindCount());
}

// Match kinds hang under type 2: a type list without it gets "比赛专区" (sort 1); one
// that has it keeps its own; a refused type list adds nothing.
TEST_F(ListReadTest, TypeListWithoutTheMatchAreaGetsOne)
{
    // One byte short of a single category; the match area must not appear as a side effect of a
    // refused message.
    EXPECT_FALSE(Read(SUB_GP_LIST_TYPE, Cut(Bytes<tagGameCategory>({MakeCategory(1)}), 69)));
    EXPECT_EQ(0, m_Store.GetCategoryCount());

    EXPECT_TRUE(Read(SUB_GP_LIST_TYPE, Bytes<tagGameCategory>({MakeCategory(1), MakeCategory(4)})));
    const CGameCategoryEntry* pMatch = m_Store.FindCategory(2);
    ASSERT_NE(nullptr, pMatch);
    EXPECT_STREQ(L"比赛专区", pMatch->GetGameCategory().szTypeName);
    EXPECT_EQ(1, pMatch->GetGameCategory().wSortID);
    EXPECT_EQ(0, pMatch->GetGameCategory().wJoinID);
    EXPECT_EQ(nullptr, pMatch->GetParentEntry());

    // Removes the area added above, so that the entry found next can only come from the message.
    m_Store.DeleteCategory(2);
    EXPECT_TRUE(Read(SUB_GP_LIST_TYPE, Bytes<tagGameCategory>({MakeCategory(2, 0, L"竞技场", 9)})));
    EXPECT_STREQ(L"竞技场", m_Store.FindCategory(2)->GetGameCategory().szTypeName);
}

TEST_F(ListReadTest, WholeListInOneGoIsStoredAndFinished)
{
    EXPECT_TRUE(Read(SUB_GP_LIST_TYPE, Bytes<tagGameCategory>({MakeCategory(1)})));
    EXPECT_TRUE(Read(SUB_GP_LIST_KIND, Bytes<tagGameKind>({MakeKind(5, 1), MakeKind(6, 1)})));
    EXPECT_TRUE(Read(SUB_GP_LIST_NODE, Bytes<tagGameGroup>({MakeGroup(9, 5)})));
    EXPECT_TRUE(Read(SUB_GP_LIST_PAGE, Bytes<tagGameListPage>({MakePage(3, 5, 9)})));
    // Room 8 names kind 6 but ends up under a match kind that the store makes for it, 6 +
    // MATCH_KIND_OFFSET = 10006. That is why three kinds are counted after two were sent.
    EXPECT_TRUE(Read(SUB_GP_LIST_SERVER, Bytes<tagGameServer>({MakeServer(7, 5, 9, L"一", 2, 10),
                                                                MakeServer(8, 6, 0, L"比赛", 3, 10)})));
    // All bytes differ, so a value read from the wrong offset or in the wrong width cannot pass by
    // chance.
    tagRoomEntryValues values{0x1234, 0x89ABCDEFu};
    std::vector<BYTE> entry(sizeof(values));
    std::memcpy(entry.data(), &values, sizeof(values));
    EXPECT_TRUE(Read(SUB_GP_ROOM_ENTRY, entry));
    // The records above left insert lines; without this the comparison with the lone finish line
    // would fail.
    m_Sink.Events.clear();
    EXPECT_TRUE(Read(SUB_GP_LIST_FINISH, {}));

    EXPECT_EQ(Events{"finish"}, m_Sink.Events);
    EXPECT_EQ(3, m_Store.GetKindCount());  // 5, 6 and the match kind 10006
    // The page names both kind 5 and node 9; the node wins as its parent.
    EXPECT_EQ(m_Store.FindGroup(9), m_Store.FindPage(3)->GetParentEntry());
    EXPECT_EQ(m_Store.FindKind(6 + MATCH_KIND_OFFSET), m_Store.FindServer(8)->GetParentEntry());
    EXPECT_EQ(0x1234, m_Mission.GetRoomEntryWord());
    EXPECT_EQ(0x89ABCDEFu, m_Mission.GetRoomEntryValue());
}

TEST_F(ListReadTest, CountsAndKindEndsReachTheStore)
{
    ReadSmallList();
    // Kind 99 is unknown and is skipped without spoiling the message. The 31 is taken as sent,
    // although the kind's room still holds 10.
    EXPECT_TRUE(Read(SUB_GP_KIND_ONLINE, CountBytes({{5, 31}, {99, 4}})));
    EXPECT_EQ(Events{"update kind 5"}, m_Sink.Events);
    EXPECT_EQ(31u, m_Store.FindKind(5)->GetGameKind().dwOnLineCount);

    m_Sink.Events.clear();
    // The kind's total is worked out again from its rooms, so 12 replaces the 31 set above. The
    // order is room, then its kind, then the finish.
    EXPECT_TRUE(Read(SUB_GP_SERVER_ONLINE, CountBytes({{7, 12}})));
    EXPECT_EQ((Events{"update server 7", "update kind 5", "update finish"}), m_Sink.Events);
    EXPECT_EQ(12u, m_Store.FindKind(5)->GetGameKind().dwOnLineCount);

    m_Sink.Events.clear();
    // Two little-endian WORDs, 5 and 40. Kind 40 is not in the store, yet its end is reported too.
    EXPECT_TRUE(Read(SUB_GP_SERVER_FINISH, {5, 0, 40, 0}));
    EXPECT_EQ((Events{"kind finish 5", "kind finish 40"}), m_Sink.Events);
}

// Ignoring is not refusing: these return true, and the bodies are well formed so that a mix-up of
// commands would visibly store a kind or raise a finish.
TEST_F(ListReadTest, OtherCommandsAreIgnored)
{
    ReadSmallList();
    const auto kinds = Bytes<tagGameKind>({MakeKind(6, 1)});
    EXPECT_TRUE(Read(SUB_GP_LIST_KIND, kinds, 1));
    EXPECT_TRUE(Read(SUB_GP_LIST_FINISH, {}, 3));
    EXPECT_TRUE(Read(106, kinds));
    EXPECT_TRUE(Read(SUB_GP_GET_SERVER, kinds));
    EXPECT_TRUE(m_Sink.Events.empty());
    EXPECT_EQ(1, m_Store.GetKindCount());
}

// A handler for a message the table does not know would see nothing, and a main-2 message
// of the table without a handler would pass by unseen.
TEST(ListMissionReplies, EveryMainTwoMessageTheClientGetsHasAHandlerAndNoOther)
{
    // Comparing with an empty vector, rather than asking for emptiness, makes a failure print the
    // gaps by name.
    EXPECT_EQ(std::vector<std::string>{}, KivTest::WireCoverageGaps(GetServerMessageTable(), CListMission::Replies(),
                                                                    WireReceiver::Client, MDM_GP_SERVER_LIST));
}

// The size of a count message may hold whole items and still disagree with its count.
TEST_F(ListReadTest, CountsWhoseCountDisagreesWithTheItemsAreRefusedAndStoreNothing)
{
    ReadSmallList();
    // Builds a correct message and then overwrites its leading count, so the size still fits whole
    // items. Three said and two sent, for example, gives 14 bytes where the count calls for 2 + 3
    // * 6 = 20.
    auto declaring = [](WORD wCount, std::vector<tagOnLineCountItem> items) {
        std::vector<BYTE> bytes = CountBytes(items);
        std::memcpy(bytes.data(), &wCount, sizeof(wCount));
        return bytes;
    };
    const struct
    {
        const char* name;
        WORD sub;
        std::vector<BYTE> data;
    } cases[] = {
        {"kinds: three said, two sent", SUB_GP_KIND_ONLINE, declaring(3, {{5, 77}, {5, 78}})},
        {"kinds: one said, two sent", SUB_GP_KIND_ONLINE, declaring(1, {{5, 77}, {5, 78}})},
        {"servers: none said, one sent", SUB_GP_SERVER_ONLINE, declaring(0, {{7, 55}})},
        {"servers: one said, none sent", SUB_GP_SERVER_ONLINE, declaring(1, {})},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(Read(c.sub, c.data));
        EXPECT_TRUE(m_Sink.Events.empty());
    }
    // The items named ids that exist, so applying even one of them would have changed these
    // numbers.
    EXPECT_EQ(10u, m_Store.FindKind(5)->GetGameKind().dwOnLineCount);
    EXPECT_EQ(10u, m_Store.FindServer(7)->GetGameServer().dwOnLineCount);
}
