/*
 * Runs a modal options dialog with one tab page per option item, and carries the general settings
 * from the global units into the dialog and back. RunGameSetting loads the values and collects the
 * items, then OnInitDialog creates their pages and sizes the dialog to the largest. ShowOptionItem
 * swaps the visible page, whether the user picks a tab or a page refuses to save. OnOK lets the
 * items save themselves, and only after IDOK does RunGameSetting write the general values back.
 * The list holds plain pointers for one run and is emptied in OnDestroy.
 */
#include <windows.h>
#include <commctrl.h>

#include "game-frame/dialogs/DlgGameSetting.h"

#include "game-frame/app/GlobalUnits.h"
#include "game-frame/app/TableshellInterfaces.h"
#include "game-frame/dialogs/DialogsResource.h"
#include "platform/framework/ModuleState.h"
#include "platform/framework/WinApp.h"

#include <algorithm>

namespace
{
constexpr int kTabItemWidth = 50;
constexpr int kTabItemHeight = 20;
constexpr int kMarginAcross = 28;
constexpr int kMarginDown = 60;
constexpr int kTabOffset = 14;
} // namespace

CDlgGameSetting::CDlgGameSetting() : CSkinDialog(IDD_GAME_SETTING) {}

CDlgGameSetting::~CDlgGameSetting() = default;

// The extra items must outlive the call, as the dialog uses them until it is destroyed. The array
// may be null, and entries that are null or lack the option interface are left out. The result is
// true only when the dialog was closed with OK.
bool CDlgGameSetting::RunGameSetting(IUnknownEx* const* ppExtraItems, WORD wItemCount)
{
    CGlobalUnits* pGlobalUnits = CGlobalUnits::GetInstance();
    if (pGlobalUnits != nullptr)
    {
        m_GeneralOptionItem.m_cbAllowSound = pGlobalUnits->m_bAllowSound;
        m_GeneralOptionItem.m_cbAllowBackGroundSound = pGlobalUnits->m_bAllowBackGroundSound;
        m_GeneralOptionItem.m_cbDebarDetestChat = pGlobalUnits->m_bDebarDetestChat;
        m_GeneralOptionItem.m_cbNotifyUserInOut = pGlobalUnits->m_bNotifyUserInOut;
    }

    // The list is rebuilt for each run, with the general page first so that it is the one shown at
    // the start.
    m_OptionItems.SetSize(0);
    m_OptionItems.Add(&m_GeneralOptionItem);
    for (WORD i = 0; ppExtraItems != nullptr && i < wItemCount; ++i)
    {
        if (ppExtraItems[i] == nullptr)
            continue;
        auto* pItem = static_cast<IGameOptionItem*>(
            ppExtraItems[i]->QueryInterface(IID_IGameOptionItem, KIV_INTERFACE_VERSION));
        if (pItem != nullptr)
            m_OptionItems.Add(pItem);
    }

    INT_PTR nResult = IDCANCEL;
    {
        // The inner block limits the resource switch to the modal run, in which the dialog
        // template is looked up in Tableshell's module.
        CResourceSwitch use(TableshellResourceModule());
        nResult = DoModal();
    }
    // On cancel the global units stay untouched, and the next run loads the item's values from
    // them again.
    if (nResult != IDOK)
        return false;

    if (pGlobalUnits != nullptr)
    {
        pGlobalUnits->m_bAllowSound = m_GeneralOptionItem.m_cbAllowSound != 0;
        pGlobalUnits->m_bAllowBackGroundSound = m_GeneralOptionItem.m_cbAllowBackGroundSound != 0;
        pGlobalUnits->m_bDebarDetestChat = m_GeneralOptionItem.m_cbDebarDetestChat != 0;
        pGlobalUnits->m_bNotifyUserInOut = m_GeneralOptionItem.m_cbNotifyUserInOut != 0;
        // Into the registry at once: nothing the player chose waits for a clean exit.
        pGlobalUnits->SaveParameter();
        // The frame is told last, when the global units already hold the new values.
        if (auto* pFrameWnd =
                pGlobalUnits->QueryGlobalModule<ITableshellWnd>(GLOBAL_MODULE_TABLESHELL_WND, IID_ITableshellWnd))
            pFrameWnd->OnGameOptionChange();
    }
    return true;
}

