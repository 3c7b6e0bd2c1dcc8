#include <windows.h>

#include "lobby/shell/ClientVersionCache.h"

#include "lobby/shell/GameListEntry.h"
#include "platform/keel/KivService.h"

#include <cwchar>
#include <new>
#include <utility>

namespace
{
ULONGLONG Ticks(const FILETIME& ft)
{
    return (ULONGLONG(ft.dwHighDateTime) << 32) | ft.dwLowDateTime;
}

std::wstring WorkFolder()
{
    WCHAR szFolder[MAX_PATH] = L"";
    CKivService::GetWorkDirectory(szFolder, ARRAYSIZE(szFolder));
    return szFolder;
}

} // namespace

DWORD CClientVersionCache::ReadProgram(const WCHAR* pszName)
{
    ++m_nProgramsRead;
    DWORD dwVersion = 0;
    CKivService::GetModuleVersion(PathOf(pszName).c_str(), dwVersion);
    return dwVersion;
}

CClientVersionCache::CClientVersionCache(ULONGLONG ullStillTicks, std::wstring strFolder)
    : m_ullStillTicks(ullStillTicks), m_strFolder(strFolder.empty() ? WorkFolder() : std::move(strFolder))
{
}

CClientVersionCache::~CClientVersionCache()
{
    if (m_hFolder != INVALID_HANDLE_VALUE)
        ::CloseHandle(m_hFolder);
}

std::wstring CClientVersionCache::Key(const WCHAR* pszName)
{
    std::wstring key(pszName);
    if (!key.empty())
        ::CharLowerBuffW(key.data(), static_cast<DWORD>(key.size()));
    return key;
}

bool CClientVersionCache::Revalidate()
{
    if (!m_bFolderOpened)
    {
        m_bFolderOpened = true;
        if (!m_strFolder.empty())
            m_hFolder = ::CreateFileW(m_strFolder.c_str(), FILE_READ_ATTRIBUTES,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                      FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    }
    FILETIME ftWrite = {};
    if (m_hFolder == INVALID_HANDLE_VALUE || !::GetFileTime(m_hFolder, nullptr, nullptr, &ftWrite))
        return false;
    if (Ticks(ftWrite) != Ticks(m_ftFolder))
    {
        m_ftFolder = ftWrite;
        m_Versions.clear();
        m_Present.clear();
        m_bListed = false;
        m_bTrusted = false;
    }
    if (!m_bTrusted)
    {
        FILETIME ftNow = {};
        ::GetSystemTimeAsFileTime(&ftNow);
        // A stamp from the future (a clock set back) is never trusted.
        m_bTrusted = Ticks(ftNow) >= Ticks(ftWrite) && Ticks(ftNow) - Ticks(ftWrite) >= m_ullStillTicks;
    }
    return m_bTrusted;
}

void CClientVersionCache::ListFolder()
{
    m_bListed = true;
    const std::wstring pattern = PathOf(L"*");
    WIN32_FIND_DATAW data = {};
    HANDLE hFind = ::FindFirstFileExW(pattern.c_str(), FindExInfoStandard, &data, FindExSearchNameMatch, nullptr, 0);
    if (hFind == INVALID_HANDLE_VALUE)
        return;
    do
    {
        if ((data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
            continue;
        m_Present.insert(Key(data.cFileName));
        // A program may be named by its short name too.
        if (data.cAlternateFileName[0] != L'\0')
            m_Present.insert(Key(data.cAlternateFileName));
    } while (::FindNextFileW(hFind, &data));
    ::FindClose(hFind);
}

DWORD CClientVersionCache::GetVersion(const WCHAR* pszName, size_t nChars)
{
    if (!IsBareClientProgramName(pszName, nChars))
        return 0;
    try
    {
        if (Revalidate())
        {
            const std::wstring key = Key(pszName);
            const auto found = m_Versions.find(key);
            if (found != m_Versions.end())
                return found->second;
            if (!m_bListed)
                ListFolder();
            const DWORD dwVersion = m_Present.count(key) != 0 ? ReadProgram(pszName) : 0;
            m_Versions[key] = dwVersion;
            return dwVersion;
        }
    }
    catch (const std::bad_alloc&)
    {
        // Without memory for the lists the file itself is asked, as below.
        m_Present.clear();
        m_Versions.clear();
        m_bListed = false;
    }
    const DWORD dwAttributes = ::GetFileAttributesW(PathOf(pszName).c_str());
    if (dwAttributes == INVALID_FILE_ATTRIBUTES || (dwAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
        return 0;
    return ReadProgram(pszName);
}

DWORD CClientVersionCache::ReadVersion(const WCHAR* pszName, size_t nChars)
{
    if (!IsBareClientProgramName(pszName, nChars))
        return 0;
    const DWORD dwVersion = ReadProgram(pszName);
    try
    {
        if (Revalidate())
            m_Versions[Key(pszName)] = dwVersion;
    }
    catch (const std::bad_alloc&)
    {
        m_Versions.clear();
    }
    return dwVersion;
}
