// Damaged companion files: each is made from a sound one, written by ole32, by changing the
// few bytes the damage needs. The lobby's start-up must get past every one of them at
// once, as if there were no file, and the player's bytes must survive.
#include <windows.h>

#include "lobby-controls/companion/CompoundFileCheck.h"
#include "lobby-controls/companion/UserInformation.h"
#include "tests/commonkit/companion/CompanionTestSupport.h"
#include "tests/support/CompoundFiles.h"
#include "tests/support/FakeUserItem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace CompanionTest;

namespace
{
// A load or a write that ole32 walks for good would hang the case: they run in the helper,
// which is ended when it is not done by then.
constexpr DWORD kPrompt = 20000;

using KivTest::CompoundDamage;

class CompanionDamageTest : public CompanionFileTest, public testing::WithParamInterface<CompoundDamage>
{
};

TEST_P(CompanionDamageTest, LoadsAsMissingAndTheFirstMarkKeepsTheDamagedBytesAside)
{
    ASSERT_NO_FATAL_FAILURE(KivTest::WriteDamageFixture(CompanionFilePath(), COMPANION_STREAM_NAME));
    std::vector<BYTE> damaged = ReadFileBytes(CompanionFilePath());
    ASSERT_GT(damaged.size(), 2048u) << "the fixture must be long enough to be cut";
    GetParam().damage(damaged);
    ASSERT_FALSE(HasFailure());
    ASSERT_NO_FATAL_FAILURE(WriteFileBytes(CompanionFilePath(), damaged));
    EXPECT_EQ(CompoundFileState::Damaged, CheckCompoundFile(CompanionFilePath().c_str()));

    EXPECT_EQ(kHelperLoadedNothing, RunHelper(L"load", kPrompt));
    EXPECT_EQ(damaged, ReadFileBytes(CompanionFilePath())) << "loading changed the file";

    // Marking a user makes the file anew, as for a missing one.
    ASSERT_EQ(0u, RunHelper(L"write 7 1007 1 七号 \"\"", kPrompt));
    EXPECT_EQ(damaged, ReadFileBytes(AsidePath())) << "the damaged bytes were not kept";
    auto stored = ReadCompanionFile();
    ASSERT_EQ(1u, stored.size());
    ASSERT_TRUE(stored[L"7"].has_value());
    EXPECT_EQ(RecordBytes(7, 1007, CP_FRIEND, L"七号", L""), *stored[L"7"]);
    EXPECT_EQ(1001u, RunHelper(L"load", kPrompt));
}

INSTANTIATE_TEST_SUITE_P(Files, CompanionDamageTest, testing::ValuesIn(KivTest::CompoundDamages()),
                         [](const testing::TestParamInfo<CompoundDamage>& info) { return std::string(info.param.name); });

// A copy kept from an earlier damage is never overwritten.
TEST_F(CompanionFileTest, ASecondDamagedFileIsKeptUnderTheNextName)
{
    const std::vector<BYTE> first(1536, 0x11), second(2048, 0x22);
    ASSERT_NO_FATAL_FAILURE(WriteFileBytes(AsidePath(), first));
    ASSERT_NO_FATAL_FAILURE(WriteFileBytes(CompanionFilePath(), second));
    CUserInformation companions;
    EXPECT_FALSE(companions.LoadInformation());
    KivTest::CFakeUserItem item(9, 1009, L"九号", L"");
    ASSERT_NE(nullptr, companions.InsertCompanionInfo(&item, CP_DETEST));
    EXPECT_EQ(first, ReadFileBytes(AsidePath()));
    EXPECT_EQ(second, ReadFileBytes(AsidePath(2)));
    EXPECT_EQ(1u, ReadCompanionFile().size());
}

// What ole32 writes must pass: many records (tables over several sectors) and a stream too
// large for the mini stream.
TEST_F(CompanionFileTest, FilesOle32WritesAreSound)
{
    std::vector<Element> elements;
    for (DWORD id = 1; id <= 300; ++id)
        elements.push_back({std::to_wstring(id), true, RecordBytes(id, id + 10, CP_FRIEND, L"n", L"")});
    elements.push_back({L"Other", false, std::vector<BYTE>(20000, 0x5A)});
    ASSERT_NO_FATAL_FAILURE(WriteCompanionFile(elements));
    EXPECT_EQ(CompoundFileState::Sound, CheckCompoundFile(CompanionFilePath().c_str()));
    EXPECT_EQ(1300u, RunHelper(L"load", kPrompt));
}

// Past 109 sectors the table of table sectors goes on in a chain of its own.
TEST_F(CompanionFileTest, AFileWithAFatListedBeyondTheHeaderIsSound)
{
    ASSERT_NO_FATAL_FAILURE(WriteCompanionFile({{L"1", true, RecordBytes(1, 11, CP_FRIEND, L"a", L"")},
                                                {L"Other", false, std::vector<BYTE>(8 * 1024 * 1024, 0x5A)}}));
    const std::vector<BYTE> bytes = ReadFileBytes(CompanionFilePath());
    ASSERT_GT(KivTest::ReadDword(bytes, 0x2C), 109u) << "the fixture's table must not fit the header";
    EXPECT_EQ(CompoundFileState::Sound, CheckCompoundFile(CompanionFilePath().c_str()));
}

TEST(CompoundFileCheck, WhatIsNotThereOrNotReadable)
{
    EXPECT_EQ(CompoundFileState::Missing, CheckCompoundFile(L"C:\\no such folder\\UserInformation.DAT"));
    EXPECT_EQ(CompoundFileState::Missing, CheckCompoundFile(nullptr));
    WCHAR szTemp[MAX_PATH] = {};
    ::GetTempPathW(MAX_PATH, szTemp);
    const std::wstring path = std::wstring(szTemp) + L"kiv_compound_" + std::to_wstring(::GetCurrentProcessId());
    ASSERT_NO_FATAL_FAILURE(WriteFileBytes(path, {}));
    EXPECT_EQ(CompoundFileState::Empty, CheckCompoundFile(path.c_str()));
    HANDLE hHeld = ::CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, hHeld);
    EXPECT_EQ(CompoundFileState::Unopened, CheckCompoundFile(path.c_str()));
    ::CloseHandle(hHeld);
    ::DeleteFileW(path.c_str());
}
} // namespace
