// The whisper history store against real files under the program's work directory: the
// file's form, the folders a first save makes, histories held and pooled, files that are
// damaged or too large, and saves that fail without losing the file they would replace.
#include <winsock2.h>
#include <windows.h>

#include <gtest/gtest.h>

#include "lobby/room/ChatHistory.h"
#include "lobby/room/ChatHistoryArchive.h"
#include "tests/foyer/room/whisper/WhisperTestSupport.h"
#include "tests/support/ArtFiles.h"

#include <cstring>
#include <memory>

namespace WhisperTest
{
namespace
{
// The fixture deletes this user's folder under the program's real work directory before and after
// each test, so the id must not be one whose histories matter.
constexpr DWORD kOwnGameID = 771001;
constexpr DWORD kPartnerGameID = 771002;
constexpr DWORD kOtherGameID = 771003;

std::vector<BYTE> ArchiveOf(const std::wstring& text)
{
    CChatArchiveWriter archive;
    archive.WriteString(text);
    return archive.Bytes();
}

// One message record as the store writes it.
void WriteRecord(CChatArchiveWriter& archive, const std::wstring& sender, const std::wstring& text, DWORD crColor,
                 BYTE cbOwn, const SYSTEMTIME& time)
{
    // The order is the file's form and has to match what the store reads. Behind the two strings
    // come 4 + 1 + 16 = 21 bytes. The day of the week is written last, although SYSTEMTIME holds
    // it third.
    archive.WriteString(sender);
    archive.WriteString(text);
    archive.WriteDword(crColor);
    archive.WriteByte(cbOwn);
    for (WORD w : {time.wYear, time.wMonth, time.wDay, time.wHour, time.wMinute, time.wSecond, time.wMilliseconds,
                   time.wDayOfWeek})
        archive.WriteWord(w);
}

// The damage tests patch this file by offset. Bytes 0 to 3 are the count, 4 to 6 the mark of the
// first sender and 7 its length. The records take 41 and 43 bytes, so the file has 88.
std::vector<BYTE> TwoMessageFile()
{
    CChatArchiveWriter archive;
    archive.WriteDword(2);
    const SYSTEMTIME time{2026, 12, 2, 28, 9, 30, 0, 0};
    WriteRecord(archive, L"牛魔王", L"第一句", 0xFF, 0, time);
    WriteRecord(archive, L"快乐玩家", L"第二句", 0xFF00, 1, time);
    return archive.Bytes();
}

// Gives each test a store for one own user and no files on disk. Tests load a history, change or
// save it, and then look at the file itself or read it back through a second store.
class ChatHistoryStore : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_Users.IsLoaded());
        // Clears what an interrupted run may have left; several tests count on the folder not
        // being there.
        KivTest::DeleteTree(OwnFolder(kOwnGameID));
        m_pOwn = m_Users.Add(1, kOwnGameID, L"快乐玩家");
        ASSERT_NE(m_pOwn, nullptr);
        m_pStore = std::make_unique<CChatHistoryManager>();
        // Without an own user the store loads nothing, so this comes before any use of it.
        m_pStore->SetMySelfUserItem(m_pOwn);
    }
    void TearDown() override
    {
        // The store goes first, while the user item it points to still exists and before its files
        // are deleted.
        m_pStore.reset();
        KivTest::DeleteTree(OwnFolder(kOwnGameID));
    }

    // A store of its own, as a second run of the program would have.
    std::unique_ptr<CChatHistoryManager> NewStore()
    {
        // A history that m_pStore holds is not read again, so only a fresh store shows what is
        // really on disk.
        auto pStore = std::make_unique<CChatHistoryManager>();
        pStore->SetMySelfUserItem(m_pOwn);
        return pStore;
    }

    void PutFile(const std::vector<BYTE>& bytes)
    {
        ::CreateDirectoryW(UsersFolder().c_str(), nullptr);
        ::CreateDirectoryW(OwnFolder(kOwnGameID).c_str(), nullptr);
        // A failed assertion leaves only this helper; the test that called it runs on, already
        // marked as failed.
        ASSERT_TRUE(WriteBytes(HistoryFile(kOwnGameID, kPartnerGameID), bytes));
    }

    // Declared before the store and so destroyed after it, which keeps the own user's item valid
    // for the store's whole life.
    CUserItems m_Users;
    IClientUserItem* m_pOwn = nullptr;
    std::unique_ptr<CChatHistoryManager> m_pStore;
};
} // namespace

