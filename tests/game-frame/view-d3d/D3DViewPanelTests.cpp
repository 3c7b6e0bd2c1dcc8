// Over the game's scene the Direct3D view draws the match panels, the rank tip and the
// table-message banner, cut into at most three lines; the banner's box moves on its timer
// without any redraw being asked for, the scene being drawn continuously.
#include <windows.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "tests/game-frame/view-d3d/D3DViewProbe.h"

#include <gtest/gtest.h>

using namespace ViewD3DTest;

namespace
{
// Light text on the dark green ground, antialiased edges included.
bool Bright(COLORREF cr)
{
    // All three channels must be high, so the green ground fails on its red and blue.
    return GetRValue(cr) > 150 && GetGValue(cr) > 150 && GetBValue(cr) > 150;
}

// Low blue is what tells yellow from white text, which passes the red and green limits as well.
bool Yellowish(COLORREF cr)
{
    return GetRValue(cr) > 120 && GetGValue(cr) > 110 && GetBValue(cr) < 80;
}

struct CutCase
{
    const char* pszName;
    CString strText;
    // The expected number of characters in each line, in order; empty when no line is expected.
    std::vector<int> lineLengths;
};

// The characters run through 26 letters and start over, so neighbouring lines differ and a cut one
// place off shows in the comparison. From L'a', index 20 is L'u' and index 26 is L'a' again.
CString Repeat(WCHAR ch, int n)
{
    CString s;
    for (int i = 0; i < n; ++i)
        s.AppendChar(static_cast<WCHAR>(ch + i % 26));
    return s;
}

// With 30 characters and the wide one at index 17, the first line is expected to take 21
// characters instead of 20, leaving 9 for the second.
CString WithWideAt(int nLength, int nWide)
{
    CString s = Repeat(L'a', nLength);
    s.SetAt(nWide, L'\x7CFB'); // low byte 0xFB: counted double two places on
    return s;
}

class BannerLines : public ::testing::TestWithParam<CutCase>
{
};

TEST_P(BannerLines, AreCutAfterTwentyFortyAndSixtyPositions)
{
    const CutCase& cut = GetParam();
    CString strLines[CTableshellViewD3D::kBannerLines];
    const int nLines = CTableshellViewD3D::CutBannerLines(cut.strText, strLines);
    // Must stop the test, since the loop below indexes lineLengths up to nLines.
    ASSERT_EQ(static_cast<int>(cut.lineLengths.size()), nLines);
    int nAt = 0;
    for (int i = 0; i < nLines; ++i)
    {
        // Each line has to begin where the one before ended, so no character is lost or repeated
        // at a cut. Text after the third line is dropped: of 70 characters, the last 10 never
        // show.
        EXPECT_EQ(cut.strText.Mid(nAt, cut.lineLengths[i]), strLines[i]) << "line " << i;
        nAt += cut.lineLengths[i];
    }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, BannerLines,
    ::testing::Values(CutCase{"Short", Repeat(L'a', 12), {12}}, CutCase{"Twenty", Repeat(L'a', 20), {20}},
                      CutCase{"Thirty", Repeat(L'a', 30), {20, 10}},
                      CutCase{"Seventy", Repeat(L'a', 70), {20, 20, 20}},
                      CutCase{"LongerThan255", Repeat(L'a', 300), {20, 20, 20}},
                      CutCase{"WideCharacter", WithWideAt(30, 17), {21, 9}}, CutCase{"Empty", CString(), {}}),
    [](const ::testing::TestParamInfo<CutCase>& info) { return std::string(info.param.pszName); });

class D3DViewBanner : public D3DViewTest
{
protected:
    void SetUp() override
    {
        D3DViewTest::SetUp();
        ASSERT_TRUE(CreateView());
        SizeView(kWidth, kHeight);
        ASSERT_TRUE(m_View.IsD3DReady());
    }
    // The banner's ticks, driven by the test: its own timer is stopped.
    void Ticks(int n)
    {
        ::KillTimer(m_View.GetSafeHwnd(), CTableshellView::kTimerTableMessage);
        // Sent, not posted, so each tick has been handled when the loop goes on and the box's
        // position depends on n alone.
        for (int i = 0; i < n; ++i)
            ::SendMessageW(m_View.GetSafeHwnd(), WM_TIMER, CTableshellView::kTimerTableMessage, 0);
    }
    // Looks at the update region without painting it. Validate empties that region first, so that
    // a later answer tells only of redraws asked for since.
    bool HasUpdate() { return ::GetUpdateRect(m_View.GetSafeHwnd(), nullptr, FALSE) != FALSE; }
    void Validate() { ::ValidateRect(m_View.GetSafeHwnd(), nullptr); }
};

TEST_F(D3DViewBanner, MovesWithoutRedrawsAndHandsOverToTheNextText)
{
    const int nLeft = (kWidth - 500) / 2;
    m_View.AddGameTableMessage(L"普通消息", 4, 0x0001);
    EXPECT_TRUE(m_View.GetTableMessage().IsEmpty()) << "only type bit 0x0010 reaches the banner";

    m_View.AddGameTableMessage(L"第一条消息", 5, 0x0010);
    // The text has seven characters but a length of 5 is given, so the two x's must not show. Type
    // 0x0011 passes because it contains bit 0x0010.
    m_View.AddGameTableMessage(L"第二条消息xx", 5, 0x0011);
    EXPECT_EQ(CString(L"第二条消息"), m_View.GetTableMessage()) << "the newest text shows at once";
    EXPECT_EQ(2, m_View.GetTableMessageCount());

    Validate();
    Ticks(10);
    // The numbers 150, 80 and 30 are the ticks left of 160. After 10 ticks the box is 420 to 430,
    // growing upward by a pixel a tick; after 80 it is 350 to 450, its full 100 pixels; after 130
    // it has shrunk to 60, from 319 to 379.
    EXPECT_EQ(CRect(nLeft, 150 + 270, nLeft + 500, 430), m_View.GetTableMessageRect());
    EXPECT_FALSE(HasUpdate()) << "the moving box asks for no redraw";
    Ticks(70);
    EXPECT_EQ(CRect(nLeft, 80 + 270, nLeft + 500, 80 + 370), m_View.GetTableMessageRect());
    Ticks(50);
    EXPECT_EQ(CRect(nLeft, 319, nLeft + 500, 2 * 30 + 319), m_View.GetTableMessageRect());
    EXPECT_FALSE(HasUpdate());

    Ticks(30);
    // 160 ticks have passed, and the count fell from 2 to 1 with the second text still up, so it
    // was the older text that left the queue. The remaining one starts a full round of its own.
    EXPECT_EQ(CString(L"第二条消息"), m_View.GetTableMessage());
    EXPECT_EQ(1, m_View.GetTableMessageCount());
    EXPECT_EQ(WORD{CTableshellView::kTableMessageTicks}, m_View.MessageCount());
    // The new round starts with the box 100 pixels high just below 430, the line from which it
    // rises.
    EXPECT_EQ(430, m_View.GetTableMessageRect().top);
    EXPECT_EQ(530, m_View.GetTableMessageRect().bottom);
    EXPECT_TRUE(HasUpdate()) << "the next text redraws the whole view";

    Validate();
    Ticks(160);
    EXPECT_TRUE(m_View.GetTableMessage().IsEmpty());
    EXPECT_EQ(0, m_View.GetTableMessageCount());
    EXPECT_EQ(WORD{CTableshellView::kTableMessageTicks}, m_View.MessageCount());
    // With no text left the box is a single pixel at the origin, not an empty rectangle.
    EXPECT_EQ(CRect(0, 0, 1, 1), m_View.GetTableMessageRect());
    EXPECT_TRUE(HasUpdate());
}

TEST_F(D3DViewBanner, ATextOfThirtyCharactersShowsAsTwoLines)
{
    const CString strText = Repeat(L'A', 30);
    m_View.AddGameTableMessage(strText, static_cast<WORD>(strText.GetLength()), 0x0010);
    Ticks(100); // a 100-pixel box from y 330
    const CRect rc = m_View.GetTableMessageRect();
    ASSERT_EQ(330, rc.top);
    ASSERT_EQ(430, rc.bottom);
    // Counts the bright pixels in a band; as usual for a RECT, the right and bottom edges are left
    // out.
    const auto WhiteIn = [](const KivTest::CCapture& c, const RECT& band) {
        int n = 0;
        for (int y = band.top; y < band.bottom; ++y)
            for (int x = band.left; x < band.right; ++x)
                n += Bright(KivTest::PixelOf(c, x, y)) ? 1 : 0;
        return n;
    };
    ASSERT_TRUE(ScreenShows([&](const KivTest::CCapture& c) {
        return WhiteIn(c, RECT{rc.left, rc.top, rc.right, rc.top + 25}) > 20;
    })) << "the first line is drawn at the box's top";
    m_Capture.SavePng(KivTest::ScreenshotFolder() + L"\\view-d3d-banner.png");
    // A text line takes 25 pixels, so with the box's top at 330 the second one lies from 355 to
    // 380.
    EXPECT_GT(WhiteIn(m_Capture, RECT{rc.left, rc.top + 25, rc.right, rc.top + 50}), 20) << "the second line";
    // Begins at 382, two pixels below the second line's band, so a soft glyph edge there is not
    // taken for a third line.
    EXPECT_EQ(0, WhiteIn(m_Capture, RECT{rc.left, rc.top + 52, rc.right, rc.bottom})) << "no third line";
    EXPECT_EQ(0, WhiteIn(m_Capture, RECT{0, rc.top, rc.left, rc.bottom})) << "centred in the column";
}

// Each panel where it is drawn, and the ground there without it.
struct Panel
{
    const char* pszName;
    LPCWSTR pszShot;
    // Gives the view the record, or sets the flag, that makes the panel appear.
    std::function<void(CProbeViewD3D&)> show;
    // In view coordinates for 640 x 480. The wait tip, for example, has its left at (640 - 420) /
    // 2 = 110 and its bottom at 480 - 60 = 420, so its top is 250.
    RECT rcArea;
    bool bYellowText; // else anything but the ground counts
    // A filled panel must cover nearly its whole area, as with 300 x 96 at nine tenths, or 25920
    // pixels. The rank tip is thin text, so 40 yellow pixels are enough.
    int nLeastInk;
};

// Text on a panel without a filled ground is counted by its colour; otherwise a pixel counts once
// it is more than a tolerance of 12 away from the ground.
int InkIn(const KivTest::CCapture& c, const RECT& rc, bool bYellowText)
{
    int n = 0;
    for (int y = rc.top; y < rc.bottom; ++y)
        for (int x = rc.left; x < rc.right; ++x)
        {
            const COLORREF cr = KivTest::PixelOf(c, x, y);
            n += (bYellowText ? Yellowish(cr) : !KivTest::Near(cr, kGroundRgb, 12)) ? 1 : 0;
        }
    return n;
}

class D3DViewPanels : public D3DViewTest, public ::testing::WithParamInterface<Panel>
{
};

TEST_P(D3DViewPanels, AreDrawnOverTheSceneWhileTheirRecordIsKept)
{
    const Panel& panel = GetParam();
    ASSERT_TRUE(CreateView());
    SizeView(kWidth, kHeight);
    ASSERT_TRUE(m_View.IsD3DReady());
    // The scene must be on screen before the next check, or an undrawn view could be mistaken for
    // one without the panel.
    ASSERT_TRUE(ScreenShows([&](const KivTest::CCapture& c) { return KivTest::PixelOf(c, 5, 5) == kGroundRgb; }));
    EXPECT_EQ(0, InkIn(m_Capture, panel.rcArea, panel.bYellowText)) << "nothing there without the record";

    // Nothing is invalidated after this: the next drawing of the scene has to pick the record up
    // by itself.
    panel.show(m_View);
    EXPECT_TRUE(ScreenShows([&](const KivTest::CCapture& c) {
        return InkIn(c, panel.rcArea, panel.bYellowText) >= panel.nLeastInk;
    })) << panel.pszName << ": " << InkIn(m_Capture, panel.rcArea, panel.bYellowText);
    m_Capture.SavePng(KivTest::ScreenshotFolder() + L"\\view-d3d-" + panel.pszShot + L".png");
}

void ShowMatchInfo(CProbeViewD3D& view)
{
    // Zeroing the record leaves the titles between 0 and 3 as empty strings.
    CMD_GR_Match_Info info{};
    wcscpy(info.szTitle[0], L"第一轮");
    wcscpy(info.szTitle[3], L"冠军奖励");
    info.wGameCount = 3;
    view.SetMatchInfo(&info);
}

void ShowWaitTip(CProbeViewD3D& view)
{
    CMD_GR_Match_Wait_Tip tip{};
    tip.lScore = 1200;
    tip.wRank = 4;
    tip.wUserCount = 30;
    tip.wPlayingTable = 6;
    tip.wCurTableRank = 1;
    wcscpy(tip.szMatchName, L"快速赛");
    view.SetMatchWaitTip(&tip);
}

void ShowRankTip(CProbeViewD3D& view)
{
    CMD_GR_Rank_Tip tip{};
    // This record is a raw byte array, so the values go in by offset, at bytes 4 and 376. memcpy
    // writes them without needing the array to be aligned for a WORD.
    const WORD wTotal = 12, wOwn = 3;
    std::memcpy(tip.cbData + 4, &wTotal, sizeof(wTotal));
    std::memcpy(tip.cbData + 376, &wOwn, sizeof(wOwn));
    view.SetRankTip(&tip);
}

// 640 x 480: the info panel (300 x 96) at the origin; the wait tip (420 x 170) centred with
// its bottom 60 above the view's; the wait picture (300 x 60) in the middle; the rank tip in
// (220, 120)-(400, 160) in yellow.
INSTANTIATE_TEST_SUITE_P(
    Records, D3DViewPanels,
    ::testing::Values(Panel{"MatchInfo", L"match-info", &ShowMatchInfo, RECT{0, 0, 300, 96}, false, 300 * 96 * 9 / 10},
                      Panel{"WaitTip", L"wait-tip", &ShowWaitTip, RECT{110, 250, 530, 420}, false, 420 * 170 * 9 / 10},
                      Panel{"RankTip", L"rank-tip", &ShowRankTip, RECT{220, 120, 400, 160}, true, 40},
                      Panel{"WaitDistribute", L"wait-distribute", [](CProbeViewD3D& view) { view.m_bWaitDistribute = TRUE; },
                            RECT{170, 210, 470, 270}, false, 300 * 60 * 8 / 10}),
    [](const ::testing::TestParamInfo<Panel>& info) { return std::string(info.param.pszName); });
} // namespace
