// Glide.dll's entry point and exports: the take-over, the redirection, and the eight
// replacements, each of which serves a skinned window's own bars and hands everything
// else to the system unchanged.
#include <windows.h>

#include <iterator>

#include "platform/glide/Glide.h"
#include "platform/glide/ImportPatch.h"
#include "platform/glide/SkinnedWindow.h"
#include "platform/glide/SystemScroll.h"

namespace Glide {

namespace {
HMODULE g_hModule = nullptr;

template <class T>
T Lookup(HMODULE hUser32, const char* pszName)
{
    return reinterpret_cast<T>(reinterpret_cast<void*>(::GetProcAddress(hUser32, pszName)));
}

tagSystemScroll LoadSystem()
{
    HMODULE hUser32 = ::GetModuleHandleW(L"user32.dll");
    tagSystemScroll system{};
    system.GetScrollPos = Lookup<decltype(system.GetScrollPos)>(hUser32, "GetScrollPos");
    system.SetScrollPos = Lookup<decltype(system.SetScrollPos)>(hUser32, "SetScrollPos");
    system.GetScrollInfo = Lookup<decltype(system.GetScrollInfo)>(hUser32, "GetScrollInfo");
    system.SetScrollInfo = Lookup<decltype(system.SetScrollInfo)>(hUser32, "SetScrollInfo");
    system.GetScrollRange = Lookup<decltype(system.GetScrollRange)>(hUser32, "GetScrollRange");
    system.SetScrollRange = Lookup<decltype(system.SetScrollRange)>(hUser32, "SetScrollRange");
    system.ShowScrollBar = Lookup<decltype(system.ShowScrollBar)>(hUser32, "ShowScrollBar");
    system.EnableScrollBar = Lookup<decltype(system.EnableScrollBar)>(hUser32, "EnableScrollBar");
    return system;
}

// The record when the call is about one of a skinned window's own bars.
CSkinnedWindow* Serves(HWND hWnd, int nBar)
{
    return nBar == SB_HORZ || nBar == SB_VERT || nBar == SB_BOTH ? CSkinnedWindow::From(hWnd) : nullptr;
}
} // namespace

const tagSystemScroll& System()
{
    static const tagSystemScroll s_System = LoadSystem();
    return s_System;
}

} // namespace Glide

using Glide::CSkinnedWindow;
using Glide::Serves;
using Glide::System;

