#include <windows.h>

#include "lobby/shell/DlgWebPromo.h"

#include "lobby-controls/web/WebAddress.h"
#include "lobby/shell/res/WebPromoResource.h"

CDlgWebPromo::CDlgWebPromo() : CGroupPageDialog(IDD_WEB_PROMO)
{
}

CDlgWebPromo::~CDlgWebPromo() = default;

void CDlgWebPromo::SetWebPage(BYTE cbPageIndex, LPCWSTR pszTitle, LPCWSTR pszPagePath)
{
    m_cbPageIndex = cbPageIndex;
    ::lstrcpynW(m_szTitle, pszTitle ? pszTitle : L"", ARRAYSIZE(m_szTitle));
    ::lstrcpynW(m_szPagePath, pszPagePath ? pszPagePath : L"", ARRAYSIZE(m_szPagePath));
}

BOOL CDlgWebPromo::OnInitDialog()
{
    CGroupPageDialog::OnInitDialog();
    SetWindowText(m_szTitle);
    CRect rcClient;
    GetClientRect(&rcClient);
    m_WebPublicize.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, rcClient, this, IDC_WEB_VIEW);
    if (m_szPagePath[0] != 0)
    {
        CString strAddress = CDlgBrowser::GetSiteAddress();
        strAddress += L"/";
        strAddress += m_szPagePath;
        if (IsWebAddress(strAddress))
        {
            m_strNavigated = strAddress;
            m_WebPublicize.Navigate(strAddress);
        }
    }
    return TRUE;
}

void CDlgWebPromo::OnSize(UINT nType, int cx, int cy)
{
    CGroupPageDialog::OnSize(nType, cx, cy);
    if (m_WebPublicize.m_hWnd != nullptr)
        m_WebPublicize.SetWindowPos(nullptr, 0, 0, cx, cy, SWP_NOZORDER | SWP_NOACTIVATE);
}