BOOL CDlgGameSetting::OnInitDialog()
{
    CSkinDialog::OnInitDialog();
    // The tab control is attached last. RectifyControls tests its handle, so no layout runs while
    // a button is still unattached.
    m_btOK.SubclassDlgItem(IDOK, this);
    m_btCancel.SubclassDlgItem(IDCANCEL, this);
    m_btDefault.SubclassDlgItem(IDC_SETTING_DEFAULT, this);
    m_TabControl.SubclassDlgItem(IDC_SETTING_TAB, this);

    m_TabControl.SetItemSize(CSize(kTabItemWidth, kTabItemHeight));
    m_TabControl.SetTabCtrlColor(0xFFF1D7, 0xFFF1D7, 0xD78C26, 0xFFF1D7, 0xD78C26, 0xDEDEDE, 0xDEDEDE);
    m_TabControl.SetDraw3D(false);

    // The pages, each a tab; the largest of them sizes the tab's display area.
    CSize szArea(0, 0);
    for (INT i = 0; i < m_OptionItems.GetCount(); ++i)
    {
        IGameOptionItem* pItem = m_OptionItems[i];
        if (!pItem->CreateOptionItem(&m_TabControl))
            continue;
        m_TabControl.InsertItem(m_TabControl.GetItemCount(), pItem->GetOptionTitle());
        CSize szItem(0, 0);
        pItem->GetControlMinSize(szItem);
        szArea.cx = std::max(szArea.cx, szItem.cx);
        szArea.cy = std::max(szArea.cy, szItem.cy);
        ::ShowWindow(pItem->GetWindowHwnd(), SW_HIDE);
    }
    // The 2 extra pixels are the one-pixel rim that RectifyControls takes off again. A largest
    // page of 300 by 200 asks for a display area of 302 by 202, which AdjustRect enlarges by the
    // tab strip and edges.
    CRect rcTab(0, 0, szArea.cx + 2, szArea.cy + 2);
    m_TabControl.AdjustRect(TRUE, &rcTab);

    const tagEncircleInfo& frame = m_SkinAttribute.m_EncircleInfoFrame;
    // These sums are the reverse of those in RectifyControls, including the right border used for
    // the foot. Change both together, or the pages no longer get their least size.
    const int cx = frame.nLBorder + frame.nRBorder + rcTab.Width() + kMarginAcross;
    const int cy = frame.nTBorder + frame.nRBorder + rcTab.Height() + kMarginDown;
    CRect rcWindow(0, 0, cx, cy);
    ::AdjustWindowRectEx(&rcWindow, static_cast<DWORD>(GetStyle()), FALSE, static_cast<DWORD>(GetExStyle()));
    // The change of size reaches OnSize, and through it RectifyControls places the tab, the pages
    // and the buttons.
    SetWindowPos(nullptr, 0, 0, rcWindow.Width(), rcWindow.Height(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);

    if (m_OptionItems.GetCount() > 0)
    {
        m_TabControl.SetCurSel(0);
        ShowOptionItem(0);
    }
    CenterWindow(AfxGetMainWnd());
    SetWindowText(L"游戏设置：");
    // FALSE keeps the dialog manager from setting the focus to its default control.
    return FALSE;
}

// Keeps one page visible and the tab selection in step with it. An index outside the list is
// ignored, which covers the -1 of a tab control without a selection.
void CDlgGameSetting::ShowOptionItem(int nIndex)
{
    if (nIndex < 0 || nIndex >= m_OptionItems.GetCount())
        return;
    IGameOptionItem* pItem = m_OptionItems[nIndex];
    if (pItem == m_pCurrentItem)
        return;
    if (m_pCurrentItem != nullptr)
        ::ShowWindow(m_pCurrentItem->GetWindowHwnd(), SW_HIDE);
    m_pCurrentItem = pItem;
    ::ShowWindow(pItem->GetWindowHwnd(), SW_SHOW);
    // After a click on a tab the selection is already right; it differs when OnOK calls for a
    // page. TCM_SETCURSEL sends no TCN_SELCHANGE, so this does not come back here.
    if (m_TabControl.GetCurSel() != nIndex)
        m_TabControl.SetCurSel(nIndex);
}

void CDlgGameSetting::OnSize(UINT nType, int cx, int cy)
{
    CSkinDialog::OnSize(nType, cx, cy);
    RectifyControls(cx, cy);
}

void CDlgGameSetting::RectifyControls(int cx, int cy)
{
    // OnSize also arrives while the dialog is being created, before the controls are attached.
    if (m_TabControl.m_hWnd == nullptr || m_btOK.m_hWnd == nullptr)
        return;
    const tagEncircleInfo& frame = m_SkinAttribute.m_EncircleInfoFrame;
    const int L = frame.nLBorder, T = frame.nTBorder, R = frame.nRBorder;

    // The right border is taken from the height as well: the foot keeps the same margin.
    const int cxTab = cx - L - R - kMarginAcross;
    const int cyTab = cy - T - R - kMarginDown;
    m_TabControl.SetWindowPos(nullptr, L + kTabOffset, T + kTabOffset, cxTab, cyTab, SWP_NOZORDER | SWP_NOACTIVATE);

    CRect rcArea(0, 0, cxTab, cyTab);
    // FALSE turns the tab's whole rectangle into its display area, in the tab's own coordinates,
    // which suit the pages created in it.
    m_TabControl.AdjustRect(FALSE, &rcArea);
    rcArea.DeflateRect(1, 1);
    for (INT i = 0; i < m_OptionItems.GetCount(); ++i)
        if (HWND hItem = m_OptionItems[i]->GetWindowHwnd())
            ::SetWindowPos(hItem, nullptr, rcArea.left, rcArea.top, rcArea.Width(), rcArea.Height(),
                           SWP_NOZORDER | SWP_NOACTIVATE);

    CRect rcButton;
    m_btOK.GetWindowRect(&rcButton);
    const int w = rcButton.Width(), h = rcButton.Height();
    // The buttons' middle lies 23 above the foot margin: a height of 400, a border of 10 and
    // buttons 24 high give a y of 355.
    const int y = cy - R - 23 - h / 2;
    // The free width is split into six parts: two before the first button, one in each gap and two
    // after the last. With cx 500, L 10 and w 80, g is 40 and the buttons start at 90, 210 and
    // 330.
    const int g = (cx - 3 * w - 2 * L) / 6;
    const UINT uFlags = SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE;
    m_btOK.SetWindowPos(nullptr, L + 2 * g, y, 0, 0, uFlags);
    m_btCancel.SetWindowPos(nullptr, L + 3 * g + w, y, 0, 0, uFlags);
    m_btDefault.SetWindowPos(nullptr, L + 4 * g + 2 * w, y, 0, 0, uFlags);
}

void CDlgGameSetting::OnOK()
{
    // The first page that refuses to save is brought to the front and the dialog stays open. The
    // pages before it have already saved by then.
    for (INT i = 0; i < m_OptionItems.GetCount(); ++i)
    {
        if (!m_OptionItems[i]->SaveOptionParameter())
        {
            ShowOptionItem(i);
            return;
        }
    }
    CSkinDialog::OnOK();
}

BOOL CDlgGameSetting::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // Resets every page, the hidden ones too. The dialog stays open, and the global units change
    // only if it is then closed with OK.
    if (LOWORD(wParam) == IDC_SETTING_DEFAULT && HIWORD(wParam) == BN_CLICKED)
    {
        for (INT i = 0; i < m_OptionItems.GetCount(); ++i)
            m_OptionItems[i]->DefaultOptionParameter();
        return TRUE;
    }
    return CSkinDialog::OnCommand(wParam, lParam);
}

BOOL CDlgGameSetting::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    const NMHDR* pHeader = reinterpret_cast<const NMHDR*>(lParam);
    if (pHeader != nullptr && pHeader->idFrom == IDC_SETTING_TAB && pHeader->code == TCN_SELCHANGE)
    {
        ShowOptionItem(m_TabControl.GetCurSel());
        *pResult = 0;
        return TRUE;
    }
    return CSkinDialog::OnNotify(wParam, lParam, pResult);
}

void CDlgGameSetting::OnDestroy()
{
    m_OptionItems.SetSize(0);
    // The general item is the same object in each run. If it stayed current, the next
    // ShowOptionItem(0) would return early and leave its new page hidden.
    m_pCurrentItem = nullptr;
    CSkinDialog::OnDestroy();
}
