#include <windows.h>

#include <cstdlib>

#include "UserListTestSupport.h"
#include "ui/images/SkinRenderManager.h"
#include "ui/skin/SkinResourceManager.h"

namespace {

// As in the programs: the render manager first, then the resource manager.
CSkinRenderManager g_Render;
CSkinResourceManager g_Resource;

} // namespace

namespace UserListTest {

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

bool Near(COLORREF a, COLORREF b, int nTolerance)
{
    return std::abs(GetRValue(a) - GetRValue(b)) <= nTolerance &&
           std::abs(GetGValue(a) - GetGValue(b)) <= nTolerance &&
           std::abs(GetBValue(a) - GetBValue(b)) <= nTolerance;
}

std::string Utf8(LPCWSTR psz)
{
    const int n = ::WideCharToMultiByte(CP_UTF8, 0, psz, -1, nullptr, 0, nullptr, nullptr);
    std::string text(n > 0 ? n - 1 : 0, '\0');
    if (n > 1)
        ::WideCharToMultiByte(CP_UTF8, 0, psz, -1, text.data(), n, nullptr, nullptr);
    return text;
}

bool CHostWnd::CreateHost(int cx, int cy)
{
    if (!CreateEx(0, nullptr, L"user list host", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 30, 30, cx, cy,
                  nullptr, nullptr))
        return false;
    SetForegroundWindow();
    Pump(30);
    return true;
}

} // namespace UserListTest
