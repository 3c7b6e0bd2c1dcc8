#include <windows.h>

#include "lobby/shell/StartupSteps.h"

#include "platform/keel/KivRegKey.h"

#include <string>

namespace StartupSteps
{
namespace
{
// Whether this thread holds the start-up mutex (an abandoned one counts as taken over).
bool g_bMutexOwned = false;
} // namespace

bool SwapUpdaterCopy(LPCWSTR pszFolder)
{
    if (pszFolder == nullptr || pszFolder[0] == 0)
        return false;
    std::wstring folder(pszFolder);
    if (folder.back() != L'\\' && folder.back() != L'/')
        folder += L'\\';
    std::wstring source = folder + L"DownLoad\\Refresher_.exe";
    std::wstring target = folder + L"Refresher.exe";
    // Only an existing file that can be read counts as a new copy.
    HANDLE hFile = ::CreateFileW(source.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                 FILE_ATTRIBUTE_NORMAL, nullptr);
    if (hFile == INVALID_HANDLE_VALUE)
        return false;
    ::CloseHandle(hFile);
    return ::CopyFileW(source.c_str(), target.c_str(), FALSE) != FALSE;
}

bool ActivateRunningLobby()
{
    HWND hWnd = ::FindWindowW(kLobbyClass, nullptr);
    if (hWnd == nullptr)
        return false;
    if (::IsIconic(hWnd))
        ::ShowWindow(hWnd, SW_RESTORE);
    ::SetActiveWindow(hWnd);
    ::BringWindowToTop(hWnd);
    ::SetForegroundWindow(hWnd);
    return true;
}

bool IsLobbyRunning(HANDLE& hStartupMutex)
{
    bool bRunning = false;
    hStartupMutex = ::CreateMutexW(nullptr, FALSE, kLobbyClass);
    g_bMutexOwned = false;
    if (hStartupMutex == nullptr)
        bRunning = true;
    else if (::WaitForSingleObject(hStartupMutex, 0) == WAIT_TIMEOUT)
        bRunning = true;
    else
        g_bMutexOwned = true;
    if (ActivateRunningLobby())
        bRunning = true;
    return bRunning;
}

void EndStartup(HANDLE& hStartupMutex)
{
    if (hStartupMutex == nullptr)
        return;
    if (g_bMutexOwned)
        ::ReleaseMutex(hStartupMutex);
    g_bMutexOwned = false;
    ::CloseHandle(hStartupMutex);
    hStartupMutex = nullptr;
}

bool WriteInstallPath(LPCWSTR pszWorkDirectory)
{
    CKivRegKey key;
    if (!key.OpenRegKey(L"", true))
        return false;
    return key.WriteString(L"InstallPath", pszWorkDirectory);
}
} // namespace StartupSteps
