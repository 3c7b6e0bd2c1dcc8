// The server-list store: parents, held records, match kinds, counts, deletes, iteration,
// and the client program a kind names.
#include <winsock2.h>
#include <windows.h>

#include "tests/foyer/serverlist/ServerListTestSupport.h"

#include "platform/framework/Controls.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace
{
using Events = std::vector<std::string>;

// Inserts into one store; each insert must be taken or held (true).
struct CListBuilder
{
    // Borrowed, not owned: the store must outlive the builder, and each call below goes straight
    // into it.
    CGameListStore& Store;

    void Category(WORD wTypeID, WORD wJoinID = 0, LPCWSTR pszName = L"牌类游戏")
    {
        const tagGameCategory record = MakeCategory(wTypeID, wJoinID, pszName);
        // True does not show that the record reached the tree. A loop such as category 1 under
        // itself also gives true and leaves no event, so tests check the sink or a Find call as
        // well.
        EXPECT_TRUE(Store.InsertCategory(&record));
    }
    void Kind(WORD wKindID, WORD wTypeID, WORD wJoinID = 0, LPCWSTR pszName = L"斗牛", LPCWSTR pszProcess = L"Missing.exe")
    {
        const tagGameKind record = MakeKind(wKindID, wTypeID, wJoinID, pszName, pszProcess);
        EXPECT_TRUE(Store.InsertKind(&record));
    }
    void Group(WORD wNodeID, WORD wKindID, WORD wJoinID = 0)
    {
        const tagGameGroup record = MakeGroup(wNodeID, wKindID, wJoinID);
        EXPECT_TRUE(Store.InsertGroup(&record));
    }
    void Page(WORD wPageID, WORD wKindID, WORD wNodeID)
    {
        const tagGameListPage record = MakePage(wPageID, wKindID, wNodeID);
        EXPECT_TRUE(Store.InsertPage(&record));
    }
    // With both counts left at 0 a server adds nothing to its kind's sums, so tests about parents
    // can leave them out.
    void Server(WORD wServerID, WORD wKindID, WORD wNodeID = 0, LPCWSTR pszName = L"普通房", DWORD dwOnLine = 0,
                DWORD dwFull = 0)
    {
        const tagGameServer record = MakeServer(wServerID, wKindID, wNodeID, pszName, dwOnLine, dwFull);
        EXPECT_TRUE(Store.InsertServer(&record));
    }
};

// Each test gets a fresh store with the sink already attached, so events from its own setup are
// recorded too. Tests that look at later steps clear Events first.
class StoreTest : public testing::Test
{
protected:
    CGameListStore m_Store;
    CRecordingListSink m_Sink;
    // Binds to m_Store, which therefore has to be declared above it.
    CListBuilder m_List{m_Store};

    void SetUp() override { m_Store.SetGameListSink(&m_Sink); }
};

// One row of the parent table: the steps run on an empty store, then both the events and the
// number of waiting records are compared.
struct ParentCase
{
    const char* name;
    std::function<void(CListBuilder&)> steps;
    // The full list in order, so an extra, missing or swapped event fails the case.
    Events events;
    // Tells waiting from refused, since neither makes an event: a refused loop leaves 0 here, an
    // orphan leaves 1.
    size_t held;
};
} // namespace

