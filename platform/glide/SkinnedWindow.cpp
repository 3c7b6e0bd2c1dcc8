#include "platform/glide/SkinnedWindow.h"

#include <commctrl.h>
#include <windowsx.h>

#include <initializer_list>
#include <unordered_map>

#include "platform/glide/Glide.h"
#include "platform/glide/ScrollSheet.h"
#include "platform/glide/SystemScroll.h"

namespace Glide {

namespace {
constexpr UINT_PTR kRepeatTimer = 0x6C64;      // arrows and pages held down
constexpr UINT kFirstDelay = 300;
constexpr UINT kRepeatDelay = 50;

// The skinned windows of the process, beside their properties: every redirected scroll
// call asks whether its window is one, and a property read goes to the window server.
class CRecords
{
public:
    CRecords() { ::InitializeCriticalSection(&m_Lock); }
    void Set(HWND hWnd, CSkinnedWindow* pRecord)
    {
        ::EnterCriticalSection(&m_Lock);
        if (pRecord != nullptr)
            m_Records[hWnd] = pRecord;
        else
            m_Records.erase(hWnd);
        ::LeaveCriticalSection(&m_Lock);
    }
    CSkinnedWindow* Get(HWND hWnd)
    {
        ::EnterCriticalSection(&m_Lock);
        auto it = m_Records.find(hWnd);
        CSkinnedWindow* pRecord = it != m_Records.end() ? it->second : nullptr;
        ::LeaveCriticalSection(&m_Lock);
        return pRecord;
    }
    // A window handed back while another procedure sat on top of ours: ours stays in its
    // chain and only passes messages on.
    void SetForward(HWND hWnd, WNDPROC pfnPrevious)
    {
        ::EnterCriticalSection(&m_Lock);
        if (pfnPrevious != nullptr)
            m_Forwards[hWnd] = pfnPrevious;
        else
            m_Forwards.erase(hWnd);
        ::LeaveCriticalSection(&m_Lock);
    }
    WNDPROC GetForward(HWND hWnd)
    {
        ::EnterCriticalSection(&m_Lock);
        auto it = m_Forwards.find(hWnd);
        WNDPROC pfn = it != m_Forwards.end() ? it->second : nullptr;
        ::LeaveCriticalSection(&m_Lock);
        return pfn;
    }

private:
    CRITICAL_SECTION m_Lock;
    std::unordered_map<HWND, CSkinnedWindow*> m_Records;
    std::unordered_map<HWND, WNDPROC> m_Forwards;
};

UINT PaintMessage()
{
    static const UINT s_uMessage = ::RegisterWindowMessageW(L"GlidePaintBars");
    return s_uMessage;
}

CRecords& Records()
{
    static CRecords* s_pRecords = new CRecords(); // never destroyed: calls may come during unload
    return *s_pRecords;
}


int CodeOf(Part part)
{
    switch (part)
    {
    case Part::Arrow1:
        return SB_LINEUP;
    case Part::Arrow2:
        return SB_LINEDOWN;
    case Part::Page1:
        return SB_PAGEUP;
    case Part::Page2:
        return SB_PAGEDOWN;
    default:
        return -1;
    }
}

SCROLLINFO InfoOf(HWND hWnd, int nBar)
{
    SCROLLINFO info{sizeof(info), SIF_ALL, 0, 0, 0, 0, 0};
    if (!System().GetScrollInfo(hWnd, nBar, &info))
        info = SCROLLINFO{sizeof(info), SIF_ALL, 0, 0, 0, 0, 0};
    return info;
}

bool BarDisabled(HWND hWnd, int nBar)
{
    if (!::IsWindowEnabled(hWnd))
        return true;
    SCROLLBARINFO bar{};
    bar.cbSize = sizeof(bar);
    return ::GetScrollBarInfo(hWnd, nBar == SB_VERT ? OBJID_VSCROLL : OBJID_HSCROLL, &bar) &&
           (bar.rgstate[0] & STATE_SYSTEM_UNAVAILABLE) != 0;
}
} // namespace

bool CSkinnedWindow::Attach(HWND hWnd, HBITMAP hSheet)
{
    if (!::IsWindow(hWnd) || From(hWnd) != nullptr)
        return false;
    auto* pRecord = new CSkinnedWindow(hWnd, hSheet);
    if (!::SetPropA(hWnd, GLIDE_PROP_NAME, pRecord))
    {
        delete pRecord;
        return false;
    }
    Records().Set(hWnd, pRecord);
    // Our procedure goes straight into the window's chain: the common controls' subclass
    // list costs a property read (a trip to the window server here) for every message,
    // which a list filled row by row pays thousands of times.
    // Handed back earlier under another procedure, ours is still in the chain: it takes
    // the window again where it stands (a second copy would call itself round).
    if (const WNDPROC pfnForward = Records().GetForward(hWnd))
    {
        pRecord->m_pfnPrevious = pfnForward;
        Records().SetForward(hWnd, nullptr);
    }
    else
        pRecord->m_pfnPrevious = reinterpret_cast<WNDPROC>(
            ::SetWindowLongPtrW(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CSkinnedWindow::WindowProc)));
    if (pRecord->m_pfnPrevious == nullptr)
    {
        ::RemovePropA(hWnd, GLIDE_PROP_NAME);
        Records().Set(hWnd, nullptr);
        delete pRecord;
        return false;
    }
    ::SetWindowPos(hWnd, nullptr, 0, 0, 0, 0,
                   SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    return true;
}

bool CSkinnedWindow::Detach(HWND hWnd)
{
    CSkinnedWindow* pRecord = From(hWnd);
    if (pRecord == nullptr)
        return false;
    if (pRecord->m_nTrackBar >= 0)
    {
        ::KillTimer(hWnd, kRepeatTimer);
        if (::GetCapture() == hWnd)
            ::ReleaseCapture();
    }
    if (reinterpret_cast<WNDPROC>(::GetWindowLongPtrW(hWnd, GWLP_WNDPROC)) == &CSkinnedWindow::WindowProc)
        ::SetWindowLongPtrW(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(pRecord->m_pfnPrevious));
    else if (::IsWindow(hWnd))
        Records().SetForward(hWnd, pRecord->m_pfnPrevious);
    ::RemovePropA(hWnd, GLIDE_PROP_NAME);
    Records().Set(hWnd, nullptr);
    delete pRecord;
    if (::IsWindow(hWnd))
        ::RedrawWindow(hWnd, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_NOCHILDREN);
    return true;
}

CSkinnedWindow* CSkinnedWindow::From(HWND hWnd)
{
    return hWnd != nullptr ? Records().Get(hWnd) : nullptr;
}

bool CSkinnedWindow::GetTrackPos(int nBar, int& nPos) const
{
    if (m_nTrackBar != nBar || m_eTrackPart != Part::Thumb)
        return false;
    nPos = m_nTrackPos;
    return true;
}

bool CSkinnedWindow::BarRect(int nBar, RECT& rc) const
{
    const LONG_PTR style = ::GetWindowLongPtrW(m_hWnd, GWL_STYLE);
    if ((style & (nBar == SB_VERT ? WS_VSCROLL : WS_HSCROLL)) == 0)
        return false;
    RECT rcWindow, rcClient;
    ::GetWindowRect(m_hWnd, &rcWindow);
    ::GetClientRect(m_hWnd, &rcClient);
    ::MapWindowPoints(m_hWnd, nullptr, reinterpret_cast<POINT*>(&rcClient), 2);
    ::OffsetRect(&rcClient, -rcWindow.left, -rcWindow.top);
    if (nBar == SB_VERT)
    {
        const int cx = ::GetSystemMetrics(SM_CXVSCROLL);
        const bool bLeft = (::GetWindowLongPtrW(m_hWnd, GWL_EXSTYLE) & WS_EX_LEFTSCROLLBAR) != 0;
        rc.left = bLeft ? rcClient.left - cx : rcClient.right;
        rc.right = rc.left + cx;
        rc.top = rcClient.top;
        rc.bottom = rcClient.bottom;
    }
    else
    {
        rc.left = rcClient.left;
        rc.right = rcClient.right;
        rc.top = rcClient.bottom;
        rc.bottom = rc.top + ::GetSystemMetrics(SM_CYHSCROLL);
    }
    return rc.right > rc.left && rc.bottom > rc.top;
}

bool CSkinnedWindow::Layout(int nBar, tagBarLayout& layout) const
{
    RECT rc;
    if (!BarRect(nBar, rc))
        return false;
    const SCROLLINFO info = InfoOf(m_hWnd, nBar);
    int nValue = info.nPos;
    GetTrackPos(nBar, nValue);
    layout = LayoutBar(rc, nBar == SB_VERT, info, nValue, BarDisabled(m_hWnd, nBar));
    return true;
}

POINT CSkinnedWindow::ScreenToWindow(POINT pt) const
{
    RECT rcWindow;
    ::GetWindowRect(m_hWnd, &rcWindow);
    return POINT{pt.x - rcWindow.left, pt.y - rcWindow.top};
}

void CSkinnedWindow::Send(int nBar, int nCode, int nPos)
{
    ::SendMessageW(m_hWnd, nBar == SB_VERT ? WM_VSCROLL : WM_HSCROLL, MAKEWPARAM(nCode, static_cast<WORD>(nPos)), 0);
}

void CSkinnedWindow::PaintBars(HDC hDC)
{
    HDC hTarget = hDC != nullptr ? hDC : ::GetWindowDC(m_hWnd);
    if (hTarget == nullptr)
        return;
    RECT rcBars[2];
    bool bShown[2] = {};
    for (int nBar : {SB_HORZ, SB_VERT})
    {
        tagBarLayout layout;
        if (!Layout(nBar, layout))
            continue;
        bShown[nBar] = true;
        rcBars[nBar] = layout.rcBar;
        tagBarLook look;
        look.bDisabled = layout.nThumbSize == 0 && BarDisabled(m_hWnd, nBar);
        if (m_nHotBar == nBar)
            look.eHot = m_eHotPart;
        if (m_nTrackBar == nBar && (m_bOnTrackPart || m_eTrackPart == Part::Thumb))
            look.ePressed = m_eTrackPart;
        DrawBar(hTarget, m_hSheet, layout, look);
    }
    if (bShown[SB_HORZ] && bShown[SB_VERT])
        DrawSizeBox(hTarget, m_hSheet,
                    {rcBars[SB_VERT].left, rcBars[SB_HORZ].top, rcBars[SB_VERT].right, rcBars[SB_HORZ].bottom});
    if (hDC == nullptr)
        ::ReleaseDC(m_hWnd, hTarget);
}

void CSkinnedWindow::RequestPaint()
{
    if (m_bPaintPending)
        return;
    m_bPaintPending = ::PostMessageW(m_hWnd, PaintMessage(), 0, 0) != FALSE;
    // Without a place in the queue the bars are drawn now.
    if (!m_bPaintPending)
        PaintBars();
}

void CSkinnedWindow::SetHot(int nBar, Part part)
{
    if (nBar == m_nHotBar && part == m_eHotPart)
        return;
    m_nHotBar = nBar;
    m_eHotPart = part;
    PaintBars();
}

void CSkinnedWindow::StartTrack(int nBar, POINT ptWindow)
{
    tagBarLayout layout;
    if (m_nTrackBar >= 0 || !Layout(nBar, layout) || BarDisabled(m_hWnd, nBar))
        return;
    const Part part = HitPart(layout, ptWindow);
    if (part == Part::None)
        return;
    m_nTrackBar = nBar;
    m_eTrackPart = part;
    m_bOnTrackPart = true;
    m_ptLast = ptWindow;
    ::SetCapture(m_hWnd);
    if (part == Part::Thumb)
    {
        m_nTrackPos = InfoOf(m_hWnd, nBar).nPos;
        m_nGrabOffset = AlongBar(layout, ptWindow) - layout.nThumbStart;
        PaintBars();
        return;
    }
    PaintBars();
    HWND hWnd = m_hWnd;
    Send(nBar, CodeOf(part));
    if (::IsWindow(hWnd) && m_nTrackBar >= 0)
        ::SetTimer(m_hWnd, kRepeatTimer, kFirstDelay, nullptr);
}

void CSkinnedWindow::TrackTo(POINT ptWindow)
{
    m_ptLast = ptWindow;
    tagBarLayout layout;
    if (!Layout(m_nTrackBar, layout))
        return;
    if (m_eTrackPart == Part::Thumb)
    {
        const SCROLLINFO info = InfoOf(m_hWnd, m_nTrackBar);
        const int nValue = ValueAtThumb(layout, info, AlongBar(layout, ptWindow) - m_nGrabOffset);
        if (nValue == m_nTrackPos)
            return;
        m_nTrackPos = nValue;
        HWND hWnd = m_hWnd;
        Send(m_nTrackBar, SB_THUMBTRACK, nValue);
        if (::IsWindow(hWnd))
            PaintBars();
        return;
    }
    const bool bOn = HitPart(layout, ptWindow) == m_eTrackPart;
    if (bOn != m_bOnTrackPart)
    {
        m_bOnTrackPart = bOn;
        PaintBars();
    }
}

void CSkinnedWindow::Repeat()
{
    ::SetTimer(m_hWnd, kRepeatTimer, kRepeatDelay, nullptr);
    tagBarLayout layout;
    if (!m_bOnTrackPart || !Layout(m_nTrackBar, layout))
        return;
    // A page press stops once the thumb has come under the pointer.
    if (HitPart(layout, m_ptLast) != m_eTrackPart)
        return;
    HWND hWnd = m_hWnd;
    Send(m_nTrackBar, CodeOf(m_eTrackPart));
    if (::IsWindow(hWnd))
        PaintBars();
}

void CSkinnedWindow::EndTrack(bool bRelease)
{
    const int nBar = m_nTrackBar;
    if (nBar < 0)
        return;
    ::KillTimer(m_hWnd, kRepeatTimer);
    HWND hWnd = m_hWnd;
    if (m_eTrackPart == Part::Thumb && bRelease)
    {
        // Still served as the track position while the window takes it.
        Send(nBar, SB_THUMBPOSITION, m_nTrackPos);
        if (!::IsWindow(hWnd))
            return;
    }
    m_nTrackBar = -1;
    m_eTrackPart = Part::None;
    m_bOnTrackPart = false;
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    Send(nBar, SB_ENDSCROLL);
    if (::IsWindow(hWnd))
        PaintBars();
}

LRESULT CSkinnedWindow::OnMessage(UINT uMsg, WPARAM wParam, LPARAM lParam, bool& bHandled)
{
    bHandled = true;
    const bool bTracking = m_nTrackBar >= 0;
    switch (uMsg)
    {
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONDBLCLK:
        if (wParam == HTVSCROLL || wParam == HTHSCROLL)
        {
            StartTrack(wParam == HTVSCROLL ? SB_VERT : SB_HORZ, ScreenToWindow({GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}));
            return 0;
        }
        break;
    case WM_NCMOUSEMOVE:
        if (!bTracking && (wParam == HTVSCROLL || wParam == HTHSCROLL))
        {
            const int nBar = wParam == HTVSCROLL ? SB_VERT : SB_HORZ;
            tagBarLayout layout;
            if (Layout(nBar, layout))
                SetHot(nBar, HitPart(layout, ScreenToWindow({GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)})));
            TRACKMOUSEEVENT track{sizeof(track), TME_LEAVE | TME_NONCLIENT, m_hWnd, 0};
            ::TrackMouseEvent(&track);
        }
        else if (!bTracking)
            SetHot(-1, Part::None);
        break;
    case WM_NCMOUSELEAVE:
        if (!bTracking)
            SetHot(-1, Part::None);
        break;
    case WM_MOUSEMOVE:
        if (bTracking)
        {
            POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
            ::ClientToScreen(m_hWnd, &pt);
            TrackTo(ScreenToWindow(pt));
            return 0;
        }
        SetHot(-1, Part::None);
        break;
    case WM_LBUTTONUP:
        if (bTracking)
        {
            EndTrack(true);
            return 0;
        }
        break;
    case WM_TIMER:
        if (wParam == kRepeatTimer && bTracking)
        {
            Repeat();
            return 0;
        }
        break;
    case WM_CAPTURECHANGED:
        if (bTracking && reinterpret_cast<HWND>(lParam) != m_hWnd)
            EndTrack(false);
        break;
    default:
        break;
    }
    bHandled = false;
    return 0;
}

