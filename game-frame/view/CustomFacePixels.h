// A user's custom face as the views draw it: the stored pixels hold blue, green and red
// from the lowest byte; an offline user's face is grey.
#pragma once

#include <windows.h>

#include "platform-data/groundwork/CustomFaceInfo.h"

namespace TableshellViewRes
{
enum class FaceGrey
{
    RedWeighted30,  // 0.30 of the highest stored byte (the Glint path)
    BlueWeighted30, // 0.30 of the lowest stored byte (the Direct3D path)
};

// 0x00RRGGBB pixels, or 0xFFRRGGBB with bOpaque.
void CustomFacePixels(const tagCustomFaceInfo& face, bool bOffline, FaceGrey eGrey, bool bOpaque,
                      DWORD (&dwPixels)[KIV_CUSTOM_FACE_PIXELS]);
} // namespace TableshellViewRes
