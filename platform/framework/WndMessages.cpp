// CWnd's message routing: the OnMessage hook, reflection to child controls, and the
// table from message to virtual handler with the handlers' default versions.
#include <windows.h>

#include "platform/framework/Menu.h"
#include "platform/framework/OleControl.h"
#include "platform/framework/Wnd.h"
#include "platform/framework/WndState.h"

using Trellis::Detail::GetThreadState;

namespace {

bool IsCtlColor(UINT message)
{
    return message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC;
}

} // namespace

BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    // A hosted OLE control follows its host window (see OleControl.h).
    if (m_pCtrlSite)
    {
        if (message == WM_SIZE)
            m_pCtrlSite->OnHostSize();
        else if (message == WM_DESTROY)
            m_pCtrlSite->DestroyControl();
    }
    if (OnMessage(message, wParam, lParam, pResult))
        return TRUE;
    if (ReflectToChild(message, wParam, lParam, pResult))
        return TRUE;
    return DispatchHandler(message, wParam, lParam, pResult);
}

BOOL CWnd::ReflectToChild(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    CWnd* pChild = nullptr;
    switch (message)
    {
    case WM_COMMAND:
    case WM_HSCROLL:
    case WM_VSCROLL:
        // Menu commands, accelerators and window scroll bars carry no control handle.
        if (lParam)
            pChild = FromHandlePermanent(reinterpret_cast<HWND>(lParam));
        break;
    case WM_NOTIFY:
        if (auto* pNMHDR = reinterpret_cast<NMHDR*>(lParam))
            pChild = FromHandlePermanent(pNMHDR->hwndFrom);
        break;
    case WM_DRAWITEM:
    {
        auto* pDIS = reinterpret_cast<LPDRAWITEMSTRUCT>(lParam);
        if (!pDIS)
            return FALSE;
        if (pDIS->CtlType == ODT_MENU)
        {
            if (!Trellis::Detail::RouteMenuDrawItem(pDIS))
                return FALSE;
            *pResult = TRUE;
            return TRUE;
        }
        pChild = FromHandlePermanent(pDIS->hwndItem);
        break;
    }
    case WM_MEASUREITEM:
    {
        auto* pMIS = reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam);
        if (!pMIS)
            return FALSE;
        if (pMIS->CtlType == ODT_MENU)
        {
            if (!Trellis::Detail::RouteMenuMeasureItem(pMIS))
                return FALSE;
            *pResult = TRUE;
            return TRUE;
        }
        pChild = FromHandlePermanent(::GetDlgItem(m_hWnd, static_cast<int>(pMIS->CtlID)));
        break;
    }
    default:
        if (IsCtlColor(message))
            pChild = FromHandlePermanent(reinterpret_cast<HWND>(lParam));
        break;
    }
    if (!pChild || pChild == this)
        return FALSE;
    return pChild->OnChildNotify(message, wParam, lParam, pResult);
}

BOOL CWnd::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    switch (message)
    {
    case WM_COMMAND:
        if (!ReflectCommand(HIWORD(wParam)))
            return FALSE;
        *pResult = 0;
        return TRUE;
    case WM_NOTIFY:
    {
        LRESULT lResult = 0;
        if (!ReflectNotify(reinterpret_cast<NMHDR*>(lParam), &lResult))
            return FALSE;
        *pResult = lResult;
        return TRUE;
    }
    case WM_DRAWITEM:
        if (!ReflectDrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam)))
            return FALSE;
        *pResult = TRUE;
        return TRUE;
    case WM_MEASUREITEM:
        if (!ReflectMeasureItem(reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam)))
            return FALSE;
        *pResult = TRUE;
        return TRUE;
    case WM_HSCROLL:
    case WM_VSCROLL:
        if (!ReflectScroll(message, LOWORD(wParam), HIWORD(wParam)))
            return FALSE;
        *pResult = 0;
        return TRUE;
    default:
        if (IsCtlColor(message))
        {
            HBRUSH hbr = CtlColor(CDC::FromHandle(reinterpret_cast<HDC>(wParam)),
                                  message - WM_CTLCOLORMSGBOX);
            if (!hbr)
                return FALSE;
            *pResult = reinterpret_cast<LRESULT>(hbr);
            return TRUE;
        }
        return FALSE;
    }
}