LRESULT CALLBACK CSkinnedWindow::WindowProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    CSkinnedWindow* pRecord = From(hWnd);
    if (pRecord == nullptr)
    {
        const WNDPROC pfnForward = Records().GetForward(hWnd);
        if (pfnForward == nullptr)
            return ::DefWindowProcW(hWnd, uMsg, wParam, lParam);
        if (uMsg == WM_NCDESTROY)
            Records().SetForward(hWnd, nullptr);
        return ::CallWindowProcW(pfnForward, hWnd, uMsg, wParam, lParam);
    }
    const WNDPROC pfnPrevious = pRecord->m_pfnPrevious;
    switch (uMsg)
    {
    case WM_NCDESTROY:
        Detach(hWnd);
        return ::CallWindowProcW(pfnPrevious, hWnd, uMsg, wParam, lParam);
    // The system paints its own bars in these; the skin goes over them at once.
    case WM_NCPAINT:
    case WM_NCACTIVATE:
    case WM_ENABLE:
    case WM_STYLECHANGED:
    {
        const LRESULT lResult = ::CallWindowProcW(pfnPrevious, hWnd, uMsg, wParam, lParam);
        if (CSkinnedWindow* pStill = From(hWnd))
            pStill->PaintBars();
        return lResult;
    }
    case WM_PRINT:
    {
        const LRESULT lResult = ::CallWindowProcW(pfnPrevious, hWnd, uMsg, wParam, lParam);
        if ((lParam & PRF_NONCLIENT) != 0)
            if (CSkinnedWindow* pStill = From(hWnd))
                pStill->PaintBars(reinterpret_cast<HDC>(wParam));
        return lResult;
    }
    default:
        if (uMsg == PaintMessage() && uMsg != 0)
        {
            pRecord->m_bPaintPending = false;
            pRecord->PaintBars();
            return 0;
        }
        break;
    }
    bool bHandled = false;
    const LRESULT lResult = pRecord->OnMessage(uMsg, wParam, lParam, bHandled);
    return bHandled ? lResult : ::CallWindowProcW(pfnPrevious, hWnd, uMsg, wParam, lParam);
}

} // namespace Glide
