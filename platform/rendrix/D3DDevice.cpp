#include "platform/rendrix/D3DDevice.h"

#include "platform/rendrix/D3DDirect.h"
#include "platform/rendrix/D3DVertex.h"
#include "platform/rendrix/D3DWindowCopy.h"

#include <d3d9.h>
#include <d3dx9.h>

#include <algorithm>
#include <vector>

struct CD3DDevice::Objects
{
    std::vector<CD3DDeviceObject*> list;
    Rendrix::CWindowCopy copy; // for a child window's frames
};

namespace
{
bool ClientSize(HWND hWnd, INT& nWidth, INT& nHeight)
{
    RECT rc{};
    if (!::GetClientRect(hWnd, &rc))
        return false;
    nWidth = rc.right - rc.left;
    nHeight = rc.bottom - rc.top;
    return nWidth > 0 && nHeight > 0;
}

D3DPRESENT_PARAMETERS PresentParameters(HWND hWnd, INT nWidth, INT nHeight)
{
    D3DPRESENT_PARAMETERS pp{};
    pp.BackBufferWidth = UINT(nWidth);
    pp.BackBufferHeight = UINT(nHeight);
    pp.BackBufferFormat = D3DFMT_UNKNOWN;
    pp.BackBufferCount = 1;
    pp.SwapEffect = D3DSWAPEFFECT_DISCARD;
    pp.hDeviceWindow = hWnd;
    pp.Windowed = TRUE;
    // The game view paces its own frames; waiting for the retrace would stall its thread.
    pp.PresentationInterval = D3DPRESENT_INTERVAL_IMMEDIATE;
    return pp;
}
} // namespace

CD3DDevice::CD3DDevice()
    : m_pObjects(new Objects)
{
}

CD3DDevice::~CD3DDevice()
{
    DestroyD3DDevice();
    delete m_pObjects;
}

bool CD3DDevice::CreateD3DDevice(HWND hWnd, ID3DDeviceSink* pD3DDeviceSink)
{
    if (m_pDevice != nullptr)
        return true;
    CD3DDirect* pDirect = CD3DDirect::GetInstance();
    IDirect3D9* pDirect3D = pDirect != nullptr ? pDirect->GetDirect3D() : nullptr;
    if (pDirect3D == nullptr || hWnd == nullptr || !::IsWindow(hWnd))
        return false;
    INT nWidth = 0;
    INT nHeight = 0;
    // A window not laid out yet still gets a device; the first reset gives it its size.
    if (!ClientSize(hWnd, nWidth, nHeight))
        nWidth = nHeight = 1;
    const HWND hDeviceWnd = m_pObjects->copy.DeviceWindowFor(hWnd);
    if (hDeviceWnd == nullptr)
        return false;
    D3DPRESENT_PARAMETERS pp = PresentParameters(hDeviceWnd, nWidth, nHeight);
    IDirect3DDevice9* pDevice = nullptr;
    // FPU_PRESERVE: the games compute in doubles on this thread.
    const DWORD dwFlags = D3DCREATE_SOFTWARE_VERTEXPROCESSING | D3DCREATE_FPU_PRESERVE;
    if (FAILED(pDirect3D->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, hDeviceWnd, dwFlags, &pp, &pDevice)) ||
        pDevice == nullptr)
    {
        m_pObjects->copy.Destroy();
        return false;
    }
    ID3DXSprite* pSprite = nullptr;
    if (FAILED(::D3DXCreateSprite(pDevice, &pSprite)))
    {
        pDevice->Release();
        m_pObjects->copy.Destroy();
        return false;
    }
    m_hWnd = hWnd;
    m_pSink = pD3DDeviceSink;
    m_pDevice = pDevice;
    m_pSprite = pSprite;
    m_nWidth = nWidth;
    m_nHeight = nHeight;
    m_bNeedReset = false;
    if (m_pSink != nullptr)
        m_pSink->OnInitDevice(this, m_nWidth, m_nHeight);
    return true;
}

bool CD3DDevice::ResetTo(INT nWidth, INT nHeight)
{
    if (m_pSink != nullptr)
        m_pSink->OnLostDevice(this, m_nWidth, m_nHeight);
    m_pSprite->OnLostDevice();
    for (CD3DDeviceObject* pObject : m_pObjects->list)
        pObject->OnDeviceLost();
    m_pObjects->copy.ReleaseSurface();
    D3DPRESENT_PARAMETERS pp =
        PresentParameters(m_pObjects->copy.IsCopying() ? m_pObjects->copy.DeviceWindowFor(m_hWnd) : m_hWnd, nWidth,
                          nHeight);
    if (FAILED(m_pDevice->Reset(&pp)))
    {
        m_bNeedReset = true;
        return false;
    }
    m_bNeedReset = false;
    m_nWidth = nWidth;
    m_nHeight = nHeight;
    m_pSprite->OnResetDevice();
    for (CD3DDeviceObject* pObject : m_pObjects->list)
        pObject->OnDeviceReset();
    if (m_pSink != nullptr)
        m_pSink->OnResetDevice(this, m_nWidth, m_nHeight);
    return true;
}

