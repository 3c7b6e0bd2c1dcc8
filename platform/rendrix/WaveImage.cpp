/*
 * Checks a sound image held in memory and finds its samples without copying them. ReadWaveImage
 * walks the chunks once, has ReadFormat validate the format and notes where the data lies, then
 * trims the data to whole sample frames. The result points into the caller's image, which must
 * therefore outlive it.
 */
#include "platform/rendrix/WaveImage.h"

#include <cstring>

namespace Rendrix
{
namespace
{
DWORD ReadDword(const BYTE* p)
{
    // Assembled byte by byte, so p needs no alignment.
    return DWORD(p[0]) | DWORD(p[1]) << 8 | DWORD(p[2]) << 16 | DWORD(p[3]) << 24;
}

WORD ReadWord(const BYTE* p)
{
    return WORD(p[0] | p[1] << 8);
}

bool ReadFormat(const BYTE* p, DWORD cb, WAVEFORMATEX& format)
{
    if (cb < 16)
        return false;
    format = WAVEFORMATEX{};
    format.wFormatTag = ReadWord(p);
    format.nChannels = ReadWord(p + 2);
    format.nSamplesPerSec = ReadDword(p + 4);
    format.nAvgBytesPerSec = ReadDword(p + 8);
    format.nBlockAlign = ReadWord(p + 12);
    format.wBitsPerSample = ReadWord(p + 14);
    if (format.wFormatTag != WAVE_FORMAT_PCM)
        return false;
    if (format.nChannels < 1 || format.nChannels > 2)
        return false;
    if (format.wBitsPerSample != 8 && format.wBitsPerSample != 16)
        return false;
    if (format.nSamplesPerSec < 1 || format.nSamplesPerSec > 192000)
        return false;
    // One frame holds one sample per channel: 2 channels of 16 bits need a block size of 4.
    if (format.nBlockAlign != format.nChannels * format.wBitsPerSample / 8)
        return false;
    // Writers disagree on this field; the device goes by the rest.
    format.nAvgBytesPerSec = format.nSamplesPerSec * format.nBlockAlign;
    return true;
}
} // namespace

bool ReadWaveImage(const BYTE* pImage, size_t cbImage, WaveImage& wave)
{
    wave = WaveImage{};
    if (pImage == nullptr || cbImage < 12 || cbImage > kMaxWaveImage)
        return false;
    if (std::memcmp(pImage, "RIFF", 4) != 0 || std::memcmp(pImage + 8, "WAVE", 4) != 0)
        return false;
    // The RIFF size may claim more than there is; the image's end is what counts.
    size_t cbEnd = cbImage;
    const size_t cbRiff = size_t(ReadDword(pImage + 4)) + 8;
    // A smaller size is ignored. Since the walk starts at 12, this keeps cbEnd - at from going
    // below zero.
    if (cbRiff >= 12 && cbRiff < cbEnd)
        cbEnd = cbRiff;

    bool bFormat = false;
    const BYTE* pData = nullptr;
    size_t cbData = 0;
    size_t at = 12;
    while (cbEnd - at >= 8)
    {
        const BYTE* pChunk = pImage + at;
        const size_t cbBody = ReadDword(pChunk + 4);
        const size_t cbLeft = cbEnd - at - 8;
        if (std::memcmp(pChunk, "fmt ", 4) == 0)
        {
            if (bFormat || cbBody > cbLeft || !ReadFormat(pChunk + 8, DWORD(cbBody), wave.format))
                return false;
            bFormat = true;
        }
        else if (std::memcmp(pChunk, "data", 4) == 0 && pData == nullptr)
        {
            // The data may come before the format, so only its place is noted here. Later data
            // chunks are skipped.
            pData = pChunk + 8;
            cbData = cbBody < cbLeft ? cbBody : cbLeft;
        }
        // Past this test cbBody is less than cbLeft, so even with the pad byte the step below
        // cannot pass cbEnd.
        if (cbBody >= cbLeft)
            break;
        // Chunks are padded to an even size.
        at += 8 + cbBody + (cbBody & 1);
    }
    if (!bFormat || pData == nullptr)
        return false;
    // Drops a partial last frame: 10 bytes with a block size of 4 become 8.
    cbData -= cbData % wave.format.nBlockAlign;
    if (cbData == 0)
        return false;
    wave.pSamples = pData;
    wave.cbSamples = DWORD(cbData);
    return true;
}
} // namespace Rendrix
