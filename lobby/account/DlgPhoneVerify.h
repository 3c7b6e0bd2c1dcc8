// The phone verification dialog (template 485): asks the server for an SMS code for an
// account and a mobile number, then submits the code, either to reset the password (mode 0)
// or to unlock the machine the account is bound to (mode 1). Modeless; the logon mission
// makes it once, carries its requests and shows it again as needed; closing only hides it.
#pragma once

#include <winsock2.h>
#include <windows.h>

#include "lobby/account/res/PhoneResource.h"
#include "lobby/account/AccountLinks.h"
#include "platform/framework/CString.h"
#include "shared/PhoneRecords.h"
#include "ui/skin/SkinButton.h"
#include "ui/skin/SkinDialog.h"
#include "ui/skin/SkinEdit.h"

class CDlgPhoneVerify : public CSkinDialog, public IPhoneVerifyLink
{
public:
    static constexpr int kWindowWidth = 400;
    static constexpr int kWindowHeight = 250;
    static constexpr int kMobileDigits = 11;
    static constexpr int kCodeDigits = 6;
    static constexpr UINT kBoxElapse = 30;

    CDlgPhoneVerify();
    ~CDlgPhoneVerify() override;

    // IPhoneVerifyLink.
    CWnd* GetDialogWnd() override { return this; }
    // A top-level window whatever the parent given: it must stay up while the logon
    // dialog, the mission's usual parent, is hidden.
    bool CreateDialogWindow(CWnd* pParentWnd) override;
    void SetPurpose(BYTE cbPurpose) override { m_cbMode = cbPurpose; }
    void UpdateCaption() override;
    void ResetInput() override;
    WORD GetCodeRequest(BYTE* pcbBuffer, BYTE& cbPurpose) override;
    WORD GetVerifyRequest(BYTE* pcbBuffer) override;
    bool OnResetCodeResult(const CWireMessage& message) override;
    bool OnUnlockCodeResult(const CWireMessage& message) override;
    bool OnVerifyResult(const CWireMessage& message) override;
    void LockAccountInput(bool bLock) override;
    void LockCodeInput(bool bLock) override;

    BYTE GetMode() const { return m_cbMode; }

    // The buttons' steps; false when a check refused the input.
    bool RequestCode();
    bool SubmitCode();
    void CloseVerify();

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override {}
    void OnCancel() override {}
    void OnClose() override;

    // What the dialog does outside itself; tests replace them.
    virtual bool MissionStartVerifyCode();
    virtual bool MissionStartVerifySubmit();
    virtual void MissionReopenLogon();
    virtual int ShowMessage(LPCWSTR pszText, UINT uType, UINT nElapse);

private:
    // Reads the three edits into the fields; false (after its box) when a check fails.
    bool ReadInput(bool bWithCode);
    bool OnCodeResult(const CWireMessage& message);
    // The reply's result code and text; false when it is shorter than its fixed part.
    static bool ParseResult(const CWireMessage& message, LONG& lResultCode, CString& strText);
    void EnableItem(int nID, bool bEnable);
    void LayoutControls();

    BYTE m_cbMode = PHONE_MODE_UNLOCK_MACHINE;
    WCHAR m_szAccounts[PHONE_ACCOUNT_LEN] = {};
    WCHAR m_szMobilePhone[PHONE_MOBILE_LEN] = {};
    WCHAR m_szVerifyCode[PHONE_CODE_LEN] = {};

    CSkinEdit m_edAccounts;
    CSkinEdit m_edMobilePhone;
    CSkinEdit m_edVerifyCode;
    CSkinButton m_btGetCode;
    CSkinButton m_btSubmit;
    CSkinButton m_btClose;
};