TEST(ChatHistoryArchive, WritesStringsInTheArchiveForm)
{
    struct Case
    {
        std::wstring text;
        std::vector<BYTE> prefix;
    };
    // After the mark FF FE FF the length takes one byte up to 254. From 255 on, FF announces a
    // word, and FF FF FF a dword. 300 is 0x012C and gives 2C 01; 70000 is 0x00011170 and gives 70
    // 11 01 00. The cases 254 and 255 stand on both sides of the first switch.
    const Case cases[] = {
        {L"", {0xFF, 0xFE, 0xFF, 0x00}},
        {L"ab", {0xFF, 0xFE, 0xFF, 0x02, 'a', 0x00, 'b', 0x00}},
        {std::wstring(254, L'x'), {0xFF, 0xFE, 0xFF, 0xFE}},
        {std::wstring(255, L'x'), {0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0x00}},
        {std::wstring(300, L'x'), {0xFF, 0xFE, 0xFF, 0xFF, 0x2C, 0x01}},
        {std::wstring(70000, L'x'), {0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0x70, 0x11, 0x01, 0x00}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text.size());
        const std::vector<BYTE> bytes = ArchiveOf(c.text);
        // Must stop the test when it fails, because the next line cuts the prefix out of these
        // bytes.
        ASSERT_GE(bytes.size(), c.prefix.size());
        EXPECT_EQ(std::vector<BYTE>(bytes.begin(), bytes.begin() + c.prefix.size()), c.prefix);
        // The size is foretold without writing: 300 characters need 6 + 600 = 606 bytes.
        EXPECT_EQ(bytes.size(), CChatArchiveWriter::StringSize(c.text));
        CChatArchiveReader reader(bytes.data(), bytes.size());
        std::wstring back;
        EXPECT_TRUE(reader.ReadString(back));
        EXPECT_EQ(back, c.text);
        // Nothing left over means that reader and writer agree on the length of the prefix as well
        // as the text.
        EXPECT_EQ(reader.Remaining(), 0u);
    }
}

TEST(ChatHistoryArchive, ReadsEightBitStringsAndRefusesLengthsPastTheData)
{
    // A string without the mark has one byte per character, and its first byte is the length.
    const BYTE narrow[] = {0x03, 'a', 'b', 'c'};
    CChatArchiveReader reader(narrow, sizeof(narrow));
    std::wstring text;
    EXPECT_TRUE(reader.ReadString(text));
    EXPECT_EQ(text, L"abc");

    struct Case
    {
        const char* name;
        std::vector<BYTE> bytes;
    };
    // The claimed lengths exceed what follows: 5 characters need 10 bytes where 2 are left, and 00
    // 10 claims 4096. The dword 0x7FFFFFFF becomes 0xFFFFFFFE when doubled to bytes, which would
    // be negative in a signed 32-bit size. A mark where the length belongs is refused as well.
    const Case bad[] = {
        {"nothing", {}},
        {"unicode length past the end", {0xFF, 0xFE, 0xFF, 0x05, 'a', 0x00}},
        {"long length past the end", {0xFF, 0xFE, 0xFF, 0xFF, 0x00, 0x10, 'a', 0x00}},
        {"dword length past the end", {0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}},
        {"a second mark", {0xFF, 0xFE, 0xFF, 0xFF, 0xFE, 0xFF, 0x00}},
        {"narrow length past the end", {0x09, 'a'}},
    };
    for (const Case& c : bad)
    {
        SCOPED_TRACE(c.name);
        CChatArchiveReader damaged(c.bytes.data(), c.bytes.size());
        std::wstring out = L"left";
        EXPECT_FALSE(damaged.ReadString(out));
        EXPECT_TRUE(damaged.Failed());
        DWORD dwAfter = 0;
        // A failure is final: later reads fail too, so a caller may read a whole record and check
        // once.
        EXPECT_FALSE(damaged.ReadDword(dwAfter));
    }
}

