/*
 * Keeps a row of equally wide tabs, one for each hosted view window, and shows one view at a time
 * over a shared view area. Mouse moves set the hover index, a button press copies it to the
 * pressed index, and a release on the same tab goes to SelectViewWindow, which hides the old view,
 * shows the new one and tells the sink. The hover, pressed and current indexes are positions in
 * m_TabItems, with INVALID_INDEX for none, so removing a tab has to adjust or clear them.
 */
#include <windows.h>

#include "lobby/shell/ViewTabBar.h"

#include "lobby/shell/res/PanelsResource.h"
#include "platform/framework/ModuleState.h"
#include "ui/images/BitImage.h"
#include "ui/images/SkinRenderManager.h"
#include "ui/skin/SkinResourceManager.h"

#include <iterator>
#include <new>

CViewTabBar* CViewTabBar::m_pViewTabBar = nullptr;

namespace
{
bool LoadTabImage(CBitImage& image)
{
    HINSTANCE hInstance = AfxFindResourceHandle(MAKEINTRESOURCEW(IDB_VIEW_TAB_ITEM), RT_BITMAP);
    return hInstance != nullptr && image.LoadFromResource(hInstance, IDB_VIEW_TAB_ITEM);
}
} // namespace

CViewTabBar::CViewTabBar()
    : m_bMouseTracking(0), m_wPressedIndex(INVALID_INDEX), m_wHoverIndex(INVALID_INDEX),
      m_wCurrentIndex(INVALID_INDEX), m_pIViewTabSink(nullptr), m_hImageList(nullptr)
{
    // The bitmap is a grid of three columns (normal, pressed, hover) by two rows (other tabs,
    // current tab): 300 x 60 pixels would give tabs of 100 x 30. It is loaded here just for its
    // size.
    CBitImage image;
    if (LoadTabImage(image))
        m_TabSize.SetSize(image.GetWidth() / 3, image.GetHeight() / 2);
    if (m_pViewTabBar == nullptr)
        m_pViewTabBar = this;
}

// The bar owns its tab items but not the view windows they point to. The instance pointer is
// cleared only by the bar that holds it, so destroying a second bar leaves it alone.
CViewTabBar::~CViewTabBar()
{
    for (INT i = 0; i < m_TabItems.GetCount(); ++i)
        delete m_TabItems[i];
    m_TabItems.RemoveAll();
    if (m_pViewTabBar == this)
        m_pViewTabBar = nullptr;
}

HCURSOR CViewTabBar::GetHandCursor()
{
    if (HINSTANCE hInstance = AfxFindResourceHandle(MAKEINTRESOURCEW(IDC_PANELS_HAND), RT_GROUP_CURSOR))
        if (HCURSOR hCursor = ::LoadCursorW(hInstance, MAKEINTRESOURCEW(IDC_PANELS_HAND)))
            return hCursor;
    return ::LoadCursorW(nullptr, IDC_HAND);
}

// INVALID_INDEX counts as past the end: InsertViewItem stops at 65535 tabs, so 65535 is out of
// range and gives null. Callers can therefore pass m_wCurrentIndex without testing it first.
const tagViewTabItem* CViewTabBar::GetTabItem(INT nIndex) const
{
    if (nIndex < 0 || nIndex >= m_TabItems.GetCount())
        return nullptr;
    return m_TabItems[nIndex];
}

WORD CViewTabBar::FindViewIndex(const CWnd* pViewWnd) const
{
    for (INT i = 0; i < m_TabItems.GetCount(); ++i)
        if (m_TabItems[i]->pViewWnd == pViewWnd)
            return static_cast<WORD>(i);
    return INVALID_INDEX;
}

void CViewTabBar::SetViewArea(int x, int y, int cx, int cy)
{
    m_rcViewArea.SetRect(x, y, x + cx, y + cy);
    // Only the current view moves now; a hidden one gets the new area when SelectViewWindow shows
    // it.
    if (const tagViewTabItem* pItem = GetTabItem(m_wCurrentIndex))
    {
        if (HWND hView = pItem->pViewWnd->GetSafeHwnd())
            ::SetWindowPos(hView, nullptr, x, y, cx, cy, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOCOPYBITS | SWP_DEFERERASE);
    }
}

CSize CViewTabBar::GetTabBarSize() const
{
    return CSize(m_TabItems.GetCount() * m_TabSize.cx, m_TabSize.cy);
}

