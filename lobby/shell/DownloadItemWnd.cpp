#include <windows.h>

#include "lobby/shell/DownloadItemWnd.h"

#include "lobby/shell/GameListEntry.h"
#include "lobby/shell/InstallerTrust.h"
#include "lobby/shell/LobbyUnits.h"
#include "platform/keel/KivService.h"

#include <cwchar>
#include <iterator>

namespace
{
constexpr LPCWSTR kPartialEnding = L".KIVD";

// Characters a local installer name may hold beyond letters and digits (of any script).
bool IsNameCharacter(WCHAR ch)
{
    if (ch < 0x20 || ch == 0x7F)
        return false;
    if (ch >= 0x80)
        return IsCharAlphaNumericW(ch) != FALSE;
    return (ch >= L'0' && ch <= L'9') || (ch >= L'a' && ch <= L'z') || (ch >= L'A' && ch <= L'Z') || ch == L'.' ||
           ch == L'_' || ch == L'-' || ch == L'(' || ch == L')';
}
} // namespace

CDownloadItemWnd::CDownloadItemWnd() = default;

CDownloadItemWnd::~CDownloadItemWnd()
{
    m_DownLoad.CloseDownLoad();
    CloseLocalFile(true);
    CloseProcess();
    if (GetSafeHwnd() != nullptr)
        DestroyWindow();
}

void* CDownloadItemWnd::QueryInterface(REFGUID guid, DWORD version)
{
    if (InterfaceMatches(guid, version, IID_IDownLoadSink))
        return static_cast<IDownLoadSink*>(this);
    if (InterfaceMatches(guid, version, IID_IUnknownEx))
        return static_cast<IUnknownEx*>(static_cast<IDownLoadSink*>(this));
    return nullptr;
}

LPCWSTR CDownloadItemWnd::GetStatusText() const
{
    if (m_cbStatus == DOWNLOAD_ITEM_FAILED && m_cbRefusal == DOWNLOAD_REFUSED_SIGNATURE)
        return L"签名无效";
    if (m_cbStatus == DOWNLOAD_ITEM_FAILED && m_cbRefusal == DOWNLOAD_REFUSED_NAME)
        return L"文件名无效";
    switch (m_cbStatus)
    {
    case DOWNLOAD_ITEM_DOWNLOAD:
        return L"正在下载";
    case DOWNLOAD_ITEM_INSTALL:
        return L"正在安装";
    case DOWNLOAD_ITEM_FAILED:
        return L"下载失败";
    case DOWNLOAD_ITEM_INSTALLED:
        return L"安装成功";
    default:
        return L"正在连接";
    }
}

bool CDownloadItemWnd::LocalNameFromLocation(LPCWSTR pszLocation, WCHAR* pszName, int nCapacity)
{
    if (nCapacity > 0)
        pszName[0] = 0;
    if (pszLocation == nullptr)
        return false;
    LPCWSTR pszLast = wcsrchr(pszLocation, L'/');
    LPCWSTR pszStart = pszLast != nullptr ? pszLast + 1 : pszLocation;
    const size_t nLength = wcslen(pszStart);
    const size_t nLimit = MAX_PATH - 16;
    if (nLength == 0 || nLength > nLimit || static_cast<int>(nLength) >= nCapacity)
        return false;
    bool bOnlyDots = true;
    for (size_t i = 0; i < nLength; ++i)
    {
        if (!IsNameCharacter(pszStart[i]))
            return false;
        bOnlyDots = bOnlyDots && pszStart[i] == L'.';
    }
    // "." and "..", and a trailing dot the file system would drop.
    if (bOnlyDots || pszStart[nLength - 1] == L'.')
        return false;
    wmemcpy(pszName, pszStart, nLength + 1);
    return true;
}

bool CDownloadItemWnd::GetDownloadFolder(WCHAR* pszFolder, int nCapacity)
{
    WCHAR szWork[MAX_PATH] = {};
    if (!CKivService::GetWorkDirectory(szWork, static_cast<WORD>(std::size(szWork))))
        return false;
    const int n = _snwprintf(pszFolder, static_cast<size_t>(nCapacity), L"%s\\DownLoad", szWork);
    return n > 0 && n < nCapacity;
}

