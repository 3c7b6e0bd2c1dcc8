// The pre-transformed vertices Rendrix draws its quads with. Rendrix's own.
#pragma once

#include <d3d9.h>

namespace Rendrix
{
// Direct3D 9 samples pixel centres at .0: a half-pixel shift maps texels onto pixels.
constexpr float kPixelShift = -0.5f;

struct ColourVertex
{
    static constexpr DWORD kFVF = D3DFVF_XYZRHW | D3DFVF_DIFFUSE;
    float x, y, z, rhw;
    DWORD colour;

    static ColourVertex At(int x, int y, DWORD colour)
    {
        return {float(x) + kPixelShift, float(y) + kPixelShift, 0.0f, 1.0f, colour};
    }
};

struct TextureVertex
{
    static constexpr DWORD kFVF = D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX1;
    float x, y, z, rhw;
    DWORD colour;
    float u, v;

    static TextureVertex At(int x, int y, DWORD colour, float u, float v)
    {
        return {float(x) + kPixelShift, float(y) + kPixelShift, 0.0f, 1.0f, colour, u, v};
    }
};
} // namespace Rendrix
