// The colour popup: the bar arithmetic and hit tests, the eight presets and the drags as
// they reach the render manager, the options and a registered window, the marked cell,
// and closing when the focus goes.
#include <windows.h>

#include "PanelsTestSupport.h"

#include "lobby/shell/LobbyEventHub.h"
#include "lobby/shell/SkinColorPopup.h"
#include "platform-data/groundwork/ParameterGlobal.h"
#include "ui/images/SkinRenderManager.h"
#include "ui/skin/SkinResourceManager.h"

namespace {

using PanelsTest::CHostWnd;
using PanelsTest::CRecorderWnd;
using PanelsTest::Pump;

constexpr WORD kNone = CSkinColorPopup::INVALID_INDEX;
const tagSkinRenderInfo kNeutral = {CSkinRenderManager::kNeutralHue, 0.0, 0.0};

struct tagBarCase
{
    int nPos;
    int nWidth;
    WORD wHue;
    double dSaturation;
    double dBrightness;
};

TEST(ColorPopupArithmetic, BarPositionsGiveTheSchemeValues)
{
    const tagBarCase cases[] = {
        {120, 120, 360, 1.0, 0.2},      // right end: 360, not wrapped to 0
        {0, 120, 0, -1.0, -0.2},        // left end
        {60, 120, 180, 0.0, 0.0},       // middle
        {1, 120, 3, -0.99, -0.2},       // integer divisions first: 40 / 120 is 0
        {119, 120, 357, 0.98, 0.19},
        {3, 120, 9, -0.95, -0.19},
        {50, 0, 0, 0.0, 0.0},           // no bar picture: nothing divides by zero
    };
    for (const tagBarCase& c : cases)
    {
        EXPECT_EQ(CSkinColorPopup::HueOfPosition(c.nPos, c.nWidth), c.wHue) << c.nPos;
        EXPECT_DOUBLE_EQ(CSkinColorPopup::SaturationOfPosition(c.nPos, c.nWidth), c.dSaturation) << c.nPos;
        EXPECT_DOUBLE_EQ(CSkinColorPopup::BrightnessOfPosition(c.nPos, c.nWidth), c.dBrightness) << c.nPos;
    }
}

TEST(ColorPopupArithmetic, MouseXIsClampedToTheBar)
{
    CSkinColorPopup popup;
    const int bw = popup.GetBarSize().cx;
    ASSERT_GT(bw, 0);
    const int cases[][2] = {{-20, 0}, {0, 0}, {8, 0}, {9, 1}, {8 + bw, bw}, {8 + bw + 50, bw}};
    for (const auto& c : cases)
        EXPECT_EQ(popup.BarPosition(c[0]), c[1]) << c[0];
}

TEST(ColorPopupArithmetic, HitTestsIncludeTheEdges)
{
    CSkinColorPopup popup;
    const CSize cell = popup.GetCellSize();
    const CSize bar = popup.GetBarSize();
    ASSERT_GT(cell.cx, 0);
    ASSERT_GT(bar.cy, 0);
    struct
    {
        CPoint point;
        WORD wCell;
        WORD wBar;
    } const cases[] = {
        {CPoint(15, 35), 0, kNone},
        {CPoint(15 + cell.cx, 35 + cell.cy), 0, kNone},
        {CPoint(14, 35), kNone, kNone},
        {CPoint(15 + cell.cx + 1, 35), kNone, kNone},   // the gap between cells
        {CPoint(15 + (cell.cx + 10), 35), 1, kNone},
        {CPoint(15 + 3 * (cell.cx + 10), 35 + cell.cy + 10), 7, kNone},
        {CPoint(15, 35 + cell.cy + 10), 4, kNone},
        {CPoint(7, 125), kNone, kNone},                 // x must exceed 7
        {CPoint(8, 125), kNone, 0},
        {CPoint(bar.cx + 8, 125 + bar.cy), kNone, 0},
        {CPoint(bar.cx + 9, 125), kNone, kNone},
        {CPoint(50, 125 + bar.cy + 1), kNone, kNone},
        {CPoint(50, 125 + (bar.cy + 16)), kNone, 1},
        {CPoint(50, 125 + 2 * (bar.cy + 16) + bar.cy), kNone, 2},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(popup.CellHitTest(c.point), c.wCell) << c.point.x << "," << c.point.y;
        EXPECT_EQ(popup.BarHitTest(c.point), c.wBar) << c.point.x << "," << c.point.y;
    }
}

class ColorPopup : public PanelsWindowTest
{
protected:
    void SetUp() override
    {
        PanelsWindowTest::SetUp();
        CSkinResourceManager::GetInstance()->SetSkinResource(kNeutral);
        ASSERT_TRUE(m_Host.CreateHost(400, 100, 300, 300));
        ASSERT_TRUE(m_Listener.CreateRecorder(nullptr, CRect(0, 0, 5, 5), 0));
        ASSERT_TRUE(CLobbyEventHub::GetInstance()->AddEventWindow(m_Listener.m_hWnd));
        OpenPopup();
    }
    void TearDown() override
    {
        if (m_Popup.m_hWnd)
            m_Popup.DestroyWindow();
        CLobbyEventHub::GetInstance()->RemoveEventWindow(m_Listener.m_hWnd);
        m_Listener.DestroyWindow();
        m_Host.DestroyWindow();
        CSkinResourceManager::GetInstance()->SetSkinResource(kNeutral);
        PanelsWindowTest::TearDown();
    }

