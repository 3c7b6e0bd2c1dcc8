/*
 * Runs one account job at a time over a mission link: a logon, a registration, a name check, or a
 * phone code request or submit. StartMission records the mode and activates the link,
 * OnEventMissionLink sends the request for that mode, and OnEventMissionRead passes the answer to
 * a handler, which ends the job or carries it further. A logon or registration needs the success
 * record before the finish message, which saves the user. Security checks open dialogs in the
 * middle of a job, so m_dwJob and m_bCheckOpen guard against a job that ended meanwhile.
 */
#include <winsock2.h>
#include <windows.h>

#include "lobby/shell/AccountMission.h"

#include "lobby/shell/LobbyEventHub.h"
#include "lobby/shell/LobbyUnits.h"
#include "platform-data/groundwork/GlobalServer.h"
#include "platform-data/groundwork/GlobalUserInfo.h"
#include "platform-data/groundwork/ParameterGlobal.h"
#include "platform-data/groundwork/ProtectedText.h"
#include "platform/framework/WinApp.h"
#include "platform/keel/KivRegKey.h"
#include "platform/wirebox/Wirebox.h"
#include "shared/DescribeData.h"
#include "shared/LogonRecords.h"
#include "shared/ServerMessageTable.h"

#include <cstddef>
#include <cstring>
#include <ctime>
#include <cwchar>
#include <string>

CAccountMission* CAccountMission::m_pAccountMission = nullptr;

namespace
{
constexpr LPCWSTR kUserInfoKey = L"UserInfo";
constexpr LPCWSTR kLogonSettingsKey = L"Option\\Logon";
// Used only for the box in which OnLogonFailure shows the server's text over the dialog
// FailureOwner picks; the other boxes here pass 0.
constexpr UINT kFailureElapse = 60;

constexpr LPCWSTR kStartFailed = L"服务器连接失败，请检查网络配置以及网络连接状况！";
constexpr LPCWSTR kLinkFailed = L"尝试了所有的服务器都无法成功连接服务器，请留意网站维护公告！";
constexpr LPCWSTR kShutFailed = L"尝试了所有的服务器都无法成功连接服务器，请留意网站维护公告或稍后再重试！";
constexpr LPCWSTR kCaptionVerify = L"正在验证用户登录信息...";
constexpr LPCWSTR kCaptionList = L"正在获取游戏列表...";
constexpr LPCWSTR kUpdateAdvice = L"游戏大厅已升级，您现在的版本还能继续使用，建议您立即下载更新！";

// The record the logon dialog built, told by its length.
WORD LogonSubOfLength(WORD wLength)
{
    // The records are told apart by size alone, so the three sizes must stay different; two equal
    // ones would be duplicate case labels and not compile. The 0 for an unknown size makes
    // SendLogonRequest give up without sending.
    switch (wLength)
    {
    case sizeof(tagLogonGameIdRequest):
        return SUB_GP_LOGON_GAMEID;
    case sizeof(tagLogonAccountRequest):
        return SUB_GP_LOGON_ACCOUNTS;
    case sizeof(tagLogonWeChatRequest):
        return SUB_GP_LOGON_WECHAT;
    default:
        return 0;
    }
}

HWND WindowOf(CWnd* pWnd)
{
    // Null covers both a missing object and an object whose window has not been created, so the
    // helpers below need a single test.
    return pWnd != nullptr ? pWnd->m_hWnd : nullptr;
}

void ShowAndFront(CWnd* pWnd)
{
    if (WindowOf(pWnd) == nullptr)
        return;
    pWnd->ShowWindow(SW_SHOW);
    pWnd->BringWindowToTop();
    pWnd->SetForegroundWindow();
}

void HideWindow(CWnd* pWnd)
{
    if (WindowOf(pWnd) != nullptr)
        pWnd->ShowWindow(SW_HIDE);
}

CAccountDialogKit& LobbyDialogKit()
{
    // Built on first use, and used whenever no other kit has been set through SetDialogKit.
    static CAccountDialogKit kit;
    return kit;
}
} // namespace

// ---------------------------------------------------------------------------------------

CAccountMission::CAccountMission() : m_ReplyDeadline([this] { OnReplyTimeout(); })
{
    // The first mission built takes the global pointer. A later one leaves it alone, and the
    // destructor clears it only if it points to the object being destroyed.
    if (m_pAccountMission == nullptr)
        m_pAccountMission = this;
}

CAccountMission::~CAccountMission()
{
    DeletePhoneVerify();
    DeleteRegisterWizard();
    DeleteLogonDialog();
    if (m_pAccountMission == this)
        m_pAccountMission = nullptr;
}

DWORD CAccountMission::GetReplyTimeout()
{
    CKivRegKey key;
    // A missing key, a missing value and a stored 0 all end in the default, so the deadline can be
    // changed by the registry but not switched off with 0.
    DWORD dwTimeout = key.OpenRegKey(kLogonSettingsKey, false) ? key.GetValue(L"ReplyTimeout", 0) : 0;
    return dwTimeout != 0 ? dwTimeout : DEFAULT_REPLY_TIMEOUT_MS;
}

CString CAccountMission::RememberedUserKeyName(DWORD dwUserID)
{
    CString strName;
    // The id is formatted as signed: 4294967295 becomes "-1". Whoever looks up a remembered user
    // must build the name through this function, or ids above 2147483647 will not be found.
    strName.Format(L"%ld", static_cast<long>(dwUserID));
    return strName;
}

void CAccountMission::SetDialogKit(CAccountDialogKit* pDialogKit)
{
    m_pDialogKit = pDialogKit;
}

CAccountDialogKit& CAccountMission::Kit()
{
    return m_pDialogKit != nullptr ? *m_pDialogKit : LobbyDialogKit();
}

// ---------------------------------------------------------------------------------------
// The dialogs.

