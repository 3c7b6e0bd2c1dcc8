// The logon job on the frame's mission connection (main command 1): it sends the logon
// request the logon dialog builds, the registration and the checks of the registration
// wizard and the SMS requests of the phone verification dialog, takes every main-1 reply,
// fills the logged-on user's record, remembers the user under "UserInfo" and, once the
// server list has come, removes the logon dialog and raises lobby event 1.
//
// The mission reaches the windows it drives through small links, made by a dialog kit.
// The lobby's own kit binds the logon dialog; a kit of a test (or of a later build with the
// account dialogs) replaces it with SetDialogKit before the mission makes any window.
//
// Remembered secrets (password, pass token) are written only in the protected form of
// CProtectedText, never readable or merely scrambled.
#pragma once

#include <winsock2.h>
#include <windows.h>

#include "lobby-controls/mission/MissionManager.h"
#include "platform/framework/Dialog.h"

// Lengths of the texts the mission takes from its dialogs, terminator included.
constexpr int ACCOUNT_SERVER_LEN = 32;
constexpr int ACCOUNT_PASSWORD_LEN = 33;
constexpr int ACCOUNT_IDCARD_LEN = 19;

// Dialog templates of the windows the mission makes.
constexpr UINT IDD_DLG_ACCOUNT_LOGON = 385;
constexpr UINT IDD_DLG_REGISTER_WIZARD = 424;
constexpr UINT IDD_DLG_PHONE_VERIFY = 485;

// The logon dialog as the mission sees it. The link owns the dialog: deleting the link
// destroys the window and the object.
class ILogonDialogLink
{
public:
    virtual ~ILogonDialogLink() = default;
    // The dialog object; its m_hWnd is null until CreateDialogWindow succeeded.
    virtual CWnd* GetDialogWnd() = 0;
    virtual bool CreateDialogWindow(CWnd* pParentWnd) = 0;
    // The request of the dialog's logon mode; 0 when it has none. Its length tells the
    // record: 184 by game ID (sub 1), 244 by account (sub 2), 330 WeChat (sub 12).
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
    virtual bool OnAccountCheckResult(VOID* pData, WORD wDataSize) = 0;
    virtual bool OnNickNameCheckResult(VOID* pData, WORD wDataSize) = 0;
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
    virtual bool OnResetCodeResult(VOID* pData, WORD wDataSize) = 0;
    virtual bool OnUnlockCodeResult(VOID* pData, WORD wDataSize) = 0;
    virtual bool OnVerifyResult(VOID* pData, WORD wDataSize) = 0;
    virtual void LockAccountInput(bool bLock) = 0;
    virtual void LockCodeInput(bool bLock) = 0;
};

// Makes the mission's windows and carries what the mission does outside itself. Each
// operation may be replaced on its own.
class CAccountDialogKit
{
public:
    virtual ~CAccountDialogKit() = default;

    // Null when the build has no such dialog.
    virtual ILogonDialogLink* CreateLogonDialog();
    virtual IRegisterWizardLink* CreateRegisterWizard();
    virtual IPhoneVerifyLink* CreatePhoneVerify();
    // Modal. IDOK when the user answered the three card cells; anything else gives up.
    virtual INT_PTR RunSecurityCard(DWORD dwCardSeed);
    // Modal. IDOK with the identity-card number in szIdCard; anything else gives up.
    virtual INT_PTR RunIdentityCheck(WCHAR szIdCard[ACCOUNT_IDCARD_LEN]);

    // The skinned message box over pOwner (null: no owner); the pressed button.
    virtual int ShowMessage(CWnd* pOwner, LPCWSTR pszText, UINT uType, UINT nElapse);
    virtual void PreLoadCustomFace(DWORD dwUserID, DWORD dwCustomID, LPCWSTR pszFaceURL);
    virtual void OpenHomePage(LPCWSTR pszURL);
    virtual void QueueLobbyDownload();
};

