#include <winsock2.h>
#include <windows.h>

#include "lobby/room/DlgTablePassword.h"

#include "lobby/room/res/RoomDialogsResource.h"
#include "platform/framework/ModuleState.h"

CDlgTablePassword::CDlgTablePassword() : CRoomDialog(IDD_TABLE_PASSWORD), m_szPrompt{}, m_szPassword{}
{
}

void CDlgTablePassword::SetPromptText(LPCWSTR pszPrompt)
{
    lstrcpynW(m_szPrompt, pszPrompt != nullptr ? pszPrompt : L"", kPromptChars);
    if (m_hWnd != nullptr)
        SetDlgItemText(IDC_TABLE_PASSWORD_PROMPT, m_szPrompt);
}

void CDlgTablePassword::SetPassword(LPCWSTR pszPassword)
{
    lstrcpynW(m_szPassword, pszPassword != nullptr ? pszPassword : L"", kPasswordChars);
}

BOOL CDlgTablePassword::OnInitDialog()
{
    CRoomDialog::OnInitDialog();
    SetWindowText(L"密  码");
    SendDlgItemMessage(IDC_TABLE_PASSWORD_EDIT, EM_LIMITTEXT, kPasswordChars - 1, 0);
    SetDlgItemText(IDC_TABLE_PASSWORD_EDIT, m_szPassword);
    SetDlgItemText(IDC_TABLE_PASSWORD_PROMPT, m_szPrompt);
    if (m_ImagePassword.IsNull())
        if (HINSTANCE hInstance = AfxFindResourceHandle(L"TABLE_PASSWORD", L"PNG"))
            m_ImagePassword.LoadImageW(hInstance, L"TABLE_PASSWORD");
    FocusItem(IDC_TABLE_PASSWORD_EDIT);
    return FALSE;
}

void CDlgTablePassword::OnOK()
{
    WCHAR szPassword[kPasswordChars] = {};
    ::GetDlgItemTextW(m_hWnd, IDC_TABLE_PASSWORD_EDIT, szPassword, kPasswordChars);
    if (szPassword[0] == L'\0')
    {
        ShowBox(L"密码不能为空，请重新输入！", MB_ICONINFORMATION, 0);
        FocusItem(IDC_TABLE_PASSWORD_EDIT);
        return;
    }
    lstrcpynW(m_szPassword, szPassword, kPasswordChars);
    SecureZeroMemory(szPassword, sizeof(szPassword));
    CRoomDialog::OnOK();
}

void CDlgTablePassword::OnDrawClientArea(CDC* pDC, int nWidth, int nHeight)
{
    CRoomDialog::OnDrawClientArea(pDC, nWidth, nHeight);
    if (!m_ImagePassword.IsNull())
        m_ImagePassword.DrawImage(pDC, 25, 70);
}

bool AskTablePasswordDialog(CWnd* pOwner, LPCWSTR pszPrompt, WCHAR szPassword[33])
{
    CDlgTablePassword dialog;
    if (pOwner != nullptr && pOwner->m_hWnd != nullptr)
        dialog.m_pParentWnd = pOwner;
    dialog.SetPromptText(pszPrompt);
    if (dialog.DoModal() != IDOK)
        return false;
    if (szPassword != nullptr)
        lstrcpynW(szPassword, dialog.GetPassword(), CDlgTablePassword::kPasswordChars);
    return true;
}
