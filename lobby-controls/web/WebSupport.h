// Pieces the web hosts share inside Commonkit (not exported).
#pragma once

#include <windows.h>

namespace CommonkitWeb
{
// The skin's default font when the skin has made one, else the dialogs' skin font, else
// the system's GUI font (a host used before the skin is set still draws text).
HFONT SkinDefaultFont();
} // namespace CommonkitWeb
