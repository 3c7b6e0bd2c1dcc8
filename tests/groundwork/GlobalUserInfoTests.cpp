/*
 * Checks CGlobalUserInfo, which holds two plain records and registers its first instance for
 * GetInstance. The tests compare records byte by byte, so padding and unused array ends count as
 * well. The instance pointer is shared by the whole process: each test must leave no object
 * behind, or the next one starts with a foreign instance.
 */
#include <windows.h>

#include "platform-data/groundwork/GlobalUserInfo.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <new>

namespace
{
// Looks at raw bytes instead of members, so padding must be zero too.
template <class T> bool AllZero(const T& record)
{
    const BYTE* bytes = reinterpret_cast<const BYTE*>(&record);
    for (size_t i = 0; i < sizeof(T); ++i)
        if (bytes[i] != 0) return false;
    return true;
}

// Writes through the pointers the object hands out, so both records are dirty before a reset.
void Scribble(CGlobalUserInfo& info, BYTE pattern)
{
    std::memset(info.GetGlobalUserData(), pattern, sizeof(tagGlobalUserData));
    std::memset(info.GetIndividualUserData(), pattern, sizeof(tagIndividualUserData));
}

TEST(GlobalUserInfo, FirstInstanceWinsAndOnlyItsOwnDestructorClearsIt)
{
    ASSERT_EQ(nullptr, CGlobalUserInfo::GetInstance());
    // Asking never makes one.
    EXPECT_EQ(nullptr, CGlobalUserInfo::GetInstance());

    auto first = std::make_unique<CGlobalUserInfo>();
    EXPECT_EQ(first.get(), CGlobalUserInfo::GetInstance());

    auto second = std::make_unique<CGlobalUserInfo>();
    // The copy constructor is covered on its own: a copy must neither take over the instance
    // pointer nor clear it when it goes.
    auto copy = std::make_unique<CGlobalUserInfo>(*first);
    EXPECT_EQ(first.get(), CGlobalUserInfo::GetInstance());
    *second = *first;
    EXPECT_EQ(first.get(), CGlobalUserInfo::GetInstance());

    second.reset();
    copy.reset();
    EXPECT_EQ(first.get(), CGlobalUserInfo::GetInstance());

    first.reset();
    EXPECT_EQ(nullptr, CGlobalUserInfo::GetInstance());

    // After the first is gone the next one constructed takes its place.
    CGlobalUserInfo next;
    EXPECT_EQ(&next, CGlobalUserInfo::GetInstance());
}

// A fresh stack object could be zero by chance, so the object is built in storage filled with
// 0xCD.
TEST(GlobalUserInfo, ConstructionAndResetZeroEveryByte)
{
    // Build over dirty memory, so the zeroes come from the constructor.
    alignas(CGlobalUserInfo) BYTE storage[sizeof(CGlobalUserInfo)];
    std::memset(storage, 0xCD, sizeof(storage));
    CGlobalUserInfo* info = new (storage) CGlobalUserInfo;
    EXPECT_TRUE(AllZero(*info->GetGlobalUserData()));
    EXPECT_TRUE(AllZero(*info->GetIndividualUserData()));

    Scribble(*info, 0xA5);
    info->GetGlobalUserData()->dwCustomID = 77;
    info->ResetUserInfoData();
    EXPECT_TRUE(AllZero(*info->GetGlobalUserData()));
    EXPECT_TRUE(AllZero(*info->GetIndividualUserData()));
    EXPECT_EQ(0u, info->GetGlobalUserData()->dwCustomID);
    EXPECT_STREQ(L"", info->GetGlobalUserData()->szPassToken);
    // Placement new has no matching delete here; the destructor is called by hand, which also lets
    // go of the instance pointer before the next test.
    info->~CGlobalUserInfo();
}

TEST(GlobalUserInfo, CopiesTakeBothRecordsWholeAndStayApart)
{
    CGlobalUserInfo source;
    tagGlobalUserData* data = source.GetGlobalUserData();
    data->dwUserID = 1001;
    data->lUserScore = -123456789012345LL;
    wcscpy(data->szNickName, L"玩家一号");
    data->CustomFaceInfo.dwDataSize = sizeof(tagCustomFaceInfo);
    // The last array element shows that the copy reaches the end of the picture, not only its
    // start.
    data->CustomFaceInfo.dwCustomFace[1023] = 0x00FF00FF;
    data->cbLogonElsewhere = 1;
    wcscpy(source.GetIndividualUserData()->szHomePage, L"http://example.com/");

    CGlobalUserInfo copy(source);
    EXPECT_EQ(0, std::memcmp(source.GetGlobalUserData(), copy.GetGlobalUserData(), sizeof(tagGlobalUserData)));
    EXPECT_EQ(0, std::memcmp(source.GetIndividualUserData(), copy.GetIndividualUserData(),
                             sizeof(tagIndividualUserData)));
    EXPECT_NE(source.GetGlobalUserData(), copy.GetGlobalUserData());

    CGlobalUserInfo assigned;
    assigned = source;
    EXPECT_EQ(0, std::memcmp(source.GetGlobalUserData(), assigned.GetGlobalUserData(), sizeof(tagGlobalUserData)));
    EXPECT_EQ(0x00FF00FFu, assigned.GetGlobalUserData()->CustomFaceInfo.dwCustomFace[1023]);

    // Writers go through the pointers: a change in one holder stays there.
    copy.GetGlobalUserData()->dwUserID = 5;
    EXPECT_EQ(1001u, source.GetGlobalUserData()->dwUserID);
    // Assigning from the object and copying it must not move its records, since callers keep these
    // pointers.
    EXPECT_EQ(data, source.GetGlobalUserData());
}
} // namespace
