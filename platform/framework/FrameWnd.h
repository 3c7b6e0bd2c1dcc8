// CFrameWnd: a program's top-level window.
//
// A frame is created with new and deletes itself when its window is destroyed
// (PostNcDestroy). Closing it (WM_CLOSE) destroys the window; when it is the
// application's main window, that ends the message loop.
#pragma once

#include <windows.h>

#include "platform/framework/Wnd.h"

class TRELLIS_API CFrameWnd : public CWnd
{
public:
    // Position and size chosen by the system.
    static const CRect rectDefault;

    CFrameWnd();
    ~CFrameWnd() override;

    // A null class name is our frame class (double clicks, redraw on size, the window
    // colour, the program's icon 128 when it has one). lpszMenuName is a MENU resource,
    // looked up over the resource module chain.
    virtual BOOL Create(LPCWSTR lpszClassName, LPCWSTR lpszWindowName,
                        DWORD dwStyle = WS_OVERLAPPEDWINDOW, const RECT& rect = rectDefault,
                        CWnd* pParentWnd = nullptr, LPCWSTR lpszMenuName = nullptr,
                        DWORD dwExStyle = 0);

    void PostNcDestroy() override;

protected:
    void OnClose() override;
};
