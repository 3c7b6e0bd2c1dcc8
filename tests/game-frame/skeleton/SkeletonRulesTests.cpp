/*
 * Checks the rules a table game's frame keeps before play: which frame versions are taken, when an
 * engine is made, what the game rows hold, which right opens game control, and how the admin
 * button is made and shown. The version and right rules run from case tables, while the button
 * tests need real windows and so build a host for each test. CCountingEngine's static count is
 * shared state, so the factory test zeroes it before its first call.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <ostream>

#include "game-frame/skeleton/AdminButton.h"
#include "game-frame/skeleton/TableGameSkeleton.h"
#include "tests/game-frame/app/QuietEngine.h"
#include "tests/support/WindowTest.h"

namespace
{
struct VersionCase
{
    DWORD dwVersion;
    bool bAccepted;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the same namespace as
// VersionCase. A failing case then shows its version in hex, where the four bytes can be read
// apart.
void PrintTo(const VersionCase& c, std::ostream* os)
{
    *os << "0x" << std::hex << c.dwVersion;
}

class FrameVersionTest : public ::testing::TestWithParam<VersionCase>
{
};

TEST_P(FrameVersionTest, AcceptsOnlyTheFrameVersionOrAHigherThirdByte)
{
    EXPECT_EQ(IsFrameVersionAccepted(GetParam().dwVersion), GetParam().bAccepted);
}

// A plain "at least" comparison would fail this table: 0x06060301 and 0x06070300 are both greater
// than 0x06060300 and are still refused. The third byte may rise from 03 to 04 or FF, but the
// other three bytes must match exactly.
INSTANTIATE_TEST_SUITE_P(Versions, FrameVersionTest,
                         ::testing::Values(VersionCase{0x06060300, true},  // what the frame asks
                                           VersionCase{0x06060400, true},  // a later third byte
                                           VersionCase{0x0606FF00, true},
                                           VersionCase{0x06060200, false}, // an earlier third byte
                                           VersionCase{0x06060301, false}, // low byte 1
                                           VersionCase{0x06070300, false}, // second byte 7
                                           VersionCase{0x07060300, false}, // top byte 7
                                           VersionCase{0x05060300, false},
                                           VersionCase{0x06050300, false},
                                           VersionCase{0x060603FF, false},
                                           VersionCase{0x00000000, false}));

// An engine that counts how many were made.
class CCountingEngine : public CQuietEngine
{
public:
    // Static, because the factory makes the object itself and a refused call hands back no
    // instance to ask.
    static int s_nMade;
    CCountingEngine() { ++s_nMade; }
    bool OnInitClientEngine() override { return true; }
};
int CCountingEngine::s_nMade = 0;

TEST(TableGameFactoryTest, MakesTheEngineOnlyForAnAcceptedVersion)
{
    CCountingEngine::s_nMade = 0;
    for (DWORD dwRefused : {0x06060200ul, 0x06060301ul, 0x06070300ul, 0x07060300ul})
        EXPECT_EQ(CreateTableGameEngine<CCountingEngine>(dwRefused), nullptr) << std::hex << dwRefused;
    EXPECT_EQ(CCountingEngine::s_nMade, 0);

    // The casts give both values one type, which a braced list in a range-for needs.
    for (DWORD dwAccepted : {static_cast<DWORD>(KIV_ENGINE_VERSION), static_cast<DWORD>(0x06060400u)})
    {
        CTableshellEngine* pEngine = CreateTableGameEngine<CCountingEngine>(dwAccepted);
        ASSERT_NE(pEngine, nullptr) << std::hex << dwAccepted;
        // The factory returns the base pointer, so the cast proves that the class named as
        // template argument was the one made.
        EXPECT_NE(dynamic_cast<CCountingEngine*>(pEngine), nullptr);
        pEngine->Release();
    }
    // The count goes up in the constructor and never down, so the two releases leave it at 2, one
    // for each accepted version.
    EXPECT_EQ(CCountingEngine::s_nMade, 2);
}

TEST(TableGameRowsTest, ControlModulesAreBareFileNamesAndTitlesNameTheGame)
{
    for (const tagTableGameInfo* pInfo : {&TABLE_GAME_HORNPOOL, &TABLE_GAME_HORNDUEL, &TABLE_GAME_HORNQUAD,
                                          &TABLE_GAME_DICEHALL, &TABLE_GAME_PUNTOFLIP, &TABLE_GAME_RAMMERS,
                                          &TABLE_GAME_HORNHORDE})
    {
        const std::wstring module = pInfo->pszControlModule;
        // The two columns of a row are tied: a title X needs the module XClientControl.dll, so
        // renaming one means renaming the other.
        EXPECT_EQ(module, std::wstring(pInfo->pszTitle) + L"ClientControl.dll");
        // No slash, backslash or colon means the name carries neither a folder nor a drive.
        EXPECT_EQ(module.find_first_of(L"\\/:"), std::wstring::npos);
    }
    EXPECT_EQ(TABLE_GAME_HORNPOOL.wKindID, 16);
    EXPECT_EQ(TABLE_GAME_HORNPOOL.wChairCount, 6);
    EXPECT_EQ(TABLE_GAME_HORNPOOL.dwClientVersion, 0x06070003u);
    EXPECT_EQ(TABLE_GAME_HORNPOOL.nAdminButtonID, 123u);
}

TEST(TableGameRegistrationTest, WithoutAKernelNothingIsRegistered)
{
    EXPECT_FALSE(RegisterTableGame(nullptr, TABLE_GAME_HORNPOOL));
}

struct RightCase
{
    DWORD dwUserRight;
    bool bControl;
};

void PrintTo(const RightCase& c, std::ostream* os)
{
    *os << "0x" << std::hex << c.dwUserRight;
}

class GameControlRightTest : public ::testing::TestWithParam<RightCase>
{
};

TEST_P(GameControlRightTest, OnlyBit29Counts)
{
    tagUserAttribute attribute{};
    attribute.dwUserRight = GetParam().dwUserRight;
    attribute.dwMasterRight = 0xFFFFFFFF; // the master right field is not the one read
    EXPECT_EQ(HasGameControlRight(&attribute), GetParam().bControl);
}

// 0x20000000 is bit 29 alone and 0xDFFFFFFF is every bit but that one. 0x10000000 and 0x40000000
// are its neighbours, bits 28 and 30, and 536870912 is 0x20000000 in decimal, here with bit 0 set
// as well.
INSTANTIATE_TEST_SUITE_P(Rights, GameControlRightTest,
                         ::testing::Values(RightCase{0, false}, RightCase{0x20000000, true},
                                           RightCase{0xFFFFFFFF, true}, RightCase{0xDFFFFFFF, false},
                                           RightCase{0x10000000, false}, RightCase{0x40000000, false},
                                           RightCase{536870912 | 1, true}));

TEST(GameControlRightTest, NoRecordOrKernelHasNoRight)
{
    // HasGameControlRight is overloaded for a record and a kernel, so a bare nullptr would be
    // ambiguous; each cast picks one overload.
    EXPECT_FALSE(HasGameControlRight(static_cast<const tagUserAttribute*>(nullptr)));
    EXPECT_FALSE(HasGameControlRight(static_cast<IClientKernel*>(nullptr)));
}

class AdminButtonTest : public KivTest::WindowTest
{
protected:
    void SetUp() override
    {
        KivTest::WindowTest::SetUp();
        ASSERT_TRUE(m_Host.CreateHost());
    }
    void TearDown() override
    {
        // The child goes before its parent and the base fixture comes last, the reverse of SetUp.
        // A test that made no button still passes here, since MFC's DestroyWindow just returns
        // FALSE without a handle.
        m_Button.DestroyWindow();
        m_Host.DestroyWindow();
        KivTest::WindowTest::TearDown();
    }

    KivTest::CHostWnd m_Host;
    CButton m_Button;
};

TEST_F(AdminButtonTest, MadeHiddenAtTheCornerAndShownOnlyForTheRight)
{
    ASSERT_TRUE(CreateAdminButton(m_Button, &m_Host, TABLE_GAME_HORNPOOL.nAdminButtonID));
    EXPECT_EQ(::GetDlgItem(m_Host, 123), m_Button.GetSafeHwnd());
    EXPECT_FALSE(m_Button.IsWindowVisible());
    EXPECT_TRUE(m_Button.GetStyle() & WS_CHILD);
    // GetWindowRect answers in screen coordinates, so they are mapped to the host's client area
    // before comparing. The result is a 7 x 7 button whose top left corner is at (4, 4).
    CRect rect;
    m_Button.GetWindowRect(&rect);
    m_Host.ScreenToClient(&rect);
    EXPECT_EQ(rect, CRect(4, 4, 11, 11));
    // Made once.
    EXPECT_FALSE(CreateAdminButton(m_Button, &m_Host, 124));

    tagUserAttribute player{};
    player.dwUserRight = 0xDFFFFFFF;
    EXPECT_FALSE(ShowAdminButtonForRight(m_Button, &player));
    EXPECT_FALSE(ShowAdminButtonForRight(m_Button, static_cast<IClientKernel*>(nullptr)));
    EXPECT_FALSE(m_Button.IsWindowVisible());

    tagUserAttribute admin{};
    admin.dwUserRight = UR_GAME_CONTROL;
    EXPECT_TRUE(ShowAdminButtonForRight(m_Button, &admin));
    // Windows counts a child as visible only while its parents are too, so this also relies on the
    // host being shown.
    EXPECT_TRUE(m_Button.IsWindowVisible());
    // Never hides it again.
    EXPECT_FALSE(ShowAdminButtonForRight(m_Button, &player));
    EXPECT_TRUE(m_Button.IsWindowVisible());
}

TEST_F(AdminButtonTest, NoButtonWithoutAParentWindow)
{
    EXPECT_FALSE(CreateAdminButton(m_Button, nullptr, 123));
    // The record does hold the right, so the refusal below can come only from the missing button
    // window.
    tagUserAttribute admin{};
    admin.dwUserRight = UR_GAME_CONTROL;
    EXPECT_FALSE(ShowAdminButtonForRight(m_Button, &admin));
}
} // namespace
