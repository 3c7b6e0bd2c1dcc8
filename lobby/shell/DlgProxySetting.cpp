/*
 * Moves the lobby's proxy setting between the global options and the dialog's fields. CProxyFields
 * fills, reads, checks and tests the controls, while this class orders those calls and supplies
 * the message box they report through. The setting travels as a local tagProxySetting, and
 * OnInitDialog and OnOK both wipe their copy before they end.
 */
#include <winsock2.h>
#include <windows.h>

#include "lobby/shell/DlgProxySetting.h"

#include "lobby-controls/information/Information.h"
#include "lobby/shell/res/OptionsResource.h"
#include "platform-data/groundwork/ParameterGlobal.h"

CDlgProxySetting::CDlgProxySetting(CWnd* pParentWnd) : CSkinDialog(IDD_PROXY_SETTING, pParentWnd)
{
}

CDlgProxySetting::~CDlgProxySetting() = default;

BOOL CDlgProxySetting::OnInitDialog()
{
    CSkinDialog::OnInitDialog();
    SetWindowText(L"代理服务器设置");

    m_Controls.Attach(this);
    m_btOK.SubclassDlgItem(IDOK, this);
    m_btCancel.SubclassDlgItem(IDCANCEL, this);

    // Without a CParameterGlobal instance the fields are filled from a default-constructed
    // setting.
    tagProxySetting setting;
    if (const CParameterGlobal* pParameter = CParameterGlobal::GetInstance())
        setting = CProxyFields::FromParameter(*pParameter);
    CProxyFields::Fill(m_hWnd, setting);
    CProxyFields::Wipe(setting);
    return TRUE;
}

void CDlgProxySetting::OnOK()
{
    tagProxySetting setting = CProxyFields::Read(m_hWnd);
    // A refused setting leaves the dialog open and the options untouched, so the user can correct
    // the fields.
    if (!CProxyFields::CheckForSave(m_hWnd, setting, BoxFunction()))
    {
        CProxyFields::Wipe(setting);
        return;
    }
    // Stored at once, as the options dialog does: nothing waits for the lobby's exit.
    if (CParameterGlobal* pParameter = CParameterGlobal::GetInstance())
    {
        CProxyFields::ToParameter(setting, *pParameter);
        pParameter->SaveParameter();
    }
    CProxyFields::Wipe(setting);
    EndDialog(IDOK);
}

BOOL CDlgProxySetting::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) == IDC_OPT_PROXY_TEST && HIWORD(wParam) == BN_CLICKED)
    {
        CProxyFields::RunTest(m_hWnd, BoxFunction());
        return TRUE;
    }
    return CSkinDialog::OnCommand(wParam, lParam);
}

int CDlgProxySetting::ShowBox(LPCWSTR pszText, UINT uType, UINT nElapse)
{
    CInformation information(m_hWnd != nullptr ? this : nullptr);
    return information.ShowMessageBox(L"系统提示", pszText, uType, nElapse);
}

CProxyFields::ShowBoxFn CDlgProxySetting::BoxFunction()
{
    // The lambda holds this and calls the virtual ShowBox, so an override is honoured, but the
    // function must not outlive the dialog.
    return [this](LPCWSTR pszText, UINT uType, UINT nElapse) { return ShowBox(pszText, uType, nElapse); };
}
