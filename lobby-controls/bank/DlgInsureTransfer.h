// "元宝赠送": ingots from the safe to another player, named by game ID or user name, as an
// ingot amount or as money converted into ingots. The pane checks the input against the bank
// record and hands one request to the bank window; while it runs the pane is locked, so a
// second click sends nothing.
#pragma once

#include <windows.h>

#include "lobby-controls/CommonkitApi.h"
#include "lobby-controls/bank/DlgInsurePanes.h"

class COMMONKIT_API CDlgInsureTransfer : public CDlgInsureItem
{
public:
    // Ingots a yuan of money buys.
    static constexpr INT64 INGOTS_PER_YUAN = 19000;

    explicit CDlgInsureTransfer(CDlgInsureMain* pInsureMain);

    // Lock: the target kind, target, amount, refresh and give off.
    void DisableControls() override;
    // Unlock: target and amount emptied, the same controls on.
    void EnableControls() override;
    // The ingot box, or the money box with its check, on as the check box says.
    void ApplyByMoney();
    // The target box with a game id (bByName false) or a user name; the focus to the amount.
    void SetTarget(bool bByName, LPCWSTR pszTarget);
    // The checks in their order, then the request; nothing while a request runs.
    void OnGive();

    // Ingots that money of lYuan converts into; false (nothing) when it is not a positive
    // multiple of 10 or does not fit in 64 bits.
    static bool MoneyToIngots(INT64 lYuan, INT64& lIngots);
    // The safe less the ingots on sale (AuctionOffer::Free).
    static INT64 Available(const tagUserInsureInfo& info);

protected:
    BOOL OnInitDialog() override;
    void OnOK() override { OnGive(); }
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnEraseBkgnd(CDC* pDC) override;

private:
    void OnAmountChange();
    void OnMoneyChange();
    void OnQuickButton(UINT nID);
    void OnRefresh();
    bool ByGameID() const;
    void Refuse(LPCWSTR pszText, UINT nFocus);

    BYTE m_cbGuard = 0;
};
