// Start-up steps that act on the machine: the updater's self-swap, the single-instance
// check (mutex and window class) and the install path.
#include <windows.h>

#include <gtest/gtest.h>

#include "lobby/shell/StartupSteps.h"
#include "platform/keel/KivRegKey.h"

#include <fstream>
#include <string>
#include <thread>

namespace
{
std::wstring MakeTempFolder(LPCWSTR pszName)
{
    WCHAR szTemp[MAX_PATH];
    ::GetTempPathW(MAX_PATH, szTemp);
    std::wstring folder = std::wstring(szTemp) + pszName + std::to_wstring(::GetCurrentProcessId());
    ::CreateDirectoryW(folder.c_str(), nullptr);
    ::CreateDirectoryW((folder + L"\\DownLoad").c_str(), nullptr);
    return folder;
}

void WriteFile(const std::wstring& path, const std::string& text)
{
    std::ofstream out(path.c_str(), std::ios::binary | std::ios::trunc);
    out << text;
}

std::string ReadFile(const std::wstring& path)
{
    std::ifstream in(path.c_str(), std::ios::binary);
    if (!in)
        return "<missing>";
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void RemoveFolder(const std::wstring& folder)
{
    ::DeleteFileW((folder + L"\\DownLoad\\Refresher_.exe").c_str());
    ::DeleteFileW((folder + L"\\Refresher.exe").c_str());
    ::RemoveDirectoryW((folder + L"\\DownLoad").c_str());
    ::RemoveDirectoryW(folder.c_str());
}

TEST(StartupSteps, UpdaterCopyReplacesTheOldOneOnlyWhenThere)
{
    std::wstring folder = MakeTempFolder(L"kiv_swap_");
    std::wstring oldCopy = folder + L"\\Refresher.exe";
    std::wstring newCopy = folder + L"\\DownLoad\\Refresher_.exe";

    WriteFile(oldCopy, "old");
    EXPECT_FALSE(StartupSteps::SwapUpdaterCopy(folder.c_str()));
    EXPECT_EQ(ReadFile(oldCopy), "old");

    WriteFile(newCopy, "new");
    EXPECT_TRUE(StartupSteps::SwapUpdaterCopy(folder.c_str()));
    EXPECT_EQ(ReadFile(oldCopy), "new");
    EXPECT_EQ(ReadFile(newCopy), "new");   // the new copy stays

    // No old copy at all: the new one is copied in; a trailing separator is fine.
    ::DeleteFileW(oldCopy.c_str());
    EXPECT_TRUE(StartupSteps::SwapUpdaterCopy((folder + L"\\").c_str()));
    EXPECT_EQ(ReadFile(oldCopy), "new");

    // A new copy that cannot be read (opened without sharing) is left alone.
    WriteFile(oldCopy, "old");
    HANDLE hLock = ::CreateFileW(newCopy.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(hLock, INVALID_HANDLE_VALUE);
    EXPECT_FALSE(StartupSteps::SwapUpdaterCopy(folder.c_str()));
    ::CloseHandle(hLock);
    EXPECT_EQ(ReadFile(oldCopy), "old");

    EXPECT_FALSE(StartupSteps::SwapUpdaterCopy(L""));
    EXPECT_FALSE(StartupSteps::SwapUpdaterCopy(nullptr));
    RemoveFolder(folder);
}

TEST(StartupSteps, AStartingLobbyHoldsTheMutex)
{
    // Another start-up (a thread here: mutexes belong to threads) holds the mutex.
    HANDLE hHeld = nullptr;
    HANDLE hGo = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
    HANDLE hDone = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
    std::thread other([&] {
        HANDLE hMutex = nullptr;
        EXPECT_FALSE(StartupSteps::IsLobbyRunning(hMutex));
        hHeld = hMutex;
        ::SetEvent(hGo);
        ::WaitForSingleObject(hDone, 10000);
        StartupSteps::EndStartup(hMutex);
        EXPECT_EQ(hMutex, nullptr);
    });
    ASSERT_EQ(::WaitForSingleObject(hGo, 10000), WAIT_OBJECT_0);
    ASSERT_NE(hHeld, nullptr);

    HANDLE hMine = nullptr;
    EXPECT_TRUE(StartupSteps::IsLobbyRunning(hMine));
    StartupSteps::EndStartup(hMine);

    ::SetEvent(hDone);
    other.join();
    // Once that start-up ended, the next one goes ahead.
    EXPECT_FALSE(StartupSteps::IsLobbyRunning(hMine));
    StartupSteps::EndStartup(hMine);
    ::CloseHandle(hGo);
    ::CloseHandle(hDone);
}

TEST(StartupSteps, ARunningLobbyIsRestoredAndRaised)
{
    WNDCLASSW wc{};
    wc.lpfnWndProc = ::DefWindowProcW;
    wc.hInstance = ::GetModuleHandleW(nullptr);
    wc.lpszClassName = StartupSteps::kLobbyClass;
    ::RegisterClassW(&wc);
    HWND hLobby = ::CreateWindowExW(0, StartupSteps::kLobbyClass, L"lobby", WS_OVERLAPPEDWINDOW, 10, 10, 300, 200,
                                    nullptr, nullptr, wc.hInstance, nullptr);
    ASSERT_NE(hLobby, nullptr);
    ::ShowWindow(hLobby, SW_SHOWMINIMIZED);
    ASSERT_TRUE(::IsIconic(hLobby));

    HANDLE hMutex = nullptr;
    EXPECT_TRUE(StartupSteps::IsLobbyRunning(hMutex));
    StartupSteps::EndStartup(hMutex);
    EXPECT_FALSE(::IsIconic(hLobby));
    EXPECT_TRUE(::IsWindowVisible(hLobby));

    ::DestroyWindow(hLobby);
    EXPECT_FALSE(StartupSteps::ActivateRunningLobby());
    ::UnregisterClassW(StartupSteps::kLobbyClass, wc.hInstance);
}

TEST(StartupSteps, InstallPathIsWrittenUnderTheProductKey)
{
    CKivRegKey::SetApplicationKey(L"KivTest\\StartupSteps");
    ASSERT_TRUE(StartupSteps::WriteInstallPath(L"C:\\游戏中心"));
    CKivRegKey key;
    ASSERT_TRUE(key.OpenRegKey(L"", false));
    WCHAR szValue[MAX_PATH] = L"";
    EXPECT_TRUE(key.GetString(L"InstallPath", szValue, MAX_PATH));
    EXPECT_STREQ(szValue, L"C:\\游戏中心");
    ::RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\KivTest\\StartupSteps");
}
} // namespace
