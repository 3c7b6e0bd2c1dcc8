// A key below the product root HKEY_CURRENT_USER\Software\<application key>.
#pragma once

#include "platform/keel/KeelApi.h"

class KEEL_API CKivRegKey
{
public:
    CKivRegKey();
    ~CKivRegKey();

    CKivRegKey(const CKivRegKey&) = delete;
    CKivRegKey& operator=(const CKivRegKey&) = delete;

    // The application key name below HKCU\Software (default "VxGamePlatform").
    // Refused (false) when empty, longer than 64 characters or containing a backslash.
    // Set it before the first key is opened: keys already open keep their place.
    static bool SetApplicationKey(LPCWSTR name);
    static LPCWSTR GetApplicationKey();
    // "Software\<application key>", relative to HKEY_CURRENT_USER.
    static LPCWSTR GetRootPath();

    // Opens (with create: makes when missing) the key "item" below the root; an
    // empty or null item opens the root itself. Any key held before is closed first.
    bool OpenRegKey(LPCWSTR item, bool create);
    // Opens "item\name" below the root.
    bool OpenRegKey(LPCWSTR item, LPCWSTR name, bool create);
    void Close();

    bool IsOpen() const { return m_hKey != nullptr; }
    HKEY GetKey() const { return m_hKey; }
    operator HKEY() const { return m_hKey; }

    // Takes ownership of key (closing the one held before) and returns it.
    HKEY Attach(HKEY key);
    // Gives up ownership without closing.
    HKEY Detach();

    // The stored REG_DWORD, or defaultValue when the key is closed or the value
    // is missing or of another type.
    DWORD GetValue(LPCWSTR name, DWORD defaultValue) const;
    bool WriteValue(LPCWSTR name, DWORD value);

    // Copies a REG_SZ/REG_EXPAND_SZ value (not expanded) into buffer, cut to
    // size - 1 characters and always terminated. On false (missing, not a text,
    // size 0) the buffer is left as it was, so the caller's default stays.
    bool GetString(LPCWSTR name, WCHAR* buffer, WORD size) const;
    bool WriteString(LPCWSTR name, LPCWSTR text);

    // Name of the index-th subkey, cut to size - 1 characters; false past the last.
    bool EnumItemString(DWORD index, WCHAR* buffer, WORD size) const;

    // Handles of a subkey of the open key; the caller owns them (Attach or
    // RegCloseKey). Null on failure.
    HKEY OpenItemKey(LPCWSTR name) const;
    HKEY CreateItemKey(LPCWSTR name) const;

    // Deletes the subkey name of the open key with everything below it.
    // An empty name is refused: it would mean the open key itself.
    bool RecurseDeleteKey(LPCWSTR name);

private:
    bool OpenPath(LPCWSTR path, bool create);

    HKEY m_hKey;
};
