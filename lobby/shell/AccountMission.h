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
// sees it. While no job runs, replies are ignored, and so is a reply that belongs to another
// job than the running one (a phone or check answer during a logon, a logon answer during
// an SMS step). A refused reply is ignored too, unless it is the answer that ends its job
// (a phone or a nickname check result): no other answer will come, so the job ends and its
// dialog takes input again, with nothing shown. A logon finish without a whole success
// record before it ends the logon as failed.
//
// A job whose request went out and that gets no usable answer within the reply timeout
// ends as failed, like a lost connection that cannot be made again: a silent server, or one
// whose answers are all refused, never leaves a dialog waiting. The timeout is the setting
// "Option\Logon" "ReplyTimeout" (REG_DWORD, milliseconds, below the product key), read at
// every request; missing or 0 means DEFAULT_REPLY_TIMEOUT_MS. It does not run while the
// security card or identity check waits for the player.
//
// One check dialog at a time: a card or identity request while one is open is ignored. A
// link lost meanwhile is made again as usual; when it cannot be, the failure is told once
// the player has closed the check, whose answer then goes nowhere.
//
// Remembered secrets (password, pass token) are written only in the protected form of
// CProtectedText, never readable or merely scrambled, and only when the player asked to be
// remembered; a user without an account is not remembered at all.
#pragma once

#include <winsock2.h>
#include <windows.h>

#include "lobby-controls/mission/MissionManager.h"
#include "lobby/account/AccountDialogKit.h"
#include "lobby/account/AccountLinks.h"
#include "lobby/account/AccountMissionLink.h"
#include "lobby/shell/ReplyDeadline.h"
#include "platform/framework/Dialog.h"
#include "shared/wire/WireDispatch.h"

class CKivRegKey;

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
    static constexpr DWORD DEFAULT_REPLY_TIMEOUT_MS = 30000;

    // The reply timeout of the settings, in milliseconds.
    static DWORD GetReplyTimeout();

    CAccountMission();
    ~CAccountMission() override;

    static CAccountMission* GetInstance() { return m_pAccountMission; }
    // The remembered user's subkey under "UserInfo": "%ld" of the id, as older lobbies wrote
    // it (an id past 2^31 - 1 shows signed).
    static CString RememberedUserKeyName(DWORD dwUserID);
    // Writes the remembered user's "UserPassword" and "UserPassToken" into its open key, each
    // only in its protected form (an empty text, or one the system refuses to protect, is
    // written empty).
    static void WriteRememberedSecrets(CKivRegKey& userKey, LPCWSTR pszPassword, LPCWSTR pszPassToken);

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
    // The running job's request went out and the reply timeout runs.
    bool IsReplyAwaited() const { return m_ReplyDeadline.IsArmed(); }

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
    // The running job is the one this reply answers.
    bool TakesReply(WORD wSubCmdID) const;
    void SaveUserRecord();

    // The request of the current job went out: its answer is awaited from now.
    void AwaitReply();
    void OnReplyTimeout();
    // Ends the running job as failed: releases its dialog and shows the text over it (once
    // the open check dialog is closed, when there is one).
    void FailJob(LPCWSTR pszText);
    // After a check dialog: true when the job it was opened for ended meanwhile, whose
    // failure is then told.
    bool CheckOutlivedJob(DWORD dwJob);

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
    DWORD m_dwJob = 0;              // counts the jobs started
    WORD m_wCodeRequestSub = 0;     // the SMS code request sent (reset or unlock)
    bool m_bSuccessTaken = false;   // a whole success record came for this job
    bool m_bCheckOpen = false;      // the security card or identity check is up
    LPCWSTR m_pszDeferredFailure = nullptr; // told once the check dialog is closed
    CReplyDeadline m_ReplyDeadline;

    ILogonDialogLink* m_pDlgAccountLogon = nullptr;
    IRegisterWizardLink* m_pDlgRegisterWizard = nullptr;
    IPhoneVerifyLink* m_pDlgPhoneVerify = nullptr;
    CAccountDialogKit* m_pDialogKit = nullptr;

    static CAccountMission* m_pAccountMission;
};
