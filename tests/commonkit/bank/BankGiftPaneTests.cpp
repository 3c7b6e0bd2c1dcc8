// The bank window's gift pane, gift log and gift receipt as real windows: the gift's input
// checks as a table of what is typed and pressed, what box it shows and what is asked for;
// the log's pages and links; the receipt's values and its picture on the clipboard.
#include <windows.h>

#include "lobby-controls/bank/BankGiftResource.h"
#include "lobby-controls/bank/BankResource.h"
#include "platform-data/groundwork/GlobalUserInfo.h"
#include "tests/commonkit/bank/RecordingBank.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace
{
using namespace BankTest;

constexpr DWORD kOwnGameID = 51001;

class BankGiftTest : public CBankWindowTest
{
protected:
    void SetUp() override
    {
        CBankWindowTest::SetUp();
        m_UserInfo.GetGlobalUserData()->dwGameID = kOwnGameID;
    }

    HWND Item(UINT nID) { return ::GetDlgItem(m_pBank->GetTransferPane().m_hWnd, nID); }
    HWND LogItem(UINT nID) { return ::GetDlgItem(m_pBank->GetRecordPane().m_hWnd, nID); }
    void Click(HWND hButton) { ::SendMessageW(hButton, BM_CLICK, 0, 0); }
    // A link is a static that tells its parent of a click.
    void ClickLink(UINT nID)
    {
        HWND hLink = LogItem(nID);
        ASSERT_TRUE(::IsWindowVisible(hLink)) << nID;
        ::SendMessageW(hLink, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 3));
        ::SendMessageW(hLink, WM_LBUTTONUP, 0, MAKELPARAM(3, 3));
    }

    // The bank open on its gift pane with these amounts.
    void OpenGift(INT64 lSafe, INT64 lLeast = 0, INT64 lParcel = 0, DWORD dwParcels = 0)
    {
        m_pBank = std::make_unique<CRecordingBank>();
        tagUserInsureInfo& info = m_pBank->GetUserInsureInfo();
        info.lUserInsure = lSafe;
        info.lTransferLeast = lLeast;
        info.Rows[1] = {lParcel, dwParcels};
        m_pBank->Open(false);
        m_pBank->SwitchInsureModeView(INSURE_MODE_TRANSFER);
        ASSERT_TRUE(m_pBank->GetTransferPane().IsWindowVisible());
    }
    void OpenLog()
    {
        m_pBank = std::make_unique<CRecordingBank>();
        m_pBank->Open(false);
        m_pBank->SwitchInsureModeView(INSURE_MODE_RECORD);
        ASSERT_TRUE(m_pBank->GetRecordPane().IsWindowVisible());
    }
    void ByMoney()
    {
        Click(Item(IDC_TRANSFER_BY_MONEY));
        ASSERT_TRUE(::IsWindowEnabled(Item(IDC_TRANSFER_MONEY)));
    }
    void SelectKind(int nItem)
    {
        ::SendMessageW(Item(IDC_TRANSFER_KIND), CB_SETCURSEL, nItem, 0);
        ::SendMessageW(m_pBank->GetTransferPane().m_hWnd, WM_COMMAND,
                       MAKEWPARAM(IDC_TRANSFER_KIND, CBN_SELCHANGE), reinterpret_cast<LPARAM>(Item(IDC_TRANSFER_KIND)));
    }
    int VisibleLinks(UINT nFirst)
    {
        int n = 0;
        for (int i = 0; i < CDlgInsureRecord::PAGE_SIZE; ++i)
            n += ::IsWindowVisible(LogItem(nFirst + i)) ? 1 : 0;
        return n;
    }
    // count rows, the first sent by the user, the others taken, then the list's end.
    void FillLog(int nCount)
    {
        CDlgInsureRecord& log = m_pBank->GetRecordPane();
        for (int i = 0; i < nCount; ++i)
        {
            tagInsureRecord record{};
            record.dwRecordID = static_cast<DWORD>(100 + i);
            const bool bSent = i == 0;
            record.dwSourceGameID = bSent ? kOwnGameID : 60000 + i;
            record.dwTargetGameID = bSent ? 52002 : kOwnGameID;
            wcscpy(record.szSourceNickName, bSent ? L"我自己" : L"送礼人");
            wcscpy(record.szTargetNickName, bSent ? L"收礼人" : L"我自己");
            record.lAmount = i == 0 ? 3000000000LL : i;
            record.Time = {2026, 12, 2, 29, 9, 5, 7, 0};
            log.AddRecord(record);
        }
        log.OnListEnded();
    }

    CGlobalUserInfo m_UserInfo;
};
} // namespace

