// The proxy setting dialog (328): edits the lobby's one proxy setting, stores it in the
// options on OK, and tests the fields as typed without storing them.
#pragma once

#include <winsock2.h>
#include <windows.h>

#include "lobby/shell/ProxyFields.h"
#include "ui/skin/SkinButton.h"
#include "ui/skin/SkinComboBox.h"
#include "ui/skin/SkinDialog.h"
#include "ui/skin/SkinEdit.h"

class CDlgProxySetting : public CSkinDialog
{
public:
    explicit CDlgProxySetting(CWnd* pParentWnd = nullptr);
    ~CDlgProxySetting() override;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    // The lobby's message box with the caption "系统提示"; a test records it instead.
    virtual int ShowBox(LPCWSTR pszText, UINT uType, UINT nElapse);

private:
    CProxyFields::ShowBoxFn BoxFunction();

    CProxyControls m_Controls;
    CSkinButton m_btOK;
    CSkinButton m_btCancel;
};
