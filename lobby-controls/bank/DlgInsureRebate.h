// "元宝返还": the rebate gathered so far, its claim in whole units, and the rebate log of
// one day or the last seven, six lines a page, each with links to give to the other
// party again and to the gift's receipt.
#pragma once

#include <windows.h>

#include "lobby-controls/bank/DlgInsureDrawnItem.h"
#include "lobby-controls/bank/InsureRecordPages.h"
#include "ui/skin/SkinHyperLink.h"

#include <string>

class COMMONKIT_API CDlgInsureRebate : public CDlgInsureDrawnItem
{
public:
    static constexpr int LINK_ROWS = CInsureRecordPages::PAGE_SIZE;

    explicit CDlgInsureRebate(CDlgInsureMain* pInsureMain);

    // Around a request: the log's controls, the claim and the refresh off, then on again.
    void DisableControls() override;
    void EnableControls() override;
    // The server's current rebate and the unit it is claimed in.
    void ShowRebate(INT64 lRebate, INT64 lRebateUnit);
    void AddRecord(const tagInsureRecord& record) { m_Pages.AddRecord(record); }
    void EndList();

    INT64 GetRebate() const { return m_lRebate; }
    INT64 GetRebateUnit() const { return m_lRebateUnit; }
    const std::wstring& GetRebateLine() const { return m_RebateLine; }
    const std::wstring& GetHintLine() const { return m_HintLine; }
    const CInsureRecordPages& GetPages() const { return m_Pages; }

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void DrawPane(HDC hDC, const RECT& rcClient) override;

private:
    void SetHeaderTexts(const std::wstring& rebate, const std::wstring& unit);
    void OnQuery();
    void OnLink(UINT nID);
    // The link pairs of the page's rows shown, the others hidden; then a redraw.
    void ShowPage();
    void EnableClaim();

    CSkinButton m_PageButtons[4]; // first, previous, next, last
    CSkinHyperLink m_GiveLinks[LINK_ROWS];
    CSkinHyperLink m_DetailLinks[LINK_ROWS];
    CInsureRecordPages m_Pages;
    INT64 m_lRebate = 0;
    INT64 m_lRebateUnit = 0;
    bool m_bRebateKnown = false;
    std::wstring m_RebateLine;
    std::wstring m_HintLine;
};
