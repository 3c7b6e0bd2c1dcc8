#include <winsock2.h>
#include <windows.h>

#include "lobby/account/DlgBindPhone.h"

#include "lobby/account/UserCenterLink.h"
#include "platform-data/groundwork/GlobalUserInfo.h"

#include <cwchar>

CDlgBindPhone::CDlgBindPhone() : CUserCenterPage(IDD_DLG_BIND_PHONE, L"手机绑定")
{
}

CString CDlgBindPhone::MaskMobile(LPCWSTR pszMobile)
{
    const CString strMobile(pszMobile != nullptr ? pszMobile : L"");
    return strMobile.Left(3) + L"*****" + strMobile.Mid(8, 3);
}

BOOL CDlgBindPhone::OnInitDialog()
{
    CUserCenterPage::OnInitDialog();
    m_edMobile.SubclassDlgItem(IDC_BINDPHONE_MOBILE, this);
    m_edCode.SubclassDlgItem(IDC_BINDPHONE_CODE, this);
    m_btCode.SubclassDlgItem(IDOK, this);
    m_btBind.SubclassDlgItem(IDC_BINDPHONE_BIND, this);
    m_edMobile.LimitText(kMobileChars);
    m_edCode.LimitText(kCodeChars);
    const int L = IDC_CENTER_LABEL_FIRST + 40;
    PlaceItems({{40, 44, 80, 16}, {124, 40, 150, 22}, {284, 40, 90, 22}, {40, 80, 80, 16}, {124, 76, 150, 22},
                {284, 76, 90, 22}},
               {L, IDC_BINDPHONE_MOBILE, IDOK, L + 1, IDC_BINDPHONE_CODE, IDC_BINDPHONE_BIND});
    CGlobalUserInfo* pUserInfo = CGlobalUserInfo::GetInstance();
    const tagGlobalUserData* pUser = pUserInfo != nullptr ? pUserInfo->GetGlobalUserData() : nullptr;
    m_cbBound = pUser != nullptr && pUser->cbPhoneMember != 0 ? 1 : 0;
    if (m_cbBound != 0)
    {
        WCHAR szMobile[USER_CENTER_MOBILE_LEN] = {};
        ::lstrcpynW(szMobile, pUser->szMobilePhone, ARRAYSIZE(szMobile));
        SetDlgItemText(IDC_BINDPHONE_MOBILE, MaskMobile(szMobile));
    }
    EnableItems({IDC_BINDPHONE_MOBILE, IDC_BINDPHONE_CODE, IDOK, IDC_BINDPHONE_BIND}, m_cbBound == 0);
    return FALSE;
}

BOOL CDlgBindPhone::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) == IDOK)
    {
        RequestCode();
        return TRUE;
    }
    if (HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) == IDC_BINDPHONE_BIND)
    {
        SubmitBinding();
        return TRUE;
    }
    return CUserCenterPage::OnCommand(wParam, lParam);
}

bool CDlgBindPhone::ReadMobile()
{
    CString strMobile;
    GetDlgItemText(IDC_BINDPHONE_MOBILE, strMobile);
    if (strMobile.GetLength() != kMobileChars)
    {
        ShowError(kBadMobile, kErrorElapse);
        m_edMobile.SetFocus();
        return false;
    }
    ::lstrcpynW(m_szMobile, strMobile, kMobileChars + 1);
    return true;
}

bool CDlgBindPhone::RequestCode()
{
    if (IsRequestRunning() || !ReadMobile())
        return false;
    m_cbCodePending = 1;
    m_cbBindPending = 0;
    return StartRequest(kCodeTimeout, kCodeBroken);
}

bool CDlgBindPhone::SubmitBinding()
{
    if (IsRequestRunning() || !ReadMobile())
        return false;
    CString strCode;
    GetDlgItemText(IDC_BINDPHONE_CODE, strCode);
    if (strCode.GetLength() != kCodeChars)
    {
        ShowError(kBadCode, kErrorElapse);
        m_edCode.SetFocus();
        return false;
    }
    ::lstrcpynW(m_szCode, strCode, ARRAYSIZE(m_szCode));
    m_cbBindPending = 1;
    m_cbCodePending = 0;
    return StartRequest(kBindTimeout, kBindBroken);
}

void CDlgBindPhone::EnableInputs(bool bEnable)
{
    EnableItems({IDC_BINDPHONE_MOBILE, IDC_BINDPHONE_CODE, IDOK, IDC_BINDPHONE_BIND}, bEnable && m_cbBound == 0);
}

void CDlgBindPhone::SendRequest()
{
    if (m_cbCodePending != 0)
    {
        tagPhoneBindCode request = {};
        ::lstrcpynW(request.szMobilePhone, m_szMobile, ARRAYSIZE(request.szMobilePhone));
        GetOwnMissionManager().SendData(MDM_GP_USER_SERVICE, SUB_GP_PHONE_BIND_CODE, &request, sizeof(request));
        return;
    }
    tagPhoneBind request = {};
    if (CGlobalUserInfo* pUserInfo = CGlobalUserInfo::GetInstance())
        request.dwUserID = pUserInfo->GetGlobalUserData()->dwUserID;
    ::lstrcpynW(request.szMobilePhone, m_szMobile, ARRAYSIZE(request.szMobilePhone));
    ::lstrcpynW(request.szVerifyCode, m_szCode, ARRAYSIZE(request.szVerifyCode));
    GetOwnMissionManager().SendData(MDM_GP_USER_SERVICE, SUB_GP_PHONE_BIND, &request, sizeof(request));
}

void CDlgBindPhone::OnPageResult(WORD wSubCmd, DWORD dwResultCode, const std::wstring& strText)
{
    const bool bCodeReply = wSubCmd == SUB_GP_PHONE_BIND_CODE_RESULT && m_cbCodePending != 0;
    const bool bBindReply = wSubCmd == SUB_GP_PHONE_BIND_RESULT && m_cbBindPending != 0;
    if (!bCodeReply && !bBindReply)
        return;
    EndRequest();
    if (dwResultCode == 0 && bBindReply)
    {
        m_cbBound = 1;
        if (CGlobalUserInfo* pUserInfo = CGlobalUserInfo::GetInstance())
        {
            tagGlobalUserData* pUser = pUserInfo->GetGlobalUserData();
            pUser->cbPhoneMember = 1;
            ::lstrcpynW(pUser->szMobilePhone, m_szMobile, ARRAYSIZE(pUser->szMobilePhone));
        }
        NotifyUserDataChanged();
        Invalidate(FALSE);
    }
    EnableInputs(true);
    if (dwResultCode == 0 && bCodeReply)
        SetDlgItemText(IDC_BINDPHONE_MOBILE, m_szMobile);
    ShowResultText(dwResultCode == 0, strText);
}

void CDlgBindPhone::DrawPage(CDC* pDC, const CRect& rcClient)
{
    pDC->TextOut(40, rcClient.Height() - 100, m_cbBound != 0 ? L"绑定状态：已绑定" : L"绑定状态：未绑定");
}
