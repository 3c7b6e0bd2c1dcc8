#include <windows.h>

#include "lobby-controls/password/PasswordModule.h"

#include "lobby-controls/CommonkitModule.h"

namespace CommonkitPassword {

SIZE GetBitmapSize(UINT uBitmapID, SIZE sizeFallback)
{
    HANDLE hImage = ::LoadImageW(CommonkitModule(), MAKEINTRESOURCEW(uBitmapID), IMAGE_BITMAP, 0, 0,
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
