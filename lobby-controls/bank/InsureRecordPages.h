// A bank log's lines as the server sends them, shown six to a page once the list has
// ended, and the day choice of its query: the last seven days or one of them.
#pragma once

#include <windows.h>

#include "lobby-controls/CommonkitApi.h"
#include "shared/BankRecords.h"
#include "ui/skin/SkinButton.h"
#include "ui/skin/SkinHyperLink.h"

#include <vector>

class COMMONKIT_API CInsureRecordPages
{
public:
    static constexpr int PAGE_SIZE = 6;

    // Before a query: no lines, not complete, page 1 of 1.
    void Reset();
    void AddRecord(const tagInsureRecord& record);
    // The list has ended: the pages are counted.
    void EndList();
    // Each gives false and changes nothing where the page cannot move.
    bool FirstPage();
    bool PreviousPage();
    bool NextPage();
    bool LastPage();

    bool IsComplete() const { return m_bComplete; }
    int GetCurrentPage() const { return m_nCurrentPage; }
    int GetPageCount() const { return m_nPageCount; }
    size_t GetRecordCount() const { return m_Records.size(); }
    // A line in arrival order; nIndex is below GetRecordCount().
    const tagInsureRecord& GetRecord(size_t nIndex) const { return m_Records[nIndex]; }
    // The lines of the current page (0 before the list has ended).
    int RowsOnPage() const;
    // The line of a row of the current page, or null.
    const tagInsureRecord* RecordOfRow(int nRow) const;

    // Item 0 "最近7天", then today and the six days before it, newest first, each with
    // its moment in seconds since 1970 as item data.
    static void FillDayCombo(HWND hCombo);
    static void FillDayCombo(HWND hCombo, DWORD dwNow);
    // The selected day as local time, and whether all seven days are meant.
    static void SelectedDay(HWND hCombo, SYSTEMTIME& day, BYTE& cbAllDays);
    // Seconds since 1970 as local time.
    static SYSTEMTIME LocalTimeOf(DWORD dwSeconds);
    // The four page buttons of a log pane (first, previous, next, last) skinned with the
    // page pictures and placed on the row at y.
    static void SkinPageButtons(CWnd* pPane, CSkinButton (&buttons)[4], const UINT (&ids)[4], int y);
    // A row's links "赠送" and "详情" for each row of a page, hidden, the first row's at
    // nTop and one row every 26 pixels.
    static void CreateRowLinks(CWnd* pPane, CSkinHyperLink (&give)[PAGE_SIZE], CSkinHyperLink (&detail)[PAGE_SIZE],
                               UINT nGiveFirst, UINT nDetailFirst, int nTop);

private:
    int LastPageNumber() const;

    std::vector<tagInsureRecord> m_Records;
    bool m_bComplete = false;
    int m_nCurrentPage = 1;
    int m_nPageCount = 1;
};