void CAccountMission::OpenLogonDialog()
{
    // Counts calls, not openings: it also rises when no dialog can be made or a running job keeps
    // the dialog from being shown.
    ++m_uLogonDialogRequests;
    if (m_pDlgAccountLogon == nullptr)
        m_pDlgAccountLogon = Kit().CreateLogonDialog();
    if (m_pDlgAccountLogon == nullptr)
        return;
    CWnd* pWnd = m_pDlgAccountLogon->GetDialogWnd();
    // The dialog object and its window are separate: an object from an earlier call is reused, and
    // the window is created only if it has no handle yet.
    if (pWnd->m_hWnd == nullptr && !m_pDlgAccountLogon->CreateDialogWindow(AfxGetMainWnd()))
        return;
    if (!GetActiveStatus())
        ShowAndFront(pWnd);
    // The wizard steps aside: failures of later logons belong over the logon dialog.
    m_cbWizardDriving = 0;
    if (m_pDlgRegisterWizard != nullptr)
        HideWindow(m_pDlgRegisterWizard->GetDialogWnd());
}

void CAccountMission::ReopenLogonFromVerify()
{
    if (m_pDlgPhoneVerify != nullptr)
        HideWindow(m_pDlgPhoneVerify->GetDialogWnd());
    // Cleared before the logon dialog opens, because FailureOwner and ReleaseDrivingDialog would
    // otherwise still treat the verify dialog as the one in front.
    m_cbVerifyDriving = 0;
    // Leaving with a code request under way abandons it: the logon dialog shows only while
    // no job runs, and the answer would go to a dialog no longer shown.
    if (GetActiveStatus() && (m_cbMissionMode == MODE_VERIFY_CODE || m_cbMissionMode == MODE_VERIFY_SUBMIT))
        Conclude(false);
    OpenLogonDialog();
}

void CAccountMission::OpenRegisterWizard()
{
    // While this is set, ShowStartFailure and FailureOwner put their messages over the wizard
    // instead of the logon dialog.
    m_cbWizardDriving = 1;
    if (m_pDlgRegisterWizard == nullptr)
        m_pDlgRegisterWizard = Kit().CreateRegisterWizard();
    // The order of the tests matters: the object must exist before its handle is read, and a
    // window is created only when there is none.
    if (m_pDlgRegisterWizard == nullptr ||
        (m_pDlgRegisterWizard->GetDialogWnd()->m_hWnd == nullptr &&
         !m_pDlgRegisterWizard->CreateDialogWindow(AfxGetMainWnd())))
    {
        // The logon dialog hid itself for the wizard: without one it must come back.
        m_cbWizardDriving = 0;
        OpenLogonDialog();
        return;
    }
    ShowAndFront(m_pDlgRegisterWizard->GetDialogWnd());
    if (m_pDlgAccountLogon != nullptr)
        HideWindow(m_pDlgAccountLogon->GetDialogWnd());
}

void CAccountMission::OpenVerifyDialog(BYTE cbPurpose)
{
    // While this is set, failures are shown over the verify dialog, and ReleaseDrivingDialog does
    // not bring a hidden logon dialog back.
    m_cbVerifyDriving = 1;
    if (m_pDlgPhoneVerify == nullptr)
        m_pDlgPhoneVerify = Kit().CreatePhoneVerify();
    if (m_pDlgPhoneVerify == nullptr ||
        (m_pDlgPhoneVerify->GetDialogWnd()->m_hWnd == nullptr && !m_pDlgPhoneVerify->CreateDialogWindow(AfxGetMainWnd())))
    {
        m_cbVerifyDriving = 0;
        OpenLogonDialog();
        return;
    }
    m_pDlgPhoneVerify->SetPurpose(cbPurpose);
    m_pDlgPhoneVerify->UpdateCaption();
    ShowAndFront(m_pDlgPhoneVerify->GetDialogWnd());
    m_pDlgPhoneVerify->ResetInput();
    if (m_pDlgAccountLogon != nullptr)
        HideWindow(m_pDlgAccountLogon->GetDialogWnd());
}

void CAccountMission::DeleteLogonDialog()
{
    delete m_pDlgAccountLogon;
    m_pDlgAccountLogon = nullptr;
}

void CAccountMission::DeleteRegisterWizard()
{
    delete m_pDlgRegisterWizard;
    m_pDlgRegisterWizard = nullptr;
    // The flag goes with the dialog, so that later failures look for another owner.
    m_cbWizardDriving = 0;
}

void CAccountMission::DeletePhoneVerify()
{
    delete m_pDlgPhoneVerify;
    m_pDlgPhoneVerify = nullptr;
    m_cbVerifyDriving = 0;
}

void CAccountMission::SetLogonCaption(LPCWSTR pszCaption)
{
    if (m_pDlgAccountLogon != nullptr && m_pDlgAccountLogon->GetDialogWnd()->m_hWnd != nullptr)
        m_pDlgAccountLogon->GetDialogWnd()->SetWindowText(pszCaption);
}

void CAccountMission::OnUpdateFinished(bool bSuccess)
{
    // The outcome, good or bad, goes to the logon dialog, which decides how the logon proceeds;
    // without that dialog nothing happens.
    if (m_pDlgAccountLogon != nullptr)
        m_pDlgAccountLogon->PerformLogon(bSuccess);
}

// ---------------------------------------------------------------------------------------
// Starting.

bool CAccountMission::StartLogon(BYTE cbRememberPassword)
{
    if (!StartMission(MODE_LOGON))
        return false;
    // Stored only after the start succeeded, so a start refused because another job is running
    // cannot change what SaveUserRecord will do for that job.
    m_cbRememberPassword = cbRememberPassword;
    WCHAR szServer[ACCOUNT_SERVER_LEN] = {};
    if (m_pDlgAccountLogon != nullptr)
        m_pDlgAccountLogon->GetLogonServer(szServer);
    CGlobalServer().SetLastServerName(szServer);
    return true;
}

bool CAccountMission::StartRegister()
{
    if (!StartMission(MODE_REGISTER))
        return false;
    // A registration is never remembered: SaveUserRecord then writes its record with both secrets
    // empty.
    m_cbRememberPassword = 0;
    return true;
}

bool CAccountMission::StartAccountCheck()
{
    return StartMission(MODE_ACCOUNT_CHECK);
}

bool CAccountMission::StartVerifyCode()
{
    return StartMission(MODE_VERIFY_CODE);
}

bool CAccountMission::StartVerifySubmit()
{
    return StartMission(MODE_VERIFY_SUBMIT);
}

bool CAccountMission::StartNickCheck()
{
    return StartMission(MODE_NICK_CHECK);
}

