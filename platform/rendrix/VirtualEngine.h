// Rendrix.dll: windows drawn inside a Direct3D scene (buttons, panels of a game), kept by
// an engine that draws them bottom to top and hands them the host window's mouse and
// keyboard messages.
#pragma once

#include <windows.h>

#include "platform/rendrix/RendrixApi.h"

class CD3DDevice;
class CVirtualEngine;

class RENDRIX_API CVirtualWindow
{
public:
    CVirtualWindow() = default;
    virtual ~CVirtualWindow();
    CVirtualWindow(const CVirtualWindow&) = delete;
    CVirtualWindow& operator=(const CVirtualWindow&) = delete;

    // Places the window on top of the engine's others at the rectangle (host client
    // coordinates), visible. False for no engine or an empty rectangle; a window already
    // in an engine leaves it first.
    bool CreateVirtualWindow(CVirtualEngine* pVirtualEngine, const RECT& rcWindow);
    void DestroyVirtualWindow();
    bool IsCreated() const { return m_pEngine != nullptr; }

    VOID ShowWindow(bool bVisible);
    bool IsWindowVisible() const { return m_bVisible; }
    VOID MoveWindow(const RECT& rcWindow);
    const RECT& GetWindowRect() const { return m_rcWindow; }

protected:
    friend class CVirtualEngine;
    // Draws the window at its rectangle.
    virtual VOID OnWindowDraw(CD3DDevice* pD3DDevice, const RECT& rcWindow) = 0;
    // A mouse message (WM_MOUSEMOVE to WM_MBUTTONDBLCLK, WM_MOUSEWHEEL) at (x, y) inside
    // the window (window coordinates); true when the window takes it.
    virtual bool OnEventMouse(UINT uMessage, WPARAM wParam, INT x, INT y);
    // A key message while the window has the focus (the last one clicked).
    virtual bool OnEventKeyboard(UINT uMessage, WPARAM wParam, LPARAM lParam);

private:
    CVirtualEngine* m_pEngine = nullptr; // borrowed
    RECT m_rcWindow{};
    bool m_bVisible = false;
};

class RENDRIX_API CVirtualEngine
{
public:
    CVirtualEngine();
    ~CVirtualEngine();
    CVirtualEngine(const CVirtualEngine&) = delete;
    CVirtualEngine& operator=(const CVirtualEngine&) = delete;

    VOID SetD3DDevice(CD3DDevice* pD3DDevice) { m_pD3DDevice = pD3DDevice; }
    CD3DDevice* GetD3DDevice() const { return m_pD3DDevice; }

    // Every visible window, bottom to top.
    VOID DrawWindows(CD3DDevice* pD3DDevice);
    // A host window's message from its message loop: mouse messages go to the topmost
    // visible window under the point (or to the one a button went down in, until the
    // buttons are up), key messages to the focus window. True when a window took it.
    bool PreTranslateMessage(UINT uMessage, WPARAM wParam, LPARAM lParam);
    // Every message of the host's window procedure: loss of focus or capture ends a press
    // under way. True when the engine took the message (then the host answers 0).
    bool DefWindowProc(UINT uMessage, WPARAM wParam, LPARAM lParam);

    // The topmost visible window at the point; null when none.
    CVirtualWindow* WindowFromPoint(INT x, INT y) const;
    CVirtualWindow* GetFocusWindow() const { return m_pFocus; }
    INT GetWindowCount() const;

private:
    friend class CVirtualWindow;
    struct Windows;

    VOID Insert(CVirtualWindow* pWindow);
    VOID Remove(CVirtualWindow* pWindow);

    CD3DDevice* m_pD3DDevice = nullptr; // borrowed
    Windows* m_pWindows;                 // the windows, bottom first; not owned
    CVirtualWindow* m_pFocus = nullptr;
    CVirtualWindow* m_pPressed = nullptr; // holds the mouse from button down to up
};