TEST_F(BankGiftTest, TheAmountBoxKeepsToWhatTheSafeCoversLessTheAuction)
{
    const struct
    {
        INT64 lSafe, lParcel;
        DWORD dwParcels;
        const wchar_t* pszTyped;
        UINT nButton; // then pressed (0: none)
        const wchar_t* pszBox;
    } cases[] = {
        {5000, 0, 0, L"123abc4", 0, L"1,234"},
        {5000, 0, 0, L"9000", 0, L"5,000"},
        {1000, 100, 3, L"900", 0, L"700"}, // 300 ingots parcelled in the auction
        {1000, 500, 3, L"10", 0, L""},     // the auction holds more than the safe
        {1000, INT64_MAX / 2, 3, L"10", 0, L""}, // an auction total past 64 bits leaves nothing
        {1000, -100, 3, L"10", 0, L""},          // a negative row leaves nothing, as in the deposit pane
        {50000000, 0, 0, L"", IDC_TRANSFER_100M, L"50,000,000"},
        {200000000, 0, 0, L"7", IDC_TRANSFER_5M, L"5,000,007"},
        {200000000, 0, 0, L"", IDC_TRANSFER_1M, L"1,000,000"},
        {INT64_MAX, 0, 0, L"9999999999999", IDC_TRANSFER_100M, L"10,000,099,999,999"},
        {0, 0, 0, L"5", 0, L""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(KivTest::Utf8(c.pszTyped) + " " + std::to_string(c.nButton));
        OpenGift(c.lSafe, 0, c.lParcel, c.dwParcels);
        TypeChars(Item(IDC_INSURE_AMOUNT), c.pszTyped);
        if (c.nButton != 0)
            Click(Item(c.nButton));
        EXPECT_EQ(c.pszBox, WindowText(Item(IDC_INSURE_AMOUNT)));
        EXPECT_TRUE(m_pBank->Calls.empty());
    }
}

TEST_F(BankGiftTest, MoneyBuysNineteenThousandIngotsAYuanInTensAndNothingThatDoesNotFit)
{
    const struct
    {
        INT64 lSafe;
        const wchar_t* pszMoney;
        const wchar_t* pszBox;
    } cases[] = {
        {INT64_MAX, L"20", L"380,000"},
        {INT64_MAX, L"15", L""},
        {INT64_MAX, L"5", L""},
        {100000, L"20", L"100,000"}, // no more than the safe holds
        {INT64_MAX, L"485440633518670", L"9,223,372,036,854,730,000"},
        {INT64_MAX, L"485440633518680", L""}, // past 64 bits of ingots
        {INT64_MAX, L"9999999999999990", L""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(KivTest::Utf8(c.pszMoney));
        OpenGift(c.lSafe);
        ByMoney();
        EXPECT_FALSE(::IsWindowEnabled(Item(IDC_INSURE_AMOUNT)));
        EXPECT_FALSE(::IsWindowEnabled(Item(IDC_TRANSFER_100M)));
        TypeChars(Item(IDC_TRANSFER_MONEY), c.pszMoney);
        EXPECT_EQ(c.pszBox, WindowText(Item(IDC_INSURE_AMOUNT)));
    }
    INT64 lIngots = -1;
    EXPECT_FALSE(CDlgInsureTransfer::MoneyToIngots(INT64_MAX - 7, lIngots));
    EXPECT_EQ(0, lIngots);
    EXPECT_TRUE(CDlgInsureTransfer::MoneyToIngots(10, lIngots));
    EXPECT_EQ(190000, lIngots);
}

TEST_F(BankGiftTest, AGiftIsCheckedInItsOrderBeforeAnythingIsAsked)
{
    const struct
    {
        INT64 lSafe, lLeast, lParcel;
        int nKind;            // 0 user name, 1 game id
        const wchar_t* pszMoney; // non-null: by money
        const wchar_t* pszTarget;
        const wchar_t* pszAmount;
        const wchar_t* pszBox; // empty: no box
        UINT nFocus;
        const wchar_t* pszCall; // empty: nothing asked
    } cases[] = {
        {100000, 0, 0, 1, L"15", L"51002", L"", L"所输入的金额必须是大于10元并且为10元的整数倍！", 0, L""},
        {100000, 0, 0, 1, L"9999999999999990", L"51002", L"",
         L"所输入的金额超出了可以赠送的范围，请重新输入！", IDC_TRANSFER_MONEY, L""},
        // A safe below the least refuses before the target is looked at.
        {400, 500, 0, 1, nullptr, L"", L"100", L"您保险柜元宝的数目余额不足最低转账条件 500，无法进行转账操作！", 0, L""},
        {1000, 0, 0, 1, nullptr, L"", L"", L"请输入要赠送的玩家ID！", IDC_TRANSFER_TARGET, L""},
        {1000, 0, 0, 0, nullptr, L"  ", L"10", L"请输入要赠送的用户名！", IDC_TRANSFER_TARGET, L""},
        {1000, 0, 0, 1, nullptr, L"12a", L"10", L"请输入正确的玩家ID！", IDC_TRANSFER_TARGET, L""},
        {1000, 0, 0, 1, nullptr, L"51002", L"", L"赠送的元宝数量不能为空，请重新输入元宝数量！", IDC_INSURE_AMOUNT, L""},
        {5000, 1000, 0, 1, nullptr, L"51002", L"999",
         L"从保险柜转账的元宝数目不能少于 1000，无法进行转账操作！", IDC_INSURE_AMOUNT, L""},
        {5000, 1000, 0, 1, nullptr, L" 51002 ", L"1000", L"", 0, L"transfer 0 51002 1000"},
        {5000, 0, 0, 0, nullptr, L"a b!名", L"12", L"", 0, L"transfer 1 a b!名 12"},
        {INT64_MAX, 0, 0, 1, L"20", L"51002", L"", L"", 0, L"transfer 0 51002 380000"},
        {9000000000LL, 0, 0, 1, nullptr, L"51002", L"8000000000", L"", 0, L"transfer 0 51002 8000000000"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(KivTest::Utf8(c.pszTarget) + " " + KivTest::Utf8(c.pszAmount));
        OpenGift(c.lSafe, c.lLeast, c.lParcel, c.lParcel != 0 ? 1 : 0);
        SelectKind(c.nKind);
        if (c.pszMoney != nullptr)
        {
            ByMoney();
            TypeChars(Item(IDC_TRANSFER_MONEY), c.pszMoney);
        }
        else
            TypeChars(Item(IDC_INSURE_AMOUNT), c.pszAmount);
        ::SetWindowTextW(Item(IDC_TRANSFER_TARGET), c.pszTarget);
        Click(Item(IDC_TRANSFER_GIVE));
        EXPECT_EQ(std::vector<std::wstring>(c.pszBox[0] ? 1 : 0, c.pszBox), m_pBank->Boxes);
        EXPECT_EQ(std::vector<std::wstring>(c.pszCall[0] ? 1 : 0, c.pszCall), m_pBank->Calls);
        if (c.nFocus != 0)
        {
            EXPECT_EQ(Item(c.nFocus), ::GetFocus());
        }
        if (c.pszBox[0] != 0)
        {
            EXPECT_EQ((std::pair<UINT, UINT>(MB_ICONERROR, 30)), m_pBank->BoxKinds.back());
        }
    }
}

TEST_F(BankGiftTest, WhileAGiftRunsTheLockedPaneSendsNothingMoreAndItsEndClearsTargetAndAmount)
{
    OpenGift(5000);
    ::SetWindowTextW(Item(IDC_TRANSFER_TARGET), L"51002");
    TypeChars(Item(IDC_INSURE_AMOUNT), L"100");
    // Enter gives; Escape neither closes nor clears.
    ::SendMessageW(m_pBank->GetTransferPane().m_hWnd, WM_COMMAND, IDCANCEL, 0);
    EXPECT_EQ(L"51002", WindowText(Item(IDC_TRANSFER_TARGET)));
    EXPECT_TRUE(m_pBank->GetTransferPane().IsWindowVisible());
    ::SendMessageW(m_pBank->m_hWnd, WM_COMMAND, IDOK, 0);
    ASSERT_EQ(std::vector<std::wstring>{L"transfer 0 51002 100"}, m_pBank->Calls);

    m_pBank->GetTransferPane().DisableControls();
    for (UINT nID : {IDC_TRANSFER_KIND, IDC_TRANSFER_TARGET, IDC_INSURE_AMOUNT, IDC_INSURE_REFRESH, IDC_TRANSFER_GIVE})
        EXPECT_FALSE(::IsWindowEnabled(Item(nID))) << nID;
    Click(Item(IDC_TRANSFER_GIVE));
    ::SendMessageW(m_pBank->m_hWnd, WM_COMMAND, IDOK, 0);
    m_pBank->GetTransferPane().OnGive();
    EXPECT_EQ(1u, m_pBank->Calls.size()) << "a second click while one runs does nothing";

    m_pBank->GetTransferPane().EnableControls();
    EXPECT_EQ(L"", WindowText(Item(IDC_TRANSFER_TARGET)));
    EXPECT_EQ(L"", WindowText(Item(IDC_INSURE_AMOUNT)));
    for (UINT nID : {IDC_TRANSFER_KIND, IDC_TRANSFER_TARGET, IDC_INSURE_AMOUNT, IDC_INSURE_REFRESH, IDC_TRANSFER_GIVE})
        EXPECT_TRUE(::IsWindowEnabled(Item(nID))) << nID;
    Click(Item(IDC_INSURE_REFRESH));
    EXPECT_EQ(L"info", m_pBank->Calls.back());
    KivTest::SaveWindowShot(m_pBank->m_hWnd, L"bank-gift-pane.png");
}

TEST_F(BankGiftTest, TheGiftLogAsksForADayOrSevenDaysAndShowsRowsOnlyOnceTheListEnded)
{
    OpenLog();
    CDlgInsureRecord& log = m_pBank->GetRecordPane();
    EXPECT_EQ(1, log.GetCurrentPage());
    EXPECT_EQ(1, log.GetPageCount());
    EXPECT_EQ(0, VisibleLinks(IDC_RECORD_GIVE_FIRST));
    HWND hDay = LogItem(IDC_RECORD_DAY);
    ASSERT_EQ(8, ::SendMessageW(hDay, CB_GETCOUNT, 0, 0));
    SYSTEMTIME today{};
    ::GetLocalTime(&today);
    const std::wstring day = std::to_wstring(today.wYear) + L"-" + std::to_wstring(today.wMonth) + L"-" +
        std::to_wstring(today.wDay);
    WCHAR szItem[32] = {};
    ::SendMessageW(hDay, CB_GETLBTEXT, 1, reinterpret_cast<LPARAM>(szItem));
    EXPECT_EQ(std::to_wstring(today.wMonth) + L"月" + std::to_wstring(today.wDay) + L"日", szItem);

    Click(LogItem(IDC_RECORD_QUERY));
    ::SendMessageW(hDay, CB_SETCURSEL, 1, 0);
    Click(LogItem(IDC_RECORD_QUERY));
    EXPECT_EQ((std::vector<std::wstring>{L"record " + day + L" 1", L"record " + day + L" 0"}), m_pBank->Calls);

    log.DisableControls();
    for (UINT nID : {IDC_RECORD_DAY, IDC_RECORD_QUERY, IDC_RECORD_FIRST, IDC_RECORD_PREVIOUS, IDC_RECORD_NEXT,
                     IDC_RECORD_LAST})
        EXPECT_FALSE(::IsWindowEnabled(LogItem(nID))) << nID;
    tagInsureRecord early{};
    early.lAmount = 5;
    log.AddRecord(early);
    EXPECT_EQ(0, log.GetPageRows()) << "rows before the end are not drawn";
    EXPECT_EQ(0, VisibleLinks(IDC_RECORD_DETAIL_FIRST));
    log.OnListEnded();
    log.EnableControls();
    EXPECT_EQ(1, log.GetPageRows());
    EXPECT_TRUE(::IsWindowEnabled(LogItem(IDC_RECORD_QUERY)));
}

TEST_F(BankGiftTest, TheGiftLogPagesSixRowsAtATime)
{
    const struct
    {
        int nRecords;
        UINT nButton;
        int nPage, nPages, nRows;
    } cases[] = {
        {0, 0, 1, 1, 0},
        {13, 0, 1, 3, 6},
        {13, IDC_RECORD_LAST, 3, 3, 1},
        {12, IDC_RECORD_LAST, 2, 2, 6},
        {12, IDC_RECORD_NEXT, 2, 2, 6},
        {6, IDC_RECORD_NEXT, 1, 1, 6},
        {7, IDC_RECORD_PREVIOUS, 1, 2, 6},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.nRecords) + " " + std::to_string(c.nButton));
        OpenLog();
        Click(LogItem(IDC_RECORD_QUERY));
        FillLog(c.nRecords);
        if (c.nButton != 0)
            Click(LogItem(c.nButton));
        CDlgInsureRecord& log = m_pBank->GetRecordPane();
        EXPECT_EQ(c.nPage, log.GetCurrentPage());
        EXPECT_EQ(c.nPages, log.GetPageCount());
        EXPECT_EQ(c.nRows, log.GetPageRows());
        EXPECT_EQ(c.nRows, VisibleLinks(IDC_RECORD_GIVE_FIRST));
        EXPECT_EQ(c.nRows, VisibleLinks(IDC_RECORD_DETAIL_FIRST));
    }
    // Next on the last page stays there; first goes back.
    Click(LogItem(IDC_RECORD_LAST));
    Click(LogItem(IDC_RECORD_NEXT));
    EXPECT_EQ(2, m_pBank->GetRecordPane().GetCurrentPage());
    Click(LogItem(IDC_RECORD_FIRST));
    EXPECT_EQ(1, m_pBank->GetRecordPane().GetCurrentPage());
}

TEST_F(BankGiftTest, ARowShowsTheOtherPartyAndItsLinksGiveAgainOrOpenTheReceipt)
{
    OpenLog();
    Click(LogItem(IDC_RECORD_QUERY));
    FillLog(13);
    CDlgInsureRecord& log = m_pBank->GetRecordPane();
    WCHAR szCells[4][40];
    log.GetRowTexts(0, szCells);
    EXPECT_EQ(L"收礼人", std::wstring(szCells[0])) << "sent by the user: the receiver";
    EXPECT_EQ(L"赠送", std::wstring(szCells[1]));
    EXPECT_EQ(L"3000000000", std::wstring(szCells[2])) << "the whole amount";
    EXPECT_EQ(L"12-29 09:05", std::wstring(szCells[3]));
    log.GetRowTexts(1, szCells);
    EXPECT_EQ(L"送礼人", std::wstring(szCells[0]));
    EXPECT_EQ(L"接受", std::wstring(szCells[1]));
    KivTest::SaveWindowShot(m_pBank->m_hWnd, L"bank-gift-log.png");

    ClickLink(IDC_RECORD_DETAIL_FIRST + 2);
    ASSERT_EQ(1u, m_pBank->Receipts.size());
    EXPECT_EQ(102u, m_pBank->Receipts[0].dwRecordID);

    // "赠送" of a taken gift offers a gift back to its sender.
    ClickLink(IDC_RECORD_GIVE_FIRST + 1);
    ASSERT_TRUE(m_pBank->GetTransferPane().IsWindowVisible());
    EXPECT_FALSE(log.IsWindowVisible());
    EXPECT_EQ(L"60001", WindowText(Item(IDC_TRANSFER_TARGET)));
    EXPECT_EQ(1, ::SendMessageW(Item(IDC_TRANSFER_KIND), CB_GETCURSEL, 0, 0)) << "by game id";
    EXPECT_EQ(Item(IDC_INSURE_AMOUNT), ::GetFocus());
    m_pBank->SwitchInsureModeView(INSURE_MODE_RECORD);
    ClickLink(IDC_RECORD_GIVE_FIRST);
    EXPECT_EQ(L"52002", WindowText(Item(IDC_TRANSFER_TARGET))) << "sent by the user: to its receiver again";
}

namespace
{
// Reads the open receipt and closes it with its button, from inside its modal loop.
struct tagReceiptSeen
{
    CRecordingBank* pBank = nullptr;
    std::vector<std::wstring> Values;
    std::wstring Title;
    bool bClosed = false;
};
tagReceiptSeen g_Seen;

void CALLBACK CloseReceipt(HWND, UINT, UINT_PTR nID, DWORD)
{
    CDlgInsureDetail* pReceipt = g_Seen.pBank->GetShownReceipt();
    if (pReceipt == nullptr || !pReceipt->IsWindowVisible())
        return;
    ::KillTimer(nullptr, nID);
    g_Seen.Values = pReceipt->ValueTexts();
    g_Seen.Title = WindowText(pReceipt->m_hWnd);
    KivTest::SaveWindowShot(pReceipt->m_hWnd, L"bank-gift-receipt.png");
    ::SendMessageW(pReceipt->m_hWnd, WM_COMMAND, IDOK, 0);
    g_Seen.bClosed = true;
}
} // namespace

TEST_F(BankGiftTest, TheReceiptShowsTheRecordInFullAndItsButtonPutsAPictureOnTheClipboard)
{
    OpenGift(0);
    tagInsureRecord record{};
    record.dwRecordID = 42;
    record.dwSourceGameID = kOwnGameID;
    record.dwTargetGameID = 52002;
    wcscpy(record.szSourceNickName, L"送礼的人");
    // A nickname without its terminator stops at its field.
    for (WCHAR& ch : record.szTargetNickName)
        ch = L'收';
    record.lAmount = 3000000000LL;
    record.Time = {2026, 12, 2, 29, 9, 5, 7, 0};
    ASSERT_TRUE(::OpenClipboard(nullptr));
    ::EmptyClipboard();
    ::CloseClipboard();

    g_Seen = tagReceiptSeen{m_pBank.get()};
    const UINT_PTR nTimer = ::SetTimer(nullptr, 0, 50, CloseReceipt);
    m_pBank->CDlgInsureMain::ShowReceipt(record);
    ::KillTimer(nullptr, nTimer);
    ASSERT_TRUE(g_Seen.bClosed) << "the receipt never showed";
    EXPECT_EQ(nullptr, m_pBank->GetShownReceipt());
    EXPECT_EQ(L"赠送详情", g_Seen.Title);
    EXPECT_EQ((std::vector<std::wstring>{L"42", L"送礼的人", L"51001", std::wstring(31, L'收'), L"52002", L"3000000000",
                                         L"叁拾亿", L"2026-12-29 09:05:07"}),
              g_Seen.Values);
    ASSERT_TRUE(::OpenClipboard(nullptr));
    EXPECT_TRUE(::IsClipboardFormatAvailable(CF_BITMAP)) << "closing with the button copies the receipt";
    ::CloseClipboard();
}

TEST_F(BankGiftTest, TheClipboardPictureTakesOnlyWhatIsOnTheScreen)
{
    const struct
    {
        RECT rcWindow;
        RECT rcCopy;
    } cases[] = {
        {{100, 100, 498, 400}, {108, 120, 498, 400}},
        {{-50, -30, 348, 270}, {8, 20, 348, 270}},
        {{900, 700, 1298, 1000}, {908, 720, 1024, 768}},
        {{1100, 100, 1498, 400}, {0, 0, 0, 0}},
    };
    for (const auto& c : cases)
    {
        const RECT rc = CDlgInsureDetail::CopyArea(c.rcWindow, 1024, 768);
        EXPECT_EQ(c.rcCopy.left, rc.left);
        EXPECT_EQ(c.rcCopy.top, rc.top);
        EXPECT_EQ(c.rcCopy.right, rc.right);
        EXPECT_EQ(c.rcCopy.bottom, rc.bottom);
    }
}
