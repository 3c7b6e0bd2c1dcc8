// Chains of parents a server may send: far deeper than any real list, in either order,
// moved about, and deleted. Taking one once ended the process (each held record was
// taken from inside the taking of its parent) and walked the chain for every record.
#include <winsock2.h>
#include <windows.h>

#include "tests/foyer/serverlist/ServerListTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

namespace
{
using Events = std::vector<std::string>;
constexpr int kDeep = CGameListStore::kMaxListDepth;
constexpr int kChain = 20000;

// One link of a chain: entry i (1-based) names entry i - 1 as its parent; entry 1 hangs
// under what the fixture puts first.
struct ChainCase
{
    const char* name;
    std::function<void(CGameListStore&)> start;      // the fixed parents above the chain
    std::function<bool(CGameListStore&, int)> link;  // sends entry i
    std::function<const CGameListEntry*(CGameListStore&, int)> find;
    int length;
    int levelsAbove;   // levels the fixed parents take
};

void InsertCategory(CGameListStore& store, WORD wTypeID, WORD wJoinID)
{
    const tagGameCategory record = MakeCategory(wTypeID, wJoinID);
    ASSERT_TRUE(store.InsertCategory(&record));
}

void InsertKind(CGameListStore& store, WORD wKindID, WORD wTypeID, WORD wJoinID = 0)
{
    const tagGameKind record = MakeKind(wKindID, wTypeID, wJoinID);
    ASSERT_TRUE(store.InsertKind(&record));
}

const std::vector<ChainCase>& ChainCases()
{
    static const std::vector<ChainCase> cases = {
        {"categories", [](CGameListStore&) {},
         [](CGameListStore& s, int i) {
             const tagGameCategory r = MakeCategory(WORD(i), WORD(i - 1));
             return s.InsertCategory(&r);
         },
         [](CGameListStore& s, int i) -> const CGameListEntry* { return s.FindCategory(WORD(i)); }, kChain, 0},
        {"kinds by their join kind", [](CGameListStore& s) { InsertCategory(s, 1, 0); },
         [](CGameListStore& s, int i) {
             const tagGameKind r = MakeKind(WORD(i), 1, WORD(i == 1 ? 0 : i - 1));
             return s.InsertKind(&r);
         },
         [](CGameListStore& s, int i) -> const CGameListEntry* { return s.FindKind(WORD(i)); }, MATCH_KIND_OFFSET - 1,
         1},
        {"nodes by their join node",
         [](CGameListStore& s) {
             InsertCategory(s, 1, 0);
             InsertKind(s, 1, 1);
         },
         [](CGameListStore& s, int i) {
             const tagGameGroup r = MakeGroup(WORD(i), 1, WORD(i - 1));
             return s.InsertGroup(&r);
         },
         [](CGameListStore& s, int i) -> const CGameListEntry* { return s.FindGroup(WORD(i)); }, kChain, 2},
    };
    return cases;
}
} // namespace

// However long the chain and whichever end comes first, the entries within the bound are
// taken and the rest never are, and nobody hears of those.
TEST(GameListChains, AChainDeeperThanTheBoundIsCutThereInEitherOrder)
{
    for (const ChainCase& c : ChainCases())
    {
        for (const bool bDeepestFirst : {false, true})
        {
            SCOPED_TRACE(std::string(c.name) + (bDeepestFirst ? ", deepest first" : ", parents first"));
            CGameListStore store;
            CRecordingListSink sink;
            store.SetGameListSink(&sink);
            c.start(store);
            sink.Events.clear();
            for (int n = 0; n < c.length; ++n)
                EXPECT_TRUE(c.link(store, bDeepestFirst ? c.length - n : n + 1));

            const int nTaken = kDeep - c.levelsAbove;
            EXPECT_EQ(size_t(nTaken), sink.Events.size());
            for (int i = 1; i <= nTaken; ++i)
            {
                const CGameListEntry* pEntry = c.find(store, i);
                ASSERT_NE(nullptr, pEntry) << i;
                EXPECT_EQ(c.levelsAbove + i - 1, pEntry->GetDepth()) << i;
                EXPECT_EQ(i == 1 ? nullptr : c.find(store, i - 1), i == 1 ? nullptr : pEntry->GetParentEntry()) << i;
            }
            EXPECT_EQ(nullptr, c.find(store, nTaken + 1));
            EXPECT_EQ(nullptr, c.find(store, c.length));
            // Sent again, the cut-off ones stay out; the taken ones are updates.
            sink.Events.clear();
            EXPECT_TRUE(c.link(store, nTaken + 1));
            EXPECT_TRUE(c.link(store, nTaken));
            EXPECT_EQ(Events{"update " + Describe(c.find(store, nTaken))}, sink.Events);
            EXPECT_EQ(nullptr, c.find(store, nTaken + 1));
        }
    }
}

TEST(GameListChains, EveryEntryKnowsItsKindWithoutLookingUp)
{
    CGameListStore store;
    InsertCategory(store, 1, 0);
    InsertCategory(store, 2, 1);
    InsertKind(store, 5, 2);
    InsertKind(store, 6, 2, 5);
    const tagGameGroup node = MakeGroup(9, 6);
    const tagGameGroup subNode = MakeGroup(10, 6, 9);
    const tagGameServer server = MakeServer(7, 6, 10);
    ASSERT_TRUE(store.InsertGroup(&node));
    ASSERT_TRUE(store.InsertGroup(&subNode));
    ASSERT_TRUE(store.InsertServer(&server));

    const struct
    {
        const CGameListEntry* pEntry;
        const CGameKindEntry* pKind;
        int nDepth;
    } cases[] = {
        {store.FindCategory(1), nullptr, 0}, {store.FindCategory(2), nullptr, 1},
        {store.FindKind(5), store.FindKind(5), 2}, {store.FindKind(6), store.FindKind(6), 3},
        {store.FindGroup(9), store.FindKind(6), 4}, {store.FindGroup(10), store.FindKind(6), 5},
        {store.FindServer(7), store.FindKind(6), 6},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(Describe(c.pEntry));
        ASSERT_NE(nullptr, c.pEntry);
        EXPECT_EQ(c.pKind, c.pEntry->GetOwnerKind());
        EXPECT_EQ(c.nDepth, c.pEntry->GetDepth());
    }
}

