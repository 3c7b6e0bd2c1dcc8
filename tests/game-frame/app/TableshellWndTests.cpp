// The frame window: its geometry alone (size at creation, layout, edges), then the real
// window under Xvfb with a game view: where its children go, the side panel's toggle, its
// own maximise and restore, what its caption band and edges do, the sound and prize-pool
// buttons, its caption text and its close without a player at the table.
#include <windows.h>
#include <commctrl.h>

#include "game-frame/app/GlobalUnits.h"
#include "game-frame/app/TableshellFrameLayout.h"
#include "game-frame/app/TableshellWnd.h"
#include "game-frame/view/PrizePool.h"
#include "platform/framework/WinApp.h"
#include "tests/game-frame/view/ViewProbe.h"
#include "tests/groundwork/RegistryFixture.h"
#include "tests/support/WindowTest.h"
#include "tools/windriver/WinDriver.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace
{
using namespace TableshellFrame;
using KivTest::Pump;
using KivTest::PumpUntil;

// The primary screen without its task bar. The window tests derive their expected sizes from it,
// so they do not depend on one screen size.
RECT WorkArea()
{
    RECT rc{};
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &rc, 0);
    return rc;
}

// In screen coordinates. Use ChildRect to compare with a Layout, whose rectangles are relative to
// the frame's client area.
CRect WindowRect(HWND hWnd)
{
    RECT rc{};
    ::GetWindowRect(hWnd, &rc);
    return rc;
}

// A child's rectangle in its parent's client coordinates.
CRect ChildRect(HWND hChild)
{
    // The rectangle is fetched in screen coordinates, then its two corners are mapped as two
    // points, hence the count of 2.
    RECT rc{};
    ::GetWindowRect(hChild, &rc);
    ::MapWindowPoints(nullptr, ::GetParent(hChild), reinterpret_cast<POINT*>(&rc), 2);
    return rc;
}

