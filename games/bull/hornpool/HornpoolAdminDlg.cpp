/*
 * Turns the state of the dialog's controls into records and hands them to the engine window. The
 * control and cancel buttons share one path: ReadControl fills the record, refreshes the status
 * line and stops the request when no round count is chosen. The stock button takes its own path
 * without such a check. Each record is a local of the sending method, so its pointer holds only
 * until the send call returns. Without a view nothing is sent.
 */
#include <windows.h>

#include "games/bull/hornpool/HornpoolAdminDlg.h"

#include "game-frame/view/TableshellView.h"

CHornpoolAdminDlg::CHornpoolAdminDlg() : CSkinDialog(kDialogID) {}

CHornpoolAdminDlg::~CHornpoolAdminDlg() = default;

CString CHornpoolAdminDlg::DescribeControl(DWORD dwUserID, bool bWin, BYTE cbRounds)
{
    CString text;
    if (cbRounds == 0 || cbRounds > kMaxRounds)
        text = L"请选择受控次数!";
    else
        text.Format(bWin ? L"控制[%ld](赢) ,次数:%d" : L"控制[%ld](输) ,次数:%d", long(dwUserID), int(cbRounds));
    return text;
}

BOOL CHornpoolAdminDlg::OnInitDialog()
{
    CSkinDialog::OnInitDialog();
    const HWND hCombo = ::GetDlgItem(m_hWnd, kRoundsCombo);
    // ReadControl takes the index plus one as the round count, so the entries must stay in this
    // order, starting at 1.
    for (int i = 1; i <= kMaxRounds; ++i)
    {
        WCHAR szText[4];
        swprintf(szText, ARRAYSIZE(szText), L"%d", i);
        ::SendMessageW(hCombo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(szText));
    }
    CheckDlgButton(kWinRadio, BST_CHECKED);
    return TRUE;
}

BOOL CHornpoolAdminDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    switch (LOWORD(wParam))
    {
    case kControlButton:
        SendControl(WM_HORNPOOL_ADMIN_CONTROL);
        return TRUE;
    case kCancelButton:
        SendControl(WM_HORNPOOL_ADMIN_CANCEL);
        return TRUE;
    case kStockButton:
        SendStock();
        return TRUE;
    default:
        return CSkinDialog::OnCommand(wParam, lParam);
    }
}

bool CHornpoolAdminDlg::ReadControl(tagHornpoolAdminControl& control)
{
    control = {};
    control.dwUserID = GetDlgItemInt(kUserEdit, nullptr, FALSE);
    control.cbWin = IsDlgButtonChecked(kWinRadio) == BST_CHECKED ? 1 : 0;
    const LRESULT nSelected = ::SendDlgItemMessageW(m_hWnd, kRoundsCombo, CB_GETCURSEL, 0, 0);
    // Index 0 means one round and index 4 five; no selection becomes 0, which DescribeControl
    // answers with the prompt.
    control.cbRounds = nSelected == CB_ERR ? 0 : static_cast<BYTE>(nSelected + 1);
    SetDlgItemText(kStatusText, DescribeControl(control.dwUserID, control.cbWin != 0, control.cbRounds));
    return control.cbRounds != 0;
}

void CHornpoolAdminDlg::SendControl(UINT uMessage)
{
    tagHornpoolAdminControl control;
    CTableshellView* pView = CTableshellView::GetInstance();
    // ReadControl runs before the view is tested, so the status line changes even when there is no
    // view to send to.
    if (!ReadControl(control) || pView == nullptr)
        return;
    pView->SendEngineMessage(uMessage, reinterpret_cast<WPARAM>(&control), 0);
}

void CHornpoolAdminDlg::SendStock()
{
    tagHornpoolAdminStock stock{};
    stock.lStock = static_cast<LONGLONG>(GetDlgItemInt(kStockEdit, nullptr, TRUE));
    stock.lDecay = static_cast<LONGLONG>(GetDlgItemInt(kDecayEdit, nullptr, TRUE));
    if (CTableshellView* pView = CTableshellView::GetInstance())
        pView->SendEngineMessage(WM_HORNPOOL_ADMIN_STOCK, reinterpret_cast<WPARAM>(&stock), 0);
}
