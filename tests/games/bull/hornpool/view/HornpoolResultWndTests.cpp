// The result popup: a caption-less layered window of bitmap 160's shape, and the rows the
// engine fills, drawn in the filled rows' order.
#include <windows.h>

#include "tests/games/bull/hornpool/view/HornpoolViewHost.h"

#include <gtest/gtest.h>

using namespace HornpoolViewTest;
using KivTest::CCapture;

namespace
{
// The tests reach the popup through the view fixture: SetUp takes a pointer to the view's own
// result window, and the tests change its rows by chair, show it and read its pixels back. Text is
// found by difference, so the second test first renders the bare bitmap into m_Empty and then
// counts the pixels of a box that differ from it. A capture is a snapshot; after a change of rows
// the popup has to be captured again.
constexpr int kBitmapWidth = 370;
constexpr int kBitmapHeight = 290;

class HornpoolResultWnd : public HornpoolViewFixture
{
protected:
    void SetUp() override
    {
        // The base fixture runs first because the popup belongs to its view. A failed assertion in
        // SetUp makes gtest skip the test body, so the tests may use m_pResult without a check.
        HornpoolViewFixture::SetUp();
        m_pResult = &m_View.GetResultWnd();
        ASSERT_NE(nullptr, m_pResult->GetSafeHwnd());
    }
    CCapture ShownPopup()
    {
        m_pResult->ShowWindow(SW_SHOWNOACTIVATE);
        return KivTest::CaptureClient(m_pResult->GetSafeHwnd());
    }
    // Pixels of the box that the rows changed, against the popup with no rows.
    int TextPixels(const CCapture& shown, const CRect& rc) { return Differences(shown, rc, m_Empty, rc.left, rc.top); }

    // Must be rendered before TextPixels is called, as it is the picture the rows are measured
    // against.
    CCapture m_Empty;

    CHornpoolResultWnd* m_pResult = nullptr;
};
} // namespace

TEST_F(HornpoolResultWnd, ThePopupIsALayeredCaptionlessWindowOfItsBitmapsShape)
{
    const HWND hWnd = m_pResult->GetSafeHwnd();
    EXPECT_FALSE(::IsWindowVisible(hWnd)) << "made hidden";
    EXPECT_EQ(0, ::GetWindowLongW(hWnd, GWL_STYLE) & WS_CAPTION);
    // Both bits are masked, so the check also fails for a window that has WS_CHILD set.
    EXPECT_EQ(WS_POPUP, ::GetWindowLongW(hWnd, GWL_STYLE) & (WS_POPUP | WS_CHILD));
    ASSERT_NE(0, ::GetWindowLongW(hWnd, GWL_EXSTYLE) & WS_EX_LAYERED);
    BYTE cbAlpha = 0;
    DWORD dwFlags = 0;
    ASSERT_TRUE(::GetLayeredWindowAttributes(hWnd, nullptr, &cbAlpha, &dwFlags));
    EXPECT_EQ(CHornpoolResultWnd::kAlpha, cbAlpha);
    EXPECT_NE(0u, dwFlags & LWA_ALPHA);

    CRect rcWindow;
    m_pResult->GetWindowRect(&rcWindow);
    EXPECT_EQ(CSize(kBitmapWidth, kBitmapHeight), rcWindow.Size());
    CRgn rgn;
    rgn.CreateRectRgn(0, 0, 0, 0);
    // GetWindowRgn copies into a region that must already exist, hence the empty one made above.
    // ERROR would mean that the window has no region. The points tested below are relative to the
    // window's top left corner.
    ASSERT_NE(ERROR, m_pResult->GetWindowRgn(rgn));
    EXPECT_FALSE(::PtInRegion(rgn, 1, 1)) << "the magenta corner is cut away";
    EXPECT_FALSE(::PtInRegion(rgn, kBitmapWidth - 2, kBitmapHeight - 2));
    EXPECT_TRUE(::PtInRegion(rgn, kBitmapWidth / 2, kBitmapHeight / 2));
    EXPECT_TRUE(::PtInRegion(rgn, 20, 1)) << "the straight edge stays";
    EXPECT_EQ(m_Host.GetSafeHwnd(), ::GetWindow(hWnd, GW_OWNER)) << "owned by the view's top-level window";
}