// Each side is raised to 1024 or 740, then cut to the work area, then centred. 1600x900 on
// 1920x1080 starts at ((1920 - 1600) / 2, (1080 - 900) / 2) = (160, 90). The cut comes last, so a
// work area 720 high gives a window 720 high although the least is 740.
TEST(TableshellFrameGeometry, TheSizeAtCreationComesFromTheKeyRaisedToTheLeastAndCutToTheWorkArea)
{
    const struct
    {
        RECT rcWork;
        bool bKey;
        DWORD dwWidth;
        DWORD dwHeight;
        CRect expected;
    } cases[] = {
        // No key: the least size, cut to a low work area; the layout stays 740 high.
        {{0, 0, 1280, 720}, false, 0, 0, CRect(128, 0, 1152, 720)},
        {{0, 0, 1920, 1080}, false, 0, 0, CRect(448, 170, 1472, 910)},
        // Small values are raised, large ones cut to the work area.
        {{0, 0, 1920, 1080}, true, 800, 600, CRect(448, 170, 1472, 910)},
        {{0, 0, 1920, 1080}, true, 5000, 4000, CRect(0, 0, 1920, 1080)},
        {{0, 0, 1920, 1080}, true, 0xFFFFFFFF, 1300, CRect(0, 0, 1920, 1080)},
        {{0, 0, 1920, 1080}, true, 1600, 900, CRect(160, 90, 1760, 990)},
        // Centred on the work area's size, its origin left out.
        {{200, 100, 1480, 1124}, false, 0, 0, CRect(128, 142, 1152, 882)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.expected, InitialRect(c.rcWork, c.bKey, c.dwWidth, c.dwHeight))
            << c.rcWork.right - c.rcWork.left << "x" << c.rcWork.bottom - c.rcWork.top << " key " << c.bKey << " "
            << c.dwWidth << "x" << c.dwHeight;
}

// The splitter's left edge is width * 75 / 100 in integers: 1200 gives 900 and 1025 gives 768.
TEST(TableshellFrameGeometry, TheSplitterSitsAtThreeQuartersWithThePanelAndAtTheRightEdgeWithout)
{
    // 36 is the top border and 5 the right one; left and bottom are 4 each. The panel therefore
    // ends at 1200 - 5 = 1195 and the view at 800 - 4 = 796.
    const Border border{36, 4, 4, 5};
    const Layout shown = ComputeLayout(1200, 800, border, true);
    EXPECT_EQ(900, shown.nSplitter);
    EXPECT_EQ(CRect(4, 36, 900, 796), shown.rcView);
    // The splitter is 8 wide, so the panel starts at 908. The prize-pool point at 860 lies 40 to
    // the left of the splitter, over the view.
    EXPECT_EQ(CRect(900, 36, 908, 796), shown.rcSplitter);
    EXPECT_EQ(CRect(908, 36, 1195, 796), shown.rcControl);
    EXPECT_EQ(CPoint(860, 150), shown.ptPrizePool);
    EXPECT_EQ(CPoint(955, 5), shown.ptOption);
    EXPECT_EQ(CPoint(1021, 5), shown.ptSound);
    EXPECT_EQ(CPoint(1100, 4), shown.ptMin);
    EXPECT_EQ(CPoint(1130, 4), shown.ptMax);
    EXPECT_EQ(CPoint(1160, 4), shown.ptClose);

    // Without the panel the splitter moves to 1200 - 5 - 8 = 1187 and the view stretches up to it.
    const Layout hidden = ComputeLayout(1200, 800, border, false);
    EXPECT_EQ(1200 - 5 - 8, hidden.nSplitter);
    EXPECT_EQ(CRect(4, 36, 1187, 796), hidden.rcView);
    EXPECT_EQ(0, hidden.rcControl.Width()) << "the hidden panel keeps no width";
    // The close button hangs on the frame's width and not on the splitter, so toggling the panel
    // must not move it.
    EXPECT_EQ(shown.ptClose, hidden.ptClose);
    // Integer division of an odd width.
    EXPECT_EQ(1025 * 75 / 100, ComputeLayout(1025, 740, border, true).nSplitter);
}

// The left side belongs to the top corner down to y 32 and becomes a plain edge at 33, while the
// bottom corner starts only at y 737 of 740. At x 4 or y 4 a point is already inside and resizes
// nothing.
TEST(TableshellFrameGeometry, TheEdgesResizeAndTheCaptionBandTakesTheCorners)
{
    const int cx = 1024;
    const int cy = 740;
    const struct
    {
        POINT pt;
        LRESULT hit;
    } cases[] = {
        {{0, 0}, HTTOPLEFT},        {{3, 32}, HTTOPLEFT},       {{2, 33}, HTLEFT},
        {{1, 736}, HTLEFT},         {{1, 737}, HTBOTTOMLEFT},   {{1021, 10}, HTTOPRIGHT},
        {{1023, 400}, HTRIGHT},     {{1022, 739}, HTBOTTOMRIGHT}, {{500, 3}, HTTOP},
        {{500, 737}, HTBOTTOM},     {{500, 4}, HTNOWHERE},      {{4, 400}, HTNOWHERE},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.hit, EdgeHitTest(c.pt, cx, cy)) << c.pt.x << "," << c.pt.y;
    // The least size gives way to a smaller work area, side by side: 1600x700 limits only the
    // height, 900x1000 only the width. Otherwise the window could not shrink to fit the screen.
    EXPECT_EQ(CSize(1024, 700), LeastTrackSize({0, 0, 1600, 700}));
    EXPECT_EQ(CSize(900, 740), LeastTrackSize({0, 0, 900, 1000}));
    // The point is offset from the view's own origin: x is 100 + 350 = 450 and y is 50 + (1400 -
    // 600) / 5 = 210.
    EXPECT_EQ(CPoint(100 + 350, 50 + (2 * 700 - 600) / 5), FlashPosition(CRect(100, 50, 1100, 750)));
}

// The frame under test with some members made reachable by the using lines, so that tests can ask
// the real child windows for their handles.
class CTestFrame : public CTableshellWnd
{
public:
    // Answers at once without calling the base class, so a test never waits for somebody to reply.
    int AskForceClose(LPCWSTR) override
    {
        ++m_nAsked;
        return IDNO;
    }
    using CTableshellWnd::m_btControl;
    using CTableshellWnd::m_FlashControl;
    using CTableshellWnd::m_ToolTipCtrl;
    using CTableshellWnd::m_btPrizePool;
    using CTableshellWnd::m_SkinSplitter;
    int m_nAsked = 0;
};

// Builds a real frame for each test and clears up the process-wide state the tests touch. No test
// deletes the frame object, which goes with its window; that is why the handle is kept apart in
// m_hFrame and may be checked after the object is gone.
class TableshellWnd : public ProductKeyTest
{
protected:
    void SetUp() override
    {
        ProductKeyTest::SetUp();
        // What the application readies before its frame: the panel's rich edit and lists.
        AfxInitRichEdit2();
        INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES};
        ::InitCommonControlsEx(&controls);
        // The mute flag lives in the shared CGlobalUnits instance and the sound button changes it,
        // so it is remembered here and put back in TearDown.
        m_bMuted = CGlobalUnits::GetInstance()->m_bMuteStatuts;
    }
    void TearDown() override
    {
        // A test may have closed the window itself. The kept handle is asked, since reading it
        // through m_pFrame could touch a deleted object.
        if (m_pFrame != nullptr && ::IsWindow(m_hFrame))
            ::DestroyWindow(m_hFrame);
        CGlobalUnits::GetInstance()->m_bMuteStatuts = m_bMuted;
        // The pool state is shared by the process too. Left switched on, it would break the layout
        // test, which expects the button to be hidden.
        GetPrizePoolState() = tagPrizePoolState{};
        ProductKeyTest::TearDown();
    }
    // As the application creates it.
    void CreateFrame(LPCWSTR pszTitle = L"")
    {
        // Replaces the earlier pointer without destroying that frame, so a test that calls this
        // more than once must destroy each window first; TearDown knows only the latest.
        m_pFrame = new CTestFrame;
        // The empty rectangle is deliberate: the frame chooses its own size and place while it is
        // being created.
        ASSERT_TRUE(m_pFrame->Create(nullptr, pszTitle, WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN,
                                     CRect(0, 0, 0, 0), nullptr, nullptr));
        m_hFrame = m_pFrame->m_hWnd;
        // Lets messages queued during creation run before a test measures anything.
        Pump(50);
    }
    // Finds direct children of the frame only. The panel's toggle is a child of the splitter and
    // has to be reached through m_btControl.
    HWND Child(int nID) const { return ::GetDlgItem(m_hFrame, nID); }
    // Computes the layout from the frame's size, border and panel state at this moment, so call it
    // again after a resize or toggle. It ties the real windows to the geometry that the tests
    // above check with fixed numbers.
    Layout Expected() const
    {
        return ComputeLayout(m_pFrame->GetFrameWidth(), m_pFrame->GetFrameHeight(), m_pFrame->GetBorder(),
                             m_pFrame->IsControlShown());
    }

    // A member of the fixture, so it is built before any frame. No test passes it to the frame,
    // yet its window ends up as the frame's child.
    ViewTest::CProbeView m_View;
    CTestFrame* m_pFrame = nullptr;
    HWND m_hFrame = nullptr;
    bool m_bMuted = false;
};

