#include <winsock2.h>
#include <windows.h>

#include "lobby/account/RegisterPages.h"

#include "lobby-controls/userlist/UserItemElement.h"
#include "lobby/account/DlgRegisterWizard.h"
#include "platform/framework/Gdi.h"
#include "platform/framework/ModuleState.h"

namespace
{
constexpr LPCWSTR kPasswordMismatch = L"您两次输入的帐号密码不一致，请重新输入！";
constexpr WORD kDescribeLen = 128;

template <int N>
void StoreText(WCHAR (&szField)[N], const CString& strText)
{
    ::lstrcpynW(szField, strText, N);
}

void LimitItem(CWnd* pPage, int nID, int nLimit)
{
    ::SendDlgItemMessageW(pPage->m_hWnd, nID, EM_LIMITTEXT, static_cast<WPARAM>(nLimit), 0);
}

// Places in pixels: dialog units follow the template font, which Wine substitutes, and the
// pages must line up with their pictures.
struct tagItemPlace
{
    int nID;
    int x, y, cx, cy;
};

template <size_t N>
void PlaceItems(CWnd* pPage, const tagItemPlace (&places)[N])
{
    for (const tagItemPlace& place : places)
    {
        if (HWND hItem = ::GetDlgItem(pPage->m_hWnd, place.nID))
            ::MoveWindow(hItem, place.x, place.y, place.cx, place.cy, FALSE);
    }
}

// Drop-down lists take the height of their open list.
constexpr int kListHeight = 200;

constexpr tagItemPlace kWelcomePlaces[] = {
    {IDC_REG_WELCOME_TEXT, 174, 44, 312, 195},
};

constexpr tagItemPlace kAccountsPlaces[] = {
    {1074, 12, 82, 70, 14},   {IDC_REG_ACCOUNTS, 84, 79, 132, 20},
    {IDC_REG_CHECK_ACCOUNTS, 224, 78, 72, 22},   {1080, 308, 83, 180, 14},
    {1124, 12, 110, 70, 14},  {IDC_REG_NICKNAME, 84, 107, 132, 20},
    {IDC_REG_CHECK_NICKNAME, 224, 106, 72, 22},
    {1075, 12, 139, 70, 14},  {IDC_REG_GENDER, 84, 135, 132, kListHeight},
    {1076, 12, 166, 70, 14},  {IDC_REG_PASSWORD, 84, 163, 132, 20},   {1081, 224, 168, 180, 14},
    {1077, 12, 194, 70, 14},  {IDC_REG_PASSWORD_CONFIRM, 84, 189, 132, 20},
    {1078, 12, 220, 70, 14},  {IDC_REG_COMPELLATION, 84, 217, 132, 20},
    {1082, 227, 220, 70, 14}, {IDC_REG_PASSPORT_ID, 300, 217, 132, 20},
    {1084, 12, 249, 70, 14},  {IDC_REG_UNDER_WRITE, 84, 244, 348, 60},
    {1079, 12, 648, 70, 14},  {IDC_REG_MOBILE_PHONE, 84, 645, 132, 20},
    {1083, 227, 648, 70, 14}, {IDC_REG_QQ, 300, 645, 132, 20},
};

constexpr tagItemPlace kPersonalPlaces[] = {
    {1096, 8, 85, 70, 14},    {IDC_REG_COUNTRY, 79, 82, 56, kListHeight},
    {IDC_REG_PROVINCE, 144, 82, 56, kListHeight},   {IDC_REG_CITY, 211, 82, 56, kListHeight},
    {1097, 267, 85, 40, 14},  {IDC_REG_POSTAL_CODE, 307, 82, 161, 20},
    {1098, 8, 114, 70, 14},   {IDC_REG_ADDRESS, 79, 111, 389, 20},
    {1099, 8, 145, 70, 14},   {IDC_REG_DEGREE, 79, 140, 161, kListHeight},
    {1100, 257, 145, 50, 14}, {IDC_REG_EMAIL, 307, 139, 161, 20},
    {1101, 8, 176, 70, 14},   {IDC_REG_HOME_PAGE, 79, 171, 389, 20},
    {1102, 8, 206, 70, 14},   {IDC_REG_FIXED_PHONE, 79, 203, 161, 20},
    {1103, 267, 206, 40, 14}, {IDC_REG_MSN, 307, 203, 161, 20},
};

constexpr tagItemPlace kPasswordPlaces[] = {
    {1108, 8, 85, 70, 14},    {IDC_REG_INSURE_PASS, 79, 82, 161, 20},   {1110, 250, 85, 200, 14},
    {1109, 8, 114, 70, 14},   {IDC_REG_INSURE_CONFIRM, 79, 111, 161, 20},
};

constexpr tagItemPlace kFinishPlaces[] = {
    {IDC_REG_FINISH_TEXT, 75, 92, 300, 230},
};
} // namespace

