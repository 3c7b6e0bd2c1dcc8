// The companion object's rules beside the file: the one instance the lobby
// finds, the exported factory, the optional sink, copies.
#include <windows.h>

#include "lobby-controls/companion/UserInformation.h"
#include "tests/commonkit/companion/CompanionTestSupport.h"
#include "tests/support/FakeUserItem.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace CompanionTest;
using KivTest::CFakeUserItem;

// An object claims the instance slot if it is constructed while the slot is empty, and frees the
// slot when it goes. The test walks through that order: first claims, others come and go beside
// it, first leaves, and a newcomer claims again.
TEST(CompanionSingleton, TheFirstLiveInstanceIsTheOneFoundAndNoneIsMadeOnDemand)
{
    // Holds only if no object is alive from an earlier test in the same process, so a test that
    // leaks one breaks this one.
    ASSERT_EQ(nullptr, CUserInformation::GetInstance());
    auto first = std::make_unique<CUserInformation>();
    EXPECT_EQ(first.get(), CUserInformation::GetInstance());
    {
        CUserInformation second;
        // Copy construction must not take the slot either. Both inner objects die at the end of
        // the block, and their destructors must leave a slot they do not own alone.
        CUserInformation copy(*first);
        EXPECT_EQ(first.get(), CUserInformation::GetInstance());
    }
    EXPECT_EQ(first.get(), CUserInformation::GetInstance());

    auto later = std::make_unique<CUserInformation>();
    first.reset();
    // A later instance does not step in for the one that went.
    EXPECT_EQ(nullptr, CUserInformation::GetInstance());
    // The slot is already empty here. Removing the bystander shows that next claims it by being
    // constructed, with no other object alive.
    later.reset();
    CUserInformation next;
    EXPECT_EQ(&next, CUserInformation::GetInstance());
}

// One request to the factory and whether an object should come back. The name becomes the test's
// suffix, so it has to be unique and made of letters, digits or underscores.
struct FactoryCase
{
    const char* name;
    GUID guid;
    DWORD version;
    bool answers;
};

class CompanionFactoryTest : public testing::TestWithParam<FactoryCase>
{
};

// Found by name in the real module, as a loader would.
TEST_P(CompanionFactoryTest, AnswersByTheVersionRuleAndDeletesWhatItRefuses)
{
    // GetModuleHandleW finds a module that is already loaded and loads nothing itself, so the test
    // program must have Commonkit.dll in the process by now.
    HMODULE module = GetModuleHandleW(L"Commonkit.dll");
    ASSERT_NE(nullptr, module);
    auto create = reinterpret_cast<PKIV_COMPONENT_FACTORY>(
        reinterpret_cast<void*>(GetProcAddress(module, "CreateUserInformation")));
    ASSERT_NE(nullptr, create);
    // The slot must start empty, or the null check after a refusal would say nothing about the
    // refused object.
    ASSERT_EQ(nullptr, CUserInformation::GetInstance());

    void* answer = create(GetParam().guid, GetParam().version);
    if (!GetParam().answers)
    {
        EXPECT_EQ(nullptr, answer);
        // A refused object left alive would have stayed the singleton.
        EXPECT_EQ(nullptr, CUserInformation::GetInstance());
        return;
    }
    ASSERT_NE(nullptr, answer);
    // A void pointer carries no type, so the cast back has to name the interface the pointer was
    // made from. IUnknownEx is used whichever guid the case asked for, and the query then leads to
    // IUserInformation at the current version.
    auto* unknown = static_cast<IUnknownEx*>(answer);
    auto* companions = static_cast<IUserInformation*>(unknown->QueryInterface(IID_IUserInformation, KIV_INTERFACE_VERSION));
    ASSERT_NE(nullptr, companions);
    EXPECT_EQ(static_cast<IUserInformation*>(CUserInformation::GetInstance()), companions);
    EXPECT_EQ(nullptr, companions->EmunCompanionInfo(0));
    // One Release ends the object although it was both created and queried, so the query adds
    // nothing that needs a release of its own. All three pointers dangle afterwards.
    companions->Release();
    EXPECT_EQ(nullptr, CUserInformation::GetInstance());
}

constexpr GUID IID_Unknown = {0x12345678, 0x1234, 0x1234, {1, 2, 3, 4, 5, 6, 7, 8}};

// The literal versions vary one byte at a time: 0x06010000 is answered, while 0x06010200,
// 0x06010101 and 0x07010100 are refused for the third, last and first byte. They do not follow
// KIV_INTERFACE_VERSION, so a change of that constant means working these rows out again. The last
// two rows keep the version right and ask for an interface the object does not offer.
INSTANTIATE_TEST_SUITE_P(
    Requests, CompanionFactoryTest,
    testing::Values(FactoryCase{"Own", IID_IUserInformation, KIV_INTERFACE_VERSION, true},
                    FactoryCase{"Base", IID_IUnknownEx, KIV_INTERFACE_VERSION, true},
                    FactoryCase{"OlderSub", IID_IUserInformation, 0x06010000, true},
                    FactoryCase{"NewerSub", IID_IUserInformation, 0x06010200, false},
                    FactoryCase{"OtherBuild", IID_IUserInformation, 0x06010101, false},
                    FactoryCase{"OtherProduct", IID_IUserInformation, 0x07010100, false},
                    FactoryCase{"Sink", IID_IUserCompanionSink, KIV_INTERFACE_VERSION, false},
                    FactoryCase{"Foreign", IID_Unknown, KIV_INTERFACE_VERSION, false}),
    [](const testing::TestParamInfo<FactoryCase>& info) { return std::string(info.param.name); });

