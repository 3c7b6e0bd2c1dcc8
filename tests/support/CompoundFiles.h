// Compound files for tests: written through ole32 as the lobby writes its companion file,
// and damaged by changing the few bytes each damage needs.
#pragma once
#include <windows.h>

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace KivTest
{
// One element of the file's root: a storage (holding the stream, when given) or, for
// storage == false, a stream at the root.
struct CompoundElement
{
    std::wstring name;
    bool storage = true;
    std::optional<std::vector<BYTE>> stream;
};
// The stream inside each storage is named streamName. Fails the test when ole32 refuses.
void WriteCompoundFile(const std::wstring& path, const std::vector<CompoundElement>& elements, LPCWSTR streamName);

// A small file of the storages "1", "2" and "5", each with its stream, as the fixture the
// damages expect; longer than 2 KB.
void WriteDamageFixture(const std::wstring& path, LPCWSTR streamName);

struct CompoundDamage
{
    const char* name;
    std::function<void(std::vector<BYTE>&)> damage;
};
// Not a compound file at all, cut short, and links that loop or point outside the file.
const std::vector<CompoundDamage>& CompoundDamages();
inline void PrintTo(const CompoundDamage& damage, std::ostream* os)
{
    *os << damage.name;
}
const CompoundDamage& CompoundDamageNamed(const char* name);

// The little-endian DWORD at the offset (fails the test past the end).
DWORD ReadDword(const std::vector<BYTE>& bytes, size_t offset);
} // namespace KivTest