// A re-sent record may name another parent: the entry moves with all below it, unless that
// makes a loop or takes the deepest of them past the bound; then it stays where it was.
TEST(GameListChains, AnEntryMovesWithItsChildrenOnlyWhereTheyFit)
{
    CGameListStore store;
    CRecordingListSink sink;
    store.SetGameListSink(&sink);
    // Categories 1..20 in a chain, and 100 with a chain of 15 below it (101..115).
    for (WORD i = 1; i <= 20; ++i)
        InsertCategory(store, i, WORD(i - 1));
    InsertCategory(store, 100, 0);
    for (WORD i = 101; i <= 115; ++i)
        InsertCategory(store, i, WORD(i - 1));
    InsertKind(store, 5, 115);
    const CGameKindEntry* pKind = store.FindKind(5);
    ASSERT_EQ(16, pKind->GetDepth());

    const struct
    {
        const char* name;
        WORD wNewParent;
        bool bMoves;
    } cases[] = {
        // 100 under 20 puts the kind at 20 + 16 = 36 levels: refused.
        {"too deep", 20, false},
        // Under one of its own: a loop.
        {"under itself", 110, false},
        // Under 10: the kind at 10 + 16 = 26 levels.
        {"fits", 10, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const CGameListEntry* pBefore = store.FindCategory(100)->GetParentEntry();
        sink.Events.clear();
        InsertCategory(store, 100, c.wNewParent);
        const CGameListEntry* pAfter = store.FindCategory(100)->GetParentEntry();
        if (c.bMoves)
        {
            EXPECT_EQ(store.FindCategory(c.wNewParent), pAfter);
            EXPECT_EQ(Events{"update category 100"}, sink.Events);
        }
        else
        {
            EXPECT_EQ(pBefore, pAfter);
            EXPECT_TRUE(sink.Events.empty());
        }
    }
    EXPECT_EQ(10, store.FindCategory(100)->GetDepth());
    EXPECT_EQ(26, pKind->GetDepth());
    // A new child of the moved kind gets the depth from there.
    const tagGameGroup node = MakeGroup(9, 5);
    ASSERT_TRUE(store.InsertGroup(&node));
    EXPECT_EQ(27, store.FindGroup(9)->GetDepth());
}

// Deleting the top of a long chain takes everything below, children before parents,
// and servers that name a deleted kind although they hang elsewhere.
TEST(GameListChains, DeletingTheTopOfAChainTakesAllBelowItChildrenFirst)
{
    CGameListStore store;
    CRecordingListSink sink;
    store.SetGameListSink(&sink);
    for (WORD i = 1; i <= 25; ++i)
        InsertCategory(store, i, WORD(i - 1));
    InsertCategory(store, 40, 0);
    InsertKind(store, 5, 25);
    InsertKind(store, 6, 40);
    const tagGameGroup node = MakeGroup(9, 5);
    const tagGameGroup otherNode = MakeGroup(12, 6);
    ASSERT_TRUE(store.InsertGroup(&node));
    ASSERT_TRUE(store.InsertGroup(&otherNode));
    const tagGameServer servers[] = {MakeServer(7, 5), MakeServer(8, 5, 9),
                                     // Of kind 5, under a node of kind 6.
                                     MakeServer(11, 5, 12), MakeServer(13, 6)};
    for (const tagGameServer& server : servers)
        ASSERT_TRUE(store.InsertServer(&server));
    sink.Events.clear();

    store.DeleteCategory(1);

    ASSERT_FALSE(sink.Events.empty());
    EXPECT_EQ("delete category 1", sink.Events.back());
    // Every entry after all below it.
    auto at = [&](const std::string& line) {
        return std::find(sink.Events.begin(), sink.Events.end(), line) - sink.Events.begin();
    };
    EXPECT_LT(at("delete server 8"), at("delete node 9"));
    EXPECT_LT(at("delete node 9"), at("delete kind 5"));
    EXPECT_LT(at("delete server 7"), at("delete kind 5"));
    EXPECT_LT(at("delete server 11"), at("delete kind 5"));
    EXPECT_LT(at("delete kind 5"), at("delete category 25"));
    for (WORD i = 25; i > 1; --i)
        EXPECT_LT(at("delete category " + std::to_string(i)), at("delete category " + std::to_string(i - 1)));
    EXPECT_EQ(size_t(25 + 1 + 1 + 3), sink.Events.size());

    EXPECT_EQ(1, store.GetCategoryCount());
    EXPECT_EQ(1, store.GetKindCount());
    EXPECT_EQ(1, store.GetGroupCount());
    EXPECT_EQ(1, store.GetServerCount());
    EXPECT_NE(nullptr, store.FindServer(13));
    // What stays is whole: its node takes new rooms, its kind new counts.
    const tagGameServer again = MakeServer(14, 6, 12, L"普通房", 3, 10);
    ASSERT_TRUE(store.InsertServer(&again));
    EXPECT_EQ(store.FindGroup(12), store.FindServer(14)->GetParentEntry());
}
