// The logon service's gifts over TCP: the receiver's check and the gift by game id and by
// name with the server's refusals and 64-bit amounts moved once, and the gift log of a day
// and of seven days.
#include <winsock2.h>
#include <windows.h>

#include "shared/BankRecords.h"
#include "tools/standin-server/tests/LogonTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{
const char kScenario[] = R"(
[user]
account = giver
password = secret
user-id = 7101
game-id = 51001
nick = "送礼的人"
insure = 9000000000
bank-password = safe123
bank-min-transfer = 500
bank-gift-log = 0 7
bank-gift-log = 3 2
bank-gift-log = 9 4
[user]
account = taker
password = p
user-id = 7102
game-id = 51002
nick = "收礼的人"
insure = 10
[user]
account = closed
password = p
user-id = 7103
game-id = 51003
insure = 1000
bank-refuse = "赠送功能维护中！"
)";

std::vector<BYTE> Check(bool byName, const std::wstring& target)
{
    tagInsureTransferCheck request{};
    request.cbByName = byName ? 1 : 0;
    Put(request.szTarget, target);
    return BytesOf(request);
}

std::vector<BYTE> Gift(DWORD userID, bool byName, const std::wstring& target, LONGLONG amount)
{
    tagInsureTransferRequest request{};
    request.dwUserID = userID;
    request.cbByName = byName ? 1 : 0;
    request.lAmount = amount;
    Put(request.szTarget, target);
    Put(request.szMachineID, L"MACHINE");
    return BytesOf(request);
}

std::vector<BYTE> LogQuery(DWORD userID, bool allDays, int daysAgo)
{
    tagInsureRecordQuery request{};
    request.dwUserID = userID;
    request.cbAllDays = allDays ? 1 : 0;
    FILETIME ft{};
    SYSTEMTIME now{};
    ::GetLocalTime(&now);
    ::SystemTimeToFileTime(&now, &ft);
    ULARGE_INTEGER value{{ft.dwLowDateTime, ft.dwHighDateTime}};
    value.QuadPart -= ULONGLONG(daysAgo) * 864000000000ULL;
    ft = {value.LowPart, value.HighPart};
    ::FileTimeToSystemTime(&ft, &request.Day);
    return BytesOf(request);
}

class GiftService : public CUserServiceTest
{
protected:
    GiftService() : CUserServiceTest(kScenario) {}

    LONGLONG Safe(CLogonLink& link, DWORD userID) { return SafeInfo(link, userID).lSafe; }
    // The rows of a gift log query, through its end.
    std::vector<tagInsureRecord> Rows(CLogonLink& link, DWORD userID, bool allDays, int daysAgo)
    {
        EXPECT_TRUE(link.Send(MDM_GP_USER_SERVICE, SUB_GP_INSURE_RECORD_QUERY, LogQuery(userID, allDays, daysAgo)));
        std::vector<tagInsureRecord> rows;
        for (const tagFrame& frame : link.RecvThrough(MDM_GP_USER_SERVICE, SUB_GP_INSURE_RECORD_END))
        {
            if (frame.wSub == SUB_GP_INSURE_RECORD)
            {
                EXPECT_EQ(sizeof(tagInsureRecord), frame.Data.size());
                rows.push_back(RecordOf<tagInsureRecord>(frame));
            }
            else
                EXPECT_EQ(SUB_GP_INSURE_RECORD_END, frame.wSub);
        }
        return rows;
    }
};
} // namespace

TEST_F(GiftService, TheReceiverIsFoundByGameIdOrByNameOrRefusedWithTheServersText)
{
    CLogonLink link;
    LogOn(link, L"giver", L"secret");
    const struct
    {
        bool byName;
        const wchar_t* target;
        DWORD gameID; // 0: refused
    } cases[] = {
        {false, L"51002", 51002}, {true, L"taker", 51002},  {true, L"收礼的人", 51002},
        {false, L"99999", 0},     {true, L"nobody", 0},     {false, L"51a02", 0},
        {false, L"", 0},          {true, L"51002", 0}, // a game id is no name
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(Narrow(c.target));
        const tagFrame reply = Ask(link, SUB_GP_INSURE_TRANSFER_CHECK, Check(c.byName, c.target));
        if (c.gameID == 0)
        {
            ASSERT_EQ(SUB_GP_INSURE_FAILURE, reply.wSub);
            EXPECT_EQ(L"您所要赠送的用户不存在，请查证后再次尝试！", FrameText(reply, 4));
            continue;
        }
        ASSERT_EQ(SUB_GP_INSURE_TRANSFER_TARGET, reply.wSub);
        const tagInsureTransferTarget target = RecordOf<tagInsureTransferTarget>(reply);
        EXPECT_EQ(c.gameID, target.dwGameID);
        EXPECT_EQ(std::wstring(L"收礼的人"), target.szNickName);
    }
}

