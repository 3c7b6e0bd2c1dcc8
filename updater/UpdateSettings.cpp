#include <windows.h>

#include "updater/UpdateSettings.h"

#include "updater/ManifestSignature.h"

namespace {

// The value as text; false when it is missing or no text.
bool ReadText(HKEY hRoot, LPCWSTR pszName, std::wstring& value)
{
    WCHAR szValue[4096];
    DWORD dwSize = sizeof(szValue) - sizeof(WCHAR), dwType = 0;
    if (RegGetValueW(hRoot, UPDATER_SETTINGS_PATH, pszName, RRF_RT_REG_SZ, &dwType, szValue, &dwSize) != ERROR_SUCCESS)
        return false;
    value = szValue;
    return true;
}

} // namespace

std::wstring GetManifestAddressSetting()
{
    std::wstring value;
    return ReadText(HKEY_CURRENT_USER, L"ManifestUrl", value) ? value : UPDATER_DEFAULT_MANIFEST_URL;
}

std::wstring GetPublisherKeySetting()
{
    std::wstring value;
    return ReadText(HKEY_LOCAL_MACHINE, L"PublisherKey", value) && !value.empty() ? value : GetBuiltInPublisherKey();
}
