#include <windows.h>

#include "platform/framework/FrameWnd.h"
#include "platform/framework/ModuleState.h"

const CRect CFrameWnd::rectDefault(CW_USEDEFAULT, CW_USEDEFAULT, 0, 0);

CFrameWnd::CFrameWnd() = default;
CFrameWnd::~CFrameWnd() = default;

BOOL CFrameWnd::Create(LPCWSTR lpszClassName, LPCWSTR lpszWindowName, DWORD dwStyle,
                       const RECT& rect, CWnd* pParentWnd, LPCWSTR lpszMenuName, DWORD dwExStyle)
{
    if (!lpszClassName)
    {
        HINSTANCE hExe = AfxGetInstanceHandle();
        HICON hIcon = static_cast<HICON>(
            ::LoadImageW(hExe, MAKEINTRESOURCEW(128), IMAGE_ICON, 0, 0, LR_DEFAULTSIZE | LR_SHARED));
        lpszClassName = AfxRegisterWndClass(CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW,
                                            ::LoadCursorW(nullptr, IDC_ARROW),
                                            reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1), hIcon);
    }
    HMENU hMenu = nullptr;
    if (lpszMenuName)
    {
        HINSTANCE hModule = AfxFindResourceHandle(lpszMenuName, RT_MENU);
        hMenu = hModule ? ::LoadMenuW(hModule, lpszMenuName) : nullptr;
        if (!hMenu)
            return FALSE;
    }
    int x = rect.left, y = rect.top;
    int cx = rect.right - rect.left, cy = rect.bottom - rect.top;
    if (rect.left == CW_USEDEFAULT && rect.top == CW_USEDEFAULT)
    {
        cx = CW_USEDEFAULT;
        cy = CW_USEDEFAULT;
    }
    if (!CreateEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle, x, y, cx, cy,
                  CWnd::HandleOf(pParentWnd), hMenu))
    {
        if (hMenu)
            ::DestroyMenu(hMenu);
        return FALSE;
    }
    return TRUE;
}

void CFrameWnd::OnClose()
{
    DestroyWindow();
}

void CFrameWnd::PostNcDestroy()
{
    delete this;
}