// Where each record hangs, which ones wait for their parent and what the sink hears.
TEST(GameListStore, RecordsHangUnderTheirParentsOrWaitForThem)
{
    using B = CListBuilder;
    // Two rows need care. In the waiting row, server 7 is sent twice but counts once, so with node
    // 12 and page 4 three records are held. In the row with kind 5 re-sent under type 3, the held
    // count is 0: the entry is already in the tree, so its record does not go to the waiting ones.
    const ParentCase cases[] = {
        {"kind under its type, kind under its join kind",
         [](B& t) { t.Category(1); t.Kind(5, 1); t.Kind(6, 1, 5); },
         {"insert category 1", "insert kind 5 under category 1", "insert kind 6 under kind 5"}, 0},
        {"category under its join category",
         [](B& t) { t.Category(1); t.Category(3, 1); },
         {"insert category 1", "insert category 3 under category 1"}, 0},
        {"nodes under their kind and join node",
         [](B& t) { t.Category(1); t.Kind(5, 1); t.Group(9, 5); t.Group(10, 5, 9); },
         {"insert category 1", "insert kind 5 under category 1", "insert node 9 under kind 5",
          "insert node 10 under node 9"}, 0},
        {"pages under node, under kind, and on top with neither",
         [](B& t) { t.Category(1); t.Kind(5, 1); t.Group(9, 5); t.Page(1, 5, 9); t.Page(2, 5, 0); t.Page(3, 0, 0); },
         {"insert category 1", "insert kind 5 under category 1", "insert node 9 under kind 5",
          "insert page 1 under node 9", "insert page 2 under kind 5", "insert page 3"}, 0},
        {"servers under kind and node; the kind's counts are told first",
         [](B& t) { t.Category(1); t.Kind(5, 1); t.Group(9, 5); t.Server(7, 5); t.Server(8, 5, 9); },
         {"insert category 1", "insert kind 5 under category 1", "insert node 9 under kind 5", "update kind 5",
          "insert server 7 under kind 5", "update kind 5", "insert server 8 under node 9"}, 0},
        {"children before their category are shown when it comes",
         [](B& t) { t.Kind(5, 1); t.Kind(6, 1, 5); t.Category(1); },
         {"insert category 1", "insert kind 5 under category 1", "insert kind 6 under kind 5"}, 0},
        {"a server before its node is shown when the node comes",
         [](B& t) { t.Category(1); t.Kind(5, 1); t.Server(7, 5, 9); t.Group(9, 5); },
         {"insert category 1", "insert kind 5 under category 1", "insert node 9 under kind 5", "update kind 5",
          "insert server 7 under node 9"}, 0},
        {"a parent that never comes keeps its children waiting; a re-sent one waits once",
         [](B& t) { t.Server(7, 5, 9); t.Server(7, 5, 9); t.Group(12, 4); t.Page(4, 6, 0); },
         {}, 3},
        {"a re-sent entry whose new parent is missing stays where it was, silently",
         [](B& t) { t.Category(1); t.Kind(5, 1); t.Kind(5, 3); },
         {"insert category 1", "insert kind 5 under category 1"}, 0},
        {"a category made its own parent, or a loop of two, is refused",
         [](B& t) { t.Category(1); t.Category(3, 1); t.Category(1, 1); t.Category(1, 3); },
         {"insert category 1", "insert category 3 under category 1"}, 0},
        {"a loop of nodes is refused",
         [](B& t) { t.Category(1); t.Kind(5, 1); t.Group(9, 5); t.Group(10, 5, 9); t.Group(9, 5, 10); },
         {"insert category 1", "insert kind 5 under category 1", "insert node 9 under kind 5",
          "insert node 10 under node 9"}, 0},
        {"re-sent entries are updates",
         [](B& t) { t.Category(1); t.Category(1); t.Kind(5, 1); t.Kind(5, 1); },
         {"insert category 1", "update category 1", "insert kind 5 under category 1", "update kind 5"}, 0},
    };
    for (const ParentCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A store and sink of its own for each row, as the ids repeat from row to row and would
        // otherwise turn inserts into updates.
        CGameListStore store;
        CRecordingListSink sink;
        store.SetGameListSink(&sink);
        CListBuilder builder{store};
        c.steps(builder);
        EXPECT_EQ(c.events, sink.Events);
        EXPECT_EQ(c.held, store.GetHeldCount());
    }
}

