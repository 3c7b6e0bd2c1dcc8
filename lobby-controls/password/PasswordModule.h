// Small helpers of the password box and its keyboard. Internal to the library.
#pragma once

#include <windows.h>

namespace CommonkitPassword {

// Size of a bitmap resource of Commonkit; the fallback when it is missing or unreadable.
SIZE GetBitmapSize(UINT uBitmapID, SIZE sizeFallback);

// A colour of a shared skin record, or the fallback before the first scheme set it.
inline COLORREF Resolve(COLORREF crShared, COLORREF crFallback)
{
    return crShared == CLR_INVALID ? crFallback : crShared;
}

} // namespace CommonkitPassword