bool CAccountMission::StartMission(BYTE cbMode)
{
    // This is the gate that keeps jobs from overlapping. A handler that wants to start a follow-up
    // job must therefore call Conclude first.
    if (GetActiveStatus())
        return false;
    // A mode without its dialog would have nothing to send.
    switch (cbMode)
    {
    case MODE_LOGON:
        if (m_pDlgAccountLogon == nullptr)
            return false;
        break;
    case MODE_REGISTER:
    case MODE_ACCOUNT_CHECK:
    case MODE_NICK_CHECK:
        if (m_pDlgRegisterWizard == nullptr)
            return false;
        break;
    default:
        if (m_pDlgPhoneVerify == nullptr)
            return false;
        break;
    }

    m_cbMissionMode = cbMode;
    m_nReconnects = 0;
    // The new number lets CheckOutlivedJob notice that the job which opened a check dialog has
    // been replaced by another.
    ++m_dwJob;
    m_wCodeRequestSub = 0;
    // A success left over from an earlier job would let OnLogonFinish save and announce a user
    // this job never received.
    m_bSuccessTaken = false;
    m_pszDeferredFailure = nullptr;
    WCHAR szServer[ACCOUNT_SERVER_LEN] = {};
    if (m_pDlgAccountLogon != nullptr)
        m_pDlgAccountLogon->GetLogonServer(szServer);
    CMissionManager* pManager = GetMissionManager();
    if (pManager != nullptr)
    {
        // The chosen server is handed over before activation. With no logon dialog the buffer
        // stays empty.
        pManager->SetCustomServer(szServer);
        // The second argument is false for a job's first link and true when OnEventMissionShut
        // links again.
        if (pManager->AvtiveMissionItem(this, false))
            return true;
    }
    // No link was started, so no event will follow to free the dialog; it has to be unlocked here,
    // before the message is shown.
    ReleaseDrivingDialog();
    ShowStartFailure(kStartFailed);
    return false;
}

void CAccountMission::ShowStartFailure(LPCWSTR pszText)
{
    switch (m_cbMissionMode)
    {
    case MODE_VERIFY_CODE:
    case MODE_VERIFY_SUBMIT:
        Kit().ShowMessage(m_pDlgPhoneVerify ? m_pDlgPhoneVerify->GetDialogWnd() : nullptr, pszText, MB_ICONERROR, 0);
        return;
    case MODE_ACCOUNT_CHECK:
    case MODE_NICK_CHECK:
        // The wizard shows the error itself while it drives; otherwise the logon dialog does, and
        // with neither a box without an owner is used.
        if (m_cbWizardDriving && m_pDlgRegisterWizard != nullptr)
            m_pDlgRegisterWizard->ShowErrorBox(pszText);
        else if (m_pDlgAccountLogon != nullptr)
            m_pDlgAccountLogon->ShowErrorMessage(pszText);
        else
            Kit().ShowMessage(nullptr, pszText, MB_ICONERROR, 0);
        return;
    default:
        if (m_cbWizardDriving && m_pDlgRegisterWizard != nullptr)
            Kit().ShowMessage(m_pDlgRegisterWizard->GetDialogWnd(), pszText, MB_ICONERROR, 0);
        else
            Kit().ShowMessage(m_pDlgAccountLogon ? m_pDlgAccountLogon->GetDialogWnd() : nullptr, pszText,
                              MB_ICONERROR, 0);
        return;
    }
}

void CAccountMission::ReleaseDrivingDialog()
{
    // Undoes only the lock that belongs to the current mode, so m_cbMissionMode must still hold
    // the finished job's mode when this runs.
    switch (m_cbMissionMode)
    {
    case MODE_LOGON:
        if (m_pDlgAccountLogon != nullptr)
        {
            m_pDlgAccountLogon->SetBusyStatus(false);
            // The identity check hides the dialog; a failure after it must bring it back.
            CWnd* pWnd = m_pDlgAccountLogon->GetDialogWnd();
            if (!m_cbVerifyDriving && pWnd->m_hWnd != nullptr && !pWnd->IsWindowVisible())
                pWnd->ShowWindow(SW_SHOW);
        }
        break;
    case MODE_REGISTER:
        if (m_pDlgRegisterWizard != nullptr)
            m_pDlgRegisterWizard->LockWizardButtons(false);
        break;
    case MODE_ACCOUNT_CHECK:
        if (m_pDlgRegisterWizard != nullptr)
            m_pDlgRegisterWizard->SetAccountChecking(false);
        break;
    case MODE_NICK_CHECK:
        if (m_pDlgRegisterWizard != nullptr)
            m_pDlgRegisterWizard->SetNickNameChecking(false);
        break;
    case MODE_VERIFY_CODE:
        if (m_pDlgPhoneVerify != nullptr)
            m_pDlgPhoneVerify->LockAccountInput(false);
        break;
    case MODE_VERIFY_SUBMIT:
        if (m_pDlgPhoneVerify != nullptr)
            m_pDlgPhoneVerify->LockCodeInput(false);
        break;
    default:
        break;
    }
}

CWnd* CAccountMission::FailureOwner()
{
    // The verify dialog comes before the wizard, and the wizard before the logon dialog. Flag and
    // pointer are both tested, since a flag alone gives no window.
    if (m_cbVerifyDriving && m_pDlgPhoneVerify != nullptr)
        return m_pDlgPhoneVerify->GetDialogWnd();
    if (m_cbWizardDriving && m_pDlgRegisterWizard != nullptr)
        return m_pDlgRegisterWizard->GetDialogWnd();
    return m_pDlgAccountLogon != nullptr ? m_pDlgAccountLogon->GetDialogWnd() : nullptr;
}

void CAccountMission::Conclude(bool bDelayed)
{
    // The timer is stopped first, so it cannot report a timeout for a job that is already over.
    m_ReplyDeadline.Disarm();
    if (CMissionManager* pManager = GetMissionManager())
        pManager->ConcludeMissionItem(this, bDelayed);
}

void CAccountMission::AwaitReply()
{
    // While a check dialog is up the player is the one awaited; the answer re-arms it.
    if (!m_bCheckOpen && GetActiveStatus())
        m_ReplyDeadline.Arm(GetReplyTimeout());
}

void CAccountMission::OnReplyTimeout()
{
    // A deadline that runs out after its job has ended is ignored.
    if (GetActiveStatus())
        FailJob(kShutFailed);
}

