// The prize pool as the server's messages change it: the pool's amount always, a payout
// (negative change) listed among the last ten winners, and counted as the own payout only
// for the own nickname exactly with flag 0.
#include <windows.h>

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "game-frame/app/PrizePoolUpdate.h"

namespace
{
tagPrizePoolMessage Message(LPCWSTR pszNickName, LONGLONG lChange, LONGLONG lPool, DWORD dwFlag = 0,
                            LPCWSTR pszText = L"奖池")
{
    tagPrizePoolMessage message{};
    lstrcpynW(message.szNickName, pszNickName, ARRAYSIZE(message.szNickName));
    lstrcpynW(message.szText, pszText, ARRAYSIZE(message.szText));
    message.dwFlag = dwFlag;
    message.lChangeScore = lChange;
    message.lPrizePool = lPool;
    return message;
}

class PrizePoolUpdate : public ::testing::Test
{
protected:
    void SetUp() override { GetPrizePoolState() = tagPrizePoolState{}; }
    void TearDown() override { GetPrizePoolState() = tagPrizePoolState{}; }
    const tagPrizePoolState& State() { return GetPrizePoolState(); }
};
} // namespace

TEST_F(PrizePoolUpdate, AnotherPlayersPayoutIsListedAndAGainOnlyMovesThePool)
{
    UpdatePrizePool(Message(L"甲", -500, 9500), L"我", 1000);
    EXPECT_EQ(9500, State().lPoolAmount);
    ASSERT_EQ(1, State().nWinnerCount);
    EXPECT_STREQ(L"甲", State().Winners[0].szNickName);
    EXPECT_EQ(500, State().Winners[0].lAmount);
    EXPECT_STREQ(L"奖池", State().Winners[0].szText);
    EXPECT_EQ(0, State().lOwnTotal);
    EXPECT_EQ(0u, State().dwOwnPayoutTick);

    UpdatePrizePool(Message(L"乙", 300, 9800), L"我", 2000);
    EXPECT_EQ(9800, State().lPoolAmount);
    EXPECT_EQ(1, State().nWinnerCount) << "a gain is no winner";
    UpdatePrizePool(Message(L"丙", 0, 9900), L"我", 3000);
    EXPECT_EQ(9900, State().lPoolAmount);
    EXPECT_EQ(1, State().nWinnerCount);
}

TEST_F(PrizePoolUpdate, TheEleventhPayoutDropsTheOldest)
{
    for (int i = 1; i <= 11; ++i)
        UpdatePrizePool(Message((L"玩家" + std::to_wstring(i)).c_str(), -i, 100), nullptr, 0);
    ASSERT_EQ(tagPrizePoolState::kMaxWinners, State().nWinnerCount);
    EXPECT_STREQ(L"玩家2", State().Winners[0].szNickName);
    EXPECT_STREQ(L"玩家11", State().Winners[9].szNickName);
    EXPECT_EQ(11, State().Winners[9].lAmount);
}

TEST_F(PrizePoolUpdate, OnlyTheOwnNicknameExactlyWithFlagZeroIsTheOwnPayout)
{
    const struct
    {
        LPCWSTR pszWinner;
        DWORD dwFlag;
        LPCWSTR pszOwn;
        bool bOwn;
    } cases[] = {
        {L"Player", 0, L"Player", true},
        {L"Player", 1, L"Player", false},
        {L"player", 0, L"Player", false},
        {L"Player", 0, L"Player2", false},
        {L"Player", 0, nullptr, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "flag " << c.dwFlag << (c.pszOwn ? "" : " no own user"));
        GetPrizePoolState() = tagPrizePoolState{};
        GetPrizePoolState().lOwnTotal = 100;
        UpdatePrizePool(Message(c.pszWinner, -250, 5000, c.dwFlag), c.pszOwn, 4242);
        EXPECT_EQ(1, State().nWinnerCount) << "every payout is listed";
        EXPECT_EQ(c.bOwn ? 350 : 100, State().lOwnTotal);
        EXPECT_EQ(c.bOwn ? 250 : 0, State().lOwnLastPayout);
        EXPECT_EQ(c.bOwn ? 4242u : 0u, State().dwOwnPayoutTick);
    }
}

TEST_F(PrizePoolUpdate, TextsWithoutTerminatorAndExtremeChangesStayInRange)
{
    tagPrizePoolMessage message = Message(L"", LLONG_MIN, 1);
    for (WCHAR& ch : message.szNickName)
        ch = L'名';
    for (WCHAR& ch : message.szText)
        ch = L'字';
    const std::wstring own(32, L'名');
    GetPrizePoolState().lOwnTotal = LLONG_MAX - 5;
    UpdatePrizePool(message, own.substr(0, 31).c_str(), 1);
    ASSERT_EQ(1, State().nWinnerCount);
    EXPECT_EQ(31u, wcslen(State().Winners[0].szNickName));
    EXPECT_EQ(31u, wcslen(State().Winners[0].szText));
    EXPECT_EQ(LLONG_MAX, State().Winners[0].lAmount);
    EXPECT_EQ(LLONG_MAX, State().lOwnTotal) << "the 31 characters the row keeps are the own nickname";
}
