#include <windows.h>

#include <cstdlib>

#include "VeneerTestSupport.h"
#include "platform/framework/Wnd.h"
#include "tests/support/Leaks.h"
#include "ui/images/SkinRenderManager.h"

namespace {

// As in the programs: the render manager first, then the resource manager.
CSkinRenderManager g_Render;
CSkinResourceManager g_Resource;

} // namespace

namespace VeneerTest {

CSkinRenderManager& Render() { return g_Render; }
CSkinResourceManager& Resource() { return g_Resource; }

HINSTANCE TestModule() { return ::GetModuleHandleW(nullptr); }
HINSTANCE VeneerModule() { return ::GetModuleHandleW(L"Veneer.dll"); }

void Pump(DWORD dwMilliseconds)
{
    const DWORD dwStart = ::GetTickCount();
    do
    {
        MSG msg;
        while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
        {
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
        ::Sleep(1);
    } while (::GetTickCount() - dwStart < dwMilliseconds);
    CWnd::DeleteTempMap();
}

COLORREF PixelAt(const CImage& image, int x, int y)
{
    if (image.GetBPP() == 32 || image.GetBPP() == 24)
    {
        const auto* p = static_cast<const BYTE*>(image.GetPixelAddress(x, y));
        if (!p)
            return CLR_INVALID;
        return RGB(p[2], p[1], p[0]);
    }
    return image.GetPixel(x, y);
}

bool Near(COLORREF a, COLORREF b, int nTolerance)
{
    return std::abs(GetRValue(a) - GetRValue(b)) <= nTolerance &&
           std::abs(GetGValue(a) - GetGValue(b)) <= nTolerance &&
           std::abs(GetBValue(a) - GetBValue(b)) <= nTolerance;
}

COLORREF Blend(COLORREF crOver, COLORREF crUnder, int nAlpha)
{
    auto mix = [nAlpha](int over, int under) { return (over * nAlpha + under * (255 - nAlpha)) / 255; };
    return RGB(mix(GetRValue(crOver), GetRValue(crUnder)), mix(GetGValue(crOver), GetGValue(crUnder)),
               mix(GetBValue(crOver), GetBValue(crUnder)));
}

int CellMismatches(const CImage& drawn, int x, int y, const CImage& strip, int nCell, int cxCell,
                   int cyCell, int nTolerance)
{
    int n = 0;
    for (int j = 0; j < cyCell; ++j)
        for (int i = 0; i < cxCell; ++i)
            if (!Near(PixelAt(drawn, x + i, y + j), PixelAt(strip, nCell * cxCell + i, j), nTolerance))
                ++n;
    return n;
}

DWORD GdiObjects()
{
    return ::GetGuiResources(::GetCurrentProcess(), GR_GDIOBJECTS);
}

CScreenLock::CScreenLock() : m_hMutex(::CreateMutexW(nullptr, FALSE, L"KivVeneerCoreTestsScreen"))
{
    if (m_hMutex)
        ::WaitForSingleObject(m_hMutex, 60000);
}

CScreenLock::~CScreenLock()
{
    if (m_hMutex)
    {
        ::ReleaseMutex(m_hMutex);
        ::CloseHandle(m_hMutex);
    }
}

void BringToTop(HWND hWnd)
{
    ::SetWindowPos(hWnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
}

} // namespace VeneerTest

void VeneerWindowTest::SetUp()
{
    m_nWindows = KivTest::ThreadWindowCount();
}

void VeneerWindowTest::TearDown()
{
    VeneerTest::Pump(10);
    EXPECT_EQ(KivTest::ThreadWindowCount(), m_nWindows) << "a window was left behind";
}
