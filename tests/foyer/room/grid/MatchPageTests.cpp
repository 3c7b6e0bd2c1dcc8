// The match page of a match room: the header, counts and countdown drawn from the
// lobby's pictures, the sign-up button and its values, the web page and its fallback.
#include <windows.h>

#include <gtest/gtest.h>

#include "GridTestSupport.h"

namespace {

using Call = GridTest::CSinkRecorder::tagCall;
using KivTest::PixelOf;

constexpr WORD kMatchRoom = CTableGridView::GAME_GENRE_MATCH;

class MatchPage : public GridTest::CGridWindowTest
{
protected:
    void SetUp() override
    {
        GridTest::CGridWindowTest::SetUp();
        ASSERT_NE(GridTest::FaceControl(), nullptr) << "Facet.dll of the build";
        m_Art.strIni = GridTest::TwoChairIni();
        ASSERT_TRUE(MakeGrid(m_Art, 4, 2, 0, kMatchRoom, 600, 400));
        // MATCH_BACK is 400 wide: the page's left edge.
        m_x0 = (600 - 400) / 2;
    }

    // Inside the sign-up button's hit box (x0 + 235, 125, one 80 x 40 frame).
    CPoint Button() const { return CPoint(m_x0 + 250, 140); }

    bool Near(const KivTest::CCapture& shot, int x, int y, COLORREF colour)
    {
        return KivTest::Near(PixelOf(shot, x, y), colour, 6);
    }
    // The digit pictures' cells shade from a lighter top to their base colour.
    static bool Orange(COLORREF c) { return GetRValue(c) > 180 && GetBValue(c) < 120 && GetGValue(c) > 90; }
    static bool Green(COLORREF c) { return GetGValue(c) > 140 && GetRValue(c) < 120 && GetBValue(c) < 120; }

