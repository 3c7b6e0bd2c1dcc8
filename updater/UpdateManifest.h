// The update manifest: one entry per "File" element of the XML document, where each file
// lives on this machine, and the rule that keeps the entries whose local copy is stale.
//
// A manifest reaches LoadManifestText only once its signature has verified (see
// ManifestSignature.h). Loading refuses the whole manifest when any entry's FileName or
// LocalPath would leave its base folder, names the Windows or system folder in a run that
// is not elevated, or carries a SHA256 that is not 64 hexadecimal digits.
#pragma once

#include <windows.h>

#include "shared/CriticalSection.h"
#include "updater/LocalPaths.h"

#include <array>
#include <deque>
#include <memory>
#include <string>

class CManifestEntry
{
public:
    VS_FIXEDFILEINFO m_FixedInfo{};   // the probe's, zero otherwise
    LONGLONG m_lLength = 0;
    std::wstring m_strFileName, m_strFileVersion, m_strProductVersion;
    bool m_bRegister = false;
    std::wstring m_strInstallDir = L"CURRENTDIR";
    bool m_bZipFile = false, m_bForceOverwrite = false, m_bExecute = false;
    std::wstring m_strExecutePar, m_strLocalPath;
    FILETIME m_FileDate{};
    std::wstring m_strFullPath;
    std::wstring m_strUrl, m_strUserName, m_strPassword;
    bool m_bClose = false;
    bool m_bStale = false;
    // The file's SHA-256 when the manifest gives one: only such a file counts as verified.
    bool m_bHasDigest = false;
    std::array<BYTE, 32> m_Digest{};

    // The update decision: sets and returns the stale flag.
    bool NeedsUpdate();
    // Fills this record (size, version texts, last-write time) from the file at its full path.
    bool ProbeLocalFile();
};

class CUpdateManifest
{
public:
    enum class Load { Ok, Unreadable, PathRefused };

    explicit CUpdateManifest(const tagBaseFolders& folders = tagBaseFolders::OfProcess());
    CUpdateManifest(const CUpdateManifest&) = delete;
    CUpdateManifest& operator=(const CUpdateManifest&) = delete;

    // Reads a manifest file (unverified: for tools and tests; the updater verifies first).
    bool LoadManifest(LPCWSTR pszPath);
    // Parses the bytes of a manifest. With PathRefused the list is empty and
    // GetRefusedName names the entry that was refused.
    Load LoadManifestText(const std::string& text);
    const std::wstring& GetRefusedName() const { return m_strRefused; }

    void ClearEntries();
    size_t CountStaleEntries();
    UINT32 GetStaleLength();
    // The first entry, taken out of the list; null when it is empty.
    std::unique_ptr<CManifestEntry> PopEntry();
    size_t GetEntryCount();
    const tagBaseFolders& GetBaseFolders() const { return m_Folders; }

    // The number rule of the manifest's numeric keys: blanks, one sign, digits, 32-bit wrap.
    static UINT32 ReadNumber(const std::wstring& text);

private:
    // The base folder and full path of one entry; false when the entry is refused.
    bool PlaceEntry(CManifestEntry& entry) const;

    CCriticalSection m_Lock;
    std::deque<std::unique_ptr<CManifestEntry>> m_Entries;
    tagBaseFolders m_Folders;
    std::wstring m_strRefused;
};
