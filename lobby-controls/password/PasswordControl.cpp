/*
 * Combines an edit and a keyboard button into one password box and keeps the stored password apart
 * from what the edit shows. A password set by code appears as stars, marked by m_bFalsityPassword.
 * An edit by the user sets m_bModifyPassword, and GetUserPassword then reads the edit again before
 * it answers. PreSubclassWindow creates the children, OnSize places them, and the paint handlers
 * draw the background and two rings around it.
 */
#include <windows.h>

#include "lobby-controls/CommonkitModule.h"
#include "lobby-controls/password/PasswordControl.h"
#include "lobby-controls/password/PasswordModule.h"
#include "lobby-controls/password/PasswordResource.h"
#include "platform/framework/ModuleState.h"
#include "ui/skin/SkinDialog.h"
#include "ui/skin/SkinResourceManager.h"

using CommonkitPassword::Resolve;

namespace {

// Eight characters for a password of any length, so the display does not give away the real
// length.
constexpr WCHAR kPlaceholder[] = L"********";
constexpr int kBoxHeight = 24;
constexpr int kEditHeight = 12;
constexpr COLORREF kEditText = RGB(0, 0, 0);
constexpr COLORREF kEditBack = RGB(255, 255, 255);
constexpr COLORREF kEditBorder = RGB(92, 100, 105);
constexpr COLORREF kDialogBack = RGB(215, 241, 254);

// Draws a ring one unit wide just inside the rectangle and leaves the interior alone.
void FrameSolid(HDC hDC, const RECT& rc, COLORREF crColor)
{
    HBRUSH hBrush = ::CreateSolidBrush(crColor);
    ::FrameRect(hDC, &rc, hBrush);
    ::DeleteObject(hBrush);
}

} // namespace

CPasswordControl::CPasswordControl() : CPasswordControl(CPasswordKeyLayout::RandomSource())
{
}

CPasswordControl::CPasswordControl(const CPasswordKeyLayout::RandomSource& random)
    : m_PasswordKeyboard(&m_edPassword, random)
{
}

CPasswordControl::~CPasswordControl()
{
    ::SecureZeroMemory(m_szPassword, sizeof(m_szPassword));
}

void CPasswordControl::SetUserPassword(LPCWSTR pszPassword)
{
    // Null counts as an empty password, which clears both the edit and the stored copy.
    if (!pszPassword)
        pszPassword = L"";
    // The stars go in first: the change they cause must not count as the user's edit.
    if (m_edPassword.GetSafeHwnd())
        m_edPassword.SetWindowText(pszPassword[0] ? kPlaceholder : L"");
    m_bModifyPassword = false;
    m_bFalsityPassword = true;
    ::lstrcpynW(m_szPassword, pszPassword, LEN_PASSWORD);
}

// Reads the edit only when it has changed since the last read or set. Otherwise the stored copy is
// returned, because the edit may hold just the stars. A null buffer gives null, but the stored
// copy is still refreshed.
LPCWSTR CPasswordControl::GetUserPassword(WCHAR szPassword[LEN_PASSWORD])
{
    if (m_bModifyPassword)
    {
        // Emptied first, so a changed password reads as empty when the edit window no longer
        // exists.
        m_szPassword[0] = 0;
        // WM_SETTEXT passes the edit's limit, so the copy is cut to 32 characters here.
        if (m_edPassword.GetSafeHwnd())
            ::GetWindowTextW(m_edPassword.GetSafeHwnd(), m_szPassword, LEN_PASSWORD);
        m_bModifyPassword = false;
    }
    if (!szPassword)
        return nullptr;
    ::lstrcpynW(szPassword, m_szPassword, LEN_PASSWORD);
    return szPassword;
}

void CPasswordControl::SetDrawBorad(bool bDrawBorad)
{
    m_bDrawBorad = bDrawBorad;
    // RDW_FRAME is needed because the rings may lie in the non-client area, which a plain
    // invalidation does not repaint.
    if (m_hWnd)
        ::RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_ERASE | RDW_UPDATENOW);
}