bool CD3DDevice::ResetD3DDevice()
{
    INT nWidth = 0;
    INT nHeight = 0;
    if (m_pDevice == nullptr || !ClientSize(m_hWnd, nWidth, nHeight))
        return false;
    return ResetTo(nWidth, nHeight);
}

void CD3DDevice::SetDrawStates()
{
    m_pDevice->SetRenderState(D3DRS_LIGHTING, FALSE);
    m_pDevice->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    m_pDevice->SetRenderState(D3DRS_ZENABLE, D3DZB_FALSE);
    m_pDevice->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
    m_pDevice->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    m_pDevice->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
}

bool CD3DDevice::RenderD3DDevice()
{
    if (m_pDevice == nullptr)
        return false;
    const HRESULT hrLevel = m_pDevice->TestCooperativeLevel();
    if (hrLevel == D3DERR_DEVICELOST)
        return false;
    if (hrLevel == D3DERR_DEVICENOTRESET || m_bNeedReset)
    {
        INT nWidth = m_nWidth;
        INT nHeight = m_nHeight;
        ClientSize(m_hWnd, nWidth, nHeight);
        if (!ResetTo(nWidth, nHeight))
            return false;
    }
    m_pDevice->Clear(0, nullptr, D3DCLEAR_TARGET, D3DCOLOR_XRGB(0, 0, 0), 1.0f, 0);
    if (FAILED(m_pDevice->BeginScene()))
        return false;
    SetDrawStates();
    if (m_pSink != nullptr)
        m_pSink->OnRenderWindow(this, m_nWidth, m_nHeight);
    m_pDevice->EndScene();
    if (m_pObjects->copy.IsCopying())
        return m_pObjects->copy.CopyToWindow(m_pDevice, m_hWnd);
    const HRESULT hrPresent = m_pDevice->Present(nullptr, nullptr, nullptr, nullptr);
    if (hrPresent == D3DERR_DEVICELOST)
        m_bNeedReset = true;
    return SUCCEEDED(hrPresent);
}

void CD3DDevice::DestroyD3DDevice()
{
    // The objects drop out of the list as they let go.
    while (!m_pObjects->list.empty())
    {
        CD3DDeviceObject* pObject = m_pObjects->list.back();
        pObject->DetachDevice();
        pObject->OnDeviceDestroy();
    }
    if (m_pSprite != nullptr)
        m_pSprite->Release();
    m_pSprite = nullptr;
    if (m_pDevice != nullptr)
        m_pDevice->Release();
    m_pDevice = nullptr;
    m_pObjects->copy.Destroy();
    m_hWnd = nullptr;
    m_pSink = nullptr;
    m_nWidth = m_nHeight = 0;
}

bool CD3DDevice::FillRect(INT x, INT y, INT cx, INT cy, DWORD dwColor)
{
    if (m_pDevice == nullptr || cx <= 0 || cy <= 0)
        return false;
    const Rendrix::ColourVertex quad[4] = {
        Rendrix::ColourVertex::At(x, y, dwColor),
        Rendrix::ColourVertex::At(x + cx, y, dwColor),
        Rendrix::ColourVertex::At(x, y + cy, dwColor),
        Rendrix::ColourVertex::At(x + cx, y + cy, dwColor),
    };
    m_pDevice->SetTexture(0, nullptr);
    m_pDevice->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
    m_pDevice->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    m_pDevice->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
    m_pDevice->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG2);
    m_pDevice->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
    m_pDevice->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG2);
    m_pDevice->SetTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_DIFFUSE);
    m_pDevice->SetFVF(Rendrix::ColourVertex::kFVF);
    return SUCCEEDED(m_pDevice->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, quad, sizeof(quad[0])));
}

CD3DDeviceObject::~CD3DDeviceObject()
{
    DetachDevice();
}

void CD3DDeviceObject::AttachDevice(CD3DDevice* pD3DDevice)
{
    if (pD3DDevice == m_pAttached)
        return;
    DetachDevice();
    m_pAttached = pD3DDevice;
    if (m_pAttached != nullptr)
        m_pAttached->m_pObjects->list.push_back(this);
}

void CD3DDeviceObject::DetachDevice()
{
    if (m_pAttached == nullptr)
        return;
    auto& list = m_pAttached->m_pObjects->list;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    m_pAttached = nullptr;
}