namespace
{
// Turns each notification into a line of text, so that a whole conversation compares as one
// vector. The test's stack owns the sink, which is why Release does nothing.
class CRecordingSink : public IUserCompanionSink
{
public:
    virtual ~CRecordingSink() = default;
    std::vector<std::string> m_Events;

    void Release() override {}
    void* QueryInterface(REFGUID guid, DWORD version) override
    {
        return InterfaceMatches(guid, version, IID_IUserCompanionSink) ? static_cast<IUserCompanionSink*>(this)
                                                                       : nullptr;
    }
    void OnCompanionInsert(tagCompanionInfo* info) override { Record("insert", info); }
    void OnCompanionDelete(tagCompanionInfo* info) override { Record("delete", info); }
    void OnCompanionUpdate(tagCompanionInfo* info) override { Record("update", info); }

private:
    void Record(const char* what, tagCompanionInfo* info)
    {
        // The record is read during the call, so the text shows it as it stood when the sink was
        // told. "update 7 relation=2" therefore proves that the relation was changed before the
        // notification went out.
        m_Events.push_back(std::string(what) + " " + std::to_string(info->dwUserID) + " relation="
                           + std::to_string(info->cbCompanion));
    }
};
} // namespace

TEST_F(CompanionFileTest, TheSinkHearsNewAndChangedRecordsOnceTheyChanged)
{
    CUserInformation companions;
    CRecordingSink sink;
    ASSERT_TRUE(companions.SetUserCompanionSink(&sink));
    CFakeUserItem item(7, 1007, L"七号", L"");
    CFakeUserItem other(8, 1008, L"八号", L"");
    ASSERT_NE(nullptr, companions.InsertCompanionInfo(&item, CP_FRIEND));
    // The same user ID again changes the existing record, so the sink hears an update instead of a
    // second insert.
    ASSERT_NE(nullptr, companions.InsertCompanionInfo(&item, CP_DETEST));
    ASSERT_NE(nullptr, companions.InsertCompanionInfo(&other, CP_NORMAL));
    EXPECT_EQ((std::vector<std::string>{"insert 7 relation=1", "update 7 relation=2", "insert 8 relation=0"}),
              sink.m_Events);

    // Something that is not a sink is refused and silences the old one.
    CFakeUserItem notASink(1, 1, L"", L"");
    EXPECT_FALSE(companions.SetUserCompanionSink(&notASink));
    ASSERT_NE(nullptr, companions.InsertCompanionInfo(&item, CP_FRIEND));
    // Clearing the sink with null counts as success, unlike the refused object above, though both
    // leave nobody listening. The two inserts after these calls still return a record, and the
    // event count stays at three.
    EXPECT_TRUE(companions.SetUserCompanionSink(nullptr));
    ASSERT_NE(nullptr, companions.InsertCompanionInfo(&item, CP_DETEST));
    EXPECT_EQ(3u, sink.m_Events.size());
}

TEST_F(CompanionFileTest, ANullItemChangesNothing)
{
    CUserInformation companions;
    EXPECT_EQ(nullptr, companions.InsertCompanionInfo(nullptr, CP_FRIEND));
    EXPECT_EQ(nullptr, companions.EmunCompanionInfo(0));
    // SetUp removed the file, so its absence here shows that the null insert wrote nothing to
    // disk.
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesW(CompanionFilePath().c_str()));
}

TEST_F(CompanionFileTest, CopiesOwnTheirRecords)
{
    // A fatal failure inside a called function ends only that function. The macro ends the test as
    // well, so it does not go on without its file.
    ASSERT_NO_FATAL_FAILURE(WriteCompanionFile({{L"1", true, RecordBytes(1, 11, CP_FRIEND, L"a", L"")},
                                                {L"2", true, RecordBytes(2, 12, CP_DETEST, L"b", L"")}}));
    auto original = std::make_unique<CUserInformation>();
    ASSERT_TRUE(original->LoadInformation());
    // Declared before the copies and so destroyed after them. They hold the same sink pointer,
    // which must stay valid for as long as they live.
    CRecordingSink sink;
    ASSERT_TRUE(original->SetUserCompanionSink(&sink));

    CUserInformation copy(*original);
    CUserInformation assigned;
    assigned = *original;
    for (CUserInformation* duplicate : {&copy, &assigned})
    {
        ASSERT_NE(nullptr, duplicate->SearchCompanionInfo(2));
        // Different addresses with equal content show a deep copy. The null at index 2 shows that
        // no third record appeared.
        EXPECT_NE(original->SearchCompanionInfo(2), duplicate->SearchCompanionInfo(2));
        EXPECT_EQ(CP_DETEST, duplicate->SearchCompanionInfo(2)->cbCompanion);
        EXPECT_EQ(nullptr, duplicate->EmunCompanionInfo(2));
    }
    original.reset();
    // The copies' records outlive the original, and the sink came along.
    EXPECT_STREQ(L"b", copy.SearchCompanionInfo(2)->szNickName);
    CFakeUserItem item(2, 12, L"b", L"");
    ASSERT_NE(nullptr, copy.InsertCompanionInfo(&item, CP_FRIEND));
    // User 2 is already among the copied records, so this is an update. It is also the only event,
    // so neither copying nor assigning notified the sink.
    EXPECT_EQ(std::vector<std::string>{"update 2 relation=1"}, sink.m_Events);
}