    GridTest::tagGameArt m_Art;
    int m_x0 = 0;
};

TEST_F(MatchPage, HeaderAndWebPageTakeTheTablesPlace)
{
    EXPECT_TRUE(m_pGrid->IsMatchRoom());
    EXPECT_FALSE(m_pGrid->GetStyle() & WS_VSCROLL) << "no scroll bars";
    CBorderedPublicize* pPage = m_pGrid->GetMatchPublicize();
    ASSERT_NE(pPage->m_hWnd, nullptr);
    EXPECT_EQ(::GetDlgCtrlID(pPage->m_hWnd), CTableGridView::IDC_MATCH_PUBLICIZE);
    CRect rcPage;
    pPage->GetWindowRect(&rcPage);
    m_pGrid->ScreenToClient(&rcPage);
    EXPECT_TRUE(GridTest::SameRect(rcPage, CRect(0, 220, 600, 400))) << "below the header";
    // The header above it: bitmap 443 tiled left, 445 right, the page's back over the middle.
    const KivTest::CCapture shot = Shot();
    EXPECT_TRUE(Near(shot, 2, 10, GridTest::kMatchHeadLeft));
    EXPECT_TRUE(Near(shot, 597, 10, RGB(0x40, 0x00, 0x80)));
    EXPECT_TRUE(Near(shot, 300, 10, GridTest::kMatchBack));
    // A resize moves the page with the window.
    m_pGrid->MoveWindow(0, 0, 500, 300);
    pPage->GetWindowRect(&rcPage);
    m_pGrid->ScreenToClient(&rcPage);
    EXPECT_TRUE(GridTest::SameRect(rcPage, CRect(0, 220, 500, 300)));
    // Scrolling does nothing in a match room.
    m_pGrid->SendMessage(WM_VSCROLL, MAKEWPARAM(SB_BOTTOM, 0), 0);
    EXPECT_EQ(m_pGrid->GetScrollPos(), 0);
    MSG msg{m_pGrid->m_hWnd, WM_KEYDOWN, VK_END, 0, 0, {}};
    EXPECT_FALSE(m_pGrid->PreTranslateMessage(&msg));
}

TEST_F(MatchPage, AFailedPageFallsBackToTheLocalOneOnce)
{
    CBorderedPublicize* pPage = m_pGrid->GetMatchPublicize();
    WCHAR szCurrent[MAX_PATH];
    ::GetCurrentDirectoryW(MAX_PATH, szCurrent);
    EXPECT_EQ(std::wstring(pPage->GetPublicizeURL()), std::wstring(szCurrent) + L"\\Grid\\MatchInfo\\Match7.html");
    // No browser engine here: the operator's page fails, the local one is tried, and its
    // failure is final for this navigation.
    if (pPage->GetBrowserStatus() != CWebPublicize::BROWSER_STATUS_FAILED)
        GTEST_SKIP() << "a browser engine is present: pages do not fail at once";
    EXPECT_EQ(pPage->GetFallbackCount(), 1);
    EXPECT_TRUE(pPage->IsFallbackTried());
    // A new navigation of the grid may fall back again, once.
    pPage->NavigatePage(L"http://127.0.0.1/Ads/MatchInfo.html?ServerID=7");
    EXPECT_EQ(pPage->GetFallbackCount(), 2);
    // Without a fallback the failure stays.
    pPage->SetPublicizeURL(L"");
    pPage->NavigatePage(L"http://127.0.0.1/none.html");
    EXPECT_EQ(pPage->GetFallbackCount(), 2);
    EXPECT_EQ(pPage->GetBrowserStatus(), CWebPublicize::BROWSER_STATUS_FAILED);
    // The page paints plain white, with no loading picture.
    const KivTest::CCapture page = KivTest::CaptureClient(pPage->m_hWnd);
    EXPECT_EQ(page.CountInk(RGB(255, 255, 255), 0), 0);
}

TEST_F(MatchPage, SignUpButtonGivesItsValueOnRelease)
{
    Mouse(WM_MOUSEMOVE, Button());
    Mouse(WM_LBUTTONDOWN, Button(), MK_LBUTTON);
    EXPECT_EQ(::GetCapture(), m_pGrid->m_hWnd);
    Mouse(WM_LBUTTONUP, Button());
    EXPECT_EQ(::GetCapture(), nullptr);
    m_pGrid->SetMatchStatus(1);
    Mouse(WM_LBUTTONDOWN, Button(), MK_LBUTTON);
    Mouse(WM_LBUTTONUP, Button());
    EXPECT_EQ(m_Sink.m_Calls, (std::vector<Call>{{'B', 0, 1}, {'B', 0, 2}}));
    m_Sink.m_Calls.clear();

    // Released off the button, or in status 2 (no button): nothing.
    Mouse(WM_LBUTTONDOWN, Button(), MK_LBUTTON);
    Mouse(WM_MOUSEMOVE, CPoint(10, 300), MK_LBUTTON);
    Mouse(WM_LBUTTONUP, CPoint(10, 300));
    m_pGrid->SetMatchStatus(2);
    Mouse(WM_LBUTTONDOWN, Button(), MK_LBUTTON);
    Mouse(WM_LBUTTONUP, Button());
    // Table clicks do not reach the room from the match page.
    Mouse(WM_RBUTTONDOWN, CPoint(30, 40), MK_RBUTTON);
    Mouse(WM_RBUTTONUP, CPoint(30, 40));
    EXPECT_TRUE(m_Sink.m_Calls.empty());
    EXPECT_GT(m_pGrid->GetMatchStatusTime(), 0u);
}

TEST_F(MatchPage, ButtonFramesFollowHoverAndPress)
{
    m_pGrid->SetMatchStatus(0);
    const int xButton = m_x0 + 260 + 20, yButton = 120 + 30;
    Mouse(WM_MOUSEMOVE, CPoint(10, 300));
    const COLORREF normal = PixelOf(Shot(), xButton, yButton);
    Mouse(WM_MOUSEMOVE, Button());
    const COLORREF hover = PixelOf(Shot(), xButton, yButton);
    Mouse(WM_LBUTTONDOWN, Button(), MK_LBUTTON);
    const COLORREF pressed = PixelOf(Shot(), xButton, yButton);
    Mouse(WM_LBUTTONUP, CPoint(10, 300));
    EXPECT_NE(normal, hover);
    EXPECT_NE(hover, pressed);
    // Status 2 has no button at all: the page's back shows there.
    m_pGrid->SetMatchStatus(2);
    EXPECT_TRUE(Near(Shot(), xButton, yButton, GridTest::kMatchBack));
}

TEST_F(MatchPage, NumbersStandByTheirLastAndFirstDigits)
{
    m_pGrid->SetMatchNumber(12, 345);
    const KivTest::CCapture shot = Shot();
    // Digits are 16 x 24 cells centred on y 150: A's last digit at x0 + 160, B's first at x0 + 200.
    const int y = 150;
    EXPECT_TRUE(Orange(PixelOf(shot, m_x0 + 160 + 1, y)));
    EXPECT_TRUE(Orange(PixelOf(shot, m_x0 + 144 + 1, y)));
    EXPECT_TRUE(Near(shot, m_x0 + 128 + 1, y, GridTest::kMatchBack));
    EXPECT_TRUE(Near(shot, m_x0 + 176 + 1, y, GridTest::kMatchBack));
    EXPECT_TRUE(Green(PixelOf(shot, m_x0 + 200 + 1, y)));
    EXPECT_TRUE(Green(PixelOf(shot, m_x0 + 232 + 1, y)));
    EXPECT_TRUE(Near(shot, m_x0 + 248 + 1, y, GridTest::kMatchBack));
}

TEST_F(MatchPage, CountdownRunsDownToZeroAndStops)
{
    const int y = 175;
    m_pGrid->SetMatchCountdown(2);
    KivTest::CCapture shot = Shot();
    // Hours, minutes and seconds fields with two digits each, the dots between them.
    for (int x : {52, 68, 122, 138, 192, 208})
        EXPECT_TRUE(Green(PixelOf(shot, m_x0 + x + 1, y))) << x;
    EXPECT_TRUE(Near(shot, m_x0 + 104 + 1, y, RGB(255, 255, 255)));
    EXPECT_TRUE(Near(shot, m_x0 + 224 + 1, y, GridTest::kMatchBack));

    ASSERT_TRUE(KivTest::PumpUntil([&] { return m_pGrid->GetMatchCountdown() == 0; }, 5000));
    // It stays at 0 through further ticks, and the clock is gone.
    KivTest::Pump(1300);
    EXPECT_EQ(m_pGrid->GetMatchCountdown(), 0);
    shot = Shot();
    EXPECT_TRUE(Near(shot, m_x0 + 52 + 1, y, GridTest::kMatchBack));
    EXPECT_TRUE(Near(shot, m_x0 + 104 + 1, y, GridTest::kMatchBack));
}

} // namespace
