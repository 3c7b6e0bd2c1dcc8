/*
 * Builds test input as byte vectors and puts it on disk. Little-endian helpers feed the format
 * body, the RIFF writer wraps that body and the samples in chunks, and a tone is the three
 * combined. The RIFF writer takes chunks as given without checking them, so the same path yields
 * well-formed and broken waves. Writing a file and building a module report failure as false or
 * null, which the calling test has to check.
 */
#include "tests/rendrix/RendrixFiles.h"

#include "tests/support/ArtFiles.h"
#include "tests/support/Capture.h"

#include <cmath>

namespace RendrixTest
{
namespace
{
void PutDword(Bytes& bytes, DWORD v)
{
    for (int i = 0; i < 4; ++i)
        bytes.push_back(BYTE(v >> (8 * i)));
}

void PutWord(Bytes& bytes, WORD v)
{
    bytes.push_back(BYTE(v));
    bytes.push_back(BYTE(v >> 8));
}
} // namespace

Bytes FormatBody(WORD wTag, WORD wChannels, DWORD dwRate, WORD wBlockAlign, WORD wBits)
{
    Bytes body;
    PutWord(body, wTag);
    PutWord(body, wChannels);
    PutDword(body, dwRate);
    // Bytes per second follow from the arguments (22050 * 2 = 44100), while the block size is
    // taken as given even when it disagrees with channels and bits.
    PutDword(body, dwRate * wBlockAlign);
    PutWord(body, wBlockAlign);
    PutWord(body, wBits);
    return body;
}

Bytes RiffWave(const std::vector<Chunk>& chunks)
{
    Bytes bytes{'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'};
    for (const Chunk& chunk : chunks)
    {
        bytes.insert(bytes.end(), chunk.id.begin(), chunk.id.end());
        // A declared size changes this field only; the body is still written at its real length.
        PutDword(bytes, chunk.cbDeclared != 0xFFFFFFFF ? chunk.cbDeclared : DWORD(chunk.body.size()));
        bytes.insert(bytes.end(), chunk.body.begin(), chunk.body.end());
        // RIFF chunks start at even offsets: a 7-byte body is written with size 7 and takes 8
        // bytes.
        if (chunk.body.size() % 2 != 0)
            bytes.push_back(0);
    }
    // Known only once the chunks are in, so the size field is patched here; it counts the real
    // bytes after the first 8, whatever the chunks declare.
    const DWORD cbRiff = DWORD(bytes.size() - 8);
    for (int i = 0; i < 4; ++i)
        bytes[4 + i] = BYTE(cbRiff >> (8 * i));
    return bytes;
}

Bytes ToneWave(DWORD dwMilliseconds, DWORD dwRate, WORD wBits, WORD wChannels)
{
    const WORD wBlockAlign = WORD(wChannels * wBits / 8);
    // The product is 32-bit: at 44100 Hz it holds up to about 97 seconds.
    const DWORD dwFrames = dwRate * dwMilliseconds / 1000;
    Bytes samples;
    for (DWORD i = 0; i < dwFrames; ++i)
    {
        const double v = 0.5 * std::sin(2 * 3.14159265358979 * 440.0 * i / dwRate);
        for (WORD c = 0; c < wChannels; ++c)
        {
            // 8-bit PCM is unsigned around 128 (here 65 to 191), 16-bit is signed around 0.
            if (wBits == 8)
                samples.push_back(BYTE(128 + int(v * 127)));
            else
                PutWord(samples, WORD(short(v * 32767)));
        }
    }
    return RiffWave({{"fmt ", FormatBody(WAVE_FORMAT_PCM, wChannels, dwRate, wBlockAlign, wBits)},
                     {"data", samples}});
}

bool WriteBytes(const std::wstring& path, const Bytes& bytes)
{
    HANDLE hFile = ::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (hFile == INVALID_HANDLE_VALUE)
        return false;
    DWORD cbWritten = 0;
    // CREATE_ALWAYS has already made the empty file; a short write counts as failure.
    const bool bWritten = bytes.empty() || (::WriteFile(hFile, bytes.data(), DWORD(bytes.size()), &cbWritten, nullptr) &&
                                            cbWritten == bytes.size());
    ::CloseHandle(hFile);
    return bWritten;
}

HMODULE MakeResourceModule(const std::wstring& path, const std::vector<Resource>& resources)
{
    WCHAR szRendrix[MAX_PATH];
    // GetModuleHandleW loads nothing, so Rendrix.dll must already be in the process.
    if (::GetModuleFileNameW(::GetModuleHandleW(L"Rendrix.dll"), szRendrix, MAX_PATH) == 0 ||
        !::CopyFileW(szRendrix, path.c_str(), FALSE))
        return nullptr;
    HANDLE hUpdate = ::BeginUpdateResourceW(path.c_str(), FALSE);
    if (hUpdate == nullptr)
        return nullptr;
    bool bUpdated = true;
    for (const Resource& resource : resources)
        bUpdated = bUpdated && ::UpdateResourceW(hUpdate, resource.pszType, resource.pszName,
                                                 MAKELANGID(LANG_NEUTRAL, SUBLANG_NEUTRAL),
                                                 const_cast<BYTE*>(resource.bytes.data()), DWORD(resource.bytes.size()));
    // After a failed update the changes are discarded, but the copied file stays on disk.
    if (!::EndUpdateResourceW(hUpdate, bUpdated ? FALSE : TRUE) || !bUpdated)
        return nullptr;
    return ::LoadLibraryExW(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
}

std::wstring FreshFolder(LPCWSTR pszName)
{
    std::wstring name = pszName;
    // Parameterised tests' names carry a slash.
    for (wchar_t& c : name)
        c = c == L'/' ? L'-' : c;
    const std::wstring folder = KivTest::WorkDirectory() + L"\\" + name;
    KivTest::DeleteTree(folder);
    ::CreateDirectoryW(folder.c_str(), nullptr);
    return folder;
}
} // namespace RendrixTest
