// "拍卖提交": safe ingots offered for sale in parcels of three sizes, paid out to a payment
// account. The counts are cut, row by row, until the offer fits the safe; an offer that
// does not fit (or does not fit in 64 bits) is never sent.
#pragma once

#include <windows.h>

#include "lobby-controls/bank/DlgInsureDrawnItem.h"
#include "shared/BankRecords.h"

#include <string>

class COMMONKIT_API CDlgInsureAuction : public CDlgInsureDrawnItem
{
public:
    static constexpr int ROWS = 3;
    static constexpr int ACCOUNT_CHARS = 32; // what the commit carries of the account

    explicit CDlgInsureAuction(CDlgInsureMain* pInsureMain);

    void DisableControls() override;
    void EnableControls() override;
    // The bank record's rows and account shown, with what the safe keeps free.
    void ShowInsureInfo();

    INT64 GetAvailable() const { return m_lAvailable; }
    DWORD GetCount(int nRow) const { return m_dwCounts[nRow]; }

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void DrawPane(HDC hDC, const RECT& rcClient) override;

private:
    // The controls' values into the members, and back (a text that stays is not rewritten,
    // so the change notices stop).
    void ReadValues();
    void WriteValues();
    void OnValueChange();
    void OnCommit();
    void Rows(tagPresellCommodityInfo (&rows)[3]) const;
    INT64 Safe() const;

    std::wstring m_Account;
    DWORD m_dwPrices[ROWS] = {10, 100, 1000};
    INT64 m_lParcels[ROWS] = {170000, 1800000, 19000000};
    DWORD m_dwCounts[ROWS] = {0, 0, 0};
    INT64 m_lAvailable = 0;
    bool m_bWriting = false;
};
