/*
 * Pushes one colour scheme through the render manager into the attribute records of the control
 * families, then repaints the calling thread's windows. The font lookups find the shared default
 * font through a static pointer to the registered manager. CSkintDPI lays a dialog out again from
 * its template: Attach sets a font of its own, measures dialog units with it and moves the dialog
 * and its matched children, and Detach repeats the same match to give the old font back.
 */
#include <windows.h>

#include "platform/framework/Wnd.h"
#include "ui/skin/DialogTemplate.h"
#include "ui/skin/SkinDialog.h"
#include "ui/skin/SkinResourceManager.h"

// The control families whose records SetSkinResource re-derives.
#include "ui/skin/SkinEdit.h"
#include "ui/skin/SkinComboBox.h"
#include "ui/skin/SkinListCtrl.h"
#include "ui/skin/SkinHyperLink.h"
#include "ui/skin/SkinMenu.h"

// ---- CSkinResourceManager

CSkinResourceManager* CSkinResourceManager::m_pSkinResourceManager = nullptr;

CSkinResourceManager::CSkinResourceManager()
{
    // A second instance leaves the pointer alone, so the font it makes is its own and GetSkinFont
    // does not look at it.
    if (m_pSkinResourceManager == nullptr)
        m_pSkinResourceManager = this;
}

CSkinResourceManager::~CSkinResourceManager()
{
    // Once the registered instance goes, the font lookups use their fallbacks until a new manager
    // is constructed; a surviving instance is not promoted.
    if (m_pSkinResourceManager == this)
        m_pSkinResourceManager = nullptr;
    m_DefaultFont.DeleteObject();
}

HFONT CSkinResourceManager::GetSkinFont(HFONT hFallback)
{
    if (m_pSkinResourceManager)
        if (HGDIOBJ hFont = m_pSkinResourceManager->m_DefaultFont.GetSafeHandle())
            return static_cast<HFONT>(hFont);
    return hFallback ? hFallback : static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
}

HFONT CSkinResourceManager::GetSkinFont(HWND hWndFallback)
{
    if (m_pSkinResourceManager && m_pSkinResourceManager->m_DefaultFont.GetSafeHandle())
        return GetSkinFont();
    // WM_GETFONT answers null for a control that draws in the system font; the lookup then ends at
    // the stock GUI font.
    const auto hOwn = hWndFallback ? reinterpret_cast<HFONT>(::SendMessageW(hWndFallback, WM_GETFONT, 0, 0)) : nullptr;
    return GetSkinFont(hOwn);
}

void CSkinResourceManager::SetSkinResource(const tagSkinRenderInfo& info)
{
    // The scheme must be in the render manager before the Initialization calls below, which are
    // handed that manager to compute from.
    CSkinRenderManager* pRender = CSkinRenderManager::GetInstance();
    if (pRender)
        pRender->SetSkinRenderInfo(info);
    // Made on the first call and kept, so handles given out by GetSkinFont stay valid when the
    // scheme changes later. The negative height asks for 12-pixel characters without internal
    // leading.
    if (m_DefaultFont.GetSafeHandle() == nullptr)
        m_DefaultFont.CreateFont(-12, 0, 0, 0, FW_DONTCARE, FALSE, FALSE, FALSE, ANSI_CHARSET,
                                 OUT_STROKE_PRECIS, CLIP_STROKE_PRECIS, ANTIALIASED_QUALITY,
                                 VARIABLE_PITCH, L"宋体");

    // The list and menu records compute with the render manager; the programs always make
    // one first, and without it those records keep what they had.
    CSkinEdit::m_SkinAttribute.Initialization(pRender);
    CSkinDialog::m_SkinAttribute.Initialization(pRender);
    CSkinComboBox::m_SkinAttribute.Initialization(pRender);
    if (pRender)
        CSkinListCtrl::m_SkinAttribute.Initialization(pRender);
    CSkinHyperLink::m_SkinAttribute.Initialization(pRender);
    if (pRender)
        CSkinMenuKernel::m_SkinAttribute.Initialization(pRender);

    ::EnumThreadWindows(::GetCurrentThreadId(), EnumWindowsProc, 0);
}

