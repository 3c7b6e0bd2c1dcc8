/*
 * Keeps a z-ordered list of windows that exist only inside the scene and routes drawing and input
 * through it. A window enters the list through CreateVirtualWindow and leaves it through
 * DestroyVirtualWindow, which its destructor also calls. The list order is the stacking order:
 * drawing walks it forwards, hit testing backwards. Button presses set the focus and pressed
 * windows, which steer later key and mouse messages, and Remove clears both so that neither
 * outlives its window.
 */
#include "platform/rendrix/VirtualEngine.h"

#include <windowsx.h>

#include <algorithm>
#include <vector>

struct CVirtualEngine::Windows
{
    std::vector<CVirtualWindow*> list;
};

namespace
{
bool IsMouseMessage(UINT uMessage)
{
    return (uMessage >= WM_MOUSEFIRST && uMessage <= WM_MBUTTONDBLCLK) || uMessage == WM_MOUSEWHEEL;
}

bool IsButtonDown(UINT uMessage)
{
    // With double clicks enabled, Windows sends the second press as a DBLCLK message in place of a
    // DOWN, so both must start a press.
    return uMessage == WM_LBUTTONDOWN || uMessage == WM_RBUTTONDOWN || uMessage == WM_MBUTTONDOWN ||
           uMessage == WM_LBUTTONDBLCLK || uMessage == WM_RBUTTONDBLCLK || uMessage == WM_MBUTTONDBLCLK;
}

bool IsButtonUp(UINT uMessage)
{
    return uMessage == WM_LBUTTONUP || uMessage == WM_RBUTTONUP || uMessage == WM_MBUTTONUP;
}
} // namespace

CVirtualWindow::~CVirtualWindow()
{
    DestroyVirtualWindow();
}

bool CVirtualWindow::CreateVirtualWindow(CVirtualEngine* pVirtualEngine, const RECT& rcWindow)
{
    // Leaving the old engine first keeps a window from being listed twice. It happens before the
    // checks, so a failed call also leaves the window without an engine.
    DestroyVirtualWindow();
    if (pVirtualEngine == nullptr || ::IsRectEmpty(&rcWindow))
        return false;
    m_rcWindow = rcWindow;
    m_bVisible = true;
    m_pEngine = pVirtualEngine;
    m_pEngine->Insert(this);
    return true;
}

void CVirtualWindow::DestroyVirtualWindow()
{
    if (m_pEngine != nullptr)
        m_pEngine->Remove(this);
    m_pEngine = nullptr;
    m_bVisible = false;
}

VOID CVirtualWindow::ShowWindow(bool bVisible)
{
    // Keeps the rule that a window without an engine is never visible.
    m_bVisible = bVisible && m_pEngine != nullptr;
}

VOID CVirtualWindow::MoveWindow(const RECT& rcWindow)
{
    m_rcWindow = rcWindow;
}

bool CVirtualWindow::OnEventMouse(UINT, WPARAM, INT, INT)
{
    return false;
}

bool CVirtualWindow::OnEventKeyboard(UINT, WPARAM, LPARAM)
{
    return false;
}

CVirtualEngine::CVirtualEngine()
    : m_pWindows(new Windows)
{
}

CVirtualEngine::~CVirtualEngine()
{
    // Windows that outlive the engine must not reach back into it.
    while (!m_pWindows->list.empty())
        m_pWindows->list.back()->DestroyVirtualWindow();
    delete m_pWindows;
}

VOID CVirtualEngine::Insert(CVirtualWindow* pWindow)
{
    m_pWindows->list.push_back(pWindow);
}

VOID CVirtualEngine::Remove(CVirtualWindow* pWindow)
{
    auto& list = m_pWindows->list;
    // Erasing keeps the order of the remaining windows, and with it their stacking.
    list.erase(std::remove(list.begin(), list.end(), pWindow), list.end());
    if (m_pFocus == pWindow)
        m_pFocus = nullptr;
    if (m_pPressed == pWindow)
        m_pPressed = nullptr;
}