void CAccountMission::FailJob(LPCWSTR pszText)
{
    // The job ends before any box opens, so a reply that arrives while the box is up finds no
    // active job and is dropped by OnEventMissionRead.
    Conclude(false);
    if (m_bCheckOpen)
    {
        // A box now would stand beside the check, which still takes input for nothing.
        m_pszDeferredFailure = pszText;
        return;
    }
    ReleaseDrivingDialog();
    Kit().ShowMessage(FailureOwner(), pszText, MB_ICONERROR, 0);
}

bool CAccountMission::CheckOutlivedJob(DWORD dwJob)
{
    // Suppose job 7 opened the check. If 7 is still active, its answer may be used. If 7 failed
    // meanwhile, the number still matches and the failure FailJob put aside is shown now. If job 8
    // has started, the old answer is dropped silently, as the dialogs now belong to 8.
    if (m_dwJob == dwJob && GetActiveStatus())
        return false;
    if (m_dwJob == dwJob && m_pszDeferredFailure != nullptr)
    {
        LPCWSTR pszText = m_pszDeferredFailure;
        // Cleared before the box is shown, so the same failure cannot be reported twice.
        m_pszDeferredFailure = nullptr;
        ReleaseDrivingDialog();
        Kit().ShowMessage(FailureOwner(), pszText, MB_ICONERROR, 0);
    }
    return true;
}

// ---------------------------------------------------------------------------------------
// The connection.

bool CAccountMission::OnEventMissionLink(INT nErrorCode)
{
    // A link that could not be made ends the job at once; only a link lost later is tried again,
    // in OnEventMissionShut.
    if (nErrorCode != 0)
    {
        FailJob(kLinkFailed);
        return true;
    }
    switch (m_cbMissionMode)
    {
    case MODE_LOGON:
    case MODE_REGISTER:
        // The flags tell the server whether the player has already turned down an update:
        // OnUpdateNotice clears m_cbVersionCheck and starts the job afresh, which leads back here.
        return SendLogonRequest(m_cbVersionCheck ? LOGON_FLAGS_FIRST : LOGON_FLAGS_UPDATE_DECLINED);
    case MODE_ACCOUNT_CHECK:
        return SendAccountCheck();
    case MODE_NICK_CHECK:
        return SendNickCheck();
    case MODE_VERIFY_CODE:
        return SendVerifyCodeRequest();
    case MODE_VERIFY_SUBMIT:
        return SendVerifySubmit();
    default:
        return true;
    }
}

bool CAccountMission::OnEventMissionShut(BYTE cbShutReason)
{
    // Our own close (a concluded job) needs no answer.
    if (cbShutReason == SHUT_REASON_NORMAL)
        return true;
    CMissionManager* pManager = GetMissionManager();
    if (pManager != nullptr && m_nReconnects < MAX_RECONNECTS)
    {
        // The count covers the whole job and is reset only by StartMission, so a link that keeps
        // dropping cannot be retried forever. It rises before the attempt, and an attempt refused
        // outright ends the job even if tries are left.
        ++m_nReconnects;
        if (pManager->AvtiveMissionItem(this, true))
            return true;
    }
    FailJob(kShutFailed);
    return true;
}

const CWireDispatcher<CAccountMission>& CAccountMission::Replies()
{
    using Dispatcher = CWireDispatcher<CAccountMission>;
    // A new reply needs a row here and, if it belongs to certain modes only, a case in TakesReply,
    // whose default lets a sub through in any mode.
    static const Dispatcher::tagEntry kEntries[] = {
        {MDM_GP_LOGON, SUB_GP_RESET_CODE_RESULT, &CAccountMission::OnResetCodeReply},
        {MDM_GP_LOGON, SUB_GP_UNLOCK_CODE_RESULT, &CAccountMission::OnUnlockCodeReply},
        {MDM_GP_LOGON, SUB_GP_VERIFY_RESULT, &CAccountMission::OnVerifyReply},
        {MDM_GP_LOGON, SUB_GP_LOGON_SUCCESS, &CAccountMission::OnLogonSuccess},
        {MDM_GP_LOGON, SUB_GP_LOGON_FAILURE, &CAccountMission::OnLogonFailure},
        {MDM_GP_LOGON, SUB_GP_LOGON_FINISH, &CAccountMission::OnLogonFinish},
        {MDM_GP_LOGON, SUB_GP_SECURITY_CARD, &CAccountMission::OnSecurityCard},
        {MDM_GP_LOGON, SUB_GP_CHECK_ACCOUNTS_RESULT, &CAccountMission::OnAccountCheckReply},
        {MDM_GP_LOGON, SUB_GP_CHECK_NICKNAME_RESULT, &CAccountMission::OnNickNameCheckReply},
        {MDM_GP_LOGON, SUB_GP_IDENTITY_CHECK, &CAccountMission::OnIdentityCheck},
        {MDM_GP_LOGON, SUB_GP_UPDATE_NOTICE, &CAccountMission::OnUpdateNotice},
    };
    static const Dispatcher dispatcher(GetServerMessageTable(), WireReceiver::Client, kEntries);
    return dispatcher;
}

bool CAccountMission::OnEventMissionRead(TCP_Command Command, VOID* pData, WORD wDataSize)
{
    if (Command.wMainCmdID != MDM_GP_LOGON)
        return true;
    // Only an answer to our own request counts: a stray logon finish would otherwise
    // write a user record and announce a logon nobody made.
    if (!GetActiveStatus())
        return true;
    // A null pointer must not travel on with a size that promises data.
    if (pData == nullptr)
        wDataSize = 0;
    // Tested before dispatch, so a late answer to an earlier kind of job cannot reach a handler
    // and conclude the present one.
    if (!TakesReply(Command.wSubCmdID))
        return true;

    bool bResult = true;
    switch (Replies().Dispatch(*this, Command, pData, wDataSize, bResult))
    {
    case WireDispatchOutcome::Handled:
        return bResult;
    case WireDispatchOutcome::Refused:
        return OnRefusedReply(Command.wSubCmdID);
    case WireDispatchOutcome::NotHandled:
        break;
    }
    return true;
}

