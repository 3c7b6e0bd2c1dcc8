// Glide.dll: skinned scroll bars for any window. A window taken over keeps its own scroll
// state in the system (its control code goes on setting it); Glide draws the bars from a
// sheet of 16 x 16 tiles, tracks the mouse on them itself and sends the window the scroll
// messages the system's bars would. The eight scroll-bar functions are redirected in the
// import tables of the process's modules, so a skinned window's own control code (a list
// view setting its range) reaches Glide, and the system never paints over the skin.
#pragma once

#include <windows.h>

#if defined(GLIDE_BUILD)
#define GLIDE_API __declspec(dllexport)
#else
#define GLIDE_API __declspec(dllimport)
#endif

// The window property that marks a skinned window (ANSI name) and holds its record.
#define GLIDE_PROP_NAME "PROP_SkinSB"

extern "C" {

// Takes the window over with that sheet (borrowed: it must outlive the window). FALSE for a
// window that is no window or is already skinned; nothing changes then.
GLIDE_API BOOL WINAPI GlideSkinWindow(HWND hWnd, HBITMAP hSheet);
// Gives the window back to the system's bars; FALSE when it was not skinned.
GLIDE_API BOOL WINAPI GlideUnskinWindow(HWND hWnd);
GLIDE_API BOOL WINAPI GlideIsSkinned(HWND hWnd);

// Redirects the eight functions in every module loaded now; again later, it also reaches
// the modules loaded since. The number of import slots changed by this call.
GLIDE_API int WINAPI GlideRedirectScrollCalls();
// Puts the system's functions back where this module redirected them.
GLIDE_API void WINAPI GlideRestoreScrollCalls();

// The replacements: the system's behaviour, served by Glide for a skinned window's own bars.
GLIDE_API int WINAPI GlideGetScrollPos(HWND hWnd, int nBar);
GLIDE_API int WINAPI GlideSetScrollPos(HWND hWnd, int nBar, int nPos, BOOL bRedraw);
GLIDE_API BOOL WINAPI GlideGetScrollInfo(HWND hWnd, int nBar, LPSCROLLINFO pInfo);
GLIDE_API int WINAPI GlideSetScrollInfo(HWND hWnd, int nBar, LPCSCROLLINFO pInfo, BOOL bRedraw);
GLIDE_API BOOL WINAPI GlideGetScrollRange(HWND hWnd, int nBar, LPINT pMin, LPINT pMax);
GLIDE_API BOOL WINAPI GlideSetScrollRange(HWND hWnd, int nBar, int nMin, int nMax, BOOL bRedraw);
GLIDE_API BOOL WINAPI GlideShowScrollBar(HWND hWnd, int nBar, BOOL bShow);
GLIDE_API BOOL WINAPI GlideEnableScrollBar(HWND hWnd, UINT uBar, UINT uArrows);

}
