#include <winsock2.h>
#include <windows.h>

#include "lobby/room/ChatHistory.h"

#include "lobby/room/ChatHistoryArchive.h"
#include "platform/keel/KivService.h"

#include <cwchar>
#include <vector>

namespace
{
constexpr UINT kIndexBuckets = 11;
constexpr LPCWSTR kWritingSuffix = L".writing";

class CScopedFile
{
public:
    explicit CScopedFile(HANDLE hFile) : m_hFile(hFile) {}
    ~CScopedFile()
    {
        if (m_hFile != INVALID_HANDLE_VALUE)
            ::CloseHandle(m_hFile);
    }
    CScopedFile(const CScopedFile&) = delete;
    CScopedFile& operator=(const CScopedFile&) = delete;
    HANDLE Get() const { return m_hFile; }
    bool Close()
    {
        const bool bClosed = m_hFile == INVALID_HANDLE_VALUE || ::CloseHandle(m_hFile) != FALSE;
        m_hFile = INVALID_HANDLE_VALUE;
        return bClosed;
    }

private:
    HANDLE m_hFile;
};

bool CreateFolder(LPCWSTR pszFolder)
{
    if (::CreateDirectoryW(pszFolder, nullptr))
        return true;
    const DWORD dwAttributes = ::GetFileAttributesW(pszFolder);
    return dwAttributes != INVALID_FILE_ATTRIBUTES && (dwAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

HANDLE CreateWritingFile(LPCWSTR pszPath)
{
    return ::CreateFileW(pszPath, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
}
} // namespace

CChatHistoryManager::CChatHistoryManager() : m_pIMySelfUserItem(nullptr)
{
    m_HistoryMap.InitHashTable(kIndexBuckets);
}

CChatHistoryManager::~CChatHistoryManager()
{
    // Back to the pool emptied: the next partner must not find these messages.
    for (INT i = 0; i < m_HistoryArray.GetCount(); ++i)
    {
        m_HistoryArray[i]->ResetChatHistory();
        CChatHistory::FreeHistory(m_HistoryArray[i]);
    }
    m_HistoryArray.RemoveAll();
    m_HistoryMap.RemoveAll();
}

void* CChatHistoryManager::QueryInterface(REFGUID guid, DWORD version)
{
    if (InterfaceMatches(guid, version, IID_IChatHistoryManager) || InterfaceMatches(guid, version, IID_IUnknownEx))
        return static_cast<IChatHistoryManager*>(this);
    return nullptr;
}

bool CChatHistoryManager::GetHistoryPath(DWORD dwTargetGameID, WCHAR szPath[MAX_PATH]) const
{
    szPath[0] = 0;
    if (m_pIMySelfUserItem == nullptr)
        return false;
    WCHAR szWork[MAX_PATH] = {};
    if (!CKivService::GetWorkDirectory(szWork, MAX_PATH))
        return false;
    const int nLength = ::_snwprintf(szPath, MAX_PATH, L"%s\\Users\\%ld\\%ld.kivc", szWork,
                                     static_cast<long>(m_pIMySelfUserItem->GetGameID()),
                                     static_cast<long>(dwTargetGameID));
    // Room for the writing file's suffix as well.
    if (nLength < 0 || nLength + static_cast<int>(::wcslen(kWritingSuffix)) >= MAX_PATH)
    {
        szPath[0] = 0;
        return false;
    }
    return true;
}

IChatHistory* CChatHistoryManager::LoadChatHistory(DWORD dwTargetGameID)
{
    if (m_pIMySelfUserItem == nullptr)
        return nullptr;
    CChatHistory* pHistory = nullptr;
    if (m_HistoryMap.Lookup(dwTargetGameID, pHistory))
        return pHistory;
    pHistory = CChatHistory::TakeHistory();
    if (pHistory == nullptr)
        return nullptr;
    pHistory->BindStore(dwTargetGameID, this);

    WCHAR szPath[MAX_PATH];
    if (GetHistoryPath(dwTargetGameID, szPath) && !ReadHistoryFile(szPath, pHistory))
        pHistory->DeleteAllMessage();

    m_HistoryMap.SetAt(dwTargetGameID, pHistory);
    m_HistoryArray.Add(pHistory);
    return pHistory;
}

bool CChatHistoryManager::ReadHistoryFile(LPCWSTR pszPath, CChatHistory* pHistory)
{
    CScopedFile file(::CreateFileW(pszPath, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                   FILE_ATTRIBUTE_NORMAL, nullptr));
    if (file.Get() == INVALID_HANDLE_VALUE)
    {
        const DWORD dwError = ::GetLastError();
        // No file yet is an empty history; anything else is a file we cannot read.
        return dwError == ERROR_FILE_NOT_FOUND || dwError == ERROR_PATH_NOT_FOUND;
    }
    LARGE_INTEGER size{};
    if (!::GetFileSizeEx(file.Get(), &size) || size.QuadPart > kMaxFileBytes)
        return false;
    std::vector<BYTE> bytes(static_cast<size_t>(size.QuadPart));
    DWORD dwRead = 0;
    if (!bytes.empty() &&
        (!::ReadFile(file.Get(), bytes.data(), static_cast<DWORD>(bytes.size()), &dwRead, nullptr) ||
         dwRead != bytes.size()))
        return false;
    CChatArchiveReader archive(bytes.data(), bytes.size());
    return pHistory->Serialize(archive);
}

bool CChatHistoryManager::RemoveChatHistory(DWORD dwTargetGameID)
{
    CChatHistory* pHistory = nullptr;
    if (!m_HistoryMap.Lookup(dwTargetGameID, pHistory))
        return false;
    m_HistoryMap.RemoveKey(dwTargetGameID);
    for (INT i = 0; i < m_HistoryArray.GetCount(); ++i)
    {
        if (m_HistoryArray[i] == pHistory)
        {
            m_HistoryArray.RemoveAt(i);
            break;
        }
    }
    pHistory->ResetChatHistory();
    CChatHistory::FreeHistory(pHistory);
    return true;
}

bool CChatHistoryManager::SaveChatHistory(DWORD dwTargetGameID)
{
    CChatHistory* pHistory = nullptr;
    if (m_pIMySelfUserItem == nullptr || !m_HistoryMap.Lookup(dwTargetGameID, pHistory))
        return false;
    WCHAR szPath[MAX_PATH];
    if (!GetHistoryPath(dwTargetGameID, szPath))
        return false;
    return WriteHistoryFile(szPath, pHistory);
}

bool CChatHistoryManager::CreateHistoryFolder()
{
    WCHAR szWork[MAX_PATH] = {};
    if (!CKivService::GetWorkDirectory(szWork, MAX_PATH))
        return false;
    WCHAR szFolder[MAX_PATH];
    ::_snwprintf(szFolder, MAX_PATH, L"%s\\Users", szWork);
    szFolder[MAX_PATH - 1] = 0;
    if (!CreateFolder(szFolder))
        return false;
    ::_snwprintf(szFolder, MAX_PATH, L"%s\\Users\\%ld", szWork, static_cast<long>(m_pIMySelfUserItem->GetGameID()));
    szFolder[MAX_PATH - 1] = 0;
    return CreateFolder(szFolder);
}

bool CChatHistoryManager::WriteHistoryFile(LPCWSTR pszPath, const CChatHistory* pHistory)
{
    CChatArchiveWriter archive;
    pHistory->Serialize(archive, kMaxFileBytes);
    const std::vector<BYTE>& bytes = archive.Bytes();

    // The old file stays until the new one is whole: write beside it, then rename over.
    WCHAR szWriting[MAX_PATH];
    ::_snwprintf(szWriting, MAX_PATH, L"%s%s", pszPath, kWritingSuffix);
    szWriting[MAX_PATH - 1] = 0;
    HANDLE hFile = CreateWritingFile(szWriting);
    if (hFile == INVALID_HANDLE_VALUE && ::GetLastError() == ERROR_PATH_NOT_FOUND && CreateHistoryFolder())
        hFile = CreateWritingFile(szWriting);
    CScopedFile file(hFile);
    if (file.Get() == INVALID_HANDLE_VALUE)
        return false;

    DWORD dwWritten = 0;
    const bool bWritten = ::WriteFile(file.Get(), bytes.data(), static_cast<DWORD>(bytes.size()), &dwWritten,
                                      nullptr) != FALSE &&
                          dwWritten == bytes.size() && ::FlushFileBuffers(file.Get()) != FALSE;
    const bool bClosed = file.Close();
    if (!bWritten || !bClosed ||
        !::MoveFileExW(szWriting, pszPath, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
    {
        ::DeleteFileW(szWriting);
        return false;
    }
    return true;
}
