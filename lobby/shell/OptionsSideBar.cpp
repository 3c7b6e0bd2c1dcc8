/*
 * Draws a column of picture buttons, one for each inserted page, and switches the dialog between
 * those pages. Mouse handlers keep the hovered and pressed indices, OnPaint turns them and the
 * current index into a picture cell, and a press released on its own button calls ShowPage.
 * ShowPage saves the page on show before it makes and fills the next one, so the page rectangle
 * has to be set before the first show. The bar keeps plain pointers to the pages and does not
 * delete them, so they must outlive its use of them.
 */
#include <winsock2.h>
#include <windows.h>

#include "lobby/shell/OptionsSideBar.h"

#include "lobby/shell/OptionsPages.h"
#include "lobby/shell/res/OptionsResource.h"
#include "platform/framework/Gdi.h"
#include "platform/framework/ModuleState.h"
#include "ui/images/PngImage.h"

namespace
{
constexpr LPCWSTR kButtonImage = L"COLLOCATE_BAR_BT";
constexpr LPCWSTR kLogoImage = L"COLLOCATE_BAR_LOGO";
constexpr int kButtonGap = 3;
constexpr int kButtonTop = 5;

bool LoadPng(CPngImage& image, LPCWSTR pszName)
{
    HINSTANCE hInstance = AfxFindResourceHandle(pszName, L"PNG");
    return hInstance != nullptr && image.LoadImageW(hInstance, pszName);
}

HCURSOR HandCursor()
{
    // The program's own cursor is tried first; if the resource is missing or does not load, the
    // system's hand takes its place.
    if (HINSTANCE hInstance = AfxFindResourceHandle(MAKEINTRESOURCEW(IDC_OPTIONS_HAND), RT_GROUP_CURSOR))
        if (HCURSOR hCursor = ::LoadCursorW(hInstance, MAKEINTRESOURCEW(IDC_OPTIONS_HAND)))
            return hCursor;
    return ::LoadCursorW(nullptr, IDC_HAND);
}
} // namespace

COptionsSideBar::COptionsSideBar()
    : m_wHoverIndex(INVALID_INDEX), m_wPressedIndex(INVALID_INDEX), m_wCurrentIndex(INVALID_INDEX),
      m_bMouseTracking(false), m_CellSize(0, 0), m_rcPage(0, 0, 0, 0)
{
}

COptionsSideBar::~COptionsSideBar() = default;

int COptionsSideBar::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    CPngImage image;
    if (LoadPng(image, kButtonImage))
        m_CellSize = CSize(image.GetWidth() / 3, image.GetHeight() / 5);
    return 0;
}

void COptionsSideBar::InsertPage(COptionsPage* pPage)
{
    if (pPage != nullptr)
        m_Pages.Add(pPage);
    Repaint();
}

COptionsPage* COptionsSideBar::GetPage(WORD wIndex) const
{
    // INVALID_INDEX fails this test too, so GetCurrentPage gives null until a page has been shown.
    return wIndex < m_Pages.GetCount() ? m_Pages[wIndex] : nullptr;
}

bool COptionsSideBar::ShowPage(WORD wIndex)
{
    COptionsPage* pPage = GetPage(wIndex);
    if (pPage == nullptr)
        return false;
    // The page already on show is neither saved nor refilled.
    if (wIndex == m_wCurrentIndex)
        return true;
    COptionsPage* pCurrent = GetCurrentPage();
    // Everything that can fail comes before the switch: a refused save or a failed creation leaves
    // the old page on show and still current.
    if (pCurrent != nullptr && !pCurrent->SaveParameter())
        return false;
    if (!pPage->CreatePage(GetParent(), m_rcPage))
        return false;
    // Filled at each show, so fields changed while the page was hidden appear now.
    pPage->UpdateControl();
    pPage->ShowWindow(SW_SHOW);
    pPage->SetFocus();
    // Hidden last, when the new page already has the focus and stands in its place.
    if (pCurrent != nullptr)
        pCurrent->ShowWindow(SW_HIDE);
    m_wCurrentIndex = wIndex;
    Repaint();
    return true;
}

CRect COptionsSideBar::GetButtonRect(WORD wIndex) const
{
    CRect rcClient;
    GetClientRect(&rcClient);
    const int x = (rcClient.Width() - m_CellSize.cx) / 2;
    // With cells 40 high, button 2 starts at (40 + 3) * 2 + 5 = 91.
    const int y = (m_CellSize.cy + kButtonGap) * wIndex + kButtonTop;
    return CRect(x, y, x + m_CellSize.cx, y + m_CellSize.cy);
}

