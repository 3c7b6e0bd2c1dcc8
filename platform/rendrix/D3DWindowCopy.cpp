/*
 * Gets rendered frames into a child window by a detour through system memory. DeviceWindowFor
 * picks the window a device should be made on and creates the hidden one on first need. After
 * that, CopyToWindow is called per frame: it reads render target 0 into a system-memory surface,
 * locks it and hands the pixels to GDI. The surface is kept between frames and made again when the
 * size changes; Destroy gives up both it and the hidden window.
 */
#include "platform/rendrix/D3DWindowCopy.h"

#include <d3d9.h>

#include "platform/rendrix/RendrixFiles.h"

namespace Rendrix
{
namespace
{
constexpr WCHAR kDeviceWindowClass[] = L"RendrixDeviceWindow";

HINSTANCE ThisModule()
{
    // Looking the module up by an address inside it yields the module holding this code, which
    // need not be the executable. The reference count is left alone, so there is nothing to free.
    HMODULE hModule = nullptr;
    ::GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                         reinterpret_cast<LPCWSTR>(&ThisModule), &hModule);
    return hModule;
}

bool RegisterDeviceWindowClass()
{
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    // The class stays registered after the first call, and registering the same name again would
    // fail, so an existing class counts as success.
    if (::GetClassInfoExW(ThisModule(), kDeviceWindowClass, &wc))
        return true;
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = ::DefWindowProcW;
    wc.hInstance = ThisModule();
    wc.lpszClassName = kDeviceWindowClass;
    return ::RegisterClassExW(&wc) != 0;
}
} // namespace

CWindowCopy::~CWindowCopy()
{
    Destroy();
}

HWND CWindowCopy::DeviceWindowFor(HWND hWnd)
{
    if ((::GetWindowLongW(hWnd, GWL_STYLE) & WS_CHILD) == 0)
        return hWnd;
    // Created once and then reused for any child window. Without WS_VISIBLE it stays hidden, and
    // its 1 by 1 size does not matter because frames are never shown in it.
    if (m_hDeviceWnd == nullptr && RegisterDeviceWindowClass())
        m_hDeviceWnd = ::CreateWindowExW(WS_EX_TOOLWINDOW, kDeviceWindowClass, L"", WS_POPUP, 0, 0, 1, 1, nullptr,
                                         nullptr, ThisModule(), nullptr);
    return m_hDeviceWnd;
}

bool CWindowCopy::CopyToWindow(IDirect3DDevice9* pDevice, HWND hWnd)
{
    IDirect3DSurface9* pBackBuffer = nullptr;
    // GetRenderTarget adds a reference, so each path below must release pBackBuffer exactly once.
    if (FAILED(pDevice->GetRenderTarget(0, &pBackBuffer)) || pBackBuffer == nullptr)
        return false;
    D3DSURFACE_DESC desc{};
    pBackBuffer->GetDesc(&desc);
    // The GDI copy below describes 32-bit pixels, so other formats are refused here.
    if (desc.Format != D3DFMT_X8R8G8B8 && desc.Format != D3DFMT_A8R8G8B8)
    {
        pBackBuffer->Release();
        return false;
    }
    if (m_pReadBack != nullptr && (m_uWidth != desc.Width || m_uHeight != desc.Height))
        ReleaseSurface();
    if (m_pReadBack == nullptr &&
        FAILED(pDevice->CreateOffscreenPlainSurface(desc.Width, desc.Height, desc.Format, D3DPOOL_SYSTEMMEM,
                                                    &m_pReadBack, nullptr)))
    {
        m_pReadBack = nullptr;
        pBackBuffer->Release();
        return false;
    }
    m_uWidth = desc.Width;
    m_uHeight = desc.Height;
    const HRESULT hrRead = pDevice->GetRenderTargetData(pBackBuffer, m_pReadBack);
    pBackBuffer->Release();
    if (FAILED(hrRead))
        return false;
    D3DLOCKED_RECT locked{};
    if (FAILED(m_pReadBack->LockRect(&locked, nullptr, D3DLOCK_READONLY)))
        return false;
    BITMAPINFO bmi{};
    bmi.bmiHeader.biSize = sizeof(bmi.bmiHeader);
    // The pitch may exceed the visible width: a 1022 pixel row stored in 4096 bytes gives biWidth
    // 1024, while m_uWidth still limits what is drawn.
    bmi.bmiHeader.biWidth = locked.Pitch / 4; // rows as they lie in memory
    // A negative height marks the rows as top-down, the order of the locked surface; a positive
    // one would flip the picture.
    bmi.bmiHeader.biHeight = -static_cast<LONG>(m_uHeight);
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 32;
    bmi.bmiHeader.biCompression = BI_RGB;
    bool bCopied = false;
    if (HDC hDC = ::GetDC(hWnd))
    {
        bCopied = ::SetDIBitsToDevice(hDC, 0, 0, m_uWidth, m_uHeight, 0, 0, 0, m_uHeight, locked.pBits, &bmi,
                                      DIB_RGB_COLORS) != 0;
        ::ReleaseDC(hWnd, hDC);
    }
    // locked.pBits is valid only until this call, so it has to follow the GDI copy, and it runs
    // whether or not the copy worked.
    m_pReadBack->UnlockRect();
    return bCopied;
}

void CWindowCopy::ReleaseSurface()
{
    Release(m_pReadBack);
    m_uWidth = m_uHeight = 0;
}

// Can be called repeatedly, as both handles are nulled. Windows lets only the thread that created
// a window destroy it, so this belongs on the thread that called DeviceWindowFor.
void CWindowCopy::Destroy()
{
    ReleaseSurface();
    if (m_hDeviceWnd != nullptr)
        ::DestroyWindow(m_hDeviceWnd);
    m_hDeviceWnd = nullptr;
}
} // namespace Rendrix
