// Foyer.exe as a real process: a second start raises the first and ends, a folder without
// the face control ends start-up silently after the updater's copy, the install path.
#include <windows.h>

#include <gtest/gtest.h>

#include "tests/foyer/app/FoyerCopy.h"
#include "tests/support/Capture.h"
#include "tools/windriver/WinDriver.h"

#include <fstream>
#include <string>

namespace
{
constexpr UINT kLobbyEvent = 2024;

using FoyerTest::ProgramFolder;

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
    FoyerTest::CFoyerCopy m_Copy;
    std::wstring m_strFolder;

    void SetUp() override
    {
        std::wstring failed;
        ASSERT_TRUE(m_Copy.Create(L"kiv_foyer_", false, &failed)) << std::string(failed.begin(), failed.end());
        m_strFolder = m_Copy.Folder();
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
