// The table-message banner and the match panels over the game, in a real window.
#include <windows.h>

#include "tests/game-frame/view/ViewProbe.h"
#include "tests/support/WindowTest.h"

#include <gtest/gtest.h>

using namespace ViewTest;
using KivTest::CaptureClient;
using KivTest::CCapture;

namespace
{
constexpr int kViewWidth = 800;
constexpr int kViewHeight = 600;
// The type Add uses by default. The first test passes 0x0001 instead, and that message must stay
// out of the banner.
constexpr WORD kTableType = 0x0010;

class TableshellViewBanner : public KivTest::WindowTest
{
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        ASSERT_TRUE(m_Host.CreateHost(10, 10, 1000, 700));
        ASSERT_TRUE(m_View.CreateGameViewWnd(&m_Host, 201));
        // The pixel checks below count over exactly this 800 x 600 area, so the view is sized by
        // hand and does not depend on the host's 1000 x 700.
        m_View.SetWindowPos(nullptr, 0, 0, kViewWidth, kViewHeight, SWP_NOZORDER);
        m_View.UpdateWindow();
    }
    void TearDown() override
    {
        m_View.DestroyWindow();
        m_Host.DestroyWindow();
        WindowTest::TearDown();
    }
    void Add(const CString& strText, WORD wType = kTableType)
    {
        // The length is passed in characters, without the terminating null.
        m_View.AddGameTableMessage(strText, static_cast<WORD>(strText.GetLength()), wType);
    }
    CCapture Shown()
    {
        // UpdateWindow paints only what is already invalid. Shown asks for no redraw itself, so a
        // change the view did not invalidate would be missing from the capture.
        m_View.UpdateWindow();
        return CaptureClient(m_View.GetSafeHwnd());
    }

    KivTest::CHostWnd m_Host;
    CProbeView m_View;
};

// Turns a corner and a size into edges: Box(250, 270, 300, 60) ends at right 550 and bottom 330,
// both just outside the box.
RECT Box(int x, int y, int cx, int cy)
{
    return RECT{x, y, x + cx, y + cy};
}
} // namespace

TEST_F(TableshellViewBanner, OnlyTableMessagesReachTheBanner)
{
    Add(L"普通系统消息", 0x0001);
    EXPECT_TRUE(m_View.GetTableMessage().IsEmpty());
    EXPECT_EQ(0, m_View.GetTableMessageCount());
    // Gives a banner started by mistake time to appear before the pixels are counted.
    KivTest::Pump(100);
    EXPECT_EQ(0, NotColour(Shown(), Box(0, 0, kViewWidth, kViewHeight), kGround));
}

TEST_F(TableshellViewBanner, ASecondMessageShowsAtOnceThenRunsOneMoreCountdownAndTheBannerStops)
{
    Add(L"第一条桌子消息");
    EXPECT_EQ(L"第一条桌子消息", m_View.GetTableMessage());
    Add(L"第二条桌子消息");
    EXPECT_EQ(L"第二条桌子消息", m_View.GetTableMessage()) << "the newer text replaces it on the screen at once";
    EXPECT_EQ(2, m_View.GetTableMessageCount());

    // The banner rises inside the 500-pixel column in the middle of the view.
    ASSERT_TRUE(KivTest::PumpUntil([&] { 
        const CRect& rc = m_View.GetTableMessageRect();
        // The rectangle is empty until the banner's first step. With the bottom at 430, a top
        // below 400 means more than 30 rows have risen, enough for text to be visible.
        return !rc.IsRectEmpty() && rc.top < 400;
    }, 5000));
    // Copied, so the edge checks and the pixel count below use one and the same rectangle. Its
    // column runs from (800 - 500) / 2 = 150 to 650.
    const CRect rcRising = m_View.GetTableMessageRect();
    EXPECT_EQ((kViewWidth - 500) / 2, rcRising.left);
    EXPECT_EQ(rcRising.left + 500, rcRising.right);
    EXPECT_EQ(430, rcRising.bottom);
    const CCapture rising = Shown();
    EXPECT_GT(NotColour(rising, rcRising, kGround), 20) << "the text is drawn in its box";
    EXPECT_EQ(0, NotColour(rising, Box(0, 0, rcRising.left, kViewHeight), kGround)) << "nothing left of the column";

    // The first countdown ends: the second text stays for one more full countdown.
    ASSERT_TRUE(KivTest::PumpUntil([&] { return m_View.GetTableMessageCount() == 1; }, 10000));
    // The count has dropped from 2 to 1, yet the text is unchanged, because the second message had
    // already replaced the first.
    EXPECT_EQ(L"第二条桌子消息", m_View.GetTableMessage());
    ASSERT_TRUE(KivTest::PumpUntil([&] { return m_View.GetTableMessage().IsEmpty(); }, 10000));
    EXPECT_EQ(0, m_View.GetTableMessageCount());
    EXPECT_EQ(0, NotColour(Shown(), Box(0, 0, kViewWidth, kViewHeight), kGround)) << "the banner is gone";
}

