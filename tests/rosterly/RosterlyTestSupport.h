// What the Rosterly tests share: loaders for the real Rosterly.dll, user
// records, a sink and a companion store that write one event log, fixtures
// that load a component before each case, and level files written into the
// work directory.
#pragma once
#include <windows.h>

#include "platform-data/rosterly/RosterlyApi.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <cwchar>
#include <string>
#include <type_traits>
#include <vector>

namespace RosterlyTest
{
// The folder of the test program: Rosterly's work directory.
std::wstring WorkDirectory();

tagClientUserData MakeUser(DWORD userID, LPCWSTR nickName, WORD chairID = INVALID_CHAIR,
                           BYTE status = US_FREE, WORD tableID = INVALID_TABLE);
tagCustomFaceInfo MakeFace(DWORD firstPixel);
tagUserStatus MakeStatus(WORD tableID, WORD chairID, BYTE status, BYTE matchSwitch = 0);
tagUserScore MakeScore(SCORE score, DWORD winCount = 0);

// One line per event, in order: "active 7", "delete 7", "score 7 old=100",
// "status 7 old=2/3/5", "attrib 7 old=1", "face 7", "insert 7 relation=1".
using EventLog = std::vector<std::string>;

class CRecordingSink : public IUserManagerSink
{
public:
    explicit CRecordingSink(EventLog& log) : m_Log(log) {}
    virtual ~CRecordingSink() = default;

    // What the sink saw of the item while its event ran.
    struct Seen
    {
        IClientUserItem* item = nullptr;
        DWORD userID = 0;
        WORD chairID = 0;
        BYTE status = 0;
        std::wstring nickName;
    };
    std::vector<Seen> m_Deleted;
    std::vector<Seen> m_Activated;
    // Called inside every delete event, for tests that look around then.
    void (*m_pOnDelete)(void* context, IClientUserItem* item) = nullptr;
    void* m_pContext = nullptr;

    void Release() override {}
    void* QueryInterface(REFGUID guid, DWORD version) override;
    void OnEventUserItemActive(IClientUserItem* item) override;
    void OnEventUserItemDelete(IClientUserItem* item) override;
    void OnEventCustomFaceUpdate(IClientUserItem* item) override;
    void OnEventUserAttribUpdate(IClientUserItem* item, const tagUserAttrib& oldAttrib) override;
    void OnEventUserStatusUpdate(IClientUserItem* item, const tagUserStatus& oldStatus) override;
    void OnEventUserScoreUpdate(IClientUserItem* item, const tagUserScore& oldScore) override;

private:
    EventLog& m_Log;
};

// A record of one number and one name, zero elsewhere. A name as long as
// its field fills it without a terminator, as the parsers may be handed.
template <class RECORD, class NUMBER, size_t N>
RECORD NamedRecord(NUMBER RECORD::*number, WCHAR (RECORD::*name)[N],
                   std::type_identity_t<NUMBER> value, LPCWSTR text)
{
    RECORD record;
    std::memset(&record, 0, sizeof(record));
    record.*number = value;
    wcsncpy(record.*name, text, N);
    return record;
}

// The companion file's stand-in: records in memory, InsertCompanionInfo logged.
class CFakeUserInformation : public IUserInformation
{
public:
    explicit CFakeUserInformation(EventLog& log) : m_Log(log) {}
    virtual ~CFakeUserInformation() = default;

    std::vector<tagCompanionInfo> m_Records;
    // What InsertCompanionInfo read from the item.
    struct Inserted
    {
        DWORD userID;
        DWORD gameID;
        std::wstring nickName;
        std::wstring note;
        BYTE relation;
    };
    std::vector<Inserted> m_Inserted;

    void AddRecord(DWORD userID, DWORD gameID, LPCWSTR nickName, BYTE relation, LPCWSTR note);

    void Release() override {}
    void* QueryInterface(REFGUID guid, DWORD version) override;
    bool LoadInformation() override { return true; }
    bool SetUserCompanionSink(IUnknownEx*) override { return true; }
    tagCompanionInfo* EmunCompanionInfo(WORD index) override;
    tagCompanionInfo* SearchCompanionInfo(DWORD userID) override;
    tagCompanionInfo* InsertCompanionInfo(IClientUserItem* item, BYTE companion) override;

private:
    EventLog& m_Log;
};

// Answers only IUnknownEx: whatever is asked of it beyond that is refused.
class CBareUnknown : public IUnknownEx
{
public:
    virtual ~CBareUnknown() = default;
    void Release() override {}
    void* QueryInterface(REFGUID guid, DWORD version) override;
};

// A level file in UTF-16 with its byte-order mark, removed again at the end.
// Folder "" is the work directory itself.
class CLevelFile
{
public:
    CLevelFile(const std::wstring& folder, LPCWSTR fileName, const std::wstring& content);
    ~CLevelFile();
    CLevelFile(const CLevelFile&) = delete;
    CLevelFile& operator=(const CLevelFile&) = delete;
    const std::wstring& Path() const { return m_Path; }

private:
    std::wstring m_Path;
    std::wstring m_Folder;
};

// Held by every test that needs the work directory's own level files present
// or absent: test cases run as parallel processes in one folder.
class CWorkFolderLevelLock
{
public:
    CWorkFolderLevelLock();
    ~CWorkFolderLevelLock();
    CWorkFolderLevelLock(const CWorkFolderLevelLock&) = delete;
    CWorkFolderLevelLock& operator=(const CWorkFolderLevelLock&) = delete;

private:
    HANDLE m_hMutex;
};

// "[LevelDescribe]" and "LevelItem<n>=<value>" for each value.
std::wstring LevelFileText(const std::vector<std::wstring>& values);

// A folder name below the work directory that no other test process uses.
std::wstring UniqueFolderName(LPCWSTR stem);

// Bytes the process heaps hold in use (to see whether an object was freed).
SIZE_T BusyHeapBytes();

inline std::string Narrow(const std::wstring& text)
{
    std::string out;
    int n = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), int(text.size()), nullptr, 0, nullptr, nullptr);
    out.resize(size_t(n));
    WideCharToMultiByte(CP_UTF8, 0, text.c_str(), int(text.size()), out.data(), n, nullptr, nullptr);
    return out;
}

// A parser loaded from the real DLL before each case.
template <class PARSER_HELPER>
class CParserTest : public testing::Test
{
protected:
    PARSER_HELPER m_Parser;

    void SetUp() override
    {
        ASSERT_TRUE(m_Parser.LoadComponent()) << Narrow(m_Parser.GetErrorDescribe());
    }
};

// A user manager loaded from the real DLL before each case, its events
// going to m_Log.
template <class MANAGER_HELPER>
class CUserManagerTest : public testing::Test
{
protected:
    EventLog m_Log;
    CRecordingSink m_Sink{m_Log};
    MANAGER_HELPER m_Manager;
    tagCustomFaceInfo m_NoFace = MakeFace(0);

    void SetUp() override
    {
        ASSERT_TRUE(m_Manager.LoadComponent()) << Narrow(m_Manager.GetErrorDescribe());
        ASSERT_TRUE(m_Manager->SetUserManagerSink(&m_Sink));
    }
};
} // namespace RosterlyTest
