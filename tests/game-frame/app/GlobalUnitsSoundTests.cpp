// The frame's sounds sound only while they are wanted: not muted, the kind of sound
// allowed, and the client shown. A missing resource is no sound (false); a file is handed
// to a player either way.
#include <windows.h>

#include "game-frame/app/GlobalUnits.h"
#include "platform/framework/FrameWnd.h"
#include "platform/framework/WinApp.h"

#include <gtest/gtest.h>

namespace
{
constexpr LPCWSTR kMissingFile = L"no-such-sound.wav";
constexpr LPCWSTR kMissingResource = L"NO_SUCH_WAVE";

class GlobalUnitsSound : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_pFrame = new CFrameWnd;
        ASSERT_TRUE(m_pFrame->Create(nullptr, L"sound", WS_OVERLAPPEDWINDOW, CRect(0, 0, 200, 100)));
        m_App.m_pMainWnd = m_pFrame;
        ::ShowWindow(m_pFrame->m_hWnd, SW_SHOWNOACTIVATE);
    }
    void TearDown() override
    {
        m_Units.StopSound();
        if (m_App.m_pMainWnd != nullptr)
            m_App.m_pMainWnd->DestroyWindow();
    }

    CWinApp m_App;
    CFrameWnd* m_pFrame = nullptr;
    CGlobalUnits m_Units;
};

TEST_F(GlobalUnitsSound, EachSoundAsksItsOwnOptionAndTheMuteAndAMissingResourceIsNoSound)
{
    const HINSTANCE hModule = ::GetModuleHandleW(nullptr);
    const struct
    {
        bool mute, game, background;
        bool gameFile, backgroundFile;
    } cases[] = {
        {false, true, true, true, true},
        {true, true, true, false, false},
        {false, false, true, false, true},
        {false, true, false, true, false},
        {false, false, false, false, false},
    };
    for (const auto& c : cases)
    {
        m_Units.m_bMuteStatuts = c.mute;
        m_Units.m_bAllowSound = c.game;
        m_Units.m_bAllowBackGroundSound = c.background;
        SCOPED_TRACE(::testing::Message() << "mute " << c.mute << " game " << c.game << " background " << c.background);
        EXPECT_EQ(c.gameFile, m_Units.PlayGameSound(kMissingFile));
        EXPECT_EQ(c.backgroundFile, m_Units.PlayBackGroundSound(kMissingFile));
        EXPECT_FALSE(m_Units.PlayGameSound(hModule, kMissingResource));
        EXPECT_FALSE(m_Units.PlayBackGroundSound(hModule, kMissingResource));
        EXPECT_FALSE(m_Units.PlayGameSound(nullptr));
    }
    EXPECT_TRUE(m_Units.StopSound());
}

TEST_F(GlobalUnitsSound, AHiddenOrMissingMainWindowIsQuiet)
{
    ::ShowWindow(m_pFrame->m_hWnd, SW_HIDE);
    EXPECT_FALSE(m_Units.PlayGameSound(kMissingFile));
    EXPECT_FALSE(m_Units.PlayBackGroundSound(kMissingFile));
    EXPECT_FALSE(m_Units.StopSound());

    m_pFrame->DestroyWindow(); // the frame deletes itself; the application forgets it
    EXPECT_EQ(nullptr, m_App.m_pMainWnd);
    EXPECT_FALSE(m_Units.PlayGameSound(kMissingFile));
    EXPECT_FALSE(m_Units.StopSound());
}
} // namespace
