#include <windows.h>
#include <wininet.h>

#include "platform/download/DownLoadTransfer.h"

#include "platform/download/DownLoad.h"

#include <new>

namespace
{
constexpr DWORD kConnectTimeout = 15000;

// The last address after redirects; empty when WinINet does not say.
std::wstring QueryUrl(HINTERNET hRequest)
{
    DWORD dwBytes = 0;
    InternetQueryOptionW(hRequest, INTERNET_OPTION_URL, nullptr, &dwBytes);
    if (dwBytes == 0)
        return std::wstring();
    std::wstring text(dwBytes / sizeof(WCHAR) + 1, L'\0');
    dwBytes = static_cast<DWORD>(text.size() * sizeof(WCHAR));
    if (!InternetQueryOptionW(hRequest, INTERNET_OPTION_URL, text.data(), &dwBytes))
        return std::wstring();
    text.resize(wcsnlen(text.c_str(), text.size()));
    return text;
}

std::wstring QueryHeader(HINTERNET hRequest, DWORD dwInfo)
{
    WCHAR szText[512];
    DWORD dwBytes = sizeof(szText) - sizeof(WCHAR);
    if (!HttpQueryInfoW(hRequest, dwInfo, szText, &dwBytes, nullptr))
        return std::wstring();
    szText[dwBytes / sizeof(WCHAR)] = 0;
    return std::wstring(szText);
}

// Content-Length as the server wrote it; false when it is there but no plain number.
bool ParseLength(const std::wstring& text, ULONGLONG& length, bool& present)
{
    present = !text.empty();
    length = 0;
    if (!present)
        return true;
    for (WCHAR ch : text)
    {
        if (ch < L'0' || ch > L'9')
            return false;
        length = length * 10 + static_cast<ULONGLONG>(ch - L'0');
        if (length > 0xFFFFFFFFull)
            length = 0xFFFFFFFFull + 1; // saturate: too large either way
    }
    return true;
}

bool IsWebScheme(LPCWSTR pszUrl, INTERNET_SCHEME& scheme)
{
    URL_COMPONENTSW parts{};
    parts.dwStructSize = sizeof(parts);
    WCHAR szHost[256];
    parts.lpszHostName = szHost;
    parts.dwHostNameLength = ARRAYSIZE(szHost);
    if (!InternetCrackUrlW(pszUrl, 0, 0, &parts))
        return false;
    scheme = parts.nScheme;
    return (scheme == INTERNET_SCHEME_HTTP || scheme == INTERNET_SCHEME_HTTPS) && parts.dwHostNameLength > 0;
}
} // namespace

CDownLoadTransfer* CDownLoadTransfer::Start(LPCWSTR pszUrl, HWND hWndOwner, UINT uMessage, DWORD dwGeneration)
{
    auto* transfer = new (std::nothrow) CDownLoadTransfer;
    if (transfer == nullptr)
        return nullptr;
    InitializeCriticalSection(&transfer->m_Lock);
    transfer->m_hCancel = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    transfer->m_hCredit = CreateSemaphoreW(nullptr, kDataCredit, kDataCredit, nullptr);
    try
    {
        transfer->m_strUrl = pszUrl != nullptr ? pszUrl : L"";
    }
    catch (...)
    {
        transfer->Release();
        return nullptr;
    }
    transfer->m_hWndOwner = hWndOwner;
    transfer->m_uMessage = uMessage;
    transfer->m_dwGeneration = dwGeneration;
    if (transfer->m_hCancel == nullptr || transfer->m_hCredit == nullptr)
    {
        transfer->Release();
        return nullptr;
    }

    // The worker keeps the library loaded until it has left its code.
    HMODULE hModule = nullptr;
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS, reinterpret_cast<LPCWSTR>(&ThreadMain), &hModule);
    transfer->AddRef();
    HANDLE hThread = CreateThread(nullptr, 0, ThreadMain, transfer, 0, nullptr);
    if (hThread == nullptr)
    {
        if (hModule != nullptr)
            FreeLibrary(hModule);
        transfer->Release();
        transfer->Release();
        return nullptr;
    }
    CloseHandle(hThread);
    return transfer;
}

CDownLoadTransfer::~CDownLoadTransfer()
{
    CloseHandles();
    if (m_hCancel != nullptr)
        CloseHandle(m_hCancel);
    if (m_hCredit != nullptr)
        CloseHandle(m_hCredit);
    DeleteCriticalSection(&m_Lock);
}