class CAccountMission : public CDialog, public CMissionItem
{
public:
    // What the next link event sends.
    enum : BYTE
    {
        MODE_NONE = 0,
        MODE_LOGON = 1,
        MODE_REGISTER = 2,
        MODE_ACCOUNT_CHECK = 3,
        MODE_VERIFY_CODE = 4,
        MODE_VERIFY_SUBMIT = 5,
        MODE_NICK_CHECK = 6,
    };
    // A link lost on its own is tried again this many times per start before the user is
    // told: a server that drops every logon would otherwise be called for ever.
    static constexpr int MAX_RECONNECTS = 2;

    CAccountMission();
    ~CAccountMission() override;

    static CAccountMission* GetInstance() { return m_pAccountMission; }
    // The remembered user's subkey under "UserInfo": "%ld" of the id, as older lobbies wrote
    // it (an id past 2^31 - 1 shows signed).
    static CString RememberedUserKeyName(DWORD dwUserID);

    // Not owned; null restores the lobby's own kit. Set it before the first window exists.
    void SetDialogKit(CAccountDialogKit* pDialogKit);

    void OpenLogonDialog();
    void ReopenLogonFromVerify();
    void OpenRegisterWizard();
    void OpenVerifyDialog(BYTE cbPurpose);

    bool StartLogon(BYTE cbRememberPassword);
    bool StartRegister();
    bool StartAccountCheck();
    bool StartVerifyCode();
    bool StartVerifySubmit();
    bool StartNickCheck();

    // The updater's answer (message 7942): true when the lobby was updated.
    void OnUpdateFinished(bool bSuccess);
    // Removes the logon dialog and the wizard, opens the home page, concludes the job and
    // raises lobby event 1.
    void ConcludeLogon();

    ILogonDialogLink* GetLogonDialog() const { return m_pDlgAccountLogon; }
    IRegisterWizardLink* GetRegisterWizard() const { return m_pDlgRegisterWizard; }
    IPhoneVerifyLink* GetPhoneVerify() const { return m_pDlgPhoneVerify; }
    BYTE GetMissionMode() const { return m_cbMissionMode; }
    BYTE GetVersionCheck() const { return m_cbVersionCheck; }
    BYTE GetRememberPassword() const { return m_cbRememberPassword; }
    UINT GetLogonDialogRequests() const { return m_uLogonDialogRequests; }

    bool OnEventMissionLink(INT nErrorCode) override;
    bool OnEventMissionShut(BYTE cbShutReason) override;
    bool OnEventMissionRead(TCP_Command Command, VOID* pData, WORD wDataSize) override;

private:
    CAccountDialogKit& Kit();
    bool StartMission(BYTE cbMode);
    bool SendLogonRequest(BYTE cbLogonFlags);
    bool SendAccountCheck();
    bool SendNickCheck();
    bool SendVerifyCodeRequest();
    bool SendVerifySubmit();

    bool OnLogonSuccess(VOID* pData, WORD wDataSize);
    bool OnLogonFailure(VOID* pData, WORD wDataSize);
    bool OnLogonFinish(VOID* pData, WORD wDataSize);
    bool OnSecurityCard(VOID* pData, WORD wDataSize);
    bool OnIdentityCheck();
    bool OnUpdateNotice(VOID* pData, WORD wDataSize);
    void SaveUserRecord();

    // Lets the dialog that drives the current mode take input again.
    void ReleaseDrivingDialog();
    // Whose window a message after a link, shut or refusal event belongs to.
    CWnd* FailureOwner();
    void ShowStartFailure(LPCWSTR pszText);
    void Conclude(bool bDelayed);
    void SetLogonCaption(LPCWSTR pszCaption);
    void DeleteLogonDialog();
    void DeleteRegisterWizard();
    void DeletePhoneVerify();

    BYTE m_cbWizardDriving = 0;
    BYTE m_cbVerifyDriving = 0;
    BYTE m_cbRememberPassword = 0;
    BYTE m_cbVersionCheck = 1;
    BYTE m_cbMissionMode = MODE_NONE;
    int m_nReconnects = 0;
    UINT m_uLogonDialogRequests = 0;

    ILogonDialogLink* m_pDlgAccountLogon = nullptr;
    IRegisterWizardLink* m_pDlgRegisterWizard = nullptr;
    IPhoneVerifyLink* m_pDlgPhoneVerify = nullptr;
    CAccountDialogKit* m_pDialogKit = nullptr;

    static CAccountMission* m_pAccountMission;
};
