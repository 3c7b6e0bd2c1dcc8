// Facet's own module: where its pictures, dialogs and cursors are found. Internal to the library.
#pragma once

#include <windows.h>

namespace Facet {
// Facet.dll's handle, valid while the library is loading (before DllMain runs).
HINSTANCE GetModule();
} // namespace Facet
