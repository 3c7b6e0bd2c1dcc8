#pragma once
// What the updater tests share: scratch folders below the build folder, files written and
// read whole, manifests signed with the build's test key, and SHA-256 texts.
#include <windows.h>

#include <string>
#include <vector>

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

// The local HTTP server (tools/download-server) serving a scratch folder, asked nothing
// over HTTP by the test itself: it logs the paths asked to a file and stops when a stop
// file appears. (Under Wine a test process whose WinINet ran while an updater process
// used it too can hang in its next request; the runs keep WinINet out of the test.)
class CUpdateHost
{
public:
    CUpdateHost() = default;
    ~CUpdateHost() { Stop(); }
    CUpdateHost(const CUpdateHost&) = delete;
    CUpdateHost& operator=(const CUpdateHost&) = delete;

    bool Start(const tagScratch& root);
    void Stop();
    std::wstring Url(const std::wstring& path) const;
    // The paths asked so far, in order.
    std::vector<std::string> Requests() const;

private:
    WORD m_wPort = 0;
    std::string m_strControl;   // Unix folder of the ready, log and stop files
};

// Windows form of a Unix path of this build.
std::wstring WindowsPathOf(const std::string& unix);

} // namespace KivTest
