#include <windows.h>
#include <wininet.h>

#include "updater/InetFile.h"

#include "updater/FileDigest.h"

#include <vector>

namespace {

constexpr WCHAR kConnectFailedText[] = L"连接服务器失败, 请检查网络或联系管理员";
constexpr DWORD kTimeoutMs = 30000;

// Closes an internet handle when it goes out of scope.
struct CInternetHandle
{
    HINTERNET h = nullptr;
    ~CInternetHandle()
    {
        if (h != nullptr)
            InternetCloseHandle(h);
    }
};

struct CFileHandle
{
    HANDLE h = INVALID_HANDLE_VALUE;
    ~CFileHandle()
    {
        if (h != INVALID_HANDLE_VALUE)
            CloseHandle(h);
    }
};

HANDLE CreateTarget(const std::wstring& path)
{
    return CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
}

// The folders of the path, each made when it is missing; false on any other failure.
bool MakeFolders(const std::wstring& path)
{
    for (size_t at = path.find(L'\\', 1); at != std::wstring::npos; at = path.find(L'\\', at + 1))
    {
        const std::wstring folder = path.substr(0, at);
        // "C:" alone is a drive, not a folder to make.
        if (folder.size() == 2 && folder[1] == L':')
            continue;
        if (!CreateDirectoryW(folder.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS)
            return false;
    }
    return true;
}

} // namespace

LPCWSTR GetInetResultText(WORD wCode)
{
    switch (wCode)
    {
    case 0: return L"";
    case 1: return L"URL解析错误, 请选择其他服务器进行尝试";
    case 2: return L"服务器拒绝连接, 请选择其他服务器进行尝试";
    case 3: return L"重定向失败, 请选择其他服务器进行尝试";
    case 4: return L"重定向URL解析错误, 请选择其他服务器进行尝试";
    case 5: return L"不是HTTP连接, 请选择其他服务器进行尝试";
    case 6: return L"取得服务器文件失败, 请选择其他服务器进行尝试";
    case 7: return L"创建本地文件失败";
    case 8: return L"主动取消连接";
    case 9: return L"URL不正确";
    case 10: return L"文件校验失败, 请选择其他服务器进行尝试";
    default: return kConnectFailedText;
    }
}

CInetFile::CInetFile() : m_strError(kConnectFailedText) {}

CInetFile::~CInetFile()
{
    m_bCancel = true;
    WaitThread();
}

std::wstring CInetFile::GetWritePath() const
{
    return m_nKind == TASK_KIND_FILE ? m_strTargetPath + L".update" : m_strTargetPath;
}

bool CInetFile::Start()
{
    ++m_nStartCount;
    WaitThread();
    m_bCancel = false;
    return StartThread();
}

void CInetFile::DownloadToFile()
{
    WORD wCode = INET_CONNECT_FAILED;
    if (HINTERNET hRoot = InternetOpenW(L"Refresher - MFC App", INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr, 0))
    {
        for (DWORD dwOption : {INTERNET_OPTION_CONNECT_TIMEOUT, INTERNET_OPTION_RECEIVE_TIMEOUT, INTERNET_OPTION_SEND_TIMEOUT})
        {
            DWORD dwTimeout = kTimeoutMs;
            InternetSetOptionW(hRoot, dwOption, &dwTimeout, sizeof(dwTimeout));
        }
        const bool bManifest = m_nKind == TASK_KIND_MANIFEST;
        wCode = Transfer(hRoot, m_strUrl, GetWritePath(), !bManifest, bManifest ? INET_MANIFEST_LIMIT : 0);
        // The signature comes with the manifest; without it the manifest is never read.
        if (wCode == INET_OK && bManifest)
            wCode = Transfer(hRoot, m_strUrl + L".sig", GetSignaturePath(), false, INET_SIGNATURE_LIMIT);
        // Every handle is closed before the end is told: the receiver may end the process.
        InternetCloseHandle(hRoot);
    }
    if (wCode == INET_BAD_URL || wCode == INET_HTTP_STATUS || wCode == INET_CREATE_FILE || wCode == INET_CHECK_FAILED)
        m_strError = GetInetResultText(wCode);
    if (m_hNotifyWnd != nullptr)
        PostMessageW(m_hNotifyWnd, WM_TASK_FINISHED, MAKEWPARAM(wCode, m_nKind), reinterpret_cast<LPARAM>(this));
}

WORD CInetFile::Transfer(void* hInternet, const std::wstring& url, const std::wstring& path, bool bReport, DWORD dwLimit)
{
    WCHAR szHost[256] = {}, szPath[2048] = {}, szExtra[2048] = {};
    URL_COMPONENTSW parts{sizeof(parts)};
    parts.lpszHostName = szHost;
    parts.dwHostNameLength = ARRAYSIZE(szHost);
    parts.lpszUrlPath = szPath;
    parts.dwUrlPathLength = ARRAYSIZE(szPath);
    parts.lpszExtraInfo = szExtra;
    parts.dwExtraInfoLength = ARRAYSIZE(szExtra);
    if (url.empty() || !InternetCrackUrlW(url.c_str(), static_cast<DWORD>(url.size()), 0, &parts) ||
        (parts.nScheme != INTERNET_SCHEME_HTTP && parts.nScheme != INTERNET_SCHEME_HTTPS) || szHost[0] == 0)
        return INET_BAD_URL;
    const bool bSecure = parts.nScheme == INTERNET_SCHEME_HTTPS;

    CInternetHandle connection, request;
    connection.h = InternetConnectW(hInternet, szHost, parts.nPort, nullptr, nullptr, INTERNET_SERVICE_HTTP, 0, 1);
    if (connection.h == nullptr)
        return INET_CONNECT_FAILED;
    const std::wstring object = std::wstring(szPath[0] != 0 ? szPath : L"/") + szExtra;
    request.h = HttpOpenRequestW(connection.h, L"GET", object.c_str(), nullptr, nullptr, nullptr,
                                 INTERNET_FLAG_RELOAD | INTERNET_FLAG_NO_CACHE_WRITE | INTERNET_FLAG_NO_COOKIES | INTERNET_FLAG_NO_UI |
                                     (bSecure ? INTERNET_FLAG_SECURE : 0), 1);
    if (request.h == nullptr)
        return INET_CONNECT_FAILED;
    HttpAddRequestHeadersW(request.h, L"Accept: */*\r\nUser-Agent: Refresher_Tamsel\r\n", static_cast<DWORD>(-1),
                           HTTP_ADDREQ_FLAG_ADD_IF_NEW);
    if (!HttpSendRequestW(request.h, nullptr, 0, nullptr, 0))
        return INET_CONNECT_FAILED;
    DWORD dwStatus = 0, dwSize = sizeof(dwStatus);
    if (!HttpQueryInfoW(request.h, HTTP_QUERY_STATUS_CODE | HTTP_QUERY_FLAG_NUMBER, &dwStatus, &dwSize, nullptr))
        return INET_CONNECT_FAILED;
    if (dwStatus != 200)
        return INET_HTTP_STATUS;
    DWORD dwAnnounced = 0;
    dwSize = sizeof(dwAnnounced);
    const bool bAnnounced =
        HttpQueryInfoW(request.h, HTTP_QUERY_CONTENT_LENGTH | HTTP_QUERY_FLAG_NUMBER, &dwAnnounced, &dwSize, nullptr) != FALSE;
    // A file the manifest sized is never taken at another size.
    const DWORD dwExpected = bReport && m_lLength > 0 ? static_cast<DWORD>(m_lLength) : 0;
    if (dwExpected != 0)
        dwLimit = dwExpected;
    if (bAnnounced && dwLimit != 0 && dwAnnounced > dwLimit)
        return INET_CHECK_FAILED;

    CFileHandle file;
    file.h = CreateTarget(path);
    if (file.h == INVALID_HANDLE_VALUE)
    {
        if (!MakeFolders(path))
            return INET_CREATE_FILE;
        file.h = CreateTarget(path);
        if (file.h == INVALID_HANDLE_VALUE)
            return INET_CREATE_FILE;
    }

    CSha256 digest;
    DWORD dwTotal = 0;
    if (bReport)
        InterlockedExchange(&m_lDownloaded, 0);
    WORD wCode = INET_OK;
    for (;;)
    {
        BYTE buffer[INET_BLOCK_SIZE];
        DWORD dwRead = 0;
        if (!InternetReadFile(request.h, buffer, sizeof(buffer), &dwRead))
        {
            wCode = INET_CONNECT_FAILED;
            break;
        }
        if (dwRead == 0)
            break;
        DWORD dwWritten = 0;
        if (!WriteFile(file.h, buffer, dwRead, &dwWritten, nullptr) || dwWritten != dwRead)
        {
            wCode = INET_CREATE_FILE;
            break;
        }
        dwTotal += dwRead;
        if (dwLimit != 0 && dwTotal > dwLimit)
        {
            wCode = INET_CHECK_FAILED;
            break;
        }
        if (bReport)
        {
            digest.Update(buffer, dwRead);
            InterlockedExchange(&m_lDownloaded, static_cast<LONG>(dwTotal));
            if (m_hNotifyWnd != nullptr)
                PostMessageW(m_hNotifyWnd, WM_TASK_PROGRESS, MAKEWPARAM(dwRead, m_nKind), reinterpret_cast<LPARAM>(this));
        }
        if (m_bCancel)
        {
            wCode = INET_CANCELLED;
            break;
        }
    }
    if (wCode != INET_OK)
        return wCode;
    // A body that ended before its announced length broke off.
    if (bAnnounced && dwTotal != dwAnnounced)
        return INET_CONNECT_FAILED;
    if (dwExpected != 0 && dwTotal != dwExpected)
        return INET_CHECK_FAILED;
    if (bReport && m_bHasDigest)
    {
        std::array<BYTE, 32> actual{};
        if (!digest.Finish(actual) || actual != m_Digest)
            return INET_CHECK_FAILED;
    }
    return INET_OK;
}
