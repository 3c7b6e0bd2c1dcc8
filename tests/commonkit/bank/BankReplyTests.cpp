// The lobby's bank taking its replies: from the logon server (main 3) and from a room
// (main 5). A reply shorter than its record is refused whole and changes nothing; one of
// the right size stores its amounts, shows its text and tells the lobby's window.
#include <winsock2.h>
#include <windows.h>

#include "lobby-controls/bank/DlgInsureFoyer.h"
#include "shared/RoomRecords.h"
#include "tests/support/WindowTest.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace
{
constexpr UINT WM_BANK_AMOUNTS = 2704;

class CRecordingSink : public IInsureMessageSink
{
public:
    int ShowInsureMessage(CWnd*, LPCWSTR pszText, UINT, UINT) override
    {
        Boxes.emplace_back(pszText);
        return IDOK;
    }
    std::vector<std::wstring> Boxes;
};

// A window that keeps the amounts message 2704 brings.
class CAmountsWindow : public CWnd
{
public:
    std::vector<std::pair<INT64, INT64>> Amounts;

protected:
    BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override
    {
        if (message == WM_BANK_AMOUNTS && wParam != 0)
        {
            const INT64* p = reinterpret_cast<const INT64*>(wParam);
            Amounts.emplace_back(p[0], p[1]);
            *pResult = 0;
            return TRUE;
        }
        return CWnd::OnMessage(message, wParam, lParam, pResult);
    }
};

template <class T>
std::vector<BYTE> Bytes(const T& record, const std::wstring& text = L"", bool bText = false)
{
    std::vector<BYTE> bytes(reinterpret_cast<const BYTE*>(&record), reinterpret_cast<const BYTE*>(&record) + sizeof(T));
    if (bText)
    {
        const BYTE* p = reinterpret_cast<const BYTE*>(text.c_str());
        bytes.insert(bytes.end(), p, p + (text.size() + 1) * sizeof(WCHAR));
    }
    return bytes;
}

std::vector<BYTE> Cut(std::vector<BYTE> bytes, size_t size)
{
    bytes.resize(size);
    return bytes;
}

class BankReplies : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_Window.CreateEx(0, L"STATIC", L"", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
        m_Bank.SetMessageSink(&m_Sink);
        m_Bank.SetAmountsWindow(m_Window.m_hWnd);
        m_Bank.GetUserInsureInfo().lUserScore = 11;
        m_Bank.GetUserInsureInfo().lUserInsure = 22;
    }
    void TearDown() override { m_Window.DestroyWindow(); }

    bool Mission(WORD wSub, std::vector<BYTE> data)
    {
        return m_Bank.OnEventMissionRead(TCP_Command{MDM_GP_USER_SERVICE, wSub}, data.data(),
                                         static_cast<WORD>(data.size()));
    }
    bool Room(WORD wSub, std::vector<BYTE> data)
    {
        return m_Bank.OnServerInsureMessage(MDM_GR_INSURE, wSub, data.data(), static_cast<WORD>(data.size()));
    }
    bool Unchanged() const
    {
        return const_cast<CDlgInsureFoyer&>(m_Bank).GetUserInsureInfo().lUserScore == 11 &&
            const_cast<CDlgInsureFoyer&>(m_Bank).GetUserInsureInfo().lUserInsure == 22 && m_Sink.Boxes.empty() &&
            m_Window.Amounts.empty();
    }

    CAmountsWindow m_Window;
    CRecordingSink m_Sink;
    CDlgInsureFoyer m_Bank;
};
} // namespace

