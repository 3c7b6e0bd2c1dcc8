#include <winsock2.h>
#include <windows.h>

#include "lobby/account/DlgBindMachine.h"

#include "lobby-controls/mission/IpServerSocket.h"
#include "lobby-controls/userlist/UserItemElement.h"
#include "lobby/account/UserCenterLink.h"
#include "platform-data/groundwork/GlobalUserInfo.h"
#include "platform/keel/KivEncrypt.h"
#include "platform/keel/KivService.h"
#include "shared/UserCenterRecords.h"

// ---------------------------------------------------------------- CDlgCheckPassword

CDlgCheckPassword::CDlgCheckPassword() : CSkinDialog(IDD_DLG_CHECK_PASSWORD, nullptr)
{
}

CDlgCheckPassword::~CDlgCheckPassword()
{
    ::SecureZeroMemory(m_szPassword, sizeof(m_szPassword));
}

BOOL CDlgCheckPassword::OnInitDialog()
{
    CSkinDialog::OnInitDialog();
    SetWindowText(L"Quenby游戏");
    m_edPassword.SubclassDlgItem(IDC_CHECK_PASSWORD, this);
    m_btOK.SubclassDlgItem(IDOK, this);
    m_btCancel.SubclassDlgItem(IDCANCEL, this);
    m_edPassword.LimitText(kMaxChars);
    const tagEncircleInfo& frame = m_SkinAttribute.m_EncircleInfoFrame;
    SetWindowPos(nullptr, 0, 0, 218 + frame.nLBorder + frame.nRBorder, 106 + frame.nTBorder + frame.nBBorder,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    const struct
    {
        int nID;
        RECT rc;
    } places[] = {{IDC_CHECK_LABEL, {11, 12, 197, 16}}, {IDC_CHECK_PASSWORD, {11, 33, 197, 23}},
                  {IDOK, {51, 72, 75, 23}},             {IDCANCEL, {132, 72, 75, 23}}};
    for (const auto& place : places)
        if (HWND hItem = ::GetDlgItem(m_hWnd, place.nID))
            ::SetWindowPos(hItem, nullptr, frame.nLBorder + place.rc.left, frame.nTBorder + place.rc.top,
                           place.rc.right, place.rc.bottom, SWP_NOZORDER | SWP_NOACTIVATE);
    CenterWindow();
    m_edPassword.SetFocus();
    return FALSE;
}

void CDlgCheckPassword::OnOK()
{
    CString strPassword;
    GetDlgItemText(IDC_CHECK_PASSWORD, strPassword);
    ::lstrcpynW(m_szPassword, strPassword, ARRAYSIZE(m_szPassword));
    WCHAR szDescribe[128] = {};
    if (!CUserItemElement::EfficacyPassword(m_szPassword, szDescribe, ARRAYSIZE(szDescribe)))
    {
        CUserCenterPage::ShowBox(this, szDescribe, MB_ICONERROR, 0);
        m_edPassword.SetFocus();
        return;
    }
    EndDialog(IDOK);
}

// ---------------------------------------------------------------- CDlgBindMachine

CDlgBindMachine::CDlgBindMachine() : CUserCenterPage(IDD_DLG_BIND_MACHINE, L"安全绑定", {IDOK, IDC_BIND_REFRESH})
{
}

CDlgBindMachine::~CDlgBindMachine()
{
    ::SecureZeroMemory(m_szPassword, sizeof(m_szPassword));
}

BOOL CDlgBindMachine::OnInitDialog()
{
    CUserCenterPage::OnInitDialog();
    m_btOK.SubclassDlgItem(IDOK, this);
    m_btRefresh.SubclassDlgItem(IDC_BIND_REFRESH, this);
    PlaceItems({{22, 71, 100, 21}, {160, 71, 100, 21}}, {IDOK, IDC_BIND_REFRESH});
    CGlobalUserInfo* pUserInfo = CGlobalUserInfo::GetInstance();
    m_cbAction = pUserInfo != nullptr && pUserInfo->GetGlobalUserData()->cbMachineBound != 0 ? 0 : 1;
    ShowAction();
    return FALSE;
}

void CDlgBindMachine::ShowAction()
{
    SetDlgItemText(IDOK, m_cbAction == 1 ? L"绑定" : L"解绑");
    Invalidate(FALSE);
}

BOOL CDlgBindMachine::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) == IDOK)
    {
        if (IsRequestRunning())
            return TRUE;
        CDlgCheckPassword prompt;
        if (prompt.DoModal() == IDOK)
            SubmitBinding(prompt.GetPassword());
        return TRUE;
    }
    if (HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) == IDC_BIND_REFRESH)
        return TRUE;
    return CUserCenterPage::OnCommand(wParam, lParam);
}

bool CDlgBindMachine::SubmitBinding(LPCWSTR pszPassword)
{
    if (IsRequestRunning())
        return false;
    ::lstrcpynW(m_szPassword, pszPassword != nullptr ? pszPassword : L"", ARRAYSIZE(m_szPassword));
    // A broken link enables the buttons without a word.
    return StartRequest(kTimeoutText, nullptr);
}

void CDlgBindMachine::SendRequest()
{
    CGlobalUserInfo* pUserInfo = CGlobalUserInfo::GetInstance();
    if (pUserInfo == nullptr)
        return;
    tagModifyMachine request = {};
    request.cbBind = m_cbAction;
    request.dwUserID = pUserInfo->GetGlobalUserData()->dwUserID;
    request.dwClientAddr = CIpServerSocket::s_dwMyIp;
    const bool bDigest = CKivEncrypt::MD5Encrypt(m_szPassword, request.szPassword);
    // Only its digest leaves the page, once.
    ::SecureZeroMemory(m_szPassword, sizeof(m_szPassword));
    if (!bDigest)
        return;
    CKivService::GetMachineIDEx(request.szMachineID);
    GetOwnMissionManager().SendData(MDM_GP_USER_SERVICE, SUB_GP_MODIFY_MACHINE, &request, sizeof(request));
    ::SecureZeroMemory(&request, sizeof(request));
}

void CDlgBindMachine::OnOperateSuccess()
{
    BYTE cbBound = m_cbAction == 1 ? 1 : 0;
    if (CGlobalUserInfo* pUserInfo = CGlobalUserInfo::GetInstance())
        pUserInfo->GetGlobalUserData()->cbMachineBound = cbBound;
    m_cbAction = cbBound != 0 ? 0 : 1;
    ShowAction();
    NotifyUserDataChanged();
}

void CDlgBindMachine::DrawPage(CDC* pDC, const CRect& rcClient)
{
    pDC->TextOut(13, 21, kLine1);
    pDC->TextOut(13, 45, kLine2);
    pDC->TextOut(13, rcClient.Height() - 50, m_cbAction == 1 ? L"绑定状态：未绑定" : L"绑定状态：已绑定");
}
