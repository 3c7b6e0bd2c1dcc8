/*
 * Feeds long or awkwardly ordered lists straight into a game list store that has a live tree as
 * its sink, and sets the time against a plain tree holding the same rows. Each case pairs a
 * function that sends records with one that inspects the rows they left. RunHostileCase finds the
 * case by name, builds window, tree and store, times the sending alone, then checks and copies the
 * rows while the tree still exists. The senders end with OnEventListFinish, so handling the list's
 * end is part of the time. The result goes back to the calling process as an exit code.
 */
#include <winsock2.h>
#include <windows.h>
#include <commctrl.h>

#include "bench/ServerListHostile.h"

#include "bench/BenchPlainTree.h"
#include "lobby/shell/GameListStore.h"
#include "lobby/shell/GameListTree.h"
#include "platform-data/groundwork/ParameterGlobal.h"
#include "platform/keel/KivRegKey.h"
#include "shared/ServerListRecords.h"

#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <functional>
#include <random>

namespace
{
// Must stay within 65,535: the chain's ids are cast to WORD, and a longer chain would wrap round
// and reuse ids.
constexpr int kChainLength = 20000;
// Server ids are 16 bits: 65,535 rooms is the most one list can hold (id 0 aside).
constexpr int kRoomCount = 65535;

class CHostWindow : public CWnd
{
};

// A check starts from a pass and can only clear it.
struct tagOutcome
{
    std::string strCheck;   // what the case found about the rows, for its line
    bool bPassed = true;
};

// wJoinID names the parent category, 0 for one at the top. The sort id equals the type id, so the
// order of siblings follows their ids.
tagGameCategory Category(WORD wTypeID, WORD wJoinID)
{
    tagGameCategory record = {};
    record.wTypeID = wTypeID;
    record.wJoinID = wJoinID;
    record.wSortID = wTypeID;
    swprintf(record.szTypeName, 32, L"类型%u", unsigned(wTypeID));
    return record;
}

tagGameKind Kind(WORD wKindID, WORD wTypeID)
{
    tagGameKind record = {};
    record.wKindID = wKindID;
    record.wTypeID = wTypeID;
    record.wSortID = wKindID;
    swprintf(record.szKindName, 32, L"游戏%u", unsigned(wKindID));
    swprintf(record.szProcessName, 32, L"Hostile%u.exe", unsigned(wKindID));
    return record;
}

tagGameGroup Node(WORD wNodeID, WORD wKindID, WORD wJoinID)
{
    tagGameGroup record = {};
    record.wNodeID = wNodeID;
    record.wKindID = wKindID;
    record.wJoinID = wJoinID;
    record.wSortID = wNodeID;
    swprintf(record.szNodeName, 32, L"节点%u", unsigned(wNodeID));
    return record;
}

// The sort id is passed apart from the server id, so that a case can make the order of arrival and
// the order of display disagree.
tagGameServer Room(WORD wServerID, WORD wKindID, WORD wSortID)
{
    tagGameServer record = {};
    record.wServerID = wServerID;
    record.wKindID = wKindID;
    record.wSortID = wSortID;
    record.wServerPort = 9000;
    record.dwFullCount = 100;
    swprintf(record.szServerName, 32, L"房间%u", unsigned(wServerID));
    return record;
}

// Levels of rows below the top in the tree.
int TreeDepth(CGameListTree& tree)
{
    int nDeepest = 0;
    // An explicit stack instead of recursion: a chain case may leave thousands of nested rows, and
    // one call per level could exhaust the thread's stack. The first row counts as level 1, so an
    // empty tree gives 0.
    std::vector<std::pair<HTREEITEM, int>> pending{{tree.GetRootItem(), 1}};
    while (!pending.empty())
    {
        auto [hItem, nDepth] = pending.back();
        pending.pop_back();
        // Siblings and children are pushed without a test, so the null handles that end each
        // branch are dropped here.
        if (hItem == nullptr)
            continue;
        nDeepest = std::max(nDeepest, nDepth);
        pending.push_back({tree.GetNextSiblingItem(hItem), nDepth});
        pending.push_back({tree.GetChildItem(hItem), nDepth + 1});
    }
    return nDeepest;
}

// The rooms under a kind's row must be in sort order, the earlier first among equals.
bool RoomsInOrder(CGameListTree& tree, const CGameKindEntry* pKind, size_t& nRooms)
{
    // When the check fails part way, this holds the rooms accepted before the failure.
    nRooms = 0;
    if (pKind == nullptr || pKind->m_hTreeItem[0] == nullptr)
        return false;
    const CGameServerEntry* pLast = nullptr;
    for (HTREEITEM h = tree.GetChildItem(pKind->m_hTreeItem[0]); h != nullptr; h = tree.GetNextSiblingItem(h))
    {
        const auto* pEntry = reinterpret_cast<const CGameListEntry*>(tree.GetItemData(h));
        // The genre has to be tested before the downcast below, since a kind's row may have
        // children other than rooms.
        if (pEntry == nullptr || pEntry->m_cbItemGenre != ItemGenre_Server)
            return false;
        const auto* pRoom = static_cast<const CGameServerEntry*>(pEntry);
        if (pLast != nullptr)
        {
            const tagGameServer& a = pLast->GetGameServer();
            const tagGameServer& b = pRoom->GetGameServer();
            // Rooms are sent with rising server ids, so the lower id is the earlier arrival. With
            // sort id 7 for both, room 2 followed by room 3 passes, and 3 followed by 2 fails.
            if (a.wSortID > b.wSortID || (a.wSortID == b.wSortID && a.wServerID > b.wServerID))
                return false;
        }
        pLast = pRoom;
        ++nRooms;
    }
    return true;
}

size_t CategoryChain(CGameListStore& store, bool bDeepestFirst)
{
    for (int n = 0; n < kChainLength; ++n)
    {
        // Deepest first runs from 20000 (parent 19999) down to 1 (parent 0), so each record but
        // the last names a parent that has not arrived yet. Otherwise it runs from 1 up to 20000
        // and each parent is already there.
        const int i = bDeepestFirst ? kChainLength - n : n + 1;
        const tagGameCategory record = Category(WORD(i), WORD(i - 1));
        store.InsertCategory(&record);
    }
    store.OnEventListFinish();
    return kChainLength;
}

size_t NodeChain(CGameListStore& store, bool bDeepestFirst)
{
    // The nodes all belong to kind 1, so that kind and its category go in first; they are the 2
    // added to the count returned.
    const tagGameCategory category = Category(1, 0);
    const tagGameKind kind = Kind(1, 1);
    store.InsertCategory(&category);
    store.InsertKind(&kind);
    for (int n = 0; n < kChainLength; ++n)
    {
        const int i = bDeepestFirst ? kChainLength - n : n + 1;
        const tagGameGroup record = Node(WORD(i), 1, WORD(i - 1));
        store.InsertGroup(&record);
    }
    store.OnEventListFinish();
    return kChainLength + 2;
}

// Reports counts and depth without judging them: bPassed stays true whatever the store made of the
// chain.
tagOutcome ChainRows(CGameListStore& store, CGameListTree& tree)
{
    tagOutcome outcome;
    outcome.strCheck = std::to_string(store.GetCategoryCount()) + " categories and " +
                       std::to_string(store.GetGroupCount()) + " nodes taken, " + std::to_string(TreeDepth(tree)) +
                       " levels of rows";
    return outcome;
}

size_t Rooms(CGameListStore& store, const std::function<WORD(int)>& sortOf, int nKinds)
{
    const tagGameCategory category = Category(1, 0);
    store.InsertCategory(&category);
    for (int k = 1; k <= nKinds; ++k)
    {
        const tagGameKind kind = Kind(WORD(k), 1);
        store.InsertKind(&kind);
    }
    // The counter is an int because a WORD could never exceed 65,535 and the loop would not end.
    for (int i = 1; i <= kRoomCount; ++i)
    {
        // Deals the rooms out to the kinds in turn: with two kinds, rooms 1, 2, 3 go to kinds 1,
        // 2, 1. nKinds must be at least 1, or the remainder divides by zero.
        const tagGameServer record = Room(WORD(i), WORD(1 + (i - 1) % nKinds), sortOf(i));
        store.InsertServer(&record);
    }
    store.OnEventListFinish();
    return size_t(kRoomCount + nKinds + 1);
}

tagOutcome RoomRows(CGameListStore& store, CGameListTree& tree, int nKinds)
{
    tagOutcome outcome;
    size_t nShown = 0;
    for (int k = 1; k <= nKinds; ++k)
    {
        size_t nRooms = 0;
        if (!RoomsInOrder(tree, store.FindKind(WORD(k)), nRooms))
            outcome.bPassed = false;
        nShown += nRooms;
    }
    // Order alone is not enough: a room missing from the tree fails the case too, even if those
    // shown are sorted.
    if (nShown != size_t(kRoomCount))
        outcome.bPassed = false;
    outcome.strCheck = std::to_string(nShown) + " room rows, " + (outcome.bPassed ? "in order" : "NOT IN ORDER");
    return outcome;
}

struct tagCase
{
    const char* pszName;
    // Sends the list into the store (timed); gives the number of records.
    std::function<size_t(CGameListStore&)> send;
    // Looks at the rows it left (not timed).
    std::function<tagOutcome(CGameListStore&, CGameListTree&)> check;
};

// Built on the first call and kept for the life of the process, so pointers to its entries stay
// valid.
const std::vector<tagCase>& Cases()
{
    // Binds the kind count to a check; it must equal the count the same entry passes to Rooms, or
    // rows are looked for under the wrong number of kinds.
    static const auto rooms = [](int nKinds) {
        return [nKinds](CGameListStore& s, CGameListTree& t) { return RoomRows(s, t, nKinds); };
    };
    static const std::vector<tagCase> cases = {
        {"category-chain-parents-first", [](CGameListStore& s) { return CategoryChain(s, false); }, ChainRows},
        {"category-chain-deepest-first", [](CGameListStore& s) { return CategoryChain(s, true); }, ChainRows},
        {"node-chain-parents-first", [](CGameListStore& s) { return NodeChain(s, false); }, ChainRows},
        {"node-chain-deepest-first", [](CGameListStore& s) { return NodeChain(s, true); }, ChainRows},
        {"rooms-ascending", [](CGameListStore& s) { return Rooms(s, [](int i) { return WORD(i); }, 1); }, rooms(1)},
        {"rooms-descending",
         [](CGameListStore& s) { return Rooms(s, [](int i) { return WORD(kRoomCount + 1 - i); }, 1); }, rooms(1)},
        {"rooms-one-sort-id", [](CGameListStore& s) { return Rooms(s, [](int) { return WORD(7); }, 1); }, rooms(1)},
        {"rooms-two-kinds-alternating", [](CGameListStore& s) { return Rooms(s, [](int i) { return WORD(i); }, 2); },
         rooms(2)},
        {"rooms-shuffled",
         [](CGameListStore& s) {
             std::vector<WORD> order(kRoomCount);
             for (int i = 0; i < kRoomCount; ++i)
                 order[size_t(i)] = WORD(i + 1);
             // A permutation of 1 to 65535, so no two rooms share a sort id. The fixed seed makes
             // repeated runs of one build send the same order. This work falls inside the timed
             // span.
             std::shuffle(order.begin(), order.end(), std::mt19937(20240611));
             return Rooms(s, [&order](int i) { return order[size_t(i - 1)]; }, 1);
         },
         rooms(1)},
    };
    return cases;
}
} // namespace