TEST_F(HornpoolResultWnd, FilledRowsAreDrawnInOrderAndEmptyOnesLeaveNoGap)
{
    m_pResult->SetChairResult(1, L"东风", 120, 5000);
    m_pResult->SetChairResult(4, L"已离开", -60, 4000);
    m_pResult->SetChairResult(5, L"西北", -60, 3000);
    // Chair 9 lies outside the rows, so the count below stays at three.
    m_pResult->SetChairResult(9, L"nobody", 1, 1);
    EXPECT_EQ(3, m_pResult->GetFilledRows());
    // The getters go by chair, the boxes by drawn row: chair 4 is read back as 4 here but drawn at
    // k = 1, since chair 1 takes k = 0.
    EXPECT_STREQ(L"已离开", m_pResult->GetRowName(4));
    EXPECT_EQ(-60, m_pResult->GetRowScore(4));
    EXPECT_EQ(4000, m_pResult->GetRowLastColumn(4));
    EXPECT_STREQ(L"", m_pResult->GetRowName(0));
    m_Empty = Render(kBitmapWidth, kBitmapHeight, RGB(0, 0, 0), [](CDC* pDC) {
        CBitImage back;
        back.LoadFromResource(::GetModuleHandleW(nullptr), 160);
        back.TransDrawImage(pDC, 0, 0, CHornpoolResultWnd::kKey);
    });

    // Rows k = 0, 1, 2 hold light text in all three columns; the fourth row is empty.
    EXPECT_EQ(CRect(26, 80, 126, 109), CHornpoolResultWnd::NameBox(0));
    // Rows are 29 pixels apart: the top is 80 + 29k, so 80, 109 and 138 for k = 0, 1, 2. The name
    // box ends at 126 and the score box starts at 95, which is the overlap the loop below cuts
    // off.
    EXPECT_EQ(CRect(95, 109, 195, 138), CHornpoolResultWnd::ScoreBox(1));
    EXPECT_EQ(CRect(235, 138, 335, 167), CHornpoolResultWnd::LastColumnBox(2));
    const CCapture shown = ShownPopup();
    for (int k = 0; k < 3; ++k)
    {
        // The name box's left part (the score box overlaps its right) and the last column.
        CRect rcName = CHornpoolResultWnd::NameBox(k);
        rcName.right = CHornpoolResultWnd::ScoreBox(k).left;
        EXPECT_GT(TextPixels(shown, rcName) + TextPixels(shown, CHornpoolResultWnd::ScoreBox(k)), 10) << "row " << k;
        EXPECT_GT(TextPixels(shown, CHornpoolResultWnd::LastColumnBox(k)), 10) << "row " << k;
        EXPECT_GT(CountNear(shown, CHornpoolResultWnd::LastColumnBox(k), CHornpoolResultWnd::kTextColour, 2), 3)
            << "row " << k << " in 0xFAFAFA";
    }
    for (int k = 3; k < 6; ++k)
    {
        EXPECT_EQ(0, TextPixels(shown, CHornpoolResultWnd::NameBox(k))) << "row " << k;
        EXPECT_EQ(0, TextPixels(shown, CHornpoolResultWnd::LastColumnBox(k))) << "row " << k;
    }
    shown.SavePng(KivTest::ScreenshotFolder() + L"\\hornpool-result.png");

    // Longer amounts are wider text; clearing empties every row.
    m_pResult->SetChairResult(1, L"东风", 120, 123456789);
    // Setting chair 1 again replaces its row, so the longer amount is still drawn at k = 0 and the
    // same box can be compared.
    const CCapture wider = ShownPopup();
    EXPECT_GT(TextPixels(wider, CHornpoolResultWnd::LastColumnBox(0)),
              TextPixels(shown, CHornpoolResultWnd::LastColumnBox(0)));
    m_pResult->ClearResults();
    EXPECT_EQ(0, m_pResult->GetFilledRows());
    const CCapture empty = ShownPopup();
    // The inset of 20 gives (20, 20)-(350, 270), which holds the columns from 26 to 335 and leaves
    // out the window's edges.
    EXPECT_EQ(0, TextPixels(empty, CRect(20, 20, kBitmapWidth - 20, kBitmapHeight - 20)));
}
