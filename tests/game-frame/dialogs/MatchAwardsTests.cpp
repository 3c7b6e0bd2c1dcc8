// The match award certificate: one line for each award won, packed from the top; the
// window takes its picture's size and rounded shape, its shadow follows it, its face drags
// it, and OK only hides it.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>

#include "game-frame/dialogs/DlgMatchAwards.h"
#include "tests/game-frame/dialogs/DialogTestSupport.h"

using namespace FrameDialogTest;

namespace
{
// Checks the certificate first as a list of lines from GetAwardLines, without a window, then as a
// real window with its region, shadow and painted pixels. MakeResult supplies the record for both,
// zeroed first so that fields it does not set hold no chance values. The window tests create the
// dialog on a host and show it themselves; the shadow is a second window, so its place and
// visibility are compared with the dialog's after each step.
CMD_GR_MatchResult MakeResult(DWORD dwIngot, DWORD dwMedal, DWORD dwExperience)
{
    CMD_GR_MatchResult result;
    std::memset(&result, 0, sizeof(result));
    lstrcpynW(result.szDescribe, L"恭喜您在本次比赛中获得第一名，特发此证以资鼓励！", ARRAYSIZE(result.szDescribe));
    result.dwIngot = dwIngot;
    result.dwMedal = dwMedal;
    result.dwExperience = dwExperience;
    return result;
}

TEST(MatchAwardLines, OnlyTheAwardsWonGetALineAndTheyPackFromTheTop)
{
    // An amount of 0 gives no line and leaves no gap: with 0, 3 and 20 the medals take the first
    // place and the experience the second.
    const struct
    {
        DWORD dwIngot, dwMedal, dwExperience;
        int nLines;
        LPCWSTR pszLines[3];
    } cases[] = {
        {0, 3, 20, 2, {L"◆ 3奖牌", L"◆ 20经验"}},
        {5, 0, 0, 1, {L"◆ 5元宝"}},
        {0, 0, 0, 0, {}},
        {1, 2, 3, 3, {L"◆ 1元宝", L"◆ 2奖牌", L"◆ 3经验"}},
        {0, 0, 7, 1, {L"◆ 7经验"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.dwIngot << "/" << c.dwMedal << "/" << c.dwExperience);
        CDlgMatchAwards::tagAwardLine lines[3];
        // Stops the test on a wrong count, because the loop below would otherwise compare entries
        // that were not filled or have no expected text.
        ASSERT_EQ(c.nLines, CDlgMatchAwards::GetAwardLines(MakeResult(c.dwIngot, c.dwMedal, c.dwExperience), lines));
        for (int k = 0; k < c.nLines; ++k)
        {
            EXPECT_STREQ(c.pszLines[k], lines[k].strText.GetString());
            // The place depends on the line's index, not on the kind of award. Lines are 25 high
            // and 30 apart, so the second runs from 235 to 260.
            EXPECT_EQ(CRect(60, 205 + 30 * k, 360, 230 + 30 * k), lines[k].rcLine);
        }
    }
}

// Dark pixels (the award lines are black) of the box, as the dialog's window shows it.
int DarkPixels(const KivTest::CCapture& capture, const CRect& rc)
{
    int nDark = 0;
    for (int y = rc.top; y < rc.bottom; ++y)
        for (int x = rc.left; x < rc.right; ++x)
        {
            const COLORREF cr = KivTest::PixelOf(capture, x, y);
            // All three channels must be low; a strong single colour of the picture does not count
            // as text.
            if (GetRValue(cr) < 80 && GetGValue(cr) < 80 && GetBValue(cr) < 80)
                ++nDark;
        }
    return nDark;
}

class MatchAwards : public FrameDialogFixture
{
protected:
    void SetUp() override
    {
        FrameDialogFixture::SetUp();
        ASSERT_TRUE(m_Host.CreateHost());
    }
    void TearDown() override
    {
        // The dialog goes before the host it was created on.
        m_Dialog.DestroyWindow();
        m_Host.DestroyWindow();
        FrameDialogFixture::TearDown();
    }
    KivTest::CHostWnd m_Host;
    CDlgMatchAwards m_Dialog;
};

TEST_F(MatchAwards, TheCertificateShowsTheAwardLinesAtTheirPlacesInItsRoundedPictureShape)
{
    ASSERT_TRUE(m_Dialog.CreateMatchAwards(&m_Host));
    EXPECT_FALSE(m_Dialog.IsWindowVisible()) << "made shown";
    CMD_GR_MatchResult result = MakeResult(0, 3, 20);
    // Set before the window is shown, so that the first painting already has the lines.
    m_Dialog.SetMatchResult(&result);
    m_Dialog.ShowWindow(SW_SHOW);
    ASSERT_TRUE(KivTest::PumpUntil([&] { return m_Dialog.IsWindowVisible() != FALSE; }));

    CRect rcWindow;
    m_Dialog.GetWindowRect(&rcWindow);
    EXPECT_EQ(CSize(442, 330), rcWindow.Size());
    CRgn region;
    // GetWindowRgn copies into a region that must exist already, so an empty one is made for it.
    region.CreateRectRgn(0, 0, 0, 0);
    // ERROR is what comes back for a window without a region, which would be a plain rectangle.
    ASSERT_NE(ERROR, m_Dialog.GetWindowRgn(region));
    CRect rcRegion;
    region.GetRgnBox(&rcRegion);
    // A rounded region leaves out its right and bottom edges.
    EXPECT_EQ(CRect(20, 20, 421, 309), rcRegion);

    ASSERT_NE(nullptr, m_Dialog.GetShadowHwnd());
    EXPECT_TRUE(::GetWindowLongW(m_Dialog.GetShadowHwnd(), GWL_EXSTYLE) & WS_EX_LAYERED);
    EXPECT_TRUE(::IsWindowVisible(m_Dialog.GetShadowHwnd()));

    // The medal line stands first, the experience second, and the third place is empty.
    const KivTest::CCapture capture = KivTest::CaptureClient(m_Dialog.m_hWnd);
    // These are the rectangles GetAwardLines gives for the first two lines. The third, from 265 to
    // 290, must hold no dark pixel at all, so the picture itself has to be light there.
    EXPECT_GT(DarkPixels(capture, CRect(60, 205, 360, 230)), 20);
    EXPECT_GT(DarkPixels(capture, CRect(60, 235, 360, 260)), 20);
    EXPECT_EQ(0, DarkPixels(capture, CRect(60, 265, 360, 290)));
    SaveShot(m_Dialog.m_hWnd, L"match_awards.png");
}

TEST_F(MatchAwards, ItsFaceDragsItTheShadowFollowsAndOkOnlyHidesIt)
{
    ASSERT_TRUE(m_Dialog.CreateMatchAwards(&m_Host));
    m_Dialog.ShowWindow(SW_SHOW);
    CRect rcWindow;
    m_Dialog.GetWindowRect(&rcWindow);
    // The hit test takes screen coordinates, so the point is counted from the window's corner on
    // the screen.
    const LPARAM lCentre = MAKELPARAM(rcWindow.left + 200, rcWindow.top + 150);
    // Reported as caption, the face lets the system move the window by dragging, without mouse
    // code in the dialog.
    EXPECT_EQ(HTCAPTION, ::SendMessageW(m_Dialog.m_hWnd, WM_NCHITTEST, 0, lCentre));

    // The zero width and height are ignored because of SWP_NOSIZE.
    m_Dialog.SetWindowPos(nullptr, 70, 90, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    CRect rcShadow;
    ::GetWindowRect(m_Dialog.GetShadowHwnd(), &rcShadow);
    // Checked without pumping messages, so the shadow has to move while SetWindowPos is still
    // running.
    EXPECT_EQ(CPoint(70, 90), rcShadow.TopLeft());

    Press(m_Dialog.m_hWnd, IDOK);
    EXPECT_TRUE(::IsWindow(m_Dialog.m_hWnd)) << "OK destroyed the certificate";
    EXPECT_FALSE(m_Dialog.IsWindowVisible());
    // The shadow does not vanish by itself when the dialog is hidden but is not destroyed; it has
    // to be hidden along with it.
    EXPECT_FALSE(::IsWindowVisible(m_Dialog.GetShadowHwnd()));

    // Shown again for the next result.
    m_Dialog.ShowWindow(SW_SHOW);
    EXPECT_TRUE(::IsWindowVisible(m_Dialog.GetShadowHwnd()));
}
} // namespace
