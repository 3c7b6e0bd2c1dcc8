// The colour-scheme popup under the frame's button 102 (dialog 387): eight recommended
// schemes and three bars (hue, saturation, brightness). Every choice recolours the whole
// program at once, goes into the options and is announced as lobby event 21. The popup
// destroys itself when it loses the focus; the frame makes its window again on demand.
#pragma once

#include <windows.h>

#include "lobby/shell/res/PanelsResource.h"
#include "platform/framework/Dialog.h"
#include "platform/framework/Geometry.h"
#include "ui/images/SkinRenderManager.h"

class CSkinColorPopup : public CDialog
{
public:
    static constexpr WORD INVALID_INDEX = 0xFFFF;
    static constexpr int POPUP_WIDTH = 139;
    static constexpr int POPUP_HEIGHT = 190;
    static constexpr WORD SCHEME_COUNT = 8;
    enum : WORD { BAR_HUE = 0, BAR_SATURATION = 1, BAR_BRIGHTNESS = 2, BAR_COUNT = 3 };

    CSkinColorPopup();
    ~CSkinColorPopup() override;

    static const tagSkinRenderInfo& GetRecommendScheme(WORD wIndex);

    // The bar arithmetic for a position p in 0..bar width (integer divisions first).
    static WORD HueOfPosition(int nPos, int nBarWidth);
    static double SaturationOfPosition(int nPos, int nBarWidth);
    static double BrightnessOfPosition(int nPos, int nBarWidth);
    // p for a mouse x: x - 8, at least 0, at most the bar width.
    int BarPosition(int x) const;

    CSize GetCellSize() const { return m_CellSize; }
    CSize GetBarSize() const { return m_BarSize; }
    CRect GetCellRect(WORD wIndex) const;
    CRect GetBarRect(WORD wIndex) const;
    // Edges included; INVALID_INDEX when the point is over none.
    WORD CellHitTest(CPoint point) const;
    WORD BarHitTest(CPoint point) const;
    // Left edge of the marker of a bar for the current scheme.
    int MarkerX(WORD wBar, int nMarkerWidth) const;

    const tagSkinRenderInfo& GetCurrentScheme() const { return m_CurrentScheme; }
    WORD GetHoverCell() const { return m_wHoverCell; }
    WORD GetDragBar() const { return m_wDragBar; }
    // The cell whose scheme is the current one; INVALID_INDEX when none is.
    WORD GetMarkedCell() const;

    void DrawPopup(CDC* pDC);

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void OnPaint() override;
    BOOL OnEraseBkgnd(CDC* pDC) override;
    BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) override;
    void OnLButtonDown(UINT nFlags, CPoint point) override;
    void OnMouseMove(UINT nFlags, CPoint point) override;
    void OnLButtonUp(UINT nFlags, CPoint point) override;
    void OnKillFocus(CWnd* pNewWnd) override;
    BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

private:
    void SetBarValue(WORD wBar, int x);
    void ApplyScheme();

    CSize m_CellSize;
    CSize m_BarSize;
    WORD m_wHoverCell;
    WORD m_wHoverBar;
    WORD m_wDragBar;
    tagSkinRenderInfo m_CurrentScheme;
};