BOOL CWnd::DispatchHandler(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    auto& ts = GetThreadState();
    const CPoint pt(lParam);
    const auto hWndW = reinterpret_cast<HWND>(wParam);
    const auto hWndL = reinterpret_cast<HWND>(lParam);

    switch (message)
    {
    // Handlers with a result of their own.
    case WM_CREATE:
        *pResult = OnCreate(reinterpret_cast<LPCREATESTRUCT>(lParam));
        return TRUE;
    case WM_ERASEBKGND:
        *pResult = OnEraseBkgnd(CDC::FromHandle(reinterpret_cast<HDC>(wParam)));
        return TRUE;
    case WM_NCHITTEST:
        *pResult = OnNcHitTest(pt);
        return TRUE;
    case WM_SETCURSOR:
        *pResult = OnSetCursor(FromHandle(hWndW), LOWORD(lParam), HIWORD(lParam));
        return TRUE;
    case WM_MOUSEWHEEL:
        *pResult = OnMouseWheel(GET_KEYSTATE_WPARAM(wParam), GET_WHEEL_DELTA_WPARAM(wParam), pt);
        return TRUE;
    case WM_COPYDATA:
        *pResult = OnCopyData(FromHandle(hWndW), reinterpret_cast<COPYDATASTRUCT*>(lParam));
        return TRUE;
    case WM_GETDLGCODE:
        *pResult = OnGetDlgCode();
        return TRUE;
    case WM_COMMAND:
        if (!OnCommand(wParam, lParam))
            return FALSE;
        *pResult = 0;
        return TRUE;
    case WM_NOTIFY:
    {
        LRESULT lResult = 0;
        if (!OnNotify(wParam, lParam, &lResult))
            return FALSE;
        *pResult = lResult;
        return TRUE;
    }
    case WM_DRAWITEM:
        OnDrawItem(static_cast<int>(wParam), reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
        *pResult = TRUE;
        return TRUE;
    case WM_MEASUREITEM:
        OnMeasureItem(static_cast<int>(wParam), reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam));
        *pResult = TRUE;
        return TRUE;

    // Handlers without a result: the message answers what the default handling answered.
    case WM_DESTROY: OnDestroy(); break;
    case WM_NCDESTROY: OnNcDestroy(); break;
    case WM_CLOSE: OnClose(); break;
    case WM_SIZE: OnSize(static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam)); break;
    case WM_MOVE:
        OnMove(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
        break;
    case WM_TIMER: OnTimer(wParam); break;
    case WM_PAINT: OnPaint(); break;
    case WM_NCPAINT: OnNcPaint(); break;
    case WM_LBUTTONDOWN: OnLButtonDown(static_cast<UINT>(wParam), pt); break;
    case WM_LBUTTONUP: OnLButtonUp(static_cast<UINT>(wParam), pt); break;
    case WM_LBUTTONDBLCLK: OnLButtonDblClk(static_cast<UINT>(wParam), pt); break;
    case WM_RBUTTONDOWN: OnRButtonDown(static_cast<UINT>(wParam), pt); break;
    case WM_RBUTTONUP: OnRButtonUp(static_cast<UINT>(wParam), pt); break;
    case WM_RBUTTONDBLCLK: OnRButtonDblClk(static_cast<UINT>(wParam), pt); break;
    case WM_MOUSEMOVE: OnMouseMove(static_cast<UINT>(wParam), pt); break;
    case WM_MOUSELEAVE: OnMouseLeave(); break;
    case WM_KEYDOWN: OnKeyDown(static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam)); break;
    case WM_KEYUP: OnKeyUp(static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam)); break;
    case WM_CHAR: OnChar(static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam)); break;
    case WM_HSCROLL: OnHScroll(LOWORD(wParam), HIWORD(wParam), FromHandle(hWndL)); break;
    case WM_VSCROLL: OnVScroll(LOWORD(wParam), HIWORD(wParam), FromHandle(hWndL)); break;
    case WM_SETFOCUS: OnSetFocus(FromHandle(hWndW)); break;
    case WM_KILLFOCUS: OnKillFocus(FromHandle(hWndW)); break;
    case WM_SHOWWINDOW: OnShowWindow(static_cast<BOOL>(wParam), static_cast<UINT>(lParam)); break;
    case WM_ACTIVATE: OnActivate(LOWORD(wParam), FromHandle(hWndL), HIWORD(wParam)); break;
    case WM_WINDOWPOSCHANGING: OnWindowPosChanging(reinterpret_cast<WINDOWPOS*>(lParam)); break;
    case WM_WINDOWPOSCHANGED: OnWindowPosChanged(reinterpret_cast<WINDOWPOS*>(lParam)); break;
    case WM_GETMINMAXINFO: OnGetMinMaxInfo(reinterpret_cast<MINMAXINFO*>(lParam)); break;
    case WM_SYSCOMMAND: OnSysCommand(static_cast<UINT>(wParam), lParam); break;
    case WM_SETTINGCHANGE:
        OnSettingChange(static_cast<UINT>(wParam), reinterpret_cast<LPCWSTR>(lParam));
        break;
    case WM_HOTKEY: OnHotKey(static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam)); break;
    case WM_CONTEXTMENU: OnContextMenu(FromHandle(hWndW), pt); break;
    case WM_INITMENUPOPUP:
        // The popup about to open: its owner-drawn items are measured next.
        ts.hTrackMenu = reinterpret_cast<HMENU>(wParam);
        OnInitMenuPopup(CMenu::FromHandle(reinterpret_cast<HMENU>(wParam)), LOWORD(lParam),
                        HIWORD(lParam));
        break;
    default:
        if (IsCtlColor(message))
        {
            *pResult = reinterpret_cast<LRESULT>(
                OnCtlColor(CDC::FromHandle(reinterpret_cast<HDC>(wParam)), FromHandle(hWndL),
                           message - WM_CTLCOLORMSGBOX));
            return TRUE;
        }
        return FALSE;
    }
    *pResult = ts.lastDefault;
    return TRUE;
}

