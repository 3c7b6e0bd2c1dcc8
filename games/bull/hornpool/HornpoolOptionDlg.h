// Hornpool's option dialog (dialog 175, "游戏配置"): the sound and look-on switches, and the
// card spacing it is given. Only the engine's option operation, which nothing calls, shows it.
#pragma once

#include <windows.h>

#include "ui/skin/SkinDialog.h"

class CHornpoolOptionDlg : public CSkinDialog
{
public:
    static constexpr UINT kDialogID = 175;
    static constexpr int kAllowSound = 1002;
    static constexpr int kAllowLookon = 1003;
    static constexpr int kCardSpaceText = 1004;
    static constexpr DWORD kSpaceMin = 10;
    static constexpr DWORD kSpaceMax = 25;
    static constexpr DWORD kSpaceShown = 20; // what a spacing outside the range shows as

    CHornpoolOptionDlg();
    ~CHornpoolOptionDlg() override;

    // The spacing as the dialog holds it.
    static DWORD ShownSpace(DWORD dwCardSpace);

    DWORD m_dwCardSpace;
    bool m_bAllowSound;
    bool m_bAllowLookon;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
};
