// The installed versions of the client programs: each program file is read once per name,
// a missing one not at all, and only when a kind's version is asked for. Reading them for
// every kind as it came was most of the cost of storing a long list.
#include <winsock2.h>
#include <windows.h>

#include "lobby/shell/ClientVersionCache.h"
#include "tests/foyer/serverlist/ServerListTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// This test program (version 1.2.3.4) copied under a name of its own into the work folder,
// or into a folder of the test's own where nothing else may change the folder meanwhile.
class ClientVersionTest : public testing::Test
{
protected:
    std::wstring m_Name;
    std::wstring m_Folder;   // empty: the work folder
    std::wstring m_Path;

    void SetUp() override
    {
        m_Name = L"VcClient" + std::to_wstring(GetCurrentProcessId()) + L".exe";
        UseFolder(WorkFolder());
    }
    void TearDown() override
    {
        DeleteFileW(m_Path.c_str());
        if (m_Folder != WorkFolder())
            RemoveDirectoryW(m_Folder.c_str());
    }

    static std::wstring WorkFolder()
    {
        WCHAR path[MAX_PATH];
        const DWORD n = GetModuleFileNameW(nullptr, path, MAX_PATH);
        const std::wstring self(path, n);
        return self.substr(0, self.rfind(L'\\'));
    }
    void UsePrivateFolder()
    {
        WCHAR temp[MAX_PATH];
        GetTempPathW(MAX_PATH, temp);
        UseFolder(std::wstring(temp) + L"kiv-versions-" + std::to_wstring(GetCurrentProcessId()));
        CreateDirectoryW(m_Folder.c_str(), nullptr);
    }
    void UseFolder(const std::wstring& folder)
    {
        m_Folder = folder;
        m_Path = m_Folder + L"\\" + m_Name;
    }
    bool Install()
    {
        WCHAR self[MAX_PATH];
        GetModuleFileNameW(nullptr, self, MAX_PATH);
        return CopyFileW(self, m_Path.c_str(), FALSE) != 0;
    }
    static DWORD Ask(CClientVersionCache& cache, const std::wstring& name)
    {
        WCHAR record[32] = {};
        name.copy(record, 31);
        return cache.GetVersion(record, 32);
    }
};
} // namespace

TEST_F(ClientVersionTest, EachProgramIsReadOnceAndAMissingOneNever)
{
    UsePrivateFolder();
    ASSERT_TRUE(Install());
    // Nothing changes this folder while the cache is asked: it may be trusted at once.
    CClientVersionCache cache(0, m_Folder);
    std::wstring upper = m_Name;
    CharUpperBuffW(upper.data(), DWORD(upper.size()));
    const struct
    {
        std::wstring name;
        DWORD version;
        size_t reads;   // program files read so far
    } asks[] = {
        {m_Name, 0x01020304u, 1},
        {m_Name, 0x01020304u, 1},
        {upper, 0x01020304u, 1},
        {L"NoSuchClient.exe", 0, 1},
        {L"NoSuchClient.exe", 0, 1},
        {L"AnotherMissing.exe", 0, 1},
        {L"sub\\" + m_Name, 0, 1},
        {L"..\\" + m_Name, 0, 1},
        {L"", 0, 1},
    };
    for (const auto& ask : asks)
    {
        SCOPED_TRACE(testing::Message() << "ask #" << (&ask - asks));
        EXPECT_EQ(ask.version, Ask(cache, ask.name));
        EXPECT_EQ(ask.reads, cache.GetProgramsRead());
    }
    // Asked to read again, it does, and keeps what it read.
    WCHAR record[32] = {};
    m_Name.copy(record, 31);
    EXPECT_EQ(0x01020304u, cache.ReadVersion(record, 32));
    EXPECT_EQ(2u, cache.GetProgramsRead());
    EXPECT_EQ(0x01020304u, Ask(cache, m_Name));
    EXPECT_EQ(2u, cache.GetProgramsRead());
}

TEST_F(ClientVersionTest, AProgramInstalledOrRemovedIsSeenByTheNextQuestion)
{
    UsePrivateFolder();
    CClientVersionCache cache(CClientVersionCache::kStillTicks, m_Folder);
    EXPECT_EQ(0u, Ask(cache, m_Name));
    ASSERT_TRUE(Install());
    EXPECT_EQ(0x01020304u, Ask(cache, m_Name));
    ASSERT_TRUE(DeleteFileW(m_Path.c_str()));
    EXPECT_EQ(0u, Ask(cache, m_Name));
}

// Storing a list reads no program: a kind's version is read when it is first asked for, so
// a client installed between the kind's coming and that question counts as installed.
TEST_F(ClientVersionTest, AKindReadsItsClientWhenFirstAskedNotWhenItComes)
{
    CGameListStore store;
    const tagGameCategory category = MakeCategory(1);
    ASSERT_TRUE(store.InsertCategory(&category));
    const tagGameKind kind = MakeKind(5, 1, 0, L"斗牛", m_Name.c_str());
    ASSERT_TRUE(store.InsertKind(&kind));
    ASSERT_TRUE(Install());
    EXPECT_EQ(0x01020304u, store.FindKind(5)->GetClientVersion());
    EXPECT_TRUE(store.FindKind(5)->IsClientInstalled());
    // Known from then on, until read again on purpose.
    ASSERT_TRUE(DeleteFileW(m_Path.c_str()));
    EXPECT_EQ(0x01020304u, store.FindKind(5)->GetClientVersion());
    store.RefreshKindVersion(5);
    EXPECT_EQ(0u, store.FindKind(5)->GetClientVersion());
}
