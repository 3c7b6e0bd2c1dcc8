#include <windows.h>

#include "platform/keel/KivRegKey.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
// Each test program process gets its own application key, so parallel runs and
// the real product key are never touched.
class RegKeyTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_App = L"KeelTests-" + std::to_wstring(GetCurrentProcessId());
        ASSERT_TRUE(CKivRegKey::SetApplicationKey(m_App.c_str()));
        m_Root = L"Software\\" + m_App;
    }

    void TearDown() override
    {
        RegDeleteTreeW(HKEY_CURRENT_USER, m_Root.c_str());
        CKivRegKey::SetApplicationKey(L"VxGamePlatform");
    }

    bool RawExists(const std::wstring& below) const
    {
        HKEY key = nullptr;
        std::wstring path = below.empty() ? m_Root : m_Root + L"\\" + below;
        if (RegOpenKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
        RegCloseKey(key);
        return true;
    }

    std::wstring m_App;
    std::wstring m_Root;
};

TEST(RegKeyRoot, DefaultAndBadNames)
{
    EXPECT_STREQ(L"VxGamePlatform", CKivRegKey::GetApplicationKey());
    EXPECT_STREQ(L"Software\\VxGamePlatform", CKivRegKey::GetRootPath());
    for (LPCWSTR bad : {static_cast<LPCWSTR>(nullptr), L"", L"A\\B",
                        L"ThisNameIsFarTooLongForAnApplicationKeyAndMustBeRefusedByTheSetter1"})
        EXPECT_FALSE(CKivRegKey::SetApplicationKey(bad));
    EXPECT_STREQ(L"Software\\VxGamePlatform", CKivRegKey::GetRootPath());
}

TEST_F(RegKeyTest, OpensBelowTheRootAndCreatesOnlyWhenAsked)
{
    EXPECT_EQ(L"Software\\" + m_App, std::wstring(CKivRegKey::GetRootPath()));
    CKivRegKey key;
    EXPECT_FALSE(key.OpenRegKey(L"Option", false));
    EXPECT_FALSE(key.IsOpen());
    EXPECT_FALSE(RawExists(L"Option"));

    ASSERT_TRUE(key.OpenRegKey(L"Option", L"Match", true));
    EXPECT_TRUE(RawExists(L"Option\\Match"));
    EXPECT_TRUE(key.OpenRegKey(L"Option", false));

    ASSERT_TRUE(key.OpenRegKey(L"", true));
    EXPECT_TRUE(key.WriteString(L"InstallPath", L"C:\\游戏中心"));
    WCHAR raw[64] = {};
    DWORD bytes = sizeof(raw);
    ASSERT_EQ(ERROR_SUCCESS, RegGetValueW(HKEY_CURRENT_USER, m_Root.c_str(), L"InstallPath", RRF_RT_REG_SZ,
                                          nullptr, raw, &bytes));
    EXPECT_STREQ(L"C:\\游戏中心", raw);
}

TEST_F(RegKeyTest, ReopenMovesToTheNewKeyAndAFailedOpenLeavesItClosed)
{
    CKivRegKey key;
    ASSERT_TRUE(key.OpenRegKey(L"First", true));
    ASSERT_TRUE(key.OpenRegKey(L"Second", true));
    EXPECT_TRUE(key.WriteValue(L"Where", 2));
    ASSERT_TRUE(key.OpenRegKey(L"First", false));
    EXPECT_EQ(7u, key.GetValue(L"Where", 7));

    EXPECT_FALSE(key.OpenRegKey(L"Missing", false));
    EXPECT_FALSE(key.IsOpen());
    EXPECT_EQ(5u, key.GetValue(L"Where", 5));
    EXPECT_FALSE(key.WriteValue(L"Where", 1));
    EXPECT_FALSE(key.WriteString(L"Where", L"x"));
    EXPECT_EQ(nullptr, key.CreateItemKey(L"Child"));
}

TEST_F(RegKeyTest, ValuesOfTheWrongTypeGiveDefaults)
{
    CKivRegKey key;
    ASSERT_TRUE(key.OpenRegKey(L"UserInfo", true));
    EXPECT_TRUE(key.WriteValue(L"LastUserID", 0xFFFFFFFFu));
    EXPECT_TRUE(key.WriteString(L"Text", L"12"));
    EXPECT_EQ(0xFFFFFFFFu, key.GetValue(L"LastUserID", 3));
    EXPECT_EQ(3u, key.GetValue(L"Missing", 3));
    EXPECT_EQ(3u, key.GetValue(L"Text", 3));

    WCHAR buffer[8] = L"default";
    EXPECT_FALSE(key.GetString(L"LastUserID", buffer, 8));
    EXPECT_FALSE(key.GetString(L"Missing", buffer, 8));
    EXPECT_STREQ(L"default", buffer);
}