bool CAccountMission::TakesReply(WORD wSubCmdID) const
{
    switch (wSubCmdID)
    {
    case SUB_GP_RESET_CODE_RESULT:
        // The mode alone is not enough, as reset and unlock codes share it: a reset answer is
        // ignored while an unlock code is awaited. m_wCodeRequestSub is 0 until a request is made,
        // which matches neither.
        return m_cbMissionMode == MODE_VERIFY_CODE && m_wCodeRequestSub == SUB_GP_RESET_CODE;
    case SUB_GP_UNLOCK_CODE_RESULT:
        return m_cbMissionMode == MODE_VERIFY_CODE && m_wCodeRequestSub == SUB_GP_UNLOCK_CODE;
    case SUB_GP_VERIFY_RESULT:
        return m_cbMissionMode == MODE_VERIFY_SUBMIT;
    case SUB_GP_CHECK_ACCOUNTS_RESULT:
        return m_cbMissionMode == MODE_ACCOUNT_CHECK;
    case SUB_GP_CHECK_NICKNAME_RESULT:
        return m_cbMissionMode == MODE_NICK_CHECK;
    case SUB_GP_LOGON_SUCCESS:
    case SUB_GP_LOGON_FINISH:
    case SUB_GP_SECURITY_CARD:
    case SUB_GP_UPDATE_NOTICE:
        return m_cbMissionMode == MODE_LOGON || m_cbMissionMode == MODE_REGISTER;
    case SUB_GP_IDENTITY_CHECK:
        // Only a logon has an identity answer to give.
        return m_cbMissionMode == MODE_LOGON;
    default:
        // A refusal ends whatever job runs; other subs are nobody's.
        return true;
    }
}

bool CAccountMission::OnRefusedReply(WORD wSubCmdID)
{
    switch (wSubCmdID)
    {
    case SUB_GP_RESET_CODE_RESULT:
    case SUB_GP_UNLOCK_CODE_RESULT:
    case SUB_GP_VERIFY_RESULT:
    case SUB_GP_CHECK_NICKNAME_RESULT:
        // The server has answered: none other will come, so the dialog must not wait.
        Conclude(false);
        ReleaseDrivingDialog();
        return true;
    default:
        // The logon goes on: its next reply may still complete it.
        return true;
    }
}

// ---------------------------------------------------------------------------------------
// Requests.

bool CAccountMission::SendLogonRequest(BYTE cbLogonFlags)
{
    CMissionManager* pManager = GetMissionManager();
    BYTE cbBuffer[LOGON_REQUEST_BUFFER] = {};
    WORD wSubCmdID = 0;
    WORD wLength = 0;
    if (m_cbMissionMode == MODE_LOGON && m_pDlgAccountLogon != nullptr)
    {
        wLength = m_pDlgAccountLogon->BuildLogonRequest(cbBuffer, sizeof(cbBuffer), cbLogonFlags);
        // The dialog chooses which record it builds, and only the length comes back, so the sub
        // command is worked out from that.
        wSubCmdID = LogonSubOfLength(wLength);
        SetLogonCaption(kCaptionVerify);
    }
    else if (m_cbMissionMode == MODE_REGISTER && m_pDlgRegisterWizard != nullptr)
    {
        wLength = m_pDlgRegisterWizard->GetRegisterData(cbBuffer, sizeof(cbBuffer), cbLogonFlags);
        wSubCmdID = SUB_GP_REGISTER_ACCOUNTS;
    }
    // The length is checked before the buffer is handed on. A 0 sub or a 0 length means there is
    // no request, and nothing is sent.
    bool bSent = pManager != nullptr && wSubCmdID != 0 && wLength != 0 && wLength <= sizeof(cbBuffer) &&
                 pManager->SendData(MDM_GP_LOGON, wSubCmdID, cbBuffer, wLength);
    // Wiped whether or not the send worked, since the buffer held logon data. SecureZeroMemory is
    // used because a plain memset on a buffer that is not read again may be optimised away.
    SecureZeroMemory(cbBuffer, sizeof(cbBuffer));
    if (!bSent)
    {
        // Nothing went out, so no answer will come: the dialog must not wait for one.
        Conclude(false);
        ReleaseDrivingDialog();
        return false;
    }
    AwaitReply();
    return true;
}

bool CAccountMission::SendAccountCheck()
{
    CMissionManager* pManager = GetMissionManager();
    BYTE cbBuffer[LOGON_REQUEST_BUFFER] = {};
    WORD wLength = m_pDlgRegisterWizard ? m_pDlgRegisterWizard->GetAccountCheckData(cbBuffer, sizeof(cbBuffer)) : 0;
    // Length 0 stands both for a missing wizard and for a wizard with nothing to send. SendData
    // comes last, so it runs only once the manager and the length have passed.
    if (pManager == nullptr || wLength == 0 || wLength > sizeof(cbBuffer) ||
        !pManager->SendData(MDM_GP_LOGON, SUB_GP_CHECK_ACCOUNTS, cbBuffer, wLength))
    {
        Conclude(false);
        ReleaseDrivingDialog();
        return false;
    }
    // Armed only after a successful send; the failing path above has already concluded the job.
    AwaitReply();
    return true;
}

bool CAccountMission::SendNickCheck()
{
    CMissionManager* pManager = GetMissionManager();
    BYTE cbBuffer[LOGON_REQUEST_BUFFER] = {};
    WORD wLength = m_pDlgRegisterWizard ? m_pDlgRegisterWizard->GetNickNameCheckData(cbBuffer, sizeof(cbBuffer)) : 0;
    if (pManager == nullptr || wLength == 0 || wLength > sizeof(cbBuffer) ||
        !pManager->SendData(MDM_GP_LOGON, SUB_GP_CHECK_NICKNAME, cbBuffer, wLength))
    {
        Conclude(false);
        ReleaseDrivingDialog();
        return false;
    }
    AwaitReply();
    return true;
}

bool CAccountMission::SendVerifyCodeRequest()
{
    CMissionManager* pManager = GetMissionManager();
    BYTE cbBuffer[LOGON_REQUEST_BUFFER] = {};
    // The start value is neither known purpose, so without a dialog the sub command becomes 0 and
    // the request fails. Purpose 0 asks for a reset code, 1 for an unlock code, and 2, for
    // example, is refused.
    BYTE cbPurpose = 0xFF;
    WORD wLength = m_pDlgPhoneVerify ? m_pDlgPhoneVerify->GetCodeRequest(cbBuffer, cbPurpose) : 0;
    WORD wSubCmdID = cbPurpose == 0 ? SUB_GP_RESET_CODE : cbPurpose == 1 ? SUB_GP_UNLOCK_CODE : 0;
    // Noted before the send, because TakesReply compares the answer with it.
    m_wCodeRequestSub = wSubCmdID;
    if (pManager == nullptr || wSubCmdID == 0 || wLength == 0 || wLength > sizeof(cbBuffer) ||
        !pManager->SendData(MDM_GP_LOGON, wSubCmdID, cbBuffer, wLength))
    {
        Conclude(false);
        ReleaseDrivingDialog();
        return false;
    }
    AwaitReply();
    return true;
}