CDlgRegisterPage::CDlgRegisterPage(UINT nIDTemplate, LPCWSTR pszPicture)
    : CDialog(nIDTemplate, nullptr), m_nTemplateID(nIDTemplate), m_pszPicture(pszPicture)
{
}

CDlgRegisterPage::~CDlgRegisterPage()
{
    if (m_hWnd != nullptr)
        DestroyWindow();
    if (m_hBackBrush != nullptr)
        ::DeleteObject(m_hBackBrush);
}

BOOL CDlgRegisterPage::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (m_hBackBrush == nullptr)
        m_hBackBrush = ::CreateSolidBrush(kBackColor);
    if (!m_bPictureLoaded)
        m_bPictureLoaded = m_Picture.LoadImageW(AfxGetResourceHandle(), m_pszPicture);
    return FALSE;
}

BOOL CDlgRegisterPage::OnEraseBkgnd(CDC* pDC)
{
    RECT rcClient;
    GetClientRect(&rcClient);
    ::FillRect(pDC->m_hDC, &rcClient, m_hBackBrush);
    if (m_bPictureLoaded)
        m_Picture.DrawImage(pDC, 0, 0);
    return TRUE;
}

HBRUSH CDlgRegisterPage::OnCtlColor(CDC* pDC, CWnd* /*pWnd*/, UINT nCtlColor)
{
    // Edits and lists keep their own white ground; the rest sits on the page's colour.
    if (nCtlColor == CTLCOLOR_EDIT || nCtlColor == CTLCOLOR_LISTBOX)
        return static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH));
    ::SetBkMode(pDC->m_hDC, TRANSPARENT);
    // Texts lie over the picture: no ground of their own.
    if (nCtlColor == CTLCOLOR_STATIC)
        return static_cast<HBRUSH>(::GetStockObject(NULL_BRUSH));
    return m_hBackBrush;
}

CString CDlgRegisterPage::ReadItem(int nID, int nMaxCount, bool bTrim) const
{
    CString strText;
    GetDlgItemText(nID, strText);
    if (bTrim)
        strText.Trim();
    if (strText.GetLength() > nMaxCount)
        strText = strText.Left(nMaxCount);
    return strText;
}

void CDlgRegisterPage::RefuseItem(int nID, LPCWSTR pszText)
{
    if (m_pWizard != nullptr)
        m_pWizard->ShowMessage(pszText, MB_ICONERROR, 0);
    if (HWND hItem = ::GetDlgItem(m_hWnd, nID))
        ::SetFocus(hItem);
}

CDlgRegisterWelcome::CDlgRegisterWelcome() : CDlgRegisterPage(IDD_REGISTER_WELCOME, L"LOGON_REGISTER_STEP1")
{
}

BOOL CDlgRegisterWelcome::OnInitDialog()
{
    CDlgRegisterPage::OnInitDialog();
    PlaceItems(this, kWelcomePlaces);
    return FALSE;
}

CDlgRegisterAccounts::CDlgRegisterAccounts() : CDlgRegisterPage(IDD_REGISTER_ACCOUNTS, L"LOGON_REGISTER_STEP2")
{
}