TEST_F(BankReplies, RepliesShorterThanTheirRecordChangeNothing)
{
    const tagInsureDoneReply done{0, 5000000000LL, 7};
    tagInsureInfoReply info{};
    info.lCarried = 1;
    const tagBankDone roomDone{0, 3, 4};
    const tagBankFailure roomFailure{0, 9};
    const tagBankInfo roomInfo{0, {}, 5, 6, 7};
    const struct
    {
        bool bRoom;
        WORD wSub;
        std::vector<BYTE> data;
    } cases[] = {
        {false, SUB_GP_INSURE_DONE, Cut(Bytes(done), 19)},
        {false, SUB_GP_INSURE_INFO, Cut(Bytes(info), 321)},
        {false, SUB_GP_INSURE_GAME, Cut(Bytes(tagInsureGameReply{1, 2}), 15)},
        {false, SUB_GP_INSURE_FAILURE, Cut(Bytes(DWORD(1)), 3)},
        {true, SUB_GR_BANK_DONE, Cut(Bytes(roomDone), 16)},
        {true, SUB_GR_BANK_INFO, Cut(Bytes(roomInfo), 30)},
        // Four bytes would end inside the code that follows the first byte.
        {true, SUB_GR_BANK_FAILURE, Cut(Bytes(roomFailure, L"失败", true), 4)},
        {true, SUB_GR_BANK_TARGET, Cut(Bytes(tagBankTarget{0, 1, {}}), 68)},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.wSub) + " of " + std::to_string(c.data.size()));
        if (c.bRoom)
            EXPECT_FALSE(Room(c.wSub, c.data));
        else
            Mission(c.wSub, c.data);
        EXPECT_TRUE(Unchanged());
    }
}

TEST_F(BankReplies, ADoneReplyStoresSixtyFourBitAmountsAndShowsItsTextOnlyWhenThereIsOne)
{
    Mission(SUB_GP_INSURE_DONE, Bytes(tagInsureDoneReply{0, 5000000000LL, 7}));
    EXPECT_EQ(5000000000LL, m_Bank.GetUserInsureInfo().lUserScore);
    EXPECT_EQ(7, m_Bank.GetUserInsureInfo().lUserInsure);
    EXPECT_TRUE(m_Sink.Boxes.empty()) << "no text, no box";
    ASSERT_EQ(1u, m_Window.Amounts.size());
    EXPECT_EQ(std::make_pair(5000000000LL, 7LL), m_Window.Amounts[0]);

    Mission(SUB_GP_INSURE_DONE, Bytes(tagInsureDoneReply{0, 1, 8000000000LL}, L"元宝存入成功！", true));
    EXPECT_EQ(8000000000LL, m_Bank.GetUserInsureInfo().lUserInsure);
    EXPECT_EQ(std::vector<std::wstring>{L"元宝存入成功！"}, m_Sink.Boxes);
}

TEST_F(BankReplies, ARoomsReplyStoresTheAmountsButLeavesTheLobbysRecordToTheRoom)
{
    EXPECT_TRUE(Room(SUB_GR_BANK_DONE, Bytes(tagBankDone{0, 3000000000LL, 4}, L"元宝取出成功！", true)));
    EXPECT_EQ(3000000000LL, m_Bank.GetUserInsureInfo().lUserScore);
    EXPECT_EQ(4, m_Bank.GetUserInsureInfo().lUserInsure);
    EXPECT_EQ(std::vector<std::wstring>{L"元宝取出成功！"}, m_Sink.Boxes);
    EXPECT_TRUE(m_Window.Amounts.empty());
    EXPECT_TRUE(Room(SUB_GR_BANK_FAILURE, Bytes(tagBankFailure{0, 1}, L"此游戏房间禁止存款！", true)));
    EXPECT_EQ(L"此游戏房间禁止存款！", m_Sink.Boxes.back());
    EXPECT_TRUE(m_Bank.OnServerInsureMessage(3, 1, nullptr, 0)) << "another main is ignored";
}

