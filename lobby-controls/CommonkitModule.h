// Commonkit.dll's own module, for its pictures, cursors, templates and window classes
// whoever's resources are current. Internal to the library (not exported).
#pragma once

#include <windows.h>

// Found from an address inside the library: valid from load on, before DllMain too.
HINSTANCE CommonkitModule();
