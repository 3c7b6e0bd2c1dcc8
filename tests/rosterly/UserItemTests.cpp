// The user item as every list and view reads it, made by CreateClientUserItem.
#include <windows.h>

#include "tests/rosterly/RosterlyTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

using namespace RosterlyTest;

namespace
{
class UserItem : public testing::Test
{
protected:
    CClientUserItemHelper m_Loader;
    IClientUserItem* m_pItem = nullptr;

    void SetUp() override
    {
        ASSERT_TRUE(m_Loader.LoadComponent()) << Narrow(m_Loader.GetErrorDescribe());
        m_pItem = m_Loader.GetInterface();
    }
};
} // namespace

TEST_F(UserItem, ANewItemIsEmptyWithNoTableAndNoChair)
{
    EXPECT_EQ(INVALID_TABLE, m_pItem->GetTableID());
    EXPECT_EQ(INVALID_CHAIR, m_pItem->GetChairID());
    EXPECT_EQ(0u, m_pItem->GetUserID());
    EXPECT_EQ(US_NULL, m_pItem->GetUserStatus());
    EXPECT_STREQ(L"", m_pItem->GetNickName());
    EXPECT_STREQ(L"", m_pItem->GetUserNoteInfo());
    EXPECT_EQ(CP_NORMAL, m_pItem->GetUserCompanion());
    EXPECT_EQ(0u, *m_pItem->GetExtraData());
    EXPECT_EQ(0u, m_pItem->GetCustomFaceInfo()->dwDataSize);
    EXPECT_EQ(0u, m_pItem->GetListWeight());
    // No games played: every rate and the play count are 0.
    EXPECT_EQ(0u, m_pItem->GetUserPlayCount());
    EXPECT_EQ(0.0f, m_pItem->GetUserWinRate());
    EXPECT_EQ(0.0f, m_pItem->GetUserLostRate());
    EXPECT_EQ(0.0f, m_pItem->GetUserDrawRate());
    EXPECT_EQ(0.0f, m_pItem->GetUserFleeRate());
}

// The game frame and the fish and slot kernels read the record by offset.
TEST_F(UserItem, GettersReadTheRecordAtItsOffsets)
{
    BYTE* raw = reinterpret_cast<BYTE*>(m_pItem->GetUserInfo());
    const WORD face = 0x1234;
    const DWORD custom = 0xA1B2C3D4;
    const SCORE insure = 0x0102030405060708LL;
    std::memcpy(raw + 204, &face, 2);
    std::memcpy(raw + 206, &custom, 4);
    raw[210] = 1;
    raw[211] = 4;
    raw[212] = 2;
    std::memcpy(raw + 218 + 16, &insure, 8);
    raw[217] = US_PLAYING;
    std::memcpy(raw + 12, L"Nick", 10);
    raw[270] = 1;

    EXPECT_EQ(face, m_pItem->GetFaceID());
    EXPECT_EQ(custom, m_pItem->GetCustomID());
    EXPECT_EQ(1, m_pItem->GetGender());
    EXPECT_EQ(4, m_pItem->GetMemberOrder());
    EXPECT_EQ(2, m_pItem->GetMasterOrder());
    EXPECT_EQ(insure, m_pItem->GetUserInsure());
    EXPECT_EQ(US_PLAYING, m_pItem->GetUserStatus());
    EXPECT_STREQ(L"Nick", m_pItem->GetNickName());
    tagUserMatchSetting setting;
    std::memset(&setting, 0xEE, sizeof(setting));
    m_pItem->GetUserMatchSetting(setting);
    EXPECT_EQ(1, setting.cbMatchSwitch);
    EXPECT_EQ(0, setting.lMaxScore);
}

TEST_F(UserItem, ListWeightRanksMastersThenFriendsThenMembers)
{
    struct Case
    {
        BYTE master, member, companion;
        DWORD weight;
    };
    const Case cases[] = {
        {2, 3, CP_FRIEND, 21300}, // the master of order 2 who is a friend with member order 3
        {0, 0, CP_NORMAL, 0},
        {0, 5, CP_DETEST, 500},   // only a friend adds 1000
        {3, 0, CP_FRIEND, 31000},
        {0, 0, CP_FRIEND, 1000},
        {255, 255, CP_FRIEND, 2576500},
    };
    for (const Case& c : cases)
    {
        m_pItem->GetUserInfo()->cbMasterOrder = c.master;
        m_pItem->GetUserInfo()->cbMemberOrder = c.member;
        m_pItem->SetUserCompanion(c.companion);
        EXPECT_EQ(c.weight, m_pItem->GetListWeight())
            << int(c.master) << "/" << int(c.member) << "/" << int(c.companion);
    }
}

TEST_F(UserItem, RatesArePercentagesOfThePlayCount)
{
    struct Case
    {
        DWORD win, lost, draw, flee;
        DWORD play;
        float winRate, lostRate, drawRate, fleeRate;
    };
    const Case cases[] = {
        {3, 1, 0, 0, 4, 75.0f, 25.0f, 0.0f, 0.0f},
        {1, 1, 1, 0, 3, 100.0f / 3, 100.0f / 3, 100.0f / 3, 0.0f},
        {0, 0, 0, 7, 7, 0.0f, 0.0f, 0.0f, 100.0f},
        // Four full counters: the play count stops at its largest value
        // instead of wrapping to a small number.
        {0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 25.0f, 25.0f, 25.0f, 25.0f},
    };
    for (const Case& c : cases)
    {
        tagUserScore& score = m_pItem->GetUserInfo()->UserScore;
        score.dwWinCount = c.win;
        score.dwLostCount = c.lost;
        score.dwDrawCount = c.draw;
        score.dwFleeCount = c.flee;
        SCOPED_TRACE(testing::Message() << c.win << "/" << c.lost << "/" << c.draw << "/" << c.flee);
        EXPECT_EQ(c.play, m_pItem->GetUserPlayCount());
        EXPECT_FLOAT_EQ(c.winRate, m_pItem->GetUserWinRate());
        EXPECT_FLOAT_EQ(c.lostRate, m_pItem->GetUserLostRate());
        EXPECT_FLOAT_EQ(c.drawRate, m_pItem->GetUserDrawRate());
        EXPECT_FLOAT_EQ(c.fleeRate, m_pItem->GetUserFleeRate());
    }
}

TEST_F(UserItem, TheNoteKeepsAtMost31CharactersAndIgnoresNull)
{
    m_pItem->SetUserNoteInfo(L"short");
    EXPECT_STREQ(L"short", m_pItem->GetUserNoteInfo());
    m_pItem->SetUserNoteInfo(nullptr);
    EXPECT_STREQ(L"short", m_pItem->GetUserNoteInfo());

    std::wstring forty(40, L'n');
    m_pItem->SetUserNoteInfo(forty.c_str());
    EXPECT_EQ(std::wstring(31, L'n'), m_pItem->GetUserNoteInfo());

    m_pItem->SetUserNoteInfo(L"");
    EXPECT_STREQ(L"", m_pItem->GetUserNoteInfo());
}

TEST_F(UserItem, AnswersItsOwnInterfaceAndTheBaseOnly)
{
    EXPECT_EQ(static_cast<void*>(m_pItem), m_pItem->QueryInterface(IID_IClientUserItem, 0x06010100));
    EXPECT_NE(nullptr, m_pItem->QueryInterface(IID_IUnknownEx, 0x06010100));
    EXPECT_EQ(nullptr, m_pItem->QueryInterface(IID_IClientUserItem, 0x06010200));
    EXPECT_EQ(nullptr, m_pItem->QueryInterface(IID_IFoyerUserManager, 0x06010100));
}
