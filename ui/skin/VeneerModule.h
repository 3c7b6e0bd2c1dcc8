// Veneer's own module: where its pictures and cursors are found. Internal to the library.
#pragma once

#include <windows.h>

namespace Veneer {
// Veneer.dll's handle, valid from the moment the library starts loading (static records
// are constructed before DllMain runs, so this does not wait for DllMain).
HINSTANCE GetModule();

// The hand cursor of the skinned controls: Veneer's cursor 2000, else the system's hand.
HCURSOR LoadHandCursor();

// Size of a BITMAP resource read from its header: no image is decoded and nothing is
// registered with the drawing engine, so it is safe while the library is loading.
bool GetBitmapResourceSize(HINSTANCE hInstance, LPCWSTR pszResource, SIZE& size);
// Size of a "PNG" resource read from its IHDR chunk; false when the data is no PNG.
bool GetPngResourceSize(HINSTANCE hInstance, LPCWSTR pszResource, SIZE& size);
} // namespace Veneer
