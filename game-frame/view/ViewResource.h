// Where the view's pictures live: resources of the Tableshell module, and the fonts its
// panels write in.
#pragma once

#include <windows.h>

#include "platform/framework/Gdi.h"

namespace TableshellViewRes
{
HINSTANCE Instance();

// A "宋体" or "黑体" font of that pixel height, weight 300, GB2312, variable pitch.
bool CreatePanelFont(CFont& font, int nHeight, LPCWSTR pszFace);
} // namespace TableshellViewRes