// Runs when the window is attached, whether created or taken from a dialog. Both children must
// exist before the resize near the end, since OnSize does nothing without them.
void CPasswordControl::PreSubclassWindow()
{
    CWnd::PreSubclassWindow();
    // The box fills its client area when it paints; its children must not be painted over.
    ModifyStyle(0, WS_CLIPCHILDREN);

    m_btKeyboard.Create(L"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, IDC_KEYBOARD_BUTTON);
    m_btKeyboard.SetButtonImage(IDB_PASSWORD_KEYBOARD_BT, CommonkitModule(), true, false);

    CRect rcClient;
    GetClientRect(&rcClient);
    m_edPassword.Create(WS_CHILD | WS_VISIBLE | ES_PASSWORD | ES_AUTOHSCROLL,
                        CRect(4, 4, rcClient.Width() - 23, 16), this, IDC_PASSWORD_EDIT);
    m_edPassword.LimitText(PASSWORD_MAX_CHARS);
    m_edPassword.SetEnableColor(kEditText, kEditBack, kEditBorder);
    if (CSkinResourceManager* pResource = CSkinResourceManager::GetInstance())
        if (HGDIOBJ hFont = pResource->GetDefaultFont().GetSafeHandle())
            m_edPassword.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(hFont), TRUE);

    CRect rcWindow;
    GetWindowRect(&rcWindow);
    // Forces the fixed height and keeps the width. When this changes the size, OnSize lays out the
    // children.
    SetWindowPos(nullptr, 0, 0, rcWindow.Width(), kBoxHeight, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    GetClientRect(&rcClient);
    // Places the button even when the height was already right and no size message came.
    m_btKeyboard.SetWindowPos(nullptr, rcClient.Width() - 20, 3, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

BOOL CPasswordControl::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT uID = LOWORD(wParam);
    const UINT uCode = HIWORD(wParam);
    if (uID == IDC_PASSWORD_EDIT && uCode == EN_CHANGE)
    {
        OnEnChangePassword();
        return TRUE;
    }
    if (uID == IDC_KEYBOARD_BUTTON && uCode == BN_CLICKED)
    {
        OnBnClickedKeyboard();
        return TRUE;
    }
    return CWnd::OnCommand(wParam, lParam);
}

void CPasswordControl::OnDestroy()
{
    // The keyboard is a pop-up of the dialog, not a child of the box: it would outlive it.
    m_PasswordKeyboard.DestroyWindow();
    CWnd::OnDestroy();
}

// Runs for changes made by code as well as by typing, so SetUserPassword has to set both flags
// again after writing its stars.
void CPasswordControl::OnEnChangePassword()
{
    m_bModifyPassword = true;
    m_bFalsityPassword = false;
    // The dialog hears of the change as if the box were an edit.
    if (HWND hParent = ::GetParent(m_hWnd))
        ::SendMessageW(hParent, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), EN_CHANGE),
                       reinterpret_cast<LPARAM>(m_hWnd));
}

void CPasswordControl::OnBnClickedKeyboard()
{
    // Keys must not be added to the stars. Clearing the edit raises EN_CHANGE, so the stored
    // password counts as replaced from this moment, even if no key follows.
    if (m_bFalsityPassword)
    {
        m_bFalsityPassword = false;
        m_edPassword.SetWindowText(L"");
    }
    // Created at the first click and reused afterwards. If creation fails, the next click tries
    // again.
    if (!m_PasswordKeyboard.GetSafeHwnd())
    {
        // The host program may carry a template with the same number.
        CResourceSwitch useCommonkit(CommonkitModule());
        if (!m_PasswordKeyboard.Create(IDD_PASSWORD_KEYBOARD, this))
            return;
    }
    // Screen coordinates, which suit a pop-up: it opens with its top left corner at the box's
    // bottom left.
    CRect rcWindow;
    GetWindowRect(&rcWindow);
    m_PasswordKeyboard.SetWindowPos(&CWnd::wndTop, rcWindow.left, rcWindow.bottom, 0, 0,
                                    SWP_NOSIZE | SWP_SHOWWINDOW);
    m_PasswordKeyboard.SetFocus();
}