    void OpenPopup()
    {
        ASSERT_TRUE(m_Popup.Create(IDD_SKIN_COLOR_POPUP, &m_Host));
        m_Popup.SetWindowPos(nullptr, 410, 110, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_SHOWWINDOW);
        m_Popup.SetFocus();
        Pump(20);
    }

    void Post(UINT message, CPoint point, WPARAM wParam = 0)
    {
        m_Popup.PostMessage(message, wParam, MAKELPARAM(point.x, point.y));
        Pump(20);
    }

    // The scheme everywhere it must be: the popup, the render manager, the options.
    void ExpectApplied(const tagSkinRenderInfo& scheme)
    {
        const tagSkinRenderInfo render = CSkinRenderManager::GetInstance()->GetSkinRenderInfo();
        EXPECT_EQ(render.wColorH, scheme.wColorH);
        EXPECT_DOUBLE_EQ(render.dColorS, scheme.dColorS);
        EXPECT_DOUBLE_EQ(render.dColorB, scheme.dColorB);
        const CParameterGlobal* pParameter = CParameterGlobal::GetInstance();
        EXPECT_EQ(pParameter->wRenderColorH, scheme.wColorH);
        EXPECT_DOUBLE_EQ(pParameter->dRenderColorS, scheme.dColorS);
        EXPECT_DOUBLE_EQ(pParameter->dRenderColorB, scheme.dColorB);
        EXPECT_EQ(m_Popup.GetCurrentScheme().wColorH, scheme.wColorH);
    }

    int SkinEvents() const
    {
        int n = 0;
        for (const auto& record : m_Listener.m_OwnLog)
            if (record.uMessage == WM_LOBBY_EVENT && record.wParam == LOBBY_EVENT_SKIN_CHANGED)
                ++n;
        return n;
    }

