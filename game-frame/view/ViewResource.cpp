#include <windows.h>

#include "game-frame/view/ViewResource.h"

namespace TableshellViewRes
{
HINSTANCE Instance()
{
    // The module this code is in: the pictures are built into Tableshell.dll.
    HMODULE hModule = nullptr;
    ::GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                         reinterpret_cast<LPCWSTR>(&Instance), &hModule);
    return hModule;
}

bool CreatePanelFont(CFont& font, int nHeight, LPCWSTR pszFace)
{
    return font.CreateFont(nHeight, 0, 0, 0, 300, FALSE, FALSE, FALSE, GB2312_CHARSET, OUT_DEFAULT_PRECIS,
                           CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, VARIABLE_PITCH | FF_DONTCARE, pszFace) != FALSE;
}
} // namespace TableshellViewRes
