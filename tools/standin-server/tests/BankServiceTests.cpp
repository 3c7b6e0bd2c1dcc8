// The logon service's bank over TCP: the safe logon, 64-bit deposits and withdrawals with
// the server's refusals, a link dropped after a withdrawal was carried out, the password
// change, and requests the message table refuses.
#include <winsock2.h>
#include <windows.h>

#include "shared/BankRecords.h"
#include "tools/standin-server/tests/LogonTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{
// Drives the bank of a scripted logon server over a real link and checks the replies, the balances
// queried afterwards and the server's log. The scenario gives each user one role: 7001 has amounts
// beyond 32 bits, 7002 has a scripted refusal and 7003 has one dropped link. Each test first logs
// a link on as its user, then sends records built by the helpers below. A reply's sub command is
// checked before its body, since success and failure carry different records. Balances build up
// within a test, so the order of its requests matters.
const char kScenario[] = R"(
[user]
account = rich
password = secret
user-id = 7001
score = 5000000000
insure = 100
bank-password = safe123
bank-min-transfer = 500
[user]
account = refused
password = p
user-id = 7002
score = 1000
bank-password = safe123
bank-refuse = "银行维护中，请稍后再试！"
[user]
account = dropper
password = p
user-id = 7003
score = 0
insure = 1000
bank-password = safe123
bank-drop = 1
)";

std::vector<BYTE> Logon(DWORD userID, const std::wstring& password)
{
    // Value initialisation zeroes the whole record, so fields not set here go out as zeros. The
    // password travels as its MD5 text, never as typed.
    tagInsureLogonRequest request{};
    request.dwUserID = userID;
    Put(request.szPassword, Md5(password));
    Put(request.szMachineID, L"MACHINE");
    return BytesOf(request);
}

std::vector<BYTE> Save(DWORD userID, LONGLONG amount)
{
    tagInsureSaveRequest request{};
    request.dwUserID = userID;
    request.wKindID = INSURE_ANY_KIND;
    request.lAmount = amount;
    return BytesOf(request);
}

std::vector<BYTE> Take(DWORD userID, LONGLONG amount)
{
    tagInsureTakeRequest request{};
    request.dwUserID = userID;
    request.wKindID = INSURE_ANY_KIND;
    request.lAmount = amount;
    return BytesOf(request);
}

// GoogleTest constructs a new fixture object for each test, so the base is handed the whole
// scenario every time.
class BankService : public CUserServiceTest
{
protected:
    BankService() : CUserServiceTest(kScenario) {}
};
} // namespace

