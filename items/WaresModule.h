// Wares' own module: where its pictures, dialogs and cursors are found. Internal to the library.
#pragma once

#include <windows.h>

namespace Wares {
// Wares.dll's handle, valid from the moment the library starts loading.
HINSTANCE GetModule();
} // namespace Wares
