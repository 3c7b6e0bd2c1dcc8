// Rendrix.dll: the Direct3D 9 object every device of the process is made from.
#pragma once

#include <windows.h>

#include "platform/rendrix/RendrixApi.h"

struct IDirect3D9;

class RENDRIX_API CD3DDirect
{
public:
    CD3DDirect();
    ~CD3DDirect();
    CD3DDirect(const CD3DDirect&) = delete;
    CD3DDirect& operator=(const CD3DDirect&) = delete;

    // The first object alive: CD3DDevice::CreateD3DDevice makes its device from it.
    static CD3DDirect* GetInstance();

    // Makes the Direct3D 9 object (a second call keeps the first); false when the system
    // has none.
    bool CreateD3DDirect();
    void DestroyD3DDirect();
    // Borrowed; null before CreateD3DDirect.
    IDirect3D9* GetDirect3D() const { return m_pDirect3D; }

private:
    IDirect3D9* m_pDirect3D = nullptr; // owned
};