TEST_F(GiftService, AGiftMovesSixtyFourBitAmountsOnceOrIsRefusedAndMovesNothing)
{
    CLogonLink link;
    LogOn(link, L"giver", L"secret");
    CLogonLink other;
    LogOn(other, L"taker", L"p");
    const struct
    {
        bool byName;
        const wchar_t* target;
        LONGLONG amount;
        const wchar_t* refusal; // empty: given
        LONGLONG giverSafe;     // after it
        LONGLONG takerSafe;
    } cases[] = {
        {false, L"51002", 5000000000LL, L"", 4000000000LL, 5000000010LL},
        {true, L"taker", 1000, L"", 3999999000LL, 5000001010LL},
        {false, L"51002", 499, L"赠送的元宝数目低于最低转账额度，赠送失败！", 3999999000LL, 5000001010LL},
        {false, L"51002", 0, L"请输入正确的元宝数目！", 3999999000LL, 5000001010LL},
        {false, L"51002", 3999999001LL, L"您保险柜中的元宝不足，赠送失败！", 3999999000LL, 5000001010LL},
        {false, L"51001", 1000, L"不能给自己赠送元宝！", 3999999000LL, 5000001010LL},
        {true, L"nobody", 1000, L"您所要赠送的用户不存在，请查证后再次尝试！", 3999999000LL, 5000001010LL},
    };
    DWORD receipts = 0;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(Narrow(c.target) + " " + std::to_string(c.amount));
        const tagFrame reply = Ask(link, SUB_GP_INSURE_TRANSFER, Gift(7101, c.byName, c.target, c.amount));
        if (c.refusal[0] != 0)
        {
            ASSERT_EQ(SUB_GP_INSURE_FAILURE, reply.wSub);
            EXPECT_EQ(c.refusal, FrameText(reply, 4));
        }
        else
        {
            ASSERT_EQ(SUB_GP_INSURE_TRANSFER_RECEIPT, reply.wSub);
            ASSERT_EQ(sizeof(tagInsureTransferReceipt), reply.Data.size());
            const tagInsureTransferReceipt receipt = RecordOf<tagInsureTransferReceipt>(reply);
            tagInsureRecord record{};
            std::memcpy(&record, receipt.cbRecord, sizeof(receipt.cbRecord));
            EXPECT_EQ(c.giverSafe, receipt.lSafe);
            EXPECT_EQ(++receipts, record.dwRecordID);
            EXPECT_EQ(51001u, record.dwSourceGameID);
            EXPECT_EQ(51002u, record.dwTargetGameID);
            EXPECT_EQ(std::wstring(L"送礼的人"), record.szSourceNickName);
            EXPECT_EQ(std::wstring(L"收礼的人"), record.szTargetNickName);
            EXPECT_EQ(c.amount, record.lAmount);
        }
        EXPECT_EQ(c.giverSafe, Safe(link, 7101));
        EXPECT_EQ(c.takerSafe, Safe(other, 7102));
    }
    EXPECT_TRUE(m_Server.LogHas("bank user 7101 gift 5000000000 to 51002 ok safe 4000000000 receiver safe 5000000010"));
    EXPECT_TRUE(m_Server.LogHas("bank user 7101 gift 499 to 51002 fail below-least"));

    CLogonLink closed;
    LogOn(closed, L"closed", L"p");
    const tagFrame refused = Ask(closed, SUB_GP_INSURE_TRANSFER, Gift(7103, false, L"51002", 10));
    ASSERT_EQ(SUB_GP_INSURE_FAILURE, refused.wSub);
    EXPECT_EQ(L"赠送功能维护中！", FrameText(refused, 4));
    EXPECT_EQ(1000, Safe(closed, 7103));
}

TEST_F(GiftService, TheGiftLogListsADayOrSevenDaysOfGivenAndTakenGifts)
{
    CLogonLink link;
    LogOn(link, L"giver", L"secret");
    const struct
    {
        bool allDays;
        int daysAgo;
        size_t rows;
    } cases[] = {{false, 0, 7}, {false, 3, 2}, {false, 1, 0}, {true, 0, 9}, {true, 2, 2}, {true, 9, 4}, {false, 9, 4}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.daysAgo) + (c.allDays ? " seven days" : " the day"));
        EXPECT_EQ(c.rows, Rows(link, 7101, c.allDays, c.daysAgo).size());
    }
    const std::vector<tagInsureRecord> today = Rows(link, 7101, false, 0);
    ASSERT_EQ(7u, today.size());
    EXPECT_EQ(3000000000LL, today[0].lAmount);
    EXPECT_EQ(51001u, today[0].dwSourceGameID) << "the first is given";
    EXPECT_EQ(51001u, today[1].dwTargetGameID) << "the second taken";

    // A gift made now is in both ends' logs of today.
    ASSERT_EQ(SUB_GP_INSURE_TRANSFER_RECEIPT, Ask(link, SUB_GP_INSURE_TRANSFER, Gift(7101, false, L"51002", 777)).wSub);
    EXPECT_EQ(8u, Rows(link, 7101, false, 0).size());
    CLogonLink other;
    LogOn(other, L"taker", L"p");
    const std::vector<tagInsureRecord> taken = Rows(other, 7102, true, 0);
    ASSERT_EQ(1u, taken.size());
    EXPECT_EQ(777, taken[0].lAmount);
    EXPECT_NE(std::string::npos, m_Server.Log().find(" days 7 rows 1"));
}