    CHostWnd m_Host;
    CRecorderWnd m_Listener;
    CSkinColorPopup m_Popup;
};

TEST_F(ColorPopup, HasItsFixedSize)
{
    CRect rc;
    m_Popup.GetWindowRect(&rc);
    EXPECT_EQ(rc.Size(), CSize(139, 190));
}

TEST_F(ColorPopup, EachPresetCellAppliesItsSchemeAndIsAnnounced)
{
    const tagSkinRenderInfo expected[8] = {{203, 0, 0}, {207, 0, 0}, {279, 0, 0}, {101, 0, 0},
                                           {30, 0, 0},  {14, 0, 0},  {321, 0, 0}, {0, -1.0, -0.2}};
    for (WORD i = 0; i < 8; ++i)
    {
        SCOPED_TRACE(i);
        const tagSkinRenderInfo& preset = CSkinColorPopup::GetRecommendScheme(i);
        EXPECT_EQ(preset.wColorH, expected[i].wColorH);
        EXPECT_DOUBLE_EQ(preset.dColorS, expected[i].dColorS);
        EXPECT_DOUBLE_EQ(preset.dColorB, expected[i].dColorB);

        const int nBefore = SkinEvents();
        // Straight to the handler: a posted event is not there before the loop runs.
        const CPoint centre = m_Popup.GetCellRect(i).CenterPoint();
        m_Popup.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(centre.x, centre.y));
        EXPECT_EQ(SkinEvents(), nBefore);
        Pump(20);
        Post(WM_LBUTTONUP, m_Popup.GetCellRect(i).CenterPoint());
        ExpectApplied(expected[i]);
        EXPECT_EQ(m_Popup.GetMarkedCell(), i);
        EXPECT_EQ(SkinEvents(), nBefore + 1) << "event 21 is posted to registered windows";
    }
}

TEST_F(ColorPopup, DraggingTheHueBarRunsFromZeroToThreeHundredSixty)
{
    const CRect rcHue = m_Popup.GetBarRect(CSkinColorPopup::BAR_HUE);
    const int y = rcHue.CenterPoint().y;
    Post(WM_LBUTTONDOWN, CPoint(8, y), MK_LBUTTON);
    EXPECT_EQ(m_Popup.GetDragBar(), CSkinColorPopup::BAR_HUE);
    EXPECT_EQ(::GetCapture(), m_Popup.m_hWnd);
    EXPECT_EQ(CSkinRenderManager::GetInstance()->GetSkinRenderInfo().wColorH, 0);
    // Past the right end while captured.
    Post(WM_MOUSEMOVE, CPoint(rcHue.right + 40, y + 30), MK_LBUTTON);
    EXPECT_EQ(CSkinRenderManager::GetInstance()->GetSkinRenderInfo().wColorH, 360);
    EXPECT_EQ(CParameterGlobal::GetInstance()->wRenderColorH, 360);
    Post(WM_LBUTTONUP, CPoint(rcHue.right + 40, y + 30));
    EXPECT_EQ(m_Popup.GetDragBar(), kNone);
    EXPECT_NE(::GetCapture(), m_Popup.m_hWnd);
    // Moves after the release change nothing.
    Post(WM_MOUSEMOVE, CPoint(30, y));
    EXPECT_EQ(CSkinRenderManager::GetInstance()->GetSkinRenderInfo().wColorH, 360);
}

TEST_F(ColorPopup, SaturationAndBrightnessBarsReachTheirEnds)
{
    for (WORD wBar : {CSkinColorPopup::BAR_SATURATION, CSkinColorPopup::BAR_BRIGHTNESS})
    {
        const CRect rc = m_Popup.GetBarRect(wBar);
        const int y = rc.top;
        Post(WM_LBUTTONDOWN, CPoint(rc.right, y), MK_LBUTTON);
        Post(WM_LBUTTONUP, CPoint(rc.right, y));
        Post(WM_LBUTTONDOWN, CPoint(9, y), MK_LBUTTON);
        Post(WM_MOUSEMOVE, CPoint(-30, y), MK_LBUTTON);
        Post(WM_LBUTTONUP, CPoint(-30, y));
    }
    const tagSkinRenderInfo render = CSkinRenderManager::GetInstance()->GetSkinRenderInfo();
    EXPECT_DOUBLE_EQ(render.dColorS, -1.0);
    EXPECT_DOUBLE_EQ(render.dColorB, -0.2);
    EXPECT_EQ(render.wColorH, WORD(CSkinRenderManager::kNeutralHue)) << "the hue was not touched";

    const CRect rc = m_Popup.GetBarRect(CSkinColorPopup::BAR_BRIGHTNESS);
    Post(WM_LBUTTONDOWN, CPoint(rc.right, rc.bottom), MK_LBUTTON);
    Post(WM_LBUTTONUP, CPoint(rc.right, rc.bottom));
    EXPECT_DOUBLE_EQ(CSkinRenderManager::GetInstance()->GetSkinRenderInfo().dColorB, 0.2);
}