BOOL CWnd::OnCommand(WPARAM, LPARAM) { return FALSE; }
BOOL CWnd::OnNotify(WPARAM, LPARAM, LRESULT*) { return FALSE; }
BOOL CWnd::OnMessage(UINT, WPARAM, LPARAM, LRESULT*) { return FALSE; }

BOOL CWnd::ReflectCommand(UINT) { return FALSE; }
BOOL CWnd::ReflectNotify(NMHDR*, LRESULT*) { return FALSE; }
HBRUSH CWnd::CtlColor(CDC*, UINT) { return nullptr; }
BOOL CWnd::ReflectDrawItem(LPDRAWITEMSTRUCT) { return FALSE; }
BOOL CWnd::ReflectMeasureItem(LPMEASUREITEMSTRUCT) { return FALSE; }
BOOL CWnd::ReflectScroll(UINT, UINT, UINT) { return FALSE; }

int CWnd::OnCreate(LPCREATESTRUCT) { return static_cast<int>(Default()); }
void CWnd::OnDestroy() { Default(); }
void CWnd::OnNcDestroy() { Default(); }
void CWnd::OnClose() { Default(); }
void CWnd::OnSize(UINT, int, int) { Default(); }
void CWnd::OnMove(int, int) { Default(); }
void CWnd::OnTimer(UINT_PTR) { Default(); }
void CWnd::OnPaint() { Default(); }
BOOL CWnd::OnEraseBkgnd(CDC*) { return static_cast<BOOL>(Default()); }
void CWnd::OnNcPaint() { Default(); }
LRESULT CWnd::OnNcHitTest(CPoint) { return Default(); }
HBRUSH CWnd::OnCtlColor(CDC*, CWnd*, UINT) { return reinterpret_cast<HBRUSH>(Default()); }
void CWnd::OnLButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnLButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnLButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnRButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnRButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnRButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnMouseMove(UINT, CPoint) { Default(); }
BOOL CWnd::OnMouseWheel(UINT, short, CPoint) { return static_cast<BOOL>(Default()); }
void CWnd::OnMouseLeave() { Default(); }
void CWnd::OnKeyDown(UINT, UINT, UINT) { Default(); }
void CWnd::OnKeyUp(UINT, UINT, UINT) { Default(); }
void CWnd::OnChar(UINT, UINT, UINT) { Default(); }
void CWnd::OnHScroll(UINT, UINT, CWnd*) { Default(); }
void CWnd::OnVScroll(UINT, UINT, CWnd*) { Default(); }
BOOL CWnd::OnSetCursor(CWnd*, UINT, UINT) { return static_cast<BOOL>(Default()); }
void CWnd::OnSetFocus(CWnd*) { Default(); }
void CWnd::OnKillFocus(CWnd*) { Default(); }
void CWnd::OnShowWindow(BOOL, UINT) { Default(); }
void CWnd::OnActivate(UINT, CWnd*, BOOL) { Default(); }
void CWnd::OnWindowPosChanging(WINDOWPOS*) { Default(); }
void CWnd::OnWindowPosChanged(WINDOWPOS*) { Default(); }
void CWnd::OnGetMinMaxInfo(MINMAXINFO*) { Default(); }
void CWnd::OnSysCommand(UINT, LPARAM) { Default(); }
BOOL CWnd::OnCopyData(CWnd*, COPYDATASTRUCT*) { return static_cast<BOOL>(Default()); }
void CWnd::OnSettingChange(UINT, LPCWSTR) { Default(); }
void CWnd::OnHotKey(UINT, UINT, UINT) { Default(); }
void CWnd::OnContextMenu(CWnd*, CPoint) { Default(); }
void CWnd::OnInitMenuPopup(CMenu*, UINT, BOOL) { Default(); }
UINT CWnd::OnGetDlgCode() { return static_cast<UINT>(Default()); }
void CWnd::OnDrawItem(int, LPDRAWITEMSTRUCT) { Default(); }
void CWnd::OnMeasureItem(int, LPMEASUREITEMSTRUCT) { Default(); }
