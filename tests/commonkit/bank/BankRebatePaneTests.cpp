// The rebate and auction panes of the bank window as real windows: the claim follows the
// amounts the server tells, the log shows six lines a page once it has ended, and the
// auction's counts are cut until the offer fits the safe; every check a table.
#include <windows.h>

#include "lobby-controls/bank/BankResource.h"
#include "lobby-controls/bank/InsureRecordPages.h"
#include "platform-data/groundwork/GlobalUserInfo.h"
#include "shared/AuctionOffer.h"
#include "tests/commonkit/bank/RecordingBank.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace
{
using namespace BankTest;

// The log's links tell the user's own side of a gift from the other party by this ID, so the
// records below carry it as source or as target.
constexpr DWORD kOwnGameID = 7001;

tagInsureRecord Record(DWORD dwID, DWORD dwSource, DWORD dwTarget, INT64 lRebate = 100)
{
    // The braces zero the whole record first, so fields not set here, such as the year, are 0 and
    // not random.
    tagInsureRecord record{};
    record.dwRecordID = dwID;
    record.dwSourceGameID = dwSource;
    record.dwTargetGameID = dwTarget;
    record.lRebate = lRebate;
    record.Time.wMonth = 3;
    record.Time.wDay = 4;
    return record;
}

// The fixture adds a logged-on user to the window test. Rebate, Auction and the item lookups go
// through m_pBank, so OpenRebate or OpenAuction has to run before any of them.
class BankRebatePaneTest : public CBankWindowTest
{
protected:
    void SetUp() override
    {
        CBankWindowTest::SetUp();
        m_User.GetGlobalUserData()->dwGameID = kOwnGameID;
        // The switch is on before a bank is made, because the mode tree offers the rebate only
        // with it. The tree test overwrites it for its own rounds.
        m_User.GetGlobalUserData()->dwRebateSwitch = 1;
    }

    CDlgInsureRebate& Rebate() { return m_pBank->GetRebatePane(); }
    CDlgInsureAuction& Auction() { return m_pBank->GetAuctionPane(); }
    HWND RebateItem(UINT nID) { return ::GetDlgItem(Rebate().m_hWnd, nID); }
    HWND AuctionItem(UINT nID) { return ::GetDlgItem(Auction().m_hWnd, nID); }
    // SendMessage returns only after the click has been handled, so the results can be checked on
    // the next line without pumping messages.
    void Click(HWND hButton) { ::SendMessageW(hButton, BM_CLICK, 0, 0); }

    void OpenRebate()
    {
        m_pBank = std::make_unique<CRecordingBank>();
        m_pBank->Open(false);
        m_pBank->SwitchInsureModeView(INSURE_MODE_REBATE);
        ASSERT_TRUE(Rebate().IsWindowVisible());
    }
    // The log of n lines, ended.
    void ListOf(size_t n)
    {
        Click(RebateItem(IDC_REBATE_QUERY));
        for (size_t i = 0; i < n; ++i)
            Rebate().AddRecord(Record(static_cast<DWORD>(i + 1), kOwnGameID, 30001 + static_cast<DWORD>(i)));
        Rebate().EndList();
        Rebate().EnableControls();
    }
    // Counts the six links whose IDs follow nFirst without a gap. IsWindowVisible also looks at
    // the parents, so the count is 0 while the pane itself is hidden.
    int VisibleLinks(UINT nFirst)
    {
        int n = 0;
        for (UINT i = 0; i < 6; ++i)
            n += ::IsWindowVisible(RebateItem(nFirst + i)) ? 1 : 0;
        return n;
    }
    void OpenAuction(INT64 lSafe)
    {
        m_pBank = std::make_unique<CRecordingBank>();
        tagUserInsureInfo& info = m_pBank->GetUserInsureInfo();
        info.lUserInsure = lSafe;
        // Three offers with their ingots per parcel and no parcels yet, so nothing is reserved and
        // the whole safe is free at the start.
        info.Rows[0] = {170000, 0};
        info.Rows[1] = {1800000, 0};
        info.Rows[2] = {19000000, 0};
        m_pBank->Open(false);
        m_pBank->SwitchInsureModeView(INSURE_MODE_AUCTION);
        ASSERT_TRUE(Auction().IsWindowVisible());
        Auction().ShowInsureInfo();
    }

    // It is a member, so it exists before SetUp writes the ID and the switch through it.
    CGlobalUserInfo m_User;
};
} // namespace

