// Where the password box finds its pictures, cursor and keyboard template: Commonkit.dll's
// own module. Internal to the library.
#pragma once

#include <windows.h>

namespace CommonkitPassword {

// Commonkit.dll's handle, found from an address inside it (valid from load on).
HINSTANCE GetModule();

// Size of a bitmap resource of Commonkit; the fallback when it is missing or unreadable.
SIZE GetBitmapSize(UINT uBitmapID, SIZE sizeFallback);

// A colour of a shared skin record, or the fallback before the first scheme set it.
inline COLORREF Resolve(COLORREF crShared, COLORREF crFallback)
{
    return crShared == CLR_INVALID ? crFallback : crShared;
}

} // namespace CommonkitPassword