TEST_F(StoreTest, ReSentEntryWithMissingParentKeepsTheNewRecord)
{
    m_List.Category(1);
    m_List.Kind(5, 1, 0, L"斗牛");
    // Type 3 is not in the store, so the move cannot happen. The new name must still be taken,
    // although the sink hears nothing of it.
    m_List.Kind(5, 3, 0, L"新斗牛");
    const CGameKindEntry* pKind = m_Store.FindKind(5);
    ASSERT_NE(nullptr, pKind);
    EXPECT_STREQ(L"新斗牛", pKind->GetGameKind().szKindName);
    EXPECT_EQ(m_Store.FindCategory(1), pKind->GetParentEntry());
}

TEST_F(StoreTest, OutOfRangeAndNullRecordsAreRefused)
{
    m_List.Category(1);
    // The first id out of range. A match kind's id is the real id plus this offset (5 gives
    // 10005), so real kinds have to stay below it.
    const tagGameKind bigKind = MakeKind(MATCH_KIND_OFFSET, 1);
    // 60000 plus the offset of 10000 is 70000, more than a WORD holds; as a match kind's id it
    // would wrap to 4464.
    const tagGameServer bigServer = MakeServer(7, 60000);
    EXPECT_FALSE(m_Store.InsertKind(&bigKind));
    EXPECT_FALSE(m_Store.InsertServer(&bigServer));
    EXPECT_FALSE(m_Store.InsertCategory(nullptr));
    EXPECT_FALSE(m_Store.InsertKind(nullptr));
    EXPECT_FALSE(m_Store.InsertGroup(nullptr));
    EXPECT_FALSE(m_Store.InsertPage(nullptr));
    EXPECT_FALSE(m_Store.InsertServer(nullptr));
    EXPECT_EQ(0, m_Store.GetKindCount());
    // Shows that the records were turned away and not put among the waiting ones, where a later
    // parent could bring them back.
    EXPECT_EQ(0u, m_Store.GetHeldCount());
    EXPECT_EQ(Events{"insert category 1"}, m_Sink.Events);
}

// Two servers of kind 5, one named for a match: the match kind 10005 is made once, under
// the match area, and only the match servers hang under it.
TEST_F(StoreTest, MatchServersGetOneMatchKindUnderTheMatchArea)
{
    m_List.Category(1);
    // The id 2 makes this the match area, not the name: other tests here give category 2 the
    // default name and still get their match kinds under it.
    m_List.Category(2, 0, L"比赛专区");
    m_List.Kind(5, 1, 0, L"斗牛");
    m_List.Server(7, 5, 0, L"普通房");
    m_List.Server(8, 5, 0, L"比赛房");
    // This name lacks 比赛 but has 赛, and that is enough to count as a match server.
    m_List.Server(9, 5, 0, L"锦标赛");

    const CGameKindEntry* pMatch = m_Store.FindKind(5 + MATCH_KIND_OFFSET);
    ASSERT_NE(nullptr, pMatch);
    EXPECT_EQ(2, pMatch->GetGameKind().wTypeID);
    EXPECT_STREQ(L"斗牛比赛", pMatch->GetGameKind().szKindName);
    EXPECT_EQ(m_Store.FindCategory(2), pMatch->GetParentEntry());
    // Kinds 5 and 10005: the second match server found the match kind that the first one had
    // caused.
    EXPECT_EQ(2, m_Store.GetKindCount());

    const CGameServerEntry* pPlain = m_Store.FindServer(7);
    const CGameServerEntry* pMatchRoom = m_Store.FindServer(8);
    ASSERT_NE(nullptr, pPlain);
    ASSERT_NE(nullptr, pMatchRoom);
    EXPECT_EQ(m_Store.FindKind(5), pPlain->GetParentEntry());
    EXPECT_EQ(pMatch, pMatchRoom->GetParentEntry());
    EXPECT_EQ(pMatch, pMatchRoom->GetGameKindEntry());
    // The record keeps the real kind's id although the entry hangs under 10005. To get from a
    // match server to its kind in the tree, use GetGameKindEntry; looking up wKindID gives the
    // real kind.
    EXPECT_EQ(5, pMatchRoom->GetGameServer().wKindID);
    EXPECT_EQ(pMatch, m_Store.FindServer(9)->GetParentEntry());
}