TEST(AuctionOffer, CountsAreCutInRowOrderUntilTheOfferFitsAndNothingOverflows)
{
    // The rows are served in order, each keeping as many whole parcels as the rest of the safe
    // holds. For 5,000,000 the first row keeps 2 and leaves 4,660,000, the second falls from 9 to
    // 2 and leaves 1,060,000, and the third finds no room for one parcel of 19,000,000. With 0
    // ingots a row before the cut keeps its 10, while one after it drops from 7 to 0. Four parcels
    // of 2^62 would wrap to 0 in 64 bits and seem to fit.
    const struct
    {
        INT64 lSafe;
        tagPresellCommodityInfo rows[3];
        DWORD counts[3]; // after the cut
        INT64 lFree;
    } cases[] = {
        {1000000, {{170000, 10}, {1800000, 0}, {19000000, 0}}, {5, 0, 0}, 150000},
        {1000000, {{170000, 2}, {1800000, 0}, {19000000, 0}}, {2, 0, 0}, 660000}, // fits: as typed
        {5000000, {{170000, 2}, {1800000, 9}, {19000000, 4}}, {2, 2, 0}, 1060000},
        {25000000, {{170000, 2}, {1800000, 1}, {19000000, 4}}, {2, 1, 1}, 3860000},
        {1000000, {{0, 10}, {1800000, 3}, {0, 7}}, {10, 0, 0}, 1000000},   // ingots 0: count 0 where cut
        {100, {{170000, 1}, {1800000, 1}, {19000000, 1}}, {0, 0, 0}, 100}, // the first row alone is too big
        // Products beyond 64 bits are too big, never small.
        {INT64_MAX, {{INT64_MAX, 2}, {1, 5}, {1, 5}}, {1, 0, 0}, 0},
        {1000, {{4611686018427387904LL, 4}, {0, 0}, {0, 0}}, {0, 0, 0}, 1000},
        {10000000000LL, {{1, 0xFFFFFFFFu}, {1, 0xFFFFFFFFu}, {1, 0xFFFFFFFFu}}, {0xFFFFFFFFu, 0xFFFFFFFFu, 1410065410u}, 0},
        {-5, {{170000, 1}, {0, 0}, {0, 0}}, {0, 0, 0}, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.lSafe) + " " + std::to_string(c.rows[0].dwParcelCount));
        // Fit writes the cut counts back into the rows, so it works on a copy and the table stays
        // as typed.
        tagPresellCommodityInfo rows[3] = {c.rows[0], c.rows[1], c.rows[2]};
        EXPECT_EQ(c.lFree, AuctionOffer::Fit(rows, c.lSafe));
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(c.counts[i], rows[i].dwParcelCount) << i;
        // A negative safe counts as empty, so the check uses 0 for it. Whatever Fit leaves must
        // pass Fits against the same amount.
        EXPECT_TRUE(AuctionOffer::Fits(rows, c.lSafe < 0 ? 0 : c.lSafe));
    }
    // INT64_MAX / 2 + 1 is 2^62, and two of them make 2^63, one more than an INT64 holds, so the
    // product alone already fails.
    const tagPresellCommodityInfo huge[3] = {{INT64_MAX / 2 + 1, 2}, {0, 0}, {0, 0}};
    INT64 total = 0;
    EXPECT_FALSE(AuctionOffer::Total(huge, total));
    // Here each product fits. Two times 2^62 - 1 plus 2 is again 2^63, so only the adding can
    // notice it.
    const tagPresellCommodityInfo sum[3] = {{INT64_MAX / 2, 1}, {INT64_MAX / 2, 1}, {2, 1}};
    EXPECT_FALSE(AuctionOffer::Total(sum, total)) << "the sum beyond 64 bits";
}