TEST_F(BankService, TheSafeLogonTakesTheBankPasswordsMd5Text)
{
    CLogonLink link;
    LogOn(link, L"rich", L"secret");
    struct Case
    {
        DWORD dwUserID;
        const wchar_t* pszPassword;
        WORD wReply;
        DWORD dwCode;
        const wchar_t* pszText;
    };
    // The account password "secret" fails like any wrong text, because the bank password is a
    // separate one. User 7002 is refused with code 3 although "safe123" is right for that user,
    // since this link is logged on as 7001. The successful case comes last, after three failures
    // on the same link.
    const Case cases[] = {
        {7001, L"wrong", SUB_GP_INSURE_LOGON_FAIL, 1, L"您的保险柜密码输入有误，请查证后再次尝试登录！"},
        {7001, L"secret", SUB_GP_INSURE_LOGON_FAIL, 1, L"您的保险柜密码输入有误，请查证后再次尝试登录！"},
        {7002, L"safe123", SUB_GP_INSURE_LOGON_FAIL, 3, L"用户信息不存在，请重新登录！"}, // not logged on
        {7001, L"safe123", SUB_GP_INSURE_LOGON_OK, 0, L""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(Narrow(c.pszPassword));
        const tagFrame reply = Ask(link, SUB_GP_INSURE_LOGON, Logon(c.dwUserID, c.pszPassword));
        // This stops the test on a mismatch, because the code and text below are read only from a
        // failure record: a DWORD code, then the text from byte 4.
        ASSERT_EQ(c.wReply, reply.wSub);
        if (c.wReply == SUB_GP_INSURE_LOGON_FAIL)
        {
            EXPECT_EQ(c.dwCode, RecordOf<DWORD>(reply));
            EXPECT_EQ(c.pszText, FrameText(reply, 4));
        }
    }
    // The password is never written down, in any form.
    EXPECT_EQ(std::string::npos, m_Server.Log().find("safe123"));
    // The digest is what the request carries, so it has to stay out of the log as much as the
    // plain text.
    EXPECT_EQ(std::string::npos, m_Server.Log().find(Narrow(Md5(L"safe123"))));
}

TEST_F(BankService, DepositsAndWithdrawalsMoveSixtyFourBitAmountsOrAreRefusedWithTheServersText)
{
    CLogonLink link;
    LogOn(link, L"rich", L"secret");
    struct Case
    {
        bool bDeposit;
        LONGLONG lAmount;
        WORD wReply;
        LONGLONG lCarried; // after it
        LONGLONG lSafe;
        const wchar_t* pszText;
    };
    // Each row starts from the balances the row before left. From 5000000000 carried and 100 in
    // the bank safe, the first deposit gives 1000000000 and 4000000100. The next deposit is one
    // more than is carried, and the withdrawal of 4000000101 is one more than the bank safe holds.
    // Carried and stored add up to 5000000100 in every row.
    const Case cases[] = {
        {true, 4000000000LL, SUB_GP_INSURE_DONE, 1000000000LL, 4000000100LL, L"元宝存入成功！"},
        {true, 1000000001LL, SUB_GP_INSURE_FAILURE, 1000000000LL, 4000000100LL, L"您身上的元宝不足，元宝存入失败！"},
        {false, 0, SUB_GP_INSURE_FAILURE, 1000000000LL, 4000000100LL, L"请输入正确的元宝数目！"},
        {false, -5, SUB_GP_INSURE_FAILURE, 1000000000LL, 4000000100LL, L"请输入正确的元宝数目！"},
        {false, 4000000101LL, SUB_GP_INSURE_FAILURE, 1000000000LL, 4000000100LL, L"您保险柜中的元宝不足，操作失败！"},
        {false, 3000000000LL, SUB_GP_INSURE_DONE, 4000000000LL, 1000000100LL, L"元宝取出成功！"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.lAmount));
        const tagFrame reply = c.bDeposit ? Ask(link, SUB_GP_INSURE_SAVE, Save(7001, c.lAmount))
                                          : Ask(link, SUB_GP_INSURE_TAKE, Take(7001, c.lAmount));
        ASSERT_EQ(c.wReply, reply.wSub);
        if (c.wReply == SUB_GP_INSURE_DONE)
        {
            const tagInsureDoneReply done = RecordOf<tagInsureDoneReply>(reply);
            EXPECT_EQ(c.lCarried, done.lCarried);
            EXPECT_EQ(c.lSafe, done.lSafe);
            EXPECT_EQ(c.pszText, FrameText(reply, sizeof(tagInsureDoneReply)));
        }
        else
            EXPECT_EQ(c.pszText, FrameText(reply, 4));
        // The query runs after refusals too, where the row repeats the previous balances, so a
        // refusal that still moved money would show here.
        const tagFrame info = Ask(link, SUB_GP_INSURE_QUERY, BytesOf(tagInsureQueryRequest{7001, 0}));
        ASSERT_EQ(SUB_GP_INSURE_INFO, info.wSub);
        const tagInsureInfoReply record = RecordOf<tagInsureInfoReply>(info);
        EXPECT_EQ(c.lCarried, record.lCarried);
        EXPECT_EQ(c.lSafe, record.lSafe);
        EXPECT_EQ(500, record.lMinTransfer);
        // The game query has to report the same carried amount as the bank's own record.
        const tagFrame game = Ask(link, SUB_GP_INSURE_GAME_QUERY, BytesOf(tagInsureGameQueryRequest{7001, 0, 255}));
        ASSERT_EQ(SUB_GP_INSURE_GAME, game.wSub);
        EXPECT_EQ(c.lCarried, RecordOf<tagInsureGameReply>(game).lInGame);
    }
}

