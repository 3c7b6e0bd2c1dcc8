/*
 * Carries the game's options through public members: values set before the dialog opens are put on
 * the controls by OnInitDialog, and OnOK reads the two switches back before the base class takes
 * over.
 */
#include <windows.h>

#include "games/bull/hornpool/HornpoolOptionDlg.h"

#include "platform/framework/CString.h"

CHornpoolOptionDlg::CHornpoolOptionDlg()
    : CSkinDialog(kDialogID), m_dwCardSpace(kSpaceShown), m_bAllowSound(true), m_bAllowLookon(false)
{
}

CHornpoolOptionDlg::~CHornpoolOptionDlg() = default;

DWORD CHornpoolOptionDlg::ShownSpace(DWORD dwCardSpace)
{
    // Not clamped to the nearer limit: 9 and 26 both become 20, while 10 and 25 stay.
    return dwCardSpace < kSpaceMin || dwCardSpace > kSpaceMax ? kSpaceShown : dwCardSpace;
}

BOOL CHornpoolOptionDlg::OnInitDialog()
{
    CSkinDialog::OnInitDialog();
    SetWindowText(L"游戏配置");
    // Written back to the member, so the corrected spacing remains even after a cancel.
    m_dwCardSpace = ShownSpace(m_dwCardSpace);
    CString strSpace;
    strSpace.Format(L"扑克间距：%lu", static_cast<unsigned long>(m_dwCardSpace));
    SetDlgItemText(kCardSpaceText, strSpace);
    CheckDlgButton(kAllowSound, m_bAllowSound ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(kAllowLookon, m_bAllowLookon ? BST_CHECKED : BST_UNCHECKED);
    return TRUE;
}

void CHornpoolOptionDlg::OnOK()
{
    m_bAllowSound = IsDlgButtonChecked(kAllowSound) == BST_CHECKED;
    m_bAllowLookon = IsDlgButtonChecked(kAllowLookon) == BST_CHECKED;
    CSkinDialog::OnOK();
}
