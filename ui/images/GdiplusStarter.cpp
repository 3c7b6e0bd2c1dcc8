/*
 * Starts GDI+ inside a static initialiser, so simultaneous first callers share one attempt, and a
 * failure is remembered too.
 */
#include <windows.h>
#include <objidl.h>

#include <gdiplus.h>

#include "ui/images/GdiplusStarter.h"

namespace Pictor {

bool StartGdiplus()
{
    static const bool bStarted = [] {
        ULONG_PTR token = 0;
        Gdiplus::GdiplusStartupInput input;
        return Gdiplus::GdiplusStartup(&token, &input, nullptr) == Gdiplus::Ok;
    }();
    return bStarted;
}

} // namespace Pictor
