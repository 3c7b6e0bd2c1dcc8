#include <windows.h>

#include "items/WaresModule.h"
#include "platform/framework/ModuleState.h"

namespace {
CExtensionModule g_WaresModule;
} // namespace

namespace Wares {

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

} // namespace Wares

// Registered with the framework while loaded, so the host finds Wares' dialogs.
extern "C" BOOL WINAPI DllMain(HINSTANCE hInstance, DWORD dwReason, LPVOID)
{
    switch (dwReason)
    {
    case DLL_PROCESS_ATTACH:
        ::DisableThreadLibraryCalls(hInstance);
        return g_WaresModule.Init(hInstance);
    case DLL_PROCESS_DETACH:
        g_WaresModule.Term();
        break;
    default:
        break;
    }
    return TRUE;
}
