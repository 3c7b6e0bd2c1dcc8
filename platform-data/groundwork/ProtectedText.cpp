#include <windows.h>
#include <wincrypt.h>

#include "platform-data/groundwork/ProtectedText.h"

#include <cstring>
#include <cwchar>
#include <vector>

namespace
{
void Clear(WCHAR* out, DWORD size)
{
    if (out != nullptr && size > 0) out[0] = L'\0';
}

// Wipes a block that held a secret before it goes back to the heap.
template <class T> void Wipe(std::vector<T>& block)
{
    if (!block.empty()) SecureZeroMemory(block.data(), block.size() * sizeof(T));
}
} // namespace

bool CProtectedText::Protect(LPCWSTR text, WCHAR* out, DWORD size)
{
    Clear(out, size);
    if (text == nullptr || out == nullptr || size == 0) return false;
    size_t length = wcslen(text);
    if (length == 0) return true;
    if (length > 0xFFFF) return false;

    DATA_BLOB plain = {DWORD(length * sizeof(WCHAR)), reinterpret_cast<BYTE*>(const_cast<LPWSTR>(text))};
    DATA_BLOB sealed = {};
    if (!CryptProtectData(&plain, nullptr, nullptr, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN, &sealed))
        return false;

    bool ok = false;
    const DWORD flags = CRYPT_STRING_BASE64 | CRYPT_STRING_NOCRLF;
    DWORD needed = 0;
    if (CryptBinaryToStringW(sealed.pbData, sealed.cbData, flags, nullptr, &needed) && needed > 0)
    {
        std::vector<WCHAR> base64(needed + 1, L'\0');
        DWORD written = needed;
        if (CryptBinaryToStringW(sealed.pbData, sealed.cbData, flags, base64.data(), &written))
        {
            size_t chars = wcsnlen(base64.data(), base64.size());
            if (chars > 0 && chars < size)
            {
                wmemcpy(out, base64.data(), chars);
                out[chars] = L'\0';
                ok = true;
            }
        }
    }
    LocalFree(sealed.pbData);
    return ok;
}

bool CProtectedText::Unprotect(LPCWSTR stored, WCHAR* out, DWORD size)
{
    Clear(out, size);
    if (stored == nullptr || out == nullptr || size == 0) return false;
    size_t length = wcsnlen(stored, MAX_STORED + 1);
    if (length == 0 || length > MAX_STORED) return false;

    DWORD bytes = 0;
    if (!CryptStringToBinaryW(stored, DWORD(length), CRYPT_STRING_BASE64, nullptr, &bytes, nullptr, nullptr) ||
        bytes == 0)
        return false;
    std::vector<BYTE> sealed(bytes);
    if (!CryptStringToBinaryW(stored, DWORD(length), CRYPT_STRING_BASE64, sealed.data(), &bytes, nullptr, nullptr))
        return false;

    DATA_BLOB in = {bytes, sealed.data()};
    DATA_BLOB plain = {};
    if (!CryptUnprotectData(&in, nullptr, nullptr, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN, &plain))
        return false;

    // Ours is whole UTF-16 units without a terminator; stop at a stray one anyway.
    std::vector<WCHAR> text(plain.cbData / sizeof(WCHAR) + 1, L'\0');
    if (plain.cbData >= sizeof(WCHAR)) memcpy(text.data(), plain.pbData, (plain.cbData / sizeof(WCHAR)) * sizeof(WCHAR));
    SecureZeroMemory(plain.pbData, plain.cbData);
    LocalFree(plain.pbData);

    size_t chars = wcsnlen(text.data(), text.size() - 1);
    if (chars > size - 1) chars = size - 1;
    wmemcpy(out, text.data(), chars);
    out[chars] = L'\0';
    Wipe(text);
    return true;
}
