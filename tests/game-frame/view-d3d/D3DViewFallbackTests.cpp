// Without a device the Direct3D view renders nothing and skips the game's layout for that
// sizing; the next sizing tries again. A machine without Direct3D, and one whose Direct3D
// makes no device, are stood for by Rendrix's Direct3D source.
#include <windows.h>

#include <d3d9.h>

#include "platform/rendrix/D3DDirectSource.h"
#include "tests/game-frame/view-d3d/D3DViewProbe.h"

#include <gtest/gtest.h>

using namespace ViewD3DTest;

namespace
{
// Globals, because a Direct3D source is a plain function pointer with no room for a test's own
// state. Tests that read them must reset them first.
int g_nSourceCalls = 0;
int g_nCreateDeviceCalls = 0;
bool g_bDeviceRefused = true;

// A Direct3D 9 object that makes no device while the display has none to give; then the
// system's makes it.
class CNoDeviceDirect3D final : public IDirect3D9
{
public:
    // The system's object is taken at once so that CreateDevice can pass a call on later. It is
    // null on a machine without Direct3D 9, which the destructor and CreateDevice both check for.
    CNoDeviceDirect3D() : m_pSystem(::Direct3DCreate9(D3D_SDK_VERSION)) {}
    ~CNoDeviceDirect3D()
    {
        if (m_pSystem != nullptr)
            m_pSystem->Release();
    }
    HRESULT WINAPI QueryInterface(REFIID, void** ppv) override
    {
        *ppv = nullptr;
        return E_NOINTERFACE;
    }
    ULONG WINAPI AddRef() override { return ++m_nRefs; }
    ULONG WINAPI Release() override
    {
        // The new count is kept in a local because the object may be gone by the time it is
        // returned.
        const ULONG n = --m_nRefs;
        if (n == 0)
            delete this;
        return n;
    }
    HRESULT WINAPI RegisterSoftwareDevice(void*) override { return D3DERR_NOTAVAILABLE; }
    // The queries from here on answer like a display with no adapter, and none of them reaches the
    // system's object.
    UINT WINAPI GetAdapterCount() override { return 0; }
    HRESULT WINAPI GetAdapterIdentifier(UINT, DWORD, D3DADAPTER_IDENTIFIER9*) override { return D3DERR_NOTAVAILABLE; }
    UINT WINAPI GetAdapterModeCount(UINT, D3DFORMAT) override { return 0; }
    HRESULT WINAPI EnumAdapterModes(UINT, D3DFORMAT, UINT, D3DDISPLAYMODE*) override { return D3DERR_NOTAVAILABLE; }
    HRESULT WINAPI GetAdapterDisplayMode(UINT, D3DDISPLAYMODE*) override { return D3DERR_NOTAVAILABLE; }
    HRESULT WINAPI CheckDeviceType(UINT, D3DDEVTYPE, D3DFORMAT, D3DFORMAT, BOOL) override
    {
        return D3DERR_NOTAVAILABLE;
    }
    HRESULT WINAPI CheckDeviceFormat(UINT, D3DDEVTYPE, D3DFORMAT, DWORD, D3DRESOURCETYPE, D3DFORMAT) override
    {
        return D3DERR_NOTAVAILABLE;
    }
    HRESULT WINAPI CheckDeviceMultiSampleType(UINT, D3DDEVTYPE, D3DFORMAT, BOOL, D3DMULTISAMPLE_TYPE, DWORD*) override
    {
        return D3DERR_NOTAVAILABLE;
    }
    HRESULT WINAPI CheckDepthStencilMatch(UINT, D3DDEVTYPE, D3DFORMAT, D3DFORMAT, D3DFORMAT) override
    {
        return D3DERR_NOTAVAILABLE;
    }
    HRESULT WINAPI CheckDeviceFormatConversion(UINT, D3DDEVTYPE, D3DFORMAT, D3DFORMAT) override
    {
        return D3DERR_NOTAVAILABLE;
    }
    HRESULT WINAPI GetDeviceCaps(UINT, D3DDEVTYPE, D3DCAPS9*) override { return D3DERR_NOTAVAILABLE; }
    HMONITOR WINAPI GetAdapterMonitor(UINT) override { return nullptr; }
    HRESULT WINAPI CreateDevice(UINT uAdapter, D3DDEVTYPE eType, HWND hWnd, DWORD dwFlags,
                                D3DPRESENT_PARAMETERS* pParameters, IDirect3DDevice9** ppDevice) override
    {
        // Counted before the refusal, so that failed requests show in the count too.
        ++g_nCreateDeviceCalls;
        *ppDevice = nullptr;
        // The flag is read on each call, so an object that has refused so far can make a device
        // later without being replaced.
        if (g_bDeviceRefused || m_pSystem == nullptr)
            return D3DERR_NOTAVAILABLE;
        return m_pSystem->CreateDevice(uAdapter, eType, hWnd, dwFlags, pParameters, ppDevice);
    }

private:
    // Starts at 1 for whoever called new, as COM expects; Direct3DWithoutDevice passes that
    // reference to its caller.
    ULONG m_nRefs = 1;
    IDirect3D9* m_pSystem;
};

IDirect3D9* WINAPI NoDirect3D(UINT)
{
    // Counted even though nothing is made, which shows whether the view asks again after a null
    // answer.
    ++g_nSourceCalls;
    return nullptr;
}

IDirect3D9* WINAPI Direct3DWithoutDevice(UINT)
{
    ++g_nSourceCalls;
    return new CNoDeviceDirect3D;
}

IDirect3D9* WINAPI CountedDirect3D(UINT uSdkVersion)
{
    ++g_nSourceCalls;
    return ::Direct3DCreate9(uSdkVersion);
}

struct Failure
{
    const char* pszName;
    PFN_DIRECT3D_SOURCE pfnSource;
    // After two sizings: a Direct3D object once made is kept, a device is asked for again.
    int nSourceCalls;
    int nDeviceCalls;
};

class D3DViewFallback : public D3DViewTest, public ::testing::WithParamInterface<Failure>
{
protected:
    void SetUp() override
    {
        // The flag and counters outlive a test, and the test body ends with the flag cleared, so
        // the next case would start with a working device without this.
        g_nSourceCalls = g_nCreateDeviceCalls = 0;
        g_bDeviceRefused = true;
        D3DViewTest::SetUp();
    }
    void TearDown() override
    {
        // Null puts the usual source back, so the functions above do not reach into later tests.
        SetDirect3DSource(nullptr);
        D3DViewTest::TearDown();
    }
};

TEST_P(D3DViewFallback, NothingRendersAndTheGameIsNotLaidOutUntilASizingMakesTheDevice)
{
    const Failure& failure = GetParam();
    SetDirect3DSource(failure.pfnSource);
    ASSERT_TRUE(CreateView());
    // Read after the view is made, so that whatever creation itself laid out does not count
    // against the sizings.
    const int nLayouts = m_View.m_nLayouts;
    const int nMessageLeft = m_View.MessageLeft();

    SizeView(kWidth, kHeight);
    EXPECT_FALSE(m_View.IsD3DReady());
    EXPECT_EQ(nLayouts, m_View.m_nLayouts) << "the base size handling is skipped";
    EXPECT_EQ(nMessageLeft, m_View.MessageLeft());
    EXPECT_EQ(0, m_View.m_nInits);
    ::InvalidateRect(m_View.GetSafeHwnd(), nullptr, FALSE);
    ::UpdateWindow(m_View.GetSafeHwnd());
    ::SendMessageW(m_View.GetSafeHwnd(), CTableshellViewD3D::WM_D3D_RENDER, 0, 0);
    // Neither the paint nor the render message sent above may reach the game's drawing while there
    // is no device.
    EXPECT_EQ(0, m_View.m_nRenders) << "nothing is rendered";
    EXPECT_EQ(0, m_View.m_nAdvances);
    // A region left invalid would make Windows send WM_PAINT over and over, so the view must
    // validate it even when it cannot draw.
    EXPECT_FALSE(::GetUpdateRect(m_View.GetSafeHwnd(), nullptr, FALSE)) << "the paint was still taken";

    // Every later sizing tries again.
    SizeView(kWidth - 20, kHeight);
    EXPECT_FALSE(m_View.IsD3DReady());
    // With no Direct3D object, both sizings ask the source: 2 calls and 0 device requests. With an
    // object that refuses, the first sizing keeps it and each sizing asks it for a device: 1 call
    // and 2 requests.
    EXPECT_EQ(failure.nSourceCalls, g_nSourceCalls);
    EXPECT_EQ(failure.nDeviceCalls, g_nCreateDeviceCalls);
    EXPECT_EQ(nLayouts, m_View.m_nLayouts);

    // Once Direct3D can make a device, the next sizing has it and lays the game out.
    SetDirect3DSource(nullptr);
    // Both changes are needed. The new source helps the view that got no Direct3D object, while
    // the view that kept a refusing object never asks the source again and recovers only through
    // this flag.
    g_bDeviceRefused = false;
    // The last two sizes are width and height, so the square covers 30 to 69 each way and holds
    // the pixel (50, 50) tested below. 0xFF2040E0 is opaque ARGB, the same colour as RGB(0x20,
    // 0x40, 0xE0).
    m_View.m_Draw = [](CD3DDevice* pDevice) { pDevice->FillRect(30, 30, 40, 40, 0xFF2040E0); };
    SizeView(kWidth, kHeight);
    ASSERT_TRUE(m_View.IsD3DReady()) << failure.pszName;
    EXPECT_EQ(1, m_View.m_nInits);
    EXPECT_EQ(nLayouts + 1, m_View.m_nLayouts);
    // The message column is 500 wide and centred, so a view 640 wide puts its left edge at 70.
    EXPECT_EQ((kWidth - 500) / 2, m_View.MessageLeft());
    EXPECT_TRUE(ScreenShows([](const KivTest::CCapture& c) {
        return KivTest::PixelOf(c, 50, 50) == RGB(0x20, 0x40, 0xE0) && KivTest::PixelOf(c, 200, 200) == kGroundRgb;
    })) << "the view draws once it has its device";
}

INSTANTIATE_TEST_SUITE_P(NoDevice, D3DViewFallback,
                         ::testing::Values(Failure{"no Direct3D", &NoDirect3D, 2, 0},
                                           Failure{"Direct3D without a device", &Direct3DWithoutDevice, 1, 2}),
                         [](const ::testing::TestParamInfo<Failure>& info) {
                             // GoogleTest allows only letters, digits and underscores in these
                             // names, so pszName with its spaces serves for messages alone.
                             return info.param.pfnSource == &NoDirect3D ? std::string("NoDirect3D")
                                                                        : std::string("NoDevice");
                         });

class D3DViewSizing : public D3DViewTest
{
protected:
    void TearDown() override
    {
        SetDirect3DSource(nullptr);
        D3DViewTest::TearDown();
    }
};

TEST_F(D3DViewSizing, AZeroHeightBeforeTheDeviceMakesNothingAndStillLaysTheViewOut)
{
    // This fixture resets no counters, so the test clears the one it reads.
    g_nSourceCalls = 0;
    SetDirect3DSource(&CountedDirect3D);
    ASSERT_TRUE(CreateView());
    const int nLayouts = m_View.m_nLayouts;
    SizeView(kWidth, 0);
    EXPECT_EQ(0, g_nSourceCalls) << "no Direct3D is asked for";
    EXPECT_FALSE(m_View.IsD3DReady());
    // Unlike a failed device, a zero height does not hold the layout back: the game is laid out
    // once for this sizing.
    EXPECT_EQ(nLayouts + 1, m_View.m_nLayouts);
    EXPECT_EQ(CSize(kWidth, 0), m_View.m_LastLayout);
    EXPECT_EQ((kWidth - 500) / 2, m_View.MessageLeft());

    SizeView(kWidth, kHeight);
    // The first sizing with a real height is the first to ask for Direct3D.
    EXPECT_EQ(1, g_nSourceCalls);
    ASSERT_TRUE(m_View.IsD3DReady());
    // Later sizings reset the device, they make no new one.
    const IDirect3DDevice9* pDevice = m_View.GetD3DDevice().GetDirect3DDevice();
    SizeView(kWidth - 100, kHeight - 80);
    EXPECT_EQ(1, g_nSourceCalls);
    EXPECT_EQ(1, m_View.m_nInits);
    EXPECT_EQ(pDevice, m_View.GetD3DDevice().GetDirect3DDevice());
    // The device follows the view's new size: 540 x 400 from 640 x 480.
    EXPECT_EQ(kWidth - 100, m_View.GetD3DDevice().GetWidth());
    EXPECT_EQ(kHeight - 80, m_View.GetD3DDevice().GetHeight());
    EXPECT_EQ(CSize(kWidth - 100, kHeight - 80), m_View.m_LastLayout);
}
} // namespace