TEST(InsureRecordPages, SixLinesAPageAndThePageButtonsStopAtTheEnds)
{
    // An empty list still has one page, with no rows. Thirteen records fill two pages of six and
    // leave one row on the third.
    const struct
    {
        size_t nRecords;
        int nPages;
        int nRowsOnLast;
    } cases[] = {{0, 1, 0}, {1, 1, 1}, {6, 1, 6}, {12, 2, 6}, {13, 3, 1}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.nRecords);
        CInsureRecordPages pages;
        for (size_t i = 0; i < c.nRecords; ++i)
            pages.AddRecord(Record(static_cast<DWORD>(i + 1), 1, 2));
        EXPECT_EQ(0, pages.RowsOnPage()) << "nothing before the end of the list";
        pages.EndList();
        EXPECT_EQ(c.nPages, pages.GetPageCount());
        // The page calls return whether the page has changed, so on the first page going back
        // reports false.
        EXPECT_FALSE(pages.PreviousPage());
        EXPECT_FALSE(pages.FirstPage());
        // With a single page the last page is already shown, so LastPage reports true only when
        // there is more than one.
        EXPECT_EQ(c.nPages > 1, pages.LastPage());
        EXPECT_EQ(c.nPages, pages.GetCurrentPage());
        EXPECT_EQ(c.nRowsOnLast, pages.RowsOnPage());
        EXPECT_FALSE(pages.NextPage());
        EXPECT_FALSE(pages.LastPage());
        // An empty list has no last row, and RecordOfRow would give null to the arrow below.
        if (c.nRowsOnLast > 0)
        {
            // The IDs run from 1 in the order added, so the last row of the last page carries the
            // number of records: for 13 that is row 0 of page 3 with ID 13.
            EXPECT_EQ(static_cast<DWORD>(c.nRecords), pages.RecordOfRow(c.nRowsOnLast - 1)->dwRecordID);
        }
        // The row just past the last one gives null and not a neighbour, also on an empty list,
        // where that is row 0.
        EXPECT_EQ(nullptr, pages.RecordOfRow(c.nRowsOnLast));
        // Reset has to bring back both the empty list and page one, since the pages stand on the
        // last page here.
        pages.Reset();
        EXPECT_EQ(1, pages.GetPageCount());
        EXPECT_EQ(0u, pages.GetRecordCount());
    }
}

