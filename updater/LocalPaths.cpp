#include <windows.h>

#include "updater/LocalPaths.h"

#include <cwctype>

namespace {

bool IsDeviceName(const std::wstring& part)
{
    // The name before the first dot decides: "nul.txt" is the device too.
    std::wstring stem = part.substr(0, part.find(L'.'));
    while (!stem.empty() && stem.back() == L' ')
        stem.pop_back();
    for (WCHAR& c : stem)
        c = static_cast<WCHAR>(std::towupper(c));
    static const WCHAR* const kNames[] = {L"CON", L"PRN", L"AUX", L"NUL", L"CONIN$", L"CONOUT$"};
    for (const WCHAR* name : kNames)
        if (stem == name)
            return true;
    return stem.size() == 4 && (stem.compare(0, 3, L"COM") == 0 || stem.compare(0, 3, L"LPT") == 0) &&
           stem[3] >= L'0' && stem[3] <= L'9';
}

bool IsContainedPart(const std::wstring& part)
{
    if (part.empty() || part.back() == L'.' || part.back() == L' ')
        return false;
    for (WCHAR c : part)
        if (c < 32 || wcschr(L":*?\"<>|", c) != nullptr)
            return false;
    return !IsDeviceName(part);
}

} // namespace

bool IsContainedRelativePath(const std::wstring& path, bool bAllowEmpty)
{
    if (path.empty())
        return bAllowEmpty;
    size_t start = 0;
    for (;;)
    {
        const size_t end = path.find_first_of(L"\\/", start);
        if (!IsContainedPart(path.substr(start, end == std::wstring::npos ? std::wstring::npos : end - start)))
            return false;
        if (end == std::wstring::npos)
            return true;
        start = end + 1;
    }
}

bool IsProcessElevated()
{
    HANDLE hToken = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &hToken))
        return false;
    TOKEN_ELEVATION elevation{};
    DWORD dwSize = 0;
    const BOOL bRead = GetTokenInformation(hToken, TokenElevation, &elevation, sizeof(elevation), &dwSize);
    CloseHandle(hToken);
    return bRead && elevation.TokenIsElevated != 0;
}

tagBaseFolders tagBaseFolders::OfProcess()
{
    tagBaseFolders folders;
    WCHAR szPath[MAX_PATH + 1] = {};
    const DWORD dwLength = GetModuleFileNameW(nullptr, szPath, MAX_PATH);
    if (dwLength > 0 && dwLength < MAX_PATH)
    {
        folders.program = szPath;
        folders.program.erase(folders.program.find_last_of(L'\\') == std::wstring::npos
                                  ? 0
                                  : folders.program.find_last_of(L'\\'));
    }
    if (GetWindowsDirectoryW(szPath, MAX_PATH) > 0)
        folders.windows = szPath;
    if (GetSystemDirectoryW(szPath, MAX_PATH) > 0)
        folders.system = szPath;
    folders.elevated = IsProcessElevated();
    return folders;
}