INT CVirtualEngine::GetWindowCount() const
{
    return INT(m_pWindows->list.size());
}

VOID CVirtualEngine::DrawWindows(CD3DDevice* pD3DDevice)
{
    if (pD3DDevice == nullptr)
        return;
    // A window may hide or destroy another while drawing: walk a copy, check each.
    const std::vector<CVirtualWindow*> windows = m_pWindows->list;
    for (CVirtualWindow* pWindow : windows)
    {
        const auto& list = m_pWindows->list;
        // The pointer is looked up before it is used, since a window destroyed during this pass
        // may already be freed memory. Windows added during the pass are drawn from the next call
        // on.
        if (std::find(list.begin(), list.end(), pWindow) != list.end() && pWindow->m_bVisible)
            pWindow->OnWindowDraw(pD3DDevice, pWindow->m_rcWindow);
    }
}

CVirtualWindow* CVirtualEngine::WindowFromPoint(INT x, INT y) const
{
    const POINT pt{x, y};
    const auto& list = m_pWindows->list;
    for (auto it = list.rbegin(); it != list.rend(); ++it)
    {
        // PtInRect leaves out the right and bottom edges: a window from 0 to 10 contains x = 9 but
        // not x = 10.
        if ((*it)->m_bVisible && ::PtInRect(&(*it)->m_rcWindow, pt))
            return *it;
    }
    return nullptr;
}

bool CVirtualEngine::PreTranslateMessage(UINT uMessage, WPARAM wParam, LPARAM lParam)
{
    if (IsMouseMessage(uMessage))
    {
        INT x = GET_X_LPARAM(lParam);
        INT y = GET_Y_LPARAM(lParam);
        // The wheel comes in screen coordinates: it goes to the focus window.
        if (uMessage == WM_MOUSEWHEEL)
        {
            CVirtualWindow* pWindow = m_pFocus;
            return pWindow != nullptr && pWindow->m_bVisible &&
                   pWindow->OnEventMouse(uMessage, wParam, x - pWindow->m_rcWindow.left, y - pWindow->m_rcWindow.top);
        }
        // During a press the pressed window gets the mouse even outside its rectangle, so its
        // handler can see negative or too large coordinates.
        CVirtualWindow* pWindow = m_pPressed != nullptr ? m_pPressed : WindowFromPoint(x, y);
        if (IsButtonDown(uMessage))
        {
            // A press on empty space stores null, which takes the focus away. Both members are set
            // before the handler runs, so a handler that destroys its window still gets them
            // cleared by Remove.
            m_pFocus = pWindow;
            m_pPressed = pWindow;
        }
        else if (IsButtonUp(uMessage) && (wParam & (MK_LBUTTON | MK_RBUTTON | MK_MBUTTON)) == 0)
        {
            m_pPressed = nullptr;
        }
        if (pWindow == nullptr || !pWindow->m_bVisible)
            return false;
        return pWindow->OnEventMouse(uMessage, wParam, x - pWindow->m_rcWindow.left, y - pWindow->m_rcWindow.top);
    }
    if (uMessage >= WM_KEYFIRST && uMessage <= WM_KEYLAST)
    {
        CVirtualWindow* pWindow = m_pFocus;
        return pWindow != nullptr && pWindow->m_bVisible && pWindow->OnEventKeyboard(uMessage, wParam, lParam);
    }
    return false;
}

bool CVirtualEngine::DefWindowProc(UINT uMessage, WPARAM, LPARAM)
{
    // The button release may never arrive after these messages, which would leave the mouse tied
    // to one window. The focus window is kept.
    if (uMessage == WM_KILLFOCUS || uMessage == WM_CAPTURECHANGED || uMessage == WM_CANCELMODE)
        m_pPressed = nullptr;
    return false;
}
