// Tableshell.dll joins the framework's resource chain while it is loaded, and holds the
// frame's one global units object, made at load so that it stands before the game's
// application object is constructed.
#include <windows.h>

#include "game-frame/app/GlobalUnits.h"
#include "platform/framework/ModuleState.h"

namespace
{
CExtensionModule g_TableshellModule;
CGlobalUnits g_GlobalUnits;
} // namespace

BOOL WINAPI DllMain(HINSTANCE hModule, DWORD dwReason, LPVOID)
{
    if (dwReason == DLL_PROCESS_ATTACH)
    {
        DisableThreadLibraryCalls(hModule);
        return g_TableshellModule.Init(hModule);
    }
    if (dwReason == DLL_PROCESS_DETACH)
        g_TableshellModule.Term();
    return TRUE;
}