bool CDownloadItemWnd::StartDownload(LPCWSTR pszClientName, LPCWSTR pszProcessName, WORD wKindID, WORD wServerID)
{
    if (m_cbStatus != DOWNLOAD_ITEM_IDLE && m_cbStatus != DOWNLOAD_ITEM_FAILED)
        return false;
    m_dwSpeed = 0;
    m_dwReceived = 0;
    m_dwTotalSize = 0;
    m_dwLastReceived = 0;
    m_dwLastTick = GetTickCount();
    m_wKindID = wKindID;
    m_wServerID = wServerID;
    m_cbRefusal = DOWNLOAD_REFUSED_NONE;
    lstrcpynW(m_szClientName, pszClientName != nullptr ? pszClientName : L"", static_cast<int>(std::size(m_szClientName)));
    lstrcpynW(m_szProcessName, pszProcessName != nullptr ? pszProcessName : L"",
              static_cast<int>(std::size(m_szProcessName)));
    m_cbStatus = DOWNLOAD_ITEM_CONNECT;
    NotifyOwner();

    // The program name comes from the server list: only a bare program name of the
    // characters a local name may hold goes into the address.
    WCHAR szCheck[MAX_PATH];
    if (!IsBareClientProgramName(m_szProcessName, std::size(m_szProcessName)) ||
        !LocalNameFromLocation(m_szProcessName, szCheck, static_cast<int>(std::size(szCheck))))
    {
        m_cbRefusal = DOWNLOAD_REFUSED_NAME;
        m_cbStatus = DOWNLOAD_ITEM_FAILED;
        NotifyOwner();
        return true;
    }
    CString strUrl;
    strUrl.Format(L"%s/Download/%s", CLobbyUnits::GetDownloadAddress().GetString(), m_szProcessName);
    if (!m_DownLoad.PerformDownLoad(strUrl, static_cast<IDownLoadSink*>(this)))
    {
        m_cbStatus = DOWNLOAD_ITEM_FAILED;
        NotifyOwner();
    }
    return true;
}

bool CDownloadItemWnd::StopDownload()
{
    if (GetSafeHwnd() != nullptr)
        DestroyWindow();
    m_DownLoad.CloseDownLoad();
    m_cbStatus = DOWNLOAD_ITEM_FAILED;
    // What came of a stopped download is never taken up again: a retry starts anew.
    CloseLocalFile(true);
    NotifyOwner();
    return true;
}

bool CDownloadItemWnd::OnDownLoadError(BYTE)
{
    CloseLocalFile(true);
    m_cbStatus = DOWNLOAD_ITEM_FAILED;
    NotifyOwner();
    return true;
}

bool CDownloadItemWnd::OnDownLoadStatus(BYTE cbStatusKind)
{
    if (cbStatusKind == DOWNLOAD_STATUS_BEGIN)
    {
        m_cbStatus = DOWNLOAD_ITEM_DOWNLOAD;
        NotifyOwner();
    }
    else if (cbStatusKind == DOWNLOAD_STATUS_COMPLETE)
    {
        m_cbStatus = DOWNLOAD_ITEM_INSTALL;
        if (!Install())
        {
            StopDownload();
            return false;
        }
        NotifyOwner();
    }
    return true;
}

bool CDownloadItemWnd::OnDataStream(const VOID* pData, WORD wDataSize)
{
    if (m_hLocalFile == INVALID_HANDLE_VALUE)
        return false;
    m_dwReceived += wDataSize;
    DWORD dwWritten = 0;
    if (!WriteFile(m_hLocalFile, pData, wDataSize, &dwWritten, nullptr) || dwWritten != wDataSize)
    {
        StopDownload();
        return false;
    }
    const DWORD dwNow = GetTickCount();
    const DWORD dwElapsed = dwNow - m_dwLastTick;
    if (dwElapsed >= kSpeedInterval)
    {
        m_dwSpeed = (m_dwReceived - m_dwLastReceived) / dwElapsed;
        m_dwLastReceived = m_dwReceived;
        m_dwLastTick = dwNow;
    }
    NotifyOwner();
    return true;
}

bool CDownloadItemWnd::OnDataInformation(DWORD dwTotalSize, LPCWSTR, LPCWSTR pszLocation)
{
    m_dwTotalSize += dwTotalSize;
    if (!CreateLocalFile(pszLocation))
    {
        StopDownload();
        return false;
    }
    NotifyOwner();
    return true;
}