// Each round sets up the key, creates a frame, measures it and destroys it again.
TEST_F(TableshellWnd, ItOpensAtTheSizeOfTheInterfaceKeyAndNeverWritesIt)
{
    const RECT rcWork = WorkArea();
    const int nWorkWidth = rcWork.right - rcWork.left;
    const int nWorkHeight = rcWork.bottom - rcWork.top;
    const struct
    {
        bool bKey;
        DWORD dwWidth;
        DWORD dwHeight;
        int cx;
        int cy;
    } cases[] = {
        {false, 0, 0, std::min(1024, nWorkWidth), std::min(740, nWorkHeight)},
        {true, 800, 600, std::min(1024, nWorkWidth), std::min(740, nWorkHeight)},
        {true, 1100, 760, std::min(1100, nWorkWidth), std::min(760, nWorkHeight)},
        {true, 9000, 9000, nWorkWidth, nWorkHeight},
    };
    // The Option key is removed at the start of each round, so no size carries over and the first
    // row really runs without a key.
    for (const auto& c : cases)
    {
        ::RegDeleteTreeW(HKEY_CURRENT_USER, Path(L"Option").c_str());
        if (c.bKey)
        {
            PutDword(L"Option\\Interface", L"ScreenWidth", c.dwWidth);
            PutDword(L"Option\\Interface", L"ScreenHeight", c.dwHeight);
        }
        CreateFrame();
        const CRect rc = WindowRect(m_hFrame);
        EXPECT_EQ(CSize(c.cx, c.cy), rc.Size()) << c.dwWidth << "x" << c.dwHeight;
        // Centred by the size that was granted, not the one asked for: with a work area 1920 wide,
        // a stored 800 becomes 1024 and the left edge is (1920 - 1024) / 2 = 448.
        EXPECT_EQ(CPoint((nWorkWidth - c.cx) / 2, (nWorkHeight - c.cy) / 2), rc.TopLeft());
        ::DestroyWindow(m_hFrame);
        EXPECT_EQ(c.bKey, KeyExists(L"Option\\Interface")) << "the frame made or removed the key";
        DWORD dwWidth = 0;
        // The stored number must survive as it was: 800 stays 800 although the window opened
        // wider.
        if (c.bKey)
        {
            EXPECT_TRUE(GetDword(L"Option\\Interface", L"ScreenWidth", dwWidth) && dwWidth == c.dwWidth);
        }
    }
    // The loop has destroyed its last frame, so there is nothing left for TearDown to destroy.
    m_pFrame = nullptr;
}

