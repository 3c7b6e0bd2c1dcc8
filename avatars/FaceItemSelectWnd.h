// A scrolling grid of every system face, 76 x 76 cells, from which the user picks one:
// the face under the mouse is the hover face, and a click on it goes to the sink.
#pragma once
#include <windows.h>

#include "avatars/FacetApi.h"
#include "platform/framework/Wnd.h"
#include "ui/skin/SkinScrollBar.h"

struct IFaceItemSelectEvent
{
    virtual void OnEventFaceSelect(WORD wFaceID) = 0;

protected:
    ~IFaceItemSelectEvent() = default;
};

class FACET_API CFaceItemSelectWnd : public CWnd
{
public:
    // Enumerators, not objects: a client in another module may take them by reference.
    enum : int { kCellSize = 76, kTopMargin = 10 };
    enum : WORD { kNoFace = 0xFFFF };
    enum : COLORREF { kGround = RGB(250, 250, 250) };

    CFaceItemSelectWnd();
    ~CFaceItemSelectWnd() override;

    void SetFaceItemSelectEvent(IFaceItemSelectEvent* pIFaceItemSelectEvent) { m_pIFaceItemSelectEvent = pIFaceItemSelectEvent; }
    WORD GetSelectFace() const { return m_wHoverFace; }
    // Every face of the control, or at most wCount of them.
    void SetAllowItemFull();
    void SetAllowItemCount(WORD wCount);
    // The face under a client point; kNoFace for none.
    WORD MouseHitTest(CPoint point) const;

    int GetColumns() const { return m_nColumns; }
    int GetRows() const { return m_nRows; }
    int GetLeftMargin() const { return m_nLeftMargin; }
    int GetScrollPos() const { return m_nCurrentPos; }
    int GetMaxHeight() const { return m_nMaxHeight; }
    WORD GetItemCount() const { return m_wItemCount; }

protected:
    int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
    void OnSize(UINT nType, int cx, int cy) override;
    void OnPaint() override;
    BOOL OnEraseBkgnd(CDC* pDC) override;
    BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) override;
    void OnLButtonDown(UINT nFlags, CPoint point) override;
    void OnVScroll(UINT nSBCode, UINT nPos, CWnd* pScrollBar) override;
    BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt) override;
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    UINT OnGetDlgCode() override;

private:
    void ClampHover();
    void RectifyControl(int nWidth, int nHeight);
    void DrawFaceItem(CDC* pDC, WORD wFace, bool bHover);
    void RedrawFace(WORD wFace);
    // Moves to the position (clamped) and scrolls what is shown by the difference.
    void ScrollTo(int nPos);

    int m_nMaxHeight = 0;
    int m_nPageHeight = 0;
    int m_nRows = 0;
    int m_nColumns = 0;
    int m_nCurrentPos = 0;
    int m_nLeftMargin = 0;
    WORD m_wItemCount = 0;
    WORD m_wHoverFace = kNoFace;
    CSkinScrollBar m_SkinScrollBar;
    IFaceItemSelectEvent* m_pIFaceItemSelectEvent = nullptr;
};