TEST_F(StoreTest, MatchKindNameIsCutToItsArray)
{
    // The name array has room for 31 characters and the terminator. 比赛 is added as far as it fits:
    // after 31 characters nothing, after 30 one character, after 29 both.
    const struct
    {
        std::wstring name;
        std::wstring expected;
    } cases[] = {
        {std::wstring(31, L'牛'), std::wstring(31, L'牛')},
        {std::wstring(30, L'牛'), std::wstring(30, L'牛') + L"比"},
        {std::wstring(29, L'牛'), std::wstring(29, L'牛') + L"比赛"},
    };
    m_List.Category(1);
    m_List.Category(2);
    // A new kind id for each case, so that each one gets a match kind of its own (10020, 10021,
    // 10022) with a name built from that case.
    WORD wKindID = 20;
    for (const auto& c : cases)
    {
        m_List.Kind(wKindID, 1, 0, c.name.c_str());
        // The server's name makes it a match server, and its insert is what creates the match
        // kind. The ids 200, 210 and 220 keep the servers apart.
        m_List.Server(WORD(wKindID * 10), wKindID, 0, L"赛场");
        const CGameKindEntry* pMatch = m_Store.FindKind(WORD(wKindID + MATCH_KIND_OFFSET));
        ASSERT_NE(nullptr, pMatch);
        EXPECT_EQ(c.expected, pMatch->GetGameKind().szKindName);
        ++wKindID;
    }
}

// A match server without its real kind makes no match kind; it is shown once the real kind
// comes, or at once when it hangs under a known node.
TEST_F(StoreTest, MatchServerWithoutItsKindWaitsForIt)
{
    m_List.Category(1);
    // The match area is there from the start, so the missing real kind is all that the server
    // waits for.
    m_List.Category(2);
    m_List.Server(8, 5, 0, L"比赛房");
    EXPECT_EQ(nullptr, m_Store.FindServer(8));
    EXPECT_EQ(0, m_Store.GetKindCount());

    // One insert does three things: it adds kind 5, lets the match kind be made from it, and hangs
    // the waiting server under that.
    m_List.Kind(5, 1);
    const CGameServerEntry* pServer = m_Store.FindServer(8);
    ASSERT_NE(nullptr, pServer);
    EXPECT_EQ(m_Store.FindKind(5 + MATCH_KIND_OFFSET), pServer->GetParentEntry());

    // A node of a kind that is not in the store yet cannot exist; one of another kind can.
    m_List.Kind(6, 1);
    m_List.Group(9, 6);
    // Kind 33 is unknown, but node 9 is known and is parent enough, so the server is shown at
    // once.
    m_List.Server(10, 33, 9, L"比赛房");
    ASSERT_NE(nullptr, m_Store.FindServer(10));
    EXPECT_EQ(nullptr, m_Store.FindKind(33 + MATCH_KIND_OFFSET));
    // Null although node 9 belongs to kind 6: the server's own kind id decides here, not the node
    // above it. Callers must expect a shown server without a kind entry.
    EXPECT_EQ(nullptr, m_Store.FindServer(10)->GetGameKindEntry());
}

TEST_F(StoreTest, MatchKindAndServerWaitForTheMatchArea)
{
    m_List.Category(1);
    m_List.Kind(5, 1);
    m_List.Server(8, 5, 0, L"比赛房");
    EXPECT_EQ(nullptr, m_Store.FindKind(5 + MATCH_KIND_OFFSET));
    // The match kind waits for category 2 and the server waits for the match kind.
    EXPECT_EQ(2u, m_Store.GetHeldCount());
    m_Sink.Events.clear();

    // Releases the chain from the top down: the category, then the kind, then the server. The
    // kind's update comes before the server's insert because the counts are summed first.
    m_List.Category(2, 0, L"比赛专区");
    EXPECT_EQ((Events{"insert category 2", "insert kind 10005 under category 2", "update kind 10005",
                      "insert server 8 under kind 10005"}),
              m_Sink.Events);
    EXPECT_EQ(0u, m_Store.GetHeldCount());
}

