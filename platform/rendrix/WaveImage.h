// Reading a RIFF WAVE image: its PCM format and where its samples are. Rendrix's own.
#pragma once

#include <windows.h>
#include <mmreg.h>

#include <cstddef>

namespace Rendrix
{
// The largest image taken (a sound of minutes; anything larger is refused, not mapped).
constexpr size_t kMaxWaveImage = 64u * 1024u * 1024u;

struct WaveImage
{
    WAVEFORMATEX format{};
    const BYTE* pSamples = nullptr; // inside the image read
    DWORD cbSamples = 0;            // whole sample frames only
};

// True for a RIFF WAVE with one "fmt " chunk of plain PCM (1 or 2 channels, 8 or 16 bits,
// 1 to 192000 samples a second, consistent block size and rate) and a "data" chunk of at
// least one sample frame. Chunks may come in any order; a data chunk whose size runs past
// the image is cut at its end.
bool ReadWaveImage(const BYTE* pImage, size_t cbImage, WaveImage& wave);
} // namespace Rendrix
