#include <windows.h>

#include "lobby/shell/DlgGunDong.h"

#include "platform/framework/Gdi.h"

CDlgGunDong::CDlgGunDong(CWnd* pParent) : CDialog(IDD_GUN_DONG, pParent)
{
}

CDlgGunDong::~CDlgGunDong() = default;

BOOL CDlgGunDong::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetTimer(IDT_STEP, 1000, nullptr);
    return TRUE;
}

void CDlgGunDong::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != IDT_STEP)
        return CDialog::OnTimer(nIDEvent);
    ++m_nStep;
    Invalidate(TRUE);
}

void CDlgGunDong::DrawWarning(CDC* pDC)
{
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(kWarningColor);
    HGDIOBJ hOld = ::SelectObject(pDC->GetSafeHdc(), reinterpret_cast<HGDIOBJ>(SendMessage(WM_GETFONT)));
    ::TextOutW(pDC->GetSafeHdc(), 0, GetTextTop(), kWarningText, ::lstrlenW(kWarningText));
    ::SelectObject(pDC->GetSafeHdc(), hOld);
}

void CDlgGunDong::OnPaint()
{
    CPaintDC dc(this);
    DrawWarning(&dc);
}

BOOL CDlgGunDong::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (message == WM_PRINTCLIENT)
    {
        CRect rcClient;
        GetClientRect(&rcClient);
        CDC* pDC = CDC::FromHandle(reinterpret_cast<HDC>(wParam));
        pDC->FillSolidRect(&rcClient, ::GetSysColor(COLOR_BTNFACE));
        DrawWarning(pDC);
        *pResult = 0;
        return TRUE;
    }
    return CDialog::OnMessage(message, wParam, lParam, pResult);
}
