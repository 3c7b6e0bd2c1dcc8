// A copy of the lobby in a folder of its own, so that a test can put files of its own
// beside it (its work directory) without touching the shared output folder.
#pragma once
#include <windows.h>

#include <string>

namespace FoyerTest
{
std::wstring ProgramFolder();

class CFoyerCopy
{
public:
    CFoyerCopy() = default;
    CFoyerCopy(const CFoyerCopy&) = delete;
    CFoyerCopy& operator=(const CFoyerCopy&) = delete;
    // Removes the folder with the files in it and in its DownLoad folder.
    ~CFoyerCopy();

    // The program and the libraries it loads; with bFaceControl also Facet.dll, without
    // which start-up ends before any window. False (with the file's name) on a failed copy.
    bool Create(LPCWSTR pszTag, bool bFaceControl, std::wstring* pFailed = nullptr);
    const std::wstring& Folder() const { return m_strFolder; }
    std::wstring Path(LPCWSTR pszFile) const { return m_strFolder + L"\\" + pszFile; }

private:
    std::wstring m_strFolder;
};
} // namespace FoyerTest
