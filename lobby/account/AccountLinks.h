// The windows the logon mission drives, as it sees them: small links that the mission's
// dialog kit makes (AccountDialogKit.h). A link owns its dialog: deleting the link destroys
// the window and the object. Replies reach a dialog as checked views of the server's
// message (shared/ServerMessageTable.h), so a dialog never reads past what came.
#pragma once

#include <winsock2.h>
#include <windows.h>

#include "platform/framework/Wnd.h"
#include "shared/wire/WireMessage.h"

// Lengths of the texts the mission takes from its dialogs, terminator included.
constexpr int ACCOUNT_SERVER_LEN = 32;
constexpr int ACCOUNT_PASSWORD_LEN = 33;
constexpr int ACCOUNT_IDCARD_LEN = 19;

// Dialog templates of the windows the mission makes.
constexpr UINT IDD_DLG_ACCOUNT_LOGON = 385;
constexpr UINT IDD_DLG_REGISTER_WIZARD = 424;
constexpr UINT IDD_DLG_PHONE_VERIFY = 485;

// The logon dialog (template 385).
class ILogonDialogLink
{
public:
    virtual ~ILogonDialogLink() = default;
    // The dialog object; its m_hWnd is null until CreateDialogWindow succeeded.
    virtual CWnd* GetDialogWnd() = 0;
    virtual bool CreateDialogWindow(CWnd* pParentWnd) = 0;
    // The request of the dialog's logon mode; 0 when it has none. Its length tells the
    // record: tagLogonGameIdRequest (sub 1), tagLogonAccountRequest (sub 2),
    // tagLogonWeChatRequest (sub 12).
    virtual WORD BuildLogonRequest(BYTE* pcbBuffer, WORD wBufferSize, BYTE cbLogonFlags) = 0;
    virtual WORD BuildIdCardLogonRequest(BYTE* pcbBuffer, WORD wBufferSize, WCHAR szIdCard[ACCOUNT_IDCARD_LEN]) = 0;
    virtual void SetBusyStatus(bool bBusy) = 0;
    virtual void ShowErrorMessage(LPCWSTR pszText) = 0;
    virtual void PerformLogon(bool bGo) = 0;
    // The logon server the dialog shows (empty when none) and the typed password.
    virtual void GetLogonServer(WCHAR szServer[ACCOUNT_SERVER_LEN]) = 0;
    virtual void GetLogonPassword(WCHAR szPassword[ACCOUNT_PASSWORD_LEN]) = 0;
};

// The registration wizard (template 424).
class IRegisterWizardLink
{
public:
    virtual ~IRegisterWizardLink() = default;
    virtual CWnd* GetDialogWnd() = 0;
    virtual bool CreateDialogWindow(CWnd* pParentWnd) = 0;
    virtual WORD GetRegisterData(BYTE* pcbBuffer, WORD wBufferSize, BYTE cbLogonFlags) = 0;
    virtual WORD GetAccountCheckData(BYTE* pcbBuffer, WORD wBufferSize) = 0;
    virtual WORD GetNickNameCheckData(BYTE* pcbBuffer, WORD wBufferSize) = 0;
    // Sub 104 (a text) and sub 105 (tagCheckNickNameResult, then a text).
    virtual bool OnAccountCheckResult(const CWireMessage& message) = 0;
    virtual bool OnNickNameCheckResult(const CWireMessage& message) = 0;
    virtual void OnRegisterSuccess() = 0;
    virtual void LockWizardButtons(bool bLock) = 0;
    virtual void SetAccountChecking(bool bBusy) = 0;
    virtual void SetNickNameChecking(bool bBusy) = 0;
    virtual void ShowErrorBox(LPCWSTR pszText) = 0;
};

// The phone verification dialog (template 485); purpose 0 reset password, 1 unlock machine.
class IPhoneVerifyLink
{
public:
    virtual ~IPhoneVerifyLink() = default;
    virtual CWnd* GetDialogWnd() = 0;
    virtual bool CreateDialogWindow(CWnd* pParentWnd) = 0;
    virtual void SetPurpose(BYTE cbPurpose) = 0;
    virtual void UpdateCaption() = 0;
    virtual void ResetInput() = 0;
    // Fills the request and its purpose; 0 when there is none to send.
    virtual WORD GetCodeRequest(BYTE* pcbBuffer, BYTE& cbPurpose) = 0;
    virtual WORD GetVerifyRequest(BYTE* pcbBuffer) = 0;
    // Subs 7, 8 and 10: tagPhoneResult, then a text.
    virtual bool OnResetCodeResult(const CWireMessage& message) = 0;
    virtual bool OnUnlockCodeResult(const CWireMessage& message) = 0;
    virtual bool OnVerifyResult(const CWireMessage& message) = 0;
    virtual void LockAccountInput(bool bLock) = 0;
    virtual void LockCodeInput(bool bLock) = 0;
};
