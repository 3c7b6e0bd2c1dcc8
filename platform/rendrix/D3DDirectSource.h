// Rendrix.dll: where CD3DDirect gets its Direct3D 9 object. The system's Direct3DCreate9
// unless a source was set; tests set one to stand for a machine without Direct3D or one
// whose Direct3D makes no device.
#pragma once

#include <windows.h>

#include "platform/rendrix/RendrixApi.h"

struct IDirect3D9;

// Called with the SDK version; null means no Direct3D. The object returned is owned by
// the caller (one reference).
typedef IDirect3D9*(WINAPI* PFN_DIRECT3D_SOURCE)(UINT uSdkVersion);

// Null restores the system's. Affects only CreateD3DDirect calls made afterwards.
RENDRIX_API void SetDirect3DSource(PFN_DIRECT3D_SOURCE pfnSource);
RENDRIX_API IDirect3D9* CreateDirect3DFromSource(UINT uSdkVersion);
