/*
 * Builds the paths of the history store's files under the tests' work directory, moves whole files
 * between disk and byte vectors, and makes user items through the lobby's user manager. The path
 * functions nest, each adding one level to the one before, so a change of root reaches the folder
 * and file paths alike. CUserItems loads the manager on construction, and adding a user depends on
 * that load having worked.
 */
#include <winsock2.h>
#include <windows.h>

#include "tests/foyer/room/whisper/WhisperTestSupport.h"

#include "tests/support/Capture.h"

namespace WhisperTest
{
std::wstring UsersFolder()
{
    return KivTest::WorkDirectory() + L"\\Users";
}

std::wstring OwnFolder(DWORD dwOwnGameID)
{
    return UsersFolder() + L"\\" + std::to_wstring(dwOwnGameID);
}

std::wstring HistoryFile(DWORD dwOwnGameID, DWORD dwPartnerGameID)
{
    return OwnFolder(dwOwnGameID) + L"\\" + std::to_wstring(dwPartnerGameID) + L".kivc";
}

bool ReadBytes(const std::wstring& path, std::vector<BYTE>& bytes)
{
    bytes.clear();
    HANDLE hFile = ::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (hFile == INVALID_HANDLE_VALUE)
        return false;
    LARGE_INTEGER size{};
    ::GetFileSizeEx(hFile, &size);
    bytes.resize(static_cast<size_t>(size.QuadPart));
    DWORD dwRead = 0;
    // An empty file counts as read without a ReadFile call; a read shorter than the file counts as
    // a failure.
    const bool bRead = bytes.empty() || (::ReadFile(hFile, bytes.data(), static_cast<DWORD>(bytes.size()), &dwRead,
                                                    nullptr) && dwRead == bytes.size());
    ::CloseHandle(hFile);
    return bRead;
}

bool WriteBytes(const std::wstring& path, const std::vector<BYTE>& bytes)
{
    // CREATE_ALWAYS empties an older file first, so no tail of it survives a shorter write. The
    // folder must already exist.
    HANDLE hFile = ::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (hFile == INVALID_HANDLE_VALUE)
        return false;
    DWORD dwWritten = 0;
    const bool bWritten = bytes.empty() || (::WriteFile(hFile, bytes.data(), static_cast<DWORD>(bytes.size()),
                                                        &dwWritten, nullptr) && dwWritten == bytes.size());
    ::CloseHandle(hFile);
    return bWritten;
}

bool Exists(const std::wstring& path)
{
    // True for a folder as well as a file.
    return ::GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

CUserItems::CUserItems()
{
    m_Manager.LoadComponent();
}

IClientUserItem* CUserItems::Add(DWORD dwUserID, DWORD dwGameID, LPCWSTR pszNickName)
{
    if (!IsLoaded())
        return nullptr;
    tagClientUserData data{};
    data.dwUserID = dwUserID;
    data.dwGameID = dwGameID;
    // Cuts a long nickname to the array and keeps the terminating null.
    lstrcpynW(data.szNickName, pszNickName, ARRAYSIZE(data.szNickName));
    data.wTableID = INVALID_TABLE;
    data.wChairID = INVALID_CHAIR;
    data.cbUserStatus = US_FREE;
    tagCustomFaceInfo face{};
    return m_Manager->ActiveUserItem(data, face);
}
} // namespace WhisperTest
