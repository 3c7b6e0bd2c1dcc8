/*
 * Creates the Direct3D object on request, holds its one reference until destruction, and registers
 * a holder that other code can look up.
 */
#include "platform/rendrix/D3DDirect.h"

#include "platform/rendrix/D3DDirectSource.h"

#include <d3d9.h>

namespace
{
CD3DDirect* g_pFirstDirect = nullptr;
}

CD3DDirect::CD3DDirect()
{
    if (g_pFirstDirect == nullptr)
        g_pFirstDirect = this;
}

CD3DDirect::~CD3DDirect()
{
    DestroyD3DDirect();
    // A second object never took the pointer, so its destruction leaves the registered one in
    // place.
    if (g_pFirstDirect == this)
        g_pFirstDirect = nullptr;
}

CD3DDirect* CD3DDirect::GetInstance()
{
    return g_pFirstDirect;
}

bool CD3DDirect::CreateD3DDirect()
{
    if (m_pDirect3D == nullptr)
        m_pDirect3D = CreateDirect3DFromSource(D3D_SDK_VERSION);
    return m_pDirect3D != nullptr;
}

void CD3DDirect::DestroyD3DDirect()
{
    if (m_pDirect3D != nullptr)
        m_pDirect3D->Release();
    m_pDirect3D = nullptr;
}
