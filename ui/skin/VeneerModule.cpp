#include <windows.h>

#include "platform/framework/ModuleState.h"
#include "ui/skin/VeneerModule.h"

namespace {

CExtensionModule g_VeneerModule;

const BYTE* LockResourceData(HINSTANCE hInstance, LPCWSTR pszResource, LPCWSTR pszType,
                             DWORD& dwSize)
{
    dwSize = 0;
    if (!hInstance || !pszResource)
        return nullptr;
    HRSRC hRes = ::FindResourceW(hInstance, pszResource, pszType);
    HGLOBAL hGlobal = hRes ? ::LoadResource(hInstance, hRes) : nullptr;
    const void* pData = hGlobal ? ::LockResource(hGlobal) : nullptr;
    if (!pData)
        return nullptr;
    dwSize = ::SizeofResource(hInstance, hRes);
    return static_cast<const BYTE*>(pData);
}

DWORD ReadBigEndian32(const BYTE* p)
{
    return (DWORD(p[0]) << 24) | (DWORD(p[1]) << 16) | (DWORD(p[2]) << 8) | DWORD(p[3]);
}

} // namespace

namespace Veneer {

HINSTANCE GetModule()
{
    static const HINSTANCE s_hModule = AfxGetModuleOf(reinterpret_cast<const void*>(&GetModule));
    return s_hModule;
}

HCURSOR LoadHandCursor()
{
    if (HCURSOR hCursor = ::LoadCursorW(GetModule(), MAKEINTRESOURCEW(2000)))
        return hCursor;
    return ::LoadCursorW(nullptr, IDC_HAND);
}

bool GetBitmapResourceSize(HINSTANCE hInstance, LPCWSTR pszResource, SIZE& size)
{
    size = {0, 0};
    DWORD dwSize = 0;
    const BYTE* pData = LockResourceData(hInstance, pszResource, RT_BITMAP, dwSize);
    if (!pData || dwSize < sizeof(DWORD))
        return false;
    DWORD dwHeader = 0;
    ::CopyMemory(&dwHeader, pData, sizeof(dwHeader));
    if (dwHeader == sizeof(BITMAPCOREHEADER) && dwSize >= sizeof(BITMAPCOREHEADER))
    {
        BITMAPCOREHEADER core;
        ::CopyMemory(&core, pData, sizeof(core));
        size = {core.bcWidth, core.bcHeight};
        return true;
    }
    if (dwHeader < sizeof(BITMAPINFOHEADER) || dwSize < sizeof(BITMAPINFOHEADER))
        return false;
    BITMAPINFOHEADER info;
    ::CopyMemory(&info, pData, sizeof(info));
    if (info.biWidth < 0)
        return false;
    size = {info.biWidth, info.biHeight < 0 ? -info.biHeight : info.biHeight};
    return true;
}

bool GetPngResourceSize(HINSTANCE hInstance, LPCWSTR pszResource, SIZE& size)
{
    static const BYTE kSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    size = {0, 0};
    DWORD dwSize = 0;
    const BYTE* pData = LockResourceData(hInstance, pszResource, L"PNG", dwSize);
    // Signature, chunk length, "IHDR", width, height.
    if (!pData || dwSize < 24 || ::memcmp(pData, kSignature, 8) != 0 ||
        ::memcmp(pData + 12, "IHDR", 4) != 0)
        return false;
    const DWORD cx = ReadBigEndian32(pData + 16);
    const DWORD cy = ReadBigEndian32(pData + 20);
    if (cx > 0x7FFFFFFF || cy > 0x7FFFFFFF)
        return false;
    size = {static_cast<LONG>(cx), static_cast<LONG>(cy)};
    return true;
}

} // namespace Veneer

// The scroll-bar functions are redirected by the first skinned window, not here: the
// modules list is not walked under the loader's lock (see CSkinScrollBar::InitScroolBar).
extern "C" BOOL WINAPI DllMain(HINSTANCE hInstance, DWORD dwReason, LPVOID)
{
    return AfxExtensionDllMain(g_VeneerModule, hInstance, dwReason);
}
