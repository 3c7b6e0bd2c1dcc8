#include <windows.h>

#include "avatars/FacetModule.h"
#include "platform/framework/ModuleState.h"

namespace {
CExtensionModule g_FacetModule;
} // namespace

namespace Facet {

HINSTANCE GetModule()
{
    static const HINSTANCE s_hModule = AfxGetModuleOf(reinterpret_cast<const void*>(&GetModule));
    return s_hModule;
}

} // namespace Facet

// Registered with the framework while loaded, so the host finds Facet's dialogs and strings.
extern "C" BOOL WINAPI DllMain(HINSTANCE hInstance, DWORD dwReason, LPVOID)
{
    return AfxExtensionDllMain(g_FacetModule, hInstance, dwReason);
}
