#include <windows.h>

#include "shared/IUnknownEx.h"

#include <gtest/gtest.h>

TEST(VersionRule, ProductMainAndBuildMustMatchSubMayBeNewer)
{
    struct Case
    {
        DWORD requested;
        DWORD provided;
        bool accepted;
    } cases[] = {
        {0x06010100, 0x06010100, true},  // equal
        {0x06010100, 0x06010300, true},  // provider's sub newer
        {0x06010000, 0x0601FF00, true},
        {0x06010200, 0x06010100, false}, // provider's sub older
        {0x0601FF00, 0x0601FE00, false},
        {0x06010100, 0x07010100, false}, // product differs
        {0x07010100, 0x06010100, false},
        {0x06010100, 0x06020100, false}, // main differs, newer or older
        {0x06020100, 0x06010100, false},
        {0x06010100, 0x06010101, false}, // build differs
        {0x06010101, 0x06010100, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << std::hex << c.requested << " by " << c.provided);
        EXPECT_EQ(c.accepted, InterfaceVersionCheck(c.requested, c.provided));
    }
}

TEST(VersionRule, InterfaceMatchesNeedsTheIdentifierToo)
{
    constexpr GUID other = {0x0F480CD7, 0x2DDD, 0x4ECA, {0x82, 0x51, 0x97, 0x0E, 0xAA, 0xD5, 0xA3, 0x49}};
    EXPECT_TRUE(InterfaceMatches(IID_IUnknownEx, KIV_INTERFACE_VERSION, IID_IUnknownEx));
    EXPECT_TRUE(InterfaceMatches(IID_IUnknownEx, 0x06010000, IID_IUnknownEx));
    EXPECT_FALSE(InterfaceMatches(IID_IUnknownEx, 0x06010200, IID_IUnknownEx));
    EXPECT_FALSE(InterfaceMatches(other, KIV_INTERFACE_VERSION, IID_IUnknownEx));
    EXPECT_TRUE(InterfaceMatches(IID_IUnknownEx, KIV_ENGINE_VERSION, IID_IUnknownEx, KIV_ENGINE_VERSION));
    EXPECT_FALSE(InterfaceMatches(IID_IUnknownEx, KIV_ENGINE_VERSION, IID_IUnknownEx));
}
