#include <windows.h>

#include "game-frame/view/CustomFacePixels.h"

namespace TableshellViewRes
{
void CustomFacePixels(const tagCustomFaceInfo& face, bool bOffline, FaceGrey eGrey, bool bOpaque,
                      DWORD (&dwPixels)[KIV_CUSTOM_FACE_PIXELS])
{
    const DWORD dwAlpha = bOpaque ? 0xFF000000u : 0;
    for (DWORD i = 0; i < KIV_CUSTOM_FACE_PIXELS; ++i)
    {
        const DWORD dwStored = face.dwCustomFace[i];
        const DWORD b0 = dwStored & 0xFF, b1 = (dwStored >> 8) & 0xFF, b2 = (dwStored >> 16) & 0xFF;
        if (!bOffline)
        {
            dwPixels[i] = dwAlpha | (b0 << 16) | (b1 << 8) | b2;
            continue;
        }
        const DWORD dwHeavy = eGrey == FaceGrey::RedWeighted30 ? b2 : b0;
        const DWORD dwLight = eGrey == FaceGrey::RedWeighted30 ? b0 : b2;
        const DWORD g = static_cast<DWORD>(0.30 * dwHeavy + 0.59 * b1 + 0.11 * dwLight);
        dwPixels[i] = dwAlpha | g * 0x010101u;
    }
}
} // namespace TableshellViewRes