void CViewTabBar::InsertViewItem(CWnd* pViewWnd, LPCWSTR pszTitle, WORD wImageIndex)
{
    if (pViewWnd == nullptr || FindViewIndex(pViewWnd) != INVALID_INDEX)
        return;
    // The index must stay below INVALID_INDEX.
    if (m_TabItems.GetCount() >= INVALID_INDEX)
        return;
    // The braces zero the item, so a null title leaves szTitle empty and DrawTabBar draws no text
    // for it.
    tagViewTabItem* pItem = new (std::nothrow) tagViewTabItem{};
    if (pItem == nullptr)
        return;
    try
    {
        m_TabItems.Add(pItem);
    }
    catch (...)
    {
        delete pItem;
        return;
    }
    // pViewWnd must be set before SelectViewWindow below, which looks the tab up by that pointer.
    pItem->pViewWnd = pViewWnd;
    pItem->wImageIndex = wImageIndex;
    if (pszTitle)
        ::lstrcpynW(pItem->szTitle, pszTitle, static_cast<int>(std::size(pItem->szTitle)));
    ResizeBar();
    SelectViewWindow(pViewWnd);
}

void CViewTabBar::DeleteViewItem(CWnd* pViewWnd)
{
    const WORD wIndex = FindViewIndex(pViewWnd);
    if (wIndex == INVALID_INDEX)
        return;
    delete m_TabItems[wIndex];
    m_TabItems.RemoveAt(wIndex);
    // Later tabs move down one place: with tab 3 current, deleting tab 1 makes it 2. Deleting the
    // current tab leaves none current, and no neighbour is selected here.
    if (m_wCurrentIndex == wIndex)
        m_wCurrentIndex = INVALID_INDEX;
    else if (m_wCurrentIndex != INVALID_INDEX && m_wCurrentIndex > wIndex)
        --m_wCurrentIndex;
    // The mouse state named tabs by their old places.
    if (m_wPressedIndex != INVALID_INDEX && ::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    m_wPressedIndex = INVALID_INDEX;
    m_wHoverIndex = INVALID_INDEX;
    ResizeBar();
    Repaint();
}

void CViewTabBar::SelectViewWindow(CWnd* pViewWnd)
{
    const WORD wIndex = FindViewIndex(pViewWnd);
    if (wIndex == INVALID_INDEX || wIndex == m_wCurrentIndex)
        return;
    if (const tagViewTabItem* pCurrent = GetTabItem(m_wCurrentIndex))
        if (HWND hCurrent = pCurrent->pViewWnd->GetSafeHwnd())
            ::ShowWindow(hCurrent, SW_HIDE);
    if (HWND hView = pViewWnd->GetSafeHwnd())
    {
        ::SetWindowPos(hView, nullptr, m_rcViewArea.left, m_rcViewArea.top, m_rcViewArea.Width(),
                       m_rcViewArea.Height(), SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
        ::InvalidateRect(hView, nullptr, TRUE);
    }
    // The index changes before the sink is called, so a sink that asks for the current index gets
    // the new tab, and selecting the same view again from there returns at once.
    m_wCurrentIndex = wIndex;
    Repaint();
    if (m_pIViewTabSink)
        m_pIViewTabSink->OnViewTabSelect(wIndex, pViewWnd);
    ResizeBar();
}

void CViewTabBar::ResizeBar()
{
    if (m_hWnd == nullptr)
        return;
    const CSize size = GetTabBarSize();
    SetWindowPos(nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CViewTabBar::Repaint()
{
    if (m_hWnd)
        Invalidate(FALSE);
}

WORD CViewTabBar::TabIndexAt(CPoint point) const
{
    // With the mouse captured points left of or below the bar arrive too: they hover
    // nothing (x / width would give tab 0 for small negative x).
    if (m_TabSize.cx <= 0 || point.x < 0 || point.y < 0 || point.y >= m_TabSize.cy)
        return INVALID_INDEX;
    // With tabs 100 wide, x = 250 gives tab 2; if there are just two tabs, that is past the end
    // and gives INVALID_INDEX.
    const INT nIndex = point.x / m_TabSize.cx;
    return nIndex < m_TabItems.GetCount() ? static_cast<WORD>(nIndex) : INVALID_INDEX;
}

void CViewTabBar::DrawTabBar(CDC* pDC)
{
    CRect rcClient;
    GetClientRect(&rcClient);
    CBufferDC buffer(pDC, rcClient);
    if (!buffer.IsValid())
        return;
    CDC* pBufferDC = &buffer;
    pBufferDC->FillSolidRect(&rcClient, ::GetSysColor(COLOR_BTNFACE));

    CBitImage cells;
    if (LoadTabImage(cells))
    {
        if (CSkinRenderManager* pRender = CSkinRenderManager::GetInstance())
            pRender->RenderImage(cells);
        CScopedSelect font(pBufferDC, CSkinResourceManager::GetSkinFont());
        pBufferDC->SetBkMode(TRANSPARENT);
        pBufferDC->SetTextColor(RGB(0, 0, 0));
        const int cx = m_TabSize.cx;
        const int cy = m_TabSize.cy;
        for (INT i = 0; i < m_TabItems.GetCount(); ++i)
        {
            const WORD wIndex = static_cast<WORD>(i);
            int nColumn = 0;
            // Pressed wins over hover, since a tab under a held button can be both. A current tab
            // that is only hovered takes column 2, row 1, so its source corner is (2 * cx, cy).
            if (wIndex == m_wPressedIndex)
                nColumn = 1;
            else if (wIndex == m_wHoverIndex)
                nColumn = 2;
            const int nRow = wIndex == m_wCurrentIndex ? 1 : 0;
            const int x = i * cx;
            cells.BitBlt(pBufferDC->GetSafeHdc(), x, 0, cx, cy, nColumn * cx, nRow * cy, SRCCOPY);
            if (m_TabItems[i]->szTitle[0] != 0)
            {
                CRect rcTitle(x, 5, x + cx, cy - 3);
                pBufferDC->DrawText(m_TabItems[i]->szTitle, -1, &rcTitle,
                                    DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOCLIP);
            }
        }
    }
}

void CViewTabBar::OnPaint()
{
    CPaintDC dc(this);
    DrawTabBar(&dc);
}

BOOL CViewTabBar::OnEraseBkgnd(CDC*)
{
    // DrawTabBar fills the whole client area through a buffer, so erasing first would only add
    // flicker.
    return TRUE;
}

void CViewTabBar::OnMouseMove(UINT nFlags, CPoint point)
{
    CWnd::OnMouseMove(nFlags, point);
    // A TME_LEAVE request is good for one WM_MOUSELEAVE, so OnMouseLeave clears the flag and the
    // next move asks again.
    if (!m_bMouseTracking)
    {
        TRACKMOUSEEVENT track = {sizeof(track), TME_LEAVE, m_hWnd, 0};
        if (::TrackMouseEvent(&track))
            m_bMouseTracking = 1;
    }
    const WORD wHover = TabIndexAt(point);
    if (wHover != m_wHoverIndex)
    {
        m_wHoverIndex = wHover;
        Repaint();
    }
}

void CViewTabBar::OnMouseLeave()
{
    m_bMouseTracking = 0;
    if (m_wHoverIndex != INVALID_INDEX)
    {
        m_wHoverIndex = INVALID_INDEX;
        Repaint();
    }
}

void CViewTabBar::OnLButtonDown(UINT, CPoint)
{
    SetFocus();
    // The pressed tab comes from the last mouse move, not from this message's point.
    if (m_wHoverIndex != INVALID_INDEX)
    {
        SetCapture();
        m_wPressedIndex = m_wHoverIndex;
        Repaint();
    }
}

void CViewTabBar::OnLButtonUp(UINT, CPoint)
{
    // A release off the pressed tab selects nothing, because the captured moves have changed the
    // hover index by then.
    if (m_wHoverIndex != INVALID_INDEX && m_wHoverIndex == m_wPressedIndex)
        if (const tagViewTabItem* pItem = GetTabItem(m_wHoverIndex))
            SelectViewWindow(pItem->pViewWnd);
    // Tested afresh because the sink called through SelectViewWindow may have deleted a tab, which
    // already clears the press.
    if (m_wPressedIndex != INVALID_INDEX)
    {
        // Cleared before ReleaseCapture, which sends WM_CAPTURECHANGED at once; OnMessage then
        // finds no press to cancel.
        m_wPressedIndex = INVALID_INDEX;
        if (::GetCapture() == m_hWnd)
            ::ReleaseCapture();
        Repaint();
    }
}

void CViewTabBar::OnLButtonDblClk(UINT, CPoint)
{
    // The first tab is the lobby page, which is never closed.
    if (m_wHoverIndex == INVALID_INDEX || m_wHoverIndex == 0)
        return;
    // The command is posted, not sent, so the view handles it after this handler has returned and
    // pItem is no longer in use.
    if (const tagViewTabItem* pItem = GetTabItem(m_wHoverIndex))
        if (HWND hView = pItem->pViewWnd->GetSafeHwnd())
            ::PostMessageW(hView, WM_COMMAND, IDM_CLOSE_ROOM_VIEW, 0);
}

BOOL CViewTabBar::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    if (m_wHoverIndex != INVALID_INDEX)
    {
        ::SetCursor(GetHandCursor());
        return TRUE;
    }
    return CWnd::OnSetCursor(pWnd, nHitTest, message);
}

BOOL CViewTabBar::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    switch (message)
    {
    case WM_PRINTCLIENT:
        DrawTabBar(CDC::FromHandle(reinterpret_cast<HDC>(wParam)));
        *pResult = 0;
        return TRUE;
    case WM_CAPTURECHANGED:
        // Another window took the mouse mid-press: the press is over.
        if (reinterpret_cast<HWND>(lParam) != m_hWnd && m_wPressedIndex != INVALID_INDEX)
        {
            m_wPressedIndex = INVALID_INDEX;
            Repaint();
        }
        return FALSE;
    default:
        return CWnd::OnMessage(message, wParam, lParam, pResult);
    }
}