TEST(InsureRecordPages, TheDayComboOffersTheLastSevenDaysAndToday)
{
    // A popup needs no parent, so the combo can be tested without a bank. It is not owner-drawn,
    // so it keeps its strings and CB_GETLBTEXT can read them.
    HWND hCombo = ::CreateWindowExW(0, L"COMBOBOX", L"", CBS_DROPDOWNLIST | WS_POPUP, 0, 0, 100, 200, nullptr,
                                    nullptr, nullptr, nullptr);
    ASSERT_NE(nullptr, hCombo);
    // A fixed moment just after New Year lets the entries cross into the month and year before:
    // entry 7 lies six days back, on 26 December in UTC.
    const DWORD dwNow = 1767225600 + 3600 * 5; // 2026-01-01 05:00 UTC
    CInsureRecordPages::FillDayCombo(hCombo, dwNow);
    ASSERT_EQ(8, ::SendMessageW(hCombo, CB_GETCOUNT, 0, 0));
    WCHAR szText[32] = {};
    ::SendMessageW(hCombo, CB_GETLBTEXT, 0, reinterpret_cast<LPARAM>(szText));
    EXPECT_EQ(std::wstring(L"最近7天"), szText);
    // The entry for all seven days carries 0 in place of a moment, while the others carry their
    // time in seconds.
    EXPECT_EQ(0, ::SendMessageW(hCombo, CB_GETITEMDATA, 0, 0));
    SYSTEMTIME day{};
    BYTE cbAll = 0;
    SYSTEMTIME today{};
    ::GetLocalTime(&today);
    // Nothing has been selected since FillDayCombo, so the combo's starting state has to count as
    // the seven days.
    CInsureRecordPages::SelectedDay(hCombo, day, cbAll);
    EXPECT_EQ(1, cbAll);
    // The seven days count back from today, whatever moment the combo was filled at.
    EXPECT_EQ(today.wYear, day.wYear);
    EXPECT_EQ(today.wMonth, day.wMonth);
    EXPECT_EQ(today.wDay, day.wDay);
    for (int i = 1; i < 8; ++i)
    {
        // Entry 1 is the filling moment itself and each further entry is 86400 seconds earlier, so
        // entry 7 is dwNow less six days.
        const DWORD dwMoment = dwNow - static_cast<DWORD>(i - 1) * 86400;
        EXPECT_EQ(static_cast<LRESULT>(dwMoment), ::SendMessageW(hCombo, CB_GETITEMDATA, i, 0));
        // The expected label comes from the local time of the same moment, so the test does not
        // depend on the machine's time zone.
        const SYSTEMTIME local = CInsureRecordPages::LocalTimeOf(dwMoment);
        ::SendMessageW(hCombo, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(szText));
        EXPECT_EQ(std::to_wstring(local.wMonth) + L"月" + std::to_wstring(local.wDay) + L"日", szText);
        ::SendMessageW(hCombo, CB_SETCURSEL, i, 0);
        // CB_SETCURSEL sends no notification, so SelectedDay has to read the selection from the
        // combo when it is called.
        CInsureRecordPages::SelectedDay(hCombo, day, cbAll);
        EXPECT_EQ(0, cbAll);
        EXPECT_EQ(local.wDay, day.wDay);
    }
    ::DestroyWindow(hCombo);
}

TEST_F(BankRebatePaneTest, TheRebateIsAskedForAtOnceAndTheClaimFollowsTheUnit)
{
    OpenRebate();
    EXPECT_EQ(std::vector<std::wstring>{L"rebate 2"}, m_pBank->Calls) << "the amounts are asked for at once";
    EXPECT_EQ(L"当前返还：0", Rebate().GetRebateLine());
    EXPECT_EQ(L"提示：只能领取 0 不足整数不能领取", Rebate().GetHintLine());
    EXPECT_FALSE(::IsWindowEnabled(RebateItem(IDC_REBATE_CLAIM))) << "the template's state before a reply";

    // The claim opens once the rebate reaches one unit: 9999 of 10000 is refused and 10000 is
    // enough. The hint names the unit, not the sum to be had, so it stays 1,0000 for 123456789.
    // Digits are grouped by four here, unlike the thousands of the deposit pane.
    const struct
    {
        INT64 lRebate, lUnit;
        bool bClaim;
        const wchar_t* pszRebate;
        const wchar_t* pszHint;
    } cases[] = {
        {9999, 10000, false, L"当前返还：9999", L"提示：只能领取 1,0000 不足整数不能领取"},
        {10000, 10000, true, L"当前返还：1,0000", L"提示：只能领取 1,0000 不足整数不能领取"},
        {123456789, 10000, true, L"当前返还：1,2345,6789", L"提示：只能领取 1,0000 不足整数不能领取"},
        {9000000000000000000LL, 1, true, L"当前返还：900,0000,0000,0000,0000", L"提示：只能领取 1 不足整数不能领取"},
        {0, 1, false, L"当前返还：0", L"提示：只能领取 1 不足整数不能领取"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.lRebate);
        // Everything is turned off first, so a button found enabled afterwards was enabled by
        // ShowRebate and not left over from the row before.
        Rebate().DisableControls();
        Rebate().ShowRebate(c.lRebate, c.lUnit);
        EXPECT_EQ(c.pszRebate, Rebate().GetRebateLine());
        EXPECT_EQ(c.pszHint, Rebate().GetHintLine());
        // The BOOL is turned into a bool before comparing, since any value but 0 means enabled.
        EXPECT_EQ(c.bClaim, ::IsWindowEnabled(RebateItem(IDC_REBATE_CLAIM)) != FALSE);
        for (UINT nID : {IDC_REBATE_REFRESH, IDC_REBATE_QUERY, IDC_REBATE_DAY, IDC_REBATE_FIRST, IDC_REBATE_LAST})
            EXPECT_TRUE(::IsWindowEnabled(RebateItem(nID))) << nID;
    }

    m_pBank->Calls.clear();
    Click(RebateItem(IDC_REBATE_CLAIM));
    Click(RebateItem(IDC_REBATE_REFRESH));
    // The claim and the refresh are the same request with another number; the refresh repeats the
    // one sent when the pane opened.
    EXPECT_EQ((std::vector<std::wstring>{L"rebate 1", L"rebate 2"}), m_pBank->Calls);
    // While a request runs nothing of the pane asks again.
    Rebate().DisableControls();
    for (UINT nID : {IDC_REBATE_CLAIM, IDC_REBATE_REFRESH, IDC_REBATE_QUERY, IDC_REBATE_DAY, IDC_REBATE_FIRST,
                     IDC_REBATE_PREVIOUS, IDC_REBATE_NEXT, IDC_REBATE_LAST})
        EXPECT_FALSE(::IsWindowEnabled(RebateItem(nID))) << nID;
}