BOOL CDlgRegisterAccounts::OnInitDialog()
{
    CDlgRegisterPage::OnInitDialog();
    PlaceItems(this, kAccountsPlaces);
    LimitItem(this, IDC_REG_ACCOUNTS, 24);
    LimitItem(this, IDC_REG_NICKNAME, 31);
    LimitItem(this, IDC_REG_PASSWORD, 32);
    LimitItem(this, IDC_REG_PASSWORD_CONFIRM, 32);
    LimitItem(this, IDC_REG_COMPELLATION, 15);
    LimitItem(this, IDC_REG_PASSPORT_ID, 18);
    LimitItem(this, IDC_REG_UNDER_WRITE, 31);
    LimitItem(this, IDC_REG_MOBILE_PHONE, 11);
    LimitItem(this, IDC_REG_QQ, 15);

    m_cbGenderList.SubclassDlgItem(IDC_REG_GENDER, this);
    m_cbGenderList.SetItemData(m_cbGenderList.AddString(L"男"), 1);
    m_cbGenderList.SetItemData(m_cbGenderList.AddString(L"女"), 0);
    m_cbGenderList.SetCurSel(0);
    return FALSE;
}

BOOL CDlgRegisterAccounts::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (HIWORD(wParam) == BN_CLICKED && m_pWizard != nullptr)
    {
        if (LOWORD(wParam) == IDC_REG_CHECK_ACCOUNTS)
        {
            m_pWizard->OnAccountCheck();
            return TRUE;
        }
        if (LOWORD(wParam) == IDC_REG_CHECK_NICKNAME)
        {
            m_pWizard->OnNickNameCheck();
            return TRUE;
        }
    }
    return CDlgRegisterPage::OnCommand(wParam, lParam);
}

bool CDlgRegisterAccounts::ReadAccountForCheck()
{
    StoreText(m_szAccounts, ReadItem(IDC_REG_ACCOUNTS, 31, true));
    WCHAR szDescribe[kDescribeLen] = {};
    if (!CUserItemElement::EfficacyAccounts(m_szAccounts, szDescribe, kDescribeLen))
    {
        RefuseItem(IDC_REG_ACCOUNTS, szDescribe);
        return false;
    }
    return true;
}

bool CDlgRegisterAccounts::ReadNickNameForCheck()
{
    StoreText(m_szNickName, ReadItem(IDC_REG_NICKNAME, 31, true));
    WCHAR szDescribe[kDescribeLen] = {};
    if (!CUserItemElement::EfficacyNickName(m_szNickName, szDescribe, kDescribeLen))
    {
        RefuseItem(IDC_REG_NICKNAME, szDescribe);
        return false;
    }
    return true;
}

void CDlgRegisterAccounts::SetCheckButtonText(int nID, LPCWSTR pszText)
{
    if (m_hWnd != nullptr)
        SetDlgItemText(nID, pszText);
}

