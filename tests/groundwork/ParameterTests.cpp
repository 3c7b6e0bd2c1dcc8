/*
 * Checks how CParameterGlobal, CParameterGame and CParameterServer take their defaults, load from
 * the registry and save to it. The fixture's helpers put raw values below a test key; a test then
 * loads them into an object, or saves an object and reads the raw values back. Loading opens keys
 * without creating them and keeps the current member where a value is missing or malformed, so
 * what a member held before the call matters. The proxy password is also decoded here with the
 * Windows functions directly, so that the stored form is tested apart from the class.
 */
#include <windows.h>
#include <wincrypt.h>

#include "platform-data/groundwork/ParameterGlobal.h"
#include "tests/groundwork/RegistryFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace
{
// The spelling Golbal is the stored key's name. Changed here alone, the tests would put values
// where LoadParameter does not look.
LPCWSTR const kGlobal = L"Option\\Golbal";
LPCWSTR const kInterface = L"Option\\Interface";
LPCWSTR const kProxy = L"Option\\ProxyServer";

using Options = ProductKeyTest;

// Leaves out bShowLoadWords, which DefaultParameter does not reset, so the callers check that one
// themselves. A new option with a default belongs in this list.
void ExpectDefaults(const CParameterGlobal& p)
{
    EXPECT_EQ(0, p.bLogonAuto);
    EXPECT_EQ(1, p.bWriteCookie);
    EXPECT_EQ(0, p.bRememberPassword);
    EXPECT_EQ(0, p.cbInviteMode);
    EXPECT_EQ(0, p.cbMessageMode);
    EXPECT_EQ(3, p.cbActionHitAutoJoin);
    EXPECT_EQ(1, p.cbActionLeftDoubleList);
    EXPECT_EQ(0, p.wMissionCloseDelay);
    EXPECT_EQ(0, p.wReserveDelay);
    EXPECT_EQ(0, p.bLimitDetest);
    EXPECT_EQ(0, p.bLimitSameIP);
    EXPECT_EQ(0, p.bNotifyUserInOut);
    EXPECT_EQ(1, p.bNotifyFriendCome);
    EXPECT_EQ(1, p.bSalienceTable);
    EXPECT_EQ(0, p.bFullScreenBrowse);
    EXPECT_EQ(1, p.bAllowSound);
    EXPECT_EQ(1, p.bAllowBackMusic);
    EXPECT_EQ(1, p.bAutoSitDown);
    EXPECT_EQ(0, p.bAutoShowWhisper);
    EXPECT_EQ(1, p.bSaveWhisperChat);
    EXPECT_EQ(1, p.bSendWhisperByEnter);
    EXPECT_EQ(635, p.wBossHotKey);
    EXPECT_EQ(122, p.wWhisperHotKey);
    EXPECT_EQ(0u, p.crChatTX);
    EXPECT_EQ(0u, p.crWhisperTX);
    EXPECT_EQ(203, p.wRenderColorH);
    EXPECT_EQ(0.0, p.dRenderColorS);
    EXPECT_EQ(0.0, p.dRenderColorB);
    EXPECT_EQ(0, p.cbProxyType);
    EXPECT_EQ(0, p.wProxyPort);
    EXPECT_STREQ(L"", p.szProxyUser);
    EXPECT_STREQ(L"", p.szProxyPassword);
    EXPECT_STREQ(L"", p.szProxyServer);
}

// The stored form checked without our own code: Base64 of the per-user
// protection of the UTF-16 units, no terminator.
bool RawUnprotect(const std::wstring& stored, std::wstring& text)
{
    DWORD bytes = 0;
    // The first call has no buffer and only asks for the size; the second one decodes into a
    // buffer of that size.
    if (!CryptStringToBinaryW(stored.c_str(), DWORD(stored.size()), CRYPT_STRING_BASE64, nullptr, &bytes, nullptr,
                              nullptr))
        return false;
    std::vector<BYTE> blob(bytes);
    if (!CryptStringToBinaryW(stored.c_str(), DWORD(stored.size()), CRYPT_STRING_BASE64, blob.data(), &bytes, nullptr,
                              nullptr))
        return false;
    DATA_BLOB in = {bytes, blob.data()}, out = {};
    // Fails for data that was not protected for this user or was changed since, so success already
    // says much about the stored form.
    if (!CryptUnprotectData(&in, nullptr, nullptr, nullptr, nullptr, 0, &out)) return false;
    // The protected bytes must be whole UTF-16 units. An odd count makes the result false even
    // though the text has been filled in.
    bool whole = out.cbData % sizeof(WCHAR) == 0;
    text.assign(reinterpret_cast<const WCHAR*>(out.pbData), out.cbData / sizeof(WCHAR));
    // CryptUnprotectData allocates the output and the caller must free it with LocalFree, here
    // after the text has been copied out.
    LocalFree(out.pbData);
    return whole;
}

TEST_F(Options, FreshRegistryGivesTheDefaultsAndCreatesNothing)
{
    CParameterGlobal options;
    ExpectDefaults(options);
    EXPECT_EQ(0, options.bShowLoadWords);
    options.LoadParameter();
    ExpectDefaults(options);
    // Neither construction nor loading may create the key, so an installation that never saved
    // stays without one.
    EXPECT_FALSE(KeyExists(L"Option"));
}

TEST_F(Options, SingletonIsTheFirstInstanceUntilItGoes)
{
    // Holds only if no earlier test left an instance behind, as the pointer is shared by the whole
    // process.
    ASSERT_EQ(nullptr, CParameterGlobal::GetInstance());
    auto first = std::make_unique<CParameterGlobal>();
    auto second = std::make_unique<CParameterGlobal>();
    EXPECT_EQ(first.get(), CParameterGlobal::GetInstance());
    second.reset();
    EXPECT_EQ(first.get(), CParameterGlobal::GetInstance());
    first.reset();
    EXPECT_EQ(nullptr, CParameterGlobal::GetInstance());
}

TEST_F(Options, DefaultParameterResetsMembersButNotLoadWordsOrTheMaps)
{
    CParameterGlobal options;
    // Both objects are requested before the reset and compared by address after it, because
    // callers may still hold these pointers.
    CParameterGame* game = options.GetParameterGame(1, L"Hornduel.exe");
    CParameterServer* server = options.GetParameterServer(7);
    options.bRememberPassword = 1;
    options.wMissionCloseDelay = 30;
    options.wReserveDelay = 4;
    options.cbMessageMode = 2;
    options.dRenderColorS = 0.5;
    wcscpy(options.szProxyPassword, L"secret");
    options.bShowLoadWords = 1;
    options.DefaultParameter();
    ExpectDefaults(options);
    EXPECT_EQ(1, options.bShowLoadWords);
    // Another program name with the same kind id gives the same object: the id alone is the key,
    // and the name matters only when the object is first made.
    EXPECT_EQ(game, options.GetParameterGame(1, L"Other.exe"));
    EXPECT_EQ(server, options.GetParameterServer(7));
}

// Each stored value alone, loaded over the defaults.
TEST_F(Options, LoadRulesClampEveryValueAsSpecified)
{
// A lambda without captures converts to a plain function pointer, so each row can name the member
// it checks. The cast to DWORD gives bytes, words and colours one return type.
#define MEMBER(m) [](const CParameterGlobal& p) { return DWORD(p.m); }
    // Three rules show here. Choices out of range go back to the default and are tested as a whole
    // DWORD; flags turn any non-zero value into 1; ports, hot keys and the hue keep their low 16
    // bits, so 0x11F90 becomes 0x1F90.
    struct Case
    {
        LPCWSTR key;
        LPCWSTR name;
        DWORD stored;
        DWORD expected;
        DWORD (*get)(const CParameterGlobal&);
    } const cases[] = {
        {kGlobal, L"InviteMode", 5, 0, MEMBER(cbInviteMode)},
        {kGlobal, L"InviteMode", 2, 2, MEMBER(cbInviteMode)},
        {kGlobal, L"InviteMode", 0x102, 0, MEMBER(cbInviteMode)},  // no byte truncation into range
        {kGlobal, L"MessageMode", 1, 1, MEMBER(cbMessageMode)},    // kept: see ParameterGlobal.cpp
        {kGlobal, L"MessageMode", 3, 3, MEMBER(cbMessageMode)},
        {kGlobal, L"MessageMode", 4, 0, MEMBER(cbMessageMode)},
        {kGlobal, L"MessageMode", 0xFFFFFFFF, 0, MEMBER(cbMessageMode)},
        {kGlobal, L"ActionHitAutoJoin", 0, 3, MEMBER(cbActionHitAutoJoin)},
        {kGlobal, L"ActionHitAutoJoin", 4, 4, MEMBER(cbActionHitAutoJoin)},
        {kGlobal, L"ActionHitAutoJoin", 0x104, 3, MEMBER(cbActionHitAutoJoin)},
        {kGlobal, L"ActionLeftDoubleList", 7, 1, MEMBER(cbActionLeftDoubleList)},
        {kGlobal, L"ActionLeftDoubleList", 0, 0, MEMBER(cbActionLeftDoubleList)},
        {kGlobal, L"ActionLeftDoubleList", 2, 2, MEMBER(cbActionLeftDoubleList)},
        {kProxy, L"ProxyType", 4, 0, MEMBER(cbProxyType)},
        {kProxy, L"ProxyType", 3, 3, MEMBER(cbProxyType)},
        {kProxy, L"ProxyPort", 0x11F90, 0x1F90, MEMBER(wProxyPort)},
        {kGlobal, L"LogonAuto", 7, 1, MEMBER(bLogonAuto)},
        {kGlobal, L"WriteCookie", 0, 0, MEMBER(bWriteCookie)},
        {kGlobal, L"LimitDetest", 0x100, 1, MEMBER(bLimitDetest)},  // non-zero, whatever its low byte
        {kGlobal, L"LimitSameIP", 1, 1, MEMBER(bLimitSameIP)},
        {kGlobal, L"NotifyUserInOut", 2, 1, MEMBER(bNotifyUserInOut)},
        {kGlobal, L"NotifyFriendCome", 0, 0, MEMBER(bNotifyFriendCome)},
        {kGlobal, L"AllowSound", 0, 0, MEMBER(bAllowSound)},
        {kGlobal, L"AllowBackMusic", 0, 0, MEMBER(bAllowBackMusic)},
        {kGlobal, L"AutoSitDown", 0, 0, MEMBER(bAutoSitDown)},
        {kGlobal, L"AutoShowWhisper", 9, 1, MEMBER(bAutoShowWhisper)},
        {kGlobal, L"SaveWhisperChat", 0, 0, MEMBER(bSaveWhisperChat)},
        {kGlobal, L"SendWhisperByEnter", 0, 0, MEMBER(bSendWhisperByEnter)},
        {kGlobal, L"BossHotKey", 0x12345, 0x2345, MEMBER(wBossHotKey)},
        {kGlobal, L"WhisperHotKey", 0x0274, 0x0274, MEMBER(wWhisperHotKey)},
        {kGlobal, L"ChatTX", 0xFFFFFFFF, 0xFFFFFFFF, MEMBER(crChatTX)},
        {kGlobal, L"WhisperTX", 0x00FF8040, 0x00FF8040, MEMBER(crWhisperTX)},
        {kInterface, L"SalienceTable", 0, 0, MEMBER(bSalienceTable)},
        {kInterface, L"FullScreenBrowse", 3, 1, MEMBER(bFullScreenBrowse)},
        {kInterface, L"RenderColorH", 0x10000 + 360, 360, MEMBER(wRenderColorH)},
    };
#undef MEMBER
    for (const Case& c : cases)
    {
        // The key is emptied before each row, so a result cannot come from a value stored by an
        // earlier one.
        RegDeleteTreeW(HKEY_CURRENT_USER, m_Root.c_str());
        PutDword(c.key, c.name, c.stored);
        CParameterGlobal options;
        options.LoadParameter();
        EXPECT_EQ(c.expected, c.get(options)) << c.name << " stored as " << c.stored;
    }
}

// Well-typed but extreme colour values: each is taken as the nearest end of its range
// (hue 0..360, saturation -1..1, brightness -0.2..0.2), so the frame is never recoloured
// to black or white with its texts gone. Stored DWORDs are unsigned: a "negative" one is
// huge.
TEST_F(Options, ExtremeColourValuesLoadClampedToTheirRanges)
{
    // A stored shift means stored * 0.01 - 1: brightness 79 gives -0.21 and is raised to -0.2. The
    // hue first loses its high 16 bits and is then limited: -1000 is 0xFFFFFC18, whose low half
    // 0xFC18 is 64536 and becomes 360.
    struct Case
    {
        DWORD hue;
        DWORD saturation;
        DWORD brightness;
        WORD expectedHue;
        double expectedSaturation;
        double expectedBrightness;
    } const cases[] = {
        {0, 0, 0, 0, -1.0, -0.2},                                    // the lowest stored values
        {360, 200, 120, 360, 1.0, 0.2},                              // the ends themselves
        {361, 201, 121, 360, 1.0, 0.2},                              // one past
        {0, 79, 79, 0, -0.21, -0.2},                                 // brightness -0.21 is too dark
        {359, 100, 80, 359, 0.0, -0.2},
        {0xFFFF, 1000, 1000, 360, 1.0, 0.2},                         // huge
        {0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 360, 1.0, 0.2},
        {0x80000000, 0x80000000, 0x80000000, 0, 1.0, 0.2},           // hue's low 16 bits are 0
        {DWORD(-1000), DWORD(-100), DWORD(-1), 360, 1.0, 0.2},       // negative as signed
        {0x10000 + 17, 150, 110, 17, 0.5, 0.1},                      // within range: as stored
    };
    for (const Case& c : cases)
    {
        // Each case writes all three values, so the key needs no clearing between cases.
        PutDword(kInterface, L"RenderColorH", c.hue);
        PutDword(kInterface, L"RenderColorS", c.saturation);
        PutDword(kInterface, L"RenderColorB", c.brightness);
        CParameterGlobal options;
        options.LoadParameter();
        SCOPED_TRACE(testing::Message() << "stored " << c.hue << ", " << c.saturation << ", " << c.brightness);
        EXPECT_EQ(c.expectedHue, options.wRenderColorH);
        // A tolerance is used because the product with 0.01 is not exact in binary.
        EXPECT_NEAR(c.expectedSaturation, options.dRenderColorS, 1e-12);
        EXPECT_NEAR(c.expectedBrightness, options.dRenderColorB, 1e-12);
    }

    // Out-of-range members carried as defaults (nothing stored) come back clamped as well.
    RegDeleteTreeW(HKEY_CURRENT_USER, Path(kInterface).c_str());
    // Any value will do: it only makes the Interface key exist. If the key did not open, the load
    // would leave the three members as they are and nothing would be clamped.
    PutDword(kInterface, L"SalienceTable", 1);
    CParameterGlobal carried;
    carried.wRenderColorH = 9999;
    carried.dRenderColorS = -7.5;
    carried.dRenderColorB = 3.0;
    carried.LoadParameter();
    EXPECT_EQ(360, carried.wRenderColorH);
    EXPECT_EQ(-1.0, carried.dRenderColorS);
    EXPECT_EQ(0.2, carried.dRenderColorB);
}

TEST_F(Options, ValuesOfTheWrongTypeOrSizeKeepTheCurrentValue)
{
    const DWORD five = 5;
    const WORD shortValue = 1;
    const ULONGLONG wide = 0;
    PutString(kGlobal, L"InviteMode", L"2");
    // Four bytes of REG_BINARY have the right size but the wrong type; the two-byte REG_DWORD
    // further down has the right type but the wrong size. Both must be refused, so each check is
    // covered alone.
    PutRaw(kGlobal, L"AllowSound", REG_BINARY, &five, sizeof(five));
    PutRaw(kGlobal, L"BossHotKey", REG_QWORD, &wide, sizeof(wide));
    PutRaw(kGlobal, L"SaveWhisperChat", REG_DWORD, &shortValue, sizeof(shortValue));
    PutString(kInterface, L"RenderColorS", L"50");
    PutDword(kProxy, L"UserName", 42);
    // Eight bytes are the four characters of the text without a terminator.
    PutRaw(kProxy, L"ProxyServer", REG_BINARY, L"host", 8);
    PutDword(kProxy, L"Password", 42);

    CParameterGlobal options;
    options.cbInviteMode = 1;  // the current value is what a bad value leaves
    // Set to show that the text is emptied by the load, unlike the numbers, which keep their
    // current value.
    wcscpy(options.szProxyUser, L"stale");
    options.LoadParameter();
    EXPECT_EQ(1, options.cbInviteMode);
    EXPECT_EQ(1, options.bAllowSound);
    EXPECT_EQ(635, options.wBossHotKey);
    EXPECT_EQ(1, options.bSaveWhisperChat);
    EXPECT_EQ(0.0, options.dRenderColorS);
    // The proxy texts are emptied when their key opens, whatever follows.
    EXPECT_STREQ(L"", options.szProxyUser);
    EXPECT_STREQ(L"", options.szProxyServer);
    EXPECT_STREQ(L"", options.szProxyPassword);
}

TEST_F(Options, AKeyThatDoesNotOpenLeavesItsMembersAlone)
{
    PutDword(kGlobal, L"LogonAuto", 1);  // only this key exists, with one value
    CParameterGlobal options;
    options.cbInviteMode = 2;
    options.wRenderColorH = 100;
    // Lies below the range's lower end of -0.2 on purpose. It must come back as -0.25, because
    // clamping happens only when the Interface key opens.
    options.dRenderColorB = -0.25;
    options.cbProxyType = 2;
    wcscpy(options.szProxyUser, L"user");
    wcscpy(options.szProxyPassword, L"kept");
    options.LoadParameter();
    EXPECT_EQ(1, options.bLogonAuto);
    EXPECT_EQ(2, options.cbInviteMode);  // missing value: the current member is the default
    EXPECT_EQ(100, options.wRenderColorH);
    EXPECT_EQ(-0.25, options.dRenderColorB);
    EXPECT_EQ(2, options.cbProxyType);
    EXPECT_STREQ(L"user", options.szProxyUser);
    EXPECT_STREQ(L"kept", options.szProxyPassword);
    EXPECT_FALSE(KeyExists(kInterface));
}

TEST_F(Options, ProxyTextsAreCutToTheirArrays)
{
    PutString(kProxy, L"UserName", std::wstring(40, L'u'));
    // The first 31 characters end inside the last word: 5 Chinese characters, 12 for .example.com,
    // 12 for .with.a.long and 2 for .t.
    PutString(kProxy, L"ProxyServer", L"代理服务器.example.com.with.a.long.tail");
    // It cannot be unprotected, so it is taken as plain text and cut to 31 like the other texts.
    PutString(kProxy, L"Password", std::wstring(45, L'p'));  // an older plain value
    CParameterGlobal options;
    options.LoadParameter();
    EXPECT_EQ(std::wstring(31, L'u'), options.szProxyUser);
    EXPECT_EQ(std::wstring(L"代理服务器.example.com.with.a.long.t"), options.szProxyServer);
    EXPECT_EQ(std::wstring(31, L'p'), options.szProxyPassword);
}

TEST_F(Options, SaveWritesEveryStoredOptionWhereItBelongs)
{
    CParameterGlobal options;
    options.SaveParameter();
    // Registry enumeration promises no order, so both sides are sorted before the comparison.
    auto sorted = [](std::vector<std::wstring> names) {
        std::sort(names.begin(), names.end());
        return names;
    };
    // Comparing whole lists catches an extra value as well as a missing one. A newly stored option
    // has to be added here. The flag of Children chooses between subkeys (true) and values
    // (false).
    EXPECT_EQ(sorted({L"SalienceTable", L"FullScreenBrowse", L"RenderColorH", L"RenderColorS", L"RenderColorB"}),
              sorted(Children(kInterface, false)));
    EXPECT_EQ(sorted({L"LogonAuto", L"WriteCookie", L"InviteMode", L"MessageMode", L"ActionHitAutoJoin",
                      L"ActionLeftDoubleList", L"LimitDetest", L"LimitSameIP", L"NotifyUserInOut",
                      L"NotifyFriendCome", L"AllowSound", L"AllowBackMusic", L"AutoSitDown", L"AutoShowWhisper",
                      L"SaveWhisperChat", L"SendWhisperByEnter", L"BossHotKey", L"WhisperHotKey", L"ChatTX",
                      L"WhisperTX"}),
              sorted(Children(kGlobal, false)));
    EXPECT_EQ(sorted({L"ProxyType", L"ProxyPort", L"UserName", L"Password", L"ProxyServer"}),
              sorted(Children(kProxy, false)));
    EXPECT_EQ(sorted({L"Golbal", L"Interface", L"ProxyServer"}), sorted(Children(L"Option", true)));
    // No game was asked for, so saving makes no key beside Option.
    EXPECT_EQ(std::vector<std::wstring>{L"Option"}, Children(L"", true));

    DWORD value = 0;
    ASSERT_TRUE(GetDword(kGlobal, L"BossHotKey", value));
    EXPECT_EQ(635u, value);
    ASSERT_TRUE(GetDword(kInterface, L"RenderColorS", value));
    // The default shift 0.0 is stored as (0.0 + 1) * 100 = 100; stored DWORDs have no sign, hence
    // the offset.
    EXPECT_EQ(100u, value);
    std::wstring text;
    ASSERT_TRUE(GetString(kProxy, L"Password", text));
    EXPECT_EQ(L"", text);  // nothing to protect
}

TEST_F(Options, EveryStoredOptionSurvivesSaveAndLoad)
{
    // Every stored member gets a value other than its default, so one that is not saved or not
    // loaded comes back as the default and shows. Keep to this when adding an option.
    CParameterGlobal saver;
    saver.bLogonAuto = 1;
    saver.bWriteCookie = 0;
    saver.cbInviteMode = 2;
    saver.cbMessageMode = 1;
    saver.cbActionHitAutoJoin = 4;
    saver.cbActionLeftDoubleList = 2;
    saver.bLimitDetest = 1;
    saver.bLimitSameIP = 1;
    saver.bNotifyUserInOut = 1;
    saver.bNotifyFriendCome = 0;
    saver.bSalienceTable = 0;
    saver.bFullScreenBrowse = 1;
    saver.bAllowSound = 0;
    saver.bAllowBackMusic = 0;
    saver.bAutoSitDown = 0;
    saver.bAutoShowWhisper = 1;
    saver.bSaveWhisperChat = 0;
    saver.bSendWhisperByEnter = 0;
    saver.wBossHotKey = 0x0241;
    saver.wWhisperHotKey = 0x0242;
    saver.crChatTX = 0x00123456;
    saver.crWhisperTX = 0x00654321;
    saver.wRenderColorH = 17;
    // Stored as whole hundredths: -0.71 becomes 29 and 0.19 becomes 119. A shift with more
    // decimals would not come back equal.
    saver.dRenderColorS = -0.71;
    saver.dRenderColorB = 0.19;
    saver.cbProxyType = 3;
    saver.wProxyPort = 1080;
    wcscpy(saver.szProxyUser, L"代理用户");
    wcscpy(saver.szProxyPassword, L"密码 p@ss");
    wcscpy(saver.szProxyServer, L"proxy.example.com");
    // Not stored: these never reach the registry.
    saver.bRememberPassword = 1;
    saver.wMissionCloseDelay = 9;
    saver.wReserveDelay = 9;
    saver.bShowLoadWords = 1;
    saver.SaveParameter();

    CParameterGlobal loader;
    loader.LoadParameter();
    EXPECT_EQ(1, loader.bLogonAuto);
    EXPECT_EQ(0, loader.bWriteCookie);
    EXPECT_EQ(2, loader.cbInviteMode);
    EXPECT_EQ(1, loader.cbMessageMode);
    EXPECT_EQ(4, loader.cbActionHitAutoJoin);
    EXPECT_EQ(2, loader.cbActionLeftDoubleList);
    EXPECT_EQ(1, loader.bLimitDetest);
    EXPECT_EQ(1, loader.bLimitSameIP);
    EXPECT_EQ(1, loader.bNotifyUserInOut);
    EXPECT_EQ(0, loader.bNotifyFriendCome);
    EXPECT_EQ(0, loader.bSalienceTable);
    EXPECT_EQ(1, loader.bFullScreenBrowse);
    EXPECT_EQ(0, loader.bAllowSound);
    EXPECT_EQ(0, loader.bAllowBackMusic);
    EXPECT_EQ(0, loader.bAutoSitDown);
    EXPECT_EQ(1, loader.bAutoShowWhisper);
    EXPECT_EQ(0, loader.bSaveWhisperChat);
    EXPECT_EQ(0, loader.bSendWhisperByEnter);
    EXPECT_EQ(0x0241, loader.wBossHotKey);
    EXPECT_EQ(0x0242, loader.wWhisperHotKey);
    EXPECT_EQ(0x00123456u, loader.crChatTX);
    EXPECT_EQ(0x00654321u, loader.crWhisperTX);
    EXPECT_EQ(17, loader.wRenderColorH);
    EXPECT_NEAR(-0.71, loader.dRenderColorS, 1e-9);
    EXPECT_NEAR(0.19, loader.dRenderColorB, 1e-9);
    EXPECT_EQ(3, loader.cbProxyType);
    EXPECT_EQ(1080, loader.wProxyPort);
    EXPECT_STREQ(L"代理用户", loader.szProxyUser);
    EXPECT_STREQ(L"密码 p@ss", loader.szProxyPassword);
    EXPECT_STREQ(L"proxy.example.com", loader.szProxyServer);
    // A new object starts with the defaults, so zeroes here mean that the saver's values were not
    // written anywhere the loader looks.
    EXPECT_EQ(0, loader.bRememberPassword);
    EXPECT_EQ(0, loader.wMissionCloseDelay);
    EXPECT_EQ(0, loader.wReserveDelay);
    EXPECT_EQ(0, loader.bShowLoadWords);
}

// Every stored colour value within its range (saturation 0..200, brightness 80..120) comes
// back unchanged through load and save, and a value that is only carried as the default
// does not drift either.
TEST_F(Options, ColourShiftsRoundTripEveryStoredValue)
{
    for (DWORD stored = 0; stored <= 200; ++stored)
    {
        // Runs through all 41 brightness values from 120 down to 80 and starts again: 0 gives 120,
        // 40 gives 80, 41 gives 120.
        const DWORD storedB = 120 - stored % 41;
        PutDword(kInterface, L"RenderColorS", stored);
        PutDword(kInterface, L"RenderColorB", storedB);
        CParameterGlobal options;
        options.LoadParameter();
        EXPECT_NEAR(stored * 0.01 - 1.0, options.dRenderColorS, 1e-12) << stored;
        EXPECT_NEAR(storedB * 0.01 - 1.0, options.dRenderColorB, 1e-12) << storedB;
        options.SaveParameter();
        DWORD s = 0, b = 0;
        ASSERT_TRUE(GetDword(kInterface, L"RenderColorS", s));
        ASSERT_TRUE(GetDword(kInterface, L"RenderColorB", b));
        // Compared exactly: a rounding error that lost one step per load and save would slowly
        // shift the colours.
        EXPECT_EQ(stored, s);
        EXPECT_EQ(storedB, b);

        // Missing value: the current member passes through its stored form unchanged.
        RegDeleteTreeW(HKEY_CURRENT_USER, Path(kInterface).c_str());
        // Recreates the key without the two shifts, so the load opens it and takes the current
        // members as the defaults.
        PutDword(kInterface, L"SalienceTable", 1);
        CParameterGlobal carried;
        carried.dRenderColorS = CParameterGlobal::DecodeColorShift(stored);
        carried.LoadParameter();
        EXPECT_EQ(stored, CParameterGlobal::EncodeColorShift(carried.dRenderColorS)) << stored;
    }
}

// Uses no fixture, since encoding and decoding do not touch the registry.
TEST(ColourShift, StoredFormsOfTheEdges)
{
    // Encoding rounds (shift + 1) * 100 to the nearest whole number: -0.004 gives 99.6 and so 100,
    // -0.006 gives 99.4 and so 99. The result is limited only to what a DWORD holds, since the
    // limit of -1..1 is applied when loading. NaN is stored like 0.0.
    struct Case
    {
        double shift;
        DWORD stored;
    } const cases[] = {
        {-0.5, 50}, {0.0, 100}, {-1.0, 0}, {1.0, 200}, {-0.71, 29}, {0.1 + 0.2 - 0.3 - 0.71, 29},
        {-0.004, 100}, {-0.006, 99}, {-3.0, 0}, {1e12, 0xFFFFFFFF}, {std::numeric_limits<double>::infinity(), 0xFFFFFFFF},
        {-std::numeric_limits<double>::infinity(), 0}, {std::numeric_limits<double>::quiet_NaN(), 100},
    };
    for (const Case& c : cases) EXPECT_EQ(c.stored, CParameterGlobal::EncodeColorShift(c.shift)) << c.shift;
    EXPECT_EQ(-0.5, CParameterGlobal::DecodeColorShift(50));
    // Loaded schemes compare equal with the presets they were saved from.
    for (double shift : {-0.2, -0.8, 0.3, -0.71, 0.07, -1.0, 1.0})
        EXPECT_EQ(shift, CParameterGlobal::DecodeColorShift(CParameterGlobal::EncodeColorShift(shift))) << shift;
    // The largest DWORD comes back whole, so decoding and encoding keep the precision even far
    // outside the range of colours.
    EXPECT_EQ(0xFFFFFFFFu, CParameterGlobal::EncodeColorShift(CParameterGlobal::DecodeColorShift(0xFFFFFFFF)));
}

TEST_F(Options, ProxyPasswordIsStoredOnlyProtected)
{
    struct Case
    {
        std::wstring password;
        std::wstring expected;
    } const cases[] = {
        {L"p@ss 密码", L"p@ss 密码"},
        {std::wstring(31, L'z'), std::wstring(31, L'z')},
        {std::wstring(32, L'y'), std::wstring(31, L'y')},  // full array, no terminator
    };
    for (const Case& c : cases)
    {
        CParameterGlobal saver;
        // Copies the characters without a terminator, so the 32-character case fills the array to
        // its end. wcscpy would write one character past it.
        std::wmemcpy(saver.szProxyPassword, c.password.c_str(), c.password.size());
        // Only a shorter text has room for a terminator. For the full array, saving has to stop by
        // itself, and it keeps 31 characters.
        if (c.password.size() < 32) saver.szProxyPassword[c.password.size()] = L'\0';
        saver.SaveParameter();

        std::wstring raw, unprotected;
        ASSERT_TRUE(GetString(kProxy, L"Password", raw));
        // Looks for the first eight characters, or the whole password when it is shorter, so a
        // plain copy would be found even if something stood around it.
        EXPECT_EQ(std::wstring::npos, raw.find(c.expected.substr(0, 8)));
        ASSERT_TRUE(RawUnprotect(raw, unprotected));
        // The Windows functions and not the class recover the text, so a save and a load that were
        // wrong in the same way could not hide each other.
        EXPECT_EQ(c.expected, unprotected);

        CParameterGlobal loader;
        loader.LoadParameter();
        EXPECT_EQ(c.expected, std::wstring(loader.szProxyPassword));
    }
}

TEST_F(Options, OlderPlainPasswordIsReadAndProtectedAtTheNextSave)
{
    // A stored text that cannot be decoded and unprotected is used as it stands, and the next save
    // replaces it with the protected form.
    struct Case
    {
        LPCWSTR stored;
        LPCWSTR read;
    } const cases[] = {
        {L"oldplain", L"oldplain"},
        {L"QUJDRA==", L"QUJDRA=="},  // Base64, but of nothing protected
        {L"旧密码", L"旧密码"},
    };
    for (const Case& c : cases)
    {
        // Clears what the previous row saved, which by then is protected, before the next plain
        // text is put in.
        RegDeleteTreeW(HKEY_CURRENT_USER, m_Root.c_str());
        PutString(kProxy, L"Password", c.stored);
        {
            CParameterGlobal options;
            options.LoadParameter();
            EXPECT_STREQ(c.read, options.szProxyPassword);
            options.SaveParameter();
        }
        std::wstring raw, unprotected;
        ASSERT_TRUE(GetString(kProxy, L"Password", raw));
        EXPECT_NE(std::wstring(c.stored), raw);
        ASSERT_TRUE(RawUnprotect(raw, unprotected));
        EXPECT_EQ(std::wstring(c.read), unprotected);

        // The second load goes through the protected form and must give the same text as the first
        // did through the plain one.
        CParameterGlobal again;
        again.LoadParameter();
        EXPECT_STREQ(c.read, again.szProxyPassword);
    }
}

TEST_F(Options, ATamperedProtectedPasswordIsTakenAsPlainText)
{
    {
        CParameterGlobal options;
        wcscpy(options.szProxyPassword, L"secret");
        options.SaveParameter();
    }
    std::wstring raw;
    ASSERT_TRUE(GetString(kProxy, L"Password", raw));
    // Makes sure the text is well longer than the 31 characters compared at the end, and that its
    // middle lies inside the data.
    ASSERT_GT(raw.size(), 60u);
    // Always puts a different letter there: A becomes B, anything else becomes A. Both belong to
    // the Base64 alphabet, so the text still decodes and it is the unprotecting that fails.
    raw[raw.size() / 2] = raw[raw.size() / 2] == L'A' ? L'B' : L'A';
    PutString(kProxy, L"Password", raw);
    CParameterGlobal options;
    options.LoadParameter();
    // The damaged text itself is taken as the password, cut to 31 characters; the load neither
    // fails nor leaves the member empty.
    EXPECT_EQ(raw.substr(0, 31), std::wstring(options.szProxyPassword));
}

//////////////////////////////////////////////////////////////////////////////
// Per-game and per-server options

using GameOptions = ProductKeyTest;

TEST(GameOptionNames, KeyNameIsTheFileNameUpToItsFirstDotAndAtMost15Characters)
{
    // The name is cut at the first dot and only then looked at for separators: Game.exe\x gives
    // Game, while sub\Game.exe still contains one and gives an empty name. So a process name can
    // never lead into another key.
    struct Case
    {
        LPCWSTR process;
        LPCWSTR key;
    } const cases[] = {
        {L"Hornduel.exe", L"Hornduel"},
        {L"Abcde.fgh.exe", L"Abcde"},
        {L"TwentyCharacterName1", L"TwentyCharacter"},
        {L"FifteenCharsAbc.exe", L"FifteenCharsAbc"},
        {L"百人牛牛.exe", L"百人牛牛"},
        {L".exe", L""},
        {L"", L""},
        {nullptr, L""},
        {L"..\\Evil.exe", L""},
        {L"sub\\Game.exe", L""},
        {L"sub/Game.exe", L""},
        {L"Game.exe\\x", L"Game"},
    };
    for (const Case& c : cases)
    {
        CParameterGame game;
        // True even for names that cannot be used; the empty key name is what tells them apart.
        EXPECT_TRUE(game.InitParameter(c.process));
        EXPECT_STREQ(c.key, game.GetRegKeyName()) << (c.process ? c.process : L"(null)");
    }
}

TEST_F(GameOptions, DefaultsLoadRulesAndSaveUnderServerOption)
{
    CParameterGame game;
    EXPECT_EQ(0, game.wMinWinRate);
    EXPECT_EQ(0, game.bLimitWinRate);
    EXPECT_EQ(5000, game.wMaxFleeRate);
    EXPECT_EQ(0, game.bLimitFleeRate);
    EXPECT_EQ(0x7FFFFFFF, game.lMaxGameScore);
    EXPECT_EQ(-2147483646, game.lMinGameScore);
    EXPECT_EQ(0, game.bLimitGameScore);

    game.InitParameter(L"Hornduel.exe");
    // Neither the default of 5000 nor a stored value, so it shows that loading without a key
    // leaves the member alone. It is also still there after the second load, as MaxFleeRate is not
    // stored.
    game.wMaxFleeRate = 1234;
    game.LoadParameter();  // no key: nothing changes, nothing is made
    EXPECT_EQ(1234, game.wMaxFleeRate);
    EXPECT_FALSE(KeyExists(L"Hornduel"));

    // The win rate keeps its low 16 bits, 5, and any non-zero flag becomes 1, as with the global
    // options.
    PutDword(L"Hornduel\\ServerOption", L"MinWinRate", 0x10005);
    PutDword(L"Hornduel\\ServerOption", L"LimitWinRate", 9);
    PutDword(L"Hornduel\\ServerOption", L"MaxGameScore", 0x80000000);
    PutString(L"Hornduel\\ServerOption", L"MinGameScore", L"garbage");
    game.LoadParameter();
    EXPECT_EQ(5, game.wMinWinRate);
    EXPECT_EQ(1, game.bLimitWinRate);
    EXPECT_EQ(1234, game.wMaxFleeRate);
    // The scores are signed but stored as DWORDs: 0x80000000 reads as the lowest LONG, and -100 is
    // written below as 0xFFFFFF9C.
    EXPECT_EQ(LONG(0x80000000), game.lMaxGameScore);
    EXPECT_EQ(-2147483646, game.lMinGameScore);

    game.lMinGameScore = -100;
    game.bLimitGameScore = 1;
    game.SaveParameter();
    DWORD value = 0;
    ASSERT_TRUE(GetDword(L"Hornduel\\ServerOption", L"MinGameScore", value));
    EXPECT_EQ(DWORD(-100), value);
    // One value for each of the seven options checked at the start of this test.
    EXPECT_EQ(7u, Children(L"Hornduel\\ServerOption", false).size());

    // The key name has to travel with the options, or a copy would have no key to save under.
    CParameterGame copy(game);
    EXPECT_STREQ(L"Hornduel", copy.GetRegKeyName());
    EXPECT_EQ(-100, copy.lMinGameScore);
    CParameterGame assigned;
    assigned = game;
    EXPECT_EQ(5, assigned.wMinWinRate);
    EXPECT_STREQ(L"Hornduel", assigned.GetRegKeyName());
}

TEST_F(GameOptions, AGameWithoutAKeyNameIsNeverStored)
{
    CParameterGame game;
    game.InitParameter(L"..\\Evil.exe");
    game.SaveParameter();
    game.InitParameter(L"");
    game.SaveParameter();
    // Both names give an empty key name, and saving must then make no key at all.
    EXPECT_TRUE(Children(L"", true).empty());
}

// A server-list kind record as it arrives: kind id at 6, client program at 82.
std::vector<BYTE> KindRecord(WORD kindID, const std::wstring& process)
{
    // The name field starts at byte 82 and takes 32 characters of two bytes, so it ends exactly at
    // 82 + 64 = 146, the record's end.
    std::vector<BYTE> record(146, 0);
    std::memcpy(record.data() + 6, &kindID, sizeof(kindID));
    // Copies at most 32 characters and no terminator. A shorter name is ended by the zeroes
    // already in the record; one of 32 characters is not ended at all.
    std::memcpy(record.data() + 82, process.data(), std::min<size_t>(process.size(), 32) * sizeof(WCHAR));
    return record;
}

TEST_F(GameOptions, OneObjectPerKindLoadedOnceAndSavedWithTheOptions)
{
    // Has to be stored before the object is first asked for, because that request is what loads
    // the options.
    PutDword(L"Hornquad\\ServerOption", L"MaxFleeRate", 40);
    CParameterGlobal options;
    EXPECT_EQ(nullptr, options.GetParameterGame(static_cast<const tagGameKind*>(nullptr)));

    std::vector<BYTE> quad = KindRecord(201, L"Hornquad.exe");
    CParameterGame* game = options.GetParameterGame(reinterpret_cast<const tagGameKind*>(quad.data()));
    ASSERT_NE(nullptr, game);
    EXPECT_STREQ(L"Hornquad", game->GetRegKeyName());
    EXPECT_EQ(40, game->wMaxFleeRate);

    PutDword(L"Hornquad\\ServerOption", L"MaxFleeRate", 41);
    EXPECT_EQ(game, options.GetParameterGame(reinterpret_cast<const tagGameKind*>(quad.data())));
    EXPECT_EQ(40, game->wMaxFleeRate) << "loaded once";

    // A name filling all 32 characters without a terminator is read within the record.
    std::vector<BYTE> full = KindRecord(202, std::wstring(32, L'N'));
    // The buffer ends with the name, so reading on for a terminator would leave the vector.
    CParameterGame* other = options.GetParameterGame(reinterpret_cast<const tagGameKind*>(full.data()));
    ASSERT_NE(nullptr, other);
    EXPECT_NE(game, other);
    EXPECT_EQ(std::wstring(15, L'N'), other->GetRegKeyName());

    game->bLimitFleeRate = 1;
    options.SaveParameter();
    DWORD value = 0;
    ASSERT_TRUE(GetDword(L"Hornquad\\ServerOption", L"LimitFleeRate", value));
    EXPECT_EQ(1u, value);
    // This game was never changed, yet its default of 5000 is written: saving the global options
    // saves each game object made so far.
    ASSERT_TRUE(GetDword(std::wstring(15, L'N').append(L"\\ServerOption").c_str(), L"MaxFleeRate", value));
    EXPECT_EQ(5000u, value);
}

TEST_F(GameOptions, ServerOptionsAreZeroKeptPerIdAndNeverStored)
{
    CParameterGlobal options;
    EXPECT_EQ(nullptr, options.GetParameterServer(static_cast<const tagGameServer*>(nullptr)));
    std::vector<BYTE> record(146, 0);
    const WORD serverID = 0x1234;
    // The server id is read from byte 6 of its record, the same place as the kind id.
    std::memcpy(record.data() + 6, &serverID, sizeof(serverID));
    CParameterServer* server = options.GetParameterServer(reinterpret_cast<const tagGameServer*>(record.data()));
    ASSERT_NE(nullptr, server);
    EXPECT_EQ(0, server->bTakePassword);
    EXPECT_STREQ(L"", server->szPassword);
    // The record and the plain number lead to the same object, so callers may use either.
    EXPECT_EQ(server, options.GetParameterServer(serverID));
    EXPECT_NE(server, options.GetParameterServer(WORD(serverID + 1)));

    server->bTakePassword = 1;
    wcscpy(server->szPassword, L"table");
    CParameterServer copy(*server);
    EXPECT_EQ(1, copy.bTakePassword);
    EXPECT_STREQ(L"table", copy.szPassword);
    // A reset empties the password along with the flag.
    copy.DefaultParameter();
    EXPECT_EQ(0, copy.bTakePassword);
    EXPECT_STREQ(L"", copy.szPassword);

    options.SaveParameter();
    // Two servers have been asked for and one holds a password, but saving leaves only the Option
    // key below the root.
    EXPECT_EQ(std::vector<std::wstring>{L"Option"}, Children(L"", true));
}
} // namespace
