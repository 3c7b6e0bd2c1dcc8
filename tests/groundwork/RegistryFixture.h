// A product key of this test process's own below HKCU\Software, removed afterwards,
// so parallel runs and the real product key are never touched.
#pragma once

#include <windows.h>

#include "platform/keel/KivRegKey.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

class ProductKeyTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_App = L"GroundworkTests-" + std::to_wstring(GetCurrentProcessId());
        ASSERT_TRUE(CKivRegKey::SetApplicationKey(m_App.c_str()));
        m_Root = L"Software\\" + m_App;
        RegDeleteTreeW(HKEY_CURRENT_USER, m_Root.c_str());
    }

    void TearDown() override
    {
        RegDeleteTreeW(HKEY_CURRENT_USER, m_Root.c_str());
        CKivRegKey::SetApplicationKey(L"VxGamePlatform");
    }

    std::wstring Path(LPCWSTR below) const { return below && *below ? m_Root + L"\\" + below : m_Root; }

    void PutRaw(LPCWSTR below, LPCWSTR name, DWORD type, const void* data, DWORD bytes)
    {
        HKEY key = nullptr;
        ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExW(HKEY_CURRENT_USER, Path(below).c_str(), 0, nullptr, 0,
                                                 KEY_WRITE, nullptr, &key, nullptr));
        EXPECT_EQ(ERROR_SUCCESS, RegSetValueExW(key, name, 0, type, static_cast<const BYTE*>(data), bytes));
        RegCloseKey(key);
    }

    void PutDword(LPCWSTR below, LPCWSTR name, DWORD value) { PutRaw(below, name, REG_DWORD, &value, sizeof(value)); }

    void PutString(LPCWSTR below, LPCWSTR name, const std::wstring& text)
    {
        PutRaw(below, name, REG_SZ, text.c_str(), DWORD((text.size() + 1) * sizeof(WCHAR)));
    }

    bool GetDword(LPCWSTR below, LPCWSTR name, DWORD& value) const
    {
        DWORD bytes = sizeof(value);
        return RegGetValueW(HKEY_CURRENT_USER, Path(below).c_str(), name, RRF_RT_REG_DWORD, nullptr, &value,
                            &bytes) == ERROR_SUCCESS;
    }

    bool GetString(LPCWSTR below, LPCWSTR name, std::wstring& text) const
    {
        DWORD bytes = 0;
        if (RegGetValueW(HKEY_CURRENT_USER, Path(below).c_str(), name, RRF_RT_REG_SZ, nullptr, nullptr, &bytes) !=
            ERROR_SUCCESS)
            return false;
        std::vector<WCHAR> buffer(bytes / sizeof(WCHAR) + 1, L'\0');
        if (RegGetValueW(HKEY_CURRENT_USER, Path(below).c_str(), name, RRF_RT_REG_SZ, nullptr, buffer.data(),
                         &bytes) != ERROR_SUCCESS)
            return false;
        text = buffer.data();
        return true;
    }

    bool KeyExists(LPCWSTR below) const
    {
        HKEY key = nullptr;
        if (RegOpenKeyExW(HKEY_CURRENT_USER, Path(below).c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
        RegCloseKey(key);
        return true;
    }

    // Names of the values and subkeys directly below a key.
    std::vector<std::wstring> Children(LPCWSTR below, bool keys) const
    {
        std::vector<std::wstring> names;
        HKEY key = nullptr;
        if (RegOpenKeyExW(HKEY_CURRENT_USER, Path(below).c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return names;
        for (DWORD i = 0;; ++i)
        {
            WCHAR name[256];
            DWORD length = ARRAYSIZE(name);
            LONG result = keys ? RegEnumKeyExW(key, i, name, &length, nullptr, nullptr, nullptr, nullptr)
                               : RegEnumValueW(key, i, name, &length, nullptr, nullptr, nullptr, nullptr);
            if (result != ERROR_SUCCESS) break;
            names.emplace_back(name, length);
        }
        RegCloseKey(key);
        return names;
    }

    std::wstring m_App;
    std::wstring m_Root;
};
