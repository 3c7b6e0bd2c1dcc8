// The lobby's bank taking gift replies nobody asked for: a receiver's name, a receipt, log
// rows and a log's end without a pending request change nothing, show nothing and open no
// receipt, so only what the server confirmed for this bank's own gift is ever shown.
#include <winsock2.h>
#include <windows.h>

#include "lobby-controls/bank/DlgInsureFoyer.h"
#include "tests/support/WindowTest.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace
{
class CGiftBank : public CDlgInsureFoyer, public IInsureMessageSink
{
public:
    CGiftBank() { SetMessageSink(this); }
    int ShowInsureMessage(CWnd*, LPCWSTR pszText, UINT, UINT) override
    {
        Boxes.emplace_back(pszText);
        return IDYES;
    }
    void ShowReceipt(const tagInsureRecord& record) override { Receipts.push_back(record); }
    std::vector<std::wstring> Boxes;
    std::vector<tagInsureRecord> Receipts;
};

template <class T>
std::vector<BYTE> Bytes(const T& record)
{
    return std::vector<BYTE>(reinterpret_cast<const BYTE*>(&record), reinterpret_cast<const BYTE*>(&record) + sizeof(T));
}
} // namespace

TEST(BankGiftReplies, RepliesToNoPendingGiftOrLogChangeNothing)
{
    CGiftBank bank;
    bank.GetUserInsureInfo().lUserInsure = 22;
    tagInsureTransferTarget target{51002, L"收礼的人"};
    tagInsureTransferReceipt receipt{1, 999999, {}};
    tagInsureRecord row{};
    row.lAmount = 5;
    const struct
    {
        WORD wSub;
        std::vector<BYTE> data;
    } cases[] = {
        {SUB_GP_INSURE_TRANSFER_TARGET, Bytes(target)},
        {SUB_GP_INSURE_TRANSFER_RECEIPT, Bytes(receipt)},
        {SUB_GP_INSURE_RECORD, Bytes(row)},
        {SUB_GP_INSURE_RECORD_END, {}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.wSub);
        std::vector<BYTE> data = c.data;
        EXPECT_TRUE(bank.OnEventMissionRead(TCP_Command{MDM_GP_USER_SERVICE, c.wSub}, data.data(),
                                            static_cast<WORD>(data.size())));
    }
    EXPECT_TRUE(bank.Boxes.empty()) << "no question about a gift nobody began";
    EXPECT_TRUE(bank.Receipts.empty());
    EXPECT_EQ(22, bank.GetUserInsureInfo().lUserInsure);
    EXPECT_EQ(0, bank.GetRecordPane().GetRecordCount());
    EXPECT_FALSE(bank.GetRecordPane().IsListComplete());
}