TEST_F(TableshellWnd, ItIsModuleTenWithItsSinksAndLaysOutTheViewSplitterPanelAndButtons)
{
    CreateFrame();
    auto* pRegistered = CGlobalUnits::GetInstance()->QueryGlobalModule<ITableshellWnd>(GLOBAL_MODULE_TABLESHELL_WND,
                                                                                       IID_ITableshellWnd);
    // The casts matter: each interface is a base of the frame with an address of its own, and a
    // query has to return the address of exactly the interface that was asked for.
    EXPECT_EQ(static_cast<ITableshellWnd*>(m_pFrame), pRegistered);
    EXPECT_EQ(static_cast<IFlashControlSink*>(m_pFrame),
              m_pFrame->QueryInterface(IID_IFlashControlSink, KIV_INTERFACE_VERSION));
    EXPECT_EQ(static_cast<IClientPropertySink*>(m_pFrame),
              m_pFrame->QueryInterface(IID_IClientPropertySink, KIV_INTERFACE_VERSION));
    // The plain base interface is answered through ITableshellWnd, one fixed choice among the
    // frame's several interfaces.
    EXPECT_EQ(static_cast<ITableshellWnd*>(m_pFrame), m_pFrame->QueryInterface(IID_IUnknownEx, KIV_INTERFACE_VERSION));
    EXPECT_EQ(nullptr, m_pFrame->QueryInterface(IID_ITableshellEngine, KIV_INTERFACE_VERSION));
    EXPECT_EQ(nullptr, m_pFrame->QueryInterface(IID_ITableshellWnd, 0x07000000)) << "a newer major version";
    EXPECT_FALSE(m_pFrame->ShowGameRule());

    const LONG lStyle = ::GetWindowLongW(m_hFrame, GWL_STYLE);
    // WS_CAPTION is made of two style bits, and zero means that neither is set: the frame paints
    // its own caption. The minimise and maximise bits are still wanted.
    EXPECT_EQ(0, lStyle & WS_CAPTION);
    EXPECT_EQ(LONG(WS_MINIMIZEBOX | WS_MAXIMIZEBOX), lStyle & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX));
    const Border border = m_pFrame->GetBorder();
    // Expected() takes its border from the frame itself, so a border of zero would go unnoticed by
    // the layout checks below. It is refused here first.
    EXPECT_GT(border.nTop, 0) << "the border's pictures did not load";
    EXPECT_GT(border.nLeft, 0);

    const Layout layout = Expected();
    EXPECT_EQ(layout.rcView, ChildRect(m_View.GetSafeHwnd()));
    EXPECT_EQ(layout.rcView.Size(), m_View.m_LastLayout) << "the game laid out at the view's size";
    EXPECT_EQ(layout.rcSplitter, ChildRect(Child(CTableshellWnd::kSplitterID)));
    EXPECT_EQ(layout.rcControl, ChildRect(m_pFrame->GetTableshellControl().m_hWnd));
    // Positions come from the computed layout, but the widths are fixed numbers, so a button whose
    // picture is cut into the wrong number of cells shows up here.
    const struct
    {
        int nID;
        CPoint pt;
        int cx;
    } buttons[] = {{CTableshellWnd::IDC_BT_OPTION, layout.ptOption, 60}, {CTableshellWnd::IDC_BT_SOUND, layout.ptSound, 72},
                   {CTableshellWnd::IDC_BT_MIN, layout.ptMin, 27},       {CTableshellWnd::IDC_BT_MAX, layout.ptMax, 27},
                   {CTableshellWnd::IDC_BT_CLOSE, layout.ptClose, 27}};
    for (const auto& b : buttons)
    {
        const CRect rc = ChildRect(Child(b.nID));
        EXPECT_EQ(b.pt, rc.TopLeft()) << b.nID;
        EXPECT_EQ(b.cx, rc.Width()) << b.nID << ": the button's cell";
        EXPECT_TRUE(::IsWindowVisible(Child(b.nID))) << b.nID;
    }
    // The toggle in the middle of the splitter.
    const CRect rcToggle = ChildRect(m_pFrame->m_btControl.m_hWnd);
    // The toggle's rectangle counts from the splitter's top because the splitter is its parent.
    // The middles are compared, so the toggle's own height does not matter.
    EXPECT_EQ(m_pFrame->m_SkinSplitter.m_hWnd, ::GetParent(m_pFrame->m_btControl.m_hWnd));
    EXPECT_EQ(layout.rcSplitter.Height() / 2, rcToggle.top + rcToggle.Height() / 2);
    EXPECT_FALSE(::IsWindowVisible(m_pFrame->m_btPrizePool.m_hWnd)) << "no prize pool yet";
    EXPECT_EQ(3, m_pFrame->m_ToolTipCtrl.GetToolCount()) << "minimise, maximise and close have tips";
    // The Flash window, hidden, over the view's upper middle.
    const HWND hFlash = m_pFrame->m_FlashControl.GetFlashActiveX().GetControlWnd();
    ASSERT_NE(nullptr, hFlash);
    EXPECT_FALSE(::IsWindowVisible(hFlash));
    // FlashPosition is given the view's screen rectangle here, so its result is compared with the
    // Flash window's place on the screen and not inside a parent.
    EXPECT_EQ(FlashPosition(WindowRect(m_View.GetSafeHwnd())), WindowRect(hFlash).TopLeft());

    // The top corners are cut off.
    HRGN hRegion = ::CreateRectRgn(0, 0, 0, 0);
    // GetWindowRgn copies into a region that must already exist, and answers ERROR for a window
    // that has none.
    ASSERT_NE(ERROR, ::GetWindowRgn(m_hFrame, hRegion));
    const CRect rc = WindowRect(m_hFrame);
    // The outermost pixels of the top row are outside, while (3, 1) is already inside. The bottom
    // left corner stays square.
    EXPECT_FALSE(::PtInRegion(hRegion, 0, 0));
    EXPECT_FALSE(::PtInRegion(hRegion, rc.Width() - 1, 0));
    EXPECT_TRUE(::PtInRegion(hRegion, 3, 1));
    EXPECT_TRUE(::PtInRegion(hRegion, 0, rc.Height() - 1));
    ::DeleteObject(hRegion);

    // A smaller window keeps the least layout: its lower part lies outside.
    ::SetWindowPos(m_hFrame, nullptr, 0, 0, 900, 600, SWP_NOZORDER | SWP_NOMOVE);
    // The window is now 900x600, but the frame reports its least size and lays its children out
    // for that, so they are clipped instead of squeezed together.
    EXPECT_EQ(kLeastWidth, m_pFrame->GetFrameWidth());
    EXPECT_EQ(kLeastHeight, m_pFrame->GetFrameHeight());
    EXPECT_EQ(Expected().rcView, ChildRect(m_View.GetSafeHwnd()));
    // Asked by a direct message, this is the limit the system applies when the user drags an edge.
    MINMAXINFO info{};
    ::SendMessageW(m_hFrame, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    EXPECT_EQ(LeastTrackSize(WorkArea()), CSize(info.ptMinTrackSize.x, info.ptMinTrackSize.y));
}

