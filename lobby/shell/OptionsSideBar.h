// The options dialog's side bar: one picture button a page, the current one marked; a
// press shows its page unless the page on show refuses to give up its entries.
#pragma once

#include <winsock2.h>
#include <windows.h>

#include "platform/framework/Geometry.h"
#include "platform/framework/Wnd.h"
#include "shared/KivArray.h"

class COptionsPage;

class COptionsSideBar : public CWnd
{
public:
    static constexpr WORD INVALID_INDEX = 0xFFFF;
    static constexpr COLORREF kBackColor = RGB(0xDF, 0xEC, 0xF6);   // 0xF6ECDF as COLORREF

    COptionsSideBar();
    ~COptionsSideBar() override;

    void SetPageRect(const RECT& rcPage) { m_rcPage = rcPage; }
    void InsertPage(COptionsPage* pPage);
    // False when the page on show refuses or the page cannot be made.
    bool ShowPage(WORD wIndex);

    WORD GetPageCount() const { return static_cast<WORD>(m_Pages.GetCount()); }
    WORD GetCurrentIndex() const { return m_wCurrentIndex; }
    COptionsPage* GetPage(WORD wIndex) const;
    COptionsPage* GetCurrentPage() const { return GetPage(m_wCurrentIndex); }
    // The button's rectangle in the bar, for a pointer to aim at.
    CRect GetButtonRect(WORD wIndex) const;
    CSize GetCellSize() const { return m_CellSize; }

protected:
    int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
    void OnPaint() override;
    BOOL OnEraseBkgnd(CDC* pDC) override;
    void OnMouseMove(UINT nFlags, CPoint point) override;
    void OnMouseLeave() override;
    void OnLButtonDown(UINT nFlags, CPoint point) override;
    void OnLButtonUp(UINT nFlags, CPoint point) override;
    BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) override;
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;

private:
    WORD ButtonAt(CPoint point) const;
    void Repaint();

    CKivArray<COptionsPage*> m_Pages;
    WORD m_wHoverIndex;
    WORD m_wPressedIndex;
    WORD m_wCurrentIndex;
    bool m_bMouseTracking;
    CSize m_CellSize;
    CRect m_rcPage;
};