bool CDownloadItemWnd::CreateLocalFile(LPCWSTR pszLocation)
{
    if (m_hLocalFile != INVALID_HANDLE_VALUE)
        return false;
    WCHAR szName[MAX_PATH];
    if (!LocalNameFromLocation(pszLocation, szName, static_cast<int>(std::size(szName))))
    {
        m_cbRefusal = DOWNLOAD_REFUSED_NAME;
        return false;
    }
    WCHAR szFolder[MAX_PATH];
    if (!GetDownloadFolder(szFolder, static_cast<int>(std::size(szFolder))))
        return false;
    const int n = _snwprintf(m_szLocalPath, std::size(m_szLocalPath), L"%s\\%s%s", szFolder, szName, kPartialEnding);
    if (n <= 0 || n >= static_cast<int>(std::size(m_szLocalPath)))
    {
        m_szLocalPath[0] = 0;
        return false;
    }
    CreateDirectoryW(szFolder, nullptr);
    m_hLocalFile = CreateFileW(m_szLocalPath, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (m_hLocalFile == INVALID_HANDLE_VALUE)
    {
        m_szLocalPath[0] = 0;
        return false;
    }
    return true;
}

void CDownloadItemWnd::CloseLocalFile(bool bDelete)
{
    if (m_hLocalFile != INVALID_HANDLE_VALUE)
    {
        CloseHandle(m_hLocalFile);
        m_hLocalFile = INVALID_HANDLE_VALUE;
        if (bDelete && m_szLocalPath[0] != 0)
            DeleteFileW(m_szLocalPath);
    }
    if (bDelete)
        m_szLocalPath[0] = 0;
}

bool CDownloadItemWnd::Install()
{
    if (m_hLocalFile == INVALID_HANDLE_VALUE || m_szLocalPath[0] == 0)
        return false;
    WCHAR szFinal[MAX_PATH];
    lstrcpynW(szFinal, m_szLocalPath, static_cast<int>(std::size(szFinal)));
    const size_t nLength = wcslen(szFinal);
    const size_t nEnding = wcslen(kPartialEnding);
    if (nLength <= nEnding)
        return false;
    szFinal[nLength - nEnding] = 0;
    CloseHandle(m_hLocalFile);
    m_hLocalFile = INVALID_HANDLE_VALUE;

    // Written beside and renamed over: an older installer stays until the new one is whole.
    if (!MoveFileExW(m_szLocalPath, szFinal, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
    {
        DeleteFileW(m_szLocalPath);
        m_szLocalPath[0] = 0;
        return false;
    }
    m_szLocalPath[0] = 0;

    // Nobody may change the file between its check and its start.
    HANDLE hLock = CreateFileW(szFinal, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (hLock == INVALID_HANDLE_VALUE)
    {
        DeleteFileW(szFinal);
        return false;
    }
    if (CheckInstallerTrust(szFinal) != InstallerTrust::Trusted)
    {
        CloseHandle(hLock);
        DeleteFileW(szFinal);
        m_cbRefusal = DOWNLOAD_REFUSED_SIGNATURE;
        return false;
    }

    // The window that watches the installer comes first: a started installer is always
    // watched.
    if (GetSafeHwnd() == nullptr && m_pOwner != nullptr && m_pOwner->GetSafeHwnd() != nullptr)
        Create(nullptr, L"", WS_CHILD, CRect(0, 0, 0, 0), m_pOwner, kWindowID);
    if (GetSafeHwnd() == nullptr)
    {
        CloseHandle(hLock);
        DeleteFileW(szFinal);
        return false;
    }

    // The lobby's own installer (kind 0) shows itself; a game's runs silently.
    WCHAR szCommand[MAX_PATH + 32];
    _snwprintf(szCommand, std::size(szCommand), m_wKindID != 0 ? L"\"%s\" /VERYSILENT" : L"\"%s\"", szFinal);
    szCommand[std::size(szCommand) - 1] = 0;
    STARTUPINFOW startup{sizeof(startup)};
    CloseProcess();
    const BOOL bStarted = CreateProcessW(szFinal, szCommand, nullptr, nullptr, FALSE, CREATE_DEFAULT_ERROR_MODE,
                                         nullptr, nullptr, &startup, &m_ProcessInfo);
    CloseHandle(hLock);
    if (!bStarted)
    {
        m_ProcessInfo = PROCESS_INFORMATION{};
        return false;
    }
    if (m_ProcessInfo.hThread != nullptr)
    {
        CloseHandle(m_ProcessInfo.hThread);
        m_ProcessInfo.hThread = nullptr;
    }

    SetTimer(IDT_INSTALL_WATCH, kInstallWatchElapse, nullptr);
    return true;
}

void CDownloadItemWnd::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != IDT_INSTALL_WATCH)
    {
        CWnd::OnTimer(nIDEvent);
        return;
    }
    if (m_ProcessInfo.hProcess == nullptr)
    {
        StopDownload();
        return;
    }
    if (WaitForSingleObject(m_ProcessInfo.hProcess, 0) == WAIT_TIMEOUT)
        return;
    CloseProcess();
    DestroyWindow();
    m_cbStatus = DOWNLOAD_ITEM_INSTALLED;
    NotifyOwner();
}

void CDownloadItemWnd::CloseProcess()
{
    if (m_ProcessInfo.hThread != nullptr)
        CloseHandle(m_ProcessInfo.hThread);
    if (m_ProcessInfo.hProcess != nullptr)
        CloseHandle(m_ProcessInfo.hProcess);
    m_ProcessInfo = PROCESS_INFORMATION{};
}

void CDownloadItemWnd::NotifyOwner()
{
    if (m_pOwner != nullptr && m_pOwner->GetSafeHwnd() != nullptr)
        m_pOwner->SendMessage(WM_DOWNLOAD_ITEM_STATUS, reinterpret_cast<WPARAM>(this), 0);
}
