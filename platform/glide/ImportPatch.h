// Import-table redirection: every slot of a module's user32 imports that holds one of the
// system's functions is pointed at its replacement; each change is remembered so that it
// can be put back while the module is still loaded.
#pragma once

#include <windows.h>

namespace Glide {

struct tagRedirect
{
    void* pSystem;
    void* pReplacement;
};

// Every module of the process but hSkip; slots already redirected are left alone. The
// number of slots changed.
int RedirectLoadedModules(const tagRedirect* pRedirects, int nCount, HMODULE hSkip);
// Every remembered slot whose module is still loaded and that still holds the replacement.
void RestoreRedirects();

} // namespace Glide