WORD COptionsSideBar::ButtonAt(CPoint point) const
{
    for (WORD i = 0; i < GetPageCount(); ++i)
        if (GetButtonRect(i).PtInRect(point))
            return i;
    // The gaps between buttons belong to none of them.
    return INVALID_INDEX;
}

void COptionsSideBar::Repaint()
{
    // Pages may be inserted before the bar has a window. FALSE skips the erase, as OnPaint covers
    // the whole client area.
    if (m_hWnd != nullptr)
        Invalidate(FALSE);
}

BOOL COptionsSideBar::OnEraseBkgnd(CDC*)
{
    return TRUE;
}

void COptionsSideBar::OnPaint()
{
    CPaintDC dc(this);
    CRect rcClient;
    GetClientRect(&rcClient);
    CBufferDC buffer(dc.GetSafeHdc(), rcClient);
    if (!buffer.IsValid())
        return;
    buffer.FillSolidRect(&rcClient, kBackColor);

    CPngImage logo;
    if (LoadPng(logo, kLogoImage))
        logo.DrawImage(&buffer, rcClient.right - logo.GetWidth(), rcClient.bottom - logo.GetHeight());

    CPngImage buttons;
    if (!LoadPng(buttons, kButtonImage))
        return;
    for (WORD i = 0; i < GetPageCount(); ++i)
    {
        int nColumn = 0;
        // Column 1 serves both the current and the pressed button, column 2 the hovered one. While
        // a button is held down no other lights up.
        if (i == m_wCurrentIndex || i == m_wPressedIndex)
            nColumn = 1;
        else if (i == m_wHoverIndex && m_wPressedIndex == INVALID_INDEX)
            nColumn = 2;
        const CRect rcButton = GetButtonRect(i);
        // The row comes from the page's own index, not its place in the list, so a page keeps its
        // picture in whatever order the pages are inserted.
        buttons.DrawImage(&buffer, rcButton.left, rcButton.top, m_CellSize.cx, m_CellSize.cy, nColumn * m_CellSize.cx,
                          m_Pages[i]->GetPageIndex() * m_CellSize.cy);
    }
}

void COptionsSideBar::OnMouseMove(UINT nFlags, CPoint point)
{
    CWnd::OnMouseMove(nFlags, point);
    if (!m_bMouseTracking)
    {
        // A leave request works once, so OnMouseLeave clears the flag and the next move asks
        // again. If the call fails the flag stays false and the next move retries.
        TRACKMOUSEEVENT track = {sizeof(track), TME_LEAVE, m_hWnd, 0};
        m_bMouseTracking = ::TrackMouseEvent(&track) != FALSE;
    }
    const WORD wHover = ButtonAt(point);
    if (wHover != m_wHoverIndex)
    {
        m_wHoverIndex = wHover;
        Repaint();
    }
}

void COptionsSideBar::OnMouseLeave()
{
    m_bMouseTracking = false;
    if (m_wHoverIndex != INVALID_INDEX)
    {
        m_wHoverIndex = INVALID_INDEX;
        Repaint();
    }
}

void COptionsSideBar::OnLButtonDown(UINT, CPoint point)
{
    m_wHoverIndex = ButtonAt(point);
    if (m_wHoverIndex != INVALID_INDEX && m_wHoverIndex != m_wCurrentIndex)
    {
        // Capture brings the button release here even when the pointer has left the bar.
        SetCapture();
        m_wPressedIndex = m_wHoverIndex;
        Repaint();
    }
}

void COptionsSideBar::OnLButtonUp(UINT, CPoint point)
{
    const WORD wPressed = m_wPressedIndex;
    // Cleared before ShowPage, because a page that refuses may put up a box, and the bar can
    // repaint behind it.
    m_wPressedIndex = INVALID_INDEX;
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    // Releasing anywhere else cancels the press.
    if (wPressed != INVALID_INDEX && ButtonAt(point) == wPressed)
        ShowPage(wPressed);
    Repaint();
}

BOOL COptionsSideBar::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    if (m_wHoverIndex != INVALID_INDEX)
    {
        ::SetCursor(HandCursor());
        return TRUE;
    }
    return CWnd::OnSetCursor(pWnd, nHitTest, message);
}

void COptionsSideBar::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (nChar == VK_ESCAPE)
    {
        // Posted, so this handler is finished before the dialog starts to close.
        if (CWnd* pParent = GetParent())
            pParent->PostMessage(WM_CLOSE);
        return;
    }
    CWnd::OnKeyDown(nChar, nRepCnt, nFlags);
}
