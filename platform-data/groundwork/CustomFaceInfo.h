// A user's custom face: the size field and 32 x 32 pixels. It crosses the room
// socket and the channel whole, so its layout is fixed. Header-only, so that
// libraries that do not link Groundwork (Rosterly) can hold one too.
#pragma once

#include <windows.h>

constexpr DWORD KIV_CUSTOM_FACE_PIXELS = 32 * 32;

#pragma pack(push, 1)
struct tagCustomFaceInfo
{
    DWORD dwDataSize;                            // 4100 when a face is held, 0 for none
    DWORD dwCustomFace[KIV_CUSTOM_FACE_PIXELS];  // 32-bit pixels, row by row
};
#pragma pack(pop)

static_assert(sizeof(tagCustomFaceInfo) == 4100, "custom face record is 4100 bytes");