bool CDlgRegisterAccounts::CheckInput()
{
    if (m_hWnd == nullptr)
        return false;

    CString strConfirm = ReadItem(IDC_REG_PASSWORD_CONFIRM, 32, false);
    StoreText(m_szLogonPass, ReadItem(IDC_REG_PASSWORD, 32, false));
    StoreText(m_szAccounts, ReadItem(IDC_REG_ACCOUNTS, 31, true));
    StoreText(m_szNickName, ReadItem(IDC_REG_NICKNAME, 31, true));
    StoreText(m_szPassPortID, ReadItem(IDC_REG_PASSPORT_ID, 18, true));
    StoreText(m_szCompellation, ReadItem(IDC_REG_COMPELLATION, 15, true));
    StoreText(m_szMobilePhone, ReadItem(IDC_REG_MOBILE_PHONE, 15, true));
    StoreText(m_szQQ, ReadItem(IDC_REG_QQ, 15, true));
    StoreText(m_szUnderWrite, ReadItem(IDC_REG_UNDER_WRITE, 15, true));
    int nGender = m_cbGenderList.GetCurSel();
    m_cbGender = nGender >= 0 ? static_cast<BYTE>(m_cbGenderList.GetItemData(nGender)) : 1;

    using Validator = bool (*)(LPCWSTR, WCHAR*, WORD);
    struct Check
    {
        Validator pfnValidator;
        LPCWSTR pszText;
        int nFocusID;
    };
    const Check checksBefore[] = {
        {CUserItemElement::EfficacyAccounts, m_szAccounts, IDC_REG_ACCOUNTS},
        {CUserItemElement::EfficacyNickName, m_szNickName, IDC_REG_NICKNAME},
        {CUserItemElement::EfficacyPassword, m_szLogonPass, IDC_REG_PASSWORD},
    };
    const Check checksAfter[] = {
        {CUserItemElement::EfficacyCompellation, m_szCompellation, IDC_REG_COMPELLATION},
        {CUserItemElement::EfficacyPassPortID, m_szPassPortID, IDC_REG_PASSPORT_ID},
        {CUserItemElement::EfficacyQQ, m_szQQ, IDC_REG_QQ},
        {CUserItemElement::EfficacyMobilePhone, m_szMobilePhone, IDC_REG_MOBILE_PHONE},
        {CUserItemElement::EfficacyUnderWrite, m_szUnderWrite, IDC_REG_UNDER_WRITE},
    };
    WCHAR szDescribe[kDescribeLen] = {};
    for (const Check& check : checksBefore)
    {
        if (!check.pfnValidator(check.pszText, szDescribe, kDescribeLen))
        {
            RefuseItem(check.nFocusID, szDescribe);
            return false;
        }
    }
    if (strConfirm != CString(m_szLogonPass))
    {
        RefuseItem(IDC_REG_PASSWORD, kPasswordMismatch);
        return false;
    }
    for (const Check& check : checksAfter)
    {
        if (!check.pfnValidator(check.pszText, szDescribe, kDescribeLen))
        {
            RefuseItem(check.nFocusID, szDescribe);
            return false;
        }
    }
    return true;
}

void CDlgRegisterAccounts::CutAccounts(WCHAR* pszAccounts)
{
    if (pszAccounts == nullptr)
        return;
    int nUnits = 0;
    for (int i = 0; pszAccounts[i] != 0; ++i)
    {
        nUnits += pszAccounts[i] > 127 ? 2 : 1;
        if (nUnits > 30)
        {
            pszAccounts[i] = 0;
            return;
        }
    }
}

CDlgRegisterPersonal::CDlgRegisterPersonal() : CDlgRegisterPage(IDD_REGISTER_PERSONAL, L"LOGON_REGISTER_STEP3")
{
}

BOOL CDlgRegisterPersonal::OnInitDialog()
{
    CDlgRegisterPage::OnInitDialog();
    PlaceItems(this, kPersonalPlaces);
    LimitItem(this, IDC_REG_POSTAL_CODE, 9);
    LimitItem(this, IDC_REG_ADDRESS, 127);
    LimitItem(this, IDC_REG_EMAIL, 32);
    LimitItem(this, IDC_REG_HOME_PAGE, 32);
    LimitItem(this, IDC_REG_FIXED_PHONE, 32);
    LimitItem(this, IDC_REG_MSN, 32);

    m_cbCountry.SubclassDlgItem(IDC_REG_COUNTRY, this);
    m_cbProvince.SubclassDlgItem(IDC_REG_PROVINCE, this);
    m_cbCity.SubclassDlgItem(IDC_REG_CITY, this);
    m_cbDegree.SubclassDlgItem(IDC_REG_DEGREE, this);
    m_AreaData.GetArea(0, &m_cbCountry);
    m_DegreeData.GetDegree(&m_cbDegree);
    return FALSE;
}

void CDlgRegisterPersonal::FillChildren(CComboBox& parent, CComboBox& child)
{
    child.ResetContent();
    int nItem = parent.GetCurSel();
    if (nItem >= 0)
        m_AreaData.GetArea(static_cast<WORD>(parent.GetItemData(nItem)), &child);
}

BOOL CDlgRegisterPersonal::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (HIWORD(wParam) == CBN_SELCHANGE)
    {
        if (LOWORD(wParam) == IDC_REG_COUNTRY)
        {
            m_cbCity.ResetContent();
            FillChildren(m_cbCountry, m_cbProvince);
            return TRUE;
        }
        if (LOWORD(wParam) == IDC_REG_PROVINCE)
        {
            FillChildren(m_cbProvince, m_cbCity);
            return TRUE;
        }
    }
    return CDlgRegisterPage::OnCommand(wParam, lParam);
}