TEST_F(TableshellWnd, TheSplitterAndItsButtonHideAndShowTheSidePanel)
{
    CreateFrame();
    const int W = m_pFrame->GetFrameWidth();
    const Border border = m_pFrame->GetBorder();
    // The handles are taken once and used through both toggles: hiding the panel takes its width
    // and visibility but keeps its window.
    const HWND hPanel = m_pFrame->GetTableshellControl().m_hWnd;
    const HWND hSplitter = Child(CTableshellWnd::kSplitterID);

    // The splitter's button, clicked as the user does.
    ::SetForegroundWindow(m_hFrame);
    // The click reaches the button through messages, so the test pumps until the panel's state
    // changes instead of checking at once.
    ASSERT_TRUE(WinDriver::ClickButton(m_pFrame->m_btControl.m_hWnd));
    ASSERT_TRUE(PumpUntil([&] { return !m_pFrame->IsControlShown(); }));
    // With a frame 1024 wide and a right border of 5 this would be 1024 - 5 - 8 = 1011.
    EXPECT_EQ(W - border.nRight - kSplitterWidth, ChildRect(hSplitter).left);
    EXPECT_EQ(0, ChildRect(hPanel).Width());
    EXPECT_FALSE(::IsWindowVisible(hPanel));
    EXPECT_EQ(ChildRect(hSplitter).left, ChildRect(m_View.GetSafeHwnd()).right) << "the view takes the room";

    // The splitter's own event toggles it back.
    static_cast<ISplitterEvent*>(m_pFrame)->OnSplitterEvent(CTableshellWnd::kSplitterID, 0, 0);
    // No pumping here: the event is a direct call, and the frame has been laid out again by the
    // time it returns.
    EXPECT_TRUE(m_pFrame->IsControlShown());
    EXPECT_EQ(W * 75 / 100, ChildRect(hSplitter).left);
    EXPECT_EQ(Expected().rcControl, ChildRect(hPanel));
    EXPECT_TRUE(::IsWindowVisible(hPanel));
}

