/*
 * Crafts, reads back and clears the companion file that lies beside the running program, and
 * drives the helper process that works on the same file. Records travel as raw struct bytes, which
 * go into a compound file with a storage per element and a stream inside it. The path is fixed, so
 * the fixture holds a named mutex from SetUp to TearDown and removes the file at both ends; the
 * other functions take no lock themselves. To hold the file open from outside, the holder starts
 * the helper, waits for its ready event and later sets the release event.
 */
#include <windows.h>
#include <objbase.h>

#include "tests/commonkit/companion/CompanionTestSupport.h"

#include <cstring>
#include <cwchar>

namespace CompanionTest
{
std::wstring WorkDirectory()
{
    WCHAR path[MAX_PATH] = {};
    DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
    // Cuts back to the last backslash: for C:\t\a.exe the loop stops at length 5 and the first
    // four characters, C:\t, are returned. A failed call leaves length 0 and gives an empty
    // string.
    while (length > 0 && path[length - 1] != L'\\')
        --length;
    return std::wstring(path, length > 0 ? length - 1 : 0);
}

std::wstring CompanionFilePath()
{
    return WorkDirectory() + L"\\" + COMPANION_FILE_NAME;
}

std::vector<BYTE> RecordBytes(DWORD userID, DWORD gameID, BYTE relation, LPCWSTR nickName, LPCWSTR note)
{
    tagCompanionInfo info = {};
    info.dwUserID = userID;
    info.dwGameID = gameID;
    info.cbCompanion = relation;
    // At most 31 characters are taken, so a name of 40 loses its last nine. The struct was zeroed
    // first, so unused space holds zeros and equal input gives equal bytes.
    wcsncpy(info.szNickName, nickName, 31);
    wcsncpy(info.szNoteInfo, note, 31);
    const BYTE* bytes = reinterpret_cast<const BYTE*>(&info);
    return std::vector<BYTE>(bytes, bytes + sizeof(info));
}

tagCompanionInfo RecordOf(const std::vector<BYTE>& bytes)
{
    tagCompanionInfo info = {};
    // Short input leaves the remaining fields zero, and bytes beyond the struct are ignored.
    std::memcpy(&info, bytes.data(), bytes.size() < sizeof(info) ? bytes.size() : sizeof(info));
    return info;
}

void WriteCompanionFile(const std::vector<Element>& elements)
{
    KivTest::WriteCompoundFile(CompanionFilePath(), elements, COMPANION_STREAM_NAME);
}

std::map<std::wstring, std::optional<std::vector<BYTE>>> ReadCompanionFile()
{
    // Storages and streams inside a compound file must be opened with STGM_SHARE_EXCLUSIVE, so one
    // mode serves all three opens. The root cannot be opened while another process has the file
    // open.
    const DWORD mode = STGM_DIRECT | STGM_READ | STGM_SHARE_EXCLUSIVE;
    std::map<std::wstring, std::optional<std::vector<BYTE>>> found;
    IStorage* root = nullptr;
    HRESULT opened = StgOpenStorage(CompanionFilePath().c_str(), nullptr, mode, nullptr, 0, &root);
    // An ASSERT would need a function returning void, so the failure is recorded here and the
    // empty map returned.
    EXPECT_EQ(S_OK, opened);
    if (FAILED(opened))
        return found;
    IEnumSTATSTG* elements = nullptr;
    root->EnumElements(0, nullptr, 0, &elements);
    STATSTG stat = {};
    while (elements->Next(1, &stat, nullptr) == S_OK)
    {
        std::wstring name = stat.pwcsName;
        // Next allocates the name and the caller frees it. This comes before the type check so
        // that skipped root streams do not leak theirs.
        CoTaskMemFree(stat.pwcsName);
        if (stat.type != STGTY_STORAGE)
            continue;
        // Looking the name up creates its entry with no value, so a storage whose stream cannot be
        // opened is still listed.
        std::optional<std::vector<BYTE>>& content = found[name];
        IStorage* storage = nullptr;
        IStream* stream = nullptr;
        if (SUCCEEDED(root->OpenStorage(name.c_str(), nullptr, mode, nullptr, 0, &storage))
            && SUCCEEDED(storage->OpenStream(COMPANION_STREAM_NAME, nullptr, mode, 0, &stream)))
        {
            // At most 4096 bytes are read; a longer stream would come back cut to that length.
            std::vector<BYTE> bytes(4096);
            ULONG read = 0;
            stream->Read(bytes.data(), ULONG(bytes.size()), &read);
            bytes.resize(read);
            content = bytes;
            stream->Release();
        }
        // The storage may have opened even though its stream did not, so it is released outside
        // the branch above.
        if (storage != nullptr)
            storage->Release();
    }
    elements->Release();
    root->Release();
    return found;
}

std::vector<BYTE> ReadFileBytes(const std::wstring& path)
{
    std::vector<BYTE> bytes;
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    // A file that cannot be opened gives the same empty result as an empty file.
    if (file == INVALID_HANDLE_VALUE)
        return bytes;
    bytes.resize(GetFileSize(file, nullptr));
    DWORD read = 0;
    ReadFile(file, bytes.data(), DWORD(bytes.size()), &read, nullptr);
    bytes.resize(read);
    CloseHandle(file);
    return bytes;
}

void WriteFileBytes(const std::wstring& path, const std::vector<BYTE>& bytes)
{
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, file);
    DWORD written = 0;
    WriteFile(file, bytes.data(), DWORD(bytes.size()), &written, nullptr);
    // Closed before the check, because a failing ASSERT returns at once and would leave the file
    // locked.
    CloseHandle(file);
    ASSERT_EQ(bytes.size(), written);
}

