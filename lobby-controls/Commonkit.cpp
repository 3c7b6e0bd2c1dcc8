// Commonkit.dll joins the framework's resource chain while it is loaded, so the
// templates and strings of its controls are found from the host program.
#include <windows.h>

#include "platform/framework/ModuleState.h"

namespace
{
CExtensionModule g_CommonkitModule;
} // namespace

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
