// A library that exists but refuses to be loaded (its initialisation fails),
// with a factory the loader must never reach.
#include <windows.h>

#include "shared/IUnknownEx.h"

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID)
{
    return reason == DLL_PROCESS_ATTACH ? FALSE : TRUE;
}

KIV_COMPONENT_FACTORY void* CreateLoaderProbe(REFGUID, DWORD)
{
    return nullptr;
}