void RemoveCompanionFile()
{
    std::wstring path = CompanionFilePath();
    DeleteFileW(path.c_str());
    // Covers the asides numbered 1 to 3. Files that do not exist make DeleteFileW fail, which is
    // ignored.
    for (int i = 1; i <= 3; ++i)
        DeleteFileW(AsidePath(i).c_str());
}

std::wstring AsidePath(int number)
{
    // Number 1 ends in ".damaged" and number 2 in ".damaged2".
    return CompanionFilePath() + L".damaged" + (number > 1 ? std::to_wstring(number) : std::wstring());
}

namespace
{
bool StartHelper(const std::wstring& arguments, PROCESS_INFORMATION& process)
{
    std::wstring program = WorkDirectory() + L"\\CompanionFileHelper.exe";
    // The program path is quoted because it may contain spaces; the arguments go in as they are.
    // CreateProcessW may write to the command line, so it needs this modifiable string.
    std::wstring line = L"\"" + program + L"\" " + arguments;
    STARTUPINFOW startup = {};
    startup.cb = sizeof(startup);
    return CreateProcessW(program.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr,
                          WorkDirectory().c_str(), &startup, &process) != FALSE;
}

DWORD WaitHelper(PROCESS_INFORMATION& process, DWORD timeout = 60000)
{
    DWORD code = DWORD(-1);
    if (WaitForSingleObject(process.hProcess, timeout) == WAIT_OBJECT_0)
        GetExitCodeProcess(process.hProcess, &code);
    else
    {
        // A helper stuck in the file would hold it for the next case.
        TerminateProcess(process.hProcess, 1);
        // TerminateProcess returns before the process is gone, and its file handles close only
        // when it ends.
        WaitForSingleObject(process.hProcess, 10000);
    }
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    // Both handles are closed by now. Zeroing the caller's struct lets CFileHolder::Release see
    // that there is nothing left to wait for.
    process = {};
    return code;
}
} // namespace

DWORD RunHelper(const std::wstring& arguments, DWORD timeout)
{
    PROCESS_INFORMATION process = {};
    if (!StartHelper(arguments, process))
        return DWORD(-1);
    return WaitHelper(process, timeout);
}

CFileHolder::CFileHolder()
{
    // The process ID keeps the event names of test programs running side by side apart.
    std::wstring suffix = std::to_wstring(GetCurrentProcessId());
    std::wstring ready = L"CompanionHolderReady." + suffix, release = L"CompanionHolderRelease." + suffix;
    // Both events are manual-reset and exist before the helper starts, so a signal set early stays
    // set until someone waits for it.
    m_hReady = CreateEventW(nullptr, TRUE, FALSE, ready.c_str());
    m_hRelease = CreateEventW(nullptr, TRUE, FALSE, release.c_str());
    if (!StartHelper(L"hold " + ready + L" " + release, m_Process))
        return;
    // Waiting for the process too ends the wait as soon as a helper exits early, instead of after
    // 30 seconds. Only the ready event, at index 0, counts as holding.
    HANDLE waits[2] = {m_hReady, m_Process.hProcess};
    m_bHolding = WaitForMultipleObjects(2, waits, FALSE, 30000) == WAIT_OBJECT_0;
}

CFileHolder::~CFileHolder()
{
    Release();
    CloseHandle(m_hReady);
    CloseHandle(m_hRelease);
}

DWORD CFileHolder::Release()
{
    // Null when the helper never started or was already waited for, so the destructor can call
    // this after a test has.
    if (m_Process.hProcess == nullptr)
        return DWORD(-1);
    SetEvent(m_hRelease);
    m_bHolding = false;
    return WaitHelper(m_Process);
}

void CompanionFileTest::SetUp()
{
    // A mutex left by a crashed case comes back abandoned, which still grants it.
    m_hLock = CreateMutexW(nullptr, FALSE, L"CommonkitCompanionTests.CompanionFile");
    ASSERT_NE(nullptr, m_hLock);
    DWORD waited = WaitForSingleObject(m_hLock, 90000);
    ASSERT_TRUE(waited == WAIT_OBJECT_0 || waited == WAIT_ABANDONED);
    RemoveCompanionFile();
}

void CompanionFileTest::TearDown()
{
    // Done while the mutex is still held, since the next owner may create its own file as soon as
    // it is released.
    RemoveCompanionFile();
    if (m_hLock != nullptr)
    {
        ReleaseMutex(m_hLock);
        CloseHandle(m_hLock);
    }
}
} // namespace CompanionTest
