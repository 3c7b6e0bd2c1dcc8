#include <windows.h>

#include "lobby-controls/password/PasswordModule.h"

namespace CommonkitPassword {

HINSTANCE GetModule()
{
    static HINSTANCE s_hModule = [] {
        HMODULE hModule = nullptr;
        ::GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS |
                                 GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                             reinterpret_cast<LPCWSTR>(&GetModule), &hModule);
        return static_cast<HINSTANCE>(hModule);
    }();
    return s_hModule;
}

SIZE GetBitmapSize(UINT uBitmapID, SIZE sizeFallback)
{
    HANDLE hImage = ::LoadImageW(GetModule(), MAKEINTRESOURCEW(uBitmapID), IMAGE_BITMAP, 0, 0,
                                 LR_CREATEDIBSECTION);
    if (!hImage)
        return sizeFallback;
    BITMAP bm{};
    const bool bRead = ::GetObjectW(hImage, sizeof(bm), &bm) == sizeof(bm);
    ::DeleteObject(hImage);
    if (!bRead || bm.bmWidth <= 0 || bm.bmHeight <= 0)
        return sizeFallback;
    return SIZE{bm.bmWidth, bm.bmHeight};
}

} // namespace CommonkitPassword
