#include <winsock2.h>
#include <windows.h>

#include "lobby/account/DlgLogonPassword.h"

#include "lobby-controls/mission/IpServerSocket.h"
#include "lobby-controls/userlist/UserItemElement.h"
#include "lobby/account/UserCenterLink.h"
#include "platform-data/groundwork/GlobalUserInfo.h"
#include "platform-data/groundwork/ParameterGlobal.h"
#include "platform/keel/KivEncrypt.h"
#include "shared/UserCenterRecords.h"

#include <cwchar>

CDlgLogonPassword::CDlgLogonPassword() : CUserCenterPage(IDD_DLG_LOGON_PASSWORD, L"登录密码修改")
{
}

CDlgLogonPassword::~CDlgLogonPassword()
{
    Wipe();
}

void CDlgLogonPassword::Wipe()
{
    ::SecureZeroMemory(m_szOld, sizeof(m_szOld));
    ::SecureZeroMemory(m_szNew, sizeof(m_szNew));
}

CPasswordControl& CDlgLogonPassword::Box(int nID)
{
    return nID == IDC_PASS_OLD ? m_pcOld : nID == IDC_PASS_NEW ? m_pcNew : m_pcConfirm;
}

BOOL CDlgLogonPassword::OnInitDialog()
{
    CUserCenterPage::OnInitDialog();
    m_pcOld.SubclassDlgItem(IDC_PASS_OLD, this);
    m_pcNew.SubclassDlgItem(IDC_PASS_NEW, this);
    m_pcConfirm.SubclassDlgItem(IDC_PASS_CONFIRM, this);
    m_btModify.SubclassDlgItem(IDC_PASS_MODIFY, this);
    const int L = IDC_CENTER_LABEL_FIRST + 30;
    PlaceItems({{20, 40, 80, 16}, {104, 36, 180, 24}, {20, 74, 80, 16}, {104, 70, 180, 24}, {20, 108, 80, 16},
                {104, 104, 180, 24}, {204, 140, 80, 22}},
               {L, IDC_PASS_OLD, L + 1, IDC_PASS_NEW, L + 2, IDC_PASS_CONFIRM, IDC_PASS_MODIFY});
    return FALSE;
}

BOOL CDlgLogonPassword::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) == IDC_PASS_MODIFY)
    {
        SubmitPassword();
        return TRUE;
    }
    return CUserCenterPage::OnCommand(wParam, lParam);
}

// Enter walks old, new, confirmation, then submits; an empty box keeps the focus.
void CDlgLogonPassword::OnEnterKey(HWND hWnd)
{
    HWND hBox = hWnd;
    while (hBox != nullptr && ::GetParent(hBox) != m_hWnd)
        hBox = ::GetParent(hBox);
    if (hBox == nullptr)
        return;
    const int nID = ::GetDlgCtrlID(hBox);
    if (nID != IDC_PASS_OLD && nID != IDC_PASS_NEW && nID != IDC_PASS_CONFIRM)
        return;
    WCHAR szText[CPasswordControl::LEN_PASSWORD] = {};
    Box(nID).GetUserPassword(szText);
    const bool bEmpty = szText[0] == 0;
    ::SecureZeroMemory(szText, sizeof(szText));
    if (bEmpty)
        return;
    if (nID == IDC_PASS_OLD)
        m_pcNew.SetFocus();
    else if (nID == IDC_PASS_NEW)
        m_pcConfirm.SetFocus();
    else
        SubmitPassword();
}

bool CDlgLogonPassword::CheckInput(LPCWSTR pszOld, LPCWSTR pszNew, LPCWSTR pszConfirm)
{
    WCHAR szOldMd5[33] = {};
    bool bOldRight = pszOld[0] != 0 && CKivEncrypt::MD5Encrypt(pszOld, szOldMd5);
    if (bOldRight)
    {
        CGlobalUserInfo* pUserInfo = CGlobalUserInfo::GetInstance();
        bOldRight = pUserInfo != nullptr &&
            ::CompareStringOrdinal(szOldMd5, -1, pUserInfo->GetGlobalUserData()->szPassToken, -1, TRUE) == CSTR_EQUAL;
    }
    if (!bOldRight)
    {
        ShowError(kWrongOld, 0);
        m_pcOld.SetFocus();
        return false;
    }
    if (std::wcscmp(pszNew, pszConfirm) != 0)
    {
        ShowError(kMismatch, 0);
        m_pcNew.SetFocus();
        return false;
    }
    WCHAR szDescribe[128] = {};
    if (!CUserItemElement::EfficacyPassword(pszNew, szDescribe, ARRAYSIZE(szDescribe)))
    {
        ShowError(szDescribe, 0);
        m_pcNew.SetFocus();
        return false;
    }
    if (std::wcscmp(pszNew, pszOld) == 0)
    {
        ShowError(kSameAsOld, 0);
        m_pcNew.SetUserPassword(L"");
        m_pcConfirm.SetUserPassword(L"");
        m_pcNew.SetFocus();
        return false;
    }
    return true;
}

