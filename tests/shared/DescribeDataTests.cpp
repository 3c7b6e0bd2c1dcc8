#include <windows.h>

#include "shared/DescribeData.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace
{
constexpr BYTE kUntouched = 0xCC;

struct Item
{
    WORD size;
    WORD type;
    std::vector<BYTE> data;
};

// Everything a reader yields up to and including the first type 0.
std::vector<Item> ReadAll(const void* data, WORD size)
{
    std::vector<Item> items;
    CDescribeReader reader(data, size);
    for (int guard = 0; guard < 1000; ++guard)
    {
        tagIPCDataDescribe describe = {0xEEEE, 0xEEEE};
        const void* p = reader.GetNextData(describe);
        Item item{describe.wDataSize, describe.wDataDescribe, {}};
        if (p != nullptr)
        {
            auto bytes = static_cast<const BYTE*>(p);
            EXPECT_GE(bytes, static_cast<const BYTE*>(data));
            EXPECT_LE(bytes + describe.wDataSize, static_cast<const BYTE*>(data) + size);
            item.data.assign(bytes, bytes + describe.wDataSize);
        }
        else
        {
            EXPECT_EQ(0, describe.wDataSize) << "an item with data gave no pointer";
        }
        items.push_back(item);
        if (describe.wDataDescribe == 0)
            break;
    }
    return items;
}

void PutDescribe(std::vector<BYTE>& record, WORD size, WORD type)
{
    tagIPCDataDescribe describe = {size, type};
    auto p = reinterpret_cast<const BYTE*>(&describe);
    record.insert(record.end(), p, p + sizeof(describe));
}
} // namespace

TEST(DescribeWriter, TakesWhatFitsExactlyAndRefusesOneByteMore)
{
    // 65535: used + size + 4 no longer fits in 16 bits.
    for (DWORD capacity : {4u, 5u, 100u, 10232u, 65535u})
    {
        SCOPED_TRACE(capacity);
        std::vector<BYTE> source(capacity, 0x11);
        std::vector<BYTE> buffer(capacity + 8, kUntouched);

        CDescribeWriter refused(buffer.data(), static_cast<WORD>(capacity));
        EXPECT_FALSE(refused.AddData(source.data(), static_cast<WORD>(capacity - 3), 1));
        EXPECT_EQ(0, refused.GetDataSize());
        EXPECT_EQ(std::vector<BYTE>(capacity + 8, kUntouched), buffer);

        CDescribeWriter writer(buffer.data(), static_cast<WORD>(capacity));
        EXPECT_TRUE(writer.AddData(source.data(), static_cast<WORD>(capacity - 4), 7));
        EXPECT_EQ(capacity, writer.GetDataSize());
        // Full: not even an empty item fits now.
        EXPECT_FALSE(writer.AddData(nullptr, 0, 8));
        EXPECT_EQ(capacity, writer.GetDataSize());
        EXPECT_EQ(std::vector<BYTE>(8, kUntouched), std::vector<BYTE>(buffer.end() - 8, buffer.end()));
    }
}

TEST(DescribeWriter, ARefusedItemLeavesEarlierOnesAlone)
{
    BYTE buffer[20];
    memset(buffer, kUntouched, sizeof(buffer));
    CDescribeWriter writer(buffer, 16);
    const BYTE six[6] = {1, 2, 3, 4, 5, 6};
    ASSERT_TRUE(writer.AddData(six, 6, 1));
    EXPECT_FALSE(writer.AddData(six, 3, 2)); // 10 + 7 > 16
    EXPECT_FALSE(writer.AddData(nullptr, 2, 3)); // data missing
    EXPECT_EQ(10, writer.GetDataSize());
    for (int i = 10; i < 20; ++i)
        EXPECT_EQ(kUntouched, buffer[i]) << i;
    EXPECT_TRUE(writer.AddData(six, 2, 4)); // exactly the rest
    EXPECT_EQ(16, writer.GetDataSize());
}

TEST(DescribeWriter, StringsCarryTheirTerminator)
{
    BYTE buffer[64];
    memset(buffer, kUntouched, sizeof(buffer));
    CDescribeWriter writer(buffer, sizeof(buffer));

    EXPECT_TRUE(writer.AddString(L"", 5));
    EXPECT_TRUE(writer.AddString(nullptr, 5));
    EXPECT_EQ(0, writer.GetDataSize());
    EXPECT_EQ(kUntouched, buffer[0]);

    EXPECT_TRUE(writer.AddString(L"王小二", 9));
    EXPECT_EQ(12, writer.GetDataSize());
    std::vector<Item> items = ReadAll(buffer, writer.GetDataSize());
    ASSERT_EQ(2u, items.size());
    EXPECT_EQ(8, items[0].size);
    EXPECT_EQ(9, items[0].type);
    std::wstring text(reinterpret_cast<const wchar_t*>(items[0].data.data()), 4);
    EXPECT_EQ(std::wstring(L"王小二\0", 4), text);
}

