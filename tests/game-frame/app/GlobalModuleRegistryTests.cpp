// The global module registry: parts find each other by id, through their own answer to an
// interface identifier and version, and a registration cannot be taken over.
#include <windows.h>

#include "game-frame/app/GlobalUnits.h"

#include <gtest/gtest.h>

namespace
{
// {3C1D5E0A-7B44-4F0E-9E51-2A6C0D9B7F11}
constexpr GUID IID_IProbe = {0x3C1D5E0A, 0x7B44, 0x4F0E, {0x9E, 0x51, 0x2A, 0x6C, 0x0D, 0x9B, 0x7F, 0x11}};

// A module that answers its own interface under the version rule, and counts the asking.
class CProbeModule : public IUnknownEx
{
public:
    void Release() override {}
    void* QueryInterface(REFGUID guid, DWORD version) override
    {
        ++m_nQueries;
        if (InterfaceMatches(guid, version, IID_IProbe) || InterfaceMatches(guid, version, IID_IUnknownEx))
            return static_cast<IUnknownEx*>(this);
        return nullptr;
    }
    int m_nQueries = 0;
};

TEST(GlobalModuleRegistry, ARegisteredModuleAnswersItsInterfaceAtTheFrameVersionAndNothingElse)
{
    CGlobalUnits units;
    CProbeModule probe;
    ASSERT_TRUE(units.RegisterGlobalModule(GLOBAL_MODULE_ENGINE, &probe));

    EXPECT_EQ(&probe, units.QueryGlobalModule(GLOBAL_MODULE_ENGINE, IID_IProbe, 0x06010100));
    EXPECT_EQ(&probe, units.QueryGlobalModule<IUnknownEx>(GLOBAL_MODULE_ENGINE, IID_IUnknownEx));
    struct
    {
        GUID guid;
        DWORD version;
        const char* why;
    } const refused[] = {
        {IID_IProbe, 0x06020100, "a newer sub version than the module has"},
        {IID_IProbe, 0x07010100, "another product version"},
        {IID_IProbe, 0x06010101, "another build"},
        {IID_IClientKernel, 0x06010100, "an interface the module does not have"},
    };
    for (const auto& query : refused)
        EXPECT_EQ(nullptr, units.QueryGlobalModule(GLOBAL_MODULE_ENGINE, query.guid, query.version)) << query.why;
    EXPECT_EQ(nullptr, units.QueryGlobalModule(GLOBAL_MODULE_SERVICE, IID_IProbe, 0x06010100)) << "not registered";
    EXPECT_EQ(nullptr, units.QueryGlobalModule(0, IID_IProbe, 0x06010100));
    EXPECT_EQ(2 + 4, probe.m_nQueries) << "only the registered id asks the module";
}

TEST(GlobalModuleRegistry, IdZeroANullModuleAndASecondRegistrationAreRefusedAndTheFirstStays)
{
    CGlobalUnits units;
    CProbeModule first, second;
    EXPECT_FALSE(units.RegisterGlobalModule(0, &first));
    EXPECT_FALSE(units.RegisterGlobalModule(GLOBAL_MODULE_SERVICE, nullptr));
    EXPECT_EQ(nullptr, units.QueryGlobalModule(GLOBAL_MODULE_SERVICE, IID_IProbe, 0x06010100));

    ASSERT_TRUE(units.RegisterGlobalModule(GLOBAL_MODULE_ENGINE, &first));
    EXPECT_FALSE(units.RegisterGlobalModule(GLOBAL_MODULE_ENGINE, &second));
    EXPECT_EQ(&first, units.QueryGlobalModule(GLOBAL_MODULE_ENGINE, IID_IProbe, 0x06010100));

    // Every id of the registry's table is its own: seventeen buckets hold more than 17.
    CProbeModule many[40];
    for (WORD id = 100; id < 140; ++id)
        ASSERT_TRUE(units.RegisterGlobalModule(id, &many[id - 100])) << id;
    for (WORD id = 100; id < 140; ++id)
        EXPECT_EQ(&many[id - 100], units.QueryGlobalModule(id, IID_IProbe, 0x06010100)) << id;
}

TEST(GlobalModuleRegistry, OnlyTheRegisteredModuleWithdrawsItsIdAndTheIdIsFreeAgain)
{
    CGlobalUnits units;
    CProbeModule owner, other;
    ASSERT_TRUE(units.RegisterGlobalModule(GLOBAL_MODULE_TABLESHELL_WND, &owner));
    EXPECT_FALSE(units.UnRegisterGlobalModule(GLOBAL_MODULE_TABLESHELL_WND, &other));
    EXPECT_EQ(&owner, units.QueryGlobalModule(GLOBAL_MODULE_TABLESHELL_WND, IID_IProbe, 0x06010100));
    EXPECT_TRUE(units.UnRegisterGlobalModule(GLOBAL_MODULE_TABLESHELL_WND, &owner));
    EXPECT_EQ(nullptr, units.QueryGlobalModule(GLOBAL_MODULE_TABLESHELL_WND, IID_IProbe, 0x06010100));
    EXPECT_TRUE(units.RegisterGlobalModule(GLOBAL_MODULE_TABLESHELL_WND, &other));
}

TEST(GlobalModuleRegistry, TheLibrarysOwnUnitsAreTheInstanceBeforeAnyOtherIsMade)
{
    CGlobalUnits* pLibrarys = CGlobalUnits::GetInstance();
    ASSERT_NE(nullptr, pLibrarys) << "the library's global object was not made at load";
    {
        CGlobalUnits local;
        EXPECT_EQ(pLibrarys, CGlobalUnits::GetInstance());
    }
    EXPECT_EQ(pLibrarys, CGlobalUnits::GetInstance()) << "a second instance's end cleared the first";
    EXPECT_EQ(static_cast<IKernelEnvironment*>(nullptr), GetKernelEnvironment()) << "handed over before any start";
}
} // namespace
