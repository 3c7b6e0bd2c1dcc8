// Commonkit.dll joins the framework's resource chain while it is loaded, so the
// templates and strings of its controls are found from the host program.
#include <windows.h>

#include "lobby-controls/CommonkitModule.h"
#include "platform/framework/ModuleState.h"

namespace
{
CExtensionModule g_CommonkitModule;
} // namespace

HINSTANCE CommonkitModule()
{
    static const HINSTANCE s_hModule = [] {
        HMODULE hModule = nullptr;
        ::GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                             reinterpret_cast<LPCWSTR>(&CommonkitModule), &hModule);
        return static_cast<HINSTANCE>(hModule);
    }();
    return s_hModule;
}

BOOL WINAPI DllMain(HINSTANCE hModule, DWORD dwReason, LPVOID)
{
    if (dwReason == DLL_PROCESS_ATTACH)
    {
        DisableThreadLibraryCalls(hModule);
        return g_CommonkitModule.Init(hModule);
    }
    if (dwReason == DLL_PROCESS_DETACH)
        g_CommonkitModule.Term();
    return TRUE;
}
