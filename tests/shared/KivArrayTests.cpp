#include <windows.h>

#include "shared/KivArray.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <vector>

namespace
{
using CIntArray = CKivArray<int>;

std::vector<int> Contents(const CIntArray& array)
{
    return std::vector<int>(array.GetData(), array.GetData() + array.GetCount());
}

void Fill(CIntArray& array, int count)
{
    for (int i = 1; i <= count; ++i)
        array.Add(i);
}

// An array whose count and capacity are both n (n >= 4, or 0): growth is taken
// from the count at the moment, 0 for the first SetSize, so that one adds 4.
void MakeFull(CIntArray& array, int n)
{
    if (n == 0)
        return;
    array.SetSize(n - 4);
    array.SetSize(n);
    for (int i = 0; i < n; ++i)
        array[i] = i + 1;
}
} // namespace

TEST(KivArray, GrowthFollowsTheCountAndIsBounded)
{
    struct Case
    {
        int full;
        int capacityAfterAdd; // full + 1 + growth
    } cases[] = {
        {0, 5},          // 1 needed + 4
        {5, 10},         // 5/8 = 0 raised to 4
        {32, 37},        // 32/8 = 4
        {40, 46},        // 5
        {80, 91},        // 81 + 10
        {8184, 9208},    // 1023
        {8192, 9217},    // 1024
        {10000, 11025},  // 10001 + 1024, not 1250
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.full);
        CIntArray array;
        MakeFull(array, c.full);
        ASSERT_EQ(c.full, array.GetCapacity());
        EXPECT_EQ(c.full, array.Add(-7));
        EXPECT_EQ(c.capacityAfterAdd, array.GetCapacity());
        ASSERT_EQ(c.full + 1, array.GetCount());
        // The elements survive the move; the new slots behind the count are zero.
        for (int i = 0; i < c.full; ++i)
            ASSERT_EQ(i + 1, array[i]);
        EXPECT_EQ(-7, array[c.full]);
        array.SetSize(array.GetCapacity());
        for (int i = c.full + 1; i < array.GetCount(); ++i)
            ASSERT_EQ(0, array[i]);
    }
}

TEST(KivArray, ExplicitGrowCountIsUsedUnbounded)
{
    CIntArray small;
    small.SetGrowCount(3);
    small.Add(1);
    EXPECT_EQ(4, small.GetCapacity());

    CIntArray large;
    MakeFull(large, 10000);
    large.SetGrowCount(2000);
    large.Add(1);
    EXPECT_EQ(10001 + 2000, large.GetCapacity());

    large.SetGrowCount(0); // back to the computed growth
    large.SetSize(large.GetCapacity());
    large.Add(1);
    EXPECT_EQ(12002 + 1024, large.GetCapacity());
}

TEST(KivArray, DroppedSlotsComeBackZero)
{
    CIntArray array;
    Fill(array, 10);
    INT capacity = array.GetCapacity();

    array.SetSize(3);
    array.SetSize(10);
    EXPECT_EQ((std::vector<int>{1, 2, 3, 0, 0, 0, 0, 0, 0, 0}), Contents(array));

    array.RemoveAll();
    EXPECT_EQ(0, array.GetCount());
    array.SetSize(4);
    EXPECT_EQ((std::vector<int>{0, 0, 0, 0}), Contents(array));
    EXPECT_EQ(capacity, array.GetCapacity()); // the block is never shrunk
}

TEST(KivArray, RemoveAtMovesDownAndLeavesTheTail)
{
    CIntArray array;
    Fill(array, 6);
    array.RemoveAt(1, 2);
    EXPECT_EQ((std::vector<int>{1, 4, 5, 6}), Contents(array));

    // The two vacated slots still hold what was moved out of them.
    array.SetSize(6);
    EXPECT_EQ((std::vector<int>{1, 4, 5, 6, 5, 6}), Contents(array));

    array.RemoveAt(5); // one by default, the last one
    array.RemoveAt(2, 0);
    array.RemoveAt(5, 0); // an empty run at the end is allowed
    EXPECT_EQ((std::vector<int>{1, 4, 5, 6, 5}), Contents(array));

    INT capacity = array.GetCapacity();
    array.RemoveAt(0, array.GetCount());
    EXPECT_EQ(0, array.GetCount());
    EXPECT_EQ(capacity, array.GetCapacity());
}

TEST(KivArray, SetAtGrowBeyondTheCountKeepsTheStoreInside)
{
    CIntArray array;
    array.SetAtGrow(5, 9);
    EXPECT_EQ((std::vector<int>{0, 0, 0, 0, 0, 9}), Contents(array));
    array.SetAtGrow(2, 7);
    EXPECT_EQ((std::vector<int>{0, 0, 7, 0, 0, 9}), Contents(array));
}

TEST(KivArray, AddOfAnOwnElementSurvivesTheGrowth)
{
    CIntArray array;
    MakeFull(array, 40);
    array[0] = 0x5A5A5A5A;
    array.Add(array[0]); // refers into the block that growth frees
    EXPECT_EQ(41, array.GetCount());
    EXPECT_EQ(0x5A5A5A5A, array[40]);
}

