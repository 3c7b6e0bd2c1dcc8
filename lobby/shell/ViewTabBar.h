// The frame's view tab bar (child 310): one tab per hosted view, the lobby page first and
// the open room after it; a click brings the tab's view to the front over the view area.
// The first bar constructed is the process's (GetInstance).
#pragma once

#include <windows.h>
#include <commctrl.h>

#include "platform/framework/Geometry.h"
#include "platform/framework/Wnd.h"
#include "shared/KivArray.h"

// Told when a tab's view came to the front.
struct IViewTabSink
{
    virtual void OnViewTabSelect(WORD wIndex, CWnd* pViewWnd) = 0;

protected:
    virtual ~IViewTabSink() = default;
};

struct tagViewTabItem
{
    CWnd* pViewWnd;
    WCHAR szTitle[32];
    WORD wImageIndex;
};

// A room view closes itself on this command.
constexpr UINT IDM_CLOSE_ROOM_VIEW = 32794;

class CViewTabBar : public CWnd
{
public:
    static constexpr WORD INVALID_INDEX = 0xFFFF;

    CViewTabBar();
    ~CViewTabBar() override;

    static CViewTabBar* GetInstance() { return m_pViewTabBar; }

    void SetTabSink(IViewTabSink* pSink) { m_pIViewTabSink = pSink; }
    void SetImageList(HIMAGELIST hImageList) { m_hImageList = hImageList; }
    HIMAGELIST GetImageList() const { return m_hImageList; }

    // Parent client coordinates; the current view moves there at once.
    void SetViewArea(int x, int y, int cx, int cy);
    const CRect& GetViewArea() const { return m_rcViewArea; }
    CSize GetTabBarSize() const;
    CSize GetTabSize() const { return m_TabSize; }

    WORD GetCurrentIndex() const { return m_wCurrentIndex; }
    WORD GetHoverIndex() const { return m_wHoverIndex; }
    WORD GetPressedIndex() const { return m_wPressedIndex; }
    INT GetTabCount() const { return m_TabItems.GetCount(); }
    // Null past the last tab.
    const tagViewTabItem* GetTabItem(INT nIndex) const;
    // INVALID_INDEX when the view has no tab.
    WORD FindViewIndex(const CWnd* pViewWnd) const;

    // Nothing for a null view or one that has a tab already; the title is cut to 31
    // characters. The new tab becomes current.
    void InsertViewItem(CWnd* pViewWnd, LPCWSTR pszTitle, WORD wImageIndex);
    // The view window itself is left as it is.
    void DeleteViewItem(CWnd* pViewWnd);
    // Hides the current view and shows this one over the view area; nothing when it has
    // no tab or is current already.
    void SelectViewWindow(CWnd* pViewWnd);

    // The program's hand cursor (130), else the system's.
    static HCURSOR GetHandCursor();

    // The bar as it shows, into any DC of the client size.
    void DrawTabBar(CDC* pDC);

protected:
    void OnPaint() override;
    BOOL OnEraseBkgnd(CDC* pDC) override;
    void OnMouseMove(UINT nFlags, CPoint point) override;
    void OnMouseLeave() override;
    void OnLButtonDown(UINT nFlags, CPoint point) override;
    void OnLButtonUp(UINT nFlags, CPoint point) override;
    void OnLButtonDblClk(UINT nFlags, CPoint point) override;
    BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) override;
    BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

private:
    WORD TabIndexAt(CPoint point) const;
    void ResizeBar();
    void Repaint();

    CSize m_TabSize;
    CRect m_rcViewArea;
    BYTE m_bMouseTracking;
    WORD m_wPressedIndex;
    WORD m_wHoverIndex;
    WORD m_wCurrentIndex;
    IViewTabSink* m_pIViewTabSink;
    HIMAGELIST m_hImageList;
    CKivArray<tagViewTabItem*> m_TabItems;

    static CViewTabBar* m_pViewTabBar;
};
