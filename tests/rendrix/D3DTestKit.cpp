/*
 * Puts a Direct3D 9 device on a real window and turns each rendered frame into pixels that tests
 * can count. Render stores the test's drawing in the sink and asks the device for a frame; the
 * device calls OnRenderWindow, which runs the drawing and copies the render target into m_Frame.
 * That one frame is reused, so a reference returned by Render shows the new contents after the
 * next call. Set-up goes window, Direct3D, device, and tear-down destroys the device before its
 * window.
 */
#include "tests/rendrix/D3DTestKit.h"

#include "tests/rendrix/RendrixFiles.h"
#include "tests/support/Capture.h"
#include "tests/support/Pump.h"

#include <d3d9.h>

#include <cstdlib>
#include <cstring>

namespace RendrixTest
{
// Compares blue, green and red at shifts 0, 8 and 16. The top byte is ignored, so alpha or unused
// bits cannot make two colours differ.
bool NearColour(DWORD a, DWORD b, int nTolerance)
{
    for (int shift = 0; shift < 24; shift += 8)
    {
        if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > nTolerance)
            return false;
    }
    return true;
}

// Right and bottom are exclusive. The rectangle must lie within the frame, because At indexes the
// pixels without a range check.
int Frame::Count(const RECT& rc, DWORD dwColour, int nTolerance) const
{
    int n = 0;
    for (int y = rc.top; y < rc.bottom; ++y)
        for (int x = rc.left; x < rc.right; ++x)
            n += NearColour(At(x, y), dwColour, nTolerance) ? 1 : 0;
    return n;
}

int Frame::CountInk(const RECT& rc) const
{
    // A pixel counts as black while every channel is at most 24, so faint smoothing at the edge of
    // a glyph is not ink.
    return (rc.right - rc.left) * (rc.bottom - rc.top) - Count(rc, 0, 24);
}

RECT Frame::InkBox(const RECT& rc) const
{
    // The box starts inside out, with left at the right edge and so on, so the first ink pixel
    // sets all four sides. If none is found, right stays at or below left and the empty rectangle
    // is returned.
    RECT box{rc.right, rc.bottom, rc.left, rc.top};
    for (int y = rc.top; y < rc.bottom; ++y)
        for (int x = rc.left; x < rc.right; ++x)
            if (!NearColour(At(x, y), 0, 24))
            {
                box.left = x < box.left ? x : box.left;
                box.top = y < box.top ? y : box.top;
                // The far edges are exclusive, hence the + 1: a single ink pixel at (5,7) gives
                // {5, 7, 6, 8}.
                box.right = x + 1 > box.right ? x + 1 : box.right;
                box.bottom = y + 1 > box.bottom ? y + 1 : box.bottom;
            }
    if (box.right <= box.left)
        return RECT{};
    return box;
}

bool Frame::Save(LPCWSTR pszName) const
{
    KivTest::CCapture capture;
    capture.m_nWidth = cx;
    capture.m_nHeight = cy;
    capture.m_Pixels = pixels;
    const std::wstring folder = KivTest::ScreenshotFolder();
    ::CreateDirectoryW(folder.c_str(), nullptr);
    return capture.SavePng(folder + L"\\" + pszName + L".png");
}

VOID RecordingSink::OnInitDevice(CD3DDevice* pD3DDevice, INT nWidth, INT nHeight)
{
    ++m_nInit;
    m_InitSize = SIZE{nWidth, nHeight};
    if (m_Init)
        m_Init(pD3DDevice);
}

VOID RecordingSink::OnResetDevice(CD3DDevice*, INT nWidth, INT nHeight)
{
    ++m_nReset;
    m_ResetSize = SIZE{nWidth, nHeight};
}

