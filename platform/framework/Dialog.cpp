#include <windows.h>

#include "platform/framework/Dialog.h"
#include "platform/framework/ModuleState.h"
#include "platform/framework/WinApp.h"
#include "platform/framework/WndState.h"

namespace {

// The dialog manager calls it; everything is handled in the window procedure instead.
INT_PTR CALLBACK TrellisDlgProc(HWND, UINT, WPARAM, LPARAM)
{
    return FALSE;
}

LPCDLGTEMPLATEW FindDialogTemplate(LPCWSTR lpszName, HINSTANCE* phInstance)
{
    *phInstance = nullptr;
    HINSTANCE hInstance = AfxFindResourceHandle(lpszName, RT_DIALOG);
    if (!hInstance)
        return nullptr;
    HRSRC hRes = ::FindResourceW(hInstance, lpszName, RT_DIALOG);
    HGLOBAL hGlobal = hRes ? ::LoadResource(hInstance, hRes) : nullptr;
    auto* pTemplate = hGlobal ? static_cast<LPCDLGTEMPLATEW>(::LockResource(hGlobal)) : nullptr;
    if (pTemplate)
        *phInstance = hInstance;
    return pTemplate;
}

HWND TopLevelOf(HWND hWnd)
{
    while (hWnd && (::GetWindowLongPtrW(hWnd, GWL_STYLE) & WS_CHILD))
        hWnd = ::GetParent(hWnd);
    return hWnd;
}

} // namespace

CDialog::CDialog() = default;

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd)
    : m_lpszTemplateName(MAKEINTRESOURCEW(nIDTemplate)), m_nIDHelp(nIDTemplate),
      m_pParentWnd(pParentWnd)
{
}

CDialog::CDialog(LPCWSTR lpszTemplateName, CWnd* pParentWnd) : m_pParentWnd(pParentWnd)
{
    if (IS_INTRESOURCE(lpszTemplateName))
    {
        m_lpszTemplateName = lpszTemplateName;
    }
    else
    {
        m_strTemplateName = lpszTemplateName;
        m_lpszTemplateName = m_strTemplateName;
    }
}

CDialog::~CDialog() = default;

BOOL CDialog::CreateFromTemplate(HINSTANCE hInstance, LPCDLGTEMPLATEW lpTemplate, HWND hWndParent)
{
    if (m_hWnd || !lpTemplate)
        return FALSE;
    HWND hWnd;
    {
        Trellis::Detail::CreateHookScope hook(this);
        hWnd = ::CreateDialogIndirectParamW(hInstance, lpTemplate, hWndParent, &TrellisDlgProc, 0);
    }
    if (!hWnd)
        return FALSE;
    if (!m_hWnd && !FromHandlePermanent(hWnd))
        SubclassWindow(hWnd);
    return m_hWnd == hWnd;
}

INT_PTR CDialog::DoModal()
{
    if (m_hWnd)
        return -1;
    HINSTANCE hInstance;
    LPCDLGTEMPLATEW pTemplate = FindDialogTemplate(m_lpszTemplateName, &hInstance);
    if (!pTemplate)
        return -1;

    CWnd* pParent = m_pParentWnd ? m_pParentWnd : AfxGetMainWnd();
    HWND hOwner = TopLevelOf(CWnd::HandleOf(pParent));
    const bool bEnableOwner = hOwner && ::IsWindowEnabled(hOwner);
    if (bEnableOwner)
        ::EnableWindow(hOwner, FALSE);

    m_bModal = true;
    m_nModalResult = -1;
    m_bEndModalPending = false;
    INT_PTR nResult = -1;
    if (CreateFromTemplate(hInstance, pTemplate, hOwner))
    {
        if (!m_bEndModalPending && !(GetStyle() & WS_VISIBLE))
            ShowWindow(SW_SHOWNORMAL);
        nResult = RunModalLoop();
        if (m_hWnd)
            ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0,
                           SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_NOZORDER);
    }
    // The owner comes back before the dialog goes, so the activation returns to it.
    if (bEnableOwner)
        ::EnableWindow(hOwner, TRUE);
    if (hOwner && m_hWnd && ::GetActiveWindow() == m_hWnd)
        ::SetActiveWindow(hOwner);
    DestroyWindow();
    m_bModal = false;
    return nResult;
}

BOOL CDialog::Create(UINT nIDTemplate, CWnd* pParentWnd)
{
    return Create(MAKEINTRESOURCEW(nIDTemplate), pParentWnd);
}

BOOL CDialog::Create(LPCWSTR lpszTemplateName, CWnd* pParentWnd)
{
    if (m_hWnd)
        return FALSE;
    if (IS_INTRESOURCE(lpszTemplateName))
    {
        m_lpszTemplateName = lpszTemplateName;
        if (!m_nIDHelp)
            m_nIDHelp = LOWORD(reinterpret_cast<ULONG_PTR>(lpszTemplateName));
    }
    else
    {
        m_strTemplateName = lpszTemplateName;
        m_lpszTemplateName = m_strTemplateName;
    }
    if (pParentWnd)
        m_pParentWnd = pParentWnd;
    HINSTANCE hInstance;
    LPCDLGTEMPLATEW pTemplate = FindDialogTemplate(m_lpszTemplateName, &hInstance);
    if (!pTemplate)
        return FALSE;
    CWnd* pParent = m_pParentWnd ? m_pParentWnd : AfxGetMainWnd();
    m_bModal = false;
    return CreateFromTemplate(hInstance, pTemplate, CWnd::HandleOf(pParent));
}

BOOL CDialog::CreateIndirect(LPCDLGTEMPLATEW lpDialogTemplate, CWnd* pParentWnd, HINSTANCE hInstance)
{
    if (pParentWnd)
        m_pParentWnd = pParentWnd;
    CWnd* pParent = m_pParentWnd ? m_pParentWnd : AfxGetMainWnd();
    m_bModal = false;
    return CreateFromTemplate(hInstance ? hInstance : AfxGetInstanceHandle(), lpDialogTemplate,
                              CWnd::HandleOf(pParent));
}

LRESULT CDialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG)
    {
        LRESULT lResult = 0;
        if (OnMessage(message, wParam, lParam, &lResult))
            return lResult;
        return OnInitDialog();
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

BOOL CDialog::OnInitDialog()
{
    UpdateData(FALSE);
    return TRUE;
}

BOOL CDialog::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT nID = LOWORD(wParam);
    // Buttons, the dialog keys (Enter, Esc) and menus; not other control notifications.
    if (HIWORD(wParam) == BN_CLICKED || lParam == 0)
    {
        if (nID == IDOK)
        {
            OnOK();
            return TRUE;
        }
        if (nID == IDCANCEL)
        {
            OnCancel();
            return TRUE;
        }
    }
    return FALSE;
}

void CDialog::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    EndDialog(IDOK);
}

void CDialog::OnCancel()
{
    EndDialog(IDCANCEL);
}

void CDialog::EndDialog(int nResult)
{
    if (m_bModal)
        EndModalLoop(nResult);
    else if (m_hWnd)
        ::EndDialog(m_hWnd, nResult);
}

BOOL CDialog::PreTranslateMessage(MSG* pMsg)
{
    if (!m_hWnd || pMsg->message < WM_KEYFIRST || pMsg->message > WM_KEYLAST)
        return FALSE;
    if (pMsg->hwnd != m_hWnd && !::IsChild(m_hWnd, pMsg->hwnd))
        return FALSE;
    return ::IsDialogMessageW(m_hWnd, pMsg);
}