bool CAccountMission::SendVerifySubmit()
{
    CMissionManager* pManager = GetMissionManager();
    BYTE cbBuffer[LOGON_REQUEST_BUFFER] = {};
    WORD wLength = m_pDlgPhoneVerify ? m_pDlgPhoneVerify->GetVerifyRequest(cbBuffer) : 0;
    if (pManager == nullptr || wLength == 0 || wLength > sizeof(cbBuffer) ||
        !pManager->SendData(MDM_GP_LOGON, SUB_GP_VERIFY_SUBMIT, cbBuffer, wLength))
    {
        Conclude(false);
        ReleaseDrivingDialog();
        return false;
    }
    AwaitReply();
    return true;
}

// ---------------------------------------------------------------------------------------
// Replies.

bool CAccountMission::OnResetCodeReply(const CWireMessage& message)
{
    // The job is concluded before the dialog sees the result, so the dialog is free to start
    // another job from its handler; StartMission would refuse while this one is active. The other
    // single-answer handlers below keep the same order.
    Conclude(false);
    return m_pDlgPhoneVerify != nullptr ? m_pDlgPhoneVerify->OnResetCodeResult(message) : true;
}

bool CAccountMission::OnUnlockCodeReply(const CWireMessage& message)
{
    Conclude(false);
    return m_pDlgPhoneVerify != nullptr ? m_pDlgPhoneVerify->OnUnlockCodeResult(message) : true;
}

bool CAccountMission::OnVerifyReply(const CWireMessage& message)
{
    Conclude(false);
    return m_pDlgPhoneVerify != nullptr ? m_pDlgPhoneVerify->OnVerifyResult(message) : true;
}

bool CAccountMission::OnAccountCheckReply(const CWireMessage& message)
{
    Conclude(false);
    return m_pDlgRegisterWizard != nullptr ? m_pDlgRegisterWizard->OnAccountCheckResult(message) : true;
}

bool CAccountMission::OnNickNameCheckReply(const CWireMessage& message)
{
    Conclude(false);
    return m_pDlgRegisterWizard != nullptr ? m_pDlgRegisterWizard->OnNickNameCheckResult(message) : true;
}

bool CAccountMission::OnLogonSuccess(const CWireMessage& message)
{
    CGlobalUserInfo* pUserInfo = CGlobalUserInfo::GetInstance();
    if (pUserInfo == nullptr)
        return true;
    const tagLogonReplyInfo reply = message.Head<tagLogonReplyInfo>();

    tagGlobalUserData* pUserData = pUserInfo->GetGlobalUserData();
    pUserData->wFaceID = reply.wFaceID;
    pUserData->dwUserID = reply.dwUserID;
    pUserData->dwGameID = reply.dwGameID;
    pUserData->dwCustomID = reply.dwCustomID;
    pUserData->dwScoreExtra = reply.dwScoreExtra;
    pUserData->dwReserve1 = reply.dwReserve1;
    pUserData->dwReserve2 = reply.dwReserve2;
    pUserData->lUserScore = reply.lUserScore;
    pUserData->lUserInsure = reply.lUserInsure;
    pUserData->dwInsurePassUnset = reply.dwInsurePassUnset;
    pUserData->cbGender = reply.cbGender;
    pUserData->cbMachineBound = reply.cbMachineBound;
    pUserData->cbPhoneMember = reply.cbPhoneMember;
    message.FieldText(pUserData->szMobilePhone, WIRE_FIELD(tagLogonReplyInfo, szMobilePhone));
    message.FieldText(pUserData->szAccounts, WIRE_FIELD(tagLogonReplyInfo, szAccounts));
    message.FieldText(pUserData->szPassToken, WIRE_FIELD(tagLogonReplyInfo, szPassToken));
    message.FieldText(pUserData->szNickName, WIRE_FIELD(tagLogonReplyInfo, szNickName));
    message.FieldText(pUserData->szCustomFaceURL, WIRE_FIELD(tagLogonReplyInfo, szCustomFaceURL));
    pUserData->dwRebateSwitch = reply.dwRebateSwitch;
    pUserData->lRebateUnit = reply.lRebateUnit;
    if (CParameterGlobal* pParameter = CParameterGlobal::GetInstance())
        pParameter->bShowLoadWords = reply.cbShowLoadWords != 0 ? 1 : 0;

    // The typed extras behind the fixed part (the rule keeps the whole message in a frame).
    CDescribeReader reader(message.Data() + sizeof(tagLogonReplyInfo),
                           static_cast<WORD>(message.Size() - sizeof(tagLogonReplyInfo)));
    // Each pass starts from a zeroed describe, and type 0 ends the loop. Items of an unknown type,
    // or of a size that does not fit, are passed over without ending it.
    for (;;)
    {
        tagIPCDataDescribe describe{};
        const BYTE* pcbItem = static_cast<const BYTE*>(reader.GetNextData(describe));
        if (describe.wDataDescribe == 0)
            break;
        // The first byte is the member order and the rest the member data. Demanding the exact
        // size keeps the copy within both the item and the destination.
        if (describe.wDataDescribe == DTP_GP_MEMBER_INFO && describe.wDataSize == 1 + sizeof(pUserData->cbMemberData))
        {
            pUserData->cbMemberOrder = pcbItem[0];
            std::memcpy(pUserData->cbMemberData, pcbItem + 1, sizeof(pUserData->cbMemberData));
        }
        else if (describe.wDataDescribe == DTP_GP_UNDER_WRITE && describe.wDataSize <= sizeof(pUserData->szUnderWrite))
        {
            constexpr size_t cchUnderWrite = sizeof(pUserData->szUnderWrite) / sizeof(WCHAR);
            std::memset(pUserData->szUnderWrite, 0, sizeof(pUserData->szUnderWrite));
            if (describe.wDataSize > 0)
                std::memcpy(pUserData->szUnderWrite, pcbItem, describe.wDataSize);
            // The byte count is rounded up to whole characters: 6 bytes give 7 / 2 = 3 and 5 bytes
            // give 6 / 2 = 3, so the terminator goes to index 3 in both cases. A text that fills
            // the array would put it one past the end, so its last character is overwritten
            // instead.
            size_t cchCopied = (describe.wDataSize + 1u) / sizeof(WCHAR);
            pUserData->szUnderWrite[cchCopied < cchUnderWrite ? cchCopied : cchUnderWrite - 1] = L'\0';
        }
    }

    // Set once the user data is filled in; OnLogonFinish refuses to complete the job without it.
    m_bSuccessTaken = true;
    if (pUserData->dwCustomID != 0)
        Kit().PreLoadCustomFace(pUserData->dwUserID, pUserData->dwCustomID, pUserData->szCustomFaceURL);
    if (m_cbMissionMode == MODE_LOGON)
        SetLogonCaption(kCaptionList);
    return true;
}

