#include <windows.h>

#include "VeneerTestSupport.h"
#include "tests/support/SkinManagers.h"

namespace {

KivTest::CSkinManagers g_Skin;

} // namespace

namespace VeneerTest {

CSkinRenderManager& Render() { return g_Skin.m_Render; }
CSkinResourceManager& Resource() { return g_Skin.m_Resource; }

HINSTANCE TestModule() { return ::GetModuleHandleW(nullptr); }
HINSTANCE VeneerModule() { return ::GetModuleHandleW(L"Veneer.dll"); }

COLORREF Blend(COLORREF crOver, COLORREF crUnder, int nAlpha)
{
    auto mix = [nAlpha](int over, int under) { return (over * nAlpha + under * (255 - nAlpha)) / 255; };
    return RGB(mix(GetRValue(crOver), GetRValue(crUnder)), mix(GetGValue(crOver), GetGValue(crUnder)),
               mix(GetBValue(crOver), GetBValue(crUnder)));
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
