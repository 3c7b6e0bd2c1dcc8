#include <windows.h>

#include "lobby/shell/GroupPageDialog.h"

#include "platform/framework/CString.h"
#include "platform/framework/ModuleState.h"
#include "ui/skin/SkinDialog.h"

CGroupPageDialog::CGroupPageDialog(UINT nIDTemplate, BYTE cbPageIndex)
    : CDialog(nIDTemplate, nullptr), m_cbPageIndex(cbPageIndex), m_uTemplateID(nIDTemplate)
{
}

CGroupPageDialog::~CGroupPageDialog() = default;

bool CGroupPageDialog::CreatePage(CWnd* pParent, const RECT& rcPage)
{
    if (!Create(m_uTemplateID, pParent))
        return false;
    HINSTANCE hInstance = AfxFindResourceHandle(MAKEINTRESOURCEW(m_uTemplateID), RT_DIALOG);
    m_SkinDPI.Attach(hInstance ? hInstance : AfxGetInstanceHandle(), this, m_uTemplateID, 96.0);
    CSkinDialog::SetWndFont(this, &CSkinDialog::m_SkinAttribute.m_DefaultFont);
    SetWindowPos(nullptr, rcPage.left, rcPage.top, rcPage.right - rcPage.left, rcPage.bottom - rcPage.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    ShowWindow(SW_SHOW);
    return true;
}

void CGroupPageDialog::GetControlText(UINT uControlID, LPWSTR pszText, int nMaxCount) const
{
    if (pszText == nullptr || nMaxCount <= 0)
        return;
    WCHAR szText[512] = {};
    ::GetDlgItemTextW(m_hWnd, static_cast<int>(uControlID), szText, ARRAYSIZE(szText));
    CString strText(szText);
    strText.Trim();
    ::lstrcpynW(pszText, strText, nMaxCount);
}

void CGroupPageDialog::OnPageValues(WPARAM, LPARAM, LPVOID)
{
}

BOOL CGroupPageDialog::OnEraseBkgnd(CDC* pDC)
{
    CRect rcClient;
    GetClientRect(&rcClient);
    const CSkinDialogAttribute& skin = CSkinDialog::m_SkinAttribute;
    pDC->FillSolidRect(&rcClient, skin.m_crBackGround);
    CRect rcFrame(rcClient.left, rcClient.top + kFrameTop, rcClient.right, rcClient.bottom);
    pDC->Draw3dRect(&rcFrame, kFrameColor, kFrameColor);

    WCHAR szTitle[64] = {};
    ::GetWindowTextW(m_hWnd, szTitle, ARRAYSIZE(szTitle));
    HGDIOBJ hOld = ::SelectObject(pDC->GetSafeHdc(), skin.m_DefaultFont.GetSafeHandle());
    pDC->SetBkMode(OPAQUE);
    pDC->SetBkColor(skin.m_crBackGround);
    pDC->SetTextColor(skin.m_crControlText);
    ::TextOutW(pDC->GetSafeHdc(), kTitleLeft, 0, szTitle, ::lstrlenW(szTitle));
    ::SelectObject(pDC->GetSafeHdc(), hOld);
    return TRUE;
}

HBRUSH CGroupPageDialog::OnCtlColor(CDC* pDC, CWnd*, UINT)
{
    const CSkinDialogAttribute& skin = CSkinDialog::m_SkinAttribute;
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetBkColor(skin.m_crBackGround);
    pDC->SetTextColor(skin.m_crControlText);
    return skin.m_brBackGround;
}
