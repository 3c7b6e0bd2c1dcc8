// Files the Rendrix tests make for themselves: WAV tones and the broken forms made from
// them, and a module carrying resources of their choice.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace RendrixTest
{
using Bytes = std::vector<BYTE>;

// A PCM tone of that length (a sine at 440 Hz).
Bytes ToneWave(DWORD dwMilliseconds, DWORD dwRate = 22050, WORD wBits = 16, WORD wChannels = 1);
// Chunks spelled out: "RIFF" size "WAVE" then each chunk as given (id and body; the size
// written is the body's unless cbDeclared is set).
struct Chunk
{
    std::string id;
    Bytes body;
    DWORD cbDeclared = 0xFFFFFFFF;
};
Bytes RiffWave(const std::vector<Chunk>& chunks);
// A "fmt " body of plain PCM fields as given.
Bytes FormatBody(WORD wTag, WORD wChannels, DWORD dwRate, WORD wBlockAlign, WORD wBits);

bool WriteBytes(const std::wstring& path, const Bytes& bytes);

struct Resource
{
    LPCWSTR pszType;
    LPCWSTR pszName;
    Bytes bytes;
};
// A copy of Rendrix.dll at the path, given these resources, loaded as data (FreeLibrary
// it); null when that fails. What the lobby's program file holds is read the same way.
HMODULE MakeResourceModule(const std::wstring& path, const std::vector<Resource>& resources);
// A folder of the test program's work directory, emptied (a slash in the name becomes a dash).
std::wstring FreshFolder(LPCWSTR pszName);
} // namespace RendrixTest
