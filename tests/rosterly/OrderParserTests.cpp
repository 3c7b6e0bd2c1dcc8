// Member and administrator order names.
#include <windows.h>

#include "tests/rosterly/RosterlyTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>

using namespace RosterlyTest;

namespace
{
class OrderParser : public CParserTest<CUserOrderParserHelper>
{
protected:
    std::map<BYTE, std::wstring> Members()
    {
        tagMemberItem items[300];
        BYTE count = m_Parser->GetMemberParser(items, 300);
        std::map<BYTE, std::wstring> names;
        for (BYTE i = 0; i < count; ++i)
            names[items[i].cbMemberOrder] = items[i].szMemberName;
        EXPECT_EQ(count, names.size()) << "an order appears once";
        return names;
    }
};

tagMemberItem Member(BYTE order, LPCWSTR name)
{
    return NamedRecord(&tagMemberItem::cbMemberOrder, &tagMemberItem::szMemberName, order, name);
}

tagMasterItem Master(BYTE order, LPCWSTR name)
{
    return NamedRecord(&tagMasterItem::cbMasterOrder, &tagMasterItem::szMasterName, order, name);
}
} // namespace

TEST_F(OrderParser, BuiltInNamesAnswerAndOtherOrdersAreEmpty)
{
    struct Case
    {
        bool master;
        BYTE order;
        LPCWSTR name;
    };
    const Case cases[] = {
        {false, 1, L"蓝钻会员"}, {false, 2, L"黄钻会员"}, {false, 3, L"白钻会员"},
        {false, 4, L"红钻会员"}, {false, 5, L"VIP会员"},  {false, 0, L""},
        {false, 6, L""},         {false, 9, L""},         {false, 24, L""}, // 24 shares a bucket with 1
        {true, 1, L"游戏管理员"}, {true, 2, L"中级管理员"}, {true, 3, L"高级管理员"},
        {true, 0, L""},          {true, 4, L""},          {true, 255, L""},
    };
    for (const Case& c : cases)
    {
        LPCWSTR name = c.master ? m_Parser->GetMasterDescribe(c.order) : m_Parser->GetMemberDescribe(c.order);
        ASSERT_NE(nullptr, name);
        EXPECT_STREQ(c.name, name) << (c.master ? "master " : "member ") << int(c.order);
    }
    EXPECT_EQ(5, m_Parser->GetMemberParserItemCount());
    EXPECT_EQ(3, m_Parser->GetMasterParserItemCount());
}

TEST_F(OrderParser, SettingNamesReplacesAllOfThem)
{
    const tagMemberItem items[] = {
        Member(7, L"七"), Member(1, L"一"), Member(30, L"三十"), // 30 shares a bucket with 7
        Member(1, L"又一"), // given twice: the last name holds
        Member(0, L"零"),
    };
    m_Parser->SetMemberParser(items, 5);
    EXPECT_EQ(4, m_Parser->GetMemberParserItemCount());
    EXPECT_STREQ(L"", m_Parser->GetMemberDescribe(2));
    EXPECT_STREQ(L"又一", m_Parser->GetMemberDescribe(1));
    EXPECT_STREQ(L"三十", m_Parser->GetMemberDescribe(30));
    std::map<BYTE, std::wstring> expected = {{0, L"零"}, {1, L"又一"}, {7, L"七"}, {30, L"三十"}};
    EXPECT_EQ(expected, Members());
    // The master names are a map of their own.
    EXPECT_STREQ(L"游戏管理员", m_Parser->GetMasterDescribe(1));

    m_Parser->SetMemberParser(nullptr, 3);
    EXPECT_EQ(0, m_Parser->GetMemberParserItemCount());
    EXPECT_STREQ(L"", m_Parser->GetMemberDescribe(1));
}

// The records carry 16 characters with no room for a terminator; a name
// given full keeps all 16, and copying it out keeps 15 and the terminator.
TEST_F(OrderParser, FullNamesKeep16AndAreCopiedOutWith15)
{
    tagMasterItem full = Master(2, L"");
    for (WCHAR& c : full.szMasterName)
        c = L'M';
    m_Parser->SetMasterParser(&full, 1);
    EXPECT_EQ(std::wstring(16, L'M'), m_Parser->GetMasterDescribe(2));

    tagMasterItem out[2];
    std::memset(out, 0x5A, sizeof(out));
    EXPECT_EQ(1, m_Parser->GetMasterParser(out, 2));
    EXPECT_EQ(2, out[0].cbMasterOrder);
    EXPECT_EQ(std::wstring(15, L'M'), out[0].szMasterName);
}

TEST_F(OrderParser, CopyingOutStopsAtTheCapacity)
{
    tagMemberItem out[5];
    std::memset(out, 0x5A, sizeof(out));
    EXPECT_EQ(2, m_Parser->GetMemberParser(out, 2));
    EXPECT_EQ(0x5A, out[2].cbMemberOrder) << "nothing written past the capacity";
    EXPECT_NE(out[0].cbMemberOrder, out[1].cbMemberOrder);
    EXPECT_EQ(0, m_Parser->GetMemberParser(out, 0));
    EXPECT_EQ(0, m_Parser->GetMemberParser(nullptr, 5));
    EXPECT_EQ(5, m_Parser->GetMemberParser(out, 5));
}

// Every order 0..255 named: the count is a BYTE and stops at 255.
TEST_F(OrderParser, AllOrdersNamedCountAsMuchAsAByteHolds)
{
    tagMemberItem items[256];
    for (int i = 0; i < 256; ++i)
        items[i] = Member(BYTE(i), std::to_wstring(i).c_str());
    m_Parser->SetMemberParser(items, 256);
    EXPECT_EQ(255, m_Parser->GetMemberParserItemCount());
    EXPECT_STREQ(L"255", m_Parser->GetMemberDescribe(255));
    EXPECT_STREQ(L"0", m_Parser->GetMemberDescribe(0));
    tagMemberItem out[300];
    EXPECT_EQ(255, m_Parser->GetMemberParser(out, 300));
}
