#include <windows.h>

#include "tests/rosterly/RosterlyTestSupport.h"

#include <algorithm>
#include <cstring>
#include <cwchar>

namespace RosterlyTest
{
std::wstring WorkDirectory()
{
    WCHAR path[MAX_PATH];
    DWORD n = GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring folder(path, n);
    return folder.substr(0, folder.find_last_of(L'\\'));
}

tagClientUserData MakeUser(DWORD userID, LPCWSTR nickName, WORD chairID, BYTE status, WORD tableID)
{
    tagClientUserData data;
    std::memset(&data, 0, sizeof(data));
    data.dwUserID = userID;
    data.dwGameID = userID + 100000;
    wcsncpy(data.szNickName, nickName, 31);
    data.wTableID = tableID;
    data.wChairID = chairID;
    data.cbUserStatus = status;
    data.UserScore.lUserScore = SCORE(userID) * 10;
    return data;
}

tagCustomFaceInfo MakeFace(DWORD firstPixel)
{
    tagCustomFaceInfo face;
    std::memset(&face, 0, sizeof(face));
    face.dwDataSize = firstPixel != 0 ? sizeof(face) : 0;
    face.dwCustomFace[0] = firstPixel;
    face.dwCustomFace[1023] = firstPixel;
    return face;
}

tagUserStatus MakeStatus(WORD tableID, WORD chairID, BYTE status, BYTE matchSwitch)
{
    tagUserStatus value;
    std::memset(&value, 0, sizeof(value));
    value.wTableID = tableID;
    value.wChairID = chairID;
    value.cbUserStatus = status;
    value.UserMatchSetting.cbMatchSwitch = matchSwitch;
    return value;
}

tagUserScore MakeScore(SCORE score, DWORD winCount)
{
    tagUserScore value;
    std::memset(&value, 0, sizeof(value));
    value.lUserScore = score;
    value.dwWinCount = winCount;
    return value;
}

namespace
{
CRecordingSink::Seen Snapshot(IClientUserItem* item)
{
    CRecordingSink::Seen seen;
    seen.item = item;
    seen.userID = item->GetUserID();
    seen.chairID = item->GetChairID();
    seen.status = item->GetUserStatus();
    seen.nickName = item->GetNickName();
    return seen;
}
} // namespace

void* CRecordingSink::QueryInterface(REFGUID guid, DWORD version)
{
    if (InterfaceMatches(guid, version, IID_IUserManagerSink))
        return static_cast<IUserManagerSink*>(this);
    if (InterfaceMatches(guid, version, IID_IUnknownEx))
        return static_cast<IUnknownEx*>(this);
    return nullptr;
}

void CRecordingSink::OnEventUserItemActive(IClientUserItem* item)
{
    m_Activated.push_back(Snapshot(item));
    m_Log.push_back("active " + std::to_string(item->GetUserID()));
}

void CRecordingSink::OnEventUserItemDelete(IClientUserItem* item)
{
    m_Deleted.push_back(Snapshot(item));
    m_Log.push_back("delete " + std::to_string(item->GetUserID()));
    if (m_pOnDelete != nullptr)
        m_pOnDelete(m_pContext, item);
}

void CRecordingSink::OnEventCustomFaceUpdate(IClientUserItem* item)
{
    m_Log.push_back("face " + std::to_string(item->GetUserID()));
}

void CRecordingSink::OnEventUserAttribUpdate(IClientUserItem* item, const tagUserAttrib& oldAttrib)
{
    m_Log.push_back("attrib " + std::to_string(item->GetUserID()) + " old="
                    + std::to_string(oldAttrib.cbCompanion));
}

void CRecordingSink::OnEventUserStatusUpdate(IClientUserItem* item, const tagUserStatus& oldStatus)
{
    m_Log.push_back("status " + std::to_string(item->GetUserID()) + " old="
                    + std::to_string(oldStatus.wTableID) + "/" + std::to_string(oldStatus.wChairID)
                    + "/" + std::to_string(oldStatus.cbUserStatus) + "/"
                    + std::to_string(oldStatus.UserMatchSetting.cbMatchSwitch));
}

void CRecordingSink::OnEventUserScoreUpdate(IClientUserItem* item, const tagUserScore& oldScore)
{
    m_Log.push_back("score " + std::to_string(item->GetUserID()) + " old="
                    + std::to_string(oldScore.lUserScore));
}

void CFakeUserInformation::AddRecord(DWORD userID, DWORD gameID, LPCWSTR nickName, BYTE relation,
                                     LPCWSTR note)
{
    tagCompanionInfo record;
    std::memset(&record, 0, sizeof(record));
    record.dwUserID = userID;
    record.dwGameID = gameID;
    record.cbCompanion = relation;
    // Fields as the file holds them: a full field has no terminator.
    std::memcpy(record.szNickName, nickName, sizeof(WCHAR) * std::min<size_t>(32, wcslen(nickName)));
    std::memcpy(record.szNoteInfo, note, sizeof(WCHAR) * std::min<size_t>(32, wcslen(note)));
    m_Records.push_back(record);
}

void* CFakeUserInformation::QueryInterface(REFGUID guid, DWORD version)
{
    if (InterfaceMatches(guid, version, IID_IUserInformation))
        return static_cast<IUserInformation*>(this);
    if (InterfaceMatches(guid, version, IID_IUnknownEx))
        return static_cast<IUnknownEx*>(this);
    return nullptr;
}

tagCompanionInfo* CFakeUserInformation::EmunCompanionInfo(WORD index)
{
    return index < m_Records.size() ? &m_Records[index] : nullptr;
}

tagCompanionInfo* CFakeUserInformation::SearchCompanionInfo(DWORD userID)
{
    for (tagCompanionInfo& record : m_Records)
    {
        if (record.dwUserID == userID)
            return &record;
    }
    return nullptr;
}

tagCompanionInfo* CFakeUserInformation::InsertCompanionInfo(IClientUserItem* item, BYTE companion)
{
    m_Inserted.push_back({item->GetUserID(), item->GetGameID(), item->GetNickName(),
                          item->GetUserNoteInfo(), companion});
    m_Log.push_back("insert " + std::to_string(item->GetUserID()) + " relation="
                    + std::to_string(companion));
    tagCompanionInfo* record = SearchCompanionInfo(item->GetUserID());
    if (record != nullptr)
    {
        record->dwGameID = item->GetGameID();
        record->cbCompanion = companion;
        std::memset(record->szNickName, 0, sizeof(record->szNickName));
        wcsncpy(record->szNickName, item->GetNickName(), 31);
    }
    return record;
}

void* CBareUnknown::QueryInterface(REFGUID guid, DWORD version)
{
    return InterfaceMatches(guid, version, IID_IUnknownEx) ? static_cast<IUnknownEx*>(this) : nullptr;
}

namespace
{
void FlushProfileCache(const std::wstring& path)
{
    // Wine keeps the last profile file it read; drop it so the next read
    // sees what is on disk now.
    WritePrivateProfileStringW(nullptr, nullptr, nullptr, path.c_str());
}
} // namespace

CLevelFile::CLevelFile(const std::wstring& folder, LPCWSTR fileName, const std::wstring& content)
{
    std::wstring directory = WorkDirectory();
    if (!folder.empty())
    {
        m_Folder = directory + L"\\" + folder;
        CreateDirectoryW(m_Folder.c_str(), nullptr);
        directory = m_Folder;
    }
    m_Path = directory + L"\\" + fileName;

    HANDLE file = CreateFileW(m_Path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    EXPECT_NE(INVALID_HANDLE_VALUE, file) << Narrow(m_Path);
    if (file != INVALID_HANDLE_VALUE)
    {
        std::wstring text = L"\xFEFF" + content;
        DWORD written = 0;
        WriteFile(file, text.data(), DWORD(text.size() * sizeof(WCHAR)), &written, nullptr);
        CloseHandle(file);
    }
    FlushProfileCache(m_Path);
}

CLevelFile::~CLevelFile()
{
    DeleteFileW(m_Path.c_str());
    FlushProfileCache(m_Path);
    // Only succeeds once the folder's last file is gone.
    if (!m_Folder.empty())
        RemoveDirectoryW(m_Folder.c_str());
}

CWorkFolderLevelLock::CWorkFolderLevelLock()
    : m_hMutex(CreateMutexW(nullptr, FALSE, L"RosterlyTests.WorkFolderLevelFiles"))
{
    EXPECT_NE(nullptr, m_hMutex);
    if (m_hMutex != nullptr)
    {
        DWORD wait = WaitForSingleObject(m_hMutex, 60000);
        // A holder that died still hands the files over.
        EXPECT_TRUE(wait == WAIT_OBJECT_0 || wait == WAIT_ABANDONED) << wait;
    }
}

CWorkFolderLevelLock::~CWorkFolderLevelLock()
{
    if (m_hMutex != nullptr)
    {
        ReleaseMutex(m_hMutex);
        CloseHandle(m_hMutex);
    }
}

std::wstring LevelFileText(const std::vector<std::wstring>& values)
{
    std::wstring text = L"[LevelDescribe]\r\n";
    for (size_t i = 0; i < values.size(); ++i)
        text += L"LevelItem" + std::to_wstring(i) + L"=" + values[i] + L"\r\n";
    return text;
}

std::wstring UniqueFolderName(LPCWSTR stem)
{
    static LONG counter = 0;
    return std::wstring(stem) + L"_" + std::to_wstring(GetCurrentProcessId()) + L"_"
           + std::to_wstring(InterlockedIncrement(&counter));
}

SIZE_T BusyHeapBytes()
{
    HANDLE heaps[256];
    DWORD count = GetProcessHeaps(ARRAYSIZE(heaps), heaps);
    if (count > ARRAYSIZE(heaps))
        count = ARRAYSIZE(heaps);
    SIZE_T total = 0;
    for (DWORD i = 0; i < count; ++i)
    {
        if (!HeapLock(heaps[i]))
            continue;
        PROCESS_HEAP_ENTRY entry;
        std::memset(&entry, 0, sizeof(entry));
        while (HeapWalk(heaps[i], &entry))
        {
            if ((entry.wFlags & PROCESS_HEAP_ENTRY_BUSY) != 0)
                total += entry.cbData;
        }
        HeapUnlock(heaps[i]);
    }
    return total;
}
} // namespace RosterlyTest