bool CAccountMission::OnLogonFailure(const CWireMessage& message)
{
    const DWORD dwResultCode = message.Head<tagLogonFailureHead>().dwResultCode;
    // Code and text are taken out of the message first, so nothing after Conclude or the boxes
    // depends on it.
    const std::wstring text = message.TailText();

    Conclude(false);
    ReleaseDrivingDialog();
    if (!text.empty())
    {
        // With the verify dialog in front, the text is shown there and the method ends, so a
        // repeated unlock result does not open and reset that dialog again.
        if (m_cbVerifyDriving && m_pDlgPhoneVerify != nullptr)
        {
            Kit().ShowMessage(m_pDlgPhoneVerify->GetDialogWnd(), text.c_str(), MB_ICONERROR, 0);
            return true;
        }
        Kit().ShowMessage(FailureOwner(), text.c_str(), MB_ICONERROR, kFailureElapse);
    }
    // Reached with or without a text. The verify dialog opens only after the box has returned,
    // with 1 as its purpose.
    if (dwResultCode == LOGON_RESULT_UNLOCK_MACHINE)
        OpenVerifyDialog(1);
    return true;
}

bool CAccountMission::OnLogonFinish(const CWireMessage& message)
{
    // Without the user's record there is nobody to log on or remember.
    if (!m_bSuccessTaken)
    {
        FailJob(kShutFailed);
        return true;
    }
    m_ReplyDeadline.Disarm();
    const tagLogonFinish finish = message.Head<tagLogonFinish>();
    if (CParameterGlobal* pParameter = CParameterGlobal::GetInstance())
    {
        pParameter->wMissionCloseDelay = finish.wMissionCloseDelay;
        pParameter->wReserveDelay = finish.wReserveDelay;
    }
    // Has to come before ConcludeLogon, which deletes the logon dialog that the password to
    // remember is read from.
    SaveUserRecord();
    // A logon is concluded here; for a registration the wizard is told of the success, and this
    // method itself leaves the job open.
    if (m_cbMissionMode == MODE_LOGON)
        ConcludeLogon();
    else if (m_pDlgRegisterWizard != nullptr)
        m_pDlgRegisterWizard->OnRegisterSuccess();
    return true;
}

bool CAccountMission::OnSecurityCard(const CWireMessage& message)
{
    if (m_bCheckOpen)
        return true;
    // The check dialog runs while events still arrive, so the job may end or be replaced before it
    // returns. The number kept here shows which job the answer belongs to.
    const DWORD dwJob = m_dwJob;
    // The time the player takes over the dialog must not count as the server's silence.
    m_ReplyDeadline.Disarm();
    m_bCheckOpen = true;
    const INT_PTR nAnswer = Kit().RunSecurityCard(message.Head<DWORD>());
    m_bCheckOpen = false;
    // Must come before the answer is used: an OK given for a dead job would otherwise send a logon
    // request on behalf of another one.
    if (CheckOutlivedJob(dwJob))
        return true;
    // The whole logon request is built and sent again, with flags that mark it as following the
    // card check; SendLogonRequest also arms the deadline again.
    if (nAnswer == IDOK)
        return SendLogonRequest(LOGON_FLAGS_AFTER_CARD);
    Conclude(true);
    // Giving up the card ends this logon; the user may start another.
    ReleaseDrivingDialog();
    return true;
}

bool CAccountMission::OnIdentityCheck(const CWireMessage&)
{
    // A server that asks again (on a link made again meanwhile) gets the one open check's answer.
    if (m_bCheckOpen)
        return true;
    const DWORD dwJob = m_dwJob;
    m_ReplyDeadline.Disarm();
    // ReleaseDrivingDialog, or the refusal branch below, shows the dialog again if the logon does
    // not go through.
    if (m_pDlgAccountLogon != nullptr)
        HideWindow(m_pDlgAccountLogon->GetDialogWnd());
    WCHAR szIdCard[ACCOUNT_IDCARD_LEN] = {};
    m_bCheckOpen = true;
    const INT_PTR nAnswer = Kit().RunIdentityCheck(szIdCard);
    m_bCheckOpen = false;
    if (CheckOutlivedJob(dwJob))
    {
        SecureZeroMemory(szIdCard, sizeof(szIdCard));
        return true;
    }
    if (nAnswer != IDOK)
    {
        if (m_pDlgAccountLogon != nullptr)
        {
            m_pDlgAccountLogon->SetBusyStatus(false);
            ShowAndFront(m_pDlgAccountLogon->GetDialogWnd());
        }
        Conclude(true);
        return true;
    }
    // Ends the text whatever the check dialog wrote, so that the request builder cannot read past
    // the array.
    szIdCard[ACCOUNT_IDCARD_LEN - 1] = L'\0';
    CMissionManager* pManager = GetMissionManager();
    if (m_pDlgAccountLogon == nullptr || pManager == nullptr)
    {
        // Nothing to build the answer with: no answer can come.
        SecureZeroMemory(szIdCard, sizeof(szIdCard));
        FailJob(kShutFailed);
        return true;
    }
    BYTE cbBuffer[LOGON_REQUEST_BUFFER] = {};
    WORD wLength = m_pDlgAccountLogon->BuildIdCardLogonRequest(cbBuffer, sizeof(cbBuffer), szIdCard);
    // A length beyond the buffer is treated like no record at all, and the empty form is sent.
    if (wLength > sizeof(cbBuffer))
        wLength = 0;
    // The WeChat request has no identity form: its answer goes out as an empty sub 2.
    WORD wSubCmdID = wLength == sizeof(tagLogonGameIdRequest) ? SUB_GP_LOGON_GAMEID : SUB_GP_LOGON_ACCOUNTS;
    bool bSent = wLength != 0 ? pManager->SendData(MDM_GP_LOGON, wSubCmdID, cbBuffer, wLength)
                              : pManager->SendData(MDM_GP_LOGON, SUB_GP_LOGON_ACCOUNTS);
    SecureZeroMemory(cbBuffer, sizeof(cbBuffer));
    SecureZeroMemory(szIdCard, sizeof(szIdCard));
    // Not sent (a link being made again): that link's request asks anew. Either way the
    // server owes an answer now.
    AwaitReply();
    return bSent;
}

