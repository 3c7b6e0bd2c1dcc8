// The prize-pool panel of the base DrawGameView, in a real window: drawn only while the
// server has the pool, its amount in grouped digits, the winners list and the own payout.
#include <windows.h>

#include <algorithm>
#include <cstdio>

#include "game-frame/view/PrizePool.h"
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
constexpr int kPanelLeft = kViewWidth - 250;
// The pool's twelve-cell strip (bitmap 2113): 12 x 20 cells, 10 the separator.
constexpr int kCell = 12;
constexpr int kCellHeight = 20;

class CPoolView : public CProbeView
{
public:
    void DrawGameView(CDC* pDC, int cx, int cy) override
    {
        CProbeView::DrawGameView(pDC, cx, cy);
        CTableshellViewGDI::DrawGameView(pDC, cx, cy);
    }
};

class TableshellViewPrizePool : public KivTest::WindowTest
{
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        GetPrizePoolState() = tagPrizePoolState{};
        ASSERT_TRUE(m_Host.CreateHost(10, 10, 1000, 700));
        ASSERT_TRUE(m_View.CreateGameViewWnd(&m_Host, 201));
        m_View.SetWindowPos(nullptr, 0, 0, kViewWidth, kViewHeight, SWP_NOZORDER);
        m_View.UpdateWindow();
    }
    void TearDown() override
    {
        m_View.DestroyWindow();
        m_Host.DestroyWindow();
        GetPrizePoolState() = tagPrizePoolState{};
        WindowTest::TearDown();
    }
    CCapture Shown()
    {
        m_View.InvalidGameView(0, 0, 0, 0);
        m_View.UpdateWindow();
        return CaptureClient(m_View.GetSafeHwnd());
    }

    KivTest::CHostWnd m_Host;
    CPoolView m_View;
};

RECT Box(int x, int y, int cx, int cy)
{
    return RECT{x, y, x + cx, y + cy};
}

CCapture BitmapCapture(UINT uID)
{
    CBitImage bitmap;
    if (!bitmap.LoadFromResource(TableshellModule(), uID))
        return CCapture{};
    CImage image;
    image.Create(bitmap.GetWidth(), bitmap.GetHeight(), 32);
    HDC hDC = image.GetDC();
    bitmap.BitBlt(hDC, 0, 0);
    CCapture capture = KivTest::CaptureDC(hDC, bitmap.GetWidth(), bitmap.GetHeight());
    image.ReleaseDC();
    return capture;
}

tagPrizePoolWinner Winner(int n)
{
    tagPrizePoolWinner winner{};
    swprintf(winner.szNickName, 32, L"玩家%d", n);
    swprintf(winner.szText, 32, L"豹子");
    winner.lAmount = 1000 * n;
    return winner;
}
} // namespace

TEST_F(TableshellViewPrizePool, WithoutThePoolNothingIsDrawn)
{
    GetPrizePoolState().lPoolAmount = 5000;
    EXPECT_EQ(0, NotColour(Shown(), Box(0, 0, kViewWidth, kViewHeight), kGround));
}

TEST_F(TableshellViewPrizePool, ThePoolAmountIsCentredWithASeparatorBeforeEveryThirdDigit)
{
    GetPrizePoolState().dwEnabled = 1;
    GetPrizePoolState().dwShowList = 0;
    GetPrizePoolState().lPoolAmount = 1234567;
    const CCapture shown = Shown();
    const CCapture strip = BitmapCapture(2113);
    ASSERT_EQ(kCell * 12, strip.m_nWidth);

    // Seven digits centred on x = panel + 115: the last digit three cells right of it, the
    // separators add their own cells leftwards: 1 , 2 3 4 , 5 6 7.
    const int x0 = kPanelLeft + 115;
    const struct
    {
        int x;
        int cell;
    } expected[] = {
        {x0 + 36, 7}, {x0 + 24, 6}, {x0 + 12, 5}, {x0, 10},     {x0 - 12, 4},
        {x0 - 24, 3}, {x0 - 36, 2}, {x0 - 48, 10}, {x0 - 60, 1},
    };
    for (const auto& e : expected)
        EXPECT_EQ(0, Differences(shown, e.x, 80, strip, e.cell * kCell, 0, kCell, kCellHeight))
            << "cell " << e.cell << " at x " << e.x;
    // Panel (2109) from (cx - 250, 20), 250 x 117; below it no list when show-list is off.
    EXPECT_EQ(0, Differences(shown, kPanelLeft, 20, BitmapCapture(2109), 0, 0, 250, 50));
    EXPECT_EQ(0, NotColour(shown, Box(kPanelLeft, 137, 250, 207), kGround)) << "show-list off: no list";
}

TEST_F(TableshellViewPrizePool, TheListKeepsTheTenNewestWinnersOldestFirstAndShowsWithShowList)
{
    for (int n = 1; n <= 11; ++n)
        AddPrizePoolWinner(Winner(n));
    ASSERT_EQ(10, GetPrizePoolState().nWinnerCount);
    EXPECT_STREQ(L"玩家2", GetPrizePoolState().Winners[0].szNickName) << "the eleventh dropped the oldest";
    EXPECT_STREQ(L"玩家11", GetPrizePoolState().Winners[9].szNickName);

    GetPrizePoolState().dwEnabled = 1;
    const CCapture shown = Shown();
    const CCapture list = BitmapCapture(2108);
    // The list's heading above the first row is the bitmap itself.
    EXPECT_EQ(0, Differences(shown, kPanelLeft, 137, list, 0, 0, 250, 165 - 137));
    // Each of the ten rows carries text over the bitmap.
    // The tenth row overhangs the list picture; only the part over it is compared.
    for (int row = 0; row < 10; ++row)
    {
        const int nTop = 165 - 137 + 18 * row;
        const int nHeight = std::min(18, list.m_nHeight - nTop);
        EXPECT_GT(Differences(shown, kPanelLeft, 165 + 18 * row, list, 0, nTop, 250, nHeight), 10) << "row " << row;
    }
}

TEST_F(TableshellViewPrizePool, TheOwnPayoutShowsForFourSecondsInTheMiddle)
{
    tagPrizePoolState& state = GetPrizePoolState();
    state.dwEnabled = 1;
    state.dwShowList = 0;
    state.lOwnLastPayout = 88;
    state.dwOwnPayoutTick = ::GetTickCount();
    const RECT rcPayout = Box((kViewWidth - 300) / 2, (kViewHeight - 260) / 2, 300, 260);
    EXPECT_GT(NotColour(Shown(), rcPayout, kGround), 300 * 260 / 2);

    state.dwOwnPayoutTick = ::GetTickCount() - tagPrizePoolState::kPayoutShowTime - 1;
    EXPECT_EQ(0, NotColour(Shown(), rcPayout, kGround)) << "gone on the next repaint";
}
