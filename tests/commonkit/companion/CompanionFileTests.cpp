// The companion file as the lobby keeps it: real compound files in the work
// directory, written by this process or by a second one.
#include <windows.h>

#include "lobby-controls/companion/UserInformation.h"
#include "tests/commonkit/companion/CompanionTestSupport.h"
#include "tests/support/FakeUserItem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cwchar>
#include <set>

using namespace CompanionTest;
using KivTest::CFakeUserItem;

namespace
{
std::set<DWORD> LoadedIDs(CUserInformation& companions)
{
    std::set<DWORD> ids;
    for (WORD i = 0; companions.EmunCompanionInfo(i) != nullptr; ++i)
        ids.insert(companions.EmunCompanionInfo(i)->dwUserID);
    return ids;
}

// Order-free: a compound file lists its elements by name, not by age.
std::map<DWORD, tagCompanionInfo> Loaded(CUserInformation& companions)
{
    std::map<DWORD, tagCompanionInfo> records;
    for (WORD i = 0; companions.EmunCompanionInfo(i) != nullptr; ++i)
        records[companions.EmunCompanionInfo(i)->dwUserID] = *companions.EmunCompanionInfo(i);
    return records;
}

const std::wstring kLongNick = L"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789abcd"; // 40 characters
} // namespace

TEST_F(CompanionFileTest, WithoutTheFileLoadGivesFalseAndTheFirstInsertCreatesIt)
{
    CUserInformation companions;
    EXPECT_FALSE(companions.LoadInformation());
    EXPECT_EQ(nullptr, companions.EmunCompanionInfo(0));

    CFakeUserItem item(7, 1007, L"七号玩家", L"老朋友");
    tagCompanionInfo* info = companions.InsertCompanionInfo(&item, CP_FRIEND);
    ASSERT_NE(nullptr, info);
    EXPECT_EQ(info, companions.SearchCompanionInfo(7));

    auto stored = ReadCompanionFile();
    ASSERT_EQ(1u, stored.size());
    ASSERT_TRUE(stored[L"7"].has_value());
    EXPECT_EQ(RecordBytes(7, 1007, CP_FRIEND, L"七号玩家", L"老朋友"), *stored[L"7"]);
}

// An empty file, left by a first write that never finished, holds nothing to keep: the next
// insert makes the file anew instead of failing for good.
TEST_F(CompanionFileTest, AnEmptyFileIsMadeAnewByTheFirstInsert)
{
    ASSERT_NO_FATAL_FAILURE(WriteFileBytes(CompanionFilePath(), {}));
    CUserInformation companions;
    EXPECT_FALSE(companions.LoadInformation());
    CFakeUserItem item(7, 1007, L"七号玩家", L"");
    ASSERT_NE(nullptr, companions.InsertCompanionInfo(&item, CP_FRIEND));
    auto stored = ReadCompanionFile();
    ASSERT_EQ(1u, stored.size());
    EXPECT_EQ(RecordBytes(7, 1007, CP_FRIEND, L"七号玩家", L""), *stored[L"7"]);
}

TEST_F(CompanionFileTest, RecordsWrittenByAnotherProcessLoadHere)
{
    // The second writer opens the existing file: the first user must survive it.
    ASSERT_EQ(0u, RunHelper(L"write 7 1007 1 " + kLongNick + L" 好友备注"));
    ASSERT_EQ(0u, RunHelper(L"write 4000000000 99 2 讨厌的人 \"\""));

    auto stored = ReadCompanionFile();
    std::vector<std::wstring> names;
    for (auto& [name, stream] : stored)
    {
        names.push_back(name);
        ASSERT_TRUE(stream.has_value()) << name.c_str();
        EXPECT_EQ(sizeof(tagCompanionInfo), stream->size());
    }
    // Storages are named as older lobbies named them ("%ld"), so that marking
    // such a user again replaces the old storage.
    EXPECT_EQ((std::vector<std::wstring>{L"-294967296", L"7"}), names);

    CUserInformation companions;
    ASSERT_TRUE(companions.LoadInformation());
    auto records = Loaded(companions);
    ASSERT_EQ(2u, records.size());
    const tagCompanionInfo& friendInfo = records[7];
    EXPECT_EQ(1007u, friendInfo.dwGameID);
    EXPECT_EQ(CP_FRIEND, friendInfo.cbCompanion);
    EXPECT_EQ(kLongNick.substr(0, 31), friendInfo.szNickName);
    EXPECT_STREQ(L"好友备注", friendInfo.szNoteInfo);
    const tagCompanionInfo& detested = records[4000000000u];
    EXPECT_EQ(99u, detested.dwGameID);
    EXPECT_EQ(CP_DETEST, detested.cbCompanion);
    EXPECT_STREQ(L"讨厌的人", detested.szNickName);
    EXPECT_STREQ(L"", detested.szNoteInfo);
}