TEST_F(TableshellWnd, ItMaximisesOverTheWorkAreaAndRestoresWithoutResizeEdgesWhileMaximised)
{
    CreateFrame();
    const CRect rcNormal = WindowRect(m_hFrame);
    const RECT rcWork = WorkArea();
    // One pixel inside the left edge and 200 down, well below the top corner's 33 rows. The HTLEFT
    // it gives now is the counterpart of the checks made while maximised.
    const CPoint ptLeftEdge(rcNormal.left + 1, rcNormal.top + 200);
    EXPECT_EQ(HTLEFT, ::SendMessageW(m_hFrame, WM_NCHITTEST, 0, MAKELPARAM(ptLeftEdge.x, ptLeftEdge.y)));

    // A double click below the caption band does nothing.
    ::SendMessageW(m_hFrame, WM_LBUTTONDBLCLK, 0, MAKELPARAM(300, 40));
    EXPECT_FALSE(m_pFrame->IsMaxShow());
    EXPECT_EQ(rcNormal, WindowRect(m_hFrame));

    ASSERT_TRUE(WinDriver::ClickButton(Child(CTableshellWnd::IDC_BT_MAX)));
    ASSERT_TRUE(PumpUntil([&] { return m_pFrame->IsMaxShow(); }));
    // The window reaches two pixels past the work area on each side: 1920x1080 gives (-2, -2) to
    // (1922, 1082).
    EXPECT_EQ(CRect(rcWork.left - 2, rcWork.top - 2, rcWork.right + 2, rcWork.bottom + 2), WindowRect(m_hFrame));
    EXPECT_FALSE(::IsZoomed(m_hFrame)) << "the system's own maximise is not used";
    // WM_NCHITTEST takes screen coordinates. One pixel left of the work area is still inside the
    // enlarged window, at x 1, where a normal window would answer HTLEFT.
    const LRESULT lHit = ::SendMessageW(m_hFrame, WM_NCHITTEST, 0, MAKELPARAM(rcWork.left - 1, rcWork.top + 200));
    EXPECT_NE(HTLEFT, lHit);
    EXPECT_NE(HTTOPLEFT, ::SendMessageW(m_hFrame, WM_NCHITTEST, 0, MAKELPARAM(rcWork.left - 1, rcWork.top)));
    EXPECT_EQ(Expected().rcView, ChildRect(m_View.GetSafeHwnd())) << "laid out at the new size";
    KivTest::SaveWindowShot(m_hFrame, L"tableshell_wnd_maximised.png");

    // A double click on the caption band restores it.
    ::SendMessageW(m_hFrame, WM_LBUTTONDBLCLK, 0, MAKELPARAM(300, 10));
    // Messages sent with SendMessage are handled before it returns, so the restored state can be
    // checked without pumping.
    EXPECT_FALSE(m_pFrame->IsMaxShow());
    EXPECT_EQ(rcNormal, WindowRect(m_hFrame));
    EXPECT_TRUE(m_pFrame->RestoreWindow()) << "restoring twice is harmless";
    EXPECT_EQ(rcNormal, WindowRect(m_hFrame));

    // A change of the system's settings puts the client area over the work area.
    ::SendMessageW(m_hFrame, WM_SETTINGCHANGE, SPI_SETWORKAREA, 0);
    // The client area is mapped to the screen before comparing, because it is this and not the
    // window's outer rectangle that has to cover the work area.
    CRect rcClient;
    ::GetClientRect(m_hFrame, &rcClient);
    ::MapWindowPoints(m_hFrame, nullptr, reinterpret_cast<POINT*>(&rcClient), 2);
    EXPECT_EQ(CRect(rcWork), rcClient);
}

