// The in-game bank dialog: the amount entry is kept to digits, grouped and held to what
// can be moved; confirm refuses what the bank would refuse and sends the save and take
// records of main 5 (the take with the password's digest, never the password); refresh
// sends the bank query.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "game-frame/dialogs/DialogsResource.h"
#include "game-frame/dialogs/DlgInsureGame.h"
#include "platform/keel/KivEncrypt.h"
#include "shared/ChannelRecords.h"
#include "shared/RoomRecords.h"
#include "tests/game-frame/dialogs/DialogTestSupport.h"

using namespace FrameDialogTest;

namespace
{
// Tests the bank dialog at three depths: ParseAmount as a plain function, the timer that rewrites
// the entry, and the buttons that refuse or send. CTestInsure takes the place of the message box
// and the channel, so texts and outgoing records collect in m_Boxes and m_Sent in the order they
// occur. The fixture opens the dialog without a modal loop, with 12000 to save and 50000 to take,
// so a test that waits for the timer must pump messages itself.
struct tagSent
{
    WORD wSubCmdID;
    std::vector<BYTE> data;
};

class CTestInsure : public CDlgInsureGame
{
public:
    std::vector<std::wstring> m_Boxes;
    std::vector<tagSent> m_Sent;

protected:
    int ShowBox(LPCWSTR pszText) override
    {
        m_Boxes.push_back(pszText);
        // Answers at once, so a refusal does not stop the test at a box waiting for a click.
        return IDOK;
    }
    bool SendInsureData(WORD wSubCmdID, void* pData, WORD wDataSize) override
    {
        const BYTE* p = static_cast<const BYTE*>(pData);
        // The bytes are copied because the record is needed after the call, when the sender's
        // buffer may be gone.
        m_Sent.push_back({wSubCmdID, std::vector<BYTE>(p, p + wDataSize)});
        return true;
    }
};

TEST(GameInsureAmount, TheEntryKeepsItsDigitsGroupedAndHeldToTheLimit)
{
    // Anything but a digit is dropped, the minus too: 12a3 4-5 gives 12345. Twenty-six nines do
    // not fit a LONGLONG and must end at the limit, not wrap round. A typed 0 stays 0, while a
    // text without digits gives an empty entry; both amounts are 0. With limit 0 the entry 123
    // becomes 0.
    const struct
    {
        LPCWSTR pszText;
        LONGLONG lLimit;
        LONGLONG lAmount;
        LPCWSTR pszFormatted;
    } cases[] = {
        {L"12345", 1000000000, 12345, L"12,345"},
        {L"1,234,567", 1000000000, 1234567, L"1,234,567"},
        {L"12a3 4-5", 1000000000, 12345, L"12,345"},
        {L"700", 500, 500, L"500"},
        {L"99999999999999999999999999", 5000, 5000, L"5,000"},
        {L"0", 100, 0, L"0"},
        {L"abc", 100, 0, L""},
        {L"", 100, 0, L""},
        {L"123", 0, 0, L"0"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(KivTest::Utf8(c.pszText));
        CString strFormatted;
        EXPECT_EQ(c.lAmount, CDlgInsureGame::ParseAmount(c.pszText, c.lLimit, strFormatted));
        EXPECT_STREQ(c.pszFormatted, strFormatted.GetString());
    }
}

class InsureGame : public FrameDialogFixture
{
protected:
    void SetUp() override
    {
        FrameDialogFixture::SetUp();
        // The host comes first, as the dialog is created on it; TearDown goes the other way round.
        ASSERT_TRUE(m_Host.CreateHost());
        ASSERT_TRUE(m_Dialog.CreateInsure(&m_Host));
        m_Dialog.SetInsureInfo(12000, 50000, 10);
        m_Dialog.ShowWindow(SW_SHOW);
    }
    void TearDown() override
    {
        m_Dialog.DestroyWindow();
        m_Host.DestroyWindow();
        FrameDialogFixture::TearDown();
    }
    void Enter(int nID, LPCWSTR pszText) { ::SetDlgItemTextW(m_Dialog.m_hWnd, nID, pszText); }
    std::wstring Text(int nID)
    {
        WCHAR sz[64] = {};
        ::GetDlgItemTextW(m_Dialog.m_hWnd, nID, sz, ARRAYSIZE(sz));
        return sz;
    }
    KivTest::CHostWnd m_Host;
    CTestInsure m_Dialog;
};

TEST_F(InsureGame, TheTimerRewritesTheEntryGroupedAndHeldToTheScoreThenToTheSafeInTakeMode)
{
    EXPECT_EQ(CDlgInsureGame::MODE_SAVE, m_Dialog.GetInsureMode());
    EXPECT_EQ(L"保险柜", KivTest::WindowText(m_Dialog.m_hWnd));
    Enter(IDC_INSURE_AMOUNT, L"12a34");
    // The rewriting hangs on a timer message, so the text is polled while messages are pumped;
    // reading it straight after Enter would still find 12a34.
    EXPECT_TRUE(KivTest::PumpUntil([&] { return Text(IDC_INSURE_AMOUNT) == L"1,234"; })) << KivTest::Utf8(Text(IDC_INSURE_AMOUNT));
    Enter(IDC_INSURE_AMOUNT, L"30000");
    EXPECT_TRUE(KivTest::PumpUntil([&] { return Text(IDC_INSURE_AMOUNT) == L"12,000"; })) << KivTest::Utf8(Text(IDC_INSURE_AMOUNT));
    SaveShot(m_Dialog.m_hWnd, L"insure_game.png");

    // The mode switches the limit from the score to the safe: 30000 was cut to 12,000 before and
    // now stays, being under 50000.
    m_Dialog.SetInsureMode(CDlgInsureGame::MODE_TAKE);
    Enter(IDC_INSURE_AMOUNT, L"30000");
    EXPECT_TRUE(KivTest::PumpUntil([&] { return Text(IDC_INSURE_AMOUNT) == L"30,000"; })) << KivTest::Utf8(Text(IDC_INSURE_AMOUNT));
    EXPECT_TRUE(::IsWindowVisible(::GetDlgItem(m_Dialog.m_hWnd, IDC_INSURE_PASSWORD)));
}

TEST_F(InsureGame, ConfirmRefusesNothingToMoveAndAnAmountOutOfRangeAndSendsNothing)
{
    // Nothing has been entered yet, so the amount counts as 0 and falls below the lowest allowed
    // 1.
    Press(m_Dialog.m_hWnd, IDC_INSURE_CONFIRM);
    m_Dialog.SetInsureInfo(0, 0, 10);
    // An amount is given so that the refusal comes from the empty balance and not from an empty
    // entry.
    Enter(IDC_INSURE_AMOUNT, L"5");
    Press(m_Dialog.m_hWnd, IDC_INSURE_CONFIRM);
    m_Dialog.SetInsureMode(CDlgInsureGame::MODE_TAKE);
    Press(m_Dialog.m_hWnd, IDC_INSURE_CONFIRM);
    // Now 300 lies within the 800 in the safe, which leaves the missing password as the reason to
    // refuse.
    m_Dialog.SetInsureInfo(100, 800, 10);
    Enter(IDC_INSURE_AMOUNT, L"300");
    Press(m_Dialog.m_hWnd, IDC_INSURE_CONFIRM);

    const std::vector<std::wstring> expected = {
        L"你输入的元宝值必须在1和12000之间", L"你的当前元宝数目为0,不能进行存储操作!",
        L"你的存储元宝数目为0,不能进行提取操作!", L"密码不能为空，请重新输入密码！"};
    // Comparing the whole list fixes the order too, and that one box came up for each of the four
    // presses.
    EXPECT_EQ(expected, m_Dialog.m_Boxes);
    EXPECT_TRUE(m_Dialog.m_Sent.empty());
}

TEST_F(InsureGame, SaveTakeAndRefreshSendTheirRecordsAndTheTakeCarriesOnlyThePasswordsDigest)
{
    Enter(IDC_INSURE_AMOUNT, L"3000");
    Press(m_Dialog.m_hWnd, IDC_INSURE_CONFIRM);
    m_Dialog.SetInsureMode(CDlgInsureGame::MODE_TAKE);
    // The comma of the grouped form must not disturb confirm: 45,000 is sent as 45000.
    Enter(IDC_INSURE_AMOUNT, L"45,000");
    Enter(IDC_INSURE_PASSWORD, L"s3cret密");
    Press(m_Dialog.m_hWnd, IDC_INSURE_CONFIRM);
    Press(m_Dialog.m_hWnd, IDC_INSURE_REFRESH);
    // The message reads the first box only if the check fails, and then there is one.
    ASSERT_TRUE(m_Dialog.m_Boxes.empty()) << KivTest::Utf8(m_Dialog.m_Boxes.front());
    ASSERT_EQ(3u, m_Dialog.m_Sent.size());

    EXPECT_EQ(SUB_GR_BANK_SAVE, m_Dialog.m_Sent[0].wSubCmdID);
    // One byte for cbGame and eight for the amount: the record is packed, without padding between
    // them.
    ASSERT_EQ(9u, m_Dialog.m_Sent[0].data.size());
    tagBankAmount save{};
    std::memcpy(&save, m_Dialog.m_Sent[0].data.data(), sizeof(save));
    EXPECT_EQ(1, save.cbGame);
    EXPECT_EQ(3000, save.lAmount);

    EXPECT_EQ(SUB_GR_BANK_GAME_TAKE, m_Dialog.m_Sent[1].wSubCmdID);
    // The same nine bytes, followed by 33 characters of two bytes each, 66 in all.
    ASSERT_EQ(75u, m_Dialog.m_Sent[1].data.size());
    tagBankGameTake take{};
    std::memcpy(&take, m_Dialog.m_Sent[1].data.data(), sizeof(take));
    EXPECT_EQ(1, take.cbGame);
    EXPECT_EQ(45000, take.lAmount);
    // An MD5 digest is 32 hexadecimal digits; the last place is for the terminator.
    WCHAR szDigest[33] = {};
    ASSERT_TRUE(CKivEncrypt::MD5Encrypt(L"s3cret密", szDigest));
    EXPECT_STREQ(szDigest, take.szPassword);
    EXPECT_EQ(L"", Text(IDC_INSURE_PASSWORD)) << "the password stayed in its box";

    EXPECT_EQ(SUB_GR_GAME_BANK_QUERY, m_Dialog.m_Sent[2].wSubCmdID);
    // The query is a fixed 67 bytes with cbGame 1 in front and the rest zero, so leftover memory
    // in the record would fail the comparison.
    std::vector<BYTE> query(67, 0);
    query[0] = 1;
    EXPECT_EQ(query, m_Dialog.m_Sent[2].data);
}
} // namespace
