// The files of one run that have arrived and passed their checks, each waiting beside its
// target as "<target>.update". Nothing is put in place until every file of the run has
// arrived; then each is renamed over its target (never deleting the old copy first), and
// only files the signed manifest vouched for by SHA-256 are run or registered.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

struct tagStagedFile
{
    std::wstring targetPath;
    std::wstring displayName;
    bool verified = false;   // its SHA-256 came from the signed manifest and matched
    bool execute = false;
    bool registerServer = false;
    std::wstring executeParameters;
};

class CStagedFiles
{
public:
    void Add(tagStagedFile file) { m_Files.push_back(std::move(file)); }
    size_t GetCount() const { return m_Files.size(); }

    // Deletes every waiting copy (a run that failed puts none in place).
    void Discard();

    struct tagOutcome
    {
        std::vector<std::wstring> renameFailed;  // display names, in order
        std::vector<std::wstring> notVerified;   // asked to run or register, not verified
        std::vector<std::wstring> started;       // run or registered
    };
    // Puts every file in place, then runs and registers the verified ones.
    tagOutcome Commit();

private:
    std::vector<tagStagedFile> m_Files;
};
