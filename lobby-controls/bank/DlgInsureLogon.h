// "登录保管箱": the safe password asked before the bank window shows. Made once and then
// hidden and shown; the password goes out only as its MD5 text.
#pragma once

#include <windows.h>

#include "lobby-controls/CommonkitApi.h"
#include "lobby-controls/password/PasswordControl.h"
#include "ui/skin/SkinDialog.h"

class CDlgInsureMain;

class COMMONKIT_API CDlgInsureLogon : public CSkinDialog
{
public:
    explicit CDlgInsureLogon(CDlgInsureMain* pInsureMain);

    // Centred, the box emptied, shown.
    void ShowLogon();
    // The request runs: the box and OK off.
    void DisableControls();
    // Accepted: the bank window comes up and this dialog goes.
    void OnLogonAccepted();
    // Refused, or the link failed: the box emptied, the text (when any) over this dialog.
    void OnLogonRefused(LPCWSTR pszText);
    void Reset();
    CPasswordControl& GetPasswordControl() { return m_PasswordControl; }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void OnDrawClientArea(CDC* pDC, int nWidth, int nHeight) override;

private:
    CDlgInsureMain* m_pInsureMain;
    CPasswordControl m_PasswordControl;
};
