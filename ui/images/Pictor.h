// Pictor umbrella header: every image, text and colour class of the library.
#pragma once

#include <windows.h>

#include "ui/images/PictorApi.h"
#include "ui/images/Glint.h"
#include "ui/images/BitImage.h"
#include "ui/images/PngImage.h"
#include "ui/images/GifImage.h"
#include "ui/images/DFontEx.h"
#include "ui/images/SkinRenderManager.h"