TEST(KivArray, AppendCopiesBehindTheElements)
{
    CIntArray target, source, empty;
    Fill(target, 2);
    source.Add(30);
    source.Add(40);
    source.Add(50);
    EXPECT_EQ(5, target.Append(source));
    EXPECT_EQ((std::vector<int>{1, 2, 30, 40, 50}), Contents(target));
    EXPECT_EQ((std::vector<int>{30, 40, 50}), Contents(source));

    EXPECT_EQ(5, target.Append(empty));
    EXPECT_EQ(5, target.GetCount());

    // An empty source allocates nothing.
    CIntArray other;
    EXPECT_EQ(0, other.Append(empty));
    EXPECT_EQ(0, other.GetCapacity());
    EXPECT_EQ(nullptr, other.GetData());
}

TEST(KivArray, BadArgumentsThrowAndChangeNothing)
{
    struct Case
    {
        const char* what;
        std::function<void(CIntArray&)> act;
    } cases[] = {
        {"ElementAt(-1)", [](CIntArray& a) { a.ElementAt(-1); }},
        {"ElementAt(count)", [](CIntArray& a) { a.ElementAt(3); }},
        {"GetAt(count)", [](CIntArray& a) { a.GetAt(3); }},
        {"const GetAt(-1)", [](CIntArray& a) { static_cast<const CIntArray&>(a).GetAt(-1); }},
        {"SetAtGrow(-1)", [](CIntArray& a) { a.SetAtGrow(-1, 5); }},
        {"SetSize(-1)", [](CIntArray& a) { a.SetSize(-1); }},
        {"RemoveAt(-1, 1)", [](CIntArray& a) { a.RemoveAt(-1, 1); }},
        {"RemoveAt(0, -1)", [](CIntArray& a) { a.RemoveAt(0, -1); }},
        {"RemoveAt(2, 2)", [](CIntArray& a) { a.RemoveAt(2, 2); }},
        {"RemoveAt(4, 0)", [](CIntArray& a) { a.RemoveAt(4, 0); }},
        {"RemoveAt(1, INT_MAX)", [](CIntArray& a) { a.RemoveAt(1, INT_MAX); }},
        {"Append(self)", [](CIntArray& a) { a.Append(a); }},
        {"SetGrowCount(-1)", [](CIntArray& a) { a.SetGrowCount(-1); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        CIntArray array;
        array.SetGrowCount(7);
        Fill(array, 3);
        EXPECT_THROW(c.act(array), CInvalidArgException);
        EXPECT_EQ((std::vector<int>{1, 2, 3}), Contents(array));
        EXPECT_EQ(8, array.GetCapacity()); // 1 + the grow count
        EXPECT_EQ(7, array.GetGrowCount());
    }
}

TEST(KivArray, SizesThatCannotBeHadThrowMemoryAndChangeNothing)
{
    {
        SCOPED_TRACE("slots beyond a signed 32-bit capacity");
        CKivArray<BYTE> bytes;
        bytes.Add(1);
        EXPECT_THROW(bytes.SetSize(INT_MAX - 2), CMemoryException);
        EXPECT_THROW(bytes.SetAtGrow(INT_MAX, 2), CMemoryException);
        EXPECT_EQ(1, bytes.GetCount());
        EXPECT_EQ(1, bytes[0]);
        EXPECT_EQ(5, bytes.GetCapacity());
    }
    {
        SCOPED_TRACE("a byte size beyond the address space");
        CKivArray<DWORD> words;
        words.Add(1);
        EXPECT_THROW(words.SetSize(0x40000000), CMemoryException);
        EXPECT_EQ(1, words.GetCount());
        EXPECT_EQ(1u, words[0]);
        EXPECT_EQ(5, words.GetCapacity());
    }
    {
        SCOPED_TRACE("representable, but no 32-bit process has 3 GiB contiguous");
        struct Megabyte
        {
            BYTE bytes[1 << 20];
        };
        CKivArray<Megabyte> blocks;
        blocks.SetSize(1);
        blocks[0].bytes[0] = 9;
        EXPECT_THROW(blocks.SetSize(3000), CMemoryException);
        EXPECT_EQ(1, blocks.GetCount());
        EXPECT_EQ(9, blocks[0].bytes[0]);
        EXPECT_EQ(5, blocks.GetCapacity());
    }
}

TEST(KivArray, PackedRecordsCopyWhole)
{
#pragma pack(push, 1)
    struct tagRecord
    {
        BYTE cbKind;
        DWORD dwUserID;
        LONGLONG lAmount;
        WCHAR szName[3];
    };
#pragma pack(pop)
    static_assert(sizeof(tagRecord) == 19);

    auto make = [](int i) {
        tagRecord r{};
        r.cbKind = static_cast<BYTE>(i);
        r.dwUserID = 0x80000000u + i;
        r.lAmount = -1000000000000LL * i;
        r.szName[0] = static_cast<WCHAR>(0x4E00 + i);
        r.szName[1] = L'x';
        return r;
    };

    CKivArray<tagRecord> records, more;
    for (int i = 0; i < 30; ++i) // several growths
        records.Add(make(i));
    for (int i = 30; i < 33; ++i)
        more.Add(make(i));
    EXPECT_EQ(33, records.Append(more));
    records.RemoveAt(0, 1);

    ASSERT_EQ(32, records.GetCount());
    for (int i = 0; i < 32; ++i)
    {
        tagRecord expected = make(i + 1);
        EXPECT_EQ(0, memcmp(&expected, &records[i], sizeof(tagRecord))) << i;
    }
}
