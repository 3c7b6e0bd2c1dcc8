// The logon service's rebate and auction over TCP: the claim in whole units into the safe
// with the server's refusals, the log by day, the auction commit kept and refused, links
// dropped after a claim or commit was carried out, and 64-bit sums that do not fit.
#include <winsock2.h>
#include <windows.h>

#include "shared/BankRecords.h"
#include "tools/standin-server/tests/LogonTestSupport.h"

#include <gtest/gtest.h>

#include <climits>

namespace
{
const char kScenario[] = R"(
[user]
account = agent
password = p
user-id = 8001
game-id = 6001
nick = 代理
insure = 1000
rebate-unit = 10000
rebate-amount = 123456789
rebate-rows = 13
auction-account = first@pay
[user]
account = little
password = p
user-id = 8002
rebate-unit = 10000
rebate-amount = 9999
[user]
account = paused
password = p
user-id = 8003
rebate-unit = 1
rebate-amount = 5
rebate-refuse = "返还功能维护中！"
auction-refuse = "拍卖行维护中！"
[user]
account = full
password = p
user-id = 8004
insure = 9223372036854775807
rebate-unit = 1
rebate-amount = 1
[user]
account = dropper
password = p
user-id = 8005
insure = 5000000
rebate-unit = 100
rebate-amount = 250
rebate-drop = 1
auction-drop = 1
)";

std::vector<BYTE> RebateQuery(DWORD userID, BYTE action)
{
    tagRebateQueryRequest request{};
    request.dwUserID = userID;
    request.cbAction = action;
    return BytesOf(request);
}

std::vector<BYTE> LogQuery(DWORD userID, BYTE allDays, const SYSTEMTIME& day)
{
    tagRebateLogRequest request{};
    request.dwUserID = userID;
    request.cbAllDays = allDays;
    request.Day = day;
    return BytesOf(request);
}

std::vector<BYTE> Commit(DWORD userID, const std::wstring& account, tagPresellCommodityInfo r0,
                         tagPresellCommodityInfo r1 = {}, tagPresellCommodityInfo r2 = {})
{
    tagAuctionCommitRequest request{};
    request.dwUserID = userID;
    Put(request.szAccount, account);
    request.Rows[0] = r0;
    request.Rows[1] = r1;
    request.Rows[2] = r2;
    return BytesOf(request);
}

class RebateService : public CUserServiceTest
{
protected:
    RebateService() : CUserServiceTest(kScenario) {}

    // Every user here has the password "p".
    void LogOn(CLogonLink& link, const std::wstring& account) { CUserServiceTest::LogOn(link, account, L"p"); }
};
} // namespace

TEST_F(RebateService, AClaimMovesTheWholeUnitsIntoTheSafeOnceOrIsRefusedWithTheServersText)
{
    const struct
    {
        const wchar_t* pszAccount;
        DWORD dwUserID;
        BYTE cbAction;
        WORD wReply;
        LONGLONG lRebate; // in the answer
        const wchar_t* pszText;
        const char* pszLog;
    } cases[] = {
        {L"agent", 8001, INSURE_REBATE_REFRESH, SUB_GP_REBATE_STATE, 123456789, L"",
         "bank user 8001 rebate refresh rebate 123456789 unit 10000"},
        {L"agent", 8001, INSURE_REBATE_CLAIM, SUB_GP_REBATE_STATE, 6789, L"元宝返还领取成功，已存入您的保险柜！",
         "bank user 8001 rebate claim 123450000 ok rebate 6789 safe 123451000"},
        {L"agent", 8001, INSURE_REBATE_CLAIM, SUB_GP_REBATE_FAILURE, 0, L"您的返还元宝不足领取单位，暂时不能领取！",
         "bank user 8001 rebate claim fail below-unit"},
        {L"agent", 8001, 9, SUB_GP_REBATE_FAILURE, 0, L"返还操作有误，请重新操作！",
         "bank user 8001 rebate action 9 fail action"},
        {L"little", 8002, INSURE_REBATE_CLAIM, SUB_GP_REBATE_FAILURE, 0, L"您的返还元宝不足领取单位，暂时不能领取！",
         "bank user 8002 rebate claim fail below-unit"},
        {L"paused", 8003, INSURE_REBATE_CLAIM, SUB_GP_REBATE_FAILURE, 0, L"返还功能维护中！",
         "bank user 8003 rebate claim fail refused"},
        {L"full", 8004, INSURE_REBATE_CLAIM, SUB_GP_REBATE_FAILURE, 0, L"您保险柜的元宝已达上限，返还领取失败！",
         "bank user 8004 rebate claim fail overflow"},
        {L"paused", 9999, INSURE_REBATE_CLAIM, SUB_GP_REBATE_FAILURE, 0, L"用户信息不存在，请重新登录！",
         "bank user 9999 rebate claim fail no-user"}, // never logged on
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.pszLog);
        CLogonLink link;
        LogOn(link, c.pszAccount);
        const tagFrame reply = Ask(link, SUB_GP_REBATE_QUERY, RebateQuery(c.dwUserID, c.cbAction));
        ASSERT_EQ(c.wReply, reply.wSub);
        if (c.wReply == SUB_GP_REBATE_STATE)
        {
            const tagRebateStateReply state = RecordOf<tagRebateStateReply>(reply);
            EXPECT_EQ(c.lRebate, state.lRebate);
            EXPECT_EQ(10000, state.lRebateUnit);
            EXPECT_EQ(c.pszText, FrameText(reply, sizeof(tagRebateStateReply)));
        }
        else
            EXPECT_EQ(c.pszText, FrameText(reply, 4));
        EXPECT_TRUE(m_Server.LogHas(c.pszLog));
    }
    CLogonLink link;
    LogOn(link, L"agent");
    EXPECT_EQ(123451000, SafeInfo(link, 8001).lSafe);
    EXPECT_EQ(1u, CountOf(m_Server.Log(), "rebate claim 123450000 ok"));
}

