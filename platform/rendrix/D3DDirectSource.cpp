/*
 * Routes creation of the Direct3D object through a replaceable function pointer, with the system
 * call as the fallback.
 */
#include "platform/rendrix/D3DDirectSource.h"

#include <d3d9.h>

namespace
{
PFN_DIRECT3D_SOURCE g_pfnSource = nullptr;
}

void SetDirect3DSource(PFN_DIRECT3D_SOURCE pfnSource)
{
    g_pfnSource = pfnSource;
}

IDirect3D9* CreateDirect3DFromSource(UINT uSdkVersion)
{
    if (g_pfnSource != nullptr)
        return g_pfnSource(uSdkVersion);
    return ::Direct3DCreate9(uSdkVersion);
}