CString CDlgRegisterPersonal::ReadCombo(CComboBox& combo) const
{
    CString strText;
    if (combo.m_hWnd != nullptr)
        combo.GetWindowText(strText);
    strText.Trim();
    return strText;
}

bool CDlgRegisterPersonal::CollectInput()
{
    if (m_hWnd == nullptr)
        return true;
    StoreText(m_szCountry, ReadCombo(m_cbCountry));
    StoreText(m_szProvince, ReadCombo(m_cbProvince));
    StoreText(m_szCity, ReadCombo(m_cbCity));
    StoreText(m_szDegree, ReadCombo(m_cbDegree));
    StoreText(m_szPostalCode, ReadItem(IDC_REG_POSTAL_CODE, 9, true));
    StoreText(m_szAddress, ReadItem(IDC_REG_ADDRESS, 127, true));
    StoreText(m_szEmail, ReadItem(IDC_REG_EMAIL, 32, true));
    StoreText(m_szHomePage, ReadItem(IDC_REG_HOME_PAGE, 32, true));
    StoreText(m_szFixedPhone, ReadItem(IDC_REG_FIXED_PHONE, 32, true));
    StoreText(m_szMSN, ReadItem(IDC_REG_MSN, 32, true));
    return true;
}

CDlgRegisterPassword::CDlgRegisterPassword() : CDlgRegisterPage(IDD_REGISTER_PASSWORD, L"LOGON_REGISTER_STEP4")
{
}

BOOL CDlgRegisterPassword::OnInitDialog()
{
    CDlgRegisterPage::OnInitDialog();
    PlaceItems(this, kPasswordPlaces);
    LimitItem(this, IDC_REG_INSURE_PASS, 32);
    LimitItem(this, IDC_REG_INSURE_CONFIRM, 32);
    // The promoter field is not offered; its id stays 0.
    if (HWND hItem = ::GetDlgItem(m_hWnd, IDC_REG_SPREADER))
        ::ShowWindow(hItem, SW_HIDE);
    if (HWND hItem = ::GetDlgItem(m_hWnd, IDC_REG_SPREADER_LABEL))
        ::ShowWindow(hItem, SW_HIDE);
    return FALSE;
}

bool CDlgRegisterPassword::CheckInput()
{
    if (m_hWnd == nullptr)
        return false;
    StoreText(m_szInsurePass, ReadItem(IDC_REG_INSURE_PASS, 32, false));
    CString strConfirm = ReadItem(IDC_REG_INSURE_CONFIRM, 32, false);
    WCHAR szDescribe[kDescribeLen] = {};
    if (!CUserItemElement::EfficacyPassword(m_szInsurePass, szDescribe, kDescribeLen))
    {
        RefuseItem(IDC_REG_INSURE_PASS, szDescribe);
        return false;
    }
    if (strConfirm != CString(m_szInsurePass))
    {
        RefuseItem(IDC_REG_INSURE_PASS, kPasswordMismatch);
        return false;
    }
    return true;
}

CDlgRegisterProgress::CDlgRegisterProgress() : CDlgRegisterPage(IDD_REGISTER_PROGRESS, L"LOGON_REGISTER_STEP5")
{
}

CDlgRegisterFinish::CDlgRegisterFinish() : CDlgRegisterPage(IDD_REGISTER_FINISH, L"LOGON_REGISTER_STEP6")
{
}

BOOL CDlgRegisterFinish::OnInitDialog()
{
    CDlgRegisterPage::OnInitDialog();
    PlaceItems(this, kFinishPlaces);
    return FALSE;
}

void CDlgRegisterFinish::SetFinishText(LPCWSTR pszText)
{
    if (m_hWnd == nullptr)
        return;
    SetDlgItemText(IDC_REG_FINISH_TEXT, pszText);
    // A text without ground leaves the old one behind unless the page repaints under it.
    ::RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}