TEST_F(BankRebatePaneTest, TheLogShowsSixLinesAPageWithTheirLinksOnlyOnceItHasEnded)
{
    OpenRebate();
    m_pBank->Calls.clear();
    ::SendMessageW(RebateItem(IDC_REBATE_DAY), CB_SETCURSEL, 0, 0);
    Click(RebateItem(IDC_REBATE_QUERY));
    // Calls[0] is read next, so the test has to stop here if nothing was asked.
    ASSERT_EQ(1u, m_pBank->Calls.size());
    // The date inside the call depends on the day the test runs, so only its beginning and its
    // last character are compared. That final 1 is the flag for all seven days.
    EXPECT_EQ(0u, m_pBank->Calls[0].find(L"rebate log ")) << "the seven days";
    EXPECT_EQ(L'1', m_pBank->Calls[0].back());

    // The record is held back and no link appears until EndList, because the number of pages is
    // not known before.
    Rebate().AddRecord(Record(1, kOwnGameID, 30001));
    EXPECT_EQ(0, VisibleLinks(IDC_REBATE_GIVE_LINK)) << "not before the end of the list";
    // Record 2 is the one gift received: 30002 is its source and the user its target. The others
    // go from the user to 30000 + i.
    for (DWORD i = 2; i <= 13; ++i)
        Rebate().AddRecord(Record(i, i == 2 ? 30002 : kOwnGameID, i == 2 ? kOwnGameID : 30000 + i));
    Rebate().EndList();
    EXPECT_EQ(6, VisibleLinks(IDC_REBATE_GIVE_LINK));
    EXPECT_EQ(6, VisibleLinks(IDC_REBATE_DETAIL_LINK));
    EXPECT_EQ(3, Rebate().GetPages().GetPageCount());

    // The give link names the other party either way; the detail link the row's record.
    m_pBank->Calls.clear();
    ::SendMessageW(Rebate().m_hWnd, WM_COMMAND, MAKEWPARAM(IDC_REBATE_GIVE_LINK, STN_CLICKED),
                   reinterpret_cast<LPARAM>(RebateItem(IDC_REBATE_GIVE_LINK)));
    ::SendMessageW(Rebate().m_hWnd, WM_COMMAND, MAKEWPARAM(IDC_REBATE_GIVE_LINK + 1, STN_CLICKED),
                   reinterpret_cast<LPARAM>(RebateItem(IDC_REBATE_GIVE_LINK + 1)));
    ::SendMessageW(Rebate().m_hWnd, WM_COMMAND, MAKEWPARAM(IDC_REBATE_DETAIL_LINK + 5, STN_CLICKED),
                   reinterpret_cast<LPARAM>(RebateItem(IDC_REBATE_DETAIL_LINK + 5)));
    // The clicks on rows 0 and 1 reach records 1 and 2. The first was sent by the user, so its
    // target 30001 is named; the second was received, so its source 30002 is. The detail link adds
    // no call.
    EXPECT_EQ((std::vector<std::wstring>{L"agent 30001", L"agent 30002"}), m_pBank->Calls);
    ASSERT_EQ(1u, m_pBank->Receipts.size()) << "the detail link opens the gift receipt";
    // Row 5 of page one is record 6, whose target is 30000 + 6.
    EXPECT_EQ(6u, m_pBank->Receipts[0].dwRecordID);
    EXPECT_EQ(30006u, m_pBank->Receipts[0].dwTargetGameID);

    Click(RebateItem(IDC_REBATE_LAST));
    EXPECT_EQ(3, Rebate().GetPages().GetCurrentPage());
    // Thirteen records leave one row on page three, so five links of each kind must be hidden
    // again.
    EXPECT_EQ(1, VisibleLinks(IDC_REBATE_GIVE_LINK));
    EXPECT_EQ(1, VisibleLinks(IDC_REBATE_DETAIL_LINK));
    // On the last page the button must neither move on nor wrap round to page one.
    Click(RebateItem(IDC_REBATE_NEXT));
    EXPECT_EQ(3, Rebate().GetPages().GetCurrentPage());
    m_pBank->Calls.clear();
    ::SendMessageW(Rebate().m_hWnd, WM_COMMAND, MAKEWPARAM(IDC_REBATE_DETAIL_LINK + 1, STN_CLICKED),
                   reinterpret_cast<LPARAM>(RebateItem(IDC_REBATE_DETAIL_LINK + 1)));
    EXPECT_TRUE(m_pBank->Calls.empty()) << "a link beyond the page's rows does nothing";
    Click(RebateItem(IDC_REBATE_PREVIOUS));
    // Going back to a full page must show again the links that page three had hidden.
    EXPECT_EQ(2, Rebate().GetPages().GetCurrentPage());
    EXPECT_EQ(6, VisibleLinks(IDC_REBATE_GIVE_LINK));
    Click(RebateItem(IDC_REBATE_FIRST));
    EXPECT_EQ(1, Rebate().GetPages().GetCurrentPage());

    // A new query drops the lines at once.
    Click(RebateItem(IDC_REBATE_QUERY));
    // The links go with the click and not with the first reply, so an old row cannot be opened
    // while the new log is on its way.
    EXPECT_EQ(0, VisibleLinks(IDC_REBATE_GIVE_LINK));
    EXPECT_EQ(0u, Rebate().GetPages().GetRecordCount());
    EXPECT_FALSE(Rebate().GetPages().IsComplete());
}