void CPasswordControl::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    // Size messages can arrive before the children exist or with an empty client area.
    if (cx <= 0 || cy <= 0 || !m_btKeyboard.GetSafeHwnd() || !m_edPassword.GetSafeHwnd())
        return;
    CRect rcButton;
    m_btKeyboard.GetWindowRect(&rcButton);
    const int w = rcButton.Width();
    // The same margin is used above, below and to the right of the button, which assumes a square
    // one. For a 200 by 24 area and an 18 pixel button, the margin is 3, the button sits at 179, 3
    // and the edit at 1, 6 with a width of 177.
    const int m = (cy - w) / 2;
    m_btKeyboard.SetWindowPos(nullptr, cx - m - w, m, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    m_edPassword.SetWindowPos(nullptr, 1, (cy - kEditHeight) / 2, cx - m - w - 2, kEditHeight,
                              SWP_NOZORDER | SWP_NOACTIVATE);
}

void CPasswordControl::OnPaint()
{
    CPaintDC dc(this);
    CRect rcClient;
    GetClientRect(&rcClient);
    // A disabled box takes the dialog's background colour and so blends into it.
    const COLORREF crBack = IsWindowEnabled()
                                ? Resolve(CSkinEdit::m_SkinAttribute.m_crEnableBack, kEditBack)
                                : Resolve(CSkinDialog::m_SkinAttribute.m_crBackGround, kDialogBack);
    dc.FillSolidRect(&rcClient, crBack);
    // A box without a border of its own keeps its rings inside the client area.
    if (!(GetStyle() & (WS_BORDER | WS_DLGFRAME | WS_THICKFRAME)) && !(GetExStyle() & (WS_EX_CLIENTEDGE | WS_EX_STATICEDGE)))
        DrawFrame();
}

void CPasswordControl::OnNcPaint()
{
    // The default frame is not drawn, so the rings stand in for any system border.
    DrawFrame();
}

void CPasswordControl::DrawFrame()
{
    const CSkinEditAttribute& edit = CSkinEdit::m_SkinAttribute;
    const bool bEnabled = IsWindowEnabled() != FALSE;
    const COLORREF crBack = bEnabled ? Resolve(edit.m_crEnableBack, kEditBack)
                                     : Resolve(CSkinDialog::m_SkinAttribute.m_crBackGround, kDialogBack);
    COLORREF crBorder = bEnabled ? Resolve(edit.m_crEnableBorder, kEditBorder)
                                 : Resolve(edit.m_crDisableBorder, ::GetSysColor(COLOR_WINDOW));
    // A hidden border is painted in the background colour rather than skipped, so that a ring
    // drawn earlier disappears.
    if (!m_bDrawBorad)
        crBorder = crBack;

    HDC hDC = ::GetWindowDC(m_hWnd);
    if (!hDC)
        return;
    CRect rcWindow;
    GetWindowRect(&rcWindow);
    // A window DC has its origin at the window's top left corner, so the screen rectangle is moved
    // to 0, 0.
    rcWindow.OffsetRect(-rcWindow.left, -rcWindow.top);
    FrameSolid(hDC, rcWindow, crBorder);
    // The second ring, one pixel further in, covers what a two-pixel system edge would occupy.
    rcWindow.DeflateRect(1, 1);
    FrameSolid(hDC, rcWindow, crBack);
    ::ReleaseDC(m_hWnd, hDC);
}

void CPasswordControl::OnSetFocus(CWnd*)
{
    if (!m_edPassword.GetSafeHwnd())
        return;
    m_edPassword.SetFocus();
    // With everything selected, the first typed character replaces the stars instead of joining
    // them.
    m_edPassword.SetSel(0, -1);
}

BOOL CPasswordControl::OnEraseBkgnd(CDC*)
{
    // OnPaint fills the whole client area, so erasing first would only add flicker.
    return TRUE;
}
