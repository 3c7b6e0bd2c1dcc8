#include <windows.h>
#include <ole2.h>

#include <cstdlib>
#include <cstring>

#include "ControlsTestSupport.h"
#include "tests/support/Leaks.h"
#include "ui/images/SkinRenderManager.h"
#include "ui/skin/SkinResourceManager.h"

namespace {

// As in the programs: the render manager first, then the resource manager.
CSkinRenderManager g_Render;
CSkinResourceManager g_Resource;

// The rich edit's pictures are OLE objects: the programs start OLE before any window.
class COleEnvironment : public ::testing::Environment
{
public:
    void SetUp() override { ::OleInitialize(nullptr); }
    void TearDown() override { ::OleUninitialize(); }
};
const auto* g_pOle = ::testing::AddGlobalTestEnvironment(new COleEnvironment);

} // namespace

namespace ControlsTest {

DWORD GdiObjects()
{
    if (DWORD n = ::GetGuiResources(::GetCurrentProcess(), GR_GDIOBJECTS))
        return n;
    // Wine answers 0 above; its GDI handle table sits where Windows keeps it (PEB + 0x94):
    // 65536 entries of 24 bytes, the object type in byte 14 (0 = free).
    FARPROC pfnFound = ::GetProcAddress(::GetModuleHandleW(L"ntdll.dll"), "RtlGetCurrentPeb");
    if (!pfnFound)
        return 0;
    using GetPeb = void*(WINAPI*)();
    GetPeb pfnGetPeb;
    ::memcpy(&pfnGetPeb, &pfnFound, sizeof(pfnGetPeb));
    const BYTE* pPeb = static_cast<const BYTE*>(pfnGetPeb());
    const BYTE* pTable = *reinterpret_cast<const BYTE* const*>(pPeb + 0x94);
    if (!pTable)
        return 0;
    DWORD nCount = 0;
    for (size_t i = 0; i < 0x10000; ++i)
        nCount += pTable[i * 24 + 14] != 0;
    return nCount;
}

void ApplyNeutralScheme()
{
    static bool s_bApplied = false;
    if (s_bApplied)
        return;
    s_bApplied = true;
    tagSkinRenderInfo info{CSkinRenderManager::kNeutralHue, 0.0, 0.0};
    g_Resource.SetSkinResource(info);
}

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

KivTest::CCapture CaptureClient(HWND hWnd)
{
    ::RedrawWindow(hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_UPDATENOW | RDW_ALLCHILDREN);
    Pump(60);
    RECT rc{};
    ::GetClientRect(hWnd, &rc);
    // Read back from the window's own surface: test programs run side by side on one
    // display, and another one's window may lie over ours on the screen.
    HDC hDC = ::GetDC(hWnd);
    KivTest::CCapture capture = KivTest::CaptureDC(hDC, rc.right, rc.bottom);
    ::ReleaseDC(hWnd, hDC);
    return capture;
}

KivTest::CCapture CaptureWindow(HWND hWnd)
{
    ::RedrawWindow(hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_UPDATENOW | RDW_ALLCHILDREN);
    Pump(60);
    RECT rc{};
    ::GetWindowRect(hWnd, &rc);
    HDC hDC = ::GetWindowDC(hWnd);
    KivTest::CCapture capture = KivTest::CaptureDC(hDC, rc.right - rc.left, rc.bottom - rc.top);
    ::ReleaseDC(hWnd, hDC);
    return capture;
}

HWND FindThreadWindow(LPCWSTR pszClass)
{
    struct Search
    {
        LPCWSTR pszClass;
        HWND hFound;
        static BOOL CALLBACK Each(HWND hWnd, LPARAM lParam)
        {
            auto* pSearch = reinterpret_cast<Search*>(lParam);
            WCHAR szClass[64] = {};
            ::GetClassNameW(hWnd, szClass, 64);
            if (::lstrcmpiW(szClass, pSearch->pszClass) == 0 && ::IsWindowVisible(hWnd))
            {
                pSearch->hFound = hWnd;
                return FALSE;
            }
            return TRUE;
        }
    } search{pszClass, nullptr};
    ::EnumThreadWindows(::GetCurrentThreadId(), &Search::Each, reinterpret_cast<LPARAM>(&search));
    return search.hFound;
}

COLORREF PixelOf(const KivTest::CCapture& capture, int x, int y)
{
    if (x < 0 || y < 0 || x >= capture.m_nWidth || y >= capture.m_nHeight)
        return CLR_INVALID;
    const DWORD px = capture.At(x, y);
    return RGB((px >> 16) & 0xFF, (px >> 8) & 0xFF, px & 0xFF);
}

bool Near(COLORREF a, COLORREF b, int nTolerance)
{
    return std::abs(GetRValue(a) - GetRValue(b)) <= nTolerance &&
           std::abs(GetGValue(a) - GetGValue(b)) <= nTolerance &&
           std::abs(GetBValue(a) - GetBValue(b)) <= nTolerance;
}

bool CHostWnd::CreateHost(int x, int y, int cx, int cy)
{
    if (!CreateEx(0, nullptr, L"controls host", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, x, y, cx, cy,
                  nullptr, nullptr))
        return false;
    SetForegroundWindow();
    Pump(30);
    return true;
}

BOOL CHostWnd::OnCommand(WPARAM wParam, LPARAM)
{
    m_Commands.push_back({LOWORD(wParam), HIWORD(wParam)});
    return TRUE;
}

BOOL CHostWnd::OnNotify(WPARAM, LPARAM lParam, LRESULT* pResult)
{
    if (auto* pHeader = reinterpret_cast<NMHDR*>(lParam))
        m_Notifications.push_back(pHeader->code);
    *pResult = 0;
    return FALSE;
}

} // namespace ControlsTest

void ControlsTestBase::SetUp()
{
    ControlsTest::ApplyNeutralScheme();
    m_nWindows = KivTest::ThreadWindowCount();
    ASSERT_TRUE(m_Host.CreateHost());
}

void ControlsTestBase::TearDown()
{
    if (m_Host.GetSafeHwnd())
        m_Host.DestroyWindow();
    ControlsTest::Pump(10);
    EXPECT_EQ(KivTest::ThreadWindowCount(), m_nWindows) << "a window was left behind";
}
