// What the companion tests share: the companion file of the work directory,
// crafted and read back through ole32, and the helper process that writes it
// or holds it open.
#pragma once
#include <windows.h>

#include "lobby-controls/companion/UserInformation.h"
#include "tests/support/CompoundFiles.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace CompanionTest
{
std::wstring WorkDirectory();
std::wstring CompanionFilePath();

std::vector<BYTE> RecordBytes(DWORD userID, DWORD gameID, BYTE relation, LPCWSTR nickName, LPCWSTR note);
tagCompanionInfo RecordOf(const std::vector<BYTE>& bytes);

using Element = KivTest::CompoundElement;
void WriteCompanionFile(const std::vector<Element>& elements);
// Storage name -> the stream's bytes (none when the storage has no stream);
// root streams are left out. Fails the test when the file does not open.
std::map<std::wstring, std::optional<std::vector<BYTE>>> ReadCompanionFile();

std::vector<BYTE> ReadFileBytes(const std::wstring& path);
void WriteFileBytes(const std::wstring& path, const std::vector<BYTE>& bytes);
// Removes the file and the copies of damaged ones moved aside beside it.
void RemoveCompanionFile();
// Where a damaged file is moved aside: "UserInformation.DAT.damaged", then numbered.
std::wstring AsidePath(int number = 1);

// Exit code of the helper program run with the arguments, -1 when it did not start
// or did not end within the time (it is then ended).
DWORD RunHelper(const std::wstring& arguments, DWORD timeout = 60000);
// The helper's exit code for a load that answered false and found nothing.
inline constexpr DWORD kHelperLoadedNothing = 0;

// The file held open exclusively by the helper process for the holder's life.
class CFileHolder
{
public:
    CFileHolder();
    ~CFileHolder();
    bool Holding() const { return m_bHolding; }
    // Lets go and waits for the process; its exit code.
    DWORD Release();

private:
    HANDLE m_hReady = nullptr;
    HANDLE m_hRelease = nullptr;
    PROCESS_INFORMATION m_Process = {};
    bool m_bHolding = false;
};

// The test programs of one build run side by side and share the work
// directory's companion file: every case that touches it takes the file's
// lock first, and starts and ends without the file.
class CompanionFileTest : public testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

private:
    HANDLE m_hLock = nullptr;
};
} // namespace CompanionTest
