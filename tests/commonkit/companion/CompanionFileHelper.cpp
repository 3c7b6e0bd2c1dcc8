// The other lobby process of the companion tests, started from their folder
// (so its work directory and companion file are theirs).
//   write <user id> <game id> <relation> <nickname> <note>
//       loads the file as the lobby does at start-up, then marks one user;
//       exit code 0 when the write succeeded
//   hold <ready event> <release event>
//       holds the file open exclusively until released
//   load
//       loads the file as the lobby does at start-up; exit code: the number of
//       records, plus 1000 when the load answered true
#include <windows.h>
#include <objbase.h>

#include "lobby-controls/companion/UserInformation.h"
#include "tests/support/FakeUserItem.h"

#include <cwchar>
#include <string>

namespace
{
using KivTest::CFakeUserItem;

int Write(wchar_t** argv)
{
    CUserInformation companions;
    companions.LoadInformation();
    CFakeUserItem item(wcstoul(argv[2], nullptr, 10), wcstoul(argv[3], nullptr, 10), argv[5], argv[6]);
    return companions.InsertCompanionInfo(&item, BYTE(wcstoul(argv[4], nullptr, 10))) != nullptr ? 0 : 1;
}

int Load()
{
    CUserInformation companions;
    const bool loaded = companions.LoadInformation();
    int count = 0;
    while (companions.EmunCompanionInfo(WORD(count)) != nullptr && count < 999)
        ++count;
    return count + (loaded ? 1000 : 0);
}

int Hold(wchar_t** argv)
{
    WCHAR folder[MAX_PATH] = {};
    DWORD length = GetModuleFileNameW(nullptr, folder, MAX_PATH);
    while (length > 0 && folder[length - 1] != L'\\')
        folder[--length] = 0;
    std::wstring path = std::wstring(folder) + COMPANION_FILE_NAME;
    HANDLE ready = OpenEventW(EVENT_MODIFY_STATE, FALSE, argv[2]);
    HANDLE release = OpenEventW(SYNCHRONIZE, FALSE, argv[3]);
    if (ready == nullptr || release == nullptr)
        return 2;
    IStorage* root = nullptr;
    if (FAILED(StgOpenStorage(path.c_str(), nullptr, STGM_DIRECT | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, nullptr, 0,
                              &root)))
        return 3;
    SetEvent(ready);
    DWORD waited = WaitForSingleObject(release, 60000);
    root->Release();
    return waited == WAIT_OBJECT_0 ? 0 : 4;
}
} // namespace

int wmain(int argc, wchar_t** argv)
{
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX);
    if (argc == 7 && wcscmp(argv[1], L"write") == 0)
        return Write(argv);
    if (argc == 4 && wcscmp(argv[1], L"hold") == 0)
        return Hold(argv);
    if (argc == 2 && wcscmp(argv[1], L"load") == 0)
        return Load();
    return 2;
}