TEST(DescribeWriter, TextTooLongForA16BitSizeIsRefusedNotWrapped)
{
    std::vector<BYTE> buffer(65535);
    // 32767 characters and the terminator are 65536 bytes: as a 16-bit size
    // that would be an empty item.
    std::wstring tooLong(32767, L'x');
    CDescribeWriter writer(buffer.data(), 65535);
    EXPECT_FALSE(writer.AddString(tooLong.c_str(), 1));
    EXPECT_EQ(0, writer.GetDataSize());

    // The longest text that fits a full buffer.
    std::wstring longest(32764, L'y');
    EXPECT_TRUE(writer.AddString(longest.c_str(), 2));
    EXPECT_EQ(65534, writer.GetDataSize());
}

TEST(DescribeReader, RoundTripOfSeveralItemsAtAnOddAddress)
{
    BYTE buffer[200];
    BYTE* start = buffer + 1; // descriptors need no alignment
    CDescribeWriter writer(start, 150);
    const BYTE blob[5] = {0xA0, 0xA1, 0xA2, 0xA3, 0xA4};
    ASSERT_TRUE(writer.AddString(L"abc", 1));
    ASSERT_TRUE(writer.AddData(blob, sizeof(blob), 2));
    ASSERT_TRUE(writer.AddData(nullptr, 0, 3)); // a type without data
    ASSERT_TRUE(writer.AddString(L"中", 4));
    ASSERT_EQ(12 + 9 + 4 + 8, writer.GetDataSize());

    std::vector<Item> items = ReadAll(start, writer.GetDataSize());
    ASSERT_EQ(5u, items.size());
    EXPECT_EQ(1, items[0].type);
    EXPECT_EQ(8, items[0].size);
    EXPECT_EQ(0, memcmp(L"abc", items[0].data.data(), 8));
    EXPECT_EQ(2, items[1].type);
    EXPECT_EQ(std::vector<BYTE>(blob, blob + 5), items[1].data);
    EXPECT_EQ(3, items[2].type);
    EXPECT_EQ(0, items[2].size);
    EXPECT_EQ(4, items[3].type);
    EXPECT_EQ(0, memcmp(L"中", items[3].data.data(), 4));
    EXPECT_EQ(0, items[4].type);
}

TEST(DescribeReader, EmptyItemGivesNullWithItsTypeAndTheWalkGoesOn)
{
    std::vector<BYTE> record;
    PutDescribe(record, 0, 6);
    PutDescribe(record, 1, 7);
    record.push_back(0x42);

    CDescribeReader reader(record.data(), static_cast<WORD>(record.size()));
    tagIPCDataDescribe describe;
    EXPECT_EQ(nullptr, reader.GetNextData(describe));
    EXPECT_EQ(6, describe.wDataDescribe);
    EXPECT_EQ(0, describe.wDataSize);
    const void* p = reader.GetNextData(describe);
    EXPECT_EQ(record.data() + 8, p);
    EXPECT_EQ(7, describe.wDataDescribe);
    EXPECT_EQ(nullptr, reader.GetNextData(describe));
    EXPECT_EQ(0, describe.wDataDescribe);
}

TEST(DescribeReader, EndsWithTypeZeroOnEveryDamagedOrEmptyTail)
{
    struct Case
    {
        const char* what;
        std::vector<BYTE> tail; // behind one good item {2, 5} "hi"
    } cases[] = {
        {"nothing", {}},
        {"2 stray bytes", {0x01, 0x00}},
        {"3 stray bytes", {0x01, 0x00, 0x09}},
        {"size past the end", {0x64, 0x00, 0x08, 0x00, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
        {"size one past the end", {0x03, 0x00, 0x08, 0x00, 1, 2}},
        {"size 0xFFFF", {0xFF, 0xFF, 0x08, 0x00}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        std::vector<BYTE> record;
        PutDescribe(record, 2, 5);
        record.push_back('h');
        record.push_back('i');
        record.insert(record.end(), c.tail.begin(), c.tail.end());

        CDescribeReader reader(record.data(), static_cast<WORD>(record.size()));
        tagIPCDataDescribe describe;
        ASSERT_NE(nullptr, reader.GetNextData(describe));
        EXPECT_EQ(5, describe.wDataDescribe);
        for (int again = 0; again < 3; ++again)
        {
            describe = {0xEEEE, 0xEEEE};
            EXPECT_EQ(nullptr, reader.GetNextData(describe));
            EXPECT_EQ(0, describe.wDataDescribe);
            EXPECT_EQ(0, describe.wDataSize);
        }
    }
}

TEST(DescribeReader, NoBytesMeansNoItems)
{
    BYTE one = 0;
    for (CDescribeReader reader : {CDescribeReader(&one, 0), CDescribeReader(nullptr, 0), CDescribeReader(nullptr, 12)})
    {
        tagIPCDataDescribe describe = {0xEEEE, 0xEEEE};
        EXPECT_EQ(nullptr, reader.GetNextData(describe));
        EXPECT_EQ(0, describe.wDataDescribe);
        EXPECT_EQ(0, describe.wDataSize);
    }
}