void CDownLoadTransfer::Release()
{
    if (InterlockedDecrement(&m_nRefs) == 0)
        delete this;
}

DWORD WINAPI CDownLoadTransfer::ThreadMain(LPVOID pParameter)
{
    auto* transfer = static_cast<CDownLoadTransfer*>(pParameter);
    try
    {
        transfer->Run();
    }
    catch (...)
    {
        transfer->PostError(DOWNLOAD_ERROR_CONNECT);
    }
    transfer->Release();
    HMODULE hModule = nullptr;
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCWSTR>(&ThreadMain), &hModule);
    FreeLibraryAndExitThread(hModule, 0);
}

void CDownLoadTransfer::Cancel()
{
    m_bCancelled.store(true);
    SetEvent(m_hCancel);
    CloseHandles();
}

void CDownLoadTransfer::CloseHandles()
{
    EnterCriticalSection(&m_Lock);
    HINTERNET hRequest = m_hRequest, hSession = m_hSession;
    m_hRequest = m_hSession = nullptr;
    LeaveCriticalSection(&m_Lock);
    if (hRequest != nullptr)
        InternetCloseHandle(hRequest);
    if (hSession != nullptr)
        InternetCloseHandle(hSession);
}

bool CDownLoadTransfer::Post(tagDownLoadEvent* pEvent)
{
    pEvent->pTransfer = this;
    pEvent->dwGeneration = m_dwGeneration;
    AddRef();
    EnterCriticalSection(&m_Lock);
    const bool bPosted = !Cancelled() &&
                         PostMessageW(m_hWndOwner, m_uMessage, m_dwGeneration, reinterpret_cast<LPARAM>(pEvent));
    LeaveCriticalSection(&m_Lock);
    if (!bPosted)
    {
        Release();
        delete pEvent;
    }
    return bPosted;
}

bool CDownLoadTransfer::PostError(BYTE cbError)
{
    auto* pEvent = new (std::nothrow) tagDownLoadEvent{tagDownLoadEvent::Error};
    if (pEvent == nullptr)
        return false;
    pEvent->cbCode = cbError;
    return Post(pEvent);
}