namespace
{
// The render target copied into system memory: what the frame holds before it is presented.
bool ReadBack(IDirect3DDevice9* pDevice, Frame& frame)
{
    // GetRenderTarget adds a reference to the surface it returns, which the Release at the end
    // gives back; without it a later device reset would fail.
    IDirect3DSurface9* pTarget = nullptr;
    if (FAILED(pDevice->GetRenderTarget(0, &pTarget)))
        return false;
    D3DSURFACE_DESC desc{};
    pTarget->GetDesc(&desc);
    IDirect3DSurface9* pCopy = nullptr;
    bool bRead = false;
    // GetRenderTargetData copies only into a system memory surface of the same size and format, so
    // all three values come from the target's description.
    if (SUCCEEDED(pDevice->CreateOffscreenPlainSurface(desc.Width, desc.Height, desc.Format, D3DPOOL_SYSTEMMEM, &pCopy,
                                                       nullptr)) &&
        SUCCEEDED(pDevice->GetRenderTargetData(pTarget, pCopy)))
    {
        D3DLOCKED_RECT locked{};
        if (SUCCEEDED(pCopy->LockRect(&locked, nullptr, D3DLOCK_READONLY)))
        {
            frame.cx = int(desc.Width);
            frame.cy = int(desc.Height);
            frame.pixels.resize(size_t(frame.cx) * size_t(frame.cy));
            // Copied row by row because Pitch, the distance between rows in bytes, may be larger
            // than width * 4.
            for (int y = 0; y < frame.cy; ++y)
                std::memcpy(&frame.pixels[size_t(y) * size_t(frame.cx)],
                            static_cast<const BYTE*>(locked.pBits) + size_t(y) * size_t(locked.Pitch),
                            size_t(frame.cx) * 4);
            pCopy->UnlockRect();
            // Only these two layouts keep red, green and blue in the low 24 bits in the order At
            // expects; any other format is reported as not read.
            bRead = desc.Format == D3DFMT_X8R8G8B8 || desc.Format == D3DFMT_A8R8G8B8;
        }
    }
    if (pCopy != nullptr)
        pCopy->Release();
    pTarget->Release();
    return bRead;
}
} // namespace

VOID RecordingSink::OnRenderWindow(CD3DDevice* pD3DDevice, INT, INT)
{
    ++m_nRender;
    if (m_Draw)
        m_Draw(pD3DDevice);
    // The copy must follow the drawing and happen inside this callback, as the back buffer's
    // contents are not dependable once presented.
    m_bReadBack = ReadBack(pD3DDevice->GetDirect3DDevice(), m_Frame);
}

HWND MakeWindow(int cx, int cy, int x, int y)
{
    HWND hWnd = ::CreateWindowExW(WS_EX_TOOLWINDOW, L"STATIC", L"rendrix", WS_POPUP | WS_VISIBLE, x, y, cx, cy, nullptr,
                                  nullptr, ::GetModuleHandleW(nullptr), nullptr);
    KivTest::DispatchPending();
    return hWnd;
}

void D3DTest::SetUp()
{
    const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    // A parameterised test's name ends in its parameter, such as /Texture, so the runs for both
    // image kinds do not share files.
    m_Folder = FreshFolder((L"rendrix-d3d-" + std::wstring(name.begin(), name.end())).c_str());
    m_hWnd = MakeWindow(kWidth, kHeight);
    ASSERT_NE(m_hWnd, nullptr);
    ASSERT_TRUE(m_Direct.CreateD3DDirect());
    ASSERT_TRUE(m_Device.CreateD3DDevice(m_hWnd, &m_Sink));
}

void D3DTest::TearDown()
{
    m_Device.DestroyD3DDevice();
    if (m_hWnd != nullptr)
        ::DestroyWindow(m_hWnd);
}

const Frame& D3DTest::Render(const std::function<void(CD3DDevice*)>& draw)
{
    m_Sink.m_Draw = draw;
    // Cleared first, so a frame left from an earlier call cannot pass for this one if the device
    // does not reach the sink.
    m_Sink.m_bReadBack = false;
    EXPECT_TRUE(m_Device.RenderD3DDevice());
    EXPECT_TRUE(m_Sink.m_bReadBack) << "the back buffer was not read back";
    // The drawing usually captures the test's locals by reference; dropping it keeps a later frame
    // from calling it after they are gone.
    m_Sink.m_Draw = nullptr;
    return m_Sink.m_Frame;
}
} // namespace RendrixTest