TEST_F(ColorPopup, MarkersFollowTheScheme)
{
    const int bw = m_Popup.GetBarSize().cx;
    Post(WM_LBUTTONDOWN, m_Popup.GetCellRect(7).CenterPoint(), MK_LBUTTON);   // (0, -1.0, -0.2)
    EXPECT_EQ(m_Popup.MarkerX(CSkinColorPopup::BAR_HUE, 7), 0 - 3 + 11);
    EXPECT_EQ(m_Popup.MarkerX(CSkinColorPopup::BAR_SATURATION, 7), 0 + 11 - 3);
    EXPECT_EQ(m_Popup.MarkerX(CSkinColorPopup::BAR_BRIGHTNESS, 7), 0 + 11 - 3);
    const CRect rcHue = m_Popup.GetBarRect(CSkinColorPopup::BAR_HUE);
    Post(WM_LBUTTONDOWN, CPoint(rcHue.right, rcHue.top), MK_LBUTTON);
    Post(WM_LBUTTONUP, CPoint(rcHue.right, rcHue.top));
    EXPECT_EQ(m_Popup.MarkerX(CSkinColorPopup::BAR_HUE, 7), (bw - 6) - 3 + 11);
}

TEST_F(ColorPopup, ReopeningMarksTheChosenCell)
{
    Post(WM_LBUTTONDOWN, m_Popup.GetCellRect(7).CenterPoint(), MK_LBUTTON);
    Post(WM_LBUTTONUP, m_Popup.GetCellRect(7).CenterPoint());
    m_Popup.DestroyWindow();
    OpenPopup();
    EXPECT_EQ(m_Popup.GetMarkedCell(), 7);
    EXPECT_DOUBLE_EQ(m_Popup.GetCurrentScheme().dColorS, -1.0);

    // A black frame two pixels around the cell.
    CImage drawn;
    ASSERT_TRUE(PanelsTest::PrintClient(m_Popup, drawn));
    const CRect rc = m_Popup.GetCellRect(7);
    EXPECT_EQ(PanelsTest::PixelAt(drawn, rc.left - 2, rc.top - 2), RGB(0, 0, 0));
    EXPECT_EQ(PanelsTest::PixelAt(drawn, rc.left - 2 + rc.Width() + 3, rc.top + 3), RGB(0, 0, 0));
    const CRect rcOther = m_Popup.GetCellRect(0);
    EXPECT_NE(PanelsTest::PixelAt(drawn, rcOther.left - 2, rcOther.top - 2), RGB(0, 0, 0));
    ::SetWindowPos(m_Popup, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    PanelsTest::SaveScreenshot(m_Popup, L"foyer_colour_popup.png");
}

TEST_F(ColorPopup, LosingTheFocusClosesItAndKeepsTheScheme)
{
    Post(WM_LBUTTONDOWN, m_Popup.GetCellRect(4).CenterPoint(), MK_LBUTTON);
    Post(WM_LBUTTONUP, m_Popup.GetCellRect(4).CenterPoint());
    ASSERT_EQ(::GetFocus(), m_Popup.m_hWnd);
    m_Host.SetFocus();
    EXPECT_TRUE(PanelsTest::PumpUntil([this] { return m_Popup.m_hWnd == nullptr; }));
    EXPECT_EQ(CSkinRenderManager::GetInstance()->GetSkinRenderInfo().wColorH, 30);
}

TEST_F(ColorPopup, AFocusThatComesBackAtOnceKeepsItOpen)
{
    m_Host.SetFocus();
    m_Popup.SetFocus();
    Pump(50);
    EXPECT_NE(m_Popup.m_hWnd, nullptr);
}

} // namespace