bool CAccountMission::OnUpdateNotice(const CWireMessage& message)
{
    const tagLogonUpdateNotice notice = message.Head<tagLogonUpdateNotice>();
    // Concluded before the question, since both Start methods below refuse to run while a job is
    // active.
    Conclude(false);
    // Only this pair gives the player a choice. A compulsory update, or any other advice value,
    // goes straight to the download, as does answering Yes.
    if (notice.cbMustUpdate == 0 && notice.cbAdviceUpdate == 1)
    {
        int nAnswer = Kit().ShowMessage(AfxGetMainWnd(), kUpdateAdvice, MB_YESNO | MB_ICONINFORMATION, 0);
        if (nAnswer != IDYES)
        {
            // The restarted job's request then carries LOGON_FLAGS_UPDATE_DECLINED.
            m_cbVersionCheck = 0;
            // A declined update lets the same job go on; a registration stays one.
            if (m_cbMissionMode == MODE_REGISTER)
                StartRegister();
            else
                StartLogon(m_cbRememberPassword);
            return true;
        }
    }
    // The driving dialog is not released here; the logon is taken up again through
    // OnUpdateFinished.
    Kit().QueueLobbyDownload();
    return true;
}

// ---------------------------------------------------------------------------------------
// Finishing.

void CAccountMission::SaveUserRecord()
{
    CGlobalUserInfo* pUserInfo = CGlobalUserInfo::GetInstance();
    if (pUserInfo == nullptr)
        return;
    const tagGlobalUserData* pUserData = pUserInfo->GetGlobalUserData();
    // Set before the record is judged, so the running program knows the choice even when nothing
    // is written to the registry.
    if (CParameterGlobal* pParameter = CParameterGlobal::GetInstance())
        pParameter->bRememberPassword = m_cbRememberPassword;
    // A record nobody could pick in the logon dialog again.
    if (pUserData->dwUserID == 0 || pUserData->szAccounts[0] == L'\0')
        return;

    CKivRegKey userInfoKey;
    if (!userInfoKey.OpenRegKey(kUserInfoKey, true))
        return;
    // Written in the parent key, apart from the per-user key opened next: if that one cannot be
    // opened, the last user id is already stored.
    userInfoKey.WriteValue(L"LastUserID", pUserData->dwUserID);

    CKivRegKey userKey;
    if (!userKey.OpenRegKey(kUserInfoKey, RememberedUserKeyName(pUserData->dwUserID), true))
        return;
    // The longest 32-bit id, 4294967295, takes 10 characters and a terminator. An id of 0 is
    // stored as an empty text, not as "0".
    WCHAR szGameID[16] = {};
    if (pUserData->dwGameID != 0)
        swprintf(szGameID, 16, L"%lu", static_cast<unsigned long>(pUserData->dwGameID));

    // Both secrets are kept only for a player who asked to be remembered; otherwise the
    // empty texts remove what an earlier logon kept. A refused protection leaves the stored
    // form empty: the secret is then not remembered.
    WCHAR szPassword[ACCOUNT_PASSWORD_LEN] = {};
    // Only the value 1 counts as consent. The password comes from the dialog, as the user data
    // filled by OnLogonSuccess holds the token but no password.
    if (m_cbRememberPassword == 1 && m_pDlgAccountLogon != nullptr)
        m_pDlgAccountLogon->GetLogonPassword(szPassword);

    userKey.WriteValue(L"FaceID", pUserData->wFaceID);
    // Seconds since 1970, cut to 32 bits to fit the registry value.
    userKey.WriteValue(L"AcitveTimeToken", static_cast<DWORD>(std::time(nullptr)));
    userKey.WriteString(L"GameID", szGameID);
    userKey.WriteString(L"UserAccount", pUserData->szAccounts);
    WriteRememberedSecrets(userKey, szPassword, m_cbRememberPassword == 1 ? pUserData->szPassToken : L"");
    SecureZeroMemory(szPassword, sizeof(szPassword));
}

void CAccountMission::WriteRememberedSecrets(CKivRegKey& userKey, LPCWSTR pszPassword, LPCWSTR pszPassToken)
{
    WCHAR szStoredPassword[CProtectedText::MAX_STORED] = {};
    WCHAR szStoredToken[CProtectedText::MAX_STORED] = {};
    CProtectedText::Protect(pszPassword, szStoredPassword, CProtectedText::MAX_STORED);
    CProtectedText::Protect(pszPassToken, szStoredToken, CProtectedText::MAX_STORED);
    // Both values are written on each call, so the stored password and token always come from the
    // same logon.
    userKey.WriteString(L"UserPassword", szStoredPassword);
    userKey.WriteString(L"UserPassToken", szStoredToken);
}

void CAccountMission::ConcludeLogon()
{
    // The verify dialog is not deleted here; the destructor takes care of it.
    DeleteLogonDialog();
    DeleteRegisterWizard();
    std::wstring home = CLobbyUnits::GetSiteAddress().GetString();
    home += L"/Index.html";
    Kit().OpenHomePage(home.c_str());
    Conclude(false);
    // With no mode set, a successful link event that still arrives sends nothing.
    m_cbMissionMode = MODE_NONE;
    // Announced last, so listeners find the dialogs gone, the record saved and the job concluded.
    if (CLobbyEventHub* pEventHub = CLobbyEventHub::GetInstance())
        pEventHub->SendLobbyEvent(LOBBY_EVENT_LOGON, 0);
}