TEST_F(ChatHistoryStore, ASavedHistoryLoadsBackTheSameMessagesInOrder)
{
    EXPECT_FALSE(Exists(OwnFolder(kOwnGameID)));
    IChatHistory* pHistory = m_pStore->LoadChatHistory(kPartnerGameID);
    ASSERT_NE(pHistory, nullptr);
    EXPECT_EQ(pHistory->GetTargetGameID(), kPartnerGameID);
    EXPECT_EQ(pHistory->GetMsgItemCount(), 0);
    ASSERT_TRUE(pHistory->InsertChatMessage(L"牛魔王", L"你好", RGB(255, 0, 0), false));
    ASSERT_TRUE(pHistory->InsertChatMessage(L"快乐玩家", L"", RGB(0, 128, 0), true));
    // The awkward values are here on purpose: an empty sender, a text long enough for the word
    // length, and a colour whose three bytes differ, so that exchanged bytes would show.
    ASSERT_TRUE(pHistory->InsertChatMessage(L"", std::wstring(300, L'长').c_str(), 0x123456, false));
    // Copies of the times, taken before the save, to compare with what the second store reads.
    std::vector<SYSTEMTIME> times;
    for (INT i = 0; i < 3; ++i)
        times.push_back(*pHistory->GetMsgItem(i)->GetSendTime());

    EXPECT_TRUE(pHistory->SaveChatHistory());
    EXPECT_TRUE(Exists(OwnFolder(kOwnGameID)));
    std::vector<BYTE> bytes;
    ASSERT_TRUE(ReadBytes(HistoryFile(kOwnGameID, kPartnerGameID), bytes));
    ASSERT_GE(bytes.size(), 4u);
    // The file begins with the message count as a little-endian dword, here 3.
    EXPECT_EQ(std::vector<BYTE>(bytes.begin(), bytes.begin() + 4), (std::vector<BYTE>{3, 0, 0, 0}));
    // A save writes to this name beside the history first; after a good save nothing may be left
    // under it.
    EXPECT_FALSE(Exists(HistoryFile(kOwnGameID, kPartnerGameID) + L".writing"));

    auto pSecond = NewStore();
    IChatHistory* pBack = pSecond->LoadChatHistory(kPartnerGameID);
    ASSERT_NE(pBack, nullptr);
    ASSERT_EQ(pBack->GetMsgItemCount(), 3);
    const struct
    {
        LPCWSTR sender;
        std::wstring text;
        COLORREF colour;
        bool own;
    } expected[] = {{L"牛魔王", L"你好", RGB(255, 0, 0), false},
                    {L"快乐玩家", L"", RGB(0, 128, 0), true},
                    {L"", std::wstring(300, L'长'), 0x123456, false}};
    for (INT i = 0; i < 3; ++i)
    {
        IChatMsgItem* pItem = pBack->GetMsgItem(i);
        EXPECT_STREQ(pItem->GetSendUser(), expected[i].sender);
        EXPECT_EQ(std::wstring(pItem->GetChatString()), expected[i].text);
        EXPECT_EQ(pItem->GetChatColor(), expected[i].colour);
        EXPECT_EQ(pItem->IsMySelfString(), expected[i].own);
        // SYSTEMTIME is eight WORDs without padding, so comparing the raw bytes is sound and
        // covers milliseconds and weekday too.
        EXPECT_EQ(std::memcmp(pItem->GetSendTime(), &times[i], sizeof(SYSTEMTIME)), 0);
    }
    // An index one past the end or below zero gives null, not a neighbouring message.
    EXPECT_EQ(pBack->GetMsgItem(3), nullptr);
    EXPECT_EQ(pBack->GetMsgItem(-1), nullptr);
}

TEST_F(ChatHistoryStore, DamagedOrOversizedFilesLoadAsEmptyHistoriesAndStayAsTheyAre)
{
    const std::vector<BYTE> good = TwoMessageFile();
    std::vector<BYTE> moreThanThere = good;
    // Only the lowest byte of the count changes, so the file promises 3 messages and ends after 2.
    moreThanThere[0] = 3;
    std::vector<BYTE> hugeCount = good;
    // The highest byte of the count makes it 0x7F000002, over two billion messages. Room must not
    // be set aside on the strength of that number.
    hugeCount[3] = 0x7F;
    std::vector<BYTE> badLength = good;
    badLength[7] = 0xF0; // the first sender claims 240 characters
    // One byte above the largest file the store reads.
    std::vector<BYTE> oversized(CChatHistoryManager::kMaxFileBytes + 1, 0);
    struct Case
    {
        const char* name;
        std::vector<BYTE> bytes;
    };
    // The cut takes 9 of the last record's 16 time bytes, so the file ends inside a record whose
    // texts are complete.
    const Case cases[] = {
        {"cut in the middle of a record", std::vector<BYTE>(good.begin(), good.begin() + good.size() - 9)},
        {"a count above its records", moreThanThere},
        {"a count no file holds", hugeCount},
        {"a string longer than the file", badLength},
        {"no count at all", {0x02, 0x00}},
        {"larger than the store reads", oversized},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        PutFile(c.bytes);
        // A new store for each case, because one that already holds the partner's history would
        // not open the file again.
        auto pStore = NewStore();
        IChatHistory* pHistory = pStore->LoadChatHistory(kPartnerGameID);
        ASSERT_NE(pHistory, nullptr);
        // All or nothing: even where the first record is whole, as in the cut file, none of its
        // messages is kept.
        EXPECT_EQ(pHistory->GetMsgItemCount(), 0);
        EXPECT_EQ(pHistory->GetTargetGameID(), kPartnerGameID);
        std::vector<BYTE> after;
        // Loading must not repair or replace a damaged file, so its bytes are compared with what
        // was put there.
        ASSERT_TRUE(ReadBytes(HistoryFile(kOwnGameID, kPartnerGameID), after));
        EXPECT_TRUE(after == c.bytes);
    }
    // The whole file reads.
    PutFile(good);
    // The temporary store lives until the end of this statement, long enough for the count to be
    // read from its history.
    EXPECT_EQ(NewStore()->LoadChatHistory(kPartnerGameID)->GetMsgItemCount(), 2);
}