TEST_F(BankReplies, RebateAndAuctionRepliesOfAnotherSizeChangeNothing)
{
    const tagRebateStateReply state{0, 123456789, 10000};
    const tagInsureRecord line{};
    const tagAuctionInfoReply auction{};
    const struct
    {
        WORD wSub;
        std::vector<BYTE> data;
    } cases[] = {
        {SUB_GP_REBATE_STATE, Cut(Bytes(state), 19)},
        {SUB_GP_REBATE_FAILURE, Cut(Bytes(DWORD(1)), 3)},
        {SUB_GP_REBATE_LOG_LINE, Cut(Bytes(line), 171)},
        {SUB_GP_REBATE_LOG_LINE, Cut(Bytes(line), 173)},
        {SUB_GP_REBATE_LOG_END, Cut(Bytes(DWORD(0)), 1)},
        {SUB_GP_AUCTION_INFO, Cut(Bytes(auction), 163)},
        {SUB_GP_AUCTION_INFO, Cut(Bytes(auction), 165)},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.wSub) + " of " + std::to_string(c.data.size()));
        Mission(c.wSub, c.data);
        EXPECT_TRUE(Unchanged());
        EXPECT_EQ(0, m_Bank.GetRebatePane().GetRebate());
        EXPECT_EQ(0u, m_Bank.GetRebatePane().GetPages().GetRecordCount());
        EXPECT_FALSE(m_Bank.GetRebatePane().GetPages().IsComplete());
        EXPECT_EQ(0, m_Bank.GetUserInsureInfo().Rows[0].lParcelAmount);
    }
}

TEST_F(BankReplies, TheRebateStateLogAndAuctionRowsReachTheirPanesAndTheBankRecord)
{
    Mission(SUB_GP_REBATE_STATE, Bytes(tagRebateStateReply{0, 5000000000LL, 10000}, L"元宝返还领取成功！", true));
    EXPECT_EQ(5000000000LL, m_Bank.GetRebatePane().GetRebate());
    EXPECT_EQ(10000, m_Bank.GetRebatePane().GetRebateUnit());
    EXPECT_EQ(L"当前返还：50,0000,0000", m_Bank.GetRebatePane().GetRebateLine());
    EXPECT_EQ(std::vector<std::wstring>{L"元宝返还领取成功！"}, m_Sink.Boxes);

    Mission(SUB_GP_REBATE_FAILURE, Bytes(DWORD(1), L"您的返还元宝不足领取单位，暂时不能领取！", true));
    EXPECT_EQ(L"您的返还元宝不足领取单位，暂时不能领取！", m_Sink.Boxes.back());

    tagInsureRecord line{};
    line.lRebate = 3000000000LL;
    Mission(SUB_GP_REBATE_LOG_LINE, Bytes(line));
    Mission(SUB_GP_REBATE_LOG_LINE, Bytes(line));
    EXPECT_FALSE(m_Bank.GetRebatePane().GetPages().IsComplete());
    Mission(SUB_GP_REBATE_LOG_END, {});
    EXPECT_TRUE(m_Bank.GetRebatePane().GetPages().IsComplete());
    EXPECT_EQ(2, m_Bank.GetRebatePane().GetPages().RowsOnPage());
    EXPECT_EQ(3000000000LL, m_Bank.GetRebatePane().GetPages().RecordOfRow(1)->lRebate);

    tagAuctionInfoReply auction{};
    ::lstrcpynW(auction.szAccount, L"pay@example", 64);
    auction.Rows[0] = {170000, 4};
    auction.Rows[2] = {19000000000LL, 3};
    Mission(SUB_GP_AUCTION_INFO, Bytes(auction));
    EXPECT_EQ(std::wstring(L"pay@example"), m_Bank.GetUserInsureInfo().szAuctionAccount);
    EXPECT_EQ(4u, m_Bank.GetUserInsureInfo().Rows[0].dwParcelCount);
    EXPECT_EQ(19000000000LL, m_Bank.GetUserInsureInfo().Rows[2].lParcelAmount);

    // The result's code and text are both optional; without the pane there is no box.
    const size_t nBoxes = m_Sink.Boxes.size();
    EXPECT_TRUE(Mission(SUB_GP_AUCTION_RESULT, {}));
    EXPECT_TRUE(Mission(SUB_GP_AUCTION_RESULT, Bytes(DWORD(0), L"拍卖信息提交成功！", true)));
    EXPECT_EQ(nBoxes, m_Sink.Boxes.size());
    EXPECT_TRUE(m_Window.Amounts.empty()) << "none of these moves the carried or safe amounts";
}
