// A library that registers itself in the resource module chain when it loads, as the
// system's libraries do, and makes windows of its own for the handle-map test.
#include <windows.h>

#include "platform/framework/ModuleState.h"
#include "platform/framework/Wnd.h"

namespace {

CExtensionModule g_Module;

// Deletes itself with its window, so the program never frees memory of this module.
class CLibraryWnd : public CWnd
{
public:
    void PostNcDestroy() override { delete this; }
};

} // namespace

BOOL WINAPI DllMain(HINSTANCE hModule, DWORD dwReason, LPVOID)
{
    return AfxExtensionDllMain(g_Module, hModule, dwReason);
}

extern "C" __declspec(dllexport) HINSTANCE CoreTestRes_Module()
{
    return g_Module.m_hModule;
}

// A child window whose object lives in this library; null when creation fails.
extern "C" __declspec(dllexport) HWND CoreTestRes_CreateChild(HWND hParent)
{
    auto* pWnd = new CLibraryWnd;
    if (!pWnd->Create(nullptr, L"library child", WS_CHILD | WS_VISIBLE, CRect(0, 0, 40, 20),
                      CWnd::FromHandle(hParent), 77))
    {
        delete pWnd;
        return nullptr;
    }
    return pWnd->m_hWnd;
}
