// Rendrix.dll (not exported): how a device shows its frames in a child window. Under Wine
// a Direct3D device on a child window presents nothing (and can stall the display), so
// such a device is made on a hidden top-level window of its own and each frame is read
// back and copied into the child with GDI. Top-level windows present directly.
#pragma once

#include <windows.h>

struct IDirect3DDevice9;
struct IDirect3DSurface9;

namespace Rendrix
{
class CWindowCopy
{
public:
    CWindowCopy() = default;
    ~CWindowCopy();
    CWindowCopy(const CWindowCopy&) = delete;
    CWindowCopy& operator=(const CWindowCopy&) = delete;

    // The window the device is made on for frames shown in hWnd: hWnd itself for a
    // top-level window, else the hidden window (null when it cannot be made).
    HWND DeviceWindowFor(HWND hWnd);
    bool IsCopying() const { return m_hDeviceWnd != nullptr; }
    // The frame just drawn, from the device's back buffer into the client area of hWnd.
    bool CopyToWindow(IDirect3DDevice9* pDevice, HWND hWnd);
    // Before a reset: the read-back surface belongs to the old size.
    void ReleaseSurface();
    void Destroy();

private:
    HWND m_hDeviceWnd = nullptr;                 // owned
    IDirect3DSurface9* m_pReadBack = nullptr;    // owned, system memory
    UINT m_uWidth = 0;
    UINT m_uHeight = 0;
};
} // namespace Rendrix
