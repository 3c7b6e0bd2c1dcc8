// The five factories of the real Rosterly.dll, loaded by name as the lobby
// and the game frame load them.
#include <windows.h>

#include "tests/rosterly/RosterlyTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using namespace RosterlyTest;

namespace
{
// IUnknownEx as the template argument lets one class carry any GUID, version and factory name; the
// loaded pointer then offers only what every Rosterly interface shares.
class CAnyRosterlyLoader : public CComponentLoader<IUnknownEx>
{
public:
    CAnyRosterlyLoader(REFGUID guid, DWORD version, LPCSTR factory)
        : CComponentLoader(guid, version, ROSTERLY_MODULE_NAME, factory)
    {
    }
};

struct FactoryInfo
{
    LPCSTR name;
    // Held by address so that a table row can refer to the global GUID; the version test
    // dereferences it for the Own case and for the follow-up query.
    const GUID* own;
};

const FactoryInfo kFactories[] = {
    {"CreateFoyerUserManager", &IID_IFoyerUserManager},
    {"CreateGameUserManager", &IID_IGameUserManager},
    {"CreateGameLevelParser", &IID_IGameLevelParser},
    {"CreateUserOrderParser", &IID_IUserOrderParser},
    {"CreateClientUserItem", &IID_IClientUserItem},
};

// What a row asks for, relative to the factory under test, so that one table of rows serves all
// five factories; the loop turns it into a real GUID.
enum class Asked
{
    Own,
    Unknown,
    Foreign, // another Rosterly interface, which this object does not have
};

struct VersionCase
{
    Asked asked;
    DWORD version;
    bool answered;
    const char* why;
};

// Read the version byte by byte from the top as product, main, sub and build. Only the sub byte
// may differ, and only downwards: 0x06010000 asks for sub 0 of an object at sub 1 and is answered,
// while 0x06010200 asks for sub 2 and is refused.
const VersionCase kVersionCases[] = {
    {Asked::Own, 0x06010100, true, "the system's version"},
    {Asked::Own, 0x06010000, true, "an older sub version is served"},
    {Asked::Own, 0x06010200, false, "a newer sub version is not"},
    {Asked::Own, 0x06020100, false, "another main version"},
    {Asked::Own, 0x06000100, false, "an older main version"},
    {Asked::Own, 0x07010100, false, "another product"},
    {Asked::Own, 0x06010101, false, "another build"},
    {Asked::Own, 0, false, "no version"},
    {Asked::Unknown, 0x06010100, true, "the base interface"},
    {Asked::Unknown, 0x06010200, false, "the base interface, newer sub version"},
    {Asked::Foreign, 0x06010100, false, "an interface the object lacks"},
};

// The result must differ from own, or the Foreign row would become an Own row and be answered. For
// the five factories in the table it is IID_IUserManagerSink.
const GUID& ForeignTo(const GUID& own)
{
    return IsEqualGUID(own, IID_IUserManagerSink) ? IID_IClientUserItem : IID_IUserManagerSink;
}
} // namespace

TEST(RosterlyFactory, EachFactoryAnswersByTheVersionRule)
{
    for (const FactoryInfo& factory : kFactories)
    {
        for (const VersionCase& c : kVersionCases)
        {
            const GUID& asked = c.asked == Asked::Own       ? *factory.own
                                : c.asked == Asked::Unknown ? IID_IUnknownEx
                                                            : ForeignTo(*factory.own);
            // Five factories times eleven rows run in one test, so a failure is placed by factory
            // name and reason.
            SCOPED_TRACE(std::string(factory.name) + ": " + c.why);
            CAnyRosterlyLoader loader(asked, c.version, factory.name);
            bool loaded = loader.LoadComponent();
            EXPECT_EQ(c.answered, loaded) << Narrow(loader.GetErrorDescribe());
            if (loaded)
            {
                // The object answers for its own interface at the same address.
                IUnknownEx* object = loader.GetInterface();
                // Both sides are compared as raw addresses, without pointer adjustment. The leak
                // test below counts on this equality when it casts a factory's void pointer
                // straight to IUnknownEx.
                EXPECT_EQ(static_cast<void*>(object),
                          object->QueryInterface(*factory.own, KIV_INTERFACE_VERSION));
            }
            else
            {
                // The iterator pair widens the name one char at a time, which is right only for
                // ASCII names. The whole message is compared, so a change of its wording must be
                // made here too.
                std::wstring expected = L"调用函数“" + std::wstring(factory.name, factory.name + strlen(factory.name)) + L"”生成对象失败";
                EXPECT_EQ(expected, loader.GetErrorDescribe());
            }
        }
    }
}