TEST_F(TableshellViewBanner, ATableAssignmentMessageShowsTheWaitingPictureUntilTheFrameClearsIt)
{
    Add(L"系统配桌中，请稍候");
    // The test never sets this flag; adding the message above is what raises it.
    EXPECT_TRUE(m_View.m_bWaitDistribute);
    // The banner's first step redraws the view.
    ASSERT_TRUE(KivTest::PumpUntil([&] { return !m_View.GetTableMessageRect().IsRectEmpty(); }, 5000));
    const CCapture shown = Shown();
    // WAIT_DISTRIBUTE is 300 x 60, centred.
    const RECT rcWait = Box((kViewWidth - 300) / 2, (kViewHeight - 60) / 2, 300, 60);
    // More than half of the picture's 18000 pixels must differ from the ground, which the banner's
    // text alone should not reach.
    EXPECT_GT(NotColour(shown, rcWait, kGround), 300 * 60 / 2);

    m_View.m_bWaitDistribute = FALSE;
    m_View.SwitchToReadyStatus();
    // The strip is 250 pixels wide and so overlaps the banner's column from 150 on. It is empty
    // only while the short text stays clear of that part.
    EXPECT_EQ(0, NotColour(Shown(), Box(0, 0, rcWait.left, kViewHeight), kGround));
    EXPECT_LT(NotColour(Shown(), rcWait, kGround), 300 * 60 / 2) << "only the banner's text may remain";
}

TEST_F(TableshellViewBanner, TheMatchWaitTipIsDrawnAboveTheFootAndANullTipRemovesIt)
{
    CMD_GR_Match_Wait_Tip tip{};
    tip.lScore = 1500;
    tip.wRank = 3;
    tip.wUserCount = 24;
    tip.wPlayingTable = 5;
    tip.wCurTableRank = 2;
    lstrcpyW(tip.szMatchName, L"周末赛");
    m_View.SetMatchWaitTip(&tip);
    const CCapture shown = Shown();
    // MATCH_WAIT_TIP is 420 x 170, centred, its top at cy - 170 - 60.
    const int nLeft = (kViewWidth - 420) / 2;
    // 600 - 170 - 60 = 370, so the picture covers rows 370 to 539 and leaves 60 rows free below
    // it.
    const int nTop = kViewHeight - 170 - 60;
    const RECT ink = InkBox(shown, Box(0, 0, kViewWidth, kViewHeight), kGround);
    EXPECT_EQ(nLeft, ink.left);
    // The ink's right edge is exclusive, as in any RECT: 190 + 420 = 610. Equality on both sides
    // also proves that no text sticks out sideways.
    EXPECT_EQ(nLeft + 420, ink.right);
    EXPECT_LE(ink.top, nTop) << "the title may rise above the picture";
    EXPECT_LE(ink.bottom, kViewHeight);

    // No redraw is requested here, unlike in the match info test, so removing the tip has to
    // invalidate the view by itself.
    m_View.SetMatchWaitTip(nullptr);
    EXPECT_EQ(0, NotColour(Shown(), Box(0, 0, kViewWidth, kViewHeight), kGround));
}

TEST_F(TableshellViewBanner, MatchInfoWaitsForTheNextRedrawAndThenSitsTopLeft)
{
    CMD_GR_Match_Info info{};
    lstrcpyW(info.szTitle[0], L"第一轮");
    // Titles 1 and 2 stay empty, so the panel is drawn with a gap between its filled lines.
    lstrcpyW(info.szTitle[3], L"晋级");
    info.wGameCount = 2;
    m_View.SetMatchInfo(&info);
    EXPECT_TRUE(m_View.GetDirtyRect().IsRectEmpty()) << "a match info alone does not redraw";
    // Four zeros name no area, yet the whole 300 x 96 panel must appear afterwards.
    m_View.InvalidGameView(0, 0, 0, 0);
    const CCapture shown = Shown();
    const RECT ink = InkBox(shown, Box(0, 0, kViewWidth, kViewHeight), kGround);
    EXPECT_EQ(0, ink.left);
    EXPECT_EQ(0, ink.top);
    EXPECT_EQ(300, ink.right) << "MATCH_INFO is 300 x 96";
    EXPECT_EQ(96, ink.bottom);
}
