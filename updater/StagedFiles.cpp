#include <windows.h>
#include <shellapi.h>

#include "updater/StagedFiles.h"

namespace {

std::wstring FolderOf(const std::wstring& path)
{
    const size_t at = path.find_last_of(L'\\');
    return at == std::wstring::npos ? std::wstring() : path.substr(0, at);
}

bool Open(const std::wstring& file, const std::wstring& parameters, const std::wstring& folder)
{
    return reinterpret_cast<INT_PTR>(ShellExecuteW(nullptr, L"open", file.c_str(),
                                                   parameters.empty() ? nullptr : parameters.c_str(),
                                                   folder.empty() ? nullptr : folder.c_str(), SW_SHOWNORMAL)) > 32;
}

} // namespace

void CStagedFiles::Discard()
{
    for (const tagStagedFile& file : m_Files)
        DeleteFileW((file.targetPath + L".update").c_str());
    m_Files.clear();
}

CStagedFiles::tagOutcome CStagedFiles::Commit()
{
    tagOutcome outcome;
    std::vector<const tagStagedFile*> placed;
    for (const tagStagedFile& file : m_Files)
    {
        // One rename: the old copy stays whole until the new one takes its name.
        if (MoveFileExW((file.targetPath + L".update").c_str(), file.targetPath.c_str(),
                        MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
            placed.push_back(&file);
        else
            outcome.renameFailed.push_back(file.displayName);
    }
    WCHAR szSystem[MAX_PATH] = {};
    GetSystemDirectoryW(szSystem, MAX_PATH);
    for (const tagStagedFile* pFile : placed)
    {
        if (!pFile->execute && !pFile->registerServer)
            continue;
        if (!pFile->verified)
        {
            outcome.notVerified.push_back(pFile->displayName);
            continue;
        }
        if (pFile->execute && Open(pFile->targetPath, pFile->executeParameters, FolderOf(pFile->targetPath)))
            outcome.started.push_back(pFile->displayName);
        if (pFile->registerServer &&
            Open(std::wstring(szSystem) + L"\\regsvr32.exe", L"/s \"" + pFile->targetPath + L"\"", FolderOf(pFile->targetPath)))
            outcome.started.push_back(pFile->displayName);
    }
    m_Files.clear();
    return outcome;
}