TEST_F(StoreTest, KindCountsAreTheSumsOfItsServers)
{
    m_List.Category(1);
    m_List.Category(2);
    m_List.Kind(5, 1);
    m_List.Server(7, 5, 0, L"普通房", 10, 100);
    m_List.Server(8, 5, 0, L"比赛房", 3, 50);
    const CGameKindEntry* pKind = m_Store.FindKind(5);
    const CGameKindEntry* pMatch = m_Store.FindKind(5 + MATCH_KIND_OFFSET);
    ASSERT_NE(nullptr, pMatch);
    // Server 7 alone gives 10 of 100. Server 8 came later and hangs under the match kind, and its
    // arrival set the counts there and left these as they were.
    EXPECT_EQ(10u, pKind->GetGameKind().dwOnLineCount);
    EXPECT_EQ(100u, pKind->GetGameKind().dwFullCount);
    // The match kind takes the sums of all servers of the real kind.
    EXPECT_EQ(13u, pMatch->GetGameKind().dwOnLineCount);
    EXPECT_EQ(150u, pMatch->GetGameKind().dwFullCount);

    // A re-sent server changes its own record, not its kind's counts.
    m_List.Server(7, 5, 0, L"普通房", 40, 100);
    // Still the old sum: the 40 now in server 7's record shows up in the kind at the next recount.
    EXPECT_EQ(10u, pKind->GetGameKind().dwOnLineCount);
    EXPECT_EQ(40u, m_Store.FindServer(7)->GetGameServer().dwOnLineCount);

    // A match server's count goes to the real kind.
    m_Sink.Events.clear();
    // Recounts kind 5 from the records of its servers: 40 from the re-sent server 7 plus 5 from
    // server 8 makes 45.
    m_Store.UpdateServerOnline(8, 5);
    EXPECT_EQ((Events{"update server 8", "update kind 5"}), m_Sink.Events);
    EXPECT_EQ(45u, pKind->GetGameKind().dwOnLineCount);
    EXPECT_EQ(13u, pMatch->GetGameKind().dwOnLineCount);
    // The total adds up the kinds, not the servers, so server 8 has a part in both numbers: 45 +
    // 13 = 58.
    EXPECT_EQ(45u + 13u, m_Store.GetOnlineTotal());

    // Sets the kind's count outright, from 13 to 2, without a look at its servers.
    m_Store.UpdateKindOnline(5 + MATCH_KIND_OFFSET, 2);
    EXPECT_EQ(2u, pMatch->GetGameKind().dwOnLineCount);

    // Unknown ids change nothing and tell nobody.
    m_Sink.Events.clear();
    m_Store.UpdateServerOnline(99, 5);
    m_Store.UpdateKindOnline(99, 5);
    EXPECT_TRUE(m_Sink.Events.empty());
}