bool CDlgLogonPassword::SubmitPassword()
{
    if (IsRequestRunning())
        return false;
    WCHAR szOld[CPasswordControl::LEN_PASSWORD] = {};
    WCHAR szNew[CPasswordControl::LEN_PASSWORD] = {};
    WCHAR szConfirm[CPasswordControl::LEN_PASSWORD] = {};
    m_pcOld.GetUserPassword(szOld);
    m_pcNew.GetUserPassword(szNew);
    m_pcConfirm.GetUserPassword(szConfirm);
    const bool bAccepted = CheckInput(szOld, szNew, szConfirm);
    if (bAccepted)
    {
        m_cbPending = 1;
        ::lstrcpynW(m_szOld, szOld, ARRAYSIZE(m_szOld));
        ::lstrcpynW(m_szNew, szNew, ARRAYSIZE(m_szNew));
    }
    ::SecureZeroMemory(szOld, sizeof(szOld));
    ::SecureZeroMemory(szNew, sizeof(szNew));
    ::SecureZeroMemory(szConfirm, sizeof(szConfirm));
    return bAccepted && StartRequest(kTimeoutText, kBrokenText);
}

void CDlgLogonPassword::EnableInputs(bool bEnable)
{
    EnableItems({IDC_PASS_MODIFY}, bEnable);
    // Every way out of a request ends in the reset.
    if (bEnable)
    {
        Wipe();
        Reset();
    }
}

void CDlgLogonPassword::Reset()
{
    EnableItems({IDC_PASS_MODIFY}, true);
    m_pcOld.SetUserPassword(L"");
    m_pcNew.SetUserPassword(L"");
    m_pcConfirm.SetUserPassword(L"");
}

void CDlgLogonPassword::SendRequest()
{
    CGlobalUserInfo* pUserInfo = CGlobalUserInfo::GetInstance();
    if (pUserInfo == nullptr)
        return;
    tagModifyLogonPass request = {};
    request.dwUserID = pUserInfo->GetGlobalUserData()->dwUserID;
    request.dwClientAddr = CIpServerSocket::s_dwMyIp;
    if (CKivEncrypt::MD5Encrypt(m_szNew, request.szNewPassword) && CKivEncrypt::MD5Encrypt(m_szOld, request.szOldPassword))
        GetOwnMissionManager().SendData(MDM_GP_USER_SERVICE, SUB_GP_MODIFY_LOGON_PASS, &request, sizeof(request));
    ::SecureZeroMemory(&request, sizeof(request));
    // The new one stays until the answer: the remembered password may take it.
    ::SecureZeroMemory(m_szOld, sizeof(m_szOld));
}

void CDlgLogonPassword::OnOperateResult(WORD wSubCmd, DWORD, const std::wstring& strText)
{
    EndRequest();
    const bool bSuccess = wSubCmd == SUB_GP_OPERATE_SUCCESS;
    if (bSuccess && m_cbPending != 0)
    {
        WCHAR szNewMd5[33] = {};
        CGlobalUserInfo* pUserInfo = CGlobalUserInfo::GetInstance();
        if (pUserInfo != nullptr && CKivEncrypt::MD5Encrypt(m_szNew, szNewMd5))
        {
            ::lstrcpynW(pUserInfo->GetGlobalUserData()->szPassToken, szNewMd5, 33);
            CParameterGlobal* pParameter = CParameterGlobal::GetInstance();
            if (pParameter != nullptr && pParameter->bRememberPassword != 0)
                RememberChangedPassword(m_szNew, szNewMd5);
        }
        ::SecureZeroMemory(szNewMd5, sizeof(szNewMd5));
    }
    Wipe();
    ShowResultText(bSuccess, strText);
    Reset();
    if (m_cbPending != 0)
        m_pcOld.SetFocus();
}
