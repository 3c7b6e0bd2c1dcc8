// The bank window's panes: child dialogs of Commonkit's templates that the bank window
// shows one at a time, each with the common look (background, frame, caption at the top).
#pragma once

#include <windows.h>

#include "lobby-controls/CommonkitApi.h"
#include "lobby-controls/bank/InsureAmount.h"
#include "platform/framework/Dialog.h"
#include "platform/framework/Gdi.h"

class CDlgInsureMain;
struct tagUserInsureInfo;

class COMMONKIT_API CDlgInsureItem : public CDialog
{
public:
    CDlgInsureItem(UINT nIDTemplate, CDlgInsureMain* pInsureMain);

    // While a request runs the pane's inputs are off; afterwards they come back.
    virtual void DisableControls() = 0;
    virtual void EnableControls() = 0;

protected:
    void OnOK() override {}
    void OnCancel() override {}
    BOOL OnEraseBkgnd(CDC* pDC) override;
    HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) override;
    // A control of the pane at x, y (pixels) of w × h.
    void PlaceControl(UINT nID, int x, int y, int w, int h);
    int ShowMessage(LPCWSTR pszText, UINT uType, UINT nElapse);
    void FocusControl(UINT nID);
    // An amount box: what it holds; lAmount grouped in threes (empty for 0 or less) with the
    // caret at its end; what it holds plus lStep, never past 64 bits, for the box's change
    // handler to group and cap.
    INT64 ControlAmount(UINT nID) const;
    void ShowGroupedAmount(UINT nID, INT64 lAmount);
    void StepAmount(UINT nID, INT64 lStep);
    // The controls of the ids on or off; nothing before the pane is made.
    template <size_t N>
    void EnableItems(const UINT (&ids)[N], bool bEnable)
    {
        EnableItems(ids, N, bEnable);
    }
    void EnableItems(const UINT* pIDs, size_t nCount, bool bEnable);

    CDlgInsureMain* m_pInsureMain;
    tagUserInsureInfo* m_pUserInsureInfo;
    CInsureAmountFormat m_AmountFormat;
};

// "游戏存取": deposit and withdraw.
class COMMONKIT_API CDlgInsureAccess : public CDlgInsureItem
{
public:
    explicit CDlgInsureAccess(CDlgInsureMain* pInsureMain);

    void DisableControls() override;
    // The amount box emptied; the two amounts shown anew.
    void EnableControls() override;
    void SetGameAmount(INT64 lAmount) { m_lGameAmount = lAmount; }
    INT64 GetGameAmount() const { return m_lGameAmount; }
    // The two amount boxes show the stored amounts.
    void ShowAmounts();

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void OnAmountChange();
    void OnQuickButton(UINT nID);
    void OnSave();
    void OnTake();
    INT64 Ceiling() const;
    INT64 BoxAmount();
    void Refuse(LPCWSTR pszText);

    INT64 m_lGameAmount = 0;
    BYTE m_cbGuard = 0;
};

// "保管箱密码修改": the safe password's change.
class COMMONKIT_API CDlgInsurePassword : public CDlgInsureItem
{
public:
    explicit CDlgInsurePassword(CDlgInsureMain* pInsureMain);

    void DisableControls() override;
    // The three boxes emptied and everything on.
    void EnableControls() override;

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void OnModify();
};
