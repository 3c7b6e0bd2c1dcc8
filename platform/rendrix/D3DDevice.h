// Rendrix.dll: a Direct3D 9 device for one window, and the sink through which its owner
// loads what it draws and draws each frame.
#pragma once

#include <windows.h>

#include "platform/rendrix/RendrixApi.h"

struct IDirect3DDevice9;
struct ID3DXSprite;
class CD3DDevice;
class CD3DDeviceObject;

// Implemented by the device's owner (the Direct3D game view). Every call comes on the
// thread that calls the device, from inside the device's own call.
struct ID3DDeviceSink
{
    // Once, when CreateD3DDevice has made the device: load textures and fonts here.
    virtual VOID OnInitDevice(CD3DDevice* pD3DDevice, INT nWidth, INT nHeight) = 0;
    // Before and after every reset of the device (a size change).
    virtual VOID OnLostDevice(CD3DDevice* pD3DDevice, INT nWidth, INT nHeight) = 0;
    virtual VOID OnResetDevice(CD3DDevice* pD3DDevice, INT nWidth, INT nHeight) = 0;
    // Inside every RenderD3DDevice, between the scene's begin and end: draw the frame.
    virtual VOID OnRenderWindow(CD3DDevice* pD3DDevice, INT nWidth, INT nHeight) = 0;

protected:
    ~ID3DDeviceSink() = default;
};

class RENDRIX_API CD3DDevice
{
public:
    CD3DDevice();
    ~CD3DDevice();
    CD3DDevice(const CD3DDevice&) = delete;
    CD3DDevice& operator=(const CD3DDevice&) = delete;

    // Makes a windowed device whose back buffer is the window's client area, from the
    // Direct3D object of CD3DDirect::GetInstance, then calls the sink's OnInitDevice.
    // False, with no device and no sink call, when there is no Direct3D object, the handle
    // is no window, or Direct3D cannot make the device; a later call may try again. True
    // at once when the device exists.
    bool CreateD3DDevice(HWND hWnd, ID3DDeviceSink* pD3DDeviceSink);
    // Resizes the back buffer to the window's client area now (lost, reset, reset-done
    // calls to the sink around it). False without a device, for an empty client area (the
    // device stays as it was) or when the reset fails (the device is then remade on the
    // next RenderD3DDevice).
    bool ResetD3DDevice();
    // One frame: clears to black, the sink's OnRenderWindow, presents to the window.
    // False without a device or while the device is lost.
    bool RenderD3DDevice();
    // Releases the device; the textures, sprites and fonts made for it let go of theirs.
    void DestroyD3DDevice();

    bool IsCreated() const { return m_pDevice != nullptr; }
    // Borrowed; null without a device.
    IDirect3DDevice9* GetDirect3DDevice() const { return m_pDevice; }
    HWND GetWindow() const { return m_hWnd; }
    // The back buffer's size.
    INT GetWidth() const { return m_nWidth; }
    INT GetHeight() const { return m_nHeight; }

    // An ARGB rectangle blended over what is drawn (alpha 0xFF covers).
    bool FillRect(INT x, INT y, INT cx, INT cy, DWORD dwColor);
    // The sprite batcher textures and fonts share; borrowed, null without a device.
    ID3DXSprite* GetSprite() const { return m_pSprite; }

private:
    friend class CD3DDeviceObject;
    struct Objects;

    bool ResetTo(INT nWidth, INT nHeight);
    void SetDrawStates();

    HWND m_hWnd = nullptr;                      // borrowed
    ID3DDeviceSink* m_pSink = nullptr;          // borrowed
    IDirect3DDevice9* m_pDevice = nullptr;      // owned
    ID3DXSprite* m_pSprite = nullptr;           // owned
    Objects* m_pObjects;                        // what was made for the device, not owned
    INT m_nWidth = 0;
    INT m_nHeight = 0;
    bool m_bNeedReset = false;
};

// A texture, sprite or font made for a device: the device tells it of resets and of its
// end, so nothing of a dead device is kept.
class RENDRIX_API CD3DDeviceObject
{
public:
    CD3DDeviceObject() = default;
    CD3DDeviceObject(const CD3DDeviceObject&) = delete;
    CD3DDeviceObject& operator=(const CD3DDeviceObject&) = delete;

protected:
    virtual ~CD3DDeviceObject();
    void AttachDevice(CD3DDevice* pD3DDevice);
    void DetachDevice();
    CD3DDevice* GetAttachedDevice() const { return m_pAttached; }

    virtual void OnDeviceLost() {}
    virtual void OnDeviceReset() {}
    // The device goes: release everything made for it (DetachDevice is done already).
    virtual void OnDeviceDestroy() = 0;

private:
    friend class CD3DDevice;
    CD3DDevice* m_pAttached = nullptr;
};
