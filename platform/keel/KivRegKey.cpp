#include <windows.h>

#include "platform/keel/KivRegKey.h"

#include <cwchar>
#include <string>
#include <vector>

namespace
{
constexpr size_t kMaxApplicationKey = 64;
constexpr REGSAM kAccess = KEY_READ | KEY_WRITE;

// Written once by the lobby before any key opens; later writers race nobody we know of.
WCHAR g_szApplicationKey[kMaxApplicationKey + 1] = L"VxGamePlatform";
WCHAR g_szRootPath[kMaxApplicationKey + 16] = L"Software\\VxGamePlatform";

// Appends one path part without doubled or trailing separators.
void AppendPart(std::wstring& path, LPCWSTR part)
{
    if (part == nullptr) return;
    std::wstring text(part);
    size_t first = text.find_first_not_of(L'\\');
    if (first == std::wstring::npos) return;
    size_t last = text.find_last_not_of(L'\\');
    path += L'\\';
    path.append(text, first, last - first + 1);
}

void CopyCut(WCHAR* buffer, WORD size, const WCHAR* text, size_t length)
{
    size_t count = length < size_t(size) - 1 ? length : size_t(size) - 1;
    wmemcpy(buffer, text, count);
    buffer[count] = L'\0';
}
} // namespace

CKivRegKey::CKivRegKey() : m_hKey(nullptr) {}

CKivRegKey::~CKivRegKey() { Close(); }

bool CKivRegKey::SetApplicationKey(LPCWSTR name)
{
    if (name == nullptr) return false;
    size_t length = wcslen(name);
    if (length == 0 || length > kMaxApplicationKey || wcschr(name, L'\\') != nullptr) return false;
    wcscpy(g_szApplicationKey, name);
    wcscpy(g_szRootPath, L"Software\\");
    wcscat(g_szRootPath, name);
    return true;
}

LPCWSTR CKivRegKey::GetApplicationKey() { return g_szApplicationKey; }

LPCWSTR CKivRegKey::GetRootPath() { return g_szRootPath; }

bool CKivRegKey::OpenRegKey(LPCWSTR item, bool create)
{
    std::wstring path(g_szRootPath);
    AppendPart(path, item);
    return OpenPath(path.c_str(), create);
}

bool CKivRegKey::OpenRegKey(LPCWSTR item, LPCWSTR name, bool create)
{
    std::wstring path(g_szRootPath);
    AppendPart(path, item);
    AppendPart(path, name);
    return OpenPath(path.c_str(), create);
}

bool CKivRegKey::OpenPath(LPCWSTR path, bool create)
{
    Close();
    HKEY key = nullptr;
    LONG result = create
        ? RegCreateKeyExW(HKEY_CURRENT_USER, path, 0, nullptr, REG_OPTION_NON_VOLATILE, kAccess,
                          nullptr, &key, nullptr)
        : RegOpenKeyExW(HKEY_CURRENT_USER, path, 0, kAccess, &key);
    if (result != ERROR_SUCCESS) return false;
    m_hKey = key;
    return true;
}

void CKivRegKey::Close()
{
    if (m_hKey != nullptr)
    {
        RegCloseKey(m_hKey);
        m_hKey = nullptr;
    }
}

HKEY CKivRegKey::Attach(HKEY key)
{
    if (key != m_hKey) Close();
    m_hKey = key;
    return key;
}

HKEY CKivRegKey::Detach()
{
    HKEY key = m_hKey;
    m_hKey = nullptr;
    return key;
}

DWORD CKivRegKey::GetValue(LPCWSTR name, DWORD defaultValue) const
{
    if (m_hKey == nullptr) return defaultValue;
    DWORD type = 0, value = 0, bytes = sizeof(value);
    LONG result = RegQueryValueExW(m_hKey, name, nullptr, &type, reinterpret_cast<BYTE*>(&value), &bytes);
    if (result != ERROR_SUCCESS || type != REG_DWORD || bytes != sizeof(value)) return defaultValue;
    return value;
}

bool CKivRegKey::WriteValue(LPCWSTR name, DWORD value)
{
    if (m_hKey == nullptr) return false;
    return RegSetValueExW(m_hKey, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value),
                          sizeof(value)) == ERROR_SUCCESS;
}

bool CKivRegKey::GetString(LPCWSTR name, WCHAR* buffer, WORD size) const
{
    if (m_hKey == nullptr || buffer == nullptr || size == 0) return false;
    // The value may grow between the size query and the read: ask again a few times.
    for (int attempt = 0; attempt < 4; ++attempt)
    {
        DWORD type = 0, bytes = 0;
        if (RegQueryValueExW(m_hKey, name, nullptr, &type, nullptr, &bytes) != ERROR_SUCCESS) return false;
        if (type != REG_SZ && type != REG_EXPAND_SZ) return false;
        // Stored texts need not be terminated, nor of even length.
        std::vector<WCHAR> text(bytes / sizeof(WCHAR) + 2, L'\0');
        DWORD got = bytes;
        LONG result = RegQueryValueExW(m_hKey, name, nullptr, &type, reinterpret_cast<BYTE*>(text.data()), &got);
        if (result == ERROR_MORE_DATA) continue;
        if (result != ERROR_SUCCESS || (type != REG_SZ && type != REG_EXPAND_SZ)) return false;
        size_t units = got / sizeof(WCHAR);
        CopyCut(buffer, size, text.data(), wcsnlen(text.data(), units));
        return true;
    }
    return false;
}

bool CKivRegKey::WriteString(LPCWSTR name, LPCWSTR text)
{
    if (m_hKey == nullptr) return false;
    if (text == nullptr) text = L"";
    DWORD bytes = DWORD((wcslen(text) + 1) * sizeof(WCHAR));
    return RegSetValueExW(m_hKey, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text), bytes) == ERROR_SUCCESS;
}

bool CKivRegKey::EnumItemString(DWORD index, WCHAR* buffer, WORD size) const
{
    if (m_hKey == nullptr || buffer == nullptr || size == 0) return false;
    WCHAR name[256]; // the longest key name the registry allows is 255
    DWORD length = ARRAYSIZE(name);
    if (RegEnumKeyExW(m_hKey, index, name, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
        return false;
    CopyCut(buffer, size, name, length);
    return true;
}

HKEY CKivRegKey::OpenItemKey(LPCWSTR name) const
{
    if (m_hKey == nullptr || name == nullptr || name[0] == L'\0') return nullptr;
    HKEY key = nullptr;
    if (RegOpenKeyExW(m_hKey, name, 0, kAccess, &key) != ERROR_SUCCESS) return nullptr;
    return key;
}

HKEY CKivRegKey::CreateItemKey(LPCWSTR name) const
{
    if (m_hKey == nullptr || name == nullptr || name[0] == L'\0') return nullptr;
    HKEY key = nullptr;
    if (RegCreateKeyExW(m_hKey, name, 0, nullptr, REG_OPTION_NON_VOLATILE, kAccess, nullptr, &key, nullptr) !=
        ERROR_SUCCESS)
        return nullptr;
    return key;
}

bool CKivRegKey::RecurseDeleteKey(LPCWSTR name)
{
    if (m_hKey == nullptr || name == nullptr || name[0] == L'\0') return false;
    return RegDeleteTreeW(m_hKey, name) == ERROR_SUCCESS;
}
