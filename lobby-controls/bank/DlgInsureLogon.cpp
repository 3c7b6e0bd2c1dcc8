#include <windows.h>

#include "lobby-controls/bank/DlgInsureLogon.h"

#include "lobby-controls/bank/BankResource.h"
#include "lobby-controls/bank/DlgInsureMain.h"

namespace
{
constexpr WCHAR kTitle[] = L"登录保管箱";
}

CDlgInsureLogon::CDlgInsureLogon(CDlgInsureMain* pInsureMain)
    : CSkinDialog(IDD_INSURE_LOGON, pInsureMain), m_pInsureMain(pInsureMain)
{
}

BOOL CDlgInsureLogon::OnInitDialog()
{
    CSkinDialog::OnInitDialog();
    SetWindowText(kTitle);
    m_PasswordControl.SubclassDlgItem(IDC_INSURE_LOGON_PASSWORD, this);
    const tagEncircleInfo& frame = m_SkinAttribute.m_EncircleInfoFrame;
    const int a = frame.nLBorder;
    const int b = frame.nTBorder;
    SetWindowPos(nullptr, 0, 0, frame.nLBorder + frame.nRBorder + 252, frame.nTBorder + frame.nBBorder + 100,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    m_PasswordControl.SetWindowPos(nullptr, a + 12, b + 33, 228, 20, SWP_NOZORDER | SWP_NOACTIVATE);
    ::SetWindowPos(::GetDlgItem(m_hWnd, IDOK), nullptr, a + 106, b + 67, 62, 23, SWP_NOZORDER | SWP_NOACTIVATE);
    ::SetWindowPos(::GetDlgItem(m_hWnd, IDCANCEL), nullptr, a + 178, b + 67, 62, 23, SWP_NOZORDER | SWP_NOACTIVATE);
    if (HWND hLabel = ::GetDlgItem(m_hWnd, -1))
        ::ShowWindow(hLabel, SW_HIDE); // drawn by OnDrawClientArea
    CenterWindow();
    return TRUE;
}

void CDlgInsureLogon::OnDrawClientArea(CDC* pDC, int, int)
{
    const tagEncircleInfo& frame = m_SkinAttribute.m_EncircleInfoFrame;
    HDC hDC = pDC->GetSafeHdc();
    HGDIOBJ hOld = ::SelectObject(hDC, m_SkinAttribute.m_DefaultFont.GetSafeHandle());
    ::SetBkMode(hDC, TRANSPARENT);
    ::SetTextColor(hDC, RGB(0, 0, 0));
    static constexpr WCHAR kPrompt[] = L"请输入保管箱登录密码：";
    ::TextOutW(hDC, frame.nLBorder + 12, frame.nTBorder + 12, kPrompt, ARRAYSIZE(kPrompt) - 1);
    ::SelectObject(hDC, hOld);
}

void CDlgInsureLogon::ShowLogon()
{
    CenterWindow();
    m_PasswordControl.SetUserPassword(L"");
    ShowWindow(SW_SHOW);
    SetForegroundWindow();
    m_PasswordControl.SetFocus();
}

void CDlgInsureLogon::DisableControls()
{
    m_PasswordControl.EnableWindow(FALSE);
    ::EnableWindow(::GetDlgItem(m_hWnd, IDOK), FALSE);
    ::EnableWindow(::GetDlgItem(m_hWnd, IDCANCEL), TRUE);
}

void CDlgInsureLogon::Reset()
{
    m_PasswordControl.SetUserPassword(L"");
    m_PasswordControl.EnableWindow(TRUE);
    ::EnableWindow(::GetDlgItem(m_hWnd, IDOK), TRUE);
    ::EnableWindow(::GetDlgItem(m_hWnd, IDCANCEL), TRUE);
}

void CDlgInsureLogon::OnOK()
{
    WCHAR szPassword[CPasswordControl::LEN_PASSWORD] = {};
    m_PasswordControl.GetUserPassword(szPassword);
    if (szPassword[0] == 0)
    {
        m_pInsureMain->ShowInsureMessage(this, L"保险柜密码错误，请重新输入！", MB_ICONERROR, 0);
        m_PasswordControl.SetFocus();
        return;
    }
    SetWindowText(L"正在登录保险柜...");
    ::EnableWindow(::GetDlgItem(m_hWnd, IDOK), FALSE);
    m_pInsureMain->OnMissionStart();
    m_pInsureMain->PerformLogon(szPassword);
    SecureZeroMemory(szPassword, sizeof(szPassword));
}

void CDlgInsureLogon::OnCancel()
{
    Reset();
    SetWindowText(kTitle);
    ShowWindow(SW_HIDE);
}

void CDlgInsureLogon::OnLogonAccepted()
{
    SetWindowText(kTitle);
    m_pInsureMain->CenterWindow();
    m_pInsureMain->ShowWindow(SW_SHOW);
    m_pInsureMain->SetForegroundWindow();
    ShowWindow(SW_HIDE);
    Reset();
}

void CDlgInsureLogon::OnLogonRefused(LPCWSTR pszText)
{
    Reset();
    if (pszText == nullptr || pszText[0] == 0)
        return;
    SetWindowText(kTitle);
    m_pInsureMain->ShowInsureMessage(this, pszText, MB_ICONERROR, 30);
}