TEST_F(StoreTest, CountsSaturateInsteadOfWrapping)
{
    m_List.Category(1);
    m_List.Kind(5, 1);
    m_List.Kind(6, 1);
    m_List.Server(7, 5, 0, L"一", 0xFFFFFFF0u, 0xFFFFFFF0u);
    // 0xFFFFFFF0 + 0x20 is 0x100000010, which would wrap to 0x10 in 32 bits and show a full kind
    // as nearly empty.
    m_List.Server(8, 5, 0, L"二", 0x20u, 0x20u);
    EXPECT_EQ(0xFFFFFFFFu, m_Store.FindKind(5)->GetGameKind().dwOnLineCount);
    EXPECT_EQ(0xFFFFFFFFu, m_Store.FindKind(5)->GetGameKind().dwFullCount);
    // Kind 5 is at the cap already, so adding this to it makes the total overflow as well, in a
    // sum of its own.
    m_Store.UpdateKindOnline(6, 0x80000000u);
    EXPECT_EQ(0xFFFFFFFFu, m_Store.GetOnlineTotal());
    // Lowered again, the sums are exact: nothing was lost to the cap.
    m_Store.UpdateServerOnline(7, 1);
    // 1 + 0x20, added up afresh from the server records. Taking the difference off the capped sum
    // would give 0x10 instead.
    EXPECT_EQ(0x21u, m_Store.FindKind(5)->GetGameKind().dwOnLineCount);
}

// Deleting an entry takes the entries below it first, so the tree is told children first
// and nothing keeps a pointer to a deleted parent.
TEST_F(StoreTest, DeleteTakesTheChildrenFirst)
{
    m_List.Category(1);
    m_List.Category(2);
    m_List.Kind(5, 1);
    m_List.Group(9, 5);
    m_List.Server(7, 5, 9, L"普通房", 4, 10);
    m_List.Server(8, 5, 0, L"普通房", 6, 10);
    m_List.Kind(6, 1);
    m_List.Server(11, 6, 0, L"普通房", 1, 10);
    m_Sink.Events.clear();

    m_Store.DeleteServer(8);
    // Deleting a server does not announce its kind; the kind's counts follow at the next recount.
    EXPECT_EQ(Events{"delete server 8"}, m_Sink.Events);
    EXPECT_EQ(nullptr, m_Store.FindServer(8));
    // Sends the count server 7 already has, just to bring on a recount: the sum drops from 10 to
    // 4, without the 6 of the deleted server.
    m_Store.UpdateServerOnline(7, 4);
    EXPECT_EQ(4u, m_Store.FindKind(5)->GetGameKind().dwOnLineCount);

    m_Sink.Events.clear();
    m_Store.DeleteKind(5);
    EXPECT_EQ((Events{"delete server 7", "delete node 9", "delete kind 5"}), m_Sink.Events);
    EXPECT_EQ(nullptr, m_Store.FindGroup(9));
    // Server 11 of kind 6 is left; the delete stayed within kind 5.
    EXPECT_EQ(1, m_Store.GetServerCount());

    m_Sink.Events.clear();
    // Deleting what is already gone does nothing and tells nobody.
    m_Store.DeleteServer(8);
    m_Store.DeleteKind(5);
    EXPECT_TRUE(m_Sink.Events.empty());
}

TEST_F(StoreTest, IterationVisitsEveryEntryInMapOrder)
{
    // Null asks for the first entry. In an empty store it stays null and the call returns null.
    POSITION pos = nullptr;
    EXPECT_EQ(nullptr, m_Store.NextKind(pos));
    EXPECT_EQ(nullptr, pos);

    m_List.Category(1);
    // Neither rising nor falling, so the check below fails if the kinds come back sorted by id
    // instead of in the order they were added.
    for (WORD id : {30, 5, 17})
        m_List.Kind(id, 1);
    std::vector<WORD> seen;
    // The test stands at the end because a null position means both "start" and "no more"; a plain
    // while loop would not run at all.
    do
    {
        const CGameKindEntry* pKind = m_Store.NextKind(pos);
        ASSERT_NE(nullptr, pKind);
        seen.push_back(pKind->GetGameKind().wKindID);
    } while (pos != nullptr);
    EXPECT_EQ((std::vector<WORD>{30, 5, 17}), seen);
}

