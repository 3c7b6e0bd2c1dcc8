/*
 * Holds the lines of a bank log and cuts them into pages, and does the window work the log panes
 * share: the day box, the page buttons and the row links. A query runs through Reset, AddRecord
 * for each line and then EndList; until EndList the rows read as none, however many lines are
 * held. The static helpers don't touch the paging state. FillDayCombo and SelectedDay belong
 * together, as the second reads the item data that the first stores.
 */
#include <windows.h>

#include "lobby-controls/bank/InsureRecordPages.h"

#include "lobby-controls/CommonkitModule.h"
#include "lobby-controls/bank/BankGiftResource.h"

#include <cwchar>
#include <ctime>

namespace
{
constexpr DWORD kDaySeconds = 24 * 60 * 60;
constexpr int kDays = 7;
// 1970-01-01 in 100 ns steps since 1601-01-01.
constexpr ULONGLONG kEpochTicks = 116444736000000000ULL;
constexpr COLORREF kLinkBack = RGB(227, 245, 255);
constexpr COLORREF kLinkHover = RGB(255, 0, 0);
constexpr COLORREF kLinkNormal = RGB(78, 142, 181);
} // namespace

void CInsureRecordPages::Reset()
{
    m_Records.clear();
    m_bComplete = false;
    m_nCurrentPage = 1;
    m_nPageCount = 1;
}

int CInsureRecordPages::LastPageNumber() const
{
    const int nCount = static_cast<int>(m_Records.size());
    // Rounded up, with at least one page: 12 lines give 2 pages, 13 give 3, none gives 1.
    const int nPages = nCount / PAGE_SIZE + (nCount % PAGE_SIZE != 0 ? 1 : 0);
    return nPages < 1 ? 1 : nPages;
}

void CInsureRecordPages::AddRecord(const tagInsureRecord& record)
{
    // The list keeps its own copy, and the terminators go into that copy because the caller's
    // record is const.
    m_Records.push_back(record);
    // The nicknames are drawn as texts: each ends within its field.
    m_Records.back().szSourceNickName[31] = 0;
    m_Records.back().szTargetNickName[31] = 0;
}

void CInsureRecordPages::EndList()
{
    m_nPageCount = LastPageNumber();
    if (m_nCurrentPage > m_nPageCount)
        m_nCurrentPage = m_nPageCount;
    m_bComplete = true;
}

bool CInsureRecordPages::FirstPage()
{
    if (m_nCurrentPage == 1)
        return false;
    m_nCurrentPage = 1;
    return true;
}

bool CInsureRecordPages::PreviousPage()
{
    if (m_nCurrentPage <= 1)
        return false;
    --m_nCurrentPage;
    return true;
}

bool CInsureRecordPages::NextPage()
{
    // Measured against the lines held, not m_nPageCount, which is counted only in EndList. On page
    // 2, 12 lines refuse the move and 13 allow it.
    if (static_cast<size_t>(m_nCurrentPage) * PAGE_SIZE >= m_Records.size())
        return false;
    ++m_nCurrentPage;
    return true;
}

bool CInsureRecordPages::LastPage()
{
    if (static_cast<size_t>(m_nCurrentPage) * PAGE_SIZE >= m_Records.size())
        return false;
    m_nCurrentPage = LastPageNumber();
    return true;
}

int CInsureRecordPages::RowsOnPage() const
{
    if (!m_bComplete)
        return 0;
    const int nCount = static_cast<int>(m_Records.size());
    if (m_nCurrentPage * PAGE_SIZE < nCount)
        return PAGE_SIZE;
    // The last page takes what is left: 13 lines on page 3 give 13 - 12 = 1 row.
    const int nRows = nCount - (m_nCurrentPage - 1) * PAGE_SIZE;
    return nRows < 0 ? 0 : nRows;
}

// The result points into the vector, so don't keep it past the next AddRecord or Reset.
const tagInsureRecord* CInsureRecordPages::RecordOfRow(int nRow) const
{
    if (nRow < 0 || nRow >= RowsOnPage())
        return nullptr;
    return &m_Records[static_cast<size_t>((m_nCurrentPage - 1) * PAGE_SIZE + nRow)];
}

SYSTEMTIME CInsureRecordPages::LocalTimeOf(DWORD dwSeconds)
{
    ULARGE_INTEGER ticks{};
    // A second is 10,000,000 steps of 100 ns. The cast comes first because the product does not
    // fit in 32 bits.
    ticks.QuadPart = kEpochTicks + static_cast<ULONGLONG>(dwSeconds) * 10000000ULL;
    FILETIME utc{ticks.LowPart, ticks.HighPart};
    FILETIME local{};
    SYSTEMTIME time{};
    // If either conversion fails, the current local time is given, so the caller still gets a
    // valid date.
    if (!::FileTimeToLocalFileTime(&utc, &local) || !::FileTimeToSystemTime(&local, &time))
        ::GetLocalTime(&time);
    return time;
}

