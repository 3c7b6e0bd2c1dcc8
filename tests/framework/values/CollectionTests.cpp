/*
 * Checks the framework's map and array templates through their public calls. The map cases build a
 * map, walk it and compare the keys with the order in which they were first added, including after
 * removals, collisions and a change of table size. Further tests cover lookups that hit and miss,
 * text and pointer keys, and removal during a walk. The array test carries one array through
 * growth, insertion, refused calls and clearing, so each step there depends on the one before.
 */
#include <windows.h>

#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "platform/framework/Collections.h"
#include "ValuesTestSupport.h"

namespace {

using WordMap = CMap<WORD, WORD, int, int>;

// GetNextAssoc hands out the entry at pos and moves pos on, setting it to null after the last one.
// An empty map starts with null, so the loop is skipped and the result is empty.
std::vector<WORD> WalkKeys(const WordMap& map)
{
    std::vector<WORD> keys;
    POSITION pos = map.GetStartPosition();
    while (pos)
    {
        WORD key = 0;
        int value = 0;
        map.GetNextAssoc(pos, key, value);
        keys.push_back(key);
    }
    return keys;
}

struct WalkCase
{
    const char* name;
    UINT nHashSize;   // 0: the default table
    std::function<void(WordMap&)> build;
    // Serves twice: as the order the walk must give and, through its size, as the count the map
    // must report.
    std::vector<WORD> expected;
};

TEST(CMapWalk, WalkOrderIsInsertionOrder)
{
    // In the collision case 22, 0, 11 and 33 all leave remainder 0 when divided by 11, so a walk
    // by bucket or by key value would not give the order in which they were added.
    const WalkCase cases[] = {
        {"empty", 0, [](WordMap&) {}, {}},
        {"keys come back as first added", 0,
         [](WordMap& m) { m[50] = 1; m[3] = 2; m[1009] = 3; m[7] = 4; }, {50, 3, 1009, 7}},
        {"colliding keys keep their order", 11,
         [](WordMap& m) { m.SetAt(22, 1); m.SetAt(0, 2); m.SetAt(11, 3); m.SetAt(33, 4); }, {22, 0, 11, 33}},
        {"setting a present key keeps its place", 0,
         [](WordMap& m) { m[1] = 1; m[2] = 2; m[3] = 3; m.SetAt(1, 10); m[2] = 20; }, {1, 2, 3}},
        {"removed then added again goes last", 0,
         [](WordMap& m) { m[1] = 1; m[2] = 2; m[3] = 3; m.RemoveKey(1); m[1] = 4; }, {2, 3, 1}},
        {"removing the first, middle and last", 0,
         [](WordMap& m) {
             for (WORD k = 1; k <= 6; ++k)
                 m[k] = k;
             m.RemoveKey(1);
             m.RemoveKey(4);
             m.RemoveKey(6);
         },
         {2, 3, 5}},
        {"InitHashTable on a full map keeps the order", 0,
         [](WordMap& m) { m[9] = 1; m[8] = 2; m[7] = 3; m.InitHashTable(1009); m[6] = 4; }, {9, 8, 7, 6}},
        {"a one-bucket table", 1,
         [](WordMap& m) { m[5] = 1; m[4] = 2; m.RemoveKey(5); m[3] = 3; }, {4, 3}},
        {"RemoveAll then new keys", 0,
         [](WordMap& m) { m[1] = 1; m[2] = 2; m.RemoveAll(); m[3] = 3; }, {3}},
    };
    for (const WalkCase& c : cases)
    {
        WordMap map(10);
        // Sized before build runs, so that the keys go into the small table from the start. The
        // case that resizes a filled map does so inside its own build.
        if (c.nHashSize)
            map.InitHashTable(c.nHashSize);
        c.build(map);
        EXPECT_EQ(WalkKeys(map), c.expected) << c.name;
        EXPECT_EQ(map.GetCount(), static_cast<INT_PTR>(c.expected.size())) << c.name;
    }
}

TEST(CMapWalk, ManyKeysInASmallTable)
{
    WordMap map;
    map.InitHashTable(11);
    std::vector<WORD> expected;
    for (int i = 0; i < 2000; ++i)
    {
        // 7919 is odd and so shares no factor with 65536, which makes all 2000 keys different.
        // They wrap early: i = 9 gives 71271 - 65536 = 5735, so insertion order is not numeric
        // order.
        WORD key = static_cast<WORD>((i * 7919) % 65536);
        map[key] = i;
        expected.push_back(key);
    }
    EXPECT_EQ(WalkKeys(map), expected);
    for (int i = 0; i < 2000; i += 3)
        EXPECT_TRUE(map.RemoveKey(expected[static_cast<size_t>(i)]));
    std::vector<WORD> left;
    // Every third entry was removed, 667 of the 2000. The other 1333 have to keep their relative
    // order.
    for (int i = 0; i < 2000; ++i)
        if (i % 3 != 0)
            left.push_back(expected[static_cast<size_t>(i)]);
    EXPECT_EQ(WalkKeys(map), left);
    int value = -1;
    // expected[1] is 7919, stored with the value 1; it must still be found after its neighbours
    // are gone.
    EXPECT_TRUE(map.Lookup(expected[1], value));
    EXPECT_EQ(value, 1);
}

TEST(CMapWalk, RemovingTheEntryJustReturnedDuringAWalk)
{
    // The store deletes entries while it walks them.
    WordMap map;
    for (WORD k = 1; k <= 5; ++k)
        map[k] = k * 10;
    std::vector<WORD> seen;
    POSITION pos = map.GetStartPosition();
    while (pos)
    {
        WORD key = 0;
        int value = 0;
        // pos already stands on the following entry when this returns, so the entry just handed
        // out may be removed without breaking the walk. That says nothing about removing the entry
        // pos now stands on.
        map.GetNextAssoc(pos, key, value);
        seen.push_back(key);
        EXPECT_EQ(value, key * 10);
        // Removes 1, 3 and 5, which covers the first entry, one in the middle and the last.
        if (key % 2)
            map.RemoveKey(key);
    }
    EXPECT_EQ(seen, (std::vector<WORD>{1, 2, 3, 4, 5}));
    EXPECT_EQ(WalkKeys(map), (std::vector<WORD>{2, 4}));
}

struct LookupCase
{
    const char* name;
    WORD key;
    bool found;
    int value;
};

TEST(CMapLookup, LookupAndRemoveKey)
{
    WordMap map;
    map.InitHashTable(53);
    map[10] = 100;
    map[63] = 630;   // the same bucket as 10
    map[0] = 0;
    map[65535] = -1;
    // 63 leaves remainder 10 when divided by 53, so it shares a bucket with key 10, and the
    // removal has to leave 10 in place.
    map.RemoveKey(63);

    const LookupCase cases[] = {
        {"present", 10, true, 100},
        {"key zero", 0, true, 0},
        {"largest key", 65535, true, -1},
        {"removed, its bucket neighbour stays", 63, false, 0},
        {"never added", 11, false, 0},
    };
    for (const LookupCase& c : cases)
    {
        // A value no entry holds, so a miss that wrote to the output would show.
        int value = 12345;
        EXPECT_EQ(map.Lookup(c.key, value) != FALSE, c.found) << c.name;
        EXPECT_EQ(value, c.found ? c.value : 12345) << c.name << ": a miss leaves the value";
    }

    EXPECT_FALSE(map.RemoveKey(63)) << "a second removal finds nothing";
    EXPECT_FALSE(map.RemoveKey(999));
    EXPECT_TRUE(map.RemoveKey(10));
    // Four keys were added, and 63 and 10 have been removed, which leaves 0 and 65535.
    EXPECT_EQ(map.GetCount(), 2);
    EXPECT_EQ(map.PLookup(10), nullptr);
    ASSERT_NE(map.PLookup(0), nullptr);
    // PLookup returns the entry inside the map and not a copy, so the new value is there for the
    // next read.
    map.PLookup(0)->value = 5;
    EXPECT_EQ(map[0], 5);
    EXPECT_EQ(map.GetCount(), 2);
    // Reading through operator[] inserts a missing key, so the count goes from 2 to 3. Lookup is
    // the way to ask without changing the map.
    EXPECT_EQ(map[77], 0) << "operator[] adds a default value";
    EXPECT_EQ(map.GetCount(), 3);

    WordMap empty;
    int value = 7;
    EXPECT_FALSE(empty.Lookup(1, value));
    EXPECT_FALSE(empty.RemoveKey(1));
    EXPECT_EQ(empty.GetStartPosition(), nullptr);
    POSITION pos = nullptr;
    WORD key = 0;
    // A null position means that the walk is over. Going on from there is refused with an
    // exception.
    EXPECT_THROW(empty.GetNextAssoc(pos, key, value), CInvalidArgException);
}

TEST(CMapLookup, TextAndPointerKeys)
{
    // The map stores its own CString and takes keys by reference, so the text made from each
    // literal only has to last for the call.
    CMap<CString, const CString&, int, int> byName;
    byName[L"大厅"] = 1;
    byName[L"房间"] = 2;
    byName[L"Room"] = 3;
    int value = 0;
    EXPECT_TRUE(byName.Lookup(L"房间", value));
    EXPECT_EQ(value, 2);
    EXPECT_FALSE(byName.Lookup(L"room", value)) << "keys compare exactly";

    std::vector<CString> names;
    for (auto* p = byName.PGetFirstAssoc(); p; p = byName.PGetNextAssoc(p))
        names.push_back(p->key);
    EXPECT_EQ(names, (std::vector<CString>{L"大厅", L"房间", L"Room"}));

    int a = 0, b = 0;
    // Keys are addresses: a and b both hold 0 and are still two keys. Values come in as plain text
    // and are stored as CString.
    CMap<int*, int*, CString, LPCWSTR> byPointer;
    byPointer.SetAt(&a, L"a");
    byPointer.SetAt(&b, L"b");
    CString s;
    EXPECT_TRUE(byPointer.Lookup(&b, s));
    EXPECT_STREQ(s, L"b");
}

TEST(CArrayOps, GrowInsertRemoveAndBounds)
{
    CArray<int, int> arr;
    EXPECT_EQ(arr.Add(1), 0);
    EXPECT_EQ(arr.Add(3), 1);
    // {1, 3} becomes {1, 2, 3}. The next call inserts at index 3, which equals the size and so
    // appends, and it adds the 9 twice.
    arr.InsertAt(1, 2);
    arr.InsertAt(3, 9, 2);   // at the end
    EXPECT_EQ(arr.GetSize(), 5);
    EXPECT_EQ(std::vector<int>(arr.GetData(), arr.GetData() + arr.GetSize()),
              (std::vector<int>{1, 2, 3, 9, 9}));
    arr.RemoveAt(3, 2);
    EXPECT_EQ(arr.GetUpperBound(), 2);
    // Index 5 lies beyond the three elements left, so the array grows to six, with zeros at 3 and
    // 4.
    arr.SetAtGrow(5, 6);
    EXPECT_EQ(arr.GetSize(), 6);
    EXPECT_EQ(arr[4], 0);
    EXPECT_EQ(arr[5], 6);

    EXPECT_THROW(arr.GetAt(6), CInvalidArgException);
    EXPECT_THROW(arr.GetAt(-1), CInvalidArgException);
    // Starts at a valid index but would need elements 5 and 6 of an array that ends at 5, so the
    // whole range is checked and not just its start.
    EXPECT_THROW(arr.RemoveAt(5, 2), CInvalidArgException);
    EXPECT_THROW(arr.SetSize(-1), CInvalidArgException);
    EXPECT_EQ(arr.GetSize(), 6) << "a refused change changes nothing";

    // The argument is the array's own last element, 6. It must arrive at the front intact although
    // the insertion shifts every element.
    arr.InsertAt(0, arr[5]);   // an element of the array itself
    EXPECT_EQ(arr[0], 6);

    CArray<CString> names;
    names.Add(L"甲");
    names.Add(L"乙");
    CArray<CString> copy;
    copy.Copy(names);
    // Source and target are the same array, so the two elements must be read correctly while it
    // grows. The result repeats the pair, which puts the second name at index 3.
    copy.Append(copy);
    EXPECT_EQ(copy.GetSize(), 4);
    EXPECT_STREQ(copy[3], L"乙");
    arr.RemoveAll();
    EXPECT_TRUE(arr.IsEmpty());
    EXPECT_EQ(arr.GetData(), nullptr);
}

} // namespace