TEST_F(TableshellWnd, APressOnTheCaptionBandHandsTheWindowToTheSystemsDragAndBelowItDoesNot)
{
    CreateFrame();
    const CRect rcFrame = WindowRect(m_hFrame);
    // The drags the press posted: their hit codes and screen points.
    auto postedDrags = [&] {
        // The posted messages are taken out of the queue, not just looked at, so the system's drag
        // loop never starts and the next press finds an empty queue. The casts to short keep the
        // sign of coordinates left of or above the primary screen.
        std::vector<std::pair<WPARAM, CPoint>> drags;
        MSG msg;
        while (::PeekMessageW(&msg, m_hFrame, WM_NCLBUTTONDOWN, WM_NCLBUTTONDOWN, PM_REMOVE))
            drags.emplace_back(msg.wParam, CPoint(short(LOWORD(msg.lParam)), short(HIWORD(msg.lParam))));
        return drags;
    };
    const std::vector<std::pair<WPARAM, CPoint>> none;
    // Row 32 is the last of the caption band and 33 the first below it. Row 2 drags as well,
    // though the hit test calls it the top edge, because the press is sent straight to the frame.
    const struct
    {
        int y;
        bool bDrags;
    } presses[] = {{2, true}, {32, true}, {33, false}, {200, false}};
    for (const auto& press : presses)
    {
        ::SendMessageW(m_hFrame, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(400, press.y));
        ::SendMessageW(m_hFrame, WM_LBUTTONUP, 0, MAKELPARAM(400, press.y));
        // The press arrives in client coordinates and the drag must carry screen ones: a frame at
        // (448, 170) pressed at (400, 32) posts (848, 202).
        const std::vector<std::pair<WPARAM, CPoint>> expected = {
            {HTCAPTION, CPoint(rcFrame.left + 400, rcFrame.top + press.y)}};
        EXPECT_EQ(press.bDrags ? expected : none, postedDrags()) << "y " << press.y;
    }
}

