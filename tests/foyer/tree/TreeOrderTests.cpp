// Where rows go and what that costs the control: a row's place comes from the tree's own
// record of its rows, whatever order the rows come in; deep chains show as far as the
// store takes them and open with one expansion per row. The control's messages are
// counted: a walk over the siblings, or over a row's ancestors, shows there as thousands.
#include <windows.h>
#include <commctrl.h>

#include "TreeTestSupport.h"

#include <algorithm>
#include <functional>
#include <numeric>
#include <random>
#include <string>
#include <vector>

using namespace TreeSupport;

namespace {

constexpr int kRooms = 1500;

std::wstring RoomText(WORD wServerID)
{
    return L"房" + std::to_wstring(wServerID) + L" [ 0 ]";
}

struct OrderCase
{
    const char* pszName;
    std::function<WORD(int)> sortOf;   // sort id of the i-th room to arrive (0-based)
};

// Levels of rows from hItem down its first children.
int ChainLength(CGameListTree& tree, HTREEITEM hItem)
{
    int nLevels = 0;
    for (; hItem != nullptr; hItem = tree.GetChildItem(hItem))
        ++nLevels;
    return nLevels;
}

} // namespace

TEST_F(TreeTest, RoomsFindTheirPlaceInEveryArrivalOrderWithoutAskingTheControl)
{
    std::vector<WORD> shuffled(kRooms);
    std::iota(shuffled.begin(), shuffled.end(), WORD(1));
    std::shuffle(shuffled.begin(), shuffled.end(), std::mt19937(7));
    const OrderCase cases[] = {
        {"ascending", [](int i) { return WORD(i + 1); }},
        {"descending", [](int i) { return WORD(kRooms - i); }},
        {"one sort id", [](int) { return WORD(3); }},
        {"shuffled", [&shuffled](int i) { return shuffled[size_t(i)]; }},
        // Runs that each fall, with ties across them.
        {"saw teeth", [](int i) { return WORD(50 - i % 50); }},
    };
    ASSERT_TRUE(Add(Category(1, 1, L"牌类游戏")));
    WORD wKindID = 300;
    WORD wServerID = 0;
    for (const OrderCase& test : cases)
    {
        SCOPED_TRACE(test.pszName);
        ++wKindID;
        ASSERT_TRUE(Add(Kind(1, wKindID, wKindID, L"斗地主")));
        std::vector<std::pair<WORD, std::wstring>> expected;
        const UINT nRowsBefore = Tree().GetCount();
        {
            CMessageCount messages(Tree());
            for (int i = 0; i < kRooms; ++i)
            {
                const WORD wSortID = test.sortOf(i);
                ++wServerID;
                ASSERT_TRUE(Add(Server(wKindID, 0, wServerID, wSortID, (L"房" + std::to_wstring(wServerID)).c_str())));
                expected.push_back({wSortID, RoomText(wServerID)});
            }
            // One row each: the first takes over the placeholder's row. The only questions
            // are whether that row is selected or on top.
            EXPECT_EQ(kRooms, messages.Of(TVM_INSERTITEMW) + messages.Of(TVM_SETITEMW));
            EXPECT_LE(messages.Of(TVM_DELETEITEM), 1);
            EXPECT_LE(messages.TreeReads(), 2);
        }
        EXPECT_EQ(nRowsBefore + kRooms - 1, Tree().GetCount());

        // Ascending sort ids, the earlier first among equals.
        std::stable_sort(expected.begin(), expected.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        std::vector<std::wstring> texts;
        for (const auto& room : expected)
            texts.push_back(room.second);
        EXPECT_EQ(texts, ChildTexts(m_pStore->FindKind(wKindID)->m_hTreeItem[0]));
    }
}

TEST_F(TreeTest, RoomsOfTwoKindsArrivingInTurnEachTakeTheirPlace)
{
    ASSERT_TRUE(Add(Category(1, 1, L"牌类游戏")));
    ASSERT_TRUE(Add(Kind(1, 11, 1, L"升级")));
    ASSERT_TRUE(Add(Kind(1, 12, 2, L"斗地主")));
    std::vector<std::wstring> rooms[2];
    {
        CMessageCount messages(Tree());
        for (WORD i = 1; i <= kRooms; ++i)
        {
            // The other kind's row was the last one put in: no shortcut helps.
            ASSERT_TRUE(Add(Server(WORD(11 + i % 2), 0, i, WORD(kRooms - i / 2), (L"房" + std::to_wstring(i)).c_str())));
            rooms[i % 2].insert(rooms[i % 2].begin(), RoomText(i));
        }
        EXPECT_LE(messages.TreeReads(), 4);
    }
    EXPECT_EQ(rooms[0], ChildTexts(m_pStore->FindKind(11)->m_hTreeItem[0]));
    EXPECT_EQ(rooms[1], ChildTexts(m_pStore->FindKind(12)->m_hTreeItem[0]));
}

// A re-sent record may change an entry's sort id: its row stays where it is, and a later
// row goes after the longest run of leading siblings whose sort ids (as they are now) are
// at most its own. That holds also when the store takes the record silently (its new
// parent is missing) and the tree is not told.
TEST_F(TreeTest, ARowWhoseSortIdChangedStaysAndLaterRowsAreMeasuredByItsNewOne)
{
    ASSERT_TRUE(Add(Category(1, 1, L"牌类游戏")));
    ASSERT_TRUE(Add(Kind(1, 21, 1, L"斗地主")));
    const HTREEITEM hKind = m_pStore->FindKind(21)->m_hTreeItem[0];
    ASSERT_TRUE(Add(Server(21, 0, 1, 10, L"甲")));
    ASSERT_TRUE(Add(Server(21, 0, 2, 50, L"乙")));
    ASSERT_TRUE(Add(Server(21, 0, 3, 90, L"丙")));

    const struct
    {
        const char* pszStep;
        tagGameServer record;
        std::vector<std::wstring> rows;
    } steps[] = {
        {"B re-sent with a higher sort id stays", Server(21, 0, 2, 100, L"乙"),
         {L"甲 [ 0 ]", L"乙 [ 0 ]", L"丙 [ 0 ]"}},
        {"D goes after A, before B's new 100", Server(21, 0, 4, 60, L"丁"),
         {L"甲 [ 0 ]", L"丁 [ 0 ]", L"乙 [ 0 ]", L"丙 [ 0 ]"}},
        // Its node is unknown: the store keeps the record and tells nobody.
        {"A re-sent silently with 200", Server(21, 999, 1, 200, L"甲"),
         {L"甲 [ 0 ]", L"丁 [ 0 ]", L"乙 [ 0 ]", L"丙 [ 0 ]"}},
        {"E goes first: A leads with 200 now", Server(21, 0, 5, 20, L"戊"),
         {L"戊 [ 0 ]", L"甲 [ 0 ]", L"丁 [ 0 ]", L"乙 [ 0 ]", L"丙 [ 0 ]"}},
    };
    for (const auto& step : steps)
    {
        SCOPED_TRACE(step.pszStep);
        ASSERT_TRUE(Add(step.record));
        EXPECT_EQ(step.rows, ChildTexts(hKind));
    }
}

// The first room or node of a kind takes over its placeholder's row only where it stands
// where the new row belongs, and never while the placeholder is selected.
TEST_F(TreeTest, APlaceholderBecomesTheFirstRoomOnlyWhereThatRoomBelongs)
{
    ASSERT_TRUE(Add(Category(1, 1, L"牌类游戏")));
    m_pStore->OnEventListFinish();
    const struct
    {
        const char* pszCase;
        bool bPage;            // a page with sort id 5 before the placeholder
        bool bSelectPlaceholder;
        WORD wRoomSortID;
        std::vector<std::wstring> rows;
    } cases[] = {
        {"alone", false, false, 1, {L"一号房 [ 0 ]"}},
        {"after a page", true, false, 9, {L"规则", L"一号房 [ 0 ]"}},
        {"before a page", true, false, 1, {L"一号房 [ 0 ]", L"规则"}},
        {"the placeholder selected", false, true, 1, {L"一号房 [ 0 ]"}},
    };
    WORD wKindID = 40;
    for (const auto& test : cases)
    {
        SCOPED_TRACE(test.pszCase);
        ++wKindID;
        ASSERT_TRUE(Add(Kind(1, wKindID, wKindID, L"斗地主")));
        CGameKindEntry* pKind = m_pStore->FindKind(wKindID);
        const HTREEITEM hKind = pKind->m_hTreeItem[0];
        if (test.bPage)
        {
            ASSERT_TRUE(Add(Page(wKindID, wKindID, 0, 5, L"规则")));
        }
        const HTREEITEM hPlaceholder = pKind->m_hPlaceholderItem[0];
        ASSERT_NE(nullptr, hPlaceholder);
        EXPECT_EQ(CGameListTree::kPlaceholderText, ChildTexts(hKind).back());
        if (test.bSelectPlaceholder)
        {
            Tree().Expand(hKind, TVE_EXPAND);
            ASSERT_TRUE(Tree().SelectItem(hPlaceholder));
        }

        ASSERT_TRUE(Add(Server(wKindID, 0, WORD(wKindID * 10), test.wRoomSortID, L"一号房")));
        EXPECT_EQ(test.rows, ChildTexts(hKind));
        EXPECT_EQ(nullptr, pKind->m_hPlaceholderItem[0]);
        const HTREEITEM hRoom = m_pStore->FindServer(WORD(wKindID * 10))->m_hTreeItem[0];
        ASSERT_NE(nullptr, hRoom);
        EXPECT_EQ(reinterpret_cast<DWORD_PTR>(m_pStore->FindServer(WORD(wKindID * 10))), Tree().GetItemData(hRoom));
        EXPECT_EQ(CGameListTree::IMAGE_ROOM, Image(hRoom));
        if (test.bSelectPlaceholder)
        {
            EXPECT_NE(hRoom, Tree().GetSelectedItem()) << "a room nobody chose shows as selected";
        }
        // The room's row is what the tree knows it by: updates reach it, deleting it empties the kind.
        m_pStore->UpdateServerOnline(WORD(wKindID * 10), 7);
        EXPECT_EQ(L"一号房 [ 7 ]", Text(hRoom));
        m_pStore->DeleteServer(WORD(wKindID * 10));
        EXPECT_EQ(test.bPage ? std::vector<std::wstring>{L"规则"} : std::vector<std::wstring>{}, ChildTexts(hKind));
    }
}

// A chain of categories far deeper than the bound: the store takes what fits, the tree
// shows it, and the list's end opens each of those rows once (it once opened every row
// again for each row below it).
TEST_F(TreeTest, ADeepChainOfCategoriesShowsToTheBoundAndOpensWithOneExpandEach)
{
    constexpr int kChain = 1000;
    for (int i = kChain; i >= 1; --i)
        ASSERT_TRUE(Add(Category(WORD(i), WORD(i), (L"类型" + std::to_wstring(i)).c_str(), WORD(i - 1))));
    // And one beside it, with a kind.
    ASSERT_TRUE(Add(Category(2000, 1, L"休闲游戏")));
    ASSERT_TRUE(Add(Kind(2000, 5, 1, L"连连看")));

    const HTREEITEM hTop = m_pStore->FindCategory(1)->m_hTreeItem[0];
    ASSERT_NE(nullptr, hTop);
    EXPECT_EQ(CGameListStore::kMaxListDepth, ChainLength(Tree(), hTop));
    const int nCategoryRows = CGameListStore::kMaxListDepth + 1;
    EXPECT_EQ(nCategoryRows, m_pStore->GetCategoryCount());

    CMessageCount messages(Tree());
    m_pStore->OnEventListFinish();
    EXPECT_EQ(nCategoryRows + 1, messages.Of(TVM_EXPAND)) << "every category row and the recently played row";
    for (HTREEITEM h = hTop; Tree().GetChildItem(h) != nullptr; h = Tree().GetChildItem(h))
    {
        EXPECT_TRUE(IsExpanded(h)) << Text(h);
    }
    EXPECT_TRUE(IsExpanded(m_pStore->FindCategory(2000)->m_hTreeItem[0]));
    EXPECT_FALSE(IsExpanded(m_pStore->FindKind(5)->m_hTreeItem[0]));
    EXPECT_EQ(1, m_Host.m_nOnlineQueries);
}

// A chain of nodes 20,000 deep sent deepest first (each waits for the next) under a game
// the user played: shown to the bound, copied under the recently played row, and deleted
// again, all without the process running out of stack.
TEST_F(TreeTest, ADeepChainOfNodesIsShownCopiedAndDeleted)
{
    constexpr int kChain = 20000;
    ASSERT_TRUE(Add(Category(1, 1, L"牌类游戏")));
    ASSERT_TRUE(Add(Kind(1, 61, 1, L"斗地主")));
    for (int i = kChain; i >= 1; --i)
        ASSERT_TRUE(Add(Node(61, WORD(i), 1, L"区", WORD(i - 1))));
    CGameKindEntry* pKind = m_pStore->FindKind(61);
    // Below the category and the kind, the nodes the bound leaves room for.
    const int nNodes = CGameListStore::kMaxListDepth - 2;
    EXPECT_EQ(nNodes, m_pStore->GetGroupCount());
    ASSERT_TRUE(Add(Server(61, WORD(nNodes), 600, 1, L"深处的房间")));
    ASSERT_EQ(nullptr, m_pStore->FindServer(600)) << "a room under the deepest node is below the bound";
    ASSERT_TRUE(Add(Server(61, WORD(nNodes - 1), 601, 1, L"深处的房间")));
    EXPECT_EQ(nNodes, ChainLength(Tree(), Tree().GetChildItem(pKind->m_hTreeItem[0])));

    Tree().UpdateRecentGame(61, pKind);
    ASSERT_NE(nullptr, pKind->m_hTreeItem[2]);
    EXPECT_EQ(nNodes, ChainLength(Tree(), Tree().GetChildItem(pKind->m_hTreeItem[2])));
    EXPECT_NE(nullptr, m_pStore->FindServer(601)->m_hTreeItem[2]);

    const UINT nRows = Tree().GetCount();
    m_pStore->DeleteKind(61);
    EXPECT_EQ(nRows - 2 * (nNodes + 2), Tree().GetCount());
    EXPECT_EQ(0, m_pStore->GetGroupCount());
    EXPECT_TRUE(ChildTexts(Tree().GetRecentItem()).empty());
}
