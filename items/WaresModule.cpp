#include <windows.h>

#include "items/WaresModule.h"
#include "platform/framework/ModuleState.h"

namespace {
CExtensionModule g_WaresModule;
} // namespace

namespace Wares {

HINSTANCE GetModule()
{
    static const HINSTANCE s_hModule = AfxGetModuleOf(reinterpret_cast<const void*>(&GetModule));
    return s_hModule;
}

} // namespace Wares

// Registered with the framework while loaded, so the host finds Wares' dialogs.
extern "C" BOOL WINAPI DllMain(HINSTANCE hInstance, DWORD dwReason, LPVOID)
{
    return AfxExtensionDllMain(g_WaresModule, hInstance, dwReason);
}
