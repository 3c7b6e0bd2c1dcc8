// The logon job on the frame's mission connection (main command 1): it sends the logon
// request the logon dialog builds, the registration and the checks of the registration
// wizard and the SMS requests of the phone verification dialog, takes every main-1 reply,
// fills the logged-on user's record, remembers the user under "UserInfo" and, once the
// server list has come, removes the logon dialog and raises lobby event 1.
//
// The mission reaches the windows it drives through small links (lobby/account/AccountLinks.h),
// made by a dialog kit. The lobby's own kit binds the lobby's dialogs; a kit of a test
// replaces it with SetDialogKit before the mission makes any window. The dialogs reach the
// mission back through IAccountMissionLink.
//
// Every main-1 reply is checked against the logon server's message table before a handler
// sees it. While no job runs, replies are ignored. A refused reply is ignored too, unless it
// is the answer that ends its job (a phone or a nickname check result): no other answer
// will come, so the job ends and its dialog takes input again, with nothing shown.
//
// Remembered secrets (password, pass token) are written only in the protected form of
// CProtectedText, never readable or merely scrambled.
#pragma once

#include <winsock2.h>
#include <windows.h>

#include "lobby-controls/mission/MissionManager.h"
#include "lobby/account/AccountDialogKit.h"
#include "lobby/account/AccountLinks.h"
#include "lobby/account/AccountMissionLink.h"
#include "platform/framework/Dialog.h"
#include "shared/wire/WireDispatch.h"

class CAccountMission : public CDialog, public CMissionItem, public IAccountMissionLink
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

    void OpenLogonDialog() override;
    void ReopenLogonFromVerify() override;
    void OpenRegisterWizard();
    void OpenVerifyDialog(BYTE cbPurpose);

    bool StartLogon(BYTE cbRememberPassword);
    bool StartRegister() override;
    bool StartAccountCheck() override;
    bool StartVerifyCode() override;
    bool StartVerifySubmit() override;
    bool StartNickCheck() override;

    // The updater's answer (message 7942): true when the lobby was updated.
    void OnUpdateFinished(bool bSuccess);
    // Removes the logon dialog and the wizard, opens the home page, concludes the job and
    // raises lobby event 1.
    void ConcludeLogon() override;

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

    // The main-1 replies the mission handles, over GetServerMessageTable().
    static const CWireDispatcher<CAccountMission>& Replies();

private:
    CAccountDialogKit& Kit();
    bool StartMission(BYTE cbMode);
    bool SendLogonRequest(BYTE cbLogonFlags);
    bool SendAccountCheck();
    bool SendNickCheck();
    bool SendVerifyCodeRequest();
    bool SendVerifySubmit();

    bool OnResetCodeReply(const CWireMessage& message);
    bool OnUnlockCodeReply(const CWireMessage& message);
    bool OnVerifyReply(const CWireMessage& message);
    bool OnAccountCheckReply(const CWireMessage& message);
    bool OnNickNameCheckReply(const CWireMessage& message);
    bool OnLogonSuccess(const CWireMessage& message);
    bool OnLogonFailure(const CWireMessage& message);
    bool OnLogonFinish(const CWireMessage& message);
    bool OnSecurityCard(const CWireMessage& message);
    bool OnIdentityCheck(const CWireMessage& message);
    bool OnUpdateNotice(const CWireMessage& message);
    // What a reply its rule refused leaves.
    bool OnRefusedReply(WORD wSubCmdID);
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
