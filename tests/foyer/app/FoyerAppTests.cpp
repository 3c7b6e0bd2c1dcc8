// Foyer.exe as a real process: a second start raises the first and ends, a folder without
// the face control ends start-up silently after the updater's copy, the install path.
#include <windows.h>

#include <gtest/gtest.h>

#include "tests/support/Capture.h"
#include "tools/windriver/WinDriver.h"

#include <fstream>
#include <string>

namespace
{
constexpr UINT kLobbyEvent = 2024;

std::wstring ProgramFolder()
{
    WCHAR szPath[MAX_PATH];
    DWORD n = ::GetModuleFileNameW(nullptr, szPath, MAX_PATH);
    std::wstring path(szPath, n);
    return path.substr(0, path.find_last_of(L"\\/"));
}

WinDriver::WindowQuery LobbyOf(DWORD dwProcessId)
{
    WinDriver::WindowQuery query;
    query.strClass = L"VxFoyer";
    query.dwProcessId = dwProcessId;
    return query;
}

std::string ReadFile(const std::wstring& path)
{
    std::ifstream in(path.c_str(), std::ios::binary);
    if (!in)
        return "<missing>";
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFile(const std::wstring& path, const std::string& text)
{
    std::ofstream out(path.c_str(), std::ios::binary | std::ios::trunc);
    out << text;
}

TEST(FoyerApp, ASecondStartRaisesTheRunningLobbyAndEnds)
{
    WinDriver::CProcess first;
    ASSERT_TRUE(first.Start(ProgramFolder() + L"\\Foyer.exe")) << first.GetError().c_str();
    HWND hFrame = WinDriver::WaitForWindow(LobbyOf(first.GetProcessId()), 20000);
    ASSERT_NE(hFrame, nullptr);
    WinDriver::WindowInfo info = WinDriver::Describe(hFrame);
    EXPECT_EQ(info.strText, L"Quenby游戏中心");
    EXPECT_FALSE(info.bVisible);   // hidden until a user is logged on

    // Shown as after a logon, then minimised.
    ASSERT_TRUE(WinDriver::SendMsg(hFrame, kLobbyEvent, 1, 0, nullptr, 5000));
    EXPECT_TRUE(::IsWindowVisible(hFrame));
    KivTest::PumpMessages(300);
    WinDriver::SaveScreenshot(KivTest::ScreenshotFolder() + L"\\foyer_start.png", hFrame);
    ::ShowWindow(hFrame, SW_MINIMIZE);
    ASSERT_TRUE(::IsIconic(hFrame));

    // A setting the player changed since the first start: the second start must not
    // overwrite it with its own defaults as it ends.
    const LPCWSTR kInterface = L"Software\\VxGamePlatform\\Option\\Interface";
    const DWORD dwMarker = 123;
    ASSERT_EQ(::RegSetKeyValueW(HKEY_CURRENT_USER, kInterface, L"RenderColorH", REG_DWORD, &dwMarker, sizeof(dwMarker)),
              ERROR_SUCCESS);

    WinDriver::CProcess second;
    ASSERT_TRUE(second.Start(ProgramFolder() + L"\\Foyer.exe"));
    DWORD dwExit = 99;
    EXPECT_TRUE(second.Wait(20000, &dwExit));
    EXPECT_EQ(dwExit, 0u);
    DWORD dwStored = 0;
    DWORD cbStored = sizeof(dwStored);
    EXPECT_EQ(::RegGetValueW(HKEY_CURRENT_USER, kInterface, L"RenderColorH", RRF_RT_REG_DWORD, nullptr, &dwStored,
                             &cbStored),
              ERROR_SUCCESS);
    EXPECT_EQ(dwStored, dwMarker) << "the second start wrote its default settings";
    EXPECT_FALSE(::IsIconic(hFrame));
    EXPECT_TRUE(::IsWindowVisible(hFrame));
    EXPECT_EQ(WinDriver::FindTopWindows(LobbyOf(0)).size(), 1u);
    EXPECT_TRUE(first.IsRunning());

    // No user is logged on: closing asks nothing.
    ASSERT_TRUE(WinDriver::PostMsg(hFrame, WM_CLOSE, 0, 0));
    EXPECT_TRUE(first.Wait(20000, &dwExit));
    if (first.IsRunning())
        first.Terminate();
}

// A copy of the program in a folder of its own, without Facet.dll.
class FoyerCopy : public ::testing::Test
{
protected:
    std::wstring m_strFolder;

    void SetUp() override
    {
        WCHAR szTemp[MAX_PATH];
        ::GetTempPathW(MAX_PATH, szTemp);
        m_strFolder = std::wstring(szTemp) + L"kiv_foyer_" + std::to_wstring(::GetCurrentProcessId());
        ::CreateDirectoryW(m_strFolder.c_str(), nullptr);
        ::CreateDirectoryW((m_strFolder + L"\\DownLoad").c_str(), nullptr);
        static const LPCWSTR files[] = {L"Foyer.exe", L"Trellis.dll", L"Keel.dll", L"Groundwork.dll",
                                        L"Commonkit.dll", L"Veneer.dll", L"Pictor.dll", L"Rosterly.dll",
                                        L"Wirebox.dll", L"libstdc++-6.dll", L"libgcc_s_dw2-1.dll",
                                        L"libwinpthread-1.dll"};
        for (LPCWSTR file : files)
            ASSERT_TRUE(::CopyFileW((ProgramFolder() + L"\\" + file).c_str(), (m_strFolder + L"\\" + file).c_str(),
                                    FALSE))
                << file;
    }

    void TearDown() override
    {
        WIN32_FIND_DATAW data;
        for (LPCWSTR sub : {L"\\DownLoad\\", L"\\"})
        {
            std::wstring pattern = m_strFolder + sub + L"*";
            HANDLE hFind = ::FindFirstFileW(pattern.c_str(), &data);
            if (hFind == INVALID_HANDLE_VALUE)
                continue;
            do
                ::DeleteFileW((m_strFolder + sub + data.cFileName).c_str());
            while (::FindNextFileW(hFind, &data));
            ::FindClose(hFind);
        }
        ::RemoveDirectoryW((m_strFolder + L"\\DownLoad").c_str());
        ::RemoveDirectoryW(m_strFolder.c_str());
    }
};

TEST_F(FoyerCopy, WithoutTheFaceControlStartUpEndsSilentlyAfterTheUpdaterSwap)
{
    WriteFile(m_strFolder + L"\\Refresher.exe", "old updater");
    WriteFile(m_strFolder + L"\\DownLoad\\Refresher_.exe", "new updater");

    // Started from another current folder: the copy is found beside the program.
    WinDriver::CProcess lobby;
    ASSERT_TRUE(lobby.Start(m_strFolder + L"\\Foyer.exe", L"", ProgramFolder()));
    DWORD dwExit = 99;
    ASSERT_TRUE(lobby.Wait(20000, &dwExit));
    EXPECT_TRUE(WinDriver::FindTopWindows(LobbyOf(lobby.GetProcessId())).empty());
    EXPECT_EQ(ReadFile(m_strFolder + L"\\Refresher.exe"), "new updater");
    EXPECT_EQ(ReadFile(m_strFolder + L"\\DownLoad\\Refresher_.exe"), "new updater");

    // The install path names the folder the lobby ran from.
    HKEY hKey = nullptr;
    ASSERT_EQ(::RegOpenKeyExW(HKEY_CURRENT_USER, L"Software\\VxGamePlatform", 0, KEY_READ, &hKey), ERROR_SUCCESS);
    WCHAR szPath[MAX_PATH] = L"";
    DWORD cb = sizeof(szPath);
    EXPECT_EQ(::RegQueryValueExW(hKey, L"InstallPath", nullptr, nullptr, reinterpret_cast<BYTE*>(szPath), &cb),
              ERROR_SUCCESS);
    ::RegCloseKey(hKey);
    EXPECT_EQ(::lstrcmpiW(szPath, m_strFolder.c_str()), 0) << szPath;
}
} // namespace