TEST(RosterlyFactory, NamedHelpersLoadEveryComponent)
{
    CFoyerUserManagerHelper foyer;
    CGameUserManagerHelper game;
    CGameLevelParserHelper level;
    CUserOrderParserHelper order;
    CClientUserItemHelper item;
    EXPECT_TRUE(foyer.LoadComponent()) << Narrow(foyer.GetErrorDescribe());
    EXPECT_TRUE(game.LoadComponent()) << Narrow(game.GetErrorDescribe());
    EXPECT_TRUE(level.LoadComponent()) << Narrow(level.GetErrorDescribe());
    EXPECT_TRUE(order.LoadComponent()) << Narrow(order.GetErrorDescribe());
    EXPECT_TRUE(item.LoadComponent()) << Narrow(item.GetErrorDescribe());
}

// A refused query must not leave its object behind: the room and the frame
// retry on every room entry.
TEST(RosterlyFactory, ARefusedQueryFreesTheObject)
{
    HMODULE module = LoadLibraryW(ROSTERLY_MODULE_NAME);
    ASSERT_NE(nullptr, module);
    constexpr int kCalls = 2000;

    for (const FactoryInfo& factory : kFactories)
    {
        SCOPED_TRACE(factory.name);
        // The factory is called directly, without a loader in between. The detour through void
        // (*)() is the generic function pointer type that compilers accept without a warning about
        // mismatched function types.
        auto create = reinterpret_cast<PKIV_COMPONENT_FACTORY>(
            reinterpret_cast<void (*)()>(GetProcAddress(module, factory.name)));
        ASSERT_NE(nullptr, create);

        // Warm up whatever the runtime allocates once.
        if (void* first = create(*factory.own, KIV_INTERFACE_VERSION))
            static_cast<IUnknownEx*>(first)->Release();
        // The refusal path runs once here as well, so that its own one-time allocations are not
        // counted as a leak later.
        EXPECT_EQ(nullptr, create(*factory.own, 0x06010200));

        // The measure itself: objects kept alive show up in the heap.
        SIZE_T before = BusyHeapBytes();
        std::vector<IUnknownEx*> kept;
        kept.reserve(kCalls);
        // Taken after the reserve, so that the vector's buffer of 2000 pointers is not counted as
        // part of the objects.
        SIZE_T reserved = BusyHeapBytes();
        for (int i = 0; i < kCalls; ++i)
            kept.push_back(static_cast<IUnknownEx*>(create(*factory.own, KIV_INTERFACE_VERSION)));
        SIZE_T alive = BusyHeapBytes() - reserved;
        for (IUnknownEx* object : kept)
            object->Release();
        // Proves that the yardstick works: 2000 live objects must show as more than 16000 bytes,
        // or the limit below would say nothing.
        ASSERT_GT(alive, SIZE_T(kCalls) * 8) << "the heap walk does not see the objects";

        before = BusyHeapBytes();
        for (int i = 0; i < kCalls; ++i)
            ASSERT_EQ(nullptr, create(*factory.own, 0x06010200));
        SIZE_T after = BusyHeapBytes();
        // SIZE_T is unsigned, so a heap that shrank would wrap to a huge number without the
        // comparison. The tenth leaves room for noise: if the live objects took 200000 bytes,
        // growth must stay under 20000, while a leak of all 2000 would reach about 200000.
        EXPECT_LT(after > before ? after - before : 0, alive / 10);
    }
    // Released last, because the code of every object created above lives in this module.
    FreeLibrary(module);
}