TEST_F(StoreTest, FinishEventsReachTheSinkAndNothingFailsWithout)
{
    m_Store.OnEventListFinish();
    m_Store.OnEventKindFinish(5);
    m_Store.OnEventUpdateFinish();
    EXPECT_EQ((Events{"finish", "kind finish 5", "update finish"}), m_Sink.Events);
    // A store without a sink is allowed: the calls below must do their work with nobody to tell.
    m_Store.SetGameListSink(nullptr);
    m_List.Category(1);
    m_Store.OnEventListFinish();
    m_Store.OnEventKindFinish(5);
    m_Store.DeleteCategory(1);
    EXPECT_EQ(0, m_Store.GetCategoryCount());
}

// Names from a peer that fill their arrays are cut inside them; a program name cut so would
// name another file and counts as none.
TEST_F(StoreTest, TextsFillingTheirArraysAreTerminated)
{
    m_List.Category(1);
    // Needed because the server below is named with 赛 throughout and so hangs under a match kind.
    m_List.Category(2);
    tagGameKind kind = MakeKind(5, 1);
    // Fills every element, the last one too, so the text arrives without a terminator.
    for (WCHAR& ch : kind.szKindName)
        ch = L'牛';
    // 28 + 4 = 32 characters, the whole array with no room for a terminator. Cut to 31 it would
    // end in ".ex".
    const std::wstring longExe = std::wstring(28, L'a') + L".exe";
    std::copy(longExe.begin(), longExe.end(), kind.szProcessName);
    ASSERT_TRUE(m_Store.InsertKind(&kind));
    const CGameKindEntry* pKind = m_Store.FindKind(5);
    EXPECT_EQ(std::wstring(31, L'牛'), pKind->GetGameKind().szKindName);
    EXPECT_STREQ(L"", pKind->GetGameKind().szProcessName);

    tagGameServer server = MakeServer(7, 5);
    for (WCHAR& ch : server.szServerName)
        ch = L'赛';
    for (WCHAR& ch : server.szServerAddr)
        ch = L'x';
    ASSERT_TRUE(m_Store.InsertServer(&server));
    // The match mark in a name cut short still counts.
    const CGameServerEntry* pServer = m_Store.FindServer(7);
    ASSERT_NE(nullptr, pServer);
    EXPECT_EQ(m_Store.FindKind(5 + MATCH_KIND_OFFSET), pServer->GetParentEntry());
    EXPECT_EQ(std::wstring(31, L'赛'), pServer->GetGameServer().szServerName);
    EXPECT_EQ(std::wstring(31, L'x'), pServer->GetGameServer().szServerAddr);
}

TEST(ClientProgramName, OnlyBareExeNamesCount)
{
    const struct
    {
        const wchar_t* name;
        bool usable;
    } cases[] = {
        {L"Hornduel.exe", true},      {L"HORNDUEL.EXE", true},  {L"a.b.exe", true},
        {L"", false},                 {L".exe", false},         {L"Hornduel", false},
        {L"Hornduel.dll", false},     {L"..\\Hornduel.exe", false}, {L"sub\\Hornduel.exe", false},
        {L"sub/Hornduel.exe", false}, {L"C:Hornduel.exe", false},   {L"a..exe", false},
        {L"Horn\tduel.exe", false},
    };
    for (const auto& c : cases)
    {
        // Traced by position, since one name is empty and another holds a tab, which would read
        // badly in the output.
        SCOPED_TRACE(testing::Message() << "name #" << (&c - cases));
        // 32 is the size of the array, not the length of the text, so the check has to stop at a
        // terminator that comes earlier.
        EXPECT_EQ(c.usable, IsBareClientProgramName(c.name, 32));
    }
    // Has no terminator within its 4 characters, so the check must not read on in search of one.
    const WCHAR unterminated[4] = {L'a', L'.', L'e', L'x'};
    EXPECT_FALSE(IsBareClientProgramName(unterminated, 4));
    EXPECT_FALSE(IsBareClientProgramName(nullptr, 32));
}

// This test program (version 1.2.3.4), copied into the work folder under a name of its
// own; a name with a path to the same file does not count.
class InstalledClientTest : public StoreTest
{
protected:
    std::wstring m_Name;
    std::wstring m_Path;