TEST_F(BankRebatePaneTest, TheTreeOffersTheRebateOnlyWithTheSwitchAndNeverTheAuction)
{
    for (DWORD dwSwitch : {0u, 1u})
    {
        SCOPED_TRACE(dwSwitch);
        m_User.GetGlobalUserData()->dwRebateSwitch = dwSwitch;
        // A new bank is made for each value after the switch is set, so its tree is filled under
        // that value.
        m_pBank = std::make_unique<CRecordingBank>();
        m_pBank->Open(false);
        CTreeCtrl& tree = m_pBank->GetModeTree();
        bool bRebate = false;
        // TVGN_NEXT goes from sibling to sibling, so the loop sees the top level of the tree only.
        for (HTREEITEM hItem = tree.GetRootItem(); hItem != nullptr; hItem = tree.GetNextItem(hItem, TVGN_NEXT))
        {
            EXPECT_NE(INSURE_MODE_AUCTION, tree.GetItemData(hItem));
            bRebate = bRebate || tree.GetItemData(hItem) == INSURE_MODE_REBATE;
        }
        EXPECT_EQ(dwSwitch != 0, bRebate);
    }
}

TEST_F(BankRebatePaneTest, AGiveLinkOpensTheGiftLogPaneInPlaceOfTheRebate)
{
    OpenRebate();
    for (bool bByName : {false, true})
    {
        SCOPED_TRACE(bByName);
        // The round before ended on the gift log, so the rebate has to be brought back before it
        // can be replaced again.
        m_pBank->SwitchInsureModeView(INSURE_MODE_REBATE);
        // The class name in the calls below bypasses any override, so the real pane switch runs
        // and not just a recording of it. DWORD{30001} picks the overload by ID, the text the one
        // by name.
        if (bByName)
            m_pBank->CDlgInsureMain::OnChangeAgent(L"别人");
        else
            m_pBank->CDlgInsureMain::OnChangeAgent(DWORD{30001});
        EXPECT_EQ(INSURE_MODE_RECORD, m_pBank->GetCurrentMode());
        ASSERT_NE(nullptr, m_pBank->GetRecordPane().m_hWnd);
        EXPECT_TRUE(m_pBank->GetRecordPane().IsWindowVisible());
        EXPECT_FALSE(Rebate().IsWindowVisible());
    }
}

