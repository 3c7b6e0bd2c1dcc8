#include <winsock2.h>
#include <windows.h>

#include "lobby/account/DlgCardRecharge.h"

#include "platform-data/groundwork/GlobalUserInfo.h"
#include "platform/keel/KivEncrypt.h"
#include "platform/keel/KivService.h"
#include "ui/skin/SkinDialog.h"

#include <cwchar>

CDlgCardRecharge::CDlgCardRecharge()
    : CUserCenterPage(IDD_DLG_CARD_RECHARGE, L"点卡充值", {IDC_CARD_SUBMIT, IDC_CARD_ACCOUNT, IDC_CARD_PASSWORD})
{
}

CDlgCardRecharge::~CDlgCardRecharge()
{
    Wipe();
}

void CDlgCardRecharge::Wipe()
{
    ::SecureZeroMemory(m_szCardPassword, sizeof(m_szCardPassword));
}

BOOL CDlgCardRecharge::OnInitDialog()
{
    CUserCenterPage::OnInitDialog();
    m_edAccount.SubclassDlgItem(IDC_CARD_ACCOUNT, this);
    m_edPassword.SubclassDlgItem(IDC_CARD_PASSWORD, this);
    m_edCode.SubclassDlgItem(IDC_CARD_CODE, this);
    m_Captcha.SubclassDlgItem(IDC_CARD_CAPTCHA, this);
    m_lnRefresh.SubclassDlgItem(IDC_CARD_REFRESH, this);
    m_btSubmit.SubclassDlgItem(IDC_CARD_SUBMIT, this);
    m_edAccount.LimitText(kAccountChars);
    m_edPassword.LimitText(kPasswordChars);
    m_edCode.LimitText(CCaptchaStatic::kCodeLength);
    m_lnRefresh.SetBackGroundColor(CSkinDialog::m_SkinAttribute.m_crBackGround);
    const int L = IDC_CENTER_LABEL_FIRST + 50;
    PlaceItems({{60, 74, 70, 16}, {134, 70, 200, 22}, {60, 108, 70, 16}, {134, 104, 200, 22}, {60, 142, 70, 16},
                {134, 138, 90, 22}, {230, 136, 58, 27}, {296, 143, 60, 16}, {134, 180, 80, 24}},
               {L, IDC_CARD_ACCOUNT, L + 1, IDC_CARD_PASSWORD, L + 2, IDC_CARD_CODE, IDC_CARD_CAPTCHA,
                IDC_CARD_REFRESH, IDC_CARD_SUBMIT});
    EnableItems({IDC_CARD_SUBMIT, IDC_CARD_ACCOUNT, IDC_CARD_PASSWORD}, true);
    m_Captcha.NewCode();

    WCHAR szFolder[MAX_PATH] = {};
    if (CKivService::GetWorkDirectory(szFolder, ARRAYSIZE(szFolder)))
    {
        WCHAR szPath[MAX_PATH + 32] = {};
        std::swprintf(szPath, ARRAYSIZE(szPath), L"%s\\ServerInfo.INI", szFolder);
        ::GetPrivateProfileStringW(L"CardRechare", L"context", L"", m_szNotice, ARRAYSIZE(m_szNotice), szPath);
    }
    return FALSE;
}

BOOL CDlgCardRecharge::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int nID = LOWORD(wParam);
    if (nID == IDC_CARD_SUBMIT && HIWORD(wParam) == BN_CLICKED)
    {
        SubmitRecharge();
        return TRUE;
    }
    if (nID == IDC_CARD_REFRESH && HIWORD(wParam) == STN_CLICKED)
    {
        m_Captcha.NewCode();
        return TRUE;
    }
    return CUserCenterPage::OnCommand(wParam, lParam);
}

bool CDlgCardRecharge::SubmitRecharge()
{
    if (IsRequestRunning())
        return false;
    CString strAccount;
    CString strPassword;
    CString strCode;
    GetDlgItemText(IDC_CARD_ACCOUNT, strAccount);
    GetDlgItemText(IDC_CARD_PASSWORD, strPassword);
    GetDlgItemText(IDC_CARD_CODE, strCode);
    if (strAccount.GetLength() < kAccountMin)
    {
        ShowError(kBadAccount, kErrorElapse);
        m_edAccount.SetFocus();
        return false;
    }
    if (strPassword.GetLength() < kPasswordMin)
    {
        ShowError(kBadPassword, kErrorElapse);
        m_edPassword.SetFocus();
        return false;
    }
    if (!m_Captcha.MatchCode(strCode.Left(CCaptchaStatic::kCodeLength)))
    {
        ShowError(kBadCode, 0);
        m_edCode.SetFocus();
        return false;
    }
    WCHAR szPassword[kPasswordChars + 1] = {};
    ::lstrcpynW(szPassword, strPassword, ARRAYSIZE(szPassword));
    const bool bDigest = CKivEncrypt::MD5Encrypt(szPassword, m_szCardPassword);
    ::SecureZeroMemory(szPassword, sizeof(szPassword));
    if (!bDigest)
        return false;
    ::lstrcpynW(m_szCardAccount, strAccount, ARRAYSIZE(m_szCardAccount));
    return StartRequest(kTimeoutText, kBrokenText);
}

void CDlgCardRecharge::SendRequest()
{
    tagCardRecharge request = {};
    if (CGlobalUserInfo* pUserInfo = CGlobalUserInfo::GetInstance())
        request.dwUserID = pUserInfo->GetGlobalUserData()->dwUserID;
    ::lstrcpynW(request.szCardAccount, m_szCardAccount, ARRAYSIZE(request.szCardAccount));
    ::lstrcpynW(request.szCardPassword, m_szCardPassword, ARRAYSIZE(request.szCardPassword));
    Wipe();
    GetOwnMissionManager().SendData(MDM_GP_USER_SERVICE, SUB_GP_CARD_RECHARGE, &request, sizeof(request));
    ::SecureZeroMemory(&request, sizeof(request));
}

void CDlgCardRecharge::OnPageResult(WORD wSubCmd, DWORD dwResultCode, const std::wstring& strText)
{
    if (wSubCmd != SUB_GP_CARD_RECHARGE_RESULT)
        return;
    EndRequest();
    EnableInputs(true);
    ShowResultText(dwResultCode == 0, strText);
    if (m_hWnd != nullptr)
        m_Captcha.NewCode();
}

void CDlgCardRecharge::DrawPage(CDC* pDC, const CRect&)
{
    if (m_szNotice[0] == 0)
        return;
    pDC->SetTextColor(kNoticeColor);
    pDC->TextOut(36, 40, m_szNotice);
    pDC->SetTextColor(CSkinDialog::m_SkinAttribute.m_crControlText);
}
