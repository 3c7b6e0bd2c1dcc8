// The installed versions of the client programs the game list names, read once per file
// name. Reading a program's version is dear (for a missing file most of all), and a list
// names a program for every kind; so the work folder's names are listed once, a missing
// program costs no file access, and an installed one is read once. What was learnt holds
// while the folder's own last-write time stays the same: installing, removing or renaming
// a program changes it (an updater replaces by renaming). Until a changed folder has been
// still for a moment nothing is kept, and every question reads the file.
#pragma once

#include <windows.h>

#include <string>
#include <unordered_map>
#include <unordered_set>

class CClientVersionCache
{
public:
    // File systems stamp changes by a coarse clock (a few milliseconds here; two seconds
    // on the oldest), so a second change within the tick of the one seen would leave the
    // folder's stamp as it was: a folder must have been still this long (100 ns units)
    // before what is read from it is kept.
    static constexpr ULONGLONG kStillTicks = 10000000;   // one second

    // The programs of a folder (the work folder when none is given).
    explicit CClientVersionCache(ULONGLONG ullStillTicks = kStillTicks, std::wstring strFolder = std::wstring());
    ~CClientVersionCache();
    CClientVersionCache(const CClientVersionCache&) = delete;
    CClientVersionCache& operator=(const CClientVersionCache&) = delete;

    // The version of a bare ".exe" name of the work folder (nChars: the size of its array);
    // 0 when it is missing, has no version or is no such name.
    DWORD GetVersion(const WCHAR* pszName, size_t nChars);
    // Reads the program again, whatever was kept, and keeps the answer.
    DWORD ReadVersion(const WCHAR* pszName, size_t nChars);
    // How many times a program file was read.
    size_t GetProgramsRead() const { return m_nProgramsRead; }

private:
    // True when what is kept may be used; forgets it when the folder changed.
    bool Revalidate();
    void ListFolder();
    static std::wstring Key(const WCHAR* pszName);
    DWORD ReadProgram(const WCHAR* pszName);

    std::wstring PathOf(const WCHAR* pszName) const { return m_strFolder + L"\\" + pszName; }

    const ULONGLONG m_ullStillTicks;
    const std::wstring m_strFolder;
    size_t m_nProgramsRead = 0;
    HANDLE m_hFolder = INVALID_HANDLE_VALUE;
    bool m_bFolderOpened = false;
    FILETIME m_ftFolder = {};
    bool m_bTrusted = false;
    bool m_bListed = false;
    // Lower-case names (long and short) of the folder's files.
    std::unordered_set<std::wstring> m_Present;
    std::unordered_map<std::wstring, DWORD> m_Versions;
};
