#pragma once
// What the download tests share: the local HTTP server (tools/download-server) as a real
// Linux process started from the test, the signed test installers it serves, and the test
// root that only the test prefix trusts.
#include <windows.h>

#include <string>
#include <vector>

namespace KivTest {

// The files of <build>/download-files, in Windows form ("Z:\...\Signed.exe").
std::wstring DownloadFile(LPCWSTR pszName);
std::vector<BYTE> ReadWholeFile(const std::wstring& strPath);

// Adds the build's test root to the machine's root store of this prefix (idempotent).
// False when it cannot, with the failure in the test's output.
bool TrustTestRoot();

class CDownloadServer
{
public:
    CDownloadServer() = default;
    ~CDownloadServer() { Stop(); }
    CDownloadServer(const CDownloadServer&) = delete;
    CDownloadServer& operator=(const CDownloadServer&) = delete;

    // Starts it on ports of the system's choice (an HTTPS one too with bTls) and waits for
    // its ready file. It serves the download files, or the files of strRootUnix (a Unix path).
    bool Start(bool bTls = false, const std::string& strRootUnix = {});
    void Stop();

    // "http://127.0.0.1:<port>" (or https), without a trailing "/".
    std::wstring Base(bool bTls = false) const;
    // Base + pszPath.
    std::wstring Url(LPCWSTR pszPath, bool bTls = false) const { return Base(bTls) + pszPath; }
    // Lets the held transfers ("/hold/...") send their second halves.
    bool Release();
    // The paths asked so far, in order (the control requests included).
    std::vector<std::string> Requests();

private:
    std::string Get(LPCWSTR pszPath);

    WORD m_wHttpPort = 0;
    WORD m_wHttpsPort = 0;
    std::wstring m_strReady;
};

} // namespace KivTest
