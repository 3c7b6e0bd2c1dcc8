/*
 * Builds a runnable copy of the lobby in the temp folder and removes it again. Create makes the
 * folder, remembers its path and fills it from the folder of the running test program; the
 * destructor works from that path alone, so a copy that failed halfway is removed as well. A lobby
 * started from the copy must have ended before the object goes, because Windows does not delete a
 * running program file.
 */
#include <windows.h>

#include "tests/foyer/app/FoyerCopy.h"

namespace FoyerTest
{
std::wstring ProgramFolder()
{
    // A null module means the running test program, so the lobby must lie beside it.
    // "C:\out\tests.exe" gives "C:\out", without a closing backslash.
    WCHAR szPath[MAX_PATH];
    DWORD n = ::GetModuleFileNameW(nullptr, szPath, MAX_PATH);
    std::wstring path(szPath, n);
    return path.substr(0, path.find_last_of(L"\\/"));
}

bool CFoyerCopy::Create(LPCWSTR pszTag, bool bFaceControl, std::wstring* pFailed)
{
    WCHAR szTemp[MAX_PATH];
    ::GetTempPathW(MAX_PATH, szTemp);
    // The temp path already ends in a backslash. Tag "kiv_foyer_" in process 4321 gives
    // "kiv_foyer_4321"; two copies alive in one process need different tags.
    m_strFolder = std::wstring(szTemp) + pszTag + std::to_wstring(::GetCurrentProcessId());
    ::CreateDirectoryW(m_strFolder.c_str(), nullptr);
    ::CreateDirectoryW((m_strFolder + L"\\DownLoad").c_str(), nullptr);
    static const LPCWSTR files[] = {L"Foyer.exe",       L"Trellis.dll",        L"Keel.dll",
                                    L"Groundwork.dll",  L"Commonkit.dll",      L"Veneer.dll",
                                    L"Pictor.dll",      L"Rosterly.dll",       L"Wirebox.dll",
                                    L"libstdc++-6.dll", L"libgcc_s_dw2-1.dll", L"libwinpthread-1.dll",
                                    L"Area.dll",        L"Rendrix.dll",        L"Facet.dll",
                                    L"Glide.dll",       L"Wares.dll"};
    for (LPCWSTR file : files)
    {
        if (!bFaceControl && lstrcmpW(file, L"Facet.dll") == 0)
            continue;
        // FALSE lets the copy overwrite files left by an earlier run with the same process id.
        if (!::CopyFileW((ProgramFolder() + L"\\" + file).c_str(), Path(file).c_str(), FALSE))
        {
            if (pFailed != nullptr)
                *pFailed = file;
            return false;
        }
    }
    return true;
}

CFoyerCopy::~CFoyerCopy()
{
    if (m_strFolder.empty())
        return;
    WIN32_FIND_DATAW data;
    // DownLoad comes first, as a folder must be empty before it can be removed.
    for (LPCWSTR sub : {L"\\DownLoad\\", L"\\"})
    {
        std::wstring pattern = m_strFolder + sub + L"*";
        HANDLE hFind = ::FindFirstFileW(pattern.c_str(), &data);
        if (hFind == INVALID_HANDLE_VALUE)
            continue;
        // The listing also yields "." and ".." and the DownLoad folder; DeleteFileW fails on
        // folders, and that is ignored.
        do
            ::DeleteFileW((m_strFolder + sub + data.cFileName).c_str());
        while (::FindNextFileW(hFind, &data));
        ::FindClose(hFind);
    }
    ::RemoveDirectoryW((m_strFolder + L"\\DownLoad").c_str());
    ::RemoveDirectoryW(m_strFolder.c_str());
}
} // namespace FoyerTest