TEST_F(CompanionFileTest, MarkingTwiceKeepsOneStorageWithTheNewestRelation)
{
    CUserInformation companions;
    CFakeUserItem item(7, 1007, L"第一个名字很长很长", L"a long first note, thirty chars");
    tagCompanionInfo* first = companions.InsertCompanionInfo(&item, CP_FRIEND);
    ASSERT_NE(nullptr, first);

    item.GameID(2007).NickName(L"新名").NullNote();
    EXPECT_EQ(first, companions.InsertCompanionInfo(&item, CP_DETEST));
    EXPECT_EQ(nullptr, companions.EmunCompanionInfo(1));

    // No trace of the longer old texts may stay in the stored record.
    auto stored = ReadCompanionFile();
    ASSERT_EQ(1u, stored.size());
    ASSERT_TRUE(stored[L"7"].has_value());
    EXPECT_EQ(RecordBytes(7, 2007, CP_DETEST, L"新名", L""), *stored[L"7"]);

    CUserInformation reloaded;
    ASSERT_TRUE(reloaded.LoadInformation());
    EXPECT_EQ(std::set<DWORD>{7}, LoadedIDs(reloaded));
    EXPECT_EQ(CP_DETEST, reloaded.SearchCompanionInfo(7)->cbCompanion);
}

struct LoadCase
{
    const char* name;
    std::vector<Element> elements;
    bool loads;
    std::set<DWORD> ids;
};

class CompanionLoadTest : public CompanionFileTest, public testing::WithParamInterface<LoadCase>
{
};

TEST_P(CompanionLoadTest, LoadsWhatTheFileHolds)
{
    ASSERT_NO_FATAL_FAILURE(WriteCompanionFile(GetParam().elements));
    CUserInformation companions;
    EXPECT_EQ(GetParam().loads, companions.LoadInformation());
    EXPECT_EQ(GetParam().ids, LoadedIDs(companions));
}

// Elements are listed shortest name first, then by name: "1", "2" come before
// "5" before "10".
INSTANTIATE_TEST_SUITE_P(
    Layouts, CompanionLoadTest,
    testing::Values(
        LoadCase{"Complete",
                 {{L"1", true, RecordBytes(1, 11, CP_FRIEND, L"a", L"")},
                  {L"2", true, RecordBytes(2, 12, CP_DETEST, L"b", L"")}},
                 true,
                 {1, 2}},
        LoadCase{"StorageWithoutStreamIsSkipped",
                 {{L"1", true, RecordBytes(1, 11, CP_FRIEND, L"a", L"")},
                  {L"2", true, std::nullopt},
                  {L"5", true, RecordBytes(5, 15, CP_FRIEND, L"c", L"")},
                  {L"Other", false, std::vector<BYTE>(140, 0x55)}},
                 true,
                 {1, 5}},
        LoadCase{"ShortStreamStopsKeepingEarlierRecords",
                 {{L"1", true, RecordBytes(1, 11, CP_FRIEND, L"a", L"")},
                  {L"2", true, RecordBytes(2, 12, CP_FRIEND, L"b", L"")},
                  {L"5", true, std::vector<BYTE>(139, 0)},
                  {L"10", true, RecordBytes(10, 20, CP_FRIEND, L"d", L"")}},
                 false,
                 {1, 2}},
        // Names are not checked against content: the record says who it is.
        LoadCase{"ContentNotName",
                 {{L"1", true, RecordBytes(77, 11, CP_FRIEND, L"a", L"")}},
                 true,
                 {77}},
        LoadCase{"EmptyFile", {}, true, {}}),
    [](const testing::TestParamInfo<LoadCase>& info) { return std::string(info.param.name); });

// (A read-only file would belong here too, but the tests run as root, for whom
// Wine's read-only files stay writable.)
// A file that exists but will not open holds the player's other companions:
// the write fails and the file stays byte for byte what it was. (A damaged
// file is another matter: it counts as missing, see the damage tests.)
TEST_F(CompanionFileTest, AFileHeldByAnotherProcessFailsTheInsertAndIsLeftAlone)
{
    ASSERT_EQ(0u, RunHelper(L"write 7 1007 1 七号 \"\""));
    std::wstring path = CompanionFilePath();
    const std::vector<BYTE> before = ReadFileBytes(path);
    ASSERT_FALSE(before.empty());

    CFileHolder holder;
    ASSERT_TRUE(holder.Holding());
    {
        CUserInformation companions;
        EXPECT_FALSE(companions.LoadInformation());
        CFakeUserItem known(7, 1007, L"七号", L"");
        CFakeUserItem stranger(8, 1008, L"八号", L"");
        EXPECT_EQ(nullptr, companions.InsertCompanionInfo(&known, CP_DETEST));
        EXPECT_EQ(nullptr, companions.InsertCompanionInfo(&stranger, CP_FRIEND));
        // The change stays in memory for this session.
        ASSERT_NE(nullptr, companions.SearchCompanionInfo(8));
        EXPECT_EQ(CP_FRIEND, companions.SearchCompanionInfo(8)->cbCompanion);
    }
    EXPECT_EQ(0u, holder.Release());
    EXPECT_EQ(before, ReadFileBytes(path));
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesW(AsidePath().c_str())) << "a held file is not damaged";

    CUserInformation reloaded;
    ASSERT_TRUE(reloaded.LoadInformation());
    EXPECT_EQ(std::set<DWORD>{7}, LoadedIDs(reloaded));
    EXPECT_EQ(CP_FRIEND, reloaded.SearchCompanionInfo(7)->cbCompanion);
}
