#include <windows.h>
#include <commctrl.h>
#include <winver.h>

#include "platform/keel/KivService.h"
#include "platform/keel/KivEncrypt.h"

#include <cwchar>
#include <string>
#include <vector>

namespace
{
bool ModuleFileName(std::wstring& name)
{
    std::vector<WCHAR> buffer(MAX_PATH);
    for (;;)
    {
        DWORD length = GetModuleFileNameW(nullptr, buffer.data(), DWORD(buffer.size()));
        if (length == 0) return false;
        if (length < buffer.size())
        {
            name.assign(buffer.data(), length);
            return true;
        }
        if (buffer.size() >= 32768) return false;
        buffer.resize(buffer.size() * 2);
    }
}

bool IsAbsolutePath(LPCWSTR path)
{
    if (path[0] == L'\\' || path[0] == L'/') return true;
    return path[0] != L'\0' && path[1] == L':';
}

bool ReadMachineGuid(std::wstring& guid)
{
    // A 32-bit program on 64-bit Windows would otherwise see the WOW64 view, which
    // lacks the value.
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Microsoft\\Cryptography", 0,
                      KEY_QUERY_VALUE | KEY_WOW64_64KEY, &key) != ERROR_SUCCESS)
        return false;
    WCHAR value[128] = {};
    DWORD type = 0, bytes = sizeof(value) - sizeof(WCHAR);
    LONG result = RegQueryValueExW(key, L"MachineGuid", nullptr, &type, reinterpret_cast<BYTE*>(value), &bytes);
    RegCloseKey(key);
    if (result != ERROR_SUCCESS || type != REG_SZ) return false;
    guid.assign(value, wcsnlen(value, bytes / sizeof(WCHAR)));
    return !guid.empty();
}

std::wstring VolumeAndComputer()
{
    std::wstring source;
    WCHAR system[MAX_PATH] = {};
    DWORD serial = 0;
    if (GetSystemDirectoryW(system, MAX_PATH) >= 3)
    {
        system[3] = L'\0'; // "C:\"
        GetVolumeInformationW(system, nullptr, 0, &serial, nullptr, nullptr, nullptr, 0);
    }
    WCHAR text[16];
    swprintf(text, 16, L"%08lX", static_cast<unsigned long>(serial));
    source = text;
    WCHAR computer[MAX_COMPUTERNAME_LENGTH + 1] = {};
    DWORD length = ARRAYSIZE(computer);
    if (GetComputerNameW(computer, &length)) source.append(L"|").append(computer, length);
    return source;
}

BYTE VersionPart(DWORD part)
{
    return part > 0xFF ? BYTE(0xFF) : BYTE(part);
}
} // namespace

bool CKivService::GetWorkDirectory(WCHAR* path, WORD size)
{
    if (path == nullptr || size == 0) return false;
    path[0] = L'\0';
    std::wstring name;
    if (!ModuleFileName(name)) return false;
    size_t slash = name.find_last_of(L"\\/");
    if (slash == std::wstring::npos) return false;
    name.resize(slash);
    if (name.size() + 1 > size) return false;
    wmemcpy(path, name.c_str(), name.size() + 1);
    return true;
}

bool CKivService::GetMachineIDEx(WCHAR id[33])
{
    if (id == nullptr) return false;
    id[0] = L'\0';
    std::wstring source;
    if (ReadMachineGuid(source)) source.insert(0, L"guid|");
    else source = L"volume|" + VolumeAndComputer();
    return CKivEncrypt::MD5Encrypt(source.c_str(), id);
}

bool CKivService::GetModuleVersion(LPCWSTR file, DWORD& version)
{
    version = 0;
    if (file == nullptr || file[0] == L'\0') return false;
    std::wstring path;
    if (IsAbsolutePath(file))
    {
        path = file;
    }
    else
    {
        WCHAR folder[MAX_PATH];
        if (!GetWorkDirectory(folder, MAX_PATH)) return false;
        path.assign(folder).append(L"\\").append(file);
    }

    DWORD ignored = 0;
    DWORD bytes = GetFileVersionInfoSizeW(path.c_str(), &ignored);
    if (bytes == 0) return false;
    std::vector<BYTE> data(bytes);
    if (!GetFileVersionInfoW(path.c_str(), 0, bytes, data.data())) return false;
    VS_FIXEDFILEINFO* info = nullptr;
    UINT infoBytes = 0;
    if (!VerQueryValueW(data.data(), L"\\", reinterpret_cast<void**>(&info), &infoBytes) || info == nullptr ||
        infoBytes < sizeof(VS_FIXEDFILEINFO) || info->dwSignature != VS_FFI_SIGNATURE)
        return false;

    version = DWORD(VersionPart(HIWORD(info->dwFileVersionMS))) << 24 |
              DWORD(VersionPart(LOWORD(info->dwFileVersionMS))) << 16 |
              DWORD(VersionPart(HIWORD(info->dwFileVersionLS))) << 8 |
              DWORD(VersionPart(LOWORD(info->dwFileVersionLS)));
    return true;
}

bool CKivService::RegisterHotKey(HWND window, int id, WORD hotKey)
{
    UINT key = LOBYTE(hotKey);
    BYTE flags = HIBYTE(hotKey);
    if (key == 0) return false;
    UINT modifiers = 0;
    if (flags & HOTKEYF_SHIFT) modifiers |= MOD_SHIFT;
    if (flags & HOTKEYF_CONTROL) modifiers |= MOD_CONTROL;
    if (flags & HOTKEYF_ALT) modifiers |= MOD_ALT;
    return ::RegisterHotKey(window, id, modifiers, key) != FALSE;
}

bool CKivService::SetClipboardString(LPCWSTR text)
{
    if (text == nullptr) return false;
    size_t bytes = (wcslen(text) + 1) * sizeof(WCHAR);
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
    if (memory == nullptr) return false;
    void* target = GlobalLock(memory);
    if (target == nullptr)
    {
        GlobalFree(memory);
        return false;
    }
    memcpy(target, text, bytes);
    GlobalUnlock(memory);

    // The clipboard needs an owner window: opened without one, EmptyClipboard leaves it
    // ownerless and Windows then refuses SetClipboardData. A message-only window serves; the
    // text stays on the clipboard after it is gone.
    HWND owner = CreateWindowExW(0, L"STATIC", nullptr, 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
    // Another program may hold the clipboard for a moment.
    bool opened = false;
    for (int attempt = 0; attempt < 10 && !opened; ++attempt)
    {
        opened = OpenClipboard(owner) != FALSE;
        if (!opened) Sleep(10);
    }
    if (!opened)
    {
        GlobalFree(memory);
        if (owner) DestroyWindow(owner);
        return false;
    }
    bool ok = EmptyClipboard() && SetClipboardData(CF_UNICODETEXT, memory) != nullptr;
    CloseClipboard();
    if (!ok) GlobalFree(memory); // the clipboard owns it only when SetClipboardData took it
    if (owner) DestroyWindow(owner);
    return ok;
}
