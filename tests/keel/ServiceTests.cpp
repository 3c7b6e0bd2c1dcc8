#include <windows.h>

#include "platform/keel/KivService.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <string>

namespace
{
std::wstring ProgramFolder()
{
    WCHAR name[MAX_PATH];
    DWORD length = GetModuleFileNameW(nullptr, name, MAX_PATH);
    std::wstring path(name, length);
    return path.substr(0, path.find_last_of(L'\\'));
}

TEST(Service, WorkDirectoryIsTheProgramFolder)
{
    const std::wstring folder = ProgramFolder();
    WCHAR path[MAX_PATH];
    ASSERT_TRUE(CKivService::GetWorkDirectory(path, MAX_PATH));
    EXPECT_EQ(folder, std::wstring(path));
    EXPECT_NE(L'\\', folder.back());

    WCHAR exact[MAX_PATH + 1];
    wmemset(exact, L'#', MAX_PATH + 1);
    EXPECT_TRUE(CKivService::GetWorkDirectory(exact, WORD(folder.size() + 1)));
    EXPECT_EQ(folder, std::wstring(exact));
    wmemset(exact, L'#', MAX_PATH + 1);
    EXPECT_FALSE(CKivService::GetWorkDirectory(exact, WORD(folder.size())));
    EXPECT_EQ(L'\0', exact[0]);
    EXPECT_EQ(L'#', exact[folder.size()]);
}

TEST(Service, MachineIdIsStable32HexDigits)
{
    WCHAR first[40], second[40];
    wmemset(first, L'#', 40);
    ASSERT_TRUE(CKivService::GetMachineIDEx(first));
    ASSERT_TRUE(CKivService::GetMachineIDEx(second));
    std::wstring id(first);
    EXPECT_EQ(32u, id.size());
    EXPECT_EQ(std::wstring::npos, id.find_first_not_of(L"0123456789ABCDEF"));
    EXPECT_EQ(id, std::wstring(second));
    EXPECT_EQ(L'#', first[33]);
}

class ModuleVersionTest : public testing::Test
{
protected:
    void SetUp() override
    {
        WCHAR folder[MAX_PATH];
        ASSERT_NE(0u, GetTempPathW(MAX_PATH, folder));
        m_Text = std::wstring(folder) + L"KeelTests-" + std::to_wstring(GetCurrentProcessId()) + L".exe";
        HANDLE file = CreateFileW(m_Text.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        ASSERT_NE(INVALID_HANDLE_VALUE, file);
        DWORD written = 0;
        WriteFile(file, "MZ not really a program", 23, &written, nullptr);
        CloseHandle(file);
    }
    void TearDown() override { DeleteFileW(m_Text.c_str()); }

    std::wstring m_Text;
};

TEST_F(ModuleVersionTest, ReadsFileVersionOrGivesZero)
{
    WCHAR self[MAX_PATH];
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    struct Case
    {
        std::wstring file;
        bool ok;
        DWORD version;
    } cases[] = {
        {L"KeelTests.exe", true, 0x06060003},
        {self, true, 0x06060003},
        {L"NoSuchClient.exe", false, 0},
        {m_Text, false, 0},
        {L"", false, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::PrintToString(c.file));
        DWORD version = 0xDEADBEEF;
        EXPECT_EQ(c.ok, CKivService::GetModuleVersion(c.file.c_str(), version));
        EXPECT_EQ(c.version, version);
    }
    DWORD version = 1;
    EXPECT_FALSE(CKivService::GetModuleVersion(nullptr, version));
    EXPECT_EQ(0u, version);
}

TEST(Service, ClipboardHoldsTheText)
{
    const std::wstring text = L"我在游戏中心的用户ID为 12345 昵称为 测试";
    ASSERT_TRUE(CKivService::SetClipboardString(text.c_str()));
    ASSERT_TRUE(OpenClipboard(nullptr));
    HANDLE data = GetClipboardData(CF_UNICODETEXT);
    std::wstring got;
    if (data != nullptr)
    {
        got = static_cast<LPCWSTR>(GlobalLock(data));
        GlobalUnlock(data);
    }
    CloseClipboard();
    EXPECT_EQ(text, got);
    EXPECT_FALSE(CKivService::SetClipboardString(nullptr));
}

class HotKeyTest : public testing::Test
{
protected:
    void SetUp() override
    {
        for (HWND& window : m_Windows)
        {
            window = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
            ASSERT_NE(nullptr, window);
        }
    }
    void TearDown() override
    {
        for (HWND window : m_Windows)
            if (window != nullptr) DestroyWindow(window);
    }
    HWND m_Windows[2] = {};
};

TEST_F(HotKeyTest, ConvertsControlFlagsOrFailsCleanly)
{
    const WORD hotKey = MAKEWORD(VK_F9, HOTKEYF_CONTROL | HOTKEYF_ALT | HOTKEYF_SHIFT);
    EXPECT_FALSE(CKivService::RegisterHotKey(m_Windows[0], 256, MAKEWORD(0, HOTKEYF_CONTROL)));
    if (!CKivService::RegisterHotKey(m_Windows[0], 256, hotKey))
        GTEST_SKIP() << "hot key refused here, error " << GetLastError();

    // Taken with exactly the MOD_ flags the control's flags stand for, and no others.
    EXPECT_FALSE(RegisterHotKey(m_Windows[1], 257, MOD_CONTROL | MOD_ALT | MOD_SHIFT, VK_F9));
    if (RegisterHotKey(m_Windows[1], 258, MOD_CONTROL | MOD_ALT, VK_F9)) UnregisterHotKey(m_Windows[1], 258);
    else ADD_FAILURE() << "a different combination was taken too";
    EXPECT_TRUE(UnregisterHotKey(m_Windows[0], 256));
}
} // namespace