    void SetUp() override
    {
        StoreTest::SetUp();
        // The process id keeps test runs at the same time from sharing a file. At most 9 + 10 + 4
        // = 23 characters, so the name fits the kind's program name array.
        m_Name = L"SvlClient" + std::to_wstring(GetCurrentProcessId()) + L".exe";
        WCHAR folder[MAX_PATH];
        const DWORD n = GetModuleFileNameW(nullptr, folder, MAX_PATH);
        std::wstring path(folder, n);
        // The folder of the running program with its last backslash kept, so the name can be added
        // directly.
        m_Path = path.substr(0, path.rfind(L'\\') + 1) + m_Name;
        m_List.Category(1);
    }
    // Runs after a failed test too, so no copy is left behind. Where nothing was installed the
    // call just fails, and that is ignored.
    void TearDown() override { DeleteFileW(m_Path.c_str()); }

    bool Install()
    {
        WCHAR self[MAX_PATH];
        GetModuleFileNameW(nullptr, self, MAX_PATH);
        // FALSE lets the copy replace a file left from an earlier run under the same process id.
        return CopyFileW(self, m_Path.c_str(), FALSE) != 0;
    }
};

TEST_F(InstalledClientTest, KindReadsItsClientVersion)
{
    m_List.Kind(5, 1, 0, L"斗牛", m_Name.c_str());
    // The file is not there yet: a program that cannot be found reads as version 0 and the kind is
    // still taken.
    EXPECT_EQ(0u, m_Store.FindKind(5)->GetClientVersion());

    ASSERT_TRUE(Install());
    m_List.Kind(6, 1, 0, L"斗牛", m_Name.c_str());
    m_List.Kind(7, 1, 0, L"斗牛", (L".\\" + m_Name).c_str());
    EXPECT_EQ(0x01020304u, m_Store.FindKind(6)->GetClientVersion());
    EXPECT_EQ(0u, m_Store.FindKind(7)->GetClientVersion());

    m_Sink.Events.clear();
    // Kind 5 came before the file and still has version 0; the refresh reads the file again and
    // tells the sink.
    m_Store.RefreshKindVersion(5);
    EXPECT_EQ(0x01020304u, m_Store.FindKind(5)->GetClientVersion());
    EXPECT_EQ(Events{"update kind 5"}, m_Sink.Events);
    m_Store.RefreshKindVersion(99);
    EXPECT_EQ(1u, m_Sink.Events.size());
}

TEST_F(StoreTest, FillKindComboBoxAddsNamesWithTheirIds)
{
    m_List.Category(1);
    m_List.Kind(5, 1, 0, L"斗牛");
    m_List.Kind(8, 1, 0, L"百家乐");
    CComboBox combo;
    // A child window needs a parent, and the desktop window serves as one without any window of
    // the test's own.
    ASSERT_TRUE(combo.Create(WS_CHILD | CBS_DROPDOWNLIST, CRect(0, 0, 100, 200), CWnd::GetDesktopWindow(), 1));
    m_Store.FillKindComboBox(&combo);
    ASSERT_EQ(2, combo.GetCount());
    const std::vector<std::pair<std::wstring, DWORD_PTR>> expected = {{L"斗牛", 5}, {L"百家乐", 8}};
    for (int i = 0; i < 2; ++i)
    {
        WCHAR text[64] = {};
        // CB_GETLBTEXT is given no buffer size, so the buffer has to be large enough for any name;
        // kind names have at most 31 characters.
        combo.SendMessage(CB_GETLBTEXT, WPARAM(i), LPARAM(text));
        EXPECT_EQ(expected[size_t(i)].first, text);
        // The item data holds the kind's id, so a choice in the box leads back to its kind without
        // comparing names.
        EXPECT_EQ(expected[size_t(i)].second, combo.GetItemData(i));
    }
    combo.DestroyWindow();
}