void CInsureRecordPages::FillDayCombo(HWND hCombo)
{
    FillDayCombo(hCombo, static_cast<DWORD>(std::time(nullptr)));
}

void CInsureRecordPages::FillDayCombo(HWND hCombo, DWORD dwNow)
{
    if (hCombo == nullptr)
        return;
    ::SendMessageW(hCombo, CB_RESETCONTENT, 0, 0);
    // This item carries 0 as its data, which SelectedDay reads as all seven days. The data is
    // attached at the index the box returned for the string.
    LRESULT nItem = ::SendMessageW(hCombo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"最近7天"));
    ::SendMessageW(hCombo, CB_SETITEMDATA, nItem, 0);
    for (int i = 0; i < kDays; ++i)
    {
        // Whole days are taken off, so each item keeps the time of day of dwNow: i = 2 goes back
        // 172,800 seconds.
        const DWORD dwMoment = dwNow - static_cast<DWORD>(i) * kDaySeconds;
        const SYSTEMTIME day = LocalTimeOf(dwMoment);
        WCHAR szText[32] = {};
        std::swprintf(szText, 32, L"%d月%d日", day.wMonth, day.wDay);
        nItem = ::SendMessageW(hCombo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(szText));
        ::SendMessageW(hCombo, CB_SETITEMDATA, nItem, dwMoment);
    }
    ::SendMessageW(hCombo, CB_SETCURSEL, 0, 0);
}

void CInsureRecordPages::SelectedDay(HWND hCombo, SYSTEMTIME& day, BYTE& cbAllDays)
{
    const LRESULT nItem = ::SendMessageW(hCombo, CB_GETCURSEL, 0, 0);
    // With nothing selected the index is negative, and 0 stands in for the data, the same as
    // choosing all days.
    LRESULT nData = nItem >= 0 ? ::SendMessageW(hCombo, CB_GETITEMDATA, nItem, 0) : 0;
    // An error would otherwise become 0xFFFFFFFF in the cast below and pass for a real moment.
    if (nData == CB_ERR)
        nData = 0;
    const DWORD dwMoment = static_cast<DWORD>(nData);
    // "最近7天" counts back from today: the server needs the day to count from.
    day = LocalTimeOf(dwMoment != 0 ? dwMoment : static_cast<DWORD>(std::time(nullptr)));
    cbAllDays = dwMoment == 0 ? 1 : 0;
}

void CInsureRecordPages::SkinPageButtons(CWnd* pPane, CSkinButton (&buttons)[4], const UINT (&ids)[4], int y)
{
    // Pictures, positions and the caller's ids are matched by index, so ids must come in the order
    // first, previous, next, last.
    constexpr UINT kImages[4] = {IDB_RECORD_FIRST, IDB_RECORD_PREVIOUS, IDB_RECORD_NEXT, IDB_RECORD_LAST};
    constexpr int kLeft[4] = {20, 35, 105, 120};
    for (int i = 0; i < 4; ++i)
    {
        // A button the pane doesn't have is passed over; the others are still skinned and placed.
        if (!buttons[i].SubclassDlgItem(ids[i], pPane))
            continue;
        buttons[i].SetButtonImage(kImages[i], CommonkitModule(), false, false);
        ::SetWindowPos(buttons[i].m_hWnd, nullptr, kLeft[i], y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

void CInsureRecordPages::CreateRowLinks(CWnd* pPane, CSkinHyperLink (&give)[PAGE_SIZE],
                                        CSkinHyperLink (&detail)[PAGE_SIZE], UINT nGiveFirst, UINT nDetailFirst,
                                        int nTop)
{
    for (int i = 0; i < PAGE_SIZE; ++i)
    {
        const int y = nTop + 26 * i;
        // Without WS_VISIBLE the links stay hidden until the pane shows them. SS_NOTIFY is needed
        // for a static control to report clicks. The ids run on by row, so the six from nGiveFirst
        // must not overlap the six from nDetailFirst.
        give[i].Create(L"赠送", WS_CHILD | SS_NOTIFY, CRect(298, y, 324, y + 16), pPane, nGiveFirst + i);
        detail[i].Create(L"详情", WS_CHILD | SS_NOTIFY, CRect(325, y, 351, y + 16), pPane, nDetailFirst + i);
        for (CSkinHyperLink* pLink : {&give[i], &detail[i]})
        {
            pLink->SetBackGroundColor(kLinkBack);
            pLink->SetHyperLinkTextColor(kLinkHover, kLinkNormal, kLinkNormal);
            pLink->SetUnderLine(true);
            pLink->SetFont(pPane->GetFont());
        }
    }
}