TEST_F(BankService, AScriptedRefusalAnswersEveryMoneyRequestWithItsText)
{
    CLogonLink link;
    LogOn(link, L"refused", L"p");
    for (bool bDeposit : {true, false})
    {
        // The user carries 1000, so the deposit of 10 is covered and its refusal comes from the
        // script, not from a short balance.
        const tagFrame reply = bDeposit ? Ask(link, SUB_GP_INSURE_SAVE, Save(7002, 10))
                                        : Ask(link, SUB_GP_INSURE_TAKE, Take(7002, 10));
        ASSERT_EQ(SUB_GP_INSURE_FAILURE, reply.wSub);
        EXPECT_EQ(L"银行维护中，请稍后再试！", FrameText(reply, 4));
    }
    EXPECT_TRUE(m_Server.LogHas("bank user 7002 deposit 10 fail refused"));
}

TEST_F(BankService, ADroppedLinkFollowsAWithdrawalCarriedOutOnceAndUnanswered)
{
    CLogonLink link;
    LogOn(link, L"dropper", L"p");
    // Sent without waiting for a reply, because the link closes instead of answering.
    ASSERT_TRUE(link.Send(MDM_GP_USER_SERVICE, SUB_GP_INSURE_TAKE, Take(7003, 300)));
    EXPECT_EQ(0, link.WaitClose()) << "the server closes the link without an answer";
    // The count of exactly one shows that the withdrawal ran once: 0 + 300 carried, 1000 - 300 =
    // 700 left.
    EXPECT_EQ(1u, CountOf(m_Server.Log(), "bank user 7003 withdraw 300 ok carried 300 safe 700 dropped"));
    // The next link sees the withdrawal done, and only the given number of drops happen.
    CLogonLink again;
    LogOn(again, L"dropper", L"p");
    const tagFrame info = Ask(again, SUB_GP_INSURE_QUERY, BytesOf(tagInsureQueryRequest{7003, 0}));
    EXPECT_EQ(700, RecordOf<tagInsureInfoReply>(info).lSafe);
    // With bank-drop = 1 used up by the first withdrawal, this one has to be answered.
    EXPECT_EQ(SUB_GP_INSURE_DONE, Ask(again, SUB_GP_INSURE_TAKE, Take(7003, 1)).wSub);
}

TEST_F(BankService, ThePasswordChangeNeedsTheOldTextAndKeepsTheNewOne)
{
    CLogonLink link;
    LogOn(link, L"rich", L"secret");
    const auto change = [](const std::wstring& oldPassword, const std::wstring& newPassword) {
        tagInsurePasswordRequest request{};
        request.dwUserID = 7001;
        Put(request.szOldPassword, Md5(oldPassword));
        Put(request.szNewPassword, Md5(newPassword));
        return BytesOf(request);
    };
    // The wrong old password comes first: had that change gone through, the next one, which gives
    // "safe123" as the old text, would fail.
    EXPECT_EQ(SUB_GP_OPERATE_FAILURE, Ask(link, SUB_GP_INSURE_PASSWORD, change(L"nope", L"new456")).wSub);
    EXPECT_EQ(SUB_GP_OPERATE_SUCCESS, Ask(link, SUB_GP_INSURE_PASSWORD, change(L"safe123", L"new456")).wSub);
    EXPECT_EQ(SUB_GP_INSURE_LOGON_FAIL, Ask(link, SUB_GP_INSURE_LOGON, Logon(7001, L"safe123")).wSub);
    EXPECT_EQ(SUB_GP_INSURE_LOGON_OK, Ask(link, SUB_GP_INSURE_LOGON, Logon(7001, L"new456")).wSub);
}

TEST_F(BankService, ARequestOfAnotherSizeThanItsRecordMovesNothing)
{
    CLogonLink link;
    LogOn(link, L"rich", L"secret");
    std::vector<BYTE> shortTake = Take(7001, 50);
    // One byte less than the full record is enough for the refusal; the amount of 50 itself is
    // within the 100 stored.
    shortTake.pop_back();
    ASSERT_TRUE(link.Send(MDM_GP_USER_SERVICE, SUB_GP_INSURE_TAKE, shortTake));
    EXPECT_TRUE(m_Server.WaitForLog("refused 3/401 size 83 too-short"));
    // The same link still gets an answer after the refused request, and the balance is unchanged.
    const tagFrame info = Ask(link, SUB_GP_INSURE_QUERY, BytesOf(tagInsureQueryRequest{7001, 0}));
    EXPECT_EQ(100, RecordOf<tagInsureInfoReply>(info).lSafe);
    EXPECT_EQ(0u, CountOf(m_Server.Log(), "withdraw"));
}
