#include <winsock2.h>
#include <windows.h>

#include "lobby/account/DlgCompleteBank.h"

#include "lobby-controls/information/Information.h"
#include "lobby-controls/mission/IpServerSocket.h"
#include "platform-data/groundwork/GlobalUserInfo.h"
#include "platform/keel/KivEncrypt.h"
#include "platform/wirebox/Wirebox.h"
#include "shared/ServerMessageTable.h"

#include <cstring>

namespace
{
constexpr int kWindowWidth = 320;
constexpr int kBodyHeight = 130;
} // namespace

CDlgCompleteBank::CDlgCompleteBank(CWnd* pParentWnd) : CSkinDialog(IDD_DLG_COMPLETE_BANK, pParentWnd)
{
}

CDlgCompleteBank::~CDlgCompleteBank()
{
    // The password's digest does not outlive the dialog.
    ::SecureZeroMemory(&m_Request, sizeof(m_Request));
}

BOOL CDlgCompleteBank::OnInitDialog()
{
    CSkinDialog::OnInitDialog();
    SetWindowText(L"设置仓库密码");

    m_edPassword.SubclassDlgItem(IDC_BANK_PASS, this);
    m_edConfirm.SubclassDlgItem(IDC_BANK_PASS_CONFIRM, this);
    m_btOK.SubclassDlgItem(IDOK, this);
    m_btCancel.SubclassDlgItem(IDCANCEL, this);

    // In pixels below the skinned caption, as the other account dialogs place theirs.
    const tagEncircleInfo& frame = m_SkinAttribute.m_EncircleInfoFrame;
    const int yTop = frame.nTBorder + 20;
    SetWindowPos(nullptr, 0, 0, kWindowWidth, frame.nTBorder + kBodyHeight, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    struct { int nID; int x, y, cx, cy; } const places[] = {
        {IDC_BANK_LABEL_PASS, 30, yTop + 4, 80, 16},
        {IDC_BANK_PASS, 116, yTop, 160, 22},
        {IDC_BANK_LABEL_CONFIRM, 30, yTop + 38, 80, 16},
        {IDC_BANK_PASS_CONFIRM, 116, yTop + 34, 160, 22},
        {IDOK, 80, yTop + 74, 75, 26},
        {IDCANCEL, 170, yTop + 74, 75, 26},
    };
    for (const auto& place : places)
        if (HWND hItem = ::GetDlgItem(m_hWnd, place.nID))
            ::SetWindowPos(hItem, nullptr, place.x, place.y, place.cx, place.cy, SWP_NOZORDER | SWP_NOACTIVATE);
    CenterWindow();
    m_edPassword.SetFocus();
    return FALSE;
}

void CDlgCompleteBank::OnOK()
{
    SubmitPassword();
}

bool CDlgCompleteBank::CheckInput(const CString& strPassword, const CString& strConfirm)
{
    LPCWSTR pszRefusal = nullptr;
    CEdit* pField = &m_edPassword;
    if (strPassword.GetLength() < kMinChars)
        pszRefusal = kTooShort;
    else if (strPassword.GetLength() > kMaxChars)
        pszRefusal = kTooLong;
    else if (strPassword != strConfirm)
    {
        pszRefusal = kMismatch;
        pField = &m_edConfirm;
    }
    if (pszRefusal == nullptr)
        return true;
    ShowPrompt(pszRefusal);
    if (pField->m_hWnd != nullptr)
    {
        pField->SetFocus();
        pField->SetSel(0, -1);
    }
    return false;
}

bool CDlgCompleteBank::SubmitPassword()
{
    if (m_wPendingSub != 0)
        return false;
    CString strPassword;
    CString strConfirm;
    GetDlgItemText(IDC_BANK_PASS, strPassword);
    GetDlgItemText(IDC_BANK_PASS_CONFIRM, strConfirm);
    if (!CheckInput(strPassword, strConfirm))
        return false;

    CGlobalUserInfo* pUserInfo = CGlobalUserInfo::GetInstance();
    CMissionManager* pManager = GetMissionManager();
    if (pUserInfo == nullptr || pManager == nullptr)
        return false;
    ::SecureZeroMemory(&m_Request, sizeof(m_Request));
    m_Request.dwUserID = pUserInfo->GetGlobalUserData()->dwUserID;
    m_Request.dwClientAddr = CIpServerSocket::s_dwMyIp;
    if (!CKivEncrypt::MD5Encrypt(strPassword, m_Request.szInsurePass))
        return false;

    m_wPendingSub = SUB_GP_SET_INSURE_PASS;
    m_nRetries = 0;
    EnableInputs(false);
    if (!pManager->AvtiveMissionItem(this, false))
    {
        m_wPendingSub = 0;
        EnableInputs(true);
        return false;
    }
    return true;
}

void CDlgCompleteBank::EnableInputs(bool bEnable)
{
    for (int nID : {IDC_BANK_PASS, IDC_BANK_PASS_CONFIRM, IDOK})
        if (HWND hItem = ::GetDlgItem(m_hWnd, nID))
            ::EnableWindow(hItem, bEnable ? TRUE : FALSE);
}

void CDlgCompleteBank::EndRequest()
{
    m_wPendingSub = 0;
    EnableInputs(true);
    if (CMissionManager* pManager = GetMissionManager())
        if (GetActiveStatus())
            pManager->ConcludeMissionItem(this, true);
}

bool CDlgCompleteBank::OnEventMissionLink(INT nErrorCode)
{
    if (m_wPendingSub == 0)
        return true;
    CMissionManager* pManager = GetMissionManager();
    if (nErrorCode == 0)
    {
        if (m_wPendingSub == SUB_GP_SET_INSURE_PASS && pManager != nullptr)
            pManager->SendData(MDM_GP_USER_SERVICE, SUB_GP_SET_INSURE_PASS, &m_Request, sizeof(m_Request));
        else
            EndRequest();
        return true;
    }
    // Bounded: a gate that never answers must not keep the dialog waiting for ever.
    if (m_nRetries < kLinkRetries && pManager != nullptr)
    {
        ++m_nRetries;
        if (pManager->AvtiveMissionItem(this, true))
            return true;
    }
    EndRequest();
    ShowLinkBox(kLinkFailed);
    return true;
}

// The request is not sent again on its own on a new link: the user sees the break and may
// press OK again.
bool CDlgCompleteBank::OnEventMissionShut(BYTE cbShutReason)
{
    if (m_wPendingSub == 0 || cbShutReason == SHUT_REASON_NORMAL)
        return true;
    EndRequest();
    ShowLinkBox(kLinkBroken);
    return true;
}

const CWireDispatcher<CDlgCompleteBank>& CDlgCompleteBank::Replies()
{
    using Dispatcher = CWireDispatcher<CDlgCompleteBank>;
    static const Dispatcher::tagEntry kEntries[] = {
        {MDM_GP_USER_SERVICE, SUB_GP_SET_INSURE_PASS_RESULT, &CDlgCompleteBank::OnSetPassResult},
    };
    static const Dispatcher dispatcher(GetServerMessageTable(), WireReceiver::Client, kEntries);
    return dispatcher;
}

// Every job of the manager hears every read: only the answer to this dialog's request is
// taken, and only while it waits for one.
bool CDlgCompleteBank::OnEventMissionRead(TCP_Command Command, VOID* pData, WORD wDataSize)
{
    if (Command.wMainCmdID != MDM_GP_USER_SERVICE || m_wPendingSub == 0)
        return true;
    bool bResult = true;
    Replies().Dispatch(*this, Command, pData, wDataSize, bResult);
    return true;
}

bool CDlgCompleteBank::OnSetPassResult(const CWireMessage& message)
{
    EndRequest();
    if (message.Head<tagSetInsurePassResult>().cbResultCode != 0)
    {
        ShowPrompt(kRefused);
        return true;
    }
    if (CGlobalUserInfo* pUserInfo = CGlobalUserInfo::GetInstance())
        pUserInfo->GetGlobalUserData()->dwInsurePassUnset = 0;
    if (m_hWnd != nullptr)
        EndDialog(IDOK);
    return true;
}

void CDlgCompleteBank::ShowPrompt(LPCWSTR pszText)
{
    ::MessageBoxW(m_hWnd, pszText, L"提示", MB_OK);
}

void CDlgCompleteBank::ShowLinkBox(LPCWSTR pszText)
{
    CInformation information(m_hWnd != nullptr ? this : nullptr);
    information.ShowMessageBox(pszText, MB_ICONERROR, 30);
}

bool RunCompleteBank(CMissionManager& missionManager)
{
    CDlgCompleteBank dialog;
    if (!missionManager.InsertMissionItem(&dialog))
        return false;
    const INT_PTR nResult = dialog.DoModal();
    missionManager.DeleteMissionItem(&dialog);
    return nResult == IDOK;
}
