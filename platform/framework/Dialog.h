// CDialog: a dialog box made from a DIALOG/DIALOGEX template.
//
// The template is looked up over the resource module chain when the dialog is created
// (see ModuleState.h): the current resource module first, so a library that switches to
// its own module gets its own template even when the program has one with the same id.
//
// DoModal disables the owner (the parent's top-level window, else the main window), runs
// our own modal loop (queued messages pass PreTranslateMessage first), and enables and
// activates the owner again before the dialog is destroyed. EndDialog ends it; IDOK and
// IDCANCEL commands reach OnOK/OnCancel; OnOK stores the fields (UpdateData) and ends
// with IDOK only when every field took its value.
#pragma once

#include <windows.h>

#include "platform/framework/Wnd.h"

class TRELLIS_API CDialog : public CWnd
{
public:
    CDialog();
    explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    explicit CDialog(LPCWSTR lpszTemplateName, CWnd* pParentWnd = nullptr);
    ~CDialog() override;

    // The EndDialog result; -1 when the template is missing or the dialog cannot be made.
    virtual INT_PTR DoModal();
    // Modeless. The parent defaults to the main window.
    virtual BOOL Create(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    virtual BOOL Create(LPCWSTR lpszTemplateName, CWnd* pParentWnd = nullptr);
    BOOL CreateIndirect(LPCDLGTEMPLATEW lpDialogTemplate, CWnd* pParentWnd = nullptr,
                        HINSTANCE hInstance = nullptr);

    // The base stores the members into the controls (UpdateData(FALSE)); TRUE lets the
    // system put the focus on the first control.
    virtual BOOL OnInitDialog();
    virtual void OnOK();
    virtual void OnCancel();
    // Modal: ends the loop with nResult. Modeless: hides the dialog (it stays alive).
    void EndDialog(int nResult);
    bool IsModal() const { return m_bModal; }

    void NextDlgCtrl() const { ::SendMessageW(m_hWnd, WM_NEXTDLGCTL, 0, 0); }
    void PrevDlgCtrl() const { ::SendMessageW(m_hWnd, WM_NEXTDLGCTL, 1, 0); }
    void GotoDlgCtrl(CWnd* pWndCtrl)
    {
        ::SendMessageW(m_hWnd, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(HandleOf(pWndCtrl)), 1);
    }
    void SetDefID(UINT nID) { ::SendMessageW(m_hWnd, DM_SETDEFID, nID, 0); }
    DWORD GetDefID() const { return static_cast<DWORD>(::SendMessageW(m_hWnd, DM_GETDEFID, 0, 0)); }

    // Dialog keys (Tab, Enter, Esc, arrows) of this dialog's controls.
    BOOL PreTranslateMessage(MSG* pMsg) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    LPCWSTR m_lpszTemplateName = nullptr;   // a name, or an id made with MAKEINTRESOURCE
    UINT m_nIDHelp = 0;
    CWnd* m_pParentWnd = nullptr;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL CreateFromTemplate(HINSTANCE hInstance, LPCDLGTEMPLATEW lpTemplate, HWND hWndParent);

private:
    CString m_strTemplateName;   // keeps a template name given as text
    bool m_bModal = false;
};