TEST_F(RebateService, TheLogSendsTheDaysLinesOrAllSevenDaysThenItsEnd)
{
    CLogonLink link;
    LogOn(link, L"agent");
    SYSTEMTIME today{};
    ::GetLocalTime(&today);
    ASSERT_TRUE(link.Send(MDM_GP_USER_SERVICE, SUB_GP_REBATE_LOG_QUERY, LogQuery(8001, 1, today)));
    std::vector<tagFrame> frames = link.RecvThrough(MDM_GP_USER_SERVICE, SUB_GP_REBATE_LOG_END);
    ASSERT_EQ(14u, frames.size());
    const tagInsureRecord last = RecordOf<tagInsureRecord>(frames[12]);
    EXPECT_EQ(172u, frames[12].Data.size());
    EXPECT_EQ(13u, last.dwRecordID);
    EXPECT_EQ(6001u, last.dwSourceGameID);
    EXPECT_EQ(30013u, last.dwTargetGameID);
    EXPECT_EQ(std::wstring(L"玩家13"), last.szTargetNickName);
    EXPECT_EQ(std::wstring(L"代理"), last.szSourceNickName);
    EXPECT_EQ(1300, last.lRebate);
    EXPECT_EQ(130000, last.lAmount);
    EXPECT_TRUE(m_Server.LogHas("bank user 8001 rebate log all lines 13"));

    // Today: lines 0 and 7 (and 14 would be, were there one).
    ASSERT_TRUE(link.Send(MDM_GP_USER_SERVICE, SUB_GP_REBATE_LOG_QUERY, LogQuery(8001, 0, today)));
    frames = link.RecvThrough(MDM_GP_USER_SERVICE, SUB_GP_REBATE_LOG_END);
    ASSERT_EQ(3u, frames.size());
    EXPECT_EQ(8u, RecordOf<tagInsureRecord>(frames[1]).dwRecordID);
    EXPECT_EQ(today.wDay, RecordOf<tagInsureRecord>(frames[1]).Time.wDay);

    SYSTEMTIME longAgo{};
    longAgo.wYear = 2001;
    longAgo.wMonth = 1;
    longAgo.wDay = 1;
    ASSERT_TRUE(link.Send(MDM_GP_USER_SERVICE, SUB_GP_REBATE_LOG_QUERY, LogQuery(8001, 0, longAgo)));
    frames = link.RecvThrough(MDM_GP_USER_SERVICE, SUB_GP_REBATE_LOG_END);
    EXPECT_EQ(1u, frames.size()) << "an empty day: the end alone";
}

