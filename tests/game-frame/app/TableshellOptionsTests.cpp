// The frame's thirteen options in "Tableshell\Option": the defaults of a fresh machine, the
// other defaults of a key that lacks values, and the stored forms of the mode and scheme.
#include <windows.h>

#include "game-frame/app/GlobalUnits.h"
#include "tests/groundwork/RegistryFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
// The tests look at the registry through this path while CGlobalUnits finds the key on its own, so
// the two must name the same place.
constexpr LPCWSTR kOption = L"Tableshell\\Option";

// Adds nothing to its base but the suite's name. The tests make their own CGlobalUnits objects
// instead of using the shared instance, so what a second object loads after a first has saved must
// have passed through the registry.
class TableshellOptions : public ProductKeyTest
{
};

// The order counts: load while the key is absent, check the defaults, and only then save, because
// saving makes the key.
TEST_F(TableshellOptions, AFreshMachineKeepsTheFirstDefaultsAndTheFirstSaveWritesAllThirteenValues)
{
    CGlobalUnits units;
    units.LoadParameter();
    EXPECT_FALSE(KeyExists(kOption)) << "loading made the key";
    EXPECT_FALSE(units.m_bMuteStatuts);
    EXPECT_TRUE(units.m_bAllowSound);
    EXPECT_TRUE(units.m_bAllowBackGroundSound);
    EXPECT_FALSE(units.m_bFullGameView);
    EXPECT_TRUE(units.m_bNotifyUserInOut);
    EXPECT_FALSE(units.m_bDebarDetestChat);
    EXPECT_FALSE(units.m_bAllowLookon);
    EXPECT_TRUE(units.m_bAllowFriendLookon);
    EXPECT_EQ(1, units.m_cbMessageMode);
    EXPECT_EQ(0u, units.m_crChatTX);
    EXPECT_EQ(203, units.m_SkinRenderInfo.wColorH);
    EXPECT_EQ(0.0, units.m_SkinRenderInfo.dColorS);
    EXPECT_EQ(0.0, units.m_SkinRenderInfo.dColorB);

    units.SaveParameter();
    std::vector<std::wstring> names = Children(kOption, false);
    // Both lists are sorted because the order in which the registry lists values is not part of
    // the check. Comparing whole lists catches a surplus value as well as a missing one.
    std::sort(names.begin(), names.end());
    std::vector<std::wstring> expected = {L"crChatTX",        L"MuteStatuts",     L"AllowSound",
                                          L"AllowBackGroundSound", L"FullGameView", L"NotifyUserInOut",
                                          L"DebarDetestChat", L"AllowLookon",     L"AllowFriendLookon",
                                          L"MessageMode",     L"RenderColorH",    L"RenderColorS",
                                          L"RenderColorB"};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(expected, names);
    // Flags are stored as 0 or 1 and the hue as it is, but a scheme shift of 0.0 is stored as 100.
    const struct
    {
        LPCWSTR name;
        DWORD value;
    } stored[] = {{L"crChatTX", 0},        {L"MuteStatuts", 0},       {L"AllowSound", 1},
                  {L"AllowBackGroundSound", 1}, {L"FullGameView", 0}, {L"NotifyUserInOut", 1},
                  {L"DebarDetestChat", 0}, {L"AllowLookon", 0},       {L"AllowFriendLookon", 1},
                  {L"MessageMode", 1},     {L"RenderColorH", 203},    {L"RenderColorS", 100},
                  {L"RenderColorB", 100}};
    for (const auto& value : stored)
    {
        // A start value that no row expects, so a read that leaves the variable alone fails the
        // comparison too.
        DWORD dwValue = 0xDEAD;
        EXPECT_TRUE(GetDword(kOption, value.name, dwValue)) << "not a DWORD";
        EXPECT_EQ(value.value, dwValue);
    }
}