BOOL CALLBACK CSkinResourceManager::EnumWindowsProc(HWND hWnd, LPARAM lParam)
{
    ::EnumChildWindows(hWnd, EnumWindowsProc, lParam);
    ::RedrawWindow(hWnd, nullptr, nullptr,
                   RDW_INVALIDATE | RDW_ERASE | RDW_NOCHILDREN | RDW_UPDATENOW | RDW_ERASENOW |
                       RDW_FRAME);
    return TRUE;
}

// ---- CSkintDPI

namespace {

HFONT CreateLayoutFont()
{
    return ::CreateFontW(-12, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, GB2312_CHARSET,
                         OUT_DEFAULT_PRECIS, CLIP_CHARACTER_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH,
                         L"宋体");
}

bool SameControlID(HWND hChild, const tagDialogTemplateInfo& info, DWORD dwID)
{
    const DWORD dwChildID = static_cast<DWORD>(::GetWindowLongPtrW(hChild, GWLP_ID));
    // A plain template stores 16-bit IDs, an extended one 32-bit. With a plain template an item of
    // 0xFFFF matches a child whose ID is 0xFFFFFFFF, since both low words are 0xFFFF.
    return info.bExtended ? dwChildID == dwID : LOWORD(dwChildID) == LOWORD(dwID);
}

// The dialog's children matched to the template's items in item order, each searched in
// z-order after the previous match; the match stops at the first item without a window.
template <class Visit>
void MatchChildren(HWND hWnd, const tagDialogTemplateInfo& info, Visit visit)
{
    HWND hFrom = ::GetWindow(hWnd, GW_CHILD);
    for (const tagDialogItemTemplate& item : info.Items)
    {
        HWND hChild = hFrom;
        while (hChild && !SameControlID(hChild, info, item.dwID))
            hChild = ::GetWindow(hChild, GW_HWNDNEXT);
        if (!hChild)
            return;
        visit(hChild, item);
        // Going on after the match lets items that share an ID pair with successive windows: items
        // 10, 5, 5 against windows 10, 99, 5, 5 take the first, third and fourth.
        hFrom = ::GetWindow(hChild, GW_HWNDNEXT);
    }
}

} // namespace

CSkintDPI::CSkintDPI() = default;

CSkintDPI::~CSkintDPI()
{
    Detach();
}

