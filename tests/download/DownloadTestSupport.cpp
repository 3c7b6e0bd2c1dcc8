#include <windows.h>
#include <wincrypt.h>
#include <wininet.h>

#include "tests/download/DownloadTestSupport.h"

#include "tests/support/Pump.h"

#include <cstdio>
#include <sstream>

namespace KivTest {
namespace {

// Unix paths of this build, given by CMake.
std::wstring WindowsPath(const char* pszUnix)
{
    std::wstring path = L"Z:";
    for (const char* p = pszUnix; *p != 0; ++p)
        path += *p == '/' ? L'\\' : static_cast<WCHAR>(static_cast<unsigned char>(*p));
    return path;
}

std::wstring Widen(const std::string& text)
{
    return std::wstring(text.begin(), text.end());
}

} // namespace

std::wstring DownloadFile(LPCWSTR pszName)
{
    return WindowsPath(KIV_DOWNLOAD_FILES) + L"\\" + pszName;
}

std::vector<BYTE> ReadWholeFile(const std::wstring& strPath)
{
    std::vector<BYTE> data;
    HANDLE hFile = CreateFileW(strPath.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                               nullptr, OPEN_EXISTING, 0, nullptr);
    if (hFile == INVALID_HANDLE_VALUE)
        return data;
    BYTE buffer[65536];
    DWORD dwRead = 0;
    while (ReadFile(hFile, buffer, sizeof(buffer), &dwRead, nullptr) && dwRead > 0)
        data.insert(data.end(), buffer, buffer + dwRead);
    CloseHandle(hFile);
    return data;
}

bool TrustTestRoot()
{
    const std::vector<BYTE> root = ReadWholeFile(DownloadFile(L"keys\\test-root.cer"));
    if (root.empty())
    {
        std::fprintf(stderr, "no test root in the download files\n");
        return false;
    }
    HCERTSTORE hStore = CertOpenStore(CERT_STORE_PROV_SYSTEM_W, 0, 0, CERT_SYSTEM_STORE_LOCAL_MACHINE, L"Root");
    if (hStore == nullptr)
        return false;
    const BOOL bAdded = CertAddEncodedCertificateToStore(hStore, X509_ASN_ENCODING, root.data(),
                                                         static_cast<DWORD>(root.size()),
                                                         CERT_STORE_ADD_REPLACE_EXISTING, nullptr);
    CertCloseStore(hStore, 0);
    if (!bAdded)
        std::fprintf(stderr, "the test root was refused: %08lx\n", GetLastError());
    return bAdded != FALSE;
}

bool CDownloadServer::Start(bool bTls, const std::string& strRootUnix)
{
    Stop();
    static LONG s_nServer = 0;
    WCHAR szTag[64];
    swprintf(szTag, ARRAYSIZE(szTag), L"server-%lu-%ld.ready", GetCurrentProcessId(), InterlockedIncrement(&s_nServer));
    const std::string strFiles = KIV_DOWNLOAD_FILES;
    std::string strReadyUnix = strFiles + "/run/";
    CreateDirectoryW(WindowsPath(strReadyUnix.c_str()).c_str(), nullptr);
    for (const WCHAR* p = szTag; *p != 0; ++p)
        strReadyUnix += static_cast<char>(*p);
    m_strReady = WindowsPath(strReadyUnix.c_str());
    DeleteFileW(m_strReady.c_str());

    std::string strCommand = std::string("python3 ") + KIV_DOWNLOAD_SERVER_SCRIPT + " --root " + (strRootUnix.empty() ? strFiles : strRootUnix) +
                             " --ready " + strReadyUnix + " --idle-exit 120";
    if (bTls)
        strCommand += " --tls-cert " + strFiles + "/keys/server.pem --tls-key " + strFiles + "/keys/server.key";
    std::wstring strCommandLine = Widen(strCommand);
    // Wine runs a Unix program that CreateProcess is given; its handle cannot be waited
    // on, so the server is stopped by a request and stops itself when left idle.
    STARTUPINFOW startup{sizeof(startup)};
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(WindowsPath(KIV_PYTHON).c_str(), strCommandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        nullptr, &startup, &process))
        return false;
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);

    std::string strReady;
    const bool bReady = PumpMessagesUntil(
        [&] {
            std::vector<BYTE> data = ReadWholeFile(m_strReady);
            strReady.assign(data.begin(), data.end());
            return strReady.find('\n') != std::string::npos;
        },
        20000);
    if (!bReady)
        return false;
    std::istringstream lines(strReady);
    std::string line;
    while (std::getline(lines, line))
    {
        if (line.rfind("http=", 0) == 0)
            m_wHttpPort = static_cast<WORD>(std::stoi(line.substr(5)));
        else if (line.rfind("https=", 0) == 0)
            m_wHttpsPort = static_cast<WORD>(std::stoi(line.substr(6)));
    }
    return m_wHttpPort != 0 && (!bTls || m_wHttpsPort != 0);
}

void CDownloadServer::Stop()
{
    if (m_wHttpPort != 0)
    {
        Release();
        Get(L"/__quit");
    }
    m_wHttpPort = m_wHttpsPort = 0;
    if (!m_strReady.empty())
        DeleteFileW(m_strReady.c_str());
}

std::wstring CDownloadServer::Base(bool bTls) const
{
    WCHAR szBase[64];
    swprintf(szBase, ARRAYSIZE(szBase), bTls ? L"https://127.0.0.1:%u" : L"http://127.0.0.1:%u",
             bTls ? m_wHttpsPort : m_wHttpPort);
    return szBase;
}

bool CDownloadServer::Release()
{
    return Get(L"/__release") == "released\n";
}

std::vector<std::string> CDownloadServer::Requests()
{
    std::vector<std::string> paths;
    std::istringstream lines(Get(L"/__requests"));
    std::string line;
    while (std::getline(lines, line))
        paths.push_back(line);
    return paths;
}

std::string CDownloadServer::Get(LPCWSTR pszPath)
{
    std::string body;
    HINTERNET hSession = InternetOpenW(L"KivTest", INTERNET_OPEN_TYPE_DIRECT, nullptr, nullptr, 0);
    if (hSession == nullptr)
        return body;
    const std::wstring strUrl = Url(pszPath);
    HINTERNET hRequest = InternetOpenUrlW(hSession, strUrl.c_str(), nullptr, 0,
                                          INTERNET_FLAG_RELOAD | INTERNET_FLAG_NO_CACHE_WRITE, 0);
    if (hRequest != nullptr)
    {
        char buffer[4096];
        DWORD dwRead = 0;
        while (InternetReadFile(hRequest, buffer, sizeof(buffer), &dwRead) && dwRead > 0)
            body.append(buffer, dwRead);
        InternetCloseHandle(hRequest);
    }
    InternetCloseHandle(hSession);
    return body;
}

} // namespace KivTest