// An absent key and an absent value are different cases. With the key there, a missing
// MuteStatuts, DebarDetestChat or AllowLookon reads as true, where a fresh machine gives false.
TEST_F(TableshellOptions, AKeyWithOnlySomeValuesGivesTheSecondDefaultsAndKeepsTheCurrentModeAndScheme)
{
    // One value is enough to make the key exist. Its 0 is the opposite of the default, so the
    // false below can only be the stored value.
    PutDword(kOption, L"AllowSound", 0);
    CGlobalUnits units;
    // Mode and scheme start away from the fresh-machine values 1, 203 and 0.0, so a reset to those
    // would show.
    units.m_cbMessageMode = 2;
    units.m_SkinRenderInfo = {90, 0.25, -0.5};
    // Set to true beforehand: the false after loading shows that this option takes a default and
    // does not keep its current value.
    units.m_bFullGameView = true;
    units.LoadParameter();
    EXPECT_FALSE(units.m_bAllowSound) << "the stored value";
    EXPECT_TRUE(units.m_bMuteStatuts);
    EXPECT_TRUE(units.m_bDebarDetestChat);
    EXPECT_TRUE(units.m_bAllowLookon);
    EXPECT_TRUE(units.m_bAllowBackGroundSound);
    EXPECT_TRUE(units.m_bNotifyUserInOut);
    EXPECT_TRUE(units.m_bAllowFriendLookon);
    EXPECT_FALSE(units.m_bFullGameView);
    EXPECT_EQ(0u, units.m_crChatTX);
    EXPECT_EQ(2, units.m_cbMessageMode);
    EXPECT_EQ(90, units.m_SkinRenderInfo.wColorH);
    EXPECT_EQ(0.25, units.m_SkinRenderInfo.dColorS);
    EXPECT_EQ(-0.5, units.m_SkinRenderInfo.dColorB);
}

// A stored number above 2 becomes 1. The row 0x102 has the low byte 2, so reading 1 shows that the
// whole DWORD is judged before it is narrowed to a BYTE.
TEST_F(TableshellOptions, TheMessageModeReadsBackOnlyAsZeroOneOrTwo)
{
    const struct
    {
        DWORD stored;
        BYTE read;
    } cases[] = {{0, 0}, {1, 1}, {2, 2}, {3, 1}, {7, 1}, {0x102, 1}, {0xFFFFFFFF, 1}};
    for (const auto& c : cases)
    {
        PutDword(kOption, L"MessageMode", c.stored);
        CGlobalUnits units;
        // Starting from 0 separates the fallback from keeping the current value: a stored 7 must
        // give 1, not 0.
        units.m_cbMessageMode = 0;
        units.LoadParameter();
        EXPECT_EQ(c.read, units.m_cbMessageMode) << "stored " << c.stored;
        EXPECT_EQ(c.read, units.GetMessageMode());
    }
}

// Reading is stored / 100 - 1, so 75 gives -0.25; writing is (shift + 1) * 100, so 0.5 gives 150.
TEST_F(TableshellOptions, SchemeShiftsAreStoredAsHundredthsAboveMinusOne)
{
    // Results above 1.0 are cut: 1000 would be 9.0 and reads as 1.0. 0xFFFFFFFF also reads as 1.0,
    // so it counts as a huge number and not as -1.
    const struct
    {
        DWORD stored;
        double shift;
    } reads[] = {{150, 0.5}, {100, 0.0}, {0, -1.0}, {75, -0.25}, {200, 1.0}, {1000, 1.0}, {0xFFFFFFFF, 1.0}};
    for (const auto& r : reads)
    {
        PutDword(kOption, L"RenderColorS", r.stored);
        PutDword(kOption, L"RenderColorB", r.stored);
        CGlobalUnits units;
        units.LoadParameter();
        EXPECT_NEAR(r.shift, units.m_SkinRenderInfo.dColorS, 1e-9) << "stored " << r.stored;
        EXPECT_NEAR(r.shift, units.m_SkinRenderInfo.dColorB, 1e-9) << "stored " << r.stored;
    }

    // The fraction of a hundredth is dropped, not rounded: 0.129 gives 112.9 and is stored as 112.
    // A shift below -1.0 is stored as 0, so -2.0 does not wrap round to a huge DWORD.
    const struct
    {
        double shift;
        DWORD stored;
    } writes[] = {{-0.25, 75}, {0.5, 150}, {0.0, 100}, {-1.0, 0}, {1.0, 200}, {0.129, 112}, {-2.0, 0}};
    for (const auto& w : writes)
    {
        CGlobalUnits units;
        units.m_SkinRenderInfo.dColorS = w.shift;
        units.m_SkinRenderInfo.dColorB = w.shift;
        units.SaveParameter();
        // The key lives on from round to round, but neighbouring rows expect different numbers, so
        // a save that wrote nothing would fail on the old value.
        DWORD dwS = 0xDEAD, dwB = 0xDEAD;
        ASSERT_TRUE(GetDword(kOption, L"RenderColorS", dwS));
        ASSERT_TRUE(GetDword(kOption, L"RenderColorB", dwB));
        EXPECT_EQ(w.stored, dwS) << "shift " << w.shift;
        EXPECT_EQ(w.stored, dwB) << "shift " << w.shift;
    }
}