TEST_F(ChatHistoryStore, AHeldHistoryIsTheSameObjectAndItsFileIsReadOnce)
{
    PutFile(TwoMessageFile());
    IChatHistory* pFirst = m_pStore->LoadChatHistory(kPartnerGameID);
    ASSERT_NE(pFirst, nullptr);
    EXPECT_EQ(pFirst->GetMsgItemCount(), 2);
    // A valid file with no messages. If the store read it now, the count below would drop from 2
    // to 0.
    PutFile({0, 0, 0, 0});
    EXPECT_EQ(m_pStore->LoadChatHistory(kPartnerGameID), pFirst);
    EXPECT_EQ(pFirst->GetMsgItemCount(), 2);
    EXPECT_EQ(m_pStore->GetHeldCount(), 1);
}

TEST_F(ChatHistoryStore, AReleasedHistoryComesBackEmptyForTheNextPartner)
{
    IChatHistory* pFirst = m_pStore->LoadChatHistory(kPartnerGameID);
    ASSERT_NE(pFirst, nullptr);
    pFirst->InsertChatMessage(L"牛魔王", L"再见", 0, false);
    // Gives the history back to the pool; the store no longer holds it, which is why removing it
    // by id then fails.
    pFirst->Release();
    EXPECT_EQ(m_pStore->GetHeldCount(), 0);
    EXPECT_FALSE(m_pStore->RemoveChatHistory(kPartnerGameID));

    IChatHistory* pNext = m_pStore->LoadChatHistory(kOtherGameID);
    // The same address shows that the object was reused. Its new partner id and empty list show
    // that nothing of the old conversation came along.
    EXPECT_EQ(pNext, pFirst);
    EXPECT_EQ(pNext->GetTargetGameID(), kOtherGameID);
    EXPECT_EQ(pNext->GetMsgItemCount(), 0);

    // A store that goes hands its histories back emptied too.
    pNext->InsertChatMessage(L"牛魔王", L"还在", 0, false);
    // The history is still held here and was not released by hand, so this covers the store's own
    // clearing up.
    m_pStore.reset();
    auto pStore = NewStore();
    IChatHistory* pAfter = pStore->LoadChatHistory(kPartnerGameID);
    ASSERT_NE(pAfter, nullptr);
    // This partner's history was never saved, so any message here could only come from a reused
    // object.
    EXPECT_EQ(pAfter->GetMsgItemCount(), 0);
}