bool CSkintDPI::Attach(HINSTANCE hInstance, HWND hWnd, LPCWSTR pszTemplate, double)
{
    // An earlier dialog is let go first, even if the checks below then refuse the new one.
    if (m_hWnd)
        Detach();
    if (!hWnd || !::IsWindow(hWnd))
        return false;

    tagDialogTemplateInfo info;
    if (!LoadDialogTemplate(hInstance, pszTemplate, info))
        return false;

    // Recorded after the template has been read, so a refused call leaves the new window untouched
    // and this object detached. m_hWnd doubles as the attached flag.
    m_hWnd = hWnd;
    m_hInstance = hInstance;
    m_pszTemplate = pszTemplate;
    m_hFont = CreateLayoutFont();
    m_hOldFont = reinterpret_cast<HFONT>(::SendMessageW(hWnd, WM_GETFONT, 0, 0));
    ::SendMessageW(hWnd, WM_SETFONT, reinterpret_cast<WPARAM>(m_hFont), TRUE);

    // A client DC measures like the paint DC would, without validating a pending paint of
    // a dialog that is already on screen.
    HDC hDC = ::GetDC(hWnd);
    const SIZE units = MeasureDialogBaseUnits(hDC, m_hFont);
    ::ReleaseDC(hWnd, hDC);

    // The frame is measured from the window as it is, not from the template: a skinned
    // dialog has dropped its caption before it gets here, and the template's caption
    // would push the window up and make it taller by the caption's height.
    POINT origin = {0, 0};
    ::ClientToScreen(hWnd, &origin);
    // The client area keeps its screen position and takes the template's size. With a client
    // origin of (100, 100), a size of 300 by 200 and 8-pixel borders without a caption, the window
    // becomes (92, 92) to (408, 308).
    RECT rc = {origin.x, origin.y, origin.x + DialogUnitToPixelX(info.cx, units.cx),
               origin.y + DialogUnitToPixelY(info.cy, units.cy)};
    const DWORD dwStyle = static_cast<DWORD>(::GetWindowLongPtrW(hWnd, GWL_STYLE));
    const DWORD dwExStyle = static_cast<DWORD>(::GetWindowLongPtrW(hWnd, GWL_EXSTYLE));
    // GetMenu's result is undefined for a child window, so the style is tested first.
    const BOOL bMenu = !(dwStyle & WS_CHILD) && ::GetMenu(hWnd) != nullptr;
    ::AdjustWindowRectEx(&rc, dwStyle, bMenu, dwExStyle);
    // GetParent also returns the owner of a popup, which is placed in screen coordinates; a child
    // must be placed relative to its parent's client area.
    if (HWND hParent = ::GetParent(hWnd); hParent && (::GetWindowLongPtrW(hWnd, GWL_STYLE) & WS_CHILD))
        ::MapWindowPoints(HWND_DESKTOP, hParent, reinterpret_cast<POINT*>(&rc), 2);
    ::MoveWindow(hWnd, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top, TRUE);

    const HFONT hFont = m_hFont;
    MatchChildren(hWnd, info, [&](HWND hChild, const tagDialogItemTemplate& item) {
        ::MoveWindow(hChild, DialogUnitToPixelX(item.x, units.cx), DialogUnitToPixelY(item.y, units.cy),
                     DialogUnitToPixelX(item.cx, units.cx), DialogUnitToPixelY(item.cy, units.cy), TRUE);
        ::SendMessageW(hChild, WM_SETFONT, reinterpret_cast<WPARAM>(hFont), TRUE);
    });
    return true;
}

bool CSkintDPI::Attach(HINSTANCE hInstance, HWND hWnd, UINT uTemplateID, double dScale)
{
    return Attach(hInstance, hWnd, MAKEINTRESOURCEW(uTemplateID), dScale);
}

bool CSkintDPI::Attach(HINSTANCE hInstance, CWnd* pWnd, LPCWSTR pszTemplate, double dScale)
{
    return Attach(hInstance, CWnd::HandleOf(pWnd), pszTemplate, dScale);
}

bool CSkintDPI::Attach(HINSTANCE hInstance, CWnd* pWnd, UINT uTemplateID, double dScale)
{
    return Attach(hInstance, CWnd::HandleOf(pWnd), MAKEINTRESOURCEW(uTemplateID), dScale);
}

void CSkintDPI::Detach()
{
    if (!m_hWnd)
        return;
    if (::IsWindow(m_hWnd))
    {
        const WPARAM wOld = reinterpret_cast<WPARAM>(m_hOldFont);
        ::SendMessageW(m_hWnd, WM_SETFONT, wOld, TRUE);
        tagDialogTemplateInfo info;
        if (LoadDialogTemplate(m_hInstance, m_pszTemplate, info))
            MatchChildren(m_hWnd, info, [wOld](HWND hChild, const tagDialogItemTemplate&) {
                ::SendMessageW(hChild, WM_SETFONT, wOld, TRUE);
            });
    }
    // Deleted after the old font has been sent out, because WM_SETFONT does not pass ownership and
    // a window still using this one would draw with a dead handle.
    if (m_hFont)
        ::DeleteObject(m_hFont);
    m_hFont = nullptr;
    m_hOldFont = nullptr;
    m_hWnd = nullptr;
    m_hInstance = nullptr;
    m_pszTemplate = nullptr;
}