TEST_F(BankRebatePaneTest, TheAuctionCutsWhatIsTypedToTheSafeAndCommitsOnlyWhatFits)
{
    // Each row types into one field and expects all three counts to be settled. Ten parcels of
    // 170000 exceed 1,000,000, so 5 stay and 150,000 is free; 3 fit as typed and leave 490,000. In
    // the second offer 9 falls to 2 of 1,800,000, which leaves 1,400,000 of 5,000,000.
    const struct
    {
        INT64 lSafe;
        UINT nEdit;
        const wchar_t* pszTyped;
        const wchar_t* pszCounts[3];
        INT64 lFree;
    } cases[] = {
        {1000000, IDC_AUCTION_COUNT, L"10", {L"5", L"0", L"0"}, 150000},
        {1000000, IDC_AUCTION_COUNT, L"3", {L"3", L"0", L"0"}, 490000},
        {5000000, IDC_AUCTION_COUNT + 1, L"9", {L"0", L"2", L"0"}, 1400000},
        {1000000, IDC_AUCTION_COUNT, L"99999999999", {L"5", L"0", L"0"}, 150000}, // beyond a DWORD
        // An ingots value too big to multiply: the count falls to what the safe holds.
        {1000000, IDC_AUCTION_PARCEL, L"9223372036854775807", {L"0", L"0", L"0"}, 1000000},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(KivTest::Utf8(c.pszTyped));
        OpenAuction(c.lSafe);
        EXPECT_EQ(c.lSafe, Auction().GetAvailable());
        EXPECT_EQ(L"170000", WindowText(AuctionItem(IDC_AUCTION_PARCEL)));
        EXPECT_EQ(L"10", WindowText(AuctionItem(IDC_AUCTION_PRICE)));
        EXPECT_EQ(L"1000", WindowText(AuctionItem(IDC_AUCTION_PRICE + 2)));
        ::SetWindowTextW(AuctionItem(c.nEdit), c.pszTyped);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(c.pszCounts[i], WindowText(AuctionItem(IDC_AUCTION_COUNT + i))) << i;
        EXPECT_EQ(c.lFree, Auction().GetAvailable());
    }

    // Parcels typed first, then ingots too big to multiply: too big, never small.
    OpenAuction(1000000);
    ::SetWindowTextW(AuctionItem(IDC_AUCTION_COUNT), L"2");
    ::SetWindowTextW(AuctionItem(IDC_AUCTION_PARCEL), L"9223372036854775807");
    // Two times INT64_MAX would wrap to -2 and seem to fit. Not even one such parcel fits the
    // safe, so the 2 already typed falls to 0 and the whole safe is free again.
    EXPECT_EQ(L"0", WindowText(AuctionItem(IDC_AUCTION_COUNT)));
    EXPECT_EQ(1000000, Auction().GetAvailable());

    OpenAuction(1000000);
    ::SetWindowTextW(AuctionItem(IDC_AUCTION_ACCOUNT), L"pay-account-0123456789-abcdefghijk-tail");
    ::SetWindowTextW(AuctionItem(IDC_AUCTION_COUNT), L"2");
    m_pBank->Calls.clear();
    Click(AuctionItem(IDC_AUCTION_COMMIT));
    // All three offers are sent, those with no parcels too. Two parcels of 170000 come to 340,000,
    // well within the safe of 1,000,000.
    EXPECT_EQ(std::vector<std::wstring>{L"auction pay-account-0123456789-abcdefghi 170000x2 1800000x0 19000000x0"},
              m_pBank->Calls)
        << "the account cut to 32 characters";
    // The safe has shrunk since: the same offer no longer fits and is not sent.
    m_pBank->GetUserInsureInfo().lUserInsure = 300000;
    // The pane is not told of the smaller safe, so the commit itself has to compare the 340,000
    // with the current 300,000.
    m_pBank->Calls.clear();
    Click(AuctionItem(IDC_AUCTION_COMMIT));
    EXPECT_TRUE(m_pBank->Calls.empty());
    // The list holds this box alone, so the commit that was sent before showed none.
    EXPECT_EQ(std::vector<std::wstring>{L"拍卖的元宝数目超出了保险箱元宝，请重新输入！"}, m_pBank->Boxes);

    Auction().DisableControls();
    for (UINT nID : {IDC_AUCTION_ACCOUNT, IDC_AUCTION_PARCEL, IDC_AUCTION_COUNT + 2, IDC_AUCTION_REFRESH,
                     IDC_AUCTION_COMMIT})
        EXPECT_FALSE(::IsWindowEnabled(AuctionItem(nID))) << nID;
    m_pBank->Calls.clear();
    Auction().EnableControls();
    // After EnableControls the refresh asks for the safe's data again, and that is its only call.
    Click(AuctionItem(IDC_AUCTION_REFRESH));
    EXPECT_EQ(std::vector<std::wstring>{L"info"}, m_pBank->Calls);
}

