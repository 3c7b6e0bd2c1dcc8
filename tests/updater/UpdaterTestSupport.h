#pragma once
// What the updater tests share: scratch folders below the build folder, files written and
// read whole, manifests signed with the build's test key, and SHA-256 texts.
#include <windows.h>

#include <string>

namespace KivTest {

struct tagScratch
{
    std::string unix;     // for the local HTTP server
    std::wstring windows; // "Z:\...", no trailing backslash
};

// A new empty folder for one test.
tagScratch MakeScratchFolder(LPCWSTR pszTag);

bool WriteWholeFile(const std::wstring& path, const std::string& data);
std::string ReadFileText(const std::wstring& path);
bool FileExists(const std::wstring& path);

// The signature of data by the test key (or by a key nobody trusts), as the updater reads
// it; empty when openssl cannot be run.
std::string SignWithTestKey(const std::string& data, bool bOtherKey = false);
// The test key's public half, base64 DER.
std::wstring TestPublicKey();
// 64 lower-case hexadecimal digits.
std::string Sha256Hex(const std::string& data);

// Windows form of a Unix path of this build.
std::wstring WindowsPathOf(const std::string& unix);

} // namespace KivTest