TEST_F(RegKeyTest, GetStringStaysWithinSize)
{
    CKivRegKey key;
    ASSERT_TRUE(key.OpenRegKey(L"Strings", true));
    ASSERT_TRUE(key.WriteString(L"Digits", L"0123456789"));
    // Written by another program without a terminator, and with an odd byte count.
    const WCHAR bare[] = {L'a', L'b', L'c'};
    ASSERT_EQ(ERROR_SUCCESS, RegSetValueExW(key, L"Bare", 0, REG_SZ, reinterpret_cast<const BYTE*>(bare), 6));
    ASSERT_EQ(ERROR_SUCCESS, RegSetValueExW(key, L"Odd", 0, REG_SZ, reinterpret_cast<const BYTE*>(bare), 5));

    struct Case
    {
        LPCWSTR name;
        WORD size;
        bool ok;
        LPCWSTR text;
    } cases[] = {
        {L"Digits", 1, true, L""},         {L"Digits", 5, true, L"0123"},
        {L"Digits", 10, true, L"012345678"}, {L"Digits", 11, true, L"0123456789"},
        {L"Digits", 64, true, L"0123456789"}, {L"Bare", 64, true, L"abc"},
        {L"Odd", 64, true, L"ab"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::PrintToString(c.size));
        WCHAR buffer[80];
        wmemset(buffer, L'#', 80);
        EXPECT_EQ(c.ok, key.GetString(c.name, buffer, c.size));
        EXPECT_EQ(std::wstring(c.text), std::wstring(buffer));
        for (size_t i = c.size; i < 80; ++i)
            ASSERT_EQ(L'#', buffer[i]) << "written past size at " << i;
    }
    WCHAR untouched[2] = {L'#', L'#'};
    EXPECT_FALSE(key.GetString(L"Digits", untouched, 0));
    EXPECT_EQ(L'#', untouched[0]);
}

TEST_F(RegKeyTest, EnumeratesAndHandsOutSubkeys)
{
    CKivRegKey users;
    ASSERT_TRUE(users.OpenRegKey(L"UserInfo", true));
    const std::vector<std::wstring> names = {L"1001", L"1002", L"AVeryLongUserKeyName"};
    for (const std::wstring& name : names)
    {
        HKEY child = users.CreateItemKey(name.c_str());
        ASSERT_NE(nullptr, child);
        RegCloseKey(child);
    }

    std::vector<std::wstring> seen;
    WCHAR buffer[16];
    for (DWORD index = 0; users.EnumItemString(index, buffer, 16); ++index)
    {
        ASSERT_LT(wcslen(buffer), 16u);
        seen.push_back(buffer);
    }
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ((std::vector<std::wstring>{L"1001", L"1002", L"AVeryLongUserKe"}), seen);

    EXPECT_EQ(nullptr, users.OpenItemKey(L"1003"));
    EXPECT_EQ(nullptr, users.OpenItemKey(L""));
    HKEY handle = users.OpenItemKey(L"1001");
    ASSERT_NE(nullptr, handle);
    {
        CKivRegKey user;
        EXPECT_EQ(handle, user.Attach(handle));
        EXPECT_TRUE(user.WriteValue(L"GameID", 42));
    }
    CKivRegKey again;
    ASSERT_TRUE(again.OpenRegKey(L"UserInfo", L"1001", false));
    EXPECT_EQ(42u, again.GetValue(L"GameID", 0));
}

TEST_F(RegKeyTest, RecurseDeleteRemovesTheWholeTree)
{
    CKivRegKey key;
    ASSERT_TRUE(key.OpenRegKey(L"Tree", L"a\\b\\c", true));
    ASSERT_TRUE(key.WriteValue(L"Deep", 1));
    ASSERT_TRUE(key.OpenRegKey(L"Tree", L"Sibling", true));
    ASSERT_TRUE(key.OpenRegKey(L"Keep", true));

    ASSERT_TRUE(key.OpenRegKey(L"", false));
    EXPECT_FALSE(key.RecurseDeleteKey(L""));
    EXPECT_FALSE(key.RecurseDeleteKey(nullptr));
    EXPECT_TRUE(RawExists(L""));
    EXPECT_FALSE(key.RecurseDeleteKey(L"NoSuchKey"));

    EXPECT_TRUE(key.RecurseDeleteKey(L"Tree"));
    EXPECT_FALSE(RawExists(L"Tree"));
    EXPECT_TRUE(RawExists(L"Keep"));
}
} // namespace
