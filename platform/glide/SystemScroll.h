// The system's own eight scroll-bar functions, looked up once in user32: what Glide serves
// a skinned window with underneath, and every other window with unchanged.
#pragma once

#include <windows.h>

namespace Glide {

struct tagSystemScroll
{
    int(WINAPI* GetScrollPos)(HWND, int);
    int(WINAPI* SetScrollPos)(HWND, int, int, BOOL);
    BOOL(WINAPI* GetScrollInfo)(HWND, int, LPSCROLLINFO);
    int(WINAPI* SetScrollInfo)(HWND, int, LPCSCROLLINFO, BOOL);
    BOOL(WINAPI* GetScrollRange)(HWND, int, LPINT, LPINT);
    BOOL(WINAPI* SetScrollRange)(HWND, int, int, int, BOOL);
    BOOL(WINAPI* ShowScrollBar)(HWND, int, BOOL);
    BOOL(WINAPI* EnableScrollBar)(HWND, UINT, UINT);
};

const tagSystemScroll& System();

} // namespace Glide