TEST_F(ChatHistoryStore, ASaveThatCannotWriteSaysSoAndKeepsTheOldFile)
{
    IChatHistory* pHistory = m_pStore->LoadChatHistory(kPartnerGameID);
    ASSERT_NE(pHistory, nullptr);
    pHistory->InsertChatMessage(L"牛魔王", L"一", 0, false);
    pHistory->InsertChatMessage(L"牛魔王", L"二", 0, false);
    ASSERT_TRUE(m_pStore->SaveChatHistory(kPartnerGameID));
    std::vector<BYTE> before;
    ASSERT_TRUE(ReadBytes(HistoryFile(kOwnGameID, kPartnerGameID), before));

    // The file beside it cannot be made: a folder holds its name.
    const std::wstring writing = HistoryFile(kOwnGameID, kPartnerGameID) + L".writing";
    // CreateDirectoryW takes the name, so a file of that name cannot be opened for writing and the
    // save fails before it touches the history.
    ASSERT_TRUE(::CreateDirectoryW(writing.c_str(), nullptr));
    pHistory->InsertChatMessage(L"牛魔王", L"三", 0, false);
    // Both ways to save, through the store and through the history, have to report the failure.
    EXPECT_FALSE(m_pStore->SaveChatHistory(kPartnerGameID));
    EXPECT_FALSE(pHistory->SaveChatHistory());
    std::vector<BYTE> after;
    ASSERT_TRUE(ReadBytes(HistoryFile(kOwnGameID, kPartnerGameID), after));
    EXPECT_TRUE(after == before);

    ::RemoveDirectoryW(writing.c_str());
    EXPECT_TRUE(m_pStore->SaveChatHistory(kPartnerGameID));
    // Three messages show that the failed saves also left the unsaved one in memory, ready for the
    // next try.
    EXPECT_EQ(NewStore()->LoadChatHistory(kPartnerGameID)->GetMsgItemCount(), 3);
}

TEST_F(ChatHistoryStore, ASaveWhoseFolderCannotBeMadeSaysSo)
{
    // A plain file where the own folder would be.
    ::CreateDirectoryW(UsersFolder().c_str(), nullptr);
    // The folder cannot be made while a file has its name. Assert, because with an ordinary folder
    // there the save would succeed and test nothing.
    ASSERT_TRUE(WriteBytes(OwnFolder(kOwnGameID), {'x'}));
    IChatHistory* pHistory = m_pStore->LoadChatHistory(kPartnerGameID);
    ASSERT_NE(pHistory, nullptr);
    pHistory->InsertChatMessage(L"牛魔王", L"一", 0, false);
    EXPECT_FALSE(m_pStore->SaveChatHistory(kPartnerGameID));
    std::vector<BYTE> left;
    ASSERT_TRUE(ReadBytes(OwnFolder(kOwnGameID), left));
    // The file in the way keeps its content; a save must not clear its path by deleting it.
    EXPECT_EQ(left, std::vector<BYTE>{'x'});
    ::DeleteFileW(OwnFolder(kOwnGameID).c_str());
}

TEST_F(ChatHistoryStore, NothingIsLoadedOrSavedWithoutTheOwnUserOrAHeldHistory)
{
    // This store has its own user but has loaded nothing, so there is no history to save or
    // remove.
    EXPECT_FALSE(m_pStore->SaveChatHistory(kPartnerGameID));
    EXPECT_FALSE(m_pStore->RemoveChatHistory(kPartnerGameID));
    // The other half: a store that was never given an own user, and so has no folder to look in.
    CChatHistoryManager store;
    EXPECT_EQ(store.GetMySelfUserItem(), nullptr);
    EXPECT_EQ(store.LoadChatHistory(kPartnerGameID), nullptr);
    EXPECT_FALSE(store.SaveChatHistory(kPartnerGameID));
    // The refused calls must not leave an empty folder behind either.
    EXPECT_FALSE(Exists(OwnFolder(kOwnGameID)));
}

TEST_F(ChatHistoryStore, ALongHistoryKeepsItsNewestMessages)
{
    IChatHistory* pHistory = m_pStore->LoadChatHistory(kPartnerGameID);
    ASSERT_NE(pHistory, nullptr);
    // Three more than the limit, with the running number as text, so the messages 0, 1 and 2 have
    // to give way.
    for (INT i = 0; i < CChatHistory::kMaxMessages + 3; ++i)
        pHistory->InsertChatMessage(L"牛魔王", std::to_wstring(i).c_str(), 0, false);
    ASSERT_EQ(pHistory->GetMsgItemCount(), CChatHistory::kMaxMessages);
    // The oldest message left is number 3, which shows that messages are dropped from the front
    // and the rest keep their order.
    EXPECT_STREQ(pHistory->GetMsgItem(0)->GetChatString(), L"3");
    ASSERT_TRUE(pHistory->SaveChatHistory());
    auto pStore = NewStore();
    IChatHistory* pBack = pStore->LoadChatHistory(kPartnerGameID);
    ASSERT_NE(pBack, nullptr);
    // A history at its limit must also fit the limits of the reader, or a full conversation would
    // come back empty.
    EXPECT_EQ(pBack->GetMsgItemCount(), CChatHistory::kMaxMessages);
}
} // namespace WhisperTest