// Each option is saved with a value other than its fresh-machine default, so an option that is not
// stored or not loaded cannot pass by chance.
TEST_F(TableshellOptions, WhatIsSavedLoadsBackIntoAnotherInstanceAndDefaultParameterRestoresTheFirstSet)
{
    CGlobalUnits saved;
    saved.m_bMuteStatuts = true;
    saved.m_bAllowSound = false;
    saved.m_bAllowBackGroundSound = false;
    saved.m_bFullGameView = true;
    saved.m_bNotifyUserInOut = false;
    saved.m_bDebarDetestChat = true;
    saved.m_bAllowLookon = true;
    saved.m_bAllowFriendLookon = false;
    saved.m_cbMessageMode = 0;
    saved.m_crChatTX = RGB(10, 20, 30);
    // Both shifts are whole hundredths, stored as 150 and 75, so the round trip loses nothing.
    saved.m_SkinRenderInfo = {17, 0.5, -0.25};
    saved.SaveParameter();

    CGlobalUnits loaded;
    loaded.LoadParameter();
    EXPECT_TRUE(loaded.m_bMuteStatuts);
    EXPECT_FALSE(loaded.m_bAllowSound);
    EXPECT_FALSE(loaded.m_bAllowBackGroundSound);
    EXPECT_TRUE(loaded.m_bFullGameView);
    EXPECT_FALSE(loaded.m_bNotifyUserInOut);
    EXPECT_TRUE(loaded.m_bDebarDetestChat);
    EXPECT_TRUE(loaded.m_bAllowLookon);
    EXPECT_EQ(1, loaded.GetAllowLookonOption());
    EXPECT_FALSE(loaded.m_bAllowFriendLookon);
    EXPECT_EQ(0, loaded.m_cbMessageMode);
    EXPECT_EQ(RGB(10, 20, 30), loaded.m_crChatTX);
    EXPECT_EQ(17, loaded.m_SkinRenderInfo.wColorH);
    EXPECT_NEAR(0.5, loaded.m_SkinRenderInfo.dColorS, 1e-9);
    EXPECT_NEAR(-0.25, loaded.m_SkinRenderInfo.dColorB, 1e-9);
    EXPECT_FALSE(loaded.IsAllowGameSound());
    EXPECT_FALSE(loaded.IsAllowBackGroundSound());

    // Called on an object full of loaded values, so the checks show a real reset and not what
    // construction left behind.
    loaded.DefaultParameter();
    EXPECT_FALSE(loaded.m_bMuteStatuts);
    EXPECT_TRUE(loaded.m_bAllowSound);
    EXPECT_FALSE(loaded.m_bAllowLookon);
    EXPECT_EQ(1, loaded.m_cbMessageMode);
    EXPECT_EQ(203, loaded.m_SkinRenderInfo.wColorH);
    EXPECT_EQ(0.0, loaded.m_SkinRenderInfo.dColorS);
}

// Both texts would make valid numbers if they were parsed: "0" would turn the mute off and "150"
// would give a shift of 0.5. Neither may happen.
TEST_F(TableshellOptions, AValueOfAnotherTypeCountsAsMissing)
{
    PutString(kOption, L"MuteStatuts", L"0");
    PutString(kOption, L"RenderColorS", L"150");
    CGlobalUnits units;
    // 0.25 differs from the 0.5 the text would give and from the fresh 0.0, so only an untouched
    // value passes.
    units.m_SkinRenderInfo.dColorS = 0.25;
    units.LoadParameter();
    EXPECT_TRUE(units.m_bMuteStatuts) << "the missing-value default";
    EXPECT_EQ(0.25, units.m_SkinRenderInfo.dColorS) << "the current value";
}
} // namespace
