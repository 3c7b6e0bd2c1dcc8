// A bar the user drags (with an XOR outline) inside a range; the owner is told the new
// position through ISplitterEvent. Usually a static control of a dialog.
#pragma once

#include <windows.h>

#include "platform/framework/Geometry.h"
#include "platform/framework/Wnd.h"
#include "ui/skin/VeneerApi.h"

enum enSplitterType
{
    SplitterType_Horizontal = 0,   // a horizontal bar moved up and down
    SplitterType_Vertical = 1,     // a vertical bar moved left and right
};

class ISplitterEvent
{
public:
    // The bar was dragged and moved; the point is in the parent's client coordinates.
    virtual void OnSplitterEvent(UINT uControlID, int nXPos, int nYPos) = 0;

protected:
    ~ISplitterEvent() = default;
};

class VENEER_API CSkinSplitter : public CWnd
{
public:
    CSkinSplitter();
    ~CSkinSplitter() override;

    void SetSplitterType(enSplitterType SplitterType) { m_SplitterType = SplitterType; }
    enSplitterType GetSplitterType() const { return m_SplitterType; }
    // Smallest and largest centre coordinate, in the parent's client coordinates.
    void SetSplitterRange(int nMinDragPos, int nMaxDragPos);
    void GetSplitterRange(int& nMinDragPos, int& nMaxDragPos) const;
    void SetSplitterEvent(ISplitterEvent* pISplitterEvent) { m_pISplitterEvent = pISplitterEvent; }
    ISplitterEvent* GetSplitterEvent() const { return m_pISplitterEvent; }
    // A scheme colour from saturation and brightness (no fixed colour).
    void SetSplitterColor(double dSaturation, double dBrightness);
    // A fixed colour, recoloured by the scheme when painted.
    void SetSplitterColor(DWORD crSplitter);

    bool IsDragging() const { return m_bMouseDown; }

    void PreSubclassWindow() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

protected:
    void OnPaint() override;
    BOOL OnEraseBkgnd(CDC* pDC) override;
    void OnKillFocus(CWnd* pNewWnd) override;
    void OnMouseMove(UINT nFlags, CPoint point) override;
    void OnLButtonDown(UINT nFlags, CPoint point) override;
    void OnLButtonUp(UINT nFlags, CPoint point) override;
    BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) override;

    // The coordinate that moves (x for a vertical bar, y for a horizontal one) of a point in
    // the parent's client coordinates, kept so that the bar's centre stays in range; true
    // when it had to be moved.
    bool ClampCoordinate(int& nCoordinate) const;
    int HalfThickness() const;
    // XOR of the halftone brush over a screen rectangle.
    static void InvertTracker(const RECT& rcScreen);
    void EndDrag();

    bool m_bMouseDown;
    CRect m_rcDrawLine;
    int m_nMaxDragPos;
    int m_nMinDragPos;
    enSplitterType m_SplitterType;
    double m_dSaturation;
    double m_dBrightness;
    COLORREF m_crSplitter;
    ISplitterEvent* m_pISplitterEvent;
    CPoint m_ptDragStart;   // where the button went down, in the parent's client coordinates
};
