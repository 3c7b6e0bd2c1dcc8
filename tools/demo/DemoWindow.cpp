// A plain window that shows the build runs and Chinese text renders; stands in for the lobby
// until the lobby program exists.
#include <windows.h>

namespace {

const wchar_t kTitle[] = L"游戏中心 - 演示窗口";

LRESULT CALLBACK DemoProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp)
{
    switch (msg) {
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(wnd, &ps);
        RECT rc;
        GetClientRect(wnd, &rc);
        // The window class has no background brush, so the whole client area is filled here.
        FillRect(dc, &rc, GetSysColorBrush(COLOR_WINDOW));
        HFONT font = CreateFontW(-28, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                                 OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                                 DEFAULT_PITCH, L"黑体");
        HGDIOBJ old = SelectObject(dc, font);
        SetBkMode(dc, TRANSPARENT);
        // The first text sits at the bottom of the upper half and the second at the top of the
        // lower half, so the two lines meet in the middle at any window size.
        RECT upper = rc, lower = rc;
        upper.bottom = rc.bottom / 2;
        lower.top = rc.bottom / 2;
        DrawTextW(dc, L"欢迎来到游戏中心", -1, &upper, DT_CENTER | DT_BOTTOM | DT_SINGLELINE | DT_NOPREFIX);
        DrawTextW(dc, L"大厅正在建设中", -1, &lower, DT_CENTER | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
        // The font has to leave the DC before it can be deleted. It is made anew for each paint,
        // so a missed delete would leak one every time.
        SelectObject(dc, old);
        DeleteObject(font);
        EndPaint(wnd, &ps);
        return 0;
    }
    case WM_DESTROY:
        // Ends the loop in wWinMain, and its argument comes back there as wParam.
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(wnd, msg, wp, lp);
}

}

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int show)
{
    WNDCLASSW wc = {};
    wc.lpfnWndProc = DemoProc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.lpszClassName = L"KivDemoWindow";
    if (!RegisterClassW(&wc))
        return 1;
    HWND wnd = CreateWindowW(wc.lpszClassName, kTitle, WS_OVERLAPPEDWINDOW, 100, 100, 560, 320,
                             nullptr, nullptr, instance, nullptr);
    if (!wnd)
        return 1;
    ShowWindow(wnd, show);
    UpdateWindow(wnd);
    MSG msg;
    // GetMessageW gives 0 for WM_QUIT but -1 for an error, so the test is for more than zero.
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return static_cast<int>(msg.wParam);
}