TEST_F(RebateService, AnAuctionCommitThatFitsTheSafeIsKeptAndEveryOtherIsRefused)
{
    CLogonLink link;
    LogOn(link, L"agent");
    const tagInsureInfoReply before = SafeInfo(link, 8001);
    EXPECT_EQ(std::wstring(L"first@pay"), before.szAuctionAccount);
    EXPECT_EQ(170000, before.Rows[0].lParcelAmount);
    EXPECT_EQ(19000000, before.Rows[2].lParcelAmount);
    EXPECT_EQ(0u, before.Rows[0].dwParcelCount);

    const struct
    {
        std::vector<BYTE> request;
        const wchar_t* pszText;
        const char* pszLog;
    } refused[] = {
        {Commit(8001, L"", {100, 1}), L"请输入您的收款账户！", "auction commit fail account"},
        {Commit(8001, L"pay", {1001, 1}), L"您保险柜中的元宝不足，拍卖提交失败！", "auction commit fail short"},
        {Commit(8001, L"pay", {0, 3}), L"拍卖的元宝数目有误，提交失败！", "auction commit fail parcel"},
        {Commit(8001, L"pay", {LLONG_MAX, 2}), L"拍卖的元宝数目有误，提交失败！", "auction commit fail overflow"},
        {Commit(8001, L"pay", {LLONG_MAX / 2, 1}, {LLONG_MAX / 2, 1}, {2, 1}), L"拍卖的元宝数目有误，提交失败！",
         "auction commit fail overflow"},
    };
    for (const auto& c : refused)
    {
        SCOPED_TRACE(c.pszLog);
        const tagFrame reply = Ask(link, SUB_GP_AUCTION_COMMIT, c.request);
        ASSERT_EQ(SUB_GP_OPERATE_FAILURE, reply.wSub);
        EXPECT_EQ(1u, RecordOf<DWORD>(reply));
        EXPECT_EQ(c.pszText, FrameText(reply, 4));
        EXPECT_TRUE(m_Server.LogHas(c.pszLog));
    }
    EXPECT_EQ(0u, SafeInfo(link, 8001).Rows[0].dwParcelCount) << "nothing kept";

    ASSERT_TRUE(link.Send(MDM_GP_USER_SERVICE, SUB_GP_AUCTION_COMMIT, Commit(8001, L"second@pay", {400, 2}, {100, 2})));
    const std::vector<tagFrame> frames = link.RecvThrough(MDM_GP_USER_SERVICE, SUB_GP_AUCTION_RESULT);
    ASSERT_EQ("3/425 3/426", Commands(frames));
    const tagAuctionInfoReply info = RecordOf<tagAuctionInfoReply>(frames[0]);
    EXPECT_EQ(std::wstring(L"second@pay"), info.szAccount);
    EXPECT_EQ(2u, info.Rows[1].dwParcelCount);
    EXPECT_EQ(0u, RecordOf<DWORD>(frames[1]));
    EXPECT_EQ(L"拍卖信息提交成功！", FrameText(frames[1], 4));
    EXPECT_TRUE(m_Server.LogHas("bank user 8001 auction commit 1000 ok"));
    const tagInsureInfoReply after = SafeInfo(link, 8001);
    EXPECT_EQ(std::wstring(L"second@pay"), after.szAuctionAccount);
    EXPECT_EQ(400, after.Rows[0].lParcelAmount);
    EXPECT_EQ(1000, after.lSafe) << "the ingots on sale stay in the safe";

    CLogonLink pausedLink;
    LogOn(pausedLink, L"paused");
    const tagFrame paused = Ask(pausedLink, SUB_GP_AUCTION_COMMIT, Commit(8003, L"pay", {1, 0}));
    EXPECT_EQ(SUB_GP_OPERATE_FAILURE, paused.wSub);
    EXPECT_EQ(L"拍卖行维护中！", FrameText(paused, 4));
}

TEST_F(RebateService, ALinkDroppedAfterAClaimOrACommitFollowsWorkCarriedOutOnceAndUnanswered)
{
    for (WORD sub : {SUB_GP_REBATE_QUERY, SUB_GP_AUCTION_COMMIT})
    {
        SCOPED_TRACE(sub);
        CLogonLink link;
        LogOn(link, L"dropper");
        ASSERT_TRUE(link.Send(MDM_GP_USER_SERVICE, sub,
                              sub == SUB_GP_REBATE_QUERY ? RebateQuery(8005, INSURE_REBATE_CLAIM)
                                                         : Commit(8005, L"pay", {1000, 3})));
        tagFrame frame;
        EXPECT_FALSE(link.Recv(frame)) << "closed unanswered";
    }
    EXPECT_EQ(1u, CountOf(m_Server.Log(), "bank user 8005 rebate claim 200 ok rebate 50 safe 5000200 dropped"));
    EXPECT_EQ(1u, CountOf(m_Server.Log(), "bank user 8005 auction commit 3000 ok dropped"));
    // The next ones are answered.
    CLogonLink link;
    LogOn(link, L"dropper");
    EXPECT_EQ(SUB_GP_REBATE_FAILURE, Ask(link, SUB_GP_REBATE_QUERY, RebateQuery(8005, INSURE_REBATE_CLAIM)).wSub);
    EXPECT_EQ(5000200, SafeInfo(link, 8005).lSafe);
    EXPECT_EQ(3u, SafeInfo(link, 8005).Rows[0].dwParcelCount);
}