extern "C" {

BOOL WINAPI GlideSkinWindow(HWND hWnd, HBITMAP hSheet)
{
    return CSkinnedWindow::Attach(hWnd, hSheet) ? TRUE : FALSE;
}

BOOL WINAPI GlideUnskinWindow(HWND hWnd)
{
    return CSkinnedWindow::Detach(hWnd) ? TRUE : FALSE;
}

BOOL WINAPI GlideIsSkinned(HWND hWnd)
{
    return CSkinnedWindow::From(hWnd) != nullptr ? TRUE : FALSE;
}

int WINAPI GlideRedirectScrollCalls()
{
    const Glide::tagSystemScroll& system = System();
    const Glide::tagRedirect redirects[] = {
        {reinterpret_cast<void*>(system.SetScrollPos), reinterpret_cast<void*>(&GlideSetScrollPos)},
        {reinterpret_cast<void*>(system.GetScrollPos), reinterpret_cast<void*>(&GlideGetScrollPos)},
        {reinterpret_cast<void*>(system.SetScrollInfo), reinterpret_cast<void*>(&GlideSetScrollInfo)},
        {reinterpret_cast<void*>(system.GetScrollInfo), reinterpret_cast<void*>(&GlideGetScrollInfo)},
        {reinterpret_cast<void*>(system.ShowScrollBar), reinterpret_cast<void*>(&GlideShowScrollBar)},
        {reinterpret_cast<void*>(system.SetScrollRange), reinterpret_cast<void*>(&GlideSetScrollRange)},
        {reinterpret_cast<void*>(system.GetScrollRange), reinterpret_cast<void*>(&GlideGetScrollRange)},
        {reinterpret_cast<void*>(system.EnableScrollBar), reinterpret_cast<void*>(&GlideEnableScrollBar)},
    };
    // Glide itself keeps calling the system's.
    return Glide::RedirectLoadedModules(redirects, static_cast<int>(std::size(redirects)), Glide::g_hModule);
}

void WINAPI GlideRestoreScrollCalls()
{
    Glide::RestoreRedirects();
}

int WINAPI GlideGetScrollPos(HWND hWnd, int nBar)
{
    // The position, not the track position, as the system gives it during a drag.
    return System().GetScrollPos(hWnd, nBar);
}

int WINAPI GlideSetScrollPos(HWND hWnd, int nBar, int nPos, BOOL bRedraw)
{
    CSkinnedWindow* pRecord = Serves(hWnd, nBar);
    if (pRecord == nullptr)
        return System().SetScrollPos(hWnd, nBar, nPos, bRedraw);
    const int nResult = System().SetScrollPos(hWnd, nBar, nPos, FALSE);
    if (bRedraw)
        pRecord->RequestPaint();
    return nResult;
}

BOOL WINAPI GlideGetScrollInfo(HWND hWnd, int nBar, LPSCROLLINFO pInfo)
{
    const BOOL bResult = System().GetScrollInfo(hWnd, nBar, pInfo);
    // The system knows no track position for a drag it does not run.
    if (CSkinnedWindow* pRecord = Serves(hWnd, nBar))
        if (bResult && pInfo != nullptr && (pInfo->fMask & SIF_TRACKPOS) != 0)
        {
            int nTrackPos = 0;
            if (pRecord->GetTrackPos(nBar, nTrackPos))
                pInfo->nTrackPos = nTrackPos;
        }
    return bResult;
}

int WINAPI GlideSetScrollInfo(HWND hWnd, int nBar, LPCSCROLLINFO pInfo, BOOL bRedraw)
{
    CSkinnedWindow* pRecord = Serves(hWnd, nBar);
    if (pRecord == nullptr)
        return System().SetScrollInfo(hWnd, nBar, pInfo, bRedraw);
    const int nResult = System().SetScrollInfo(hWnd, nBar, pInfo, FALSE);
    if (bRedraw)
        pRecord->RequestPaint();
    return nResult;
}

BOOL WINAPI GlideGetScrollRange(HWND hWnd, int nBar, LPINT pMin, LPINT pMax)
{
    return System().GetScrollRange(hWnd, nBar, pMin, pMax);
}

BOOL WINAPI GlideSetScrollRange(HWND hWnd, int nBar, int nMin, int nMax, BOOL bRedraw)
{
    CSkinnedWindow* pRecord = Serves(hWnd, nBar);
    if (pRecord == nullptr)
        return System().SetScrollRange(hWnd, nBar, nMin, nMax, bRedraw);
    const BOOL bResult = System().SetScrollRange(hWnd, nBar, nMin, nMax, FALSE);
    if (bRedraw)
        pRecord->RequestPaint();
    return bResult;
}

BOOL WINAPI GlideShowScrollBar(HWND hWnd, int nBar, BOOL bShow)
{
    CSkinnedWindow* pRecord = Serves(hWnd, nBar);
    const BOOL bResult = System().ShowScrollBar(hWnd, nBar, bShow);
    if (pRecord != nullptr && CSkinnedWindow::From(hWnd) == pRecord)
        pRecord->PaintBars();
    return bResult;
}

BOOL WINAPI GlideEnableScrollBar(HWND hWnd, UINT uBar, UINT uArrows)
{
    CSkinnedWindow* pRecord = Serves(hWnd, static_cast<int>(uBar));
    const BOOL bResult = System().EnableScrollBar(hWnd, uBar, uArrows);
    if (pRecord != nullptr && CSkinnedWindow::From(hWnd) == pRecord)
        pRecord->PaintBars();
    return bResult;
}

BOOL WINAPI DllMain(HINSTANCE hInstance, DWORD dwReason, LPVOID pReserved)
{
    switch (dwReason)
    {
    case DLL_PROCESS_ATTACH:
        Glide::g_hModule = hInstance;
        ::DisableThreadLibraryCalls(hInstance);
        Glide::System();
        break;
    case DLL_PROCESS_DETACH:
        // Unloaded while the process goes on: no module may keep calling into this one. At
        // exit nothing calls any more.
        if (pReserved == nullptr)
            Glide::RestoreRedirects();
        break;
    default:
        break;
    }
    return TRUE;
}

}
