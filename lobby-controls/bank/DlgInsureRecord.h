// "赠送日志": the player's gifts of one day or of the last seven days, six rows a page; each
// row links to a new gift to the other party and to its receipt. Rows are kept in arrival
// order and drawn only once the server has ended the list.
#pragma once

#include <windows.h>

#include "lobby-controls/CommonkitApi.h"
#include "lobby-controls/bank/DlgInsurePanes.h"
#include "lobby-controls/bank/InsureRecordPages.h"
#include "shared/BankRecords.h"
#include "ui/skin/SkinButton.h"
#include "ui/skin/SkinHyperLink.h"

class COMMONKIT_API CDlgInsureRecord : public CDlgInsureItem
{
public:
    static constexpr int PAGE_SIZE = CInsureRecordPages::PAGE_SIZE;

    explicit CDlgInsureRecord(CDlgInsureMain* pInsureMain);
    ~CDlgInsureRecord() override;

    // Lock: the day, the query and the page buttons off while the query runs.
    void DisableControls() override;
    void EnableControls() override;
    // A row of the pending list (reply 410).
    void AddRecord(const tagInsureRecord& record);
    // The end of the list (reply 411): pages counted, the first rows shown.
    void OnListEnded();
    // The query of the selected day (button "查询").
    void OnQuery();

    INT GetRecordCount() const { return static_cast<INT>(m_Pages.GetRecordCount()); }
    const tagInsureRecord& GetRecord(INT nIndex) const { return m_Pages.GetRecord(static_cast<size_t>(nIndex)); }
    bool IsListComplete() const { return m_Pages.IsComplete(); }
    int GetCurrentPage() const { return m_Pages.GetCurrentPage(); }
    int GetPageCount() const { return m_Pages.GetPageCount(); }
    // Rows on the current page (0 before the list is complete).
    int GetPageRows() const { return m_Pages.RowsOnPage(); }
    // The four cells of a row of the current page as drawn: other party, direction, amount, time.
    void GetRowTexts(int nRow, WCHAR (&szCells)[4][40]) const;

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnEraseBkgnd(CDC* pDC) override;

private:
    // Links of the current page's rows shown, the rest hidden; the pane redrawn.
    void ShowPage();
    void OnGiveAgain(int nRow);
    void OnDetail(int nRow);
    DWORD OwnGameID() const;

    CSkinButton m_PageButtons[4]; // first, previous, next, last
    CSkinHyperLink m_GiveLinks[PAGE_SIZE];
    CSkinHyperLink m_DetailLinks[PAGE_SIZE];
    CInsureRecordPages m_Pages;
};
