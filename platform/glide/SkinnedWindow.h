// One skinned window: its record (kept as the window's property), the bars drawn over the
// system's, and the mouse on them tracked as the system would: arrows and pages repeat
// while held, the thumb sends its track position and, at release, its final one.
#pragma once

#include <windows.h>

#include "platform/glide/ScrollGeometry.h"

namespace Glide {

class CSkinnedWindow
{
public:
    static bool Attach(HWND hWnd, HBITMAP hSheet);
    static bool Detach(HWND hWnd);
    // The record of a skinned window, else null.
    static CSkinnedWindow* From(HWND hWnd);

    // Both bars (and the size box) drawn again; into hDC when given, else the window's own.
    void PaintBars(HDC hDC = nullptr);
    // PaintBars once the window's thread is back in its message loop: a list filled row by
    // row changes its bars thousands of times, and only the last state needs drawing.
    void RequestPaint();
    // The thumb's track position while it is dragged on that bar.
    bool GetTrackPos(int nBar, int& nPos) const;

private:
    CSkinnedWindow(HWND hWnd, HBITMAP hSheet) : m_hWnd(hWnd), m_hSheet(hSheet) {}

    static LRESULT CALLBACK WindowProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
    LRESULT OnMessage(UINT uMsg, WPARAM wParam, LPARAM lParam, bool& bHandled);

    // The bar's rectangle in window coordinates; false when the window shows no such bar.
    bool BarRect(int nBar, RECT& rc) const;
    bool Layout(int nBar, tagBarLayout& layout) const;
    POINT ScreenToWindow(POINT pt) const;
    void Send(int nBar, int nCode, int nPos = 0);

    void StartTrack(int nBar, POINT ptWindow);
    void TrackTo(POINT ptWindow);
    void Repeat();
    void EndTrack(bool bRelease);
    void SetHot(int nBar, Part part);

    HWND m_hWnd;
    HBITMAP m_hSheet;   // borrowed from the skin

    int m_nTrackBar = -1;        // SB_HORZ or SB_VERT while the left button holds a part
    Part m_eTrackPart = Part::None;
    bool m_bOnTrackPart = false;
    int m_nTrackPos = 0;
    int m_nGrabOffset = 0;       // the pointer's distance from the thumb's start
    POINT m_ptLast{};
    int m_nHotBar = -1;
    Part m_eHotPart = Part::None;
    WNDPROC m_pfnPrevious = nullptr;
    bool m_bPaintPending = false;
};

} // namespace Glide