TEST_F(BankRebatePaneTest, AnOfferBeyondSixtyFourBitsLeavesNothingToWithdraw)
{
    // These rows stand for what is already on sale. The first overflows in the product, the second
    // only in the sum; either has to count as more than the safe holds, since a wrapped negative
    // total would raise the free amount instead.
    const struct
    {
        tagPresellCommodityInfo rows[3];
        const wchar_t* pszBox;
    } cases[] = {
        {{{INT64_MAX / 2 + 1, 2}, {0, 0}, {0, 0}}, L"您保险柜元宝的可用余额不足，请重新输入元宝数量！"},
        {{{INT64_MAX / 2, 1}, {INT64_MAX / 2, 1}, {2, 1}}, L"您保险柜元宝的可用余额不足，请重新输入元宝数量！"},
        {{{100, 3}, {0, 0}, {0, 0}}, L""}, // 300 on sale: 700 free
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.rows[0].lParcelAmount);
        m_pBank = std::make_unique<CRecordingBank>();
        m_pBank->GetUserInsureInfo().lUserInsure = 1000;
        for (int i = 0; i < 3; ++i)
            m_pBank->GetUserInsureInfo().Rows[i] = c.rows[i];
        m_pBank->Open(false);
        HWND hPane = m_pBank->GetAccessPane().m_hWnd;
        // 700 is below the safe's 1000, so the box does not shorten it and the check behind the
        // button has to decide. With 300 on sale it is exactly what is free.
        TypeChars(::GetDlgItem(hPane, IDC_INSURE_AMOUNT), L"700");
        Click(::GetDlgItem(hPane, IDC_INSURE_TAKE));
        EXPECT_EQ(std::vector<std::wstring>(c.pszBox[0] ? 1 : 0, c.pszBox), m_pBank->Boxes);
        // A refusal shows its box and asks nothing; the accepted row makes one request and shows
        // no box.
        EXPECT_EQ(c.pszBox[0] ? 0u : 1u, m_pBank->Calls.size());
    }
}
