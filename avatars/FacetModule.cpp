#include <windows.h>

#include "avatars/FacetModule.h"
#include "platform/framework/ModuleState.h"

namespace {
CExtensionModule g_FacetModule;
} // namespace

namespace Facet {

HINSTANCE GetModule()
{
    static HINSTANCE s_hModule = [] {
        HMODULE hModule = nullptr;
        ::GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                             reinterpret_cast<LPCWSTR>(&GetModule), &hModule);
        return static_cast<HINSTANCE>(hModule);
    }();
    return s_hModule;
}

} // namespace Facet

// Registered with the framework while loaded, so the host finds Facet's dialogs and strings.
extern "C" BOOL WINAPI DllMain(HINSTANCE hInstance, DWORD dwReason, LPVOID)
{
    switch (dwReason)
    {
    case DLL_PROCESS_ATTACH:
        ::DisableThreadLibraryCalls(hInstance);
        return g_FacetModule.Init(hInstance);
    case DLL_PROCESS_DETACH:
        g_FacetModule.Term();
        break;
    default:
        break;
    }
    return TRUE;
}