void CDownLoadTransfer::Run()
{
    INTERNET_SCHEME scheme = INTERNET_SCHEME_UNKNOWN;
    if (!IsWebScheme(m_strUrl.c_str(), scheme))
    {
        PostError(DOWNLOAD_ERROR_ADDRESS);
        return;
    }

    HINTERNET hSession = InternetOpenW(L"DownLoad/6.1", INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr, 0);
    if (hSession == nullptr)
    {
        PostError(DOWNLOAD_ERROR_CONNECT);
        return;
    }
    DWORD dwTimeout = kConnectTimeout;
    InternetSetOptionW(hSession, INTERNET_OPTION_CONNECT_TIMEOUT, &dwTimeout, sizeof(dwTimeout));
    dwTimeout = DOWNLOAD_IDLE_TIMEOUT;
    InternetSetOptionW(hSession, INTERNET_OPTION_RECEIVE_TIMEOUT, &dwTimeout, sizeof(dwTimeout));
    InternetSetOptionW(hSession, INTERNET_OPTION_SEND_TIMEOUT, &dwTimeout, sizeof(dwTimeout));
    EnterCriticalSection(&m_Lock);
    const bool bCancelled = Cancelled();
    if (!bCancelled)
        m_hSession = hSession;
    LeaveCriticalSection(&m_Lock);
    if (bCancelled)
    {
        InternetCloseHandle(hSession);
        return;
    }

    // Installers are never taken from a cache, nor sent cookies or credentials.
    const DWORD dwFlags = INTERNET_FLAG_RELOAD | INTERNET_FLAG_NO_CACHE_WRITE | INTERNET_FLAG_PRAGMA_NOCACHE |
                          INTERNET_FLAG_NO_UI | INTERNET_FLAG_NO_COOKIES | INTERNET_FLAG_NO_AUTH |
                          (scheme == INTERNET_SCHEME_HTTPS ? INTERNET_FLAG_SECURE : 0);
    HINTERNET hRequest = InternetOpenUrlW(hSession, m_strUrl.c_str(), L"Accept: */*\r\n", DWORD(-1), dwFlags, 0);
    if (hRequest == nullptr)
    {
        if (!Cancelled())
            PostError(GetLastError() == ERROR_INTERNET_TIMEOUT ? DOWNLOAD_ERROR_TIMEOUT : DOWNLOAD_ERROR_CONNECT);
        return;
    }
    EnterCriticalSection(&m_Lock);
    if (m_hSession != nullptr)
        m_hRequest = hRequest;
    LeaveCriticalSection(&m_Lock);
    if (m_hRequest != hRequest)
    {
        InternetCloseHandle(hRequest);
        return;
    }

    DWORD dwStatus = 0, dwBytes = sizeof(dwStatus);
    if (!HttpQueryInfoW(hRequest, HTTP_QUERY_STATUS_CODE | HTTP_QUERY_FLAG_NUMBER, &dwStatus, &dwBytes, nullptr) ||
        dwStatus != HTTP_STATUS_OK)
    {
        PostError(DOWNLOAD_ERROR_HTTP);
        return;
    }
    ULONGLONG ullLength = 0;
    bool bLengthKnown = false;
    if (!ParseLength(QueryHeader(hRequest, HTTP_QUERY_CONTENT_LENGTH), ullLength, bLengthKnown))
    {
        PostError(DOWNLOAD_ERROR_HTTP);
        return;
    }
    if (ullLength > DOWNLOAD_MAX_SIZE)
    {
        PostError(DOWNLOAD_ERROR_TOO_LARGE);
        return;
    }

    auto* pBegin = new tagDownLoadEvent{tagDownLoadEvent::Status};
    pBegin->cbCode = DOWNLOAD_STATUS_BEGIN;
    if (!Post(pBegin))
        return;
    auto* pInformation = new tagDownLoadEvent{tagDownLoadEvent::Information};
    pInformation->dwTotalSize = static_cast<DWORD>(ullLength);
    pInformation->strContentType = QueryHeader(hRequest, HTTP_QUERY_CONTENT_TYPE);
    pInformation->strLocation = QueryUrl(hRequest);
    if (pInformation->strLocation.empty())
        pInformation->strLocation = m_strUrl;
    if (!Post(pInformation))
        return;

    ULONGLONG ullReceived = 0;
    for (;;)
    {
        const HANDLE waits[2] = {m_hCancel, m_hCredit};
        if (WaitForMultipleObjects(2, waits, FALSE, INFINITE) != WAIT_OBJECT_0 + 1)
            return;
        // A read waits until its whole buffer is full; asking what has come first hands
        // out each piece as it arrives, so progress shows and a held transfer is seen.
        DWORD dwAvailable = 0;
        BOOL bRead = InternetQueryDataAvailable(hRequest, &dwAvailable, 0, 0);
        const DWORD dwWanted = dwAvailable < DOWNLOAD_MAX_CHUNK ? dwAvailable : DOWNLOAD_MAX_CHUNK;
        auto* pData = new tagDownLoadEvent{tagDownLoadEvent::Data};
        pData->data.resize(DOWNLOAD_MAX_CHUNK);
        DWORD dwRead = 0;
        if (bRead && dwWanted > 0)
            bRead = InternetReadFile(hRequest, pData->data.data(), dwWanted, &dwRead);
        if (Cancelled())
        {
            delete pData;
            return;
        }
        if (!bRead)
        {
            const DWORD dwError = GetLastError();
            delete pData;
            ReturnCredit();
            PostError(dwError == ERROR_INTERNET_TIMEOUT ? DOWNLOAD_ERROR_TIMEOUT : DOWNLOAD_ERROR_BROKEN);
            return;
        }
        if (dwRead == 0)
        {
            delete pData;
            ReturnCredit();
            break;
        }
        ullReceived += dwRead;
        if (ullReceived > DOWNLOAD_MAX_SIZE || (bLengthKnown && ullReceived > ullLength))
        {
            delete pData;
            ReturnCredit();
            PostError(DOWNLOAD_ERROR_TOO_LARGE);
            return;
        }
        pData->data.resize(dwRead);
        if (!Post(pData))
            return;
    }

    if (bLengthKnown && ullReceived < ullLength)
    {
        PostError(DOWNLOAD_ERROR_BROKEN);
        return;
    }
    auto* pComplete = new tagDownLoadEvent{tagDownLoadEvent::Status};
    pComplete->cbCode = DOWNLOAD_STATUS_COMPLETE;
    Post(pComplete);
}
