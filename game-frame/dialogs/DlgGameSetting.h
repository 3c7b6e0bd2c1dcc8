// The game options dialog: the general page first, then the pages a game adds, on a tab
// control. OK writes the general page back into the frame's options and tells the frame.
#pragma once

#include <windows.h>

#include "game-frame/dialogs/GameOptionItem.h"
#include "shared/KivArray.h"
#include "ui/skin/SkinButton.h"
#include "ui/skin/SkinDialog.h"
#include "ui/skin/SkinTabCtrl.h"

class TABLESHELL_API CDlgGameSetting : public CSkinDialog
{
public:
    CDlgGameSetting();
    ~CDlgGameSetting() override;

    // Runs the dialog with the extra pages (null entries and objects that are not pages
    // are skipped); true after OK.
    bool RunGameSetting(IUnknownEx* const* ppExtraItems, WORD wItemCount);

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    void OnSize(UINT nType, int cx, int cy) override;
    void OnDestroy() override;

    void ShowOptionItem(int nIndex);
    void RectifyControls(int cx, int cy);

    CSkinButton m_btOK;
    CSkinButton m_btCancel;
    CSkinButton m_btDefault;
    CSkinTabCtrl m_TabControl;
    CKivArray<IGameOptionItem*> m_OptionItems;
    IGameOptionItem* m_pCurrentItem = nullptr;
    CGeneralOptionItem m_GeneralOptionItem;
};