std::vector<std::string> HostileCaseNames()
{
    std::vector<std::string> names;
    for (const tagCase& c : Cases())
        names.push_back(c.pszName);
    return names;
}

int RunHostileCase(const std::string& strName)
{
    // Stays null for an unknown name, which ends the run with code 2 before any window or registry
    // key is made.
    const tagCase* pCase = nullptr;
    for (const tagCase& c : Cases())
        if (strName == c.pszName)
            pCase = &c;
    if (pCase == nullptr)
    {
        std::printf("%s: no such case\n", strName.c_str());
        return 2;
    }
    // A case that ends the process says so through its exit code, not through a debugger.
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX);

    // The process id keeps this run's settings apart from those of the parent and of other cases;
    // the key is deleted once the objects below are gone.
    const std::wstring app = L"ServerListBench-" + std::to_wstring(GetCurrentProcessId());
    CKivRegKey::SetApplicationKey(app.c_str());
    const SIZE size = {320, 900};
    double ourMs = 0;
    size_t nRecords = 0;
    size_t nRows = 0;
    tagOutcome outcome;
    // Declared outside the block because the plain tree is filled from it after the real tree has
    // been destroyed.
    std::vector<tagPlainRow> rows;
    {
        CParameterGlobal parameter;
        CHostWindow host;
        host.CreateEx(0, nullptr, L"ServerListBench", WS_POPUP | WS_VISIBLE, CRect(0, 0, size.cx, size.cy), nullptr, 0);
        CGameListTree tree;
        tree.Create(WS_CHILD | WS_VISIBLE | TVS_HASBUTTONS | TVS_SHOWSELALWAYS | TVS_TRACKSELECT,
                    CRect(0, 0, size.cx, size.cy), &host, 300);
        tree.InitGameListTree();
        CGameListStore store;
        // Attached before the first record, so the measured time covers the tree's work as well as
        // the store's.
        store.SetGameListSink(&tree);

        const LARGE_INTEGER start = BenchNow();
        nRecords = pCase->send(store);
        const LARGE_INTEGER end = BenchNow();
        ourMs = BenchMilliseconds(start, end);
        nRows = tree.GetCount();
        outcome = pCase->check(store, tree);
        // Has to come before DestroyWindow, which takes the rows with it.
        rows = ReadTreeRows(tree.GetSafeHwnd());

        // The store outlives the tree's window, so it is detached first and has no sink left to
        // call.
        store.SetGameListSink(nullptr);
        tree.DestroyWindow();
        host.DestroyWindow();
    }
    RegDeleteTreeW(HKEY_CURRENT_USER, (L"Software\\" + app).c_str());

    // The floor: a plain tree given the same rows, the same ones open.
    const double plainMs = FillPlainTree(rows, true, size);
    std::printf("%-30s %6u records -> %6u rows in %8.2f ms; plain tree, same rows open: %7.2f ms = %6.2f x  (%s)\n",
                strName.c_str(), unsigned(nRecords), unsigned(nRows), ourMs, plainMs,
                plainMs > 0 ? ourMs / plainMs : 0.0, outcome.strCheck.c_str());
    std::fflush(stdout);
    // The parent prints a line of its own for any code other than these two, taking it that the
    // case ended the process early.
    return outcome.bPassed ? kCaseFinished : kCaseFinishedBadly;
}
