// The system-announcement panel and the scrolling warning as child windows: the built-in
// announcements, the buttons stepping through them, an added one shown at once, the slide
// to the one before after the countdown, and the red warning at the top.
#include <windows.h>

#include "PanelsTestSupport.h"

#include <string>

#include "lobby/shell/DlgGunDong.h"
#include "lobby/shell/SysMsgPannel.h"

namespace {

using PanelsTest::CHostWnd;
using PanelsTest::PumpUntil;

class Announcement : public PanelsWindowTest
{
protected:
    void SetUp() override
    {
        PanelsWindowTest::SetUp();
        ASSERT_TRUE(m_Host.CreateHost(60, 60, 420, 200));
    }
    void TearDown() override
    {
        m_Host.DestroyWindow();
        PanelsWindowTest::TearDown();
    }
    CHostWnd m_Host;
};

TEST_F(Announcement, ThePanelStepsSlidesAndTakesNewAnnouncements)
{
    CSysMsgPannel panel(&m_Host);
    ASSERT_TRUE(panel.Create(IDD_SYS_MSG_PANEL, &m_Host));
    panel.ShowWindow(SW_SHOW);
    ASSERT_EQ(2, panel.GetAnnouncementCount());
    EXPECT_EQ(1, panel.GetShownIndex()) << "the last built-in one shows first";
    EXPECT_EQ(0, std::wstring(panel.GetShownText()).find(CSysMsgPannel::kPrefix));
    EXPECT_EQ(CSysMsgPannel::kCountdown, panel.GetCountdown());
    for (int nID : {IDC_SYS_MSG_NEXT, IDC_SYS_MSG_PREV})
        EXPECT_TRUE(::IsWindowVisible(::GetDlgItem(panel.m_hWnd, nID)));

    // Next after the last is the first, previous before the first the last.
    ::SendMessageW(::GetDlgItem(panel.m_hWnd, IDC_SYS_MSG_NEXT), BM_CLICK, 0, 0);
    EXPECT_EQ(0, panel.GetShownIndex());
    ::SendMessageW(::GetDlgItem(panel.m_hWnd, IDC_SYS_MSG_PREV), BM_CLICK, 0, 0);
    EXPECT_EQ(1, panel.GetShownIndex());

    panel.AddAnnouncement(L"今晚零点停机维护");
    EXPECT_EQ(3, panel.GetAnnouncementCount());
    EXPECT_EQ(2, panel.GetShownIndex());
    EXPECT_EQ(L"【系统公告】今晚零点停机维护", std::wstring(panel.GetShownText()));
    EXPECT_EQ(0, panel.GetOffset());

    CImage image;
    ASSERT_TRUE(PanelsTest::PrintClient(panel, image));
    const CRect rcArea = panel.GetTextArea();
    EXPECT_TRUE(PanelsTest::Near(PanelsTest::PixelAt(image, rcArea.right - 3, rcArea.bottom - 2), CSysMsgPannel::kBackColor));
    PanelsTest::SaveScreenshot(m_Host.m_hWnd, L"sys_msg_panel.png");

    // The countdown runs out (its ticks sent here rather than waited for): the shown one
    // slides out, the one before it slides in and comes to rest at the top.
    for (int i = 0; i <= CSysMsgPannel::kCountdown; ++i)
        ::SendMessageW(panel.m_hWnd, WM_TIMER, CSysMsgPannel::IDT_COUNTDOWN, 0);
    EXPECT_EQ(CSysMsgPannel::kCountdown, panel.GetCountdown());
    EXPECT_TRUE(PumpUntil([&] { return panel.GetOffset() < 0; }, 3000)) << "sliding out";
    EXPECT_TRUE(PumpUntil([&] { return panel.GetShownIndex() == 1 && panel.GetOffset() > 0; }, 5000));
    EXPECT_TRUE(PumpUntil([&] { return panel.GetShownIndex() == 1 && panel.GetOffset() <= 0; }, 5000));
    panel.DestroyWindow();
}

TEST_F(Announcement, TheWarningTicksAndStaysRedAtTheTop)
{
    CDlgGunDong warning(&m_Host);
    ASSERT_TRUE(warning.Create(IDD_GUN_DONG, &m_Host));
    warning.ShowWindow(SW_SHOW);
    EXPECT_EQ(0, warning.GetStep());
    ASSERT_TRUE(PumpUntil([&] { return warning.GetStep() >= 1; }, 5000));
    EXPECT_EQ(0, warning.GetTextTop());

    CImage image;
    ASSERT_TRUE(PanelsTest::PrintClient(warning, image));
    int nRed = 0;
    for (int y = 0; y < 14; ++y)
        for (int x = 0; x < 80; ++x)
            nRed += PanelsTest::Near(PanelsTest::PixelAt(image, x, y), CDlgGunDong::kWarningColor, 40) ? 1 : 0;
    EXPECT_GT(nRed, 10) << "the warning is written in red at the top";
    PanelsTest::SaveScreenshot(m_Host.m_hWnd, L"gun_dong.png");
    warning.DestroyWindow();
}

} // namespace