TEST_F(TableshellWnd, TheSoundButtonMutesAndThePrizePoolButtonAppearsWithThePool)
{
    CreateFrame();
    CGlobalUnits* pGlobalUnits = CGlobalUnits::GetInstance();
    // Starts unmuted, so the first click has to mute and the second has to undo it.
    pGlobalUnits->m_bMuteStatuts = false;
    ASSERT_TRUE(WinDriver::ClickButton(Child(CTableshellWnd::IDC_BT_SOUND)));
    ASSERT_TRUE(PumpUntil([&] { return pGlobalUnits->m_bMuteStatuts; }));
    ASSERT_TRUE(WinDriver::ClickButton(Child(CTableshellWnd::IDC_BT_SOUND)));
    ASSERT_TRUE(PumpUntil([&] { return !pGlobalUnits->m_bMuteStatuts; }));

    // The pool switched on: the next message shows the button over the view's right edge.
    GetPrizePoolState().dwEnabled = 1;
    ::PostMessageW(m_hFrame, WM_NULL, 0, 0);
    // WM_NULL asks for nothing itself; it only gives the frame a message on which to notice the
    // pool. This wait therefore pumps in PreTranslate mode, unlike the other waits.
    ASSERT_TRUE(PumpUntil([&] { return ::IsWindowVisible(m_pFrame->m_btPrizePool.m_hWnd) != FALSE; }, 3000,
                          KivTest::PumpMode::PreTranslate));
    EXPECT_EQ(Expected().ptPrizePool, ChildRect(m_pFrame->m_btPrizePool.m_hWnd).TopLeft());
    // The value before the click is kept and only a change is required, so the test does not
    // depend on how the list state starts.
    const DWORD dwShown = GetPrizePoolState().dwShowList;
    ASSERT_TRUE(WinDriver::ClickButton(m_pFrame->m_btPrizePool.m_hWnd));
    ASSERT_TRUE(PumpUntil([&] { return GetPrizePoolState().dwShowList != dwShown; }));
}

TEST_F(TableshellWnd, TheCaptionShowsTheWindowTextAndTheCloseButtonClosesAtOnceWithNobodyPlaying)
{
    CreateFrame(L"");
    const HWND hClose = Child(CTableshellWnd::IDC_BT_CLOSE);
    // A part of the caption band kept 8 pixels from its top and bottom, so that the border's edges
    // do not count. A top border of 36 leaves the rows 8 to 27.
    const CRect rcCaption(60, 8, 400, m_pFrame->GetBorder().nTop - 8);
    // Taken while the title is still empty. This picture must hold no white in the area, which is
    // what lets the white found later count as text.
    const KivTest::CCapture before = KivTest::CaptureClient(m_hFrame);
    ::SetWindowTextW(m_hFrame, L"WWWW 框架测试 WWWW");
    Pump(100);
    const KivTest::CCapture after = KivTest::CaptureClient(m_hFrame);
    int nWhite = 0;
    int nWhiteBefore = 0;
    for (int y = rcCaption.top; y < rcCaption.bottom; ++y)
        for (int x = rcCaption.left; x < rcCaption.right; ++x)
        {
            // A pixel counts as white when it is near 255 in each channel, so slight shading
            // passes while the dim rims of smoothed letters do not.
            nWhite += KivTest::Near(KivTest::PixelOf(after, x, y), RGB(255, 255, 255), 10) ? 1 : 0;
            nWhiteBefore += KivTest::Near(KivTest::PixelOf(before, x, y), RGB(255, 255, 255), 10) ? 1 : 0;
        }
    EXPECT_GT(nWhite, 40) << "no white caption text";
    EXPECT_EQ(0, nWhiteBefore);
    KivTest::SaveWindowShot(m_hFrame, L"tableshell_wnd.png");

    // Without a kernel nobody plays: no question, the frame closes.
    ASSERT_TRUE(WinDriver::ClickButton(hClose));
    // Closing runs through messages, so the test waits for the handle to die. From here on
    // m_pFrame must not be used.
    ASSERT_TRUE(PumpUntil([&] { return !::IsWindow(m_hFrame); }));
    EXPECT_EQ(nullptr, m_View.GetSafeHwnd()) << "the view went with its frame";
    m_pFrame = nullptr;
    // The frame has to take itself out of the module table when it goes; otherwise later lookups
    // would return a pointer to a deleted object.
    EXPECT_EQ(nullptr, CGlobalUnits::GetInstance()->QueryGlobalModule<ITableshellWnd>(GLOBAL_MODULE_TABLESHELL_WND,
                                                                                       IID_ITableshellWnd))
        << "the deleted frame is still registered";
}
} // namespace
